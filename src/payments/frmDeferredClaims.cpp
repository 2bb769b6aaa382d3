/*
 * Records the return of one claim: shows the patient and the dates of the stay, and stores a
 * return date with a remark. The caller gives the admission number with setIdNum() before the
 * window is shown, because showEvent() loads everything from it: the claim stamp, the patient
 * labels and a return already stored. cmdSave_Click() then asks for a supervisor's sign-off and
 * hands date, remark and stamp to the store. Three flags tie loading to saving, so that changing
 * only the remark of a return stored without a day does not give it today's date.
 */
#include "frmDeferredClaims.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Signoffs.h"
#include "followup_store.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/hospital/AdmissionNumber.h"
#include "platform/hospital/PatientRecords.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"

namespace payments::followup {

frmDeferredClaims::frmDeferredClaims(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDeferredClaims"));
    buildUi();
}

// The window is kept by the application state and shown again for other claims, so showEvent() has
// to reset whatever the last claim left in it.
frmDeferredClaims& frmDeferredClaims::instance() {
    return shared::app().state.instances.get<frmDeferredClaims>();
}

void frmDeferredClaims::buildUi() {
    setWindowTitle(QStringLiteral("Returned to Hopital Claims"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Builds one caption with its framed value label and hands the label back, which fills the
    // public pointers; LoadInfo() writes to them later.
    const auto value = [this, grid](int row, const QString& caption, const char* name) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setFrameShape(QFrame::StyledPanel);
        label->setMinimumWidth(260);
        grid->addWidget(label, row, 1);
        return label;
    };
    lblPatientName = value(0, QStringLiteral("Patient Name:"), "lblPatientName");
    lblIdNum = value(1, QStringLiteral("Admission #   :"), "lblIdNum");
    lblAdmDate = value(2, QStringLiteral("Adm. Date     :"), "lblAdmDate");
    lblDcrDate = value(3, QStringLiteral("Dcr. Date       :"), "lblDcrDate");
    grid->addWidget(new QLabel(QStringLiteral("Date Returned  :"), this), 4, 0);
    dtReturned = new QDateEdit(this);
    dtReturned->setObjectName(QStringLiteral("dtReturned"));
    dtReturned->setCalendarPopup(true);
    dtReturned->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    grid->addWidget(dtReturned, 4, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Remarks:"), this), 5, 0);
    txtRemarks = new QLineEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    grid->addWidget(txtRemarks, 5, 1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    // The signal also fires when code sets the date, so loading_ keeps the dates put in by
    // showEvent() from counting as the clerk's choice.
    connect(dtReturned, &QDateEdit::dateChanged, this, [this] {
        if (!loading_) dayPicked_ = true;
    });
    connect(cmdSave, &QPushButton::clicked, this, &frmDeferredClaims::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmDeferredClaims::keyPressEvent(QKeyEvent* event) {
    // The window closes with its Close button only.
    if (event->key() == Qt::Key_Escape) return;
    // Other keys keep the dialog's own handling, so Enter can still press the default button.
    QDialog::keyPressEvent(event);
}

void frmDeferredClaims::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Must be set before the first setDate() below. A DbError is caught inside this method, so the
    // flag is lowered again after a failed load too.
    loading_ = true;
    dtReturned->setDate(shared::conn().now().date());
    txtRemarks->clear();
    cmdSave->setText(QStringLiteral("&Save"));
    returnWithoutDay_ = dayPicked_ = false;
    try {
        // The stamp is taken before the claim is read, so that it is not newer than what the
        // window shows.
        db::takeOpeningStamp(loadedStamp_, shared::conn(), idNum_);
        LoadInfo();
        if (const std::optional<store::ReturnTag> tag = store::returnTag(idNum_)) {
            // A tag dated 03/05/2024 puts that day in the picker. A tag without a day leaves today
            // showing, and returnWithoutDay_ remembers that this today is only a filler.
            if (tag->date.isValid())
                dtReturned->setDate(tag->date);
            else
                returnWithoutDay_ = true;
            txtRemarks->setText(tag->remarks);
            cmdSave->setText(QStringLiteral("&Update"));
        }
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
    loading_ = false;
}

// A numeric number is looked up as an admission, anything else as an out-patient registration. The
// visit pointer refers into the shared records object and is not owned here.
void frmDeferredClaims::LoadInfo() {
    for (QLabel* l : {lblPatientName, lblIdNum, lblAdmDate, lblDcrDate}) l->clear();
    hospital::PatientRecords& records = shared::PatientRecords();
    const bool inPatient = hospital::isNumericIdNum(idNum_);
    hospital::PatientVisit* visit = nullptr;
    if (inPatient) {
        records.clsAdmission.OpenAdmission(idNum_);
        if (records.clsAdmission.Found) visit = &records.clsAdmission;
    } else if (records.clsOutPatient.OpenOutPatient(idNum_)) {
        visit = &records.clsOutPatient;
    }
    // With no record found the labels stay blank, as they were cleared above; the previous
    // patient's details cannot remain.
    if (!visit) return;
    const QString day = QStringLiteral("MM/dd/yyyy");
    lblPatientName->setText(QStringLiteral(" %1, %2 %3")
                                .arg(visit->Patient.LastName.trimmed(), visit->Patient.FirstName.trimmed(),
                                     visit->Patient.MiddleName.trimmed()));
    if (inPatient) {
        if (visit->AdmissionDate.isValid())
            lblAdmDate->setText(u' ' + shared::formatDate(visit->AdmissionDate, day));
        // The discharge date comes from a lookup of its own, as text, and not from the visit; when
        // it is empty the label stays blank.
        const QString discharged = shared::GetClaimDischargeDate(idNum_);
        if (!discharged.isEmpty())
            lblDcrDate->setText(u' ' + shared::formatDate(db::parseDateTime(discharged), day));
        lblIdNum->setText(u' ' + visit->IDNumber);
    } else {
        // A registration is one day: its date stands for both.
        lblIdNum->setText(visit->IDNumber);
        lblAdmDate->setText(shared::formatDate(visit->AdmissionDate, day));
        lblDcrDate->setText(shared::formatDate(visit->AdmissionDate, day));
    }
}

void frmDeferredClaims::cmdSave_Click() {
    // A refused validation stores nothing and leaves the window open, so the clerk is not led to
    // think the return was saved.
    if (!supervisorSignoff(QStringLiteral("Save - Deferred Claims"))) return;
    try {
        // A return stored without a day keeps none unless the clerk picked one.
        const bool dayLeft = returnWithoutDay_ && !dayPicked_;
        // Without a stored day and without a pick, nullopt goes to the store. Picking 03/08/2024
        // sets dayPicked_, and that date is sent instead.
        store::saveReturnTag(idNum_, dayLeft ? std::nullopt : std::optional<QDate>(dtReturned->date()),
                             txtRemarks->text(), loadedStamp_);
    } catch (const db::DbError& e) {
        // The window stays open after a failed save, with the date and remark as typed, so that
        // the clerk can try again.
        shared::showDbError(e);
        return;
    }
    accept();
}

}  // namespace payments::followup
