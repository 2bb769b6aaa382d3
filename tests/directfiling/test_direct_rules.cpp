#include <QDate>

#include "directfiling/direct_rules.h"
#include "shared/BillingLookups.h"
#include "shared/Money.h"
#include "platform/db/TransmittalCategory.h"
#include "entry/common/OptionCodes.h"
#include <gtest/gtest.h>

using namespace directfiling;

namespace {
QDate d(int m, int day, int y = 2024) { return QDate(y, m, day); }
}  // namespace

TEST(DirectRules, TreatmentDatesJoinInListOrderWithTheYearOnTheLast) {
    EXPECT_EQ(treatmentDatesText({}), "");
    EXPECT_EQ(treatmentDatesText({d(3, 5)}), "03/05/2024");
    EXPECT_EQ(treatmentDatesText({d(3, 5), d(3, 12)}), "03/05 & 03/12/2024");
    EXPECT_EQ(treatmentDatesText({d(3, 5), d(3, 12), d(3, 19)}), "03/05, 03/12 & 03/19/2024");
    EXPECT_EQ(treatmentDatesText({d(3, 5), d(3, 5)}), "03/05 & 03/05/2024");
    EXPECT_EQ(treatmentDatesText({d(12, 30, 2023), d(1, 2)}), "12/30 & 01/02/2024");
}

TEST(DirectRules, Form2TypeByStockAndTbDots) {
    struct Case {
        bool preprinted, tbDots, isPreprinted;
        int type;
    };
    for (const Case c : {Case{true, true, true, 8}, Case{true, false, true, 4}, Case{false, true, false, 7},
                         Case{false, false, false, 3}}) {
        const Form2Choice f = form2Choice(c.preprinted, c.tbDots);
        EXPECT_EQ(f.isPreprinted, c.isPreprinted);
        EXPECT_EQ(f.formType, c.type);
    }
}

TEST(DirectRules, WaiverKindsAndTheirTransactionDate) {
    EXPECT_EQ(waiverKindInfo(waiverKindOf(0)).code, "CO");
    EXPECT_EQ(waiverKindInfo(waiverKindOf(1)).code, "CH");
    EXPECT_EQ(waiverKindInfo(waiverKindOf(2)).reportType, 3);
    EXPECT_EQ(waiverKindInfo(waiverKindOf(3)).code, "OPD");
    EXPECT_EQ(waiverKindInfo(waiverKindOf(-1)).code, "OPD");
    EXPECT_FALSE(waiverKindInfo(WaiverKind::Confinement).showsDates);
    EXPECT_FALSE(waiverKindInfo(WaiverKind::Capd).showsExaminations);
    EXPECT_TRUE(waiverKindInfo(WaiverKind::OtherOpd).showsExaminations);

    const QList<QDate> list{d(3, 5), d(3, 12), d(3, 19)};
    EXPECT_EQ(waiverTransDate(WaiverKind::Confinement, d(3, 1), d(3, 4), list), "03/01/2024 - 03/04/2024");
    EXPECT_EQ(waiverTransDate(WaiverKind::Confinement, d(3, 1), QDate(), list), "03/01/2024");  // still confined
    EXPECT_EQ(waiverTransDate(WaiverKind::Chemotherapy, d(3, 1), d(3, 4), list), "03/05, 03/12 & 03/19/2024");
    EXPECT_EQ(waiverTransDate(WaiverKind::Capd, d(3, 1), d(3, 4), {}), "");
}

TEST(DirectRules, TransmittalCategoryFrameAndCode) {
    const CategoryFrame sss = categoryFrame("SSS", "SSS");
    EXPECT_TRUE(sss.visible);
    EXPECT_EQ(sss.caption, "SSS - Transmittal Category");
    EXPECT_EQ(sss.thirdCaption, "Self Employed");
    EXPECT_EQ(categoryFrame("GSIS", "GSIS").thirdCaption, "Indigent");
    EXPECT_FALSE(categoryFrame("OWWA", "OWWA").visible);
    EXPECT_FALSE(categoryFrame(" SSS", " SSS").visible);  // the list's text is compared untrimmed

    struct Case {
        int option;
        const char* type;
        const char* code;
    };
    for (const Case c :
         {Case{0, "OWWA", "E"}, Case{1, "SSS", "P"}, Case{2, "SSS", "S"}, Case{2, "GSIS", "I"},
          Case{2, " GSIS ", "I"}, Case{2, "OWWA", ""}, Case{-1, "SSS", "S"}, Case{-1, "NHIP", ""}})
        EXPECT_EQ(db::transmittalCategoryCode(c.option, c.type), c.code) << c.option << c.type;
}

// The category a claim is in, as its window shows it and every transmittal selects it: a blank or
// unknown letter is Employed for an SSS or GSIS member; the third option follows the member type;
// any other member type is in no category whatever its letter.
TEST(DirectRules, ATransmittalCategoryIsReadAsItsWindowShowsIt) {
    struct Case {
        const char* type;
        const char* stored;
        int option;
        const char* category;
    };
    for (const Case c : {Case{"SSS", "", 0, "E"}, Case{"GSIS", "", 0, "E"}, Case{"SSS", "X", 0, "E"},
                         Case{"SSS", "E", 0, "E"}, Case{"GSIS", "P", 1, "P"}, Case{"SSS", "I", 2, "S"},
                         Case{"GSIS", "S", 2, "I"}, Case{" SSS ", " P ", 1, "P"}, Case{"OWWA", "E", 0, ""},
                         Case{"OWWA", "", 0, ""}}) {
        EXPECT_EQ(db::transmittalCategoryOption(c.stored), c.option) << c.type << "/" << c.stored;
        EXPECT_EQ(db::transmittalCategory(c.type, c.stored), c.category) << c.type << "/" << c.stored;
    }
    // In SQL the claim's member-type code names its type as the windows' list does.
    EXPECT_EQ(db::categoryMemberTypeName(" 1 "), "SSS");
    EXPECT_EQ(db::categoryMemberTypeName("2"), "GSIS");
    EXPECT_EQ(db::categoryMemberTypeName("3"), "");
}

TEST(DirectRules, DaysIgnoreTheTimeOfDay) {
    EXPECT_EQ(daysBetween(d(3, 1), d(3, 1)), 0);
    EXPECT_EQ(daysBetween(d(3, 1), d(3, 2)), 1);
    EXPECT_EQ(daysBetween(d(12, 31, 2023), d(1, 1)), 1);
    EXPECT_EQ(daysBetween(d(3, 5), d(3, 1)), -4);
}

TEST(DirectRules, DoctorRowsByKind) {
    EXPECT_EQ(doctorRows(DirectDoctorKind::Physician), (QList<int>{1, 4}));
    EXPECT_EQ(doctorRows(DirectDoctorKind::Surgeon), (QList<int>{2, 5, 7, 9}));
    EXPECT_EQ(doctorRows(DirectDoctorKind::Anesthesiologist), (QList<int>{3, 6, 8, 10}));
    EXPECT_EQ(doctorRow(DirectDoctorKind::Physician, 3), 0);
    EXPECT_EQ(doctorRow(DirectDoctorKind::Surgeon, 5), 0);
    EXPECT_EQ(doctorRow(DirectDoctorKind::Anesthesiologist, 4), 10);
}

TEST(DirectRules, MemberTypePositionFallsBackToTheFirst) {
    struct Case {
        const char* text;
        int index;
    };
    for (const Case c : {Case{"0", 0}, Case{"", 0}, Case{"X", 0}, Case{"3", 2}, Case{"9", 0}, Case{"4", 3}})
        EXPECT_EQ(memberTypeIndex(c.text, 4), c.index) << c.text;
}

TEST(OptionCodes, RelationshipAndCase) {
    EXPECT_EQ(entry::codes::relationshipOption(""), 0);
    EXPECT_EQ(entry::codes::relationshipOption("P"), 3);
    EXPECT_EQ(entry::codes::relationshipOption("M"), -1);
    EXPECT_EQ(entry::codes::relationshipName("S"), "Spouse");
    EXPECT_EQ(entry::codes::relationshipName(""), "");
    EXPECT_EQ(entry::codes::relationshipCode(2), "C");
    EXPECT_EQ(entry::codes::caseOption("I"), 1);
    EXPECT_EQ(entry::codes::caseOption("X"), -1);
    // The case as it may be stored: in lower case or with blanks, as the computation's check reads it.
    EXPECT_EQ(entry::codes::caseOption("c"), 2);
    EXPECT_EQ(entry::codes::caseOption(" b "), 1);
    EXPECT_EQ(entry::codes::caseOption("i"), 1);
    EXPECT_EQ(entry::codes::caseLetter("O"), "A");
    EXPECT_EQ(entry::codes::caseLetter("Z"), "");
    EXPECT_EQ(entry::codes::caseCode(3), "D");
}

// A save that raises a refunded claim is refused only where the refund would be left above what the
// insurer then paid over the claim (the QEL claim of 8,141.53 paid 8,641.53, 500.00 refunded).
TEST(DirectRules, ARaiseIsRefusedOnlyWhereItLeavesTheRefundAbovePaidOver) {
    const auto m = [](double p) { return shared::Money::fromPesos(p).centavos(); };
    const struct {
        double asked, asks, paid, refunded;
        bool refused;
    } cases[] = {
        {8141.53, 8641.53, 8641.53, 500, true},    // raised by the refund: nothing is over-paid
        {8141.53, 8141.54, 8641.53, 500, true},    // a centavo is enough
        {8141.53, 8141.53, 8641.53, 500, false},   // untouched
        {8141.53, 7000.00, 8641.53, 500, false},   // lowered: more is paid over
        {8141.53, 8641.53, 8641.53, 0, false},     // nothing refunded
        {8141.53, 8241.53, 8641.53, 400, false},   // the refund still fits
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.asks << " refunded " << k.refunded);
        EXPECT_EQ(shared::RaisedClaimRefundRefusal(m(k.asked), m(k.asks), m(k.paid), m(k.refunded)).isEmpty(),
                  !k.refused);
    }
}
