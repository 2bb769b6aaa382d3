/*
 * Reads and writes the database for the case-rate computation: the registrations, the stored
 * claim, the packages, the doctors' fees and the working copies of the charges. The functions run
 * SQL or database routines on the application's shared connection and turn the rows into plain
 * values, keeping nothing between calls. Where a missing row matters to the caller it comes back
 * as nullopt; elsewhere it becomes an empty text, zero or false. No transaction is begun here, so
 * writes that must stand or fall together need one around them.
 */
#include "ComputationStore.h"

#include "platform/db/Connection.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"

namespace computation::store {

namespace {

db::Connection& conn() { return shared::app().db(); }

// Values travel as bound parameters; only fixed fragments such as table and column names are
// pasted into the SQL by the callers. The label is read as Latin-1, so it should stay plain text.
db::Recordset q(const QString& sql, const db::Params& params, const char* where) {
    return conn().query(sql, params, QString::fromLatin1(where));
}

// A table name cannot be a bound parameter, so it is put in with arg() and must stay one of the
// two constants passed below, never text from a window. The LEFT JOIN keeps a registration whose
// patient has no master row: it still opens, with empty names. An inner join would report it as
// not found.
std::optional<PatientRecord> openRecord(const QString& table, const QString& idNum) {
    const db::Recordset rs =
        q(QStringLiteral("SELECT P.IDNum, P.HospNum, P.AdmDate, ifnull(P.AccountNum, '') AS AccountNum, "
                         "ifnull(M.LastName, '') AS LastName, ifnull(M.FirstName, '') AS FirstName, "
                         "ifnull(M.MiddleName, '') AS MiddleName FROM Patient_Data.%1 P "
                         "LEFT JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum WHERE P.IDNum = ?")
              .arg(table),
          {idNum.trimmed()}, "PatientRecords");
    if (rs.isEmpty()) return std::nullopt;
    PatientRecord r;
    r.IDNumber = rs[QStringLiteral("IDNum")].toText();
    r.HospitalNumber = rs[QStringLiteral("HospNum")].toText();
    r.AdmissionDate = rs[QStringLiteral("AdmDate")].toDateTime();
    r.Account = rs[QStringLiteral("AccountNum")].toText();
    r.LastName = rs[QStringLiteral("LastName")].toText();
    r.FirstName = rs[QStringLiteral("FirstName")].toText();
    r.MiddleName = rs[QStringLiteral("MiddleName")].toText();
    return r;
}

}  // namespace

std::optional<PatientRecord> openAdmission(const QString& idNum) {
    return openRecord(QStringLiteral("tbPatient"), idNum);
}
std::optional<PatientRecord> openOutPatient(const QString& idNum) {
    return openRecord(QStringLiteral("tbOutPatient"), idNum);
}

// The order matters as well as the words: ComputationChoices carries the member type as a list
// position, -1 for none. Counted from 0, "SSS / Private" is 0 and "Lifetime" is 4, so a new type
// belongs at the end; put in the middle, it would shift the meaning of positions already kept.
QStringList memberTypeNames() {
    return {QStringLiteral("SSS / Private"), QStringLiteral("GSIS / Government"), QStringLiteral("OWWA"),
            QStringLiteral("Indigent"), QStringLiteral("Lifetime")};
}

// No value means the claim has no discharge notice; a notice with nothing written in it gives a
// pair of empty texts instead.
std::optional<std::pair<QString, QString>> dischargeNotes(const QString& idNum) {
    const db::Recordset rs =
        q(QStringLiteral("SELECT ifnull(MedicalFees, '') AS MedicalFees, ifnull(Remarks, '') AS Remarks "
                         "FROM Station.tbNurseDischargeNotice WHERE IDNum = ? LIMIT 1"),
          {idNum}, "LoadMedicalFees");
    if (rs.isEmpty()) return std::nullopt;
    return std::make_pair(rs[QStringLiteral("MedicalFees")].toText(), rs[QStringLiteral("Remarks")].toText());
}

std::optional<MemberCaseType> memberCaseType(const QString& idNum) {
    const db::Recordset rs = conn().call(QStringLiteral("Medicare..Medic_GetMemberCaseType"), {idNum});
    if (rs.isEmpty()) return std::nullopt;
    return MemberCaseType{rs[QStringLiteral("CaseType")].toText(), rs[QStringLiteral("CMNumber")].toText(),
                          rs[QStringLiteral("OperationType")].toText()};
}

// A claim without a row and one with an empty case type both give an empty text here, where
// memberCaseType tells the two apart.
QString caseType(const QString& idNum) {
    const db::Recordset rs = conn().call(QStringLiteral("Medic_GetCaseType"), {idNum});
    return rs.isEmpty() ? QString() : rs[QStringLiteral("CaseType")].toText();
}

// Columns are read by position, so the SELECT order is the order of the array: room and board,
// drugs, others, operating room, the same as creditMemoAmounts in ComputationChoices. Changing one
// means changing the other.
std::optional<std::array<double, 4>> creditMemoAmounts(const QString& idNum) {
    const db::Recordset rs =
        q(QStringLiteral("SELECT RoomBoard, Drug, Others, OR_ FROM Medicare.tbMedCM WHERE IdNum = ?"),
          {idNum.trimmed()}, "Credit memo");
    if (rs.isEmpty()) return std::nullopt;
    return std::array<double, 4>{rs.at(0, 0).toDouble(), rs.at(0, 1).toDouble(), rs.at(0, 2).toDouble(),
                                 rs.at(0, 3).toDouble()};
}

// Both amounts stay text, as the grid rows of DoctorFeeRow hold them. The columns are taken by
// name, so the routine may reorder them but not rename them.
std::vector<DoctorFee> doctorFees(const QString& idNum) {
    const db::Recordset rs = conn().call(QStringLiteral("Medicare..Medic_GetDoctorPF"), {idNum});
    std::vector<DoctorFee> out;
    for (int i = 0; i < rs.recordCount(); ++i)
        out.push_back(
            {rs.at(i, QStringLiteral("DoctorID")).toText(), rs.at(i, QStringLiteral("DoctorName")).toText(),
             rs.at(i, QStringLiteral("Amount")).toText(), rs.at(i, QStringLiteral("Medicare")).toText(),
             rs.at(i, QStringLiteral("DocType")).toText()});
    return out;
}

// A blank code is answered without a query. Each name part is wrapped in ifnull because in SQL
// joining a null with || makes the whole name null. With no middle name the text ends in a blank,
// which trim removes; with no name at all only "," is left, so a found doctor never has an empty
// name.
std::optional<std::pair<QString, QString>> findDoctor(const QString& code) {
    if (code.trimmed().isEmpty()) return std::nullopt;
    const db::Recordset rs =
        q(QStringLiteral(
              "SELECT DoctorID, trim(ifnull(LastName, '') || ', ' || ifnull(FirstName, '') || ' ' "
              "|| ifnull(MiddleName, '')) AS DoctorName FROM Build_File.tbcoDoctor WHERE DoctorID = ?"),
          {code.trimmed()}, "DoctorSearch.Find");
    if (rs.isEmpty()) return std::nullopt;
    return std::make_pair(rs[QStringLiteral("DoctorID")].toText(), rs[QStringLiteral("DoctorName")].toText());
}

// PackageID is text, so it is cast for sorting: as text '10' would come before '9'. The second
// list is the first one narrowed to packages flagged isAllowSecondCR.
std::vector<PackageEntry> caseRateList(bool second) {
    const db::Recordset rs = q(
        QStringLiteral("SELECT ifnull(Package, '1') AS Package, ifnull(PackageID, '1') AS PackageID, "
                       "ifnull(Amount, 0) AS "
                       "Amount, ifnull(PF, 0) AS PF, IsAllowSlashing, isZBenefit FROM Medicare.tbMedPackage "
                       "WHERE Status = 1 AND isACR = 1 %1 ORDER BY CAST(PackageID AS INTEGER)")
            .arg(second ? QStringLiteral("AND isAllowSecondCR = 1") : QString()),
        {}, second ? "LoadSecondCaseRateList" : "LoadFirstCaseRateList");
    std::vector<PackageEntry> out;
    out.reserve(rs.recordCount());
    // The fields are filled out of column order: both texts, then the two flags (columns 4 and 5),
    // then the amount and the professional fee (2 and 3). A column added to the SELECT must go at
    // the end or these positions shift.
    for (int i = 0; i < rs.recordCount(); ++i)
        out.push_back({rs.at(i, 0).toText(), rs.at(i, 1).toText(), rs.at(i, 4).toText(), rs.at(i, 5).toText(),
                       rs.at(i, 2).toDouble(), rs.at(i, 3).toDouble()});
    return out;
}

// As first case rate the hospital share is what the professional fee leaves: amount 10000 with PF
// 3000 gives 7000 and 3000. As second, each share is a percentage of the amount, so 50 percent of
// 10000 gives 5000; but at exactly 100 percent the share is the package's own MedRoomBoard or PF
// column, not the whole amount.
std::optional<SelectedPackage> selectedPackage(const QString& packageId, bool second) {
    const QString amounts =
        second ? QStringLiteral(
                     "CASE WHEN ifnull(HCIPercentage, 0) = 100 THEN ifnull(MedRoomBoard, 0) * "
                     "ifnull(HCIPercentage, 0) "
                     "/ 100.0 ELSE ifnull(Amount, 0) * ifnull(HCIPercentage, 0) / 100.0 END AS Hospital, "
                     "CASE WHEN ifnull(PFPercentage, 0) = 100 THEN ifnull(PF, 0) * ifnull(PFPercentage, 0) / "
                     "100.0 "
                     "ELSE ifnull(Amount, 0) * ifnull(PFPercentage, 0) / 100.0 END AS PF")
               : QStringLiteral("ifnull(Amount, 0) - ifnull(PF, 0) AS Hospital, ifnull(PF, 0) AS PF");
    const db::Recordset rs = q(
        QStringLiteral("SELECT ifnull(Package, '1') AS Package, ifnull(PackageID, '1') AS PackageID, %1, "
                       "IsAllowSlashing, "
                       "ifnull(isZBenefit, 0) AS isZBenefit FROM Medicare.tbMedPackage WHERE Status = 1 AND "
                       "PackageID = ? AND isACR = 1")
            .arg(amounts),
        {packageId.trimmed()}, second ? "SelectSecondCaseRate" : "SelectFirstCaseRate");
    if (rs.isEmpty()) return std::nullopt;
    return SelectedPackage{
        rs[QStringLiteral("Package")].toText(),         rs[QStringLiteral("PackageID")].toText(),
        rs[QStringLiteral("IsAllowSlashing")].toText(), rs[QStringLiteral("isZBenefit")].toText(),
        rs[QStringLiteral("Hospital")].toDouble(),      rs[QStringLiteral("PF")].toDouble()};
}

// Gives at least a usable repetition for a stored claim: a null column becomes 1 in the SQL and a
// stored 0 becomes 1 below, so a case rate is not multiplied away to nothing. No value means there
// is no stored claim. A fraction is cut, not rounded: 2.9 gives 2.
std::optional<int> savedMultiplier(const QString& idNum, bool second) {
    const db::Recordset rs =
        q(QStringLiteral("SELECT ifnull(%1, 1) AS Multiplier FROM Medicare.tbMedActual WHERE IDNum = ?")
              .arg(second ? QStringLiteral("SecondMultiplier") : QStringLiteral("FirstMultiplier")),
          {idNum}, "LoadMultiplier");
    if (rs.isEmpty()) return std::nullopt;
    const int m = static_cast<int>(rs[QStringLiteral("Multiplier")].toDouble());
    return m == 0 ? 1 : m;
}

// The rows are handed on as the routine returns them, so its column names are part of what callers
// depend on. The order of the arguments is both packages first, then both multipliers.
db::Recordset caseRateComputation(const QString& first, const QString& second, int m1, int m2) {
    return conn().call(QStringLiteral("Medicare..Medic_CaseRateComputation"),
                       {first, second, QString::number(m1), QString::number(m2)});
}

// The number is compared as given, without the trim that savedRuvAndRvs applies, so a caller
// holding window text should trim it first.
bool computationExists(const QString& idNum) {
    return !q(QStringLiteral("SELECT IDNum FROM Medicare.tbMedActual WHERE IDNum = ?"), {idNum},
              "ComputationExists")
                .isEmpty();
}

// A claim not yet stored reads the same as one stored without an operation: 0 and an empty text.
// Use computationExists where the difference matters.
std::pair<double, QString> savedRuvAndRvs(const QString& idNum) {
    const db::Recordset rs =
        q(QStringLiteral("SELECT ifnull(RUV, 0) AS RUV, ifnull(RVS, '') AS RVS FROM Medicare.tbMedActual "
                         "WHERE IDNum = ?"),
          {idNum.trimmed()}, "LoadTempActualAmount");
    if (rs.isEmpty()) return {0.0, QString()};
    return {rs[QStringLiteral("RUV")].toDouble(), rs[QStringLiteral("RVS")].toText()};
}

// Four zeros mean a stored claim that asks nothing; no value means no stored claim. The order is
// that of creditMemoAmounts.
std::optional<std::array<double, 4>> savedInsurerAmounts(const QString& idNum) {
    const db::Recordset rs =
        q(QStringLiteral("SELECT ifnull(MedRoomBoard, 0), ifnull(MedDrug, 0), ifnull(MedOthers, 0), "
                         "ifnull(MedOR, 0) FROM Medicare.tbMedActual WHERE IDNum = ?"),
          {idNum}, "LoadClaimAmounts");
    if (rs.isEmpty()) return std::nullopt;
    return std::array<double, 4>{rs.at(0, 0).toDouble(), rs.at(0, 1).toDouble(), rs.at(0, 2).toDouble(),
                                 rs.at(0, 3).toDouble()};
}

// Two different defaults apply: a stored claim with a null isPTB reads 'Y', while a claim with no
// row takes the initial values SavedFlags declares.
SavedFlags savedFlags(const QString& idNumber) {
    const db::Recordset rs =
        q(QStringLiteral("SELECT ifnull(isPTB, 'Y') AS isPTB, ifnull(isMaximize, 0) AS isMaximize, "
                         "ifnull(isCataract, 0) AS isCataract FROM Medicare.tbMedActual WHERE IDNum = ?"),
          {idNumber}, "GetPTB");
    if (rs.isEmpty()) return {};
    return {rs[QStringLiteral("isPTB")].toText(), rs[QStringLiteral("isMaximize")].toBool(),
            rs[QStringLiteral("isCataract")].toBool()};
}

// A single row speaks for the whole claim: the first found among those not compensable at
// positions 2, 3 or 4. With no such row the answer is false.
bool checkIsDistribute(const QString& idNum) {
    const db::Recordset rs =
        q(QStringLiteral("SELECT isDistribute FROM Medicare.Medic_Compensable WHERE IDNum = ? AND "
                         "IsCompensable = 0 AND Position IN ('2', '3', '4') LIMIT 1"),
          {idNum}, "CheckisDistribute");
    return !rs.isEmpty() && rs[QStringLiteral("isDistribute")].toBool();
}

// Asks whether the signed-in user has his own item rows for the claim; another clerk's rows do not
// count. The table depends on whether the claim has a package. That is asked by idNum while the
// rows are sought by admissionNumber, so both must name the same claim.
bool checkCompensable(const QString& idNum, const QString& admissionNumber) {
    const QString table =
        shared::HasPackage(idNum) ? QStringLiteral("tbMedSOA") : QStringLiteral("Medic_DumpCompensable");
    return !q(QStringLiteral("SELECT 1 FROM Medicare.%1 WHERE IDNum = ? AND UserID = ? LIMIT 1").arg(table),
              {admissionNumber.trimmed(), shared::app().userSession().EmployeeCode()}, "CheckCompensable")
                .isEmpty();
}

// Counts the patient's confinements with insurer amounts stored that fall in the year of
// admissionDate or began at most 90 days before this one. For an admission on 1 March 2024, one of
// 15 December 2023 lies 77 days back and counts although the year differs.
bool checkOtherConfinement(const QString& idNumber, const QString& hospitalNumber,
                           const QString& admissionDate) {
    // A date that cannot be read gives an empty year, which matches no admission, so only the
    // 90-day condition is left to decide.
    const QDateTime adm = db::parseDateTime(admissionDate.trimmed());
    const db::Recordset rs =
        q(QStringLiteral(
              "SELECT count(A.HospNum) AS AdmList FROM Patient_Data.tbPatient A "
              "LEFT JOIN (SELECT AdmDate AS AdmDate2, HospNum FROM Patient_Data.tbPatient WHERE IDNum = ?) B "
              "ON A.HospNum = B.HospNum LEFT JOIN Medicare.tbMedActual C ON C.IDNum = A.IDNum "
              "WHERE ifnull(C.MedRoomBoard, 0) + ifnull(C.MedDrug, 0) + ifnull(C.MedOthers, 0) + "
              "ifnull(C.MedOR, 0) > 0 "
              "AND A.HospNum = ? AND (strftime('%Y', A.AdmDate) = ? OR "
              "julianday(date(B.AdmDate2)) - julianday(date(A.AdmDate)) <= 90)"),
          {idNumber, hospitalNumber, adm.isValid() ? QString::number(adm.date().year()) : QString()},
          "CheckOtherConfinement");
    // This confinement is itself in the count once it has amounts stored, hence more than 1 and
    // not more than 0.
    return !rs.isEmpty() && rs[QStringLiteral("AdmList")].toInt() > 1;
}

// Zero stands both for no difference and for no answer from the routine.
int daysDiffer(const QString& hospitalNumber, const QString& idNumber) {
    const db::Recordset rs =
        conn().call(QStringLiteral("Medicare..Medic_GetConfinedDaysDiffer"), {hospitalNumber, idNumber});
    return rs.isEmpty() ? 0 : rs[QStringLiteral("DaysDiffer")].toInt();
}

db::Recordset benefitsList(const QString& hospitalNumber, const QString& idNumber) {
    return conn().call(QStringLiteral("Medicare..Medic_GetBenefitsList"), {hospitalNumber, idNumber});
}

std::optional<std::pair<QDateTime, QDateTime>> billingAndServerDate(const QString& idNum) {
    const db::Recordset rs =
        conn().call(QStringLiteral("Medicare..Medic_GetBillingDateAndSysDate"), {idNum.trimmed()});
    if (rs.isEmpty()) return std::nullopt;
    return std::make_pair(rs[QStringLiteral("Billingdate")].toDateTime(),
                          rs[QStringLiteral("ServerDate")].toDateTime());
}

std::optional<std::pair<QString, QString>> automaticRuv(const QString& idNum) {
    const db::Recordset rs = conn().call(QStringLiteral("Medic_GetAutomaticRUVPoint"), {idNum});
    if (rs.isEmpty()) return std::nullopt;
    // A null unit stays an empty text, apart from a real 0, which shows as "0". Fifteen digits are
    // asked for because the default of six would turn 1234567 into 1.23457e+06.
    const db::Value& unit = rs[QStringLiteral("Unit")];
    return std::make_pair(rs[QStringLiteral("code")].toText(),
                          unit.isNull() ? QString() : QString::number(unit.toDouble(), 'g', 15));
}

// No value means the routine has no fee for these points, which is not the same as a fee of 0.
std::optional<double> ruvFee(const QString& ruv) {
    const db::Recordset rs = conn().call(QStringLiteral("Medic_GetNewRVUPts"), {ruv});
    if (rs.isEmpty()) return std::nullopt;
    return rs[QStringLiteral("Amount")].toDouble();
}

// Empty both where the claim is not stored and where it has no transmittal number yet.
QString transmittalNumber(const QString& admissionNumber) {
    const db::Recordset rs =
        q(QStringLiteral("SELECT ifnull(TransmittalNum, '') AS TransmittalNum FROM Medicare.tbMedPatient "
                         "WHERE IDNum = ?"),
          {admissionNumber.trimmed()}, "Recompute");
    return rs.isEmpty() ? QString() : rs[QStringLiteral("TransmittalNum")].toText();
}

void reSlash(const QString& admissionNumber, const QString& employeeCode) {
    conn().call(QStringLiteral("Medicare..Medic_ReSlashing"), {admissionNumber.trimmed(), employeeCode});
}

// The first value is TotalMedicare and the second TotalPF; having the same type, they can be
// swapped by a caller without the compiler noticing.
std::pair<double, double> deductionAndPF(const QString& idNum) {
    const db::Recordset rs = conn().call(QStringLiteral("Medic_GetDeductionAndPF"), {idNum});
    if (rs.isEmpty()) return {0, 0};
    return {rs[QStringLiteral("TotalMedicare")].toDouble(), rs[QStringLiteral("TotalPF")].toDouble()};
}

// Looks among in-patient registrations only; a number not found there gives two empty texts.
std::pair<QString, QString> hospNumAndRoom(const QString& admissionNumber) {
    const db::Recordset rs =
        q(QStringLiteral("SELECT ifnull(HospNum, '') AS HospNum, ifnull(RoomID, '') AS RoomID "
                         "FROM Patient_Data.tbPatient WHERE IDNum = ?"),
          {admissionNumber.trimmed()}, "Part 3 and 4 room");
    if (rs.isEmpty()) return {};
    return {rs[QStringLiteral("HospNum")].toText(), rs[QStringLiteral("RoomID")].toText()};
}

// The order matters: the clearing comes before the charges are prepared for the same claim and
// user. If the second call fails, the first has already run, unless the caller holds a
// transaction.
void prepareCharges(const QString& idNum, const QString& employeeCode) {
    conn().call(QStringLiteral("Medic_ChargesClearTable"), {idNum, employeeCode});
    conn().call(QStringLiteral("Medic_ChargesPatient"), {idNum, employeeCode});
}

// The routine takes its 18 values by position: two numbers, twelve amounts, then user, case
// letter, RVS and RUV. The count of twelveAmounts is not checked here, and one amount too few
// would move the user's code into an amount's place.
void saveTentative(const QString& idNumber, const QString& hospitalNumber, const db::Params& twelveAmounts,
                   const QString& employeeCode, const QString& caseLetter, const QString& rvs, double ruv) {
    db::Params p{idNumber, hospitalNumber};
    p.insert(p.end(), twelveAmounts.begin(), twelveAmounts.end());
    p.insert(p.end(), {employeeCode, caseLetter, rvs, ruv});
    conn().call(QStringLiteral("Medicare..Medic_InsertDumpActual"), p);
}

// This only changes a row already there: for a claim without one it stores nothing, and the caller
// is not told. The member type goes in as text and the flag as 1 or 0.
void updateDumpMemberType(const QString& idNum, int memberType, bool maximize) {
    conn().execute(
        QStringLiteral("UPDATE Medicare.Medic_DumpActual SET MemberType = ?, isMaximize = ? WHERE IDNum = ?"),
        {QString::number(memberType), maximize ? 1 : 0, idNum.trimmed()},
        QStringLiteral("SaveTentativeComputation"));
}

// Removes the rows of every user for the claim, not just the caller's. With keepPharmacy the rows
// of location '20' stay. The ifnull is needed because a null compared with '20' is not true in
// SQL, so rows without a location would otherwise stay too.
void deleteDumpCompensable(const QString& idNum, bool keepPharmacy) {
    conn().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ?%1")
                       .arg(keepPharmacy ? QStringLiteral(" AND ifnull(LocationID, '') <> '20'") : QString()),
                   {idNum.trimmed()}, QStringLiteral("Slashing"));
}

// No location is spared here. checkIsDistribute reads this same table, so it answers false for the
// claim until new rows are written.
void deleteCompensable(const QString& idNum) {
    conn().execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable WHERE IDNum = ?"),
                   {idNum.trimmed()}, QStringLiteral("Slashing"));
}

// Adds up the rows of all users for the claim except revenue 'RA'. A row with a null RevenueID is
// left out as well, since the comparison is then not true. The sum of no rows is null in SQL,
// which ifnull turns into 0.
double allocatedTotal(const QString& idNum) {
    const db::Recordset rs =
        q(QStringLiteral("SELECT ifnull(sum(Amount), 0) AS Amount FROM Medicare.Medic_DumpCompensable "
                         "WHERE IDNum = ? AND RevenueID <> 'RA'"),
          {idNum}, "DistributeAllocatedTotal");
    return rs.isEmpty() ? 0.0 : rs[QStringLiteral("Amount")].toDouble();
}

}  // namespace computation::store
