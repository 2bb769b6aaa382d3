// The blank claim forms of the second report window: printed whole, to be filled by hand.

#include "frmView2.h"
#include "platform/report/Report.h"

namespace reportviewer {

void frmView2::loadBlankForm(int code) {
    if (code == 1) {
        setWindowTitle(QStringLiteral("New Claim Form 1"));
        setHeader(openTemplate(QStringLiteral("ClaimForm1.rpt")));
    } else {
        setWindowTitle(QStringLiteral("Blank New Claim Form 2"));
        setHeader(openTemplate(QStringLiteral("BlankNewClaimForm2.rpt")));
    }
}

}  // namespace reportviewer
