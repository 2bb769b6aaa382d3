/*
 * Builds the small widgets the slashing windows share: the tag legend, the status bar and the
 * amount labels. Each widget is created under a Qt parent that deletes it, so callers hold the
 * returned pointers without owning them. Object names tie the parts together: slashingStatusBar
 * names its panels and statusPanel finds them again by the same pattern, so the two must change
 * together.
 */
#include "SlashingWidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>

namespace adjustments {

namespace {

QPixmap tagPixmap(bool cut) {
    QPixmap pixmap(16, 16);
    // A new pixmap's contents are undefined until filled; the transparent fill lets the window's
    // background show around the strokes.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(cut ? QColor(200, 0, 0) : QColor(0, 140, 0), 2.6));
    if (cut) {
        p.drawLine(3, 3, 13, 13);
        p.drawLine(13, 3, 3, 13);
    } else {
        p.drawLine(2, 8, 6, 13);
        p.drawLine(6, 13, 14, 3);
    }
    return pixmap;
}

}  // namespace

QWidget* tagLegend(QWidget* parent, const QString& hint, QLabel*& imgCheck, QLabel*& imgCross) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(hint, box);
    text->setObjectName(QStringLiteral("Label1"));
    row->addWidget(text);
    // The stretch keeps the hint at the left and pushes both marks with their captions to the
    // right.
    row->addStretch(1);
    imgCheck = new QLabel(box);
    imgCheck->setObjectName(QStringLiteral("imgCheck"));
    imgCheck->setPixmap(tagPixmap(false));
    imgCross = new QLabel(box);
    imgCross->setObjectName(QStringLiteral("imgCross"));
    imgCross->setPixmap(tagPixmap(true));
    row->addWidget(imgCheck);
    row->addWidget(new QLabel(QStringLiteral("Compensable"), box));
    row->addSpacing(12);
    row->addWidget(imgCross);
    row->addWidget(new QLabel(QStringLiteral("Non Compensable"), box));
    return box;
}

QStatusBar* slashingStatusBar(QWidget* parent, int panels) {
    auto* bar = new QStatusBar(parent);
    bar->setSizeGripEnabled(false);
    for (int i = 1; i <= panels; ++i) {
        auto* label = new QLabel(bar);
        label->setObjectName(QStringLiteral("panel%1").arg(i));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(i == 1 ? 160 : 110);
        // Only the last panel has a stretch factor, so it takes the bar's spare width while the
        // others stay near their minimum.
        bar->addWidget(label, i == panels ? 1 : 0);
    }
    return bar;
}

QLabel* statusPanel(QStatusBar* bar, int index) {
    // Panels count from 1; an index the bar was not built with gives a null pointer.
    return bar->findChild<QLabel*>(QStringLiteral("panel%1").arg(index));
}

QLabel* totalLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(QStringLiteral("0.00"), parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(130);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

}  // namespace adjustments
