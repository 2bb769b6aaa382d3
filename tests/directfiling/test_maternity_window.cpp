/*
 * Drives the maternity checklist window against a seeded database and checks what it loads,
 * stores, refuses and prints. A record goes in through Medic_SaveMaternity, the window reads it in
 * Form_Load, a save writes it back, and Medic_GetMaternityInfo returns it as a list of texts
 * compared by position. Messages and dialogs are queued on a responder before the step that raises
 * them, because they come up inside that call.
 */
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>

#include "DirectFixture.h"
#include "directfiling/frmMaternity.h"
#include "directfiling/maternity_record.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView2.h"
#include "support/HeldFile.h"
#include "support/Screenshot.h"

using directfiling::frmMaternity;

namespace {

class MaternityWindow : public DirectFixture {
  protected:
    // Patient H3 has a discharged admission, 1003, and an outpatient visit, 2003B, with no
    // discharge date. No maternity record is stored here, so a test of a refused save can simply
    // look for an empty result. The doubled quote in the SQL stores O'BRIEN, which carries a quote
    // through to the name label and the report.
    MaternityWindow() {
        db().executeScript(
            "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H3', "
            "'O''BRIEN', "
            "'ANNE', 'CRUZ');"
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES ('1003', 'H3', "
            "'2024-07-08 20:00:00', '2024-07-10 09:05:00');"
            "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate) VALUES ('2003B', 'H3', "
            "'2024-02-14 "
            "09:00:00');");
    }
    // The number must be set before Form_Load, which loads the claim it names. The caller owns the
    // window, which is loaded but not shown.
    std::unique_ptr<frmMaternity> openWindow(const QString& idNum) {
        auto w = std::make_unique<frmMaternity>();
        w->setIdNum(idNum);
        w->Form_Load();
        return w;
    }
    // The claim number goes first and the texts follow in order. Writing past the window lets a
    // test store a text that does not read back, or play the other clerk.
    void store(const QString& idNum, const QStringList& values) {
        db::Params args{idNum};
        for (const QString& v : values) args.push_back(v);
        db().call("Medicare..Medic_SaveMaternity", args);
    }
    // The texts come back at the positions store() takes them, without the claim number. No row
    // gives an empty list, so isEmpty() tells that nothing is on file, and a test that indexes the
    // result needs a stored row.
    QStringList stored(const QString& idNum) {
        const db::Recordset rs = db().call("Medicare..Medic_GetMaternityInfo", {idNum});
        QStringList values;
        if (rs.isEmpty()) return values;
        for (int c = 0; c < rs.columnCount(); ++c) values << rs.at(0, c).toText();
        return values;
    }
    // Starting from a packed empty record gives the positions not set below the packer's own
    // texts, which the comparison after an unchanged save depends on.
    static QStringList sampleRecord() {
        QStringList v = directfiling::packMaternity({});
        v[0] = "01/10/2024";
        v[3] = "10/02/2023";
        v[4] = "13";
        v[5] = "2;1;1;0;0;1";
        v[6] = "001000000";
        v[8] = "G2P1 PU 38 WKS\nCEPHALIC IN LABOR";
        v[9] = "1";
        v[10] = "07/09/2024";
        // Eleven entries joined by ten semicolons. The second is only partly filled in and must
        // come back with its blanks in place.
        v[11] = "02/14/24;03/  /  ;;;;;;;;;";
        v[13] = "55;O'BRIEN;;;;;;;;;";
        v[18] = "07/08/2024 23:45:17";
        v[24] = "F";
        v[27] = "07/15/2024";
        v[28] = "07/10/2024 09:05:00";
        v[29] = "1010001";
        v[30] = ";;;;;;NEXT WEEK";
        return v;
    }
};

}  // namespace

TEST_F(MaternityWindow, AStoredRecordLoadsAndAnUnchangedSaveStoresTheSameTexts) {
    store("1003", sampleRecord());
    auto w = openWindow("1003");
    EXPECT_EQ(w->lblPatInfo[0]->text(), " O'BRIEN, ANNE CRUZ");
    EXPECT_EQ(w->lblPatInfo[2]->text(), " 7/10/2024 9:05:00 AM");
    EXPECT_EQ(w->lblPatInfo[3]->text(), " 1003");
    EXPECT_EQ(w->dtpPrenatalDate->date(), QDate(2024, 1, 10));
    // The flags at index 6 are "001000000": the third one is set, so the box at index 2 is
    // checked.
    EXPECT_TRUE(w->chkObstetric[2]->isChecked());
    EXPECT_TRUE(w->optYesNo[0]->isChecked());
    EXPECT_EQ(w->txtVisitDate[1]->displayText(), "03/  /  ");
    EXPECT_EQ(w->txtWeight[1]->text(), "O'BRIEN");
    EXPECT_EQ(w->txtAdmDiagnosis->toPlainText(), "G2P1 PU 38 WKS\nCEPHALIC IN LABOR");
    EXPECT_EQ(w->dtpDeliveryTime->time(), QTime(23, 45, 17));
    ASSERT_TRUE(w->SaveMaternityInfo());
    // Comparing the whole list also catches a field that shows correctly but is packed in another
    // format or position.
    EXPECT_EQ(stored("1003"), sampleRecord());
    for (int t = 0; t < 4; ++t) {
        w->SSTab1->setCurrentIndex(t);
        w->resize(1000, 660);
        testing_support::saveScreenshot(*w, QStringLiteral("frmMaternity_%1").arg(t));
    }
}

TEST_F(MaternityWindow, AClaimWithoutARecordOpensOnTodayAndSavesItsEmptyLists) {
    auto w = openWindow("2003B");
    EXPECT_EQ(w->lblPatInfo[0]->text(), " O'BRIEN, ANNE CRUZ");
    // The visit has no discharge date, and both labels then show the same text.
    EXPECT_EQ(w->lblPatInfo[1]->text(), w->lblPatInfo[2]->text());
    EXPECT_EQ(w->dtpPrenatalDate->date(), QDate::currentDate());
    EXPECT_EQ(w->dtpDcrTime->time().second(), 0);
    EXPECT_FALSE(w->optYesNo[0]->isChecked());
    EXPECT_FALSE(w->optYesNo[1]->isChecked());
    ASSERT_TRUE(w->SaveMaternityInfo());
    const QStringList values = stored("2003B");
    // Stops here on a short list, since the checks below index up to 29.
    ASSERT_EQ(values.size(), 31);
    EXPECT_EQ(values[9], "0");
    EXPECT_EQ(values[5], ";;;;;");
    EXPECT_EQ(values[11], ";;;;;;;;;;");
    EXPECT_EQ(values[29], "0000000");
    EXPECT_EQ(values[0], QDate::currentDate().toString("MM/dd/yyyy"));
}

// Semicolons separate the entries of a stored list, so "120;80" in one box would read back as two
// entries and shift those after it.
TEST_F(MaternityWindow, ASemicolonIsNamedAndNothingIsStored) {
    // Named before the supervisor is asked: no validation dialog opens for a save that is refused.
    context().settings.isAllowUserVerification = true;
    auto w = openWindow("1003");
    w->txtBP[0]->setText("120;80");
    // The message counts from one: txtBP[0] is "Blood pressure 1".
    responder_.expectMessage("Blood pressure 1", ui::Answer::Ok, "ERROR");
    w->cmdSave_Click();
    EXPECT_TRUE(stored("1003").isEmpty());
}

TEST_F(MaternityWindow, AValueThatDoesNotReadBackIsNamedAndTheRestLoads) {
    QStringList v = sampleRecord();
    v[10] = "13/45/2024";
    store("1003", v);
    // Queued before the window opens, because the message comes from inside Form_Load.
    responder_.expectMessage("ExpectedDeliveryDate", ui::Answer::Ok, "ERROR");
    auto w = openWindow("1003");
    // Index 0 lies before the unreadable date at index 10 and the weights at index 13 lie after
    // it, so the two checks show that loading went on past it.
    EXPECT_EQ(w->dtpPrenatalDate->date(), QDate(2024, 1, 10));
    EXPECT_EQ(w->txtWeight[0]->text(), "55");
}

TEST_F(MaternityWindow, SavePrintsTheChecklist) {
    installReports();
    store("1003", sampleRecord());
    auto w = openWindow("1003");
    // The sample leaves the fetal outcome unset, so "ALIVE" in the report and at index 23 can only
    // come from this box.
    w->txtfetalOutcome->setText("ALIVE");
    QString text;
    responder_.expectMessage("Saved successfully!");
    // The report is read while its dialog is open, and its text is copied out for the checks after
    // the save. A failed ASSERT in here leaves only this callback; the text then stays empty and
    // the later checks fail too.
    responder_.expectModal("frmView2", [&](QDialog& d) {
        auto& view = static_cast<reportviewer::frmView2&>(d);
        EXPECT_EQ(view.windowTitle(), "Maternity Care Package");
        ASSERT_NE(view.CRViewer1->ReportSource(), nullptr);
        const QStringList dump = view.CRViewer1->ReportSource()->dumpText();
        text = dump.join('\n');
        expectGolden(dump, "maternity.golden.txt");
        d.resize(820, 1000);
        testing_support::saveScreenshot(d, "maternity_report");
    });
    w->cmdSave_Click();
    EXPECT_TRUE(text.contains("O'BRIEN, ANNE CRUZ"));
    EXPECT_TRUE(text.contains("ALIVE"));
    // Built from "2;1;1;0;0;1" at index 5: the first two numbers follow G and P, the other four
    // stand in the brackets.
    EXPECT_TRUE(text.contains("G2 P1 (1,0,0,1)"));
    EXPECT_TRUE(text.contains("Myoma uteri"));
    EXPECT_EQ(stored("1003")[23], "ALIVE");
}

TEST_F(MaternityWindow, ARefusedValidationSavesNothing) {
    context().settings.isAllowUserVerification = true;
    auto w = openWindow("1003");
    responder_.expectModal("frmTransaction_UserValidation", [](QDialog& d) { d.reject(); });
    w->cmdSave_Click();
    EXPECT_TRUE(stored("1003").isEmpty());
}

// Another clerk saves the checklist, or removes the claim, while this window is open: its save is
// refused with words and stores nothing; reopened, the window saves.
TEST_F(MaternityWindow, AStaleWindowOrARemovedClaimIsNotSavedBack) {
    installReports();
    db().execute("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('1003', 'H3')");
    store("1003", sampleRecord());
    auto w = openWindow("1003");
    QStringList others = sampleRecord();
    // One changed value tells the other clerk's record from the one this window loaded, so the
    // comparison below shows whose save is on file.
    others[4] = "14";
    store("1003", others);  // the other workstation's save of its window
    w->txtAdmDiagnosis->setPlainText(QStringLiteral("MINE"));
    responder_.expectMessage("changed by another clerk");
    w->cmdSave_Click();
    EXPECT_EQ(stored("1003"), others);

    w = openWindow("1003");
    // Both rows go, so an empty result afterwards proves that the save did not bring the record
    // back.
    db().execute("DELETE FROM Medicare.tbMedPatient WHERE IDNum = '1003'");
    db().execute("DELETE FROM Medicare.tbMedMaternity WHERE IDNum = '1003'");
    responder_.expectMessage("removed by another clerk");
    w->cmdSave_Click();
    EXPECT_TRUE(stored("1003").isEmpty());

    // With the claim back but no checklist on file, the reopened window has to create the record.
    db().execute("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('1003', 'H3')");
    w = openWindow("1003");
    responder_.expectMessage("Saved successfully!");
    responder_.expectModal("frmView2", [](QDialog& d) { d.reject(); });
    w->cmdSave_Click();
    EXPECT_FALSE(stored("1003").isEmpty());
    EXPECT_TRUE(responder_.allAnswered());
}

// The Medicare file held by another program past the wait as the window opens, let go once the
// window said so: its save cannot tell what another clerk changed since, and stores nothing.
TEST_F(MaternityWindow, OpenedWhileTheFileIsHeldItSavesNothing) {
    installReports();
    db().execute("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('1003', 'H3')");
    store("1003", sampleRecord());
    testing_support::HeldFile held;
    ASSERT_TRUE(held.take(folder(), db()));
    testing_support::WatchingResponder script;
    // The message appears while openWindow is still running, so only a callback can let the file
    // go before loading continues.
    script.onMessage = [&] { held.letGo(); };
    script.expectMessage("in use by another program");
    auto w = openWindow("1003");
    // The file must be free by now, or the refusal below could come from the hold and not from the
    // claim left unread at opening.
    ASSERT_FALSE(held.holding());
    w->txtAdmDiagnosis->setPlainText(QStringLiteral("MINE"));
    script.expectMessage(db::claimUnreadWords());
    w->cmdSave_Click();
    EXPECT_EQ(stored("1003"), sampleRecord());
    EXPECT_TRUE(script.allAnswered());
}
