#pragma once

#include <QColor>
#include <QString>

class QAbstractItemView;

namespace shared {

// Sets the current cell's text back to the window-text colour after a list marked it. The flag
// and colour are what the list handlers pass along; they are not used. A grid without rows, or
// without a current cell, is left as it is.
void ResetCellForeColor(QAbstractItemView& grid, bool flag = false, const QColor& color = QColor());

// Takes a name suffix ("JR", "SR", "III" or "II") off the end of a name. The name is trimmed in
// place; when its last word is one of the suffixes (case as written, "JR." counting as "JR") that
// word is cut off and returned, otherwise empty text is returned and the name stays whole.
QString SplitNameSuffix(QString& name);

// Replaces find by replacement in text, without regard to case, until no occurrence is left, so
// that "1--2" loses both dashes. An empty find changes nothing; a replacement that itself holds
// find replaces each occurrence of the original text once.
void ReplaceAllText(QString& text, const QString& find, const QString& replacement);

// The Form II print options the entry windows set just before a print and the claim form reads.
QString GetTransDates();
void SetTransDates(const QString& value);
QString GetPayServiceOption();
void SetPayServiceOption(const QString& value);
QString GetPayToOption();
void SetPayToOption(const QString& value);

}  // namespace shared
