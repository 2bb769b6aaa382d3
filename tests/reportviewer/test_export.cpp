// The export offer of a shown report and the workbook it writes.
#include <QDir>
#include <QFile>

#include "ReportFixture.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmView3.h"
#include <sys/stat.h>

using reportviewer::frmView;

namespace {

// A path that cannot be opened, or holds fewer than two bytes, counts as no workbook.
bool isWorkbook(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.read(2) == "PK";  // an .xlsx is a zip package
}

}  // namespace

using ExportTest = ReportFixture;

TEST_F(ExportTest, AtGWAEveryReportIsOfferedAndYesWritesAWorkbook) {
    shared::app().settings.SiteCode = "GWA";
    frmView w;
    w.setWhatReport(1);
    w.setIdNum("1001");
    w.setUserID("CLERK1");
    // The name is the report's title with the date 03052014 joined straight on, in the program
    // folder.
    const QString file = QDir(programFolder()).filePath("Statement of Accounts03052014.xlsx");
    // The workbook holds patients' data: under the usual umask, and over an earlier export that
    // every account could read, it is its owner's alone.
    QFile earlier(file);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.close();
    // Mode 0644. Writing into an existing file keeps its mode, so the export has to narrow it
    // itself.
    ASSERT_TRUE(earlier.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Under this mask a file created with the usual 0666 would come out as 0644, so 0600 can only
    // be the export's doing. The mask belongs to the whole process, hence the old one is kept and
    // put back.
    const mode_t mask = ::umask(022);
    responder_.expectModal("frmView", {})
        .expectMessage("Do you wish to export the report?", ui::Answer::Yes, "Export Report to Disk")
        .expectMessage("Report was successfully exported to " + QDir::toNativeSeparators(file),
                       ui::Answer::Ok, "Information");
    ui::showModal(w);
    ::umask(mask);
    EXPECT_TRUE(isWorkbook(file));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    // 07777 drops the file type bits from st_mode and leaves the permissions to compare.
    EXPECT_EQ(st.st_mode & 07777, mode_t(0600));
    EXPECT_NE(shown(w), nullptr);
}

TEST_F(ExportTest, NoWritesNothing) {
    shared::app().settings.SiteCode = "GWA";
    frmView w;
    w.setWhatReport(1);
    // Only the question is scripted, with no message of success to follow a No.
    responder_.expectModal("frmView", {}).expectMessage("Do you wish to export the report?", ui::Answer::No);
    ui::showModal(w);
    EXPECT_TRUE(QDir(programFolder()).entryList({"*.xlsx"}).isEmpty());
}

TEST_F(ExportTest, TheRefundsReportIsOfferedAtEverySiteAndTwiceAtGWA) {
    for (const char* siteCode : {"QOR", "GWA"}) {
        shared::app().settings.SiteCode = siteCode;
        // This report's template is kept in a folder named after the site, so each pass writes its
        // own.
        writeTemplate(QString(siteCode) + "/Financial_Report_Unclaimed_Refunds.rpt", {"@StartDate"});
        frmView w;
        w.setWhatReport(75);
        responder_.expectModal("frmView", {})
            .expectMessage("Do you wish to export the report?", ui::Answer::No);
        // At GWA the site's offer for every report comes on top of this report's own: one question
        // at QOR, two at GWA, three in all.
        if (QString(siteCode) == "GWA")
            responder_.expectMessage("Do you wish to export the report?", ui::Answer::No);
        ui::showModal(w);
    }
    // A question that was never asked would stay in the script, so this proves the second one at
    // GWA came.
    EXPECT_TRUE(responder_.allAnswered());
}

TEST_F(ExportTest, TheThirdWindowWritesIntoTheWorkingFolder) {
    shared::app().settings.SiteCode = "GWA";
    writeTemplate("CMFormNew.rpt", {"@IDNum"});
    const QString before = QDir::currentPath();
    // This window gives the file name without a folder, so the file lands wherever the process
    // stands. That setting is shared by the whole process and is restored at the end.
    QDir::setCurrent(programFolder());
    reportviewer::frmView3 w;
    w.setWhatReport(18);
    responder_.expectModal("frmView3", {})
        .expectMessage("Do you wish to export the report?", ui::Answer::Yes)
        .expectMessage("Report was successfully exported to Credit Memo03052014.xlsx");
    ui::showModal(w);
    EXPECT_TRUE(isWorkbook(QDir(programFolder()).filePath("Credit Memo03052014.xlsx")));
    QDir::setCurrent(before);
}

TEST_F(ExportTest, AFailedExportIsReportedAndNotShownAsDone) {
    shared::app().settings.SiteCode = "GWA";
    // A folder where the workbook should go: the file cannot be written.
    QDir(programFolder()).mkdir("Statement of Accounts03052014.xlsx");
    frmView w;
    w.setWhatReport(1);
    responder_.expectModal("frmView", {})
        .expectMessage("Do you wish to export the report?", ui::Answer::Yes)
        .expectMessage("Statement of Accounts03052014.xlsx");
    ui::showModal(w);
    // The message of success names the workbook too, so matching the file name alone would not
    // tell failure from success. Each message is checked for the opening words of success.
    for (const auto& m : responder_.messages()) EXPECT_FALSE(m.text.startsWith("Report was successfully"));
}
