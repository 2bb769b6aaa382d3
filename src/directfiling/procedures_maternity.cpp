// The stored procedures of the maternity care package record: one row of 31 texts per claim.

#include "directfiling/maternity_record.h"
#include "directfiling/procedures.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"

namespace directfiling {

namespace {

db::Recordset Medic_GetMaternityInfo(db::Connection& c, const db::Params& args) {
    return c.query(QStringLiteral("SELECT %1 FROM Medicare.tbMedMaternity WHERE IDNum = ?")
                       .arg(maternityColumns().join(QStringLiteral(", "))),
                   {db::textArg(args, 0).trimmed()}, QStringLiteral("Medic_GetMaternityInfo"));
}

// Keeps the claim's record: the claim number, then the 31 values in column order.
db::Recordset Medic_SaveMaternity(db::Connection& c, const db::Params& args) {
    const QStringList& columns = maternityColumns();
    db::Params values{db::textArg(args, 0).trimmed()};
    QStringList updates;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        values.push_back(db::textArg(args, static_cast<std::size_t>(i) + 1));
        updates << QStringLiteral("%1 = excluded.%1").arg(columns.at(i));
    }
    c.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedMaternity (IDNum, %1) VALUES (?%2) ON CONFLICT (IDNum) DO "
                       "UPDATE SET %3")
            .arg(columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(columns.size()),
                 updates.join(QStringLiteral(", "))),
        values, QStringLiteral("Medic_SaveMaternity"));
    return {};
}

}  // namespace

void registerMaternityProcedures(db::ProcedureRegistry& registry) {
    if (!registry.contains(QStringLiteral("Medicare.Medic_GetMaternityInfo")))
        registry.add(QStringLiteral("Medicare.Medic_GetMaternityInfo"), Medic_GetMaternityInfo);
    if (!registry.contains(QStringLiteral("Medicare.Medic_SaveMaternity")))
        registry.add(QStringLiteral("Medicare.Medic_SaveMaternity"), Medic_SaveMaternity);
}

}  // namespace directfiling
