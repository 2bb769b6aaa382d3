/*
 * Follows the TB-DOTS transmittal window from adding claims to the printed letter. Claims entered
 * by number are either refused with a message or put in the grid; generating then shows the letter
 * in frmView2 and tags the claim in the database. Expected messages and the letter's window are
 * registered with the responder before the click that raises them. A separate test covers
 * generating from a list without claims.
 */
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "TransmittalFixture.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView2.h"
#include "support/PageFit.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "transmittal/frmTransmittalTBDots.h"
#include <gtest/gtest.h>

using transmittal::frmTransmittalTBDots;

class TBDotsTransmittal : public ::testing::Test, public transmittal_test::TransmittalFixture {
  protected:
    // Claims 1002 and 1003 are flagged but only 1002 is given a member number, so 1003 serves as
    // the claim without member data. The window is loaded last, once the data is in place.
    TBDotsTransmittal() {
        useReports();
        db().executeScript(
            "UPDATE Medicare.tbMedPatient SET isTBDotsPatient = 1 WHERE IDNum IN ('1002', '1003');"
            "UPDATE Medicare.tbMedPatient SET MemberNumber = 'M1002' WHERE IDNum = '1002';");
        w.Form_Load();
    }
    void add(const QString& number) {
        w.txtAdmNum->setText(number);
        w.cmdAdd->click();
    }
    testing_support::ScriptedResponder responder_;
    // Initialised before the constructor's body runs, which is why Form_Load() can be called
    // there.
    frmTransmittalTBDots& w = frmTransmittalTBDots::instance();
};

TEST_F(TBDotsTransmittal, OnlyTBDotsClaimsWithMemberDataAreListedAndTheLetterPrintsThem) {
    struct Case {
        const char* number;
        const char* message;
    } refusals[] = {{"1001", "Record does not belong to TBDots Patient!"},
                    {"9999", "Record does not belong to TBDots Patient!"},
                    {"1003", "You have not yet entered data for member."}};
    for (const Case& c : refusals) {
        responder_.expectMessage(c.message, ui::Answer::Ok, "MESSAGE");
        add(c.number);
    }
    add("1002");
    // The grid keeps one row beyond its claims, so one claim makes two rows and an empty list
    // makes one.
    ASSERT_EQ(w.flexMSHEntry->rowCount(), 2);
    EXPECT_EQ(w.flexMSHEntry->item(0, 2)->text(), "O'BRIEN, ANA");
    // Nothing is written until the letter is generated.
    EXPECT_EQ(claimValue("1002", "TagTransmittal"), "");
    responder_.expectMessage("1002 is already in line number 1.");
    add("1002");
    QString letter;
    responder_.expectModal("frmView2", [&](QDialog& d) {
        auto& v = static_cast<reportviewer::frmView2&>(d);
        EXPECT_EQ(v.windowTitle(), "TRANSMITTAL REPORT");
        // Without a report the letter text stays empty, and the checks on it after Generate fail.
        if (auto* r = v.CRViewer1->ReportSource()) {
            letter = r->dumpText().join('\n');
            const QStringList faults = testing_support::pageFaults(*r);
            EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join('\n'));
            const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
            if (!folder.isEmpty()) r->writePdf(QDir(folder).filePath("TransmittalTBDots.pdf"));
        }
    });
    testing_support::saveScreenshot(w, "frmTransmittalTBDots");
    w.cmdGenerate->click();
    EXPECT_TRUE(letter.contains("O'BRIEN, ANA")) << letter.toStdString();
    EXPECT_TRUE(letter.contains("TB-DOTS PATIENTS"));
    EXPECT_EQ(claimValue("1002", "TagTransmittal"), "1");
    EXPECT_EQ(claimValue("1002", "BatchType"), "O");
    // Generating here tags the claim but stores no transmittal number on it.
    EXPECT_EQ(claimValue("1002", "TransmittalNum"), "");
    EXPECT_EQ(counter("TransNum"), "1");
    // The date's list now holds the claim; a tagged claim cannot be added again.
    w.LoadList(QDate(2014, 3, 5));
    EXPECT_EQ(w.flexMSHEntry->item(0, 1)->text(), "1002");
    // The list's own column names head the grid; the names take seven tenths of the grid each,
    // the admission number two, the row number one.
    const auto* g = w.flexMSHEntry;
    const QStringList headers{"#", "Adm. #", "Patient Name", "Member Name"};
    for (int c = 0; c <= 3; ++c) EXPECT_EQ(g->horizontalHeaderItem(c)->text(), headers[c]);
    const int tenth = g->columnWidth(0);
    // The integer division and the allowance of 1 leave room for rounding: a grid 805 wide gives
    // 805 / 10 - 1 = 79 as the least accepted width.
    EXPECT_GE(tenth, std::max(g->width(), g->minimumWidth()) / 10 - 1);
    EXPECT_EQ(g->columnWidth(1), 2 * tenth);
    EXPECT_EQ(g->columnWidth(2), 7 * tenth);
    EXPECT_EQ(g->columnWidth(3), 7 * tenth);
    EXPECT_TRUE(g->isColumnHidden(4));
    // The four visible columns add up to 1 + 2 + 7 + 7 = 17 tenths, wider than the grid, so the
    // rest is reached by scrolling.
    EXPECT_EQ(g->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

TEST_F(TBDotsTransmittal, AnEmptyListHasNothingToGenerate) {
    EXPECT_EQ(w.flexMSHEntry->rowCount(), 1);
    EXPECT_EQ(w.flexMSHEntry->item(0, 0)->text(), "1");
    responder_.expectMessage("There are not entries.");
    w.cmdGenerate->click();
}
