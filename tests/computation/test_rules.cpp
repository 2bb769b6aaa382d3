#include "computation/ComputationRules.h"
#include "shared/LeadingNumber.h"
#include <gtest/gtest.h>

using namespace computation;

namespace {

std::vector<ChargeRow> fourRows(const QStringList& bills, const QStringList& eligible) {
    std::vector<ChargeRow> rows;
    for (int i = 0; i < 4; ++i) rows.push_back({i + 1, bills[i], QString(), QString(), eligible[i]});
    return rows;
}

CeilingParams ordinaryRates() {
    CeilingParams p;
    p.caseTypeChosen = true;
    p.band = 1;
    p.days = 4;
    p.roomRate = 150;
    p.drugRate = 300;
    p.otherRate = 400;
    p.orRatesCount = 4;
    p.orBandRate = 1000;
    return p;
}

}  // namespace

TEST(LeadingNumber, ReadsTheNumberATextStartsWith) {
    const std::vector<std::pair<QString, double>> cases{{"12.5 days", 12.5}, {" 1,200", 1}, {"", 0},
                                                        {"abc", 0},          {" 4 5", 45},  {"-3.5x", -3.5},
                                                        {"1e3", 1000},       {"7e", 7}};
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(shared::leadingNumber(text), value) << text.toStdString();
}

TEST(SaveValueForms, GridAmountsGoPlain) {
    EXPECT_EQ(plainAmount("950.50"), "950.5");
    EXPECT_EQ(plainAmount("0.00"), "0");
    EXPECT_EQ(plainAmount("1,200.00"), "1200");
    EXPECT_EQ(plainAmount(""), "0");
    EXPECT_EQ(plainAmount("12,345,678.25"), "12345678.25");
}

TEST(SaveValueForms, LogTextLateCodeAndOperationClass) {
    EXPECT_EQ(computedLogText(false, false, false, {}), "Computed!");
    EXPECT_EQ(computedLogText(true, true, false, {}), "Recompute without refreshing the Slashed Items!");
    EXPECT_EQ(computedLogText(true, true, true, {}), "Recompute with refreshing the Slashed Items!");
    EXPECT_EQ(computedLogText(true, false, true, "ANA CRUZ"),
              "Recompute from the last computation of ANA CRUZ!");
    EXPECT_EQ(lateSubmissionCode(true, true), "2");
    EXPECT_EQ(lateSubmissionCode(true, false), "1");
    EXPECT_EQ(operationClass(false, false, false), "");
    EXPECT_EQ(operationClass(true, true, false), "3");
    EXPECT_FALSE(accountIsNumber(""));
    EXPECT_FALSE(accountIsNumber("ACME-01"));
    EXPECT_TRUE(accountIsNumber(" 12345 "));
}

TEST(Ceilings, InsurerPaysTheLesserOfCeilingAndEligible) {
    auto rows = fourRows({"1000.00", "800.00", "900.00", "0.00"}, {"1,000.00", "250.00", "400.00", ""});
    applyCeilings(rows, ordinaryRates());
    EXPECT_EQ(rows[0].medicare, "600.00");  // 4 days x 150, below the eligible 1,000.00
    EXPECT_EQ(rows[1].medicare, "250.00");  // eligible below the 300 ceiling
    EXPECT_EQ(rows[2].medicare, "400.00");  // equal: the ceiling stays
    EXPECT_EQ(rows[3].medicare, "");        // no eligible amount leaves the cell empty
    EXPECT_EQ(rows[0].patient, "400.00");
    EXPECT_EQ(rows[1].patient, "550.00");
    EXPECT_EQ(rows[3].patient, "0.00");
}

TEST(Ceilings, EligibleWithSeparatorIsWrittenPlain) {
    auto rows = fourRows({"5000.00", "0", "0", "0"}, {"1,250.00", "", "", ""});
    auto p = ordinaryRates();
    p.days = 10;
    applyCeilings(rows, p);
    EXPECT_EQ(rows[0].medicare, "1250.00");
    EXPECT_EQ(rows[0].patient, "3750.00");
}

// The older windows keep the eligible text in rows 1 to 3, write row 4 plain and never leave the
// operating room's share empty, room and board alone included.
TEST(Ceilings, OlderWindowsKeepTheEligibleText) {
    auto p = ordinaryRates();
    p.keepActualText = true;
    p.days = 10;
    p.roomRate = 300;  // a ceiling of 3000 above the eligible 2,500.00
    auto rows = fourRows({"5,000.00", "800.00", "900.00", "4000.00"}, {"2,500.00", "", "400.00", "2,345.50"});
    p.orRatesCount = 1;
    p.orBandRate = 3000;
    applyCeilings(rows, p);
    EXPECT_EQ(rows[0].medicare, "2,500.00");
    EXPECT_EQ(rows[0].patient, "2500.00");  // the bill read whole, separators and all
    EXPECT_EQ(rows[1].medicare, "");        // an empty eligible amount counts 0
    EXPECT_EQ(rows[1].patient, "800.00");
    EXPECT_EQ(rows[3].medicare, "2345.50");

    auto roomOnly = fourRows({"1000", "800", "900", "500"}, {"2,000.00", "900", "900", "900"});
    p.roomOnly = true;
    applyCeilings(roomOnly, p);
    EXPECT_EQ(roomOnly[3].medicare, "0.00");
    EXPECT_EQ(roomOnly[3].patient, "");  // the rest of the row stays as it was
}

TEST(Ceilings, RoomOnlyTouchesRoomAndBoard) {
    auto rows = fourRows({"1000", "800", "900", "500"}, {"2,000.00", "900", "900", "900"});
    for (auto& r : rows) r.medicare = "11.00", r.patient = "22.00";
    auto p = ordinaryRates();
    p.roomOnly = true;
    applyCeilings(rows, p);
    EXPECT_EQ(rows[0].medicare, "600.00");
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(rows[i].medicare, "11.00");
        EXPECT_EQ(rows[i].patient, "22.00");
    }
}

TEST(Ceilings, OperatingRoomByBandOrRuvAndNoCaseType) {
    auto p = ordinaryRates();
    p.band = 3;
    QString askedBand;
    p.orRateByRuv = [&](const QString&, const QString& band) {
        askedBand = band;
        return QStringLiteral("2500");
    };
    auto rows = fourRows({"0", "0", "0", "9000"}, {"", "", "", "9,000.00"});
    applyCeilings(rows, p);
    EXPECT_EQ(rows[3].medicare, "1000.00");  // blank RUV: the band rate
    p.ruv = "45";
    applyCeilings(rows, p);
    EXPECT_EQ(rows[3].medicare, "2500.00");
    EXPECT_EQ(askedBand, "3");
    p.orRatesCount = 0;
    rows[3].medicare = "77.00";
    applyCeilings(rows, p);
    EXPECT_EQ(rows[3].medicare, "77.00");  // no operating-room rows: the cell keeps its text

    // No case type: no ceiling, but the cap and the patient share still follow.
    auto none = fourRows({"500", "0", "0", "0"}, {"100.00", "", "", ""});
    none[0].medicare = "300.00";
    CeilingParams empty;
    applyCeilings(none, empty);
    EXPECT_EQ(none[0].medicare, "100.00");
    EXPECT_EQ(none[0].patient, "400.00");
}

TEST(Caps, DrugsAndOthersHeldToRateAndEligible) {
    EXPECT_EQ(capToRate(400, 500, 300), 300.0);
    EXPECT_EQ(capToRate(300, 500, 400), 300.0);
    EXPECT_FALSE(capToRate(800, 500, 400).has_value());
    EXPECT_FALSE(capToRate(500, 500, 100).has_value());
    EXPECT_EQ(fixedBenefit(300, 250), 250.0);
    EXPECT_EQ(fixedBenefit(300, 900), 300.0);
}

// After a slashing a chosen or saved share without a rates figure (room and board, the O.R.) stays,
// held to the new eligible amount; a share of the rates, or a chosen share of nothing while nothing
// was eligible, is worked out again (no value). Drugs and others take the rates figure (the lower
// of ceiling and eligible amount) unless chosen in this opening, when they are held to it; a
// package's spread, chosen or saved, is held to what is eligible alone, never raised, and its 0
// stays 0.
TEST(Caps, AShareAfterSlashingIsHeldOrFollowsTheRates) {
    using S = ShareSource;
    const std::optional<double> none;
    const auto slashed = [](S source, double share, double before, double after,
                            std::optional<double> ratesShare = std::nullopt, bool package = false) {
        return SlashedShare{source, share, before, after, ratesShare, package};
    };
    struct Case {
        SlashedShare slashed;
        std::optional<double> held;
    };
    for (const Case& c : {
             // room and board and the O.R.
             Case{slashed(S::Chosen, 2000, 3000, 3000), 2000.0},
             Case{slashed(S::Chosen, 2000, 3000, 1500), 1500.0},
             Case{slashed(S::Saved, 2000, 3000, 1500), 1500.0},
             Case{slashed(S::Saved, 2000, 3000, 4000), 2000.0},
             Case{slashed(S::Chosen, 3500, 0, 4000), 3500.0},
             Case{slashed(S::Chosen, 0, 3000, 4000), 0.0},
             Case{slashed(S::Chosen, 0, 0, 4000), none},
             Case{slashed(S::Rates, 1200, 3000, 3000), none},
             Case{slashed(S::Chosen, 500, 1000, -200), 0.0},
             // drugs and others saved or worked out follow the rates, up or down
             Case{slashed(S::Saved, 1000, 1000, 1800, 1800.0), 1800.0},
             Case{slashed(S::Saved, 1000, 1000, 1800, 1500.0), 1500.0},
             Case{slashed(S::Saved, 1800, 1800, 1200, 1200.0), 1200.0},
             Case{slashed(S::Rates, 1000, 1000, 1800, 1800.0), 1800.0},
             // chosen in this opening: held to the lower of the eligible amount and the ceiling
             Case{slashed(S::Chosen, 700, 1000, 1800, 1800.0), 700.0},
             Case{slashed(S::Chosen, 1700, 2000, 1000, 1000.0), 1000.0},
             Case{slashed(S::Chosen, 1700, 2000, 1800, 1500.0), 1500.0},
             Case{slashed(S::Chosen, 0, 0, 1800, 1800.0), 1800.0},
             // a saved share below what is now eligible moves to the lower of ceiling and eligible
             Case{slashed(S::Saved, 700, 1000, 800, 800.0), 800.0},
             // a package's spread, chosen or saved, is held to the eligible amount alone (the
             // package, not the ceiling, fixed it), never raised; its share of nothing stays nothing
             Case{slashed(S::Saved, 1000, 1000, 1800, 1800.0, true), 1000.0},
             Case{slashed(S::Saved, 1000, 1000, 800, 800.0, true), 800.0},
             Case{slashed(S::Chosen, 3400, 4000, 4000, 3200.0, true), 3400.0},
             Case{slashed(S::Saved, 3400, 4000, 4000, 3200.0, true), 3400.0},
             Case{slashed(S::Chosen, 3400, 4000, 3300, 3200.0, true), 3300.0},
             Case{slashed(S::Saved, 3400, 4000, 3000, 3000.0, true), 3000.0},
             Case{slashed(S::Saved, 0, 0, 1800, 1800.0, true), 0.0},
             Case{slashed(S::Chosen, 0, 0, 1800, 1800.0, true), 0.0},
             Case{slashed(S::Saved, 0, 500, 1800, 1800.0, true), 0.0},
             Case{slashed(S::Rates, 1000, 1000, 1800, 1800.0, true), 1800.0},
         }) {
        const SlashedShare& s = c.slashed;
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(s.source) << " " << s.share << " " << s.eligibleBefore << " "
                     << s.eligibleAfter << " " << s.ratesShare.value_or(-1) << " " << s.package);
        EXPECT_EQ(heldShareAfterSlashing(s), c.held);
    }
}

TEST(Spread, EndsAfterOnePassWhenRatiosAreExact) {
    const auto r = spreadProportionally({200, 100, 60, 40}, 100, SpreadForm::HospitalShare);
    EXPECT_EQ(r.medicare, (std::vector<QString>{"50.00", "25.00", "15.00", "10.00"}));
    EXPECT_EQ(r.passes, 1);
}

TEST(Spread, EveryFormStopsAtPrecision22AndTheLastCentavoGoesToTheLastRowWithBillLeft) {
    for (SpreadForm form : {SpreadForm::HospitalShare, SpreadForm::AllocatedTotal}) {
        const auto r = spreadProportionally({100, 100, 100, 0}, 100, form);
        EXPECT_EQ(r.medicare, (std::vector<QString>{"33.33", "33.33", "33.34", "0.00"}));
        EXPECT_GE(r.precision, 22);
    }
}

TEST(Spread, PartsAddUpToTheShareExactlyAndStayWithinTheirBills) {
    struct Case {
        std::vector<double> bills;
        double share;
    };
    const Case cases[] = {
        {{10400.49, 18248.61, 4202.07, 6041.11}, 9500},  // the passes end a centavo above
        {{100, 100, 100, 0}, 100},                       // a centavo short
        {{0.01, 0.01, 0.01}, 0.02},
        {{33.33, 0, 66.67, 0.01}, 77.77},
        {{5600, 2358.17, 1052.9, 0}, 9009.06},
    };
    for (SpreadForm form : {SpreadForm::HospitalShare, SpreadForm::AllocatedTotal}) {
        for (const Case& c : cases) {
            const auto r = spreadProportionally(c.bills, c.share, form);
            std::int64_t sum = 0;
            for (std::size_t k = 0; k < c.bills.size(); ++k) {
                const std::int64_t part = std::llround(r.medicare[k].toDouble() * 100);
                EXPECT_LE(part, std::llround(c.bills[k] * 100)) << c.share << " row " << k;
                EXPECT_GE(part, 0);
                sum += part;
            }
            EXPECT_EQ(sum, std::llround(c.share * 100)) << c.share;
        }
    }
}

TEST(Spread, TargetAboveBillsGivesEveryRowItsBill) {
    for (SpreadForm form : {SpreadForm::HospitalShare, SpreadForm::AllocatedTotal}) {
        const auto r = spreadProportionally({100, 250.5, 80}, 99999, form);
        EXPECT_EQ(r.medicare, (std::vector<QString>{"100.00", "250.50", "80.00"}));
        // Thirds never add up exactly, yet the spread ends.
        const auto thirds = spreadProportionally({100, 100, 100}, 5000, form);
        EXPECT_TRUE(thirds.changed);
        // Parts that add up to the bills while one of them is above its own bill do not end it.
        EXPECT_EQ(spreadProportionally({5600, 2358.17, 1052.9, 0}, 9800, form).medicare,
                  (std::vector<QString>{"5600.00", "2358.17", "1052.90", "0.00"}));
        EXPECT_EQ(spreadProportionally({4500, 78.12, 650, 0}, 11200, form).medicare,
                  (std::vector<QString>{"4500.00", "78.12", "650.00", "0.00"}));
    }
}

TEST(Spread, NothingBilledLeavesTheColumn) {
    for (SpreadForm form : {SpreadForm::HospitalShare, SpreadForm::AllocatedTotal})
        EXPECT_FALSE(spreadProportionally({0, 0, 0}, 500, form).changed);
}

TEST(Spread, CategorySharesKeepTheirRowUpToItsBillAndTheRestGoesOn) {
    struct Case {
        std::vector<double> bills, own;
        double unplaced;
        std::vector<double> placed;
    };
    const Case cases[] = {
        // The procedure's own split fits: it stands as it is.
        {{3000, 2000, 1000, 4000}, {1000, 500, 0, 2000}, 0, {1000, 500, 0, 2000}},
        // The whole share on room and board: room takes its bill, the rest goes on in row order.
        {{3000, 2000, 1000, 4000}, {10500, 0, 0, 0}, 0, {3000, 2000, 1000, 4000}},
        {{3000, 2000, 1000, 4000}, {6000.55, 0, 0, 0}, 0, {3000, 2000, 1000, 0.55}},
        // A category without a row (out-patient room and board) fills the rows with bill left.
        {{2000, 1000, 4000}, {0, 0, 0}, 10500, {2000, 1000, 4000}},
        {{2000, 1000, 4000}, {0, 300, 0}, 2500, {2000, 800, 0}},
        // Nothing billed: nothing given.
        {{0, 0, 0}, {500, 0, 0}, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(placeCategoryShares(c.bills, c.own, c.unplaced), c.placed);
}

TEST(CaseRates, AllocationAndRepetition) {
    EXPECT_EQ(allocationAmount(8000, 0, 1000, 10000), 7000.0);
    EXPECT_EQ(allocationAmount(8000, 0, 1000, 5000), 4000.0);
    EXPECT_EQ(repetitionCount(""), 1);
    EXPECT_EQ(repetitionCount("0"), 1);
    EXPECT_EQ(repetitionCount("2"), 2);
}

// A case rate's professional-fee part goes to the doctors by their actual fees, none above his own
// fee and never more in all than the part; without any actual fee the doctors share it evenly.
TEST(CaseRateDoctorFees, SpreadByActualFeesNeverAboveThePart) {
    const struct {
        std::vector<double> actual;
        double part;
        std::vector<double> fees;
    } cases[] = {
        {{5000}, 2400, {2400}},                       // one surgeon takes the whole part
        {{5000}, 1500, {1500}},                       // a smaller case rate lowers it
        {{1000}, 2400, {1000}},                       // never above his own fee
        {{3000, 1000}, 2000, {1500, 500}},            // in proportion to the fees
        {{0, 0, 0}, 1000, {333.33, 333.33, 333.34}},  // nobody billed: evenly, to the centavo
        {{2000, 0}, 1500, {1500, 0}},                 // a doctor without a fee gets none of it
        {{2000, 1000}, 0, {0, 0}},                    // a case rate without a fee part
        {{}, 1500, {}},
    };
    for (const auto& c : cases) {
        const std::vector<double> fees = caseRateDoctorFees(c.actual, c.part);
        ASSERT_EQ(fees.size(), c.fees.size());
        for (std::size_t k = 0; k < fees.size(); ++k)
            EXPECT_NEAR(fees[k], c.fees[k], 0.001) << c.part << " " << k;
        EXPECT_FALSE(doctorFeesAboveFeePart(fees, c.part));
    }
    EXPECT_TRUE(doctorFeesAboveFeePart({1527.26, 6000}, 4500));
    EXPECT_FALSE(doctorFeesAboveFeePart({1500, 3000}, 4500));
    EXPECT_TRUE(doctorFeesAboveFeePart({1500, 3000.01}, 4500));
}

TEST(FeeCaps, SurgeonPoolRunsOut) {
    std::vector<FeeRow> rows{{"S", "DR A", "20000", "0"},
                             {"S2", "DR B", "20000", "0"},
                             {"S3", "DR C", "20000", "0"},
                             {"C", "DR D", "0", "0"}};
    applyRuvFeeCaps(rows, 10000, "HOBEX");
    EXPECT_EQ(rows[0].medicare, "10000.00");
    EXPECT_EQ(rows[1].medicare, "10000.00");
    EXPECT_EQ(rows[2].medicare, "0");  // the pool is used up
    EXPECT_EQ(rows[3].medicare, "0");  // cardiologists are not capped
}

// The older windows: anaesthetists with a fee are capped at the full fee and draw on the
// surgeons' pool; one without a fee takes 0.3 x F up to 5000.
TEST(FeeCaps, AnaesthetistsOnTheSurgeonsPool) {
    std::vector<FeeRow> rows{{"S", "DR A", "12000", "0"},
                             {"S2", "DR B", "4000", "0"},
                             {"A", "DR C", "0", "0"},
                             {"S3", "DR D", "0", "0"}};
    applyRuvFeeCaps(rows, 10000, "HOBEX", AnaesthetistPool::Surgeons);
    EXPECT_EQ(rows[0].medicare, "10000.00");
    EXPECT_EQ(rows[1].medicare, "4000");     // below F: its fee, 2000 left in the pool
    EXPECT_EQ(rows[2].medicare, "3000.00");  // 0.3 x F
    EXPECT_EQ(rows[3].medicare, "2000.00");  // what is left of the pool

    std::vector<FeeRow> withFee{{"A", "DR C", "12000", "0"}, {"S", "DR A", "0", "0"}};
    applyRuvFeeCaps(withFee, 10000, "HOBEX", AnaesthetistPool::Surgeons);
    EXPECT_EQ(withFee[0].medicare, "10000.00");  // the full fee, from the surgeons' pool
    EXPECT_EQ(withFee[1].medicare, "6000.00");

    std::vector<FeeRow> big{{"A", "DR C", "0", "0"}, {"A2", "DR E", "0", "0"}};
    applyRuvFeeCaps(big, 20000, "HOBEX", AnaesthetistPool::Surgeons);
    EXPECT_EQ(big[0].medicare, "5000.00");
    EXPECT_EQ(big[1].medicare, "5000.00");  // the 5000 is a limit, never drawn

    // The pool never goes below 0: a surgeon without a fee after it ran out gets 0.00.
    std::vector<FeeRow> out{{"S", "DR A", "9000", "0"}, {"S2", "DR B", "9000", "0"}, {"S3", "DR D", "", ""}};
    applyRuvFeeCaps(out, 10000, "HOBEX", AnaesthetistPool::Surgeons);
    EXPECT_EQ(out[1].medicare, "9000");
    EXPECT_EQ(out[2].medicare, "0.00");
}

// The windows cap the loaded fees each time they come up: caps run over the fees they wrote give
// the same fees, so an untouched save of a computation stores its fees as they were. A row kept
// above its limit still pays its share out of the pool, and the rows after it are capped by what
// is left.
TEST(FeeCaps, CappingTheCappedFeesAgainChangesNothing) {
    struct Case {
        const char* name;
        std::vector<FeeRow> rows;
        double fee;
        AnaesthetistPool pool;
    };
    const std::vector<Case> cases = {
        // A surgeon below the units' amount takes his whole fee, above the pool: the anaesthetist
        // after him finds the pool used up, at the first capping and at every one after.
        {"surgeon above the pool",
         {{"S", "DR A", "25068.30", "10027.32"}, {"A", "DR B", "7520.49", "3008.20"}},
         30000,
         AnaesthetistPool::Surgeons},
        {"surgeon within the pool",
         {{"S", "DR A", "15961.94", "6384.78"}, {"A", "DR B", "4788.58", "1915.43"}},
         30000,
         AnaesthetistPool::Surgeons},
        {"typed above the pool",
         {{"S", "DR A", "30000", "20000"}, {"S2", "DR B", "5000", "0"}, {"S3", "DR C", "0", "0"}},
         10000,
         AnaesthetistPool::Surgeons},
        {"own anaesthetists' pool",
         {{"S", "DR A", "12000", "0"}, {"A", "DR B", "9000", "6000"}, {"A2", "DR C", "1000", "0"}},
         10000,
         AnaesthetistPool::Own},
        {"fees at and above the units",
         {{"S", "DR A", "12000", "0"},
          {"S2", "DR B", "4000", "0"},
          {"A", "DR C", "0", "0"},
          {"S3", "DR D", "0", "0"}},
         10000,
         AnaesthetistPool::Surgeons},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FeeRow> once = c.rows;
        applyRuvFeeCaps(once, c.fee, "HOBEX", c.pool);
        std::vector<FeeRow> twice = once;
        applyRuvFeeCaps(twice, c.fee, "HOBEX", c.pool);
        for (std::size_t k = 0; k < once.size(); ++k)
            EXPECT_EQ(twice[k].medicare.toStdString(), once[k].medicare.toStdString()) << "row " << k + 1;
    }
    // The first: the surgeon his whole fee, the anaesthetist what he had.
    std::vector<FeeRow> rows = cases[0].rows;
    applyRuvFeeCaps(rows, 30000, "HOBEX", AnaesthetistPool::Surgeons);
    EXPECT_EQ(rows[0].medicare, "25068.30");
    EXPECT_EQ(rows[1].medicare, "3008.20");
    // A surgeon typed above the pool leaves nothing of it to the surgeons after him.
    rows = cases[2].rows;
    applyRuvFeeCaps(rows, 10000, "HOBEX", AnaesthetistPool::Surgeons);
    EXPECT_EQ(rows[0].medicare, "20000");
    EXPECT_EQ(rows[1].medicare, "0");
    EXPECT_EQ(rows[2].medicare, "0.00");
}

// Run again over fees the grid holds (saved, or typed by the clerk), the caps keep each fee within
// its ceiling as it is: they fill an empty one and lower one above its ceiling, and capping the kept
// fees again changes nothing. Both windows' caps, by row.
TEST(FeeCaps, KeptFeesStayWithinTheirCeilings) {
    struct Case {
        const char* name;
        FeeRow row;
        double fee;
        const char* kept;  // in-patient, out-patient
        const char* outKept;
    };
    const std::vector<Case> cases = {
        {"typed below his own fee, under the units", {"S", "DR A", "30408.12", "3000.00"}, 40000, "3000.00", "3000.00"},
        {"typed above his own fee", {"S", "DR A", "2000", "2500.00"}, 40000, "2000", "2000"},
        {"empty, under the units", {"S", "DR A", "2000", "0"}, 40000, "2000", "2000"},
        {"typed below the units", {"S", "DR A", "30000", "3000.00"}, 10000, "3000.00", "3000.00"},
        {"typed above the units", {"S", "DR A", "30000", "12000.00"}, 10000, "12000.00", "10000.00"},
        {"anaesthetist without a fee, typed", {"A", "DR B", "0", "500.00"}, 10000, "500.00", "500.00"},
        {"anaesthetist without a fee, above the pool", {"A", "DR B", "0", "6000.00"}, 20000, "5000.00", "5000.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FeeRow> in{c.row};
        applyRuvFeeCaps(in, c.fee, "HOBEX", AnaesthetistPool::Own, true);
        EXPECT_EQ(in[0].medicare.toStdString(), c.kept);
        std::vector<FeeRow> again = in;
        applyRuvFeeCaps(again, c.fee, "HOBEX", AnaesthetistPool::Own, true);
        EXPECT_EQ(again[0].medicare, in[0].medicare);
        std::vector<FeeRow> out{c.row};
        applyOutPatientRuvFeeCaps(out, c.fee, "HOBEX", true);
        EXPECT_EQ(out[0].medicare.toStdString(), c.outKept);
    }
    // Without keeping, the first computation's caps give a surgeon under the units his own fee.
    std::vector<FeeRow> first{cases[0].row};
    applyRuvFeeCaps(first, 40000, "HOBEX");
    EXPECT_EQ(first[0].medicare, "30408.12");
}

TEST(FeeCaps, SitesAndRowsWithoutFee) {
    std::vector<FeeRow> base{{"S", "DR A", "300.00", "0"}, {"A", "DR B", "0", "0"}, {"S2", "", "0", "0"}};
    auto plain = base;
    applyRuvFeeCaps(plain, 1000, "HOBEX");
    EXPECT_EQ(plain[0].medicare, "300.00");  // below the cap: the actual fee's text
    EXPECT_EQ(plain[1].medicare, "300.00");  // no fee billed: 0.3 x F
    EXPECT_EQ(plain[2].medicare, "0");       // no name: left alone

    auto qor = base;
    applyRuvFeeCaps(qor, 1000, "QOR");
    EXPECT_EQ(qor[0].medicare, "0");
    auto qel = base;
    applyRuvFeeCaps(qel, 1000, "QEL");
    EXPECT_EQ(qel[0].medicare, "300.00");
    EXPECT_EQ(qel[1].medicare, "0");

    std::vector<FeeRow> bigAnaesthetist{{"A", "DR B", "0", "0"}};
    applyRuvFeeCaps(bigAnaesthetist, 20000, "QEL");  // 6000 above the pool of 5000: the pool, any site
    EXPECT_EQ(bigAnaesthetist[0].medicare, "5000.00");
}

TEST(DoctorTags, TaggedElsewhereIsExact) {
    const std::vector<QString> tags{"", "S", "s"};
    EXPECT_FALSE(isDoctorTypeTagged(tags, "S", 2));
    EXPECT_TRUE(isDoctorTypeTagged(tags, "S", 1));
    EXPECT_FALSE(isDoctorTypeTagged({"", "x", "s"}, "S", 0));
}

TEST(DoctorTags, AcceptanceFollowsTheLevels) {
    struct Case {
        QStringList others;  // tags of the other rows
        QString rowTag;
        QString item;
        bool accepted;
        QString message;
    };
    const std::vector<Case> cases{
        {{}, "", "P", true, ""},
        {{}, "", "RT", true, ""},
        {{"P"}, "", "P", false, "This item is already tagged!"},
        {{"A"}, "", "A", false, "This item is already tag!"},
        {{}, "", "P2", false, "Physician is still available!"},
        {{}, "", "A2", false, "Anesthesiologist is still available!"},
        {{}, "", "S3", false, "Surgeon/Surgeon2 is still Available!"},
        {{}, "", "P3", false, "Physician/Physician2 is  still available!"},
        {{}, "", "P4", false, ""},
        {{"P"}, "P", "P2", false, "Physician is still available!"},
        {{"A"}, "A", "A2", true, ""},
        {{"P", "P2"}, "", "P3", true, ""},
        {{"P", "P2", "P3", "P4"}, "", "P5", true, ""},
        {{"S", "S"}, "", "S", false, "This item is already tagged!"},
        {{"p"}, "", "P2", false, "Physician is still available!"},
        {{"P"}, "", "", true, ""},
    };
    for (const Case& c : cases) {
        const auto d =
            decideTag(c.item, c.rowTag, [&](const QString& tag) { return c.others.contains(tag); });
        EXPECT_EQ(d.accepted, c.accepted) << c.item.toStdString();
        EXPECT_EQ(d.message, c.message) << c.item.toStdString();
    }
}

TEST(DoctorTags, FixedFeesUseWideArithmetic) {
    EXPECT_EQ(fixedTagFee("P", "3", ""), 750.0);
    EXPECT_EQ(fixedTagFee("P", "5", ""), 1000.0);
    EXPECT_EQ(fixedTagFee("P", "999999", ""), 1000.0);
    EXPECT_EQ(fixedTagFee("P", "", ""), 0.0);
    EXPECT_EQ(fixedTagFee("S", "", " 20"), 800.0);
    EXPECT_EQ(fixedTagFee("A", "", "20"), 240.0);
    EXPECT_EQ(fixedTagFee("S", "", "12.5"), 480.0);
    EXPECT_EQ(fixedTagFee("S", "", ""), 0.0);
    EXPECT_EQ(fixedTagFee("S", "", "5000"), 200000.0);
    EXPECT_FALSE(fixedTagFee("C", "3", "20").has_value());
}

TEST(DoctorFees, TotalAndExpiryReminder) {
    EXPECT_DOUBLE_EQ(sumMedicareFees({"100.005", "", "abc", "200.50"}), 300.51);
    const QDate today(2024, 3, 10);
    EXPECT_EQ(expiryReminderEnding("03/10/2024", today, "30"), QString(" will expired on : "));
    EXPECT_EQ(expiryReminderEnding("03/09/2024", today, "30"), QString(" was already expired : "));
    EXPECT_FALSE(expiryReminderEnding("03/10/2024", today, "0").has_value());
    EXPECT_FALSE(expiryReminderEnding("05/10/2024", today, "30").has_value());
    EXPECT_FALSE(expiryReminderEnding("  /  /    ", today, "30").has_value());
}

TEST(Opening, DaysAndMemberTypes) {
    EXPECT_EQ(confinementDays(QDate(2024, 1, 1), QDate(2024, 3, 1)), 45);
    EXPECT_EQ(confinementDays(QDate(2024, 1, 1), QDate(2024, 1, 11)), 10);
    EXPECT_EQ(availableDays(100, true), 0);
    EXPECT_EQ(availableDays(30, false), 15);
    EXPECT_EQ(memberTypeIndex(1, 5), 0);
    EXPECT_EQ(memberTypeIndex(9, 5), -1);
    EXPECT_EQ(memberTypeIndex(0, 5), -1);
}

TEST(Layout, ConfinementHistoryAndHbps) {
    EXPECT_EQ(confinementLayout(false, false, 0).height, 0);
    EXPECT_EQ(confinementLayout(true, false, 120).height, 0);
    EXPECT_EQ(confinementLayout(true, false, 30).height, 9645);
    EXPECT_TRUE(confinementLayout(true, true, 10).loadBenefits);
    EXPECT_EQ(confinementLayout(true, true, 100).height, 9060);
    EXPECT_EQ(confinementLayout(false, true, 0).otherNoticeTop, 3375);

    auto s = toggleHbps(false, 9225);
    EXPECT_EQ(s.height, 10650);
    s = toggleHbps(s.shown, s.height);
    EXPECT_EQ(s.height, 9225);
    EXPECT_TRUE(s.frameAt8760);
    s = toggleHbps(false, 9645);
    EXPECT_EQ(s.height, 10995);
    EXPECT_EQ(toggleHbps(true, s.height).height, 9645);
}

TEST(Prints, ReportChoiceAndTotals) {
    EXPECT_EQ(part34Report(false, "KELV", true, "4", true).code, 2);
    auto kelv = part34Report(true, "KELV", true, "4", false);
    EXPECT_EQ(kelv.code, 2);
    EXPECT_EQ(kelv.reportType, 1);
    EXPECT_EQ(part34Report(true, "KELV", true, "5", false).code, 61);
    EXPECT_EQ(part34Report(true, "HOBEX", true, "5", true).code, 72);
    EXPECT_EQ(part34Report(true, "KELV", false, "4", false).reportType, 1);
    EXPECT_FALSE(part34Report(true, "HOBEX", false, "4", false).reportType.has_value());
    EXPECT_EQ(totalText(0), "");
    EXPECT_EQ(totalText(1234.5), "1,234.50");
}

TEST(CaseTypes, OptionsLettersAndStoredChoice) {
    EXPECT_EQ(caseTypeOfOption(1).name, "Intensive Case");
    EXPECT_EQ(caseTypeOfOption(-1).letter, "");
    EXPECT_EQ(optionOfStoredLetter("I"), 1);
    EXPECT_EQ(optionOfStoredLetter("B"), -1);
    EXPECT_EQ(optionOfEntryLetter("B"), 1);
    EXPECT_EQ(storedAmountsChoice("O", "O", false), StoredAmountsChoice::ShowStored);
    EXPECT_EQ(storedAmountsChoice("I", "O", true), StoredAmountsChoice::ShowStoredAgain);
    EXPECT_EQ(storedAmountsChoice("I", "O", false), StoredAmountsChoice::Ask);
    EXPECT_TRUE(billClosedInTime({}, QDateTime(QDate(2024, 1, 1), QTime())));
    EXPECT_FALSE(billClosedInTime(QDateTime(QDate(2024, 1, 1), QTime(8, 0)),
                                  QDateTime(QDate(2024, 1, 1), QTime(9, 0))));
}
