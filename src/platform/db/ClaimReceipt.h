#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace db {

class Connection;
struct ClaimStamp;

// The insurer's receipt of a claim: whether it is a refiled claim, the first filing's receipt
// date, and the refiling's day and receipt (each invalid when none). None when the claim is not
// on file.
struct ReceiptState {
    bool refiled = false;
    QDate firstReceived;
    QDate refiledOn;
    QDate refiledReceived;
    // Returned to the hospital since its latest filing and not refiled since (claimAwaitsRefilingSql),
    // with the day of that return.
    bool awaitsRefiling = false;
    QDate returnedOn;
    // The day the claim was transmitted; invalid when it was not.
    QDate transmittedOn;
};
std::optional<ReceiptState> receiptState(Connection& c, const QString& idNum);

// Stores the date the insurer received a claim, for the filing the clerk was shown: the refiling's
// receipt (the day alone) when he was shown the claim refiled, else the first filing's (day and
// time of day). Every window that records a receipt goes through it, inside its own transaction and
// before its first write, so that a refusal stores nothing. Refused with words (db::DbError):
// a claim refiled, or its refiling taken back, since it was shown (the date was picked for the
// other filing); a claim changed since the window loaded it (`loaded`, when the window took a
// stamp: db::ClaimChangedError); a claim not on file, removed by another clerk or never entered;
// a refiled receipt dated before the refiling, which no list would count; a refiling's receipt for a
// claim returned again since and awaiting its next refiling, which no list would count either (the
// receipt on file stays); a first filing's receipt dated after the return of a claim awaiting its
// refiling (a correction dated on or before the return is taken); a first filing's receipt of a
// claim never transmitted, or dated before its transmittal; a receipt dated after
// today (the lists would count days to come: `refuseDaysAfterToday`, off only for the demo maker,
// whose today is its own and need not be the clock's); and, where the window says which receipt it showed for
// that filing (`shownReceipt`, an invalid day for none), another clerk's receipt recorded since.
// `dayPicked`: the window picks a day, not a time: the day of the receipt on file for that filing
// is no change, and its stored value (its time of day too) stays.
void storeReceivedDate(Connection& c, const QString& idNum, bool shownRefiled, const QDateTime& received,
                       const ClaimStamp* loaded, bool dayPicked, const QString& where,
                       const std::optional<QDate>& shownReceipt = std::nullopt, bool refuseDaysAfterToday = true);

QString refiledSinceShownWords();
// The words of a first filing's receipt dated after the claim's return, while it awaits refiling.
QString returnedAwaitsRefilingWords(const QDate& returnedOn, const QDate& picked);
// The words of a receipt another clerk recorded (or took back) since the window showed the claim.
QString receiptRecordedSinceShownWords(const QDate& stored);

// Tags a claim returned to the hospital by the insurer, with the day of its return and a remark
// (trimmed); no day, or the day on file, keeps the stored value, so that a return stored without a
// day stays so and an untouched save moves no time of day. Every
// window that tags a return goes through it, inside its own transaction. Refused (db::DbError):
// a claim changed or removed since the window loaded it (`loaded`, when the window took a stamp);
// a return dated after today, of a claim never transmitted, or dated before its transmittal or
// before the insurer's receipt of its first filing on file; a return dated after the claim's
// refiling and before the insurer's receipt of that refiling on file.
void storeReturnTag(Connection& c, const QString& idNum, const std::optional<QDate>& day, const QString& remarks,
                    const ClaimStamp* loaded, const QString& where, bool refuseDaysAfterToday = true);
// Refuses (db::DbError, naming `what`) a day of a claim never transmitted, or before its transmittal.
void refuseBeforeTransmittal(const ReceiptState& state, const QDate& picked, const QString& what);
// Refuses (db::DbError, before anything is written) taking a filing back out of its transmittal
// (`refiled`: the refiling's; in it by its tag, its number or its day, any of them) once the
// insurer's receipt or return of that filing is on file: the
// claim would count as received, or returned, while every transmittal list says it was never sent.
// The receipt or return is taken back first, in its own window. `what` says what was not done.
void refuseTakingOutReceived(Connection& c, const QString& idNum, bool refiled, const QString& what);
// Refuses (db::DbError) a receipt of the filing shown (`refiled`: the refiling's) dated `day` while the
// claim awaits refiling: one dated after the return, and a refiling's unless the return is that
// refiling's and the day is on or before it. A first filing's taken back (no day) is not refused.
void refuseReceiptAfterReturn(const ReceiptState& state, bool refiled, const QDate& day);
// Refuses (db::DbError, naming `what`) a day after the connection's today.
void refuseIfAfterToday(Connection& c, const QDate& day, const QString& what);

}  // namespace db
