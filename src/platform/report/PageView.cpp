#include "PageView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QtMath>

#include "Report.h"

namespace report {

namespace {
constexpr int kDesk = 12;  // grey border around the page
}

PageView::PageView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PageView"));
    setAutoFillBackground(true);
    // The view paints every pixel itself: the desk around the page, the page's shadow, the page.
    // Filled once each, not one over the other, as a whole screen of page costs a pass a fill.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(p);
}

void PageView::setPage(Report* report, int index, double zoom) {
    report_ = report;
    index_ = index;
    zoom_ = zoom;
    error_.clear();
    const QSize s = sizeHint();
    setFixedSize(s);
    update();
}

QSizeF PageView::pagePixels() const {
    if (!report_) return {};
    return report_->pageSize() * zoom_ * (logicalDpiX() / 72.0);
}

QSize PageView::sizeHint() const {
    const QSizeF p = pagePixels();
    if (p.isEmpty()) return {200, 200};
    return QSize(qCeil(p.width()) + 2 * kDesk, qCeil(p.height()) + 2 * kDesk);
}

void PageView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QBrush desk = palette().brush(backgroundRole());
    if (!report_) {
        painter.fillRect(event->rect(), desk);
        return;
    }
    const QSizeF size = pagePixels();
    const QRectF paper(kDesk, kDesk, size.width(), size.height());
    // The pixels the page covers whole end white whatever was drawn under them: the desk and the
    // shadow are drawn around them only.
    const QRect underPaper(QPoint(qCeil(paper.left()), qCeil(paper.top())),
                           QPoint(qFloor(paper.right()) - 1, qFloor(paper.bottom()) - 1));
    painter.setClipRegion(QRegion(event->rect()).subtracted(QRegion(underPaper)));
    painter.fillRect(rect(), desk);
    painter.fillRect(paper.translated(3, 3), QColor(0x40, 0x40, 0x40));
    painter.setClipping(false);
    painter.fillRect(paper, Qt::white);
    painter.translate(paper.topLeft());
    const double scale = zoom_ * logicalDpiX() / 72.0;
    painter.scale(scale, scale);
    // The part of the page in the scroll area's view, in points: only what shows there is drawn.
    const QRectF exposed = QRectF(event->rect()).translated(-paper.topLeft());
    const QRectF visible(exposed.topLeft() / scale, exposed.size() / scale);
    try {
        if (error_.isEmpty()) report_->paintPage(painter, index_, true, &visible);
    } catch (const std::exception& e) {
        // A page that cannot be drawn says why, in place of the page.
        error_ = QString::fromUtf8(e.what());
    }
    if (!error_.isEmpty()) {
        painter.setPen(Qt::red);
        painter.drawText(QRectF(QPointF(36, 36), report_->pageSize() - QSizeF(72, 72)), Qt::TextWordWrap,
                         error_);
    }
}

}  // namespace report
