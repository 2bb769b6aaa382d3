// The direct filer's claim window: its opening and the load of a claim, admission or visit.

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>

#include "directfiling/direct_rules.h"
#include "directfiling/direct_store.h"
#include "directfiling/frmDirect.h"
#include "entry/common/ChargeAmounts.h"
#include "entry/common/EntryHelpers.h"
#include "entry/common/EntryLinks.h"
#include "entry/common/EntryRules.h"
#include "entry/common/GridColumns.h"
#include "entry/common/MemberBoxes.h"
#include "entry/common/OptionCodes.h"
#include "entry/common/entry_store.h"
#include "platform/db/TransmittalCategory.h"
#include "platform/hospital/ClaimRecordComputedInputs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/ClaimDates.h"
#include "shared/ClaimOpening.h"
#include "shared/ClaimDays.h"
#include "shared/HospitalComponents.h"
#include "shared/MemberLookups.h"

namespace directfiling {

using entry::helpers::connected;

namespace {

bool isQel() { return shared::siteCode() == QLatin1String("QEL"); }

void clearGroup(std::initializer_list<QRadioButton*> options) {
    for (QRadioButton* o : options) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

// Chooses the option of a stored code: none where the code names none, not the choice of the claim
// shown before.
void select(QRadioButton* const* options, int count, int index) {
    for (int i = 0; i < count; ++i) {
        options[i]->setAutoExclusive(false);
        options[i]->setChecked(false);
        options[i]->setAutoExclusive(true);
    }
    if (index >= 0 && index < count) options[index]->setChecked(true);
}

// The plain decimal text of a fee: no grouping, no trailing zeros.
QString feeText(double v) { return entry::helpers::plain(v); }

}  // namespace

void frmDirect::layoutGrids() {
    // Each opening starts from empty grids: nothing of the claim shown before stays in a row.
    for (ui::EntryGrid* g : {geDx, geCharges, geDoctors}) g->Clear();
    geDx->setCols(3);
    geDx->setRows(6);
    geDx->setFixedRows(1);
    geDx->setFixedCols(1);
    geDx->setHeader(QStringLiteral("<No. |<Final Diagnosis |<ICD-10 Code"));
    // Every column across the grid's width, each at least as wide as its caption: the diagnosis
    // takes what the number and the code leave.
    entry::spreadColumns(*geDx, {.twips = {500, 0, 1500}, .fill = 1, .proportional = false});
    for (int r = 1; r <= 5; ++r) geDx->setTextMatrix(r, 0, QString::number(r));
    geDx->setColumnMaxLength(1, 100);
    geDx->setColumnMaxLength(2, 20);
    geDx->setColumnKind(1, ui::EntryGrid::FreeText);

    geCharges->setCols(4);
    geCharges->setRows(7);
    geCharges->setFixedRows(1);
    geCharges->setFixedCols(1);
    geCharges->setHeader(QStringLiteral("<Category |>Actual Charges|>Hospital Claim|>Patient Claim"));
    // The amounts share the grid's width as designed; the categories take the rest, which holds
    // the longest of them.
    const int cw = 9000;
    entry::spreadColumns(*geCharges,
                         {.twips = {cw - 3 * (cw / 7) - 400, cw / 7 + 50, cw / 7, cw / 7}, .fill = 0});
    const char* categories[6] = {"a. Room and Board",
                                 "b. Drugs & Medicines",
                                 "c. Xray/Lab/Others",
                                 "d. O.R. Fee",
                                 "e. Meds bought & Lab performed outside hosp. during conf'nt",
                                 "TOTAL"};
    for (int r = 1; r <= 6; ++r) geCharges->setTextMatrix(r, 0, QLatin1String(categories[r - 1]));
    for (int c = 1; c <= 3; ++c) {
        geCharges->setColumnKind(c, ui::EntryGrid::Amount);
        geCharges->setColumnMaxLength(c, 12);
    }
    geCharges->setLockRow(1, false);
    geCharges->setLockRow(6, true);

    geDoctors->setCols(8);
    geDoctors->setRows(11);
    geDoctors->setFixedRows(1);
    geDoctors->setFixedCols(1);
    geDoctors->setHeader(
        QStringLiteral("<Category |<Code |<Doctor's Name |>Actual |>Medicare |>Patient |<Services Performed "
                       "|<Date Performed"));
    const int maxLengths[8] = {0, 4, 0, 8, 8, 8, 90, 10};
    for (int c = 1; c < 8; ++c)
        if (maxLengths[c] > 0) geDoctors->setColumnMaxLength(c, maxLengths[c]);
    const int dw = 9000;
    const int unit = dw / 10;
    entry::spreadColumns(
        *geDoctors,
        {.twips = {2 * unit, unit, 4 * unit - 275, unit, unit, unit, dw - 4 * unit, 0}, .fill = 6});
    const char* rows[10] = {"Physician 1", "Surgeon 1 ",         "Anesthesiologist 1", "Physician 2",
                            "Surgeon 2",   "Anesthesiologist 2", "Surgeon 3",          "Anesthesiologist 3",
                            "Surgeon 4",   "Anesthesiologist 4"};
    for (int r = 1; r <= 10; ++r) geDoctors->setTextMatrix(r, 0, QLatin1String(rows[r - 1]));
    geDoctors->setColumnKind(1, ui::EntryGrid::CodeOrText);
    for (int c = 3; c <= 5; ++c) geDoctors->setColumnKind(c, ui::EntryGrid::Amount);
    geDoctors->setColumnKind(6, ui::EntryGrid::CodeOrText);
    geDoctors->setLockColumn(2, true);
    geDoctors->setLockColumn(7, true);
    geDoctors->setLookupColumn(1);
}

void frmDirect::Form_Load() {
    QScopedValueRollback<bool> busy(loading_, true);
    shownOnce_ = true;
    unplacedNamed_ = false;
    isSaved = false;
    storedEntries_.clear();
    notDischarged_ = false;
    // No days of the claim shown before.
    txtDays->clear();
    countedDays_.clear();
    blnToEmployerNumber = false;
    blnToEmployerName = false;
    skipTabFocus_ = true;
    unplacedDoctors.clear();
    lblStatus->clear();
    layoutGrids();

    optWaiver[0]->setChecked(true);
    optWaiver_Click(0);
    // A claim stored without a transmittal category, or a new one, shows none, as the window first
    // opens: never the category of the claim shown before, which its save would store.
    clearGroup({optOptions[0], optOptions[1], optOptions[2]});

    cmbType->clear();
    const hospital::MemberTypeList& types = shared::MemberTypeTable().Types();
    for (int k = 1; k <= types.Count(); ++k) cmbType->addItem(types.Item(k).TypeName);
    cmbType->setCurrentIndex(types.Count() > 0 ? 0 : -1);
    cmbType_Click();

    cmdMedDiag->setEnabled(store::hasMedicalRecordsDiagnosis(idNum_));
    // A new filer's claim has nothing stored for another clerk to change.
    loadedStamp_ = {};
    if (idNum_ != QLatin1String("NEW")) {
        // Taken before anything of the claim is read.
        db::takeOpeningStamp(loadedStamp_, shared::conn(), idNum_);
        if (shared::refusedAsRemoved(loadedStamp_)) {
            // Closed once on the screen, asking nothing: it holds nothing of the clerk's.
            if (isVisible())
                QMetaObject::invokeMethod(
                    this, [this] { QDialog::reject(); }, Qt::QueuedConnection);
            return;
        }
        LoadInfo();
        const store::AdmMedicareType type = store::admMedicareType(idNum_);
        txtMedCode->setText(type.code);
        txtMedDescription->setText(type.description);
        loadTBDotsFlag();
        if (isQel()) {
            loadTransmittalCategory();
            fraTrans->show();
        }
    } else {
        transmittalCategoryShown.reset();
        showNewClaim();
    }
    // Back on the first tab: a change of tab is the opening's one tab event; staying on it, only
    // its frame is enabled.
    if (stMed->currentIndex() != 0)
        stMed->setCurrentIndex(0);
    else
        for (int i = 0; i < 4; ++i) frmMain[i]->setEnabled(i == 0);
    const bool zurb = shared::siteCode() == QLatin1String("ZURB");
    ZURB0->setVisible(zurb);
    ZURB1->setVisible(zurb);
    markMemberShown(QString::number(cmbType->currentIndex() + 1));
    relationshipShown = GetRelationship();
    relationshipMemberShown = memberShown.MemberNumber;
    caseShown_ = GetCase();
    markDoctorRowsShown();
}

void frmDirect::markDoctorRowsShown() {
    doctorRowsShown_ = entry::helpers::rowsShowingADoctor(*geDoctors);
    doctorFeesShown_ = entry::helpers::doctorFeesShown(*geDoctors);
    claimLinesShown_ = entry::helpers::hospitalClaimLinesShown(*geCharges);
}

// A claim not yet on file: the claim record starts empty, so that nothing of the claim it held
// before is filed with the new one.
void frmDirect::showNewClaim() {
    connected(shared::ClaimRecord()).ClearClaim();
    showNewClaimDefaults();
}

// " NEW" in both number boxes, today and now in the four pickers.
void frmDirect::showNewClaimDefaults() {
    // A new claim has no condition chosen: never the claim shown before's.
    clearGroup({optCondition[0], optCondition[1]});
    txtPatInfo[0]->setText(QStringLiteral(" NEW"));
    txtPatInfo[1]->setText(QStringLiteral(" NEW"));
    const QDateTime now = QDateTime::currentDateTime();
    dtpAdm->setDate(now.date());
    dtpDcr->setDate(now.date());
    dpAdmTime->setTime(now.time());
    dpDcrTime->setTime(now.time());
    showCountedDays();
}

// The days between the pickers' dates, as the program counts them: shown, not stored.
void frmDirect::showCountedDays() {
    countedDays_ = QString::number(daysBetween(dtpAdm->date(), dtpDcr->date()));
    txtDays->setText(countedDays_);
}

void frmDirect::LoadInfo() {
    hospital::ClaimRecord& claim = connected(shared::ClaimRecord());
    caseStored_ = entry::store::storedClaimCase(idNum_);
    if (claim.Load(idNum_)) {
        loadStoredClaim();
        return;
    }
    if (loadVisit(false) || loadVisit(true)) {
        showComputedClaim();
        return;
    }
    showNewClaimDefaults();
}

void frmDirect::loadStoredClaim() {
    hospital::ClaimRecord& claim = shared::ClaimRecord();
    entry::showAdmission(*this, claim.IdNum, claim.HospNum, claim.AdmissionDate);
    const QDateTime discharge = entry::readDateTime(claim.DischargeDate);
    notDischarged_ = claim.DischargeDate.startsWith(QLatin1String("01/01/1900")) || !discharge.isValid();
    if (notDischarged_) {
        // Shown at the admission, not at what the claim shown before left in the pickers.
        dtpDcr->setDate(claim.AdmissionDate.date());
        dpDcrTime->setTime(claim.AdmissionDate.time());
    } else {
        dtpDcr->setDate(discharge.date());
        dpDcrTime->setTime(discharge.time());
    }
    entry::showNameAndAddress(*this, claim.LastName, claim.FirstName, claim.MiddleName,
                              {claim.Street, claim.Barangay, claim.ZipCode, claim.Province});
    cmbType->setCurrentIndex(memberTypeIndex(claim.Member.MemberType, cmbType->count()));
    cmbType_Click();
    (claim.Sex == QLatin1String("F") ? optPatFemale : optPatMale)->setChecked(true);
    select(optRel.data(), 4, entry::codes::relationshipOption(claim.Relationship));
    fraCondition->setEnabled(true);
    // A claim stored without a condition opens without one, so that a save keeps it so.
    select(optCondition.data(), 2, entry::codes::conditionOption(claim.Condition));
    select(optCase.data(), 4, entry::codes::caseOption(claim.CaseType));
    (claim.IsPTB ? optPTBYes : optPTBNo)->setChecked(true);
    showComputedChoices();
    txtPatInfo[7]->setText(claim.Age);

    entry::showStoredClaimMember(claim.Member, memberBoxes());

    const int stored =
        entry::helpers::options().IsAllowEditPatientDays ? shared::claimPatientDays(idNum_) : 0;
    if (stored > 0)
        txtDays->setText(QString::number(stored));
    else
        showCountedDays();

    txtAdmDx->setText(claim.Diagnoses.AdmittingDiagnosis);
    for (int i = 1; i <= std::min(5, claim.Diagnoses.Items.Count()); ++i) {
        geDx->setTextMatrix(i, 1, claim.Diagnoses.Items.Item(i).DiagnosisText);
        geDx->setTextMatrix(i, 2, claim.Diagnoses.Items.Item(i).IcdCode);
    }

    if (claim.Charges.ClaimAmounts.Load(idNum_))
        entry::showClaimAmounts(*geCharges, claim.Charges.ClaimAmounts);
    for (int c = 1; c <= 3; ++c) geCharges->TotalColumn(c, 6, c);
    placeDoctors();
}

void frmDirect::placeDoctors() {
    const hospital::ClaimRecord& claim = shared::ClaimRecord();
    const std::pair<DirectDoctorKind, const hospital::ClaimDoctorList*> kinds[] = {
        {DirectDoctorKind::Physician, &claim.Doctors.Physicians},
        {DirectDoctorKind::Surgeon, &claim.Doctors.Surgeons},
        {DirectDoctorKind::Anesthesiologist, &claim.Doctors.Anesthesiologists}};
    for (const auto& [kind, list] : kinds) {
        for (int k = 1; k <= list->Count(); ++k) {
            const hospital::ClaimDoctor& d = list->Item(k);
            const int row = doctorRow(kind, k);
            if (row == 0) {
                if (!d.DoctorCode.trimmed().isEmpty())
                    unplacedDoctors << QStringLiteral("%1 %2").arg(d.DoctorCode.trimmed(), d.DoctorName);
                continue;
            }
            geDoctors->setTextMatrix(row, 1, d.DoctorCode);
            if (d.DoctorCode.isEmpty()) continue;
            geDoctors->setTextMatrix(row, 2, d.DoctorName);
            // A fee shows as stored, one below zero too: the save refuses it rather than store 0.
            if (d.ActualPF != 0) geDoctors->setTextMatrix(row, 3, feeText(d.ActualPF));
            if (d.InsurerPF != 0) geDoctors->setTextMatrix(row, 4, feeText(d.InsurerPF));
            // A negative patient's share shows as stored, so that saving again keeps it.
            if (d.PatientPF != 0) geDoctors->setTextMatrix(row, 5, feeText(d.PatientPF));
            geDoctors->setTextMatrix(row, 6, d.ServicesPerformed);
            if (d.DatePerformed.isValid())
                geDoctors->setTextMatrix(row, 7, d.DatePerformed.toString(QStringLiteral("MM/dd/yyyy")));
        }
    }
}

void frmDirect::showComputedClaim() {
    hospital::ClaimRecord& claim = shared::ClaimRecord();
    if (claim.Charges.SavedComputation.Load(idNum_)) {
        entry::showSavedComputation(*geCharges, claim.Charges.SavedComputation, entry::helpers::money9);
        for (int c = 1; c <= 3; ++c) geCharges->TotalColumn(c, 6, c);
        showComputedChoices();
    }
    if (claim.LoadStoredDoctors(idNum_)) placeDoctors();
}

// Who files a computed claim is its computation's "Hosp Claim": "No" shows as PTB "Yes". Its case
// is the one it was computed under.
void frmDirect::showComputedChoices() {
    const std::optional<hospital::ClaimComputationInputs> computed =
        hospital::savedComputationInputs(shared::conn(), idNum_);
    if (!computed) return;
    if (computed->memberFiles) (*computed->memberFiles ? optPTBYes : optPTBNo)->setChecked(true);
    if (computed->caseType) select(optCase.data(), 4, entry::codes::caseOption(*computed->caseType));
}

bool frmDirect::loadVisit(bool outPatient) {
    hospital::PatientRecords& records = connected(shared::PatientRecords());
    const hospital::PatientVisit* visit = entry::openVisit(records, idNum_, outPatient);
    if (!visit) return false;
    entry::showAdmission(*this, visit->IDNumber, visit->HospitalNumber, visit->AdmissionDate);
    const QDateTime discharge = entry::readDateTime(shared::LoadDischargeDate(idNum_));
    if (outPatient) {
        // A visit ends when the hospital discharged it, else when it began: never before.
        const QDateTime ended = shared::visitDischarge({}, discharge, visit->AdmissionDate);
        dtpDcr->setDate(ended.date());
        dpDcrTime->setTime(ended.time());
    } else if (discharge.isValid()) {
        dtpDcr->setDate(discharge.date());
        dpDcrTime->setTime(discharge.time());
    } else {
        // A stay not over: today shows the days so far, and the claim is stored without a
        // discharge until the clerk sets one.
        dtpDcr->setDate(QDate::currentDate());
        dpDcrTime->setTime(QTime(0, 0));
        notDischarged_ = true;
    }
    dtpDcr->setEnabled(false);
    showCountedDays();
    const hospital::PatientInfo& p = visit->Patient;
    entry::showNameAndAddress(*this, p.LastName, p.FirstName, p.MiddleName, p.Address);
    (p.Sex == QLatin1String("F") ? optPatFemale : optPatMale)->setChecked(true);
    clearGroup({optRel[0], optRel[1], optRel[2], optRel[3]});
    // No condition is chosen for an admission or a visit: never the claim shown before's Expired.
    clearGroup({optCondition[0], optCondition[1]});
    optCase[0]->setChecked(true);
    clearGroup({optPTBYes, optPTBNo});
    txtPatInfo[7]->setText(p.Age);
    const int type = shared::GetClaimMemberType(idNum_);
    cmbType->setCurrentIndex(memberTypeIndex(QString::number(type), cmbType->count()));
    cmbType_Click();
    hospital::ClaimRecord& claim = shared::ClaimRecord();
    // The member is this patient's or none, never the member of the claim shown before.
    if (!p.SSSGSIS.isEmpty() && claim.Member.Find(p.SSSGSIS))
        fillMemberFromRecord();
    else
        entry::emptyMemberBoxes(memberBoxes());
    if (!outPatient) txtAdmDx->setText(records.clsAdmission.History.AdmittingDiagnosis);
    return true;
}

// What the members' file holds of him is what the window shows of him.
void frmDirect::fillMemberFromRecord() {
    entry::fillMemberBoxes(shared::ClaimRecord().Member, memberBoxes());
    if (!loading_) markMemberShown(QString::number(cmbType->currentIndex() + 1));
}

void frmDirect::cmbType_Click() {
    lblMember0->setText(cmbType->currentText() + QStringLiteral(" #"));
    if (isQel()) applyCategoryFrame(cmbType->currentText());
}

void frmDirect::applyCategoryFrame(const QString& memberType) {
    const CategoryFrame frame = categoryFrame(memberType, cmbType->currentText());
    fraTrans->setTitle(frame.caption);
    fraTrans->setVisible(frame.visible);
    if (frame.visible) optOptions[2]->setText(frame.thirdCaption);
}

void frmDirect::loadTBDotsFlag() {
    const std::optional<bool> flag = store::tbDotsFlag(idNum_);
    if (!flag) return;
    (*flag ? optTBDotsYes : optTBDotsNo)->setChecked(true);
    optTBDots_Click();
}

void frmDirect::loadTransmittalCategory() {
    applyCategoryFrame(cmbType->currentText().trimmed());
    const QString stored = entry::store::transmittalCategory(idNum_.trimmed());
    // A claim stored without a category opens on Employed, the category every transmittal reads
    // it as, not on the category of the claim shown before.
    optOptions[db::transmittalCategoryOption(stored)]->setChecked(true);
    transmittalCategoryShown.reset();
    if (stored.trimmed().isEmpty())
        transmittalCategoryShown = db::transmittalCategoryCode(chosenCategory(), cmbType->currentText());
}

// ---- Look-ups

void frmDirect::txtMemNumber_Enter() {
    // Its own moves of the focus do not look the member up again.
    QScopedValueRollback<bool> once(lookingUpMember_, true);
    hospital::ClaimRecord& claim = connected(shared::ClaimRecord());
    if (claim.Member.Find(txtMemNumber->text())) {
        fillMemberFromRecord();
        txtEmplrNumber->setFocus();
        blnToEmployerNumber = true;
        return;
    }
    // What the clerk types for him is judged, at the save, against his not being on file; what the
    // window showed before (the member number among it) stays the relationship's.
    memberShownOnFile.takeMemberNotOnFile(txtMemNumber->text());
    dtpBday->setFocus();
    if (!optRel[0]->isChecked())
        for (int i = 0; i <= 4; ++i) txtMember[i]->clear();
}

// "Self": each empty member box takes its patient box.
void frmDirect::optRel_Click() {
    if (!optRel[0]->isChecked()) return;
    const std::pair<int, int> copies[] = {{0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {7, 8}, {8, 9}};
    for (const auto& [member, patient] : copies)
        if (txtMember[member]->text().isEmpty()) txtMember[member]->setText(txtPatInfo[patient]->text());
}

void frmDirect::UpDownAge_Click(bool up) {
    txtPatInfo[7]->setText(entry::steppedAge(txtPatInfo[7]->text(), up));
}

// Enter in a zip code: its town, else the zip-code list.
void frmDirect::zipEntered(bool member) {
    QLineEdit* zip = member ? txtMember[3] : txtPatInfo[5];
    QLineEdit* town = member ? txtMember[4] : txtPatInfo[6];
    hospital::PostalCodeSearch& search = connected(shared::PostalCodeSearch());
    if (search.Find(zip->text()))
        town->setText(search.Town);
    else if (member)
        cmdMemFindZip_Click();
    else
        cmdFindZip_Click();
    if (member) {
        txtEmplrNumber->setFocus();
        blnToEmployerNumber = true;
    }
}

void frmDirect::txtEmplrNumber_Enter() {
    entry::enterEmployerNumber(connected(shared::ClaimRecord()).Member.Employer, memberBoxes());
    markEmployerShown();
    blnToEmployerName = true;
}

void frmDirect::cmdMemberList_Click() {
    const QString code = entry::memberTypeCodeAt(cmbType->currentIndex());
    const QString picked = connected(shared::MemberPicker()).Pick(QString(), code);
    if (picked.isEmpty()) {
        cmdMemberList->setFocus();
        return;
    }
    if (connected(shared::ClaimRecord()).Member.Find(picked)) fillMemberFromRecord();
}

void frmDirect::cmdEmployerList_Click() {
    const QString picked = connected(shared::EmployerPicker()).Pick();
    if (picked.isEmpty()) {
        cmdEmployerList->setFocus();
        return;
    }
    // A pick on file fills the three boxes where the focus is; one not on file changes nothing.
    entry::showEmployer(connected(shared::ClaimRecord()).Member.Employer, picked, memberBoxes());
    markEmployerShown();
}

void frmDirect::cmdFindZip_Click() {
    const QString zip = connected(shared::PostalCodeList()).Pick(txtPatInfo[5]->text().trimmed());
    if (zip.isEmpty()) return;
    txtPatInfo[5]->setText(zip);
    hospital::PostalCodeSearch& search = connected(shared::PostalCodeSearch());
    if (search.Find(zip)) txtPatInfo[6]->setText(search.Town);
}

void frmDirect::cmdMemFindZip_Click() {
    const QString zip = connected(shared::PostalCodeList()).Pick(QString());
    if (zip.isEmpty()) return;
    txtMember[3]->setText(zip);
    hospital::PostalCodeSearch& search = connected(shared::PostalCodeSearch());
    if (search.Find(zip)) txtMember[4]->setText(search.Town);
}

void frmDirect::cmdMedDiag_Click() { entry::links::showMedicalRecordsDiagnosis(idNum_); }

void frmDirect::Command1_Click() { entry::links::showMedicalRecordsProcedures(idNum_); }

}  // namespace directfiling
