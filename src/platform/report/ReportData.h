#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

#include "Expression.h"
#include "Page.h"
#include "Report.h"
#include "Template.h"
#include "platform/db/Cursor.h"
#include "platform/db/Value.h"

namespace report {

// A band as it comes in the report's flow, before it is placed on a page.
struct BandInstance {
    const BandDef* band = nullptr;
    BandMark::Kind kind = BandMark::Details;
    int level = 0;        // group level of group bands
    int row = -1;         // the record the band reads (-1: none)
    int groupEntry = -1;  // group headers: their place in the group tree
    int footer = -1;      // group headers: the instance of their footer
};

// Stands for the total page count in a drawn text until every page is known.
inline constexpr char kTotalPagesMarker[] = "\x01TotalPageCount\x01";

// Running totals of one summary. A sum is exact for amounts of at most two decimals (summed in
// whole hundredths, so tens of thousands of amounts add up to the centavo); once any value has
// more, the sum is compensated (Neumaier), which keeps the error of each addition from adding up.
struct Accumulator {
    long long count = 0;
    QVariant min, max;
    void add(const QVariant& v);
    QVariant result(ObjectDef::Function f) const;
    double sum() const;

  private:
    long long hundredths_ = 0;
    bool inHundredths_ = true;
    double sum_ = 0, compensation_ = 0;
};

// What the pager knows while a band is built: the page number and the page totals so far.
struct PageState {
    int pageNumber = 1;
    std::vector<QVariant> pageSummaries;  // by summary index
    std::vector<Accumulator> accumulators;
};

// One run of a report's data: the records read from its data source, ordered by its groups, the
// group and report totals, and the flow of band instances that the pager places on pages.
//
// The main report reads its records as the pager asks for band instances, so that its first page
// needs only the first records: a query (or a procedure that answers with a statement) is stepped a few
// rows for the first page, then more at a time, up to a few hundred. Records that come in their groups' order
// keep it; the first one that does not makes the whole data be read and sorted (a stable sort, as if it had
// been read whole first). A total is complete only once the records it covers are read: asking for one reads
// as far as it needs.
class ReportData {
  public:
    // Thrown (once) when records were found out of their groups' order after band instances had
    // been handed out: the data is now read whole and sorted, and what was placed from the
    // instances handed out before must be placed again.
    struct Reordered {};

    // linked: sub-report parameters given by the containing report, by upper-cased name.
    // stream: read the records as they are asked for; otherwise every record is read here.
    ReportData(Report& report, const QHash<QString, QVariant>& linked = {}, bool stream = false);
    ~ReportData();
    ReportData(const ReportData&) = delete;
    ReportData& operator=(const ReportData&) = delete;

    Report& report() { return report_; }
    const Template& templ() const { return t_; }
    int rowCount() const { return static_cast<int>(order_.size()); }  // records read so far
    bool complete() const { return flowDone_; }                       // every record read

    // The band instance at a place of the flow, reading records as far as it needs; none past
    // the end of the flow. May throw Reordered.
    std::optional<BandInstance> instance(size_t index);
    // Reads up to rows more records; false once every record is read. May throw Reordered.
    bool readMore(int rows);
    // Reads every record. May throw Reordered.
    void readAll();
    // The group headers known so far (every one once complete()).
    const std::vector<Report::GroupEntry>& groupEntries() const { return entries_; }

    QVariant field(int row, const QString& name) const;
    QVariant parameter(const QString& name) const;
    // Reads as far as the total needs. May throw Reordered.
    QVariant summary(int index, int row, const PageState* page);
    int groupNumber(int row) const;

    // Evaluates an expression for a record (row -1: none) on a page (null: not placed yet).
    // Throws ReportError naming the template.
    QVariant eval(const Expr& expr, int row, const PageState* page, int line = 0);

    // Adds a detail record to running page totals.
    void accumulatePage(PageState& page, int row);

    [[noreturn]] void fail(const QString& what, int line = 0) const;

  private:
    friend class RowContext;
    void open();
    void fetch(size_t rows);
    bool consume(int position);
    void closeGroupsFrom(int level, int lastRow);
    void finishFlow();
    void sortWhole();
    bool before(int a, int b) const;
    bool groupScoped(int summary) const;
    QString logOnDatabase() const;
    QString tableReference(const QString& name) const;

    Report& report_;
    const Template& t_;
    QHash<QString, QVariant> linked_;
    std::unique_ptr<db::Cursor> cursor_;            // the query while rows remain
    std::vector<std::vector<db::Value>> rows_;      // records read, in the data source's order
    QHash<QString, int> columns_;                   // lower-cased name -> column
    mutable QHash<QString, int> columnsAsWritten_;  // name as a formula writes it -> column
    // Names looked up before, each with its column or value, known by where their text is.
    struct NameSeen {
        QString name;  // a copy: it keeps the text where it is
        int column = -1;
        QVariant value;
    };
    static const NameSeen* seenName(const std::vector<NameSeen>& seen, const QString& name);
    static void keepName(std::vector<NameSeen>& seen, const QString& name, int column, const QVariant& value);
    mutable std::vector<NameSeen> fieldsSeen_, parametersSeen_;
    bool hasColumns_ = false;  // false: no data source
    bool sorted_ = false;      // read whole and sorted by the groups
    bool flowDone_ = false;
    bool handedOut_ = false;                          // an instance has left for the pager
    std::vector<int> order_;                          // position in the report -> record of rows_
    std::vector<std::vector<QVariant>> keys_;         // [level][position] -> group key
    std::vector<std::vector<int>> groupOf_;           // [level][position] -> group instance
    std::vector<std::vector<Accumulator>> groupAcc_;  // [summary][group instance]
    std::vector<Accumulator> reportAcc_;              // [summary]
    std::vector<BandInstance> instances_;
    std::vector<int> openHeader_;  // [level] -> open header instance
    std::vector<Report::GroupEntry> entries_;
    QHash<QString, int> formulaIndex_;
    int formulaDepth_ = 0;
};

// Whether a format pattern is a date pattern ("mm/dd/yyyy") rather than a number one ("#,##0.00").
bool isDatePattern(const QString& pattern);

}  // namespace report
