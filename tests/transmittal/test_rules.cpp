/*
 * Checks the transmittal rules as plain functions, without a window or a database. Each test
 * builds a kind, a counter row or a list of claim numbers by hand, passes it to a rule and
 * compares the result, mostly from a table of cases. Number drawing has two ways of giving
 * nothing: with an error text for a counter that cannot be used, and without one when no counter
 * applies.
 */
#include "transmittal/TransmittalRules.h"
#include <gtest/gtest.h>

using namespace transmittal;

namespace {

// Leaves the other fields at their defaults, so a test sees the effect of the site alone until it
// sets more.
TransmittalKind kindAt(const QString& site) {
    TransmittalKind k;
    k.site = site;
    return k;
}

// Each counter holds a different number, so the number drawn already tells which column it came
// from: 7 is the refiled counter, 30 and 40 the FFS pair, 50 and 60 the case-rate pair. Keep them
// distinct when adding one.
CounterRow counters(const db::Value& transNum, const db::Value& refiledNum = QStringLiteral("7")) {
    CounterRow row;
    row.Sequence = QStringLiteral("14");
    row.YearNow = QStringLiteral("2017");
    row.TransNum = transNum;
    row.RefiledNum = refiledNum;
    row.TransNumFFS = QStringLiteral("30");
    row.RefiledNumFFS = QStringLiteral("40");
    row.TransNumCaseRate = QStringLiteral("50");
    row.RefiledNumCaseRate = QStringLiteral("60");
    return row;
}

}  // namespace

TEST(TransmittalKindValues, PatientTypeAndBatchLetters) {
    // The type is the patient option plus one, and no selection (-1) counts as type 1. Direct
    // filing outranks the batch option: batch 2 reads R, but D once direct is set. Batch option 0
    // shows the two letters parting: patient option 1 gives H for both, while options 3 and -1
    // give O for the generation.
    struct Case {
        int patient, batch;
        bool direct;
        int type;
        const char* letter;
        const char* generationLetter;
    } cases[] = {
        {0, -1, false, 1, "O", "O"}, {1, 0, false, 2, "H", "H"}, {2, 1, false, 3, "C", "C"},
        {0, 2, false, 1, "R", "R"},  {0, 4, false, 1, "T", "T"}, {0, 3, false, 1, "O", "O"},
        {0, 2, true, 1, "D", "D"},   {3, 0, false, 4, "H", "O"}, {3, 0, true, 4, "D", "O"},
        {-1, 0, false, 1, "H", "O"},
    };
    for (const Case& c : cases) {
        TransmittalKind k;
        k.patientOption = c.patient;
        k.batchOption = c.batch;
        k.direct = c.direct;
        EXPECT_EQ(patientType(k), c.type) << c.patient;
        EXPECT_EQ(batchTypeLetter(k), QString(c.letter)) << c.patient << " " << c.batch;
        EXPECT_EQ(generationBatchLetter(k), QString(c.generationLetter)) << c.patient << " " << c.batch;
    }
}

TEST(TransmittalKindValues, MemberSubTypeBySiteTypeAndOption) {
    struct Case {
        const char* site;
        const char* type;
        int option;
        const char* letter;
    } cases[] = {{"QEL", "SSS", 0, "E"},   {"QEL", "SSS", 1, "P"}, {"QEL", "SSS", 2, "S"},
                 {"QEL", "GSIS ", 2, "I"}, {"QEL", "OWWA", 0, ""}, {"ZURB", "SSS", 0, ""},
                 {"YEV", "GSIS", 2, ""},   {"", "SSS", -1, ""}};
    for (const Case& c : cases) {
        TransmittalKind k = kindAt(c.site);
        k.typeText = c.type;
        k.subTypeOption = c.option;
        EXPECT_EQ(memberSubType(k), QString(c.letter)) << c.site << " " << c.type << " " << c.option;
    }
}

TEST(TransmittalNumbering, DefaultRuleGivesTheStoredNumberAndAdvancesItsCounter) {
    // The kind is left at its defaults, with no site, so this is the rule that applies where no
    // site rule takes over.
    TransmittalKind k;
    QString error;
    auto draw = drawNumber(k, counters(QStringLiteral("125")), 2014, &error);
    ASSERT_TRUE(draw);
    EXPECT_EQ(draw->number, "125");
    EXPECT_EQ(draw->column, "TransNum");
    EXPECT_EQ(draw->advancedTo, "126");
    // Leading zeros are kept in the number and dropped from the counter.
    draw = drawNumber(k, counters(QStringLiteral("0012")), 2014, &error);
    EXPECT_EQ(draw->number, "0012");
    EXPECT_EQ(draw->advancedTo, "13");
    // The same row now yields 7 instead of 125: the flag switches the column that is read and the
    // one to be advanced, and the two must stay the same column.
    k.refiled = true;
    draw = drawNumber(k, counters(QStringLiteral("125")), 2014, &error);
    EXPECT_EQ(draw->number, "7");
    EXPECT_EQ(draw->column, "RefiledNum");
    EXPECT_EQ(draw->advancedTo, "8");
    // Checked once after all three draws, since a successful draw must leave the error text empty.
    EXPECT_TRUE(error.isEmpty());
}

TEST(TransmittalNumbering, DorqaNumbersByTheServerYearAndRunsTheSequenceOn) {
    TransmittalKind k = kindAt("DORQA");
    QString error;
    auto same = drawNumber(k, counters(QStringLiteral("1")), 2017, &error);
    // The stored sequence is the last one used, so 14 is raised first and 15 is both printed and
    // stored. The default rule works the other way: it prints the stored number and stores the
    // next one.
    EXPECT_EQ(same->number, "2017-15");
    EXPECT_EQ(same->column, "Sequence");
    EXPECT_EQ(same->advancedTo, "15");
    // The row already holds 2017, the server's year, so there is no new year to write back.
    EXPECT_FALSE(same->yearNow);
    // Two years later the number carries the server's year, not the stored year plus one.
    auto later = drawNumber(k, counters(QStringLiteral("1")), 2019, &error);
    EXPECT_EQ(later->number, "2019-15");
    EXPECT_EQ(later->yearNow, QString("2019"));
    // The sequence does not start again with a new year: 14 still leads to 15.
    EXPECT_EQ(later->advancedTo, "15");
}

TEST(TransmittalNumbering, VoqtRevisedCountsFeeForServiceAndCaseRateApart) {
    TransmittalKind k = kindAt("VOQT-Revised");
    QString error;
    // With no transaction type chosen no counter fits, so there is no number and the error stays
    // empty. A caller must therefore test the draw itself, not just the error text.
    EXPECT_FALSE(drawNumber(k, counters(QStringLiteral("1")), 2014, &error));
    EXPECT_TRUE(error.isEmpty());
    struct Case {
        int transType;
        bool refiled;
        const char* column;
        const char* number;
    } cases[] = {{1, false, "TransNumFFS", "30"},
                 {1, true, "RefiledNumFFS", "40"},
                 {2, false, "TransNumCaseRate", "50"},
                 {2, true, "RefiledNumCaseRate", "60"}};
    // The kind is reused from row to row, so both fields that choose the column are set each time.
    for (const Case& c : cases) {
        k.transType = c.transType;
        k.refiled = c.refiled;
        const auto draw = drawNumber(k, counters(QStringLiteral("1")), 2014, &error);
        ASSERT_TRUE(draw);
        EXPECT_EQ(draw->column, QString(c.column));
        EXPECT_EQ(draw->number, QString(c.number));
    }
}

TEST(TransmittalNumbering, AnUnusableCounterIsNamedAndGivesNoNumber) {
    // A null, a text that is not a number and an empty text are all refused; none of them is read
    // as zero.
    for (const db::Value& bad :
         {db::Value(), db::Value(QStringLiteral("A12")), db::Value(QStringLiteral(""))}) {
        QString error;
        EXPECT_FALSE(drawNumber(TransmittalKind{}, counters(bad), 2014, &error));
        // The message carries table and column, so that whoever reads it knows which stored value
        // to correct.
        EXPECT_TRUE(error.contains("tbMedIndexNumber.TransNum")) << error.toStdString();
    }
}

TEST(TransmittalLetter, CountAndCaption) {
    // Four entries are not blank: two plain numbers and two that end in a letter. Option 0
    // therefore counts 4 and options 1 and 2 count 2 each, and the blank entry is counted nowhere.
    const QStringList ids{"1001", "2001B", "", "1002", "3001D"};
    EXPECT_EQ(letterCount(0, ids), 4);
    EXPECT_EQ(letterCount(1, ids), 2);
    EXPECT_EQ(letterCount(2, ids), 2);
    EXPECT_EQ(letterCount(3, ids), 4);  // "&Case Rate" counts every listed claim
    EXPECT_EQ(captionName(false, "123456B"), "OUTPATIENT");
    // The flag wins over the claim number: the same number ending in B would otherwise give the
    // outpatient caption.
    EXPECT_EQ(captionName(true, "123456B"), "Outright Deduction");
    EXPECT_EQ(captionName(false, "123456"), "");
}

TEST(TransmittalLists, ListModeAfterAnAddition) {
    using O = ListChoice::Option;
    // The all-case-rate flag leads to mode 3 even for a package and case type that otherwise give
    // mode 0. Without it, package 1 gives mode 1 whatever the case type, as the last row shows
    // with type 1, while package 12 goes by the case type, or to mode 2 when the first field is
    // true.
    struct Case {
        bool before;
        const char* package;
        const char* caseType;
        bool allCaseRate;
        int mode;
        O option;
    } cases[] = {{true, "1", "0", false, 1, O::FeeForService}, {true, "12", "1", false, 2, O::CaseRate},
                 {false, "12", "1", false, 0, O::Medical},     {false, "12", "2", false, 1, O::Procedural},
                 {false, "1", "0", false, 1, O::Procedural},   {false, "12", "1", true, 3, O::AllCaseRate},
                 {false, "1", "1", false, 1, O::Procedural}};
    for (const Case& c : cases) {
        const ListChoice choice = listAfterAdd(c.before, c.package, c.caseType, c.allCaseRate);
        EXPECT_EQ(choice.mode, c.mode);
        EXPECT_EQ(choice.option, c.option);
    }
}

TEST(TransmittalLists, EveryWorkListHasACondition) {
    // Where ZURB's rule and the fee-for-service views leave a list open, it lists as the case-rate
    // list of its mode does: medical claims in mode 0, every waiting claim in mode 3.
    struct Case {
        const char* site;
        int mode;
        int type;
        bool transTypeView;
        const char* head;
    } cases[] = {
        {"ZURB", 0, 1, false, "ifnull(Casetype, '1') = '1'"},
        {"ZURB", 3, 1, false, "1 = 1"},
        {"", 0, 1, true, "ifnull(Casetype, '1') = '1'"},
        {"ZURB", 0, 1, true, "ifnull(Casetype, '1') = '1'"},
        {"", 3, 1, true, "1 = 1"},
        {"", 1, 1, true, "upper(trim(CAST(ifnull(PackageID, 1) AS TEXT))) IN ('0', '1', '', 'NONE')"}};
    // Just the start of the condition is compared, because a site may append terms of its own
    // after it.
    for (const Case& c : cases)
        EXPECT_TRUE(workListCondition(c.site, c.mode, c.type, c.transTypeView).startsWith(c.head))
            << c.site << " " << c.mode << " " << c.transTypeView;
    // With type 3 the same site and mode list the claims without a package instead of the medical
    // ones.
    EXPECT_TRUE(workListCondition("ZURB", 0, 3, false)
                    .startsWith("upper(trim(CAST(ifnull(PackageID, 1) AS TEXT))) IN ('0', '1', '', 'NONE')"));
    // The hemodialysis exclusion is joined on at the end and has to apply to the whole condition
    // before it.
    EXPECT_TRUE(workListCondition("ZURB", 0, 1, false).endsWith("AND ishemo = 0"));
    EXPECT_TRUE(workListCondition("", 0, 1, false).startsWith("ifnull(Casetype, '1') = '1'"));
    // Mode 2 is the exact opposite of mode 1: the same expression with NOT IN. A null package is
    // read as 1 and so falls in mode 1, which leaves no claim outside both.
    EXPECT_TRUE(
        workListCondition("", 2, 1, true)
            .startsWith("upper(trim(CAST(ifnull(PackageID, 1) AS TEXT))) NOT IN ('0', '1', '', 'NONE')"));
}

TEST(TransmittalQualityObjective, MonthsRunAcrossYears) {
    // Formats the dates so that a failure prints readable months. Each result is the first day of
    // a month, whatever day the period starts on.
    const auto months = [](QDate a, QDate b) {
        QStringList out;
        for (const QDate& d : qualityObjectiveMonths(a, b)) out << d.toString("MM/dd/yyyy");
        return out;
    };
    EXPECT_EQ(months(QDate(2013, 3, 15), QDate(2013, 5, 2)),
              (QStringList{"03/01/2013", "04/01/2013", "05/01/2013"}));
    // The end day lies before the start day, yet the month is still listed: months are compared,
    // not days.
    EXPECT_EQ(months(QDate(2013, 3, 31), QDate(2013, 3, 1)), (QStringList{"03/01/2013"}));
    EXPECT_EQ(months(QDate(2013, 11, 1), QDate(2014, 2, 1)),
              (QStringList{"11/01/2013", "12/01/2013", "01/01/2014", "02/01/2014"}));
    EXPECT_EQ(months(QDate(2013, 1, 1), QDate(2014, 12, 1)).size(), 24);
    // Here the periods are one day apart but the end falls in an earlier month, so the list is
    // empty.
    EXPECT_TRUE(months(QDate(2014, 5, 1), QDate(2014, 4, 30)).isEmpty());
}
