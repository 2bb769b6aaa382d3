#include "ComputationFixture.h"
#include "computation/ComputationSave.h"
#include "computation/computation_store.h"
#include "shared/AdditionalClass.h"
#include "shared/BillingLookups.h"
#include <gtest/gtest.h>

using namespace computation;
using computation_test::ComputationFixture;

namespace {

SaveInput claim1001() {
    SaveInput in;
    in.idNum = "1001";
    in.admissionNumber = "1001 ";
    in.recordIdNumber = "1001";
    in.recordHospitalNumber = "H1";
    in.cells = {{{"3000.00", "1,800.00", "1200.00"},
                 {"2000.00", "950.50", "1049.50"},
                 {"1000.00", "", "1000.00"},
                 {"4000.00", "3500.00", "500.00"}}};
    in.totalMedicare = "6250.50";
    in.caseLetter = "O";
    in.memberTypeIndex = 0;
    in.ruvLabel = " 12";
    in.rvsLabel = " 47600";
    in.packageId = {"2", "1"};
    in.packageAmount = {"10500", "0"};
    in.doctors = {{"D1", "5000.00", "1200.00", "S"}, {"", "", "", ""}, {"D'2", "0.00", "300.00", "A"}};
    return in;
}

int count(db::Connection& c, const char* sql) { return c.query(sql).at(0, 0).toInt(); }

// The 'SS' lines on claim 1001's bill: how many, and their sum.
db::Recordset postedShare(db::Connection& c) {
    return c.query(
        "SELECT count(*), ifnull(sum(Amount), 0) FROM Billing.tbBillDailyBill WHERE IDNum = '1001' AND "
        "RevenueID = 'SS'");
}

}  // namespace

TEST(Save, StoresTheComputedClaimWithPlainAmountsAndOneLogLine) {
    ComputationFixture f;
    auto& c = f.db();
    const SaveResult r = saveComputation(claim1001());
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.message.toStdString();
    const auto a = c.query("SELECT * FROM Medicare.tbMedActual WHERE IDNum = '1001'");
    EXPECT_DOUBLE_EQ(a[QStringLiteral("MedRoomBoard")].toDouble(), 1800);
    EXPECT_DOUBLE_EQ(a[QStringLiteral("MedDrug")].toDouble(), 950.5);
    EXPECT_DOUBLE_EQ(a[QStringLiteral("MedOthers")].toDouble(), 0);
    EXPECT_DOUBLE_EQ(a[QStringLiteral("HBOR")].toDouble(), 4000);
    EXPECT_DOUBLE_EQ(a[QStringLiteral("PatDrug")].toDouble(), 1049.5);
    EXPECT_DOUBLE_EQ(a[QStringLiteral("RUV")].toDouble(), 12);
    EXPECT_EQ(a[QStringLiteral("RVS")].toText(), "47600");
    EXPECT_EQ(a[QStringLiteral("isPTB")].toText(), "Y");
    EXPECT_EQ(a[QStringLiteral("CaseType")].toText(), "O");
    EXPECT_EQ(a[QStringLiteral("PackageID")].toText(), "2");
    EXPECT_EQ(a[QStringLiteral("UserID")].toText(), "CLERK1");
    EXPECT_EQ(count(c, "SELECT count(*) FROM Medicare.tbMedActualDoctor WHERE IdNum = '1001'"), 2);
    EXPECT_EQ(
        count(c, "SELECT count(*) FROM Medicare.tbMedDoctors WHERE IDNum = '1001' AND DocCode = 'D''2'"), 1);
    EXPECT_EQ(c.query("SELECT Remarks FROM Medicare.tbMedComputedLog").at(0, 0).toText(), "Computed!");

    // The same user again: a recompute line; the doctors' rows are replaced, not added.
    SaveInput again = claim1001();
    again.refreshedSlashedItems = true;
    ASSERT_EQ(saveComputation(again).outcome, SaveOutcome::Saved);
    EXPECT_EQ(c.query("SELECT Remarks FROM Medicare.tbMedComputedLog ORDER BY rowid DESC").at(0, 0).toText(),
              "Recompute with refreshing the Slashed Items!");
    EXPECT_EQ(count(c, "SELECT count(*) FROM Medicare.tbMedActualDoctor WHERE IdNum = '1001'"), 2);
}

TEST(Save, ThePatientsClaimStoresTheRvsCodeWithoutBlanks) {
    ComputationFixture f;
    SaveInput in = claim1001();
    in.hospitalClaim = false;
    in.packageTicked = true;  // the unpaid bill does not stop it
    ASSERT_EQ(saveComputation(in).outcome, SaveOutcome::Saved);
    EXPECT_EQ(f.db().query("SELECT RVS FROM Medicare.tbMedActual WHERE IDNum = '1001'").at(0, 0).toText(),
              "47600");
}

TEST(Save, RefusalsStoreNothingNotEvenTheLog) {
    ComputationFixture f;
    auto& c = f.db();
    c.execute("UPDATE Patient_Data.tbPatient SET InvoiceNumber = 'INV-1', isAdjust = 0");
    EXPECT_EQ(saveComputation(claim1001()).outcome, SaveOutcome::RefusedEndorsed);

    c.execute("UPDATE Patient_Data.tbPatient SET isAdjust = 1");
    SaveInput notHospital = claim1001();
    notHospital.hospitalClaim = false;  // the bill of 15000 is unpaid and the account is a number
    const SaveResult unpaid = saveComputation(notHospital);
    EXPECT_EQ(unpaid.outcome, SaveOutcome::RefusedUnpaid);
    EXPECT_EQ(unpaid.message, "This patient has an unpaid bill! ");

    SaveInput noNumber = claim1001();
    noNumber.creditMemo = true;
    EXPECT_EQ(saveComputation(noNumber).outcome, SaveOutcome::RefusedNoCreditMemo);

    EXPECT_EQ(count(c, "SELECT count(*) FROM Medicare.tbMedComputedLog"), 0);
    EXPECT_EQ(count(c, "SELECT count(*) FROM Medicare.tbMedActual"), 0);

    // With the Package box ticked the unpaid bill does not stop it; the endorsement opens again.
    notHospital.packageTicked = true;
    ASSERT_EQ(saveComputation(notHospital).outcome, SaveOutcome::Saved);
    EXPECT_EQ(c.query("SELECT isPTB FROM Medicare.tbMedActual").at(0, 0).toText(), "N");
    EXPECT_EQ(c.query("SELECT isAdjust FROM Patient_Data.tbPatient").at(0, 0).toInt(), 0);
}

TEST(Save, AFailingStatementLeavesNothingStored) {
    ComputationFixture f;
    auto& c = f.db();
    // The doctors' rows are written last; make the last one fail.
    c.executeScript(
        "CREATE TRIGGER Medicare.failDoctor BEFORE INSERT ON tbMedActualDoctor WHEN NEW.DoctorID = 'D''2' "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    const SaveResult r = saveComputation(claim1001());
    EXPECT_EQ(r.outcome, SaveOutcome::Failed);
    EXPECT_TRUE(r.message.contains("1001"));
    EXPECT_TRUE(r.message.contains("disk full"));
    EXPECT_EQ(count(c, "SELECT count(*) FROM Medicare.tbMedActual"), 0);
    EXPECT_EQ(count(c, "SELECT count(*) FROM Medicare.tbMedComputedLog"), 0);
    EXPECT_EQ(count(c, "SELECT count(*) FROM Medicare.tbMedDoctors"), 0);
}

TEST(Save, CreditMemoKeepsItsAmountsAndSlashingRebuildsTheStatement) {
    ComputationFixture f;
    auto& c = f.db();
    f.context().settings.isAllowSlashing = true;
    f.context().settings.SlashingForm = "1";
    c.execute(
        "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, "
        "UserID) "
        "VALUES ('1001', 'PH', 'D1', '2', 0, 1500, 'CLERK1')");
    SaveInput in = claim1001();
    in.creditMemo = true;
    in.creditMemoNumber = " CM'7 ";
    in.creditMemoAmounts = {2500, 950.5, 0, 0};
    ASSERT_EQ(saveComputation(in).outcome, SaveOutcome::Saved);
    const auto cm = c.query("SELECT * FROM Medicare.tbMedCM");
    EXPECT_EQ(cm[QStringLiteral("CMNumber")].toText(), "CM'7");
    EXPECT_DOUBLE_EQ(cm[QStringLiteral("RoomBoard")].toDouble(), 2500);
    EXPECT_EQ(count(c, "SELECT count(*) FROM Medicare.tbMedSOA WHERE IDNum = '1001'"), 1);
    // The drug not among the compensable items is marked as cut.
    EXPECT_EQ(
        count(c, "SELECT count(*) FROM Medicare.Medic_Compensable WHERE IsCompensable = 1 AND Code = 'D2'"),
        1);

    // Unticked on the next save: the credit memo goes.
    in.creditMemo = false;
    ASSERT_EQ(saveComputation(in).outcome, SaveOutcome::Saved);
    EXPECT_EQ(count(c, "SELECT count(*) FROM Medicare.tbMedCM"), 0);
}

// At the site that clears the claim's doctors before writing them again, a recompute keeps what
// other windows recorded on the doctors' rows: the fee payment with its OR and tax, and the
// services and date that claim entry stored. A doctor taken off goes, unless he was paid.
TEST(Save, AtGwaARecomputeKeepsTheDoctorsPaymentsAndEntries) {
    ComputationFixture f;
    auto& c = f.db();
    f.context().settings.SiteCode = "GWA";
    ASSERT_EQ(saveComputation(claim1001()).outcome, SaveOutcome::Saved);
    c.execute(
        "UPDATE Medicare.tbMedDoctors SET ServicePerformed = 'APPENDECTOMY', DatePerformed = "
        "'2024-03-02 00:00:00' WHERE DocCode = 'D1'");
    shared::AdditionalClass pay;
    ASSERT_TRUE(pay.SavePaymentDoctor("1001", "OR100", "D1", 1176, "03/20/2024", 24, 1152, "CLERK1"))
        << pay.LastError().toStdString();
    ASSERT_DOUBLE_EQ(shared::GetORAmountUsed("OR100", QString()), 1176);

    const char* d1 =
        "SELECT OrNumber, Payment, WTax, Net, DatePaid, ServicePerformed, DatePerformed, MedicarePF "
        "FROM Medicare.tbMedDoctors WHERE IDNum = '1001' AND DocCode = 'D1'";
    const auto before = c.query(d1);
    SaveInput again = claim1001();
    again.doctors[0].medicare = "1500.00";  // the recompute changes the fee the Part computes
    const SaveResult r = saveComputation(again);
    ASSERT_EQ(r.outcome, SaveOutcome::Saved) << r.message.toStdString();
    EXPECT_TRUE(r.message.isEmpty());
    const auto after = c.query(d1);
    for (int col = 0; col < 7; ++col) EXPECT_EQ(after.at(0, col).toText(), before.at(0, col).toText()) << col;
    EXPECT_DOUBLE_EQ(after.at(0, 7).toDouble(), 1500);
    EXPECT_DOUBLE_EQ(shared::GetORAmountUsed("OR100", QString()), 1176);

    // Both doctors taken off: the unpaid one goes, the paid one stays with his payment and the
    // clerk is told.
    SaveInput none = claim1001();
    none.doctors.clear();
    const SaveResult kept = saveComputation(none);
    ASSERT_EQ(kept.outcome, SaveOutcome::Saved);
    EXPECT_TRUE(kept.message.contains("REYES, JOSE (D1): 1,176.00 paid under OR OR100"))
        << kept.message.toStdString();
    EXPECT_FALSE(kept.message.contains("D'2"));
    EXPECT_EQ(count(c, "SELECT count(*) FROM Medicare.tbMedDoctors WHERE IDNum = '1001'"), 1);
    EXPECT_EQ(c.query(d1).at(0, 0).toText(), "OR100");
    EXPECT_DOUBLE_EQ(shared::GetORAmountUsed("OR100", QString()), 1176);
}

// At GWA a paid doctor taken off keeps his place as well as his payment: another doctor tagged
// into it is refused, naming him, and nothing of the computation is stored.
TEST(Save, AtGwaAPaidDoctorsPlaceIsNotGivenToAnother) {
    ComputationFixture f;
    auto& c = f.db();
    f.context().settings.SiteCode = "GWA";
    ASSERT_EQ(saveComputation(claim1001()).outcome, SaveOutcome::Saved);
    shared::AdditionalClass pay;
    ASSERT_TRUE(pay.SavePaymentDoctor("1001", "OR100", "D1", 1176, "03/20/2024", 24, 1152, "CLERK1"))
        << pay.LastError().toStdString();
    const char* doctors =
        "SELECT group_concat(DocCode || ':' || DocType || ':' || ifnull(OrNumber, ''), ' ') FROM (SELECT * "
        "FROM Medicare.tbMedDoctors WHERE IDNum = '1001' ORDER BY DocCode)";
    const QString before = c.query(doctors).at(0, 0).toText();
    ASSERT_EQ(before, "D'2:A: D1:S:OR100");

    SaveInput replaced = claim1001();
    replaced.doctors = {{"D'2", "0.00", "300.00", "S"}};
    const SaveResult r = saveComputation(replaced);
    EXPECT_EQ(r.outcome, SaveOutcome::Failed);
    EXPECT_TRUE(r.message.contains(
        "D'2 cannot take the place of REYES, JOSE (D1): 1,176.00 is recorded as paid him under OR OR100"))
        << r.message.toStdString();
    EXPECT_EQ(c.query(doctors).at(0, 0).toText(), before);
    EXPECT_DOUBLE_EQ(shared::GetORAmountUsed("OR100", QString()), 1176);
}

// Billing's stand-in: a saved computation's insurer share is on the patient's bill
// as one line of revenue 'SS', replaced by each later save, never doubled, and stored or not with
// the computation; the purge leaves it on the bill.
TEST(Save, PostsTheInsurerShareToTheBillAndReplacesItOnEachSave) {
    ComputationFixture f;
    auto& c = f.db();
    const auto posted = [&] { return postedShare(c); };
    // What billing posted before the program computed the claim is replaced, not added to.
    c.execute("INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, Amount) VALUES ('1001', 'SS', 999)");
    ASSERT_EQ(saveComputation(claim1001()).outcome, SaveOutcome::Saved);
    EXPECT_EQ(posted().at(0, 0).toInt(), 1);
    EXPECT_DOUBLE_EQ(posted().at(0, 1).toDouble(), 1800 + 950.5 + 0 + 3500);
    EXPECT_EQ(c.query("SELECT RefNum FROM Billing.tbBillDailyBill WHERE RevenueID = 'SS'").at(0, 0).toText(),
              "SS-1001");
    // The other charge lines stay.
    EXPECT_EQ(
        count(c, "SELECT count(*) FROM Billing.tbBillDailyBill WHERE IDNum = '1001' AND RevenueID <> 'SS'"),
        6);

    // Recomputed with other shares: the posting follows, still one line.
    SaveInput again = claim1001();
    again.cells[0][1] = "1000.00";
    again.cells[0][2] = "2000.00";
    ASSERT_EQ(saveComputation(again).outcome, SaveOutcome::Saved);
    EXPECT_EQ(posted().at(0, 0).toInt(), 1);
    EXPECT_DOUBLE_EQ(posted().at(0, 1).toDouble(), 1000 + 950.5 + 3500);

    // A save that fails leaves the computation and its posting as they were.
    c.executeScript(
        "CREATE TRIGGER Medicare.failDoctor BEFORE INSERT ON tbMedActualDoctor WHEN NEW.DoctorID = 'D''2' "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    ASSERT_EQ(saveComputation(claim1001()).outcome, SaveOutcome::Failed);
    EXPECT_EQ(posted().at(0, 0).toInt(), 1);
    EXPECT_DOUBLE_EQ(posted().at(0, 1).toDouble(), 1000 + 950.5 + 3500);
    c.executeScript("DROP TRIGGER Medicare.failDoctor;");

    // Purged: the computation goes, the bill stays as billing has it, its insurer share deducted.
    c.execute("UPDATE Medicare.tbMedPatient SET ForPurging = '1' WHERE IDNum = '1001'");
    c.call("Medicare.Medic_PurgeMarkedPermanently", {QStringLiteral("1001"), QStringLiteral("SUPER1")});
    EXPECT_EQ(count(c, "SELECT count(*) FROM Medicare.tbMedActual WHERE IDNum = '1001'"), 0);
    EXPECT_EQ(posted().at(0, 0).toInt(), 1);
    EXPECT_DOUBLE_EQ(posted().at(0, 1).toDouble(), 1000 + 950.5 + 3500);
    EXPECT_EQ(count(c, "SELECT count(*) FROM Billing.tbBillDailyBill WHERE IDNum = '1001'"), 7);
}

// Only a claim the hospital files is on the patient's bill: a save as the member's claim ("Hosp
// Claim" No) takes back what a save as the hospital's posted, and a later save as the hospital's
// posts it again, each in the save's own transaction.
TEST(Save, OnlyAHospitalClaimIsPostedToTheBill) {
    ComputationFixture f;
    auto& c = f.db();
    const auto posted = [&] { return postedShare(c); };
    SaveInput hospital = claim1001();
    SaveInput member = claim1001();
    member.hospitalClaim = false;
    member.packageTicked = true;  // the unpaid bill does not stop it
    ASSERT_EQ(saveComputation(member).outcome, SaveOutcome::Saved);
    EXPECT_EQ(posted().at(0, 0).toInt(), 0);
    ASSERT_EQ(saveComputation(hospital).outcome, SaveOutcome::Saved);
    EXPECT_EQ(posted().at(0, 0).toInt(), 1);
    EXPECT_DOUBLE_EQ(posted().at(0, 1).toDouble(), 1800 + 950.5 + 0 + 3500);
    ASSERT_EQ(saveComputation(member).outcome, SaveOutcome::Saved);
    EXPECT_EQ(posted().at(0, 0).toInt(), 0);
    // A member's save that fails leaves the hospital's posting as it was.
    ASSERT_EQ(saveComputation(hospital).outcome, SaveOutcome::Saved);
    c.executeScript(
        "CREATE TRIGGER Medicare.failDoctor BEFORE INSERT ON tbMedActualDoctor WHEN NEW.DoctorID = 'D''2' "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    ASSERT_EQ(saveComputation(member).outcome, SaveOutcome::Failed);
    EXPECT_EQ(posted().at(0, 0).toInt(), 1);
    EXPECT_EQ(c.query("SELECT isPTB FROM Medicare.tbMedActual").at(0, 0).toText(), "Y");
    // Every generation follows the same rule.
    c.executeScript("DROP TRIGGER Medicare.failDoctor;");
    for (bool first : {true, false}) {
        SaveInput older = member;
        older.caseRates = false;
        older.firstGeneration = first;
        ASSERT_EQ(saveComputation(older).outcome, SaveOutcome::Saved);
        EXPECT_EQ(posted().at(0, 0).toInt(), 0) << first;
        ASSERT_EQ(saveComputation(hospital).outcome, SaveOutcome::Saved);
        EXPECT_EQ(posted().at(0, 0).toInt(), 1) << first;
    }
}

// The older generations' saves end in the same tail: their computations reach the bill too.
TEST(Save, EveryGenerationPostsTheInsurerShare) {
    for (int generation = 1; generation <= 2; ++generation) {
        SCOPED_TRACE(generation);
        ComputationFixture f;
        SaveInput in = claim1001();
        in.caseRates = false;
        in.firstGeneration = generation == 1;
        ASSERT_EQ(saveComputation(in).outcome, SaveOutcome::Saved);
        const auto posted = f.db().query(
            "SELECT count(*), sum(Amount) FROM Billing.tbBillDailyBill WHERE IDNum = '1001' AND RevenueID = "
            "'SS'");
        EXPECT_EQ(posted.at(0, 0).toInt(), 1);
        EXPECT_DOUBLE_EQ(posted.at(0, 1).toDouble(), 1800 + 950.5 + 3500);
    }
}

// A claim nobody slashed is saved with nothing cut: marking every bill line cut would leave each
// category nothing eligible, and the shares shown again would all fall to 0.00.
TEST(Save, AClaimNobodySlashedIsSavedWithNothingCut) {
    ComputationFixture f;
    auto& c = f.db();
    f.context().settings.isAllowSlashing = true;
    f.context().settings.SlashingForm = "1";
    c.execute("DELETE FROM Medicare.Medic_Compensable WHERE IDNum = '1001'");
    ASSERT_EQ(saveComputation(claim1001()).outcome, SaveOutcome::Saved);
    EXPECT_EQ(count(c, "SELECT count(*) FROM Medicare.Medic_Compensable WHERE IDNum = '1001'"), 0);
    for (const char* category : {"1", "2", "3", "4"})
        EXPECT_FALSE(computation::store::eligibleAfterSlashing(c, "1001", category, "CLERK1")) << category;
}

// A save brings the cut items up to the bill line by line: two lines of one code, one kept and one
// cut, stay so whether the rows keep their lines' references or only the code (an older slashing);
// a line billed after the slashing is marked cut with its reference; a cut line taken off the bill
// loses its row.
TEST(Save, CutItemsFollowTheirOwnBillLinesNotTheirCode) {
    for (const bool withReferences : {true, false}) {
        SCOPED_TRACE(withReferences ? "rows keep their lines' references" : "rows keep only the code");
        ComputationFixture f;
        auto& c = f.db();
        f.context().settings.isAllowSlashing = true;
        f.context().settings.SlashingForm = "1";
        c.execute(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, LocationID) VALUES "
            "('1001', 'LB-A', 'LB', 'L9', 2500, '30'), ('1001', 'LB-B', 'LB', 'L9', 2500, '30'), "
            "('1001', 'LB-GONE', 'LB', 'L8', 700, '30')");
        c.execute(
            "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, "
            "isDistribute, Amount, UserID, RefNum, LocationID) VALUES "
            "('1001', 'LB', 'L9', '3', 0, 0, 2500, 'CLERK1', ?1, ?3), "
            "('1001', 'LB', 'L9', '3', 1, 0, 2500, 'CLERK1', ?2, ?3), "
            "('1001', 'LB', 'L8', '3', 1, 0, 700, 'CLERK1', ?4, ?3)",
            {withReferences ? db::Value("LB-A") : db::Value(), withReferences ? db::Value("LB-B") : db::Value(),
             withReferences ? db::Value("30") : db::Value(), withReferences ? db::Value("LB-GONE") : db::Value()});
        c.execute("DELETE FROM Billing.tbBillDailyBill WHERE RefNum = 'LB-GONE'");
        c.execute(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, RefNum, RevenueID, ItemID, Amount, LocationID) VALUES "
            "('1001', 'LB-LATE', 'LB', 'PRBC', 3600, '30')");
        const char* cut =
            "SELECT group_concat(Code || ':' || Amount || ':' || ifnull(RefNum, '-'), ' ') FROM (SELECT * FROM "
            "Medicare.Medic_Compensable WHERE IDNum = '1001' AND IsCompensable = 1 AND RevenueID = 'LB' "
            "ORDER BY Code, RefNum)";
        ASSERT_EQ(saveComputation(claim1001()).outcome, SaveOutcome::Saved);
        // The fixture's lab line L1 is not among the compensable items either.
        const QString expected = withReferences ? "L1:1000.0:- L9:2500.0:LB-B PRBC:3600.0:LB-LATE"
                                                : "L1:1000.0:- L9:2500.0:- PRBC:3600.0:LB-LATE";
        EXPECT_EQ(c.query(cut).at(0, 0).toText(), expected);
        EXPECT_EQ(count(c, "SELECT count(*) FROM Medicare.Medic_Compensable WHERE IsCompensable = 0 AND "
                           "Code = 'L9'"),
                  1);
        // Saved again untouched: nothing moves.
        const auto all = [&] {
            return c.query("SELECT group_concat(rowid || RevenueID || Code || IsCompensable || Amount || "
                           "ifnull(RefNum, '-'), ' ') FROM Medicare.Medic_Compensable")
                .at(0, 0)
                .toText();
        };
        const QString once = all();
        ASSERT_EQ(saveComputation(claim1001()).outcome, SaveOutcome::Saved);
        EXPECT_EQ(all(), once);
    }
}

// A recompute that raises a refunded claim above what its refund leaves paid over is refused in
// words and stores nothing; one the refund still fits is saved.
TEST(Save, ARaiseThatLeavesTheRefundAboveWhatWasPaidOverIsRefused) {
    ComputationFixture f;
    auto& c = f.db();
    ASSERT_EQ(saveComputation(claim1001()).outcome, SaveOutcome::Saved);
    // Paid 500.00 over what it asks, 300.00 of it refunded.
    const double asks = static_cast<double>(shared::ClaimAmountCentavos(c, "1001")) / 100.0;
    c.execute("INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid) VALUES "
              "('1001', 'OR1', 1, ?, 0, '2024-04-01 00:00:00')",
              {asks + 500});
    c.execute("UPDATE Medicare.tbMedPatient SET isRefunded = 1, TotalRefunded = 300, RefundDate = "
              "'2024-04-02 00:00:00' WHERE IDNum = '1001'");
    const auto raisedBy = [](const char* roomBoardShare, const char* patient) {
        SaveInput in = claim1001();
        in.cells[0][1] = roomBoardShare;
        in.cells[0][2] = patient;
        return in;
    };
    const SaveResult refused = saveComputation(raisedBy("2200.00", "800.00"));  // 400.00 more
    EXPECT_EQ(refused.outcome, SaveOutcome::Failed);
    EXPECT_TRUE(refused.message.contains("The claim stands refunded 300.00")) << refused.message.toStdString();
    EXPECT_TRUE(refused.message.contains("the refund would then leave 200.00 of the claim unpaid"))
        << refused.message.toStdString();
    EXPECT_DOUBLE_EQ(postedShare(c).at(0, 1).toDouble(), 1800 + 950.5 + 3500);
    EXPECT_DOUBLE_EQ(c.query("SELECT MedRoomBoard FROM Medicare.tbMedActual").at(0, 0).toDouble(), 1800);
    ASSERT_EQ(saveComputation(raisedBy("2000.00", "1000.00")).outcome, SaveOutcome::Saved);  // 200.00 more
    EXPECT_DOUBLE_EQ(postedShare(c).at(0, 1).toDouble(), 2000 + 950.5 + 3500);
}
