#include "compensable_store.h"

#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <array>

#include "SlashingReach.h"
#include "phic_amount_store.h"
#include "platform/db/Connection.h"
#include "platform/db/ShownRows.h"
#include "shared/AppContext.h"
#include "shared/CompensableRows.h"

using shared::conn;

namespace adjustments::store {

namespace {

db::Recordset q(const QString& sql, const db::Params& params, const char* where) {
    return conn().query(sql, params, QString::fromLatin1(where));
}

db::Params itemArgs(const QString& idNum, const ItemRow& r, const QString& caseType, const QString& medType) {
    // Values are bound, so a description keeps its apostrophes ("Child's syrup").
    return {r.code, r.description, r.quantity,   r.amount,           r.revenueId,       r.position, idNum,
            r.user, r.passOn,      r.locationId, caseType.trimmed(), medType.trimmed(), r.refNum};
}

// What the insurer's share was distributed over, item by item, before a rebuild of the items (all
// of the claim's, or one clerk's): cut items too, so that a category whose every item is cut still
// counts as distributed when one is given back.
db::Recordset distributedBefore(db::Connection& c, const QString& idNum, const QString& user) {
    return c.query(QStringLiteral("SELECT RevenueID, Code, ifnull(RefNum, ''), Position, ifnull(PHICAmount, 0) FROM "
                                  "Medicare.Medic_Compensable WHERE IDNum = ?1 AND (?2 = '' OR UserID = ?2) AND "
                                  "ifnull(isDistribute, 0) <> 0"),
                   {idNum, user}, QStringLiteral("RecomputeCompensable"));
}

// The items of each category that count (not cut), with what each counts, before or after a rebuild
// of the items (all of the claim's, or one clerk's): drugs, others, operating room.
std::array<QStringList, 3> countedItems(db::Connection& c, const QString& idNum, const QString& user) {
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT Position, ifnull(UserID, '') || '|' || ifnull(RevenueID, '') || '|' || ifnull(Code, '') "
                       "|| '|' || ifnull(RefNum, '') || '|' || printf('%.2f', ifnull(Amount, 0)) FROM "
                       "Medicare.Medic_Compensable WHERE IDNum = ?1 AND (?2 = '' OR UserID = ?2) AND "
                       "ifnull(IsCompensable, 0) = 0 AND Position IN ('2', '3', '4')"),
        {idNum, user}, QStringLiteral("RecomputeCompensable"));
    std::array<QStringList, 3> out;
    for (int r = 0; r < rs.recordCount(); ++r)
        out[static_cast<std::size_t>(rs.at(r, 0).toText().toInt() - 2)] << rs.at(r, 1).toText();
    for (QStringList& items : out) items.sort();
    return out;
}

// The rebuilt items keep what was distributed over them, each held to what it now counts. A
// category whose items the rebuild changed (one cut, given back, or counting another amount) is
// spread again within its share as Distribute spreads it: what a cut item carried goes to the
// items that still count, and an item given back takes its part again. A category the slashing
// left as it was keeps the clerk's distribution (spread again only where it is above its share).
// An item cut keeps the mark of the distribution with nothing on it. A clerk's rebuild (`user`)
// touches his own copy only; the claim's rebuild (no user) judges the copy rebuilt last.
void keepDistribution(db::Connection& c, const QString& idNum, const db::Recordset& was,
                      const std::array<QStringList, 3>& countedWas, const QString& user) {
    if (was.isEmpty()) return;
    std::array<bool, 3> distributed{};
    for (int r = 0; r < was.recordCount(); ++r) {
        const int k = was.at(r, 3).toText().toInt() - 2;
        if (k >= 0 && k < 3) distributed[static_cast<std::size_t>(k)] = true;
        c.execute(QStringLiteral("UPDATE Medicare.Medic_Compensable SET PHICAmount = CASE WHEN ifnull(IsCompensable, "
                                 "0) = 0 THEN min(?1, max(ifnull(Amount, 0), 0)) ELSE 0 END, "
                                 "isDistribute = 1 WHERE IDNum = ?2 AND RevenueID = ?3 AND Code = ?4 AND "
                                 "ifnull(RefNum, '') = ?5 AND Position = ?6 AND (?7 = '' OR UserID = ?7)"),
                  {was.at(r, 4), idNum, was.at(r, 0), was.at(r, 1), was.at(r, 2), was.at(r, 3), user},
                  QStringLiteral("RecomputeCompensable"));
    }
    const std::array<QStringList, 3> countedNow = countedItems(c, idNum, user);
    std::array<bool, 3> spreadAgain{};
    for (std::size_t k = 0; k < 3; ++k) spreadAgain[k] = distributed[k] && countedNow[k] != countedWas[k];
    phic::keepDistributionWithinShares(c, idNum, phic::computedShares(c, idNum), user,
                                       QStringLiteral("RecomputeCompensable"), spreadAgain);
}

void recomputeClaim(const QString& idNum) {
    auto& c = conn();
    const db::Recordset was = distributedBefore(c, idNum, QString());
    const std::array<QStringList, 3> counted = countedItems(c, idNum, QString());
    c.execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable WHERE IDNum = ?"), {idNum},
              "RecomputeCompensable");
    c.call(QStringLiteral("Medicare..Medic_AutoComputeCompensableNew"), {idNum});
    keepDistribution(c, idNum, was, counted, QString());
    phic::statementFollowsItems(c, idNum);
    c.execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCharges WHERE IDNum = ?"), {idNum},
              "RecomputeCompensable");
    const db::Recordset charges = c.call(QStringLiteral("Medicare..Medic_GetDumpChargesNew"), {idNum});
    if (charges.isEmpty()) return;
    // The whole summary in one call: the amounts of a row that has none count 0.
    db::Params all;
    all.reserve(static_cast<std::size_t>(charges.recordCount()) * 22);
    for (int r = 0; r < charges.recordCount(); ++r) {
        db::Params p = charges.row(r);
        for (std::size_t i : {19u, 20u, 21u})
            if (p[i].isNull()) p[i] = 0.0;
        all.insert(all.end(), p.begin(), p.end());
    }
    c.call(QStringLiteral("Medicare..Medic_InsertDumpCharges"), all);
}

// Only the user's own compensable items are rebuilt: another clerk's slashing of the claim stays
// as he left it.
void recomputeUser(const QString& idNum, const QString& user) {
    auto& c = conn();
    const db::Recordset was = distributedBefore(c, idNum, user);
    const std::array<QStringList, 3> counted = countedItems(c, idNum, user);
    c.execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable WHERE IDNum = ? AND UserID = ?"),
              {idNum, user}, "RecomputeCompensable");
    c.call(QStringLiteral("Medicare..Medic_AutoComputeCompensable"), {idNum, user});
    keepDistribution(c, idNum, was, counted, user);
    phic::statementFollowsItems(c, idNum);
}

// The allowances that go with a tag: nothing for a cut item, its billed quantity and amount
// for a compensable one.
db::Params allowances(const ItemRow& r) {
    return r.cut ? db::Params{0.0, 0.0} : db::Params{r.quantity, r.amount};
}

// The rows a tag or save writes: the copy rows of the line (every user's, or one user's).
const char* const kLineRows = "IDNum = ? AND Code = ? AND RevenueID = ? AND RefNum = ?";

// A row the pharmacy cut: the mark names the pharmacy user who cut it, but the pharmacy slashes as
// one department, so any of its users' give-back or Refresh takes the cut back.
const char* const kPharmacyCut = "ifnull(PharmacyCutBy, '') <> ''";

// A row the pharmacy cut held an allowance of its own before the cut: a quantity or an amount
// allowed (a cut's allowance is nothing of either).
const char* const kAllowanceBeforeCutHeld =
    "(QtyAllowedBeforeCut IS NOT NULL AND AmountAllowedBeforeCut IS NOT NULL AND "
    "(QtyAllowedBeforeCut <> 0 OR AmountAllowedBeforeCut <> 0))";

// What a row the pharmacy cut allows once the cut is given back: the allowance it held just before
// the cut, else its bill. `allowance` is "Qty" or "Amount", `billed` the row's billed column.
QString allowedOnGiveBack(const char* allowance, const char* billed) {
    return QStringLiteral("CASE WHEN %1 THEN %2AllowedBeforeCut ELSE %3 END")
        .arg(QLatin1String(kAllowanceBeforeCutHeld), QLatin1String(allowance), QLatin1String(billed));
}

db::Params lineParams(const QString& idNum, const ItemRow& r) {
    return {idNum, r.code.trimmed(), r.revenueId.trimmed(), r.refNum};
}

std::vector<StoredLine> storedRowsOfLine(const QString& idNum, const QString& user, const ItemRow& r) {
    db::Params p = lineParams(idNum, r);
    if (!user.isEmpty()) p.push_back(user);
    const db::Recordset rs =
        q(QStringLiteral("SELECT ifnull(UserID, ''), isCompensable, QtyAllowed, AmountAllowed FROM "
                         "Medicare.Medic_DumpCompensable WHERE %1%2")
              .arg(QLatin1String(kLineRows), user.isEmpty() ? QString() : QStringLiteral(" AND UserID = ?")),
          p, "Tagging");
    std::vector<StoredLine> rows;
    for (int i = 0; i < rs.recordCount(); ++i)
        rows.push_back({rs.at(i, 0).toText(), {rs.at(i, 1), rs.at(i, 2), rs.at(i, 3)}});
    return rows;
}

bool sameValues(const db::Params& a, const db::Params& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!db::sameValue(a[i], b[i])) return false;
    return true;
}

// In the write's transaction: every row of the line the write would change holds what the window
// listed for that user's row, or already what the write stores. A row listed and gone, or one
// added since and holding something else, is another user's change too.
void refuseIfLineChanged(const QString& idNum, const QString& user, const ItemRow& r,
                         const std::vector<StoredLine>& shown, const db::Params& wanted) {
    const QString what =
        QStringLiteral("The slashing of %1")
            .arg(r.description.trimmed().isEmpty() ? r.code.trimmed() : r.description.trimmed());
    const std::vector<StoredLine> now = storedRowsOfLine(idNum, user, r);
    if (now.empty() && !shown.empty()) throw db::RowChangedError(what, true);
    for (const StoredLine& row : now) {
        if (sameValues(row.values, wanted)) continue;
        bool asShown = false;
        for (const StoredLine& was : shown)
            asShown = asShown || (was.user == row.user && sameValues(was.values, row.values));
        if (!asShown) throw db::RowChangedError(what, false);
    }
}

db::Params tagValues(const ItemRow& r) {
    db::Params p{r.cut ? 1 : 0};
    const db::Params a = allowances(r);
    p.insert(p.end(), a.begin(), a.end());
    return p;
}

}  // namespace

QString lineKey(const QString& code, const QString& revenueId, const QString& refNum) {
    return QStringList{code.trimmed(), revenueId.trimmed(), refNum}.join(u'|');
}

StoredLines storedLines(const QString& idNum, const QString& user) {
    const db::Recordset rs =
        q(QStringLiteral(
              "SELECT ifnull(Code, ''), ifnull(RevenueID, ''), RefNum, ifnull(UserID, ''), isCompensable, "
              "QtyAllowed, AmountAllowed FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND RefNum "
              "IS NOT NULL%1")
              .arg(user.isEmpty() ? QString() : QStringLiteral(" AND UserID = ?")),
          user.isEmpty() ? db::Params{idNum} : db::Params{idNum, user}, "Tagging");
    StoredLines lines;
    for (int i = 0; i < rs.recordCount(); ++i)
        lines[lineKey(rs.at(i, 0).toText(), rs.at(i, 1).toText(), rs.at(i, 2).toText())].push_back(
            {rs.at(i, 3).toText(), {rs.at(i, 4), rs.at(i, 5), rs.at(i, 6)}});
    return lines;
}

std::optional<QString> postingUser(const QString& idNum) {
    const db::Recordset rs =
        q(QStringLiteral(
              "SELECT coalesce(nullif(SlashingUserID, ''), UserID, '') AS UserID FROM Medicare.tbMedActual "
              "WHERE IDNum = ? LIMIT 1"),
          {idNum}, "CheckMedActual");
    if (rs.isEmpty()) return std::nullopt;
    return rs[QStringLiteral("UserID")].toText();
}

bool hasCopy(const QString& idNum, const QString& user) {
    return !q(QStringLiteral(
                  "SELECT 1 FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND UserID = ? AND ") +
                  shared::slashingCopyRows() + QStringLiteral(" LIMIT 1"),
              {idNum.trimmed(), user.trimmed()}, "CheckCompensable")
                .isEmpty();
}

bool hasOwnSlashing(const QString& idNum, const QString& user) {
    return hasCopy(idNum, user) ||
           !q(QStringLiteral("SELECT 1 FROM Medicare.Medic_Compensable WHERE IDNum = ? AND UserID = ? LIMIT 1"),
              {idNum.trimmed(), user.trimmed()}, "CheckCompensable")
                .isEmpty();
}

bool hasCopyOfOthers(const QString& idNum, const QString& user) {
    return !q(QStringLiteral(
                  "SELECT 1 FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND UserID <> ? AND ") +
                  shared::slashingCopyRows() + QStringLiteral(" LIMIT 1"),
              {idNum.trimmed(), user.trimmed()}, "CheckCompensable")
                .isEmpty();
}

bool slashingStands(const QString& idNum) {
    return !q(QStringLiteral("SELECT 1 FROM Medicare.Medic_DumpCompensable WHERE IDNum = ?1 AND ") +
                  shared::slashingCopyRows() +
                  QStringLiteral(
                      " UNION ALL SELECT 1 FROM Medicare.Medic_Compensable WHERE IDNum = ?1 LIMIT 1"),
              {idNum.trimmed()}, "CheckCompensable")
                .isEmpty();
}

QString copySlashedDate(const QString& idNum, const QString& user) {
    const db::Recordset rs =
        q(QStringLiteral("SELECT SlashedDate FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? "
                         "AND UserID = ? AND ") +
              shared::slashingCopyRows() + QStringLiteral(" ORDER BY rowid LIMIT 1"),
          {idNum, user}, "CheckCompensable");
    if (rs.isEmpty()) return {};
    const QString date = rs[QStringLiteral("SlashedDate")].toText();
    return date.isEmpty() ? db::isoDateTime(conn().now()) : date;
}

bool hasDumpCharges(const QString& idNum, const QString& user) {
    return !q(QStringLiteral(
                  "SELECT 1 FROM Medicare.Medic_DumpCharges WHERE IDNum = ? AND UserID = ? LIMIT 1"),
              {idNum, user}, "CheckDumpCharges")
                .isEmpty();
}

db::Recordset itemList(const QString& procedure, const db::Params& args) {
    return conn().call(procedure, args);
}

void activate(const QString& idNum, const QString& insertProcedure, const std::vector<ItemRow>& rows,
              const QString& caseType, const QString& medType, Rebuild rebuild, const QString& employeeCode,
              const std::function<void(int)>& progress, bool keepStored) {
    db::Transaction t(conn());
    int n = 0;
    // The one copy is the claim's: a line any user stored there is kept. Where each user keeps a
    // copy, a user with a slashing of his own looks in his own copy, so that the lines his Refresh
    // took out of it come back even while other users' copies hold them; a user without one only
    // fills the lines no copy holds.
    QHash<QString, bool> ownCopy;
    for (const ItemRow& r : rows)
        if (keepStored && rebuild != Rebuild::Claim && !ownCopy.contains(r.user))
            ownCopy.insert(r.user, hasOwnSlashing(idNum, r.user));
    for (const ItemRow& r : rows) {
        db::Params line = lineParams(idNum, r);
        const bool own = ownCopy.value(r.user);
        if (own) line.push_back(r.user);
        const bool stored =
            keepStored &&
            !q(QStringLiteral("SELECT 1 FROM Medicare.Medic_DumpCompensable WHERE %1%2 AND ")
                       .arg(QLatin1String(kLineRows), own ? QStringLiteral(" AND UserID = ?") : QString()) +
                   shared::slashingCopyRows() + QStringLiteral(" LIMIT 1"),
               line, "Activate")
                 .isEmpty();
        if (!stored) conn().call(insertProcedure, itemArgs(idNum, r, caseType, medType));
        if (progress) progress(++n);
    }
    if (rebuild == Rebuild::Claim) recomputeClaim(idNum);
    if (rebuild == Rebuild::PerUser) recomputeUser(idNum, employeeCode);
    t.commit();
}

std::vector<StoredLine> tagLineOfClaim(const QString& idNum, const ItemRow& row,
                                       const std::vector<StoredLine>& shown, const QString& onlyUser) {
    db::Transaction t(conn());
    db::Params p = tagValues(row);
    refuseIfLineChanged(idNum, onlyUser, row, shown, p);
    db::Params where = lineParams(idNum, row);
    if (!onlyUser.isEmpty()) where.push_back(onlyUser);
    p.insert(p.end(), where.begin(), where.end());
    conn().execute(
        QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET isCompensable = ?, QtyAllowed = ?, "
                       "AmountAllowed = ?, PharmacyCutBy = NULL, QtyAllowedBeforeCut = NULL, "
                       "AmountAllowedBeforeCut = NULL WHERE IDNum = ? AND Code = ? AND RevenueID = ? "
                       "AND RefNum = ?%1")
            .arg(onlyUser.isEmpty() ? QString() : QStringLiteral(" AND UserID = ?")),
        p, "Tagging");
    if (onlyUser.isEmpty())
        recomputeClaim(idNum);
    else
        recomputeUser(idNum, onlyUser);
    std::vector<StoredLine> after = storedRowsOfLine(idNum, onlyUser, row);
    t.commit();
    return after;
}

std::vector<StoredLine> tagPharmacyLine(const QString& idNum, const ItemRow& row,
                                        const std::vector<StoredLine>& shown, const QString& pharmacyUser) {
    db::Transaction t(conn());
    const QString what =
        QStringLiteral("The slashing of %1")
            .arg(row.description.trimmed().isEmpty() ? row.code.trimmed() : row.description.trimmed());
    // A cut reaches every copy not cut yet; a give-back only the pharmacy's own cuts.
    const QString rowsWritten =
        row.cut ? QStringLiteral("(UserID = ?5 OR ifnull(isCompensable, 0) = 0)")
                : QStringLiteral("(UserID = ?5 OR %1) AND ifnull(isCompensable, 0) <> 0").arg(QLatin1String(kPharmacyCut));
    db::Params p = lineParams(idNum, row);
    p.push_back(pharmacyUser);
    const db::Recordset now = q(QStringLiteral("SELECT ifnull(UserID, ''), isCompensable, QtyAllowed, AmountAllowed "
                                               "FROM Medicare.Medic_DumpCompensable WHERE IDNum = ?1 AND Code = ?2 "
                                               "AND RevenueID = ?3 AND RefNum = ?4 AND ") +
                                    rowsWritten,
                                p, "Tagging");
    bool ownRow = false;
    QStringList users;
    for (int i = 0; i < now.recordCount(); ++i) {
        const QString user = now.at(i, 0).toText();
        ownRow = ownRow || user == pharmacyUser;
        if (!users.contains(user)) users << user;
        if (db::sameValue(now.at(i, 1), row.cut ? 1 : 0)) continue;
        const db::Params values{now.at(i, 1), now.at(i, 2), now.at(i, 3)};
        const bool asShown = std::any_of(shown.begin(), shown.end(), [&](const StoredLine& was) {
            return was.user == user && sameValues(was.values, values);
        });
        if (!asShown) throw db::RowChangedError(what, false);
    }
    const bool ownListed = std::any_of(shown.begin(), shown.end(),
                                       [&](const StoredLine& was) { return was.user == pharmacyUser; });
    if (ownListed && !ownRow && storedRowsOfLine(idNum, pharmacyUser, row).empty())
        throw db::RowChangedError(what, true);
    // A cut keeps beside its mark what the row allowed just before (a clerk's part allowance of the
    // line among them); the give-back puts that back. A row that allowed nothing of its own (made
    // cut, or cut before the allowance was kept) is allowed its bill again.
    conn().execute(
        QStringLiteral(
            "UPDATE Medicare.Medic_DumpCompensable SET isCompensable = ?6, "
            "QtyAllowedBeforeCut = CASE WHEN ?6 = 1 AND ifnull(isCompensable, 0) = 0 THEN QtyAllowed "
            "WHEN ?6 = 1 THEN QtyAllowedBeforeCut END, "
            "AmountAllowedBeforeCut = CASE WHEN ?6 = 1 AND ifnull(isCompensable, 0) = 0 THEN "
            "AmountAllowed WHEN ?6 = 1 THEN AmountAllowedBeforeCut END, "
            "QtyAllowed = CASE WHEN ?6 = 1 THEN 0 ELSE %1 END, "
            "AmountAllowed = CASE WHEN ?6 = 1 THEN 0 ELSE %2 END, "
            "PharmacyCutBy = CASE WHEN ?6 = 1 THEN ?5 END WHERE IDNum = ?1 AND Code = ?2 AND "
            "RevenueID = ?3 AND RefNum = ?4 AND ")
                .arg(allowedOnGiveBack("Qty", "Quantity"), allowedOnGiveBack("Amount", "Amount")) +
            rowsWritten,
        {p[0], p[1], p[2], p[3], p[4], row.cut ? 1 : 0}, "Tagging");
    for (const QString& user : users) recomputeUser(idNum, user);
    std::vector<StoredLine> after = storedRowsOfLine(idNum, QString(), row);
    t.commit();
    return after;
}

void tagLineOfUser(const QString& idNum, const QString& user, const ItemRow& row) {
    db::Transaction t(conn());
    // The tag changes the cut mark; the allowances are over-medication's. But a line cut elsewhere
    // (another design's tag, the line a save left cut) is allowed nothing, quantity and amount 0,
    // and given back with those it would count 0.00: it is allowed its bill again. An allowance
    // over-medication set keeps the billed quantity, so it is never read as a cut's. A line the
    // pharmacy cut over the clerk's own allowance gets that allowance back.
    conn().execute(
        QStringLiteral(
            "UPDATE Medicare.Medic_DumpCompensable SET isCompensable = ?1, PharmacyCutBy = NULL, "
            "QtyAllowedBeforeCut = NULL, AmountAllowedBeforeCut = NULL, "
            "QtyAllowed = CASE WHEN ?1 = 0 AND ifnull(QtyAllowed, -1) = 0 AND ifnull(AmountAllowed, "
            "-1) = 0 THEN CASE WHEN %1 THEN QtyAllowedBeforeCut ELSE Quantity END ELSE QtyAllowed END, "
            "AmountAllowed = CASE WHEN ?1 = 0 AND ifnull(QtyAllowed, -1) = 0 AND "
            "ifnull(AmountAllowed, -1) = 0 THEN CASE WHEN %1 THEN AmountAllowedBeforeCut ELSE Amount "
            "END ELSE AmountAllowed END "
            "WHERE IDNum = ?2 AND UserID = ?3 AND Code = ?4 AND RevenueID = ?5 AND RefNum = ?6")
            .arg(QLatin1String(kAllowanceBeforeCutHeld)),
        {row.cut ? 1 : 0, idNum, user, row.code, row.revenueId, row.refNum}, "Tagging");
    recomputeUser(idNum, user);
    t.commit();
}

void rebuildClaim(const QString& idNum) {
    db::Transaction t(conn());
    recomputeClaim(idNum);
    t.commit();
}

void rebuildForUser(const QString& idNum, const QString& user) {
    db::Transaction t(conn());
    recomputeUser(idNum, user);
    t.commit();
}

void rebuildAfterAllowances(const QString& idNum, const QString& user, bool claimCopy) {
    db::Transaction t(conn());
    if (claimCopy) {
        recomputeClaim(idNum);
    } else if (!user.isEmpty()) {
        recomputeUser(idNum, user);
    } else {
        const db::Recordset users = conn().query(
            QStringLiteral("SELECT DISTINCT UserID FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND UserID IS "
                           "NOT NULL AND ") +
                shared::slashingCopyRows(),
            {idNum}, "RecomputeCompensable");
        for (int i = 0; i < users.recordCount(); ++i) recomputeUser(idNum, users.at(i, 0).toText());
    }
    t.commit();
}

double categoryInsurerAmount(const QString& idNum, const QString& position) {
    const db::Recordset rs =
        q(QStringLiteral("SELECT sum(PHICAmount2) AS Amount FROM Medicare.Medic_DumpCharges "
                         "WHERE Position = ? AND IDNum = ?"),
          {position, idNum}, "LoadCategoryPHICAmount");
    return rs.isEmpty() ? 0.0 : rs[QStringLiteral("Amount")].toDouble();
}

// Each listed row writes its own line of the copy: the reference names the bill line, so two
// lines of one item never take each other's tag.
StoredLines saveTags(const QString& idNum, const QString& user, const std::vector<ItemRow>& rows,
                     const StoredLines& shown) {
    db::Transaction t(conn());
    for (const ItemRow& r : rows) {
        // A row the copy did not hold when listed has nothing to write; one whose tag is the one
        // listed was not changed here, and its allowances may be another user's since.
        const auto listed = shown.constFind(lineKey(r.code, r.revenueId, r.refNum));
        if (listed == shown.cend() || listed->empty()) continue;
        const bool wasCut = db::sameValue(listed->front().values.at(0), 1);
        if (wasCut == r.cut) continue;
        db::Params p = tagValues(r);
        refuseIfLineChanged(idNum, user, r, *listed, p);
        p.insert(p.end(), {idNum, user, r.code.trimmed(), r.revenueId.trimmed(), r.refNum});
        conn().execute(
            QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET isCompensable = ?, QtyAllowed = ?, "
                           "AmountAllowed = ?, PharmacyCutBy = NULL, QtyAllowedBeforeCut = NULL, "
                           "AmountAllowedBeforeCut = NULL WHERE IDNum = ? AND UserID = ? AND Code = ? "
                           "AND RevenueID = ? AND RefNum = ?"),
            p, "Save Slashed Items");
    }
    // The computation reads what is eligible from the user's compensable items: they follow his
    // copy as saved.
    recomputeUser(idNum, user);
    StoredLines after = storedLines(idNum, user);
    t.commit();
    return after;
}

void deleteCopy(const QString& idNum, const QString& user) {
    conn().execute(
        QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND UserID = ? AND ") +
            shared::slashingCopyRows(),
        {idNum, user}, "Recompute Slashed Items");
}

QString caseType(const QString& idNum) {
    const db::Recordset rs = conn().call(QStringLiteral("Medicare..Medic_GetPatientCaseType"), {idNum});
    return rs.isEmpty() ? QStringLiteral("O") : rs[QStringLiteral("CaseType")].toText();
}

namespace {

// Where each user keeps a copy, the pharmacy's cuts of its lines stand in every copy (its own
// among them), marked as the pharmacy's: its Refresh renews them as its give-back does, the
// allowance each row held before the cut put back, and each user's items follow his copy. The
// pharmacy slashes as one department, so whichever of its users cut a line, any of them renews it,
// as any of them may give it back by a tag. A cut a billing clerk made himself carries no such mark
// and stays.
void giveBackPharmacyCuts(const QString& idNum) {
    const QString rows = QStringLiteral("IDNum = ? AND %1 AND ifnull(LocationID, '') = '20' AND "
                                        "ifnull(isCompensable, 0) <> 0 AND ")
                             .arg(QLatin1String(kPharmacyCut)) +
                         shared::slashingCopyRows();
    const db::Recordset users =
        q(QStringLiteral("SELECT DISTINCT ifnull(UserID, '') FROM Medicare.Medic_DumpCompensable WHERE ") +
              rows,
          {idNum}, "Refresh Slashed Item");
    if (users.isEmpty()) return;
    conn().execute(
        QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET isCompensable = 0, QtyAllowed = %1, "
                       "AmountAllowed = %2, PharmacyCutBy = NULL, QtyAllowedBeforeCut = NULL, "
                       "AmountAllowedBeforeCut = NULL WHERE ")
                .arg(allowedOnGiveBack("Qty", "Quantity"), allowedOnGiveBack("Amount", "Amount")) +
            rows,
        {idNum}, "Refresh Slashed Item");
    for (int i = 0; i < users.recordCount(); ++i) recomputeUser(idNum, users.at(i, 0).toText());
}

}  // namespace

void storeCaseTypeAndRefresh(const QString& idNum, const QString& caseLetter, bool refreshPharmacy,
                             const QString& refreshIdNum, db::ClaimStamp& loaded, const QString& user,
                             bool oneCopy) {
    db::writeIfClaimUnchanged(conn(), loaded, [&] {
        // The pharmacy's entry changes nothing of a claim closed to adjustments, its case type
        // included.
        refuseLockedClaim(idNum);
        if (refreshPharmacy && oneCopy) {
            // The one copy's pharmacy lines are the pharmacy's, but a cut another user made there
            // is his work: it is not taken away unseen.
            const db::Recordset cut =
                q(QStringLiteral("SELECT UserID FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND "
                                 "ifnull(LocationID, '') = '20' AND ifnull(UserID, '') <> ? AND "
                                 "ifnull(isCompensable, 0) <> 0 AND ") +
                      shared::slashingCopyRows() + QStringLiteral(" LIMIT 1"),
                  {refreshIdNum, user}, "Refresh Slashed Item");
            if (!cut.isEmpty()) throw SlashingRefused(pharmacyRefreshWords(cut.at(0, 0).toText()));
        }
        conn().call(QStringLiteral("Medicare..Medic_InsertUpdatePatientCase"), {idNum, caseLetter});
        if (refreshPharmacy && !oneCopy) giveBackPharmacyCuts(refreshIdNum);
        if (refreshPharmacy)
            conn().execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND "
                                          "ifnull(LocationID, '') = '20' AND (? OR UserID = ?) AND ") +
                               shared::slashingCopyRows(),
                           {refreshIdNum, oneCopy ? 1 : 0, user}, "Refresh Slashed Item");
    });
}

}  // namespace adjustments::store
