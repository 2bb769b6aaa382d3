#pragma once

#include <QString>
#include <QStringList>

#include "platform/db/Recordset.h"

namespace reference {

// Members (true) or employers (false) whose number or name begins with the text: key, name.
db::Recordset memberOrEmployerList(bool members, const QString& text);

// What names a member or an employer and so keeps it on file: a member, the claims filed under
// him, his Form 1 rows and Form 1's confinements in other hospitals, kept under his number (a
// dependant's claim finds its member, his birth date, address and employer, only through him); an
// employer, the claims and the members that name it. One text per claim or member ("claim
// 1000024", "Form 1 of 1000024", "Form 1 other-hospital confinements", "member 01-0512345678").
QStringList whatNamesMemberOrEmployer(bool members, const QString& key);

// Why a member or employer cannot be deleted, naming what names it (at most ten, then how many
// more); empty when nothing does.
QString deletionRefusal(bool members, const QString& key);

// Deletes exactly the member or employer of a key when nothing names it, in one statement, so that
// a claim saved meanwhile keeps its member; answers the rows removed (0 when something names it).
long long deleteMemberOrEmployer(bool members, const QString& key);

}  // namespace reference
