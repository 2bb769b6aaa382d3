#include "NameSearch.h"

#include <QList>
#include <utility>

namespace db {

namespace {

// The small letters of the Latin-1 and Latin Extended-A ranges with a capital of their own
// beyond A to Z, each with that capital, in code order. The search indexes of the schema are laid
// on the expression nameSearchFoldSql writes from this very list, in this order.
const QList<std::pair<QChar, QChar>>& foldedLetters() {
    static const QList<std::pair<QChar, QChar>> letters = [] {
        QList<std::pair<QChar, QChar>> list;
        for (char16_t u = 0xC0; u < 0x180; ++u) {
            const QChar small(u);
            const QChar capital = small.toUpper();
            if (small.isLower() && capital != small && capital.unicode() >= 0x80)
                list.append({small, capital});
        }
        return list;
    }();
    return letters;
}

}  // namespace

QString nameSearchFoldSql(const QString& name) {
    QString folded = name;
    for (const auto& [small, capital] : foldedLetters())
        folded = QStringLiteral("replace(%1, '%2', '%3')").arg(folded, small, capital);
    return folded;
}

QString nameSearchFold(const QString& text) {
    QString folded = text;
    for (const auto& [small, capital] : foldedLetters()) folded.replace(small, capital);
    return folded;
}

NameSearch nameSearch(const QString& name, const QString& text, bool nameCollates) {
    bool plain = true;
    for (const QChar ch : text) plain = plain && ch.unicode() < 0x80;
    // The upper bound of the texts that begin with a prefix.
    const auto end = [](const QString& prefix) { return prefix + QString::fromUcs4(U"\U0010FFFF"); };
    if (plain)
        return {nameCollates ? name : QStringLiteral("(%1) COLLATE NOCASE").arg(name), text, end(text)};
    const QString folded = nameSearchFold(text);
    return {QStringLiteral("(%1) COLLATE NOCASE").arg(nameSearchFoldSql(name)), folded, end(folded)};
}

}  // namespace db
