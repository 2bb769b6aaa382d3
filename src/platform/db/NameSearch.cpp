#include "NameSearch.h"

#include <QList>
#include <utility>

namespace db {

namespace {

// The small letters of Filipino and Spanish names beyond A to Z, each with its capital, in the
// order the schema's search indexes fold them (SQLite's parser takes only so many nested calls in
// one expression, so the list is kept to the letters the hospital's names hold).
const QList<std::pair<QChar, QChar>>& foldedLetters() {
    static const QList<std::pair<QChar, QChar>> letters = [] {
        QList<std::pair<QChar, QChar>> list;
        for (const QChar small : QStringLiteral("ñáéíóúüàèìòù")) list.append({small, small.toUpper()});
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

namespace {
bool plainText(const QString& text) {
    for (const QChar ch : text)
        if (ch.unicode() >= 0x80) return false;
    return true;
}
}  // namespace

QString nameUpperSql(const QString& name) { return nameSearchFoldSql(QStringLiteral("upper(%1)").arg(name)); }

QString nameUpper(const QString& text) {
    QString upper = text;
    for (QChar& ch : upper)
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ch = QChar(ch.unicode() - 'a' + 'A');
    return nameSearchFold(upper);
}

QString nameBeginsSql(const QString& name, const QString& typed) {
    return QStringLiteral("substr(%1, 1, length(%2)) = %2").arg(nameUpperSql(name), typed);
}

QString likeStartPattern(const QString& typed) {
    QString escaped = typed;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return escaped + QLatin1Char('%');
}

QString nameStartPattern(const QString& typed) { return nameSearchFold(likeStartPattern(typed)); }

QString nameLikeSql(const QString& name, const QString& pattern, const QString& text) {
    return QStringLiteral("%1 LIKE %2 ESCAPE '\\'")
        .arg(plainText(text) ? name : nameSearchFoldSql(name), pattern);
}

NameSearch nameSearch(const QString& name, const QString& text, bool nameCollates) {
    const bool plain = plainText(text);
    // The upper bound of the texts that begin with a prefix.
    const auto end = [](const QString& prefix) { return prefix + QString::fromUcs4(U"\U0010FFFF"); };
    if (plain)
        return {nameCollates ? name : QStringLiteral("(%1) COLLATE NOCASE").arg(name), text, end(text)};
    const QString folded = nameSearchFold(text);
    return {QStringLiteral("(%1) COLLATE NOCASE").arg(nameSearchFoldSql(name)), folded, end(folded)};
}

}  // namespace db
