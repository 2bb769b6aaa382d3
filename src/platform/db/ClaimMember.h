#pragma once

#include <QString>

// The one rule by which every reader names a claim's member: the member the claim's member number
// names in Medicare.tbMedMember. The temporary view temp.ClaimPeople carries it as MemberName for
// the report templates' queries.
namespace db {

// The member's name "LAST, FIRST MIDDLE" as SQL over the claim header aliased `header`; the empty
// text when the claim names no member on file.
QString claimMemberNameSql(const QString& header);

}  // namespace db
