/*
 * Drives the report viewer through its toolbar actions, display switches and print calls, and
 * checks the page, the status text and the files written. Each test that shows a report opens it,
 * hands the viewer its raw pointer with setReportSource and calls ViewReport before checking
 * anything. The fixture sends printing to a temporary folder, so a print leaves files to count;
 * one test clears that folder to reach the print dialog instead.
 */
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPrintDialog>
#include <QToolBar>
#include <QTreeWidget>

#include "ReportFixture.h"
#include "platform/report/CRViewer.h"
#include "platform/report/PrintOutput.h"
#include "platform/report/ReportError.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"

using report::CRViewer;

class ViewerTest : public ReportFixture {
  protected:
    // The print folder is set through a free function, not on the viewer, so it outlives the
    // fixture unless the destructor clears it again.
    ViewerTest() {
        report::setPrintFolder(printed());
        viewer.resize(900, 700);
    }
    ~ViewerTest() override { report::setPrintFolder({}); }
    QString printed() const { return tempPath(QStringLiteral("printed")); }
    QStringList printedFiles() const { return QDir(printed()).entryList(QDir::Files); }
    // Finds the action by object name. ASSERT_NE returns from this helper alone: a wrong name is
    // recorded as a failure, but the calling test runs on.
    void trigger(const char* action) {
        auto* a = viewer.findChild<QAction*>(QLatin1String(action));
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
    }

    // As a fixture member it is destroyed after the test body's locals, so the smart pointer r is
    // already gone by then.
    CRViewer viewer;
};

TEST_F(ViewerTest, PagesThroughAReport) {
    // Enough lines for several pages; with a single page neither the unknown count nor the paging
    // below could be checked.
    addLines(QStringLiteral("3003"), 300);
    auto r = openLines(QStringLiteral("3003"));
    viewer.setReportSource(r.get());
    viewer.setDisplaySwitch(CRViewer::DispatchToolbar, true);
    viewer.setDisplaySwitch(CRViewer::DispatchStatusBar, true);
    viewer.ViewReport();
    viewer.show();
    EXPECT_EQ(viewer.objectName(), QStringLiteral("CRViewer"));
    EXPECT_EQ(viewer.ReportSource(), r.get());
    EXPECT_EQ(viewer.currentPage(), 0);
    EXPECT_FALSE(r->isPageCountKnown());  // the first page shows before the others are laid out
    EXPECT_TRUE(viewer.statusText().contains(QLatin1String("Total Page No.: 1+")))
        << viewer.statusText().toStdString();
    testing_support::saveScreenshot(viewer, QStringLiteral("report-viewer"));
    // The rest is laid out while the viewer is idle, and the count then shows whole.
    for (int i = 0; i < 10000 && !r->isPageCountKnown(); ++i) QCoreApplication::processEvents();
    // The loop above gives up after 10000 rounds, so a layout that never ends fails here instead
    // of hanging the run.
    ASSERT_TRUE(r->isPageCountKnown());
    // The blank after the number matters: it keeps a count still shown with its plus sign, such as
    // "12+", from matching "12 ".
    EXPECT_TRUE(viewer.statusText().contains(QStringLiteral("Total Page No.: %1 ").arg(r->pageCount())))
        << viewer.statusText().toStdString();

    trigger("cmdNextPage");
    EXPECT_EQ(viewer.currentPage(), 1);
    trigger("cmdLastPage");
    // Pages are numbered from 0 in currentPage and from 1 in the status text: with 8 pages, last
    // is 7 and both numbers read 8.
    const int last = r->pageCount() - 1;
    EXPECT_EQ(viewer.currentPage(), last);
    EXPECT_TRUE(viewer.statusText().contains(
        QStringLiteral("Current Page No.: %1     Total Page No.: %1").arg(last + 1)));
    trigger("cmdNextPage");  // past the end: stays on the last page
    EXPECT_EQ(viewer.currentPage(), last);
    trigger("cmdPreviousPage");
    EXPECT_EQ(viewer.currentPage(), last - 1);
    trigger("cmdFirstPage");
    trigger("cmdPreviousPage");
    EXPECT_EQ(viewer.currentPage(), 0);

    viewer.setZoom(150);
    EXPECT_EQ(viewer.zoom(), 150);
    EXPECT_TRUE(viewer.statusText().contains(QLatin1String("Zoom Factor: 150%")));
    // A zoom above the limit is cut to 400, not refused.
    viewer.setZoom(1000);
    EXPECT_EQ(viewer.zoom(), 400);
    // A zoom between the listed steps is what the zoom box names, not the step shown before.
    auto* zoomBox = viewer.findChild<QComboBox*>("cboZoom");
    viewer.setZoom(89);
    EXPECT_EQ(zoomBox->currentText(), QStringLiteral("89%"));
    viewer.setZoom(75);
    EXPECT_EQ(zoomBox->currentText(), QStringLiteral("75%"));
}

TEST_F(ViewerTest, SwitchesShowAndHideTheToolbarStatusBarAndGroupTree) {
    auto r = openLines();
    viewer.setReportSource(r.get());
    viewer.setShowGroupTree(true);
    viewer.ViewReport();
    // A child widget counts as visible only while its window is shown, so the isVisible checks
    // need this call.
    viewer.show();
    auto* tree = viewer.findChild<QTreeWidget*>(QStringLiteral("GroupTree"));
    ASSERT_NE(tree, nullptr);
    EXPECT_TRUE(viewer.ShowGroupTree());
    EXPECT_TRUE(tree->isVisible());
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Drugs"));
    testing_support::saveScreenshot(viewer, QStringLiteral("report-viewer-group-tree"));

    viewer.setDisplaySwitch(CRViewer::DispatchToolbar, false);
    viewer.setDisplaySwitch(CRViewer::DispatchStatusBar, false);
    EXPECT_FALSE(viewer.findChild<QToolBar*>(QStringLiteral("Toolbar"))->isVisible());
    EXPECT_FALSE(viewer.findChild<QLabel*>(QStringLiteral("StatusBar"))->isVisible());
    EXPECT_FALSE(viewer.displaySwitch(CRViewer::DispatchToolbar));
    viewer.setShowGroupTree(false);
    EXPECT_FALSE(tree->isVisible());
}

TEST_F(ViewerTest, ThePrintButtonPrintsUnlessAHandlerTakesOver) {
    auto r = openLines();
    viewer.setReportSource(r.get());
    viewer.ViewReport();
    int raised = 0;
    // The connection is kept so it can be cut below. Setting *useDefault to false stops the
    // viewer's own printing, which is why no file appears.
    auto handler = QObject::connect(&viewer, &CRViewer::PrintButtonClicked, [&](bool* useDefault) {
        ++raised;
        *useDefault = false;
    });
    trigger("cmdPrint");
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(printedFiles().isEmpty());

    QObject::disconnect(handler);
    trigger("cmdPrint");
    EXPECT_EQ(printedFiles(), QStringList{QStringLiteral("Lines-1.pdf")});
    // A second print of the same report adds a file beside Lines-1.pdf instead of writing over it.
    viewer.PrintReport();
    EXPECT_EQ(printedFiles().size(), 2);
}

TEST_F(ViewerTest, WithoutAPrintFolderThePrintDialogIsAsked) {
    // Undoes the folder set by the constructor, which would otherwise send the print to a file.
    report::setPrintFolder({});
    auto r = openLines();
    viewer.setReportSource(r.get());
    viewer.ViewReport();
    testing_support::ScriptedResponder responder;
    bool asked = false;
    // Registered before PrintReport, because the dialog is modal and must be answered while that
    // call is still running. The cast proves it is Qt's print dialog, and reject closes it without
    // printing.
    responder.expectModal(QStringLiteral("PrintDialog"), [&](QDialog& dialog) {
        asked = qobject_cast<QPrintDialog*>(&dialog) != nullptr;
        dialog.reject();
    });
    viewer.PrintReport();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(responder.allAnswered());
}

TEST_F(ViewerTest, AnEmptyViewerAndAFailingReport) {
    viewer.ViewReport();  // nothing to show: no error
    EXPECT_EQ(viewer.ReportSource(), nullptr);
    // Opening stands outside EXPECT_THROW because it succeeds; the missing procedure only comes to
    // light when ViewReport runs the report.
    auto r = engine().OpenReport(fixture(QStringLiteral("Form.rpt")));  // its procedure is not there
    viewer.setReportSource(r.get());
    EXPECT_THROW(viewer.ViewReport(), report::ReportError);
}
