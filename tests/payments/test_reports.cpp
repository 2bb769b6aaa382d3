// The payment reports as they print, checked against their reference dumps.

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <QtTest/QTest>

#include "PaymentsFixture.h"
#include "payments/frmDenied.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmView2.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using payments_test::PaymentsFixture;
using testing_support::ScriptedResponder;

namespace {

// Draws the payment reports and denial letters from a small seeded database and compares their
// text with stored dumps. The constructor seeds claims and payments; a test then sets what a
// viewer window needs and hands it to expectReport, which shows the window under a scripted
// responder and reads what it drew. The windows come from instance(), so a test sets the values
// its report depends on before showing one.
class PaymentReports : public PaymentsFixture, public testing::Test {
  protected:
    QTemporaryDir program;
    PaymentReports() {
        QFile::link(QStringLiteral(MEDICARE_REPORTS_DIR),
                    QDir(program.path()).filePath(QStringLiteral("Reports")));
        context().programFolder = program.path();
        storedPayment("1001", "OR100", 1, 882, 18);
        // With no WHERE clause this touches every payment on file, so it has to run before OR200
        // is stored. The four categories add up to the payment before tax: 300 + 400 + 150 + 50 =
        // 900 = 882 + 18. The doubled quote puts an apostrophe into the APV number.
        db().execute(
            "UPDATE Medicare.tbMedPayment SET RoomBoardAmt = 300, DrugAmt = 400, OthersAmt = 150, "
            "ORAmt = 50, APVNum = 'APV-O''1'");
        storedPayment("1001", "OR200", 1, 0.1, 0, "2024-04-02 00:00:00");
        // OR100 is used again for a second claim, so one receipt covers two patients. Its room and
        // board of 1259.77 less 25.20 tax gives the 1234.57 paid.
        db().executeScript(R"(
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, AdmDate, DcrDate)
              VALUES ('1002', 'H2', 'SANTOS', 'LEA', '2024-03-02 08:00:00', '2024-03-04 10:00:00');
            INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid, RoomBoardAmt)
              VALUES ('1002', 'OR100', 1, 1234.57, 25.2, '2024-04-01 00:00:00', 1259.77);
        )");
    }
    // Shows a report window and compares what it drew with the reference dump;
    // MEDICARE_UPDATE_GOLDEN=1 rewrites it. With MEDICARE_SCREENSHOTS the report is kept as PDF.
    void expectReport(reportviewer::ReportWindow& view, const QString& name) {
        ScriptedResponder r;
        // A failed ASSERT in this script leaves only the script, not the test that called
        // expectReport.
        r.expectModal(view.objectName(), [&](QDialog&) {
            report::Report* shown = view.CRViewer1->ReportSource();
            ASSERT_NE(shown, nullptr);
            const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
            if (!folder.isEmpty()) shown->writePdf(QDir(folder).filePath(name + ".pdf"));
            const QString text = shown->dumpText().join('\n') + '\n';
            const QString path = QDir(PAYMENTS_GOLDEN_DIR).filePath(name + ".txt");
            // Being set is enough, whatever the value, so even 0 rewrites the dump. The early
            // return skips the comparison.
            if (qEnvironmentVariableIsSet("MEDICARE_UPDATE_GOLDEN")) {
                QFile out(path);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
                out.write(text.toUtf8());
                return;
            }
            QFile in(path);
            ASSERT_TRUE(in.open(QIODevice::ReadOnly | QIODevice::Text))
                << "no reference " << path.toStdString();
            EXPECT_EQ(text.toStdString(), QString::fromUtf8(in.readAll()).toStdString());
        });
        ui::showModal(view);
        EXPECT_TRUE(r.allAnswered());
    }
};

TEST_F(PaymentReports, PaymentReportOfAnORAndDate) {
    auto& view = reportviewer::frmView::instance();
    view.setWhatReport(27);
    view.setReportDate("04/01/2024");
    view.setORNumber("OR100");
    expectReport(view, "payment-report-OR100");
    EXPECT_EQ(view.windowTitle(), "MEDICARE PAYMENT REPORT");
}

TEST_F(PaymentReports, PaymentsOfOneClaim) {
    auto& view = reportviewer::frmView::instance();
    view.setWhatReport(55);
    view.setIdNum("1001");
    expectReport(view, "payment-by-individual-1001");
    EXPECT_EQ(view.windowTitle(), "Medicare Payment By Individual");
}

TEST_F(PaymentReports, PrintingADenialLetterMarksItAndShowsTheLetter) {
    db().execute(
        "UPDATE Medicare.tbMedPatient SET RTHDate = '2024-05-02 00:00:00', RTHRemarks = 'Member''s MDR "
        "missing' "
        "WHERE IDNum = '1001'");
    auto& denied = payments::frmDenied::instance();
    denied.setIdNum("1001");
    denied.setPatientName("O'BRIEN, ANA REYES");
    // Letter 0 prints from the RTH date and remarks stored above, while letter 1 needs its date
    // and reason typed into the window first.
    for (int letter : {0, 1}) {
        ScriptedResponder r;
        r.expectModal("frmDenied", [&](QDialog&) {
            if (letter == 1) {
                QTest::keyClicks(denied.dtDenied, "02012024");
                QTest::keyClicks(denied.txtReasonForDenial, "Member's contributions not qualified");
            }
            denied.optLetter[letter]->setChecked(true);
            denied.cmdPrint->click();
        });
        // Print is clicked inside the frmDenied script, so the viewer opens while that script is
        // still running; its own script must therefore be registered before frmDenied is shown.
        r.expectModal("frmView2", [&](QDialog& d) {
            auto& view = static_cast<reportviewer::frmView2&>(d);
            EXPECT_EQ(view.ReportType(), letter + 1);
            EXPECT_EQ(view.WhatReport(), 29);
            EXPECT_EQ(view.windowTitle(), "Letter");
        });
        ui::showModal(denied);
        EXPECT_TRUE(r.allAnswered());
    }
    const auto marks = db().query(
        "SELECT isLetterPrintedRTH, isLetterPrinted FROM Medicare.tbMedPatient WHERE IDNum = '1001'");
    EXPECT_EQ(marks.at(0, 0).toInt(), 1);
    EXPECT_EQ(marks.at(0, 1).toInt(), 1);
    auto& view = reportviewer::frmView2::instance();
    // Only the letter type is set here. The rest, such as report number 29, remains from the
    // printing above, so these two comparisons depend on the loop having run.
    view.setReportType(2);
    expectReport(view, "denied-letter-1001");
    view.setReportType(1);
    expectReport(view, "rth-letter-1001");
}

}  // namespace
