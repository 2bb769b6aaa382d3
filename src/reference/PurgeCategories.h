#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace reference {

// The purge's categories that judge a claim by what it was paid, numbered as the purge window asks
// for them. A claim is judged as every list judges it: its one amount against its one paid figure
// (shared/BillingLookups.h, claimAmountCentavosSql and claimPaidCentavosSql), so that a case-rate
// claim whose doctors' case-rate fees are still owed is under-paid here too.
enum class PurgeCategory {
    None = 0,         // not paid, and not returned unpaid
    FullyPaid = 1,    // paid its amount exactly
    Refundable = 2,   // paid more than its amount
    UnderPaid = 3,    // paid something, less than its amount
    Disapproved = 4,  // returned to the hospital, not filed again since, and never paid
};

// Each claim header's category, as a statement's FROM item with the columns IDNum and Category
// (the number above); `only` is a condition over the header aliased PC ("1" for every claim).
QString purgeCategoriesSql(const QString& only = QStringLiteral("1"));

// One claim's category, whatever its dates; None for a claim not on file.
PurgeCategory purgeCategory(db::Connection& c, const QString& idNum);

// Whether a claim header aliased P, its category aliased X (a row of purgeCategoriesSql joined on
// its IDNum), belongs to purge list `purgeType`: 1 to 4 a category above, 5 the claims marked for
// purging; a claim refiled and unpaid belongs to none. The one rule the lists read and the purge
// judges again.
QString purgeListSql(int purgeType);
// The same for one claim on file, whatever its dates.
bool onPurgeList(db::Connection& c, const QString& idNum, int purgeType);

// Whether a claim refiled since its latest return waits for the insurer, unpaid, as SQL over the
// claim header aliased `header`: no purge takes it, and no purge list offers it, until it is paid.
QString refiledUnpaidSql(const QString& header);
// The same for one claim on file.
bool refiledUnpaid(db::Connection& c, const QString& idNum);

}  // namespace reference
