/*
 * Enters a claim in the TB-DOTS list through the window's controls, deletes it again, and checks
 * both the grid and the stored claim afterwards. The steps build on each other, so each one is an
 * ASSERT that stops the test where it fails.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "TransmittalFixture.h"
#include "support/ClerkReach.h"
#include "support/ScriptedResponder.h"
#include "transmittal/frmTransmittalTBDots.h"
#include "transmittal/transmittal_store.h"
#include <gtest/gtest.h>

// A claim typed into the TB-DOTS list and deleted before any Generate leaves the list, with
// nothing written: it would otherwise go out with the next Generate.
class TBDotsTypedDelete : public ::testing::Test, public transmittal_test::TransmittalFixture {
  protected:
    TBDotsTypedDelete() {
        useReports();
        db().executeScript(
            "UPDATE Medicare.tbMedPatient SET isTBDotsPatient = 1 WHERE IDNum IN ('1002', '1003');"
            "UPDATE Medicare.tbMedPatient SET MemberNumber = 'M1002' WHERE IDNum = '1002';");
        w.Form_Load();
    }
    testing_support::ScriptedResponder responder_;
    transmittal::frmTransmittalTBDots& w = transmittal::frmTransmittalTBDots::instance();
};

TEST_F(TBDotsTypedDelete, ATypedClaimNotYetTransmittedLeavesTheListOnDelete) {
    ASSERT_TRUE(testing_support::typeIntoEnabledBox(*w.txtAdmNum, "1002"));
    ASSERT_TRUE(testing_support::pressEnabled(*w.cmdAdd));
    ASSERT_EQ(w.flexMSHEntry->rowCount(), 2);
    ASSERT_EQ(w.flexMSHEntry->item(0, 1)->text(), "1002");
    // Delete acts on the selected row, so the claim's row is clicked first.
    ASSERT_TRUE(testing_support::clickShownCell(*w.flexMSHEntry, 0, 1));
    responder_.expectMessage("Are you sure to delete?", ui::Answer::Yes);
    ASSERT_TRUE(testing_support::pressEnabled(*w.cmdDelete));
    // The confirmation must be the only message; a second one would mean the delete had something
    // more to report, such as a refusal.
    EXPECT_EQ(responder_.messages().size(), 1u) << responder_.messages().back().text.toStdString();
    EXPECT_EQ(w.flexMSHEntry->rowCount(), 1) << "the typed claim is still listed";
    EXPECT_EQ(claimValue("1002", "TagTransmittal"), "");
    // Besides carrying no tag, the claim must not be left in line for a later transmittal.
    EXPECT_FALSE(transmittal::isWaiting("1002"));
}
