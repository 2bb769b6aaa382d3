#include <QDate>

#include "PurgeCategories.h"
#include "platform/db/Connection.h"
#include "platform/db/NameSearch.h"
#include "procedures.h"
#include "shared/BillingLookups.h"
#include "shared/ClaimDates.h"
#include "shared/ClaimLookups.h"

namespace reference {

namespace {

// A date as the windows pass it ("mm/dd/yyyy") in the stored form; empty text for no date.
QString storedDate(const QString& text) {
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// ---- Charge-item classification -----------------------------------------------------------

// The twelve list columns of a department's items: code, description and the ten marks.
const char* const kItemColumns =
    "I.ItemCode AS Code, I.Description, "
    "CASE WHEN I.Medicare = 'M' THEN 'X' ELSE '' END AS M, "
    "CASE WHEN I.Medicare = 'N' THEN 'X' ELSE '' END AS NM, "
    "CASE WHEN I.MedicareType = '1' THEN 'X' ELSE '' END AS RB, "
    "CASE WHEN I.MedicareType = '2' THEN 'X' ELSE '' END AS PH, "
    "CASE WHEN I.MedicareType = '3' THEN 'X' ELSE '' END AS OT, "
    "CASE WHEN I.MedicareType = '4' THEN 'X' ELSE '' END AS [OR], "
    "CASE WHEN I.MedicareCategory = 'A' THEN 'X' ELSE '' END AS A, "
    "CASE WHEN I.MedicareCategory = 'B' THEN 'X' ELSE '' END AS B, "
    "CASE WHEN I.MedicareCategory = 'C' THEN 'X' ELSE '' END AS C, "
    "CASE WHEN I.MedicareCategory = 'D' THEN 'X' ELSE '' END AS D";

// Items whose code or description begins with the search text.
const char* const kItemSearch =
    "(substr(I.ItemCode, 1, length(?1)) = ?1 OR substr(upper(I.Description), 1, length(?1)) = upper(?1))";

db::Recordset MedicBuild_OR(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral("SELECT %1 FROM Build_File.tbcoChargeItem I JOIN Build_File.tbcoOtherRevenue O "
                       "ON O.OtherRevenueID = I.ItemCode WHERE I.Department = 'OT' AND O.SectionID = 'OR' "
                       "AND %2 ORDER BY I.Description")
            .arg(QLatin1String(kItemColumns), QLatin1String(kItemSearch)),
        {textArg(args, 0)}, QStringLiteral("MedicBuild_OR"));
}

db::Recordset MedicBuild_Supplies(db::Connection& c, const db::Params& args) {
    return c.query(QStringLiteral("SELECT %1 FROM Build_File.tbcoChargeItem I WHERE I.Department = 'INV' AND "
                                  "I.ItemKind = 'S' AND %2 ORDER BY I.Description")
                       .arg(QLatin1String(kItemColumns), QLatin1String(kItemSearch)),
                   {textArg(args, 0)}, QStringLiteral("MedicBuild_Supplies"));
}

// Records an item of a department as a non-insurer item of a class code: a type ("1" to "4")
// or a category ("A" to "D"); an empty code changes only the mark.
void classifyNonMedicare(db::Connection& c, const QString& department, const db::Params& args,
                         const QString& where) {
    c.execute(QStringLiteral(
                  "UPDATE Build_File.tbcoChargeItem SET Medicare = 'N', "
                  "MedicareType = CASE WHEN ?2 IN ('1', '2', '3', '4') THEN ?2 ELSE MedicareType END, "
                  "MedicareCategory = CASE WHEN ?2 IN ('A', 'B', 'C', 'D') THEN ?2 ELSE MedicareCategory "
                  "END WHERE Department = ?3 AND ItemCode = ?1"),
              {textArg(args, 0).trimmed(), textArg(args, 1).trimmed().toUpper(), department}, where);
}

template <const char* Department, const char* Name>
db::Recordset nonMedicare(db::Connection& c, const db::Params& args) {
    classifyNonMedicare(c, QString::fromLatin1(Department), args, QString::fromLatin1(Name));
    return {};
}

constexpr char kCT[] = "CT", kINV[] = "INV", kHS[] = "HS", kLB[] = "LB", kNU[] = "NU", kPT[] = "PT",
               kPA[] = "PA", kXR[] = "XR", kUS[] = "US", kOT[] = "OT", kRC[] = "RC";
constexpr char nCT[] = "MedicUpdate_CTScanNonMed", nINV[] = "MedicUpdate_DrugsSuppliesNonMed",
               nHS[] = "MedicUpdate_HeartStationNonMed", nLB[] = "MedicUpdate_LaboratoryNonMed",
               nNU[] = "MedicUpdate_NuclearNOnMed", nPT[] = "MedicUpdate_PTNonMed",
               nPA[] = "MedicUpdate_RespiratoryNonMed", nXR[] = "MedicUpdate_XrayNonMed",
               nUS[] = "MedicUpdate_UltrasoundNonMed", nOT[] = "MedicUpdate_OthersNonMed",
               nRC[] = "MedicUpdate_RevenueCentersNonMed";

db::Recordset Medic_InsertBuildFileLog(db::Connection& c, const db::Params& args) {
    c.execute(QStringLiteral("INSERT INTO Medicare.tbMedBuildFileLog (ItemCode, DepartmentCode, EmployeeID, "
                             "Remarks, ChangeDate) VALUES (?, ?, ?, ?, getdate())"),
              {textArg(args, 0).trimmed(), textArg(args, 1).trimmed(), textArg(args, 2).trimmed(),
               textArg(args, 3)},
              QStringLiteral("Medic_InsertBuildFileLog"));
    return {};
}

// The classification log of a department, by employee (kind "1") or by the day of the change
// (kind "2", "mm/dd/yyyy"), newest first. "OT" stands for every section of the other revenue
// items and "RC" for every revenue centre, since those tabs log the item's section or code.
db::Recordset Medic_GetBuildFileLog(db::Connection& c, const db::Params& args) {
    const QString value = textArg(args, 0).trimmed();
    const QString department = textArg(args, 1).trimmed().toUpper();
    const bool byEmployee = textArg(args, 2).trimmed() == QLatin1String("1");
    QString departmentTest = QStringLiteral("L.DepartmentCode = ?2");
    if (department == QLatin1String("OT"))
        departmentTest = QStringLiteral(
            "(L.DepartmentCode = ?2 OR L.DepartmentCode IN (SELECT SectionID FROM "
            "Build_File.tbcoOtherRevenue WHERE SectionID <> 'OR'))");
    else if (department == QLatin1String("RC"))
        departmentTest = QStringLiteral(
            "(L.DepartmentCode = ?2 OR L.DepartmentCode IN (SELECT ItemCode FROM "
            "Build_File.tbcoChargeItem WHERE Department = 'RC'))");
    const QString valueTest =
        byEmployee ? QStringLiteral("L.EmployeeID = ?1") : QStringLiteral("substr(L.ChangeDate, 1, 10) = ?1");
    return c.query(
        QStringLiteral(
            "SELECT L.ItemCode AS Code, ifnull((SELECT Description FROM Build_File.tbcoChargeItem I WHERE "
            "I.ItemCode = L.ItemCode LIMIT 1), '') AS Description, L.ChangeDate AS [Change Date], "
            "ifnull((SELECT trim(ifnull(P.FirstName, '') || ' ' || ifnull(P.LastName, '')) FROM "
            "Password.tbPasswordMaster P WHERE P.EmployeeID = L.EmployeeID), L.EmployeeID) AS [User Name], "
            "L.Remarks FROM Medicare.tbMedBuildFileLog L WHERE %1 AND %2 ORDER BY L.ChangeDate DESC, L.LogID "
            "DESC")
            .arg(valueTest, departmentTest),
        {byEmployee ? value : storedDate(value), department}, QStringLiteral("Medic_GetBuildFileLog"));
}

// The drugs classified as insurer items, by description.
db::Recordset Medic_ViewCompensableMed(db::Connection& c, const db::Params&) {
    return c.query(
        QStringLiteral("SELECT '' AS Num, ItemCode AS ItemID, Description, ifnull(Medicare, '') AS "
                       "MedType, ifnull(GenericName, '') AS GenericName FROM Build_File.tbcoChargeItem "
                       "WHERE Department = 'INV' AND ItemKind = 'D' AND Medicare = 'M' "
                       "ORDER BY Description"),
        {}, QStringLiteral("Medic_ViewCompensableMed"));
}

// ---- Signatories --------------------------------------------------------------------------

db::Recordset Medic_SignatoryList(db::Connection& c, const db::Params&) {
    return c.query(
        QStringLiteral("SELECT ifnull(SignatoryName, '') AS Name, ifnull(Position, '') AS "
                       "[Official Capacity], CASE WHEN isActive = 1 THEN 'Yes' ELSE 'No' END AS Active, "
                       "Code FROM Medicare.tbMedSignatory ORDER BY Code"),
        {}, QStringLiteral("Medic_SignatoryList"));
}

db::Recordset Medic_SignatoryAdd(db::Connection& c, const db::Params& args) {
    c.execute(QStringLiteral("INSERT INTO Medicare.tbMedSignatory (SignatoryName, Position, isActive) "
                             "VALUES (?, ?, 0)"),
              {textArg(args, 0), textArg(args, 1)}, QStringLiteral("Medic_SignatoryAdd"));
    return {};
}

// ---- Doctors' type and order --------------------------------------------------------------

// The doctors of a claim with their amounts and the order their type stands for (P, S, A are
// 1 to 3, P2, S2, A2 4 to 6, and so on); a type of no slot gives an empty order.
db::Recordset Medic_GetDoctorType(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral(
            "SELECT '' AS Num, D.DocCode AS DoctorID, ifnull(trim(ifnull(B.LastName, '') || ', ' || "
            "ifnull(B.FirstName, '') || ' ' || ifnull(B.MiddleName, '')), '') AS DoctorName, "
            "ifnull(D.ActualPF, 0) AS Amount, ifnull(D.MedicarePF, 0) AS Medicare, "
            "CASE WHEN substr(upper(D.DocType), 1, 1) IN ('P', 'S', 'A') AND "
            "(length(D.DocType) = 1 OR substr(D.DocType, 2) IN ('2', '3', '4')) THEN "
            "CAST(((CASE WHEN length(D.DocType) = 1 THEN 1 ELSE CAST(substr(D.DocType, 2) AS INTEGER) END) - "
            "1) * 3 "
            "+ instr('PSA', substr(upper(D.DocType), 1, 1)) AS TEXT) ELSE '' END AS [Order], '' AS Extra "
            "FROM Medicare.tbMedDoctors D LEFT JOIN Build_File.tbcoDoctor B ON B.DoctorID = D.DocCode "
            "WHERE D.IDNum = ? ORDER BY D.rowid"),
        {textArg(args, 0).trimmed()}, QStringLiteral("Medic_GetDoctorType"));
}

// Gives a doctor of a claim the type of an order. An empty type (an order of no slot) leaves
// the doctor's type as it was.
db::Recordset Medic_UpdateDoctorType(db::Connection& c, const db::Params& args) {
    const QString type = textArg(args, 2).trimmed();
    if (type.isEmpty()) return {};
    c.execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET DocType = ? WHERE IDNum = ? AND DocCode = ?"),
              {type, textArg(args, 0).trimmed(), textArg(args, 1).trimmed()},
              QStringLiteral("Medic_UpdateDoctorType"));
    return {};
}

// ---- Purging --------------------------------------------------------------------------------

// Claims that may be purged, discharged between two dates ("mm/dd/yyyy"), whose patient's last
// name begins with the given text: 1 fully paid, 2 refundable, 3 underpaid, 4 disapproved (the
// categories of PurgeCategories.h), 5 every claim marked for purging whatever its dates. A claim
// refiled and still unpaid waits for the insurer and is on none of them, marked or not.
db::Recordset Medic_PatientLoadForPurging(db::Connection& c, const db::Params& args) {
    const int type = db::argument(args, 2).toText().trimmed().toInt();
    const bool marked = type == 5;
    const QString dates = marked ? QStringLiteral("1")
                                 : QStringLiteral("substr(%1, 1, 10) BETWEEN ?1 AND ?2")
                                       .arg(shared::claimDischargeSql(QStringLiteral("P")));
    // The marked list needs no category: it reads none.
    const QString categories =
        marked ? QStringLiteral("SELECT NULL AS IDNum, 0 AS Category LIMIT 0") : purgeCategoriesSql();
    return c.query(
        QStringLiteral(
            "SELECT CASE WHEN trim(ifnull(P.ForPurging, '')) = '1' THEN '*' ELSE '' END AS Marked, "
            "P.IDNum AS [ADM #], ifnull(P.HospNum, '') AS [Hosp #], %3 AS [Full Name], "
            "ifnull(substr(%4, 1, 10), '') || ' - ' || ifnull(substr(%5, 1, 10), '') AS Confinement "
            "FROM Medicare.tbMedPatient P LEFT JOIN (%6) X ON X.IDNum = P.IDNum "
            "WHERE %1 AND %2 AND %7 "
            "ORDER BY [Full Name], P.IDNum")
            .arg(dates, purgeListSql(type), shared::claimPatientNameSql(QStringLiteral("P")),
                 shared::claimAdmissionSql(QStringLiteral("P")),
                 shared::claimDischargeSql(QStringLiteral("P")), categories,
                 db::nameBeginsSql(QStringLiteral("[Full Name]"), QStringLiteral("?3"))),
        {storedDate(textArg(args, 0)), storedDate(textArg(args, 1)), db::nameUpper(textArg(args, 3))},
        QStringLiteral("Medic_PatientLoadForPurging"));
}

// ---- Members and employers ----------------------------------------------------------------

// Members whose number, last name or first name begins with the text.
db::Recordset Medic_MembersList(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral("SELECT MemberNumber, trim(ifnull(LastName, '') || ', ' || ifnull(FirstName, '') "
                       "|| ' ' || ifnull(MiddleName, '')) AS MemberName FROM Medicare.tbMedMember "
                       "WHERE substr(MemberNumber, 1, length(?1)) = ?1 OR %1 OR %2 "
                       "ORDER BY LastName, FirstName, MemberNumber LIMIT 1000")
            .arg(db::nameBeginsSql(QStringLiteral("LastName"), QStringLiteral("?2")),
                 db::nameBeginsSql(QStringLiteral("FirstName"), QStringLiteral("?2"))),
        {textArg(args, 0), db::nameUpper(textArg(args, 0))}, QStringLiteral("Medic_MembersList"));
}

// Employers whose number or name begins with the text. The employer file's name column is the
// first of its columns whose name holds "Name"; a data folder without the file lists none.
db::Recordset Medic_EmployersList(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_EmployersList");
    const db::Recordset name =
        c.query(QStringLiteral("SELECT name FROM pragma_table_info('tbMedEmployer', "
                               "'Medicare') WHERE name LIKE '%Name%' ORDER BY cid LIMIT 1"),
                {}, where);
    if (name.isEmpty())
        return db::Recordset({QStringLiteral("EmployerNum"), QStringLiteral("EmployerName")}, {});
    const QString column = name.at(0, 0).toText();
    // The column name comes from the table's own definition, never from input.
    return c.query(
        QStringLiteral("SELECT EmployerNum, ifnull(\"%1\", '') AS EmployerName FROM Medicare.tbMedEmployer "
                       "WHERE substr(EmployerNum, 1, length(?1)) = ?1 OR %2 ORDER BY 2, 1 LIMIT 1000")
            .arg(column, db::nameBeginsSql(QStringLiteral("\"%1\"").arg(column), QStringLiteral("?2"))),
        {textArg(args, 0), db::nameUpper(textArg(args, 0))}, where);
}

}  // namespace

void registerMaintenanceProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.MedicBuild_OR"), MedicBuild_OR);
    registry.add(QStringLiteral("Medicare.MedicBuild_Supplies"), MedicBuild_Supplies);
    registry.add(QStringLiteral("Medicare.MedicUpdate_CTScanNonMed"), nonMedicare<kCT, nCT>);
    registry.add(QStringLiteral("Medicare.MedicUpdate_DrugsSuppliesNonMed"), nonMedicare<kINV, nINV>);
    registry.add(QStringLiteral("Medicare.MedicUpdate_HeartStationNonMed"), nonMedicare<kHS, nHS>);
    registry.add(QStringLiteral("Medicare.MedicUpdate_LaboratoryNonMed"), nonMedicare<kLB, nLB>);
    registry.add(QStringLiteral("Medicare.MedicUpdate_NuclearNOnMed"), nonMedicare<kNU, nNU>);
    registry.add(QStringLiteral("Medicare.MedicUpdate_PTNonMed"), nonMedicare<kPT, nPT>);
    registry.add(QStringLiteral("Medicare.MedicUpdate_RespiratoryNonMed"), nonMedicare<kPA, nPA>);
    registry.add(QStringLiteral("Medicare.MedicUpdate_XrayNonMed"), nonMedicare<kXR, nXR>);
    registry.add(QStringLiteral("Medicare.MedicUpdate_UltrasoundNonMed"), nonMedicare<kUS, nUS>);
    registry.add(QStringLiteral("Medicare.MedicUpdate_OthersNonMed"), nonMedicare<kOT, nOT>);
    registry.add(QStringLiteral("Medicare.MedicUpdate_RevenueCentersNonMed"), nonMedicare<kRC, nRC>);
    registry.add(QStringLiteral("Medicare.Medic_InsertBuildFileLog"), Medic_InsertBuildFileLog);
    registry.add(QStringLiteral("Medicare.Medic_GetBuildFileLog"), Medic_GetBuildFileLog);
    registry.add(QStringLiteral("Medicare.Medic_ViewCompensableMed"), Medic_ViewCompensableMed);
    registry.add(QStringLiteral("Medicare.Medic_SignatoryList"), Medic_SignatoryList);
    registry.add(QStringLiteral("Medicare.Medic_SignatoryAdd"), Medic_SignatoryAdd);
    registry.add(QStringLiteral("Medicare.Medic_GetDoctorType"), Medic_GetDoctorType);
    registry.add(QStringLiteral("Medicare.Medic_UpdateDoctorType"), Medic_UpdateDoctorType);
    registry.add(QStringLiteral("Medicare.Medic_PatientLoadForPurging"), Medic_PatientLoadForPurging);
    registry.add(QStringLiteral("Medicare.Medic_MembersList"), Medic_MembersList);
    registry.add(QStringLiteral("Medicare.Medic_EmployersList"), Medic_EmployersList);
}

}  // namespace reference
