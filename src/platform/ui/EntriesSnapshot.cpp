/*
 * Turns the state of the entry widgets under a window into one string that can be compared with an
 * earlier one. entriesSnapshot goes through all descendants, drops those set apart and joins
 * name=value pairs in the order findChildren gives. valueOf reads each kind of widget and returns
 * an empty string for those without an entry, such as labels and plain buttons, which are then
 * left out.
 */
#include "EntriesSnapshot.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTableWidget>
#include <QTextEdit>

namespace ui {

namespace {

// isAncestorOf is false for the widget itself, hence the test for equality; null entries are
// skipped.
bool isApart(const QWidget* w, const QList<const QWidget*>& apart) {
    for (const QWidget* a : apart)
        if (a && (a == w || a->isAncestorOf(w))) return true;
    return false;
}

QString valueOf(const QWidget* w) {
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        return QString::number(c->currentIndex()) + QLatin1Char('|') + c->currentText();
    // Derived classes must be asked first: QDateTimeEdit is also a QAbstractSpinBox, and
    // QCheckBox, with its third state, is also a QAbstractButton.
    if (const auto* d = qobject_cast<const QDateTimeEdit*>(w))
        return d->dateTime().toString(Qt::ISODateWithMs);
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return s->text();
    if (const auto* b = qobject_cast<const QCheckBox*>(w)) return QString::number(b->checkState());
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->isCheckable() ? QString::number(b->isChecked()) : QString();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(w)) return t->toPlainText();
    if (const auto* t = qobject_cast<const QTextEdit*>(w)) return t->toPlainText();
    if (const auto* g = qobject_cast<const QTableWidget*>(w)) {
        // With the counts in front, a 2 by 3 grid differs from a 3 by 2 grid of the same cells.
        QStringList cells{QString::number(g->rowCount()), QString::number(g->columnCount())};
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->columnCount(); ++c) {
                const QTableWidgetItem* item = g->item(r, c);
                cells << (item ? item->text() + QLatin1Char('|') + QString::number(item->checkState())
                               : QString());
            }
        return cells.join(QChar(0x1f));
    }
    if (const auto* l = qobject_cast<const QListWidget*>(w)) {
        QStringList items;
        for (int i = 0; i < l->count(); ++i) items << l->item(i)->text();
        return items.join(QChar(0x1f));
    }
    return {};
}

}  // namespace

QString entriesSnapshot(const QWidget& window, const QList<const QWidget*>& apart) {
    QStringList parts;
    const QList<QWidget*> children = window.findChildren<QWidget*>();
    for (const QWidget* w : children) {
        if (isApart(w, apart)) continue;
        const QString value = valueOf(w);
        if (!value.isEmpty()) parts << w->objectName() + QLatin1Char('=') + value;
    }
    return parts.join(QChar(0x1e));
}

}  // namespace ui
