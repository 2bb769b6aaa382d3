/*
 * Drives small transmittal windows through their own widgets against a seeded test database: the
 * claim status list, the monthly quality-objectives generator, the number entry and the printing
 * of the transmittal list. Each test takes its window from instance() and sets the inputs it
 * needs. Windows that open modally are handled by callbacks given to the responder, so an
 * expectation has to be registered before the call or click that opens the window. Results are
 * read back from grids, window properties or the database.
 */
#include <QDateEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include "TransmittalFixture.h"
#include "reportviewer/frmView.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "transmittal/frmGenerateQO.h"
#include "transmittal/frmStatusofClaims.h"
#include "transmittal/frmTransmittalList.h"
#include "transmittal/frmTransmittalNumEntry.h"
#include <gtest/gtest.h>

using namespace transmittal;

class TransmittalSmallWindows : public ::testing::Test, public transmittal_test::TransmittalFixture {
  protected:
    // Claim 1001 is discharged on 5 February and transmitted on 20 February, 15 days later; claim
    // 1002 gets a March discharge and no transmittal date here. The coalesce keeps a hospital date
    // as it was where the patient has no claim or the claim has no date, instead of overwriting it
    // with NULL.
    TransmittalSmallWindows() {
        useReports();
        db().executeScript(R"(
            UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-02-20 09:00:00', DcrDate = '2014-02-05 10:00:00'
              WHERE IDNum = '1001';
            UPDATE Medicare.tbMedPatient SET DcrDate = '2014-03-02 10:00:00' WHERE IDNum = '1002';
            -- The hospital's stays are those the claims were filed with.
            UPDATE Patient_Data.tbPatient SET
              AdmDate = coalesce((SELECT M.AdmDate FROM Medicare.tbMedPatient M WHERE M.IDNum = tbPatient.IDNum), AdmDate),
              DcrDate = coalesce((SELECT M.DcrDate FROM Medicare.tbMedPatient M WHERE M.IDNum = tbPatient.IDNum), DcrDate);
        )");
    }
    testing_support::ScriptedResponder responder_;
};

TEST_F(TransmittalSmallWindows, ClaimStatusListsThePeriodAndPrintsIt) {
    auto& w = frmStatusofClaims::instance();
    w.setStartDate("02/01/2014");
    w.setEndDate("02/28/2014");
    QStringList printed;
    responder_.expectModal("frmStatusofClaims", [&](QDialog&) {
        // An ASSERT inside the callback leaves only the callback. If the row is missing, nothing
        // is printed, the list of printed values stays empty and the comparison after Show() fails
        // too.
        ASSERT_EQ(w.grdClaimStatus->rowCount(), 1);
        EXPECT_EQ(w.grdClaimStatus->item(0, 0)->text(), "1001");
        EXPECT_EQ(w.grdClaimStatus->item(0, 1)->text(), "02/20/2014");
        EXPECT_EQ(w.grdClaimStatus->horizontalHeaderItem(1)->text(), "Transmital Date");
        testing_support::saveScreenshot(w, "frmStatusofClaims");
        // Registered inside the first callback because Print opens the viewer while the status
        // window is still open.
        responder_.expectModal("frmView", [&](QDialog& d) {
            auto& v = static_cast<reportviewer::frmView&>(d);
            printed = {QString::number(v.WhatReport()), v.StartDate(), v.EndDate(), d.windowTitle()};
        });
        w.cmdPrint->click();
    });
    w.Show();
    EXPECT_EQ(printed, (QStringList{"41", "02/01/2014", "02/28/2014", "STATUS OF CLAIMS"}));
    // A period without claims keeps the five headings.
    w.setStartDate("01/01/2013");
    w.setEndDate("01/31/2013");
    // Loading again refills the grid for the new period without opening the dialog.
    w.Form_Load();
    EXPECT_EQ(w.grdClaimStatus->rowCount(), 0);
    EXPECT_EQ(w.grdClaimStatus->columnCount(), 5);
}

TEST_F(TransmittalSmallWindows, QualityObjectivesAreGeneratedMonthByMonthAcrossYears) {
    auto& w = frmGenerateQO::instance();
    w.Form_Load();
    w.dtpStartDate->setDate(QDate(2014, 2, 1));
    w.dtpEndDate->setDate(QDate(2014, 3, 1));
    w.cmdGenerate->click();
    const db::Recordset rows = db().query(
        "SELECT QOMonth, MemberType, Discharged, Transmitted, OnTime FROM Medicare.tbmedQO "
        "ORDER BY QOMonth, MemberType");
    // One row for February and one for March; sorting by month makes row 0 February.
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(rows.at(0, 0).toText(), "2014-02-01");
    EXPECT_EQ(rows.at(0, 3).toInt(), 1);
    EXPECT_EQ(rows.at(0, 4).toInt(), 1);  // transmitted 15 days after its discharge
    EXPECT_EQ(rows.at(1, 0).toText(), "2014-03-01");
    EXPECT_EQ(w.pb1->maximum(), 10000);  // the bar ran its whole range
    EXPECT_EQ(w.pb1->value(), 10000);
    // An end before the start is refused and leaves the work table as it was.
    w.dtpStartDate->setDate(QDate(2014, 11, 1));
    w.dtpEndDate->setDate(QDate(2014, 2, 1));
    responder_.expectMessage("The end month lies before the start month");
    w.cmdGenerate->click();
    EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.tbmedQO").at(0, 0).toInt(), 2);
}

TEST_F(TransmittalSmallWindows, NumberEntryAndListPrint) {
    auto& entry = frmTransmittalNumEntry::instance();
    responder_.expectModal("frmTransmittalNumEntry", [&](QDialog&) {
        entry.txtTransmittalNum->setText("  T-77 ");
        entry.btnOK->click();
    });
    entry.Show();
    EXPECT_EQ(entry.TransmittalNum(), "T-77");
    // Rejecting the dialog must give an empty number, not the T-77 left from the first entry.
    responder_.expectModal("frmTransmittalNumEntry", [&](QDialog& d) { d.reject(); });
    entry.Show();
    EXPECT_EQ(entry.TransmittalNum(), "");

    auto& list = frmTransmittalList::instance();
    list.MedType = "2";
    list.TransDate = QDate(2014, 3, 5);
    list.cmdPrint->click();  // an empty grid prints nothing
    // A row without any cell items is enough to count as something to print.
    list.grdTransmittal->setRowCount(1);
    QString title;
    responder_.expectModal("frmView",
                           [&](QDialog& d) { title = static_cast<reportviewer::frmView&>(d).Title(); });
    list.cmdPrint->click();
    EXPECT_EQ(title, "Transmittal Letter (GSIS Members)");
}
