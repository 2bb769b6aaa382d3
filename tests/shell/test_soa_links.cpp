#include "MainWindowFixture.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView.h"

using testing_support::ScriptedResponder;

// The statement of account menus ask the first report window for the selected claim's summarized
// statement in the layout each entry names; the insurer's summary opens beside the main window.
TEST_F(MainWindowTest, TheStatementMenusRequestTheSummarizedStatement) {
    search(3, "");
    pick(3, 0);
    const QString idNum = text(3, 0, 1);
    ScriptedResponder r;
    for (const auto& [click, type] : {std::pair{&shell::frmMedicare::mnu_SOACompleteVer1_Click, 1},
                                      std::pair{&shell::frmMedicare::mnu_SOACompleteVer2_Click, 4}}) {
        r.expectModal("frmView", [&](QDialog& d) {
            auto& v = static_cast<reportviewer::frmView&>(d);
            EXPECT_EQ(v.WhatReport(), 58);
            EXPECT_EQ(v.IdNum(), idNum);
            EXPECT_EQ(v.ReportType(), type);
        });
        (w().*click)();
    }
    EXPECT_TRUE(r.allAnswered());

    w().mnuPHICSummaryVer2_Click();
    auto& view = reportviewer::frmView::instance();
    EXPECT_TRUE(view.isVisible());
    EXPECT_EQ(view.WhatReport(), 58);
    EXPECT_EQ(view.ReportType(), 5);
    EXPECT_EQ(view.windowTitle(), "Summarized Statement Of Accounts");
    ASSERT_NE(view.CRViewer1->ReportSource(), nullptr);
    EXPECT_TRUE(view.CRViewer1->ReportSource()->fileName().endsWith("SOA_Summarized_Columns_PHIC_SPLIT.rpt"));
    view.hide();
}
