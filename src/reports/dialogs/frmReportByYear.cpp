#include "frmReportByYear.h"

#include <QDateEdit>
#include <QGroupBox>

namespace reports {

frmReportByYear::frmReportByYear()
    : frmReportAllYear(DialogShape{"frmReportByYear", "Aging Report ( by Member Type )", 3600, 4860, 3105}) {}

void frmReportByYear::load() {
    dpYear->setDate(QDate::currentDate());
    dpYear->setMaximumDate(QDate::currentDate());
    Period->hide();
    window_->setWindowTitle(QStringLiteral("Aging Report ( by Member Type )"));
}

void frmReportByYear::cmdGenerate_Click() {
    if (!haveMemberType()) return;
    generating([this] { requestAging(11); });
}

}  // namespace reports
