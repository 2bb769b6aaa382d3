// The stored procedure behind the claim-aging reports: each unpaid claim of a period with its
// balance in the columns of its age, and the totals of each member type and of the report, summed
// to the centavo.
#include <QDateTime>
#include <map>

#include "AgingBuckets.h"
#include "aging_store.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ProcedureRegistry.h"
#include "procedures.h"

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
    const db::Recordset claims = aging_store::unpaidClaims(c, start, end, memberType, byTransmittal);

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
    columns << QStringLiteral("TotalBalance") << QStringLiteral("TotalClaims");
    db::Recordset out;
    out.setColumns(columns);
    // The totals ride on the rows that close them, where the group and report footers read
    // them: a member type's on its last claim, the report's on the last claim of all.
    const auto money = [](shared::Money m) { return db::Value(m.pesos()); };
    for (std::size_t k = 0; k < owed.size(); ++k) {
        const auto& [r, days, row] = owed[k];
        const qint64 type = claims.at(r, 2).toInt64();
        const bool closesType = k + 1 == owed.size() || claims.at(owed[k + 1].record, 2).toInt64() != type;
        const bool closesReport = k + 1 == owed.size();
        std::vector<db::Value> values{claims.at(r, 0),
                                      claims.at(r, 1),
                                      claims.at(r, 2),
                                      claims.at(r, 3),
                                      claims.at(r, 4),
                                      claims.at(r, 5),
                                      days,
                                      money(shared::Money::fromCentavos(claims.at(r, 7).toInt64())),
                                      money(shared::Money::fromCentavos(claims.at(r, 8).toInt64())),
                                      money(row.balance)};
        values.reserve(static_cast<std::size_t>(columns.size()));
        for (const shared::Money& m : row.columns) values.push_back(money(m));
        const auto addTotals = [&values, &money](const AgingTotals* totals) {
            if (!totals) {
                values.resize(values.size() + kAgingColumnCount + 2);
                return;
            }
            for (const shared::Money& m : totals->columns) values.push_back(money(m));
            values.push_back(money(totals->balance));
            values.emplace_back(totals->claims);
        };
        addTotals(closesType ? &byType[type] : nullptr);
        addTotals(closesReport ? &total : nullptr);
        out.addRow(std::move(values));
    }
    return out;
}

}  // namespace

void registerAgingProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.MedicRep_AgingClaims"), MedicRep_AgingClaims);
}

}  // namespace reportviewer
