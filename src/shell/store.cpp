/*
 * Serves the main window's reads and writes: the functions build or run a statement or stored
 * procedure on the shared connection, or pass the work to a shared helper, and turn the rows into
 * plain values. No state is kept here between calls; whatever lasts lives in the database. Two
 * choices recur. A search text that starts with a digit selects the ByID form of a list, and the
 * form of the admission number selects the in-patient or out-patient table. The treatment
 * functions differ: their caller says which table is meant.
 */
#include "store.h"

#include "platform/hospital/AdmissionNumber.h"
#include "procedures.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/Format.h"

using shared::conn;

namespace shell::store {

namespace {

// Blanks are skipped for the test only; callers pass the search text on as typed. " 123" counts as
// a number, "ABC 12" does not, and empty or blank text is false before at(0) could read past the
// end.
bool startsWithDigit(const QString& text) {
    const QString t = text.trimmed();
    return !t.isEmpty() && t.at(0).isDigit();
}

}  // namespace

// Takes the same arguments and the same digit test as computedList, so the stepped list and the
// full one pick their rows alike. Change the two together.
db::ListQuery computedListQuery(const QString& searchText, int sex, int patientType, int computedToday) {
    return shell::computedListQuery(conn(), {searchText, sex, patientType, computedToday},
                                    startsWithDigit(searchText));
}

db::ListQuery postedListQuery(const QString& searchText, int memberType, int patientType, int withPayments) {
    const bool byId = startsWithDigit(searchText);
    // The member type travels as two arguments, a mode and a value: 0 or less sends 1 with an
    // empty text, while type 3 sends 2 and then 3. postedList follows the same rule.
    if (memberType <= 0)
        return shell::postedListQuery(conn(), {searchText, 1, QString(), patientType, withPayments}, byId);
    return shell::postedListQuery(conn(), {searchText, 2, memberType, patientType, withPayments}, byId);
}

db::Recordset computedList(const QString& searchText, int sex, int patientType, int computedToday) {
    const QString procedure = startsWithDigit(searchText)
                                  ? QStringLiteral("Medicare..Medic_PatientComputedListInOutByID")
                                  : QStringLiteral("Medicare..Medic_PatientComputedInOutList");
    return conn().call(procedure, {searchText, sex, patientType, computedToday});
}

db::Recordset postedList(const QString& searchText, int memberType, int patientType, int withPayments) {
    const QString procedure = startsWithDigit(searchText)
                                  ? QStringLiteral("Medicare..Medic_PatientPostedListIPByID")
                                  : QStringLiteral("Medicare..Medic_PatientPostedIPList");
    if (memberType <= 0) return conn().call(procedure, {searchText, 1, QString(), patientType, withPayments});
    return conn().call(procedure, {searchText, 2, memberType, patientType, withPayments});
}

bool hasForm1(const QString& idNum) {
    return !conn()
                .query(QStringLiteral("SELECT IDNum FROM Medicare.tbMedForm1 WHERE IDNum = ?"), {idNum},
                       QStringLiteral("CheckIfPapersComplete"))
                .isEmpty();
}

// An admission without a row gives nullopt, which the caller can tell from a row with all three
// flags off. A NULL flag is read as 0 and so as false.
std::optional<Treatment> readTreatment(const QString& idNum, bool outPatient) {
    const QString table =
        outPatient ? QStringLiteral("Patient_Data.tbOutPatient") : QStringLiteral("Patient_Data.tbPatient");
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(IsHemodialysis, 0) AS IsHemodialysis, ifnull(IsChemo, 0) AS IsChemo, "
                       "ifnull(IsRadiotherapy, 0) AS IsRadiotherapy FROM %1 WHERE IDNum = ?")
            .arg(table),
        {idNum}, QStringLiteral("treatment flags"));
    if (rs.isEmpty()) return std::nullopt;
    return Treatment{rs[QStringLiteral("IsHemodialysis")].toBool(), rs[QStringLiteral("IsChemo")].toBool(),
                     rs[QStringLiteral("IsRadiotherapy")].toBool()};
}

void storeTreatment(const QString& idNum, bool outPatient, const QString& column, bool on) {
    const QString table =
        outPatient ? QStringLiteral("Patient_Data.tbOutPatient") : QStringLiteral("Patient_Data.tbPatient");
    // The column is one of three fixed names, never the user's text.
    const QString col = column == QLatin1String("IsChemo")          ? QStringLiteral("IsChemo")
                        : column == QLatin1String("IsRadiotherapy") ? QStringLiteral("IsRadiotherapy")
                                                                    : QStringLiteral("IsHemodialysis");
    // The values follow the order of the question marks, flag first and number second. Table and
    // column can't be bound as values, so they are put into the text from the fixed names above.
    conn().execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE IDNum = ?").arg(table, col),
                   {on ? 1 : 0, idNum}, QStringLiteral("treatment flags"));
}

QString hospNumOf(const QString& idNum) {
    const QString table = hospital::isNumericIdNum(idNum) ? QStringLiteral("Patient_Data.tbPatient")
                                                          : QStringLiteral("Patient_Data.tbOutPatient");
    const db::Recordset rs = conn().query(QStringLiteral("SELECT HospNum FROM %1 WHERE IDNum = ?").arg(table),
                                          {idNum}, QStringLiteral("GetSelectedHospNum"));
    return rs.isEmpty() ? QString() : rs[QStringLiteral("HospNum")].toText();
}

// The last character decides the table here, not hospital::isNumericIdNum. Both times are cut to
// whole days: discharge on the next day gives 1 and passes whatever the hour, two days later gives
// 2 and fails. Without a discharge date the comparison is NULL, so no row comes back and the
// answer is false.
bool CheckAdmDate(const QString& idNum) {
    const QString t = idNum;
    if (!t.isEmpty() && t.back().isDigit()) {
        return !conn()
                    .query(QStringLiteral(
                               "SELECT IDNum FROM Patient_Data.tbPatient WHERE "
                               "julianday(date(DcrDate)) - julianday(date(AdmDate)) <= 1 AND IDNum = ?"),
                           {idNum}, QStringLiteral("CheckAdmDate"))
                    .isEmpty();
    }
    // A number that ends in anything but a digit lands here, and so does an empty one. Being
    // registered is enough; no dates are compared.
    return !conn()
                .query(QStringLiteral("SELECT IDNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?"), {idNum},
                       QStringLiteral("CheckAdmDate"))
                .isEmpty();
}

QString GetPTB(const QString& idNum) { return shared::HospitalClaimAnswer(idNum); }

// The number is trimmed once, before both the choice of table and the lookup. Both statements
// return the same two column names, so one reading of the row serves either.
HospNumAndRoom hospNumAndRoom(const QString& idNum) {
    const QString id = idNum.trimmed();
    const db::Recordset rs =
        hospital::isNumericIdNum(id)
            ? conn().query(
                  QStringLiteral("SELECT HospNum, RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"), {id},
                  QStringLiteral("claim parts"))
            : conn().query(
                  QStringLiteral(
                      "SELECT HospNum, 'OPD' AS RoomID FROM Patient_Data.tbOutPatient WHERE IDNum = ?"),
                  {id}, QStringLiteral("claim parts"));
    if (rs.isEmpty()) return {};
    return {rs[QStringLiteral("HospNum")].toText(), rs[QStringLiteral("RoomID")].toText()};
}

DeductionAndPF deductionAndPF(const QString& idNum) {
    const db::Recordset rs = conn().call(QStringLiteral("Medic_GetDeductionAndPF"), {idNum});
    if (rs.isEmpty()) return {};
    // Zero becomes an empty text so that the printed part stays blank; other amounts go through a
    // pattern with thousands separators and two decimals, as in 1,234.50.
    const auto text = [](double v) {
        return v == 0.0 ? QString() : shared::formatNumber(v, QStringLiteral("###,###,##0.00"));
    };
    return {text(rs[QStringLiteral("TotalMedicare")].toDouble()),
            text(rs[QStringLiteral("TotalPF")].toDouble())};
}

bool hasReturnedClaims() { return !conn().call(QStringLiteral("Medicare..Medic_CheckRTHClaims")).isEmpty(); }

bool hasNearlyElapsedClaims() {
    return !conn().call(QStringLiteral("Medicare..Medic_CheckNearlyElapsedClaims"), {QString()}).isEmpty();
}

// The signed-in employee's code goes along as the second argument, so a user session must exist
// before this is called.
void deleteDirectFiling(const QString& idNum) {
    conn().call(QStringLiteral("Medicare..Medic_DeleteDirectFiling"),
                {idNum.trimmed(), shared::app().userSession().EmployeeCode()});
}

void chargesClearTable(const QString& idNum, const QString& user) {
    conn().call(QStringLiteral("Medic_ChargesClearTable"), {idNum, user});
}

// The form of the number selects the in-patient or the OP procedure; both take the number and the
// user in the same order.
void chargesPatient(const QString& idNum, const QString& user) {
    conn().call(hospital::isNumericIdNum(idNum) ? QStringLiteral("Medic_ChargesPatient")
                                                : QStringLiteral("Medic_ChargesPatientOP"),
                {idNum, user});
}

}  // namespace shell::store
