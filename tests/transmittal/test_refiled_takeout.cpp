#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "TransmittalFixture.h"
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

QString cellText(const QTableWidget& grid, int row, int column) {
    const auto* item = grid.item(row, column);
    return item ? item->text() : QString();
}

class RefiledTakeOut : public ::testing::Test, public transmittal_test::TransmittalFixture {
  protected:
    RefiledTakeOut() {
        useReports();
        db().execute("UPDATE Medicare.tbMedPatient SET MemberNumber = 'M-' || IDNum");
        w.Form_Load();
    }
    // Claim 1002, transmitted and returned to the hospital, refiled on 03/01 through the window: its
    // refiling generated.
    void refiledOnTheFirstOfMarch() {
        db().executeScript(R"(
            UPDATE Medicare.tbMedIndexNumber SET RefiledNum = '9001';
            UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-02-01 09:00:00', TransBatch = 1,
              TransmittalNum = '40', isTagRTH = 1, RTHDate = '2014-02-20 00:00:00' WHERE IDNum = '1002';
        )");
        context().settings.IsAllowDeleteTransmittal = true;
        w.chkRefiled->click();
        ASSERT_TRUE(w.chkRefiled->isChecked());
        w.dpTransDate->setDate(QDate(2014, 3, 1));
        ASSERT_TRUE(typeIntoEnabledBox(*w.txtAdmNum, "1002"));
        ASSERT_TRUE(pressEnabled(*w.cmdAdd));
        ASSERT_TRUE(transmittal::isWaiting("1002")) << said().toStdString();
        responder_.expectModal("frmView", [](QDialog&) {});
        w.cmdGenerate->click();
    }
    int rowOf(const QString& idNum) {
        for (int r = 0; r < w.flexMSHEntry->rowCount(); ++r)
            if (cellText(*w.flexMSHEntry, r, 1).trimmed() == idNum) return r;
        return -1;
    }
    QString said() const {
        QStringList texts;
        for (const auto& m : responder_.messages()) texts << m.text;
        return texts.join(" | ");
    }
    testing_support::ScriptedResponder responder_;
    frmTransmittalReport& w = frmTransmittalReport::instance();
};

}  // namespace

// A claim refiled on 03/01, returned on 03/03 and added again for its next refiling: deleted from
// the 03/01 refiled transmittal's list, it is refused in words (the insurer returned that
// refiling) and the claim keeps waiting in the batch; deleted then from the waiting list, the
// batch row goes. Deleted
// where nothing of it is left, the window refuses in words and the row stays.
TEST_F(RefiledTakeOut, ARefilingTheInsurerReturnedStaysInItsTransmittalAndItsBatchRowGoesAlone) {
    ASSERT_NO_FATAL_FAILURE(refiledOnTheFirstOfMarch());
    const QString number = claimValue("1002", "RefiledNum");
    ASSERT_FALSE(number.isEmpty()) << said().toStdString();
    ASSERT_EQ(claimValue("1002", "TagRefiled"), "1");
    // The insurer returns it on 03/03; today (03/05) it is added again for its next refiling.
    db().execute("UPDATE Medicare.tbMedPatient SET RTHDate = '2014-03-03 00:00:00' WHERE IDNum = '1002'");
    w.dpTransDate->setDate(QDate(2014, 3, 5));
    ASSERT_TRUE(typeIntoEnabledBox(*w.txtAdmNum, "1002"));
    ASSERT_TRUE(pressEnabled(*w.cmdAdd));
    ASSERT_TRUE(transmittal::isWaiting("1002")) << said().toStdString();

    // The refiled transmittal of 03/01, listed: the claim with its number.
    w.dpTransDate->setDate(QDate(2014, 3, 1));
    w.OptCaseType[2]->click();
    const int row = rowOf("1002");
    ASSERT_GE(row, 0);
    ASSERT_TRUE(clickShownCell(*w.flexMSHEntry, row, 1));
    // The insurer returned that refiling: it stays in its transmittal, said in words, and the
    // batch row stays too.
    responder_.expectMessage("Are you sure to delete?", ui::Answer::Yes);
    responder_.expectMessage("The insurer returned this refiled claim on 03/03/2014", ui::Answer::Ok);
    ASSERT_TRUE(pressEnabled(*w.cmdDelete));
    EXPECT_TRUE(responder_.allAnswered());
    EXPECT_EQ(claimValue("1002", "TagRefiled"), "1") << "the 03/01 refiling the insurer returned";
    EXPECT_TRUE(transmittal::isWaiting("1002")) << "the batch row nobody asked to remove";
    w.OptCaseType[2]->click();
    EXPECT_EQ(rowOf("1002"), row) << "refused, it is still listed";

    // The waiting list: its row goes, and the 03/01 refiling stays.
    w.OptCaseType[1]->click();
    int waiting = rowOf("1002");
    if (waiting < 0) {
        w.OptCaseType[0]->click();
        waiting = rowOf("1002");
    }
    ASSERT_GE(waiting, 0) << "the claim waits in some list";
    ASSERT_TRUE(clickShownCell(*w.flexMSHEntry, waiting, 1));
    responder_.expectMessage("Are you sure to delete?", ui::Answer::Yes);
    ASSERT_TRUE(pressEnabled(*w.cmdDelete));
    EXPECT_FALSE(transmittal::isWaiting("1002"));
    EXPECT_LT(rowOf("1002"), 0);

    // Nothing of it left: refused in words, the row kept. Shown again on the 03/01 list by a
    // tag another clerk's undo has since cleared.
    db().execute(
        "UPDATE Medicare.tbMedPatient SET TagRefiled = 1, RefiledDate = '2014-03-01 09:00:00' "
        "WHERE IDNum = '1002'");
    w.dpTransDate->setDate(QDate(2014, 3, 1));
    w.OptCaseType[2]->click();
    const int again = rowOf("1002");
    ASSERT_GE(again, 0);
    db().execute("UPDATE Medicare.tbMedPatient SET TagRefiled = NULL WHERE IDNum = '1002'");
    db().execute("DELETE FROM Medicare.tbMedTransmittalLetter WHERE IDNum = '1002'");
    ASSERT_TRUE(clickShownCell(*w.flexMSHEntry, again, 1));
    responder_.expectMessage("Are you sure to delete?", ui::Answer::Yes);
    responder_.expectMessage("Claim 1002", ui::Answer::Ok);
    ASSERT_TRUE(pressEnabled(*w.cmdDelete));
    EXPECT_EQ(rowOf("1002"), again) << said().toStdString();
}

// Refiled on 03/01, received by the insurer on 03/02 and returned on 03/03, the claim is refiled
// again on 03/05. That second refiling the insurer has no word of: deleted from the 03/05 refiled
// list, it comes out. The 03/02 receipt was the first refiling's, dated before this one was made.
TEST_F(RefiledTakeOut, ARefilingTheInsurerHasNoWordOfComesOutWhateverTheLastRefilingsReceipt) {
    ASSERT_NO_FATAL_FAILURE(refiledOnTheFirstOfMarch());
    ASSERT_EQ(claimValue("1002", "TagRefiled"), "1") << said().toStdString();
    // The insurer receives that refiling on 03/02 and returns it on 03/03.
    db().execute(
        "UPDATE Medicare.tbMedPatient SET PHICRefiledReceived = '2014-03-02 00:00:00', "
        "RTHDate = '2014-03-03 00:00:00' WHERE IDNum = '1002'");
    // Refiled again on 03/05.
    w.dpTransDate->setDate(QDate(2014, 3, 5));
    ASSERT_TRUE(typeIntoEnabledBox(*w.txtAdmNum, "1002"));
    ASSERT_TRUE(pressEnabled(*w.cmdAdd));
    ASSERT_TRUE(transmittal::isWaiting("1002")) << said().toStdString();
    responder_.expectModal("frmView", [](QDialog&) {});
    w.cmdGenerate->click();
    ASSERT_EQ(claimValue("1002", "RefiledDate").left(10), "2014-03-05") << said().toStdString();

    w.dpTransDate->setDate(QDate(2014, 3, 5));
    w.OptCaseType[2]->click();
    const int row = rowOf("1002");
    ASSERT_GE(row, 0);
    ASSERT_TRUE(clickShownCell(*w.flexMSHEntry, row, 1));
    responder_.expectMessage("Are you sure to delete?", ui::Answer::Yes);
    pressEnabled(*w.cmdDelete);
    EXPECT_NE(claimValue("1002", "TagRefiled"), "1") << said().toStdString();
    EXPECT_FALSE(said().contains("received this refiled claim on 03/02/2014")) << said().toStdString();
}

// The same claim, its 03/05 refiling taken out (its number left behind, untagged): added again for
// a refiling, the left number goes and the claim waits. The 03/02 receipt on file was the first
// refiling's, which the insurer returned on 03/03.
TEST_F(RefiledTakeOut, ALeftRefilingNumberGoesWhateverTheLastRefilingsReceipt) {
    db().executeScript(R"(
        UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-02-01 09:00:00', TransBatch = 1,
          TransmittalNum = '40', isTagRTH = 1, RTHDate = '2014-03-03 00:00:00', TagRefiled = NULL,
          RefiledDate = NULL, RefiledNum = 'R2', PHICRefiledReceived = '2014-03-02 00:00:00'
          WHERE IDNum = '1002';
    )");
    w.chkRefiled->click();
    ASSERT_TRUE(w.chkRefiled->isChecked());
    w.dpTransDate->setDate(QDate(2014, 3, 6));
    ASSERT_TRUE(typeIntoEnabledBox(*w.txtAdmNum, "1002"));
    pressEnabled(*w.cmdAdd);
    EXPECT_TRUE(transmittal::isWaiting("1002")) << said().toStdString();
    EXPECT_EQ(claimValue("1002", "RefiledNum"), "") << said().toStdString();
}
