#pragma once

#include <QString>
#include <QStringList>

#include "platform/db/Connection.h"

namespace testing_support {

// The categories whose distributed items carry more than the claim's share of the category, or an
// item more than its bill, one line each ("IDNum category: items of CLERK carry X, share Y"); every claim,
// or the one named. Each clerk's copy of the items is judged on its own: every copy carries the
// whole share by itself, and the readers (the statement of account, the prints) read one copy, the
// posting clerk's where he has one, so that copy is among those judged.
inline QStringList itemsAboveTheirShares(db::Connection& c, const QString& idNum = QString()) {
    const db::Recordset rs = c.query(
        QStringLiteral(
            "SELECT C.IDNum, C.Position, round(sum(ifnull(C.PHICAmount, 0)), 2), "
            "CASE C.Position WHEN '2' THEN ifnull(A.MedDrug, 0) WHEN '3' THEN ifnull(A.MedOthers, 0) "
            "ELSE ifnull(A.MedOR, 0) END AS Share, "
            "max(ifnull(C.PHICAmount, 0) - max(ifnull(C.Amount, 0), 0)) AS AboveBill, ifnull(C.UserID, '') "
            "FROM Medicare.Medic_Compensable C JOIN Medicare.tbMedActual A ON A.IDNum = C.IDNum "
            "WHERE ifnull(C.isDistribute, 0) <> 0 AND ifnull(C.IsCompensable, 0) = 0 AND "
            "C.Position IN ('2', '3', '4') AND (?1 = '' OR C.IDNum = ?1) GROUP BY C.IDNum, ifnull(C.UserID, ''), "
            "C.Position HAVING sum(ifnull(C.PHICAmount, 0)) > Share + 0.005 OR AboveBill > 0.005 ORDER BY C.IDNum, "
            "ifnull(C.UserID, ''), C.Position"),
        {idNum.trimmed()});
    QStringList out;
    for (int r = 0; r < rs.recordCount(); ++r)
        out << QStringLiteral("%1 category %2: items of %5 carry %3, share %4")
                   .arg(rs.at(r, 0).toText(), rs.at(r, 1).toText(), rs.at(r, 2).toText(), rs.at(r, 3).toText(),
                        rs.at(r, 5).toText());
    return out;
}

}  // namespace testing_support
