#include "ReportData.h"

#include <QDateTime>
#include <algorithm>

#include "DateValue.h"
#include "ReportError.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace report {

namespace {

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
    sum += toNumber(v);
    if (!min.isValid() || compareValues(v, min) < 0) min = v;
    if (!max.isValid() || compareValues(v, max) > 0) max = v;
}

QVariant Accumulator::result(ObjectDef::Function f) const {
    switch (f) {
        case ObjectDef::Sum:
            return sum;
        case ObjectDef::Count:
            return static_cast<double>(count);
        case ObjectDef::Min:
            return min;
        case ObjectDef::Max:
            return max;
        case ObjectDef::Average:
            return count ? QVariant(sum / count) : QVariant();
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

  private:
    ReportData& d_;
    int row_;
    const PageState* page_;
};

ReportData::ReportData(Report& report, const QHash<QString, QVariant>& linked)
    : report_(report), t_(report.templ()), linked_(linked) {
    for (int i = 0; i < static_cast<int>(t_.formulas.size()); ++i)
        formulaIndex_.insert(t_.formulas[i].name.toLower(), i);
    read();
    order();
    summarise();
    buildFlow();
}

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

QVariant ReportData::field(int row, const QString& name) const {
    // Looked up by the name as the template writes it: a look-up for every object of every record.
    auto it = columnsAsWritten_.constFind(name);
    if (it == columnsAsWritten_.constEnd()) {
        const auto c = columns_.constFind(name.toLower());
        if (c == columns_.constEnd()) {
            if (rs_.columnCount() == 0) return {};  // no data source: every field is empty
            throw ExprError(QStringLiteral("the data has no field %1").arg(name), 0);
        }
        it = columnsAsWritten_.insert(name, *c);
    }
    if (row < 0 || row >= rowCount()) return {};
    return fromDb(rs_.at(order_[row], *it));
}

QVariant ReportData::parameter(const QString& name) const {
    const QString key = name.trimmed().toUpper();
    if (const auto it = linked_.constFind(key); it != linked_.constEnd()) return *it;
    for (const ParameterField& p : report_.ParameterFields())
        if (p.ParameterFieldName().trimmed().toUpper() == key) return p.value();
    throw ExprError(QStringLiteral("the template declares no parameter %1").arg(name), 0);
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

void ReportData::read() {
    const DataDef& d = t_.data;
    db::Connection& conn = report_.connection();
    try {
        if (d.kind == DataDef::Query) {
            // {Table} becomes the table's current location, {?Parameter} a bound value. Quoted
            // SQL texts are left as they are.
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
                if (inner.startsWith(QLatin1Char('?'))) {
                    try {
                        params.push_back(toDb(parameter(inner.mid(1))));
                    } catch (const ExprError& e) {
                        fail(e.message(), d.line);
                    }
                    sql += QLatin1Char('?');
                } else {
                    sql += tableReference(inner);
                }
                i = close;
            }
            rs_ = conn.query(sql, params, t_.path);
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
            rs_ = conn.call(name, args);
        }
    } catch (const db::DbError& e) {
        fail(QStringLiteral("reading the report's data failed: %1").arg(QString::fromUtf8(e.what())), d.line);
    }
    for (int c = 0; c < rs_.columnCount(); ++c) {
        const QString key = rs_.columns()[c].toLower();
        if (!columns_.contains(key)) columns_.insert(key, c);
    }
    order_.resize(rs_.recordCount());
    for (int i = 0; i < rs_.recordCount(); ++i) order_[i] = i;
}

void ReportData::order() {
    const int levels = static_cast<int>(t_.groups.size());
    groupOf_.assign(levels, {});
    if (levels == 0 || order_.empty()) {
        for (auto& g : groupOf_) g.assign(order_.size(), 0);
        return;
    }
    // Group keys of every record, read once.
    const int n = static_cast<int>(order_.size());
    std::vector<std::vector<QVariant>> keys(levels, std::vector<QVariant>(n));
    for (int l = 0; l < levels; ++l)
        for (int i = 0; i < n; ++i) keys[l][i] = eval(*t_.groups[l].key, i, nullptr);
    std::vector<int> perm(n);
    for (int i = 0; i < n; ++i) perm[i] = i;
    const auto before = [&](int a, int b) {
        for (int l = 0; l < levels; ++l) {
            const GroupDef& g = t_.groups[l];
            if (g.order == GroupDef::Original) continue;
            const int c = compareValues(keys[l][a], keys[l][b]);
            if (c != 0) return g.order == GroupDef::Ascending ? c < 0 : c > 0;
        }
        return false;
    };
    // The data source mostly gives the records in the groups' order already; then the stable
    // sort would leave them as they are.
    bool sorted = true;
    for (int i = 1; i < n && sorted; ++i) sorted = !before(i, i - 1);
    if (!sorted) std::stable_sort(perm.begin(), perm.end(), before);
    std::vector<int> newOrder(n);
    std::vector<std::vector<QVariant>> sortedKeys(levels, std::vector<QVariant>(n));
    for (int i = 0; i < n; ++i) {
        newOrder[i] = order_[perm[i]];
        for (int l = 0; l < levels; ++l) sortedKeys[l][i] = keys[l][perm[i]];
    }
    order_ = std::move(newOrder);
    // A group starts where its key, or an outer group's, changes.
    for (int l = 0; l < levels; ++l) {
        groupOf_[l].assign(n, 0);
        int g = 0;
        for (int i = 1; i < n; ++i) {
            bool change = false;
            for (int k = 0; k <= l && !change; ++k)
                change = compareValues(sortedKeys[k][i], sortedKeys[k][i - 1]) != 0;
            if (change) ++g;
            groupOf_[l][i] = g;
        }
    }
    // The group tree shows each group's key.
    groupKeys_ = std::move(sortedKeys);
}

int ReportData::groupNumber(int row) const {
    if (groupOf_.empty() || row < 0 || row >= rowCount()) return 1;
    return groupOf_.back()[row] + 1;
}

void ReportData::summarise() {
    const int count = static_cast<int>(t_.summaries.size());
    groupTotals_.assign(count, {});
    reportTotals_.assign(count, {});
    const int n = rowCount();
    for (int s = 0; s < count; ++s) {
        const SummaryDef& def = t_.summaries[s];
        if (def.scope == ObjectDef::PageScope) continue;
        if (def.scope == ObjectDef::Group && def.groupLevel >= 0 &&
            def.groupLevel < static_cast<int>(groupOf_.size())) {
            const auto& gof = groupOf_[def.groupLevel];
            std::vector<Accumulator> acc(n ? gof.back() + 1 : 0);
            for (int i = 0; i < n; ++i) acc[gof[i]].add(eval(*def.value, i, nullptr));
            groupTotals_[s].reserve(acc.size());
            for (const Accumulator& a : acc) groupTotals_[s].push_back(a.result(def.function));
        } else {
            Accumulator acc;
            for (int i = 0; i < n; ++i) acc.add(eval(*def.value, i, nullptr));
            reportTotals_[s] = acc.result(def.function);
        }
    }
}

QVariant ReportData::summary(int index, int row, const PageState* page) const {
    if (index < 0 || index >= static_cast<int>(t_.summaries.size())) return {};
    const SummaryDef& def = t_.summaries[index];
    if (def.scope == ObjectDef::PageScope) {
        if (page && index < static_cast<int>(page->pageSummaries.size())) return page->pageSummaries[index];
        return def.function == ObjectDef::Sum || def.function == ObjectDef::Count ? QVariant(0.0)
                                                                                  : QVariant();
    }
    if (def.scope == ObjectDef::Group && def.groupLevel >= 0 && !groupTotals_[index].empty()) {
        if (row < 0 || row >= rowCount()) return {};
        return groupTotals_[index][groupOf_[def.groupLevel][row]];
    }
    if (def.scope == ObjectDef::Group && rowCount() == 0)
        return def.function == ObjectDef::Sum || def.function == ObjectDef::Count ? QVariant(0.0)
                                                                                  : QVariant();
    return reportTotals_[index];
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

void ReportData::buildFlow() {
    const int n = rowCount();
    const int levels = static_cast<int>(t_.groups.size());
    instances_.reserve(
        n + 2 + (levels ? 2 * (groupOf_.back().empty() ? 0 : groupOf_.back().back() + 1) * levels : 0));
    instances_.push_back({&t_.reportHeader, BandMark::ReportHeader, 0, n ? 0 : -1});
    std::vector<int> openHeader(levels, -1);
    const auto closeFrom = [&](int level, int lastRow) {
        for (int l = levels - 1; l >= level; --l) {
            instances_.push_back({&t_.groups[l].footer, BandMark::GroupFooter, l, lastRow});
            if (openHeader[l] >= 0)
                instances_[openHeader[l]].footer = static_cast<int>(instances_.size()) - 1;
            openHeader[l] = -1;
        }
    };
    for (int i = 0; i < n; ++i) {
        int changed = levels;
        for (int l = 0; l < levels; ++l)
            if (i == 0 || groupOf_[l][i] != groupOf_[l][i - 1]) {
                changed = l;
                break;
            }
        if (i > 0 && changed < levels) closeFrom(changed, i - 1);
        for (int l = changed; l < levels; ++l) {
            BandInstance h{&t_.groups[l].header, BandMark::GroupHeader, l, i};
            h.groupEntry = static_cast<int>(entries_.size());
            entries_.push_back({l, toText(groupKeys_[l][i])});
            openHeader[l] = static_cast<int>(instances_.size());
            instances_.push_back(h);
        }
        instances_.push_back({&t_.details, BandMark::Details, levels, i});
    }
    if (n > 0) closeFrom(0, n - 1);
    instances_.push_back({&t_.reportFooter, BandMark::ReportFooter, 0, n ? n - 1 : -1});
}

}  // namespace report
