/*
 * Drives the transmittal batch window through its public widgets and slots and checks the outcome
 * in three places: the window's grids, the claim rows in the database, and the printed letter or
 * eClaims file. The windows are shared instances, so a test sets the date, type and batch fields
 * it depends on before loading or showing the form. Modal dialogs and messages are answered by
 * handlers queued on the responder ahead of the action that opens them, and a handler may queue
 * further ones for dialogs opened from inside it. The small parsers at the top turn a letter and
 * an XML file into claim lists that can be compared directly.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QXmlStreamReader>

#include "TransmittalFixture.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/WindowFit.h"
#include "transmittal/eclaims_store.h"
#include "transmittal/frmTransmittalByBatch.h"
#include "transmittal/frmTransmittalReport.h"
#include <gtest/gtest.h>

using transmittal::frmTransmittalByBatch;

namespace {

// A cell with no item reads as an empty string, so a missing row or column shows up as a failed
// comparison instead of a null dereference.
QString cellOf(const QTableWidget& grid, int row, int column) {
    const auto* item = grid.item(row, column);
    return item ? item->text() : QString();
}

// The admission numbers a letter lists, in its order.
QStringList letterClaims(const QString& letter) {
    QStringList ids;
    // A claim row starts with its line number, so "1 | 1005 | ..." yields 1005, while headings and
    // other lines without that number and bar are skipped.
    static const QRegularExpression row(QStringLiteral("^\\d+ \\| (\\S+) \\|"));
    for (const QString& line : letter.split('\n'))
        if (const auto m = row.match(line); m.hasMatch()) ids << m.captured(1);
    return ids;
}

// The claims an eClaims file sends, in its order, and the count each block gives.
QStringList fileClaims(const QString& path, QStringList* totals) {
    QFile file(path);
    // A file that cannot be opened gives an empty list and leaves totals untouched, which the
    // callers see as a mismatch with the claims they expect. Counts are appended to totals, so the
    // caller passes an empty list.
    if (!file.open(QIODevice::ReadOnly)) return {};
    QXmlStreamReader reader(&file);
    QStringList ids;
    // The reader also reports its end after a parse error, so the loop stops on malformed XML as
    // well. The error check after the loop is what tells a complete file from a broken one.
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            if (reader.name() == QLatin1String("CLAIM"))
                ids << reader.attributes().value("pClaimNumber").toString();
            if (reader.name() == QLatin1String("eTransmittal"))
                *totals << reader.attributes().value("pTotalClaims").toString();
        }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return ids;
}

}  // namespace

// A date already holding transmittals 50 and 51 of SSS in-patients, and 1001 tagged on it without a number.
class TransmittalBatches : public ::testing::Test, public transmittal_test::TransmittalFixture {
  protected:
    // Google Test builds the fixture anew for each test, so this is the starting state of them
    // all: batch 50 holds 1004, batch 51 holds 1005 and 1006, and 1001 is tagged with no number.
    // The update expects 1001 to be in the base fixture's data already.
    TransmittalBatches() {
        useReports();
        db().executeScript(R"(
            INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName, MemberType, TagTransmittal, TransDate, TransmittalNum) VALUES
              ('1004', 'CRUZ', 'PEDRO', '1', 1, '2014-03-05 08:00:00', '50'),
              ('1005', 'REYES', 'LUZ', '1', 1, '2014-03-05 09:00:00', '51'),
              ('1006', 'TAN', 'LEO', '1', 1, '2014-03-05 09:30:00', '51');
            INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('1004', 2), ('1005', 2), ('1006', 2);
            UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-03-05 10:00:00' WHERE IDNum = '1001';
        )");
    }
    testing_support::ScriptedResponder responder_;
};

TEST_F(TransmittalBatches, ADateWithSeveralNumbersHandsTheBatchToTheBatchWindow) {
    auto& w = transmittal::frmTransmittalReport::instance();
    w.Form_Load();
    ASSERT_EQ(w.flexMSHEntry->rowCount(), 5);  // the date's four transmitted claims and the entry row
    EXPECT_EQ(w.batchState(), "");
    // Queued before the click on Generate near the end of the test, because the steps in this
    // handler run while that click has the batch window open.
    responder_.expectModal("frmTransmittalByBatch", [&](QDialog& d) {
        auto& b = static_cast<frmTransmittalByBatch&>(d);
        ASSERT_EQ(b.grdBatch->rowCount(), 2);
        EXPECT_EQ(cellOf(*b.grdBatch, 0, 1), "50");
        EXPECT_TRUE(b.isChecked(*b.grdBatch, 0));
        // Batch 50 is checked on opening, so the claim list shows its single claim.
        EXPECT_EQ(cellOf(*b.grdTransmittalList, 0, 1), "1004");
        // The claim just tagged waits for a number on the second tab, which opens first.
        EXPECT_EQ(b.tabTransmittal->currentIndex(), 1);
        ASSERT_EQ(b.grdTransmittalList2->rowCount(), 1);
        EXPECT_EQ(cellOf(*b.grdTransmittalList2, 0, 1), "1001");
        testing_support::saveScreenshot(b, "frmTransmittalByBatch");
        b.grdTransmittalList2_Click(0);
        // Without a checked number nothing is written.
        responder_.expectMessage("Check the transmittal number");
        b.cmdUpdate->click();
        EXPECT_EQ(claimValue("1001", "TransmittalNum"), "");
        // Row 1 is batch 51, so the update gives 1001 that number and the first tab moves its
        // check from 50 to 51.
        b.grdBatch2_Click(1);
        b.cmdUpdate->click();
        EXPECT_EQ(claimValue("1001", "TransmittalNum"), "51");
        EXPECT_TRUE(b.isChecked(*b.grdBatch, 1));
        EXPECT_EQ(b.grdTransmittalList->rowCount(), 3);  // 1001, 1005 and 1006 now
        // 1001 was the one claim waiting for a number; with none left, the allocation tab is
        // switched off.
        EXPECT_FALSE(b.tabTransmittal->isTabEnabled(1));
        // Declared outside the inner handler so that the values read from the report window can be
        // compared after it has closed.
        QStringList letter;
        responder_.expectModal("frmView", [&](QDialog& v) {
            auto& view = static_cast<reportviewer::frmView&>(v);
            letter = {view.StartCount(), view.TransmittalNum(), view.MedicType()};
        });
        b.cmdGenerate->click();
        // The count of 3 covers 1001, 1005 and 1006, so the letter already includes the claim
        // allocated a moment ago.
        EXPECT_EQ(letter, (QStringList{"3", "51", "SSS"}));
        b.cmdClose->click();
    });
    w.cmdGenerate->click();
    EXPECT_TRUE(w.isHidden());
    // 1001 joined an existing batch, so the number counter must stay where it was.
    EXPECT_EQ(counter("TransNum"), "1");  // no number was drawn
}

TEST_F(TransmittalBatches, AnEmptyBatchListsNoClaims) {
    auto& b = frmTransmittalByBatch::instance();
    b.TransDate = QDate(2014, 3, 5);
    // MedicType counts from 0 while the stored MemberType counts from 1, so 1 here selects
    // MemberType '2' and 0 selects the SSS claims of the fixture.
    b.MedicType = 1;  // GSIS: no batch on the date
    b.Form_Load();
    EXPECT_EQ(b.grdBatch->rowCount(), 0);
    EXPECT_EQ(b.grdTransmittalList->rowCount(), 0);
    // Loading the same instance again with SSS shows that the empty result does not stick: batch
    // 50 comes up first with its one claim, 1004.
    b.MedicType = 0;
    b.Form_Load();
    EXPECT_EQ(b.grdTransmittalList->rowCount(), 1);
}

TEST_F(TransmittalBatches, LongBatchNumbersAndConfinementsFitTheirColumns) {
    // The numbers grow from two characters to 11 and 12, and the stay crosses a month end, giving
    // the columns their long values to hold.
    db().executeScript(R"(
        UPDATE Medicare.tbMedPatient SET TransmittalNum = '20140305-1I' WHERE TransmittalNum = '50';
        UPDATE Medicare.tbMedPatient SET TransmittalNum = '20140305-12O' WHERE TransmittalNum = '51';
        UPDATE Medicare.tbMedPatient SET AdmDate = '2014-02-28 08:00:00', DcrDate = '2014-03-04 10:00:00';
    )");
    auto& b = frmTransmittalByBatch::instance();
    b.MedicType = 0;
    b.TransDate = QDate(2014, 3, 5);
    b.PatientType = 1;
    b.BatchType = "O";
    responder_.expectModal("frmTransmittalByBatch", [&](QDialog& d) {
        // 1001 still waits for a number, so the window opens on the second tab; the batch grids
        // checked here are brought forward first.
        b.tabTransmittal->setCurrentIndex(0);
        testing_support::saveScreenshot(d, "frmTransmittalByBatch-long");
        // Measures the text in the grid's own font against the column width, row by row. An empty
        // grid counts as a failure, so the check cannot pass without having measured anything.
        const auto fits = [](const QTableWidget& grid, int column) {
            const QFontMetrics metrics(grid.font());
            for (int r = 0; r < grid.rowCount(); ++r)
                if (metrics.horizontalAdvance(cellOf(grid, r, column)) > grid.columnWidth(column))
                    return false;
            return grid.rowCount() > 0;
        };
        EXPECT_TRUE(fits(*b.grdBatch, 1));
        EXPECT_TRUE(fits(*b.grdBatch2, 1));
        EXPECT_TRUE(fits(*b.grdTransmittalList, 3));
        EXPECT_EQ(cellOf(*b.grdTransmittalList, 0, 3), "02/28/2014 - 03/04/2014");
        QString letter;
        responder_.expectModal("frmView", [&](QDialog& v) {
            report::Report* r = static_cast<reportviewer::frmView&>(v).CRViewer1->ReportSource();
            ASSERT_NE(r, nullptr);
            letter = r->dumpText().join('\n');
            const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
            // The PDF is written just when the environment variable names a folder; an ordinary
            // run leaves no file behind.
            if (!folder.isEmpty()) r->writePdf(QDir(folder).filePath("Transmittal3-batch.pdf"));
        });
        b.cmdGenerate->click();
        // No batch is clicked beforehand, so the letter is for the one the window has chosen
        // itself. Compared as text, 20140305-12O comes before 20140305-1I, because '2' sorts ahead
        // of 'I'.
        EXPECT_TRUE(letter.contains("02/28/2014 - 03/04/2014 | 20140305-12O")) << letter.toStdString();
    });
    b.Show();
}

// At the case-type sites the allocation tab offers the date's unnumbered claims of the case type's
// operation group, whatever their member type: 1001 (SSS) was operated on, 1003 (GSIS) was not.
TEST_F(TransmittalBatches, AtTheCaseTypeSitesTheAllocationListsTheOperationGroupsUnnumberedClaims) {
    // ActualOR separates the two claims: 1500 puts 1001 in the operated group and 0 leaves 1003
    // outside it. Tagging 1003 on the same date without a number makes both candidates for the
    // allocation tab.
    db().executeScript(R"(
        INSERT INTO Medicare.tbMedClaim (IDNum, ActualOR) VALUES ('1001', 1500), ('1003', 0);
        UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-03-05 11:00:00' WHERE IDNum = '1003';
    )");
    auto& b = frmTransmittalByBatch::instance();
    b.TransDate = QDate(2014, 3, 5);
    const struct {
        const char* site;
        int caseType;
        const char* listed;
    } cases[] = {{"ZURB", 0, "1003"}, {"ZURB", 1, "1001"}, {"YEV", 0, "1003"}, {"YEV", 1, "1001"}};
    for (const auto& c : cases) {
        // The site and the case type have to be in place before Form_Load, which fills the lists
        // from them. The same window is reloaded for all four cases, so rows left over from the
        // previous one would also fail the comparison.
        context().settings.SiteCode = c.site;
        b.CaseType = c.caseType;
        b.Form_Load();
        QStringList listed;
        for (int r = 0; r < b.grdTransmittalList2->rowCount(); ++r)
            listed << cellOf(*b.grdTransmittalList2, r, 1);
        // The whole list is compared, so an extra claim fails as surely as a missing one.
        EXPECT_EQ(listed, QStringList{c.listed}) << c.site << " " << c.caseType;
        EXPECT_EQ(b.tabTransmittal->currentIndex(), 1) << c.site << " " << c.caseType;
    }
}

// A claim taken out of its batch keeps the batch's number, but neither the letter nor the eClaims
// file of that number carries it: both list the same claims.
TEST_F(TransmittalBatches, TheLetterAndTheEClaimsFileOfABatchListTheSameClaims) {
    // Set before the window is used, because this test takes a claim out of its batch and the
    // setting governs that.
    context().settings.IsAllowDeleteTransmittal = true;
    // A GSIS claim numbered with the SSS batch 51 (typed in while the list showed "ALL"): the
    // batch is its number, listed under SSS whole.
    db().executeScript(R"(
        INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName, MemberType, TagTransmittal, TransDate,
          TransmittalNum, TransBatch, BatchType) VALUES ('1007', 'UY', 'ANA', '2', 1, '2014-03-05 09:40:00', '51', 3, 'H');
        INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('1007', 2);
    )");
    db().execute("UPDATE Medicare.tbMedPatient SET MemberNumber = 'M-' || IDNum");
    auto& b = frmTransmittalByBatch::instance();
    b.MedicType = 0;
    b.TransDate = QDate(2014, 3, 5);
    b.PatientType = 1;
    b.BatchType = "O";
    QString letter;
    responder_.expectModal("frmTransmittalByBatch", [&](QDialog&) {
        b.tabTransmittal->setCurrentIndex(0);
        b.grdBatch_Click(1);  // 51: REYES (1005), TAN (1006) and UY (1007)
        ASSERT_EQ(b.grdTransmittalList->rowCount(), 3);
        ASSERT_EQ(cellOf(*b.grdTransmittalList, 1, 1), "1006");
        // The confirmation is queued before the click that asks for it; Yes takes out row 1, which
        // the assertion above has pinned to 1006.
        responder_.expectMessage("Are you sure you want to exclude this patient?", ui::Answer::Yes);
        b.grdTransmittalList_Click(1);
        responder_.expectModal("frmView", [&](QDialog& v) {
            report::Report* r = static_cast<reportviewer::frmView&>(v).CRViewer1->ReportSource();
            ASSERT_NE(r, nullptr);
            letter = r->dumpText().join('\n');
        });
        b.cmdGenerate->click();
        b.cmdClose->click();
    });
    // Show returns after the handler has closed the window, so the letter text is filled in by the
    // time the checks below read it.
    b.Show();
    EXPECT_EQ(claimValue("1006", "TransmittalNum"), "");  // taken out, it is in no transmittal
    EXPECT_EQ(letterClaims(letter), (QStringList{"1005", "1007"})) << letter.toStdString();
    QTemporaryDir folder;
    QStringList totals;
    EXPECT_EQ(fileClaims(transmittal::writeEClaimsFile(folder.path(), "51").path, &totals),
              letterClaims(letter));
    // Both eTransmittal elements must give 2, for 1005 and 1007. A 3 would mean that 1006 was
    // still being counted although its claim block was gone.
    EXPECT_EQ(totals, (QStringList{"2", "2"}));
}

// Taking a claim out of a refiled batch gives up its refiling only: the transmittal it was first
// sent under keeps it, in its letter's claims and its eClaims file.
TEST_F(TransmittalBatches, ARefiledBatchGivesUpOnlyTheRefiling) {
    context().settings.IsAllowDeleteTransmittal = true;
    // 1004 now stands in two transmittals at once: its first filing under 50 and a refiling under
    // R7.
    db().execute(
        "UPDATE Medicare.tbMedPatient SET TagRefiled = 1, RefiledDate = '2014-03-05 11:00:00', "
        "RefiledNum = 'R7' WHERE IDNum = '1004'");
    db().execute("UPDATE Medicare.tbMedPatient SET MemberNumber = 'M-' || IDNum");
    auto& b = frmTransmittalByBatch::instance();
    b.MedicType = 0;
    b.TransDate = QDate(2014, 3, 5);
    b.PatientType = 1;
    b.BatchType = "O";
    b.Refiled = 1;
    // The window instance outlives this test, and a failed ASSERT returns early. The guard puts
    // Refiled back on every way out, so later tests do not find the window listing refilings.
    const auto firstFilingAgain = qScopeGuard([&] { b.Refiled = 0; });
    b.Form_Load();
    b.tabTransmittal->setCurrentIndex(0);
    // With Refiled set, just R7 is listed; 50 and 51 are first filings and stay out.
    ASSERT_EQ(b.grdBatch->rowCount(), 1);
    b.grdBatch_Click(0);  // R7: 1004
    ASSERT_EQ(cellOf(*b.grdTransmittalList, 0, 1), "1004");
    responder_.expectMessage("Are you sure you want to exclude this patient?", ui::Answer::Yes);
    b.grdTransmittalList_Click(0);
    EXPECT_EQ(claimValue("1004", "TagRefiled"), "");
    EXPECT_EQ(claimValue("1004", "TagTransmittal"), "1");
    // The original date and time must survive as well as the tag, since the first transmittal is
    // listed by its date.
    EXPECT_EQ(claimValue("1004", "TransDate"), "2014-03-05 08:00:00");
    QTemporaryDir folder;
    QStringList totals;
    EXPECT_EQ(fileClaims(transmittal::writeEClaimsFile(folder.path(), "50").path, &totals),
              QStringList{"1004"});
    // Confirms that the exclusion question was really asked, and that the claim was not taken out
    // without it.
    EXPECT_TRUE(responder_.allAnswered());
}

// The claims of a batch with long member names: every column of the window's grids shows whole on
// a 1366x768 screen, the member's name too.
TEST_F(TransmittalBatches, TheBatchWindowShowsItsMemberNamesWhole) {
    db().executeScript(R"(
        INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, MiddleName) VALUES
          ('M-1005', 1, 'DELA CRUZ-SANTIAGO', 'MARIA CONCEPCION', 'BUENAVENTURA'),
          ('M-1006', 1, 'TAN', 'LEO', '');
        UPDATE Medicare.tbMedPatient SET MemberNumber = 'M-' || IDNum;
    )");
    auto& b = frmTransmittalByBatch::instance();
    b.MedicType = 0;
    b.TransDate = QDate(2014, 3, 5);
    responder_.expectModal("frmTransmittalByBatch", [&](QDialog& d) {
        b.tabTransmittal->setCurrentIndex(0);
        b.grdBatch_Click(1);
        // Row 0 of batch 51 is 1005, whose member has the longest name. Pinning the text first
        // ensures that the check for cut-off columns is made with that name on screen.
        ASSERT_EQ(cellOf(*b.grdTransmittalList, 0, 5), "DELA CRUZ-SANTIAGO, MARIA CONCEPCION BUENAVENTURA");
        testing_support::expectShownWhole(d, "frmTransmittalByBatch-members");
        b.cmdClose->click();
    });
    b.Show();
}
