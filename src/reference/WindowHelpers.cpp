/*
 * Gives windows shared grid, option-group and keyboard helpers, and holds the hook through which a
 * guarded action reaches a supervisor's validation. Both key filters end in typeUpper, which
 * inserts the upper-case letter itself and swallows the original key; answering false lets the key
 * go on to the box. The window-wide filter also turns Enter into Tab before any text handling.
 * setSupervisorValidation fills a single function slot that supervisorPasses later calls, and the
 * outcome is read from the application settings rather than returned by the validation.
 */
#include "WindowHelpers.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTextEdit>
#include <QWidget>

#include "platform/db/Recordset.h"
#include "shared/AppContext.h"

namespace reference {

void clearChoice(QButtonGroup& group) {
    // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted
    // for the loop and then put back as it was found.
    const bool exclusive = group.exclusive();
    group.setExclusive(false);
    for (QAbstractButton* b : group.buttons()) b->setChecked(false);
    group.setExclusive(exclusive);
}

int chosen(const QButtonGroup& group) {
    QAbstractButton* b = group.checkedButton();
    return b ? group.id(b) : -1;
}

void fillGrid(QTableWidget& grid, const db::Recordset& rows, bool emptyRowWhenNone) {
    grid.clearContents();
    const int count = rows.recordCount();
    grid.setRowCount(count == 0 && emptyRowWhenNone ? 1 : count);
    const int columns = std::min(grid.columnCount(), rows.columnCount());
    for (int r = 0; r < count; ++r)
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem(rows.at(r, c).toText());
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            grid.setItem(r, c, item);
        }
}

int twips(const QWidget& widget, int value) {
    const double dpi = widget.logicalDpiX() > 0 ? widget.logicalDpiX() : 96.0;
    // The 0.5 rounds to the nearest pixel: 100 twips at 96 dpi give 6.67, so 7.
    return static_cast<int>(value * dpi / 1440.0 + 0.5);
}

namespace {

bool isTextBox(QObject* o) {
    return qobject_cast<QLineEdit*>(o) || qobject_cast<QPlainTextEdit*>(o) || qobject_cast<QTextEdit*>(o);
}

// Puts typed text into a box in upper case; answers whether the key was handled.
bool typeUpper(QObject* watched, QKeyEvent* key, const QString& dropped) {
    const QString t = key->text();
    // Backspace and the arrow keys carry no single printable character and are left to the box.
    if (t.size() != 1 || !t.at(0).isPrint()) return false;
    if (dropped.contains(t.at(0))) return true;
    // Digits, signs and capitals need no change, so the box inserts them itself.
    if (t == t.toUpper()) return false;
    if (auto* line = qobject_cast<QLineEdit*>(watched)) {
        if (line->isReadOnly()) return true;
        line->insert(t.toUpper());
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(watched)) {
        if (plain->isReadOnly()) return true;
        plain->insertPlainText(t.toUpper());
        return true;
    }
    if (auto* rich = qobject_cast<QTextEdit*>(watched)) {
        if (rich->isReadOnly()) return true;
        rich->insertPlainText(t.toUpper());
        return true;
    }
    return false;
}

}  // namespace

UpperCaseWindowKeys::UpperCaseWindowKeys(QWidget& window) : QObject(&window) {
    // Only controls that exist now get the filter, so the window must build its boxes before
    // creating this object.
    for (QWidget* w : window.findChildren<QWidget*>())
        if (isTextBox(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
            w->installEventFilter(this);
}

bool UpperCaseWindowKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Sent as a Tab keystroke, so that the focus moves as the clerk's Tab would.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(watched, &tab);
        return true;
    }
    if (!isTextBox(watched)) return false;
    return typeUpper(watched, key, QStringLiteral("'"));
}

UpperCaseBox::UpperCaseBox(QWidget& box, QString dropped) : QObject(&box), dropped_(std::move(dropped)) {
    box.installEventFilter(this);
}

bool UpperCaseBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    return typeUpper(watched, static_cast<QKeyEvent*>(event), dropped_);
}

namespace {
SupervisorValidation& installedValidation() {
    static SupervisorValidation validation;
    return validation;
}
}  // namespace

void setSupervisorValidation(SupervisorValidation validation) {
    installedValidation() = std::move(validation);
}

bool supervisorPasses(const QString& remarks) {
    auto& settings = shared::app().settings;
    // The slot may be empty, and calling an empty std::function would throw.
    if (settings.isAllowUserVerification && installedValidation()) installedValidation()(remarks);
    return settings.isUserVerified;
}

}  // namespace reference
