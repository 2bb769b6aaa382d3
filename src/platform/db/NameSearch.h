#pragma once

#include <QString>

// How the patient lists find a name by the first letters the clerk types, whatever the case the
// name is stored in. SQLite's NOCASE folds only the plain letters A to Z, so a name stored
// "Muñoz" would not be found by "MUÑOZ" past its "ñ". A search text with a letter beyond A to Z
// is therefore compared with the name folded: each small letter of Filipino and Spanish names
// beyond A to Z (ñ, á, é, í, ó, ú, ü, à, è, ì, ò, ù) turned to its capital by SQLite's own
// replace(), so that an index on that very expression (the lists' search indexes) serves it with
// no function only this program registers, and the data folder stays readable and writable by
// any SQLite client. A search text of plain letters compares the name as stored, without regard
// to case, through the indexes the lists always had.
namespace db {

// The name SQL `name` folded as above (its capitals kept; A to Z left to NOCASE).
QString nameSearchFoldSql(const QString& name);

// A search text folded the same way.
QString nameSearchFold(const QString& text);

// A name in capitals as every search box and list compares it: SQLite's upper() for A to Z and
// the fold above for the letters beyond, as SQL over the name SQL `name` and for a typed text.
// A list that shows names in capitals shows them so ("MUÑOZ, JOSÉ", not "MUñOZ, JOSé").
QString nameUpperSql(const QString& name);
QString nameUpper(const QString& text);

// A test that the name SQL `name` begins with the bound text SQL `typed`, both in capitals as
// nameUpperSql reads them. The text bound must be nameUpper of what the clerk typed, so that
// "muñoz", "MUÑOZ" and "Muñoz" all find a name stored "Muñoz" or "MUÑOZ".
QString nameBeginsSql(const QString& name, const QString& typed);

// A LIKE pattern (ESCAPE '\') for what begins with the text the clerk typed: the wildcards typed
// count as themselves. nameStartPattern folds it as nameSearchFold does, for nameLikeSql.
QString likeStartPattern(const QString& typed);
QString nameStartPattern(const QString& typed);

// A LIKE test of the name SQL `name` against the bound pattern SQL `pattern`, for a search box
// whose pattern begins with the typed `text`: the name folded when the text holds a letter beyond
// A to Z (so "peña" finds "PEÑA" and "MUÑOZ" finds "Muñoz"), else the name as stored, as the
// statement always ran. The pattern bound must be folded by nameSearchFold.
QString nameLikeSql(const QString& name, const QString& pattern, const QString& text);

// What a list compares for a search text: the name SQL to compare (with its collation) and the
// first and the past-the-last texts of the names that begin with the search text.
struct NameSearch {
    QString compared;
    QString from;
    QString before;
};
// `name` is the SQL of the name shown (compared without regard to case), `text` the trimmed
// search text; `nameCollates` says that `name` is a column that compares without regard to case
// by itself (it then needs no COLLATE of its own for a plain search).
NameSearch nameSearch(const QString& name, const QString& text, bool nameCollates = false);

}  // namespace db
