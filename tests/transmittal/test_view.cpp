#include <QCheckBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "TransmittalFixture.h"
#include "platform/db/ClaimReceipt.h"
#include "platform/db/ClaimStamp.h"
#include "reference/purge_store.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "transmittal/frmViewTransmittal.h"
#include <gtest/gtest.h>

using transmittal::frmViewTransmittal;

// Claims transmitted today: 1001 and 1002 first filings (1002 received already), 1003 refiled.
class TransmittedClaimsView : public ::testing::Test, public transmittal_test::TransmittalFixture {
  protected:
    TransmittedClaimsView() {
        db().executeScript(R"(
            INSERT OR REPLACE INTO Medicare.tbmedtype (code, Name) VALUES (1, 'SSS'), (2, 'GSIS');
            UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-03-05 09:00:00', TransmittalNum = '7'
              WHERE IDNum IN ('1001', '1002');
            UPDATE Medicare.tbMedPatient SET PHICReceived = '2014-03-04 08:00:00' WHERE IDNum = '1002';
            UPDATE Medicare.tbMedPatient SET TagRefiled = 1, RefiledDate = '2014-03-05 10:00:00' WHERE IDNum = '1003';
            UPDATE Medicare.tbMedPatient SET DcrDate = '2014-03-05 11:00:00' WHERE IDNum = '2001B';
            INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('2001B', 1);
        )");
    }
    frmViewTransmittal& w = frmViewTransmittal::instance();
};

TEST_F(TransmittedClaimsView, ViewShowsTodaysTransmittedAndUntransmittedClaims) {
    w.setViewType("View");
    w.Form_Load();
    EXPECT_TRUE(w.tabTransmittal->isTabVisible(0));
    EXPECT_FALSE(w.tabTransmittal->isTabVisible(2));
    EXPECT_EQ(w.grdTransmit->rowCount(), 3);
    EXPECT_EQ(w.grdTransmit->item(0, 1)->text(), "O'BRIEN, ANA");
    ASSERT_EQ(w.grdUntransmit->rowCount(), 1);
    EXPECT_EQ(w.grdUntransmit->item(0, 0)->text(), "2001B");
    w.cmbMedType->setCurrentIndex(1);  // GSIS
    w.cmdSearch->click();
    ASSERT_EQ(w.grdTransmit->rowCount(), 1);
    EXPECT_EQ(w.grdTransmit->item(0, 0)->text(), "1003");
    testing_support::saveScreenshot(w, "frmViewTransmittal-View");
}

TEST_F(TransmittedClaimsView, TaggingSelectsTheShownClaimsAndStoresTheirReceivedDate) {
    w.setViewType("view");  // anything but "View" tags
    w.Form_Load();
    EXPECT_FALSE(w.tabTransmittal->isTabVisible(0));
    ASSERT_EQ(w.grdPHICReceived->rowCount(), 3);
    ASSERT_EQ(w.grdPHICReceived->item(0, 1)->text(), "1002");  // by patient name: O'BRIEN, PEÑA, SANTOS
    EXPECT_TRUE(w.grdPHICReceived->isRowHidden(0));
    // Select All takes every claim shown, the last one included, and leaves the hidden one.
    w.chkSelectAll->click();
    EXPECT_FALSE(w.isSelected(0));
    EXPECT_TRUE(w.isSelected(1));
    EXPECT_TRUE(w.isSelected(2));
    testing_support::saveScreenshot(w, "frmViewTransmittal-Tagging");
    w.dtpReceived->setDateTime(QDateTime(QDate(2014, 3, 5), QTime(14, 30, 15)));
    w.cmdSave->click();
    EXPECT_EQ(claimValue("1001", "PHICReceived"), "2014-03-05 14:30:15");
    EXPECT_EQ(claimValue("1002", "PHICReceived"), "2014-03-04 08:00:00");
    EXPECT_EQ(claimValue("1003", "PHICRefiledReceived"), "2014-03-05 00:00:00");  // the date alone
    EXPECT_EQ(claimValue("1003", "PHICReceived"), "");
    EXPECT_FALSE(w.isSelected(0));  // the list was read again
    w.chkShow->click();
    EXPECT_FALSE(w.grdPHICReceived->isRowHidden(0));
}

// The tab shows the day alone: saving the day already on file again, at another time of day,
// stores nothing, so another clerk's window open on the claim is not refused for it.
TEST_F(TransmittedClaimsView, TheReceiptDayOnFileSavedAgainKeepsItsTimeAndMovesNothing) {
    w.setViewType("view");
    w.Form_Load();
    w.chkShow->click();
    ASSERT_EQ(w.grdPHICReceived->item(0, 1)->text(), "1002");
    const db::ClaimStamp before = db::takeClaimStamp(db(), "1002");
    QTest::mouseClick(w.grdPHICReceived->viewport(), Qt::LeftButton, {},
                      w.grdPHICReceived->visualItemRect(w.grdPHICReceived->item(0, 1)).center());
    ASSERT_TRUE(w.isSelected(0));
    w.dtpReceived->setDateTime(QDateTime(QDate(2014, 3, 4), QTime(16, 45, 2)));
    w.cmdSave->click();
    EXPECT_EQ(claimValue("1002", "PHICReceived"), "2014-03-04 08:00:00");
    EXPECT_TRUE(db::claimStampHolds(db(), before));
}

// A claim returned again after its refiling was received, and refiled again: the receipt on file
// is the earlier refiling's, so the claim is shown for tagging with no received date, and tagging
// stores the new refiling's receipt.
TEST_F(TransmittedClaimsView, AClaimRefiledAgainIsTaggedAfreshThoughAnEarlierRefilingWasReceived) {
    db().execute(
        "UPDATE Medicare.tbMedPatient SET isTagRTH = 1, RTHDate = '2014-03-01 00:00:00', "
        "PHICRefiledReceived = '2014-02-20 00:00:00' WHERE IDNum = '1003'");
    w.setViewType("view");
    w.Form_Load();
    int row = -1;
    for (int r = 0; r < w.grdPHICReceived->rowCount(); ++r)
        if (w.grdPHICReceived->item(r, 1)->text() == "1003") row = r;
    ASSERT_GE(row, 0);
    EXPECT_FALSE(w.grdPHICReceived->isRowHidden(row));
    EXPECT_EQ(w.grdPHICReceived->item(row, 7)->text(), "");
    w.chkSelectAll->click();
    EXPECT_TRUE(w.isSelected(row));
    w.dtpReceived->setDateTime(QDateTime(QDate(2014, 3, 5), QTime(14, 30, 15)));
    w.cmdSave->click();
    EXPECT_EQ(claimValue("1003", "PHICRefiledReceived"), "2014-03-05 00:00:00");
}

// The list's receipt date is for the filing each claim was shown with. A refiled receipt the
// lists would ignore (before the refiling), a date after today, a claim refiled by another clerk
// after the list was read, a receipt another clerk recorded (or took back) meanwhile, and a claim
// another clerk removed are refused with words, and nothing of the save is stored, the other
// selected claim's date included: what the other clerk stored stays.
struct RefusedReceipt {
    const char* name;
    const char* otherClerk;  // what another clerk stores after the list was read
    QDate picked;
    QString words;
};

class TransmittedClaimsRefusal : public TransmittedClaimsView,
                                 public ::testing::WithParamInterface<RefusedReceipt> {};

TEST_P(TransmittedClaimsRefusal, ASaveTheListNoLongerMatchesIsRefusedAndStoresNothing) {
    const RefusedReceipt& c = GetParam();
    w.setViewType("Tagging");
    w.Form_Load();
    w.chkSelectAll->click();
    ASSERT_TRUE(w.isSelected(1));
    ASSERT_TRUE(w.isSelected(2));
    if (QLatin1String(c.otherClerk) == QLatin1String("purge")) {
        ASSERT_TRUE(reference::markForPurging("1001", "1", "OTHER"));
        ASSERT_EQ(reference::purgeClaims({{"1001", {}}}).deleted, QStringList{"1001"});
    } else if (*c.otherClerk) {
        db::Connection::open(folder())->executeScript(QString::fromUtf8(c.otherClerk));
    }
    const auto receipts = [&] {
        return db().query("SELECT group_concat(IDNum || ':' || ifnull(PHICReceived, '') || '/' || "
                          "ifnull(PHICRefiledReceived, ''), ' ') FROM (SELECT * FROM Medicare.tbMedPatient "
                          "ORDER BY IDNum)")
            .at(0, 0)
            .toText();
    };
    const QString before = receipts();
    w.dtpReceived->setDateTime(QDateTime(c.picked, QTime(14, 30, 15)));
    {
        testing_support::ScriptedResponder r;
        r.expectMessage(c.words);
        w.cmdSave->click();
        EXPECT_TRUE(r.allAnswered());
    }
    EXPECT_EQ(receipts(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransmittedClaimsRefusal,
    ::testing::Values(
        RefusedReceipt{"BeforeItsRefiling", "", QDate(2014, 3, 4),
                       "Claim 1003: The Re-filed Date Received (03/04/2014) is before the claim was refiled "
                       "(03/05/2014): nothing was saved."},
        RefusedReceipt{"RefiledSinceTheListWasRead",
                       "UPDATE Medicare.tbMedPatient SET TagRefiled = 1, RefiledDate = '2014-03-05 12:00:00' "
                       "WHERE IDNum = '1001'",
                       QDate(2014, 3, 5), "Claim 1001: " + db::refiledSinceShownWords()},
        RefusedReceipt{"PurgedSinceTheListWasRead", "purge", QDate(2014, 3, 5),
                       "Claim 1001: " + db::claimRemovedWords()},
        RefusedReceipt{"ReceivedByAnotherClerkSinceTheListWasRead",
                       "UPDATE Medicare.tbMedPatient SET PHICReceived = '2014-03-03 09:30:00' WHERE IDNum = '1001'",
                       QDate(2014, 3, 5), "Claim 1001: " + db::receiptRecordedSinceShownWords(QDate(2014, 3, 3))},
        RefusedReceipt{"RefilingReceivedByAnotherClerkSinceTheListWasRead",
                       "UPDATE Medicare.tbMedPatient SET PHICRefiledReceived = '2014-03-05 00:00:00' WHERE IDNum = "
                       "'1003'",
                       QDate(2014, 3, 5), "Claim 1003: " + db::receiptRecordedSinceShownWords(QDate(2014, 3, 5))},
        RefusedReceipt{"DatedAfterToday", "", QDate(2014, 3, 6),
                       "(03/06/2014) is after today (03/05/2014): nothing was saved."}),
    [](const ::testing::TestParamInfo<RefusedReceipt>& p) { return std::string(p.param.name); });
