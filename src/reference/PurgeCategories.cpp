/*
 * Writes the SQL that sorts claims into purge categories by comparing the amount paid with the
 * amount claimed, and runs it for single claims. purgeCategoriesSql makes a subquery and
 * purgeListSql the condition that goes with it, which expects the aliases P for the patient row
 * and X for the subquery; onPurgeList joins the two.
 */
#include "PurgeCategories.h"

#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "shared/BillingLookups.h"

namespace reference {

// For a claim of 500000 centavos, 500000 paid gives 1, 600000 gives 2 and 300000 gives 3. The text
// of `only` goes into the SQL as it is, so it must be a condition on PC with its values left as
// parameters.
QString purgeCategoriesSql(const QString& only) {
    return QStringLiteral(
               "SELECT F.IDNum AS IDNum, CASE WHEN F.Paid > 0 AND F.Paid = F.Claim THEN 1 "
               "WHEN F.Paid > 0 AND F.Paid > F.Claim THEN 2 WHEN F.Paid > 0 THEN 3 "
               "WHEN F.Returned AND F.Paid = 0 THEN 4 ELSE 0 END AS Category "
               "FROM (SELECT PC.IDNum AS IDNum, %4 AS Returned, %1 AS Claim, %2 AS "
               "Paid "
               "FROM Medicare.tbMedPatient PC WHERE %3) F")
        .arg(shared::claimAmountCentavosSql(QStringLiteral("PC")),
             shared::claimPaidCentavosSql(QStringLiteral("PC")), only,
             // Returned as the returned-claims list reads a return: a claim filed again since waits
             // for the insurer, and is on no list to be purged until it is paid.
             db::claimAwaitsRefilingSql(QStringLiteral("PC")));
}

QString refiledUnpaidSql(const QString& header) {
    return QStringLiteral("(ifnull(%1.TagRefiled, 0) = 1 AND NOT %2 AND %3 = 0)")
        .arg(header, db::claimAwaitsRefilingSql(header), shared::claimPaidCentavosSql(header));
}

bool refiledUnpaid(db::Connection& c, const QString& idNum) {
    return !c.query(QStringLiteral("SELECT 1 FROM Medicare.tbMedPatient PC WHERE PC.IDNum = ? AND %1")
                        .arg(refiledUnpaidSql(QStringLiteral("PC"))),
                    {idNum.trimmed()}, QStringLiteral("refiledUnpaid"))
                .isEmpty();
}

// Type 5 goes by the ForPurging flag and needs no category. A type outside 1 to 5 tests 0, so its
// list is empty.
QString purgeListSql(int purgeType) {
    const QString test = purgeType == 5 ? QStringLiteral("trim(ifnull(P.ForPurging, '')) = '1'")
                         : purgeType >= 1 && purgeType <= 4 ? QStringLiteral("X.Category = %1").arg(purgeType)
                                                            : QStringLiteral("0");
    return QStringLiteral("(%1 AND NOT %2)").arg(test, refiledUnpaidSql(QStringLiteral("P")));
}

// The numbered ?1 lets one bound value serve both the subquery and the outer query. The LEFT JOIN
// keeps patients without a category row, which type 5 does not need.
bool onPurgeList(db::Connection& c, const QString& idNum, int purgeType) {
    return !c.query(
                 QStringLiteral("SELECT 1 FROM Medicare.tbMedPatient P LEFT JOIN (%1) X ON X.IDNum = P.IDNum "
                                "WHERE P.IDNum = ?1 AND %2")
                     .arg(purgeCategoriesSql(QStringLiteral("PC.IDNum = ?1")), purgeListSql(purgeType)),
                 {idNum.trimmed()}, QStringLiteral("onPurgeList"))
                .isEmpty();
}

// The cast relies on PurgeCategory having the same numbers as the CASE in purgeCategoriesSql. An
// unknown claim gives None.
PurgeCategory purgeCategory(db::Connection& c, const QString& idNum) {
    const db::Recordset rs = c.query(purgeCategoriesSql(QStringLiteral("PC.IDNum = ?")), {idNum.trimmed()},
                                     QStringLiteral("purgeCategory"));
    return rs.isEmpty() ? PurgeCategory::None : static_cast<PurgeCategory>(rs.at(0, 1).toInt());
}

}  // namespace reference
