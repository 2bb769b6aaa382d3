// Code 19 of the third report window: claim Form II for a hemodialysis patient, blank, to be
// filled by hand.

#include "frmView3.h"
#include "platform/report/Report.h"

namespace reportviewer {

void frmView3::loadBlankHemoForm() {
    report::Report& report = openCaptioned(QStringLiteral("Blank New Claim Form 2 Hemo"),
                                           QStringLiteral("BlankNewClaimForm2ForHemo.rpt"));
    setHeader(report);
}

}  // namespace reportviewer
