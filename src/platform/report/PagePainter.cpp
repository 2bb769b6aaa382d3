#include "PagePainter.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "Barcode.h"
#include "ReportData.h"

namespace report {

QString itemText(const DrawItem& item, const QString& totalPages) {
    if (!item.totalPages) return item.text;
    QString t = item.text;
    t.replace(QLatin1String(kTotalPagesMarker), totalPages);
    return t;
}

namespace {

// A text as the painter shapes it: glyph runs placed from the text's baseline origin.
using Shaped = QList<QGlyphRun>;

struct SeenText {
    bool done = false;  // shaped; else seen once
    Shaped runs;
};

// The cache starts over when it holds this many texts: most texts of a long report are codes and
// amounts seen once, and the ones that repeat are soon seen again.
constexpr int kMaxShaped = 50000;

// A cache of texts that has grown past a short report's texts is made room for the most it
// holds at once, so that it is not rehashed again and again on its way there.
template <typename Cache>
void reserveForLongReport(Cache& cache) {
    if (cache.size() == 1024) cache.reserve(kMaxShaped);
}

struct PaintFont {
    QFont font;  // scaled for the device
    double ascent = 0, descent = 0;
    QColor color;
    bool plain = true;  // no underline, overline or strike-out, which are drawn with the text
    QHash<QString, SeenText> shaped;
    std::optional<QRawFont> raw;          // the font of texts shaped ahead, once one is drawn
    std::unique_ptr<QTextLayout> layout;  // shapes the texts seen again
    Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
};

// A style's font as the painter draws it on a device of dpi dots per inch, where the painter's
// transform maps points to the device: scaled back to one dot a point.
QFont deviceFont(const TextStyle& style, double dpi) {
    QFont f = style.font;
    f.setPointSizeF(style.font.pointSizeF() * 72.0 / dpi);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

bool plainFont(const QFont& f) { return !f.underline() && !f.overline() && !f.strikeOut(); }

int textFlags(const TextStyle& style) {
    int flags = style.alignment;
    if (!(flags & Qt::AlignVertical_Mask)) flags |= Qt::AlignTop;
    return flags;
}

// Whether a text is drawn the quick way: one line, placed by the width measured when it was laid
// out.
bool quickLine(const DrawItem& item, const QString& text, int flags) {
    return !text.contains(QLatin1Char('\n')) && !(flags & Qt::AlignJustify) &&
           !(item.advance < 0 && (flags & (Qt::AlignRight | Qt::AlignHCenter)));
}

// Texts with control characters (a tab) are left to the painter's own way with them.
bool shapeable(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20) return false;
    return true;
}

// Whether an item may draw anything within a part of the page. An item may draw past its box:
// a text by a little (its letters' overhang, a line taller than its box), a line by its pen; a
// text of several lines in a box that does not grow may run far below it, so it always counts.
bool mayShow(const DrawItem& item, const QRectF& visible) {
    double margin = 2 + item.penWidth;
    if (item.kind == DrawItem::Text) {
        if (item.text.contains(QLatin1Char('\n'))) return true;
        margin += 2 * std::max(12.0, item.style ? item.style->font.pointSizeF() : 0.0);
    }
    return item.rect.normalized().adjusted(-margin, -margin, margin, margin).intersects(visible);
}

// A layout of one line of text in a font on a device: kept and used for text after text, it keeps
// the font as resolved for the device.
std::unique_ptr<QTextLayout> lineLayout(const QFont& font, QPaintDevice* device,
                                        Qt::LayoutDirection direction) {
    auto layout = std::make_unique<QTextLayout>(QString(), font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::ManualWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setTextDirection(direction);
    layout->setTextOption(option);
    return layout;
}

Shaped shapeOneLine(QTextLayout& layout, const QString& text) {
    layout.setText(text);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    Shaped runs = line.glyphRuns();
    const double ascent = line.ascent();
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions) p.ry() -= ascent;
        run.setPositions(positions);
    }
    layout.clearLayout();
    return runs;
}

}  // namespace

struct PaintCache::Data {
    double dpi = 0;
    // The fonts of the styles, each with its measures in points; styles that differ only in
    // alignment share one, so that the painter changes font only where the text does.
    std::vector<PaintFont> fonts;
    QHash<const TextStyle*, int> fontOf;
    int shapedCount = 0;

    int fontFor(const TextStyle& style, QPainter& painter) {
        if (const auto it = fontOf.constFind(&style); it != fontOf.cend()) return *it;
        const QFont f = deviceFont(style, dpi);
        int index = -1;
        for (size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i].font == f && fonts[i].color == style.color) index = static_cast<int>(i);
        if (index < 0) {
            const QFontMetricsF fm(f, painter.device());
            PaintFont pf;
            pf.font = f;
            pf.ascent = fm.ascent();
            pf.descent = fm.descent();
            pf.color = style.color;
            pf.plain = plainFont(f);
            fonts.push_back(std::move(pf));
            index = static_cast<int>(fonts.size()) - 1;
        }
        fontOf.insert(&style, index);
        return index;
    }

    // The text as shaped, or nullptr the first time the text is seen: most texts of a long
    // report (codes, amounts) are drawn once, and shaping those apart from drawing them would
    // only cost more.
    const Shaped* shaped(PaintFont& pf, const QString& text, QPainter& painter) {
        if (shapedCount >= kMaxShaped) {
            for (PaintFont& f : fonts) f.shaped.clear();
            shapedCount = 0;
        }
        reserveForLongReport(pf.shaped);
        // One look-up for the text, seen before or not.
        const qsizetype before = pf.shaped.size();
        SeenText& seen = pf.shaped[text];
        if (pf.shaped.size() != before) {
            ++shapedCount;
            return nullptr;
        }
        if (!seen.done) {
            if (!pf.layout || pf.direction != painter.layoutDirection()) {
                pf.direction = painter.layoutDirection();
                pf.layout = lineLayout(pf.font, painter.device(), pf.direction);
            }
            seen.runs = shapeOneLine(*pf.layout, text);
            seen.done = true;
        }
        return &seen.runs;
    }
};

PaintCache::PaintCache() : d_(std::make_unique<Data>()) {}
PaintCache::~PaintCache() = default;

// A one-line text's glyphs in its style's own font, placed from the text's baseline origin.
struct ShapedGlyphs {
    QList<quint32> indexes;
    QList<QPointF> positions;
};

struct TextShaper::Data {
    struct ShaperFont {
        QFont font;
        bool plain = true;
        QRawFont primary;  // texts in a fallback font are left to the painter
        std::unique_ptr<QTextLayout> layout;
        QHash<QString, std::optional<std::shared_ptr<const ShapedGlyphs>>> shaped;
    };
    QImage device;  // of the painter's resolution: only its resolution is read
    Qt::LayoutDirection direction = Qt::LayoutDirectionAuto;
    std::vector<ShaperFont> fonts;
    QHash<const TextStyle*, int> fontOf;
    int shapedCount = 0;

    ShaperFont& fontFor(const TextStyle& style) {
        auto it = fontOf.constFind(&style);
        if (it == fontOf.cend()) {
            ShaperFont sf;
            sf.font = deviceFont(style, device.logicalDpiY());
            sf.plain = plainFont(sf.font);
            sf.primary = QRawFont::fromFont(QFont(sf.font, &device));
            sf.layout = lineLayout(sf.font, &device, direction);
            fonts.push_back(std::move(sf));
            it = fontOf.insert(&style, static_cast<int>(fonts.size()) - 1);
        }
        return fonts[*it];
    }

    std::shared_ptr<const ShapedGlyphs> glyphs(ShaperFont& sf, const QString& text) {
        // Most texts of a long report are drawn once; the ones that repeat are soon seen again.
        if (shapedCount >= kMaxShaped) {
            for (ShaperFont& f : fonts) f.shaped.clear();
            shapedCount = 0;
        }
        reserveForLongReport(sf.shaped);
        const qsizetype before = sf.shaped.size();
        std::optional<std::shared_ptr<const ShapedGlyphs>>& slot = sf.shaped[text];
        if (sf.shaped.size() == before) return *slot;
        ++shapedCount;
        const Shaped runs = shapeOneLine(*sf.layout, text);
        if (runs.size() == 1 && runs.front().rawFont() == sf.primary && !runs.front().flags()) {
            auto out = std::make_shared<ShapedGlyphs>();
            out->indexes = runs.front().glyphIndexes();
            out->positions = runs.front().positions();
            slot = std::move(out);
        } else {
            slot = nullptr;  // drawn by the painter its own way
        }
        return *slot;
    }
};

TextShaper::TextShaper(int dpi, Qt::LayoutDirection direction) : d_(std::make_unique<Data>()) {
    d_->direction = direction;
    d_->device = QImage(1, 1, QImage::Format_RGB32);
    d_->device.setDotsPerMeterX(std::lround(dpi / 0.0254));
    d_->device.setDotsPerMeterY(std::lround(dpi / 0.0254));
}

TextShaper::~TextShaper() = default;

ShapedPage TextShaper::shape(const Page& page) {
    ShapedPage out;
    out.dpi = d_->device.logicalDpiY();
    out.direction = d_->direction;
    out.items.resize(page.items.size());
    for (size_t i = 0; i < page.items.size(); ++i) {
        const DrawItem& item = page.items[i];
        // Texts with the page count are shaped once it is known, by the painter.
        if (item.kind != DrawItem::Text || item.text.isEmpty() || item.totalPages) continue;
        if (!quickLine(item, item.text, textFlags(*item.style))) continue;
        Data::ShaperFont& sf = d_->fontFor(*item.style);
        if (sf.plain && shapeable(item.text)) out.items[i] = d_->glyphs(sf, item.text);
    }
    return out;
}

void paintPage(QPainter& painter, const Page& page, const QString& totalPages, PaintCache* cache,
               const ShapedPage* shaped, const QRectF* visible) {
    PaintCache local;
    PaintCache::Data& c = *(cache ? cache : &local)->d_;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Fonts are given in points; with the transform already mapping points to the device, a
    // font's size is taken in device dots per inch, so it is scaled back to one dot a point.
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 72.0;
    if (c.dpi != dpi) {
        c.fonts.clear();
        c.fontOf.clear();
        c.shapedCount = 0;
        c.dpi = dpi;
    }
    int pen = -1;   // the font whose colour the pen has
    int font = -1;  // the font the painter has
    auto setFont = [&](int index) {
        if (font == index) return;
        font = index;
        painter.setFont(c.fonts[index].font);
    };
    // Texts shaped ahead are drawn as shaped only where the painter would shape them alike.
    const bool useShaped = shaped && shaped->items.size() == page.items.size() && shaped->dpi == dpi &&
                           shaped->direction == painter.layoutDirection();
    for (size_t itemIndex = 0; itemIndex < page.items.size(); ++itemIndex) {
        const DrawItem& item = page.items[itemIndex];
        if (visible && !mayShow(item, *visible)) continue;
        switch (item.kind) {
            case DrawItem::Text: {
                if (item.text.isEmpty()) break;
                const TextStyle& style = *item.style;
                const int index = c.fontFor(style, painter);
                if (pen != index) {
                    pen = index;
                    painter.setPen(c.fonts[index].color);
                }
                const int flags = textFlags(style);
                const QString text = itemText(item, totalPages);
                if (!quickLine(item, text, flags)) {
                    setFont(index);
                    painter.drawText(item.rect, flags | Qt::TextDontClip, text);
                    break;
                }
                // The quick way for one line: placed by the width measured when it was laid out.
                PaintFont& pf = c.fonts[index];
                double x = item.rect.left();
                if (flags & Qt::AlignRight)
                    x = item.rect.right() - item.advance;
                else if (flags & Qt::AlignHCenter)
                    x = item.rect.left() + (item.rect.width() - item.advance) / 2;
                double y = item.rect.top() + pf.ascent;
                if (flags & Qt::AlignBottom)
                    y = item.rect.bottom() - pf.descent;
                else if (flags & Qt::AlignVCenter)
                    y = item.rect.top() + (item.rect.height() - pf.ascent - pf.descent) / 2 + pf.ascent;
                if (const ShapedGlyphs* glyphs = useShaped ? shaped->items[itemIndex].get() : nullptr) {
                    if (!pf.raw) pf.raw = QRawFont::fromFont(QFont(pf.font, painter.device()));
                    QGlyphRun run;
                    run.setRawFont(*pf.raw);
                    run.setGlyphIndexes(glyphs->indexes);
                    run.setPositions(glyphs->positions);
                    painter.drawGlyphRun(QPointF(x, y), run);
                    break;
                }
                const Shaped* runs = pf.plain && shapeable(text) ? c.shaped(pf, text, painter) : nullptr;
                if (runs) {
                    // The same glyphs at the same places as drawText would draw, shaped once.
                    for (const QGlyphRun& run : *runs) painter.drawGlyphRun(QPointF(x, y), run);
                } else {
                    setFont(index);
                    painter.drawText(QPointF(x, y), text);
                }
                break;
            }
            case DrawItem::Line:
            case DrawItem::Box: {
                QPen linePen(
                    QColor::fromString(item.pattern.isEmpty() ? QStringLiteral("black") : item.pattern));
                linePen.setWidthF(item.penWidth);
                painter.setPen(item.penWidth > 0 ? linePen : QPen(Qt::NoPen));
                if (item.kind == DrawItem::Line) {
                    painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
                } else {
                    painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
                    painter.drawRect(item.rect);
                    painter.setBrush(Qt::NoBrush);
                }
                pen = -1;
                break;
            }
            case DrawItem::Picture: {
                const auto* image = static_cast<const QImage*>(item.image.get());
                if (image && !image->isNull()) painter.drawImage(item.rect, *image);
                break;
            }
            case DrawItem::Barcode: {
                const auto* bars = static_cast<const BarcodeBars*>(item.image.get());
                QRectF area = item.rect;
                QFont f;
                if (item.style) {
                    f = item.style->font;
                    f.setPointSizeF(item.style->font.pointSizeF() * 72.0 / dpi);
                }
                const double textHeight = item.penWidth > 0 ? item.style->font.pointSizeF() * 1.3 : 0;
                area.setHeight(std::max(1.0, area.height() - textHeight));
                if (bars) {
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(Qt::black);
                    for (const QRectF& r : bars->bars)
                        painter.drawRect(QRectF(area.left() + r.left() * area.width(),
                                                area.top() + r.top() * area.height(),
                                                r.width() * area.width(), r.height() * area.height()));
                    painter.setBrush(Qt::NoBrush);
                }
                if (textHeight > 0) {
                    painter.setFont(f);
                    painter.setPen(Qt::black);
                    painter.drawText(
                        QRectF(item.rect.left(), area.bottom(), item.rect.width(), textHeight),
                        Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip,
                        bars && !bars->error.isEmpty() ? QStringLiteral("(%1)").arg(item.text) : item.text);
                }
                pen = -1;
                font = -1;
                break;
            }
        }
    }
    painter.restore();
}

void keepPdfBuffersInHeap() {
#ifdef __GLIBC__
    static const bool done = [] {
        const QByteArray tunables = qgetenv("GLIBC_TUNABLES");
        if (tunables.contains("malloc.mmap_threshold") || tunables.contains("malloc.trim_threshold") ||
            qEnvironmentVariableIsSet("MALLOC_MMAP_THRESHOLD_") ||
            qEnvironmentVariableIsSet("MALLOC_TRIM_THRESHOLD_"))
            return false;
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    (void)done;
#endif
}

QStringList dumpPage(const Page& page, const QString& totalPages) {
    struct Cell {
        double y;
        double x;
        QString text;
    };
    std::vector<Cell> cells;
    for (const DrawItem& item : page.items) {
        switch (item.kind) {
            case DrawItem::Text: {
                const QString t = itemText(item, totalPages);
                if (!t.isEmpty())
                    cells.push_back({item.rect.top(), item.rect.left(),
                                     QString(t).replace(QLatin1Char('\n'), QLatin1String(" / "))});
                break;
            }
            case DrawItem::Barcode:
                cells.push_back(
                    {item.rect.top(), item.rect.left(), QStringLiteral("[barcode %1]").arg(item.text)});
                break;
            case DrawItem::Picture:
                cells.push_back({item.rect.top(), item.rect.left(), QStringLiteral("[picture]")});
                break;
            default:
                break;
        }
    }
    for (Cell& c : cells) c.y = std::round(c.y);
    std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
        if (a.y != b.y) return a.y < b.y;
        return a.x < b.x;
    });
    QStringList lines;
    double rowY = -1e9;
    QStringList row;
    for (const Cell& c : cells) {
        if (c.y != rowY && !row.isEmpty()) {
            lines << row.join(QLatin1String(" | "));
            row.clear();
        }
        if (row.isEmpty()) rowY = c.y;
        row << c.text;
    }
    if (!row.isEmpty()) lines << row.join(QLatin1String(" | "));
    return lines;
}

}  // namespace report
