// A hospital-claim line the clerk types where no actual charge is billed is refused at the save in
// every entry generation, as the direct filer's window and the doctors' grids refuse it.

#include <functional>

#include "EntryFixture.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/first/frmOldEntry.h"
#include "entry/second/frmEntry.h"
#include "platform/ui/EntryGrid.h"
#include "support/ClerkReach.h"
#include <gtest/gtest.h>

namespace {

// Runs one scenario through the entry windows in turn: each is opened on the same admission, given
// a claim with no charge behind it and saved, then the stored row is read back and deleted before
// the next window opens.
class ClaimLineBillTest : public EntryFixture {
  protected:
    std::vector<std::pair<const char*, std::function<std::unique_ptr<entry::EntryWindow>()>>> windows() {
        // Each window is built only when its function is called, so it reads the database as
        // reset() left it after the one before.
        return {{"case rate", [this] { return std::unique_ptr<entry::EntryWindow>(open("1001")); }},
                {"second", [this] { return std::unique_ptr<entry::EntryWindow>(openSecond("1001")); }},
                {"first", [this] { return std::unique_ptr<entry::EntryWindow>(openFirst("1001")); }}};
    }
    void reset() {
        db().execute("DELETE FROM Medicare.tbMedDoctors WHERE IDNum = '1001'");
        db().execute("DELETE FROM Medicare.tbMedPatient WHERE IDNum = '1001'");
        db().execute("DELETE FROM Medicare.tbMedClaim WHERE IDNum = '1001'");
    }
};

TEST_F(ClaimLineBillTest, AHospitalClaimLineWhereNothingIsBilledIsNotStored) {
    int windowsTakingLines = 0;
    for (const auto& [name, openWindow] : windows()) {
        SCOPED_TRACE(name);
        auto w = openWindow();
        w->show();
        w->stMed->setCurrentIndex(2);
        ui::EntryGrid& charges = *w->geCharges;
        // A window that does not let both cells be edited cannot reach this case; it is skipped
        // before anything is saved, so it needs no reset().
        if (!(charges.isEditable(1, 1) && charges.isEditable(1, 2))) {
            w->hide();
            continue;
        }
        ++windowsTakingLines;
        // Room and board: the actual charge cleared, then a hospital claim typed.
        ASSERT_TRUE(testing_support::typeIntoEditableCell(charges, 1, 1, "0"));
        ASSERT_TRUE(testing_support::typeIntoEditableCell(charges, 1, 2, "99999.99"));
        const QString shown = charges.TextMatrix(1, 1).trimmed() + "/" + charges.TextMatrix(1, 2).trimmed();
        // Scripted before the save, since the message comes up during the click.
        responder_.expectMessage("Hospital Claim of a. Room and Board, 99,999.99, stands where nothing is billed");
        w->cmdSave_Click();
        EXPECT_TRUE(responder_.allAnswered());
        const QString stored =
            one("SELECT printf('%.2f/%.2f', ifnull(ActualRoomBoard, 0), ifnull(HospitalClaimRoomBoard, 0)) FROM "
                "Medicare.tbMedClaim WHERE IDNum = '1001'");
        EXPECT_FALSE(w->blnEntrySaved && stored.endsWith("/99999.99"))
            << "grid showed " << shown.toStdString() << "; saved, stored " << stored.toStdString();
        w->hide();
        reset();
    }
    // Without this the test would pass having checked nothing if every window were skipped.
    EXPECT_GT(windowsTakingLines, 0);
}

}  // namespace
