#pragma once

#include <QString>

namespace shared {

// Small database operations that windows of several tasks share: petty cash vouchers, purging
// a marked claim, posting a doctor's fee payment, and an admission's membership type. One shared
// instance; its only state is the four texts the look-ups leave behind.
class AdditionalClass {
  public:
    static AdditionalClass& instance();

    // Left by GetMedicareType: the admission's membership code and its description.
    const QString& PHICDescription() const { return phicDescription_; }
    void setPHICDescription(const QString& value) { phicDescription_ = value; }
    const QString& PHICCode() const { return phicCode_; }
    void setPHICCode(const QString& value) { phicCode_ = value; }

    // Looks up a supervisor of the claims department (rights "A" and "S") by employee id. Found:
    // GetUserCode holds the id and GetUserPassword the password in clear. Not found: both are
    // emptied, so that no earlier supervisor's password is left to compare with.
    void GetPassword(const QString& employeeId);

    // Records the petty cash voucher of a claim (each value trimmed; the date as "mm/dd/yyyy").
    void InsertPettycash(const QString& strIdNum, const QString& strORNumber, const QString& strDatePaid,
                         const QString& strPaymentfor, const QString& strEntry);

    // Records the membership code an admission was admitted under.
    void UpdateMedicareType(const QString& admissionNumber, const QString& code);

    // Deletes a claim marked for purging, in the signed-in user's name. False when the claim was
    // left alone, and why in `kept`: "not marked" (unmarked since it was listed) or "not on file".
    bool PurgeData(const QString& strAdmNum, QString* kept = nullptr);

    const QString& GetUserCode() const { return userCode_; }
    void setGetUserCode(const QString& value) { userCode_ = value; }
    const QString& GetUserPassword() const { return userPassword_; }
    void setGetUserPassword(const QString& value) { userPassword_ = value; }

    // Reads an admission's membership code into PHICCode and PHICDescription; false (both empty)
    // when it has none.
    bool GetMedicareType(const QString& admissionNumber);

    // Posts the payment of a doctor's fee on the doctor's row of the claim (OR number, amount,
    // date "MM/dd/yyyy", withholding tax, net) and, at the site that keeps them, adds it to the
    // doctors' payment record. All of it is stored or none: true when it was stored; false when
    // the claim has no such doctor or anything failed, and then LastError() says why. Shows nothing.
    bool SavePaymentDoctor(const QString& strIDnumber, const QString& strORNumber,
                           const QString& strDoctorsID, double dblAmount, const QString& dtdate,
                           double dblWtax, double dblNet, const QString& strUserID);
    // Why the last SavePaymentDoctor returned false; empty after one that stored.
    const QString& LastError() const { return lastError_; }

  private:
    QString phicDescription_;
    QString phicCode_;
    QString userCode_;
    QString userPassword_;
    QString lastError_;
};

}  // namespace shared
