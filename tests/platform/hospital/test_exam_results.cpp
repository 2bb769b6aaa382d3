/*
 * Runs the examination results window from its viewer against a small seeded hospital and reads
 * what the window shows. The fixture fills the patient, billing and result tables; its view helper
 * sets up an ExamResultsViewer, opens the window with ShowForm and lets a script inspect it while
 * it is up. The tests follow billed items through to rows: which charges count as examinations,
 * which result text is chosen, and what the note says when there is nothing to list. They also
 * hold the window to being read-only, and the viewer to needing a user.
 */
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "platform/db/DbError.h"
#include "platform/hospital/ExamResultsDialog.h"
#include "platform/hospital/ExamResultsViewer.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using testing_support::ScriptedResponder;
using testing_support::SignedIn;

namespace {

struct ExamResults : ::testing::Test {
    SignedIn s;
    // Each bill line stands for one rule of the list. R1, R2 and R3 are listed examinations, R4 is
    // the credit for R3, R5 is a drug absent from the exam listing, and R8 carries the number 1001
    // but sits in the out-patient bill. R1 has two results so that the later one must win, and R3
    // has a result of blanks only, which must count as none. Admission 1002 has only a drug on its
    // bill.
    void SetUp() override {
        s.db().executeScript(R"(
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES
    ('H1', 'O''BRIEN', 'PATRICK', 'LIM'), ('H2', 'SANTOS', 'MARIA', NULL);
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES
    ('1001', 'H1', '2024-03-01 08:00:00', '2024-03-05 10:30:00'), ('1002', 'H1', '2024-04-01 09:15:00', NULL);
INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES
    ('2001B', 'H2', '2024-03-09 09:00:00', '2024-03-09 11:00:00');
INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName) VALUES
    ('LB', 'LABORATORY'), ('XR', 'RADIOLOGY'), ('PH', 'PHARMACY');
INSERT INTO Billing.tbBillExamListing (RevenueID, ItemID, Description) VALUES
    ('LB', '201', 'COMPLETE BLOOD COUNT'), ('LB', '209', 'DENGUE NS1 ANTIGEN'), ('XR', '301', 'CHEST X-RAY PA'),
    ('ER', '601', ' ');
INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount) VALUES
    ('1001', '2024-03-02 07:00:00', 'R1', 'LB', '201', 1, 350),
    ('1001', '2024-03-01 10:00:00', 'R2', 'XR', '301', 1, 450),
    ('1001', '2024-03-03 06:00:00', 'R3', 'LB', '209', 1, 1500),
    ('1001', '2024-03-04 06:00:00', 'R4', 'LB', '209', -1, -1500),
    ('1001', '2024-03-01 09:00:00', 'R5', 'PH', '10023', 10, 125),
    ('1002', '2024-04-01 10:00:00', 'R6', 'PH', '10023', 2, 25);
INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount) VALUES
    ('2001B', '2024-03-09 09:10:00', 'R7', 'ER', '601', 1, 500),
    ('1001', '2024-03-09 09:10:00', 'R8', 'LB', '201', 1, 350);
INSERT INTO Patient_Data.tbPatientExamResult (IDNum, RefNum, RevenueID, ItemID, ResultDate, Result) VALUES
    ('1001', 'R1', 'LB', '201', '2024-03-02 09:00:00', 'Hgb 98 g/L'),
    ('1001', 'R1', 'LB', '201', '2024-03-02 15:00:00', 'Hgb 101 g/L (repeat)'),
    ('1001', 'R3', 'LB', '209', '2024-03-03 12:00:00', '   ');
)");
    }

    // Shows the viewer for that admission; script looks at its window while it is up.
    void view(const QString& idNum, const std::function<void(hospital::ExamResultsDialog&)>& script) {
        // The script has to be queued before ShowForm, because the window is modal and is answered
        // while that call is still running. Checking allAnswered afterwards catches a window that
        // never opened, in which case the script's own expectations would never have run.
        ScriptedResponder r;
        r.expectModal("ExamResultsDialog",
                      [&](QDialog& d) { script(static_cast<hospital::ExamResultsDialog&>(d)); });
        hospital::ExamResultsViewer viewer;
        viewer.mvarIDNum = idNum;
        viewer.user = s.context().session.get();
        // This stays H1 for each admission viewed, even 2001B, which belongs to H2. The window
        // must still name SANTOS, MARIA there, and nobody for an unknown number, so the patient
        // has to come from the admission and not from this field.
        viewer.mvarHospNum = "H1";
        viewer.ShowForm();
        EXPECT_TRUE(r.allAnswered());
    }
};

QStringList examRowTexts(const QTableWidget& grid, int row) {
    QStringList texts;
    // QTableWidget answers null for a cell that was never set, so this relies on the window
    // filling each column of the row, blank or not.
    for (int c = 0; c < grid.columnCount(); ++c) texts << grid.item(row, c)->text();
    return texts;
}

}  // namespace

TEST_F(ExamResults, ShowTheAdmissionsBilledExaminationsWithTheirLatestResultReadOnlyAndWriteNothing) {
    // Taken after the seeding and compared once both windows have closed, so a write made by
    // opening, reading or closing the window would change the digest.
    const QByteArray before = testing_support::folderDigest(s.folder());
    // The trailing blank is part of the check: the admission is still found, and its number is
    // shown as 1001.
    view("1001 ", [](hospital::ExamResultsDialog& w) {
        EXPECT_EQ(w.txtPatient->text(), "O'BRIEN, PATRICK LIM");
        EXPECT_EQ(w.txtHospNum->text(), "H1");
        EXPECT_EQ(w.txtIdNum->text(), "1001");
        EXPECT_EQ(w.txtAdmitted->text(), "03/01/2024 08:00 AM");
        EXPECT_EQ(w.txtDischarged->text(), "03/05/2024 10:30 AM");
        // The listed items of its own bill, by date; no drug, no credit, nothing of another bill.
        ASSERT_EQ(w.grdExams->rowCount(), 3);
        EXPECT_EQ(examRowTexts(*w.grdExams, 0),
                  QStringList({"03/01/2024", "CHEST X-RAY PA", "RADIOLOGY", "no result on file"}));
        EXPECT_EQ(examRowTexts(*w.grdExams, 1),
                  QStringList({"03/02/2024", "COMPLETE BLOOD COUNT", "LABORATORY", "Hgb 101 g/L (repeat)"}));
        // The credit R4 adds no row and does not remove the charge it reverses, so the antigen
        // test of 3 March stays listed and is counted in the note.
        EXPECT_EQ(examRowTexts(*w.grdExams, 2),
                  QStringList({"03/03/2024", "DENGUE NS1 ANTIGEN", "LABORATORY", "no result on file"}));
        EXPECT_EQ(w.lblNote->text(), "3 examinations billed on this admission.");
        testing_support::saveScreenshot(w, "ExamResultsDialog");

        // Nothing in it can be changed.
        EXPECT_EQ(w.grdExams->editTriggers(), QAbstractItemView::NoEditTriggers);
        for (QLineEdit* field : w.findChildren<QLineEdit*>()) EXPECT_TRUE(field->isReadOnly());
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // The key goes to the grid, where the focus may well be, and must still close the window.
        // sendEvent delivers it before returning, so visibility can be checked at once.
        QApplication::sendEvent(w.grdExams, &escape);
        EXPECT_FALSE(w.isVisible());
    });
    view("1001", [](hospital::ExamResultsDialog& w) {
        w.cmdClose->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(testing_support::folderDigest(s.folder()), before);
}

TEST_F(ExamResults, SayWhenThereIsNothingToShow) {
    struct Case {
        const char* idNum;
        const char* note;
        const char* patient;
        int rows;
    } cases[] = {
        {"2001B", "1 examination billed on this registration.", "SANTOS, MARIA", 1},
        {"1002", "No examinations are billed on this admission.", "O'BRIEN, PATRICK LIM", 0},
        {"9999", "Admission 9999 is not on file.", "", 0},
        {"1001'; DROP TABLE Patient_Data.tbPatient; --", "is not on file.", "", 0},
        {"", "No admission was chosen.", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idNum);
        view(c.idNum, [&](hospital::ExamResultsDialog& w) {
            // Only the end of the note is compared, so the case with a quote in its number can
            // leave out the number itself. That text must be treated as one unknown admission
            // number, never as part of a statement.
            EXPECT_TRUE(w.lblNote->text().endsWith(c.note)) << w.lblNote->text().toStdString();
            EXPECT_EQ(w.txtPatient->text(), c.patient);
            EXPECT_EQ(w.grdExams->rowCount(), c.rows);
            // The number becomes part of the picture's name, so the name is cut to 40 characters:
            // the prefix takes 18 and leaves 22 for the number.
            if (c.rows == 0)
                testing_support::saveScreenshot(w,
                                                QStringLiteral("ExamResultsDialog-%1").arg(c.idNum).left(40));
        });
    }
    // An item the listing names without a description shows its code, a centre without a name
    // its code.
    view("2001B", [](hospital::ExamResultsDialog& w) {
        EXPECT_EQ(examRowTexts(*w.grdExams, 0),
                  QStringList({"03/09/2024", "601", "ER", "no result on file"}));
    });
}

TEST_F(ExamResults, NeedASignedInSession) {
    // The fixture has a session open, but the viewer is not given its user. ShowForm must refuse
    // with a DbError instead of finding the session by itself.
    hospital::ExamResultsViewer viewer;
    viewer.mvarIDNum = "1001";
    EXPECT_THROW(viewer.ShowForm(), db::DbError);
}
