// The plain viewer windows show, or print, the report left in ViewerReport.
#include <QDir>

#include "ReportFixture.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportEngine.h"
#include "reportviewer/ReportGlobals.h"
#include "reportviewer/frmReportViewer.h"
#include "reportviewer/frmReportViewervbModal.h"
#include "support/Screenshot.h"

using BareViewerTest = ReportFixture;

namespace {

// The engine lives only for this call, so the tests rely on the shared pointer alone to keep the
// report usable afterwards.
std::shared_ptr<report::Report> openCharges() {
    report::ReportEngine engine(shared::app().db());
    return engine.OpenReport(QDir(shared::app().programFolder).filePath("Reports/Charges.rpt"));
}

}  // namespace

TEST_F(BareViewerTest, DirectPrintPrintsAndClosingLetsTheReportGo) {
    reportviewer::frmReportViewer w;
    // The report must be in the global before the window is shown, as the window is never handed
    // it directly.
    reportviewer::ViewerReport() = openCharges();
    w.setDirectPrint(true);
    // The expectation is set before showModal, because its checks run while the window is up.
    responder_.expectModal("frmReportViewer", [](QDialog& d) {
        auto& v = static_cast<reportviewer::frmReportViewer&>(d);
        EXPECT_NE(v.CRViewer1->ReportSource(), nullptr);
    });
    ui::showModal(w);
    EXPECT_EQ(printed(), QStringList{"Charges-1.pdf"});
    // Closing empties the global, which is what makes the second showing below start without a
    // report.
    EXPECT_EQ(reportviewer::ViewerReport(), nullptr);

    // Shown again without a new report: an empty viewer, nothing printed.
    responder_.expectModal("frmReportViewer", [](QDialog& d) {
        EXPECT_EQ(static_cast<reportviewer::frmReportViewer&>(d).CRViewer1->ReportSource(), nullptr);
    });
    ui::showModal(w);
    // Direct print is still set on this same window, so a second print would raise the count from
    // 1 to 2.
    EXPECT_EQ(printed().size(), 1);
}

TEST_F(BareViewerTest, WithoutDirectPrintTheReportIsShownNotPrinted) {
    reportviewer::frmReportViewervbModal w;
    reportviewer::ViewerReport() = openCharges();
    // Set on the window before showing, then read back from its viewer control inside the
    // callback.
    w.setShowGroupTree(true);
    responder_.expectModal("frmReportViewervbModal", [](QDialog& d) {
        auto& v = static_cast<reportviewer::frmReportViewervbModal&>(d);
        EXPECT_TRUE(v.CRViewer1->ShowGroupTree());
        EXPECT_EQ(v.windowTitle(), "Form1");
        testing_support::saveScreenshot(d, "frmReportViewervbModal");
    });
    ui::showModal(w);
    EXPECT_TRUE(printed().isEmpty());
}
