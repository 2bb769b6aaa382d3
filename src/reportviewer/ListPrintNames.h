#pragma once

#include <QString>

// The names the claim-status lists print under. Where one template prints several lists, each
// print is named after the list it holds, as the list's heading names it, so that a folder of
// prints tells them apart ("Underpaid Claims-1.pdf", "Unpaid Accounts-1.pdf").
namespace reportviewer {

// The payment-status lists of the payment-status work table, by report type: 1 underpaid,
// 2 overpaid, 3 fully paid, 4 unpaid claims; any other type the whole payment status.
QString paymentStatusListName(int reportType);

// The lists of the payment reports by patient type, by report type: 1 to 4 the receivable status
// (unpaid, underpaid, fully paid, overpaid accounts); 5 to 13 the insurer-payment status
// (underpaid, overpaid, fully paid claims; of every account, of individual accounts, of company
// accounts).
QString accountStatusListName(int reportType);

}  // namespace reportviewer
