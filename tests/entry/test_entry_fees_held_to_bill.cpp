// A doctor's Medicare fee asks no more than he billed, in the entry window of every generation: a
// fee typed above his Actual fee, or an Actual fee typed below the fee, holds the fee to the bill
// (the patient's fee what the bill leaves), as the computation windows hold it; a fee within stays
// as typed; a fee stored above the bill before the rule is refused at the save with words.

#include <QTabWidget>
#include <functional>

#include "EntryFixture.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/first/frmOldEntry.h"
#include "entry/second/frmEntry.h"
#include "platform/ui/EntryGrid.h"
#include "support/ClerkReach.h"
#include <gtest/gtest.h>

namespace {

class EntryFeesHeldToBillTest : public EntryFixture {
  protected:
    std::vector<std::pair<const char*, std::function<std::unique_ptr<entry::EntryWindow>()>>> windows() {
        return {{"case rate", [this] { return std::unique_ptr<entry::EntryWindow>(open("1001")); }},
                {"second", [this] { return std::unique_ptr<entry::EntryWindow>(openSecond("1001")); }},
                {"first", [this] { return std::unique_ptr<entry::EntryWindow>(openFirst("1001")); }}};
    }
    // The first row showing a billed doctor whose fees the clerk can type.
    static int billedRow(const ui::EntryGrid& g) {
        for (int r = 1; r < g.Rows(); ++r)
            if (!g.TextMatrix(r, 1).trimmed().isEmpty() && !g.isRowHidden(r) && g.isEditable(r, 3) &&
                g.isEditable(r, 4) && g.TextMatrix(r, 3).toDouble() > 0)
                return r;
        return -1;
    }
    void reset() {
        db().execute("DELETE FROM Medicare.tbMedDoctors WHERE IDNum = '1001'");
        db().execute("DELETE FROM Medicare.tbMedPatient WHERE IDNum = '1001'");
        db().execute("DELETE FROM Medicare.tbMedClaim WHERE IDNum = '1001'");
    }
};

TEST_F(EntryFeesHeldToBillTest, AMedicareFeeTypedAboveTheDoctorsBillIsHeldToItInEveryGeneration) {
    int windowsTakingLines = 0;
    for (const auto& [name, openWindow] : windows()) {
        SCOPED_TRACE(name);
        auto w = openWindow();
        w->show();
        w->stMed->setCurrentIndex(3);
        ui::EntryGrid& g = *w->geDoctors;
        const int row = billedRow(g);
        ASSERT_GT(row, 0);
        const QString code = g.TextMatrix(row, 1).trimmed();
        ASSERT_TRUE(testing_support::typeIntoEditableCell(g, row, 3, "2500.00"));
        struct Case {
            const char* typed;
            const char* shown;
        };
        // Above the bill (the largest a cell takes too), with centavos, within it, nothing, below zero
        // (the save refuses that one apart).
        for (const Case& c : {Case{"9999999999.00", "2500.00"}, Case{"2500.01", "2500.00"},
                              Case{"2499.99", "2499.99"}, Case{"0", "0.00"}}) {
            SCOPED_TRACE(c.typed);
            ASSERT_TRUE(testing_support::typeIntoEditableCell(g, row, 4, c.typed));
            EXPECT_EQ(g.TextMatrix(row, 4).trimmed(), c.shown);
        }
        ASSERT_TRUE(testing_support::typeIntoEditableCell(g, row, 4, "99999.00"));
        EXPECT_EQ(g.TextMatrix(row, 4).trimmed(), "2500.00");
        EXPECT_EQ(g.TextMatrix(row, 5).trimmed(), "0.00");
        // The bill typed down below the fee takes the fee with it.
        ASSERT_TRUE(testing_support::typeIntoEditableCell(g, row, 3, "2000.00"));
        EXPECT_EQ(g.TextMatrix(row, 4).trimmed(), "2000.00");
        // A hospital-claim line likewise, where the window lets the clerk type one.
        w->stMed->setCurrentIndex(2);
        ui::EntryGrid& charges = *w->geCharges;
        const bool linesTyped = charges.isEditable(1, 1) && charges.isEditable(1, 2);
        if (linesTyped) {
            ++windowsTakingLines;
            ASSERT_TRUE(testing_support::typeIntoEditableCell(charges, 1, 1, "3000"));
            ASSERT_TRUE(testing_support::typeIntoEditableCell(charges, 1, 2, "99999.99"));
            EXPECT_EQ(charges.TextMatrix(1, 2).trimmed(), "3000.00");
            ASSERT_TRUE(testing_support::typeIntoEditableCell(charges, 1, 2, "2999.99"));
            EXPECT_EQ(charges.TextMatrix(1, 2).trimmed(), "2999.99");
            ASSERT_TRUE(testing_support::typeIntoEditableCell(charges, 1, 1, "1500"));
            EXPECT_EQ(charges.TextMatrix(1, 2).trimmed(), "1500.00");
        }
        w->cmdSave_Click();
        EXPECT_TRUE(responder_.allAnswered());
        ASSERT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(
            one("SELECT printf('%.2f/%.2f/%.2f', ActualPF, MedicarePF, PatientPF) FROM Medicare.tbMedDoctors "
                "WHERE IDNum = '1001' AND DocCode = ?",
                {code}),
            "2000.00/2000.00/0.00");
        if (linesTyped) {
            EXPECT_EQ(one("SELECT printf('%.2f/%.2f', ActualRoomBoard, HospitalClaimRoomBoard) FROM "
                          "Medicare.tbMedClaim WHERE IDNum = '1001'"),
                      "1500.00/1500.00");
        }
        w->hide();

        // A fee an older save left above the bill: the save names it and stores nothing.
        db().execute(
            "UPDATE Medicare.tbMedDoctors SET MedicarePF = 99999 WHERE IDNum = '1001' AND DocCode = ?",
            {code});
        auto again = openWindow();
        again->show();
        responder_.expectMessage("Medicare fee of");
        again->cmdSave_Click();
        EXPECT_TRUE(responder_.allAnswered());
        EXPECT_FALSE(again->blnEntrySaved);
        EXPECT_EQ(one("SELECT printf('%.2f', MedicarePF) FROM Medicare.tbMedDoctors WHERE IDNum = '1001' AND "
                      "DocCode = ?",
                      {code}),
                  "99999.00");
        again->hide();
        reset();
    }
    EXPECT_GT(windowsTakingLines, 0);
}

}  // namespace
