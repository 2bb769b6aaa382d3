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

QDate Value::toDate() const {
    if (isNull()) return {};
    if (isText()) {
        const QString& s = std::get<QString>(v_);
        if (s.trimmed().isEmpty()) return {};
        const QDate d = parseDate(s);
        if (!d.isValid()) throw ConversionError(QStringLiteral("\"%1\" is not a date").arg(s));
        return d;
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

namespace {

// Reads n digits at pos; -1 when any is not a digit.
int digits(QStringView s, qsizetype pos, qsizetype n) {
    if (pos + n > s.size()) return -1;
    int v = 0;
    for (qsizetype i = pos; i < pos + n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// Reads one or two digits at pos, moving pos past them; -1 when there is none.
int oneOrTwoDigits(QStringView s, qsizetype& pos) {
    const int first = digits(s, pos, 1);
    if (first < 0) return -1;
    ++pos;
    const int second = digits(s, pos, 1);
    if (second < 0) return first;
    ++pos;
    return first * 10 + second;
}

// The time after a date, from pos to the end: nothing (midnight), or a blank (or, for ISO, a "T"
// with whole seconds) and a time. ISO dates take "HH:mm", "HH:mm:ss" or "HH:mm:ss.f..." (any number
// of fraction digits, read to the millisecond); the other forms "H:mm:ss" with one or two hour
// digits. These are the forms the general parsers below accept, no more.
bool readTime(QStringView s, qsizetype pos, bool iso, QTime& time) {
    if (pos == s.size()) {
        time = QTime(0, 0);
        return true;
    }
    const bool t = iso && s[pos] == u'T';
    if (s[pos] != u' ' && !t) return false;
    qsizetype at = pos + 1;
    const int h = iso ? digits(s, at, 2) : oneOrTwoDigits(s, at);
    if (iso) at += 2;
    if (h < 0 || at >= s.size() || s[at] != u':') return false;
    const int mi = digits(s, at + 1, 2);
    if (mi < 0) return false;
    at += 3;
    int sec = 0;
    int ms = 0;
    if (at == s.size()) {
        if (!iso || t) return false;  // minutes alone only in the ISO form with a blank
    } else {
        if (s[at] != u':') return false;
        sec = digits(s, at + 1, 2);
        if (sec < 0) return false;
        at += 3;
        if (at < s.size()) {
            if (!iso || t || s[at] != u'.' || at + 1 == s.size()) return false;
            int scale = 100;
            for (qsizetype i = at + 1; i < s.size(); ++i) {
                const char16_t c = s[i].unicode();
                if (c < u'0' || c > u'9') return false;
                ms += (c - u'0') * scale;
                scale /= 10;
            }
        }
    }
    time = QTime(h, mi, sec, ms);
    return time.isValid();
}

// The forms this program stores and passes ("yyyy-MM-dd HH:mm:ss", with or without time or
// fraction, and "MM/dd/yyyy" with or without a 24-hour time), read by hand: Qt's text parsers
// cost tens of microseconds a call, which a list of thousands of rows feels.
bool parseStoredForm(QStringView s, QDate& date, QTime& time) {
    int y, m, d;
    qsizetype pos;
    const bool iso = s.size() >= 10 && s[4] == u'-' && s[7] == u'-';
    if (iso) {
        y = digits(s, 0, 4);
        m = digits(s, 5, 2);
        d = digits(s, 8, 2);
        pos = 10;
    } else {
        pos = 0;
        m = oneOrTwoDigits(s, pos);
        if (m < 0 || pos >= s.size() || s[pos] != u'/') return false;
        ++pos;
        d = oneOrTwoDigits(s, pos);
        if (d < 0 || pos >= s.size() || s[pos] != u'/') return false;
        y = digits(s, pos + 1, 4);
        pos += 5;
    }
    if (y < 0 || m < 0 || d < 0) return false;
    date = QDate(y, m, d);
    return date.isValid() && readTime(s, pos, iso, time);
}

}  // namespace

QDate parseDate(const QString& raw) {
    QDate date;
    QTime time;
    if (parseStoredForm(QStringView(raw).trimmed(), date, time)) return date;
    return parseDateTime(raw).date();
}

QDateTime parseDateTime(const QString& raw) {
    QDate date;
    QTime time;
    if (parseStoredForm(QStringView(raw).trimmed(), date, time)) {
        QDateTime fast(date, time);
        // A time that does not exist locally (skipped by a change to summer time) is left to
        // the general parsers, as before.
        if (fast.isValid()) return fast;
    }
    // Anything else: the forms other programs and older data hold, through Qt's parsers. No text
    // is no date in any of them: a blank is not handed to every parser in turn.
    const QString text = raw.trimmed();
    if (text.isEmpty()) return {};
    static const char* const formats[] = {
        "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm",
        "yyyy-MM-ddTHH:mm:ss",     "yyyy-MM-dd",          "MM/dd/yyyy HH:mm:ss",
        "MM/dd/yyyy hh:mm:ss AP",  "MM/dd/yyyy",          "M/d/yyyy",
        "M/d/yyyy H:mm:ss",        "M/d/yyyy h:mm:ss AP",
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

QDateTime dateTimeOrInvalid(const Value& v) {
    try {
        return v.toDateTime();
    } catch (const DbError&) {
        return {};
    }
}

}  // namespace db
