/*
 * Sets up a word-wrapping plain-text box where Tab types a tab, and passes text through a scratch
 * document to get the editor's form of it.
 */
#include "LetterTextEditor.h"

#include <QFontDatabase>
#include <QTextDocument>

namespace ui {

LetterTextEditor::LetterTextEditor(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("LetterTextEditor"));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(false);
}

QString LetterTextEditor::asShown(const QString& text) {
    QTextDocument document;
    document.setPlainText(text);
    return document.toPlainText();
}

}  // namespace ui
