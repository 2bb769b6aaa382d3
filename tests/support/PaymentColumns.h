#pragma once

// Which columns hold a payment, for the tests that watch what statements read.

#include <QString>

namespace testing_support {

// Whether a column is a payment's: an insurer posting's, kept or live, or a doctor's fee paid.
inline bool paymentColumn(const QString& table, const QString& column) {
    if (table.compare(QLatin1String("tbMedPayment"), Qt::CaseInsensitive) == 0 ||
        table.compare(QLatin1String("tbMedPurgedPayment"), Qt::CaseInsensitive) == 0)
        return true;
    if (table.compare(QLatin1String("tbMedDoctors"), Qt::CaseInsensitive) != 0) return false;
    for (const char* c : {"Payment", "WTax", "Net", "DatePaid"})
        if (column.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace testing_support
