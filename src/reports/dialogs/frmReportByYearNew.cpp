/*
 * Narrows the frmReportNew dialog to whole years, taking both ends of the period from dpStart.
 */
#include "frmReportByYearNew.h"

#include <QComboBox>
#include <QDateEdit>

namespace reports {

frmReportByYearNew::frmReportByYearNew()
    : frmReportNew(DialogShape{"frmReportByYearNew", "Form1", 5400, 6075, 4380}) {}

void frmReportByYearNew::load() {
    frmReportNew::load();
    dpStart->setDisplayFormat(QStringLiteral("yyyy"));
}

// Any day picked in 2023 gives "01/01/2023".
QString frmReportByYearNew::periodStart() const {
    return QStringLiteral("01/01/") + QString::number(dpStart->date().year());
}

// Reads dpStart too, so the same pick gives "12/31/2023" and the period never spans two years.
QString frmReportByYearNew::periodEnd() const {
    return QStringLiteral("12/31/") + QString::number(dpStart->date().year());
}

// A year's report is always for the patient type alone.
QString frmReportByYearNew::selectionCode() const {
    return possibleChargesSelection(cmbPatientType->currentIndex(), false);
}

}  // namespace reports
