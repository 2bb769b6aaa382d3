// Report code 4 of the second report window: the maternity care package of a claim.

#include "frmView2.h"

namespace reportviewer {

void frmView2::loadMaternity() {
    setWindowTitle(QStringLiteral("Maternity Care Package"));
    report::Report& report = openTemplate(QStringLiteral("ClaimMaternity.rpt"));
    setHeader(report);
    fillByName(report, {{QStringLiteral("@IDNUM"), IdNum()}});
}

}  // namespace reportviewer
