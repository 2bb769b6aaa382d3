#pragma once

// Which columns hold a payment, and how who files a claim is read, for the tests that watch what
// statements read.

#include <QRegularExpression>
#include <QString>

#include "platform/db/ClaimPeople.h"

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

// Whether a statement's text reads who files a claim ("Hosp Claim", the computation's isPTB) other
// than by its one reading (db::hospitalFilesClaimSql, over whatever row): it names the column once
// every occurrence of that reading is taken out of it.
inline bool readsWhoFilesOwnWay(const QString& statement) {
    if (!statement.contains(QLatin1String("isPTB"), Qt::CaseInsensitive)) return false;
    static const QRegularExpression rule = [] {
        const QString marker = QStringLiteral("ROWALIAS");
        QString pattern = QRegularExpression::escape(db::hospitalFilesClaimSql(marker));
        pattern.replace(marker, QStringLiteral(R"(\w+)"));
        return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
    }();
    return QString(statement).remove(rule).contains(QLatin1String("isPTB"), Qt::CaseInsensitive);
}

}  // namespace testing_support
