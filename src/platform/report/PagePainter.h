#pragma once

#include <QRectF>
#include <QStringList>
#include <Qt>
#include <memory>
#include <vector>

#include "Page.h"

class QPainter;

namespace report {

// The one-line texts of a page shaped into glyphs ahead of painting, by item (none for the items
// the painter draws its own way: other kinds, texts of several lines or with the page count, and
// texts whose letters come from a fallback font).
struct ShapedGlyphs;
struct ShapedPage {
    int dpi = 0;  // of the device they are shaped for
    Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
    std::vector<std::shared_ptr<const ShapedGlyphs>> items;
};

// What painting keeps from one page to the next: the fonts of the text styles and the texts as
// shaped into glyphs. Shaping a text costs more than drawing it, and a report repeats most of its
// texts (dates, codes, headings, the page furniture). A cache serves the pages of one layout (it
// knows the styles by address, so it must not outlive them); it starts over by itself when it is
// used on a device of another resolution.
class PaintCache {
  public:
    PaintCache();
    ~PaintCache();
    PaintCache(const PaintCache&) = delete;
    PaintCache& operator=(const PaintCache&) = delete;

  private:
    struct Data;
    friend void paintPage(QPainter&, const Page&, const QString&, PaintCache*, const ShapedPage*,
                          const QRectF*);
    std::unique_ptr<Data> d_;
};

// Shapes the texts of pages for a device of a given resolution as the painter would, so that one
// thread can shape the next page while another paints. A shaper belongs to the thread that uses
// it, and must go before that thread ends (the fonts it holds are that thread's); the shaped
// glyphs it hands out are plain data for any thread. It knows the styles by address, so it must
// not outlive the pages' layout.
class TextShaper {
  public:
    // For a device of dpi dots per inch, painted in a painter's layout direction.
    TextShaper(int dpi, Qt::LayoutDirection direction);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    ShapedPage shape(const Page& page);

  private:
    struct Data;
    std::unique_ptr<Data> d_;
};

// Draws a laid-out page. The painter's transform maps points to the device; totalPages is what
// the texts that show the page count show ("12", or "3+" while the count is not known yet). With
// a cache, what one page measured and shaped serves the next; with the page's texts shaped by a
// TextShaper for the painter's device, they are drawn as shaped. With `visible` (in points), only
// what may show in that part of the page is drawn: a viewer shows a part of a page at a time.
void paintPage(QPainter& painter, const Page& page, const QString& totalPages, PaintCache* cache = nullptr,
               const ShapedPage* shaped = nullptr, const QRectF* visible = nullptr);

// Qt's PDF writer takes and frees two buffers of 10 MB for every page it writes. With glibc's
// sliding thresholds the freed top of the heap goes back to the system after each page and is
// taken again for the next, its memory faulted in afresh every time: on a virtual machine that was
// a third of the time of a long PDF. Called before PDF output (a file or a printer), this fixes the
// thresholds at the most the sliding ones reach (32 MB for mmap, 64 MB for trimming), for the
// rest of the process; thresholds set in the environment are left alone.
void keepPdfBuffersInHeap();

// What a page shows as text rows: the items whose tops line up make one row, left to right,
// separated by " | ". Barcodes read "[barcode DATA]", pictures "[picture]".
QStringList dumpPage(const Page& page, const QString& totalPages);

// The text of a drawn item, with the page count filled in.
QString itemText(const DrawItem& item, const QString& totalPages);

}  // namespace report
