#include "PagePainter.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "Barcode.h"
#include "ReportData.h"

namespace report {

QString itemText(const DrawItem& item, const QString& totalPages) {
    if (!item.totalPages) return item.text;
    QString t = item.text;
    t.replace(QLatin1String(kTotalPagesMarker), totalPages);
    return t;
}

void paintPage(QPainter& painter, const Page& page, const QString& totalPages) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Fonts are given in points; with the transform already mapping points to the device, a
    // font's size is taken in device dots per inch, so it is scaled back to one dot a point.
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 72.0;
    // The fonts of the page, each with its measures in points; styles that differ only in
    // alignment share one, so that the painter changes font only where the text does.
    struct PaintFont {
        QFont font;
        double ascent = 0, descent = 0;
        QColor color;
    };
    std::vector<PaintFont> fonts;
    QHash<const TextStyle*, int> fontOf;
    int current = -1;
    for (const DrawItem& item : page.items) {
        switch (item.kind) {
            case DrawItem::Text: {
                if (item.text.isEmpty()) break;
                const TextStyle& style = *item.style;
                auto it = fontOf.find(&style);
                if (it == fontOf.end()) {
                    QFont f = style.font;
                    f.setPointSizeF(style.font.pointSizeF() * 72.0 / dpi);
                    f.setHintingPreference(QFont::PreferNoHinting);
                    int index = -1;
                    for (size_t i = 0; i < fonts.size(); ++i)
                        if (fonts[i].font == f && fonts[i].color == style.color) index = static_cast<int>(i);
                    if (index < 0) {
                        const QFontMetricsF fm(f, painter.device());
                        fonts.push_back({f, fm.ascent(), fm.descent(), style.color});
                        index = static_cast<int>(fonts.size()) - 1;
                    }
                    it = fontOf.insert(&style, index);
                }
                if (*it != current) {
                    current = *it;
                    painter.setFont(fonts[current].font);
                    painter.setPen(fonts[current].color);
                }
                int flags = style.alignment;
                if (!(flags & Qt::AlignVertical_Mask)) flags |= Qt::AlignTop;
                const QString text = itemText(item, totalPages);
                const bool oneLine = !text.contains(QLatin1Char('\n'));
                if (!oneLine || (flags & Qt::AlignJustify) ||
                    (item.advance < 0 && (flags & (Qt::AlignRight | Qt::AlignHCenter)))) {
                    painter.drawText(item.rect, flags | Qt::TextDontClip, text);
                    break;
                }
                // The quick way for one line: placed by the width measured when it was laid out.
                const PaintFont& pf = fonts[current];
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
                painter.drawText(QPointF(x, y), text);
                break;
            }
            case DrawItem::Line:
            case DrawItem::Box: {
                QPen pen(QColor::fromString(item.pattern.isEmpty() ? QStringLiteral("black") : item.pattern));
                pen.setWidthF(item.penWidth);
                painter.setPen(item.penWidth > 0 ? pen : QPen(Qt::NoPen));
                if (item.kind == DrawItem::Line) {
                    painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
                } else {
                    painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
                    painter.drawRect(item.rect);
                    painter.setBrush(Qt::NoBrush);
                }
                current = -1;  // the pen changed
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
                current = -1;
                break;
            }
        }
    }
    painter.restore();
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
