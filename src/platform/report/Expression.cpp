/*
 * Parses formula text into a tree of nodes and evaluates it against an EvalContext, with QVariant
 * as the one value type. Expr::parse runs a recursive-descent Parser whose methods call one
 * another from the loosest operator to the tightest, each returning a node that shares ownership
 * of its operands. Evaluation starts at the root: references and totals ask the context, while
 * operators and functions use the conversions defined first. Those turn null or unreadable input
 * into zero, false or empty text instead of failing. Errors are thrown as ExprError with a
 * position in the text.
 */
#include "Expression.h"

#include <QDateTime>
#include <QHash>
#include <cmath>

#include "DateValue.h"
#include "Formatting.h"
#include "platform/db/Value.h"

namespace report {

// ---- Values ------------------------------------------------------------------------------

bool isNumeric(const QVariant& v) {
    // Bool does not count as a number here. compareValues admits it separately, while Binary's Add
    // joins a Bool as text.
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
            return true;
        default:
            return false;
    }
}

static bool isDate(const QVariant& v) {
    return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate;
}

// Text is read as a stored date; a number is no date. The result is invalid when there is no date,
// so callers check isValid or accept what an invalid date-time gives them.
static QDateTime toDateTime(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return naiveDateTime(v.toDateTime());
    if (v.typeId() == QMetaType::QDate) return naiveDateTime(v.toDate());
    if (v.typeId() == QMetaType::QString) return parseDateText(v.toString());
    return {};
}

// Null and text that is no number count as 0. Commas are dropped wherever they stand, so "1,234.5"
// gives 1234.5 and "1,5" gives 15.
double toNumber(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return 0.0;
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? 1.0 : 0.0;
    if (v.typeId() == QMetaType::QString) {
        QString t = v.toString().trimmed();
        t.remove(QLatin1Char(','));
        bool ok = false;
        const double d = t.toDouble(&ok);
        return ok ? d : 0.0;
    }
    return v.toDouble();
}

QString toText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (isDate(v)) return formatValue(v, {});
    if (isNumeric(v)) return formatValue(v, {});
    return v.toString();
}

// Text other than true, false or blank goes through toNumber, so "2" is true while "0" and "yes"
// are false.
bool toBool(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return false;
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || t.isEmpty()) return false;
        return toNumber(v) != 0.0;
    }
    return toNumber(v) != 0.0;
}

// Only the sign of the result counts, since the text comparison need not return exactly 1 or -1.
// Null sorts before everything else and equals only null, so a null field is not equal to an empty
// text.
int compareValues(const QVariant& a, const QVariant& b) {
    const bool an = !a.isValid() || a.isNull(), bn = !b.isValid() || b.isNull();
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    // Bools compare as 1 and 0, so true equals 1. A number against text is not converted; both end
    // up in the text comparison.
    if ((isNumeric(a) || a.typeId() == QMetaType::Bool) && (isNumeric(b) || b.typeId() == QMetaType::Bool)) {
        const double x = toNumber(a), y = toNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // One date is enough to try both sides as dates, which lets a date field be compared with the
    // text "2014-03-05". If the other side cannot be read as a date, both are compared as text.
    if (isDate(a) || isDate(b)) {
        const QDateTime x = toDateTime(a), y = toDateTime(b);
        if (x.isValid() && y.isValid()) return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(toText(a), toText(b), Qt::CaseInsensitive);
}

namespace {

// ---- Syntax tree ----------------------------------------------------------------------------

[[noreturn]] void evalError(const QString& message, int pos) { throw ExprError(message, pos); }

class Literal : public Expr {
  public:
    explicit Literal(QVariant v) : v_(std::move(v)) {}
    QVariant eval(EvalContext&) const override { return v_; }

  private:
    QVariant v_;
};

class Reference : public Expr {
  public:
    enum Kind { Field, Parameter, Formula, Special };
    Reference(Kind kind, QString name) : kind_(kind), name_(std::move(name)) {}
    QVariant eval(EvalContext& c) const override {
        switch (kind_) {
            case Field:
                return c.field(name_);
            case Parameter:
                return c.parameter(name_);
            case Formula:
                return c.formula(name_);
            case Special:
                return c.special(name_);
        }
        return {};
    }
    // Looks at this reference alone: a page total used inside a formula that is named here does
    // not show in the result.
    bool readsTotalPages() const override {
        return kind_ == Special && name_.compare(QLatin1String("TotalPageCount"), Qt::CaseInsensitive) == 0;
    }
    // A parameter is listed as "?Name", which keeps it apart from a field of the same name.
    // Formulas and specials add nothing, and repeated references are listed repeatedly.
    void fields(std::vector<QString>& out) const override {
        if (kind_ == Field) out.push_back(name_);
        if (kind_ == Parameter) out.push_back(QLatin1Char('?') + name_);
    }

  private:
    Kind kind_;
    QString name_;
};

class Unary : public Expr {
  public:
    Unary(QChar op, std::shared_ptr<const Expr> e) : op_(op), e_(std::move(e)) {}
    QVariant eval(EvalContext& c) const override {
        const QVariant v = e_->eval(c);
        // Null reads as false, so its negation is true. The minus sign, in contrast, keeps null as
        // null instead of turning it into 0.
        if (op_ == QLatin1Char('!')) return !toBool(v);
        if (!v.isValid() || v.isNull()) return v;
        return -toNumber(v);
    }
    bool readsTotalPages() const override { return e_->readsTotalPages(); }
    void fields(std::vector<QString>& out) const override { e_->fields(out); }

  private:
    QChar op_;
    std::shared_ptr<const Expr> e_;
};

class Binary : public Expr {
  public:
    enum Op { Add, Sub, Mul, Div, Concat, Eq, Ne, Lt, Le, Gt, Ge, And, Or };
    Binary(Op op, std::shared_ptr<const Expr> l, std::shared_ptr<const Expr> r, int pos)
        : op_(op), l_(std::move(l)), r_(std::move(r)), pos_(pos) {}

    QVariant eval(EvalContext& c) const override {
        // And and Or must be handled before both operands are evaluated: the right side is skipped
        // once the left decides. With {A} at 0, {A} <> 0 and 1 / {A} > 2 is false and does not
        // divide.
        if (op_ == And) return toBool(l_->eval(c)) && toBool(r_->eval(c));
        if (op_ == Or) return toBool(l_->eval(c)) || toBool(r_->eval(c));
        const QVariant a = l_->eval(c), b = r_->eval(c);
        switch (op_) {
            case Concat:
                return toText(a) + toText(b);
            case Add:
                // A date on the left moves by days: adding 1.5 adds 129600 seconds. Rounding puts
                // fractions of a day on whole seconds.
                if (isDate(a) && (isNumeric(b) || !b.isValid()))
                    return toDateTime(a).addSecs(static_cast<qint64>(std::llround(toNumber(b) * 86400)));
                // Null counts as 0 beside a number, and two nulls add up to 0. Other combinations
                // are joined as text, so "5" + 3 is a text, whereas "5" - 3 is the number 2.
                if ((isNumeric(a) || isNull(a)) && (isNumeric(b) || isNull(b)))
                    return toNumber(a) + toNumber(b);
                return toText(a) + toText(b);
            case Sub:
                // The difference is in days with a fraction: noon minus the midnight before it is
                // 43200 / 86400 = 0.5.
                if (isDate(a) && isDate(b)) return toDateTime(b).secsTo(toDateTime(a)) / 86400.0;
                if (isDate(a))
                    return toDateTime(a).addSecs(-static_cast<qint64>(std::llround(toNumber(b) * 86400)));
                return toNumber(a) - toNumber(b);
            case Mul:
                return toNumber(a) * toNumber(b);
            case Div: {
                // A null or unreadable divisor becomes 0 here and raises the same error as a
                // written zero. pos_ lies at the operator or just before it.
                const double d = toNumber(b);
                if (d == 0.0) evalError(QStringLiteral("Division by zero"), pos_);
                return toNumber(a) / d;
            }
            case Eq:
                return compareValues(a, b) == 0;
            case Ne:
                return compareValues(a, b) != 0;
            case Lt:
                return compareValues(a, b) < 0;
            case Le:
                return compareValues(a, b) <= 0;
            case Gt:
                return compareValues(a, b) > 0;
            case Ge:
                return compareValues(a, b) >= 0;
            default:
                return {};
        }
    }
    bool readsTotalPages() const override { return l_->readsTotalPages() || r_->readsTotalPages(); }
    void fields(std::vector<QString>& out) const override {
        l_->fields(out);
        r_->fields(out);
    }

  private:
    static bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }
    Op op_;
    std::shared_ptr<const Expr> l_, r_;
    int pos_;
};

// Evaluates only the chosen branch, so an error in the other one does not surface, yet both
// branches count for fields and readsTotalPages. e_ is null when the formula has no else; a false
// condition then gives an empty value.
class Conditional : public Expr {
  public:
    Conditional(std::shared_ptr<const Expr> c, std::shared_ptr<const Expr> t, std::shared_ptr<const Expr> e)
        : c_(std::move(c)), t_(std::move(t)), e_(std::move(e)) {}
    QVariant eval(EvalContext& c) const override {
        if (toBool(c_->eval(c))) return t_->eval(c);
        return e_ ? e_->eval(c) : QVariant();
    }
    bool readsTotalPages() const override {
        return c_->readsTotalPages() || t_->readsTotalPages() || (e_ && e_->readsTotalPages());
    }
    void fields(std::vector<QString>& out) const override {
        c_->fields(out);
        t_->fields(out);
        if (e_) e_->fields(out);
    }

  private:
    std::shared_ptr<const Expr> c_, t_, e_;
};

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3. For 1.005 with two decimals, scaled
// is 100.49999999999999; the nudge lifts it past 100.5, round gives 101 and the result is 1.01.
// The nudge takes the sign of the value, so negative numbers mirror positive ones.
double roundHalfAway(double v, int decimals) {
    const double f = std::pow(10.0, decimals);
    const double scaled = v * f;
    // Nudge by a tiny amount so that 2.675 (stored as 2.67499...) rounds as written.
    const double r = std::round(scaled + (scaled >= 0 ? 1e-9 : -1e-9));
    return r / f;
}

// A function receives values, not expressions: the arguments are all evaluated first, from left to
// right. Their number is checked while parsing, so the functions in the table index them without
// checking again.
class Call : public Expr {
  public:
    using Args = std::vector<std::shared_ptr<const Expr>>;
    using Fn = QVariant (*)(const std::vector<QVariant>&, int pos);
    Call(Fn fn, Args args, int pos) : fn_(fn), args_(std::move(args)), pos_(pos) {}
    QVariant eval(EvalContext& c) const override {
        std::vector<QVariant> values;
        values.reserve(args_.size());
        for (const auto& a : args_) values.push_back(a->eval(c));
        return fn_(values, pos_);
    }
    bool readsTotalPages() const override {
        for (const auto& a : args_)
            if (a->readsTotalPages()) return true;
        return false;
    }
    void fields(std::vector<QString>& out) const override {
        for (const auto& a : args_) a->fields(out);
    }

  private:
    Fn fn_;
    Args args_;
    int pos_;
};

// Separate from Call because only the chosen argument may be evaluated: with {A} at 0, IIf({A} =
// 0, 0, 1 / {A}) gives 0 instead of a division error. args_ must hold exactly three entries, which
// parseWord checks before building the node.
class IIf : public Expr {
  public:
    explicit IIf(Call::Args args) : args_(std::move(args)) {}
    QVariant eval(EvalContext& c) const override {
        return toBool(args_[0]->eval(c)) ? args_[1]->eval(c) : args_[2]->eval(c);
    }
    bool readsTotalPages() const override {
        return args_[0]->readsTotalPages() || args_[1]->readsTotalPages() || args_[2]->readsTotalPages();
    }
    void fields(std::vector<QString>& out) const override {
        for (const auto& a : args_) a->fields(out);
    }

  private:
    Call::Args args_;
};

// A total over records (Sum({Amount})), worked out by whoever evaluates the formula.
class SummaryRef : public Expr {
  public:
    SummaryRef(int index, std::shared_ptr<const Expr> of) : index_(index), of_(std::move(of)) {}
    // index_ is the number the summary hook returned during parsing, and the context has to know
    // the total by that same number. of_ is not evaluated here; it is kept to list the fields the
    // total reads.
    QVariant eval(EvalContext& c) const override { return c.summary(index_); }
    void fields(std::vector<QString>& out) const override { of_->fields(out); }

  private:
    int index_;
    std::shared_ptr<const Expr> of_;
};

// Expects the key in lower case. parseWord tests these names before it looks in the function
// table, so an entry of the same name there would not be reached.
bool isSummaryFunction(const QString& key) {
    return key == QLatin1String("sum") || key == QLatin1String("count") || key == QLatin1String("min") ||
           key == QLatin1String("max") || key == QLatin1String("average");
}

struct Function {
    int minArgs;
    int maxArgs;
    Call::Fn fn;
};

// Rounds to the nearest whole number, halves away from zero, so 2.5 counts as 3. The argument must
// exist; null or unreadable text counts as 0.
int intArg(const std::vector<QVariant>& a, size_t i) {
    return static_cast<int>(std::llround(toNumber(a[i])));
}

// The table is built once, on first use. Keys must be lower case because parseWord looks names up
// that way. Both argument limits are inclusive, and the bodies rely on them. The lambdas must
// capture nothing, or they would not convert to Fn.
const QHash<QString, Function>& functions() {
    static const QHash<QString, Function> table = {
        {QStringLiteral("totext"),
         {1, 2,
          [](const std::vector<QVariant>& a, int) -> QVariant {
              // formatValue gets the value itself and not its text, so a date or number can still
              // be formatted as one.
              if (a.size() == 2)
                  return formatValue(isDate(a[0]) || isNumeric(a[0]) ? a[0] : a[0], toText(a[1]));
              return toText(a[0]);
          }}},
        {QStringLiteral("trim"),
         {1, 1, [](const std::vector<QVariant>& a, int) -> QVariant { return toText(a[0]).trimmed(); }}},
        {QStringLiteral("uppercase"),
         {1, 1, [](const std::vector<QVariant>& a, int) -> QVariant { return toText(a[0]).toUpper(); }}},
        {QStringLiteral("lowercase"),
         {1, 1, [](const std::vector<QVariant>& a, int) -> QVariant { return toText(a[0]).toLower(); }}},
        {QStringLiteral("left"),
         {2, 2,
          [](const std::vector<QVariant>& a, int) -> QVariant {
              // A negative count is raised to 0, because QString::left would return the whole text
              // for it.
              return toText(a[0]).left(std::max(0, intArg(a, 1)));
          }}},
        {QStringLiteral("right"),
         {2, 2,
          [](const std::vector<QVariant>& a, int) -> QVariant {
              return toText(a[0]).right(std::max(0, intArg(a, 1)));
          }}},
        {QStringLiteral("mid"),
         {2, 3,
          [](const std::vector<QVariant>& a, int) -> QVariant {
              // Positions count from 1: Mid("abcdef", 3, 2) has start = 2 and gives "cd". A
              // position below 1 is taken as 1. A negative length becomes 0, since QString::mid
              // would read it as "up to the end".
              const int start = std::max(1, intArg(a, 1)) - 1;
              return a.size() == 3 ? toText(a[0]).mid(start, std::max(0, intArg(a, 2)))
                                   : toText(a[0]).mid(start);
          }}},
        {QStringLiteral("len"),
         {1, 1, [](const std::vector<QVariant>& a, int) -> QVariant { return double(toText(a[0]).size()); }}},
        {QStringLiteral("replace"),
         {3, 3,
          [](const std::vector<QVariant>& a, int) -> QVariant {
              const QString from = toText(a[1]);
              // QString::replace finds an empty search text at every position, so that case is
              // answered first with the text unchanged.
              if (from.isEmpty()) return toText(a[0]);
              return toText(a[0]).replace(from, toText(a[2]), Qt::CaseInsensitive);
          }}},
        {QStringLiteral("round"),
         {1, 2,
          [](const std::vector<QVariant>& a, int) -> QVariant {
              // Decimals are held within 0 to 10, so Round(1234, -2) rounds to a whole number and
              // stays 1234.
              return roundHalfAway(toNumber(a[0]), a.size() == 2 ? std::clamp(intArg(a, 1), 0, 10) : 0);
          }}},
        {QStringLiteral("abs"),
         {1, 1, [](const std::vector<QVariant>& a, int) -> QVariant { return std::fabs(toNumber(a[0])); }}},
        {QStringLiteral("isnull"),
         {1, 1,
          [](const std::vector<QVariant>& a, int) -> QVariant { return !a[0].isValid() || a[0].isNull(); }}},
        {QStringLiteral("val"),
         {1, 1, [](const std::vector<QVariant>& a, int) -> QVariant { return toNumber(a[0]); }}},
        {QStringLiteral("cdate"),
         {1, 1,
          [](const std::vector<QVariant>& a, int) -> QVariant {
              // Input that is no date gives an empty value, for which IsNull is true; Date()
              // throws for an impossible date instead.
              const QDateTime dt = toDateTime(a[0]);
              return dt.isValid() ? QVariant(dt) : QVariant();
          }}},
        {QStringLiteral("date"),
         {3, 3,
          [](const std::vector<QVariant>& a, int pos) -> QVariant {
              const QDate d(intArg(a, 0), intArg(a, 1), intArg(a, 2));
              if (!d.isValid()) evalError(QStringLiteral("Date(): not a date"), pos);
              return naiveDateTime(d);
          }}},
        {QStringLiteral("year"),
         {1, 1,
          [](const std::vector<QVariant>& a, int) -> QVariant {
              // A value that is no date gives 0, which is what QDate returns for the parts of an
              // invalid date. Month and Day do the same.
              return double(toDateTime(a[0]).date().year());
          }}},
        {QStringLiteral("month"),
         {1, 1,
          [](const std::vector<QVariant>& a, int) -> QVariant {
              return double(toDateTime(a[0]).date().month());
          }}},
        {QStringLiteral("day"),
         {1, 1,
          [](const std::vector<QVariant>& a, int) -> QVariant {
              return double(toDateTime(a[0]).date().day());
          }}},
    };
    return table;
}

const QStringList& specialNames() {
    // parseWord stores the spelling used in this list whatever the case in the formula, so the
    // context's special() receives exactly these forms.
    static const QStringList names = {
        QStringLiteral("PageNumber"), QStringLiteral("TotalPageCount"), QStringLiteral("PrintDate"),
        QStringLiteral("PrintTime"),  QStringLiteral("HeaderName"),     QStringLiteral("HeaderAddress"),
        QStringLiteral("ReportDate"), QStringLiteral("RecordNumber"),   QStringLiteral("GroupNumber"),
    };
    return names;
}

// ---- Parser ---------------------------------------------------------------------------------

class Parser {
  public:
    // Text and hook are held by reference and must outlive the parser; the finished tree refers to
    // neither. All methods share pos_, which moves forward as tokens are taken and is set back
    // only to point an error at the start of what failed.
    Parser(const QString& text, const Expr::SummaryHook& summaries) : s_(text), summaries_(summaries) {}

    std::shared_ptr<const Expr> parse() {
        auto e = parseOr();
        skipSpace();
        // Leftover text is an error, so "1 2" is not quietly read as 1.
        if (pos_ < s_.size()) fail(QStringLiteral("unexpected \"%1\"").arg(s_.mid(pos_, 12)));
        return e;
    }

  private:
    [[noreturn]] void fail(const QString& what) const { throw ExprError(what, pos_); }

    void skipSpace() {
        while (pos_ < s_.size() && s_[pos_].isSpace()) ++pos_;
    }
    bool atEnd() {
        skipSpace();
        return pos_ >= s_.size();
    }
    // A word operator (and, or, not, if, then, else, mod) at the current position.
    bool word(const char* w) {
        // Blanks stay skipped even when the word does not match, so a failed attempt can still
        // move pos_ past them.
        skipSpace();
        const QLatin1String lw(w);
        if (s_.mid(pos_, lw.size()).compare(lw, Qt::CaseInsensitive) != 0) return false;
        const int end = pos_ + lw.size();
        // A longer name must not match by its beginning: "or" is not found in "order".
        if (end < s_.size() && (s_[end].isLetterOrNumber() || s_[end] == QLatin1Char('_'))) return false;
        pos_ = end;
        return true;
    }
    // Compares only as many characters as the symbol has and ignores what follows, so callers must
    // try a longer symbol before a shorter one that begins it.
    bool symbol(const char* sym) {
        skipSpace();
        const QLatin1String ls(sym);
        if (s_.mid(pos_, ls.size()) != ls) return false;
        pos_ += ls.size();
        return true;
    }

    // The loosest level, and the entry point for a whole formula, a parenthesis, a function
    // argument and each part of an if. Since parseAnd supplies the operands, a or b and c groups
    // as a or (b and c).
    std::shared_ptr<const Expr> parseOr() {
        auto l = parseAnd();
        while (true) {
            const int at = pos_;
            if (!word("or")) return l;
            l = std::make_shared<Binary>(Binary::Or, l, parseAnd(), at);
        }
    }
    std::shared_ptr<const Expr> parseAnd() {
        auto l = parseNot();
        while (true) {
            const int at = pos_;
            if (!word("and")) return l;
            l = std::make_shared<Binary>(Binary::And, l, parseNot(), at);
        }
    }
    // Binds looser than a comparison: not {A} = 1 negates the whole comparison. Calling itself
    // allows not to be repeated.
    std::shared_ptr<const Expr> parseNot() {
        if (word("not")) return std::make_shared<Unary>(QLatin1Char('!'), parseNot());
        return parseComparison();
    }
    // The two-character operators are tried first; otherwise "<" would match the start of "<>" and
    // leave ">" behind. Comparisons chain from the left: 3 > 2 > 1 compares true with 1, and as
    // true counts as 1 the result is false.
    std::shared_ptr<const Expr> parseComparison() {
        auto l = parseConcat();
        while (true) {
            const int at = pos_;
            Binary::Op op;
            if (symbol("<>"))
                op = Binary::Ne;
            else if (symbol("<="))
                op = Binary::Le;
            else if (symbol(">="))
                op = Binary::Ge;
            else if (symbol("="))
                op = Binary::Eq;
            else if (symbol("<"))
                op = Binary::Lt;
            else if (symbol(">"))
                op = Binary::Gt;
            else
                return l;
            l = std::make_shared<Binary>(op, l, parseConcat(), at);
        }
    }
    // Joining binds looser than plus and minus, so "Total " & 1 + 2 adds first and then joins the
    // 3.
    std::shared_ptr<const Expr> parseConcat() {
        auto l = parseAdditive();
        while (true) {
            const int at = pos_;
            if (!symbol("&")) return l;
            l = std::make_shared<Binary>(Binary::Concat, l, parseAdditive(), at);
        }
    }
    // Each turn of the loop makes the tree so far the left operand, which groups from the left: 10
    // - 4 - 3 is (10 - 4) - 3 = 3. The other binary levels build their trees in the same way.
    std::shared_ptr<const Expr> parseAdditive() {
        auto l = parseTerm();
        while (true) {
            const int at = pos_;
            if (symbol("+"))
                l = std::make_shared<Binary>(Binary::Add, l, parseTerm(), at);
            else if (symbol("-"))
                l = std::make_shared<Binary>(Binary::Sub, l, parseTerm(), at);
            else
                return l;
        }
    }
    std::shared_ptr<const Expr> parseTerm() {
        auto l = parseUnary();
        while (true) {
            const int at = pos_;
            if (symbol("*"))
                l = std::make_shared<Binary>(Binary::Mul, l, parseUnary(), at);
            else if (symbol("/"))
                l = std::make_shared<Binary>(Binary::Div, l, parseUnary(), at);
            else
                return l;
        }
    }
    // A sign binds tighter than multiplication and may be repeated, so --3 is 3. A plus sign
    // creates no node and therefore converts nothing: a text after it stays a text.
    std::shared_ptr<const Expr> parseUnary() {
        if (symbol("-")) return std::make_shared<Unary>(QLatin1Char('-'), parseUnary());
        if (symbol("+")) return parseUnary();
        return parsePrimary();
    }

    std::shared_ptr<const Expr> parsePrimary() {
        if (atEnd()) fail(QStringLiteral("unexpected end of the formula"));
        const QChar c = s_[pos_];
        // Parentheses go back to the loosest level and leave no node of their own; the grouping
        // survives in the shape of the tree.
        if (c == QLatin1Char('(')) {
            ++pos_;
            auto e = parseOr();
            if (!symbol(")")) fail(QStringLiteral("missing \")\""));
            return e;
        }
        if (c == QLatin1Char('{')) return parseReference();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) return parseString(c);
        // A dot starts a number only when a digit follows, so .5 is read as 0.5 and a lone dot is
        // an error.
        if (c.isDigit() || (c == QLatin1Char('.') && pos_ + 1 < s_.size() && s_[pos_ + 1].isDigit()))
            return parseNumber();
        if (c.isLetter() || c == QLatin1Char('_')) return parseWord();
        fail(QStringLiteral("unexpected \"%1\"").arg(c));
    }

    std::shared_ptr<const Expr> parseReference() {
        const int start = pos_;
        // The reference ends at the next closing brace; there is no escape for a brace within a
        // name.
        const int close = s_.indexOf(QLatin1Char('}'), pos_);
        if (close < 0) fail(QStringLiteral("missing \"}\""));
        QString inner = s_.mid(pos_ + 1, close - pos_ - 1).trimmed();
        pos_ = close + 1;
        Reference::Kind kind = Reference::Field;
        // The markers are tested before the dot, so {?Range.From} keeps the whole name Range.From,
        // while {Db.Orders.Total} is cut at the last dot and becomes Total.
        if (inner.startsWith(QLatin1Char('?'))) {
            kind = Reference::Parameter;
            inner = inner.mid(1).trimmed();
        } else if (inner.startsWith(QLatin1Char('@'))) {
            kind = Reference::Formula;
            inner = inner.mid(1).trimmed();
        } else if (const int dot = inner.lastIndexOf(QLatin1Char('.')); dot >= 0) {
            inner = inner.mid(dot + 1).trimmed();  // {Table.Column}: columns are found by name
        }
        if (inner.isEmpty()) {
            pos_ = start;
            fail(QStringLiteral("an empty reference {}"));
        }
        return std::make_shared<Reference>(kind, inner);
    }

    std::shared_ptr<const Expr> parseString(QChar quote) {
        ++pos_;
        QString out;
        while (true) {
            if (pos_ >= s_.size()) fail(QStringLiteral("a text without its closing quote"));
            const QChar c = s_[pos_++];
            if (c == quote) {
                // A doubled quote stands for one, so 'it''s' gives it's. The other kind of quote
                // needs no doubling, and a backslash is an ordinary character.
                if (pos_ < s_.size() && s_[pos_] == quote) {
                    out += quote;
                    ++pos_;
                    continue;
                }
                break;
            }
            out += c;
        }
        return std::make_shared<Literal>(out);
    }

    // Digits and dots are collected together, so 1.2.3 is taken whole and then fails the
    // conversion. Exponents are not read: in 1e5 the number ends after the 1 and the rest is
    // reported as unexpected.
    std::shared_ptr<const Expr> parseNumber() {
        const int start = pos_;
        while (pos_ < s_.size() && (s_[pos_].isDigit() || s_[pos_] == QLatin1Char('.'))) ++pos_;
        bool ok = false;
        const double v = s_.mid(start, pos_ - start).toDouble(&ok);
        if (!ok) {
            pos_ = start;
            fail(QStringLiteral("not a number"));
        }
        return std::make_shared<Literal>(v);
    }

    std::shared_ptr<const Expr> parseWord() {
        const int start = pos_;
        // Each part is a full parseOr, so an else takes in everything up to where that expression
        // ends. In nested ifs an else belongs to the nearest if, because the inner call sees it
        // first.
        if (word("if")) {
            auto c = parseOr();
            if (!word("then")) fail(QStringLiteral("\"then\" expected"));
            auto t = parseOr();
            std::shared_ptr<const Expr> e;
            if (word("else")) e = parseOr();
            return std::make_shared<Conditional>(c, t, e);
        }
        while (pos_ < s_.size() && (s_[pos_].isLetterOrNumber() || s_[pos_] == QLatin1Char('_'))) ++pos_;
        const QString name = s_.mid(start, pos_ - start);
        if (name.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return std::make_shared<Literal>(true);
        if (name.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return std::make_shared<Literal>(false);
        if (name.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
            return std::make_shared<Literal>(QVariant());
        // Blanks may stand before the parenthesis. A name followed by one is looked up only as a
        // function, so a special name cannot be used that way.
        if (symbol("(")) {
            const QString key = name.toLower();
            // What a total totals is worked out record by record: it takes no total itself.
            const bool total = isSummaryFunction(key);
            const bool outer = inTotal_;
            inTotal_ = inTotal_ || total;
            Call::Args args;
            if (!symbol(")")) {
                do args.push_back(parseOr());
                while (symbol(","));
                if (!symbol(")")) fail(QStringLiteral("missing \")\" after the arguments of %1").arg(name));
            }
            // Restored before the check below, so that a total sees whether another one encloses
            // it and not the mark it set itself. In Sum({A}) + Sum({B}) the second finds the flag
            // false again; in Sum(Abs(Sum({A}))) the inner one finds it true and fails.
            inTotal_ = outer;
            if (total) {
                if (inTotal_ || !summaries_) {
                    pos_ = start;
                    fail(inTotal_
                             ? QStringLiteral("%1 cannot total a total").arg(name)
                             : QStringLiteral("%1 totals records: only a formula object of a band can use it")
                                   .arg(name));
                }
                if (args.size() != 1) {
                    pos_ = start;
                    fail(QStringLiteral("%1 takes 1 argument").arg(name));
                }
                // The hook is called once for each accepted total in the text, with the function
                // name in lower case. It shares the argument expression with the node, and the
                // number it returns ties the two together at evaluation.
                return std::make_shared<SummaryRef>(summaries_(key, args[0]), args[0]);
            }
            if (key == QLatin1String("iif")) {
                if (args.size() != 3) fail(QStringLiteral("IIf takes 3 arguments"));
                return std::make_shared<IIf>(std::move(args));
            }
            const auto it = functions().constFind(key);
            if (it == functions().constEnd()) {
                pos_ = start;
                fail(QStringLiteral("unknown function %1").arg(name));
            }
            // The only check of the argument count for functions in the table; their bodies would
            // index past the end without it.
            if (static_cast<int>(args.size()) < it->minArgs || static_cast<int>(args.size()) > it->maxArgs) {
                pos_ = start;
                fail(QStringLiteral("%1 takes %2 argument(s), not %3")
                         .arg(name)
                         .arg(it->minArgs == it->maxArgs
                                  ? QString::number(it->minArgs)
                                  : QStringLiteral("%1 to %2").arg(it->minArgs).arg(it->maxArgs))
                         .arg(args.size()));
            }
            return std::make_shared<Call>(it->fn, std::move(args), start);
        }
        // A bare word that is no literal can only be a special name. Fields need braces, which the
        // message below points out.
        for (const QString& special : specialNames())
            if (special.compare(name, Qt::CaseInsensitive) == 0)
                return std::make_shared<Reference>(Reference::Special, special);
        pos_ = start;
        fail(QStringLiteral("unknown name %1 (a field is written {%1})").arg(name));
    }

    const QString& s_;
    const Expr::SummaryHook& summaries_;
    bool inTotal_ = false;
    int pos_ = 0;
};

}  // namespace

// Blank text is refused here with its own message. The parser is a temporary that lives for this
// call only, which is long enough for the references it holds.
std::shared_ptr<const Expr> Expr::parse(const QString& text, const SummaryHook& summaries) {
    if (text.trimmed().isEmpty()) throw ExprError(QStringLiteral("an empty formula"), 0);
    return Parser(text, summaries).parse();
}

// Ignores case but does not trim, so a name with a blank at either end is not recognised.
bool Expr::isSpecialName(const QString& name) {
    for (const QString& special : specialNames())
        if (special.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace report
