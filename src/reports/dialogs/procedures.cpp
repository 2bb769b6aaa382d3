#include "procedures.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ProcedureRegistry.h"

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

}  // namespace

void registerReportProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Patient_Data.sp_Adm_DailyDischarges"), sp_Adm_DailyDischarges);
}

}  // namespace reports
