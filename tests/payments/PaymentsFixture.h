#pragma once

#include <QtTest/QTest>

#include "payments/procedures.h"
#include "platform/db/Connection.h"
#include "rights/frmDeletePassword.h"
#include "rights/frmTransaction_UserValidation.h"
#include "shared/AppContext.h"
#include "support/ClerkReach.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"

namespace payments_test {

// The supervisor's validation of a guarded action, signed in (SUPER1) or refused.
inline void supervisorValidation(testing_support::ScriptedResponder& r, bool signIn) {
    r.expectModal("frmTransaction_UserValidation", [signIn](QDialog& d) {
        auto& v = static_cast<rights::frmTransaction_UserValidation&>(d);
        ASSERT_TRUE(testing_support::typeIntoEnabledBox(*v.txtUserID, "SUPER1"));
        ASSERT_TRUE(testing_support::typeIntoEnabledBox(*v.txtAccessCode, signIn ? "super1" : "wrong"));
        // The window's OK is kept out of sight: Enter in the access code box signs in.
        QTest::keyClick(v.txtAccessCode, Qt::Key_Return);
    });
    if (!signIn) r.expectMessage("Unauthorized User on this department");
}

// The supervisor (SUPER1) types his password where a delete asks for it; `meanwhile`, what
// another clerk stores while he does.
inline void supervisorDeletes(testing_support::ScriptedResponder& r, std::function<void()> meanwhile = {}) {
    r.expectModal("frmDeletePassword", [meanwhile](QDialog& d) {
        if (meanwhile) meanwhile();
        auto& p = static_cast<rights::frmDeletePassword&>(d);
        ASSERT_TRUE(testing_support::typeIntoEnabledBox(*p.txtUserID, "SUPER1"));
        ASSERT_TRUE(testing_support::typeIntoEnabledBox(*p.txtPassword, "super1"));
        EXPECT_TRUE(testing_support::pressEnabled(*p.cmdEnter));
    });
}

// A signed-in clerk over a fresh hospital with the payments' procedures and one in-patient claim
// "1001" (O'BRIEN, ANA REYES; member JUAN DELA CRUZ 12-345) whose insurer share on the bill is
// 900.00, computed by the insurer as room and board 300, drugs 400, others 150 and operating room
// 50, with two doctors claiming 1,000.00 and 500.00. The cashier booked OR100 (10,000.00) and
// OR200 (500.00) for the insurer; OR999 is not a receipt.
class PaymentsFixture : public testing_support::SignedIn {
  public:
    PaymentsFixture() {
        payments::registerPaymentProcedures(db().procedures());
        context().settings.SiteCode = QStringLiteral("DEMO");
        context().settings.AccountNum = QStringLiteral("PHIC");
        db().executeScript(R"(
            INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H1', 'O''BRIEN', 'ANA', 'REYES');
            INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum)
              VALUES ('1001', 'H1', '2024-03-01 08:00:00', '2024-03-05 10:00:00', '55501');
            INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName, MiddleName) VALUES ('12-345', 'DELA CRUZ', 'JUAN', 'P');
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, AdmDate, DcrDate, MemberNumber, DateSaved)
              VALUES ('1001', 'H1', 'O''BRIEN', 'ANA', 'REYES', '2024-03-01 08:00:00', '2024-03-05 10:00:00', '12-345', '2024-03-06 09:00:00');
            INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RevenueID, Amount) VALUES
              ('1001', '2024-03-05 09:00:00', 'SS', 600), ('1001', '2024-03-05 09:00:00', 'SS', 300);
            INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) VALUES ('1001', 300, 400, 150, 50);
            INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF) VALUES ('1001', 'D1', 1000), ('1001', 'D2', 500);
            INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount) VALUES
              ('OR100', '2024-04-01 10:00:00', 'CP', 'PHIC', 10000), ('OR200', '2024-04-02 10:00:00', 'CP', 'PHIC', 500);
        )");
    }

    // The hospital's site, as the program's settings and its statements read it.
    void atSite(const QString& code) {
        context().settings.SiteCode = code;
        db().execute(QStringLiteral("DELETE FROM Patient_Data.tbHospitalInfo"));
        db().execute(QStringLiteral("INSERT INTO Patient_Data.tbHospitalInfo (ClientName) VALUES (?)"),
                     {code});
    }

    // A payment posted straight into the table, as older data hold them.
    void storedPayment(const QString& idNum, const QString& orNumber, int order, double amount, double tax,
                       const QString& date = QStringLiteral("2024-04-01 00:00:00")) {
        db().execute(
            QStringLiteral("INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, "
                           "DatePaid) VALUES (?, ?, ?, ?, ?, ?)"),
            {idNum, orNumber, order, amount, tax, date});
    }
    int auditRows(const QString& action) {
        return db()
            .query(QStringLiteral("SELECT count(*) FROM Medicare.tbMedPaymentAudit WHERE Action = ?"),
                   {action})
            .at(0, 0)
            .toInt();
    }
};

}  // namespace payments_test
