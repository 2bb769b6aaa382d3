#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "FollowupRules.h"
#include "platform/db/ClaimReceipt.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Cursor.h"
#include "platform/db/Recordset.h"
#include "shared/Money.h"

// What the claim follow-up windows read and write. A database error reaches the caller as
// db::DbError; every write of more than one row is one transaction.
namespace payments::followup::store {

// The claims whose filing deadline is near, of one member type (its number, "1", "2", ...; empty
// for every type), and the claims the insurer returned: admission number, patient name, member
// number, confinement, claims, days.
db::Recordset nearlyElapsedClaims(const QString& typeNumber);
db::Recordset returnedClaims();

// Prepares a claim's print tables for its Parts III and IV and counts the print as the first
// (all of it or none). Answers the computation's user, whom the report names.
QString prepareFirstPartsPrint(const QString& idNum);

// The old claims of a kind ("1" unpaid, "2" underpaid with a split, "0" underpaid without) that
// may be closed out as denied, and their totals (ctr, Claim, Payments, Balance). After the
// columns the window shows, each listed claim carries its claim and payments in whole centavos
// (ClaimC, PaidC), then the totals of the whole listing (TotalClaims, TotalClaimC, TotalPaidC).
db::Recordset deniedCandidates(const QString& kind);
db::Recordset deniedCandidateTotals(const QString& kind);

// The same claims read a piece at a time, for a window that shows the first rows and the totals of
// every claim before the rest is read. While rows remain unread it holds the database's read lock,
// which keeps other programs from writing: read it to its end or destroy it soon. Its read ends
// after the last row, on an error and when it is destroyed.
class DeniedListing {
  public:
    // Opens the listing and reads its first `firstRows` rows; throws db::DbError.
    DeniedListing(const QString& kind, int firstRows);
    ~DeniedListing();
    DeniedListing(const DeniedListing&) = delete;
    DeniedListing& operator=(const DeniedListing&) = delete;

    // The claims of the whole listing, read from its first row; none when it lists none.
    const DeniedTotals& totals() const { return totals_; }
    // Reads up to `limit` more rows onto `rows`; answers how many it read. Throws db::DbError,
    // after which nothing more is read.
    int read(int limit, std::vector<std::vector<db::Value>>& rows);
    // The rows read by the constructor, handed over once.
    std::vector<std::vector<db::Value>> takeFirstRows() { return std::move(first_); }
    bool atEnd() const;

  private:
    std::unique_ptr<db::Cursor> cursor_;
    std::vector<std::vector<db::Value>> first_;
    DeniedTotals totals_;
};

using ReceiptState = db::ReceiptState;
std::optional<ReceiptState> receiptState(const QString& idNum);
// Stores the receipt date the window showed: of the refiled claim when it showed the claim
// refiled, else of the first filing; then takes `loaded` again, the window staying open on what
// it stored. Refuses (db::DbError, nothing stored) a claim refiled since the window opened, a
// claim changed or removed since (db::ClaimChangedError), and a refiled receipt dated before the
// refiling, which no list would count (db::storeReceivedDate).
void saveReceivedDate(const QString& idNum, bool shownRefiled, const QDate& date, db::ClaimStamp& loaded);
QString refiledSinceOpenedWords();

// The return tag of a claim returned to the hospital; none while it is not tagged. Its date is
// invalid when the return was stored without one.
struct ReturnTag {
    QDate date;
    QString remarks;
};
std::optional<ReturnTag> returnTag(const QString& idNum);
// Tags a claim returned with its date and remark; no date keeps a return stored without one as
// it is. Refuses a claim changed or removed since the window loaded it (db::ClaimChangedError).
void saveReturnTag(const QString& idNum, const std::optional<QDate>& date, const QString& remarks,
                   const db::ClaimStamp& loaded);

// The refund recorded on a claim; none when the claim has no header.
std::optional<shared::Money> refundedTotal(const QString& idNum);
// The petty cash voucher of a claim: DatePaid, ORNumber, paymentfor, Entry; no row when none.
db::Recordset pettyCashVoucher(const QString& idNum);
void savePettyCashVoucher(const QString& idNum, const QString& orNumber, const QDate& datePaid,
                          const QString& paymentFor, const QString& entry);

// The letter formats (code, Description, Document), in stored order.
db::Recordset letterFormats();
// The default text of a format; none when no format has that code.
std::optional<QString> formatDocument(const QString& code);
// Stores a format's default text over the text the window showed of it (`shown`), refusing
// (db::RowChangedError) where another user changed or removed the format since; a text left as
// shown stores nothing. Answers whether a format had that code.
bool saveFormatDocument(const QString& code, const QString& shown, const QString& document);
// The letter saved for a claim; none when none was.
std::optional<QString> savedLetter(const QString& idNum);
// Stores the claim's letter; refuses a claim changed or removed since the window loaded it
// (`loaded`, db::ClaimChangedError), and takes `loaded` again once stored.
void saveLetter(const QString& idNum, const QString& document, const QString& employee,
                db::ClaimStamp& loaded);

// The out-patient service dates of a claim. The patient type of the claim's first stored date (1
// hemodialysis, 2 chemotherapy, 3 others; 1 when none is stored).
int servicePatientType(const QString& idNum);
// A doctor's stored dates, "MM/dd/yyyy", in their order, each with the position it is stored at
// (older data may leave a gap between positions).
struct StoredServiceDate {
    int position = 0;
    QString date;
};
QList<StoredServiceDate> serviceDates(const QString& idNum, const QString& doctor);
// The name of a doctor in the claim's computed doctors' fees; none for a doctor not in them.
std::optional<QString> computedDoctorName(const QString& idNum, const QString& doctor);
// The day a claim's visit or stay began, as every list reads it (db::claimAdmissionSql), else the
// hospital's admission or visit of that number: the first day a service date may be. Invalid when
// none is on file.
QDate serviceDatesBegin(db::Connection& c, const QString& idNum);
// Refuses (db::DbError, with words) a service date of a doctor the stored claim does not have.
void refuseDoctorNotOnClaim(db::Connection& c, const QString& idNum, const QString& doctor);
// The dates of one doctor, in the order the clerk listed them.
struct DoctorDates {
    QString doctor;
    QStringList dates;
};
// Replaces the listed doctors' dates with the given ones, numbered from 1, under one patient type:
// all of it or none of it.
void saveServiceDates(const QString& idNum, int patientType, const QList<DoctorDates>& doctors);
// Removes the date at a position of a doctor's list; the dates below move up one.
void deleteServiceDate(const QString& idNum, const QString& doctor, int position);

// The benefits already used this year: the patient's own confinements but the claim in hand, and
// those of the member's other dependents (none without a member number), each HospNum, IDNum,
// Confinement, Room, Drugs, Others, OR, Days.
db::Recordset patientBenefits(const QString& hospNum, const QString& idNum, bool patientIsMember);
db::Recordset otherDependentBenefits(const QString& memberNum, const QString& hospNum);

}  // namespace payments::followup::store
