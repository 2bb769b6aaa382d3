#pragma once

#include <QString>

#include "platform/db/Recordset.h"
#include "platform/db/Value.h"

namespace db {
class Connection;
}

namespace shared {

// The stays a yearly allowance of confinement days counts: every admission and out-patient
// registration from a start day that the claims module holds a claim for, or held one for until
// it was purged (a purge takes the claim away, not the days the insurer was asked for). An
// admission counts its nights (a same-day stay one, a patient still confined to today), ending at
// the discharge its claim shows; a registration one day. Every count of the year's consumed days
// and every list of them (benefit lists, the availment totals, the computations' limits) reads
// these stays through the functions below, so the figures agree wherever they are shown.
//
// `filter` picks stays by the columns of S: S.HospNum, S.IDNum, S.Type (the claim's member type,
// "3" for OWWA), S.MemberNumber, S.Form1MemberNumber, S.MedicareType; its values are bound from
// ?8 on (filterArgs in order). `start` is an ISO date-time. `leaveOut` names the claim being
// computed, which is never among the days already consumed (empty: none left out).

// The stays, latest first, in the eight columns of the benefit lists: HospNum, IDNum,
// Confinement, Room, Drugs, Others, OR, Days.
db::Recordset yearStays(db::Connection& c, const QString& filter, const db::Params& filterArgs,
                        const QString& start, const QString& leaveOut, const QString& where);

// The same stays in the benefit lists' columns after HospNum (IDNum, Confinement, Room, Drugs,
// Others, OR, Days), with the member type of each claim last (Type) when `withType`: the lists of
// the computation windows, which show one patient's stays.
db::Recordset yearStaysOfPatient(db::Connection& c, const QString& filter, const db::Params& filterArgs,
                                 const QString& start, const QString& leaveOut, bool withType,
                                 const QString& where);

// The days of the same stays, one row: CountPeriod.
db::Recordset countYearDays(db::Connection& c, const QString& filter, const db::Params& filterArgs,
                            const QString& start, const QString& leaveOut, const QString& where);

// The filter of the stays counted against the allowance a claim draws on: an OWWA claim's (member
// type 3) against OWWA's, every other claim's against the insurer's own.
QString allowanceFilter(bool owwa);

// The same for the claim left out (?7), the claim in hand: the allowance its member type draws on,
// as its header shows it or, before it is entered, its computation.
QString claimAllowanceFilter();

// Keeps what a claim about to be purged counts of its patient's year (its stay, discharge,
// member type, member numbers and shares), inside the purge's transaction.
void keepStayDays(db::Connection& c, const QString& idNum, const QString& user, const QString& where);

}  // namespace shared
