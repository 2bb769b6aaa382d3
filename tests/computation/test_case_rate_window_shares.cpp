// The shares the case-rate windows work out without a case rate: the ceilings of the claim's
// dates, the member type and the case type, amounts typed by the clerk and the TOTAL row.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <functional>
#include <vector>

#include "CaseRateWindows.h"
#include "ComputationFixture.h"
#include "OtherClerk.h"
#include "SecondWindows.h"
#include "computation/ComputationOpenings.h"
#include "computation/ComputationRules.h"
#include "computation/frmLookUp.h"
#include "computation/frmMedComputationACR.h"
#include "computation/frmMedComputationOPACR.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/frmView.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/WindowFit.h"
#include <gtest/gtest.h>

using namespace case_rate_windows;

namespace case_rate_window_shares {

using computation_test::Cell;
using computation_test::WindowCase;

// The operating room's ceiling by the RUV is the band of the claim's own applied date, as room,
// drugs and others are: a newer band of rates applied after the stay or the visit does not answer.
struct BandColumns {
    const char* newerBand;       // when the newer rates apply, after the claim's date
    std::vector<Cell> expected;  // the ceilings shown under an RUV of 25
};
using BandCase = WindowCase<BandColumns>;

template <class K>
void operatingRoomBandOfTheClaimsDate(const BandColumns& c) {
    typename K::Fixture f;
    f.db().execute(
        "INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) "
        "VALUES "
        "(?, '1', 'O', 900, 2600, 1600)",
        {QString::fromLatin1(c.newerBand)});
    f.db().execute(
        "INSERT INTO Medicare.tbMedNewORRates (AppliedDate, Type, FromRUV, ToRUV, RUVRate) VALUES "
        "(?, '1', 0, 30, 3900)",
        {QString::fromLatin1(c.newerBand)});
    ScriptedResponder r;
    auto& w = f.open();
    w.setLabelRuv(QStringLiteral(" 25"));
    w.ApplyCaseType(false);
    computation_test::expectCells(w, c.expected);
    closeQuietly(w);
}

class OperatingRoomCeiling : public testing::TestWithParam<BandCase> {};

TEST_P(OperatingRoomCeiling, ByRuvIsTheBandOfTheClaimsDate) { GetParam().run(GetParam().columns); }

INSTANTIATE_TEST_SUITE_P(CaseRateWindows, OperatingRoomCeiling,
                         testing::Values(
                             // The 2020 band, not 2025's 3900, and the 2020 room rate (4 x 800 held to 3000).
                             BandCase{"InPatient",
                                      &operatingRoomBandOfTheClaimsDate<computation_test::InPatientCaseRate>,
                                      {"2025-01-01 00:00:00", {{4, 2, "1500.00"}, {1, 2, "3000.00"}}}},
                             // The 2020 band, not June 2024's 3900.
                             BandCase{"OutPatient",
                                      &operatingRoomBandOfTheClaimsDate<computation_test::OutPatientCaseRate>,
                                      {"2024-06-01 00:00:00", {{3, 2, "1500.00"}}}}),
                         computation_test::rowName<BandCase>);

}  // namespace case_rate_window_shares

// A typed amount shows, once Enter is pressed, as the amount the computation takes from it; the
// grid's own filter drops the letters and a comma groups thousands, so "12abc,3x" is 123.00.
TEST(ComputationWindow, ATypedAmountShowsAsTheAmountUsed) {
    CaseRateWindowFixture f;
    f.context().settings.isAllowPatientAutomaticCompute = true;
    ScriptedResponder r;
    auto& w = f.open();
    struct Case {
        int row;
        const char* typed;
        const char* shown;
    };
    for (const Case& c : {Case{3, "12abc,3x", "123.00"}, Case{2, "1,500", "1500.00"},
                          Case{4, "250.5", "250.50"}, Case{1, "-", "0.00"}}) {
        w.geCompute->setRow(c.row);
        w.geCompute->setCol(2);
        for (const QChar ch : QString::fromLatin1(c.typed)) {
            QWidget* target = w.geCompute->isEditing() ? w.geCompute->findChild<QLineEdit*>("entryGridEditor")
                                                       : static_cast<QWidget*>(w.geCompute);
            QTest::keyClicks(target, QString(ch));
        }
        QTest::keyClick(w.geCompute->findChild<QLineEdit*>("entryGridEditor"), Qt::Key_Return);
        EXPECT_EQ(gridCell(w, c.row, 2), c.shown) << c.typed;
    }
    // The patient's shares and the totals follow what the cells show.
    EXPECT_EQ(gridCell(w, 2, 3), "500.00");   // a bill of 2000.00 less 1500.00
    EXPECT_EQ(gridCell(w, 3, 3), "877.00");   // 1000.00 less 123.00
    EXPECT_EQ(gridCell(w, 5, 2), "1873.50");  // 0 + 1500 + 123 + 250.50
    closeQuietly(w);
}

TEST(OutPatientWindow, TheTotalRowAddsThePatientSharesAfterTheyAreWorkedOut) {
    OutPatientCaseRateFixture f;
    f.context().settings.isAllowPatientAutomaticCompute = true;
    ScriptedResponder r;
    auto& w = f.open();
    w.geCompute->setTextMatrix(1, 2, "1500");
    w.geCompute->setRow(1);
    w.geCompute_ValueChanged();
    EXPECT_EQ(gridCell(w, 1, 3), "500.00");
    EXPECT_EQ(gridCell(w, 4, 3), "4700.00");  // 500 + 200 + 4000, with the new drugs share
    EXPECT_EQ(gridCell(w, 4, 2), "2300.00");
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

TEST(ComputationWindow, StoredAmountsAskOnlyAtTheSecondOtherCaseType) {
    CaseRateWindowFixture f;
    f.db().executeScript(R"(
        INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR)
          VALUES ('1001', 3000, 2000, 1000, 4000);
        INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, UserID, CaseType, PackageID)
          VALUES ('1001', 1111, 222, 333, 444, 'CLERK1', 'O', 1);
    )");
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_EQ(gridCell(w, 1, 2), "1111.00");
    w.optIntensive->setChecked(true);  // first change: the stored amounts again, no question
    EXPECT_EQ(gridCell(w, 2, 2), "222.00");
    r.expectMessage("Do you want to compute under Catastrophic Case", ui::Answer::No, "REMARKS");
    w.optCatastrophic->setChecked(true);
    EXPECT_EQ(gridCell(w, 2, 2), "222.00");
    w.optD->setChecked(true);  // No showed the stored amounts: the next change shows them again
    EXPECT_EQ(gridCell(w, 2, 2), "222.00");
    r.expectMessage("Do you want to compute under Catastrophic Case", ui::Answer::Yes, "REMARKS");
    w.optCatastrophic->setChecked(true);
    EXPECT_EQ(gridCell(w, 2, 2), "2000.00");  // computed afresh
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

TEST(OutPatientWindow, SavedAmountsShowWithoutAQuestionAndEachRealChangeRunsOnce) {
    OutPatientCaseRateFixture f;
    f.db().executeScript(R"(
        INSERT INTO Medicare.tbMedClaim (IDNum, ActualDrug, ActualOthers, ActualOR) VALUES ('5001B', 2000, 1000, 4000);
        INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, UserID, CaseType, PackageID)
          VALUES ('5001B', 0, 222, 333, 444, 'CLERK1', 'O', 1);
    )");
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_EQ(gridCell(w, 1, 2), "222.00");
    EXPECT_EQ(gridCell(w, 3, 3), "3556.00");
    EXPECT_TRUE(w.HasSavedComputation);
    // The load's own first choice of A met the saved computation before its letter was read.
    EXPECT_FALSE(w.FirstCaseTypePending);
    w.optOrdinary->setChecked(true);  // already chosen: nothing runs
    r.expectMessage("Do you want to compute under Catastrophic Case", ui::Answer::No, "REMARKS");
    w.optCatastrophic->setChecked(true);
    EXPECT_EQ(gridCell(w, 2, 2), "333.00");  // No: the saved amounts stay
    w.optCatastrophic->setChecked(true);     // once only: the same choice again asks nothing
    r.expectMessage("Do you want to compute under Super Catastrophic Case", ui::Answer::Yes, "REMARKS");
    w.optD->setChecked(true);
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

// The member type the clerk picks is the one the shares are computed under and the one saved.
TEST(OutPatientWindow, ThePickedMemberTypeIsComputedAndSaved) {
    OutPatientCaseRateFixture f;
    f.db().execute(
        "INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) "
        "VALUES ('2020-01-01 00:00:00', '2', 'O', 400, 1000, 500)");
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_EQ(gridCell(w, 1, 2), "2000.00");
    w.cmbType->setCurrentIndex(1);
    EXPECT_EQ(gridCell(w, 1, 2), "1000.00");
    EXPECT_EQ(gridCell(w, 2, 2), "500.00");
    w.cmdSave->setEnabled(true);
    w.cmdSave->click();
    const auto a = f.db().query(
        "SELECT A.MedDrug, A.MedOthers, P.MemberType FROM Medicare.tbMedActual A JOIN "
        "Medicare.tbMedPatient P ON P.IDNum = A.IDNum WHERE A.IDNum = '5001B'");
    ASSERT_EQ(a.recordCount(), 1);
    EXPECT_DOUBLE_EQ(a.at(0, 0).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(a.at(0, 1).toDouble(), 500);
    EXPECT_EQ(a.at(0, 2).toText(), "2");
    EXPECT_TRUE(r.allAnswered());
}

namespace case_rate_window_shares {

// A member type whose rates are not yet in force on the admission or the registration works nothing
// out. Chosen after a type with rates it shows what a window opened under it shows, not the shares
// the type before it worked out: in the case-rate windows and in the second generation's.
struct TypeWithoutRatesColumns {
    const char* claim;
    int rows;             // the category rows of the grid
    bool chooseOrdinary;  // the window opens without a case type
};
using TypeWithoutRatesCase = WindowCase<TypeWithoutRatesColumns>;

template <class Fixture>
void sameSharesUnderATypeWithoutRates(const TypeWithoutRatesColumns& c) {
    computation_test::expectOneSetOfSharesUnderATypeWithoutRates<Fixture>(QString::fromLatin1(c.claim),
                                                                          c.rows, c.chooseOrdinary);
}

class MemberTypeWithoutRates : public testing::TestWithParam<TypeWithoutRatesCase> {};

TEST_P(MemberTypeWithoutRates, ShowsTheSameSharesWhateverTypeCameBefore) {
    GetParam().run(GetParam().columns);
}

INSTANTIATE_TEST_SUITE_P(
    ComputationWindows, MemberTypeWithoutRates,
    testing::Values(
        TypeWithoutRatesCase{"CaseRateInPatient",
                             &sameSharesUnderATypeWithoutRates<CaseRateWindowFixture>,
                             {"1001", 4, false}},
        TypeWithoutRatesCase{"CaseRateOutPatient",
                             &sameSharesUnderATypeWithoutRates<OutPatientCaseRateFixture>,
                             {"5001B", 3, true}},
        TypeWithoutRatesCase{"SecondInPatient",
                             &sameSharesUnderATypeWithoutRates<computation_test::SecondWindowFixture>,
                             {"1001", 4, false}},
        TypeWithoutRatesCase{"SecondOutPatient",
                             &sameSharesUnderATypeWithoutRates<computation_test::SecondOutPatientFixture>,
                             {"6001B", 3, true}}),
    computation_test::rowName<TypeWithoutRatesCase>);

}  // namespace case_rate_window_shares
