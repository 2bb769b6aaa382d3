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
};

}  // namespace ui
