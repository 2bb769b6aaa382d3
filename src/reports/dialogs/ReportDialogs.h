#pragma once

#include <QString>

namespace reports {

class ReportDialog;

// The program's dialog of a class name ("frmReportDate"); nullptr for a name that is no report
// dialog of this program.
ReportDialog* findReportDialog(const QString& name);

}  // namespace reports
