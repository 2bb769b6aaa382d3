#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <algorithm>

// The computation windows are laid out in twips, the unit their positions are given in. Across
// they are shown at 12 twips to the pixel, so that the program's type fits the designed widths;
// down at 15, the designed scale, so that the tallest layout (the HBPS notes shown) fits a screen
// 768 pixels high. These make their controls, each named for its objectName.
namespace computation::layout {

constexpr int kTwips = 12;      // across
constexpr int kTwipsDown = 15;  // down
inline int px(int twips) { return twips / kTwips; }
inline int py(int twips) { return twips / kTwipsDown; }
// The top of a control in twips.
inline int topTwips(const QWidget* w) { return w->y() * kTwipsDown; }

// The smaller dialogs of the computation (the case-rate look-up, the manual allocation) are shown
// at the common 15 twips to the pixel.
constexpr int kDialogTwips = 15;
inline int dialogPx(int twips) { return twips / kDialogTwips; }

template <class W>
W* make(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(px(left), py(top), px(width), py(height));
    return w;
}

inline QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width, int height = 240) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(px(left), py(top), px(width), py(height));
    return l;
}

// The client height a window needs: the designed one, or more when a layout moved a control down
// so far that it would be cut off at the edge (its bottom and a margin below it). Controls placed
// wholly below the edge, as the notices not in use are, stay out of sight.
inline int clientHeight(const QWidget* window, int designedTwips) {
    const int designed = py(designedTwips);
    int needed = designed;
    for (const QWidget* w : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isHidden() && w->y() < designed)
            needed = std::max(needed, w->geometry().bottom() + 1 + py(90));
    return needed;
}

// A sunken white label that shows a value.
inline QLabel* valueLabel(QWidget* parent, const char* name, int left, int top, int width, int height = 255) {
    auto* l = make<QLabel>(parent, name, left, top, width, height);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
    return l;
}

inline QPushButton* button(QWidget* parent, const char* name, const QString& text, int left, int top,
                           int width, int height = 375) {
    auto* b = make<QPushButton>(parent, name, left, top, width, height);
    b->setText(text);
    b->setAutoDefault(false);
    return b;
}

inline QGroupBox* frame(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                        int height) {
    auto* f = make<QGroupBox>(parent, name, left, top, width, height);
    f->setTitle(text);
    return f;
}

}  // namespace computation::layout
