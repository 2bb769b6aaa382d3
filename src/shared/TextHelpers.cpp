#include "TextHelpers.h"

#include <QAbstractItemView>
#include <QPalette>
#include <array>

#include "AppContext.h"

namespace shared {

void ResetCellForeColor(QAbstractItemView& grid, bool, const QColor&) {
    QAbstractItemModel* model = grid.model();
    if (!model || model->rowCount() <= 0) return;
    const QModelIndex cell = grid.currentIndex();
    if (!cell.isValid()) return;
    model->setData(cell, grid.palette().color(QPalette::WindowText), Qt::ForegroundRole);
}

QString SplitNameSuffix(QString& name) {
    name = name.trimmed();
    // Only the last word can be a suffix: "ANA SRIVAS" is a surname, not "ANA" junior.
    static const std::array<QString, 4> suffixes = {QStringLiteral("JR"), QStringLiteral("SR"),
                                                    QStringLiteral("III"), QStringLiteral("II")};
    const qsizetype blank = name.lastIndexOf(QLatin1Char(' '));
    if (blank < 0) return {};
    QString last = name.mid(blank + 1);
    if (last.endsWith(QLatin1Char('.'))) last.chop(1);
    for (const QString& suffix : suffixes) {
        if (last == suffix) {
            name = name.left(blank).trimmed();
            return suffix;
        }
    }
    return {};
}

void ReplaceAllText(QString& text, const QString& find, const QString& replacement) {
    if (find.isEmpty()) return;
    if (replacement.contains(find, Qt::CaseInsensitive)) {
        // Searching again from the start would find the replacement itself for ever.
        QString out;
        qsizetype from = 0;
        for (qsizetype at = text.indexOf(find, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(find, from, Qt::CaseInsensitive)) {
            out += QStringView(text).mid(from, at - from);
            out += replacement;
            from = at + find.size();
        }
        out += QStringView(text).mid(from);
        text = out;
        return;
    }
    // A new occurrence can only reach back into the text before the one replaced by less than
    // find's length, so the search goes on from there rather than from the start. The bound keeps
    // a replacement that keeps re-forming find with its neighbours from running for ever.
    qsizetype from = 0;
    for (qsizetype guard = 0; guard < 1000000; ++guard) {
        const qsizetype at = text.indexOf(find, from, Qt::CaseInsensitive);
        if (at < 0) return;
        text.replace(at, find.size(), replacement);
        from = std::max<qsizetype>(0, at - find.size() + 1);
    }
}

QString GetTransDates() { return app().state.TransDates; }
void SetTransDates(const QString& value) { app().state.TransDates = value; }
QString GetPayServiceOption() { return app().state.PayServiceOption; }
void SetPayServiceOption(const QString& value) { app().state.PayServiceOption = value; }
QString GetPayToOption() { return app().state.PayToOption; }
void SetPayToOption(const QString& value) { app().state.PayToOption = value; }

}  // namespace shared
