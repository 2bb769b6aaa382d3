#include "over_medication_store.h"

#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "shared/AppContext.h"
#include "shared/CompensableRows.h"

#include <cmath>

using shared::conn;

namespace adjustments::overmedication {

namespace {

// The allowances of a copy row as a window shows them: the billed values while none were set.
const char* const kAllowances =
    "ifnull(QtyAllowed, ifnull(Quantity, 0)), ifnull(AmountAllowed, ifnull(Amount, 0)), ifnull(isHMO, 0)";

bool holds(const db::Recordset& stored, int i, double quantity, double amount, bool hmo, bool withHmo) {
    return std::abs(stored.at(i, 0).toDouble() - quantity) < 0.005 &&
           std::abs(stored.at(i, 1).toDouble() - amount) < 0.005 &&
           (!withHmo || (stored.at(i, 2).toInt() != 0) == hmo);
}

// What each copy of a line the save writes holds now: its allowances, then its user.
db::Recordset storedAllowances(db::Connection& c, const QString& where, const db::Params& key) {
    return c.query(QStringLiteral("SELECT %1, ifnull(UserID, '') FROM Medicare.Medic_DumpCompensable WHERE ")
                           .arg(QLatin1String(kAllowances)) +
                       where,
                   key, QStringLiteral("Update Over Medication"));
}

// Refuses a line whose one copy no longer holds the allowances its window loaded: the last of two
// clerks' Updates of one line does not silently put back its own over the other's.
void refuseIfLineChanged(db::Connection& c, const QString& where, const db::Params& key,
                         const AllowanceRow& r) {
    const db::Recordset stored = storedAllowances(c, where, key);
    for (int i = 0; i < stored.recordCount(); ++i)
        if (!holds(stored, i, r.loadedQuantity, r.loadedAmount, false, false) &&
            !holds(stored, i, r.quantity, r.amount, false, false))
            throw db::ClaimChangedError(false);
}

// Refuses a line any of whose copies, each of which the save writes, holds neither what it held
// when the window loaded it nor what the save wants: another user's allowance in his own copy is
// not written over unseen.
void refuseIfAnyCopyChanged(db::Connection& c, const QString& where, const db::Params& key,
                            const AllowanceRow& r) {
    const db::Recordset stored = storedAllowances(c, where, key);
    for (int i = 0; i < stored.recordCount(); ++i) {
        if (holds(stored, i, r.quantity, r.amount, r.hmo, true)) continue;
        const QString user = stored.at(i, 3).toText();
        bool known = false;
        bool asLoaded = false;
        for (const CopyAllowance& copy : r.loadedCopies)
            if (copy.userId == user) {
                known = true;
                asLoaded = asLoaded || holds(stored, i, copy.quantity, copy.amount, copy.hmo, true);
            }
        // A copy made since the window loaded: it must hold what the window showed.
        if (!known) asLoaded = holds(stored, i, r.loadedQuantity, r.loadedAmount, r.loadedHmo, true);
        if (!asLoaded) throw db::ClaimChangedError(false);
    }
}

}  // namespace

db::Recordset userItems(const QString& idNum, const QString& userId, const QString& category) {
    return conn().call(QStringLiteral("Medicare..Medic_LoadCompensable"), {idNum, userId, category});
}

db::Recordset claimItems(const QString& idNum) {
    return conn().call(QStringLiteral("Medicare..Medic_LoadCompensable"), {idNum});
}

QString lineKey(const QString& code, const QString& revenueId, const QString& locationId,
                const QString& refNum) {
    return QStringList{code.trimmed(), revenueId.trimmed(), locationId.trimmed(), refNum.trimmed()}.join(
        u'|');
}

ClaimCopies claimCopies(const QString& idNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT ifnull(Code, ''), ifnull(RevenueID, ''), ifnull(LocationID, ''), ifnull(RefNum, ''), "
            "ifnull(UserID, ''), %1 FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND ")
                .arg(QLatin1String(kAllowances)) +
            shared::slashingCopyRows(),
        {idNum}, QStringLiteral("Update Over Medication"));
    ClaimCopies copies;
    for (int i = 0; i < rs.recordCount(); ++i)
        copies[lineKey(rs.at(i, 0).toText(), rs.at(i, 1).toText(), rs.at(i, 2).toText(),
                       rs.at(i, 3).toText())]
            .push_back({rs.at(i, 4).toText(), rs.at(i, 5).toDouble(), rs.at(i, 6).toDouble(),
                        rs.at(i, 7).toInt() != 0});
    return copies;
}

void saveUserAllowances(const QString& idNum, const QString& userId, const std::vector<AllowanceRow>& rows) {
    db::Connection& c = conn();
    db::Transaction t(c);
    const QString line = QStringLiteral("Code = ? AND RevenueID = ? AND ifnull(RefNum, '') = ? AND UserID = ? AND "
                                        "IDNum = ? AND ") +
                         shared::slashingCopyRows();
    for (const AllowanceRow& r : rows)
        refuseIfLineChanged(c, line, {r.code, r.revenueId, r.refNum, userId, idNum}, r);
    for (const AllowanceRow& r : rows)
        c.execute(QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET QtyAllowed = ?, AmountAllowed = ? "
                                 "WHERE ") + line,
                  {r.quantity, r.amount, r.code, r.revenueId, r.refNum, userId, idNum},
                  QStringLiteral("Update Over Medication"));
    t.commit();
}

QStringList saveClaimAllowances(const QString& idNum, const std::vector<AllowanceRow>& rows,
                                const QString& savingUser) {
    db::Connection& c = conn();
    db::Transaction t(c);
    const QString line = QStringLiteral("Code = ? AND RevenueID = ? AND IDNum = ? AND ifnull(LocationID, '') = ? AND "
                                        "ifnull(RefNum, '') = ? AND ") +
                         shared::slashingCopyRows();
    for (const AllowanceRow& r : rows)
        refuseIfAnyCopyChanged(c, line, {r.code, r.revenueId, idNum, r.locationId, r.refNum}, r);
    // Whether a copy takes the allowances: every copy of the claim's one copy; where each user
    // keeps his own, the saving user's, and another's only where nothing he allowed is raised.
    const QString takes = QStringLiteral(
        "(?1 = '' OR ifnull(UserID, '') = ?1 OR (?2 <= ifnull(QtyAllowed, ifnull(Quantity, 0)) + 0.005 AND "
        "?3 <= ifnull(AmountAllowed, ifnull(Amount, 0)) + 0.005))");
    const QString where = QStringLiteral("Code = ?4 AND RevenueID = ?5 AND IDNum = ?6 AND ifnull(LocationID, '') = "
                                         "?7 AND ifnull(RefNum, '') = ?8 AND ") +
                          shared::slashingCopyRows();
    QStringList written;
    for (const AllowanceRow& r : rows) {
        db::Params p{savingUser, r.quantity, r.amount, r.code, r.revenueId, idNum, r.locationId, r.refNum};
        const db::Recordset users =
            c.query(QStringLiteral("SELECT DISTINCT ifnull(UserID, '') FROM Medicare.Medic_DumpCompensable WHERE ") +
                        where + QStringLiteral(" AND ") + takes,
                    p, QStringLiteral("Update Over Medication"));
        for (int i = 0; i < users.recordCount(); ++i)
            if (!written.contains(users.at(i, 0).toText())) written << users.at(i, 0).toText();
        p.push_back(r.hmo ? 1 : 0);
        c.execute(QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET QtyAllowed = CASE WHEN %1 THEN ?2 ELSE "
                                 "QtyAllowed END, AmountAllowed = CASE WHEN %1 THEN ?3 ELSE AmountAllowed END, "
                                 "isHMO = ?9 WHERE ")
                          .arg(takes) +
                      where,
                  p, QStringLiteral("Update Over Medication"));
    }
    t.commit();
    return written;
}

}  // namespace adjustments::overmedication
