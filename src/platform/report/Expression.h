#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace report {

// What an expression reads while it is evaluated.
class EvalContext {
  public:
    virtual ~EvalContext() = default;
    virtual QVariant field(const QString& name) = 0;      // {Column} or {Table.Column}
    virtual QVariant parameter(const QString& name) = 0;  // {?Name}
    virtual QVariant formula(const QString& name) = 0;    // {@Name}
    virtual QVariant special(const QString& name) = 0;    // PageNumber, PrintDate, HeaderName, ...
    // A total a formula takes (Sum({Amount}) ...), by the index its template gave it.
    virtual QVariant summary(int index) {
        (void)index;
        return {};
    }
};

// A fault in an expression's text: where (0-based offset) and what.
class ExprError : public std::runtime_error {
  public:
    ExprError(const QString& message, int position)
        : std::runtime_error(message.toStdString()), message_(message), position_(position) {}
    QString message() const { return message_; }
    int position() const { return position_; }

  private:
    QString message_;
    int position_;
};

// A parsed formula of the templates' small expression language (see docs/report-templates.md):
// numbers, texts, dates, fields, parameters, other formulas, arithmetic, "&" concatenation,
// comparisons, and/or/not, if-then-else and a few functions. Nothing else can run.
class Expr {
  public:
    virtual ~Expr() = default;
    virtual QVariant eval(EvalContext& context) const = 0;

    // Where a formula may total records (a formula object of a band): given the function's name
    // ("sum", "count", "min", "max", "average") and what it totals, answers the index of the total.
    using SummaryHook = std::function<int(const QString& function, std::shared_ptr<const Expr> of)>;

    // Throws ExprError.
    static std::shared_ptr<const Expr> parse(const QString& text, const SummaryHook& summaries = {});
    // The special field names an expression may read without braces.
    static bool isSpecialName(const QString& name);
    // True when the expression reads TotalPageCount (it can only be drawn once every page is known).
    virtual bool readsTotalPages() const { return false; }
    // Every {Column} it reads, and every {?Parameter} (named with its "?").
    virtual void fields(std::vector<QString>& out) const { (void)out; }
};

// Conversions every part of the engine reads values with.
double toNumber(const QVariant& value);
QString toText(const QVariant& value);
bool toBool(const QVariant& value);
bool isNumeric(const QVariant& value);
// Orders two values: numbers by value, dates by time, texts without regard to case; null first.
int compareValues(const QVariant& a, const QVariant& b);

}  // namespace report
