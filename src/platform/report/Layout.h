#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "Page.h"
#include "Report.h"
#include "ReportData.h"
#include "ReportError.h"

namespace report {

// Places a report's bands on pages, one page at a time as the pages are asked for: page header
// and footer on every page, group headers kept with what follows them (and with the whole group
// when it asks), repeated group headers, sub-reports flowing in their containing band's place.
// The data is read as the pages need it. A failure (ReportError) while laying out stops the
// layout: the pages complete before it stay, and whatever needs a later page throws it again.
class Layout {
  public:
    explicit Layout(Report& report);  // opens the data source; throws ReportError
    ~Layout();

    // Lays out pages until page index is complete; false when the report has fewer pages.
    bool ensurePage(int index);
    void finish();
    bool done() const { return done_; }
    int pagesLaidOut() const {
        if (done_) return static_cast<int>(pages_.size());
        return std::max(0, static_cast<int>(pages_.size()) - 1);
    }
    const Page& page(int index) const { return pages_[index]; }
    // Every group header of the report (reads all of the data).
    const std::vector<Report::GroupEntry>& groupEntries();
    // Reads every record; what was laid out before may be laid out afresh.
    void readAll();
    // Whether the pages may yet be laid out afresh: records of a sorted group remain to be read,
    // and one of them may come out of order.
    bool mayStartOver() const;
    int pageOfGroup(int entry);
    // Reads up to rows more records ahead of the pages; false once every record is read.
    bool readAhead(int rows);
    // How many times the pages were laid out afresh: records came out of their groups' order
    // after pages had been laid out from the first ones.
    int restarts() const { return restarts_; }

  private:
    struct Built {
        double height = 0;
        std::vector<DrawItem> items;
        std::vector<const ObjectDef*> subreports;
        bool suppressed = false;
    };

    // Runs a piece of the work: lays out afresh when the data had to be sorted, keeps a failure.
    template <typename Work>
    void guarded(const Work& work);
    void restart();
    void step();
    // index: the instance's place in the data's flow.
    void place(ReportData& d, BandInstance bi, int index, double xOffset, int depth);
    Built build(ReportData& d, const BandInstance& bi);
    double heightOf(ReportData& d, const BandInstance& bi);
    void put(Built& b, BandMark::Kind kind, int level, double xOffset);
    void openPage(bool withHeader);
    void closePage();
    void newPage();
    void placePageHeader();
    void addText(Built& b, const ObjectDef& o, const QVariant& value, bool isValue);
    // A style's font measures, with the widths of the texts measured in it: a report repeats most
    // of its texts, and measuring a text means shaping it.
    struct Measure {
        Measure(const QFont& font, QPaintDevice* device);
        double width(const QString& text);
        bool surelyFits(const QString& text, double width);
        QFontMetricsF fm;
        double maxWidth;
        double slack;                   // a tenth of an em
        std::array<double, 256> latin;  // advances of the Latin-1 letters, as they are asked for
        QHash<QString, double> widths;
    };
    Measure& metrics(const TextStyle& style);
    std::shared_ptr<const TextStyle> aligned(const std::shared_ptr<const TextStyle>& style, bool numeric);

    Report& report_;
    const Template& t_;
    std::unique_ptr<ReportData> data_;
    // A page keeps its place while later ones are added: the PDF writer paints the pages laid out
    // while the next ones are laid out on another thread.
    std::deque<Page> pages_;
    size_t cursor_ = 0;
    bool done_ = false;
    bool fresh_ = true;          // nothing but headers on the page yet
    bool pendingBreak_ = false;  // a band asked for a new page after it
    double y_ = 0;
    double bottom_ = 0;
    int nextRow_ = -1;
    int lastRow_ = -1;
    PageState pageState_;
    std::vector<int> openHeaders_;  // main report: the open group header instance per level
    std::vector<int> entryPage_;
    int restarts_ = 0;
    std::optional<ReportError> failure_;
    QImage measureDevice_;
    QHash<const TextStyle*, std::shared_ptr<Measure>> metrics_;
    QHash<const TextStyle*, std::shared_ptr<const TextStyle>> alignedLeft_, alignedRight_;
};

}  // namespace report
