#pragma once

// The clerk's steps in a case-rate window that the named cases of the walks repeat: the claim
// opened, saved and closed, the credit memo ticked and taken back. Each says whether it went as
// the case needs, so that a case asserts it and stops where it did not.

#include "../CaseRateWalks.h"

namespace case_rate_orders {

// The claim opened in its window.
inline ::testing::AssertionResult opened(Sut& s, const Claim& claim) {
    s.open(claim);
    if (!s.window) return ::testing::AssertionFailure() << claim.idNum.toStdString() << " not opened";
    return ::testing::AssertionSuccess();
}

// Saved as the clerk saves it (saveAsClerk) and closed; where it was not saved, what the clerk
// was told, and the window left open.
inline ::testing::AssertionResult savedAndClosed(Sut& s) {
    if (!saveAsClerk(s)) return ::testing::AssertionFailure() << s.clerk.told.join(u'|').toStdString();
    s.close();
    return ::testing::AssertionSuccess();
}

// Credit Memo ticked and given its number: whether it stands ticked (the number typed only then).
inline bool tickMemo(Sut& s, const QString& number = QStringLiteral("CM-PROP")) {
    s.window->creditMemo()->click();
    if (!s.window->creditMemo()->isChecked()) return false;
    s.window->creditMemoNumber()->setText(number);
    return true;
}

// Credit Memo, standing ticked, taken back: whether it stood ticked and stands unticked.
inline bool untickMemo(Sut& s) {
    if (!s.window->creditMemo()->isChecked()) return false;
    s.window->creditMemo()->click();
    return !s.window->creditMemo()->isChecked();
}

// The fee a clerk types for the claim's first doctor before he ticks the memo (a tenth of the
// doctor's bill, to the peso), and the case rate and its code the claim stood under then.
struct FeeBeforeMemo {
    QString first, code;
    int row = 0;
    double typed = 0;
};

// Types the first doctor's fee of FeeBeforeMemo into the open window's doctors' grid.
inline ::testing::AssertionResult typeFeeBeforeMemo(Sut& s, FeeBeforeMemo& fee) {
    fee.first = s.window->ids(0)->currentText().trimmed();
    fee.code = s.window->codes()[0];
    ui::EntryGrid* g = s.window->doctors();
    const std::vector<int> rows = doctorRows(g);
    if (rows.empty()) return ::testing::AssertionFailure() << "no doctor's row";
    fee.row = rows[0];
    fee.typed = std::round(cellAmount(g->TextMatrix(fee.row, 2))) / 10.0;
    typeIntoCell(g, fee.row, 3, QString::number(fee.typed, 'f', 2), s.window->outside());
    return ::testing::AssertionSuccess();
}

}  // namespace case_rate_orders
