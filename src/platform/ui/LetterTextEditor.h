#pragma once

#include <QPlainTextEdit>

namespace ui {

// A plain-text letter editor: its one text property is the whole letter, kept and printed exactly
// as typed.
class LetterTextEditor : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
  public:
    explicit LetterTextEditor(QWidget* parent = nullptr);
    QString Text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }
    // A text as the editor shows it once set (its line ends made one): what Text() answers for a
    // stored text its user left untouched.
    static QString asShown(const QString& text);
};

}  // namespace ui
