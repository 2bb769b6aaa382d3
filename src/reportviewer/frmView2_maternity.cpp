// Report code 4 of the second report window: the maternity care package of a claim.

#include "frmView2.h"

namespace reportviewer {

void frmView2::loadMaternity() {
    setWindowTitle(QStringLiteral("Maternity Care Package"));
    // The record carries its own heading.
    fillByName(openTemplate(QStringLiteral("ClaimMaternity.rpt")), {{QStringLiteral("@IDNUM"), IdNum()}});
}

}  // namespace reportviewer
