// The insurer's receipt date, the return tag and the petty cash voucher of a claim.

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <QtTest/QTest>

#include "PaymentsFixture.h"
#include "payments/PatientInfoFrame.h"
#include "payments/frmDeferredClaims.h"
#include "payments/frmPHICReceived.h"
#include "payments/frmPettyCash.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView2.h"
#include "support/ClerkSteps.h"
#include "support/Golden.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using payments::followup::frmDeferredClaims;
using payments::followup::frmPettyCash;
using payments::followup::frmPHICReceived;
using payments_test::PaymentsFixture;
using testing_support::ScriptedResponder;

namespace {

// The claims' follow-up comes after their filing: today is late in 2024.
const QDateTime kToday(QDate(2024, 12, 30), QTime(13, 20));

class FollowupTagging : public PaymentsFixture, public testing::Test {
  protected:
    FollowupTagging() {
        db().setClock([] { return kToday; });
        // The claim was transmitted the day after its discharge: the insurer receives and returns
        // it afterwards.
        db().execute("UPDATE Medicare.tbMedPatient SET TransDate = '2024-03-06 09:00:00' WHERE IDNum = '1001'");
    }
    QString text(const char* sql) { return db().query(QString::fromLatin1(sql)).at(0, 0).toText(); }
};

TEST_F(FollowupTagging, TheReceiptDateGoesToTheFirstFilingOrToTheRefiledClaim) {
    auto& w = frmPHICReceived::instance();
    w.setIdNum("1001");
    w.show();
    EXPECT_EQ(w.fraPatientInfo->lblPatInfo[0]->text(), " O'BRIEN, ANA REYES");
    EXPECT_EQ(w.dtReceived->date(), kToday.date());
    EXPECT_FALSE(w.dtRefiledReceived->isVisible());      // a first filing: the small window
    testing_support::pickDate(*w.dtReceived, QDate(2024, 3, 14));
    w.cmdSave->click();
    EXPECT_TRUE(w.isVisible());  // the window stays open
    EXPECT_EQ(text("SELECT PHICReceived FROM Medicare.tbMedPatient"), "2024-03-14 00:00:00");
    EXPECT_TRUE(db().query("SELECT PHICRefiledReceived FROM Medicare.tbMedPatient").at(0, 0).isNull());
    w.close();

    db().execute("UPDATE Medicare.tbMedPatient SET TagRefiled = 1");
    w.show();
    EXPECT_EQ(w.dtReceived->date(), QDate(2024, 3, 14));  // the first receipt, for reference
    EXPECT_TRUE(w.dtRefiledReceived->isVisible());
    testing_support::saveScreenshot(w, QStringLiteral("frmPHICReceived"));
    testing_support::pickDate(*w.dtRefiledReceived, QDate(2024, 6, 7));
    w.cmdSave->click();
    EXPECT_EQ(text("SELECT PHICRefiledReceived FROM Medicare.tbMedPatient"), "2024-06-07 00:00:00");
    EXPECT_EQ(text("SELECT PHICReceived FROM Medicare.tbMedPatient"), "2024-03-14 00:00:00");
    w.close();

    db().execute("UPDATE Medicare.tbMedPatient SET PHICReceived = NULL");
    w.show();
    EXPECT_EQ(w.dtReceived->date(), kToday.date());  // refiled without a first receipt: today
    w.close();
}

// Two clerks on one folder. The receipt window shows one picker: the first filing's, or the
// refiling's. A claim refiled by another clerk since the window opened takes no date (the picked
// day was for the first filing); the clerk reopens and sees the refiling's picker. A refiling's
// receipt the lists would not count (dated before the refiling) is refused with words; one on
// file shows again, and an untouched save keeps it.
TEST_F(FollowupTagging, TheReceiptWindowStoresWhatItShowedForTheFilingItShowed) {
    const auto other = db::Connection::open(folder());
    auto& w = frmPHICReceived::instance();
    w.setIdNum("1001");
    w.show();
    ASSERT_FALSE(w.dtRefiledReceived->isVisible());
    testing_support::pickDate(*w.dtReceived, QDate(2024, 3, 21));
    other->execute(
        "UPDATE Medicare.tbMedPatient SET TagRefiled = 1, RefiledDate = '2024-06-10 00:00:00' WHERE IDNum = "
        "'1001'");
    {
        ScriptedResponder r;
        r.expectMessage(payments::followup::store::refiledSinceOpenedWords());
        w.cmdSave->click();
        EXPECT_TRUE(r.allAnswered());
    }
    EXPECT_TRUE(db().query("SELECT PHICReceived FROM Medicare.tbMedPatient").at(0, 0).isNull());
    EXPECT_TRUE(db().query("SELECT PHICRefiledReceived FROM Medicare.tbMedPatient").at(0, 0).isNull());
    w.close();

    w.show();
    ASSERT_TRUE(w.dtRefiledReceived->isVisible());
    testing_support::pickDate(*w.dtRefiledReceived, QDate(2024, 6, 1));
    {
        ScriptedResponder r;
        r.expectMessage(
            "The Re-filed Date Received (06/01/2024) is before the claim was refiled (06/10/2024): "
            "nothing was saved.");
        w.cmdSave->click();
        EXPECT_TRUE(r.allAnswered());
    }
    EXPECT_TRUE(db().query("SELECT PHICRefiledReceived FROM Medicare.tbMedPatient").at(0, 0).isNull());
    testing_support::pickDate(*w.dtRefiledReceived, QDate(2024, 6, 12));
    w.cmdSave->click();
    w.cmdSave->click();  // the window stays open on what it stored: saved again, the same
    EXPECT_EQ(text("SELECT PHICRefiledReceived FROM Medicare.tbMedPatient"), "2024-06-12 00:00:00");
    w.close();

    w.show();
    EXPECT_EQ(w.dtRefiledReceived->date(), QDate(2024, 6, 12));
    w.cmdSave->click();
    EXPECT_EQ(text("SELECT PHICRefiledReceived FROM Medicare.tbMedPatient"), "2024-06-12 00:00:00");
    // Changed by another clerk meanwhile: refused with the words that say so.
    other->execute("UPDATE Medicare.tbMedPatient SET RTHRemarks = 'CALLED' WHERE IDNum = '1001'");
    testing_support::pickDate(*w.dtRefiledReceived, QDate(2024, 6, 14));
    {
        ScriptedResponder r;
        r.expectMessage(db::claimChangedWords());
        w.cmdSave->click();
        EXPECT_TRUE(r.allAnswered());
    }
    EXPECT_EQ(text("SELECT PHICRefiledReceived FROM Medicare.tbMedPatient"), "2024-06-12 00:00:00");
    w.close();
}

// Returned, refiled, its refiling received 04/25, then returned again 05/20 by another clerk and not
// refiled since: the refiling on file is done with and the next is not made, so a receipt picked
// now (05/22) is refused with words and the 04/25 on file stays; saved untouched, nothing is said.
// Once the claim is refiled again, its receipt is taken.
TEST_F(FollowupTagging, ARefilingsReceiptForAClaimReturnedAgainAwaitsItsRefiling) {
    db().execute(
        "UPDATE Medicare.tbMedPatient SET PHICReceived = '2024-03-04 00:00:00', isTagRTH = 1, "
        "RTHDate = '2024-04-01 00:00:00', TagRefiled = 1, RefiledDate = '2024-04-10 00:00:00', "
        "PHICRefiledReceived = '2024-04-25 00:00:00' WHERE IDNum = '1001'");
    const auto other = db::Connection::open(folder());
    other->execute("UPDATE Medicare.tbMedPatient SET RTHDate = '2024-05-20 00:00:00' WHERE IDNum = '1001'");
    auto& w = frmPHICReceived::instance();
    w.setIdNum("1001");
    w.show();
    ASSERT_TRUE(w.dtRefiledReceived->isVisible());
    EXPECT_EQ(w.dtRefiledReceived->date(), QDate(2024, 4, 25));
    {
        ScriptedResponder r;  // untouched: nothing new, nothing said
        w.cmdSave->click();
        EXPECT_TRUE(r.allAnswered());
    }
    testing_support::pickDate(*w.dtRefiledReceived, QDate(2024, 5, 22));
    {
        ScriptedResponder r;
        r.expectMessage(
            "This claim was returned to the hospital on 05/20/2024 after its refiling and awaits refiling: "
            "nothing was saved.");
        w.cmdSave->click();
        EXPECT_TRUE(r.allAnswered());
    }
    EXPECT_EQ(text("SELECT PHICRefiledReceived FROM Medicare.tbMedPatient"), "2024-04-25 00:00:00");
    w.close();

    other->execute("UPDATE Medicare.tbMedPatient SET RefiledDate = '2024-05-21 00:00:00' WHERE IDNum = '1001'");
    w.show();
    testing_support::pickDate(*w.dtRefiledReceived, QDate(2024, 5, 22));
    w.cmdSave->click();
    EXPECT_EQ(text("SELECT PHICRefiledReceived FROM Medicare.tbMedPatient"), "2024-05-22 00:00:00");
    w.close();
}

// The refiling returned before its receipt was entered: the insurer's receipt of that refiling,
// dated after the refiling and on or before its return, is still taken, as a first filing's is.
// In either order the two days on file are the same.
TEST_F(FollowupTagging, ARefilingsReceiptEnteredAfterItsReturnIsTakenOnOrBeforeTheReturn) {
    db().execute(
        "UPDATE Medicare.tbMedPatient SET PHICReceived = '2024-03-20 00:00:00', isTagRTH = 1, "
        "RTHDate = '2024-04-01 00:00:00', TagRefiled = 1, RefiledDate = '2024-05-02 00:00:00', "
        "PHICRefiledReceived = NULL WHERE IDNum = '1001'");
    // The return window: the refiling returned on 05/20.
    {
        ScriptedResponder r;
        auto& w = frmDeferredClaims::instance();
        w.setIdNum("1001");
        r.expectModal("frmDeferredClaims", [&](QDialog&) {
            testing_support::pickDate(*w.dtReturned, QDate(2024, 5, 20));
            w.cmdSave->click();
            if (w.isVisible()) w.cmdClose->click();
        });
        ui::showModal(w);
        EXPECT_TRUE(r.allAnswered());
    }
    ASSERT_EQ(text("SELECT date(RTHDate) FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "2024-05-20");
    // The receipt window: the insurer had received that refiling on 05/10.
    ScriptedResponder r;
    auto& w = frmPHICReceived::instance();
    w.setIdNum("1001");
    w.show();
    ASSERT_TRUE(w.dtRefiledReceived->isVisible());
    testing_support::pickDate(*w.dtRefiledReceived, QDate(2024, 5, 10));
    w.cmdSave->click();
    QStringList said;
    for (const auto& m : r.messages()) said << m.text;
    EXPECT_TRUE(said.isEmpty()) << said.join(" | ").toStdString();
    EXPECT_EQ(text("SELECT ifnull(date(PHICRefiledReceived), 'none') FROM Medicare.tbMedPatient WHERE "
                   "IDNum = '1001'"),
              "2024-05-10");
    w.close();
}

// A first filing received already shows its receipt on file: Save left untouched keeps it, time
// of day and all (the day is what the window picks); another day picked is stored.
TEST_F(FollowupTagging, AnUntouchedSaveKeepsTheFirstFilingsReceiptOnFile) {
    db().execute("UPDATE Medicare.tbMedPatient SET PHICReceived = '2024-03-21 14:30:15' WHERE IDNum = '1001'");
    auto& w = frmPHICReceived::instance();
    w.setIdNum("1001");
    w.show();
    EXPECT_EQ(w.dtReceived->date(), QDate(2024, 3, 21));
    w.cmdSave->click();
    EXPECT_EQ(text("SELECT PHICReceived FROM Medicare.tbMedPatient"), "2024-03-21 14:30:15");
    testing_support::pickDate(*w.dtReceived, QDate(2024, 3, 22));
    w.cmdSave->click();
    EXPECT_EQ(text("SELECT PHICReceived FROM Medicare.tbMedPatient"), "2024-03-22 00:00:00");
    w.close();
}

// A receipt window on a claim not on file stores nothing and says why.
TEST_F(FollowupTagging, TheReceiptWindowOnAClaimNotOnFileSaysSo) {
    auto& w = frmPHICReceived::instance();
    w.setIdNum("7777");  // never entered
    w.show();
    testing_support::pickDate(*w.dtReceived, QDate(2024, 3, 21));
    {
        ScriptedResponder r;
        r.expectMessage("This claim is not on file: nothing was saved.");
        w.cmdSave->click();
        EXPECT_TRUE(r.allAnswered());
    }
    w.close();
    EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '7777'").at(0, 0).toInt(), 0);
}

// A receipt or a return dated after today is refused with words in each window that records one,
// and nothing is stored (every list counts its days from that date); the day itself is taken, and
// a day stored already (an older release's) is kept by an untouched save.
TEST_F(FollowupTagging, AReceiptOrAReturnDatedAfterTodayIsRefused) {
    const QDate tomorrow = kToday.date().addDays(1);
    const QString after = tomorrow.toString("MM/dd/yyyy") + ") is after today (" +
                          kToday.date().toString("MM/dd/yyyy") + "): nothing was saved.";
    auto& received = frmPHICReceived::instance();
    received.setIdNum("1001");
    received.show();
    testing_support::pickDate(*received.dtReceived, tomorrow);
    {
        ScriptedResponder r;
        r.expectMessage("The Date Received (" + after);
        received.cmdSave->click();
        EXPECT_TRUE(r.allAnswered());
    }
    EXPECT_TRUE(db().query("SELECT PHICReceived FROM Medicare.tbMedPatient").at(0, 0).isNull());
    testing_support::pickDate(*received.dtReceived, kToday.date());
    received.cmdSave->click();
    EXPECT_EQ(text("SELECT date(PHICReceived) FROM Medicare.tbMedPatient"), kToday.date().toString(Qt::ISODate));
    received.close();

    auto& returned = frmDeferredClaims::instance();
    returned.setIdNum("1001");
    ScriptedResponder r;
    r.expectModal("frmDeferredClaims", [&](QDialog&) {
        testing_support::pickDate(*returned.dtReturned, tomorrow);
        returned.cmdSave->click();
        EXPECT_TRUE(returned.isVisible());
        returned.cmdClose->click();
    });
    r.expectMessage("The Date Returned (" + after);
    ui::showModal(returned);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_TRUE(db().query("SELECT isTagRTH FROM Medicare.tbMedPatient").at(0, 0).isNull());

    db().execute("UPDATE Medicare.tbMedPatient SET isTagRTH = 1, RTHDate = ?, RTHRemarks = 'LATE'",
                 {tomorrow.startOfDay()});
    r.expectModal("frmDeferredClaims", [&](QDialog&) { returned.cmdSave->click(); });
    ui::showModal(returned);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(text("SELECT date(RTHDate) FROM Medicare.tbMedPatient"), tomorrow.toString(Qt::ISODate));
}

// The insurer receives and returns what the hospital transmitted, in that order: a receipt of a
// claim never transmitted or dated before its transmittal, and a return dated before the
// transmittal or before the receipt on file, are refused with words and store nothing; the day of
// the transmittal itself, and a receipt on file saved untouched, are taken.
TEST_F(FollowupTagging, ReceiptsAndReturnsKeepTheOrderTheInsurerHadTheClaimIn) {
    struct Case {
        const char* name;
        const char* transmitted;  // TransDate; empty: never transmitted
        const char* received;     // PHICReceived on file; empty: none
        bool receipt;             // the receipt window, else the return window
        QDate picked;
        const char* said;         // empty: stored
    };
    const Case cases[] = {
        {"receipt, never transmitted", "", "", true, QDate(2024, 3, 20), "This claim was not transmitted"},
        {"receipt before the transmittal", "2024-03-06 09:00:00", "", true, QDate(2024, 3, 5),
         "The Date Received (03/05/2024) is before the claim was transmitted (03/06/2024)"},
        {"receipt on the transmittal's day", "2024-03-06 09:00:00", "", true, QDate(2024, 3, 6), ""},
        {"return before the receipt", "2024-03-06 09:00:00", "2024-03-20 00:00:00", false, QDate(2024, 3, 15),
         "The Date Returned (03/15/2024) is before the insurer received the claim (03/20/2024)"},
        {"return before the transmittal", "2024-03-06 09:00:00", "", false, QDate(2024, 3, 1),
         "The Date Returned (03/01/2024) is before the claim was transmitted (03/06/2024)"},
        {"return, never transmitted", "", "", false, QDate(2024, 3, 20), "This claim was not transmitted"},
        {"return after the receipt", "2024-03-06 09:00:00", "2024-03-20 00:00:00", false, QDate(2024, 3, 20), ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        db().execute("UPDATE Medicare.tbMedPatient SET TransDate = nullif(?, ''), PHICReceived = nullif(?, ''), "
                     "isTagRTH = NULL, RTHDate = NULL WHERE IDNum = '1001'",
                     {QString::fromLatin1(k.transmitted), QString::fromLatin1(k.received)});
        const QString before = text("SELECT ifnull(PHICReceived, '') || '|' || ifnull(RTHDate, '') FROM "
                                    "Medicare.tbMedPatient WHERE IDNum = '1001'");
        ScriptedResponder r;
        if (k.receipt) {
            if (*k.said) r.expectMessage(k.said);
            auto& w = frmPHICReceived::instance();
            w.setIdNum("1001");
            w.show();
            testing_support::pickDate(*w.dtReceived, k.picked);
            w.cmdSave->click();
            w.close();
        } else {
            auto& w = frmDeferredClaims::instance();
            w.setIdNum("1001");
            r.expectModal("frmDeferredClaims", [&](QDialog&) {
                testing_support::pickDate(*w.dtReturned, k.picked);
                w.cmdSave->click();
                if (w.isVisible()) w.cmdClose->click();
            });
            if (*k.said) r.expectMessage(k.said);
            ui::showModal(w);
        }
        EXPECT_TRUE(r.allAnswered());
        const QString after = text("SELECT ifnull(PHICReceived, '') || '|' || ifnull(RTHDate, '') FROM "
                                   "Medicare.tbMedPatient WHERE IDNum = '1001'");
        if (*k.said)
            EXPECT_EQ(after, before);
        else
            EXPECT_TRUE(after.contains(k.picked.toString(Qt::ISODate))) << after.toStdString();
    }
}

// A claim refiled after its return and received again: a new return dated after the refiling is
// the refiling's, so it follows the insurer's receipt of the refiled claim; one dated before that
// receipt is refused with words and the return on file stays. A return on the receipt's day is taken.
TEST_F(FollowupTagging, AReturnOfTheRefilingFollowsTheRefilingsReceipt) {
    const struct {
        QDate picked;
        const char* said;  // empty: stored
    } cases[] = {
        {QDate(2024, 5, 5), "The Date Returned (05/05/2024) is before the insurer received the refiled claim "
                            "(05/10/2024)"},
        {QDate(2024, 5, 10), ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.picked.toString(Qt::ISODate).toStdString());
        db().execute("UPDATE Medicare.tbMedPatient SET PHICReceived = '2024-03-20 00:00:00', isTagRTH = 1, "
                     "RTHDate = '2024-04-01 00:00:00', TagRefiled = 1, RefiledDate = '2024-05-02 00:00:00', "
                     "PHICRefiledReceived = '2024-05-10 00:00:00' WHERE IDNum = '1001'");
        ScriptedResponder r;
        auto& w = frmDeferredClaims::instance();
        w.setIdNum("1001");
        r.expectModal("frmDeferredClaims", [&](QDialog&) {
            testing_support::pickDate(*w.dtReturned, k.picked);
            w.cmdSave->click();
            if (w.isVisible()) w.cmdClose->click();
        });
        if (*k.said) r.expectMessage(k.said);
        ui::showModal(w);
        EXPECT_TRUE(r.allAnswered());
        EXPECT_EQ(text("SELECT date(RTHDate) FROM Medicare.tbMedPatient WHERE IDNum = '1001'"),
                  *k.said ? QString("2024-04-01") : k.picked.toString(Qt::ISODate));
    }
}

// A return stored without a day: "&Update" pressed untouched keeps it without one (a day of
// today would read the claim, refiled since, as returned again); a day picked is stored. A claim
// removed by another clerk since the window opened takes no tag.
TEST_F(FollowupTagging, AnUntouchedUpdateKeepsTheStoredDayAndARemovedClaimTakesNoTag) {
    db().execute(
        "UPDATE Medicare.tbMedPatient SET isTagRTH = 1, RTHDate = NULL, RTHRemarks = 'NO SIGNATURE', "
        "TagRefiled = 1, RefiledDate = '2024-05-02 00:00:00'");
    auto& w = frmDeferredClaims::instance();
    w.setIdNum("1001");
    ScriptedResponder r;
    r.expectModal("frmDeferredClaims", [&](QDialog&) {
        EXPECT_EQ(w.cmdSave->text(), "&Update");
        w.cmdSave->click();
    });
    ui::showModal(w);
    EXPECT_TRUE(db().query("SELECT RTHDate FROM Medicare.tbMedPatient").at(0, 0).isNull());
    EXPECT_EQ(text("SELECT RTHRemarks FROM Medicare.tbMedPatient"), "NO SIGNATURE");
    EXPECT_EQ(db().query(QStringLiteral("SELECT count(*) FROM Medicare.tbMedPatient H WHERE %1")
                             .arg(db::claimAwaitsRefilingSql(QStringLiteral("H"))))
                  .at(0, 0)
                  .toInt(),
              0);

    r.expectModal("frmDeferredClaims", [&](QDialog&) {
        testing_support::pickDate(*w.dtReturned, QDate(2024, 5, 20));
        w.cmdSave->click();
    });
    ui::showModal(w);
    EXPECT_EQ(text("SELECT RTHDate FROM Medicare.tbMedPatient"), "2024-05-20 00:00:00");

    const auto other = db::Connection::open(folder());
    r.expectModal("frmDeferredClaims", [&](QDialog&) {
        for (const char* table : {"tbMedDoctors", "tbMedActual", "tbMedPatient"})
            other->execute(
                QStringLiteral("DELETE FROM Medicare.%1 WHERE IDNum = '1001'").arg(QLatin1String(table)));
        testing_support::typeOver(*w.txtRemarks, "SIGNED");
        w.cmdSave->click();
        EXPECT_TRUE(w.isVisible());
        w.cmdClose->click();
    });
    r.expectMessage(db::claimRemovedWords());
    ui::showModal(w);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.tbMedPatient").at(0, 0).toInt(), 0);
}

// A return stored without a day, the picker showing today: a day the clerk picks is stored, today
// too when he steps away from it and back; a return stored with its time of day keeps it through an
// untouched "&Update" (the claim is not changed under the other windows open on it).
TEST_F(FollowupTagging, AReturnKeepsWhatTheClerkLeftAndTakesTheDayHePicked) {
    db().execute(
        "UPDATE Medicare.tbMedPatient SET isTagRTH = 1, RTHDate = NULL, RTHRemarks = 'NO SIGNATURE'");
    auto& w = frmDeferredClaims::instance();
    w.setIdNum("1001");
    ScriptedResponder r;
    QDate today;
    r.expectModal("frmDeferredClaims", [&](QDialog&) {
        today = w.dtReturned->date();
        testing_support::pickDate(*w.dtReturned, today.addDays(-3));
        testing_support::pickDate(*w.dtReturned, today);
        w.cmdSave->click();
    });
    ui::showModal(w);
    EXPECT_EQ(text("SELECT RTHDate FROM Medicare.tbMedPatient"), today.toString(Qt::ISODate) + " 00:00:00");

    db().execute("UPDATE Medicare.tbMedPatient SET RTHDate = '2024-05-20 09:00:00'");
    r.expectModal("frmDeferredClaims", [&](QDialog&) {
        EXPECT_EQ(w.dtReturned->date(), QDate(2024, 5, 20));
        w.cmdSave->click();
    });
    ui::showModal(w);
    EXPECT_EQ(text("SELECT RTHDate FROM Medicare.tbMedPatient"), "2024-05-20 09:00:00");
    EXPECT_TRUE(r.allAnswered());
}

// The returned claim's window shows the admission's discharge (GetDischargeDate's
// general date text, "6/1/2026 10:00:00 AM"), a single-digit month and day included.
TEST_F(FollowupTagging, TheReturnWindowShowsTheDischargeOfAnySingleDigitDay) {
    db().execute(
        "UPDATE Patient_Data.tbPatient SET AdmDate = '2026-05-28 08:00:00', "
        "DcrDate = '2026-06-01 10:00:00' WHERE IDNum = '1001'");
    auto& w = frmDeferredClaims::instance();
    w.setIdNum("1001");
    w.show();
    EXPECT_EQ(w.lblAdmDate->text(), " 05/28/2026");
    EXPECT_EQ(w.lblDcrDate->text(), " 06/01/2026");
    w.close();
}

TEST_F(FollowupTagging, TheReturnTagIsStoredAsTypedAndARefusalLeavesTheWindowOpen) {
    auto& w = frmDeferredClaims::instance();
    w.setIdNum("1001");
    addUser(db(), "SUPER1", "super1", "8", "A", "S");
    context().settings.isAllowUserVerification = true;
    ScriptedResponder r;
    r.expectModal("frmDeferredClaims", [&](QDialog&) {
        EXPECT_EQ(w.lblPatientName->text(), " O'BRIEN, ANA REYES");
        EXPECT_EQ(w.cmdSave->text(), "&Save");
        testing_support::pickDate(*w.dtReturned, QDate(2024, 5, 2));
        w.txtRemarks->setText("  Missing O'Neil's signature; 100% ");
        w.cmdSave->click();
        EXPECT_TRUE(w.isVisible());  // refused: still open, and nothing stored
        EXPECT_TRUE(db().query("SELECT isTagRTH FROM Medicare.tbMedPatient").at(0, 0).isNull());
        testing_support::saveScreenshot(w, QStringLiteral("frmDeferredClaims"));
        w.cmdSave->click();
    });
    payments_test::supervisorValidation(r, false);
    payments_test::supervisorValidation(r, true);
    EXPECT_EQ(ui::showModal(w), QDialog::Accepted);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(text("SELECT isTagRTH FROM Medicare.tbMedPatient"), "1");
    EXPECT_EQ(text("SELECT RTHRemarks FROM Medicare.tbMedPatient"), "Missing O'Neil's signature; 100%");
    EXPECT_EQ(text("SELECT RTHDate FROM Medicare.tbMedPatient"), "2024-05-02 00:00:00");

    // Tagged already: the stored return shows, to be updated.
    context().settings.isAllowUserVerification = false;
    w.show();
    EXPECT_EQ(w.cmdSave->text(), "&Update");
    EXPECT_EQ(w.dtReturned->date(), QDate(2024, 5, 2));
    EXPECT_EQ(w.txtRemarks->text(), "Missing O'Neil's signature; 100%");
    w.close();
}

class PettyCash : public FollowupTagging {
  protected:
    QTemporaryDir program;
    frmPettyCash& w = frmPettyCash::instance();
    PettyCash() {
        db().setClock(testing_support::fixedNow);  // the voucher's golden print is dated then
        QFile::link(QStringLiteral(MEDICARE_REPORTS_DIR),
                    QDir(program.path()).filePath(QStringLiteral("Reports")));
        context().programFolder = program.path();
        db().executeScript(R"(
            UPDATE Medicare.tbMedPatient SET isRefunded = 1, TotalRefunded = 5, MemberType = '3';
            INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName, AdmDate, DcrDate, MemberNumber, MemberType, isRefunded, TotalRefunded)
              VALUES ('1002', 'SANTOS', 'LEA', '2024-03-02 08:00:00', '2024-03-04 10:00:00', '77-1', '5', 1, 123.5);
            INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES ('1002', 'H2', '2024-03-02 08:00:00', '2024-03-04 10:00:00');
        )");
    }
    void choose(const QString& idNum) {
        w.txtSearch->clear();
        QTest::keyClicks(w.txtSearch, idNum);
        QTest::keyClick(w.txtSearch, Qt::Key_Return);
    }
};

TEST_F(PettyCash, AVoucherIsSavedUnderTheClaimChosenAndPrinted) {
    ScriptedResponder r;
    w.show();
    QTest::keyClicks(w.txtSearch, "ab12");
    EXPECT_EQ(w.txtSearch->text(), "AB12");
    choose("1001");
    EXPECT_EQ(w.txtName->text(), "O'BRIEN, ANA REYES");
    EXPECT_EQ(w.lblPatInfo[2]->text(), " (OWWA) 12-345");
    EXPECT_EQ(w.lblPatInfo[1]->text(), " 03/01/2024-03/05/2024");
    EXPECT_EQ(w.txtRefund->text(), "05.00");
    w.txtOR->setText(" OR77 ");
    w.txtDateofPayment->setText("05/02/2024");
    w.txtPaymentFor->setText("Refund to O'BRIEN, 50% of drugs");
    w.txtEntry->setText("Cash");
    // A refund that is no amount, or more than the refund recorded (5.00), is named: nothing is
    // saved or printed.
    for (const char* typed : {"12.5x", "abc", "-5", "1e15", "12.345", "12.5", "5.01"}) {
        w.txtRefund->setText(typed);
        r.expectMessage("Refund: ");
        w.cmdSavePrint->click();
        EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.tbMedPettyCash").at(0, 0).toInt(), 0) << typed;
    }
    w.txtRefund->setText("4.5");
    r.expectModal("frmView2", [](QDialog&) {});
    w.cmdSavePrint->click();
    const auto v =
        db().query("SELECT IDNum, ORNumber, DatePaid, PaymentFor, Entry FROM Medicare.tbMedPettyCash");
    ASSERT_EQ(v.recordCount(), 1);
    EXPECT_EQ(v.at(0, 1).toText(), "OR77");
    EXPECT_EQ(v.at(0, 2).toText(), "2024-05-02 00:00:00");
    EXPECT_EQ(v.at(0, 3).toText(), "Refund to O'BRIEN, 50% of drugs");
    EXPECT_EQ(w.Amount(), 4.5);
    EXPECT_EQ(w.ORandDate(), "OR77");
    report::Report* shown = reportviewer::frmView2::instance().CRViewer1->ReportSource();
    ASSERT_NE(shown, nullptr);
    const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
    if (!folder.isEmpty()) shown->writePdf(QDir(folder).filePath("PettyCash.pdf"));
    testing_support::expectGolden(shown->dumpText(), QStringLiteral(PAYMENTS_GOLDEN_DIR),
                                  "petty-cash-1001.txt");
    testing_support::saveScreenshot(w, QStringLiteral("frmPettyCash"));

    // Another claim without a voucher: none of the first claim's voucher stays in view.
    choose("1002");
    EXPECT_EQ(w.lblPatInfo[2]->text(), " () 77-1");
    EXPECT_EQ(w.txtRefund->text(), "123.50");
    for (QLineEdit* b : {w.txtOR, w.txtPaymentFor, w.txtEntry}) EXPECT_EQ(b->text(), "");
    EXPECT_EQ(w.txtDateofPayment->text(), "//");
    w.close();
}

// The voucher shows what the claim refunded by the one reading of a refund: an amount kept beside
// a cleared "Refunded" tick (stored so before clearing the tick took the refund back) is no refund,
// as no list counts it.
TEST_F(PettyCash, AnAmountKeptBesideAClearedRefundTickIsNoRefund) {
    db().execute("UPDATE Medicare.tbMedPatient SET isRefunded = 0, TotalRefunded = 800 WHERE IDNum = '1002'");
    w.show();
    choose("1002");
    EXPECT_EQ(w.txtRefund->text(), "00.00");
    choose("1001");
    EXPECT_EQ(w.txtRefund->text(), "05.00");
    w.close();
}

// A voucher stored with its time of day, saved as it opened, stores nothing new; a changed OR
// number is stored.
TEST_F(PettyCash, AnUntouchedSaveOfTheVoucherStoresNothingNew) {
    db().execute(
        "INSERT INTO Medicare.tbMedPettyCash (IDNum, ORNumber, DatePaid, PaymentFor, Entry) "
        "VALUES ('1001', 'OR77', '2024-05-02 10:30:00', 'Refund', 'Cash')");
    const char* voucher = "SELECT ORNumber || '|' || DatePaid || '|' || PaymentFor || '|' || Entry "
                          "FROM Medicare.tbMedPettyCash WHERE IDNum = '1001'";
    const QString stored = text(voucher);
    const db::ClaimStamp before = db::takeClaimStamp(db(), "1001");
    ScriptedResponder r;
    w.show();
    choose("1001");
    ASSERT_EQ(w.txtOR->text(), "OR77");
    w.cmdSave->click();
    EXPECT_EQ(text(voucher), stored);
    EXPECT_EQ(db::takeClaimStamp(db(), "1001").digest, before.digest);
    w.txtOR->clear();
    QTest::keyClicks(w.txtOR, "OR78");
    w.cmdSave->click();
    EXPECT_TRUE(text(voucher).startsWith("OR78|2024-05-02")) << text(voucher).toStdString();
    EXPECT_TRUE(r.allAnswered());
    w.close();
}

// The voucher pays out the refund recorded for its claim and no more: up to the refund it is
// printed, above it or where no refund is recorded it is refused with words, nothing stored.
TEST_F(PettyCash, AVoucherPaysOutNoMoreThanTheRefundRecorded) {
    db().execute("UPDATE Medicare.tbMedPatient SET isRefunded = 0, TotalRefunded = NULL WHERE IDNum = '1002'");
    const struct {
        const char* idNum;
        const char* typed;
        const char* said;  // empty: printed
    } cases[] = {
        {"1001", "0", ""},
        {"1001", "5.00", ""},
        {"1001", "5.01", "Refund: 5.01 is more than the refund recorded for this claim (5.00)"},
        {"1001", "5000", "Refund: 5,000.00 is more than the refund recorded for this claim (5.00)"},
        {"1002", "0", "Refund: no refund is recorded for this claim"},
        {"1002", "750", "Refund: no refund is recorded for this claim"},
    };
    ScriptedResponder r;
    w.show();
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.idNum) + " " + k.typed);
        db().execute("DELETE FROM Medicare.tbMedPettyCash");
        choose(k.idNum);
        w.txtDateofPayment->setText("05/02/2024");
        w.txtRefund->setText(k.typed);
        if (*k.said)
            r.expectMessage(k.said);
        else
            r.expectModal("frmView2", [](QDialog&) {});
        w.cmdSavePrint->click();
        EXPECT_TRUE(r.allAnswered());
        EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.tbMedPettyCash").at(0, 0).toInt(), *k.said ? 0 : 1);
    }
    w.close();
}

// The voucher prints the amount its check read: one typed with a thousands separator is that
// amount, not the digits before the separator.
TEST_F(PettyCash, TheVoucherPrintsTheAmountItChecked) {
    db().execute("UPDATE Medicare.tbMedPatient SET isRefunded = 1, TotalRefunded = 2000 WHERE IDNum = '1002'");
    ScriptedResponder r;
    w.show();
    choose("1002");
    w.txtDateofPayment->setText("05/02/2024");
    w.txtRefund->setText("1,500.00");
    r.expectModal("frmView2", [](QDialog&) {});
    w.cmdSavePrint->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(w.Amount(), 1500.0);
    w.close();
}

TEST_F(PettyCash, SaveNeedsAClaimOfThisOpeningAndADate) {
    ScriptedResponder r;
    w.show();
    choose("1001");
    w.close();
    w.show();  // a new opening: the claim of the last one is not at hand
    QTest::keyClicks(w.txtDateofPayment, "05022024");
    r.expectMessage("Choose the claim");
    w.cmdSave->click();
    choose("1001");
    w.txtDateofPayment->clear();
    r.expectMessage("Date of payment");
    w.cmdSave->click();
    w.txtDateofPayment->setText("02/30/2024");
    r.expectMessage("Date of payment");
    w.cmdSave->click();
    EXPECT_TRUE(db().query("SELECT 1 FROM Medicare.tbMedPettyCash").isEmpty());
    w.close();
}

}  // namespace
