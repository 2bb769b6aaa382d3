#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <array>
#include <memory>
#include <vector>

#include "Page.h"
#include "Report.h"
#include "ReportData.h"

namespace report {

// Places a report's bands on pages, one page at a time as the pages are asked for: page header
// and footer on every page, group headers kept with what follows them (and with the whole group
// when it asks), repeated group headers, sub-reports flowing in their containing band's place.
class Layout {
  public:
    explicit Layout(Report& report);  // reads the data; throws ReportError
    ~Layout();

    // Lays out pages until page index is complete; false when the report has fewer pages.
    bool ensurePage(int index);
    void finish();
    bool done() const { return done_; }
    int pagesLaidOut() const {
        return done_ ? static_cast<int>(pages_.size()) : static_cast<int>(pages_.size()) - 1;
    }
    const Page& page(int index) const { return pages_[index]; }
    const std::vector<Report::GroupEntry>& groupEntries() const { return data_->groupEntries(); }
    int pageOfGroup(int entry);

  private:
    struct Built {
        double height = 0;
        std::vector<DrawItem> items;
        std::vector<const ObjectDef*> subreports;
        bool suppressed = false;
    };

    void step();
    void place(ReportData& d, const BandInstance& bi, double xOffset, int depth);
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
    std::vector<Page> pages_;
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
    QImage measureDevice_;
    QHash<const TextStyle*, std::shared_ptr<Measure>> metrics_;
    QHash<const TextStyle*, std::shared_ptr<const TextStyle>> alignedLeft_, alignedRight_;
};

}  // namespace report
