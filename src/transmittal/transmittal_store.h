#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "TransmittalRules.h"
#include "platform/db/Recordset.h"

namespace db {
class Connection;
}

namespace transmittal {

// A generation or addition the database refused for a reason the clerk can act on; nothing of it
// was written.
class TransmittalRefused : public std::runtime_error {
  public:
    explicit TransmittalRefused(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// ---- Lists of the transmittal window.

// The claims the database lists as transmitted on a date for the kind in hand: admission number,
// patient and member names, and fourth the claim's transmittal (or refiled) number.
db::Recordset transmittedList(const TransmittalKind& kind, const QDate& date, bool alphabetical);
// The batch waiting to be transmitted, for a list mode.
db::Recordset workList(const TransmittalKind& kind, int mode, bool alphabetical, bool transTypeView);
// The case types the case-type sites list.
QStringList caseTypeNames();

// The operation groups of the case-type sites, as a condition on tbMedPatient A, tbMedClaim C and
// tbMedActual D: claims without an operation, with one, and member-type 5 claims with one and
// without a package.
enum class OperationGroup { WithoutOperation, WithOperation, MemberType5WithOperation };
QString operationGroupCondition(OperationGroup group);
// The group the count of a date's transmittals takes for a case-type list index.
OperationGroup countGroup(int caseTypeIndex);

// One transmittal as the eClaims window and the Patient XML file pick it: the claims tagged with
// its number. The day matters only for a number that stands on claims of several days.
struct TransmittalPick {
    QString number;
    QDate date;  // the day it was sent; invalid: the latest day the number was sent on
};

// Whether a claim is of the case-rate kind, as SQL over its computation row aliased D (a
// Medicare.tbMedActual row, which may be missing): it names a package, and the package is a case rate.
QString caseRateKindSql();

// The claims of a picked transmittal: a SELECT of their admission numbers, with its values bound
// as ?1 to ?n, for a statement that binds nothing else. Every claim that carries the number and is
// still tagged for its first filing, whatever its member type or kind: a claim taken out of its
// transmittal keeps the number until it is added again, but is no longer sent under it.
struct ClaimSelection {
    QString sql;
    db::Params params;
};
ClaimSelection transmittalClaims(db::Connection& c, const TransmittalPick& pick);

// How many transmittal numbers the date already holds for the kind in hand.
int countTransmittals(db::Connection& c, const TransmittalKind& kind, const QDate& date);

// ---- Adding a claim.

// What a claim is registered in the batch with.
struct ClaimFacts {
    QString TrackingNumber;
    QString MemberType;
    QString PackageID;
    QString CaseType;
};
std::optional<ClaimFacts> claimFacts(const QString& idNum);
// Whether the claim waits in the batch, however its number was typed (blanks around it).
bool isWaiting(const QString& idNum);
// The claim's transmittal number (refiled number when refiled): whether the filing was sent under
// it (tagged, on the day `tagged`), whether it is stale (a filing never sent: its tag undone) and
// whether the insurer returned the refiling sent under it since. Only a stale number is cleared
// when the claim is added; a returned refiling's number stays until the next refiling is generated.
struct FilingNumber {
    QString number;
    bool sent = false;
    QDateTime tagged;
    bool stale = false;
    bool returnedSince = false;
};
FilingNumber filingNumber(const QString& idNum, bool refiled);
// Does the claim belong to the operation group ("1" none, "2" operation, other: member type 5
// with operation and no package)?
bool inOperationGroup(const QString& groupCode, const QString& idNum);

// The claim's patient as every list names him ("(no name on file)" when nobody does).
QString claimPatientName(const QString& idNum);

struct WaitingClaim {
    QString idNum;
    QString patientName;
    ClaimFacts facts;
    bool refiled = false;
    QString typeNumber;
    bool hemo = false;
};
// ---- What a list showed.

// A claim's transmittal as a window's list read it: the tag, day, batch and number of its first
// filing and of its refiling, the batch type, whether it waited in the batch and whether it was on
// file. A tag, a number or a take-back is written only over the state the list showed.
struct ShownTransmittal {
    QString idNum;
    bool onFile = false;
    bool waiting = false;
    QStringList columns;
    bool operator==(const ShownTransmittal&) const = default;
};
ShownTransmittal shownTransmittal(db::Connection& c, const QString& idNum);

// Throws TransmittalRefused naming the claim when it is no longer stored as `shown`, or no longer
// on file: another clerk transmitted, numbered, took back or removed it since the list showed it.
// `notDone` says what was not done. Call it inside the write's transaction, before its first write.
void refuseIfTransmittalChanged(db::Connection& c, const ShownTransmittal& shown, const QString& notDone);

// The states a window's list showed, by admission number, read when the list was filled.
class ShownTransmittals {
  public:
    void clear() { shown_.clear(); }
    void remember(db::Connection& c, const QStringList& idNums);
    // What the list showed of the claim; a claim the list never read is taken as stored now.
    ShownTransmittal of(db::Connection& c, const QString& idNum) const;
    // Adds what another read noted, in place of what this one noted of the same claims.
    void add(const ShownTransmittals& other);
    void note(const ShownTransmittal& shown) { put(shown); }
    // What was noted of the claim, null where nothing was; and the note dropped.
    const ShownTransmittal* find(const QString& idNum) const;
    void forget(const QString& idNum);

  private:
    void put(ShownTransmittal s);
    std::vector<ShownTransmittal> shown_;
};

// A list's rows and the states of the claims it lists (the admission number in column `idColumn`),
// read in one transaction: another clerk's change comes before both or after both, and one after
// is refused where the window writes.
struct ListedClaims {
    db::Recordset rows;
    ShownTransmittals shown;
};
ListedClaims readListed(db::Connection& c, int idColumn, const std::function<db::Recordset()>& read);

// Why the claim may not wait in the batch for this filing, in words for the clerk; empty when it
// may: a claim no work list would show (an eClaims tracking number) or one already sent under its
// refiled number and not returned since. The add asks it before anything else, the picker at once.
QString refusalToWait(const QString& idNum, bool refiled);
// Whether the claim waits in the batch marked hemodialysis: at ZURB, one whose out-patient record
// carries a hemodialysis number.
bool waitsAsHemodialysis(const QString& idNum);
// Registers the claim in the batch, first clearing its stale number when it has one, and logs
// the addition, all in one transaction. Throws TransmittalRefused "Patient is already added."
// when the claim already waits, and with refusalToWait's words for a claim refused there. Given
// what a list noted of the claim when the clerk picked it (`picked`), it is refused, nothing
// written, where another clerk changed the claim since. Answers the claim's state as this write
// left it: what the window put in line is what it shows from then on.
ShownTransmittal registerWaiting(const WaitingClaim& claim, const QString& employeeCode,
                                 const ShownTransmittal* picked = nullptr);
// Takes a claim out of its batch: its tag and letter row of the filing are undone, in one
// transaction; a claim still waiting only leaves the batch, an earlier refiling's tag kept. Refused
// (TransmittalRefused, nothing written) where the claim is no longer as the list showed it, or where
// nothing of the filing is left to undo: another clerk's transmittal of it is never undone, and a
// removal that removed nothing is never reported as done.
// `listed` says what the clerk's list showed the claim as: waiting in the batch, transmitted, or
// either (the batch row first, where there is one); only that is undone.
enum class ListedAs { Either, Waiting, Transmitted };
void undoTransmittal(const ShownTransmittal& shown, bool refiled, ListedAs listed = ListedAs::Either);
// The same, with the removal logged.
void removeFromBatch(const ShownTransmittal& shown, bool refiled, const QString& employeeCode,
                     ListedAs listed = ListedAs::Either);

// A claim tagged for this filing under a number keeps that number: a second number would send it
// twice. Throws TransmittalRefused naming the first such claim. Given the day of a refiling (its
// generation), a claim returned since its last refiling, on or before that day, is numbered anew.
void refuseRenumbering(db::Connection& c, const QStringList& idNums, bool refiled,
                       const QDate& refiledOn = QDate());

// ---- The picker.

// The claims ready for a transmittal (or a refiling): marker, admission number, patient name,
// confinement, member number, status. By the site's procedure; with a period, those discharged
// in it (QEL lists by member sub-type instead).
struct PickerRequest {
    QString site;
    bool refiled = false;
    QString memberType;
    QString caseType;
    QString memberSubType;
    int patientType = 0;
    std::optional<std::pair<QDate, QDate>> period;
};
db::Recordset claimsForTransmittal(const PickerRequest& request);

// ---- Generation.

struct GenerationRequest {
    TransmittalKind kind;
    QDate date;
    QString employeeCode;
    QStringList idNums;             // the listed claims, in grid order
    bool newBatch = false;          // strBatchState "NEW"
    bool listNumbered = false;      // some listed claim already carries a number (CheckRow)
    bool agreedToNumber = false;    // the clerk agreed to create a number for an unnumbered list
    bool allowIndexNumber = false;  // IsAllowIndexNumber
    QString indexNumber;            // the window's index number so far
    QString lastTransmittalNum;     // the window's last looked-up number
    ShownTransmittals shown;        // what the window's list showed of its claims
};

struct GenerationResult {
    bool several = false;  // the date held more than one number of the kind before this run
    QString numberDrawn;
    QString letterNumber;
    QString indexNumber;
    QString lastTransmittalNum;
};

// Tags, numbers, indexes and records every listed claim and empties the user's letter list, in
// one write transaction that also reads and advances the counter: two clerks never share a
// number, and a run that fails leaves the counter and every claim as they were. A claim already
// sent under a number of this filing is never given another: the run is refused naming it. Nor is
// a claim tagged under no number, except for the batch window to number (a date that already holds
// several numbers of the kind). Throws TransmittalRefused (counter missing or unusable or none
// applying, no number agreed to, a claim already numbered, a claim not as the list showed it or
// removed) or db::DbError; nothing is written then.
GenerationResult generate(db::Connection& c, const GenerationRequest& request);

// The claims' transmittal state as found, put back by restore() after a tentative letter.
class TransmittalSnapshot {
  public:
    TransmittalSnapshot(db::Connection& c, const QStringList& idNums);
    // Puts back the claims still stored as the tentative tagged them (`tagged`, what tagClaims
    // answered); a claim another clerk transmitted or changed since is left as he stored it. The
    // claims left, by admission number.
    QStringList restore(const std::vector<ShownTransmittal>& tagged);

  private:
    db::Connection& c_;
    db::Recordset claims_;
    db::Recordset waiting_;
};

// Tags and records the listed claims for a letter without numbering them (the tentative and the
// TB-DOTS letters), the user's letter list emptied first: one transaction, refused as generate()
// refuses a claim not as the list showed it. The claims' states as tagged.
std::vector<ShownTransmittal> tagClaims(db::Connection& c, const GenerationRequest& request);

// ---- The transmitted-claims view.

// The member types' names, in the order of their codes from 1.
QStringList memberTypeNames();
// A list of the view by kind (1-5) for a period and member-type code (0 or empty: all).
db::Recordset claimsTransmitted(int kind, const QDate& start, const QDate& end,
                                const QString& memberTypeCode);
// A claim as the tagging list showed it: its number and whether it was refiled then.
struct ShownReceipt {
    QString idNum;
    bool refiled = false;
    QDate received;  // the receipt on file for that filing when the list was read; invalid for none
};
// A claim as the tagging list shows it: whether it is refiled now and the receipt on file for that
// filing (not refiled and no receipt for a claim not on file).
ShownReceipt shownReceipt(const QString& idNum);
// The received-date list of a day and member-type code and each listed claim's filing and receipt
// (the admission number in column 1), read in one transaction: a receipt another clerk records
// comes before both or after both, and one after is refused where the window writes.
struct ReceivedList {
    db::Recordset rows;
    QHash<QString, ShownReceipt> shown;
};
ReceivedList readReceivedList(const QDate& day, const QString& memberTypeCode);
// Records the date the insurer received each claim, for the filing the list showed: a refiled
// claim's date alone, a first filing's date and time; the day already on file for that filing is
// no change, and its stored value (time of day too) stays. All or none: a claim refiled (or its
// refiling taken back) since the list was shown, a receipt another clerk recorded for it since,
// a claim no longer on file, a refiled receipt dated before its refiling, or a date after today is
// refused (db::DbError naming the claim) and nothing is stored.
void tagReceived(const QList<ShownReceipt>& claims, const QDateTime& received);

// Empties the quality-objective work table and fills it month by month, all or nothing; progress
// is told after each month.
void generateQualityObjectives(const QList<QDate>& months, const std::function<void(int)>& progress);

// The quality-objective stage of a transmitted claim.
void recordQualityObjective(const QStringList& idNums, const QString& userName, const QDate& date);

// Whether the claim is marked as a TB-DOTS patient's.
bool isTBDotsPatient(const QString& idNum);

}  // namespace transmittal
