/*
 * Checks the entry rules that work on plain values, without a window or a database: splitting
 * diagnoses into rows, giving doctors their grid rows, reading amounts, days and ages, capping
 * fees, and choosing form types and discharge times. Most tests run a table of inputs and expected
 * results through one function. The splitters write through the DiagnosisRows interface, so a
 * small in-memory grid stands in for the real one. Doctor placement depends on the doctors placed
 * before, so a list of types shares one set of counters and its order matters.
 */
#include <QStringList>
#include <vector>

#include "entry/common/ConfinementRecord.h"
#include "entry/common/DiagnosisSplitter.h"
#include "entry/common/DoctorPlacement.h"
#include "entry/common/EntryRules.h"
#include "shared/ClaimDates.h"
#include <gtest/gtest.h>

using namespace entry;

namespace {

// A diagnosis grid without a window: rows of (number, text, code).
struct Rows : DiagnosisRows {
    // Row 0 is the heading and diagnoses start at row 1, so a grid for n diagnoses needs n + 1
    // rows.
    std::vector<QStringList> cells;
    int current = 1;
    // Each row starts with a text of its own, "old1", "old2" and so on, so a test can tell a row
    // the splitter left alone from one it blanked.
    explicit Rows(int count) {
        for (int r = 0; r < count; ++r)
            cells.push_back({QString::number(r), QStringLiteral("old%1").arg(r), QString()});
    }
    int rowCount() const override { return static_cast<int>(cells.size()); }
    // Rows are dropped from the end and added blank with their number. Shrinking and then growing
    // therefore loses the old texts, while the numbers still match the rows.
    void setRowCount(int n) override {
        while (rowCount() > n) cells.pop_back();
        while (rowCount() < n) cells.push_back({QString::number(rowCount()), QString(), QString()});
    }
    void setCell(int r, int c, const QString& t) override { cells[static_cast<std::size_t>(r)][c] = t; }
    QString cell(int r, int c) const override { return cells[static_cast<std::size_t>(r)][c]; }
    void setCurrentRow(int r) override { current = r; }
    QString text(int r) const { return cells[static_cast<std::size_t>(r)][1]; }
    QString code(int r) const { return cells[static_cast<std::size_t>(r)][2]; }
};

TEST(DiagnosisSplitter, SegmentsRowsAndGridSize) {
    // A semicolon at the end adds no segment, but an empty middle one does: "A;;B" has three.
    // Seven segments grow a grid of 4 to 8 rows, the heading included. Two shrink 30 rows to the
    // least size of 6 and blank rows 3 to 5. A single segment writes row 1 only, so "old2" stays,
    // and with a semicolon after it the grid keeps all its 30 rows.
    const struct {
        QString text;
        int rowsBefore;
        int segments;
        int rowsAfter;
        QStringList texts;  // rows 1..n after the split
    } cases[] = {
        {"A; B;", 30, 2, 6, {"A", "B", "", "", ""}},
        {"A;;B", 30, 3, 6, {"A", "", "B", "", ""}},
        {"A", 30, 1, 6, {"A", "old2", "old3", "old4", "old5"}},
        {"A;", 30, 1, 30, {"A", "old2"}},
        {"", 3, 0, 6, {"old1", "old2", "", "", ""}},
        {"A; B; C; D; E; F; G", 4, 7, 8, {"A", "B", "C", "D", "E", "F", "G"}},
    };
    for (const auto& k : cases) {
        Rows rows(k.rowsBefore);
        EXPECT_EQ(diagnosisSegmentCount(k.text), k.segments) << k.text.toStdString();
        SplitDiagnosisText(k.text, rows);
        EXPECT_EQ(rows.rowCount(), k.rowsAfter) << k.text.toStdString();
        for (int r = 1; r <= k.texts.size(); ++r)
            EXPECT_EQ(rows.text(r), k.texts[r - 1]) << k.text.toStdString() << " row " << r;
        // Whatever was added or removed, column 0 must still hold each row's own number.
        for (int r = 0; r < rows.rowCount(); ++r)
            EXPECT_EQ(rows.cells[static_cast<std::size_t>(r)][0], QString::number(r));
    }
}

TEST(DiagnosisSplitter, CodesInParenthesesGoToTheCodeColumn) {
    Rows rows(30);
    // The code moves to its own column without the parentheses, and the text before it loses its
    // trailing space.
    EXPECT_TRUE(SplitDiagnosisWithCodes("Pneumonia (J18.9); Hypertension (I10)", rows, false));
    EXPECT_EQ(rows.text(1), "Pneumonia");
    EXPECT_EQ(rows.code(1), "J18.9");
    EXPECT_EQ(rows.text(2), "Hypertension");  // the last diagnosis is trimmed too
    EXPECT_EQ(rows.code(2), "I10");
    Rows open(30);
    // An unclosed parenthesis in a middle segment keeps the text whole and clears the mark.
    EXPECT_FALSE(SplitDiagnosisWithCodes("Fever (R50; Cough", open, false));
    EXPECT_EQ(open.text(1), "Fever (R50");
    EXPECT_EQ(open.code(1), "R50");
    EXPECT_EQ(open.text(2), "Cough");
    // In the last segment an unclosed parenthesis is accepted, unlike in a middle one: the code
    // runs to the end, the text stops before the parenthesis and the result is true.
    Rows last(30);
    EXPECT_TRUE(SplitDiagnosisWithCodes("Gastritis (K29", last, false));
    EXPECT_EQ(last.code(1), "K29");
    EXPECT_EQ(last.text(1), "Gastritis");
    Rows plain(30);
    SplitDiagnosisText("PNEUMONIA ", plain);
    EXPECT_EQ(plain.text(1), "PNEUMONIA");
}

// Places a whole list with one set of counters, because a doctor's row depends on those before it.
// The outPatient flag plays no part when listed is set. A row of 0 means the doctor found no
// place.
QList<int> place(const QStringList& types, bool outPatient, bool listed = false) {
    DoctorCounters counters;
    QList<int> rows;
    for (const QString& t : types)
        rows << (listed ? placeListedDoctor(t, counters) : placeNewClaimDoctor(t, counters, outPatient)).row;
    return rows;
}

TEST(DoctorPlacement, TheTwoTablesPlaceAsTheirListsSay) {
    // Rows repeat in blocks of four: physician, surgeon, cardiologist, anesthesiologist. The
    // second surgeon thus goes to 4 + 2 = 6 and the second physician to 4 + 1 = 5.
    EXPECT_EQ(place({"P", "S", "S2", "A", "C", "P2"}, false), (QList<int>{1, 2, 6, 4, 3, 5}));
    // On an out-patient claim "S2" is counted as a physician, the second here, and so takes row 5
    // and not the surgeon's row 6.
    EXPECT_EQ(place({"P", "S2"}, true), (QList<int>{1, 5}));
    // A plain "C" in fourth place still gets the fourth cardiologist's row, 15, whereas a repeated
    // "S" on the next line gets none.
    EXPECT_EQ(place({"C", "C2", "C3", "C"}, false), (QList<int>{3, 7, 11, 15}));
    EXPECT_EQ(place({"S", "S"}, false), (QList<int>{2, 0}));  // a second "S" has no row
    EXPECT_EQ(place({"S", "S", "S", "S", "S"}, true), (QList<int>{2, 6, 10, 14, 0}));
    EXPECT_EQ(place({"P", "P", "P", "P", "P"}, false), (QList<int>{1, 5, 9, 13, 13}));  // the fifth collides
    // "A4" and "C4" ask for their third doctor on a new claim, for the fourth once types are ordered.
    EXPECT_EQ(place({"A", "A2", "A4"}, false), (QList<int>{4, 8, 16}));
    EXPECT_EQ(place({"A", "A2", "A4"}, false, true), (QList<int>{4, 8, 0}));
    EXPECT_EQ(place({"P", "S", "A", "P2", "S2"}, false, true), (QList<int>{1, 2, 4, 5, 6}));
    EXPECT_EQ(place({"S", "S2", "S3", "S4"}, false, true), (QList<int>{2, 6, 10, 14}));
    int counter = 1;
    // A type that is no cardiologist gives -1, which keeps it apart from the 0 of a doctor without
    // a row.
    EXPECT_EQ(placeListedCardiologist("P", counter), -1);
    EXPECT_EQ(placeListedCardiologist("C", counter), 3);
    EXPECT_EQ(placeListedCardiologist("C2", counter), 7);
    // Row 10 is the second row of the third block, hence a surgeon; the third anesthesiologist
    // closes that same block at row 12.
    EXPECT_EQ(kindOfRow(10), DoctorKind::Surgeon);
    EXPECT_EQ(rowOfKind(DoctorKind::Anesthesiologist, 3), 12);
}

// The second generation's one ranked table: the ordered list's, with "P4" placed on counter 4 only.
TEST(DoctorPlacement, TheFormsTablePlacesEveryListAlike) {
    // A doctor without a row is still counted. In "S", "S", "S2" the second gets 0, yet "S2"
    // becomes surgeon 3 and takes 2 * 4 + 2 = 10. Likewise "P4" in first place gets 0, and the "P"
    // after it is already physician 2, at row 5. An unknown type such as "X" counts as a
    // physician, and a fifth physician falls on row 13 again.
    const struct {
        QStringList types;
        QList<int> rows;
    } cases[] = {
        {{"P", "S", "A", "P2"}, {1, 2, 4, 5}},
        {{"S", "S", "S2"}, {2, 0, 10}},  // "S2" as the third surgeon is surgeon 3
        {{"P", "P2", "P3", "P4"}, {1, 5, 9, 13}},
        {{"P4", "P", "P4"}, {0, 5, 0}},
        {{"A", "A2", "A3", "A4"}, {4, 8, 12, 16}},
        {{"A", "A2", "A4"}, {4, 8, 0}},
        {{"C", "C2", "C3", "C4", "C"}, {3, 7, 11, 15, 0}},
        {{"X", "P", "P", "P", "P"}, {1, 5, 9, 13, 13}},
    };
    for (const auto& k : cases) {
        // With this table the new claim and the ordered list must agree, so each list goes through
        // both functions, with fresh counters for each.
        for (bool listed : {false, true}) {
            DoctorCounters counters;
            QList<int> rows;
            for (const QString& t : k.types)
                rows << (listed ? placeListedDoctor(t, counters, kFormsRanks)
                                : placeNewClaimDoctor(t, counters, false, kFormsRanks))
                            .row;
            EXPECT_EQ(rows, k.rows) << k.types.join(QLatin1Char(',')).toStdString();
        }
    }
    // An out-patient claim counts its doctors by kind; only "S", "A" and "C" are not physicians.
    DoctorCounters counters;
    EXPECT_EQ(placeNewClaimDoctor("S", counters, true, kFormsRanks).row, 2);
    // "S2" takes the first physician's row, which also shows that the "S" before it did not use up
    // a physician's place.
    EXPECT_EQ(placeNewClaimDoctor("S2", counters, true, kFormsRanks).row, 1);
}

TEST(EntryRules, AmountsTypedWithThousandsSeparatorsCountInFull) {
    // Commas and spaces between thousands are passed over, so "1,250.00" is 1250 and not 1. A
    // comma without three digits after it ends the number: "1,25" gives 1. Text after the number
    // is dropped, and text without a number counts as 0.
    const struct {
        const char* text;
        double amount;
    } cases[] = {{"1,250.00", 1250}, {"12,345,678.90", 12345678.9},
                 {" 1 250", 1250},   {"1,25", 1},
                 {"-2,000", -2000},  {"", 0},
                 {"abc", 0},         {"900.50x", 900.5}};
    for (const auto& k : cases) EXPECT_DOUBLE_EQ(amountOf(QLatin1String(k.text)), k.amount) << k.text;
}

TEST(EntryRules, FeeCapByCaseAndDays) {
    // The share is the smaller of the fee and a limit set by letter and days. For B one day allows
    // 600, so 900 is cut to 600 while 400 passes whole. For A three days allow 1500, but ten stop
    // at 2000. Zero days allow nothing, whatever the fee, and a letter outside A to D is still
    // limited: 'x' gets 1600 for two days.
    const struct {
        double fee, days;
        char letter;
        double share;
    } cases[] = {{5000, 3, 'A', 1500}, {1000, 3, 'A', 1000},  {9000, 10, 'A', 2000}, {9000, 10, 'B', 3600},
                 {9000, 5, 'C', 3500}, {9000, 20, 'D', 8000}, {9000, 2, 'x', 1600},  {0, 4, 'B', 0},
                 {900, 1, 'B', 600},   {400, 1, 'B', 400},    {600, 1, 'B', 600},    {900, 0, 'B', 0}};
    for (const auto& k : cases)
        EXPECT_DOUBLE_EQ(cappedInsurerFee(k.fee, k.days, QLatin1Char(k.letter)), k.share) << k.letter;
}

TEST(EntryRules, PatientClaimsAreRecomputedWhenTheSwitchesSaySo) {
    // With ptb set, the result follows directAuto in both cases here and entryAuto does not
    // matter. Without it the result follows entryAuto, except that cashMedsOption and cashMeds
    // both on prevent the recomputation. Either one alone does not, as the third and fifth cases
    // show.
    const struct {
        bool ptb, cashMedsOption, cashMeds, entryAuto, directAuto, recompute;
    } cases[] = {{true, false, false, false, true, true}, {true, true, true, true, false, false},
                 {false, true, false, true, false, true}, {false, true, true, true, true, false},
                 {false, false, true, true, false, true}, {false, false, false, false, true, false}};
    for (const auto& k : cases)
        EXPECT_EQ(recomputesPatientClaims({k.ptb, k.cashMedsOption, k.cashMeds, k.entryAuto, k.directAuto}),
                  k.recompute);
}

TEST(EntryRules, FormTypesOfThePrintOptions) {
    // Under option 1 the type is 3, plus 1 for the first flag and plus 2 for the last, so both
    // together give 6.
    EXPECT_EQ(form2Type(false, 1, false), 3);
    EXPECT_EQ(form2Type(false, 1, true), 5);
    EXPECT_EQ(form2Type(true, 1, false), 4);
    EXPECT_EQ(form2Type(true, 1, true), 6);
    EXPECT_EQ(form2Type(true, 2, true), 9);
    EXPECT_EQ(form2Type(false, 2, false), 10);
    EXPECT_EQ(form2Type(true, 3, false), 11);
    // With option 0 there is still a type, 12, so the caller gets no sign that nothing was chosen.
    EXPECT_EQ(form2Type(false, 0, false), 12);
}

TEST(EntryRules, NumbersDaysAndAges) {
    // leadingNumber reads as far as the number goes and gives 0 when there is none, so its result
    // cannot tell "abc" from "0". isNumberText below judges the whole text instead: "12a" fails,
    // and commas pass only where they group thousands.
    EXPECT_DOUBLE_EQ(leadingNumber(" 12.50abc"), 12.5);
    EXPECT_DOUBLE_EQ(leadingNumber("abc"), 0);
    EXPECT_DOUBLE_EQ(leadingNumber(""), 0);
    EXPECT_DOUBLE_EQ(leadingNumber("-3"), -3);
    for (const char* ok : {"0", "1,250.50", "1250.5", " 7 "}) EXPECT_TRUE(isNumberText(ok)) << ok;
    for (const char* bad : {"", ".", "abc", "12a", "1,2,3"}) EXPECT_FALSE(isNumberText(bad)) << bad;
    // Starts at a value that parseDays refuses, so a result that was never written would show up
    // in the next check.
    int days = -1;
    EXPECT_TRUE(parseDays(" 4 ", &days));
    EXPECT_EQ(days, 4);
    // 32767 is the largest count accepted and 32768 is refused, as are fractions, negatives and
    // empty text. The refusals are tested with a null result pointer, which is allowed when only
    // the verdict is wanted.
    EXPECT_TRUE(parseDays("32767", &days));
    for (const char* bad : {"", ".", "99999", "32768", "2.5", "-1"})
        EXPECT_FALSE(parseDays(bad, nullptr)) << bad;
    // An age in months or days counts as 0 years, but only with a capital M or D: "3 m" is handed
    // back as typed.
    EXPECT_EQ(claimAge("3 M"), "0");
    EXPECT_EQ(claimAge("10 D"), "0");
    EXPECT_EQ(claimAge("3 m"), "3 m");
    EXPECT_EQ(claimAge("45"), "45");
}

TEST(EntryRules, AgeArrowsStepTheDecimalAge) {
    // Stepping down stops at 0, so "0.5" becomes "0", while an age that is not above 0 is left as
    // typed, be it "-2", "abc" or empty. Stepping up starts from the leading number, or from 0
    // without one, so "abc" becomes "1". A unit is lost on the way: "3 M" steps to "2" or "4".
    const struct {
        const char* age;
        const char* down;
        const char* up;
    } cases[] = {{"2.5", "1.5", "3.5"}, {"12", "11", "13"},  {"3 M", "2", "4"}, {"0", "0", "1"},
                 {"abc", "abc", "1"},   {"0.5", "0", "1.5"}, {"", "", "1"},     {"-2", "-2", "-1"}};
    for (const auto& c : cases) {
        EXPECT_EQ(steppedAge(c.age, false), c.down) << c.age;
        EXPECT_EQ(steppedAge(c.age, true), c.up) << c.age;
    }
}

TEST(ConfinementRecord, ThreeLetterCodesAndTheArgumentOrder) {
    // Each place has one letter for set and another for not set, and these differ between the
    // tables, so a code must be read with the table that wrote it.
    EXPECT_EQ(threeLetterCode({true, true, true}, kNewbornLetters), "ENH");
    EXPECT_EQ(threeLetterCode({false, false, false}, kNewbornLetters), "ABC");
    EXPECT_EQ(threeLetterCode({true, false, true}, kPaidByLetters), "MBO");
    EXPECT_EQ(readThreeLetterCode("AHC", kPaidByLetters), (std::array<bool, 3>{false, true, false}));
    ConfinementRecord r;
    r.IdNum = "1001";
    r.PatientDisposition = QLatin1Char('T');
    // One flag is set in each array, so an argument added or moved in toParams shifts the "1" away
    // from the position checked below.
    r.procedures[7] = true;
    r.essentialNewborn[8] = true;
    r.newbornCare = {false, true, false};
    const db::Params p = r.toParams();
    // The save takes 45 arguments in a fixed order, one more than the 44 columns that are read
    // back, so the two lists cannot be matched index by index.
    ASSERT_EQ(p.size(), 45u);
    EXPECT_EQ(p[5].toText(), "T");
    EXPECT_EQ(p[14].toText(), "1");  // simple debridement, the eighth procedure
    EXPECT_EQ(p[41].toText(), "1");  // hepatitis B, the ninth newborn step
    EXPECT_EQ(p[43].toText(), "ANC");
    EXPECT_EQ(confinementColumns().size(), 44);
}

}  // namespace

// Where a visit's discharge starts: the claim's own, where it is a real one on or after the
// admission; else the hospital's recorded one, on the admission's day unless it fell later; else
// the admission itself. Never before the admission, never the picker's blank midnight.
TEST(EntryRules, AVisitsDischargeStartsNeverBeforeItsAdmission) {
    // The odd seconds matter: where the admission is the fallback it must come back to the second,
    // not rounded to the minute.
    const QDateTime admitted(QDate(2024, 2, 10), QTime(16, 39, 39));
    const QDateTime none;
    // The comparison uses date and time together. On the admission's day, 18:00 stands, but
    // midnight and 09:00 fall before 16:39:39 and are passed over. 01:30 on the next day stands
    // although its clock time is earlier. When the claim's own time is refused, the hospital's is
    // tried before the admission, as the case with 20:00 shows.
    const struct {
        const char* claim;
        QDateTime hospital;
        QDateTime starts;
    } cases[] = {
        {"02/10/2024 18:00:00", none, QDateTime(QDate(2024, 2, 10), QTime(18, 0))},
        {"01/01/1900", none, admitted},
        {"", none, admitted},
        {"01/01/1900", QDateTime(QDate(2024, 2, 10), QTime(19, 5)),
         QDateTime(QDate(2024, 2, 10), QTime(19, 5))},
        {"", QDateTime(QDate(2024, 2, 11), QTime(1, 30)), QDateTime(QDate(2024, 2, 11), QTime(1, 30))},
        // A discharge stored or recorded before the admission is none.
        {"02/10/2024 00:00:00", none, admitted},
        {"02/10/2024 00:00:00", QDateTime(QDate(2024, 2, 10), QTime(20, 0)),
         QDateTime(QDate(2024, 2, 10), QTime(20, 0))},
        {"", QDateTime(QDate(2024, 2, 10), QTime(9, 0)), admitted},
        {"", QDateTime(QDate(1900, 1, 1), QTime(0, 0)), admitted},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shared::visitDischarge(readDateTime(QString::fromLatin1(c.claim)), c.hospital, admitted),
                  c.starts)
            << c.claim << " / " << c.hospital.toString(Qt::ISODate).toStdString();
}
