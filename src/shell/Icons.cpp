/*
 * Draws the shell's icons, animation frames and splash picture in code with QPainter, so no image
 * files are loaded here. The icon functions start from a transparent square canvas, while the
 * splash paints its whole area itself. Each call draws afresh and keeps nothing, so a caller that
 * needs a picture often should hold on to it. QPixmap needs the QGuiApplication to exist first.
 */
#include "Icons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace shell::icons {

namespace {

QPixmap canvas(int size = 32) {
    QPixmap p(size, size);
    // A new QPixmap has undefined content, so without this fill stray pixels could show around the
    // drawing.
    p.fill(Qt::transparent);
    return p;
}

// A rounded tile with a short label: the toolbar's pictures.
QIcon tile(const QColor& color, const QString& label) {
    QPixmap p = canvas();
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(color);
    g.setPen(color.darker(140));
    // The half-pixel offset lets the one-pixel outline, centred on the edge, cover whole pixels (2
    // to 3 on the left) and stay sharp under antialiasing.
    g.drawRoundedRect(QRectF(2.5, 2.5, 27, 27), 5, 5);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    // Three-letter labels such as "SOA" need the smaller size to fit the tile.
    f.setPixelSize(label.size() > 2 ? 10 : 13);
    g.setFont(f);
    g.drawText(QRect(2, 2, 28, 28), Qt::AlignCenter, label);
    return QIcon(p);
}

}  // namespace

QIcon search() {
    QPixmap p = canvas(20);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(40, 70, 140), 2.2));
    g.drawEllipse(QRectF(3, 3, 10, 10));
    // The handle starts on the rim: the circle has centre 8 and radius 5, so its lower right
    // diagonal point is near 11.5.
    g.drawLine(QPointF(11.5, 11.5), QPointF(17, 17));
    return QIcon(p);
}

QIcon toolbar(int index) {
    switch (index) {
        case 1:
            return tile(QColor(90, 110, 140), QStringLiteral("MP"));
        case 3:
            return tile(QColor(40, 110, 180), QStringLiteral("DE"));
        case 4:
            return tile(QColor(30, 140, 90), QStringLiteral("AC"));
        case 5:
            return tile(QColor(120, 120, 120), QStringLiteral("FU"));
        case 7:
            return tile(QColor(170, 120, 20), QStringLiteral("PE"));
        case 9:
            return tile(QColor(120, 60, 150), QStringLiteral("SOA"));
        case 10:
            return tile(QColor(160, 60, 60), QStringLiteral("III"));
        case 11:
            return tile(QColor(40, 90, 160), QStringLiteral("II"));
        case 12:
            return tile(QColor(60, 130, 130), QStringLiteral("TR"));
        default:
            // An index without a picture, such as 2, gives a null icon, which callers can test
            // with isNull().
            return {};
    }
}

QList<QIcon> returnedFrames() {
    QList<QIcon> frames;
    for (int i = 0; i < 3; ++i) {
        QPixmap p = canvas(24);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        // The frames share one left-pointing arrow and differ only in colour: red, amber, then
        // grey.
        const QColor c = i == 0 ? QColor(200, 40, 40) : i == 1 ? QColor(250, 170, 40) : QColor(150, 150, 150);
        g.setBrush(c);
        g.setPen(c.darker(150));
        QPainterPath arrow;
        arrow.moveTo(3, 12);
        arrow.lineTo(11, 4);
        arrow.lineTo(11, 8);
        arrow.lineTo(21, 8);
        arrow.lineTo(21, 16);
        arrow.lineTo(11, 16);
        arrow.lineTo(11, 20);
        arrow.closeSubpath();
        g.drawPath(arrow);
        frames << QIcon(p);
    }
    return frames;
}

QList<QIcon> nearlyElapsedFrames() {
    QList<QIcon> frames;
    for (int i = 0; i < 16; ++i) {
        QPixmap p = canvas(24);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(60, 60, 60), 1.5));
        g.setBrush(QColor(255, 240, 200));
        g.drawEllipse(QRectF(2, 2, 20, 20));
        g.setBrush(QColor(220, 90, 30));
        g.setPen(Qt::NoPen);
        // Qt counts pie angles in sixteenths of a degree, and a negative span runs clockwise. The
        // pie starts at 12 o'clock (90 * 16) and grows 22.5 degrees a frame: the first spans -360,
        // the sixteenth -5760, a full circle.
        g.drawPie(QRectF(4, 4, 16, 16), 90 * 16, -(i + 1) * 360 * 16 / 16);
        frames << QIcon(p);
    }
    return frames;
}

QPixmap splash(const QSize& size) {
    QPixmap p(size);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient grad(0, 0, 0, size.height());
    grad.setColorAt(0, QColor(24, 72, 128));
    grad.setColorAt(1, QColor(10, 34, 70));
    // The gradient covers every pixel, which is why this pixmap needs no transparent fill.
    g.fillRect(p.rect(), grad);
    g.setPen(QColor(255, 255, 255));
    QFont f = g.font();
    f.setPixelSize(34);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRect(0, 40, size.width(), 50), Qt::AlignCenter, QStringLiteral("VANTIR DodaRuzude"));
    f.setPixelSize(15);
    f.setBold(false);
    g.setFont(f);
    g.setPen(QColor(200, 220, 245));
    g.drawText(QRect(0, 92, size.width(), 24), Qt::AlignCenter,
               QStringLiteral("Insurer claims of the hospital"));
    g.setPen(QPen(QColor(255, 255, 255, 90), 1));
    // The text and this line sit at fixed heights; only the width adapts, with a margin of 60
    // pixels at each side.
    g.drawLine(60, 128, size.width() - 60, 128);
    return p;
}

}  // namespace shell::icons
