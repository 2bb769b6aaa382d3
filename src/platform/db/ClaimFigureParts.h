#pragma once

// Two parts of a claim's figures that readers print beside them, defined with the one rule of
// ClaimPeople.h (ClaimPeople.cpp): what a direct filer asks, which a claim's amount reads, and the
// refund a claim's balance counts.

#include <QString>

namespace db {

// What a direct filer asks the insurer for its stay, in whole centavos, by the SQL of its
// admission number: the hospital-claim lines a to e its clerk typed (what its Form II totals), not
// its actual charges, which hold what the patient pays himself. NULL where it keeps no charges.
// A claim's amount (hospitalClaimCentavosSql) and its payment list read a direct filer by this.
QString directFilerClaimCentavosSql(const QString& idNum);

// The refund a claim's balance counts (nothing on a claim not paid over its amount), in whole
// centavos, from the SQL of its amount, paid figure and refund: a summary that prints a balance
// beside the amount and the payments prints this too, so that each row foots (amount less payments
// plus the refund counted is the balance). The same of a claim header aliased `header` and of a
// removed claim by its admission number, read as claimBalanceOfClaimSql and removedClaimBalanceSql
// read them.
QString claimRefundCountedCentavosSql(const QString& claim, const QString& paid, const QString& refunded);
QString claimRefundCountedOfClaimSql(const QString& header, const QString& claim, const QString& paid);
QString removedClaimRefundCountedSql(const QString& idNum, const QString& claim, const QString& paid);

}  // namespace db
