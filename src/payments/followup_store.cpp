/*
 * Reads and stores what the claim follow-up windows work on: claims to chase or deny, received and
 * returned dates, petty cash vouchers, underpayment letters, doctors' service dates and benefits.
 * Everything runs on the one shared connection, partly through stored procedures and partly
 * through SQL written here; two helpers take the connection as an argument because the service
 * date procedure calls them too. Saves made of several steps sit in a transaction that must reach
 * its commit to count. Where a window passes the claim stamp it loaded, the save hands that stamp
 * on, so that it can be held against the claim as stored.
 */
#include "followup_store.h"

#include <algorithm>

#include "platform/db/ClaimPeople.h"
#include "platform/db/ClaimReceipt.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ShownRows.h"
#include "platform/db/Value.h"
#include "platform/hospital/AdmissionNumber.h"
#include "platform/hospital/ClaimRecord.h"
#include "shared/AdditionalClass.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/HospitalComponents.h"

namespace payments::followup::store {

using shared::conn;

db::Recordset nearlyElapsedClaims(const QString& typeNumber) {
    return conn().call(QStringLiteral("Medicare..Medic_CheckNearlyElapsedClaims"), {typeNumber.trimmed()});
}

db::Recordset returnedClaims() { return conn().call(QStringLiteral("Medicare..Medic_CheckRTHClaims")); }

// Computes a claim's charges afresh for printing and returns the user the figures were computed
// under, which the caller needs to find the same figures again. The work table, the computation
// and the print mark succeed or fail together.
QString prepareFirstPartsPrint(const QString& idNum) {
    const QString id = idNum.trimmed();
    const QString user = shared::GetComputationUserID(id).trimmed();
    db::Connection& c = conn();
    {
        db::Transaction t(c);
        c.call(QStringLiteral("Medicare..Medic_CreateTempTable"), {id, user});
        // The form of the admission number alone picks the computation: a numeric one takes the
        // first procedure, any other the OP one.
        c.call(hospital::isNumericIdNum(id) ? QStringLiteral("Medicare..Medic_AutoComputeCharges")
                                            : QStringLiteral("Medicare..Medic_AutoComputeChargesOP"),
               {id, user});
        // Sets the mark to 1 rather than counting up, so printing again leaves it at 1.
        c.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET CountPrinting = 1 WHERE IDNum = ?"), {id},
                  QStringLiteral("frmNearlyElapsedClaims"));
        t.commit();
    }
    // Comes after the commit, so a failure here leaves the computed charges and the print mark in
    // place.
    shared::ClaimRecord().ChargeSummary.Prepare(id, user);
    return user;
}

// Reads the whole listing in one go; DeniedListing reads the same procedure a piece at a time.
db::Recordset deniedCandidates(const QString& kind) {
    return conn().call(QStringLiteral("Medicare..MedicRep_GetListofDeniedClaims"), {kind});
}

// Adds up the same claims as the listing, since both procedures build on deniedClaimsSql. With no
// claims it still gives one row, holding zeros.
db::Recordset deniedCandidateTotals(const QString& kind) {
    return conn().call(QStringLiteral("Medicare..MedicRep_GetTotalOfDeniedClaims"), {kind});
}

// Opens a cursor on the listing, reads the first rows into first_ and takes the totals from the
// first of them. That works because the procedure repeats the totals of the whole listing on every
// row, so they are known before the rest is read.
DeniedListing::DeniedListing(const QString& kind, int firstRows) {
    const QString procedure = QStringLiteral("Medicare..MedicRep_GetListofDeniedClaims");
    cursor_ = conn().openProcedureCursor(procedure, {kind});
    if (!cursor_)
        throw db::DbError(QStringLiteral("The listing cannot be read a piece at a time"), procedure);
    const QStringList columns = cursor_->columns();
    // At least one row is asked for, even when the caller wants 0, because the totals can only
    // come from a row.
    read(std::max(firstRows, 1), first_);
    // An empty listing has no row to carry totals, so totals_ keeps its initial values.
    if (first_.empty()) return;
    const std::vector<db::Value>& row = first_.front();
    // Finds a figure by column name, so the procedure may reorder its columns; a renamed or
    // dropped one throws instead of yielding a wrong total.
    const auto figure = [&](const char* name) {
        const qsizetype at = columns.indexOf(QLatin1String(name));
        if (at < 0) throw db::DbError(QStringLiteral("The listing has no column %1").arg(name), procedure);
        return row.at(static_cast<std::size_t>(at)).toInt64();
    };
    totals_.claims = static_cast<int>(figure("TotalClaims"));
    totals_.claim = shared::Money::fromCentavos(figure("TotalClaimC"));
    totals_.payments = shared::Money::fromCentavos(figure("TotalPaidC"));
    totals_.balance = shared::Money::fromCentavos(figure("TotalBalanceC"));
}

DeniedListing::~DeniedListing() = default;

// Goes on from where the constructor stopped: the rows already in first_ do not come again, so a
// reader has to take those first.
int DeniedListing::read(int limit, std::vector<std::vector<db::Value>>& rows) {
    return cursor_ ? cursor_->fetch(limit, rows) : 0;
}

// Speaks of the cursor only. A short listing can be at its end while its rows still wait in
// first_.
bool DeniedListing::atEnd() const { return !cursor_ || cursor_->atEnd(); }

namespace {

// Drops the time of day; a value that is no date gives an invalid QDate.
QDate storedFollowupDate(const db::Value& v) { return db::dateTimeOrInvalid(v).date(); }

}  // namespace

std::optional<ReceiptState> receiptState(const QString& idNum) { return db::receiptState(conn(), idNum); }

QString refiledSinceOpenedWords() { return db::refiledSinceShownWords(); }

// Stores the received date and renews the caller's stamp. An invalid date is passed on as an empty
// QDateTime.
void saveReceivedDate(const QString& idNum, bool shownRefiled, const QDate& date, db::ClaimStamp& loaded) {
    db::Connection& c = conn();
    db::Transaction t(c);
    db::storeReceivedDate(c, idNum, shownRefiled, date.isValid() ? date.startOfDay() : QDateTime(), &loaded,
                          true, QStringLiteral("frmPHICReceived"));
    // The new stamp is read inside the transaction but handed over only after the commit, so a
    // failed commit does not leave the caller with the stamp of a change that was never stored.
    db::ClaimStamp stored = db::takeClaimStamp(c, idNum);
    t.commit();
    loaded = std::move(stored);
}

// None covers both a claim that is not on file and one that is not tagged. A tagged claim without
// a readable date still gives a tag, with an invalid date in it.
std::optional<ReturnTag> returnTag(const QString& idNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT RTHDate, RTHRemarks FROM Medicare.tbMedPatient WHERE IDNum = ? AND isTagRTH = 1"),
        {idNum.trimmed()}, QStringLiteral("frmDeferredClaims"));
    if (rs.isEmpty()) return std::nullopt;
    return ReturnTag{storedFollowupDate(rs[QStringLiteral("RTHDate")]),
                     rs[QStringLiteral("RTHRemarks")].toText()};
}

// The caller's stamp is not renewed here: after the save it is still the one from before it.
void saveReturnTag(const QString& idNum, const std::optional<QDate>& date, const QString& remarks,
                   const db::ClaimStamp& loaded) {
    db::Connection& c = conn();
    db::Transaction t(c);
    db::storeReturnTag(c, idNum, date, remarks, &loaded, QStringLiteral("frmDeferredClaims"));
    t.commit();
}

// None means the claim is not on file, which differs from a refund of zero. The sum travels in
// whole centavos, so 125050 stands for 1250.50.
std::optional<shared::Money> refundedTotal(const QString& idNum) {
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT %1 AS Centavos FROM Medicare.tbMedPatient H WHERE IDNum = ?")
                         .arg(db::claimHospitalRefundedCentavosSql(QStringLiteral("H"))),
                     {idNum.trimmed()}, QStringLiteral("frmPettyCash"));
    if (rs.isEmpty()) return std::nullopt;
    return shared::Money::fromCentavos(rs[QStringLiteral("Centavos")].toInt64());
}

db::Recordset pettyCashVoucher(const QString& idNum) {
    return conn().call(QStringLiteral("Medicare..Medic_GetPettycash"), {idNum.trimmed()});
}

void savePettyCashVoucher(const QString& idNum, const QString& orNumber, const QDate& datePaid,
                          const QString& paymentFor, const QString& entry) {
    db::Transaction t(conn());
    db::refuseIfClaimNotOnFile(conn(), idNum);
    // A voucher saved as the window showed it stores nothing new: the window shows the day paid
    // without its time of day, and writing it back would change the claim under every other
    // window open on it.
    const db::Recordset stored = pettyCashVoucher(idNum);
    // Only the day counts: a stored 2024-03-05 14:30 equals a shown 2024-03-05. Returning without
    // a commit loses nothing, as no write has been asked for yet.
    if (!stored.isEmpty() && db::dateTimeOrInvalid(stored[QStringLiteral("DatePaid")]).date() == datePaid &&
        stored[QStringLiteral("ORNumber")].toText().trimmed() == orNumber.trimmed() &&
        stored[QStringLiteral("paymentfor")].toText().trimmed() == paymentFor.trimmed() &&
        stored[QStringLiteral("Entry")].toText().trimmed() == entry.trimmed())
        return;
    // The date travels as text; an invalid one becomes an empty string.
    shared::AdditionalClass::instance().InsertPettycash(
        idNum, orNumber, datePaid.toString(QStringLiteral("MM/dd/yyyy")), paymentFor, entry);
    t.commit();
}

db::Recordset letterFormats() {
    return conn().query(
        QStringLiteral("SELECT code, Description, Document FROM Medicare.tbMedDefaultDocument "
                       "ORDER BY rowid"),
        {}, QStringLiteral("frmReason"));
}

// The code is matched as given, without trimming. None means there is no such format, while a
// format with no text gives an empty string.
std::optional<QString> formatDocument(const QString& code) {
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT Document FROM Medicare.tbMedDefaultDocument WHERE code = ?"),
                     {code}, QStringLiteral("frmReason"));
    if (rs.isEmpty()) return std::nullopt;
    return rs[QStringLiteral("Document")].toText();
}

// Changes the text of an existing format and never adds one: a blank or unknown code returns false
// before anything is written. Both the text the window showed and the new text go to
// writeShownRows.
bool saveFormatDocument(const QString& code, const QString& shown, const QString& document) {
    if (code.trimmed().isEmpty() || !formatDocument(code)) return false;
    db::ShownRow row;
    row.what = QStringLiteral("The letter format %1").arg(code.trimmed());
    row.table = QStringLiteral("Medicare.tbMedDefaultDocument");
    row.keyColumns = {QStringLiteral("code")};
    // The key is the code as given, the same value formatDocument has just found; the trimmed form
    // serves the wording only.
    row.key = {code};
    row.columns = {QStringLiteral("Document")};
    row.shown = {shown};
    row.wanted = {document};
    db::writeShownRows(conn(), {row});
    return true;
}

// A claim has at most one letter, because saving replaces the earlier one; none means no letter
// was saved yet.
std::optional<QString> savedLetter(const QString& idNum) {
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT Document FROM Medicare.tbMedLetterOfUnderpaid WHERE IDNum = ?"),
                     {idNum.trimmed()}, QStringLiteral("frmReason"));
    if (rs.isEmpty()) return std::nullopt;
    return rs[QStringLiteral("Document")].toText();
}

void saveLetter(const QString& idNum, const QString& document, const QString& employee,
                db::ClaimStamp& loaded) {
    db::Transaction t(conn());
    // Checked inside the transaction and ahead of the save, so a refusal leaves the stored letter
    // as it was.
    db::refuseIfClaimChangedOrNotOnFile(conn(), idNum, &loaded);
    conn().call(QStringLiteral("Medicare..Medic_SaveLetterUnderPayment"),
                {idNum.trimmed(), document, employee});
    // Taken after the letter is stored, so that a second save from the same window starts from the
    // claim as this one left it.
    loaded = db::takeClaimStamp(conn(), idNum);
    t.commit();
}

// Takes the type from the claim's first stored row, as saveServiceDates gives every row of a save
// the same one. No rows, or a value outside 1 to 3 such as 0 or 7, gives 1, the same fallback the
// saving procedure uses.
int servicePatientType(const QString& idNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(GroupNum, 1) FROM Medicare.tbMedicOutDischarges WHERE IDNum = ? "
                       "ORDER BY rowid LIMIT 1"),
        {idNum.trimmed()}, QStringLiteral("frmDoctorServices"));
    const int group = rs.isEmpty() ? 1 : rs.at(0, 0).toInt();
    return group >= 1 && group <= 3 ? group : 1;
}

// Lists one doctor's dates by position. A stored 2024-03-05 00:00:00 comes back as 03/05/2024;
// text that cannot be read as a date comes back unchanged, so it stays visible.
QList<StoredServiceDate> serviceDates(const QString& idNum, const QString& doctor) {
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT DateDischarges, OrderNum FROM Medicare.tbMedicOutDischarges WHERE IDNum = ? AND DocID = ? "
            "ORDER BY OrderNum"),
        {idNum.trimmed(), doctor.trimmed()}, QStringLiteral("frmDoctorServices"));
    QList<StoredServiceDate> dates;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QDateTime d = db::dateTimeOrInvalid(rs.at(r, 0));
        dates.push_back({rs.at(r, 1).toInt(),
                         d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : rs.at(r, 0).toText()});
    }
    return dates;
}

// Looks among the doctors of the computed claim, not those refuseDoctorNotOnClaim checks, which
// are in another table. A doctor missing there gives none, and his name is not looked up.
std::optional<QString> computedDoctorName(const QString& idNum, const QString& doctor) {
    db::Connection& c = conn();
    if (c.query(QStringLiteral("SELECT 1 FROM Medicare.tbMedActualDoctor WHERE DoctorID = ? AND IDNum = ? "
                               "LIMIT 1"),
                {doctor.trimmed(), idNum.trimmed()}, QStringLiteral("frmDoctorServices"))
            .isEmpty())
        return std::nullopt;
    return c.call(QStringLiteral("Patient_Data..fn_GetDrName"), {doctor.trimmed()}).at(0, 0).toText();
}

// Gives the earliest day a service date may have: the claim's own admission, else the inpatient
// record's, else the outpatient record's. A claim on file without an admission date falls through
// to the next source as well. When all three have nothing the single row holds null, which becomes
// an invalid date.
QDate serviceDatesBegin(db::Connection& c, const QString& idNum) {
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT coalesce((SELECT %1 FROM Medicare.tbMedPatient H WHERE H.IDNum = ?1), (SELECT "
                       "AdmDate FROM Patient_Data.tbPatient WHERE IDNum = ?1), (SELECT AdmDate FROM "
                       "Patient_Data.tbOutPatient WHERE IDNum = ?1))")
            .arg(db::claimAdmissionSql(QStringLiteral("H"))),
        {idNum.trimmed()}, QStringLiteral("serviceDatesBegin"));
    return rs.isEmpty() ? QDate() : db::dateTimeOrInvalid(rs.at(0, 0)).date();
}

// Throws unless the stored claim lists the doctor. Medic_SaveOPServices calls it before writing,
// so the error also ends a saveServiceDates in progress.
void refuseDoctorNotOnClaim(db::Connection& c, const QString& idNum, const QString& doctor) {
    // The claim forms print the dates of the claim's own doctors: dates of a doctor typed in the
    // entry window but never saved on the claim would be read there with no tab showing them.
    if (c.query(QStringLiteral("SELECT 1 FROM Medicare.tbMedDoctors WHERE IDNum = ? AND trim(DocCode) = ? LIMIT 1"),
                {idNum.trimmed(), doctor.trimmed()}, QStringLiteral("refuseDoctorNotOnClaim"))
            .isEmpty())
        throw db::DbError(QStringLiteral("Doctor %1 is not on the claim as stored: nothing was saved. Save the "
                                         "claim with this doctor first, then enter his service dates.")
                              .arg(doctor.trimmed()));
}

// Replaces the whole list of each doctor given; doctors left out of the argument keep theirs.
void saveServiceDates(const QString& idNum, int patientType, const QList<DoctorDates>& doctors) {
    const QString id = idNum.trimmed();
    db::Connection& c = conn();
    db::Transaction t(c);
    // Each date goes through the procedure's own checks (a day within the visit, a doctor the claim
    // stores): a refusal of any takes back the whole save.
    for (const DoctorDates& d : doctors) {
        // The procedure only overwrites position by position, so without this delete a list cut
        // from five dates to three would keep the old fourth and fifth. A doctor given with no
        // dates ends up with none.
        c.execute(QStringLiteral("DELETE FROM Medicare.tbMedicOutDischarges WHERE IDNum = ? AND DocID = ?"),
                  {id, d.doctor.trimmed()}, QStringLiteral("frmDoctorServices"));
        // Positions are stored from 1, so the date at index 0 goes to position 1.
        for (int i = 0; i < d.dates.size(); ++i)
            c.call(QStringLiteral("Medicare..Medic_SaveOPServices"),
                   {id, d.dates.at(i), i + 1, d.doctor.trimmed(), patientType});
    }
    t.commit();
}

// Removes one date and closes the gap: with positions 1 to 4, deleting 2 turns 3 into 2 and 4 into
// 3.
void deleteServiceDate(const QString& idNum, const QString& doctor, int position) {
    // Serves both statements: the position is the one deleted, then the bound above which rows
    // move.
    const db::Params key{idNum.trimmed(), doctor.trimmed(), position};
    db::Connection& c = conn();
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM Medicare.tbMedicOutDischarges WHERE IDNum = ? AND DocID = ? AND "
                             "OrderNum = ?"),
              key, QStringLiteral("frmDoctorServices"));
    // Moved up in ascending order, so no position is ever held twice on the way.
    const db::Recordset below = c.query(
        QStringLiteral("SELECT OrderNum FROM Medicare.tbMedicOutDischarges WHERE IDNum = ? AND DocID = ? AND "
                       "OrderNum > ? ORDER BY OrderNum"),
        key, QStringLiteral("frmDoctorServices"));
    // One row at a time, because the position is part of the unique key that Medic_SaveOPServices
    // relies on, and SQLite checks such a key row by row even within a single UPDATE.
    for (int r = 0; r < below.recordCount(); ++r)
        c.execute(QStringLiteral("UPDATE Medicare.tbMedicOutDischarges SET OrderNum = OrderNum - 1 WHERE "
                                 "IDNum = ? AND DocID = ? AND OrderNum = ?"),
                  {key.at(0), key.at(1), below.at(r, 0).toInt()}, QStringLiteral("frmDoctorServices"));
    t.commit();
}

// The procedure takes the flag as the words True or False, not as a number.
db::Recordset patientBenefits(const QString& hospNum, const QString& idNum, bool patientIsMember) {
    return conn().call(QStringLiteral("Medicare..Medic_GetBenefitsList"),
                       {hospNum.trimmed(), idNum.trimmed(),
                        patientIsMember ? QStringLiteral("True") : QStringLiteral("False")});
}

db::Recordset otherDependentBenefits(const QString& memberNum, const QString& hospNum) {
    return conn().call(QStringLiteral("Medicare..Medic_GetOtherBenefitsList"),
                       {memberNum.trimmed(), hospNum.trimmed(), 0});
}

}  // namespace payments::followup::store
