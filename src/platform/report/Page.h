#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace report {

// How a text is drawn; shared by every item a template object draws.
struct TextStyle {
    QFont font;         // point size in points, as declared
    int alignment = 0;  // Qt::Alignment flags
    QColor color = Qt::black;
    bool wrap = false;
};

// One thing drawn on a page, in points from the page's top left corner.
struct DrawItem {
    enum Kind { Text, Line, Box, Picture, Barcode };
    Kind kind = Text;
    QRectF rect;      // for a line: from topLeft to bottomRight
    QString text;     // drawn text (lines joined by "\n"), barcode data
    QVariant value;   // the value behind a text (number, date), for export
    QString pattern;  // its format pattern, for export
    std::shared_ptr<const TextStyle> style;
    double penWidth = 0.0;              // lines and box borders; 0 = no border
    QColor fill;                        // boxes; invalid = no fill
    std::shared_ptr<const void> image;  // pictures (a QImage) and barcodes (their bars)
    bool totalPages = false;            // text holds a stand-in for the total page count
    double advance = -1;                // width of a one-line text in points, when it is aligned by it
    bool cut = false;                   // the text lost letters that did not fit its box (or shows ###)
};

// A band as it was placed on a page: which band, where, and its items (indices into items).
struct BandMark {
    enum Kind { ReportHeader, PageHeader, GroupHeader, Details, GroupFooter, PageFooter, ReportFooter };
    Kind kind = Details;
    int level = 0;  // group level for group bands, sub-report depth otherwise
    int firstItem = 0;
    int itemCount = 0;
};

struct Page {
    std::vector<DrawItem> items;
    std::vector<BandMark> bands;
};

}  // namespace report
