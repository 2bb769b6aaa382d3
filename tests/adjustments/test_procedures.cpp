/*
 * Exercises the Medicare procedures that decide which billed items of a claim count toward its
 * category totals, running them through db() and comparing the rows they return. The main path
 * goes from bill lines to a per-user working copy, Medic_DumpCompensable, where items are tagged
 * as cut or kept, and from there to the totals in Medic_Compensable. Order matters: activate() has
 * to come before tag(), which only updates rows that already exist, and rebuild() has to follow a
 * change of tags before eligible() can show its effect. Other tests cover searches, late charges,
 * the spread of the insurer's share and the case type.
 */
#include "AdjustmentsFixture.h"
#include <gtest/gtest.h>

namespace adjustments_test {
namespace {

// The helpers work on claim 1001 and default to CLERK1, so a test that uses another user's copy
// has to name that user.
class CompensableProcedures : public testing::Test, public AdjustmentsFixture {
  protected:
    // Returns the total as text, so a missing row ("none") stays distinct from a total of "0".
    // QString::number keeps six significant digits by default, so 2250 compares as "2250", but a
    // total of a million or more would come out in exponent form.
    QString eligible(const QString& category, const QString& user = QStringLiteral("CLERK1")) {
        const db::Recordset rs =
            db().call(QStringLiteral("Medicare..Medic_GetTempActualMedAmounts"), {category, "1001", user});
        return rs.isEmpty() ? QStringLiteral("none")
                            : QString::number(rs[QStringLiteral("Total")].toDouble());
    }
    // A cut of 1 excludes the item, despite the column name isCompensable, and sets its allowed
    // amount to 0. A cut of 0 restores the full Amount, which also discards any lower cap set
    // before. The value is bound twice, once for the flag and once for the CASE.
    void tag(const QString& refNum, int cut, const QString& user = QStringLiteral("CLERK1")) {
        db().execute(QStringLiteral("UPDATE Medicare.Medic_DumpCompensable SET isCompensable = ?, "
                                    "AmountAllowed = CASE WHEN ? = 1 THEN 0 ELSE Amount END "
                                    "WHERE IDNum = '1001' AND RefNum = ? AND UserID = ?"),
                     {cut, cut, refNum, user});
    }
    // Clears the old totals before computing, so that what eligible() reads afterwards comes from
    // this run. The DELETE filters on the claim alone, so totals of other users of 1001 go too,
    // while only the given user's are computed again.
    void rebuild(const QString& user = QStringLiteral("CLERK1")) {
        db().execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable WHERE IDNum = '1001'"));
        db().call(QStringLiteral("Medicare..Medic_AutoComputeCompensable"), {"1001", user});
    }
};

TEST_F(CompensableProcedures, ItemListNamesEveryBillLineOfACategoryInFourteenColumns) {
    const db::Recordset rs = db().call(QStringLiteral("Medicare..Medic_GetCompensable"), {"1001", "CLERK1"});
    ASSERT_EQ(rs.columnCount(), 14);
    ASSERT_EQ(rs.recordCount(), 6);  // the doctor's fee is in no category
    QStringList seen;
    for (int r = 0; r < rs.recordCount(); ++r)
        seen << QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(rs.at(r, cPosition).toText(), rs.at(r, cCode).toText(), rs.at(r, cRefNum).toText(),
                         rs.at(r, cLocation).toText(), rs.at(r, cTag).toText(),
                         rs.at(r, cDescription).toText());
    EXPECT_EQ(seen, QStringList({"1 R1 RB-1 10 0 Room", "2 D1 PH-1 20 0 PARACETAMOL 500MG",
                                 "2 D1 PH-2 20 0 PARACETAMOL 500MG", "2 S1 PH-3 20 0 Child's syrup",
                                 "3 L1 LB-1 30 0 CBC", "4 O1 OR-1 40 0 Operating Room"}));
}

TEST_F(CompensableProcedures, RebuildGivesEachCategoryItsEligibleTotalAfterTheUsersTags) {
    activate(QStringLiteral("CLERK1"));
    rebuild();
    // The three drug lines are 1500 for PH-1, 250 for PH-2 and 500 for PH-3.
    EXPECT_EQ(eligible("2"), "2250");
    // Cutting one of two lines of the same drug cuts that line alone.
    tag(QStringLiteral("PH-2"), 1);
    rebuild();
    EXPECT_EQ(eligible("1"), "3000");
    // Only PH-2's 250 is gone: 2250 - 250 = 2000.
    EXPECT_EQ(eligible("2"), "2000");
    EXPECT_EQ(eligible("3"), "1000");
    EXPECT_EQ(eligible("4"), "4000");
    const db::Recordset rs = db().call(QStringLiteral("Medicare..Medic_GetCompensable"), {"1001", "CLERK1"});
    // Rows 1 and 2 are PH-1 and PH-2, which share the code D1, so only the reference number tells
    // them apart.
    EXPECT_EQ(rs.at(1, cTag).toText(), "0");
    EXPECT_EQ(rs.at(2, cTag).toText(), "1");
    // An over-medication cap lowers what a kept item counts.
    db().execute(QStringLiteral(
        "UPDATE Medicare.Medic_DumpCompensable SET AmountAllowed = 1200 WHERE RefNum = 'PH-1'"));
    rebuild();
    // PH-1 now counts 1200 instead of 1500 and PH-2 stays cut: 1200 + 500 = 1700.
    EXPECT_EQ(eligible("2"), "1700");
}

TEST_F(CompensableProcedures, InsertingAgainKeepsTheTagAndCopiesStayApartByUser) {
    activate(QStringLiteral("CLERK1"));
    tag(QStringLiteral("LB-1"), 1);
    // The second insert for the same user must neither add rows nor reset the tag on LB-1, hence 6
    // rows and 1 cut below.
    activate(QStringLiteral("CLERK1"));
    activate(QStringLiteral("SUPER1"));
    const db::Recordset rows =
        db().query(QStringLiteral("SELECT UserID, count(*) AS n, sum(isCompensable) AS cut FROM "
                                  "Medicare.Medic_DumpCompensable GROUP BY UserID "
                                  "ORDER BY UserID"));
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.at(0, 1).toInt(), 6);
    EXPECT_EQ(rows.at(0, 2).toInt(), 1);
    EXPECT_EQ(rows.at(1, 2).toInt(), 0);
    // The claim-wide copy of the second design is one copy, taken over by whoever inserts.
    activate(QStringLiteral("PHARM1"), false);
    EXPECT_EQ(db().query(QStringLiteral(
                             "SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE UserID = 'PHARM1'"))
                  .at(0, 0)
                  .toInt(),
              6);
    // Still 12 rows rather than 18, because PHARM1 took over an existing copy instead of adding a
    // third.
    EXPECT_EQ(
        db().query(QStringLiteral("SELECT count(*) FROM Medicare.Medic_DumpCompensable")).at(0, 0).toInt(),
        12);
}

TEST_F(CompensableProcedures, ValuesWithApostrophesAreStoredAsTyped) {
    // The apostrophes sit in the description, the user and the reference number, so both the
    // insert and the lookup by user have to handle them.
    db().call(
        QStringLiteral("Medicare..Medic_InsertCompensable"),
        {"S1", "Child's syrup", "1", "1,500.00", "PH", "2", "1001", "O'BRIEN", "", "20", "O", " 1", "R'1"});
    const db::Recordset rs =
        db().call(QStringLiteral("Medicare..Medic_GetLoadCompensable"), {"1001", "O'BRIEN"});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.at(0, cDescription).toText(), "Child's syrup");
    EXPECT_EQ(rs.at(0, cRefNum).toText(), "R'1");
    EXPECT_DOUBLE_EQ(rs.at(0, cAmount).toDouble(), 1500.0);  // "1,500.00" is what it shows
}

TEST_F(CompensableProcedures, SearchesNarrowTheListByGroupAndCategory) {
    struct Case {
        const char* procedure;
        const char* selector;
        QStringList refNums;
    };
    // The two procedures number their selectors differently: 3 means room and laboratory lines in
    // the first but only category 3 in the second, and "everything" is 5 in one and 0 in the
    // other.
    const Case cases[] = {
        {"Medic_GetSearchCompensable", "2", {"PH-1", "PH-2", "PH-3"}},
        {"Medic_GetSearchCompensable", "3", {"RB-1", "LB-1"}},
        {"Medic_GetSearchCompensable", "4", {"OR-1"}},
        {"Medic_GetSearchCompensable", "5", {"RB-1", "PH-1", "PH-2", "PH-3", "LB-1", "OR-1"}},
        {"Medic_SearchCompensable", "0", {"RB-1", "PH-1", "PH-2", "PH-3", "LB-1", "OR-1"}},
        {"Medic_SearchCompensable", "3", {"LB-1"}},
        {"Medic_SearchCompensable", "1", {"RB-1"}},
    };
    for (const Case& c : cases) {
        const db::Recordset rs =
            db().call(QStringLiteral("Medicare..") + c.procedure, {"1001", "CLERK1", c.selector});
        QStringList got;
        for (int r = 0; r < rs.recordCount(); ++r) got << rs.at(r, cRefNum).toText();
        EXPECT_EQ(got, c.refNums) << c.procedure << " " << c.selector;
    }
}

TEST_F(CompensableProcedures, LateChargesAreTheLinesBilledAfterTheCopyWasMade) {
    // Set before activate(), so that a time taken from the database clock equals the 08:00 cutoff
    // passed below. The new line is billed at 09:00, an hour past it.
    db().setClock([] { return QDateTime(QDate(2024, 3, 4), QTime(8, 0)); });
    activate(QStringLiteral("CLERK1"));
    db().execute(
        QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, "
                       "Quantity, Amount, LocationID) VALUES ('1001', '2024-03-04 09:00:00', 'PH-9', 'PH', "
                       "'D1', 2, 300, '20')"));
    const db::Recordset late = db().call(QStringLiteral("Medicare..Medic_GetLateCompensable"),
                                         {"1001", "CLERK1", "03/04/2024 08:00:00"});
    ASSERT_EQ(late.recordCount(), 1);
    EXPECT_EQ(late.at(0, cRefNum).toText(), "PH-9");
}

TEST_F(CompensableProcedures, ChargeSummarySpreadsEachCategorysCappedShareOverItsKeptItems) {
    activate(QStringLiteral("CLERK1"));
    tag(QStringLiteral("PH-3"), 1);
    rebuild();
    // The computation gave the insurer 1,000.00 of the drugs and 2,000.00 of the others.
    db().execute(
        QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, "
                       "UserID) VALUES ('1001', 3000, 1000, 2000, 0, 'CLERK1')"));
    const db::Recordset rs = db().call(QStringLiteral("Medicare..Medic_GetDumpChargesNew"), {"1001"});
    // Each row is later handed back whole as the insert's parameters, so the number and order of
    // these columns matter beyond this check.
    ASSERT_EQ(rs.columnCount(), 22);
    // Indexed directly by Position, so positions must stay within 0 to 4.
    std::array<double, 5> byCategory{};
    for (int r = 0; r < rs.recordCount(); ++r)
        byCategory[rs.at(r, QStringLiteral("Position")).toText().toInt()] += rs.at(r, 21).toDouble();
    EXPECT_DOUBLE_EQ(byCategory[2], 1000.0);  // min(kept 1,750.00, 1,000.00)
    EXPECT_DOUBLE_EQ(byCategory[3], 1000.0);  // min(kept 1,000.00, 2,000.00)
    // The insurer gave nothing for category 4, so its kept 4000 gets no share, and the 1000 left
    // over from the others is not moved to it.
    EXPECT_DOUBLE_EQ(byCategory[4], 0.0);
    // Equals the amount of PH-3, the one item cut: 2250 - 1750 = 500.
    EXPECT_DOUBLE_EQ(rs.at(0, QStringLiteral("TotalActualDed")).toDouble(), 500.0);
    // Round-tripped through the insert, the charge summary sums to the same shares.
    for (int r = 0; r < rs.recordCount(); ++r)
        db().call(QStringLiteral("Medicare..Medic_InsertDumpCharges"), rs.row(r));
    EXPECT_DOUBLE_EQ(
        db().query(QStringLiteral("SELECT sum(PHICAmount2) FROM Medicare.Medic_DumpCharges WHERE "
                                  "Position = '2'"))
            .at(0, 0)
            .toDouble(),
        1000.0);
}

TEST_F(CompensableProcedures, CaseTypeIsStoredAndFallsBackToTheComputations) {
    EXPECT_TRUE(db().call(QStringLiteral("Medicare..Medic_GetPatientCaseType"), {"1001"}).isEmpty());
    db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, CaseType) VALUES ('1001', 'C')"));
    EXPECT_EQ(
        db().call(QStringLiteral("Medicare..Medic_GetPatientCaseType"), {"1001"})[QStringLiteral("CaseType")]
            .toText(),
        "C");
    // Saved twice to show that the second value replaces the first. Reading back "D" also shows
    // that a stored type wins over the "C" still held in tbMedActual.
    db().call(QStringLiteral("Medicare..Medic_InsertUpdatePatientCase"), {"1001", "I"});
    db().call(QStringLiteral("Medicare..Medic_InsertUpdatePatientCase"), {"1001", "D"});
    EXPECT_EQ(
        db().call(QStringLiteral("Medicare..Medic_GetPatientCaseType"), {"1001"})[QStringLiteral("CaseType")]
            .toText(),
        "D");
}

}  // namespace
}  // namespace adjustments_test
