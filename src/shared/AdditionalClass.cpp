/*
 * Carries out the shared claim operations, mostly by handing trimmed or plain values to stored
 * procedures. GetPassword and GetMedicareType leave their results in the members, to be read
 * through the getters until the next look-up replaces or empties them. SavePaymentDoctor is the
 * one operation with its own transaction, and it turns database errors into a false result with a
 * text in lastError_, whereas the other methods let a db::DbError pass to the caller.
 */
#include "AdditionalClass.h"

#include "AppContext.h"
#include "Format.h"
#include "Money.h"
#include "platform/db/Connection.h"
#include "platform/hospital/PasswordScrambler.h"

namespace shared {

namespace {

// An amount as it is stored: rounded to the centavo.
double plainAmount(double value) { return Money::fromPesos(value).pesos(); }

}  // namespace

// The instance is kept in the application context's state, so the look-up results last as long as
// that context's instance does and are shared by every caller.
AdditionalClass& AdditionalClass::instance() { return app().state.instances.get<AdditionalClass>(); }

void AdditionalClass::GetPassword(const QString& employeeId) {
    const db::Recordset rs = app().db().query(
        QStringLiteral("SELECT EmployeeID, Password FROM Password.tbPasswordMain WHERE DepartmentID = '8'"
                       " AND Right_Code1 = 'A' AND Right_Code2 = 'S' AND EmployeeID = ? LIMIT 1"),
        {employeeId}, QStringLiteral("AdditionalClass.GetPassword"));
    // Both members are emptied together, so the code and the password belong to the same look-up.
    if (rs.isEmpty()) {
        userCode_.clear();
        userPassword_.clear();
        return;
    }
    userCode_ = rs[QStringLiteral("EmployeeID")].toText();
    userPassword_ = hospital::EncryptDecrypt(QStringLiteral("D"), hospital::ScramblerKey,
                                             rs[QStringLiteral("Password")].toText());
}

void AdditionalClass::InsertPettycash(const QString& strIdNum, const QString& strORNumber,
                                      const QString& strDatePaid, const QString& strPaymentfor,
                                      const QString& strEntry) {
    app().db().call(QStringLiteral("Medicare..Medic_InsertPettyCash"),
                    {strIdNum.trimmed(), strORNumber.trimmed(), strDatePaid.trimmed(),
                     strPaymentfor.trimmed(), strEntry.trimmed()});
}

void AdditionalClass::UpdateMedicareType(const QString& admissionNumber, const QString& code) {
    app().db().call(QStringLiteral("Medicare..Medic_UpdateAdmMedicareType"), {admissionNumber, code});
}

bool AdditionalClass::PurgeData(const QString& strAdmNum, QString* kept) {
    const db::Recordset rs = app().db().call(QStringLiteral("Medicare..Medic_PurgeMarkedPermanently"),
                                             {strAdmNum, app().userSession().EmployeeCode()});
    // An empty answer from the procedure means the claim was not found, so it counts as not
    // deleted and gets its own reason below.
    const bool deleted = !rs.isEmpty() && rs[QStringLiteral("Deleted")].toBool();
    // The caller may pass no pointer when the reason does not matter. After a deletion the text is
    // emptied, so a reason from an earlier call does not linger.
    if (kept)
        *kept = deleted        ? QString()
                : rs.isEmpty() ? QStringLiteral("not on file")
                               : rs[QStringLiteral("Kept")].toText();
    return deleted;
}

bool AdditionalClass::GetMedicareType(const QString& admissionNumber) {
    const db::Recordset rs =
        app().db().call(QStringLiteral("Medicare..Medic_GetAdmMedicareType"), {admissionNumber});
    // The old code and description are cleared, so a caller who ignores the result does not show
    // those of the previous admission.
    if (rs.isEmpty()) {
        phicCode_.clear();
        phicDescription_.clear();
        return false;
    }
    phicCode_ = rs[QStringLiteral("code")].toText();
    phicDescription_ = rs[QStringLiteral("Description")].toText();
    return true;
}

bool AdditionalClass::SavePaymentDoctor(const QString& strIDnumber, const QString& strORNumber,
                                        const QString& strDoctorsID, double dblAmount, const QString& dtdate,
                                        double dblWtax, double dblNet, const QString& strUserID) {
    lastError_.clear();
    const QString where = QStringLiteral("AdditionalClass.SavePaymentDoctor");
    try {
        db::Connection& c = app().db();
        // A text that is not blank must parse. A blank one passes only with an amount that rounds
        // to zero, and DatePaid is then stored as null, which allows a payment to be emptied
        // again.
        const QDateTime paid = db::parseDateTime(dtdate);
        if (!dtdate.trimmed().isEmpty() && !paid.isValid())
            throw db::DbError(QStringLiteral("The date paid \"%1\" is not a date").arg(dtdate), {}, where);
        // A payment is read on its day by every summary and ledger: none is stored without one.
        if (dtdate.trimmed().isEmpty() && Money::fromPesos(dblAmount) != Money{})
            throw db::DbError(QStringLiteral("A doctor's payment needs the day it was paid"), {}, where);
        // The transaction covers the doctor's row and the site's payment record. Every way out
        // before commit, by return or by exception, leaves neither of them stored.
        db::Transaction transaction(c);
        const long long changed = c.execute(
            QStringLiteral(
                "UPDATE Medicare.tbMedDoctors SET OrNumber = ?, Payment = ?, DatePaid = ?, WTax = ?,"
                " Net = ? WHERE IDNum = ? AND DocCode = ?"),
            {strORNumber, plainAmount(dblAmount), paid.isValid() ? db::Value(paid) : db::Value(),
             plainAmount(dblWtax), plainAmount(dblNet), strIDnumber, strDoctorsID},
            where);
        // The count of changed rows shows whether the claim has this doctor. Without this test the
        // payment record below could receive a payment that no doctor's row carries.
        if (changed == 0) {
            lastError_ = QStringLiteral("Doctor %1 is not on claim %2.")
                             .arg(strDoctorsID.trimmed(), strIDnumber.trimmed());
            return false;
        }
        // At this one site the payment is also added to a record of its own, inside the same
        // transaction, so a failing procedure undoes the update above too.
        if (app().settings.SiteCode == QLatin1String("DORQA")) {
            c.call(QStringLiteral("Medic_SaveDoctorPFPayment"),
                   {strIDnumber.trimmed(), strDoctorsID.trimmed(), strUserID.trimmed(),
                    plainNumber(dblAmount), strORNumber.trimmed()});
        }
        transaction.commit();
        return true;
    } catch (const db::DbError& e) {
        lastError_ = e.message();
        return false;
    }
}

}  // namespace shared
