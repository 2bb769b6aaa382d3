#pragma once

#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QString>
#include <QToolButton>

// Small builders of the entry windows' controls, named as the windows name them.
namespace entry::widgets {

inline QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

template <class W>
inline W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

inline QLineEdit* lineEdit(QWidget* parent, const QString& name, int maxLength = 0) {
    auto* e = named(new QLineEdit(parent), name);
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

inline QToolButton* dots(QWidget* parent, const QString& name) {
    auto* b = named(new QToolButton(parent), name);
    b->setText(QStringLiteral("..."));
    return b;
}

inline QDateEdit* datePicker(QWidget* parent, const QString& name, bool mayBeEmpty = false) {
    auto* d = named(new QDateEdit(parent), name);
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    d->setCalendarPopup(true);
    if (mayBeEmpty) {
        // The earliest date stands for none and shows empty.
        d->setMinimumDate(QDate(1900, 1, 1));
        d->setSpecialValueText(QStringLiteral(" "));
        d->setDate(d->minimumDate());
    }
    return d;
}

inline QLabel* label(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    if (buddy) l->setBuddy(buddy);
    return l;
}

// A box with its caption: the caption at (row, column) of the grid, the box just after it.
inline void addCaptioned(QGridLayout* g, const QString& caption, QWidget* box, QWidget* parent, int row,
                         int column) {
    g->addWidget(label(caption, box, parent), row, column);
    g->addWidget(box, row, column + 1);
}

// A tab page that scrolls when the window is smaller than the page.
inline QWidget* scrolled(QWidget* page) {
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(page);
    return area;
}

}  // namespace entry::widgets
