#pragma once

#include <QString>
#include <QVariant>

namespace report {

enum class ParameterType { Text, Number, Boolean, Date };

// One parameter a template declares. A field that is given no value reads its declared default,
// or the empty value of its type when it declares none.
class ParameterField {
  public:
    ParameterField(const QString& name, ParameterType type, const QVariant& defaultValue,
                   const QString& file = {});

    // The name as the template declares it ("@strIDNum").
    QString ParameterFieldName() const { return name_; }
    ParameterType type() const { return type_; }
    QVariant defaultValue() const { return default_; }

    // Gives the field its value (text, Boolean, number or date), converted to the declared type;
    // a later call replaces an earlier one. A number from text is its leading numeric value
    // ("12abc" -> 12, "" -> 0). Throws ReportError for a date that cannot be read.
    void AddCurrentValue(const QVariant& value);
    bool hasCurrentValue() const { return has_; }
    QVariant currentValue() const { return current_; }
    void clearCurrentValue();
    // The value the report uses: the current value, else the default, else the type's empty value.
    QVariant value() const;

    // Converts a value to a parameter type as AddCurrentValue does; throws ReportError.
    static QVariant convert(const QVariant& value, ParameterType type, const QString& name,
                            const QString& file = {});
    static QString typeName(ParameterType type);

  private:
    QString name_;
    ParameterType type_;
    QVariant default_;
    QVariant current_;
    bool has_ = false;
    QString file_;
};

}  // namespace report
