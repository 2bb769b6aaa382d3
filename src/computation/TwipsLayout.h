#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

// The computation windows are laid out in twips, the unit their positions are given in, and shown
// at 12 twips to the pixel. These make their controls, each named for its objectName.
namespace computation::layout {

constexpr int kTwips = 12;
inline int px(int twips) { return twips / kTwips; }

// The smaller dialogs of the computation (the case-rate look-up, the manual allocation) are shown
// at the common 15 twips to the pixel.
constexpr int kDialogTwips = 15;
inline int dialogPx(int twips) { return twips / kDialogTwips; }

template <class W>
W* make(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(px(left), px(top), px(width), px(height));
    return w;
}

inline QLabel* caption(QWidget* parent, const QString& text, int left, int top, int width, int height = 240) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(px(left), px(top), px(width), px(height));
    return l;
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
