/*
 * Reuses the yearly form with its member-type list left visible and its period always hidden, and
 * asks for report 11 only when the list has a type to choose.
 */
#include "frmReportByYear.h"

#include <QDateEdit>
#include <QGroupBox>

#include "shared/AppContext.h"

namespace reports {

frmReportByYear::frmReportByYear()
    : frmReportAllYear(DialogShape{"frmReportByYear", "Aging Report ( by Member Type )", 3600, 4860, 3105}) {}

void frmReportByYear::load() {
    dpYear->setDate(shared::workstationDate());
    dpYear->setMaximumDate(shared::workstationDate());
    Period->hide();
    window_->setWindowTitle(QStringLiteral("Aging Report ( by Member Type )"));
}

void frmReportByYear::cmdGenerate_Click() {
    if (!haveMemberType()) return;
    generating([this] { requestAging(11); });
}

}  // namespace reports
