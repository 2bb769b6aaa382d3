#pragma once

#include <QString>
#include <QStringList>

#include "platform/db/Connection.h"
#include "shared/CompensableRows.h"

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

// Where the claim's statement of account prints its items otherwise than they stand: each line it
// prints ("revenue code amount"), each item at its distributed amount once the claim was distributed
// over it, else at its own, against the copy of the claim's items the insurer is asked from: the
// posted slashing's (the user the claim's computation names for its slashing, shared::
// postedSlashingUser), or where he keeps no items, the copy rebuilt last; the claim's whole where
// the hospital keeps one copy (`oneCopy`). A statement built from another clerk's draft, or left
// behind by a write that moved its items, matches it not. Empty where it matches, or where the
// claim has no statement or no items (its statement is then the bill's).
inline QStringList statementApartFromItems(db::Connection& c, const QString& idNum, bool oneCopy = false) {
    const auto lines = [&](const QString& sql, const db::Params& params) {
        const db::Recordset rs = c.query(sql, params);
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) out << rs.at(r, 0).toText();
        out.sort();
        return out;
    };
    const QString id = idNum.trimmed();
    const QStringList printed =
        lines(QStringLiteral("SELECT RevenueID || ' ' || ItemID || ' ' || printf('%.2f', "
                             "ifnull(PhicAmount, 0)) FROM Medicare.tbMedSOA WHERE IDNum = ?"),
              {id});
    if (printed.isEmpty()) return {};
    const db::Recordset copy = c.query(
        QStringLiteral("SELECT ifnull(C.UserID, '') FROM Medicare.Medic_Compensable C WHERE C.IDNum = ?1 "
                       "ORDER BY ifnull(C.UserID, '') = ") +
            shared::postedSlashingUser(QStringLiteral("?1")) + QStringLiteral(" DESC, C.rowid DESC LIMIT 1"),
        {id});
    if (copy.isEmpty()) return {};
    const QString user = copy.at(0, 0).toText();
    const QStringList items = lines(
        QStringLiteral(
            "SELECT C.RevenueID || ' ' || C.Code || ' ' || printf('%.2f', CASE WHEN ifnull(C.isDistribute, 0) <> "
            "0 THEN ifnull(C.PHICAmount, 0) ELSE ifnull(C.Amount, 0) END) FROM Medicare.Medic_Compensable C "
            "WHERE C.IDNum = ?1 AND C.IsCompensable = 0 AND (?2 OR ifnull(C.UserID, '') = ?3)"),
        {id, oneCopy ? 1 : 0, user});
    if (items == printed) return {};
    return {QStringLiteral("%1 statement: %2").arg(id, printed.join(QStringLiteral(", "))),
            QStringLiteral("%1 items of %2: %3")
                .arg(id, oneCopy ? QStringLiteral("the claim") : QStringLiteral("the posted slashing (") + user + u')',
                     items.join(QStringLiteral(", ")))};
}

}  // namespace testing_support
