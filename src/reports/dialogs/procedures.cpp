#include "procedures.h"

#include <QDate>

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ProcedureRegistry.h"
#include "shared/BillingLookups.h"

namespace reports {

namespace {

// Rebuilds the discharge list of one day ("MM/dd/yyyy" or ISO): the admissions discharged that
// day, with the patient's name. The day's old rows and the new ones change together.
db::Recordset sp_Adm_DailyDischarges(db::Connection& c, const db::Params& args) {
    const QDate day = db::parseDate(db::trimmedTextArg(args, 0));
    if (!day.isValid())
        throw db::DbError(QStringLiteral("The discharge day \"%1\" is no date").arg(db::textArg(args, 0)),
                          QString(), QStringLiteral("sp_Adm_DailyDischarges"));
    const QString key = day.toString(Qt::ISODate);
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM Patient_Data.tbAdmDailyDischarges WHERE DischargeDay = ?"), {key},
              QStringLiteral("sp_Adm_DailyDischarges"));
    c.execute(QStringLiteral(
                  "INSERT INTO Patient_Data.tbAdmDailyDischarges "
                  "(DischargeDay, IDNum, HospNum, PatientName, AdmDate, DcrDate, RoomID, MedicareType) "
                  "SELECT ?, p.IDNum, p.HospNum, "
                  "trim(ifnull(m.LastName, '') || ', ' || ifnull(m.FirstName, '') || ' ' || "
                  "ifnull(m.MiddleName, '')), "
                  "p.AdmDate, p.DcrDate, p.RoomID, p.MedicareType "
                  "FROM Patient_Data.tbPatient p LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
                  "WHERE substr(p.DcrDate, 1, 10) = ?"),
              {key, key}, QStringLiteral("sp_Adm_DailyDischarges"));
    t.commit();
    return {};
}

// The users of the claims module (billing), by name, for "prepared by" and "checked by".
db::Recordset Medic_GetMedicareUser(db::Connection& c, const db::Params&) {
    return c.query(
        QStringLiteral(
            "SELECT DISTINCT trim(ifnull(FirstName, '') || ' ' || ifnull(LastName, '')) AS UserName "
            "FROM Password.tbPasswordMain WHERE DepartmentID = '8' ORDER BY UserName"),
        {}, QStringLiteral("Medic_GetMedicareUser"));
}

// Company accounts, each as one text: the name padded to its width, the account right-aligned in
// the last characters, so that a list shows the name and a caller cuts the account off the end.
db::Recordset companyList(db::Connection& c, int nameWidth, int accountWidth, const QString& where,
                          const db::Params& args, const QString& procedure) {
    return c.query(
        QStringLiteral("SELECT printf('%-%1.%1s%%2s', ifnull(co.Company, ''), co.AccountNum) AS Company "
                       "FROM Build_File.tbcoCompany co %3 ORDER BY co.Company")
            .arg(nameWidth)
            .arg(accountWidth)
            .arg(where),
        args, procedure);
}

db::Recordset Medic_GetCompany(db::Connection& c, const db::Params&) {
    return companyList(c, 85, 15, {}, {}, QStringLiteral("Medic_GetCompany"));
}

db::Recordset Medic_GetMedicareCompany(db::Connection& c, const db::Params&) {
    return companyList(c, 100, 10, {}, {}, QStringLiteral("Medic_GetMedicareCompany"));
}

// The companies with a patient whose claim, discharged in the period, the insurer paid less than
// was claimed. Empty dates take every period.
db::Recordset Medic_GetMedicareCompanyWithPHICUnderPaid(db::Connection& c, const db::Params& args) {
    const QDate start = db::parseDate(db::trimmedTextArg(args, 0));
    const QDate end = db::parseDate(db::trimmedTextArg(args, 1));
    return companyList(c, 100, 10,
                       QStringLiteral("WHERE EXISTS (SELECT 1 FROM Patient_Data.tbPatient p "
                                      "JOIN Medicare.tbMedActual a ON a.IDNum = p.IDNum "
                                      "WHERE p.AccountNum = co.AccountNum "
                                      "AND (?1 IS NULL OR substr(p.DcrDate, 1, 10) >= ?1) "
                                      "AND (?2 IS NULL OR substr(p.DcrDate, 1, 10) <= ?2) "
                                      "AND %1 > 0 AND %1 < %2)")
                           .arg(shared::claimPaidCentavosSql(QStringLiteral("p")),
                                shared::claimAmountCentavosSql(QStringLiteral("p"))),
                       {start.isValid() ? db::Value(start.toString(Qt::ISODate)) : db::Value(),
                        end.isValid() ? db::Value(end.toString(Qt::ISODate)) : db::Value()},
                       QStringLiteral("Medic_GetMedicareCompanyWithPHICUnderPaid"));
}

}  // namespace

void registerReportProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.Medic_GetMedicareUser"), Medic_GetMedicareUser);
    registry.add(QStringLiteral("Medicare.Medic_GetCompany"), Medic_GetCompany);
    registry.add(QStringLiteral("Medicare.Medic_GetMedicareCompany"), Medic_GetMedicareCompany);
    registry.add(QStringLiteral("Medicare.Medic_GetMedicareCompanyWithPHICUnderPaid"),
                 Medic_GetMedicareCompanyWithPHICUnderPaid);
    registry.add(QStringLiteral("Patient_Data.sp_Adm_DailyDischarges"), sp_Adm_DailyDischarges);
}

}  // namespace reports
