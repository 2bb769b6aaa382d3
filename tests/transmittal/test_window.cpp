#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "TransmittalFixture.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView.h"
#include "shared/AppContext.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "transmittal/frmForTransmittal.h"
#include "transmittal/frmTransmittalReport.h"
#include "transmittal/transmittal_store.h"
#include <gtest/gtest.h>

using transmittal::frmTransmittalReport;

namespace {

QString cell(const QTableWidget& grid, int row, int column) {
    const auto* item = grid.item(row, column);
    return item ? item->text() : QString();
}

}  // namespace

class TransmittalWindow : public ::testing::Test, public transmittal_test::TransmittalFixture {
  protected:
    TransmittalWindow() {
        useReports();
        // Every claim has its member's number, without which none is accepted.
        db().execute("UPDATE Medicare.tbMedPatient SET MemberNumber = 'M-' || IDNum");
        w.Form_Load();
    }
    void type(const QString& number) {
        w.txtAdmNum->setText(number);
        w.cmdAdd->click();
    }
    // The letter the report window holds after its last request.
    QString letterText() {
        report::Report* r = reportviewer::frmView::instance().CRViewer1->ReportSource();
        return r ? r->dumpText().join('\n') : QString();
    }

    testing_support::ScriptedResponder responder_;
    frmTransmittalReport& w = frmTransmittalReport::instance();
};

TEST_F(TransmittalWindow, OpensOnTodaysEmptyTransmittedList) {
    EXPECT_EQ(w.windowTitle(), "Transmittal Report");
    EXPECT_EQ(w.flexMSHEntry->rowCount(), 1);
    EXPECT_EQ(cell(*w.flexMSHEntry, 0, 0), "1");
    EXPECT_EQ(w.batchState(), "NEW");
    EXPECT_FALSE(w.cmdGenerateXML->isEnabled());
    EXPECT_TRUE(w.OptCaseType[2]->isChecked());
    EXPECT_TRUE(w.optAll[0]->isChecked());
    EXPECT_EQ(w.cmbType->currentText(), "SSS");
    EXPECT_EQ(w.dpTransDate->date(), QDate(2014, 3, 5));
    EXPECT_EQ(w.dpTransDate->maximumDate(), QDate(2014, 3, 5));
}

TEST_F(TransmittalWindow, TypedClaimsAreCheckedRegisteredAndListed) {
    type("1001");
    EXPECT_EQ(w.TransmittalListMode, 0);  // a medical case-rate claim
    EXPECT_TRUE(w.OptCaseType[0]->isChecked());
    EXPECT_EQ(cell(*w.flexMSHEntry, 0, 1), "1001");
    EXPECT_EQ(cell(*w.flexMSHEntry, 0, 2), "SANTOS, MARIA REYES");
    EXPECT_TRUE(transmittal::isWaiting("1001"));
    EXPECT_EQ(db().query("SELECT Action FROM Medicare.tbMedLogs ORDER BY rowid DESC").at(0, 0).toText(),
              "Adm#: 1001 - Added for Transmittal Report");

    // The kind, the group and a claim already listed are refused with the clerk told why.
    struct Case {
        const char* number;
        const char* message;
    } refusals[] = {{"1003", "Record does not belong in this group"}, {"9999", "Record not found!"}};
    for (const Case& c : refusals) {
        responder_.expectMessage(c.message);
        type(c.number);
        EXPECT_FALSE(transmittal::isWaiting(c.number));
    }
    responder_.expectMessage("1001 is already in line number 1.");
    type(" 1001 ");
    w.optAll[1]->click();
    w.txtAdmNum->clear();
    QTest::keyClicks(w.txtAdmNum, "2001b");  // typed in capitals
    responder_.expectMessage("You have selected an out-patient!");
    w.cmdAdd->click();
    EXPECT_EQ(w.txtAdmNum->text(), "2001B");
    EXPECT_FALSE(transmittal::isWaiting("2001B"));

    // A claim tagged already is refused unless it is refiled.
    db().execute(
        "UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-03-01 10:00:00' WHERE IDNum "
        "= '1002'");
    w.optAll[0]->click();
    responder_.expectMessage("Patients already transmitted.! 03/01/2014");
    type("1002");
    EXPECT_FALSE(transmittal::isWaiting("1002"));
}

TEST_F(TransmittalWindow, AStaleNumberIsClearedOnlyOnceTheClaimIsAccepted) {
    db().execute("UPDATE Medicare.tbMedPatient SET TransmittalNum = '77' WHERE IDNum IN ('1002', '1003')");
    responder_.expectMessage("Record does not belong in this group");
    type("1003");
    EXPECT_EQ(claimValue("1003", "TransmittalNum"), "77");
    // The insurer's receipt of that filing on file: the claim stays under its number, with words.
    db().execute("UPDATE Medicare.tbMedPatient SET PHICReceived = '2014-03-04 00:00:00' WHERE IDNum = '1002'");
    responder_.expectMessage("The insurer received this claim on 03/04/2014: it was not added.");
    type("1002");
    EXPECT_EQ(claimValue("1002", "TransmittalNum"), "77");
    EXPECT_FALSE(transmittal::isWaiting("1002"));
    db().execute("UPDATE Medicare.tbMedPatient SET PHICReceived = NULL WHERE IDNum = '1002'");
    type("1002");
    EXPECT_EQ(claimValue("1002", "TransmittalNum"), "");
    EXPECT_EQ(w.TransmittalListMode, 1);  // no package: the procedural list
    EXPECT_EQ(cell(*w.flexMSHEntry, 0, 1), "1002");
}

// A claim without a package is no case rate, whatever case type the catalogue's package 1 carries:
// admitted before the case-rate forms it waits in the fee-for-service list, after them in the
// procedural one, never in the medical one. The list an addition leaves shows the claim added, the
// list-mode options say which list is shown (none names the fee-for-service and case-rate views),
// and Generate sends the claims shown and no other.
TEST_F(TransmittalWindow, AClaimStaysOnTheListItWasAddedToAndOnlyTheListShownIsSent) {
    db().executeScript(R"(
        UPDATE Medicare.tbMedPackage SET CaseType = '1' WHERE PackageID = 1;
        UPDATE Medicare.tbMedIndexNumber SET TransNum = '125';
        INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('1002', 1);
        INSERT INTO Medicare.Medic_DumpTransmittal (IdNum, PatientName, MemberName, PackageID, TrackingNumber,
          isRefiled, MemberType, Casetype) VALUES ('1003', 'PEÑA, JOSE', '', '1', '', '0', '1', '1');
    )");
    const auto listed = [&] {
        QStringList ids;
        for (int r = 0; r + 1 < w.flexMSHEntry->rowCount(); ++r) ids << cell(*w.flexMSHEntry, r, 1);
        ids.sort();
        return ids;
    };
    const auto optionShown = [&] {
        for (int i = 0; i < 4; ++i)
            if (w.OptCaseType[static_cast<std::size_t>(i)]->isChecked()) return i;
        return -1;
    };
    // Admitted before the forms: 1002 (no package) to the fee-for-service view, 1001 to the
    // case-rate view.
    context().settings.ACRFormsImplementationDate = QDateTime(QDate(2025, 1, 1), QTime(0, 0));
    type("1002");
    EXPECT_TRUE(w.optTransType[1]->isChecked());
    EXPECT_EQ(optionShown(), -1);
    EXPECT_EQ(listed(), (QStringList{"1002", "1003"}));  // 1003 waits without a package too
    type("1001");
    EXPECT_TRUE(w.optTransType[2]->isChecked());
    EXPECT_EQ(optionShown(), -1);
    EXPECT_EQ(listed(), QStringList{"1001"});
    // Generate sends 1001, the claim on the screen; the others still wait.
    responder_.expectModal("frmView", [](QDialog&) {});
    w.cmdGenerate->click();
    EXPECT_EQ(claimValue("1001", "TransmittalNum"), "125");
    for (const char* id : {"1002", "1003"}) {
        EXPECT_EQ(claimValue(id, "TagTransmittal"), "") << id;
        EXPECT_TRUE(transmittal::isWaiting(id)) << id;
    }

    // After the forms the same claims are procedural, not medical.
    context().settings.ACRFormsImplementationDate = QDateTime(QDate(2014, 1, 1), QTime(0, 0));
    w.OptCaseType[0]->click();
    EXPECT_EQ(listed(), QStringList{});
    w.OptCaseType[1]->click();
    EXPECT_EQ(listed(), (QStringList{"1002", "1003"}));
    // Added from the medical list or over the transmitted one, the claim goes to the procedural
    // list, which is the one shown and the one its option names.
    for (const auto& [from, answer] :
         {std::pair{0, ui::Answer::Yes}, std::pair{2, ui::Answer::Yes}, std::pair{2, ui::Answer::No}}) {
        SCOPED_TRACE(from);
        db().execute("DELETE FROM Medicare.Medic_DumpTransmittal WHERE IdNum = '1002'");
        w.OptCaseType[static_cast<std::size_t>(from)]->click();
        if (w.flexMSHEntry->rowCount() > 1 && !cell(*w.flexMSHEntry, 0, 1).isEmpty())
            responder_.expectMessage("Do you want to create another batch?", answer);
        type("1002");
        EXPECT_EQ(w.TransmittalListMode, 1);
        EXPECT_EQ(optionShown(), 1);
        EXPECT_EQ(listed(), (QStringList{"1002", "1003"}));
    }
    EXPECT_TRUE(responder_.allAnswered());
}

TEST_F(TransmittalWindow, GenerateNumbersTheBatchAndPrintsItsLetter) {
    db().execute("UPDATE Medicare.tbMedIndexNumber SET TransNum = '125'");
    db().execute(
        "INSERT OR REPLACE INTO Medicare.tbmedtype (code, Name, OfficeAddress1, OfficeAddress2) "
        "VALUES (1, 'SSS', '12 Quezon Ave.', 'Quezon City')");
    type("1001");
    w.OptCaseType[3]->click();  // every waiting claim of the type
    type("1002");
    ASSERT_EQ(w.flexMSHEntry->rowCount(), 3);
    testing_support::saveScreenshot(w, "frmTransmittalReport");
    QStringList request;
    responder_.expectModal("frmView", [&](QDialog& d) {
        auto& v = static_cast<reportviewer::frmView&>(d);
        request = {QString::number(v.WhatReport()),
                   v.StartCount(),
                   v.MedicType(),
                   v.Title(),
                   v.TransmittalNum(),
                   v.DateSigned(),
                   v.Address1(),
                   v.CaptionName()};
        testing_support::saveScreenshot(d, "TransmittalLetter");
        const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
        if (!folder.isEmpty() && v.CRViewer1->ReportSource())
            v.CRViewer1->ReportSource()->writePdf(QDir(folder).filePath("Transmittal3.pdf"));
    });
    w.cmdGenerate->click();
    EXPECT_EQ(request, (QStringList{"3", "2", "SSS", "Transmittal Letter (SSS Members)", "125", "03/05/2014",
                                    "12 Quezon Ave.", ""}));
    const QString letter = letterText();
    for (const char* part : {"SANTOS, MARIA REYES", "O'BRIEN, ANA", "12 Quezon Ave.",
                             "Total number of claims: 2", "March 05, 2014"})
        EXPECT_TRUE(letter.contains(part)) << part << "\n" << letter.toStdString();
    EXPECT_EQ(claimValue("1001", "TransmittalNum"), "125");
    EXPECT_EQ(claimValue("1002", "TransmittalNum"), "125");
    EXPECT_EQ(counter("TransNum"), "126");
    EXPECT_FALSE(transmittal::isWaiting("1001"));
    // The letter list is emptied once the letter is closed.
    EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.tbMedTransmittalLetter").at(0, 0).toInt(), 0);
}

TEST_F(TransmittalWindow, GenerationRefusesAMismatchOrAnEmptyListWithoutDrawingANumber) {
    type("1001");
    w.optAll[2]->click();
    type("2001B");
    w.OptCaseType[3]->click();
    ASSERT_EQ(cell(*w.flexMSHEntry, 1, 1), "2001B");
    responder_.expectMessage("Data entered does not match");
    w.cmdGenerate->click();
    w.OptCaseType[2]->click();  // today's transmitted list: empty
    responder_.expectMessage("There are not entries.");
    w.cmdGenerate->click();
    EXPECT_EQ(counter("TransNum"), "1");
    EXPECT_EQ(claimValue("1001", "TagTransmittal"), "");
}

TEST_F(TransmittalWindow, ATentativeLetterLeavesNoTrace) {
    context().settings.isAllowTentativeTransmittal = true;
    w.Form_Load();
    EXPECT_FALSE(w.cmdGenerateNew->isHidden());
    type("1001");
    int shown = 0;
    responder_.expectModal("frmView", [&](QDialog&) {
        ++shown;
        EXPECT_EQ(claimValue("1001", "TagTransmittal"), "1");
        EXPECT_TRUE(letterText().contains("SANTOS, MARIA REYES"));
    });
    w.cmdGenerateNew->click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(claimValue("1001", "TagTransmittal"), "");
    EXPECT_EQ(claimValue("1001", "TransmittalNum"), "");
    EXPECT_TRUE(transmittal::isWaiting("1001"));
    EXPECT_EQ(counter("TransNum"), "1");
}

TEST_F(TransmittalWindow, ThePickerMovesClaimsIntoTheBatchAndHandsThemOverOnClose) {
    db().executeScript(
        "INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('1002', 1);"
        "UPDATE Medicare.tbMedPatient SET MemberNumber = 'M' || IDNum;");
    w.OptCaseType[3]->click();
    w.cmdForTransmittal->setEnabled(true);
    responder_.expectModal("frmForTransmittal", [&](QDialog& d) {
        auto& p = static_cast<transmittal::frmForTransmittal&>(d);
        ASSERT_EQ(p.grdForTransmittal->rowCount(), 2);
        EXPECT_EQ(cell(*p.grdForTransmittal, 0, 1), "1002");  // by patient name: O'BRIEN first
        EXPECT_EQ(p.status(0), "0");
        p.grdForTransmittal_Click(0);
        p.grdForTransmittal_Click(1);
        EXPECT_EQ(p.status(1), "1");
        EXPECT_EQ(cell(*w.flexMSHEntry, 1, 1), "1001");
        p.grdForTransmittal_Click(0);  // un-picked: out of the transmittal grid again
        EXPECT_EQ(p.status(0), "0");
        EXPECT_EQ(cell(*w.flexMSHEntry, 0, 1), "1001");
        EXPECT_EQ(cell(*w.flexMSHEntry, 0, 0), "1");
        testing_support::saveScreenshot(p, "frmForTransmittal");
        p.reject();  // Esc hands over like Close
    });
    w.cmdForTransmittal->click();
    EXPECT_TRUE(transmittal::isWaiting("1001"));
    EXPECT_FALSE(transmittal::isWaiting("1002"));
}

// A claim the add would refuse is refused when picked, at once and with the add's words: here one
// sent through eClaims by another clerk since the picker listed it. A claim listed without its
// member's number is not taken either, and said.
TEST_F(TransmittalWindow, ThePickerRefusesAtOnceWhatTheAddRefuses) {
    db().executeScript(
        "INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('1002', 1);"
        "UPDATE Medicare.tbMedPatient SET MemberNumber = CASE IDNum WHEN '1001' THEN NULL ELSE 'M' || IDNum "
        "END;");
    w.OptCaseType[3]->click();
    w.cmdForTransmittal->setEnabled(true);
    responder_.expectModal("frmForTransmittal", [&](QDialog& d) {
        auto& p = static_cast<transmittal::frmForTransmittal&>(d);
        ASSERT_EQ(cell(*p.grdForTransmittal, 0, 1), "1002");
        db().execute("UPDATE Medicare.tbMedPatient SET TrackingNumber = 'T-1002' WHERE IDNum = '1002'");
        responder_.expectMessage("Claim 1002 has the eClaims tracking number T-1002");
        p.grdForTransmittal_Click(0);
        EXPECT_EQ(p.status(0), "0");
        EXPECT_EQ(w.GetRow("1002"), 0);
        // A claim listed without its member's number is not taken, and the clerk is told which.
        ASSERT_EQ(cell(*p.grdForTransmittal, 1, 1), "1001");
        responder_.expectMessage("Claim 1001 has no member's number (PIN) and was not taken");
        p.grdForTransmittal_Click(1);
        EXPECT_EQ(p.status(1), "0");
        EXPECT_EQ(w.GetRow("1001"), 0);
        p.reject();
    });
    w.cmdForTransmittal->click();
    EXPECT_TRUE(responder_.allAnswered());
    EXPECT_FALSE(transmittal::isWaiting("1002"));
}

TEST_F(TransmittalWindow, AClaimTypedWithBlanksIsSentOnceAndDeletedForGood) {
    db().execute("UPDATE Medicare.tbMedIndexNumber SET TransNum = '125'");
    type(" 1002");
    ASSERT_EQ(cell(*w.flexMSHEntry, 0, 1), " 1002");  // waiting as typed
    responder_.expectModal("frmView", [](QDialog&) {});
    w.cmdGenerate->click();
    EXPECT_EQ(claimValue("1002", "TransmittalNum"), "125");
    EXPECT_FALSE(transmittal::isWaiting("1002"));
    // Reloaded, the batch is empty; a second Generate finds nothing to number.
    w.OptCaseType[3]->click();
    EXPECT_EQ(cell(*w.flexMSHEntry, 0, 1), "");
    responder_.expectMessage("There are not entries.");
    w.cmdGenerate->click();
    EXPECT_EQ(counter("TransNum"), "126");
    EXPECT_EQ(claimValue("1002", "TransmittalNum"), "125");
    EXPECT_EQ(claimValue("1002", "TransDate"), "2014-03-05 13:20:00");

    // A row left waiting from before never gets the claim a second number.
    db().execute(
        "INSERT INTO Medicare.Medic_DumpTransmittal (IdNum, PatientName, PackageID, isRefiled, MemberType) "
        "VALUES (' 1002', 'O''BRIEN, ANA', '1', '0', '1')");
    w.OptCaseType[3]->click();
    ASSERT_EQ(cell(*w.flexMSHEntry, 0, 1), " 1002");
    responder_.expectMessage("Claim 1002 was already transmitted under number 125 on 03/05/2014");
    w.cmdGenerate->click();
    EXPECT_EQ(counter("TransNum"), "126");
    EXPECT_EQ(claimValue("1002", "TransmittalNum"), "125");

    // Typed with blanks, added and deleted: gone from the grid, the table and the next reload.
    type(" 2001B ");
    w.OptCaseType[3]->click();
    const int row = w.SearchFromList("2001B");
    ASSERT_GT(row, 0);
    w.flexMSHEntry->setCurrentCell(row - 1, 1);
    context().settings.IsAllowDeleteTransmittal = true;
    responder_.expectMessage("Are you sure to delete?", ui::Answer::Yes);
    w.cmdDelete_Click();
    EXPECT_EQ(w.SearchFromList("2001B"), 0);
    EXPECT_FALSE(transmittal::isWaiting("2001B"));
    w.OptCaseType[3]->click();
    EXPECT_EQ(w.SearchFromList("2001B"), 0);
    EXPECT_TRUE(responder_.allAnswered());
}

TEST_F(TransmittalWindow, AClaimWithoutItsMembersNumberIsRefused) {
    db().execute("UPDATE Medicare.tbMedPatient SET MemberNumber = NULL WHERE IDNum = '2001B'");
    responder_.expectMessage("you have not entered data for member");
    type("2001B");
    EXPECT_FALSE(transmittal::isWaiting("2001B"));
    // "ALL" in the type list accepts every member type, never a claim without a member.
    w.cmbType->addItem("ALL");
    w.cmbType->setCurrentIndex(w.cmbType->count() - 1);
    responder_.expectMessage("you have not entered data for member");
    type("2001B");
    EXPECT_FALSE(transmittal::isWaiting("2001B"));
}

TEST_F(TransmittalWindow, OddNumbersTypedAreRefusedWithNothingWritten) {
    for (const char* typed : {"10'02", "ABC", "1001; DROP TABLE x"}) {
        responder_.expectMessage("Record not found!");
        type(typed);
        EXPECT_FALSE(transmittal::isWaiting(typed)) << typed;
    }
    EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.Medic_DumpTransmittal").at(0, 0).toInt(), 0);
    EXPECT_EQ(counter("TransNum"), "1");
    EXPECT_TRUE(responder_.allAnswered());
}

// The waiting list, the transmitted list and the letter name the member by the claim's own member
// number, also for a claim the program registered itself.
TEST_F(TransmittalWindow, EveryListAndTheLetterNameTheClaimsMember) {
    db().execute(
        "INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, MiddleName) VALUES "
        "('M-1001', 1, 'SANTOS', 'PEDRO', 'CRUZ')");
    type("1001");
    ASSERT_EQ(cell(*w.flexMSHEntry, 0, 1), "1001");
    EXPECT_EQ(cell(*w.flexMSHEntry, 0, 3), "SANTOS, PEDRO CRUZ");
    responder_.expectModal("frmView", [](QDialog&) {});
    w.cmdGenerate->click();
    EXPECT_TRUE(letterText().contains("SANTOS, MARIA REYES | SANTOS, PEDRO CRUZ"))
        << letterText().toStdString();
    w.OptCaseType[2]->click();
    ASSERT_EQ(cell(*w.flexMSHEntry, 0, 1), "1001");
    EXPECT_EQ(cell(*w.flexMSHEntry, 0, 3), "SANTOS, PEDRO CRUZ");
}

// The grid gives the row number a tenth of its width, the admission number two tenths and each
// name (and, at YARC, the confinement) seven, scrolling sideways to them.
TEST_F(TransmittalWindow, TheGridGivesTheNamesSevenTenthsEach) {
    for (const char* site : {"", "YARC"}) {
        context().settings.SiteCode = site;
        w.resize(1366, 738);
        w.Form_Load();
        const QTableWidget& g = *w.flexMSHEntry;
        const int tenth = g.columnWidth(0);
        EXPECT_GE(tenth, std::max(g.width(), g.minimumWidth()) / 10 - 1) << site;
        EXPECT_EQ(g.columnWidth(1), 2 * tenth) << site;
        EXPECT_EQ(g.columnWidth(2), 7 * tenth) << site;
        EXPECT_EQ(g.columnWidth(3), 7 * tenth) << site;
        EXPECT_EQ(g.horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded) << site;
        if (QLatin1String(site) == QLatin1String("YARC")) {
            EXPECT_EQ(g.columnWidth(5), 7 * tenth);
        }
        // Every caption shown is whole.
        for (int c = 0; c < g.columnCount(); ++c) {
            if (g.isColumnHidden(c) || !g.horizontalHeaderItem(c)) continue;
            EXPECT_LE(g.horizontalHeader()->fontMetrics().horizontalAdvance(
                          g.horizontalHeaderItem(c)->text().trimmed()),
                      g.columnWidth(c))
                << site << " column " << c;
        }
    }
    testing_support::saveScreenshot(w, "frmTransmittalReport-widths");
}

// Taking a claim out says what was done, and never reports done what did nothing: a claim another
// clerk took out of the batch meanwhile (on file or removed from it) is refused with words and no
// log; a claim waiting for its refiling whose first transmittal is taken out loses that
// transmittal's tag, not its place in the refiling batch.
TEST_F(TransmittalWindow, TakingAClaimOutNeverReportsDoneWhatDidNothing) {
    db().executeScript(R"(
        INSERT INTO Medicare.Medic_DumpTransmittal (IdNum, PatientName, PackageID, isRefiled, MemberType) VALUES
          ('1002', 'O''BRIEN, ANA', '1', '0', '1'), ('1009', 'GONE, A', '1', '0', '1'), ('1008', 'GONE, B', '1', '0', '1');
    )");
    const auto logs = [&] { return db().query("SELECT count(*) FROM Medicare.tbMedLogs").at(0, 0).toInt(); };
    const transmittal::ShownTransmittal shown1002 = transmittal::shownTransmittal(db(), "1002");
    const transmittal::ShownTransmittal shown1009 = transmittal::shownTransmittal(db(), "1009");
    const transmittal::ShownTransmittal shown1008 = transmittal::shownTransmittal(db(), "1008");
    db().execute("DELETE FROM Medicare.Medic_DumpTransmittal WHERE IdNum IN ('1002', '1009')");
    const int before = logs();
    for (const auto& [shown, words] :
         {std::pair{shown1002, "Claim 1002 was changed by another clerk"},
          std::pair{shown1009, "Claim 1009 was removed by another clerk and no longer waits in the batch"}}) {
        try {
            transmittal::removeFromBatch(shown, false, "CLERK1");
            ADD_FAILURE() << "reported done: " << shown.idNum.toStdString();
        } catch (const transmittal::TransmittalRefused& e) {
            EXPECT_TRUE(e.message().startsWith(words)) << e.message().toStdString();
        }
    }
    EXPECT_EQ(logs(), before);
    // Still waiting, the claim removed from file leaves the batch.
    transmittal::removeFromBatch(shown1008, false, "CLERK1");
    EXPECT_FALSE(transmittal::isWaiting("1008"));
    EXPECT_EQ(logs(), before + 1);
    // The procedure itself tells what it did.
    EXPECT_EQ(db().call("Medicare..Medic_DeleteTransmittal", {QString("1003"), 0}).at(0, 0).toText(), "");

    // Transmitted on 03/01, waiting since for its refiling: the batch window takes it out of the
    // transmittal.
    db().executeScript(R"(
        UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-03-01 09:00:00', TransBatch = 1,
          TransmittalNum = '40' WHERE IDNum = '1002';
        INSERT INTO Medicare.Medic_DumpTransmittal (IdNum, PatientName, PackageID, isRefiled, MemberType) VALUES
          ('1002', 'O''BRIEN, ANA', '1', '1', '1');
    )");
    transmittal::undoTransmittal(transmittal::shownTransmittal(db(), "1002"), false);
    EXPECT_EQ(claimValue("1002", "TagTransmittal"), "");
    EXPECT_EQ(claimValue("1002", "TransmittalNum"), "");  // in no transmittal, under no number
    EXPECT_TRUE(transmittal::isWaiting("1002"));
    // Nothing of the transmittal is left to take out.
    EXPECT_THROW(transmittal::undoTransmittal(transmittal::shownTransmittal(db(), "1002"), false),
                 transmittal::TransmittalRefused);
    EXPECT_TRUE(transmittal::isWaiting("1002"));
}

// Only the day's transmitted list tells whether its claims carry numbers: the case-rate view
// listed over it holds packages where that list holds numbers, and its claims are numbered anew
// when the clerk agrees to it.
TEST_F(TransmittalWindow, AWaitingListShownOverTheTransmittedOneAsksForItsNumber) {
    db().executeScript(R"(
        UPDATE Medicare.tbMedIndexNumber SET TransNum = '125';
        UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-03-05 09:00:00', TransBatch = 4,
          BatchType = 'O', TransmittalNum = '40' WHERE IDNum = '1002';
    )");
    context().settings.ACRFormsImplementationDate = QDateTime(QDate(2025, 1, 1), QTime(0, 0));
    type("1001");  // waits in the case-rate view
    ASSERT_TRUE(w.optTransType[2]->isChecked());
    // All patients: today's transmitted list of them is empty; Generate says so and lists the
    // case-rate view again, reading the day's case-rate transmittal (1002) on its way.
    w.optAll[0]->click();
    responder_.expectMessage("There are not entries.");
    w.cmdGenerate->click();
    ASSERT_EQ(cell(*w.flexMSHEntry, 0, 1), "1001");
    ASSERT_EQ(cell(*w.flexMSHEntry, 1, 1), "");
    ASSERT_EQ(w.batchState(), "");
    responder_.expectMessage("Do you want to create Transmittal Number?", ui::Answer::Yes);
    responder_.expectModal("frmView", [](QDialog&) {});
    w.cmdGenerate->click();
    EXPECT_TRUE(responder_.allAnswered());
    EXPECT_EQ(claimValue("1001", "TransmittalNum"), "125");
    EXPECT_EQ(claimValue("1002", "TransmittalNum"), "40");
}
