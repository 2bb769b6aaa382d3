/*
 * Opens the direct filing windows on the demo hospital's records, checks that stored rows reach
 * their grids and saves screenshots. Both tests look their records up by query instead of by a
 * fixed number, and pass the number on before Form_Load fills the window. The scripted responder
 * stands in for the clerk: a message box has to be expected before the action that raises it, and
 * allAnswered then confirms that it came.
 */
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

#include "DirectDemo.h"
#include "demo/DemoHospital.h"
#include "directfiling/RecordsetTableModel.h"
#include "directfiling/frmCancellation.h"
#include "directfiling/frmDirect.h"
#include "directfiling/frmForm1Entry.h"
#include "directfiling/frmMaternity.h"
#include "directfiling/procedures.h"
#include "entry/common/procedures.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/procedures.h"
#include "shared/HospitalComponents.h"
#include "shared/procedures.h"
#include "support/DemoCache.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

TEST(DirectFilingDemo, TheDirectFilersOpenAtEverySiteAsTheClerkSeesThem) {
    DirectDemo demo;
    ASSERT_TRUE(demo.signedIn);
    testing_support::ScriptedResponder responder;
    const QString full = demo.one(
        "SELECT IDNum FROM Medicare.tbMedPatient WHERE IDNum LIKE '%D' AND "
        "isTBDotsPatient = 1 ORDER BY IDNum LIMIT 1");
    ASSERT_FALSE(full.isEmpty());
    for (const char* site : {"QEL", "ZURB", "QOR", ""}) {
        // Set before the window is built, so its constructor and Form_Load both see this site. QOR
        // and the empty code match neither site frame, so both frames must be hidden there.
        demo.scope.context().settings.SiteCode = QLatin1String(site);
        directfiling::frmDirect w;
        w.setIdNum(full);
        w.resize(1000, 720);
        w.Form_Load();
        // Every doctor row the clerk filled, and no doctor the grid has no row for.
        EXPECT_TRUE(w.unplacedDoctors.isEmpty()) << site;
        for (int row = 1; row <= 10; ++row) EXPECT_FALSE(w.geDoctors->TextMatrix(row, 1).isEmpty()) << row;
        EXPECT_EQ(w.geDx->TextMatrix(5, 2), "E87.6");
        // isHidden reads the frame's own hide flag, so it can be checked before show(), when
        // isVisible would be false for every child.
        EXPECT_EQ(w.fraTrans->isHidden(), QLatin1String(site) != QLatin1String("QEL")) << site;
        EXPECT_EQ(w.ZURB1->isHidden(), QLatin1String(site) != QLatin1String("ZURB")) << site;
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(responder.allAnswered()) << site;
        for (int tab : {0, 3, 5}) {
            w.stMed->setCurrentIndex(tab);
            testing_support::saveScreenshot(
                w, QStringLiteral("demo_frmDirect_%1_%2").arg(QLatin1String(site)).arg(tab));
        }
        // Nothing was stored from the window: Close asks.
        responder.expectMessage("Are you sure to exit?", ui::Answer::Yes);
        w.close();
        EXPECT_TRUE(responder.allAnswered()) << site;
    }
}

TEST(DirectFilingDemo, Form1CancellationAndMaternityOpenOnTheDemoRecords) {
    DirectDemo demo;
    ASSERT_TRUE(demo.signedIn);
    testing_support::ScriptedResponder responder;
    // A member with exactly twelve rows gives the list a known size: 12 rows and the heading row
    // make the 13 expected below.
    const QString member = demo.one(
        "SELECT MemberNumber FROM Medicare.tbPHICOtherHospital GROUP BY MemberNumber "
        "HAVING count(*) = 12");
    const QString admission =
        demo.one(QStringLiteral("SELECT IDNum FROM Medicare.tbMedForm1 WHERE MemberNumber = '%1' LIMIT 1")
                     .arg(member));
    ASSERT_FALSE(admission.isEmpty());
    auto& state = demo.scope.context().state;
    // This window gets no setIdNum call; the admission reaches it through the shared state, so
    // that is filled before the window is built.
    state.Form1HospNum = state.Form1IdNum = admission;
    {
        directfiling::frmForm1Entry w;
        // The window lives on the stack, so Qt must not delete it when it closes.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.resize(1000, 700);
        w.Form_Load();
        EXPECT_EQ(w.geList->Rows(), 13);
        w.show();
        for (int tab = 0; tab < 4; ++tab) {
            w.SSTab1->setCurrentIndex(tab);
            testing_support::saveScreenshot(w, QStringLiteral("demo_frmForm1Entry_%1").arg(tab));
        }
    }
    {
        directfiling::frmCancellation w;
        w.Form_Load();
        EXPECT_GT(w.list->rowCount(), 0);
        w.resize(1100, 500);
        w.show();
        testing_support::saveScreenshot(w, "demo_frmCancellation");
    }
    // OFFSET 1 takes the second mother by number; with fewer than two on file the assertion below
    // stops the test.
    const QString mother =
        demo.one("SELECT IDNum FROM Medicare.tbMedMaternity ORDER BY IDNum LIMIT 1 OFFSET 1");
    ASSERT_FALSE(mother.isEmpty());
    directfiling::frmMaternity w;
    w.setIdNum(mother);
    w.Form_Load();
    w.resize(1000, 660);
    w.show();
    for (int tab = 0; tab < 4; ++tab) {
        w.SSTab1->setCurrentIndex(tab);
        testing_support::saveScreenshot(w, QStringLiteral("demo_frmMaternity_%1").arg(tab));
    }
}
