#include "computation/ComputationRules.h"
#include "computation/OutPatientSave.h"
#include <gtest/gtest.h>

using namespace computation;

TEST(OutPatientRules, FeeCapsTakeOnlyTheExactSurgeonAndAnaesthetistTags) {
    struct Case {
        const char* site;
        double fee;
        std::vector<FeeRow> rows;
        std::vector<QString> medicare;
    };
    const Case cases[] = {
        // No fee billed: the cap or what is left of the pool, whatever the cell held.
        {"",
         10000,
         {{"S", "DR A", "0", "99"}, {"A", "DR B", "", ""}, {"S2", "DR C", "0", "7"}},
         {"10000.00", "3000.00", "7"}},
        {"", 20000, {{"S", "DR A", "", ""}, {"A", "DR B", "", ""}}, {"16000.00", "5000.00"}},
        // A fee at or above the cap takes the cap and uses up the pool, below it the fee itself.
        {"QEL", 10000, {{"S", "DR A", "12000", "500"}, {"A", "DR B", "1000", ""}}, {"10000.00", "1000"}},
        // The site that keeps its own fees leaves a capped row as it is; without an RUV F is 0.
        {"FENQAT", 10000, {{"S", "DR A", "12000", "500"}, {"A", "DR B", "", ""}}, {"500", "3000.00"}},
        {"", 0, {{"S", "DR A", "", ""}, {"A", "DR B", "", "800"}}, {"0.00", "0.00"}},
        // The site that skips the caps skips only the rows with a fee.
        {"QOR", 10000, {{"S", "DR A", "12000", "500"}, {"A", "DR B", "", ""}}, {"500", "3000.00"}},
    };
    for (const Case& c : cases) {
        std::vector<FeeRow> rows = c.rows;
        applyOutPatientRuvFeeCaps(rows, c.fee, QString::fromLatin1(c.site));
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].medicare, c.medicare[i]) << c.site << " " << c.fee << " row " << i;
    }
}

// The out-patient windows cap the loaded fees each time they come up, so caps run over the fees
// they wrote must give the same fees: a row held above what is left of its pool (a claim stored
// with a kind on two rows, or a fee typed above the pool) still pays its share out of the pool.
TEST(OutPatientRules, CappingTheCappedFeesAgainChangesNothing) {
    struct Case {
        const char* name;
        const char* site;
        std::vector<FeeRow> rows;
    };
    const std::vector<Case> cases = {
        {"two surgeons overdraw the pool",
         "",
         {{"S", "DR A", "12000", ""}, {"S", "DR B", "12000", ""}, {"S", "DR C", "", ""}}},
        {"a fee typed above the pool",
         "",
         {{"S", "DR A", "9000", "17000"}, {"S", "DR B", "3000", ""}, {"S", "DR C", "", ""}}},
        {"two anaesthetists",
         "",
         {{"A", "DR A", "4000", ""}, {"A", "DR B", "4000", ""}, {"A", "DR C", "", ""}}},
        {"the site that keeps its own fees",
         "FENQAT",
         {{"S", "DR A", "12000", "9000"}, {"S", "DR B", "12000", "8000"}, {"S", "DR C", "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FeeRow> once = c.rows;
        applyOutPatientRuvFeeCaps(once, 10000, QString::fromLatin1(c.site));
        std::vector<FeeRow> twice = once;
        applyOutPatientRuvFeeCaps(twice, 10000, QString::fromLatin1(c.site));
        for (std::size_t k = 0; k < once.size(); ++k)
            EXPECT_EQ(twice[k].medicare.toStdString(), once[k].medicare.toStdString()) << "row " << k + 1;
    }
    // The surgeon without a fee after two that overdrew the pool gets nothing, at every run.
    std::vector<FeeRow> rows = cases[0].rows;
    for (int run = 0; run < 2; ++run) applyOutPatientRuvFeeCaps(rows, 10000, QString());
    EXPECT_EQ(rows[1].medicare.toStdString(), "10000.00");
    EXPECT_EQ(rows[2].medicare.toStdString(), "0.00");
}

TEST(OutPatientRules, DoctorTagsFollowTheOutPatientMenu) {
    const std::vector<QString> tags{"P", "", "A", "RT"};
    auto decide = [&](const QString& item, int row) {
        return decideOutPatientTag(item, tags[row - 1],
                                   [&](const QString& t) { return isDoctorTypeTagged(tags, t, row); });
    };
    EXPECT_EQ(decide("P", 2).message, "This item is already tag!");
    EXPECT_EQ(decide("A", 2).message, "This item is already tag!");
    EXPECT_EQ(decide("RT", 2).message, "This item is already tagged!");
    EXPECT_TRUE(decide("P2", 2).accepted);
    EXPECT_EQ(decide("P2", 1).message, "Physician is still available!");  // the first physician's row
    EXPECT_EQ(decide("A2", 3).message, "Anesthesiologist is still available!");
    EXPECT_EQ(decide("S2", 2).message, "Surgeon is still available!");  // no surgeon yet
    EXPECT_TRUE(decide("", 1).accepted);
    EXPECT_EQ(outPatientDoctorMenuItems().size(), 15u);
}

TEST(OutPatientRules, HospitalShareSpreadsOverTheThreeRows) {
    struct Case {
        std::vector<double> bills;
        double share;
        std::vector<QString> parts;
    };
    const Case cases[] = {
        {{30, 20, 10}, 45, {"22.50", "14.85", "7.65"}},  // whole-percent ratios already add up
        {{123.45, 78.90, 10.01}, 150, {"87.00", "55.50", "7.50"}},
        {{100, 100, 100}, 100, {"33.33", "33.33", "33.34"}},  // never exact: the last row takes the centavo
        {{1, 1, 1}, 500, {"1.00", "1.00", "1.00"}},           // above the bill: each row its bill
    };
    for (const Case& c : cases) {
        const SpreadResult r = spreadProportionally(c.bills, c.share, SpreadForm::HospitalShare);
        EXPECT_EQ(r.medicare, c.parts) << c.share;
    }
}

TEST(OutPatientRules, HospitalClaimCode) {
    EXPECT_EQ(outPatientClaimCode(true, true, true), 2);    // late, and the hospital allows it
    EXPECT_EQ(outPatientClaimCode(true, false, true), 1);   // the late box counts only when allowed
    EXPECT_EQ(outPatientClaimCode(false, true, false), 2);  // not a hospital claim
}
