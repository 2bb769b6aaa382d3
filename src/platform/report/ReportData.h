#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

#include "Expression.h"
#include "Page.h"
#include "Report.h"
#include "Template.h"
#include "platform/db/Recordset.h"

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

// Running totals of one summary.
struct Accumulator {
    double sum = 0;
    long long count = 0;
    QVariant min, max;
    void add(const QVariant& v);
    QVariant result(ObjectDef::Function f) const;
};

// What the pager knows while a band is built: the page number and the page totals so far.
struct PageState {
    int pageNumber = 1;
    std::vector<QVariant> pageSummaries;  // by summary index
    std::vector<Accumulator> accumulators;
};

// One run of a report's data: the records read from its data source, ordered by its groups, the
// group and report totals, and the flow of band instances that the pager places on pages.
class ReportData {
  public:
    // linked: sub-report parameters given by the containing report, by upper-cased name.
    ReportData(Report& report, const QHash<QString, QVariant>& linked = {});

    Report& report() { return report_; }
    const Template& templ() const { return t_; }
    int rowCount() const { return static_cast<int>(order_.size()); }
    const std::vector<BandInstance>& instances() const { return instances_; }
    const std::vector<Report::GroupEntry>& groupEntries() const { return entries_; }

    QVariant field(int row, const QString& name) const;
    QVariant parameter(const QString& name) const;
    QVariant summary(int index, int row, const PageState* page) const;
    int groupNumber(int row) const;

    // Evaluates an expression for a record (row -1: none) on a page (null: not placed yet).
    // Throws ReportError naming the template.
    QVariant eval(const Expr& expr, int row, const PageState* page, int line = 0);

    // Adds a detail record to running page totals.
    void accumulatePage(PageState& page, int row);

    [[noreturn]] void fail(const QString& what, int line = 0) const;

  private:
    friend class RowContext;
    void read();
    void order();
    void summarise();
    void buildFlow();
    QString logOnDatabase() const;
    QString tableReference(const QString& name) const;

    Report& report_;
    const Template& t_;
    QHash<QString, QVariant> linked_;
    db::Recordset rs_;
    QHash<QString, int> columns_;                     // lower-cased name -> column
    mutable QHash<QString, int> columnsAsWritten_;    // name as a formula writes it -> column
    std::vector<int> order_;                          // position in the report -> record of the recordset
    std::vector<std::vector<int>> groupOf_;           // [level][position] -> group instance
    std::vector<std::vector<QVariant>> groupKeys_;    // [level][position] -> group key
    std::vector<std::vector<QVariant>> groupTotals_;  // [summary][group instance]
    std::vector<QVariant> reportTotals_;              // [summary]
    std::vector<BandInstance> instances_;
    std::vector<Report::GroupEntry> entries_;
    QHash<QString, int> formulaIndex_;
    int formulaDepth_ = 0;
};

// Whether a format pattern is a date pattern ("mm/dd/yyyy") rather than a number one ("#,##0.00").
bool isDatePattern(const QString& pattern);

}  // namespace report
