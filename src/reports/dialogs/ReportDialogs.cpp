#include "ReportDialogs.h"

#include "frmOREntry.h"
#include "frmReport.h"
#include "frmReportByMonth.h"
#include "frmReportDate.h"
#include "frmReportLog.h"
#include "frmReportLogNew.h"
#include "frmReportLogOthers.h"
#include "frmReportLogQEL.h"
#include "frmReportMonthMember.h"
#include "frmReportOR.h"
#include "frmReportOthers.h"
#include "frmReportOthersNew.h"
#include "frmReportWPatienttype.h"

namespace reports {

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
    return nullptr;
}

}  // namespace reports
