// The stored procedures behind the mandatory monthly hospital report's front portion and the
// yearly classification of the insurer's claims (the DOH report). The back portion reads the
// period's saved figures (Medicare.tbMedStatisticsReport) directly.
#include <QDate>
#include <algorithm>
#include <cmath>

#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ProcedureRegistry.h"
#include "procedures.h"

namespace reportviewer {

namespace {

// A period argument as a day; a text that is no date is an error naming the procedure.
QDate mandatoryProcedureDay(const db::Params& args, std::size_t i, const QString& procedure) {
    const QDate day = db::parseDate(db::trimmedTextArg(args, i));
    if (!day.isValid())
        throw db::DbError(QStringLiteral("\"%1\" is no date").arg(db::textArg(args, i)), QString(),
                          procedure);
    return day;
}

double mandatoryRound2(double v) { return std::round(v * 100.0) / 100.0; }

// The in-patient census of the month that holds the day given, split as the insurer counts it:
// the insurer's patients (db::insurerPatientSql) for the members (NHIP), the rest for the others
// (NONNHIP).
// One row per figure (Seq 1 to 8): admissions, discharges (alive and dead), deaths, newborns
// (patients admitted on the day they were born), patient days within the month (a patient
// admitted and discharged on one day counts one; a month still running counts to today), the
// average daily census, the average length of stay of the month's discharges, and the bed
// occupancy rate over the authorized beds given as the second argument (left out when there are
// no beds). No rows for a month without patients.
db::Recordset Medic_MandatoryCensus(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_MandatoryCensus");
    const QDate day = mandatoryProcedureDay(args, 0, where);
    const QDate first(day.year(), day.month(), 1);
    const QDate last(day.year(), day.month(), day.daysInMonth());
    const double beds = db::trimmedTextArg(args, 1).toDouble();
    // A month still running counts its days up to today, not the days still to come.
    const QDate stop = std::min(last, c.now().date());
    const int days = static_cast<int>(std::max<qint64>(first.daysTo(stop) + 1, 0));
    const QString start = first.toString(Qt::ISODate);
    const db::Recordset rs =
        c.query(QStringLiteral(R"(
WITH s AS (
    SELECT substr(p.AdmDate, 1, 10) AS a, substr(p.DcrDate, 1, 10) AS d, p.Condition,
           substr(r.BirthDate, 1, 10) AS born,
           %1 AS claimed
    FROM Patient_Data.tbPatient p LEFT JOIN Patient_Data.tbMaster r ON r.HospNum = p.HospNum
    WHERE p.AdmDate < ?3 AND (p.DcrDate IS NULL OR p.DcrDate >= ?1)
), f AS (
    SELECT claimed,
           a >= ?1 AS admitted,
           d IS NOT NULL AND d <= ?2 AS discharged,
           d IS NOT NULL AND d <= ?2 AND Condition = '4' AS died,
           a >= ?1 AND born = a AS newborn,
           max(julianday(CASE WHEN d IS NULL OR d > ?2 THEN ?4 ELSE d END) -
               julianday(CASE WHEN a < ?1 THEN ?1 ELSE a END),
               CASE WHEN d = a THEN 1 ELSE 0 END) AS days,
           CASE WHEN d IS NOT NULL AND d <= ?2 THEN max(julianday(d) - julianday(a), 1) ELSE 0 END AS stay
    FROM s
)
SELECT claimed, sum(admitted) AS Admitted, sum(discharged) AS Discharged, sum(died) AS Died,
       sum(newborn) AS Newborns, sum(days) AS PatientDays, sum(stay) AS StayDays
FROM f GROUP BY claimed)")
                    .arg(db::insurerPatientSql(QStringLiteral("p.IDNum"), QStringLiteral("p.MedicareType"),
                                               QStringLiteral("p.HospNum"))),
                {start, last.toString(Qt::ISODate), last.addDays(1).toString(Qt::ISODate),
                 stop.addDays(1).toString(Qt::ISODate)},
                where);
    double figures[2][6] = {};  // [NHIP, NONNHIP][admitted, discharged, died, newborns, days, stay]
    const char* const columns[] = {"Admitted", "Discharged", "Died", "Newborns", "PatientDays", "StayDays"};
    for (int i = 0; i < rs.recordCount(); ++i) {
        const int k = rs.at(i, "claimed").toInt() ? 0 : 1;
        for (int j = 0; j < 6; ++j) figures[k][j] = rs.at(i, columns[j]).toDouble();
    }
    db::Recordset out;
    out.setColumns({QStringLiteral("Seq"), QStringLiteral("Item"), QStringLiteral("NHIP"),
                    QStringLiteral("NONNHIP"), QStringLiteral("Total"), QStringLiteral("ReportMonth")});
    // A month without a single confined patient has no census to print.
    if (rs.isEmpty()) return out;
    const auto add = [&](int seq, const char* item, double nhip, double non, double total) {
        out.addRow({seq, QString::fromLatin1(item), nhip, non, total, start});
    };
    const auto counted = [&](int seq, const char* item, int j) {
        add(seq, item, figures[0][j], figures[1][j], figures[0][j] + figures[1][j]);
    };
    counted(1, "Total admissions", 0);
    counted(2, "Total discharges (alive and dead)", 1);
    counted(3, "Deaths", 2);
    counted(4, "Newborns", 3);
    counted(5, "Total patient days", 4);
    const auto perDay = [days](double patientDays) {
        return mandatoryRound2(days > 0 ? patientDays / days : 0.0);
    };
    add(6, "Average daily census", perDay(figures[0][4]), perDay(figures[1][4]),
        perDay(figures[0][4] + figures[1][4]));
    const auto perDischarge = [](double stay, double discharged) {
        return mandatoryRound2(discharged > 0 ? stay / discharged : 0.0);
    };
    add(7, "Average length of stay (days)", perDischarge(figures[0][5], figures[0][1]),
        perDischarge(figures[1][5], figures[1][1]),
        perDischarge(figures[0][5] + figures[1][5], figures[0][1] + figures[1][1]));
    if (beds > 0 && days > 0) {
        const double capacity = beds * days;
        add(8, "Bed occupancy rate (%)", mandatoryRound2(figures[0][4] * 100.0 / capacity),
            mandatoryRound2(figures[1][4] * 100.0 / capacity),
            mandatoryRound2((figures[0][4] + figures[1][4]) * 100.0 / capacity));
    }
    return out;
}

// The claims of the patients discharged in a period, month by month, classified by the
// membership the admission recorded (the admission module's insurer codes; "NOT CLASSIFIED"
// without one): in- and out-patient claims, and the insurer's share of the hospital charges and
// of the professional fees, summed in centavos. A claim's discharge month is read by its one reader,
// as every other count of claims by discharge day reads it; a direct filer (no stay at the
// hospital) is not counted.
db::Recordset Medic_YearlyClassification(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_YearlyClassification");
    const QString start = mandatoryProcedureDay(args, 0, where).toString(Qt::ISODate);
    const QString end = mandatoryProcedureDay(args, 1, where).addDays(1).toString(Qt::ISODate);
    return c.query(QStringLiteral(R"(
WITH s AS (
    SELECT S.IDNum, %1 AS DcrDate, p.MedicareType AS InType, o.MedicareType AS OutType,
           p.IDNum IS NOT NULL AS InPatient
      FROM Medicare.tbMedPatient S LEFT JOIN Patient_Data.tbPatient p ON p.IDNum = S.IDNum
      LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = S.IDNum
     WHERE p.IDNum IS NOT NULL OR o.IDNum IS NOT NULL
), d AS (
    SELECT IDNum, DcrDate, CASE WHEN InPatient THEN InType ELSE OutType END AS MedicareType, InPatient
      FROM s WHERE DcrDate >= ?1 AND DcrDate < ?2
)
SELECT substr(d.DcrDate, 1, 7) || '-01' AS ReportMonth,
       ifnull(nullif(trim(t.PHICDescription), ''), 'NOT CLASSIFIED') AS Classification,
       sum(d.InPatient) AS InPatients, sum(1 - d.InPatient) AS OutPatients, count(*) AS Claims,
       ifnull(sum((SELECT CAST(round((ifnull(a.MedRoomBoard, 0) + ifnull(a.MedDrug, 0) + ifnull(a.MedOthers, 0) +
                                      ifnull(a.MedOR, 0)) * 100) AS INTEGER)
                     FROM Medicare.tbMedActual a WHERE a.IDNum = d.IDNum)), 0) / 100.0 AS HospitalShare,
       ifnull(sum((SELECT sum(CAST(round(ifnull(x.MedicarePF, 0) * 100) AS INTEGER))
                     FROM Medicare.tbMedDoctors x WHERE x.IDNum = d.IDNum)), 0) / 100.0 AS ProfessionalFee
FROM d JOIN Medicare.tbMedPatient m ON m.IDNum = d.IDNum
LEFT JOIN Medicare.tbAdmPHICTable t ON t.PHICCode = d.MedicareType
GROUP BY ReportMonth, Classification ORDER BY ReportMonth, Classification)")
                       .arg(db::claimDischargeSql(QStringLiteral("S"))),
                   {start, end}, where);
}

}  // namespace

void registerMandatoryViewerProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.Medic_MandatoryCensus"), Medic_MandatoryCensus);
    registry.add(QStringLiteral("Medicare.Medic_YearlyClassification"), Medic_YearlyClassification);
}

}  // namespace reportviewer
