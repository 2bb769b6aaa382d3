// The reason-for-underpayment letter of a claim.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "PaymentsFixture.h"
#include "payments/frmReason.h"
#include "platform/db/Connection.h"
#include "platform/db/ShownRows.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "platform/ui/LetterTextEditor.h"
#include "reportviewer/frmView.h"
#include "support/Golden.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

using payments::followup::frmReason;
using payments_test::PaymentsFixture;
using testing_support::ScriptedResponder;

namespace {

// Claim 1001 (900.00 claimed) paid 650.00, with two formats and a letter saved earlier.
class ReasonLetter : public PaymentsFixture, public testing::Test {
  protected:
    // A fresh folder for each test, deleted with its contents when the fixture goes.
    QTemporaryDir program;
    // Not owned by the fixture: instance() hands out the window, and every test here closes it at
    // its end.
    frmReason& w = frmReason::instance();
    ReasonLetter() {
        QFile::link(QStringLiteral(MEDICARE_REPORTS_DIR),
                    QDir(program.path()).filePath(QStringLiteral("Reports")));
        context().programFolder = program.path();
        // 650.00 with no tax against the 900.00 claimed leaves the 250.00 balance the first test
        // expects.
        storedPayment("1001", "OR100", 1, 650, 0);
        db().executeScript(R"(
            INSERT INTO Medicare.tbMedDefaultDocument (code, Description, Document) VALUES
              ('A', 'Case rate', 'The claim''s case rate was paid in part.'),
              ('BB', 'Two letters', 'never found');
            INSERT INTO Medicare.tbMedLetterOfUnderpaid (IDNum, Document) VALUES ('1001', 'Saved: O''BRIEN''s letter');
        )");
        // Only the claim is named here. Its figures follow the payments as they stand at show(),
        // so a test may still change them before that.
        w.setIdNum("1001");
    }
    // Reads the first column of the first row, so the query must find a row.
    QString stored(const char* sql) { return db().query(QString::fromLatin1(sql)).at(0, 0).toText(); }
};

// Follows one letter through the window: the saved text is shown, a format replaces it, the edited
// text is saved as the format, and printing stores it as the claim's letter too.
TEST_F(ReasonLetter, OpensWithTheFiguresAndTheSavedLetterAndTakesAFormat) {
    ScriptedResponder r;
    w.show();
    EXPECT_TRUE(w.optUnderPaid->isChecked());
    EXPECT_EQ(w.lblBalanceCaption->text(), "Balance");
    EXPECT_EQ(w.lblBalance->text(), " 250.00");
    EXPECT_TRUE(w.cmdPrintSave->isEnabled());
    EXPECT_EQ(w.txtLetter->Text(), "Saved: O'BRIEN's letter");
    EXPECT_EQ(w.cmbFormat->currentIndex(), -1);

    // No format chosen: nothing is changed, and the clerk is told so.
    r.expectMessage("no format was changed");
    // The message comes up during the click, so its answer has to be scripted beforehand.
    w.cmdSaveFormat->click();

    w.cmbFormat->setCurrentIndex(1);  // "BB": only its first letter is the key, so none is found
    EXPECT_EQ(w.txtLetter->Text(), "Saved: O'BRIEN's letter");
    w.cmbFormat->setCurrentIndex(0);
    EXPECT_EQ(w.txtLetter->Text(), "The claim's case rate was paid in part.");
    // The apostrophe, dashes, percent sign and line break must all reach the database and come
    // back unchanged.
    w.txtLetter->setText("The claim's case rate -- 100% -- was paid in part.\nPlease review.");
    r.expectMessage("Data successfuly saved.", ui::Answer::Ok, "Message");
    w.cmdSaveFormat->click();
    EXPECT_EQ(stored("SELECT Document FROM Medicare.tbMedDefaultDocument WHERE code = 'A'"),
              "The claim's case rate -- 100% -- was paid in part.\nPlease review.");
    testing_support::saveScreenshot(w, QStringLiteral("frmReason"));

    r.expectModal("frmView", [](QDialog&) {});
    w.cmdPrintSave->click();
    EXPECT_EQ(stored("SELECT Document FROM Medicare.tbMedLetterOfUnderpaid WHERE IDNum = '1001'"),
              "The claim's case rate -- 100% -- was paid in part.\nPlease review.");
    // The report is read from the viewer after its dialog has been answered; the null check must
    // stop the test before the pointer is used.
    report::Report* shown = reportviewer::frmView::instance().CRViewer1->ReportSource();
    ASSERT_NE(shown, nullptr);
    const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
    // The PDF is written only when the variable names a folder; the golden comparison runs either
    // way.
    if (!folder.isEmpty()) shown->writePdf(QDir(folder).filePath("ReasonUnderpayment.pdf"));
    testing_support::expectGolden(shown->dumpText(), QStringLiteral(PAYMENTS_GOLDEN_DIR),
                                  "reason-underpayment-1001.txt");
    w.close();
}

// A format stored with Windows line ends shows with its line ends made one. Saved untouched it
// stores nothing, even after another workstation changed it (his text stays); changed by this clerk
// after another workstation changed it, the save is refused with words and his text stays.
TEST_F(ReasonLetter, TheFormatIsSavedOnlyAsTheClerkChangedItOverWhatItShowed) {
    const QString stored = QStringLiteral("Dear Sir:\r\nThe claim was paid in part.\r\n");
    const QString theirs = QStringLiteral("Dear Madam:\r\nPaid in part.");
    db().execute("UPDATE Medicare.tbMedDefaultDocument SET Document = ? WHERE code = 'A'", {stored});
    const auto other = db::Connection::open(folder());
    // The local text named stored hides the fixture's method, hence this->.
    const auto format = [&] {
        return this->stored("SELECT Document FROM Medicare.tbMedDefaultDocument WHERE code = 'A'");
    };
    ScriptedResponder r;
    w.show();
    for (const bool anotherChangedIt : {false, true}) {
        SCOPED_TRACE(anotherChangedIt ? "changed at another workstation" : "nobody else");
        // Choosing the index already current signals no change, so going through -1 makes the
        // second pass read the format again.
        w.cmbFormat->setCurrentIndex(-1);
        w.cmbFormat->setCurrentIndex(0);
        if (anotherChangedIt)
            other->execute("UPDATE Medicare.tbMedDefaultDocument SET Document = ? WHERE code = 'A'",
                           {theirs});
        // Taken after the other workstation's write, so a difference can come only from the click
        // below.
        const QByteArray before = testing_support::folderDigest(folder());
        r.expectMessage("Data successfuly saved.", ui::Answer::Ok, "Message");
        w.cmdSaveFormat->click();
        EXPECT_EQ(testing_support::folderDigest(folder()), before);
        EXPECT_EQ(format(), anotherChangedIt ? theirs : stored);
    }
    // Puts the first text back and shows it again, so that the next write by the other connection
    // comes after this window's read.
    other->execute("UPDATE Medicare.tbMedDefaultDocument SET Document = ? WHERE code = 'A'", {stored});
    w.cmbFormat->setCurrentIndex(-1);
    w.cmbFormat->setCurrentIndex(0);
    other->execute("UPDATE Medicare.tbMedDefaultDocument SET Document = ? WHERE code = 'A'", {theirs});
    // A real change this time: the save has something to write, but the row no longer holds what
    // the window showed.
    w.txtLetter->setText("Dear Sir:\nThe claim was paid in full.");
    r.expectMessage(db::shownRowChangedWords("The letter format A", false));
    w.cmdSaveFormat->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(format(), theirs);
    w.close();
}

TEST_F(ReasonLetter, AFullyPaidClaimIsNotPrintedUnlessNothingWasClaimed) {
    db().execute("UPDATE Medicare.tbMedPayment SET Amount = 900");
    ScriptedResponder r;
    w.show();
    EXPECT_TRUE(w.optFullyPaid->isChecked());
    // Zero is shown with a space on both sides, other amounts with a leading one only.
    EXPECT_EQ(w.lblBalance->text(), " 0.00 ");
    EXPECT_FALSE(w.cmdPrintSave->isEnabled());
    w.close();
    db().execute("UPDATE Medicare.tbMedPayment SET Amount = 1000");
    // Showing the window again reads the new payment: 900.00 less 1000.00 is -100.00, shown
    // without its sign under the caption Refund.
    w.show();
    EXPECT_TRUE(w.optOverPaid->isChecked());
    EXPECT_EQ(w.lblBalanceCaption->text(), "Refund");
    EXPECT_EQ(w.lblBalance->text(), " 100.00");
    w.close();
}

}  // namespace
