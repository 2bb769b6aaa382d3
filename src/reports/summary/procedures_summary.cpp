#include "procedures_summary.h"

#include <QDate>

#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ProcedureRegistry.h"

namespace reports {

namespace {

// The in-patients' movement in a date's month, by section: 1 the discharges of the insurer's
// patients ("PHICBenefit"; db::insurerPatientSql: a claim on file, or an admission under an
// insurer membership whose patient holds his insurer number, claimed or not yet), 2 the
// admissions ("No. Admitted"), 3 the other discharges ("No. Discharge"), 4 those still confined at the
// month's end ("No. Remaining"), 5 those confined when the month began ("No. PrevMonth"). The sections agree:
// the remaining are the previous month's plus the admitted less the discharged.
db::Recordset MedicRep_MonthlySummaryActivity(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("MedicRep_MonthlySummaryActivity");
    const QDate day = db::parseDate(db::trimmedTextArg(args, 0));
    if (!day.isValid())
        throw db::DbError(QStringLiteral("\"%1\" is no date").arg(db::textArg(args, 0)), QString(), where);
    const QString first = QDate(day.year(), day.month(), 1).toString(Qt::ISODate);
    const QString last = QDate(day.year(), day.month(), day.daysInMonth()).toString(Qt::ISODate);
    const QString section = db::trimmedTextArg(args, 1);
    static const char* const kAdmitted = "substr(AdmDate, 1, 10)";
    static const char* const kDischarged = "nullif(substr(ifnull(DcrDate, ''), 1, 10), '')";
    QString column, condition;
    if (section == QLatin1String("1") || section == QLatin1String("3")) {
        column =
            section == QLatin1String("1") ? QStringLiteral("PHICBenefit") : QStringLiteral("No. Discharge");
        condition =
            QStringLiteral("%1 BETWEEN ?1 AND ?2 AND %2 %3")
                .arg(QLatin1String(kDischarged),
                     section == QLatin1String("1") ? QString() : QStringLiteral("NOT"),
                     db::insurerPatientSql(QStringLiteral("p.IDNum"), QStringLiteral("p.MedicareType"),
                                           QStringLiteral("p.HospNum")));
    } else if (section == QLatin1String("2")) {
        column = QStringLiteral("No. Admitted");
        condition = QStringLiteral("%1 BETWEEN ?1 AND ?2").arg(QLatin1String(kAdmitted));
    } else if (section == QLatin1String("4")) {
        column = QStringLiteral("No. Remaining");
        condition = QStringLiteral("%1 <= ?2 AND (%2 IS NULL OR %2 > ?2)")
                        .arg(QLatin1String(kAdmitted), QLatin1String(kDischarged));
    } else if (section == QLatin1String("5")) {
        column = QStringLiteral("No. PrevMonth");
        condition = QStringLiteral("%1 < ?1 AND (%2 IS NULL OR %2 >= ?1)")
                        .arg(QLatin1String(kAdmitted), QLatin1String(kDischarged));
    } else {
        throw db::DbError(QStringLiteral("There is no section %1").arg(section), QString(), where);
    }
    return c.query(QStringLiteral("SELECT count(*) AS \"%1\" FROM Patient_Data.tbPatient p WHERE %2")
                       .arg(column, condition),
                   section == QLatin1String("5") ? db::Params{first} : db::Params{first, last}, where);
}

}  // namespace

void registerSummaryProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.MedicRep_MonthlySummaryActivity"), MedicRep_MonthlySummaryActivity);
}

}  // namespace reports
