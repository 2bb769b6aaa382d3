/*
 * Builds SQL conditions and expressions as text for callers to splice into their own statements;
 * standingSlashingUserOf alone runs one. The pieces nest: claimSlashingRows goes through oneCopyOr
 * to standingSlashingRows, standingSlashingUser and postedSlashingUser. Their subqueries use the
 * aliases A0, S0 and S1, so a caller's alias must differ from these, or its columns would bind to
 * the inner table.
 */
#include "CompensableRows.h"

#include "AppContext.h"
#include "platform/db/Connection.h"

namespace shared {

namespace {

QString prefix(const QString& alias) { return alias.isEmpty() ? QString() : alias + QLatin1Char('.'); }

}  // namespace

QString slashingCopyRows(const QString& alias) {
    // Either field is enough to mark a slashing row. allocationRows is the exact negation, so a
    // row falls under one of the two and never both; change them together.
    return QStringLiteral("(%1RefNum IS NOT NULL OR %1SlashedDate IS NOT NULL)").arg(prefix(alias));
}

QString allocationRows(const QString& alias) {
    return QStringLiteral("(%1RefNum IS NULL AND %1SlashedDate IS NULL)").arg(prefix(alias));
}

QString postedSlashingUser(const QString& idNum) {
    return QStringLiteral(
               "ifnull((SELECT coalesce(nullif(A0.SlashingUserID, ''), A0.UserID, '') FROM Medicare.tbMedActual "
               "A0 WHERE A0.IDNum = %1), '')")
        .arg(idNum);
}

QString standingSlashingUser(const QString& idNum, const QString& user) {
    // A true comparison sorts as 1, so DESC puts matches first: the posted user's rows, then those
    // of `user`, then the highest rowid. With rows of A and B, B posted and A asking, B is taken.
    // The test for a non-empty user keeps rows without a user from winning when nothing is posted.
    return QStringLiteral(
               "ifnull((SELECT ifnull(S0.UserID, '') FROM Medicare.Medic_Compensable S0 WHERE S0.IDNum = %1 "
               "ORDER BY ifnull(S0.UserID, '') <> '' AND ifnull(S0.UserID, '') = %3 DESC, "
               "ifnull(S0.UserID, '') = %2 DESC, S0.rowid DESC LIMIT 1), '')")
        .arg(idNum, user, postedSlashingUser(QStringLiteral("S0.IDNum")));
}

QString standingSlashingUserOf(db::Connection& c, const QString& idNum, const QString& user) {
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT ") + standingSlashingUser(QStringLiteral("?1"), QStringLiteral("?2")),
                {idNum.trimmed(), user.trimmed()}, "standingSlashingUser");
    return rs.isEmpty() ? QString() : rs.at(0, 0).toText();
}

QString standingSlashingRows(const QString& alias, const QString& idNum, const QString& user) {
    // This compares the user only; the caller's statement must restrict the claim itself.
    return QStringLiteral("ifnull(%1UserID, '') = %2").arg(prefix(alias), standingSlashingUser(idNum, user));
}

QString oneCopySlashingRows(const QString& alias, const QString& idNum) {
    // The highest rowid of each group is the row written last. A row without RefNum gets a key of
    // its own, such as "#5" for rowid 5, so such rows are never merged.
    return QStringLiteral(
               "%1rowid IN (SELECT max(S1.rowid) FROM Medicare.Medic_Compensable S1 WHERE S1.IDNum = %2 GROUP BY "
               "ifnull(S1.Code, ''), ifnull(S1.RevenueID, ''), ifnull(S1.Position, ''), ifnull(S1.RefNum, '#' || "
               "S1.rowid))")
        .arg(prefix(alias), idNum);
}

bool keepsOneCopy() { return app().settings.SlashingForm.trimmed() == QLatin1String("2"); }

QString oneCopyOr(const QString& alias, const QString& idNum, const QString& perUser) {
    // Both conditions stay in the statement, so that it takes the same values in every design.
    return QStringLiteral("(CASE WHEN %1 THEN (%2) ELSE (%3) END)")
        .arg(keepsOneCopy() ? QStringLiteral("1") : QStringLiteral("0"), oneCopySlashingRows(alias, idNum), perUser);
}

QString claimSlashingRows(const QString& alias, const QString& idNum, const QString& user) {
    return oneCopyOr(alias, idNum, standingSlashingRows(alias, idNum, user));
}

}  // namespace shared
