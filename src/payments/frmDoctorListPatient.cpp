/*
 * Enters what each doctor of one admission is paid under an official receipt. showEvent() loads
 * the doctors into the grid in viewing mode, Add Payment unlocks the list, and cellChanged() works
 * out tax rate and net fee for each payment typed. Rows touched by the clerk are gathered in
 * changedRows_, and cmdSave_Click() checks and stores those alone. Two more pieces of state steer
 * the grid: filling_ marks changes made by code, and nextRow_ holds a cursor move until the cell
 * editor has closed. The caller has to supply the admission number, receipt number and date paid
 * before the window is shown.
 */
#include "frmDoctorListPatient.h"

#include <QAbstractItemDelegate>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "PaymentBoxes.h"
#include "Signoffs.h"
#include "payment_store.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WholeCellText.h"
#include "shared/AppContext.h"
#include "shared/Format.h"

namespace payments {

frmDoctorListPatient::frmDoctorListPatient(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDoctorListPatient"));
    buildUi();
}

frmDoctorListPatient& frmDoctorListPatient::instance() {
    return shared::app().state.instances.get<frmDoctorListPatient>();
}

void frmDoctorListPatient::buildUi() {
    setWindowTitle(QStringLiteral("Doctors List"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("OR Number:"), this));
    txtORNumber = new QLineEdit(this);
    txtORNumber->setObjectName(QStringLiteral("txtORNumber"));
    txtORNumber->setReadOnly(true);
    top->addWidget(txtORNumber);
    top->addStretch();
    lblHospPayment = new QLabel(QStringLiteral("Hospital Payment:"), this);
    lblHospPayment->setObjectName(QStringLiteral("lblHospPayment"));
    top->addWidget(lblHospPayment);
    layout->addLayout(top);

    fraList = new QGroupBox(QStringLiteral("&List of Doctors"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    auto* listLayout = new QVBoxLayout(fraList);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("Date Paid:"), fraList));
    dtdate = new QDateEdit(fraList);
    dtdate->setObjectName(QStringLiteral("dtdate"));
    dtdate->setCalendarPopup(true);
    dtdate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dateRow->addWidget(dtdate);
    dateRow->addStretch();
    listLayout->addLayout(dateRow);
    gridDoctors = new QTableWidget(0, 6, fraList);
    gridDoctors->setObjectName(QStringLiteral("gridDoctors"));
    gridDoctors->setHorizontalHeaderLabels({QStringLiteral("DoctorID"), QStringLiteral("Doctor"),
                                            QStringLiteral("Amount"), QStringLiteral("Payment"),
                                            QStringLiteral("W/Tax"), QStringLiteral("NET")});
    gridDoctors->verticalHeader()->hide();
    gridDoctors->horizontalHeader()->setSectionResizeMode(cDoctor, QHeaderView::Stretch);
    gridDoctors->setSelectionMode(QAbstractItemView::SingleSelection);
    // With every trigger on, making a cell current is enough to open its editor, so
    // setCurrentCell() on the next Payment cell lets the clerk go on typing. Cells that must not
    // change are held back by their item flags in loadDoctors().
    gridDoctors->setEditTriggers(QAbstractItemView::AllEditTriggers);
    ui::selectWholeCellText(*gridDoctors);
    listLayout->addWidget(gridDoctors);
    layout->addWidget(fraList);

    auto* buttons = new QHBoxLayout;
    cmdAddPayment = new QPushButton(QStringLiteral("Add Payment"), this);
    cmdAddPayment->setObjectName(QStringLiteral("cmdAddPayment"));
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(QStringLiteral("&Close"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addStretch();
    for (QPushButton* b : {cmdAddPayment, cmdSave, cmdCancel}) buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(cmdAddPayment, &QPushButton::clicked, this, &frmDoctorListPatient::cmdAddPayment_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmDoctorListPatient::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        logAction(QStringLiteral("Exit Doctor Payment Entry"));
        accept();
    });
    connect(gridDoctors, &QTableWidget::itemChanged, this, &frmDoctorListPatient::cellChanged);
    // Runs after the view's own handling of the signal, which was connected earlier, so the old
    // editor is already dismissed. The exchange resets nextRow_ to -1, so that closing an editor
    // without a pending move leaves the cursor alone.
    connect(gridDoctors->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        const int row = std::exchange(nextRow_, -1);
        if (row >= 0 && row < gridDoctors->rowCount()) gridDoctors->setCurrentCell(row, cPayment);
    });
    resize(720, 360);
}

// Switches between the window's two modes. While viewing, the list and Save are locked and Add
// Payment is the way in, provided there is a receipt number; while entering, it is the reverse.
void frmDoctorListPatient::setViewing(bool viewing) {
    fraList->setEnabled(!viewing);
    cmdSave->setEnabled(!viewing);
    cmdAddPayment->setEnabled(viewing && !orNumber_.trimmed().isEmpty());
}

void frmDoctorListPatient::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The range is renewed at each showing and before setDate(), since the date edit holds a date
    // to its range: with yesterday as the limit, a payment dated today could not be shown.
    dtdate->setDateRange(QDate(2000, 1, 1), QDate::currentDate());
    dtdate->setDate(datePaid_);
    txtORNumber->setText(orNumber_);
    setViewing(true);
    try {
        // The stamp is taken before the doctors are read, so that it is not newer than the figures
        // in the grid.
        db::takeOpeningStamp(loadedStamp_, shared::conn(), idNumber_, handedStamp_);
        loadDoctors();
        lblHospPayment->setText(QStringLiteral("Hospital Payment: ") +
                                store::hospitalPayment(idNumber_).plain());
    } catch (const db::DbError& e) {
        tellDbError(e);
    }
}

void frmDoctorListPatient::loadDoctors() {
    filling_ = true;
    // The set holds row numbers, which mean nothing once the grid is refilled from another list.
    changedRows_.clear();
    const db::Recordset rs = store::doctorList(idNumber_);
    gridDoctors->setRowCount(rs.recordCount());
    const QString pattern = QStringLiteral("########0.00");
    for (int r = 0; r < rs.recordCount(); ++r) {
        for (int col = 0; col < 6; ++col) {
            QString text = rs.at(r, col).toText();
            // Amounts get two decimals, so 1500 reads "1500.00". The W/Tax column holds a rate and
            // is written as a plain number.
            if (col == cAmount || col == cPayment || col == cNet)
                text = Money::fromPesos(rs.at(r, col).toDouble()).format(pattern);
            if (col == cWTax) text = shared::plainNumber(rs.at(r, col).toDouble());
            auto* item = new QTableWidgetItem(text);
            // The columns left of Payment identify the doctor and the fee, so they are read-only.
            if (col < cPayment) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (col >= cAmount) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            gridDoctors->setItem(r, col, item);
        }
    }
    filling_ = false;
}

// A typed payment works out the doctor's rate and net fee and moves on to the next doctor.
void frmDoctorListPatient::cellChanged(QTableWidgetItem* item) {
    // Filling a cell raises this same signal, so filling_ keeps loaded or computed values from
    // marking rows as changed or starting another round of computing.
    if (filling_ || item->column() < cPayment) return;
    const int row = item->row();
    changedRows_.insert(row);
    // A rate or net typed by hand marks the row but is not recomputed, so it stands as typed until
    // the payment of that row is entered again.
    if (item->column() != cPayment) return;
    const std::optional<Money> payment = Money::parse(item->text());
    if (!payment) return;  // kept as typed; the save names it
    // Raised around the three setText() calls, each of which would otherwise call this method
    // again.
    filling_ = true;
    item->setText(payment->format(QStringLiteral("#######0.00")));
    const double rate = store::taxWithheld(gridDoctors->item(row, cDoctorID)->text());
    gridDoctors->item(row, cWTax)->setText(shared::plainNumber(rate));
    // Rounded to centavos, then written as a plain number: 510.00 shows "510".
    gridDoctors->item(row, cNet)->setText(doctorNet(*payment, rate).plain());
    filling_ = false;
    // The last doctor has no next row, so the cursor stays. With three doctors, a payment typed in
    // row 0 leads to row 1, and one in row 2 ends here.
    if (row + 1 >= gridDoctors->rowCount()) return;
    // A payment typed in the cell arrives while its editor commits: moving the cursor then would
    // close that editor under the view's own close. Move once the view has closed it.
    if (gridDoctors->indexWidget(gridDoctors->model()->index(row, cPayment)) != nullptr)
        nextRow_ = row + 1;
    else
        gridDoctors->setCurrentCell(row + 1, cPayment);
}

void frmDoctorListPatient::cmdAddPayment_Click() {
    // The list must be enabled before a cell in it can be edited, so the mode changes first.
    setViewing(false);
    if (gridDoctors->rowCount() == 0) return;
    gridDoctors->setCurrentCell(0, cPayment);
    // Opens the editor even when this cell was already current, in which case setCurrentCell()
    // changes nothing.
    gridDoctors->editItem(gridDoctors->item(0, cPayment));
}

void frmDoctorListPatient::cmdSave_Click() {
    // Only the doctors whose figures were changed here: the others keep their payments, which
    // may stand under other ORs.
    std::vector<store::DoctorPayment> payments;
    for (int row : changedRows_) {
        const QString doctor = gridDoctors->item(row, cDoctor)->text();
        QString problem;
        // Payment, net and rate are read in turn, each only if the one before could be read. The
        // message therefore describes the first bad figure, and a filled rate means that all three
        // have values, which the push_back below relies on.
        const std::optional<Money> payment = readAmountBox(
            gridDoctors->item(row, cPayment)->text(), QStringLiteral("Payment of %1").arg(doctor), &problem);
        const std::optional<Money> net =
            payment ? readAmountBox(gridDoctors->item(row, cNet)->text(),
                                    QStringLiteral("NET of %1").arg(doctor), &problem)
                    : std::nullopt;
        const std::optional<Money> rate =
            net ? readAmountBox(gridDoctors->item(row, cWTax)->text(),
                                QStringLiteral("W/Tax of %1").arg(doctor), &problem)
                : std::nullopt;
        if (!rate) {
            ui::msgBox(problem, ui::Buttons::Ok, QString(), ui::Icon::Exclamation);
            // The cursor goes to the Payment cell of the refused row, whichever of its three
            // figures was at fault. Nothing has been stored at this point.
            gridDoctors->setCurrentCell(row, cPayment);
            return;
        }
        payments.push_back({gridDoctors->item(row, cDoctorID)->text(), *payment, rate->pesos(), *net, doctor});
    }
    // The doctors are paid under a receipt the cashier booked, as every payment is: a number typed
    // in the calling window and never looked up there is refused here.
    try {
        // The receipt is looked up only when at least one row was changed.
        if (!changedRows_.empty() && !store::receiptUse(txtORNumber->text())) {
            ui::msgBox(QStringLiteral("OR Number does not exists!"), ui::Buttons::Ok);
            return;
        }
    } catch (const db::DbError& e) {
        tellDbError(e);
        return;
    }
    // The figures were checked above, so that the supervisor signs in only for a save that can go.
    const std::optional<store::Signoff> signoff = supervisorSignoff(QStringLiteral("Save Doctor's Payment"));
    const QString logLine = QStringLiteral("Adm#: %1 - Save Doctor Payment").arg(idNumber_);
    if (!signoff) {
        // The same line is logged when the sign-off is refused and when the store reports an
        // error, so it records an attempt and does not prove that payments were stored.
        logAction(logLine);
        return;
    }
    try {
        store::saveDoctorPayments(idNumber_, txtORNumber->text(), dtdate->date(), payments, *signoff,
                                  loadedStamp_);
        // Only a stored save clears the marks and locks the list. After an error both stay as they
        // were, so another Save in the same showing sends the same rows again.
        changedRows_.clear();
        setViewing(true);
    } catch (const db::ClaimChangedError& e) {
        // A claim changed since it was loaded gets its own message alone, without the advice to
        // check the entries that other errors carry.
        ui::msgBox(e.message(), ui::Buttons::Ok, QString(), ui::Icon::Exclamation);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("Payment Not Saved.. check your entries!\n%1").arg(e.message()));
    }
    logAction(logLine);
    if (shared::app().settings.SiteCode == QLatin1String("GWA")) accept();
}

}  // namespace payments
