// The stored procedure behind the claim-aging reports: each unpaid claim of a period with its
// balance in the columns of its age, and the totals of each member type and of the report, summed
// to the centavo.
#include <QDateTime>
#include <map>

#include "AgingBuckets.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ProcedureRegistry.h"
#include "procedures.h"
#include "shared/BillingLookups.h"

namespace reportviewer {

namespace {

// The first day of a period argument, as the claim dates compare ("yyyy-MM-dd"); empty when the
// argument is no date.
QString agingPeriodDay(const db::Params& args, std::size_t i) {
    const QDateTime when = db::dateTimeOrInvalid(db::argument(args, i));
    return when.isValid() ? when.date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

struct AgingTotals {
    std::array<shared::Money, kAgingColumnCount> columns{};
    shared::Money balance;
    int claims = 0;
    void add(const AgingRow& row) {
        for (int c = 0; c < kAgingColumnCount; ++c) columns[c] += row.columns[c];
        balance += row.balance;
        ++claims;
    }
};

// The patient's name is the claim's own, else the hospital's patient record's. Arguments: the
// first and last day of the period, the member-type code ("" or "0": every member
// type) and what the age counts from ("T": the transmittal; anything else: the discharge). The
// period selects the claims by that same date. A claim is listed while its payments (as the
// insurer payments post them, with their tax except at site ZEK) fall short of its hospital claim;
// its age runs to the day the report is made.
db::Recordset MedicRep_AgingClaims(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("MedicRep_AgingClaims");
    const QString start = agingPeriodDay(args, 0);
    const QString end = agingPeriodDay(args, 1);
    if (start.isEmpty() || end.isEmpty())
        throw db::DbError(QStringLiteral("The aging report needs the first and last day of its period."), {},
                          where);
    QString memberType = db::trimmedTextArg(args, 2);
    if (memberType == QLatin1String("0")) memberType.clear();
    const bool byTransmittal =
        db::trimmedTextArg(args, 3).compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
    // A claim's discharge is its admission's or out-patient visit's; a direct filer's claim (and a
    // claim whose admission holds no discharge) keeps its own. The claims of the period are found
    // through the date's index of each table that holds it.
    const QString admissionDischarge = QStringLiteral(
        "CASE WHEN substr(%1.IDNum, -1) GLOB '[0-9]' THEN (SELECT A.DcrDate FROM Patient_Data.tbPatient A "
        "WHERE A.IDNum = %1.IDNum) WHEN substr(%1.IDNum, -1) <> 'D' THEN (SELECT O.DcrDate FROM "
        "Patient_Data.tbOutPatient O WHERE O.IDNum = %1.IDNum) END");
    const QString inPeriod = QStringLiteral("%1 >= ?1 AND %1 < date(?2, '+1 day')");
    const QString claimsOfPeriod =
        byTransmittal
            ? QStringLiteral(
                  "SELECT M.IDNum, coalesce(%1, M.DcrDate) AS Discharged, M.TransDate AS AgedFrom "
                  "FROM Medicare.tbMedPatient M WHERE %2")
                  .arg(admissionDischarge.arg(QLatin1Char('M')), inPeriod.arg(QStringLiteral("M.TransDate")))
            : QStringLiteral(
                  "SELECT A.IDNum, A.DcrDate AS Discharged, A.DcrDate AS AgedFrom FROM "
                  "Patient_Data.tbPatient A "
                  "WHERE %1 AND substr(A.IDNum, -1) GLOB '[0-9]' "
                  "UNION ALL SELECT O.IDNum, O.DcrDate, O.DcrDate FROM Patient_Data.tbOutPatient O "
                  "WHERE %2 AND NOT substr(O.IDNum, -1) GLOB '[0-9]' AND substr(O.IDNum, -1) <> 'D' "
                  "UNION ALL SELECT M.IDNum, M.DcrDate, M.DcrDate FROM Medicare.tbMedPatient M "
                  "WHERE %3 AND %4 IS NULL")
                  .arg(inPeriod.arg(QStringLiteral("A.DcrDate")), inPeriod.arg(QStringLiteral("O.DcrDate")),
                       inPeriod.arg(QStringLiteral("M.DcrDate")), admissionDischarge.arg(QLatin1Char('M')));

    // The figures of every claim of the period first, once each; the names only of the claims
    // still owed.
    const db::Recordset claims =
        c.query(QStringLiteral(R"(
WITH F AS MATERIALIZED (
  SELECT H.IDNum AS IDNum, H.HospNum AS HospNum, H.LastName AS LastName, H.FirstName AS FirstName,
         H.MiddleName AS MiddleName, CAST(trim(ifnull(H.MemberType, '1')) AS INTEGER) AS MemberType,
         ifnull(T.Name, 'Member type ' || trim(ifnull(H.MemberType, '1'))) AS MemberTypeName,
         S.Discharged AS Discharged, H.TransDate AS Transmitted, S.AgedFrom AS AgedFrom,
         %2 AS ClaimC, ifnull(%3, 0) AS PaidC
    FROM (%1) S JOIN Medicare.tbMedPatient H ON H.IDNum = S.IDNum
    LEFT JOIN Medicare.tbmedtype T ON T.code = CAST(trim(ifnull(H.MemberType, '1')) AS INTEGER)
   WHERE ?3 = '' OR trim(ifnull(H.MemberType, '1')) = ?3)
SELECT F.IDNum,
       CASE WHEN ifnull(F.LastName, '') <> ''
            THEN trim(F.LastName || ', ' || ifnull(F.FirstName, '') || ' ' || ifnull(F.MiddleName, ''))
            ELSE (SELECT trim(ifnull(M.LastName, '') || ', ' || ifnull(M.FirstName, '') || ' ' || ifnull(M.MiddleName, ''))
                    FROM Patient_Data.tbMaster M WHERE M.HospNum = F.HospNum) END AS PatientName,
       F.MemberType, F.MemberTypeName, F.Discharged, F.Transmitted, F.AgedFrom, F.ClaimC, F.PaidC
  FROM F WHERE F.ClaimC > F.PaidC
 ORDER BY F.MemberType, F.AgedFrom, F.IDNum)")
                    .arg(claimsOfPeriod, shared::hospitalClaimCentavosSql(), shared::paidCentavosSql()),
                {start, end, memberType}, where);

    const QDate asOf = c.now().date();
    struct Outstanding {
        int record;
        int days;
        AgingRow row;
    };
    std::vector<Outstanding> owed;
    std::map<qint64, AgingTotals> byType;
    AgingTotals total;
    for (int r = 0; r < claims.recordCount(); ++r) {
        const int days = agingDays(db::dateTimeOrInvalid(claims.at(r, 6)).date(), asOf);
        const AgingRow row = ageBalance(shared::Money::fromCentavos(claims.at(r, 7).toInt64()),
                                        shared::Money::fromCentavos(claims.at(r, 8).toInt64()), days);
        owed.push_back({r, days, row});
        byType[claims.at(r, 2).toInt64()].add(row);
        total.add(row);
    }

    static const char* const kColumnNames[kAgingColumnCount] = {"Days0To30",   "Days31To60",   "Days61To90",
                                                                "Days91To180", "Days181To365", "Over365"};
    QStringList columns{QStringLiteral("IDNum"),      QStringLiteral("PatientName"),
                        QStringLiteral("MemberType"), QStringLiteral("MemberTypeName"),
                        QStringLiteral("Discharged"), QStringLiteral("Transmitted"),
                        QStringLiteral("Days"),       QStringLiteral("HospitalClaim"),
                        QStringLiteral("Payments"),   QStringLiteral("Balance")};
    for (const char* name : kColumnNames) columns << QLatin1String(name);
    for (const char* name : kColumnNames) columns << QStringLiteral("Type") + QLatin1String(name);
    columns << QStringLiteral("TypeBalance") << QStringLiteral("TypeClaims");
    for (const char* name : kColumnNames) columns << QStringLiteral("Total") + QLatin1String(name);
    columns << QStringLiteral("TotalBalance") << QStringLiteral("TotalClaims") << QStringLiteral("AsOf");
    db::Recordset out;
    out.setColumns(columns);
    const QString asOfText = asOf.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    for (const auto& [r, days, row] : owed) {
        const AgingTotals& type = byType[claims.at(r, 2).toInt64()];
        std::vector<db::Value> values{claims.at(r, 0),
                                      claims.at(r, 1),
                                      claims.at(r, 2),
                                      claims.at(r, 3),
                                      claims.at(r, 4),
                                      claims.at(r, 5),
                                      days,
                                      shared::Money::fromCentavos(claims.at(r, 7).toInt64()).pesos(),
                                      shared::Money::fromCentavos(claims.at(r, 8).toInt64()).pesos(),
                                      row.balance.pesos()};
        values.reserve(static_cast<std::size_t>(columns.size()));
        for (const shared::Money& m : row.columns) values.emplace_back(m.pesos());
        for (const shared::Money& m : type.columns) values.emplace_back(m.pesos());
        values.emplace_back(type.balance.pesos());
        values.emplace_back(type.claims);
        for (const shared::Money& m : total.columns) values.emplace_back(m.pesos());
        values.emplace_back(total.balance.pesos());
        values.emplace_back(total.claims);
        values.emplace_back(asOfText);
        out.addRow(std::move(values));
    }
    return out;
}

}  // namespace

void registerAgingProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.MedicRep_AgingClaims"), MedicRep_AgingClaims);
}

}  // namespace reportviewer
