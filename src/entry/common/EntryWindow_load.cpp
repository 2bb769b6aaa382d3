// Opening the claim entry window: the grids' layouts, the stored claim or a new one started from
// the admission, and the side records around it.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <algorithm>
#include <limits>
#include <optional>

#include "entry/common/BarcodeLabel.h"
#include "entry/common/ChargeAmounts.h"
#include "entry/common/DiagnosisGridRows.h"
#include "entry/common/DiagnosisSplitter.h"
#include "entry/common/EntryHelpers.h"
#include "entry/common/EntryRules.h"
#include "entry/common/EntryWindow.h"
#include "entry/common/GridColumns.h"
#include "entry/common/MemberBoxes.h"
#include "entry/common/OptionCodes.h"
#include "entry/common/entry_store.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/db/TransmittalCategory.h"
#include "platform/hospital/AdmissionNumber.h"
#include "platform/hospital/ClaimRecordComputedInputs.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/ClaimDates.h"
#include "shared/ClaimDays.h"
#include "shared/ClaimDischarge.h"
#include "shared/ClaimLookups.h"
#include "shared/ClaimOpening.h"
#include "shared/DoctorLookups.h"
#include "shared/ErrorBox.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"
#include "shared/MemberLookups.h"
#include "shared/clsCardiologist.h"

namespace entry {

using namespace helpers;

namespace {

// Leaves none of a group's options chosen.
template <class Options>
void uncheckAll(const Options& options) {
    for (QRadioButton* o : options) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

}  // namespace

void EntryWindow::Form_Load() {
    // The opening runs from the window's show, inside the event loop: a failing read is told and
    // the window closed, never let out of the loop.
    try {
        loadClaim();
    } catch (const db::DbError& e) {
        loading_ = false;
        shared::showDbError(e);
        closeRefused();
    }
}

void EntryWindow::loadClaim() {
    shownOnce_ = true;
    loading_ = true;
    stayNotOver_ = false;
    countedDays_.clear();
    const QString id = IdNum();
    // The hospital's settings as stored now: another workstation may have changed them. A window
    // that cannot read them is not opened on settings it does not have: the clerk is told why.
    shared::ReadHospitalOptions();
    const auto& o = options();
    if (o.ActivatePhase1_2 && profile_.eClaims) {
        chkprintTrackingNumberForm2->setChecked(true);
        chkprintTrackingNumberForm2->setEnabled(false);
        cmdPrintClaim->hide();
        cmdChkMDR->show();
        lblTrackingNumber->show();
        BarCode->show();
        BarCode->setValue(shared::GetTrackingNumber(id));
    }
    db::Connection& c = shared::app().db();
    // Taken before anything of the claim is read: a change made while the window loads is a
    // change since it opened.
    db::takeOpeningStamp(loadedStamp_, c, id);
    if (shared::refusedAsRemoved(loadedStamp_)) {
        loading_ = false;
        closeRefused();
        return;
    }
    const QString computationUser = shared::GetComputationUserID(id);
    c.call(QStringLiteral("Medicare..Medic_CreateTempTable"), {id, computationUser});
    const bool digit = hospital::isAdmissionNumber(id);
    c.call(digit ? QStringLiteral("Medicare..Medic_AutoComputeCharges")
                 : QStringLiteral("Medicare..Medic_AutoComputeChargesOP"),
           {id, computationUser});

    blnEmployerNumberFocus = blnEmployerEntered = false;
    isCodedDiagnosis = false;
    blnFirstTabActivation = true;
    lblStatus->clear();
    blnEntrySaved = false;
    storedEntries_.clear();
    unplacedDoctors.clear();
    doctorsNotShown.clear();
    placedByWindow.clear();

    layoutDiagnosisGrid();
    layoutChargesGrid();
    // The grid starts empty: no doctor of the claim shown before stays in a row this one leaves free.
    geDoctors->Clear();
    DoctorsGrid_Init();

    cmbType->clear();
    const hospital::MemberTypeList& types = shared::MemberTypeTable().Types();
    for (int k = 1; k <= types.Count(); ++k) cmbType->addItem(types.Item(k).TypeName);
    cmbType->setCurrentIndex(-1);
    if (types.Count() > 0) cmbType->setCurrentIndex(0);

    cmdMedDiag->setEnabled(!c.call(QStringLiteral("Medicare..Medic_GetDiagnosis"), {id.trimmed()}).isEmpty());
    loadPackageLists();
    LoadInfo(id);
    if (profile_.packages > 0) cmbpackage_Click(0);
    chkFiled->setChecked(shared::IsClaimFiled(id));
    const db::Recordset footer =
        c.call(QStringLiteral("Medicare..Medic_SearchFooterRemarks"), {id.trimmed()});
    txtFooter->setText(footer.isEmpty() ? QString() : footer.at(0, 0).toText());
    LoadAdmMedicareType();
    loadGenerationParts();
    stMed->setCurrentIndex(0);
    if (!o.isAllowCashMeds) chkCashMeds->hide();
    if (shared::siteCode() == QLatin1String("QEL")) {
        cmbType_Click();
        // Each claim starts from its own category, a claim stored without one on Employed, the
        // category every transmittal reads it as; never from the claim shown before.
        optOptions[db::transmittalCategoryOption(store::transmittalCategory(id))]->setChecked(true);
        fraTrans->show();
    }
    transmittalCategoryShown.reset();
    if (shared::siteCode() == QLatin1String("QEL") && store::claimEntered(id) &&
        store::transmittalCategory(id).trimmed().isEmpty())
        transmittalCategoryShown = transmittalCategoryChosen();
    if (shared::siteCode() == QLatin1String("ZURB") && profile_.eClaims) {
        ZURB0->show();
        ZURB1->show();
    }
    CheckRequiredFields();
    markMemberShown(QString::number(cmbType->currentIndex() + 1));
    relationshipShown = GetRelationship();
    relationshipMemberShown = memberShown.MemberNumber;
    caseShown_ = GetCase();
    doctorRowsShown_ = rowsShowingADoctor(*geDoctors);
    doctorFeesShown_ = doctorFeesShown(*geDoctors);
    claimLinesShown_ = hospitalClaimLinesShown(*geCharges);
    loading_ = false;

    if (!store::admissionExists(id))
        sayOnOpening(QStringLiteral("No admission, out-patient visit or claim has the number \"%1\".")
                         .arg(id.trimmed()));
    if (!unplacedDoctors.isEmpty())
        sayOnOpening(
            QStringLiteral("These doctors have no free row of their kind in the doctor grid and were "
                           "left out of it; they stay on the claim as they are:\n%1")
                .arg(unplacedDoctors.join(QLatin1Char('\n'))));
}

void EntryWindow::closeRefused() {
    if (!showing_) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            shownOnce_ = false;
            QDialog::reject();
        },
        Qt::QueuedConnection);
}

// A window being shown says it once it is on the screen and laid out, above it; one loaded
// without being shown says it at once.
void EntryWindow::sayOnOpening(const QString& text) {
    if (!showing_) {
        ui::msgBox(text, ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
        return;
    }
    QMetaObject::invokeMethod(
        this, [text] { ui::msgBox(text, ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information); },
        Qt::QueuedConnection);
}

void EntryWindow::layoutDiagnosisGrid() {
    ui::EntryGrid& g = *geDx;
    g.Clear();
    g.setCols(profile_.diagnosisColumns);
    g.setRows(profile_.diagnosisRows);
    g.setFixedRows(1);
    g.setFixedCols(1);
    layoutDiagnosisColumns();
    for (int r = 1; r <= profile_.numberedDiagnosisRows; ++r) g.setTextMatrix(r, 0, QString::number(r));
    for (int c = 1; c < std::min(g.Cols(), 6); ++c) g.setTextMatrix(g.Row() < 0 ? 1 : g.Row(), c, QString());
    g.setColumnMaxLength(1, 250);
}

DiagnosisGridRows EntryWindow::diagnosisRows() {
    return DiagnosisGridRows(*geDx, profile_.numberGrownDiagnosisRows ? std::numeric_limits<int>::max()
                                                                      : profile_.numberedDiagnosisRows);
}

// Number, diagnosis and its ICD-10 code.
void EntryWindow::layoutDiagnosisColumns() {
    ui::EntryGrid& g = *geDx;
    g.setHeader(QStringLiteral("<No. |<Final Diagnosis |<ICD-10 Code"));
    // The diagnosis takes what the number and the code leave of the grid's width.
    spreadColumns(g, {.twips = {500, 0, 1500}, .fill = 1, .proportional = false});
    g.setColumnKind(1, ui::EntryGrid::FreeText);
    g.setColumnMaxLength(2, 20);
}

void EntryWindow::layoutChargesGrid() {
    ui::EntryGrid& g = *geCharges;
    g.Clear();
    g.setCols(4);
    g.setRows(7);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setHeader(QStringLiteral("<Category |>Actual Charges|>Hospital Claim|>Patient Claim"));
    const char* rows[5] = {"a. Room and Board", "b. Drugs & Medicines", "c. Xray/Lab/Others", "d. O.R. Fee",
                           "e. Meds bought & Lab performed outside hosp. during conf'nt"};
    for (int r = 1; r <= 5; ++r) g.setTextMatrix(r, 0, QLatin1String(rows[r - 1]));
    // Wide enough for the longest category: the grid's own width decides the amount columns.
    const int width = std::max(g.WidthTwips(), 12000);
    g.setColWidth(1, 1500);
    g.setColWidth(2, width / 7);
    g.setColWidth(0, std::max(4 * g.ColWidth(1) - 175, 6400));
    g.setColWidth(1, g.ColWidth(2) + 50);
    g.setColWidth(3, g.ColWidth(2));
    for (int c = 1; c <= 3; ++c) {
        g.setColumnKind(c, ui::EntryGrid::Amount);
        g.setColumnMaxLength(c, 12);
    }
    bool numeric = false;
    IdNum().trimmed().toLongLong(&numeric);
    g.setLockRow(1, !numeric);
    g.setLockRow(6, true);
}

void EntryWindow::DoctorsGrid_Init() {
    ui::EntryGrid& g = *geDoctors;
    g.setCols(8);
    const DoctorGridLayout layout = profile_.doctorGrid;
    g.setRows(layout.rows() + 1);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setHeader(
        QStringLiteral("<Category |<Code |<Doctor's Name |>Actual |>Medicare |>Patient |<Services Performed "
                       "|<Date Performed"));
    for (int c : {1, 3, 4, 5, 7}) g.setColumnMaxLength(c, 10);
    g.setColumnMaxLength(6, 500);
    // In units of the code column: the category two, the name four, each fee one, the services
    // four and the date, when it is shown, two; all of them across the grid's width, so that the
    // services and the date are in view beside the fees.
    const int u = 1200;
    spreadColumns(
        g, {.twips = {2 * u, u, 4 * u - 275, u, u, u, 4 * u, options().IsAllowShowPerformedDate ? 2 * u : 0},
            .fill = 6});
    // Four doctors of each kind carry a caption; a fifth row of a kind has none.
    const char* names[4] = {"Physician", "Surgeon", "Cardiologist", "Anesthesiologist"};
    for (int r = 1; r <= layout.rows(); ++r) {
        const DoctorKind kind = kindOfRow(r, layout);
        const int ordinal = (r - 1) / (layout.cardiologists ? 4 : 3) + 1;
        const QString caption =
            QStringLiteral("%1 %2").arg(QLatin1String(names[static_cast<int>(kind)])).arg(ordinal);
        g.setTextMatrix(r, 0, ordinal > 4 ? QString() : r == 2 ? caption + QLatin1Char(' ') : caption);
    }
    g.setColumnKind(1, ui::EntryGrid::CodeOrText);
    g.setColumnKind(6, ui::EntryGrid::CodeOrText);
    for (int c = 3; c <= 5; ++c) g.setColumnKind(c, ui::EntryGrid::Amount);
    g.setLockColumn(2, true);
    g.setLockColumn(7, !options().IsAllowShowPerformedDate);
    g.setLookupColumn(1);
}

void EntryWindow::loadPackageLists() {
    const std::vector<store::Package> packages = store::caseRatePackages(profile_.caseRatePackagesOnly);
    for (int i = 0; i < profile_.packages; ++i) {
        const QSignalBlocker b1(cmbpackage[i]);
        cmbpackage[i]->clear();
        cmbPackageID[i]->clear();
        for (const store::Package& p : packages) {
            cmbpackage[i]->addItem(p.name);
            cmbPackageID[i]->addItem(p.id);
        }
        cmbpackage[i]->setCurrentIndex(-1);
        cmbPackageID[i]->setCurrentIndex(-1);
        // A claim without a package shows no package amounts, whatever the claim shown before had.
        for (QComboBox* amount : {cmbTotalPF[i], cmbTotalMedicare[i]}) {
            amount->setCurrentIndex(-1);
            amount->setEditText(QString());
        }
        store::Package chosen;
        storedPackageId_[i] = store::packageId(IdNum(), i == 1);
        packagePicked_[i] = false;
        if (store::findCaseRatePackage(storedPackageId_[i], &chosen, profile_.caseRatePackagesOnly)) {
            cmbPackageID[i]->setCurrentIndex(cmbPackageID[i]->findText(chosen.id));
            // A package the catalogue has since retired is not offered, yet it is the claim's.
            if (cmbPackageID[i]->currentIndex() < 0) cmbPackageID[i]->setEditText(chosen.id);
            cmbpackage[i]->setCurrentIndex(cmbPackageID[i]->currentIndex());
            cmbTotalPF[i]->setCurrentText(plain(chosen.pf));
            cmbTotalMedicare[i]->setCurrentText(plain(chosen.amount));
        }
    }
}

void EntryWindow::LoadInfo(const QString& idNum) {
    const QString id = idNum.trimmed();
    const bool hobex =
        shared::siteCode() == QLatin1String("HOBEX") || shared::siteCode() == QLatin1String("QEL");
    geCharges->setTextMatrix(6, 0,
                             hobex && profile_.packages > 0 && db::holdsCaseRate(packageToStore(0))
                                 ? QStringLiteral("Benefit Package")
                                 : QStringLiteral("TOTAL"));
    const bool outPatient = id.endsWith(QLatin1Char('B'));
    const QString s = shared::siteCode();
    const bool dcrSites = s == QLatin1String("GWA") || s == QLatin1String("KELV") ||
                          s == QLatin1String("JALP") || s == QLatin1String("YUB");
    dtpAdm->setEnabled(outPatient);
    dtpDcr->setEnabled(outPatient || dcrSites);
    dpAdmTime->setEnabled(outPatient || s == QLatin1String("GWA"));
    const bool keepsTime = s == QLatin1String("QOR") || s == QLatin1String("BESK");
    dpDcrTime->setEnabled(dcrSites ||
                          (outPatient && profile_.outPatientDischargeTimeAtMoreSites && keepsTime));
    if (profile_.pickersByKindOnly) {
        dtpDcr->setEnabled(outPatient);
        dpAdmTime->setEnabled(outPatient);
        dpDcrTime->setEnabled(s == QLatin1String("GWA") || s == QLatin1String("JALP"));
    }
    hospital::ClaimRecord& claim = shared::ClaimRecord();
    caseStored_ = store::storedClaimCase(IdNum());
    if (claim.Load(IdNum()))
        loadStoredClaim(outPatient);
    else
        loadNewClaim(outPatient);
}

// The discharge picker carries the time of day with its date, as the claim stores it; the time
// picker shows it.
void EntryWindow::showDischarge(const QDateTime& discharge) {
    dtpDcr->setDateTime(discharge);
    dpDcrTime->setTime(discharge.time());
}

// A patient still confined: today's date, and the time of day now in the time picker; never
// before the admission (one entered ahead of its hour starts at it). Today is no discharge: the
// save stores none, unless the clerk sets one.
void EntryWindow::showDischargeToday() {
    stayNotOver_ = true;
    const QDateTime now =
        std::max(QDateTime::currentDateTime(), QDateTime(dtpAdm->date(), dpAdmTime->time()));
    dtpDcr->setDateTime(QDateTime(now.date(), QTime(0, 0)));
    dpDcrTime->setTime(now.time());
}

void EntryWindow::setDaysFromPickers() {
    countedDays_ = QString::number(dtpAdm->date().daysTo(dtpDcr->date()));
    txtDays->setText(countedDays_);
}

void EntryWindow::loadStoredClaim(bool outPatient) {
    hospital::ClaimRecord& claim = shared::ClaimRecord();
    const QString id = IdNum();
    txtPatInfo[0]->setText(claim.IdNum);
    txtPatInfo[1]->setText(claim.HospNum);
    if (!outPatient) {
        dtpAdm->setDate(claim.AdmissionDate.date());
        dpAdmTime->setTime(claim.AdmissionDate.time());
        const QString hospital = shared::LoadDischargeDate(id);
        // Where the clerk sets the discharge (or the first window keeps the filed one), the one the
        // claim stores stands over the hospital's: the rule every window and count of the stay reads.
        switch (storedDischargeStart(hospital, claim.DischargeDate, claim.AdmissionDate,
                                     shared::storedDischargeKept(shared::siteCode(), profile_.firstEntry))) {
            case DischargeStart::Claim:
                showDischarge(readDateTime(claim.DischargeDate));
                break;
            case DischargeStart::HospitalDayClaimTime:
                showDischarge(
                    QDateTime(readDateTime(hospital).date(), readDateTime(claim.DischargeDate).time()));
                break;
            case DischargeStart::Hospital:
                showDischarge(readDateTime(hospital));
                break;
            case DischargeStart::Today:
                showDischargeToday();
                break;
        }
        dpAdmTime->setTime(claim.AdmissionDate.time());
    } else {
        dtpAdm->setDate(claim.AdmissionDate.date());
        dpAdmTime->setTime(claim.AdmissionDate.time());
        if (dpAdmTime->time().toString(QStringLiteral("HH:mm:ss")) == QLatin1String("12:00:00")) {
            const QTime t = QTime::fromString(shared::GetAdmissionTime(id), QStringLiteral("HH:mm:ss"));
            if (t.isValid()) dpAdmTime->setTime(t);
        }
        // A visit saved without a discharge ("01/01/1900" or none) starts from the hospital's, as a
        // new one does: never from the picker's blank midnight, before the admission.
        showDischarge(
            shared::claimDischarge(id, claim.DischargeDate, QDateTime(dtpAdm->date(), dpAdmTime->time())));
    }
    const int stored =
        options().IsAllowEditPatientDays && profile_.storedDays ? shared::claimPatientDays(id) : 0;
    if (stored >= 1) {
        txtDays->setText(QString::number(stored));
        countedDays_.clear();
    } else
        setDaysFromPickers();

    showNameAndAddress(*this, claim.LastName, claim.FirstName, claim.MiddleName,
                       {claim.Street, claim.Barangay, claim.ZipCode, claim.Province});

    const int type = static_cast<int>(leadingNumber(claim.Member.MemberType));
    cmbType->setCurrentIndex(type >= 1 && type <= cmbType->count() ? type - 1 : 0);

    (claim.Sex == QLatin1String("F") ? optPatFemale : optPatMale)->setChecked(true);
    // A code no box stands for chooses none, not the relationship of the claim shown before.
    uncheckAll(optRel);
    if (claim.Relationship.isEmpty())
        optRel[0]->setChecked(true);
    else if (claim.Relationship == QLatin1String("S"))
        optRel[1]->setChecked(true);
    else if (claim.Relationship == QLatin1String("C"))
        optRel[2]->setChecked(true);
    else if (claim.Relationship == QLatin1String("P"))
        optRel[3]->setChecked(true);
    if (outPatient) fraCondition->setEnabled(true);
    // A claim stored without a condition opens without one, so that a save keeps it so.
    uncheckAll(optCondition);
    if (const int condition = codes::conditionOption(claim.Condition); condition >= 0)
        optCondition[condition]->setChecked(true);
    // The case and who files the claim are its computation's where it has one (the case it was
    // computed under, its "Hosp Claim", which the bill's posting follows): a computed claim shows
    // them as a claim not yet entered does, so a recompute under another case or as the member's
    // or the hospital's claim shows here too; the entry's own record answers only without one.
    // Who files is read as the check that guards the save reads it, so an untouched window saves.
    const std::optional<hospital::ClaimComputationInputs> computed =
        hospital::savedComputationInputs(shared::app().db(), IdNum());
    const int computedCase = computed && computed->caseType ? codes::caseOption(*computed->caseType) : -1;
    const int caseIndex = computedCase >= 0 ? computedCase : codes::caseOption(claim.CaseType);
    // A claim without a case opens without one, not with the case of the claim shown before.
    uncheckAll(optCase);
    if (caseIndex >= 0) optCase[caseIndex]->setChecked(true);
    const bool memberFiles = computed && computed->memberFiles ? *computed->memberFiles : claim.IsPTB;
    (memberFiles ? optPTBYes : optPTBNo)->setChecked(true);
    txtPatInfo[7]->setText(claim.Age);

    showStoredClaimMember(claim.Member, memberBoxes());

    // A stored claim shows the admitting diagnosis and the diagnoses it was filed with, as its
    // Form II and its eClaims file send them: none where it holds none. The hospital's records
    // start a new claim, and stay one press away ("Medical Records Diagnosis"), but never fill a
    // stored claim unseen, or an untouched save would change what was sent to the insurer.
    txtAdmDx->setText(claim.Diagnoses.AdmittingDiagnosis);
    const int count = claim.Diagnoses.Items.Count();
    // Every stored diagnosis shows, a visit's past the fifth too: a row the clerk types into is
    // then one no stored diagnosis holds, so one he adds is added and none he never saw is
    // replaced. A claim with more diagnoses than rows makes the grid grow.
    if (count + 1 > geDx->Rows()) diagnosisRows().setRowCount(count + 1);
    for (int i = 1; i <= count; ++i) {
        const hospital::ClaimDiagnosis& d = claim.Diagnoses.Items.Item(i);
        geDx->setTextMatrix(i, 1, d.DiagnosisText);
        geDx->setTextMatrix(i, 2, d.IcdCode);
        loadDiagnosisDetails(txtPatInfo[0]->text(), QString::number(d.DiagId > 0 ? d.DiagId : i), i);
    }
    if (options().isAllowCashMeds) chkCashMeds->setChecked(shared::IsCashMedsClaim(id));

    auto& charges = claim.Charges;
    if (charges.ClaimAmounts.Load(id)) {
        showClaimAmounts(*geCharges, charges.ClaimAmounts);
    } else {
        showSavedComputation(*geCharges, charges.SavedComputation, money9);
    }
    for (int c = 1; c <= 3; ++c) geCharges->TotalColumn(c, 6, c);

    const struct {
        const hospital::ClaimDoctorList* list;
        DoctorKind kind;
        const char* name;
    } kinds[3] = {{&claim.Doctors.Physicians, DoctorKind::Physician, "physician"},
                  {&claim.Doctors.Surgeons, DoctorKind::Surgeon, "surgeon"},
                  {&claim.Doctors.Anesthesiologists, DoctorKind::Anesthesiologist, "anesthesiologist"}};
    for (const auto& k : kinds) {
        for (int i = 1; i <= k.list->Count(); ++i) {
            const hospital::ClaimDoctor& d = k.list->Item(i);
            if (i > profile_.doctorGrid.perKind) {
                if (!d.DoctorCode.trimmed().isEmpty()) {
                    unplacedDoctors << QStringLiteral("%1 (%2 %3)")
                                           .arg(d.DoctorCode.trimmed(), QLatin1String(k.name))
                                           .arg(i);
                    doctorsNotShown << d.DoctorCode.trimmed();
                }
                continue;
            }
            const int row = rowOfKind(k.kind, i, profile_.doctorGrid);
            geDoctors->setTextMatrix(row, 1, d.DoctorCode);
            if (d.DoctorCode.isEmpty()) continue;
            geDoctors->setTextMatrix(row, 2, d.DoctorName);
            // A fee shows as stored, one below zero too: the save refuses it rather than store 0.
            if (d.ActualPF != 0) geDoctors->setTextMatrix(row, 3, money9(d.ActualPF));
            if (d.InsurerPF != 0) geDoctors->setTextMatrix(row, 4, money9(d.InsurerPF));
            // The patient's share may be negative (the insurer's share above the fee): it shows
            // as stored, so that saving the claim again keeps it.
            if (d.PatientPF != 0) geDoctors->setTextMatrix(row, 5, money9(d.PatientPF));
            geDoctors->setTextMatrix(row, 6, d.ServicesPerformed);
            const QDateTime date = k.kind == DoctorKind::Surgeon ? d.SurgeonDate : d.DatePerformed;
            geDoctors->setTextMatrix(row, 7, performedDateText(date));
        }
    }
    if (profile_.doctorGrid.cardiologists) LoadCardiologistRows();
    GetRVSInfo(true);
}

bool EntryWindow::loadNewClaim(bool outPatient) {
    hospital::PatientRecords& records = shared::PatientRecords();
    records.Connect(shared::app().db().connectionString());
    const QString id = IdNum();
    hospital::PatientVisit* visit = openVisit(records, id, outPatient);
    if (!visit) return false;
    showAdmission(*this, visit->IDNumber, visit->HospitalNumber, visit->AdmissionDate);
    if (!outPatient) {
        const QDateTime d = readDateTime(shared::LoadDischargeDate(id));
        if (d.isValid()) {
            // The date alone: the time of day stays in its own picker.
            dtpDcr->setDateTime(QDateTime(d.date(), QTime(0, 0)));
            dpDcrTime->setTime(d.time());
        } else {
            showDischargeToday();
        }
        dtpDcr->setEnabled(false);
        setDaysFromPickers();
    } else {
        // A visit ends on the day it began, at the time the hospital discharged it; one discharged
        // on a later day (past midnight) keeps its own date, or the stay would end before it began.
        // Without a recorded discharge it ends when it began.
        showDischarge(shared::visitDischarge({}, visit->DischargeDate, visit->AdmissionDate));
        dtpDcr->setEnabled(false);
    }
    const hospital::PatientInfo& p = visit->Patient;
    showNameAndAddress(*this, p.LastName, p.FirstName, p.MiddleName, p.Address);
    (p.Sex == QLatin1String("F") ? optPatFemale : optPatMale)->setChecked(true);
    uncheckAll(optRel);
    if (outPatient) {
        fraCondition->setEnabled(false);
        optCondition[0]->setChecked(true);
    } else
        optCondition[visit->Condition == QLatin1String("4") ? 1 : 0]->setChecked(true);
    const int caseIndex = codes::caseOption(GetCaseType());
    uncheckAll(optCase);
    if (caseIndex >= 0) optCase[caseIndex]->setChecked(true);
    const std::optional<hospital::ClaimComputationInputs> computed =
        hospital::savedComputationInputs(shared::app().db(), id);
    const bool memberFiles = computed && computed->memberFiles
                                 ? *computed->memberFiles
                                 : strIsPTB.trimmed().toUpper() == QLatin1String("N");
    (memberFiles ? optPTBYes : optPTBNo)->setChecked(true);
    txtPatInfo[7]->setText(p.Age);
    cmbType->setCurrentIndex(std::max(0, shared::GetClaimMemberType(id) - 1));
    // Medicines bought in cash are the clerk's tick on this claim, not the tick of the claim shown
    // before.
    chkCashMeds->setChecked(false);

    // The member is this patient's or none: never the member of the claim shown before, whose
    // number a save would file this claim under and whose record it would write over.
    emptyMemberBoxes(memberBoxes());
    hospital::ClaimRecord& claim = shared::ClaimRecord();
    if (!p.SSSGSIS.isEmpty() && claim.Member.Find(p.SSSGSIS)) {
        const QString employer = txtEmplrNumber->text();
        if (outPatient && profile_.outPatientMemberAddressOnly) {
            const hospital::ClaimMember& m = claim.Member;
            const QString fields[7] = {m.LastName,
                                       m.Street,
                                       m.Barangay,
                                       m.ZipCode,
                                       m.Town,
                                       m.Employer.EmployerName,
                                       m.Employer.EmployerAddress};
            for (int i = 0; i < 7; ++i) txtMember[i]->setText(fields[i]);
        } else {
            fillMemberFromRecord();
        }
        if (outPatient) txtEmplrNumber->setText(employer);
    } else {
        for (int i = 0; i <= 6; ++i) txtMember[i]->clear();
    }
    txtAdmDx->setText(outPatient ? QString() : visit->History.AdmittingDiagnosis);
    GetPatientHistory();
    if (profile_.eClaims && shared::HasHemoNumber(id.trimmed())) {
        geDx->setTextMatrix(1, 1, QStringLiteral("ESRD ON HD"));
        geDx->setTextMatrix(1, 2, QStringLiteral("N-18.0"));
        txtAdmDx->setText(QStringLiteral("ESRD ON HD"));
    }
    if (claim.Charges.SavedComputation.Load(id)) {
        showSavedComputation(*geCharges, claim.Charges.SavedComputation, money);
    }
    for (int c = 1; c <= 3; ++c) geCharges->TotalColumn(c, 6, c);
    if (shared::LoadPatientRelationship(id.trimmed(), QString())) {
        const QString r = shared::app().state.Relationship;
        if (r == QLatin1String("S"))
            optRel[1]->setChecked(true);
        else if (r == QLatin1String("C"))
            optRel[2]->setChecked(true);
        else if (r == QLatin1String("P"))
            optRel[3]->setChecked(true);
        else
            optRel[0]->setChecked(true);
    }
    GetRVSInfo(false);

    const db::Recordset doctors =
        shared::app().db().call(QStringLiteral("Medicare..Medic_ListActualDoctor"), {id});
    if (doctors.isEmpty()) {
        if (!outPatient && !visit->AttendingDoctor1.code.isEmpty()) {
            geDoctors->setTextMatrix(1, 1, visit->AttendingDoctor1.code);
            geDoctors->setTextMatrix(1, 2, visit->AttendingDoctor1.CompleteName);
            // Fees and services go with the code to row 1, wherever the grid's cursor stands.
            const int r = 1;
            geDoctors->setTextMatrix(r, 5, money(shared::GetDoctorPF(id, geDoctors->TextMatrix(r, 1), 1)));
            geDoctors->setTextMatrix(
                r, 3, money(amountOf(geDoctors->TextMatrix(r, 4)) + amountOf(geDoctors->TextMatrix(r, 5))));
            QString services = QStringLiteral("Daily Visit");
            if (shared::siteCode() == QLatin1String("QOR")) {
                const QDateTime dcr = visit->DischargeDate;
                services = shared::formatDate(visit->AdmissionDate, QStringLiteral("mm/dd/yyyy")) +
                           QLatin1Char('-') +
                           shared::formatDate(dcr.isValid() ? dcr.date() : QDate::currentDate(),
                                              QStringLiteral("mm/dd/yyyy"));
            }
            geDoctors->setTextMatrix(r, 6, services);
        }
        return true;
    }
    DoctorCounters counters;
    for (int r = 0; r < doctors.recordCount(); ++r) {
        const QString type = doctors.at(r, QStringLiteral("DocType")).toText();
        const Placement place = profile_.placeNewClaimDoctor
                                    ? profile_.placeNewClaimDoctor(type, counters, outPatient)
                                    : placeNewClaimDoctor(type, counters, outPatient, profile_.newClaimRanks);
        if (placeListed(place, doctors, r) && !outPatient) fillDoctorRow(place.row, true);
    }
    return true;
}

// Puts a listed doctor into its row when the row is free; a doctor without a free row is named
// for the clerk instead of overwriting another doctor.
bool EntryWindow::placeDoctor(const Placement& p, const QString& doctorId) {
    hospital::DoctorSearch& search = shared::DoctorSearch();
    search.Connect(shared::app().db().connectionString());
    if (!search.Find(doctorId)) return false;
    const QString occupant = p.row > 0 ? geDoctors->TextMatrix(p.row, 1).trimmed() : QString();
    if (p.row == 0 ||
        (!occupant.isEmpty() && occupant.compare(search.DoctorCode, Qt::CaseInsensitive) != 0)) {
        unplacedDoctors << QStringLiteral("%1 %2").arg(search.DoctorCode, search.DoctorName);
        return false;
    }
    if (p.row == geDoctors->Row()) geDoctors->setCellText(search.DoctorCode);
    fillDoctorRow(p.row, false);
    placedByWindow[p.row] = search.DoctorCode.trimmed();
    return true;
}

// A doctor of the admission's list into his row; one stored with the claim that gets no row is
// left stored as he is.
bool EntryWindow::placeListed(const Placement& p, const db::Recordset& doctors, int r) {
    const QString id = doctors.at(r, QStringLiteral("DoctorID")).toText();
    if (placeDoctor(p, id)) return true;
    if (doctors.at(r, QStringLiteral("Stored")).toBool()) doctorsNotShown << id.trimmed();
    return false;
}

// Code, name and fees of the doctor the search holds; the services text on a physician row.
void EntryWindow::fillDoctorRow(int row, bool withServices) {
    hospital::DoctorSearch& search = shared::DoctorSearch();
    const QString id = IdNum();
    if (!withServices) {
        geDoctors->setTextMatrix(row, 1, search.DoctorCode);
        geDoctors->setTextMatrix(row, 2, search.DoctorName);
        geDoctors->setTextMatrix(row, 3, money(shared::GetDoctorPF(id, search.DoctorCode, 1)));
        if (amountOf(geDoctors->TextMatrix(row, 4)) == 0)
            geDoctors->setTextMatrix(row, 4, money(shared::GetDoctorPF(id, search.DoctorCode, 2)));
        geDoctors->setTextMatrix(
            row, 5, money(amountOf(geDoctors->TextMatrix(row, 3)) - amountOf(geDoctors->TextMatrix(row, 4))));
        return;
    }
    // The stay goes to the four captioned physician rows only.
    if (kindOfRow(row, profile_.doctorGrid) != DoctorKind::Physician ||
        row > rowOfKind(DoctorKind::Physician, 4, profile_.doctorGrid) ||
        !geDoctors->TextMatrix(row, 6).isEmpty())
        return;
    const QString dates = shared::formatDate(dtpAdm->date(), QStringLiteral("mm/dd/yyyy")) +
                          QLatin1Char('-') + shared::formatDate(dtpDcr->date(), QStringLiteral("mm/dd/yyyy"));
    geDoctors->setTextMatrix(row, 6, row == 1 ? QStringLiteral("DAILY VISIT ") + dates : dates);
}

void EntryWindow::LoadDoctorInfo() {
    const db::Recordset doctors =
        shared::app().db().call(QStringLiteral("Medicare..Medic_ListActualDoctor"), {IdNum()});
    DoctorCounters counters;
    for (int r = 0; r < doctors.recordCount(); ++r) {
        const QString type = doctors.at(r, QStringLiteral("DocType")).toText();
        const Placement p = profile_.placeListedDoctor
                                ? profile_.placeListedDoctor(type, counters)
                                : placeListedDoctor(type, counters, profile_.listedRanks);
        if (placeListed(p, doctors, r)) fillDoctorRow(p.row, true);
    }
}

void EntryWindow::LoadCardiologistRows() {
    shared::clsCardiologist& cardio = shared::clsCardiologist::instance();
    cardio.setIdNum(IdNum());
    if (cardio.LoadCardioInfo()) {
        for (int a = 1; a <= cardio.count() && a <= 4; ++a) {
            const int row = rowOfKind(DoctorKind::Cardiologist, a);
            geDoctors->setTextMatrix(row, 1, cardio.DocCode(a));
            if (cardio.DocCode(a).isEmpty()) continue;
            geDoctors->setTextMatrix(row, 2, cardio.DocName(a));
            if (cardio.ActualPF(a) != 0) geDoctors->setTextMatrix(row, 3, money9(cardio.ActualPF(a)));
            if (cardio.MedicarePF(a) != 0) geDoctors->setTextMatrix(row, 4, money9(cardio.MedicarePF(a)));
            if (cardio.PatientPF(a) != 0) geDoctors->setTextMatrix(row, 5, money9(cardio.PatientPF(a)));
            geDoctors->setTextMatrix(row, 6, cardio.ServicePerformed(a));
            geDoctors->setTextMatrix(row, 7, performedDateText(cardio.DatePeformed(a)));
        }
        for (int a = 5; a <= cardio.count(); ++a)
            if (!cardio.DocCode(a).isEmpty()) {
                unplacedDoctors << QStringLiteral("%1 (cardiologist %2)").arg(cardio.DocCode(a)).arg(a);
                doctorsNotShown << cardio.DocCode(a).trimmed();
            }
        return;
    }
    const db::Recordset doctors =
        shared::app().db().call(QStringLiteral("Medicare..Medic_ListActualDoctor"), {IdNum()});
    int counter = 1;
    for (int r = 0; r < doctors.recordCount(); ++r) {
        const int row = placeListedCardiologist(doctors.at(r, QStringLiteral("DocType")).toText(), counter);
        if (row < 0) continue;
        placeListed({DoctorKind::Cardiologist, row}, doctors, r);
    }
}

void EntryWindow::GetPatientHistory() {
    if (shared::siteCode() != QLatin1String("YUB")) {
        QString text;
        if (store::finalDiagnosis(IdNum(), &text)) {
            DiagnosisGridRows rows = diagnosisRows();
            if (shared::siteCode() == QLatin1String("QOR"))
                isCodedDiagnosis = SplitDiagnosisWithCodes(text, rows, isCodedDiagnosis);
            else
                SplitDiagnosisText(text, rows);
        }
    }
    if (isCodedDiagnosis) return;
    const db::Recordset coded =
        shared::app().db().call(QStringLiteral("Medic_GetDiagnosisNew"), {IdNum().trimmed()});
    QStringList codes;
    for (int k = 0; k < coded.recordCount(); ++k)
        codes << coded.at(k, QStringLiteral("ICDCode")).toText().trimmed();
    DiagnosisGridRows rows = diagnosisRows();
    placeRecordsCodes(codes, rows,
                      profile_.codeJoinsRowBefore && shared::siteCode() != QLatin1String("DORQA"));
}

void EntryWindow::LoadAdmMedicareType() {
    const db::Recordset rs =
        shared::app().db().call(QStringLiteral("Medicare..Medic_GetAdmMedicareType"), {IdNum().trimmed()});
    txtMedCode->setText(rs.isEmpty() ? QString() : rs.at(0, QStringLiteral("code")).toText());
    txtMedDescription->setText(rs.isEmpty() ? QString() : rs.at(0, QStringLiteral("Description")).toText());
}

void EntryWindow::GetRVSInfo(bool found) {
    QString illness, rvs;
    if (!store::rvsInfo(IdNum(), found, &illness, &rvs)) return;
    txtRVS->setText(rvs);
    if (found) txtIllnessCode->setText(illness);
}

QString EntryWindow::GetCaseType() {
    QString type, ptb;
    if (store::caseType(IdNum(), &type, &ptb) && !ptb.isEmpty()) strIsPTB = ptb;
    return type.isEmpty() ? QStringLiteral("O") : type;
}

}  // namespace entry
