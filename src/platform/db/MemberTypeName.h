#pragma once

#include <QString>

// The one rule by which every list and report names a member type: as the hospital's list of
// member types names it (Medicare.tbmedtype), by its code only where the list lacks it, so that a
// type reads alike under every heading and in every row.
namespace db {

// The name of the member type whose code is the SQL `code` (a text or number; blanks ignored):
// the list's name, a blank name skipped, else the code itself. It reads the list through the
// temporary view MemberTypeNames every connection holds, and through nothing else: a report
// template writes it as {MemberTypeName(code)} in its query, which the report engine turns into
// this very SQL.
QString memberTypeNameSql(const QString& code);

// The temporary view temp.MemberTypeNames (Code, Name) over the hospital's list of member types,
// a blank name read as none; memberTypeNameSql() is its one reader.
QString memberTypeNamesViewSql();

// The member type a report is asked for, from what its requester sent: empty (every type) for
// empty text, "0" (what the dialogs send when "View All Member Type" is ticked) or "ALL" in any
// case; else the code without its blanks. Every report window and procedure that takes a member
// type reads it here, so that "every type" means every type wherever it is sent.
QString askedMemberType(const QString& sent);

// A claim's member type as every list, report, kept posting and the claim's own windows read it
// from what is stored: the code as a number without its blanks or leading zeros, type 1 (the
// entry's default) where nothing or 0 is stored (the windows never open a claim on a type 0).
QString claimMemberType(const QString& stored);
// In SQL it is the connection's function claimMemberType(stored), which every statement calls.

}  // namespace db
