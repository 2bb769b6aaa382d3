// The direct filer's claim window: the save, claim Form II and the waivers.

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTimeEdit>

#include "directfiling/direct_rules.h"
#include "directfiling/direct_store.h"
#include "directfiling/frmDirect.h"
#include "entry/common/EntryHelpers.h"
#include "entry/common/EntryLinks.h"
#include "entry/common/EntryRules.h"
#include "entry/common/MemberBoxes.h"
#include "entry/common/entry_store.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/TransmittalCategory.h"
#include "platform/hospital/ClaimRecordComputedInputs.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntriesSnapshot.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/frmView3.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/ClaimDates.h"
#include "shared/ClaimDischarge.h"
#include "shared/DoctorLookups.h"
#include "shared/ErrorBox.h"
#include "shared/HospitalComponents.h"
#include "shared/TextHelpers.h"
#include "shared/clsCardiologist.h"

namespace directfiling {

using entry::helpers::connected;

namespace {

QDateTime cellDate(const QString& text) {
    return QDateTime(QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy")), QTime(0, 0));
}

void message(const QString& text) {
    ui::msgBox(text, ui::Buttons::Ok, QStringLiteral("Medicare"), ui::Icon::Exclamation);
}

}  // namespace

bool frmDirect::caseUntouched() const {
    return caseStored_ && GetCase() == caseShown_ &&
           (caseStored_->trimmed().isEmpty() ||
            entry::codes::caseOption(*caseStored_) == entry::codes::caseOption(GetCase()));
}

void frmDirect::LoadSaveInfo() {
    hospital::ClaimRecord& claim = connected(shared::ClaimRecord());
    claim.IdNum = txtPatInfo[0]->text().trimmed();
    claim.HospNum = txtPatInfo[1]->text().trimmed();
    claim.LastName = txtPatInfo[2]->text();
    claim.FirstName = txtPatInfo[8]->text();
    claim.MiddleName = txtPatInfo[9]->text();
    claim.Member.MemberNumber = txtMemNumber->text();
    claim.AdmissionDate = QDateTime(dtpAdm->date(), dpAdmTime->time());
    // A stay stored without a discharge stays so until the clerk sets one.
    claim.DischargeDate =
        notDischarged_
            ? QStringLiteral("01/01/1900")
            : QDateTime(dtpDcr->date(), dpDcrTime->time()).toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    claim.Relationship = GetRelationship();
    claim.Condition = GetCondition();
    claim.CaseType = caseUntouched() ? *caseStored_ : GetCase();
    claim.IsPTB = GetPTB();
    claim.Sex = GetSex();
    claim.Age = txtPatInfo[7]->text();
    claim.User.EmployeeCode = shared::employeeCode();
    claim.Street = txtPatInfo[3]->text();
    claim.Barangay = txtPatInfo[4]->text();
    claim.ZipCode = txtPatInfo[5]->text();
    claim.Diagnoses.AdmittingDiagnosis = txtAdmDx->text();
    claim.Member.MemberType = QString::number(cmbType->currentIndex() + 1);
    entry::storeMemberBoxes(memberBoxes(), claim.Member);
    claim.Member.Shown = memberShown;
    claim.Member.ShownOnFile = memberShownOnFile;
    claim.RelationshipShown = relationshipShown;
    claim.RelationshipMemberShown = relationshipMemberShown;

    for (int k = 1; k <= 5; ++k) {
        if (claim.Diagnoses.Items.Count() < k) claim.Diagnoses.Items.Add(k, geDx->TextMatrix(k, 1), {});
        hospital::ClaimDiagnosis& item = claim.Diagnoses.Items.Item(k);
        item.DiagnosisText = geDx->TextMatrix(k, 1);
        item.IcdCode = geDx->TextMatrix(k, 2);
    }

    // Amounts are read as the TOTAL counts them, a comma grouping thousands ("1,250.00" is 1250).
    auto cell = [this](int row, int col) { return entry::amountOf(geCharges->TextMatrix(row, col)); };
    hospital::ClaimAmountSet& a = claim.Charges.ClaimAmounts;
    auto money = entry::helpers::currency;
    a.HospitalClaimRoomAndBoard = money(cell(1, 2));
    a.HospitalClaimDrugs = money(cell(2, 2));
    a.HospitalClaimOthers = money(cell(3, 2));
    a.HospitalClaimOperatingRoom = money(cell(4, 2));
    a.HospitalClaimOutside = money(cell(5, 2));
    a.PatientClaimRoomAndBoard = money(cell(1, 3));
    a.PatientClaimDrugs = money(cell(2, 3));
    a.PatientClaimOthers = money(cell(3, 3));
    a.PatientClaimOperatingRoom = money(cell(4, 3));
    a.PatientClaimOutside = money(cell(5, 3));
    a.ActualRoomAndBoard = money(cell(1, 1));
    a.ActualDrugs = money(cell(2, 1));
    a.ActualOthers = money(cell(3, 1));
    a.ActualOperatingRoom = money(cell(4, 1));
    a.ActualOutside = money(cell(5, 1));

    hospital::DoctorSearch& search = connected(shared::DoctorSearch());
    const std::pair<DirectDoctorKind, hospital::ClaimDoctorList*> kinds[] = {
        {DirectDoctorKind::Physician, &claim.Doctors.Physicians},
        {DirectDoctorKind::Surgeon, &claim.Doctors.Surgeons},
        {DirectDoctorKind::Anesthesiologist, &claim.Doctors.Anesthesiologists}};
    for (const auto& [kind, list] : kinds) {
        const QList<int> rows = doctorRows(kind);
        const bool physician = kind == DirectDoctorKind::Physician;
        for (int k = 1; k <= rows.size(); ++k) {
            const int row = rows.at(k - 1);
            const QString code = geDoctors->TextMatrix(row, 1);
            search.Find(code.trimmed());
            auto fee = [&](int col) {
                const double v = entry::amountOf(geDoctors->TextMatrix(row, col));
                return physician ? entry::helpers::currency(v) : v;
            };
            const QString dateText = geDoctors->TextMatrix(row, 7);
            if (list->Count() < k) {
                list->AddItem(k, code, search.DoctorName, geDoctors->TextMatrix(row, 6),
                              dateText.trimmed().isEmpty() ? QDateTime() : cellDate(dateText), fee(3), fee(4),
                              fee(5), search.IdentityText1, search.IdentityText2);
                continue;
            }
            hospital::ClaimDoctor& d = list->Item(k);
            d.DoctorName = search.DoctorName;
            d.DoctorCode = code;
            d.ServicesPerformed = geDoctors->TextMatrix(row, 6);
            if (!dateText.trimmed().isEmpty() && (!physician || dateText.at(0).isDigit()))
                d.DatePerformed = cellDate(dateText);
            d.ActualPF = fee(3);
            d.InsurerPF = fee(4);
            d.PatientPF = fee(5);
            d.IdentityText1 = search.IdentityText1;
            d.IdentityText2 = search.IdentityText2;
        }
    }
}

bool frmDirect::entriesValid(QString* why) const {
    // The rules run against the claim the save files: the number in the box. A number other than
    // the one the window opened on may name a claim of its own (a claim, a computation, its
    // doctors) that the window never showed, which the save would overwrite: it is refused.
    const QString typed = txtPatInfo[0]->text().trimmed();
    if (typed != idNum_.trimmed() && typed != QLatin1String("NEW") && store::numberInUse(typed)) {
        *why = QStringLiteral("Another claim is on file under the admission number %1.").arg(typed);
        return false;
    }
    int days = 0;
    if (entry::helpers::options().IsAllowEditPatientDays &&
        !entry::parseDays(txtDays->text().trimmed(), &days)) {
        *why = QStringLiteral("The confinement days \"%1\" are not a whole number from 0 to 32767.")
                   .arg(txtDays->text().trimmed());
        return false;
    }
    if (!notDischarged_) {
        *why = shared::stayOrderRefusal(QDateTime(dtpAdm->date(), dpAdmTime->time()),
                                        QDateTime(dtpDcr->date(), dpDcrTime->time()), true);
        if (!why->isEmpty()) return false;
    }
    *why = entry::helpers::negativeFeeRefusal(*geDoctors);
    if (why->isEmpty()) *why = entry::helpers::feeAboveBillRefusal(*geDoctors, &doctorFeesShown_);
    if (why->isEmpty()) *why = entry::helpers::hospitalClaimAboveBillRefusal(*geCharges, claimLinesShown_);
    if (why->isEmpty()) *why = entry::helpers::doctorRowWithoutCodeRefusal(*geDoctors, doctorRowsShown_);
    if (!why->isEmpty()) return false;
    // The grid's doctors and the stored ones it has no row for stand on the claim together: those
    // of its kinds past its rows, every cardiologist, whom the window never shows, and any of no
    // grid's place.
    QStringList codes, keptAsStored;
    std::vector<db::DoctorPlace> places;
    const hospital::ClaimRecord& claim = shared::ClaimRecord();
    const std::pair<DirectDoctorKind, const hospital::ClaimDoctorList*> kinds[] = {
        {DirectDoctorKind::Physician, &claim.Doctors.Physicians},
        {DirectDoctorKind::Surgeon, &claim.Doctors.Surgeons},
        {DirectDoctorKind::Anesthesiologist, &claim.Doctors.Anesthesiologists}};
    const char letters[3] = {'P', 'S', 'A'};
    for (const auto& [kind, list] : kinds) {
        const QList<int> rows = doctorRows(kind);
        for (int k = 1; k <= rows.size(); ++k) {
            const QString code = geDoctors->TextMatrix(rows.at(k - 1), 1).trimmed();
            codes << code;
            const QChar letter = QLatin1Char(letters[static_cast<int>(kind)]);
            if (!code.isEmpty())
                places.push_back({k == 1 ? QString(letter) : QString(letter) + QString::number(k), code});
        }
        for (int k = static_cast<int>(rows.size()) + 1; k <= list->Count(); ++k)
            keptAsStored << list->Item(k).DoctorCode.trimmed();
    }
    shared::clsCardiologist cardiologists;
    cardiologists.setIdNum(typed);
    cardiologists.LoadCardioInfo();
    for (int k = 1; k <= cardiologists.count(); ++k) keptAsStored << cardiologists.DocCode(k).trimmed();
    for (const QString& code : entry::store::doctorsOfNoGridPlace(typed)) keptAsStored << code.trimmed();
    codes << keptAsStored;
    const QString twice = entry::doctorEnteredTwice(codes);
    if (!twice.isEmpty()) {
        *why = QStringLiteral("Doctor %1 is entered more than once on the claim.").arg(twice);
        return false;
    }
    // A doctor with a recorded payment keeps his place (the store refuses it too).
    *why = db::paidPlaceTakenRefusal(shared::conn(), typed, places, codes,
                                     QStringLiteral("frmDirect.entriesValid"));
    if (!why->isEmpty()) return false;
    // What a saved computation is worked out from changes there, with its shares and the bill.
    hospital::ClaimComputationInputs inputs;
    inputs.caseType = GetCase();
    inputs.memberFiles = GetPTB();
    inputs.memberType = cmbType->currentIndex() + 1;
    std::array<double, 4> hospitalClaim{};
    for (int r = 1; r <= 4; ++r)
        hospitalClaim[r - 1] = entry::helpers::currency(entry::amountOf(geCharges->TextMatrix(r, 2)));
    inputs.hospitalClaim = hospitalClaim;
    inputs.doctorFees = entry::helpers::insurerFeesOf(*geDoctors);
    // The doctors the grid has no row for stay on the claim as stored: none of them is taken off.
    inputs.doctorsKeptAsStored = keptAsStored;
    *why = hospital::computedInputsRefusal(shared::conn(), typed, inputs);
    return why->isEmpty();
}

namespace {

// A save the window's own rules refuse once the claim is stored in its transaction: nothing of it
// stays, and the clerk is told why.
struct RefusedSave {
    QString words;
};

}  // namespace

bool frmDirect::storeClaim(bool storeDays, bool storeCategory) {
    // A claim another clerk changed or removed since the window opened is refused before the
    // clerk is asked to mend entries that could not be stored anyway; the save checks again
    // inside its transaction.
    if (const std::optional<QString> refusal = db::claimChangeRefusal(shared::conn(), loadedStamp_)) {
        message(*refusal);
        return false;
    }
    QString why;
    if (!entriesValid(&why)) {
        message(why + QStringLiteral("\nNothing was saved."));
        return false;
    }
    entry::helpers::BusyScope busy(lblStatus, QStringLiteral("Saving Entries..."));
    hospital::ClaimRecord& claim = connected(shared::ClaimRecord());
    try {
        db::Transaction t(shared::conn());
        db::refuseIfClaimChanged(shared::conn(), loadedStamp_);
        const qint64 askedBefore = shared::ClaimAmountCentavos(shared::conn(), idNum_);
        LoadSaveInfo();
        try {
            claim.Save();
        } catch (const hospital::MemberFilesError& e) {
            e.forgetShown(memberShown, memberShownOnFile);
            throw;
        }
        // A refunded claim raised above what its refund leaves paid is refused: nothing is stored.
        const QString refusal = shared::RaisedClaimRefundRefusal(shared::conn(), claim.IdNum, askedBefore);
        // Said once the transaction has given everything back, so that no file is held while the
        // clerk reads it.
        if (!refusal.isEmpty()) throw RefusedSave{refusal};
        // Every follow-up goes to the claim as filed, a new claim's number included.
        const QString id = claim.IdNum;
        store::ClaimFollowUps followUps;
        if (!caseUntouched()) followUps.caseType = GetCase();
        followUps.tbDots = optTBDotsYes->isChecked();
        followUps.storeDays = storeDays && entry::helpers::options().IsAllowEditPatientDays;
        if (followUps.storeDays) followUps.days = entry::daysToStore(txtDays->text(), countedDays_);
        if (storeCategory && shared::siteCode() == QLatin1String("QEL")) {
            const QString code = db::transmittalCategoryCode(chosenCategory(), cmbType->currentText());
            if (!transmittalCategoryShown || code != *transmittalCategoryShown) followUps.transmittalCategory = code;
        }
        store::storeFollowUps(id, followUps);
        if (followUps.transmittalCategory) transmittalCategoryShown = followUps.transmittalCategory;
        // A print leaves the window open on what it stored.
        loadedStamp_ = db::takeClaimStamp(shared::conn(), id);
        t.commit();
        markMemberShown(QString::number(cmbType->currentIndex() + 1));
        relationshipMemberShown = memberShown.MemberNumber;
        idNum_ = id;
        // The window now shows the claim as stored: its doctors' rows are the claim's.
        markDoctorRowsShown();
        txtPatInfo[0]->setText(id);
        txtPatInfo[1]->setText(claim.HospNum);
        const QString kept =
            shared::paidDoctorsKeptNotice(QStringLiteral("The claim was saved."), claim.PaidDoctorsKept);
        if (!kept.isEmpty()) message(kept);
        return true;
    } catch (const RefusedSave& refused) {
        message(refused.words);
        return false;
    } catch (const db::ClaimChangedError& e) {
        message(e.message());
        return false;
    } catch (const db::DbError& e) {
        // Nothing was stored: a new claim is still new.
        if (!entry::store::claimEntered(claim.IdNum)) claim.IdNum = idNum_;
        shared::showDbError(e);
        return false;
    }
}

void frmDirect::cmdSave_Click() {
    if (!storeClaim(true, true)) return;
    isSaved = true;
    accept();
}

void frmDirect::cmdPrintClaim_Click() {
    fraWaiver->hide();
    fraPrint->show();
}

void frmDirect::Command3_Click() { fraPrint->hide(); }

void frmDirect::cmdPrint_Click() {
    // The print stores the claim as Save does, its days included, so the form prints what the
    // window shows and nothing typed is left unsaved behind a print.
    if (!storeClaim(true, true)) return;
    isSaved = true;
    storedEntries_ = storedEntriesSnapshot();
    entry::helpers::BusyScope busy(lblStatus, QStringLiteral("Generating Form II..."));
    connected(shared::ClaimRecord()).PrepareForPrint(idNum_, shared::employeeCode());
    shared::SetPayToOption(optDC[0]->isChecked() ? QStringLiteral("Pay to the Doctor")
                                                 : QStringLiteral("Pay to the Chief"));
    shared::SetPayServiceOption(optPS[0]->isChecked() ? QStringLiteral("Pay") : QStringLiteral("Service"));
    shared::SetTransDates(treatmentDatesText(treatmentDates()));
    const Form2Choice form = form2Choice(OptPrint[0]->isChecked(), optTBDotsYes->isChecked());
    shared::Form2PrintState& state = shared::app().state.form2;
    state.isPreprinted = form.isPreprinted;
    // A maternity choice left by another window would change this claim's form and total.
    state.isMaternityForm2 = false;
    entry::links::printClaimForm2(idNum_, form.formType, false);
}

// ---- Waivers

void frmDirect::cmdWaiver_Click() {
    fraPrint->hide();
    fraWaiver->show();
}

void frmDirect::cmdClose_Click() { fraWaiver->hide(); }

void frmDirect::optWaiver_Click(int index) {
    const WaiverKindInfo info = waiverKindInfo(waiverKindOf(index));
    for (QWidget* w : {static_cast<QWidget*>(lblTransaction), static_cast<QWidget*>(dtTransaction),
                       static_cast<QWidget*>(lstTransDates), static_cast<QWidget*>(cmdDelete)})
        w->setVisible(info.showsDates);
    lblExaminations->setVisible(info.showsExaminations);
    txtExaminations->setVisible(info.showsExaminations);
    LoadWaiverInfo();
}

void frmDirect::LoadWaiverInfo() {
    const WaiverKind kind = waiverKindOf(chosenWaiver());
    store::WaiverInfo w;
    if (!store::waiverInfo(idNum_, waiverKindInfo(kind).code, &w)) return;
    txtAmount->setText(entry::helpers::money(w.amount));
    txtExaminations->setText(w.examName);
    txtORNumber->setText(w.refNum);
    if (kind != WaiverKind::Confinement && w.confinement.isValid()) dtTransaction->setDate(w.confinement);
}

void frmDirect::addTransactionDate() {
    const QDate date = dtTransaction->date();
    auto* item = new QListWidgetItem(date.toString(QStringLiteral("MM/dd/yyyy")), lstTransDates);
    item->setData(Qt::UserRole, date);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

void frmDirect::cmdDelete_Click() {
    for (int i = lstTransDates->count() - 1; i >= 0; --i)
        if (lstTransDates->item(i)->checkState() == Qt::Checked) delete lstTransDates->takeItem(i);
}

void frmDirect::cmdPrintWaiver_Click() {
    if (!storeClaim(false, false)) return;
    entry::helpers::BusyScope busy(lblStatus, QStringLiteral("Loading Waiver..."));
    connected(shared::ClaimRecord()).PrepareForPrint(idNum_, shared::employeeCode());
    const WaiverKind kind = waiverKindOf(chosenWaiver());
    const WaiverKindInfo info = waiverKindInfo(kind);
    reportviewer::frmView3& view = reportviewer::frmView3::instance();
    view.setWhatReport(14);
    view.setReportType(info.reportType);
    view.setWaiverType(info.code);
    if (kind == WaiverKind::OtherOpd) view.setExamNameVarious(txtExaminations->text());
    view.setSession(QString::number(lstTransDates->count()));
    view.setIdNum(idNum_);
    view.setisSingleOR(optSingle[0]->isChecked());
    // An emptied amount counts nothing.
    view.setAmountVariousOR(entry::amountOf(txtAmount->text()));
    view.setRefNum(txtORNumber->text().trimmed());
    WaiverTransDates = treatmentDatesText(treatmentDates());
    // The stay as Form II prints it: a patient still confined has no discharge, whatever the
    // picker holds meanwhile.
    const hospital::ClaimRecord& claim = shared::ClaimRecord();
    const QDateTime discharged = shared::claimDischarge(idNum_, claim.DischargeDate, claim.AdmissionDate);
    view.setTransDate(waiverTransDate(kind, dtpAdm->date(), discharged.date(), treatmentDates()));
    ui::showModal(view);
}

}  // namespace directfiling
