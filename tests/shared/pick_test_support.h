#pragma once

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableWidget>

// Keyboard and mouse as a user drives the pick dialogs, sent straight to the widget.
namespace pick_test {

// The list grid of a pick dialog.
inline QTableWidget* gridOf(QDialog& d) { return d.findChild<QTableWidget*>("grdList"); }

inline void key(QWidget* w, int k, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// Types text one character at a time, as the keyboard sends it.
inline void type(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        const int k = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
        key(w, k, QString(c));
    }
}

inline void doubleClickCell(QTableWidget* grid, int row, int column) {
    const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
    QWidget* vp = grid->viewport();
    auto send = [&](QEvent::Type t) {
        QMouseEvent e(t, at, vp->mapToGlobal(at), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    };
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonRelease);
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
}

inline QString cell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

inline QString heading(const QTableWidget* grid, int column) {
    const QTableWidgetItem* item = grid->horizontalHeaderItem(column);
    return item ? item->text() : QString();
}

}  // namespace pick_test
