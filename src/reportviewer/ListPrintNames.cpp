/*
 * Maps report types to the names their prints carry, with a general name for types outside the
 * known ranges. The two functions number their lists differently: type 1 is underpaid in the first
 * and unpaid in the second.
 */
#include "ListPrintNames.h"

namespace reportviewer {

QString paymentStatusListName(int reportType) {
    static const char* const lists[] = {"Underpaid Claims", "Overpaid Claims", "Fully Paid Claims",
                                        "Unpaid Claims"};
    return reportType >= 1 && reportType <= 4 ? QString::fromLatin1(lists[reportType - 1])
                                              : QStringLiteral("Payment Status of Claims");
}

QString accountStatusListName(int reportType) {
    static const char* const accounts[] = {"Unpaid Accounts", "Underpaid Accounts", "Fully Paid Accounts",
                                           "Overpaid Accounts"};
    if (reportType >= 1 && reportType <= 4) return QString::fromLatin1(accounts[reportType - 1]);
    if (reportType < 5 || reportType > 13) return QStringLiteral("Receivable Status");
    static const char* const statuses[] = {"Underpaid Claims", "Overpaid Claims", "Fully Paid Claims"};
    // Types 5 to 13 run in threes: the quotient picks the account kind, the remainder the status.
    // Type 9 gives 1 and 1, "Overpaid Claims by Individual Account".
    const int kind = (reportType - 5) / 3;  // 0 every account, 1 individual, 2 company
    static const char* const of[] = {"", " by Individual Account", " by Company Account"};
    return QString::fromLatin1(statuses[(reportType - 5) % 3]) + QString::fromLatin1(of[kind]);
}

}  // namespace reportviewer
