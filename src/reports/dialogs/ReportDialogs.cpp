/*
 * Turns a dialog's class name, given as text, into the program's one object of that class, so a
 * caller can set requests on it or open it through the ReportDialog base without knowing the
 * concrete type. Only the object whose name matches is asked of dialogInstance, so looking up one
 * dialog does not make the others. Finding a dialog builds no window; that waits until the window
 * is first touched or shown.
 */
#include "ReportDialogs.h"

#include "frmDailyReport.h"
#include "frmOREntry.h"
#include "frmReport.h"
#include "frmReportAllYear.h"
#include "frmReportByMonth.h"
#include "frmReportByYear.h"
#include "frmReportByYearNew.h"
#include "frmReportCompany.h"
#include "frmReportDate.h"
#include "frmReportFinancial.h"
#include "frmReportLog.h"
#include "frmReportLogNew.h"
#include "frmReportLogOthers.h"
#include "frmReportLogQEL.h"
#include "frmReportMonthMember.h"
#include "frmReportNew.h"
#include "frmReportOR.h"
#include "frmReportOthers.h"
#include "frmReportOthers1.h"
#include "frmReportOthersNew.h"
#include "frmReportRangeWithDoc.h"
#include "frmReportWPatienttype.h"

namespace reports {

// The whole text is compared, case included: "frmReport" and "frmReportNew" stay apart whatever
// the order of the tests, and "frmreport" finds nothing. A new dialog class needs both its header
// above and a line here to be found by name. The pointer refers to the shared object, so the
// caller must not delete it.
ReportDialog* findReportDialog(const QString& name) {
    if (name == QLatin1String("frmReportDate")) return &dialogInstance<frmReportDate>();
    if (name == QLatin1String("frmReportOR")) return &dialogInstance<frmReportOR>();
    if (name == QLatin1String("frmOREntry")) return &dialogInstance<frmOREntry>();
    if (name == QLatin1String("frmReportByMonth")) return &dialogInstance<frmReportByMonth>();
    if (name == QLatin1String("frmReportMonthMember")) return &dialogInstance<frmReportMonthMember>();
    if (name == QLatin1String("frmReportOthers")) return &dialogInstance<frmReportOthers>();
    if (name == QLatin1String("frmReport")) return &dialogInstance<frmReport>();
    if (name == QLatin1String("frmReportOthersNew")) return &dialogInstance<frmReportOthersNew>();
    if (name == QLatin1String("frmReportWPatienttype")) return &dialogInstance<frmReportWPatienttype>();
    if (name == QLatin1String("frmReportLog")) return &dialogInstance<frmReportLog>();
    if (name == QLatin1String("frmReportLogNew")) return &dialogInstance<frmReportLogNew>();
    if (name == QLatin1String("frmReportLogOthers")) return &dialogInstance<frmReportLogOthers>();
    if (name == QLatin1String("frmReportLogQEL")) return &dialogInstance<frmReportLogQEL>();
    if (name == QLatin1String("frmReportAllYear")) return &dialogInstance<frmReportAllYear>();
    if (name == QLatin1String("frmReportByYear")) return &dialogInstance<frmReportByYear>();
    if (name == QLatin1String("frmReportNew")) return &dialogInstance<frmReportNew>();
    if (name == QLatin1String("frmReportByYearNew")) return &dialogInstance<frmReportByYearNew>();
    if (name == QLatin1String("frmReportCompany")) return &dialogInstance<frmReportCompany>();
    if (name == QLatin1String("frmReportRangeWithDoc")) return &dialogInstance<frmReportRangeWithDoc>();
    if (name == QLatin1String("frmReportOthers1")) return &dialogInstance<frmReportOthers1>();
    if (name == QLatin1String("frmDailyReport")) return &dialogInstance<frmDailyReport>();
    if (name == QLatin1String("frmReportFinancial")) return &dialogInstance<frmReportFinancial>();
    // An unknown or empty name ends here with no object made, so callers have to test the result
    // before using it.
    return nullptr;
}

}  // namespace reports
