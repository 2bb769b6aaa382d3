/*
 * Checks the rules behind Form 1 and the maternity checklist on plain values, with no window
 * opened and no database read. The Form1Rules tests cover period checking, where Enter moves in
 * the other hospitals' grid, and how amounts and member numbers are cleaned. The MaternityRecord
 * tests start from one filled checklist, pack it into a list of texts addressed by position, and
 * unpack it again. They then damage single positions or boxes to show that one bad value does not
 * cost the rest.
 */
#include "directfiling/form1_rules.h"
#include "directfiling/maternity_record.h"
#include "shared/TextHelpers.h"
#include <gtest/gtest.h>

using namespace directfiling;

TEST(Form1Rules, PeriodCheck) {
    struct Case {
        const char* period;
        bool valid;
    };
    // The end may equal the start but not precede it, and outer spaces are ignored. Both halves
    // must be real dates, so a half-blank mask and month 13 fail.
    for (const Case c : {Case{"01/15/2020-01/20/2020", true}, Case{"01/20/2020-01/15/2020", false},
                         Case{"12/28/2019-01/03/2020", true}, Case{"01/15/2020-  /  /    ", false},
                         Case{"  /  /    -  /  /    ", false}, Case{" 01/15/2020-01/15/2020 ", true},
                         Case{"13/01/2020-13/02/2020", false}, Case{"", false}})
        EXPECT_EQ(CheckFormatDate(c.period), c.valid) << c.period;
}

TEST(Form1Rules, EnterMovesAlongANamedRowAndOnToTheNext) {
    const ColumnLocks locks = otherHospitalLocks();
    // From the period the editor goes on even without a hospital name; elsewhere it waits for one.
    CellMove m = MoveToNextCell(1, 1, 2, locks, false, false);
    // The third argument counts rows including row 0, so 2 means row 1 is the last. An appended
    // row therefore gets the old count as its index: 2 below, and 4 when the count is 4.
    EXPECT_EQ(m.col, 2);
    m = MoveToNextCell(1, 4, 2, locks, false, false);
    EXPECT_EQ(m.row, 1);
    EXPECT_EQ(m.col, 4);
    m = MoveToNextCell(1, 4, 2, locks, true, false);
    EXPECT_EQ(m.col, 5);
    // From the last fee of the last row a row is appended.
    m = MoveToNextCell(1, 9, 2, locks, true, false);
    EXPECT_TRUE(m.appended);
    EXPECT_EQ(m.row, 2);
    EXPECT_EQ(m.col, 1);
    // From a middle row to the next row's period; past an unnamed middle row a row is appended.
    m = MoveToNextCell(1, 9, 4, locks, true, true);
    EXPECT_FALSE(m.appended);
    EXPECT_EQ(m.row, 2);
    m = MoveToNextCell(1, 9, 4, locks, true, false);
    EXPECT_TRUE(m.appended);
    EXPECT_EQ(m.row, 4);

    EXPECT_TRUE(CompleteRow(3, 4, false));
    EXPECT_FALSE(CompleteRow(4, 4, true));
    EXPECT_TRUE(CompleteRow(2, 4, true));
}

TEST(Form1Rules, AmountsAndMemberNumbersForTheCheck) {
    EXPECT_EQ(amountCell("250"), "250.00");
    EXPECT_EQ(amountCell("12.5"), "12.50");
    EXPECT_EQ(amountCell(""), "0.00");
    // Reading stops at the second point; merely dropping that point would give 1.23.
    EXPECT_EQ(amountCell("1.2.3"), "1.20");
    EXPECT_EQ(amountCell("1,250.50"), "1250.50");  // a comma groups thousands
    // The number keeps its dash and loses the slash and outer spaces; the digits form loses the
    // dash too.
    EXPECT_EQ(checkMemberNumber(" 01-0512/345678 "), "01-0512345678");
    EXPECT_EQ(checkMemberDigits("01-0512/345678"), "010512345678");
    QString text = "aXbX";
    // The search ignores case and edits the text in place, so a lower-case x removes both
    // capitals.
    shared::ReplaceAllText(text, "x", "");
    EXPECT_EQ(text, "ab");
}

namespace {
MaternityChecklist sample() {
    MaternityChecklist m;
    m.prenatalDate = QDate(2024, 1, 10);
    m.vitalSigns = true;
    m.lmpDate = QDate(2023, 10, 2);
    m.menarcheAge = "13";
    m.obstetricHist = {"2", "1", "1", "0", "0", "1"};
    m.obstetricRisk[2] = true;
    m.medSurgRisk[10] = true;
    m.admDiagnosis = "G2P1 PU 38 WKS\nIN LABOR";
    m.benefitsAvailment = true;
    m.expectedDeliveryDate = QDate(2024, 7, 9);
    m.visitDate[0] = "02/14/24";
    m.visitDate[1] = "03/  /  ";
    m.visitDate[2] = "  /  /  ";
    m.weight[0] = "O'BRIEN";
    m.delivery = QDateTime(QDate(2024, 7, 8), QTime(23, 45, 17));
    m.fetalOutcome = "ALIVE";
    m.discharge = QDateTime(QDate(2024, 7, 10), QTime(9, 5, 0));
    m.postpartumCare = {true, false, true, false, false, false, true};
    m.postpartumRemarks[6] = "NEXT WEEK";
    return m;
}
}  // namespace

TEST(MaternityRecord, PacksAsStoredAndReadsBackTheSameTexts) {
    const QStringList packed = packMaternity(sample());
    // Stops the test here on a wrong size, since the checks below index up to 30.
    ASSERT_EQ(packed.size(), 31);
    EXPECT_EQ(packed[0], "01/10/2024");
    EXPECT_EQ(packed[5], "2;1;1;0;0;1");
    EXPECT_EQ(packed[6], "001000000");
    EXPECT_EQ(packed[7], "00000000001");
    EXPECT_EQ(packed[9], "1");
    // A partly typed date is kept as it stands, while a blank mask packs as an empty element.
    EXPECT_EQ(packed[11], "02/14/24;03/  /  ;;;;;;;;;");
    EXPECT_EQ(packed[13], "O'BRIEN;;;;;;;;;;");
    EXPECT_EQ(packed[18], "07/08/2024 23:45:17");
    EXPECT_EQ(packed[29], "1010001");
    EXPECT_EQ(packed[30], ";;;;;;NEXT WEEK");

    MaternityChecklist back;
    EXPECT_TRUE(unpackMaternity(packed, &back).isEmpty());
    // Packed texts are compared because packing drops the blank mask's spaces and slashes, so the
    // two checklists need not match box for box.
    EXPECT_EQ(packMaternity(back), packed);
    EXPECT_EQ(back.delivery.time(), QTime(23, 45, 17));

    // An untouched checklist.
    const QStringList empty = packMaternity(MaternityChecklist{});
    // Six empty boxes still give five separators, so a box's place in the list never depends on
    // what is filled.
    EXPECT_EQ(empty[5], ";;;;;");
    EXPECT_EQ(empty[12], ";;;;;;;;;;");
    EXPECT_EQ(empty[9], "0");
    MaternityChecklist emptyBack;
    EXPECT_TRUE(unpackMaternity(empty, &emptyBack).isEmpty());
    EXPECT_EQ(packMaternity(emptyBack), empty);
}

TEST(MaternityRecord, ShortNullAndUnreadableValuesLoadTheRest) {
    QStringList stored = packMaternity(sample());
    stored[13] = "60";               // a short list: the other boxes empty
    stored[6] = "1";                 // a short digit string: the rest clear
    stored[8] = QString();           // null text
    stored[3] = "02/30/2023";        // no date
    stored[30] = "A;B;C;D;E;F;G;H";  // more elements than boxes: the last takes the rest
    MaternityChecklist m;
    // Set beforehand to show that an unreadable date leaves the field as it was instead of
    // clearing it.
    m.lmpDate = QDate(2020, 1, 1);
    const QStringList unread = unpackMaternity(stored, &m);
    EXPECT_EQ(unread, QStringList{"MenstrualHistLMP"});
    EXPECT_EQ(m.lmpDate, QDate(2020, 1, 1));
    EXPECT_EQ(m.weight[0], "60");
    EXPECT_EQ(m.weight[10], "");
    EXPECT_TRUE(m.obstetricRisk[0]);
    EXPECT_FALSE(m.obstetricRisk[8]);
    EXPECT_EQ(m.admDiagnosis, "");
    // A to F fill boxes 0 to 5, and the seventh and last box keeps the remaining text, separator
    // included.
    EXPECT_EQ(m.postpartumRemarks[6], "G;H");
    EXPECT_EQ(m.prenatalDate, QDate(2024, 1, 10));
    EXPECT_EQ(m.discharge, QDateTime(QDate(2024, 7, 10), QTime(9, 5, 0)));
}

TEST(MaternityRecord, ListsHoldingASeparatorAreNamed) {
    MaternityChecklist m = sample();
    EXPECT_TRUE(maternityListProblems(m).isEmpty());
    // Packed as it is, this one reading would come back as two elements and push the later boxes
    // along. Problems are named with boxes counted from 1, so index 3 is reported as 4.
    m.bp[3] = "120;80";
    m.postpartumRemarks[0] = "A;B";
    EXPECT_EQ(maternityListProblems(m), (QStringList{"Blood pressure 4", "Postpartum remarks 1"}));
}
