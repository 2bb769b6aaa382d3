#include "followup_store.h"

#include "platform/db/Connection.h"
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

QString prepareFirstPartsPrint(const QString& idNum) {
    const QString id = idNum.trimmed();
    const QString user = shared::GetComputationUserID(id).trimmed();
    db::Connection& c = conn();
    {
        db::Transaction t(c);
        c.call(QStringLiteral("Medicare..Medic_CreateTempTable"), {id, user});
        c.call(hospital::isNumericIdNum(id) ? QStringLiteral("Medicare..Medic_AutoComputeCharges")
                                            : QStringLiteral("Medicare..Medic_AutoComputeChargesOP"),
               {id, user});
        c.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET CountPrinting = 1 WHERE IDNum = ?"), {id},
                  QStringLiteral("frmNearlyElapsedClaims"));
        t.commit();
    }
    shared::ClaimRecord().ChargeSummary.Prepare(id, user);
    return user;
}

db::Recordset deniedCandidates(const QString& kind) {
    return conn().call(QStringLiteral("Medicare..MedicRep_GetListofDeniedClaims"), {kind});
}

db::Recordset deniedCandidateTotals(const QString& kind) {
    return conn().call(QStringLiteral("Medicare..MedicRep_GetTotalOfDeniedClaims"), {kind});
}

namespace {

QDate storedFollowupDate(const db::Value& v) { return db::dateTimeOrInvalid(v).date(); }

bool followupClaimChanged(db::Connection& c) {
    return c.query(QStringLiteral("SELECT changes()")).at(0, 0).toInt() > 0;
}

}  // namespace

std::optional<ReceiptState> receiptState(const QString& idNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT TagRefiled, PHICReceived FROM Medicare.tbMedPatient WHERE IDNum = ?"),
        {idNum.trimmed()}, QStringLiteral("frmPHICReceived"));
    if (rs.isEmpty()) return std::nullopt;
    return ReceiptState{rs[QStringLiteral("TagRefiled")].toInt() == 1,
                        storedFollowupDate(rs[QStringLiteral("PHICReceived")])};
}

bool saveReceivedDate(const QString& idNum, const QDate& firstFiling, const QDate& refiledFiling) {
    db::Connection& c = conn();
    const std::optional<ReceiptState> state = receiptState(idNum);
    const bool refiled = state && state->refiled;
    const QDate date = refiled ? refiledFiling : firstFiling;
    c.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET %1 = ? WHERE IDNum = ?")
                  .arg(refiled ? QStringLiteral("PHICRefiledReceived") : QStringLiteral("PHICReceived")),
              {date.isValid() ? db::Value(date.startOfDay()) : db::Value(), idNum.trimmed()},
              QStringLiteral("frmPHICReceived"));
    return followupClaimChanged(c);
}

std::optional<ReturnTag> returnTag(const QString& idNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT RTHDate, RTHRemarks FROM Medicare.tbMedPatient WHERE IDNum = ? AND isTagRTH = 1"),
        {idNum.trimmed()}, QStringLiteral("frmDeferredClaims"));
    if (rs.isEmpty()) return std::nullopt;
    return ReturnTag{storedFollowupDate(rs[QStringLiteral("RTHDate")]),
                     rs[QStringLiteral("RTHRemarks")].toText()};
}

bool saveReturnTag(const QString& idNum, const QDate& date, const QString& remarks) {
    db::Connection& c = conn();
    c.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isTagRTH = 1, RTHDate = ?, RTHRemarks = ? "
                             "WHERE IDNum = ?"),
              {db::Value(date.startOfDay()), remarks.trimmed(), idNum.trimmed()},
              QStringLiteral("frmDeferredClaims"));
    return followupClaimChanged(c);
}

std::optional<shared::Money> refundedTotal(const QString& idNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(TotalRefunded, 0) AS TotalRefunded FROM Medicare.tbMedPatient "
                       "WHERE IDNum = ?"),
        {idNum.trimmed()}, QStringLiteral("frmPettyCash"));
    if (rs.isEmpty()) return std::nullopt;
    return shared::Money::fromPesos(rs[QStringLiteral("TotalRefunded")].toDouble());
}

db::Recordset pettyCashVoucher(const QString& idNum) {
    return conn().call(QStringLiteral("Medicare..Medic_GetPettycash"), {idNum.trimmed()});
}

void savePettyCashVoucher(const QString& idNum, const QString& orNumber, const QDate& datePaid,
                          const QString& paymentFor, const QString& entry) {
    shared::AdditionalClass::instance().InsertPettycash(
        idNum, orNumber, datePaid.toString(QStringLiteral("MM/dd/yyyy")), paymentFor, entry);
}

db::Recordset letterFormats() {
    return conn().query(
        QStringLiteral("SELECT code, Description, Document FROM Medicare.tbMedDefaultDocument "
                       "ORDER BY rowid"),
        {}, QStringLiteral("frmReason"));
}

std::optional<QString> formatDocument(const QString& code) {
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT Document FROM Medicare.tbMedDefaultDocument WHERE code = ?"),
                     {code}, QStringLiteral("frmReason"));
    if (rs.isEmpty()) return std::nullopt;
    return rs[QStringLiteral("Document")].toText();
}

bool saveFormatDocument(const QString& code, const QString& document) {
    db::Connection& c = conn();
    c.execute(QStringLiteral("UPDATE Medicare.tbMedDefaultDocument SET Document = ? WHERE code = ?"),
              {document, code}, QStringLiteral("frmReason"));
    return followupClaimChanged(c);
}

std::optional<QString> savedLetter(const QString& idNum) {
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT Document FROM Medicare.tbMedLetterOfUnderpaid WHERE IDNum = ?"),
                     {idNum.trimmed()}, QStringLiteral("frmReason"));
    if (rs.isEmpty()) return std::nullopt;
    return rs[QStringLiteral("Document")].toText();
}

void saveLetter(const QString& idNum, const QString& document, const QString& employee) {
    conn().call(QStringLiteral("Medicare..Medic_SaveLetterUnderPayment"),
                {idNum.trimmed(), document, employee});
}

}  // namespace payments::followup::store
