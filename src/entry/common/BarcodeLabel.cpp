/*
 * Paints a text as a bar code with a caption. setValue only stores the text and asks for a
 * repaint; the encoding happens anew in each paintEvent.
 */
#include "entry/common/BarcodeLabel.h"

#include <QPainter>

#include "platform/report/Barcode.h"

namespace entry {

BarcodeLabel::BarcodeLabel(QWidget* parent) : QWidget(parent) { setMinimumSize(200, 50); }

void BarcodeLabel::setValue(const QString& value) {
    value_ = value;
    update();
}

void BarcodeLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (value_.isEmpty()) return;
    const int textHeight = fontMetrics().height();
    const QRectF area(4, 2, width() - 8, height() - textHeight - 6);
    const report::BarcodeBars bars = report::encodeCode128(value_);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The encoder's rectangles are scaled by the area's size, so the bars stretch with the widget.
    for (const QRectF& b : bars.bars)
        p.drawRect(QRectF(area.x() + b.x() * area.width(), area.y() + b.y() * area.height(),
                          b.width() * area.width(), b.height() * area.height()));
    p.setPen(Qt::black);
    // An encoding error is shown in the text's place.
    p.drawText(QRect(0, height() - textHeight - 2, width(), textHeight), Qt::AlignCenter,
               bars.error.isEmpty() ? value_ : bars.error);
}

}  // namespace entry
