#include "ClaimReceipt.h"

#include "ClaimPeople.h"
#include "ClaimStamp.h"
#include "Connection.h"
#include "DbError.h"
#include "Recordset.h"
#include "Value.h"

namespace db {

std::optional<ReceiptState> receiptState(Connection& c, const QString& idNum) {
    const Recordset rs =
        c.query(QStringLiteral("SELECT TagRefiled, PHICReceived, RefiledDate, PHICRefiledReceived, RTHDate, TransDate, "
                               "%1 AS AwaitsRefiling FROM Medicare.tbMedPatient H WHERE IDNum = ?")
                    .arg(claimAwaitsRefilingSql(QStringLiteral("H"))),
                {idNum.trimmed()}, QStringLiteral("receiptState"));
    if (rs.isEmpty()) return std::nullopt;
    const auto day = [&](const char* column) {
        return dateTimeOrInvalid(rs[QString::fromLatin1(column)]).date();
    };
    return ReceiptState{rs[QStringLiteral("TagRefiled")].toInt() == 1, day("PHICReceived"),
                        day("RefiledDate"), day("PHICRefiledReceived"),
                        rs[QStringLiteral("AwaitsRefiling")].toInt() == 1, day("RTHDate"), day("TransDate")};
}

namespace {

QString mmddyyyy(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }

}  // namespace

void refuseBeforeTransmittal(const ReceiptState& state, const QDate& picked, const QString& what) {
    if (!picked.isValid()) return;
    if (!state.transmittedOn.isValid())
        throw DbError(QStringLiteral("This claim was not transmitted to the insurer: nothing was saved. A %1 is "
                                     "entered once the claim was transmitted.")
                          .arg(what));
    if (picked < state.transmittedOn)
        throw DbError(QStringLiteral("The %1 (%2) is before the claim was transmitted (%3): nothing was saved. "
                                     "Pick the day it happened.")
                          .arg(what, mmddyyyy(picked), mmddyyyy(state.transmittedOn)));
}

void refuseTakingOutReceived(Connection& c, const QString& idNum, bool refiled, const QString& what) {
    // A filing stands in its transmittal by any mark of it: its tag, its number or its day. A claim
    // numbered under a transmittal but left untagged is still listed under that number, and the
    // day is what the receipt and return were judged against.
    const Recordset rs = c.query(
        QStringLiteral("SELECT ifnull(isTagRTH, 0) AS Returned, CASE WHEN ?1 THEN ifnull(TagRefiled, 0) = 1 OR "
                       "trim(ifnull(RefiledNum, '')) <> '' OR RefiledDate IS NOT NULL ELSE ifnull(TagTransmittal, "
                       "0) = 1 OR trim(ifnull(TransmittalNum, '')) <> '' OR TransDate IS NOT NULL END AS Tagged, "
                       "%1 AS RefilingReceipt FROM Medicare.tbMedPatient H WHERE IDNum = ?2")
            .arg(refilingReceiptSql(QStringLiteral("H"))),
        {refiled, idNum.trimmed()}, QStringLiteral("refuseTakingOutReceived"));
    const std::optional<ReceiptState> state = receiptState(c, idNum);
    // A filing with no mark of a transmittal has nothing left to take out.
    if (!state || rs.isEmpty() || rs[QStringLiteral("Tagged")].toInt() != 1) return;
    const bool returned = rs[QStringLiteral("Returned")].toInt() == 1;
    // A return belongs to the refiling when it is dated after it; any other return on file (one
    // stored without a day too) was the first filing's.
    const bool returnOfRefiling = returned && state->refiledOn.isValid() && state->returnedOn.isValid() &&
                                  state->returnedOn > state->refiledOn;
    // The refiling's receipt is read as every list reads it: one dated before the refiling was the
    // receipt of an earlier refiling the insurer returned, and keeps nothing in this transmittal.
    const QDate received = refiled ? dateTimeOrInvalid(rs[QStringLiteral("RefilingReceipt")]).date()
                                   : state->firstReceived;
    const QString filing = refiled ? QStringLiteral("refiled claim") : QStringLiteral("claim");
    if (received.isValid())
        throw DbError(QStringLiteral("The insurer received this %1 on %2: %3 Take back its Date Received first "
                                     "if it was never sent.")
                          .arg(filing, mmddyyyy(received), what));
    if (refiled ? returnOfRefiling : (returned && !returnOfRefiling))
        throw DbError(QStringLiteral("The insurer returned this %1%2: %3 Take back its return first if it was "
                                     "never sent.")
                          .arg(filing,
                               state->returnedOn.isValid() ? QStringLiteral(" on ") + mmddyyyy(state->returnedOn)
                                                           : QString(),
                               what));
}

QString refiledSinceShownWords() {
    return QStringLiteral(
        "This claim was refiled since it was shown: nothing was saved. Show the claim again to enter the "
        "receipt of its refiling.");
}

void refuseIfAfterToday(Connection& c, const QDate& day, const QString& what) {
    const QDate today = c.now().date();
    if (day.isValid() && day > today)
        throw DbError(QStringLiteral("The %1 (%2) is after today (%3): nothing was saved. Pick the day it "
                                     "happened.")
                          .arg(what, day.toString(QStringLiteral("MM/dd/yyyy")),
                               today.toString(QStringLiteral("MM/dd/yyyy"))));
}

QString receiptRecordedSinceShownWords(const QDate& stored) {
    return stored.isValid()
               ? QStringLiteral("Another clerk recorded the insurer's receipt of this claim (%1) since it was "
                                "shown: nothing was saved. Show the claim again to see it.")
                     .arg(stored.toString(QStringLiteral("MM/dd/yyyy")))
               : QStringLiteral("Another clerk took back the insurer's receipt of this claim since it was "
                                "shown: nothing was saved. Show the claim again to see it.");
}

QString returnedAwaitsRefilingWords(const QDate& returnedOn, const QDate& picked) {
    return QStringLiteral(
               "The Date Received (%1) is after the claim was returned to the hospital (%2), and the claim "
               "awaits refiling: nothing was saved, the receipt on file stays. Refile the claim, then enter "
               "the receipt of that refiling.")
        .arg(picked.toString(QStringLiteral("MM/dd/yyyy")), returnedOn.toString(QStringLiteral("MM/dd/yyyy")));
}

void refuseReceiptAfterReturn(const ReceiptState& state, bool refiled, const QDate& day) {
    if (!state.awaitsRefiling) return;
    // Returned and awaiting its next filing: the insurer gave back the filing it had received, so a
    // receipt dated after the return would be of a filing not made yet, while every list reads the
    // claim as returned and not received. The receipt of the filing it returned, dated on or before
    // the return, is a correction and is taken whichever of the two was entered first.
    if (!refiled) {
        if (state.returnedOn.isValid() && day.isValid() && day > state.returnedOn)
            throw DbError(returnedAwaitsRefilingWords(state.returnedOn, day));
        return;
    }
    // A refiling's receipt is judged so only against a return of that refiling (dated after it);
    // the day before the refiling is refused by the caller.
    const bool returnOfRefiling =
        state.returnedOn.isValid() && state.refiledOn.isValid() && state.returnedOn > state.refiledOn;
    if (returnOfRefiling && day.isValid() && day <= state.returnedOn) return;
    throw DbError(
        QStringLiteral("This claim was returned to the hospital%1 after its refiling and awaits refiling: "
                       "nothing was saved. Refile the claim, then enter the receipt of that refiling.")
            .arg(state.returnedOn.isValid() ? QStringLiteral(" on %1").arg(mmddyyyy(state.returnedOn))
                                            : QString()));
}

void storeReceivedDate(Connection& c, const QString& idNum, bool shownRefiled, const QDateTime& received,
                       const ClaimStamp* loaded, bool dayPicked, const QString& where,
                       const std::optional<QDate>& shownReceipt, bool refuseDaysAfterToday) {
    const std::optional<ReceiptState> state = receiptState(c, idNum);
    // The clerk picked a date for the filing he was shown: it is not the other filing's receipt.
    if (state && state->refiled && !shownRefiled) throw DbError(refiledSinceShownWords());
    if (state && !state->refiled && shownRefiled)
        throw DbError(
            QStringLiteral("This claim's refiling was taken back since it was shown: nothing was "
                           "saved. Show the claim again to enter its receipt."));
    if (loaded) refuseIfClaimChanged(c, *loaded);
    // A claim not on file has nowhere to keep a date: the clerk is told, not shown a save.
    if (!state) {
        if (claimRemoved(c, idNum)) throw ClaimChangedError(true);
        throw DbError(QStringLiteral("This claim is not on file: nothing was saved."));
    }
    const QDate onFile = shownRefiled ? state->refiledReceived : state->firstReceived;
    // The receipt the clerk saw for that filing is the one his date replaces: another clerk's,
    // recorded since, is not written over unseen.
    if (shownReceipt && *shownReceipt != onFile) throw DbError(receiptRecordedSinceShownWords(onFile));
    const QDate day = received.date();
    // A day already on file for that filing is no new date, whatever it is.
    if (refuseDaysAfterToday && day != onFile)
        refuseIfAfterToday(c, day,
                           shownRefiled ? QStringLiteral("Re-filed Date Received") : QStringLiteral("Date Received"));
    if (shownRefiled && state->refiledOn.isValid() && day.isValid() && day < state->refiledOn)
        throw DbError(
            QStringLiteral("The Re-filed Date Received (%1) is before the claim was refiled (%2): "
                           "nothing was saved. Pick the day the insurer received the refiled claim.")
                .arg(day.toString(QStringLiteral("MM/dd/yyyy")),
                     state->refiledOn.toString(QStringLiteral("MM/dd/yyyy"))));
    if (dayPicked && day.isValid() && day == onFile) return;
    // The insurer receives what the hospital sent it: a first filing's receipt follows its
    // transmittal, or every list would count as received a claim the transmittal lists say was not
    // sent. A receipt on file stays as it is (the untouched save above).
    if (!shownRefiled) refuseBeforeTransmittal(*state, day, QStringLiteral("Date Received"));
    refuseReceiptAfterReturn(*state, shownRefiled, day);
    // The first filing's receipt keeps the time of day picked with it; a refiling's is the day alone.
    Value stored;
    if (day.isValid()) stored = shownRefiled ? Value(day) : Value(received);
    c.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET %1 = ? WHERE IDNum = ?")
                  .arg(shownRefiled ? QStringLiteral("PHICRefiledReceived") : QStringLiteral("PHICReceived")),
              {stored, idNum.trimmed()}, where);
}

void storeReturnTag(Connection& c, const QString& idNum, const std::optional<QDate>& day, const QString& remarks,
                    const ClaimStamp* loaded, const QString& where, bool refuseDaysAfterToday) {
    if (loaded) refuseIfClaimChanged(c, *loaded);
    if (day) {
        const std::optional<ReceiptState> state = receiptState(c, idNum);
        // The day on file is no new date, whatever it is.
        if (!state || state->returnedOn != *day) {
            if (refuseDaysAfterToday) refuseIfAfterToday(c, *day, QStringLiteral("Date Returned"));
            // The insurer returns what it had: a return follows the claim's transmittal and the
            // receipt of its first filing on file.
            if (state) {
                refuseBeforeTransmittal(*state, *day, QStringLiteral("Date Returned"));
                if (state->firstReceived.isValid() && *day < state->firstReceived)
                    throw DbError(QStringLiteral("The Date Returned (%1) is before the insurer received the claim "
                                                 "(%2): nothing was saved. Pick the day it was returned.")
                                      .arg(mmddyyyy(*day), mmddyyyy(state->firstReceived)));
                // A return dated after the refiling is the refiling's: it follows the insurer's
                // receipt of the refiled claim on file.
                if (state->refiled && state->refiledOn.isValid() && *day > state->refiledOn &&
                    state->refiledReceived.isValid() && *day < state->refiledReceived)
                    throw DbError(QStringLiteral("The Date Returned (%1) is before the insurer received the "
                                                 "refiled claim (%2): nothing was saved. Pick the day it was "
                                                 "returned.")
                                      .arg(mmddyyyy(*day), mmddyyyy(state->refiledReceived)));
            }
        }
    }
    // The day on file is no change: its stored value (its time of day too) stays.
    c.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isTagRTH = 1, RTHDate = %1, RTHRemarks = ? "
                             "WHERE IDNum = ?")
                  .arg(day ? QStringLiteral("CASE WHEN date(RTHDate) = date(?1) THEN RTHDate ELSE ?1 END")
                           : QStringLiteral("RTHDate")),
              day ? Params{Value(day->startOfDay()), remarks.trimmed(), idNum.trimmed()}
                  : Params{remarks.trimmed(), idNum.trimmed()},
              where);
}

}  // namespace db
