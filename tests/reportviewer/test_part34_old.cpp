// Parts III and IV in the old format (code 8) as they print.
#include <QDir>

#include "ReportFixture.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView.h"
#include "support/Screenshot.h"

using reportviewer::frmView;

// Stores a computation for claim 1001, runs the viewer for report 8 in direct mode with the
// patient's details set by hand, and checks the printed file name and the report's text. The row
// is stored before the window runs because the text is checked against its figures.
TEST_F(ReportFixture, OldFormatPartsThreeAndFourPrintTheComputedClaim) {
    db().execute(
        "INSERT OR REPLACE INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) "
        "VALUES ('1001', 3000, 2000, 500, 1500)");
    context().settings.SiteCode = "QEL";
    frmView w;
    w.setWhatReport(8);
    w.setIdNum("1001");
    w.setUserID("CLERK1");
    w.setPatientName("DELA CRUZ, MARIA S.");
    // The caller hands this total in; it agrees with the benefits stored above: 3,000 + 2,000 +
    // 500 + 1,500 = 7,000.
    w.setTotalDeduction("7,000.00");
    w.setTotalPF("5,200.00");
    w.setHospNum("H0001");
    w.setRoomID("201-A");
    w.setDirect(true);
    request(w, [](QDialog& d) { testing_support::saveScreenshot(d, "frmView-code-8"); });
    EXPECT_EQ(printed(), QStringList{"Part3And4_Old-1.pdf"});
    ASSERT_NE(shown(w), nullptr);
    const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
    if (!folder.isEmpty()) shown(w)->writePdf(QDir(folder).filePath("frmView-code-8.pdf"));
    const QString text = shown(w)->dumpText().join('\n');
    EXPECT_TRUE(text.contains("Form 3 and 4 (Old Format)") || w.windowTitle() == "Form 3 and 4 (Old Format)");
    // The middle figure is the stored MedRoomBoard, and the last is what it leaves of the charge:
    // 4,500.00 - 3,000.00 = 1,500.00.
    EXPECT_TRUE(text.contains("Room and Board | 4,500.00 | 3,000.00 | 1,500.00")) << text.toStdString();
    EXPECT_TRUE(text.contains("7,000.00"));
    EXPECT_TRUE(text.contains("201-A"));
}
