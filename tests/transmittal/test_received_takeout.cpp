// A claim the insurer received (or returned) keeps the transmittal it was received under: taken out
// of that transmittal, it would count as received while every transmittal list says it was not
// sent. (Demonstration: fails today.)

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "TransmittalFixture.h"
#include "platform/db/ClaimReceipt.h"
#include "shared/AppContext.h"
#include "support/ClerkReach.h"
#include "support/ScriptedResponder.h"
#include "transmittal/frmTransmittalReport.h"
#include "transmittal/transmittal_store.h"
#include <gtest/gtest.h>

using testing_support::clickShownCell;
using testing_support::pressEnabled;
using testing_support::typeIntoEnabledBox;
using transmittal::frmTransmittalReport;

namespace {

class ReceivedTakeOut : public ::testing::Test, public transmittal_test::TransmittalFixture {
  protected:
    ReceivedTakeOut() {
        useReports();
        db().execute("UPDATE Medicare.tbMedPatient SET MemberNumber = 'M-' || IDNum");
        w.Form_Load();
    }
    int rowOf(const QString& idNum) {
        for (int r = 0; r < w.flexMSHEntry->rowCount(); ++r)
            if (const auto* item = w.flexMSHEntry->item(r, 1); item && item->text().trimmed() == idNum) return r;
        return -1;
    }
    testing_support::ScriptedResponder responder_;
    frmTransmittalReport& w = frmTransmittalReport::instance();
};

}  // namespace

TEST_F(ReceivedTakeOut, AReceivedClaimIsNotTakenOutOfItsTransmittal) {
    context().settings.IsAllowDeleteTransmittal = true;
    w.dpTransDate->setDate(QDate(2014, 3, 1));
    ASSERT_TRUE(typeIntoEnabledBox(*w.txtAdmNum, "1002"));
    ASSERT_TRUE(pressEnabled(*w.cmdAdd));
    responder_.expectModal("frmView", [](QDialog&) {});
    w.cmdGenerate->click();
    ASSERT_EQ(claimValue("1002", "TagTransmittal"), "1");
    // The insurer's receipt of 03/04, as the receipt window stores it.
    db::storeReceivedDate(db(), "1002", false, QDateTime(QDate(2014, 3, 4), QTime(0, 0)), nullptr, true,
                          "frmPHICReceived", std::nullopt, false);
    ASSERT_FALSE(claimValue("1002", "PHICReceived").isEmpty());

    // The 03/01 transmittal listed, the claim picked and Delete pressed.
    w.dpTransDate->setDate(QDate(2014, 3, 1));
    int row = -1;
    for (int k = 0; k < 3 && row < 0; ++k) {
        w.OptCaseType[k]->click();
        row = rowOf("1002");
    }
    ASSERT_GE(row, 0);
    ASSERT_TRUE(clickShownCell(*w.flexMSHEntry, row, 1));
    responder_.expectMessage("Are you sure to delete?", ui::Answer::Yes);
    pressEnabled(*w.cmdDelete);
    // Sound: refused (or the receipt goes with it); never received yet not transmitted.
    const bool sent = !claimValue("1002", "TransDate").isEmpty();
    const bool received = !claimValue("1002", "PHICReceived").isEmpty();
    EXPECT_TRUE(sent || !received) << "TransDate " << claimValue("1002", "TransDate").toStdString()
                                   << ", PHICReceived " << claimValue("1002", "PHICReceived").toStdString();
}
