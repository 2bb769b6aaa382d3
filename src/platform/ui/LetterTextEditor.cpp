#include "LetterTextEditor.h"

#include <QFontDatabase>

namespace ui {

LetterTextEditor::LetterTextEditor(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("LetterTextEditor"));
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(false);
}

}  // namespace ui
