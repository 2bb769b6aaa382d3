// The cashier's receipts as the hospital's own site reads them. Each site's cashier keeps the
// insurer's receipts its own way, and the payment windows look a typed or picked receipt up that
// way: so that a clerk can take a claim to its payment at every site, the demo's receipts are
// kept as the site's cashier would keep them.

#include "DemoHospital.h"
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"

namespace demo {

namespace {

// The payer codes of the insurer's receipts that the demo writes for the insurer's own accounts.
const QString kInsurerPayers = QStringLiteral("('PHIC', 'PHGS', 'PHOW', 'PHIC-SSS', 'PHIC-GSI', 'PHIC-OWW')");

// Every column of the hospital's databases that holds a receipt's number.
bool holdsReceiptNumber(const QString& column) {
    const QString name = column.toLower();
    return name == QLatin1String("ornumber") || name == QLatin1String("refnum");
}

// At the site whose receipts end in "N", every receipt the demo wrote gets its "N", and so does
// every record that names the receipt (payments, doctors' payments, the cashier's bill lines).
void numberWithN(db::Connection& conn, const QString& where) {
    conn.execute(QStringLiteral("DROP TABLE IF EXISTS temp.demo_receipts"), {}, where);
    conn.execute(QStringLiteral("CREATE TEMP TABLE demo_receipts (RefNum TEXT PRIMARY KEY COLLATE NOCASE)"),
                 {}, where);
    conn.execute(QStringLiteral("INSERT OR IGNORE INTO temp.demo_receipts SELECT trim(RefNum) FROM "
                                "Billing.tbCashORMaster WHERE NOT trim(RefNum) LIKE '%N'"),
                 {}, where);
    for (const QString& database : db::SchemaSet::databases()) {
        const db::Recordset tables = conn.query(
            QStringLiteral(
                "SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")
                .arg(database),
            {}, where);
        for (int t = 0; t < tables.recordCount(); ++t) {
            const QString table = tables.at(t, 0).toText();
            const db::Recordset columns = conn.query(
                QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"), {table, database}, where);
            for (int c = 0; c < columns.recordCount(); ++c) {
                const QString column = columns.at(c, 0).toText();
                if (!holdsReceiptNumber(column)) continue;
                conn.execute(
                    QStringLiteral("UPDATE %1.\"%2\" SET \"%3\" = trim(\"%3\") || 'N' WHERE trim(\"%3\") "
                                   "IN (SELECT RefNum FROM temp.demo_receipts)")
                        .arg(database, table, column),
                    {}, where);
            }
        }
    }
    // The corrections the demo means to make once its payments are final name their receipts too.
    conn.execute(
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS demo_corrections (IDNum TEXT, ORNumber TEXT, "
                       "PaymentOrder INTEGER, Kind TEXT, ActionTime TEXT)"),
        {}, where);
    conn.execute(QStringLiteral("UPDATE temp.demo_corrections SET ORNumber = trim(ORNumber) || 'N' WHERE "
                                "trim(ORNumber) IN (SELECT RefNum FROM temp.demo_receipts)"),
                 {}, where);
    // This site reads the receipt's check amount.
    conn.execute(
        QStringLiteral("UPDATE Billing.tbCashORMaster SET CheckAmount = Amount WHERE CheckAmount IS NULL"),
        {}, where);
    conn.execute(QStringLiteral("DROP TABLE temp.demo_receipts"), {}, where);
}

}  // namespace

void writeDemoSiteReceipts(db::Connection& conn, const DemoOptions& options) {
    const QString where = QStringLiteral("demo site receipts");
    const QString site = options.site.trimmed().toUpper();
    if (site == QLatin1String("ZURB")) {
        numberWithN(conn, where);
    } else if (site == QLatin1String("GWA")) {
        // The insurer's checks are entered at the cash counter: revenue 'MU' or 'PM' of payer 'CASH'.
        for (const QString& table :
             {QStringLiteral("Billing.tbCashORMaster"), QStringLiteral("Billing.tbBillOPDailyOut")})
            conn.execute(
                QStringLiteral("UPDATE %1 SET RevenueID = CASE rowid % 4 WHEN 0 THEN 'PM' ELSE 'MU' END, "
                               "IDNum = 'CASH' WHERE RevenueID = 'CP' AND IDNum IN %2")
                    .arg(table, kInsurerPayers),
                {}, where);
    } else if (site == QLatin1String("QUELAX")) {
        // One payer code for the insurer.
        for (const QString& table :
             {QStringLiteral("Billing.tbCashORMaster"), QStringLiteral("Billing.tbBillOPDailyOut")})
            conn.execute(QStringLiteral("UPDATE %1 SET IDNum = 'P12' WHERE RevenueID = 'CP' AND IDNum IN %2")
                             .arg(table, kInsurerPayers),
                         {}, where);
    } else if (site == QLatin1String("ZEK")) {
        // This hospital posts a payment with the tax withheld in its amount, and counts the
        // receipt's use as the amount less the tax.
        conn.execute(QStringLiteral("UPDATE Medicare.tbMedPayment SET Amount = round(ifnull(Amount, 0) + "
                                    "ifnull(Tax, 0), 2) WHERE ifnull(Tax, 0) <> 0"),
                     {}, where);
    } else if (site == QLatin1String("YEV") || site == QLatin1String("DORQA")) {
        // These hospitals look every receipt up among the sums they bank: each receipt is one, and
        // no sum stands beside the receipts it holds, so nothing can be posted twice.
        conn.execute(QStringLiteral("DELETE FROM Billing.tbCashLumpSum"), {}, where);
        conn.execute(
            QStringLiteral("INSERT INTO Billing.tbCashLumpSum (RefNum, TransDate, Amount) SELECT "
                           "trim(O.RefNum), O.TransDate, O.Amount FROM Billing.tbCashORMaster O WHERE "
                           "O.RevenueID = 'CP' AND O.IDNum IN %1 AND NOT EXISTS (SELECT 1 FROM "
                           "Billing.tbCashLumpSum L WHERE L.RefNum = trim(O.RefNum)) ORDER BY O.rowid")
                .arg(kInsurerPayers),
            {}, where);
    }
}

}  // namespace demo
