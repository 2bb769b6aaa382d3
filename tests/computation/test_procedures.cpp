/*
 * Runs the computation's database procedures and lookups against a fixture database and checks
 * what they return and store. Each test builds its own ComputationFixture first, then works
 * through the store functions or calls a procedure by name on f.db(). Both routes see the same
 * data: rows written with plain SQL are read back through the store, and the store's writes are
 * read back with queries. Expected figures rest on the fixture's claim 1001 and its bill, so a
 * change to that data shifts many of them at once.
 */
#include "ComputationFixture.h"
#include "computation/computation_store.h"
#include "hospital_charge_summary_access.h"
#include "platform/db/DbError.h"
#include "shared/ClaimLookups.h"
#include <gtest/gtest.h>

using computation_test::ComputationFixture;
namespace store = computation::store;

TEST(CaseRateProcedures, ShareAgreesWithTheListsAndTheLookUp) {
    ComputationFixture f;
    // Package 2 is worth 15000, of which 4500 is the professional fee. The third argument
    // multiplies both parts: 10500 x 3 = 31500 for the hospital and 4500 x 3 = 13500 for the
    // doctors.
    auto one = store::caseRateComputation("2", "1", 3, 1);
    EXPECT_DOUBLE_EQ(one[QStringLiteral("MedRoomBoard")].toDouble(), (15000 - 4500) * 3.0);
    EXPECT_DOUBLE_EQ(one[QStringLiteral("PF")].toDouble(), 4500 * 3.0);
    // The second case rate at the package's percentages: half of its amount each.
    auto two = store::caseRateComputation("2", "10", 1, 1);
    // Package 10's hospital half, 9500, is added to package 2's 10500, giving 20000 under room and
    // board.
    EXPECT_DOUBLE_EQ(two[QStringLiteral("MedRoomBoard")].toDouble(), 10500 + 9500.0);
    const auto second = store::selectedPackage("10", true);
    ASSERT_TRUE(second.has_value());
    EXPECT_DOUBLE_EQ(second->Hospital, 9500);
    // Package 1 carries no amount, which is why naming it as the second case rate in the first
    // call added nothing.
    auto none = store::caseRateComputation("1", "1", 1, 1);
    EXPECT_DOUBLE_EQ(none[QStringLiteral("MedRoomBoard")].toDouble(), 0);
    // Lists in numeric id order; an inactive id is not selected.
    const auto list = store::caseRateList(false);
    // Asserted, not just expected, because the next lines index up to list[2]. Sorted as text,
    // "10" would come before "2" and both checks would fail.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].PackageID, "2");
    EXPECT_EQ(list[2].PackageID, "10");
    EXPECT_FALSE(store::selectedPackage("99", false).has_value());
}

TEST(ChargeSummary, BillByCategoryWithoutDoctorsFees) {
    ComputationFixture f;
    auto& summary = computation_test::chargeSummary();
    // Prepare runs for the same claim and user before Load, which then leaves the category amounts
    // in the summary's own members.
    summary.Prepare("1001", "CLERK1");
    ASSERT_TRUE(summary.Load("1001", "CLERK1", 1));
    EXPECT_DOUBLE_EQ(summary.RoomAndBoard, 3000);
    EXPECT_DOUBLE_EQ(summary.Drugs, 2000);
    EXPECT_DOUBLE_EQ(summary.Others, 1000);
    EXPECT_DOUBLE_EQ(summary.OperatingRoom, 4000);
    // The refused loads come last because they use the same object whose amounts were read above;
    // what a failed Load leaves in those members is not checked.
    EXPECT_FALSE(summary.Load("9999", "CLERK1", 1));
    EXPECT_FALSE(summary.Load("1001", "CLERK1", 2));  // no out-patient bill of that number
}

TEST(SaveProcedures, DoctorCodesAndNumbersWithApostrophesAreStoredAsTyped) {
    ComputationFixture f;
    auto& c = f.db();
    // The apostrophe in the doctor's code would end a quoted SQL literal early if a procedure
    // pasted its arguments into a statement, so these calls fail or store something else unless
    // the values travel as data.
    c.call("Medic_SaveDoctorPF", {"1001", "D'2", "1200.00", "CLERK1", "S", "5000.00"});
    c.call("Medic_SaveActualDoctorPF", {"1001", "D'2", "5000.00", "CLERK1"});
    c.call("Medicare..Medic_SaveCM", {"1001", 1.5, 2.0, 0.0, 0.0, "CM'01", "CLERK1"});
    const auto fees = store::doctorFees("1001");
    // Two saves for the same claim and doctor must end in one row: the actual fee joins the row of
    // the first save. The 1200.00 below shows that the 5000.00 did not overwrite the insurer's
    // share.
    ASSERT_EQ(fees.size(), 1u);
    EXPECT_EQ(fees[0].DoctorID, "D'2");
    // No call passed the name, so it has to be found through the code, apostrophe included.
    EXPECT_EQ(fees[0].DoctorName, "O'BRIEN, ANA");
    EXPECT_EQ(fees[0].Medicare, "1200.00");
    EXPECT_EQ(fees[0].DocType, "S");
    EXPECT_EQ(
        c.query("SELECT CMNumber FROM Medicare.tbMedCM WHERE IdNum = '1001'")[QStringLiteral("CMNumber")]
            .toText(),
        "CM'01");
    // The first of the four amounts given to Medic_SaveCM.
    EXPECT_EQ(store::creditMemoAmounts("1001")->at(0), 1.5);
}

// A claim the insurer received or returned stays in its batch: slashing it again is refused with
// words before anything is written (the clerk's slashing stays as it was).
TEST(SaveProcedures, ReSlashingKeepsAClaimTheInsurerHadInItsBatch) {
    // A claim numbered under a transmittal but left untagged is still listed under its number.
    const struct {
        const char* name;
        const char* onFile;
    } rows[] = {{"receipt", "TagTransmittal = 1, PHICReceived = '2024-04-03'"},
                {"return dated", "TagTransmittal = 1, isTagRTH = 1, RTHDate = '2024-04-05'"},
                {"return without a day", "TagTransmittal = 1, isTagRTH = 1"},
                {"receipt of a claim numbered, not tagged", "TagTransmittal = NULL, PHICReceived = '2024-04-03'"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new fixture for each row, so the dates and tags set for one case cannot carry over
        // into the next.
        ComputationFixture f;
        auto& c = f.db();
        // The row's text is a piece of the SET clause with column names in it, so it is spliced in
        // and cannot be a bound parameter.
        c.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET TransmittalNum = 'T-9', TransDate = "
                                 "'2024-04-01', %1")
                      .arg(QLatin1String(row.onFile)));
        // One cut item as a witness: a slashing that went through would rebuild the clerk's items,
        // five of them for this claim in the next test, so a count still at 1 shows that nothing
        // was touched.
        c.execute(
            "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, "
            "UserID) VALUES ('1001', 'PH', 'D1', '2', 1, 1500, 'CLERK1')");
        // Caught by hand because the wording matters as well as the throw; reaching ADD_FAILURE
        // means the slashing was let through. The checks after the catch run either way.
        try {
            store::reSlash("1001", "CLERK1");
            ADD_FAILURE() << "slashed again";
        } catch (const db::DbError& e) {
            EXPECT_TRUE(e.message().contains("it was not slashed again")) << e.message().toStdString();
        }
        EXPECT_EQ(store::transmittalNumber("1001"), "T-9");
        EXPECT_FALSE(c.query("SELECT TransDate FROM Medicare.tbMedPatient WHERE IDNum = '1001'").at(0, 0).isNull());
        EXPECT_EQ(c.query("SELECT count(*) FROM Medicare.Medic_Compensable WHERE IDNum = '1001'").at(0, 0).toInt(),
                  1);
    }
}

TEST(SaveProcedures, ReSlashingRebuildsTheItemsAndTakesTheClaimOutOfItsBatch) {
    ComputationFixture f;
    auto& c = f.db();
    // Tagged and dated, but neither received nor returned by the insurer, so this claim may still
    // leave its batch.
    c.execute(
        "UPDATE Medicare.tbMedPatient SET TransmittalNum = 'T-9', TransDate = '2024-04-01', TagTransmittal = "
        "1");
    // The clerk's cut item and copy row, and another clerk's: only the clerk's own slashing is made
    // again.
    c.execute(
        "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, "
        "UserID) VALUES ('1001', 'PH', 'D1', '2', 1, 1500, 'CLERK1'), ('1001', 'PH', 'D1', '2', 1, 1500, "
        "'SUPER1')");
    c.execute(
        "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, Position, isCompensable, Amount, "
        "UserID, RefNum) VALUES ('1001', 'PH', 'D1', '2', 1, 1500, 'CLERK1', 'R1'), ('1001', 'PH', 'D1', "
        "'2', 1, 1500, 'SUPER1', 'R1')");
    // The trailing space is deliberate: the rows are filed under '1001', and the padded number
    // must still find them.
    store::reSlash("1001 ", "CLERK1");
    EXPECT_EQ(store::transmittalNumber("1001"), "");
    // Lists the users who still have a cut item, counting an empty flag as not cut. Joining the
    // names also checks the number of rows: a second row of the same user would read
    // "SUPER1,SUPER1".
    const auto cutLeft = [&](const char* table) {
        return c
            .query(QStringLiteral("SELECT group_concat(UserID) FROM Medicare.%1 WHERE IDNum = '1001' AND "
                                  "ifnull(isCompensable, 0) = 1")
                       .arg(QLatin1String(table)))
            .at(0, 0)
            .toText()
            .toStdString();
    };
    EXPECT_EQ(cutLeft("Medic_Compensable"), "SUPER1");
    EXPECT_EQ(cutLeft("Medic_DumpCompensable"), "SUPER1");
    // Limited to CLERK1, since the other clerk's kept row would make it 6 items and 11500. The
    // clerk's old cut item must be gone too, or the count and the cut sum would each be one
    // higher.
    const auto rows = c.query(
        "SELECT count(*) AS n, sum(IsCompensable) AS cut, sum(Amount) AS total "
        "FROM Medicare.Medic_Compensable WHERE IDNum = '1001' AND UserID = 'CLERK1'");
    EXPECT_EQ(rows[QStringLiteral("n")].toInt(), 5);  // the doctors' fee line is no benefit item
    EXPECT_EQ(rows[QStringLiteral("cut")].toInt(), 0);
    EXPECT_DOUBLE_EQ(rows[QStringLiteral("total")].toDouble(), 10000);
    // The eligible amounts follow the re-slashed items.
    EXPECT_EQ(shared::GetTempActualTotal("1001", "2").value_or(""), "2,000.00");
}

TEST(SaveProcedures, TentativeDumpKeepsOneRowPerClaimAndUser) {
    ComputationFixture f;
    db::Params amounts;
    // The values are 0, 10.5, 21 and so on up to 115.5, each different, so a value landing in the
    // wrong column shows. MedRoomBoard takes the fifth: 4 x 10.5 = 42.
    for (int i = 0; i < 12; ++i) amounts.push_back(QString::number(i * 10.5));
    store::saveTentative("1001", "H1", amounts, "CLERK1", "O", "", 0);
    store::saveTentative("1001", "H1", amounts, "CLERK1", "I", "47600", 10);
    // No WHERE clause, so the count covers the whole table and relies on the fixture leaving it
    // empty. With one row, max() simply returns that row's value, here the second save's case
    // type.
    const auto rs = f.db().query(
        "SELECT count(*) AS n, max(CaseType) AS ct, max(MedRoomBoard) AS m FROM Medicare.Medic_DumpActual");
    EXPECT_EQ(rs[QStringLiteral("n")].toInt(), 1);
    EXPECT_EQ(rs[QStringLiteral("ct")].toText(), "I");
    EXPECT_DOUBLE_EQ(rs[QStringLiteral("m")].toDouble(), 42);
}

TEST(LookupProcedures, BillClosingDeductionsAndAccounts) {
    ComputationFixture f;
    auto& c = f.db();
    // The lookup finds the claim even while its bill is open; only the billing date inside the
    // pair is invalid.
    EXPECT_FALSE(store::billingAndServerDate("1001")->first.isValid());
    c.execute("UPDATE Patient_Data.tbPatient SET BillingDate = '2024-03-05 09:00:00'");
    EXPECT_TRUE(store::billingAndServerDate("1001")->first.isValid());
    c.execute(
        "INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) VALUES ('1001', "
        "1, 2, 3, 4)");
    c.execute(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF) VALUES ('1001', 'D1', 600), ('1001', "
        "'X', 400)");
    // The four benefits add up to 1 + 2 + 3 + 4 = 10 and the two doctors' shares to 600 + 400 =
    // 1000. Whole numbers, so comparing the doubles exactly holds.
    EXPECT_EQ(store::deductionAndPF("1001"), std::make_pair(10.0, 1000.0));
    const auto acc = c.call("Medicare..Medic_ComputeAccounts", {"1001"});
    EXPECT_DOUBLE_EQ(acc[QStringLiteral("Amount")].toDouble(), 15000);
    EXPECT_EQ(acc[QStringLiteral("AccountNum")].toText(), "55501");
}

TEST(LookupProcedures, TheEntrysCaseTypeIsReadInTheCaptionsLetters) {
    ComputationFixture f;
    EXPECT_EQ(store::caseType("1001"), "");
    f.db().execute("UPDATE Medicare.tbMedPatient SET CaseType = 'I' WHERE IDNum = '1001'");
    // Stored "I" is read back as "B": the computation's letter and the entry's letter for the same
    // case type differ, so the two must not be compared directly.
    EXPECT_EQ(store::caseType("1001"), "B");
}

TEST(LegacyProcedures, FirstGenerationFormsAndFees) {
    ComputationFixture f;
    auto& c = f.db();
    // One flat rate for the newer table and two bands for the older, so each fee below shows which
    // table and band was used.
    c.executeScript(R"(
        INSERT INTO Medicare.tbMedRVURates (FromRUV, ToRUV, AmountPerUnit) VALUES (0, 9999, 100);
        INSERT INTO Medicare.tbMedOldRVURates (FromRUV, ToRUV, AmountPerUnit) VALUES (0, 50, 80), (51, 9999, 90);
    )");
    // Each generation's fee of a unit.
    EXPECT_DOUBLE_EQ(c.call("Medic_GetNewRVUPts", {" 45"})["Amount"].toDouble(), 4500);
    EXPECT_DOUBLE_EQ(c.call("Medic_GetRVUPts", {" 45"})["Amount"].toDouble(), 3600);
    // All 60 units take the rate of the band they fall in, 60 x 90 = 5400; they are not split at
    // 50, which would give 4900.
    EXPECT_DOUBLE_EQ(c.call("Medic_GetRVUPts", {"60"})["Amount"].toDouble(), 5400);
    // Blank units give no row at all, not a fee of 0.
    EXPECT_TRUE(c.call("Medic_GetRVUPts", {""}).isEmpty());

    // The first generation's 23 arguments: four refunds after the amounts, stored nowhere.
    db::Params p{"1001", "H1", 3000, 2000, 1000, 4000, 900,      800, 700, 600, 2100,     1200,
                 300,    3400, 0,    0,    0,    0,    "CLERK1", "2", "1", 45,  " 44950 "};
    // Arguments go by position: four billed amounts, the four benefits, then what is left of each
    // bill (3000 - 900 = 2100). MedOR is therefore the tenth value, 600, and the padded code must
    // come back trimmed.
    c.call("Medicare..Medic_SaveActualComputation_New", p);
    auto a = c.query("SELECT * FROM Medicare.tbMedActual WHERE IDNum = '1001'");
    EXPECT_DOUBLE_EQ(a["MedOR"].toDouble(), 600);
    EXPECT_EQ(a["UserID"].toText(), "CLERK1");
    EXPECT_EQ(a["LateSubmission"].toText(), "2");
    EXPECT_DOUBLE_EQ(a["RUV"].toDouble(), 45);
    EXPECT_EQ(a["RVS"].toText(), "44950");
    // And the 21 of a claim that is not the hospital's.
    db::Params q{"1001", "H1", 3000, 2000, 1000, 4000, 1, 2,        3,  4,      2999,
                 1998,   997,  3996, 0,    0,    0,    0, "SUPER1", 12, "47600"};
    // This form has no late-submission arguments, so the units follow the user directly. Saving
    // over the same claim must replace the earlier figures, user and code.
    c.call("Medicare..Medic_SaveActualComputationNew", q);
    a = c.query("SELECT * FROM Medicare.tbMedActual WHERE IDNum = '1001'");
    EXPECT_DOUBLE_EQ(a["MedRoomBoard"].toDouble(), 1);
    EXPECT_EQ(a["UserID"].toText(), "SUPER1");
    EXPECT_DOUBLE_EQ(a["RUV"].toDouble(), 12);
    EXPECT_EQ(a["RVS"].toText(), "47600");
}

TEST(LegacyProcedures, ChargesOfAnEmergencyRegistrationAreItsOutPatientBill) {
    ComputationFixture f;
    auto& c = f.db();
    c.executeScript(R"(
        INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate) VALUES ('5001W', 'H1', '2024-03-09 09:00:00');
        INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, Amount) VALUES ('5001W', 'PH', 'D1', 750);
    )");
    // The user's working rows for the claim are cleared before they are filled, so the count below
    // holds only this run's lines.
    c.call("Medic_ChargesClearTable", {"5001W", "CLERK1"});
    c.call("Medic_ChargesPatient", {"5001W", "CLERK1"});
    EXPECT_EQ(
        c.query("SELECT count(*) FROM Medicare.tbMedChargesWork WHERE IDNum = '5001W'").at(0, 0).toInt(), 1);
    c.call("Medic_ChargesPatient", {"1001", "CLERK1"});
    // A lower bound, so further bill lines for 1001 in the fixture do not break the check.
    EXPECT_GE(c.query("SELECT count(*) FROM Medicare.tbMedChargesWork WHERE IDNum = '1001'").at(0, 0).toInt(),
              5);
}
