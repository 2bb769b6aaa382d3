#pragma once

#include <QDateTime>
#include <QString>

#include "ClaimTree.h"

namespace hospital {

class ClaimRecord;

// One insurer payment of the claim: its OR, date, net amount (what it drew on the receipt, the
// split less the tax, at every site: at ZEK the stored amount holds the tax) and order among the
// claim's payments under that OR.
struct ClaimPayment {
    QString ORNumber;
    QDateTime DatePaid;
    double Amount = 0;
    int PaymentOrder = 0;
};

class ClaimPaymentList : public ClaimList<ClaimPayment> {
  public:
    void append(ClaimPayment payment) { insertAt(Count() + 1, std::move(payment)); }
};

// The claim's insurer payments, read by ClaimRecord::Load.
class ClaimPayments {
  public:
    explicit ClaimPayments(ClaimRecord& owner) : owner_(owner) {}
    ClaimPayments& operator=(const ClaimPayments& other) {
        TotalPaid = other.TotalPaid;
        Items = other.Items;
        return *this;
    }

    // What the insurer paid on the claim, summed to the centavo: the payments with their tax (at
    // site ZEK, whose payments hold their tax, the payments alone).
    double TotalPaid = 0;
    // The payments by date, then OR, then order.
    ClaimPaymentList Items;

    // Stores a new payment of the claim (no tax, no split) under the next order of the claim's
    // payments under that OR and answers that order. The amount is stored to the centavo.
    int AddPayment(const QString& idNum, double amount, const QDateTime& datePaid, const QString& orNumber,
                   const QString& employeeCode);

    // Reads the claim's payments; empties them for a claim without any.
    void Load(const QString& idNum);
    void Clear() {
        TotalPaid = 0;
        Items.Clear();
    }

  private:
    ClaimRecord& owner_;
};

}  // namespace hospital
