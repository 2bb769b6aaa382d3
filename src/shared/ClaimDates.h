#pragma once

#include <QDateTime>
#include <QString>

namespace shared {

// A claim's admission and discharge as SQL. The claim header keeps its own copy only at times (a
// direct filer's claim, an older claim); the claim windows record the stay on the admission or the
// out-patient visit of the same number. So a claim's date is its own, else its admission's, else
// its visit's; a visit that records no discharge ends when it began (see visitDischarge).

// The date as an expression over the claim header of the given alias (Medicare.tbMedPatient).
QString claimAdmissionSql(const QString& alias);
QString claimDischargeSql(const QString& alias);

// The claims discharged when `range` holds, as a subquery of rows (IDNum, Discharged) with the
// discharge read as claimDischargeSql does, each claim once. `range` is a condition over "%1",
// the date compared, with the caller's bound parameters, e.g. "%1 >= ?2 AND %1 < date(?3, '+1 day')".
// Each table holding a discharge is searched through its index on the date, so a period's claims
// are found without reading every claim. `headerColumns` adds columns of the claim header, as a
// select list over "%1", the header's alias (", %1.MemberType AS MemberType"), read without
// looking the header up again.
QString claimsDischargedSql(const QString& range, const QString& headerColumns = {});
// The same claims as rows (HeaderRow, Discharged): the rowid of each claim's header, for a
// statement that reads the header itself and so need not look it up again by its number.
QString claimHeadersDischargedSql(const QString& range);

// A visit's (an out-patient claim's) discharge, as every reader takes it: the claim's own discharge
// where it has a real one, on or after the admission; else the hospital's recorded discharge (on
// the admission's day unless it fell on a later one); else the admission's own date and time. claim
// is the claim's stored discharge (invalid, or 01/01/1900, when it has none), hospital the visit's
// recorded one (invalid when none). A visit never ends before it began, and always ends: the entry
// shows and saves it, and the eClaims file sends it.
QDateTime visitDischarge(const QDateTime& claim, const QDateTime& hospital, const QDateTime& admitted);

// A claim's confinement as a window shows it, "MM/dd/yyyy-MM/dd/yyyy"; while the patient is not
// yet discharged (no discharge, or the 01/01/1900 that stands for none) the discharge is said in
// words, not printed as a date.
QString confinementText(const QDateTime& admission, const QDateTime& discharge);
inline const QString kNotYetDischarged = QStringLiteral("not yet discharged");

// What the clerk is told of a stay that ends before it begins; empty when it is in order. Every
// save and every Form II print asks it. A discharge dated before the admission is refused; on the
// admission's own day, a discharge time before the admission time is refused too, unless either
// was kept as its date alone (midnight, which no form prints as a time). A date on or before
// 01/01/1900 (the mark of no date, a patient not yet discharged) is none, and nothing is refused.
// A window whose discharge is its time picker's (dischargeTimeShown) stores that time as a time:
// its midnight is held to the admission's hour like any other.
QString stayOrderRefusal(const QDateTime& admitted, const QDateTime& discharged,
                         bool dischargeTimeShown = false);

}  // namespace shared
