#include "ReportData.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "DateValue.h"
#include "ReportError.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/MemberTypeName.h"

namespace report {

namespace {

// Records read from a query at a time: enough for a page or two, few enough to come at once.
constexpr int kReportRowsAtATime = 256;
// Records read for the first page of a report whose records come in their groups' order.
constexpr int kReportRowsFirst = 32;

QVariant fromDb(const db::Value& v) {
    if (v.isNull()) return {};
    if (v.isInteger()) return static_cast<qlonglong>(v.toInt64());
    if (v.isReal()) return v.toDouble();
    if (v.isBlob()) return v.toBlob();
    return v.toText();
}

db::Value toDb(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return db::Null{};
    switch (v.typeId()) {
        case QMetaType::Bool:
            return v.toBool();
        case QMetaType::Double: {
            const double d = v.toDouble();
            // A whole number binds as an integer, so that it matches integer and text keys alike.
            if (d == static_cast<double>(static_cast<long long>(d)) && d > -9e15 && d < 9e15)
                return static_cast<long long>(d);
            return d;
        }
        case QMetaType::Int:
        case QMetaType::LongLong:
            return static_cast<long long>(v.toLongLong());
        case QMetaType::QDateTime:
            return v.toDateTime();
        case QMetaType::QDate:
            return v.toDate();
        default:
            return v.toString();
    }
}

QString quoteIdentifier(const QString& name) {
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

}  // namespace

bool isDatePattern(const QString& pattern) {
    if (pattern.isEmpty() || pattern.contains(QLatin1Char('#')) || pattern.contains(QLatin1Char('0')))
        return false;
    for (const QChar c : pattern) {
        const QChar l = c.toLower();
        if (l == QLatin1Char('y') || l == QLatin1Char('d') || l == QLatin1Char('m') || l == QLatin1Char('h'))
            return true;
    }
    return false;
}

void Accumulator::add(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return;
    ++count;
    const double x = toNumber(v);
    // Neumaier's compensated sum: the low-order part each addition loses is kept apart.
    const double t = sum_ + x;
    compensation_ += std::abs(sum_) >= std::abs(x) ? (sum_ - t) + x : (x - t) + sum_;
    sum_ = t;
    if (inHundredths_) {
        // A value of at most two decimals is a whole number of hundredths but for the error of
        // its binary form, a few units in its last place.
        const double scaled = x * 100;
        const double whole = std::round(scaled);
        if (std::isfinite(scaled) && std::abs(whole) < 1e15 &&
            std::abs(scaled - whole) <= std::max(1.0, std::abs(scaled)) * 1e-15)
            hundredths_ += static_cast<long long>(whole);
        else
            inHundredths_ = false;
        if (std::abs(hundredths_) >= (1LL << 53)) inHundredths_ = false;
    }
    if (!min.isValid() || compareValues(v, min) < 0) min = v;
    if (!max.isValid() || compareValues(v, max) > 0) max = v;
}

double Accumulator::sum() const {
    return inHundredths_ ? static_cast<double>(hundredths_) / 100 : sum_ + compensation_;
}

QVariant Accumulator::result(ObjectDef::Function f) const {
    switch (f) {
        case ObjectDef::Sum:
            return sum();
        case ObjectDef::Count:
            return static_cast<double>(count);
        case ObjectDef::Min:
            return min;
        case ObjectDef::Max:
            return max;
        case ObjectDef::Average:
            return count ? QVariant(sum() / count) : QVariant();
    }
    return {};
}

// The expression context of one record.
class RowContext : public EvalContext {
  public:
    RowContext(ReportData& d, int row, const PageState* page) : d_(d), row_(row), page_(page) {}
    QVariant field(const QString& name) override { return d_.field(row_, name); }
    QVariant parameter(const QString& name) override { return d_.parameter(name); }
    QVariant formula(const QString& name) override {
        const auto it = d_.formulaIndex_.constFind(name.toLower());
        if (it == d_.formulaIndex_.constEnd()) throw ExprError(QStringLiteral("no formula @%1").arg(name), 0);
        if (d_.formulaDepth_ > 32)
            throw ExprError(QStringLiteral("the formula @%1 refers to itself").arg(name), 0);
        ++d_.formulaDepth_;
        struct Leave {
            int& depth;
            ~Leave() { --depth; }
        } leave{d_.formulaDepth_};
        return d_.report_.FormulaFields()[*it].expr()->eval(*this);
    }
    QVariant special(const QString& name) override {
        Report& r = d_.report_;
        if (name == QLatin1String("PageNumber")) return static_cast<double>(page_ ? page_->pageNumber : 1);
        if (name == QLatin1String("TotalPageCount")) return QString::fromLatin1(kTotalPagesMarker);
        if (name == QLatin1String("PrintDate")) return naiveDateTime(r.connection().now().date());
        if (name == QLatin1String("PrintTime")) return naiveDateTime(r.connection().now());
        if (name == QLatin1String("HeaderName")) return r.HeaderName();
        if (name == QLatin1String("HeaderAddress")) return r.HeaderAddress();
        if (name == QLatin1String("ReportDate"))
            return r.ReportDate().isValid() ? QVariant(naiveDateTime(r.ReportDate())) : QVariant();
        if (name == QLatin1String("RecordNumber")) return static_cast<double>(row_ + 1);
        if (name == QLatin1String("GroupNumber")) return static_cast<double>(d_.groupNumber(row_));
        return {};
    }
    QVariant summary(int index) override { return d_.summary(index, row_, page_); }

  private:
    ReportData& d_;
    int row_;
    const PageState* page_;
};

ReportData::ReportData(Report& report, const QHash<QString, QVariant>& linked, bool stream)
    : report_(report), t_(report.templ()), linked_(linked) {
    for (int i = 0; i < static_cast<int>(t_.formulas.size()); ++i)
        formulaIndex_.insert(t_.formulas[i].name.toLower(), i);
    const size_t levels = t_.groups.size();
    keys_.assign(levels, {});
    groupOf_.assign(levels, {});
    openHeader_.assign(levels, -1);
    groupAcc_.assign(t_.summaries.size(), {});
    reportAcc_.assign(t_.summaries.size(), {});
    open();
    if (!stream) readAll();
}

ReportData::~ReportData() = default;

void ReportData::fail(const QString& what, int line) const {
    if (line > 0)
        throw ReportError(QStringLiteral("%1, line %2: %3").arg(t_.path).arg(line).arg(what), t_.path);
    throw ReportError(QStringLiteral("%1: %2").arg(t_.path, what), t_.path);
}

QVariant ReportData::eval(const Expr& expr, int row, const PageState* page, int line) {
    RowContext c(*this, row, page);
    try {
        return expr.eval(c);
    } catch (const ExprError& e) {
        fail(e.message(), line);
    }
}

const ReportData::NameSeen* ReportData::seenName(const std::vector<NameSeen>& seen, const QString& name) {
    // The name is the very text seen before when it is where that text is: the kept copy holds
    // that text where it is, so no other text can be there.
    for (const NameSeen& n : seen)
        if (n.name.constData() == name.constData() && n.name.size() == name.size()) return &n;
    return nullptr;
}

void ReportData::keepName(std::vector<NameSeen>& seen, const QString& name, int column,
                          const QVariant& value) {
    if (seen.size() < 32) seen.push_back({name, column, value});
}

QVariant ReportData::field(int row, const QString& name) const {
    // Looked up for every object of every record, by the name as the template writes it: the
    // template's own few texts are known by where they are.
    int column = -1;
    if (const NameSeen* seen = seenName(fieldsSeen_, name)) {
        column = seen->column;
    } else {
        auto it = columnsAsWritten_.constFind(name);
        if (it == columnsAsWritten_.constEnd()) {
            const auto c = columns_.constFind(name.toLower());
            if (c == columns_.constEnd()) {
                if (!hasColumns_) return {};  // no data source: every field is empty
                throw ExprError(QStringLiteral("the data has no field %1").arg(name), 0);
            }
            it = columnsAsWritten_.insert(name, *c);
        }
        column = *it;
        keepName(fieldsSeen_, name, column, {});
    }
    if (row < 0 || row >= rowCount()) return {};
    return fromDb(rows_[order_[row]][column]);
}

QVariant ReportData::parameter(const QString& name) const {
    // The report's inputs stay as they are while this data serves it.
    if (const NameSeen* seen = seenName(parametersSeen_, name)) return seen->value;
    const QString key = name.trimmed().toUpper();
    QVariant value;
    if (const auto it = linked_.constFind(key); it != linked_.constEnd()) {
        value = *it;
    } else {
        const auto& fields = report_.ParameterFields();
        const auto p = std::find_if(fields.begin(), fields.end(), [&](const ParameterField& f) {
            return f.ParameterFieldName().trimmed().toUpper() == key;
        });
        if (p == fields.end())
            throw ExprError(QStringLiteral("the template declares no parameter %1").arg(name), 0);
        value = p->value();
    }
    keepName(parametersSeen_, name, -1, value);
    return value;
}

QString ReportData::logOnDatabase() const {
    for (const DatabaseTable& t : report_.Tables())
        if (t.isLoggedOn() && !t.logOnDatabase().trimmed().isEmpty()) return t.logOnDatabase().trimmed();
    return QStringLiteral("Medicare");
}

QString ReportData::tableReference(const QString& name) const {
    for (const DatabaseTable& t : report_.Tables())
        if (t.Name().compare(name, Qt::CaseInsensitive) == 0) {
            const QString database =
                t.Location().contains(QLatin1Char('.')) ? t.databaseName() : logOnDatabase();
            return quoteIdentifier(database) + QLatin1Char('.') + quoteIdentifier(t.objectName());
        }
    fail(QStringLiteral("the query reads {%1}, which <tables> does not declare").arg(name), t_.data.line);
}

void ReportData::open() {
    const DataDef& d = t_.data;
    db::Connection& conn = report_.connection();
    QStringList columnNames;
    try {
        if (d.kind == DataDef::Query) {
            // {Table} becomes the table's current location, {?Parameter} a bound value and
            // {MemberTypeName(code)} the name of that member type by the one rule every list
            // reads it by, {HospitalFilesClaim(claim)} whether the hospital collects the claim of
            // that row (its IDNum), as every reader of who files reads it, direct filers by their
            // own rule. Quoted SQL texts
            // are left as they are.
            QString sql;
            db::Params params;
            const QString& s = d.sql;
            for (int i = 0; i < s.size(); ++i) {
                const QChar c = s[i];
                if (c == QLatin1Char('\'')) {
                    const int end = s.indexOf(QLatin1Char('\''), i + 1);
                    const int stop = end < 0 ? s.size() - 1 : end;
                    sql += s.mid(i, stop - i + 1);
                    i = stop;
                    continue;
                }
                if (c != QLatin1Char('{')) {
                    sql += c;
                    continue;
                }
                const int close = s.indexOf(QLatin1Char('}'), i);
                if (close < 0) fail(QStringLiteral("the query has a \"{\" without its \"}\""), d.line);
                const QString inner = s.mid(i + 1, close - i - 1).trimmed();
                static const QRegularExpression typeName(
                    QStringLiteral(R"(^MemberTypeName\s*\((.+)\)$)"),
                    QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
                static const QRegularExpression whoFiles(
                    QStringLiteral(R"(^HospitalFilesClaim\s*\(\s*(\w+)\s*\)$)"),
                    QRegularExpression::CaseInsensitiveOption);
                const QRegularExpressionMatch named = typeName.match(inner);
                const QRegularExpressionMatch filer = whoFiles.match(inner);
                if (inner.startsWith(QLatin1Char('?'))) {
                    try {
                        params.push_back(toDb(parameter(inner.mid(1))));
                    } catch (const ExprError& e) {
                        fail(e.message(), d.line);
                    }
                    sql += QLatin1Char('?');
                } else if (filer.hasMatch()) {
                    sql += QLatin1Char('(') + db::hospitalCollectsClaimSql(filer.captured(1)) + QLatin1Char(')');
                } else if (named.hasMatch()) {
                    sql += QLatin1Char('(') + db::memberTypeNameSql(named.captured(1).trimmed()) + QLatin1Char(')');
                } else {
                    sql += tableReference(inner);
                }
                i = close;
            }
            cursor_ = conn.openCursor(sql, params, t_.path);
        } else if (d.kind == DataDef::Procedure) {
            QString name = d.procedure;
            if (!d.procedureTable.isEmpty()) {
                for (const DatabaseTable& t : report_.Tables())
                    if (t.Name().compare(d.procedureTable, Qt::CaseInsensitive) == 0)
                        name =
                            (t.Location().contains(QLatin1Char('.')) ? t.databaseName() : logOnDatabase()) +
                            QStringLiteral("..") + t.objectName();
            } else if (!name.contains(QLatin1Char('.'))) {
                name = logOnDatabase() + QStringLiteral("..") + name;
            }
            db::Params args;
            for (const auto& a : d.args) args.push_back(toDb(eval(*a, -1, nullptr, d.line)));
            // A procedure that answers with a statement is stepped as a query is.
            cursor_ = conn.openProcedureCursor(name, args);
            if (!cursor_) {
                db::Recordset rs = conn.call(name, args);
                for (const QString& c : rs.columns()) columnNames << c;
                rows_ = rs.takeRows();
            }
        }
    } catch (const db::DbError& e) {
        fail(QStringLiteral("reading the report's data failed: %1").arg(QString::fromUtf8(e.what())), d.line);
    }
    if (cursor_) columnNames = cursor_->columns();
    hasColumns_ = !columnNames.isEmpty();
    for (int c = 0; c < columnNames.size(); ++c) {
        const QString key = columnNames[c].toLower();
        if (!columns_.contains(key)) columns_.insert(key, c);
    }
}

void ReportData::fetch(size_t rows) {
    if (!cursor_) return;
    try {
        cursor_->fetch(static_cast<int>(std::min<size_t>(rows, 1 << 30)), rows_);
    } catch (const db::DbError& e) {
        cursor_.reset();
        fail(QStringLiteral("reading the report's data failed: %1").arg(QString::fromUtf8(e.what())),
             t_.data.line);
    }
    // Read to its end: the statement goes back at once, and with it the database's read lock.
    if (cursor_->atEnd()) cursor_.reset();
}

bool ReportData::before(int a, int b) const {
    for (size_t l = 0; l < t_.groups.size(); ++l) {
        const GroupDef& g = t_.groups[l];
        if (g.order == GroupDef::Original) continue;
        const int c = compareValues(keys_[l][a], keys_[l][b]);
        if (c != 0) return g.order == GroupDef::Ascending ? c < 0 : c > 0;
    }
    return false;
}

bool ReportData::groupScoped(int summary) const {
    const SummaryDef& def = t_.summaries[summary];
    return def.scope == ObjectDef::Group && def.groupLevel >= 0 &&
           def.groupLevel < static_cast<int>(t_.groups.size());
}

std::optional<BandInstance> ReportData::instance(size_t index) {
    // Records in their groups' order (no group sorts them) are read as the pages ask for them: a
    // few for the first page, twice as many each time after, up to the most at a time. Records a
    // group sorts are read the most at a time from the first: one out of order among them is
    // then found before any page is laid out from the others.
    const bool sorts = std::any_of(t_.groups.begin(), t_.groups.end(),
                                   [](const GroupDef& g) { return g.order != GroupDef::Original; });
    const int rows = sorts ? kReportRowsAtATime
                           : std::clamp(static_cast<int>(order_.size()), kReportRowsFirst, kReportRowsAtATime);
    while (index >= instances_.size() && readMore(rows)) {
    }
    if (index >= instances_.size()) return std::nullopt;
    handedOut_ = true;
    return instances_[index];
}

bool ReportData::readMore(int rows) {
    if (flowDone_) return false;
    const size_t wanted = order_.size() + static_cast<size_t>(std::max(rows, 1));
    if (rows_.size() < wanted) fetch(wanted - rows_.size());
    while (order_.size() < std::min(wanted, rows_.size())) {
        if (!consume(static_cast<int>(order_.size()))) {
            sortWhole();
            if (handedOut_) throw Reordered{};
            return false;
        }
    }
    if (order_.size() == rows_.size() && !cursor_) finishFlow();
    return !flowDone_;
}

void ReportData::readAll() {
    while (readMore(1 << 20)) {
    }
}

bool ReportData::consume(int position) {
    // Keys, group numbers, totals and band instances of the next record; false (and nothing
    // added but its key) when it comes before the record read last in the groups' order.
    const int p = position;
    const int levels = static_cast<int>(t_.groups.size());
    if (static_cast<int>(order_.size()) == p) order_.push_back(p);
    for (int l = 0; l < levels; ++l)
        if (static_cast<int>(keys_[l].size()) == p) keys_[l].push_back(eval(*t_.groups[l].key, p, nullptr));
    if (!sorted_ && p > 0 && before(p, p - 1)) return false;

    // A group starts where its key, or an outer group's, changes.
    int changed = p == 0 ? 0 : levels;
    for (int l = 0; p > 0 && l < levels; ++l)
        if (compareValues(keys_[l][p], keys_[l][p - 1]) != 0) {
            changed = l;
            break;
        }
    for (int l = 0; l < levels; ++l)
        groupOf_[l].push_back(p == 0 ? 0 : groupOf_[l][p - 1] + (l >= changed ? 1 : 0));

    for (int s = 0; s < static_cast<int>(t_.summaries.size()); ++s) {
        const SummaryDef& def = t_.summaries[s];
        if (def.scope == ObjectDef::PageScope) continue;
        const QVariant v = eval(*def.value, p, nullptr);
        if (groupScoped(s)) {
            auto& acc = groupAcc_[s];
            const size_t g = static_cast<size_t>(groupOf_[def.groupLevel][p]);
            if (acc.size() <= g) acc.resize(g + 1);
            acc[g].add(v);
        } else {
            reportAcc_[s].add(v);
        }
    }

    if (p == 0) instances_.push_back({&t_.reportHeader, BandMark::ReportHeader, 0, 0});
    if (p > 0 && changed < levels) closeGroupsFrom(changed, p - 1);
    for (int l = changed; l < levels; ++l) {
        BandInstance h{&t_.groups[l].header, BandMark::GroupHeader, l, p};
        h.groupEntry = static_cast<int>(entries_.size());
        entries_.push_back({l, toText(keys_[l][p])});
        openHeader_[l] = static_cast<int>(instances_.size());
        instances_.push_back(h);
    }
    instances_.push_back({&t_.details, BandMark::Details, levels, p});
    return true;
}

void ReportData::closeGroupsFrom(int level, int lastRow) {
    for (int l = static_cast<int>(t_.groups.size()) - 1; l >= level; --l) {
        instances_.push_back({&t_.groups[l].footer, BandMark::GroupFooter, l, lastRow});
        if (openHeader_[l] >= 0) instances_[openHeader_[l]].footer = static_cast<int>(instances_.size()) - 1;
        openHeader_[l] = -1;
    }
}

void ReportData::finishFlow() {
    const int n = rowCount();
    if (n == 0)
        instances_.push_back({&t_.reportHeader, BandMark::ReportHeader, 0, -1});
    else
        closeGroupsFrom(0, n - 1);
    instances_.push_back({&t_.reportFooter, BandMark::ReportFooter, 0, n ? n - 1 : -1});
    flowDone_ = true;
}

void ReportData::sortWhole() {
    // Every record, in the data source's order, with its keys; then a stable sort by the groups,
    // and the totals and the flow made again in that order.
    while (cursor_) fetch(1 << 20);
    const int n = static_cast<int>(rows_.size());
    const int levels = static_cast<int>(t_.groups.size());
    for (int p = static_cast<int>(order_.size()); p < n; ++p) order_.push_back(p);
    for (int l = 0; l < levels; ++l)
        for (int p = static_cast<int>(keys_[l].size()); p < n; ++p)
            keys_[l].push_back(eval(*t_.groups[l].key, p, nullptr));
    std::vector<int> perm(n);
    for (int i = 0; i < n; ++i) perm[i] = i;
    std::stable_sort(perm.begin(), perm.end(), [this](int a, int b) { return before(a, b); });
    std::vector<std::vector<QVariant>> sortedKeys(levels, std::vector<QVariant>(n));
    for (int l = 0; l < levels; ++l)
        for (int i = 0; i < n; ++i) sortedKeys[l][i] = std::move(keys_[l][perm[i]]);
    order_ = std::move(perm);
    keys_ = std::move(sortedKeys);
    sorted_ = true;
    for (auto& g : groupOf_) g.clear();
    for (auto& acc : groupAcc_) acc.clear();
    reportAcc_.assign(t_.summaries.size(), {});
    instances_.clear();
    entries_.clear();
    openHeader_.assign(levels, -1);
    for (int p = 0; p < n; ++p) consume(p);
    finishFlow();
}

int ReportData::groupNumber(int row) const {
    if (groupOf_.empty() || row < 0 || row >= rowCount()) return 1;
    return groupOf_.back()[row] + 1;
}

QVariant ReportData::summary(int index, int row, const PageState* page) {
    if (index < 0 || index >= static_cast<int>(t_.summaries.size())) return {};
    const SummaryDef& def = t_.summaries[index];
    const QVariant none =
        def.function == ObjectDef::Sum || def.function == ObjectDef::Count ? QVariant(0.0) : QVariant();
    if (def.scope == ObjectDef::PageScope) {
        if (page && index < static_cast<int>(page->pageSummaries.size())) return page->pageSummaries[index];
        return none;
    }
    if (groupScoped(index)) {
        // Complete once a record of the next group, or the end, has been read.
        if (rowCount() == 0) readMore(1);
        if (rowCount() == 0) return none;
        if (row < 0 || row >= rowCount()) return {};
        const auto& groupOf = groupOf_[def.groupLevel];
        while (groupOf.back() == groupOf[row] && readMore(kReportRowsAtATime)) {
        }
        return groupAcc_[index][groupOf[row]].result(def.function);
    }
    readAll();
    if (def.scope == ObjectDef::Group && rowCount() == 0) return none;
    return reportAcc_[index].result(def.function);
}

void ReportData::accumulatePage(PageState& page, int row) {
    const int count = static_cast<int>(t_.summaries.size());
    if (page.accumulators.size() != static_cast<size_t>(count)) page.accumulators.assign(count, {});
    page.pageSummaries.resize(count);
    for (int s = 0; s < count; ++s) {
        const SummaryDef& def = t_.summaries[s];
        if (def.scope != ObjectDef::PageScope) continue;
        page.accumulators[s].add(eval(*def.value, row, &page));
        page.pageSummaries[s] = page.accumulators[s].result(def.function);
    }
}

}  // namespace report
