/*
 * Answers single questions about a claim, mostly by one parameterised SELECT or stored procedure
 * keyed on the admission number, and turns the first row into a bool, a number or display text.
 * Most SELECTs go through byClaim, and the four package and multiplier getters share wholeOrOne. A
 * missing row has its own answer in each function, which callers may need to tell apart from a
 * stored blank or zero. Two look-ups also write the shared application state: the computation's
 * user and who files the claim. One function deletes rows instead of reading.
 */
#include "ClaimLookups.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "AppContext.h"
#include "ClaimDays.h"
#include "CompensableRows.h"
#include "Format.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"

namespace shared {

int claimPatientDays(const QString& IdNum) {
    // A null day count becomes 0 in the SQL, so it reads the same as a claim with no header.
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(PatientDays, 0) FROM Medicare.tbMedPatient WHERE IDNum = ?"),
        {IdNum.trimmed()}, QStringLiteral("claimPatientDays"));
    // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5
    // gives 4. Rounding any other way elsewhere would make the same claim show different days.
    return rs.isEmpty() ? 0 : static_cast<int>(std::nearbyint(rs.at(0, 0).toDouble()));
}

namespace {

// Binds the number exactly as given; a caller that wants it trimmed must trim it first. The last
// argument carries the calling function's name.
db::Recordset byClaim(const QString& sql, const QString& idNum, const QString& where) {
    return conn().query(sql, {idNum}, where);
}

// A package id or multiplier as the computation holds it: empty text, null and 0 all mean 1.
short wholeOrOne(const QString& column, const QString& idNum, const QString& where) {
    // A column name cannot be a bound parameter, so it is spliced into the text. Pass only fixed
    // literals here, as the four getters do, and never user input.
    const db::Recordset rs = byClaim(
        QStringLiteral("SELECT %1 FROM Medicare.tbMedActual WHERE IDNum = ?").arg(column), idNum, where);
    if (rs.isEmpty()) return 1;
    const db::Value& v = rs.at(0, 0);
    // Null and empty text are settled before the conversion, so toInt64 is only asked to read a
    // value that holds something.
    if (v.isNull() || (v.isText() && v.toText().isEmpty())) return 1;
    // Read as 64 bits first so that the range test sees the real number: 40000 is over 32767 and
    // throws, where a direct cast to short would typically give -25536.
    const std::int64_t n = v.toInt64();
    // A value past the 16-bit range is refused rather than wrapped into another package.
    if (n < std::numeric_limits<short>::min() || n > std::numeric_limits<short>::max())
        throw db::ConversionError(QStringLiteral("%1 %2 is out of range").arg(column, v.toText()), {}, where);
    // Zero becomes 1 here, while negative values within range pass through unchanged.
    return n == 0 ? short(1) : static_cast<short>(n);
}

}  // namespace

bool IsClaimFiled(const QString& IdNum) {
    try {
        const db::Recordset rs = byClaim(
            QStringLiteral("SELECT ifnull(isFiled, 0) AS isFiled FROM Medicare.tbMedPatient WHERE IDNum = ?"),
            IdNum, QStringLiteral("IsClaimFiled"));
        return !rs.isEmpty() && rs[QStringLiteral("isFiled")].toBool();
    } catch (const db::DbError& e) {
        // The error ends here, so a false answer can mean not filed, no header or a failed read;
        // the caller cannot tell which.
        ui::msgBox(QStringLiteral("ERROR : ") + e.message(), ui::Buttons::Ok, QStringLiteral("Message"),
                   ui::Icon::Critical);
        return false;
    }
}

QString GetPHICReceivedDate(const QString& IdNum) {
    // The column is read without ifnull because its null carries meaning: no row gives empty text,
    // a null date gives "Not Yet", and a stored date is formatted.
    const db::Recordset rs =
        byClaim(QStringLiteral("SELECT PHICReceived FROM Medicare.tbMedPatient WHERE IDNum = ?"), IdNum,
                QStringLiteral("GetPHICReceivedDate"));
    if (rs.isEmpty()) return {};
    const db::Value& received = rs[QStringLiteral("PHICReceived")];
    if (received.isNull()) return QStringLiteral("Not Yet");
    return formatDate(received.toDateTime(), QStringLiteral("MM/dd/yyyy"));
}

bool IsCashMedsClaim(const QString& IdNum) {
    const db::Recordset rs =
        byClaim(QStringLiteral(
                    "SELECT ifnull(isCashMeds, 0) AS isCashMeds FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                IdNum.trimmed(), QStringLiteral("IsCashMedsClaim"));
    return !rs.isEmpty() && rs[QStringLiteral("isCashMeds")].toBool();
}

bool IsForm2Printed(const QString& IdNum) {
    const db::Recordset rs = byClaim(
        QStringLiteral(
            "SELECT ifnull(isForm2Printed, 0) AS isForm2Printed FROM Medicare.tbMedPatient WHERE IDNum = ?"),
        IdNum, QStringLiteral("IsForm2Printed"));
    return !rs.isEmpty() && rs[QStringLiteral("isForm2Printed")].toBool();
}

QString GetTrackingNumber(const QString& IdNum) {
    const db::Recordset rs = byClaim(
        QStringLiteral(
            "SELECT ifnull(TrackingNumber, '') AS TrackingNumber FROM Medicare.tbMedPatient WHERE IDNum = ?"),
        IdNum, QStringLiteral("GetTrackingNumber"));
    return rs.isEmpty() ? QString() : rs[QStringLiteral("TrackingNumber")].toText();
}

bool IsClaimTransmitted(const QString& IdNum) {
    // Null and empty text both become '0' and anything else '1', so the test is whether a date is
    // present, not whether it is a valid one.
    const db::Recordset rs =
        byClaim(QStringLiteral("SELECT CASE ifnull(TransDate, '') WHEN '' THEN '0' ELSE '1' END AS TransDate "
                               "FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                IdNum.trimmed(), QStringLiteral("IsClaimTransmitted"));
    return !rs.isEmpty() && rs[QStringLiteral("TransDate")].toText() == QLatin1String("1");
}

QString GetTransmittalTagDate(const QString& IdNum) {
    const db::Recordset rs = conn().call(QStringLiteral("Medic_PatientTagForTransmittal"), {IdNum});
    if (rs.isEmpty()) return {};
    return formatDate(rs[QStringLiteral("TransDate")].toDateTime(), QStringLiteral("MM/dd/yyyy"));
}

// Only the presence of a computation row counts; its contents are not looked at.
bool SavedComputationExists(const QString& IdNum) {
    return !byClaim(QStringLiteral("SELECT 1 FROM Medicare.tbMedActual WHERE IDNum = ?"), IdNum,
                    QStringLiteral("SavedComputationExists"))
                .isEmpty();
}

QString GetComputationUserID(const QString& IdNum) {
    const db::Recordset rs =
        byClaim(QStringLiteral("SELECT UserID FROM Medicare.tbMedActual WHERE IDNum = ?"), IdNum,
                QStringLiteral("GetComputationUserID"));
    // The state is overwritten even when no computation exists, so the user of a claim asked about
    // earlier does not linger.
    app().state.ComputationUserID = rs.isEmpty() ? QString() : rs[QStringLiteral("UserID")].toText();
    return app().state.ComputationUserID;
}

QString HospitalClaimAnswer(const QString& IdNum) {
    // A computed claim, or a direct filer's, is answered by the rule every report reads; only a
    // hospital patient's claim not yet computed leaves the question open.
    const db::Recordset rs =
        byClaim(QStringLiteral(
                    "SELECT CASE WHEN %1 THEN 'Y' ELSE 'N' END AS HospitalClaim FROM (SELECT ? AS IDNum) K "
                    "WHERE EXISTS (SELECT 1 FROM Medicare.tbMedActual A WHERE A.IDNum = K.IDNum) OR "
                    "(substr(K.IDNum, -1) = 'D' AND EXISTS (SELECT 1 FROM Medicare.tbMedPatient H "
                    "WHERE H.IDNum = K.IDNum))")
                    .arg(db::hospitalCollectsClaimSql(QStringLiteral("K"))),
                IdNum.trimmed(), QStringLiteral("HospitalClaimAnswer"));
    return rs.isEmpty() ? QString() : rs[QStringLiteral("HospitalClaim")].toText();
}

bool LoadHospitalClaimFlag(const QString& IdNum) {
    const QString answer = HospitalClaimAnswer(IdNum);
    // True means the question is still open, not that loading succeeded. The shared flag then
    // keeps its earlier value, possibly from another claim, so the caller must settle it before
    // reading it.
    if (answer.isEmpty()) return true;
    app().state.isHospitalClaim = answer;
    return false;
}

short GetPackageID(const QString& IdNum) {
    return wholeOrOne(QStringLiteral("PackageID"), IdNum, QStringLiteral("GetPackageID"));
}

short GetSecondaryPackageID(const QString& IdNum) {
    return wholeOrOne(QStringLiteral("PackageIDSecondary"), IdNum, QStringLiteral("GetSecondaryPackageID"));
}

short GetFirstMultiplier(const QString& IdNum) {
    return wholeOrOne(QStringLiteral("FirstMultiplier"), IdNum, QStringLiteral("GetFirstMultiplier"));
}

short GetSecondMultiplier(const QString& IdNum) {
    return wholeOrOne(QStringLiteral("SecondMultiplier"), IdNum, QStringLiteral("GetSecondMultiplier"));
}

bool HasPackage(const QString& IdNum) {
    // A null package counts as 1, the value for no package; without a computation the answer is
    // false.
    const db::Recordset rs = byClaim(
        QStringLiteral("SELECT ifnull(PackageID, 1) AS PackageID FROM Medicare.tbMedActual WHERE IDNum = ?"),
        IdNum, QStringLiteral("HasPackage"));
    return !rs.isEmpty() && db::holdsCaseRate(rs[QStringLiteral("PackageID")].toText());
}

QString GetPackageName(const QString& IdNum) {
    // The LEFT JOIN keeps the computation's row when its package id has no catalogue entry, which
    // yields 'NONE'. An inner join would drop that row and make the claim look as if it had no
    // computation.
    const db::Recordset rs = byClaim(
        QStringLiteral("SELECT ifnull(b.Package, 'NONE') AS Package FROM Medicare.tbMedActual a "
                       "LEFT JOIN Medicare.tbMedPackage b ON a.PackageID = b.PackageID WHERE a.IDNum = ?"),
        IdNum, QStringLiteral("GetPackageName"));
    return rs.isEmpty() ? QString() : rs[QStringLiteral("Package")].toText();
}

std::optional<QString> GetTempActualTotal(const QString& IdNum, const QString& category) {
    db::Recordset rs;
    if (category == QLatin1String("5")) {
        // Category "5" reads the amounts of whoever saved the computation, and this call also
        // replaces app().state.ComputationUserID. The other categories use the signed-in user's
        // code and leave that state alone.
        const QString savedBy = GetComputationUserID(IdNum);
        rs = conn().call(QStringLiteral("Medicare..Medic_GetTempActualAmounts"), {category, IdNum, savedBy});
    } else {
        rs = conn().call(QStringLiteral("Medicare..Medic_GetTempActualMedAmounts"),
                         {category, IdNum, app().userSession().EmployeeCode()});
    }
    // No row gives no value, which stays distinct from a row whose total is zero.
    if (rs.isEmpty()) return std::nullopt;
    return formatNumber(rs[QStringLiteral("Total")].toDouble(), QStringLiteral("###,##0.00"));
}

QString GetPhysicianCount(const QString& IdNum) {
    // An aggregate without GROUP BY returns one row even when nothing matches, so the "0" for a
    // claim without physicians comes from the count itself.
    const db::Recordset rs = byClaim(
        QStringLiteral(
            "SELECT count(DocType) AS Total FROM Medicare.tbMedDoctors WHERE IDNum = ? AND DocType = 'P'"),
        IdNum, QStringLiteral("GetPhysicianCount"));
    return rs.isEmpty() ? QString() : rs[QStringLiteral("Total")].toText();
}

QString GetDiagnosisCount(const QString& IdNum) {
    const db::Recordset rs =
        byClaim(QStringLiteral("SELECT count(DiagID) AS Total FROM Medicare.tbMedDiagnosis WHERE IDNum = ?"),
                IdNum, QStringLiteral("GetDiagnosisCount"));
    return rs.isEmpty() ? QStringLiteral("0") : rs[QStringLiteral("Total")].toText();
}

bool DiagnosisIDExists(const QString& IdNum, const QString& DiagID) {
    return !conn()
                .query(QStringLiteral(
                           "SELECT DiagID FROM Medicare.tbMedDiagnosis WHERE IDNum = ? AND DiagID = ?"),
                       {IdNum, DiagID}, QStringLiteral("DiagnosisIDExists"))
                .isEmpty();
}

bool CompensableDumpExists(const QString& IdNum) {
    // The shared condition is appended after AND, so slashingCopyRows must yield a complete
    // boolean expression. LIMIT 1 stops at the first match, as only existence matters.
    return !byClaim(QStringLiteral("SELECT 1 FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND ") +
                        slashingCopyRows() + QStringLiteral(" LIMIT 1"),
                    IdNum, QStringLiteral("CompensableDumpExists"))
                .isEmpty();
}

bool IsNonCompensableDistributed(const QString& IdNum) {
    // The signed-in clerk's slashing (the claim's one copy, where the hospital keeps one), as his
    // save rebuilds the statement from it. Any item of it counts, of every category the share is
    // spread over: one category may carry no mark (all of it cut when the clerk distributed, given
    // back since) while the others carry theirs.
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT 1 FROM Medicare.Medic_Compensable WHERE IsCompensable = 0 AND "
                       "Position IN ('2', '3', '4') AND ifnull(isDistribute, 0) <> 0 AND IDNum = ?1 AND ") +
            claimSlashingRows(QString(), QStringLiteral("?1"), QStringLiteral("?2")) +
            QStringLiteral(" LIMIT 1"),
        {IdNum.trimmed(), employeeCode()}, QStringLiteral("IsNonCompensableDistributed"));
    return !rs.isEmpty();
}

bool HasConfinementInOtherHospital(const QString& IdNum) {
    return !conn().call(QStringLiteral("Medic_ConfinementinOtherHospital"), {IdNum}).isEmpty();
}

QString GetActualOutside(const QString& IdNum) {
    const db::Recordset rs = byClaim(
        QStringLiteral(
            "SELECT ifnull(ActualOutside, 0) AS ActualOutside FROM Medicare.tbMedClaim WHERE IDNum = ?"),
        IdNum, QStringLiteral("GetActualOutside"));
    // A claim without a charges row answers plain "0", while a stored or null amount goes through
    // the two-decimal format, so compare the results as numbers rather than text.
    if (rs.isEmpty()) return QStringLiteral("0");
    return formatNumber(rs[QStringLiteral("ActualOutside")].toDouble(), QStringLiteral("#######.00"));
}

QString GetMedicareCategory(const QString& IdNum) {
    const db::Recordset rs = conn().call(QStringLiteral("Medicare.Medic_GetMedicareCategory"), {IdNum});
    return rs.isEmpty() ? QString() : rs[QStringLiteral("Category")].toText();
}

void DeleteClaimSOA(const QString& IdNum, const QString& mode) {
    // The box only informs: it offers OK alone, and the deletion follows whatever the mode. Other
    // modes delete without a message.
    if (mode == QLatin1String("2"))
        ui::msgBox(
            QStringLiteral("Previous computation is greater than the amount of this package. It will be "
                           "automatically deleted. "),
            ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
    conn().execute(QStringLiteral("DELETE FROM Medicare.tbMedSOA WHERE IDNum = ?"), {IdNum},
                   QStringLiteral("DeleteClaimSOA"));
}

// Returns SQL text and runs no query; the alias given must be the one the caller's statement uses
// for the claim header.
QString claimPatientNameSql(const QString& header, const QString& hospNum) {
    return db::claimPatientNameSql(header, hospNum);
}

}  // namespace shared
