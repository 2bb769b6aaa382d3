/*
 * Lists the claims of a period that were paid too little, too much or in full, and opens a payment
 * report for each one ticked. A single report type number from the caller picks both the window
 * caption and the procedure a search runs. When opened from a report, the window takes over that
 * report's filters and shows the rows held for the clerk; otherwise it starts empty and waits for
 * Search. Both ways fill the table through loadList, which also sets the hidden flag column that
 * clicks switch and Print reads.
 */
#include "frmMedPaymentByPatient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "PaymentBoxes.h"
#include "Signoffs.h"
#include "payment_store.h"
#include "platform/db/DbError.h"
#include "platform/hospital/MemberTypeTable.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"

namespace payments {

namespace {

// Indexed by the report type less one, modulo 3, so the order must stay the same as that of the
// statuses in procedureFor.
const char* const kPaidListCaptions[] = {"Underpaid Claims", "Overpaid Claims", "Fullypaid Claims"};

}  // namespace

frmMedPaymentByPatient::frmMedPaymentByPatient(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMedPaymentByPatient"));
    buildUi();
}

// The caller's settings take effect in showEvent, so they have to be set on this object before it
// is shown.
frmMedPaymentByPatient& frmMedPaymentByPatient::instance() {
    return shared::app().state.instances.get<frmMedPaymentByPatient>();
}

// Builds the name from status, optional "All" and account. For "5" the index is 4: 4 % 3 = 1 gives
// OverPaid and 4 / 3 = 1 gives ByIndividual, so the result is
// MedicRep_GetPaymentOverPaidByIndividual, or MedicRep_GetPaymentOverPaidAllByIndividual for all
// types.
QString frmMedPaymentByPatient::procedureFor(const QString& reportType, bool allTypes) {
    // Text that is not a number converts to 0 and is raised to 1, the underpaid list; 12 is
    // lowered to 9. The index thus stays within 0 to 8, and both array lookups below within 0 to
    // 2.
    const int type = std::clamp(reportType.trimmed().toInt(), 1, 9) - 1;
    const char* const statuses[] = {"UnderPaid", "OverPaid", "FullyPaid"};
    const char* const accounts[] = {"", "ByIndividual", "ByCompany"};
    return QStringLiteral("MedicRep_GetPayment%1%2%3")
        .arg(QLatin1String(statuses[type % 3]), allTypes ? QStringLiteral("All") : QString(),
             QLatin1String(accounts[type / 3]));
}

void frmMedPaymentByPatient::buildUi() {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    auto* typeFrame = new QGroupBox(QStringLiteral("Type"), this);
    auto* typeLayout = new QVBoxLayout(typeFrame);
    cmbType = new QComboBox(typeFrame);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    chkViewAll = new QCheckBox(QStringLiteral("View All Member Type"), typeFrame);
    chkViewAll->setObjectName(QStringLiteral("chkViewAll"));
    typeLayout->addWidget(cmbType);
    typeLayout->addWidget(chkViewAll);
    auto* patientFrame = new QGroupBox(QStringLiteral("Member Type"), this);
    auto* patientLayout = new QVBoxLayout(patientFrame);
    cmbPatientType = new QComboBox(patientFrame);
    cmbPatientType->setObjectName(QStringLiteral("cmbPatientType"));
    // Search sends the index plus one, so the order fixes the numbers: BOTH is 1 and DOS PATIENT
    // is 4.
    cmbPatientType->addItems({QStringLiteral("BOTH"), QStringLiteral("INPATIENT"),
                              QStringLiteral("OUTPATIENT"), QStringLiteral("DOS PATIENT")});
    patientLayout->addWidget(cmbPatientType);
    auto* period = new QGroupBox(QStringLiteral("Period"), this);
    auto* periodLayout = new QGridLayout(period);
    dpStart = new QDateEdit(period);
    dpStart->setObjectName(QStringLiteral("dpStart"));
    dpEnd = new QDateEdit(period);
    dpEnd->setObjectName(QStringLiteral("dpEnd"));
    for (QDateEdit* d : {dpStart, dpEnd}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    }
    periodLayout->addWidget(new QLabel(QStringLiteral("From"), period), 0, 0);
    periodLayout->addWidget(dpStart, 0, 1);
    periodLayout->addWidget(new QLabel(QStringLiteral("To"), period), 1, 0);
    periodLayout->addWidget(dpEnd, 1, 1);
    cmdSearch = new QPushButton(QStringLiteral("Search"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    filters->addWidget(typeFrame);
    filters->addWidget(patientFrame);
    filters->addWidget(period);
    filters->addWidget(cmdSearch, 0, Qt::AlignBottom);
    filters->addStretch();
    layout->addLayout(filters);

    // The ten columns follow the Column enum; a new column has to be added in the enum, the labels
    // and loadList together.
    grdMedPayment = new QTableWidget(0, 10, this);
    grdMedPayment->setObjectName(QStringLiteral("grdMedPayment"));
    grdMedPayment->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Adm. #"), QStringLiteral("Patient Name"), QStringLiteral("P.M.B."),
         QStringLiteral("Amount Paid"), QStringLiteral("Excess/Credit Bal"), QStringLiteral("Admitted"),
         QStringLiteral("Discharged"), QString(), QString()});
    grdMedPayment->verticalHeader()->hide();
    grdMedPayment->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMedPayment->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMedPayment->setSelectionMode(QAbstractItemView::SingleSelection);
    const int widths[] = {24, 80, 250, 90, 90, 110, 80, 80};
    // Only the eight visible columns get a width; the last two are hidden just below.
    for (int c = 0; c < 8; ++c) grdMedPayment->setColumnWidth(c, widths[c]);
    grdMedPayment->setColumnHidden(cMember, true);
    grdMedPayment->setColumnHidden(cFlag, true);
    // Matches the right alignment loadList gives to the cells of the same three columns.
    for (int c : {cClaim, cPaid, cBalance})
        grdMedPayment->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(grdMedPayment, 1);
    layout->addWidget(new QLabel(QStringLiteral("Click on the selected patient to print"), this));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);

    connect(cmdSearch, &QPushButton::clicked, this, &frmMedPaymentByPatient::cmdSearch_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmMedPaymentByPatient::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // A click anywhere in a row ticks it, not just one on the box in the first column.
    connect(grdMedPayment, &QTableWidget::cellClicked, this, [this](int row) { grdMedPayment_Click(row); });
    resize(920, 520);
}

void frmMedPaymentByPatient::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The member types are filled in again at each showing, so the old entries must go first or
    // they would be doubled.
    cmbType->clear();
    const hospital::MemberTypeList& types = shared::MemberTypeTable().Types();
    // The member type list counts from 1 while the combo box counts from 0, so type k lands at
    // index k - 1.
    for (int k = 1; k <= types.Count(); ++k) cmbType->addItem(types.Item(k).TypeName);
    grdMedPayment->setRowCount(0);
    const int type = std::clamp(reportType_.trimmed().toInt(), 1, 9) - 1;
    // Report type "6" has index 5, and 5 % 3 = 2 gives "Fullypaid Claims".
    setWindowTitle(QString::fromLatin1(kPaidListCaptions[type % 3]));
    if (fromReport_) {
        // Both values are used directly as list positions counted from 0, unlike the numbers
        // Search sends, which count from 1. Empty text converts to 0 and selects the first entry.
        cmbType->setCurrentIndex(medType_.toInt());
        cmbPatientType->setCurrentIndex(patientType_.toInt());
        // The maximum is set before the date, because a limit left from an earlier showing would
        // hold back a later date. It also keeps the clerk from searching past the report's own
        // period.
        dpStart->setMaximumDate(startDate_);
        dpEnd->setMaximumDate(endDate_);
        dpStart->setDate(startDate_);
        dpEnd->setDate(endDate_);
        chkViewAll->setChecked(viewAll_);
        try {
            // Asks by clerk code alone and runs no list procedure, so the filters set above only
            // describe these rows until the clerk searches again.
            loadList(store::paidListRows(clerkCode()));
        } catch (const db::DbError& e) {
            ui::msgBox(
                {QStringLiteral("Error"), e.message(), ui::Icon::Critical, ui::Buttons::Ok, e.describe()});
        }
    } else {
        cmbType->setCurrentIndex(0);
        cmbPatientType->setCurrentIndex(0);
        // The day the report dialogs open on.
        for (QDateEdit* d : {dpStart, dpEnd}) {
            // Without a report to follow, the workstation's date is both the starting value and
            // the latest day that can be chosen.
            d->setMaximumDate(shared::workstationDate());
            d->setDate(shared::workstationDate());
        }
        chkViewAll->setChecked(false);
    }
}

void frmMedPaymentByPatient::cmdSearch_Click() {
    const bool all = chkViewAll->isChecked();
    try {
        // The third entry, index 2, is sent as "3"; with all member types ticked the type is sent
        // empty and the procedure name carries "All" instead.
        loadList(store::paidList(procedureFor(reportType_, all), dpStart->date(), dpEnd->date(),
                                 all ? QString() : QString::number(cmbType->currentIndex() + 1),
                                 QString::number(cmbPatientType->currentIndex() + 1), clerkCode()));
    } catch (const db::DbError& e) {
        // The query throws before loadList is entered, so the earlier list and its ticks stay on
        // screen.
        tellDbError(e);
    }
}

// Shows the clerk's rows, none ticked; a run without rows leaves the list empty.
void frmMedPaymentByPatient::loadList(const db::Recordset& rows) {
    // Each record must have at least eight fields, in the order of the columns from cAdmNum to
    // cMember.
    grdMedPayment->setRowCount(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r) {
        grdMedPayment->setItem(r, cTick, new QTableWidgetItem(QStringLiteral("\u2610")));
        for (int c = 0; c < 8; ++c) {
            auto* item = new QTableWidgetItem(rows.at(r, c).toText());
            // Fields 2 to 4 are the amounts; shifted by one they become cClaim, cPaid and
            // cBalance.
            if (c >= 2 && c <= 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The tick column has no field of its own, so field 0, the admission number, goes to
            // column 1 and field 7 to the hidden cMember.
            grdMedPayment->setItem(r, c + 1, item);
        }
        // Each row needs this item, since the click and print code read it without checking for
        // null.
        grdMedPayment->setItem(r, cFlag, new QTableWidgetItem(QStringLiteral("0")));
    }
    // An empty result greys the table out, and the next result with rows enables it again.
    grdMedPayment->setEnabled(rows.recordCount() > 0);
}

void frmMedPaymentByPatient::grdMedPayment_Click(int row) {
    if (row < 0 || row >= grdMedPayment->rowCount()) return;
    // The flag decides and the box character only displays it, so both have to change together.
    const bool ticked = grdMedPayment->item(row, cFlag)->text() == QLatin1String("1");
    grdMedPayment->item(row, cFlag)->setText(ticked ? QStringLiteral("0") : QStringLiteral("1"));
    grdMedPayment->item(row, cTick)->setText(ticked ? QStringLiteral("\u2610") : QStringLiteral("\u2611"));
}

// Goes through the rows in list order and shows the report view for each ticked one; with nothing
// ticked it does nothing. The ticks stay set afterwards, so a second press shows the same claims
// again.
void frmMedPaymentByPatient::cmdPrint_Click() {
    for (int r = 0; r < grdMedPayment->rowCount(); ++r) {
        if (grdMedPayment->item(r, cFlag)->text() != QLatin1String("1")) continue;
        auto& view = reportviewer::frmView::instance();
        // The claim and the report number have to be set before the view is shown, as they tell it
        // what to display.
        view.setIdNum(grdMedPayment->item(r, cAdmNum)->text().trimmed());
        view.setWhatReport(55);
        ui::showModal(view);
    }
}

}  // namespace payments
