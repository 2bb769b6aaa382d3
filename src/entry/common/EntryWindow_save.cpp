// Saving the claim entry window: the transfer into the claim record, Save, the Form II print,
// the charges print and the eClaims tracking number.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTimeEdit>
#include <algorithm>
#include <array>
#include <tuple>

#include "entry/common/BarcodeLabel.h"
#include "entry/common/EntryHelpers.h"
#include "entry/common/EntryLinks.h"
#include "entry/common/EntryRules.h"
#include "entry/common/EntryWindow.h"
#include "entry/common/MemberBoxes.h"
#include "entry/common/entry_store.h"
#include "entry/common/procedures.h"
#include "platform/db/Connection.h"
#include "platform/db/TransmittalCategory.h"
#include "platform/hospital/ClaimRecordComputedInputs.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/frmView.h"
#include "shared/ActionLog.h"
#include "shared/AppContext.h"
#include "shared/ClaimCaseRates.h"
#include "shared/ClaimDates.h"
#include "shared/ClaimLookups.h"
#include "shared/DoctorLookups.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"
#include "shared/Money.h"
#include "shared/clsCardiologist.h"

namespace entry {

namespace {

// A doctor's date cell as a date: "mm/dd/yyyy" or the other forms the program reads.
QDateTime cellDate(const QString& text) { return readDateTime(text); }

// The doctor-grid rows stored after the claim record, each by its own statement: physicians 3
// and 4, and the cardiologists where the grid has them.
std::vector<std::pair<QChar, int>> rowsSavedApart(const DoctorGridLayout& layout) {
    std::vector<std::pair<QChar, int>> rows;
    for (int ordinal : {3, 4})
        rows.push_back({QLatin1Char('P'), rowOfKind(DoctorKind::Physician, ordinal, layout)});
    if (layout.cardiologists)
        for (int row : {3, 7, 11, 15}) rows.push_back({QLatin1Char('C'), row});
    return rows;
}

void storeTrackingNumberChoice(bool withTrackingNumber) {
    QSettings settings(QStringLiteral("VANTIR"), QStringLiteral("VANTIR"));
    settings.beginGroup(QStringLiteral("MEDICARE"));
    settings.setValue(QStringLiteral("printTrackingNumberForm2"),
                      withTrackingNumber ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace

using namespace helpers;

bool EntryWindow::hasClaimToSave(QString* error) const {
    const QString id = txtPatInfo[0]->text().trimmed();
    if (!id.isEmpty() && store::admissionExists(id)) return true;
    *error = QStringLiteral("No admission, out-patient visit or claim has the number \"%1\".")
                 .arg(IdNum().trimmed());
    return false;
}

bool EntryWindow::checkDoctorDates(QString* error) const {
    const DoctorGridLayout layout = profile_.doctorGrid;
    const int physicians = shared::ClaimRecord().Doctors.Physicians.Count();
    for (int row = 1; row <= layout.rows() && row < geDoctors->Rows(); ++row) {
        const QString text = geDoctors->TextMatrix(row, 7).trimmed();
        if (text.isEmpty() || cellDate(text).isValid()) continue;
        // A stored physician's date that does not start with a digit is left as stored; physicians
        // 3 and 4, stored apart, and a new physician have no stored date to keep.
        const int ordinal = (row - 1) / (layout.cardiologists ? 4 : 3) + 1;
        const bool keepsStored = kindOfRow(row, layout) == DoctorKind::Physician && ordinal != 3 &&
                                 ordinal != 4 && ordinal <= physicians;
        if (keepsStored && !text.at(0).isDigit()) continue;
        const QString caption = geDoctors->TextMatrix(row, 0).trimmed();
        *error = QStringLiteral("The Date Performed of %1 (\"%2\") is not a date.")
                     .arg(caption.isEmpty() ? QStringLiteral("row %1").arg(row) : caption, text);
        return false;
    }
    return true;
}

QDateTime EntryWindow::dischargeToStore() const {
    // A stay not over has none: today, which the window shows for the days so far, would be
    // stored as a discharge that has not happened, and moved by every later save.
    if (stayNotOver_) return {};
    // The discharge is the date picker's day at the time picker's time: the time the window shows
    // (the hospital's, unless the clerk changed it) is the one the claim keeps, for an admission as
    // for a visit.
    return QDateTime(dtpDcr->date(), dpDcrTime->time());
}

// The stay as the save stores it, held to its order to the minute: the discharge is stored at the
// time picker's time (the hospital's, unless the clerk changed it), so a discharge before the
// admission on its day is refused also where the clerk cannot move the times himself: none is
// written before its admission. What the window starts from is always in order.
QString EntryWindow::stayOrderRefusal() const {
    return shared::stayOrderRefusal(QDateTime(dtpAdm->date(), dpAdmTime->time()), dischargeToStore(), true);
}

// A doctor stands on a claim once: the grid's rows and the stored doctors the grid does not show
// are one list. The claim record is not asked: a print reads the claim back into it, with the
// doctors in their stored places, which need not be the rows the window placed them in. A stored
// doctor the window itself put on a row that still names him is that row's doctor; one the clerk
// typed on a row is a second entry.
QString EntryWindow::doctorTwiceRefusal() const {
    QStringList codes;
    const DoctorGridLayout layout = profile_.doctorGrid;
    QStringList placedRows;
    for (int row = 1; row <= layout.rows() && row < geDoctors->Rows(); ++row) {
        const QString code = geDoctors->TextMatrix(row, 1);
        codes << code;
        const auto placed = placedByWindow.find(row);
        if (placed != placedByWindow.end() && !code.trimmed().isEmpty() &&
            placed->second.compare(code.trimmed(), Qt::CaseInsensitive) == 0)
            placedRows << code.trimmed();
    }
    codes << doctorsNotShown;
    for (const QString& code : storedDoctorsOutsideGrid())
        if (!doctorsNotShown.contains(code.trimmed(), Qt::CaseInsensitive) &&
            !placedRows.contains(code.trimmed(), Qt::CaseInsensitive))
            codes << code;
    const QString twice = doctorEnteredTwice(codes);
    if (twice.isEmpty()) return {};
    return QStringLiteral("Doctor %1 is entered more than once on the claim.").arg(twice);
}

QStringList EntryWindow::storedDoctorsOutsideGrid() const {
    // A claim not yet entered opened with every stored doctor placed in the grid or named.
    if (!store::claimEntered(IdNum())) return {};
    shared::clsCardiologist stored;
    stored.setIdNum(IdNum().trimmed());
    stored.LoadCardioInfo();
    QStringList codes = store::doctorsOfNoGridPlace(IdNum());
    for (int k = profile_.doctorGrid.cardiologists ? 5 : 1; k <= stored.count(); ++k)
        codes << stored.DocCode(k);
    return codes;
}

// A doctor with a recorded payment keeps his place: a save that puts another doctor there is
// refused before anything is stored or a supervisor is asked (the store refuses it too).
QString EntryWindow::paidPlaceRefusal() const {
    const DoctorGridLayout layout = profile_.doctorGrid;
    std::vector<db::DoctorPlace> places;
    QStringList stillOnClaim = doctorsNotShown + storedDoctorsOutsideGrid();
    for (int row = 1; row <= layout.rows() && row < geDoctors->Rows(); ++row) {
        const QString code = geDoctors->TextMatrix(row, 1).trimmed();
        if (code.isEmpty()) continue;
        const char letters[4] = {'P', 'S', 'C', 'A'};
        const int rank = (row - 1) / (layout.cardiologists ? 4 : 3) + 1;
        const QChar letter = QLatin1Char(letters[static_cast<int>(kindOfRow(row, layout))]);
        places.push_back({rank <= 1 ? QString(letter) : QString(letter) + QString::number(rank), code});
        stillOnClaim << code;
    }
    return db::paidPlaceTakenRefusal(shared::app().db(), IdNum(), places, stillOnClaim,
                                     QStringLiteral("EntryWindow.paidPlaceRefusal"));
}

// The inputs of the claim's computation as this save would store them, held to the saved
// computation's.
QString EntryWindow::computedInputsRefusal() const {
    hospital::ClaimComputationInputs in;
    for (int k = 0; k < std::min(profile_.packages, 2); ++k) in.caseRates[k] = packageToStore(k);
    in.caseType = GetCase();
    in.memberFiles = GetPTB();
    in.memberType = cmbType->currentIndex() + 1;
    std::array<double, 4> hospitalClaim{};
    for (int r = 1; r <= 4; ++r) hospitalClaim[r - 1] = currency(amountOf(geCharges->TextMatrix(r, 2)));
    in.hospitalClaim = hospitalClaim;
    in.doctorFees = helpers::insurerFeesOf(*geDoctors);
    for (const QString& code : doctorsNotShown + storedDoctorsOutsideGrid())
        in.doctorsKeptAsStored << code.trimmed();
    return hospital::computedInputsRefusal(shared::app().db(), IdNum(), in);
}

// Copies the window into the claim record. Only the case type reaches the database here.
bool EntryWindow::LoadSaveInfo(QString* error) {
    hospital::ClaimRecord& claim = shared::ClaimRecord();
    claim.IdNum = txtPatInfo[0]->text();
    claim.HospNum = txtPatInfo[1]->text();
    claim.LastName = txtPatInfo[2]->text();
    claim.FirstName = txtPatInfo[8]->text();
    claim.MiddleName = txtPatInfo[9]->text();
    claim.Member.MemberNumber = txtMemNumber->text();
    claim.AdmissionDate = QDateTime(dtpAdm->date(), dpAdmTime->time());
    const QDateTime discharge = dischargeToStore();
    claim.DischargeDate = discharge.isValid() ? discharge.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"))
                                              : QStringLiteral("01/01/1900");
    claim.Relationship = GetRelationship();
    claim.Condition = GetCondition();
    // A case the claim stores as none (its computation's reads through) or as the same case in
    // another spelling stays as stored; a claim recomputed under another case takes that case.
    const bool caseUntouched =
        caseStored_ && GetCase() == caseShown_ &&
        (caseStored_->trimmed().isEmpty() || codes::caseOption(*caseStored_) == codes::caseOption(GetCase()));
    claim.CaseType = caseUntouched ? *caseStored_ : GetCase();
    claim.IsPTB = GetPTB();
    claim.Sex = GetSex();
    claim.Age = profile_.ageAsTyped ? txtPatInfo[7]->text() : claimAge(txtPatInfo[7]->text());
    claim.User.EmployeeCode = shared::app().userSession().EmployeeCode();
    claim.Street = txtPatInfo[3]->text();
    claim.Barangay = txtPatInfo[4]->text();
    claim.ZipCode = txtPatInfo[5]->text();
    claim.Diagnoses.AdmittingDiagnosis = txtAdmDx->text().trimmed();
    claim.Member.MemberType = QString::number(cmbType->currentIndex() + 1);
    storeMemberBoxes(memberBoxes(), claim.Member);
    claim.Member.Shown = memberShown;
    claim.Member.ShownOnFile = memberShownOnFile;
    claim.RelationshipShown = relationshipShown;
    claim.RelationshipMemberShown = relationshipMemberShown;

    // Diagnoses: one item per grid row, and none beyond the grid's last row (the grid shows every
    // stored one).
    const int last = geDx->Rows() - 1;
    auto& items = claim.Diagnoses.Items;
    for (int r = 1; r <= last; ++r) {
        const QString text = geDx->TextMatrix(r, 1);
        const QString code = geDx->TextMatrix(r, 2);
        if (items.Count() < r)
            items.Add(r, text, QString()).IcdCode = code;
        else {
            items.Item(r).DiagnosisText = text;
            items.Item(r).IcdCode = code;
        }
    }
    items.RemoveAfter(last);

    auto amount = [this](int row, int col) { return currency(amountOf(geCharges->TextMatrix(row, col))); };
    auto& a = claim.Charges.ClaimAmounts;
    a.HospitalClaimRoomAndBoard = amount(1, 2);
    a.HospitalClaimDrugs = amount(2, 2);
    a.HospitalClaimOthers = amount(3, 2);
    a.HospitalClaimOperatingRoom = amount(4, 2);
    a.HospitalClaimOutside = amount(5, 2);
    a.PatientClaimRoomAndBoard = amount(1, 3);
    a.PatientClaimDrugs = amount(2, 3);
    a.PatientClaimOthers = amount(3, 3);
    a.PatientClaimOperatingRoom = amount(4, 3);
    a.PatientClaimOutside = amount(5, 3);
    a.ActualRoomAndBoard = amount(1, 1);
    a.ActualDrugs = amount(2, 1);
    a.ActualOthers = amount(3, 1);
    a.ActualOperatingRoom = amount(4, 1);
    a.ActualOutside = amount(5, 1);

    if (!checkDoctorDates(error)) {
        *error += QStringLiteral(" Nothing was saved.");
        return false;
    }
    hospital::DoctorSearch& search = shared::DoctorSearch();
    search.Connect(shared::app().db().connectionString());
    const struct {
        hospital::ClaimDoctorList* list;
        DoctorKind kind;
        int rows;
    } kinds[3] = {
        {&claim.Doctors.Physicians, DoctorKind::Physician, profile_.doctorGrid.perKind},
        {&claim.Doctors.Surgeons, DoctorKind::Surgeon, profile_.doctorGrid.perKind},
        {&claim.Doctors.Anesthesiologists, DoctorKind::Anesthesiologist, profile_.doctorGrid.perKind}};
    for (const auto& k : kinds) {
        const int count = k.list->Count();
        for (int i = 1; i <= k.rows; ++i) {
            const int row = rowOfKind(k.kind, i, profile_.doctorGrid);
            // Physicians 3 and 4 are stored from their grid rows after the record (SavePhysician):
            // the record holds empty places for them, so that a fifth keeps its rank.
            const bool storedApart = k.kind == DoctorKind::Physician && (i == 3 || i == 4);
            const QString code = storedApart ? QString() : geDoctors->TextMatrix(row, 1);
            search.Find(code.trimmed());
            const QString cell = storedApart ? QString() : geDoctors->TextMatrix(row, 7).trimmed();
            const std::optional<QDateTime> date =
                doctorDateFromCell(k.kind, i <= count, cell, profile_.emptyDateMarksNone);
            const double actual = storedApart ? 0 : amountOf(geDoctors->TextMatrix(row, 3));
            const double insurer = storedApart ? 0 : amountOf(geDoctors->TextMatrix(row, 4));
            const double patient = storedApart ? 0 : amountOf(geDoctors->TextMatrix(row, 5));
            const QString services = storedApart ? QString() : geDoctors->TextMatrix(row, 6);
            if (i > count) {
                const QDateTime d = date.value_or(QDateTime());
                if (k.kind == DoctorKind::Physician)
                    claim.Doctors.Physicians.Add(i, search.DoctorName, code, services, d, actual, insurer,
                                                 patient, search.IdentityText1, search.IdentityText2,
                                                 QString());
                else
                    static_cast<hospital::ClaimSpecialistList*>(k.list)->Add(
                        i, code, search.DoctorName, services, d, actual, insurer, patient,
                        search.IdentityText1, search.IdentityText2, QString());
                continue;
            }
            hospital::ClaimDoctor& d = k.list->Item(i);
            // The same doctor keeps the name the claim was filed with, as his row showed it; the
            // look-up's name goes only onto a doctor the clerk put in the row, or one stored without.
            const bool sameDoctor = d.DoctorCode.trimmed().compare(code.trimmed(), Qt::CaseInsensitive) == 0;
            if (!sameDoctor || d.DoctorName.trimmed().isEmpty()) d.DoctorName = search.DoctorName;
            d.DoctorCode = code;
            d.ServicesPerformed = services;
            if (date) d.DatePerformed = *date;
            const double scale = k.list->isCurrency() ? 10000.0 : 0;
            auto keep = [scale](double v) { return scale > 0 ? std::round(v * scale) / scale : v; };
            d.ActualPF = keep(actual);
            d.InsurerPF = keep(insurer);
            d.PatientPF = keep(patient);
            d.IdentityText1 = search.IdentityText1;
            d.IdentityText2 = search.IdentityText2;
        }
    }
    // Physicians 3 and 4 are stored from their grid rows after the record, which holds empty
    // places for them. A doctor of any kind past the grid's rows was named at opening and stays
    // stored as he is: the record keeps him, the grid never showed him to be taken off.
    // The record counts the doctors of those rows as on the claim, in the places their rows give.
    claim.DoctorPlacesSavedApart.clear();
    for (const auto& [letter, row] : rowsSavedApart(profile_.doctorGrid))
        claim.DoctorPlacesSavedApart.push_back(
            {rowDoctorType(letter, row), geDoctors->TextMatrix(row, 1).trimmed()});
    // A stored doctor the grid does not show stays stored as he is. Past the grid's rows the
    // record holds only those: one there whom the grid shows (the record read back by a print,
    // with the doctors in their stored places) is saved from his row.
    for (hospital::ClaimDoctorList* list :
         {static_cast<hospital::ClaimDoctorList*>(&claim.Doctors.Physicians),
          static_cast<hospital::ClaimDoctorList*>(&claim.Doctors.Surgeons),
          static_cast<hospital::ClaimDoctorList*>(&claim.Doctors.Anesthesiologists)})
        for (int k = profile_.doctorGrid.perKind + 1; k <= list->Count(); ++k)
            if (!doctorsNotShown.contains(list->Item(k).DoctorCode.trimmed(), Qt::CaseInsensitive))
                list->Item(k).DoctorCode.clear();
    claim.DoctorsKeptAsStored = doctorsNotShown;
    if (!caseUntouched) store::writeClaimChoices(IdNum(), {{QStringLiteral("CaseType"), GetCase()}});
    return true;
}

void EntryWindow::SaveDiagnosis() {
    db::Params args{txtPatInfo[0]->text().trimmed()};
    QStringList diag, icd;
    for (int k = 6; k <= 20; ++k) {
        diag << (geDx->Rows() > k ? geDx->TextMatrix(k, 1) : QString());
        icd << (geDx->Rows() > k ? geDx->TextMatrix(k, 2) : QString());
    }
    for (int i = 0; i < 10; ++i) args.emplace_back(diag[i]);
    for (int i = 0; i < 10; ++i) args.emplace_back(icd[i]);
    for (int i = 10; i < 15; ++i) args.emplace_back(diag[i]);
    for (int i = 10; i < 15; ++i) args.emplace_back(icd[i]);
    shared::app().db().call(QStringLiteral("Medicare..Medic_SaveDiagnosis"), args);

    saveDiagnosisDetails();
}

void EntryWindow::SavePhysician() {
    for (int ordinal : {3, 4}) {
        const int row = rowOfKind(DoctorKind::Physician, ordinal, profile_.doctorGrid);
        const QDateTime date = cellDate(geDoctors->TextMatrix(row, 7));
        const auto kept = db::paidDoctorsKeptFrom(shared::app().db().call(
            QStringLiteral("Medicare..Medic_SavePhysicianInfo"),
            {txtPatInfo[0]->text(), geDoctors->TextMatrix(row, 1), geDoctors->TextMatrix(row, 6),
             date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : profile_.noDoctorDate,
             amountOf(geDoctors->TextMatrix(row, 3)), amountOf(geDoctors->TextMatrix(row, 4)),
             amountOf(geDoctors->TextMatrix(row, 5)), row, doctorsNotShown.join(QLatin1Char('\n'))}));
        paidDoctorsKept_.insert(paidDoctorsKept_.end(), kept.begin(), kept.end());
    }
}

void EntryWindow::SaveCardiologist() {
    if (!profile_.doctorGrid.cardiologists) return;
    for (int row : {3, 7, 11, 15}) {
        const QDateTime date = cellDate(geDoctors->TextMatrix(row, 7));
        const auto kept = db::paidDoctorsKeptFrom(shared::app().db().call(
            QStringLiteral("Medicare..Medic_SaveCardiologistInfo"),
            {txtPatInfo[0]->text(), geDoctors->TextMatrix(row, 1), geDoctors->TextMatrix(row, 6),
             date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QStringLiteral("01/01/1900"),
             amountOf(geDoctors->TextMatrix(row, 3)), amountOf(geDoctors->TextMatrix(row, 4)),
             amountOf(geDoctors->TextMatrix(row, 5)), row, doctorsNotShown.join(QLatin1Char('\n'))}));
        paidDoctorsKept_.insert(paidDoctorsKept_.end(), kept.begin(), kept.end());
    }
}

// Every saving step of Save or of Print, in the order of each, in one transaction: all of it is
// stored or none of it.
bool EntryWindow::saveAll(bool printing, QString* error) {
    const QString id = IdNum();
    db::Connection& c = shared::app().db();
    db::Transaction t(c);
    db::refuseIfClaimChanged(c, loadedStamp_);
    paidDoctorsKept_.clear();
    if (!LoadSaveInfo(error)) return false;
    hospital::ClaimRecord& claim = shared::ClaimRecord();
    try {
        claim.Save();
    } catch (const hospital::MemberFilesError& e) {
        e.forgetShown(memberShown, memberShownOnFile);
        throw;
    }
    paidDoctorsKept_ = claim.PaidDoctorsKept;
    if (printing) {
        SavePhysician();
        SaveDiagnosis();
    } else {
        SaveDiagnosis();
        SavePhysician();
    }
    SaveCardiologist();
    saveGenerationParts(printing);
    auto footer = [&] {
        c.call(QStringLiteral("Medicare..Medic_SaveFooterRemarks"),
               {id.trimmed(), txtFooter->text().trimmed()});
    };
    const QString employee = shared::app().userSession().EmployeeCode();
    if (!printing) {
        footer();
        if (shared::siteCode() == QLatin1String("QOR"))
            c.call(QStringLiteral("Medicare..sp_Medic_UpdateQualityObjective"),
                   {id, shared::GetUserName(employee), QStringLiteral("3"), txtMemNumber->text().trimmed(),
                    employee});
    }
    if (shared::app().settings.isAllowCashMeds) store::setCashMeds(id, chkCashMeds->isChecked());
    store::setCodes(id, txtIllnessCode->text().trimmed(), txtRVS->text().trimmed());
    if (printing) {
        claim.PrepareForPrint(id, employee);
        footer();
    }
    std::vector<store::ClaimChoice> packages;
    if (profile_.packages > 0) packages.push_back({QStringLiteral("PackageID"), packageToStore(0)});
    if (profile_.packages > 1) packages.push_back({QStringLiteral("PackageIDSecondary"), packageToStore(1)});
    if (!packages.empty()) store::writeClaimChoices(id, packages);
    if (shared::app().settings.IsAllowEditPatientDays && profile_.storedDays) {
        store::setPatientDays(id, daysToStore(txtDays->text(), countedDays_));
    }
    if (!printing && shared::siteCode() == QLatin1String("QEL")) {
        const QString code = transmittalCategoryChosen();
        if (!transmittalCategoryShown || code != *transmittalCategoryShown) {
            store::setTransmittalCategory(id, code);
            transmittalCategoryShown = code;
        }
    }
    // The window stays open after a print: what it stored is what it now holds, the member as
    // stored among it.
    loadedStamp_ = db::takeClaimStamp(c, id);
    t.commit();
    markMemberShown(QString::number(cmbType->currentIndex() + 1));
    relationshipMemberShown = memberShown.MemberNumber;
    doctorRowsShown_ = rowsShowingADoctor(*geDoctors);
    doctorFeesShown_ = doctorFeesShown(*geDoctors);
    claimLinesShown_ = hospitalClaimLinesShown(*geCharges);
    return true;
}

// The program's own checks of the entries, beyond the steps that the save and the print take:
// a days box that is not a stay of 0 days or more, a number that names no admission, a doctor's
// date that is not a date, a discharge before the admission, one package as both case rates or a
// second case rate without a first, a doctor entered twice, a doctor put in the place of a paid
// one, a change of what the claim's saved computation is worked out from.
// They run before the supervisor is asked, so that nobody signs off an action that is then
// refused. Tells the clerk, closing with `outcome`, and answers false when one fails.
bool EntryWindow::entriesStorable(const QString& outcome) {
    const QString days = txtDays->text();
    // An empty box is the required-entries check's to name, where the window has one.
    const bool emptyDaysChecked = profile_.eClaims && days.trimmed().isEmpty();
    if (options().IsAllowEditPatientDays && profile_.storedDays && !emptyDaysChecked &&
        !parseDays(days, nullptr)) {
        // A save keeps its own words; another action says what it did not do.
        ui::msgBox(outcome == kNothingSaved
                       ? QStringLiteral("Unable to save. Please check (Confinement Days)!")
                       : QStringLiteral("Please check (Confinement Days)! ") + outcome,
                   ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
        return false;
    }
    QString error = negativeFeeRefusal(*geDoctors);
    if (error.isEmpty()) error = feeAboveBillRefusal(*geDoctors, &doctorFeesShown_);
    if (error.isEmpty()) error = hospitalClaimAboveBillRefusal(*geCharges, claimLinesShown_);
    if (error.isEmpty()) error = doctorRowWithoutCodeRefusal(*geDoctors, doctorRowsShown_);
    if (error.isEmpty() && hasClaimToSave(&error) && checkDoctorDates(&error)) {
        error = stayOrderRefusal();
        if (error.isEmpty()) error = caseRatePairRefusal();
        if (error.isEmpty()) error = doctorTwiceRefusal();
        if (error.isEmpty()) error = paidPlaceRefusal();
        if (error.isEmpty()) error = computedInputsRefusal();
    }
    if (!error.isEmpty()) error += QLatin1Char(' ') + outcome;
    if (!error.isEmpty()) {
        ui::msgBox(error, ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
        return false;
    }
    return true;
}

// The required entries, before the supervisor is asked: the days of a stay must be given.
bool EntryWindow::requiredEntriesPass() {
    CheckRequiredFields();
    if (blnFieldsValid) return true;
    ui::msgBox(QStringLiteral("Unable to save. Please check ") + strInvalidField + QStringLiteral("!"),
               ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
    return false;
}

void EntryWindow::tellPaidDoctorsKept() {
    const QString notice =
        shared::paidDoctorsKeptNotice(QStringLiteral("The claim was saved."), paidDoctorsKept_);
    if (!notice.isEmpty())
        ui::msgBox(notice, ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
}

QString EntryWindow::caseRatePairRefusal() const {
    if (profile_.packages < 2) return {};
    return shared::caseRatePairRefusal(shared::app().db(), packageToStore(0), packageToStore(1));
}

QString EntryWindow::packageToStore(int index) const {
    if (cmbPackageID[index]->currentIndex() < 0 && !packagePicked_[index]) return storedPackageId_[index];
    return cmbPackageID[index]->currentText().trimmed();
}

// A claim another clerk changed or removed since the window opened is refused before the window's
// own checks, which would judge what is no longer stored (a computation saved meanwhile would read
// as the clerk's change of its case rate); the save checks again inside its transaction.
bool EntryWindow::claimStillAsLoaded(const QString& outcome) {
    const std::optional<QString> refusal = db::claimChangeRefusal(shared::conn(), loadedStamp_);
    if (!refusal) return true;
    ui::msgBox(*refusal + outcome, ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
    return false;
}

void EntryWindow::cmdSave_Click() {
    if (!readyToSave()) return;
    if (!claimStillAsLoaded(QString())) return;
    if (!entriesStorable() || !requiredEntriesPass()) return;
    if (profile_.eClaims && !links::supervisorAllows(QStringLiteral("Save CF2"))) return;
    QString error;
    bool saved = false;
    try {
        BusyScope busy(lblStatus, QStringLiteral("Saving Entries..."));
        saved = saveAll(false, &error);
    } catch (const db::ClaimChangedError& e) {
        error = e.message();
    } catch (const db::DbError& e) {
        error = QStringLiteral("The claim was not saved: %1").arg(e.message());
    }
    if (!saved) {
        ui::msgBox(error, ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
        return;
    }
    tellPaidDoctorsKept();
    blnEntrySaved = true;
    shownOnce_ = false;
    accept();
}

void EntryWindow::cmdPrint_Click() {
    if (profile_.eClaims) shared::app().state.TransDates.clear();
    // The print stores the claim first: it stores only what Save would, and a refused check
    // stores and prints nothing.
    if (!claimStillAsLoaded(QStringLiteral(" Form II was not printed."))) return;
    if (!entriesStorable() || !requiredEntriesPass()) return;
    if (profile_.eClaims && !links::supervisorAllows(QStringLiteral("Print CF2"))) return;
    QString error;
    const QString id = IdNum();
    const bool takeOffUnprinted =
        shared::siteCode() == QLatin1String("QOR") && !shared::IsForm2Printed(id) &&
        ui::msgBox(QStringLiteral("Do you want to delete this patient to the Unprinted List"),
                   ui::Buttons::YesNo, QStringLiteral("OPTION")) == ui::Answer::Yes;
    bool saved = false;
    try {
        BusyScope busy(lblStatus, QStringLiteral("Saving Entries..."));
        saved = saveAll(true, &error);
        if (saved && takeOffUnprinted) store::setForm2Printed(id);
    } catch (const db::ClaimChangedError& e) {
        error = e.message() + QStringLiteral(" Form II was not printed.");
    } catch (const db::DbError& e) {
        error = QStringLiteral("The claim was not saved and Form II was not printed: %1").arg(e.message());
    }
    if (!saved) {
        ui::msgBox(error, ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
        return;
    }
    tellPaidDoctorsKept();
    // What the print stored is saved; an entry changed after it is not, and Close asks.
    markEntriesStored();
    if (profile_.eClaims) {
        shared::app().state.PayToOption =
            optDC[0]->isChecked() ? QStringLiteral("Pay to the Doctor") : QStringLiteral("Pay to the Chief");
        shared::app().state.PayServiceOption =
            optPS[0]->isChecked() ? QStringLiteral("Pay") : QStringLiteral("Service");
    }
    {
        BusyScope busy(lblStatus, QStringLiteral("Generating Form II..."));
        if (profile_.eClaims) storeTrackingNumberChoice(chkprintTrackingNumberForm2->isChecked());
        const int page = optHemo[0]->isChecked() ? 1 : optHemo[1]->isChecked() ? 2 : 3;
        // Every print says which stock and which form it wants, so that a choice left by an
        // earlier print (the direct filer's pre-printed stock, another claim's maternity form)
        // never changes this claim's form or its totals. Pages 2 and 3 have no maternity form.
        shared::app().state.form2.isPreprinted = OptPrint[0]->isChecked();
        if (page == 1) shared::app().state.form2.isMaternityForm2 = chkMaternity->isChecked();
        try {
            links::printClaimForm2(txtPatInfo[0]->text().trimmed(),
                                   form2Type(OptPrint[0]->isChecked(), page, chkMaternity->isChecked()),
                                   chkHideDoctor->checkState() != Qt::Unchecked);
        } catch (const std::exception& e) {
            // The claim is stored; only the print failed, and the clerk is told so.
            ui::msgBox(QStringLiteral("The claim was saved, but Form II was not printed: %1")
                           .arg(QString::fromUtf8(e.what())),
                       ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
            return;  // the print options stay open for another try
        }
    }
    fraPrint->hide();
}

void EntryWindow::cmdCharges_Click() {
    const QString id = IdNum();
    const QString employee = shared::app().userSession().EmployeeCode();
    db::Connection& c = shared::app().db();
    {
        BusyScope busy(lblStatus, QStringLiteral("Gathering Data..."));
        c.call(QStringLiteral("Medicare..Medic_ChargesClearTable"), {id, employee});
        bool numeric = false;
        id.trimmed().toLongLong(&numeric);
        c.call(numeric ? QStringLiteral("Medicare..Medic_ChargesPatient")
                       : QStringLiteral("Medicare..Medic_ChargesPatientOP"),
               {id, employee});
    }
    lblStatus->setText(QStringLiteral("Generating Report"));
    reportviewer::frmView& view = reportviewer::frmView::instance();
    view.setWhatReport(1);
    view.setIdNum(id);
    view.setUserID(employee);
    ui::showModal(view);
    lblStatus->clear();
    c.call(QStringLiteral("Medic_ChargesClearTable"), {id, employee});
}

void EntryWindow::cmdChkMDR_Click() {
    // The request sends the window's figures: they pass the checks a save makes before its
    // supervisor first, or nothing is asked.
    if (!entriesStorable(QStringLiteral("No tracking number was asked for."))) return;
    CheckRequiredFields();
    if (!blnFieldsValid) {
        ui::msgBox(QStringLiteral("Please check ") + strInvalidField + QStringLiteral("!"), ui::Buttons::Ok,
                   QStringLiteral("MESSAGE"), ui::Icon::Information);
        return;
    }
    hospital::OnlineMemberCheck& check = shared::OnlineMemberCheck();
    check.Session = &shared::app().userSession();
    QString trackingNumber;
    try {
        // The wait frame, the button and the pointer come back however the call ends.
        struct Waiting {
            QWidget* frame;
            QPushButton* button;
            Waiting(QWidget* f, QPushButton* b) : frame(f), button(b) {
                QApplication::setOverrideCursor(Qt::WaitCursor);
                frame->show();
                button->setEnabled(false);
            }
            ~Waiting() {
                frame->hide();
                button->setEnabled(true);
                QApplication::restoreOverrideCursor();
            }
        } waiting(fraWait, cmdChkMDR);
        QString member = txtMemNumber->text().trimmed();
        member.remove(QLatin1Char('/'));
        check.MemberNumber = member;
        member.remove(QLatin1Char('-'));
        check.MemberDigits = member;
        check.TotalActualCharges = currency(amountOf(geCharges->TextMatrix(6, 1)));
        check.TotalClaim = currency(eClaimsTotalClaim());
        check.Mode = 1;
        check.HospitalCode = shared::app().settings.HospitalCode;
        check.HospitalName = shared::ClaimRecord().Hospital().HospitalName;
        trackingNumber = check.TrackingNumber();
        trackingNumber.remove(QLatin1Char('-'));
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("No tracking number was received: %1").arg(QString::fromUtf8(e.what())),
                   ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
        return;
    }
    // Without a number the stored one stays, and the clerk is told why.
    if (trackingNumber.isEmpty()) {
        ui::msgBox(QStringLiteral("No tracking number was received: %1").arg(check.FailureReason),
                   ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
        return;
    }
    // A claim never saved has nowhere to keep the number yet.
    if (!store::setTrackingNumber(txtPatInfo[0]->text(), trackingNumber)) {
        ui::msgBox(QStringLiteral("The tracking number %1 was not stored: please save the claim first.")
                       .arg(trackingNumber),
                   ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
        return;
    }
    BarCode->setValue(trackingNumber);
    cmdChkMDR->hide();
    cmdPrintClaim->show();
}

}  // namespace entry

namespace entry {

QString EntryWindow::transmittalCategoryChosen() const {
    int option = -1;
    for (std::size_t i = 0; i < optOptions.size(); ++i)
        if (optOptions[i]->isChecked()) option = static_cast<int>(i);
    return db::transmittalCategoryCode(option, cmbType->currentText());
}

}  // namespace entry
