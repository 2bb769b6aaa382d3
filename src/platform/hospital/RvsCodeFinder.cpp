/*
 * Lets the clerk pick a relative value scale code, then reads that code's row again to keep its
 * code and unit.
 */
#include "RvsCodeFinder.h"

#include "PickListDialog.h"

namespace hospital {

bool RvsCodeFinder::Search() {
    db::Connection& c = db();
    const auto list = [&c](const QString& text) {
        // One bound pattern serves both columns and matches from the start of the text: "12"
        // becomes "12%". The empty opening text gives "%", which lists the first 500 codes.
        return c.query(QStringLiteral("SELECT Node_Key, ifnull(Description, '') AS Description, "
                                      "ifnull(Unit, 0) AS Unit FROM Medicare.tbMedRVS "
                                      "WHERE Node_Key LIKE ?1 OR Description LIKE ?1 "
                                      "ORDER BY Node_Key LIMIT 500"),
                       {text.trimmed() + QLatin1Char('%')}, QStringLiteral("RvsCodeFinder.Search"));
    };
    PickListDialog dialog(QStringLiteral("RvsCodeFinder"), QStringLiteral("Relative Value Scale"),
                          {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Unit")},
                          list);
    const QString code = dialog.pick(QString());
    if (code.isEmpty()) return false;
    // The dialog returns only the code, so the unit is read here. Both members are set only after
    // this row is found.
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT Node_Key, ifnull(Unit, 0) AS Unit FROM Medicare.tbMedRVS WHERE Node_Key = ? "
                       "LIMIT 1"),
        {code}, QStringLiteral("RvsCodeFinder.Search"));
    if (rs.isEmpty()) return false;
    rvsCode_ = rs[QStringLiteral("Node_Key")].toText();
    ruv_ = rs[QStringLiteral("Unit")].toDouble();
    return true;
}

}  // namespace hospital
