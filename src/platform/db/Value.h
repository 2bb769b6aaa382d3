#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

namespace db {

struct Null {};

// One stored value: null, integer, real, text or blob. Null is kept apart from empty text.
// The to...() conversions read a null as the zero value of the type (empty text, 0, False, no
// date) and throw ConversionError for a value that cannot be read as that type.
class Value {
  public:
    Value() = default;
    Value(Null) {}
    Value(int v) : v_(static_cast<std::int64_t>(v)) {}
    Value(long v) : v_(static_cast<std::int64_t>(v)) {}
    Value(long long v) : v_(static_cast<std::int64_t>(v)) {}
    Value(bool v) : v_(static_cast<std::int64_t>(v ? 1 : 0)) {}
    Value(double v) : v_(v) {}
    Value(const QString& v) : v_(v) {}
    Value(const char* v) : v_(QString::fromUtf8(v)) {}
    Value(const QByteArray& v) : v_(v) {}
    // Dates are stored as ISO text with whole seconds; a date alone is midnight of that day.
    Value(const QDateTime& v);
    Value(const QDate& v);

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(v_); }
    bool isReal() const { return std::holds_alternative<double>(v_); }
    bool isText() const { return std::holds_alternative<QString>(v_); }
    bool isBlob() const { return std::holds_alternative<QByteArray>(v_); }

    QString toText() const;
    double toDouble() const;
    std::int64_t toInt64() const;
    // A whole number that does not fit the type asked for throws ConversionError; it never wraps.
    int toInt() const;
    short toShort() const;
    bool toBool() const;
    QDateTime toDateTime() const;  // invalid QDateTime for null or empty text
    QDate toDate() const;          // the date alone, read without a time zone
    QByteArray toBlob() const;

    // Text for traces and messages: NULL, numbers, quoted text; a secret value as *** only.
    QString debugText() const;

    // A secret (a password, scrambled or not) is bound like any value but never shown in a trace.
    bool isSecret() const { return secret_; }
    static Value secret(Value v) {
        v.secret_ = true;
        return v;
    }

    bool operator==(const Value& other) const { return v_ == other.v_; }

  private:
    friend class Statement;
    std::variant<std::monostate, std::int64_t, double, QString, QByteArray> v_;
    bool secret_ = false;
};

// The value marked as secret: what the statement trace shows of it is "***".
inline Value secret(Value v) { return Value::secret(std::move(v)); }

using Params = std::vector<Value>;

// The stored form of a date-time: "yyyy-MM-dd HH:mm:ss".
QString isoDateTime(const QDateTime& dt);
// Reads the date-time forms this program stores or receives: ISO with or without time and
// fraction, "MM/dd/yyyy" with or without time. Invalid QDateTime when the text is none of them.
QDateTime parseDateTime(const QString& text);
// A value as a date and time; invalid for null, empty text or a text that is no date, where
// toDateTime() would throw.
QDateTime dateTimeOrInvalid(const Value& v);
// The day of the same forms, without building a local date-time (which asks the system for the
// time zone): what lists that show days read. Invalid QDate when the text is none of them.
QDate parseDate(const QString& text);

}  // namespace db
