/*
 * Works the claim-print dialogs through their own buttons and text boxes, then checks the database
 * or what the report viewer was handed. A modal window is answered by a handler registered on
 * responder_ beforehand, and that handler does the clerk's clicks while the window is up. Most
 * windows are shared instances that outlive a single opening, so a test sets the claim number
 * before showing one and reads its results afterwards.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "ClaimPrintFixture.h"
#include "claimprint/ReprintWindow.h"
#include "claimprint/frmClaimForm3.h"
#include "claimprint/frmMedSOAFooter.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "reportviewer/frmView.h"
#include "shared/AppContext.h"
#include "support/Screenshot.h"

using namespace claimprint;

using ClaimPrintWindows = ClaimPrintFixture;

TEST_F(ClaimPrintWindows, FootnotesAreStoredAsTyped) {
    auto& w = frmMedSOAFooter::instance();
    w.setIdNum("2001");
    responder_.expectModal("frmMedSOAFooter", [](QDialog& d) {
        auto& f = static_cast<frmMedSOAFooter&>(d);
        EXPECT_EQ(f.txtFootNotes->toPlainText(), "");  // a null footnote opens empty
        f.txtFootNotes->setPlainText("Paid by O'BRIEN's employer");
        testing_support::saveScreenshot(f, "frmMedSOAFooter");
        f.cmdOK->click();
    });
    ui::showModal(w);
    EXPECT_EQ(w.Footer(), "Paid by O'BRIEN's employer");
    // The apostrophe matters here: spliced unescaped into an SQL literal it would end the string
    // early, so the row must hold the text exactly as typed.
    EXPECT_EQ(
        db().query("SELECT SOAFooter FROM Medicare.tbMedPatient WHERE IDNum = '2001'")["SOAFooter"].toText(),
        "Paid by O'BRIEN's employer");
    // Closing without OK keeps the stored text; a claim without a row opens empty.
    w.setIdNum("8888");
    // The same instance last held O'BRIEN's text, so an empty box also shows that nothing is
    // carried over from the claim before.
    responder_.expectModal("frmMedSOAFooter", [](QDialog& d) {
        EXPECT_EQ(static_cast<frmMedSOAFooter&>(d).txtFootNotes->toPlainText(), "");
        d.reject();
    });
    ui::showModal(w);
    EXPECT_EQ(w.Footer(), "");
}

// Two clerks' footnotes dialogs on one claim: an untouched OK stores nothing, and a changed one
// opened before the other's OK is refused with words, leaving the other's footnotes stored.
TEST_F(ClaimPrintWindows, FootnotesOfAnotherClerkAreNotOverwritten) {
    const auto stored = [&] {
        return db().query("SELECT SOAFooter FROM Medicare.tbMedPatient WHERE IDNum = '2001'").at(0, 0).toText();
    };
    // Separate objects instead of instance(), which would give both clerks one window. They are
    // opened with show(), which returns at once, so that two can stand open together.
    frmMedSOAFooter mine;
    mine.setIdNum("2001");
    mine.show();  // opened before the other clerk's OK
    frmMedSOAFooter other;
    other.setIdNum("2001");
    other.show();
    other.txtFootNotes->setPlainText("B's NOTE");
    other.cmdOK->click();
    ASSERT_EQ(stored(), "B's NOTE");

    // This window still shows the text it opened with, so an OK that wrote unconditionally would
    // put that back over B's NOTE.
    mine.cmdOK->click();  // untouched
    EXPECT_EQ(stored(), "B's NOTE");
    // Reopening makes B's NOTE the starting text. C's save then makes this window stale again,
    // this time with an edit of its own to store.
    mine.setIdNum("2001");
    mine.show();
    frmMedSOAFooter later;
    later.setIdNum("2001");
    later.show();
    later.txtFootNotes->setPlainText("C's NOTE");
    later.cmdOK->click();
    mine.txtFootNotes->setPlainText("A's NOTE");
    responder_.expectMessage(db::claimChangedWords());
    mine.cmdOK->click();
    EXPECT_TRUE(responder_.allAnswered());
    EXPECT_TRUE(mine.isVisible());
    EXPECT_EQ(stored(), "C's NOTE");
}

TEST_F(ClaimPrintWindows, ClaimForm3PrintsFrontThenBack) {
    auto& w = frmClaimForm3::instance();
    w.setIdNum(" 3001 ");
    w.setPatientName("REYES, ANA LIM");
    w.setDCRDate("05/14/2014");
    std::vector<std::pair<int, QString>> requests;
    const auto viewer = [&](QDialog&) {
        auto& v = reportviewer::frmView::instance();
        requests.emplace_back(v.ReportType(), v.IdNum());
        EXPECT_EQ(v.windowTitle(), "Claim Form 3");
    };
    responder_.expectModal("frmClaimForm3", [&](QDialog& d) {
        auto& f = static_cast<frmClaimForm3&>(d);
        // The heading keeps the blanks of the number as set, one more in front of " 3001 ", while
        // the viewer below must receive the trimmed "3001".
        EXPECT_EQ(f.lblHeading[4]->text(), "  3001 ");
        testing_support::saveScreenshot(f, "frmClaimForm3");
        f.cmdPrint[0]->click();
        f.cmdPrint[1]->click();
    });
    // Each print button opens the viewer from inside the form's own handler, so both answers must
    // be queued before the form is shown.
    responder_.expectModal("frmView", viewer).expectModal("frmView", viewer);
    ui::showModal(w);
    // ASSERT stops the test here, since indexing a shorter vector below would be undefined.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0], (std::pair<int, QString>{1, "3001"}));
    EXPECT_EQ(requests[1], (std::pair<int, QString>{2, "3001"}));
}

TEST_F(ClaimPrintWindows, ReprintsFindTickAndPrint) {
    db().execute("UPDATE Medicare.tbMedPatient SET isForm2Printed = 1 WHERE IDNum IN ('2001', '3001')");
    db().execute("UPDATE Medicare.tbMedActual SET CountPrinting = 1 WHERE IDNum = '2001'");
    for (bool filed : {false, true}) {
        // Both branches are cast to the shared base because the conditional operator finds no
        // common type for two sibling classes.
        ReprintWindow& w = filed ? static_cast<ReprintWindow&>(frmFiledClaimsPrint::instance())
                                 : static_cast<ReprintWindow&>(frmContinuousPrint::instance());
        w.txtSearch->setText("O'BRIEN");
        w.cmdSearch->click();
        ASSERT_EQ(w.grdPrint->rowCount(), 1) << filed;
        EXPECT_EQ(w.grdPrint->item(0, 1)->text(), "2001");
        // Row status as traced here: "1" is printed before, "2" is ticked for printing, and "0" is
        // what the filed window shows once it has printed.
        EXPECT_EQ(w.rowStatus(0), "1");
        w.grdPrint_Click(0);
        EXPECT_EQ(w.rowStatus(0), "2");
        std::vector<QStringList> shown;
        responder_.expectModal("frmView", [&](QDialog&) {
            auto& v = reportviewer::frmView::instance();
            shown.push_back({QString::number(v.WhatReport()), v.IdNum(), v.UserID(), v.HospNum(), v.RoomID(),
                             v.TotalDeduction(), v.TotalPF()});
        });
        w.cmdPrint->click();
        ASSERT_EQ(shown.size(), 1u);
        if (filed) {
            // The continuous pass ran first and gave the viewer a hospital number, room and
            // totals, so these blanks also show that none of them linger.
            EXPECT_EQ(shown[0], (QStringList{"2", "2001", "CLERK1", "", "", "", ""}));
            EXPECT_EQ(w.rowStatus(0), "0");
        } else {
            EXPECT_EQ(shown[0], (QStringList{"2", "2001", "CLERK1", "H2", "305", "8,000.00", "6,000.00"}));
            // Unlike the filed window, this one leaves the row ticked after printing.
            EXPECT_EQ(w.rowStatus(0), "2");
            w.grdPrint_Click(0);  // unselecting a claim printed before shows it printed again
            EXPECT_EQ(w.rowStatus(0), "1");
        }
        testing_support::saveScreenshot(w, filed ? "frmFiledClaimsPrint" : "frmContinuousPrint");
    }
    // A numeric text searches admission numbers.
    auto& w = frmContinuousPrint::instance();
    w.txtSearch->setText("300");
    w.cmdSearch->click();
    EXPECT_EQ(w.grdPrint->rowCount(), 2);
}

TEST(ReprintRules, SearchKindAndReport) {
    // Surrounding blanks are ignored, but a single letter among the digits turns the search away
    // from numbers.
    EXPECT_TRUE(reprint::searchesByNumber(" 1001 "));
    EXPECT_FALSE(reprint::searchesByNumber("2001B"));
    EXPECT_FALSE(reprint::searchesByNumber("DELA"));
}
