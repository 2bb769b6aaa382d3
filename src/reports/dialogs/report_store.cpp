/*
 * Reads lists and names as plain text through the shared connection, and has the daily discharge
 * rows rebuilt.
 */
#include "report_store.h"

#include "platform/db/Connection.h"
#include "shared/AppContext.h"

namespace reports::store {

// The procedure returns no rows: it replaces the stored rows of that day, and throws when the text
// is no date.
void prepareDailyDischarges(const QString& day) {
    shared::conn().call(QStringLiteral("Patient_Data..sp_Adm_DailyDischarges"), {day});
}

QStringList operatingRoomSections() {
    const db::Recordset rs = shared::conn().query(
        QStringLiteral("SELECT SectionID, SectionName FROM Build_File.tbCoSection WHERE RevenueID = 'OR'"),
        {}, QStringLiteral("operatingRoomSections"));
    QStringList entries;
    for (int i = 0; i < rs.recordCount(); ++i)
        entries << rs.at(i, 0).toText() + QStringLiteral(" - ") + rs.at(i, 1).toText();
    return entries;
}

namespace {

QStringList firstColumn(const db::Recordset& rs) {
    QStringList texts;
    for (int i = 0; i < rs.recordCount(); ++i) texts << rs.at(i, 0).toText();
    return texts;
}

}  // namespace

QStringList medicareUsers() {
    return firstColumn(shared::conn().call(QStringLiteral("Medicare..Medic_GetMedicareUser")));
}

// Each text ends in the account, right-aligned in 10 characters after a name of 100; companies()
// has 85 and 15, so a caller must cut each list by its own widths.
QStringList medicareCompanies() {
    return firstColumn(shared::conn().call(QStringLiteral("Medicare..Medic_GetMedicareCompany")));
}

// An empty or unreadable date leaves that end of the period open.
QStringList medicareCompaniesWithUnderpayment(const QString& start, const QString& end) {
    return firstColumn(shared::conn().call(
        QStringLiteral("Medicare..Medic_GetMedicareCompanyWithPHICUnderPaid"), {start, end}));
}

QStringList companies() {
    return firstColumn(shared::conn().call(QStringLiteral("Medicare..Medic_GetCompany")));
}

// An unknown number gives a null string, while a patient found without any name parts still gives
// the comma and spaces.
QString patientName(const QString& hospNum) {
    const db::Recordset rs = shared::conn().query(
        QStringLiteral(
            "SELECT ifnull(LastName, '') || ', ' || ifnull(FirstName, '') || ' ' || ifnull(MiddleName, '') "
            "AS PatientName FROM Patient_Data.tbMaster WHERE HospNum = ?"),
        {hospNum}, QStringLiteral("patientName"));
    return rs.isEmpty() ? QString() : rs.at(0, 0).toText();
}

}  // namespace reports::store
