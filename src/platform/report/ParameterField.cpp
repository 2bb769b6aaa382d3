/*
 * Holds one report parameter and coerces whatever a caller supplies to its declared type. Values
 * enter through AddCurrentValue, which passes them to the static convert; value() then picks
 * between the stored result, the default and the type's empty value. Only date text that cannot be
 * read raises an error, while other unreadable input falls back to zero or false. The file name is
 * kept just to word that error.
 */
#include "ParameterField.h"

#include <QDateTime>
#include <QRegularExpression>

#include "DateValue.h"
#include "ReportError.h"
#include "platform/db/Value.h"

namespace report {

namespace {

// The leading numeric value of a text: "12.5abc" -> 12.5, "abc" and "" -> 0.
double leadingNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral(R"(^\s*[-+]?(\d[\d,]*)?(\.\d*)?([eE][-+]?\d+)?)"));
    const QRegularExpressionMatch m = number.match(text);
    QString digits = m.captured(0).trimmed();
    digits.remove(QLatin1Char(','));
    bool ok = false;
    const double v = digits.toDouble(&ok);
    return ok ? v : 0.0;
}

}  // namespace

ParameterField::ParameterField(const QString& name, ParameterType type, const QVariant& defaultValue,
                               const QString& file)
    : name_(name), type_(type), default_(defaultValue), file_(file) {}

QString ParameterField::typeName(ParameterType type) {
    switch (type) {
        case ParameterType::Text:
            return QStringLiteral("text");
        case ParameterType::Number:
            return QStringLiteral("number");
        case ParameterType::Boolean:
            return QStringLiteral("boolean");
        case ParameterType::Date:
            return QStringLiteral("date");
    }
    return {};
}

QVariant ParameterField::convert(const QVariant& value, ParameterType type, const QString& name,
                                 const QString& file) {
    const auto typeId = value.typeId();
    switch (type) {
        case ParameterType::Text:
            if (!value.isValid() || value.isNull()) return QString();
            // Tested before the general toString, which would give lower-case "true" and "false".
            if (typeId == QMetaType::Bool)
                return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
            if (typeId == QMetaType::QDate) return value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
            if (typeId == QMetaType::QDateTime)
                return value.toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
            return value.toString();
        case ParameterType::Number:
            if (!value.isValid() || value.isNull()) return 0.0;
            // True counts as -1 here, but the text "True" has no leading digits and gives 0.
            if (typeId == QMetaType::Bool) return value.toBool() ? -1.0 : 0.0;
            if (typeId == QMetaType::QString) return leadingNumber(value.toString());
            return value.toDouble();
        case ParameterType::Boolean: {
            if (!value.isValid() || value.isNull()) return false;
            if (typeId == QMetaType::QString) {
                const QString t = value.toString().trimmed();
                if (t.isEmpty()) return false;
                if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                    t.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
                    return true;
                if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ||
                    t.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0)
                    return false;
                // Other text is judged by its leading number: "-1" and "12abc" are true, "0.0" and
                // "abc" are false.
                return leadingNumber(t) != 0.0;
            }
            if (typeId == QMetaType::Bool) return value.toBool();
            return value.toDouble() != 0.0;
        }
        case ParameterType::Date: {
            if (!value.isValid() || value.isNull()) return QVariant();
            // An invalid date-time becomes the empty value, where unreadable text throws.
            if (typeId == QMetaType::QDateTime)
                return value.toDateTime().isValid() ? QVariant(naiveDateTime(value.toDateTime()))
                                                    : QVariant();
            if (typeId == QMetaType::QDate) return naiveDateTime(value.toDate());
            // Any remaining type is read through its text form; blank text means no date and is
            // not an error.
            const QString t = value.toString().trimmed();
            if (t.isEmpty()) return QVariant();
            const QDateTime dt = parseDateText(t);
            if (!dt.isValid())
                throw ReportError(QStringLiteral("%1: the parameter %2 expects a date; \"%3\" is not one.")
                                      .arg(file.isEmpty() ? QStringLiteral("report") : file, name, t),
                                  file);
            return dt;
        }
    }
    return value;
}

void ParameterField::AddCurrentValue(const QVariant& value) {
    // Converting comes first: if it throws, the earlier value and has_ stay as they were.
    current_ = convert(value, type_, name_, file_);
    has_ = true;
}

void ParameterField::clearCurrentValue() {
    current_ = QVariant();
    has_ = false;
}

QVariant ParameterField::value() const {
    // has_ decides, not the validity of current_: a date field given "" holds an invalid value,
    // and that still overrides the default.
    if (has_) return current_;
    // The default is returned as it was declared, without passing through convert.
    if (default_.isValid()) return default_;
    return convert(QVariant(), type_, name_, file_);
}

}  // namespace report
