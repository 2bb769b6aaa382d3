/*
 * Runs the billing lookups against a signed-in session's database and compares their answers with
 * figures worked out from rows inserted by the test. Each test opens its own SignedIn, fills the
 * billing and claim tables through the helpers below or with direct SQL, then calls the lookups,
 * which take no connection and work on that session's database. Site code, hospital account and
 * receipt text are shared through the session context, so a test must set the site before the call
 * that depends on it. Many rows are decoys, there to show that a lookup leaves out other claims,
 * receipts, tables or categories.
 */
#include "shared/BillingLookups.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using namespace shared;
using testing_support::ScriptedResponder;
using testing_support::SignedIn;

namespace {

// Adds one line to the in-patient or out-patient bill; the caller names the table, so a test can
// also put a line on the bill where a lookup should not find it.
void billLine(db::Connection& c, const char* table, const QString& idNum, const char* revenue,
              const QString& item, double amount) {
    // A table name cannot be a bound parameter, so it is spliced into the text while the values
    // are bound; that is how a claim number such as O'1B goes in without escaping its quote.
    c.execute(QStringLiteral("INSERT INTO Billing.%1 (IDNum, RevenueID, ItemID, Amount) VALUES (?, ?, ?, ?)")
                  .arg(QLatin1String(table)),
              {idNum, revenue, item, amount});
}

// A payment is posted on a claim on file.
void claimOnFile(db::Connection& c, const QString& idNum) {
    // Both uses of ?1 take the one bound value. The NOT EXISTS test lets a claim receive several
    // payments while keeping a single header row, so callers may repeat this freely.
    c.execute(
        "INSERT INTO Medicare.tbMedPatient (IDNum) SELECT ?1 WHERE NOT EXISTS (SELECT 1 FROM "
        "Medicare.tbMedPatient WHERE IDNum = ?1)",
        {idNum});
}

// Amount is the net sum and tax is kept beside it in its own column, which is what lets the tests
// tell a total with tax from one without. Two payments under the same receipt need different
// orders to be told apart.
void payment(db::Connection& c, const QString& idNum, const QString& orNumber, double amount, double tax,
             int order = 1) {
    claimOnFile(c, idNum);
    c.execute(
        "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax) VALUES (?, ?, ?, ?, "
        "?)",
        {idNum, orNumber, order, amount, tax});
}

// Doctor payments live in tbMedDoctors, apart from tbMedPayment, but carry the same receipt
// number, so what a receipt has paid out has to be gathered from both tables.
void doctorPayment(db::Connection& c, const QString& idNum, const QString& doctor, const QString& orNumber,
                   double amount) {
    claimOnFile(c, idNum);
    c.execute(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ORNumber, Payment) VALUES (?, ?, 'P', "
        "?, ?)",
        {idNum, doctor, orNumber, amount});
}

}  // namespace

// In-patient numbers are looked up in tbBillDailyBill and numbers ending in a letter, such as
// 5000001B or 77D, in tbBillOPDailyOut. The amount comes back without its sign: the line of
// -8500.50 is answered as 8500.50.
TEST(BillingLookups, BilledPackageLineIsReadFromTheBillOfTheClaimsKind) {
    SignedIn s;
    auto& c = s.db();
    billLine(c, "tbBillDailyBill", "1000001", "CF", "PKG", -8500.50);
    billLine(c, "tbBillOPDailyOut", "1000001", "CF", "PKG", 99);  // never read for an in-patient
    billLine(c, "tbBillOPDailyOut", "5000001B", "CF", "PKG", 1200);
    billLine(c, "tbBillOPDailyOut", "77D", "CF", "PKG", 300);
    billLine(c, "tbBillOPDailyOut", "O'1B", "CF", "PKG", 450);
    billLine(c, "tbBillDailyBill", "1000002", "RA", "WARD", 600);
    struct Case {
        const char* idNum;
        double amount;
    };
    // Claim 1000002 has a bill line, but under RA and not CF, so it gives 0 just like an unknown
    // or an empty claim number.
    for (const Case& k : {Case{"1000001", 8500.50}, Case{"5000001B", 1200}, Case{"77D", 300},
                          Case{"O'1B", 450}, Case{"1000002", 0}, Case{"9999999", 0}, Case{"", 0}}) {
        SCOPED_TRACE(k.idNum);
        EXPECT_DOUBLE_EQ(GetBilledCFAmount(k.idNum), k.amount);
    }
}

// The hospital's site, as the program's settings and its statements read it.
void atSite(SignedIn& s, const char* site) {
    // The site is kept in two places, the settings and tbHospitalInfo, and a test that changed
    // only one could get answers of two different sites. Deleting first leaves one row, so a test
    // can switch sites repeatedly.
    s.context().settings.SiteCode = QString::fromLatin1(site);
    s.db().execute("DELETE FROM Patient_Data.tbHospitalInfo");
    s.db().execute("INSERT INTO Patient_Data.tbHospitalInfo (ClientName) VALUES (?)",
                   {QString::fromLatin1(site)});
}

// The usual total is net plus tax: 900 + 100 + 400 + 0 + 50 = 1450. At ZEK the tax is not added,
// which leaves 900 + 400 + 50 = 1350.
TEST(BillingLookups, PaymentTotalsOfAClaimWithAndWithoutTax) {
    SignedIn s;
    auto& c = s.db();
    payment(c, "1000001", "OR1", 900, 100);
    payment(c, "1000001", "OR2", 400, 0);
    // A NULL tax must count as nothing added; if it made the whole sum of this row NULL, the 50
    // would drop out and the total would read 1400.
    c.execute(
        "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, Amount, Tax) VALUES ('1000001', 'OR3', 50, "
        "NULL)");
    doctorPayment(c, "1000001", "1001", "OR1", 250);
    doctorPayment(c, "1000001", "1002", "OR1", 125.5);
    // A doctor with no payment yet adds nothing, so the doctors' total stays 250 + 125.5 = 375.5.
    c.execute("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, Payment) VALUES ('1000001', '1003', NULL)");

    EXPECT_DOUBLE_EQ(GetTotalPayments(" 1000001 "), 1450);
    EXPECT_DOUBLE_EQ(GetDoctorsPaymentTotal(" 1000001 "), 375.5);
    atSite(s, "ZEK");
    EXPECT_DOUBLE_EQ(GetTotalPayments("1000001"), 1350);
    // Going back to a site without ZEK's rule shows that the site is read again at each call and
    // not remembered from the one before.
    atSite(s, "GWA");
    EXPECT_DOUBLE_EQ(GetTotalPayments("1000001"), 1450);

    EXPECT_DOUBLE_EQ(GetTotalPayments("1000009"), 0);
    EXPECT_DOUBLE_EQ(GetDoctorsPaymentTotal("1000009"), 0);
}

// FindORAmount takes the typed number by reference, completes it in place, and reports the
// receipt's amount through the context's ORAmountText, while its return value says whether a
// receipt was found.
TEST(BillingLookups, ReceiptIsCompletedAndLookedUpAsTheSiteKeepsIt) {
    SignedIn s;
    auto& c = s.db();
    // Amount and CheckAmount are given separately because sites read different columns. OR12345N
    // has 1 in the first and 4200.5 in the second, so reading the wrong column shows at once.
    const auto receipt = [&](const char* ref, const char* revenue, const char* payer, double amount,
                             double check) {
        c.execute(
            "INSERT INTO Billing.tbCashORMaster (RefNum, RevenueID, IDNum, Amount, CheckAmount) "
            "VALUES (?, ?, ?, ?, ?)",
            {ref, revenue, payer, amount, check});
    };
    receipt("OR12345", "CP", "PHIC", 5000, 0);
    receipt("OR12345N", "CP", "PHIC", 1, 4200.5);
    receipt("OR777", "CP", "H-ACCT", 777, 0);
    receipt("OR888", "MU", "CASH", 888, 0);
    receipt("OR999", "CP", "P12", 999, 0);
    receipt("ORO'1", "CP", "PHIC-SSS", 12345678.9, 0);
    // One receipt booked under two accounts, one cashier row each (and a cash row that is no part
    // of the insurer's receipt): judged by its whole amount.
    receipt("OR4242", "CP", "PHIC", 6000.1, 6000.1);
    // Together with the row above this makes 6000.1 + 4000.2 = 10000.30; adding the cash row of 50
    // would give 10050.30.
    receipt("OR4242", "CP", "PHGS", 4000.2, 4000.2);
    receipt("OR4242", "MU", "CASH", 50, 0);
    receipt("OR4243N", "CP", "PHIC", 1, 300.3);
    receipt("OR4243N", "CP", "PHGS", 1, 200.2);
    // OR556 is in two parts whose binary sum is slightly off 0.3, so the expected text 0.30 also
    // checks the rounding to two decimals.
    c.execute(
        "INSERT INTO Billing.tbCashLumpSum (RefNum, Amount) VALUES ('OR555', 2500), ('OR556', 0.1), "
        "('OR556', 0.2)");
    // OR777 was paid by H-ACCT, so it counts only while this is the hospital's account number; the
    // end of the test changes the account and expects the same receipt to be refused.
    s.context().settings.AccountNum = "H-ACCT";

    struct Case {
        const char* site;
        const char* typed;
        const char* completed;
        bool found;
        const char* amountText;
    };
    // DEMO sums Amount over the CP rows of the insurer or the hospital's own account. ZURB sums
    // CheckAmount and ends its numbers in N, while YEV and DORQA read tbCashLumpSum. GWA accepts
    // the MU cash receipt and QUELAX the one of payer P12, though both turn down OR12345, which
    // DEMO finds. The OR prefix is looked for in capitals, so or12345 becomes ORor12345 and
    // matches nothing.
    const Case cases[] = {
        {"DEMO", "12345", "OR12345", true, "5000.00"},
        {"DEMO", "OR12345", "OR12345", true, "5000.00"},
        {"DEMO", " OR12345 ", " OR12345 ", true, "5000.00"},
        {"DEMO", "or12345", "ORor12345", false, "0"},
        {"DEMO", "777", "OR777", true, "777.00"},  // the hospital's own account pays too
        {"DEMO", "888", "OR888", false, "0"},
        {"DEMO", "O'1", "ORO'1", true, "12345678.90"},
        {"ZURB", "12345", "OR12345N", true, "4200.50"},
        {"ZURB", "OR12345N", "OR12345N", true, "4200.50"},
        {"DEMO", "4242", "OR4242", true, "10000.30"},
        {"ZURB", "4243", "OR4243N", true, "500.50"},
        {"YEV", "556", "OR556", true, "0.30"},
        {"YEV", "555", "OR555", true, "2500.00"},
        {"DORQA", "OR555", "OR555", true, "2500.00"},
        {"YEV", "12345", "OR12345", false, "0"},
        {"GWA", "888", "OR888", true, "888.00"},
        {"GWA", "12345", "OR12345", false, "0"},
        {"QUELAX", "999", "OR999", true, "999.00"},
        {"QUELAX", "12345", "OR12345", false, "0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(k.site, k.typed).toStdString());
        s.context().settings.SiteCode = k.site;
        // Starting from a leftover text proves that a failed search overwrites it with 0, so the
        // amount of an earlier receipt cannot linger beside a number that was not found.
        s.context().state.ORAmountText = "stale";
        QString number = k.typed;
        EXPECT_EQ(FindORAmount(number), k.found);
        // The number is completed even when no receipt matches, and blanks around a number that
        // already has its prefix are left as typed.
        EXPECT_EQ(number, k.completed);
        EXPECT_EQ(s.context().state.ORAmountText, k.amountText);
    }

    s.context().settings.AccountNum = "OTHER";
    s.context().settings.SiteCode = "DEMO";
    QString number = "777";
    EXPECT_FALSE(FindORAmount(number));
}

// A receipt row whose amount is NULL raises DbError, which keeps it apart from a receipt that is
// not on file: that one answers false. The amount text reads 0 after the throw.
TEST(BillingLookups, AReceiptWithoutAnAmountIsAnErrorNotAZero) {
    SignedIn s;
    s.db().execute(
        "INSERT INTO Billing.tbCashORMaster (RefNum, RevenueID, IDNum, Amount) VALUES ('OR1', 'CP', 'PHIC', "
        "NULL)");
    QString number = "OR1";
    EXPECT_THROW(FindORAmount(number), db::DbError);
    EXPECT_EQ(s.context().state.ORAmountText, "0");
}

// The amount used is the receipt's claim payments plus its doctors' payments, with one claim
// optionally left out. For OR1 the payments are 900 + 500 + 10 = 1410, their taxes 100 + 50 + 1 =
// 151, and the doctors' payments 200 + 300 = 500.
TEST(BillingLookups, AmountUsedOfAReceiptCountsOtherClaimsAndTaxBySite) {
    SignedIn s;
    auto& c = s.db();
    payment(c, "1000001", "OR1", 900, 100);
    payment(c, "1000002", "OR1", 500, 50);
    payment(c, "O'3", "OR1", 10, 1);
    // This belongs to another receipt and is large enough that counting it by mistake would be
    // unmistakable.
    payment(c, "1000002", "OR2", 7000, 0);
    doctorPayment(c, "1000001", "1001", "OR1", 200);
    // Claim 1000003 has a doctor's payment but no claim payment on OR1; its 300 must still count,
    // so the doctors' sum cannot hang on a matching row in tbMedPayment.
    doctorPayment(c, "1000003", "1001", "OR1", 300);

    struct Case {
        const char* site;
        const char* leftOut;
        double used;
    };
    // Leaving out claim 1000001 removes both its payment of 900 and its doctor's 200, so DEMO
    // answers 510 + 300 = 810 and ZEK, which takes off the remaining tax of 51, answers 759. A
    // blank claim leaves nothing out, and neither does one with no payment on the receipt.
    const Case cases[] = {
        {"DEMO", "", 1410 + 500.0},          // every claim: the net payments, as an edit counts them
        {"ZEK", " ", (1410 - 151) + 500.0},  // ZEK's payments hold their tax
        {"DEMO", "1000001", 510 + 300.0},    // the others, tax not subtracted
        {"ZEK", " 1000001 ", (510 - 51) + 300.0},
        {"DEMO", "O'3", 1400 + 500.0},
        {"DEMO", "1000009", 1410 + 500.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 [%2]").arg(k.site, k.leftOut).toStdString());
        atSite(s, k.site);
        EXPECT_DOUBLE_EQ(GetORAmountUsed(" OR1 ", k.leftOut), k.used);
    }
    EXPECT_DOUBLE_EQ(GetORAmountUsed("OR404", ""), 0);
}

// Shares are grouped by the LGRP of each line's revenue code: category 1 takes R, 2 takes D, 3
// takes S and L together, and 4 takes O. Category 5 has no lines here and gives 0.
TEST(BillingLookups, CompanyAccountsHmoAndDiscountSharesByCategory) {
    SignedIn s;
    auto& c = s.db();
    c.execute(
        "INSERT INTO Build_File.tbcoCompany (AccountNum, Company) VALUES ('CO0101', 'NEECO II'), "
        "('CO''7', 'O''HARA TRADING')");
    // Account numbers match whatever their case and surrounding blanks; an empty one is no
    // company.
    EXPECT_TRUE(IsCompanyAccount(" co0101 "));
    EXPECT_TRUE(IsCompanyAccount("CO'7"));
    EXPECT_FALSE(IsCompanyAccount("100001"));
    EXPECT_FALSE(IsCompanyAccount(""));

    c.execute(
        "INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, LGRP) VALUES ('RA', 'ROOM', 'R'), "
        "('PH', 'PHARMACY', 'D'), ('CS', 'SUPPLY', 'S'), ('LB', 'LABORATORY', 'L'), ('OR', 'OPERATING ROOM', "
        "'O'), "
        "('FD', 'DOCTOR', 'F')");
    // Both tables get the same lines and differ only in the amount column, so a single list of
    // expected sums serves the HMO and the discount lookup.
    for (const char* table : {"tbBillHMOChargesDetailed", "tbBillDiscountDetailed"}) {
        const QString column = QLatin1String(table) == "tbBillHMOChargesDetailed" ? "HMO" : "Discount";
        const QString sql =
            QStringLiteral("INSERT INTO Billing.%1 (IDNum, ItemID, RevenueID, %2) VALUES (?, ?, ?, ?)")
                .arg(QLatin1String(table), column);
        c.execute(sql, {"1000001", "WARD", "RA", 1000});
        c.execute(sql, {"1000001", "10023", "PH", 300});
        c.execute(sql, {"1000001", "10047", "PH", 200});
        c.execute(sql, {"1000001", "20011", "CS", 40});
        c.execute(sql, {"1000001", "201", "LB", 150});
        c.execute(sql, {"1000001", "401", "OR", 5000});
        c.execute(sql, {"1000001", "1001", "MD", 700});  // a doctor's share belongs to no category
        // Another claim's room line: without the filter on the claim, category 1 would read 1009
        // in place of 1000.
        c.execute(sql, {"1000002", "WARD", "RA", 9});
    }
    struct Case {
        const char* category;
        double amount;
    };
    // Category 2 adds the two pharmacy lines, 300 + 200 = 500, and category 3 the supply and
    // laboratory lines, 40 + 150 = 190.
    for (const Case& k : {Case{"1", 1000}, Case{" 2 ", 500}, Case{"3", 190}, Case{"4", 5000}, Case{"5", 0}}) {
        SCOPED_TRACE(k.category);
        EXPECT_DOUBLE_EQ(GetHMOAmount(" 1000001 ", k.category), k.amount);
        EXPECT_DOUBLE_EQ(GetDiscountAmount("1000001", k.category), k.amount);
    }
    EXPECT_DOUBLE_EQ(GetHMOAmount("1000009", "1"), 0);
    EXPECT_DOUBLE_EQ(GetDiscountAmount("1000009", "1"), 0);
}

// The billed fee comes from a single FD line of the in-patient or out-patient bill, chosen by the
// claim number, and the HMO share from the MD line for that doctor. With two fee lines of 2500 and
// 900 the answer is 2500 and not 3400.
TEST(BillingLookups, DoctorsHmoShareAndBilledFeeOfInAndOutPatients) {
    SignedIn s;
    auto& c = s.db();
    billLine(c, "tbBillDailyBill", "1000001", "FD", "1001", 2500);
    billLine(c, "tbBillDailyBill", "1000001", "FD", "1001", 900);  // a second line is not added
    billLine(c, "tbBillDailyBill", "1000001", "PH", "1002", 80);
    billLine(c, "tbBillOPDailyOut", "5000001B", "FD", "1002", 600);
    billLine(c, "tbBillOPDailyOut", "5000001B", "FD", "O'8", 75);
    // Only the first of these rows yields a share: the second has the doctor's code under a
    // pharmacy revenue, and the third has a NULL amount, which reads as 0.
    c.execute(
        "INSERT INTO Billing.tbBillHMOChargesDetailed (IDNum, ItemID, RevenueID, HMO) VALUES "
        "('1000001', '1001', 'MD', 1500), ('1000001', '1002', 'PH', 40), ('1000001', '1003', 'MD', NULL)");

    EXPECT_DOUBLE_EQ(GetDoctorBilledFee(" 1000001 ", " 1001 "), 2500);
    EXPECT_DOUBLE_EQ(GetDoctorBilledFee("5000001B", "1002"), 600);
    EXPECT_DOUBLE_EQ(GetDoctorBilledFee("5000001B", "O'8"), 75);
    EXPECT_DOUBLE_EQ(GetDoctorBilledFee("1000001", "1002"), 0);  // not a fee line
    EXPECT_DOUBLE_EQ(GetDoctorHMOAmount(" 1000001 ", "1001 "), 1500);
    EXPECT_DOUBLE_EQ(GetDoctorHMOAmount("1000001", "1002"), 0);
    EXPECT_DOUBLE_EQ(GetDoctorHMOAmount("1000001", "1003"), 0);
    EXPECT_DOUBLE_EQ(GetDoctorHMOAmount("1000009", "1001"), 0);
}

// A payment is found by claim, receipt and order together. Orders 1 and 2 share claim and receipt
// here, so an update that overlooked the order would write to both rows.
TEST(BillingLookups, PaymentAllocationIsStoredOnThePaymentItNames) {
    SignedIn s;
    auto& c = s.db();
    payment(c, "1000001", "OR1", 1000, 0, 1);
    payment(c, "1000001", "OR1", 300, 0, 2);
    c.execute("INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, Amount) VALUES ('O''5', 'OR''9', 50)");

    // No message is scripted, and the check at the end of the test that none was recorded shows
    // that a successful save stays silent.
    ScriptedResponder r;
    EXPECT_TRUE(SavePaymentAllocation("1000001", "OR1", 400, 300.25, 200, 0, 20, "03/05/2014", "CLERK1", "2",
                                      "APV'7"));
    const auto row = c.query("SELECT * FROM Medicare.tbMedPayment WHERE PaymentOrder = 2");
    EXPECT_DOUBLE_EQ(row["RoomBoardAmt"].toDouble(), 400);
    EXPECT_DOUBLE_EQ(row["DrugAmt"].toDouble(), 300.25);
    EXPECT_DOUBLE_EQ(row["OthersAmt"].toDouble(), 200);
    EXPECT_DOUBLE_EQ(row["ORAmt"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(row["Tax"].toDouble(), 20);
    // The date is typed month first and stored year first with a midnight time: 03/05/2014 is the
    // fifth of March.
    EXPECT_EQ(row["DatePaid"].toText(), "2014-03-05 00:00:00");
    EXPECT_EQ(row["EmployeeID"].toText(), "CLERK1");
    EXPECT_EQ(row["APVNum"].toText(), "APV'7");
    // The sibling payment keeps its NULL, which proves that only the named order was written.
    EXPECT_TRUE(
        c.query("SELECT RoomBoardAmt FROM Medicare.tbMedPayment WHERE PaymentOrder = 1").at(0, 0).isNull());

    // Amounts are stored as their decimal text reads, without the noise of the window's sums.
    EXPECT_TRUE(
        SavePaymentAllocation("1000001", "OR1", 999.7, 0.1 + 0.2, 0, 0, 0, "03/05/2014", "CLERK1", "1", ""));
    // In doubles 0.1 + 0.2 is 0.30000000000000004. EXPECT_EQ is used deliberately, because
    // EXPECT_DOUBLE_EQ tolerates a few units in the last place and would accept the unrounded sum.
    EXPECT_EQ(c.query("SELECT DrugAmt FROM Medicare.tbMedPayment WHERE PaymentOrder = 1").at(0, 0).toDouble(),
              0.3);

    // A payment without an order is payment 0; quotes in the keys find it.
    EXPECT_TRUE(SavePaymentAllocation("O'5", "OR'9", 50, 0, 0, 0, 0, "03/05/2014", "CLERK1", "0", ""));
    EXPECT_DOUBLE_EQ(c.query("SELECT RoomBoardAmt FROM Medicare.tbMedPayment WHERE IDNum = ?", {"O'5"})
                         .at(0, 0)
                         .toDouble(),
                     50);
    EXPECT_TRUE(r.messages().empty());
}

// A receipt that matches no payment, an impossible date and an order that is no number each give
// one critical message and the answer false, with no exception reaching the caller.
TEST(BillingLookups, AFailedAllocationIsShownAndAnsweredFalse) {
    SignedIn s;
    payment(s.db(), "1000001", "OR1", 1000, 0, 1);
    struct Case {
        const char* orNumber;
        const char* date;
        const char* order;
        const char* message;
    };
    const Case cases[] = {
        {"OR2", "03/05/2014", "1", "no payment"},  // would otherwise be lost while reported saved
        {"OR1", "13/45/2014", "1", "not a payment date"},
        {"OR1", "03/05/2014", "first", "not a payment order"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message);
        // A new responder for each case keeps the message count to that case alone.
        ScriptedResponder r;
        r.expectMessage(k.message, ui::Answer::Ok, "Error");
        EXPECT_FALSE(
            SavePaymentAllocation("1000001", k.orNumber, 1, 2, 3, 4, 5, k.date, "CLERK1", k.order, ""));
        // This has to be an ASSERT, since the next line reads the first message and there would be
        // none to read if the save had stayed silent.
        ASSERT_EQ(r.messages().size(), 1u);
        EXPECT_EQ(r.messages()[0].icon, ui::Icon::Critical);
    }
    // Checked after all the cases: the OR1 payment still has no allocation, so a refused date or
    // order leaves nothing half written.
    EXPECT_TRUE(s.db().query("SELECT RoomBoardAmt FROM Medicare.tbMedPayment").at(0, 0).isNull());
}

// Unlike a failed allocation, which is shown to the user, a failed lookup throws and leaves the
// handling to its caller.
TEST(BillingLookups, DatabaseErrorsReachTheCaller) {
    SignedIn s;
    s.db().execute("DROP TABLE Medicare.tbMedPayment");
    s.db().execute("DROP TABLE Billing.tbCashORMaster");
    EXPECT_THROW(GetTotalPayments("1000001"), db::DbError);
    EXPECT_THROW(GetORAmountUsed("OR1", ""), db::DbError);
    QString number = "1";
    EXPECT_THROW(FindORAmount(number), db::DbError);
    // EXPECT_THROW does not hand over the exception, so the call is repeated to look at its text.
    // The catch would be skipped without complaint if nothing were thrown, which is why the check
    // above is needed as well.
    try {
        GetTotalPayments("1000001");
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains("tbMedPayment")) << e.describe().toStdString();
    }
}

// The one amount of a claim: a case-rate claim claims its whole package, the hospital
// share on the bill and the doctors' case-rate fees, and counts as paid the insurer payments and
// the doctors' fee payments; any other claim its hospital claim and the insurer payments. The
// templates read the same through temp.ClaimFigures.
TEST(BillingLookups, AClaimsAmountIsItsPackageForACaseRateAndItsHospitalClaimOtherwise) {
    // Claim 8000021 has package 2 and is a case rate; 5000178B has package 1 and is not, so its
    // doctor's fee of 500 and the payment of 500 must stay out of its figures.
    SignedIn s;
    auto& c = s.db();
    c.executeScript(R"(
        INSERT INTO Medicare.tbMedPatient (IDNum) VALUES ('8000021'), ('5000178B');
        INSERT INTO Medicare.tbMedActual (IDNum, PackageID, MedRoomBoard, MedDrug, MedOthers, MedOR) VALUES
            ('8000021', 2, 5250, 3750, 1500, 0), ('5000178B', 1, 0, 0, 350, 0);
        INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, MedicarePF, Payment) VALUES
            ('8000021', 'D1', 'P', 4500, 4680), ('5000178B', 'D1', 'P', 500, 500);
    )");
    // The hospital share is read from the bill, so it must be posted after the computation rows
    // exist and before any figure is asked for.
    PostInsurerShareToBill(c, "8000021");
    PostInsurerShareToBill(c, "5000178B");
    payment(c, "8000021", "OR-PKG", 10701.60, 218.40);
    // The four SQL expressions are placed as columns of one query on the claim's header, aliased
    // H, and are compared as text in whole centavos, so no rounding can hide a difference.
    const auto figures = [&](const char* idNum) {
        const auto rs =
            c.query(QStringLiteral("SELECT %1, %2, %3, %4 FROM Medicare.tbMedPatient H WHERE H.IDNum = ?")
                        .arg(hospitalClaimCentavosSql(), paidCentavosSql(), claimAmountCentavosSql(),
                             claimPaidCentavosSql()),
                    {QString::fromLatin1(idNum)});
        return QStringList{rs.at(0, 0).toText(), rs.at(0, 1).toText(), rs.at(0, 2).toText(),
                           rs.at(0, 3).toText()};
    };
    // Hospital claim, hospital payments, the claim's amount, what was paid of it (centavos).
    EXPECT_EQ(figures("8000021"), (QStringList{"1050000", "1092000", "1500000", "1560000"}));
    EXPECT_EQ(figures("5000178B"), (QStringList{"35000", "0", "35000", "0"}));
    const auto view =
        c.query("SELECT ClaimCentavos, PaidCentavos FROM temp.ClaimFigures WHERE IDNum = '8000021'");
    EXPECT_EQ(view.at(0, 0).toInt64(), 1500000);
    EXPECT_EQ(view.at(0, 1).toInt64(), 1560000);
}
