#include "Value.h"

#include <cmath>
#include <limits>

#include "DbError.h"
#include "Overloaded.h"

namespace db {

namespace {

QString numberText(double d) {
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
        return QString::number(static_cast<std::int64_t>(d));
    return QString::number(d, 'g', 15);
}

double parseNumber(const QString& raw) {
    QString text = raw.trimmed();
    if (text.isEmpty()) return 0.0;
    text.remove(QLatin1Char(','));
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok) throw ConversionError(QStringLiteral("\"%1\" is not a number").arg(raw));
    return d;
}

}  // namespace

Value::Value(const QDateTime& v) {
    if (v.isValid()) v_ = isoDateTime(v);
}

Value::Value(const QDate& v) {
    if (v.isValid()) v_ = isoDateTime(QDateTime(v, QTime(0, 0)));
}

QString Value::toText() const {
    return std::visit(Overloaded{[](std::monostate) { return QString(); },
                                 [](std::int64_t i) { return QString::number(i); },
                                 [](double d) { return numberText(d); }, [](const QString& s) { return s; },
                                 [](const QByteArray& b) { return QString::fromUtf8(b); }},
                      v_);
}

double Value::toDouble() const {
    return std::visit(
        Overloaded{[](std::monostate) { return 0.0; }, [](std::int64_t i) { return static_cast<double>(i); },
                   [](double d) { return d; }, [](const QString& s) { return parseNumber(s); },
                   [](const QByteArray&) -> double {
                       throw ConversionError(QStringLiteral("A blob is not a number"));
                   }},
        v_);
}

std::int64_t Value::toInt64() const {
    if (isInteger()) return std::get<std::int64_t>(v_);
    const double d = std::round(toDouble());
    // 2^63 is exactly representable; anything at or beyond it (or not a number) does not fit.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
        throw ConversionError(QStringLiteral("%1 is too large for a whole number").arg(toText()));
    return static_cast<std::int64_t>(d);
}

namespace {
template <class T>
T narrowed(const Value& v, std::int64_t n, const char* type) {
    if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max())
        throw ConversionError(QStringLiteral("%1 does not fit a %2 (%3 to %4)")
                                  .arg(v.toText(), QLatin1String(type))
                                  .arg(std::numeric_limits<T>::min())
                                  .arg(std::numeric_limits<T>::max()));
    return static_cast<T>(n);
}
}  // namespace

int Value::toInt() const { return narrowed<int>(*this, toInt64(), "whole number"); }

short Value::toShort() const { return narrowed<short>(*this, toInt64(), "small whole number"); }

bool Value::toBool() const {
    if (isText()) {
        const QString s = std::get<QString>(v_).trimmed();
        if (s.isEmpty() || s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        try {
            return parseNumber(s) != 0.0;
        } catch (const ConversionError&) {
            throw ConversionError(QStringLiteral("\"%1\" is not a Boolean").arg(s));
        }
    }
    return toDouble() != 0.0;
}

QDateTime Value::toDateTime() const {
    if (isNull()) return {};
    if (isText()) {
        const QString& s = std::get<QString>(v_);
        if (s.trimmed().isEmpty()) return {};
        const QDateTime dt = parseDateTime(s);
        if (!dt.isValid()) throw ConversionError(QStringLiteral("\"%1\" is not a date").arg(s));
        return dt;
    }
    throw ConversionError(QStringLiteral("%1 is not a date").arg(toText()));
}

QByteArray Value::toBlob() const {
    if (isBlob()) return std::get<QByteArray>(v_);
    return toText().toUtf8();
}

QString Value::debugText() const {
    if (secret_) return QStringLiteral("***");
    if (isNull()) return QStringLiteral("NULL");
    if (isText()) return QLatin1Char('\'') + std::get<QString>(v_) + QLatin1Char('\'');
    if (isBlob()) return QStringLiteral("<blob %1 bytes>").arg(std::get<QByteArray>(v_).size());
    return toText();
}

QString isoDateTime(const QDateTime& dt) { return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QDateTime parseDateTime(const QString& raw) {
    const QString text = raw.trimmed();
    static const char* const formats[] = {
        "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm",
        "yyyy-MM-ddTHH:mm:ss",     "yyyy-MM-dd",          "MM/dd/yyyy HH:mm:ss",
        "MM/dd/yyyy hh:mm:ss AP",  "MM/dd/yyyy",          "M/d/yyyy",
        "M/d/yyyy H:mm:ss",
    };
    for (const char* f : formats) {
        QDateTime dt = QDateTime::fromString(text, QLatin1String(f));
        if (dt.isValid()) return dt;
        const QDate d = QDate::fromString(text, QLatin1String(f));
        if (d.isValid()) return QDateTime(d, QTime(0, 0));
    }
    // Fractions of other lengths than milliseconds ("...:05.1234567").
    const int dot = text.lastIndexOf(QLatin1Char('.'));
    if (dot > 10) {
        QDateTime dt = QDateTime::fromString(text.left(dot), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (dt.isValid()) {
            const QString frac = (text.mid(dot + 1) + QStringLiteral("000")).left(3);
            bool ok = false;
            const int ms = frac.toInt(&ok);
            if (ok) return dt.addMSecs(ms);
        }
    }
    return {};
}

}  // namespace db
