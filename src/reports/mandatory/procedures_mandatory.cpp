#include "procedures_mandatory.h"

#include <QDate>

#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ProcedureRegistry.h"

namespace reports {

namespace {

// A period argument as the stored days compare: an ISO day; a text that is no date is an error.
QString mandatoryDay(const db::Params& args, std::size_t i, const QString& procedure) {
    const QDate day = db::parseDate(db::trimmedTextArg(args, i));
    if (!day.isValid())
        throw db::DbError(QStringLiteral("\"%1\" is no date").arg(db::textArg(args, i)), QString(),
                          procedure);
    return day.toString(Qt::ISODate);
}

// Whether an admission p is the insurer's patient's, by the one rule of every count of insurer
// and other patients.
QString mandatoryInsurerPatient() {
    return db::insurerPatientSql(QStringLiteral("p.IDNum"), QStringLiteral("p.MedicareType"),
                                 QStringLiteral("p.HospNum"));
}

// The in-patients discharged in a period with the claims module's split: the insurer's patients
// count for the members (PHIC), any other for the rest (NONPHIC). `description`
// is what a discharge p counts under (over the rows `join` adds), `extra` a further condition;
// rows with no description are left out. Ordered by total, then name.
struct TopFigures {
    const char* procedure;
    const char* column;
    const char* description;
    const char* join;
    const char* extra;
    int top;
};

db::Recordset topFigures(db::Connection& c, const db::Params& args, const TopFigures& f) {
    const QString procedure = QLatin1String(f.procedure);
    const QString start = mandatoryDay(args, 0, procedure);
    const QString end = mandatoryDay(args, 1, procedure);
    return c.query(QStringLiteral("SELECT d.Name AS %1, "
                                  "sum(CASE WHEN d.Claimed THEN 1 ELSE 0 END) AS PHIC, "
                                  "sum(CASE WHEN d.Claimed THEN 0 ELSE 1 END) AS NONPHIC "
                                  "FROM (SELECT upper(trim(%2)) AS Name, "
                                  "%6 AS Claimed "
                                  "FROM Patient_Data.tbPatient p %3 "
                                  "WHERE substr(p.DcrDate, 1, 10) BETWEEN ? AND ? %4) d "
                                  "WHERE ifnull(d.Name, '') <> '' "
                                  "GROUP BY d.Name ORDER BY count(*) DESC, d.Name LIMIT %5")
                       .arg(QLatin1String(f.column), QLatin1String(f.description), QLatin1String(f.join),
                            QLatin1String(f.extra))
                       .arg(f.top)
                       .arg(mandatoryInsurerPatient()),
                   {start, end}, procedure);
}

// The final diagnosis of a discharge: the first diagnosis medical records coded.
const char* const kFinalDiagnosis =
    "(SELECT i.Description FROM Patient_Data.tbPatientICD i WHERE i.IDNum = p.IDNum ORDER BY i.Seq LIMIT 1)";

db::Recordset Medic_GetCausesOfConfinement(db::Connection& c, const db::Params& args) {
    return topFigures(c, args, {"Medic_GetCausesOfConfinement", "ICDDiagnosis", kFinalDiagnosis, "", "", 10});
}

db::Recordset Medic_GetMortalityCensus(db::Connection& c, const db::Params& args) {
    return topFigures(
        c, args,
        {"Medic_GetMortalityCensus", "ICDDiagnosis", kFinalDiagnosis, "", "AND p.Condition = '4'", 5});
}

// Every operation of the period's discharges counts, each under its description.
db::Recordset Medic_GetSurgicalOutput(db::Connection& c, const db::Params& args) {
    return topFigures(c, args,
                      {"Medic_GetSurgicalOutput", "SurgicalDesc", "o.Description",
                       "JOIN Patient_Data.tbPatientProcedure o ON o.IDNum = p.IDNum", "", 10});
}

db::Recordset Medic_GetMandatoryReportData(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_GetMandatoryReportData");
    return c.query(QStringLiteral("SELECT TransType, Description, NHIP, NONNHIP, RowNumber "
                                  "FROM Medicare.tbMedStatisticsReport WHERE StartDate = ? AND EndDate = ? "
                                  "ORDER BY TransType, RowNumber"),
                   {mandatoryDay(args, 0, where), mandatoryDay(args, 1, where)}, where);
}

db::Recordset Medic_SaveMandatoryData(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_SaveMandatoryData");
    c.execute(QStringLiteral("INSERT INTO Medicare.tbMedStatisticsReport "
                             "(StartDate, EndDate, TransType, Description, NHIP, NONNHIP, RowNumber) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {mandatoryDay(args, 0, where), mandatoryDay(args, 1, where), db::trimmedTextArg(args, 2),
               db::textArg(args, 3), db::argument(args, 4).isNull() ? db::Value(0) : db::argument(args, 4),
               db::argument(args, 5).isNull() ? db::Value(0) : db::argument(args, 5), db::argument(args, 6)},
              where);
    return {};
}

// The newborns of each month, one row per month (ReportMonth: the month's first day): patients
// admitted on the day they were born; the insurer's patients count for the members. With a
// date, only its month.
db::Recordset Medic_NewBornMandatory(db::Connection& c, const db::Params& args) {
    const QDate day = db::parseDate(db::trimmedTextArg(args, 0));
    return c.query(
        QStringLiteral("SELECT substr(p.AdmDate, 1, 7) || '-01' AS ReportMonth, "
                       "sum(CASE WHEN %1 THEN 1 ELSE 0 END) AS NHIP, "
                       "sum(CASE WHEN %1 THEN 0 ELSE 1 END) AS NONNHIP "
                       "FROM Patient_Data.tbPatient p JOIN Patient_Data.tbMaster r ON r.HospNum = p.HospNum "
                       "WHERE substr(r.BirthDate, 1, 10) = substr(p.AdmDate, 1, 10) "
                       "AND (?1 IS NULL OR substr(p.AdmDate, 1, 7) = ?1) "
                       "GROUP BY substr(p.AdmDate, 1, 7) ORDER BY ReportMonth")
            .arg(mandatoryInsurerPatient()),
        {day.isValid() ? db::Value(day.toString(QStringLiteral("yyyy-MM"))) : db::Value()},
        QStringLiteral("Medic_NewBornMandatory"));
}

}  // namespace

void registerMandatoryProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.Medic_GetCausesOfConfinement"), Medic_GetCausesOfConfinement);
    registry.add(QStringLiteral("Medicare.Medic_GetSurgicalOutput"), Medic_GetSurgicalOutput);
    registry.add(QStringLiteral("Medicare.Medic_GetMortalityCensus"), Medic_GetMortalityCensus);
    registry.add(QStringLiteral("Medicare.Medic_GetMandatoryReportData"), Medic_GetMandatoryReportData);
    registry.add(QStringLiteral("Medicare.Medic_SaveMandatoryData"), Medic_SaveMandatoryData);
    registry.add(QStringLiteral("Medicare.Medic_NewBornMandatory"), Medic_NewBornMandatory);
}

}  // namespace reports
