#include <algorithm>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QWindow>
#include <cmath>

#include "DirectFixture.h"
#include "directfiling/frmDirect.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "platform/hospital/ClaimRecord.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/frmView3.h"
#include "shared/HospitalComponents.h"
#include "support/Screenshot.h"

using directfiling::frmDirect;

TEST_F(DirectFixture, StoredClaimLoadsIntoItsRows) {
    auto w = open("9000001D");
    EXPECT_EQ(w->txtPatInfo[0]->text(), "9000001D");
    EXPECT_EQ(w->cmbType->currentText(), "GSIS");
    EXPECT_EQ(w->lblMember0->text(), "GSIS #");
    EXPECT_TRUE(w->optPatFemale->isChecked());
    EXPECT_TRUE(w->optCase[1]->isChecked());
    EXPECT_EQ(w->txtMember[5]->text(), "DOCTOR'S SUPPLY INC.");
    EXPECT_EQ(w->txtDays->text(), "4");
    EXPECT_EQ(w->geDx->TextMatrix(2, 2), "I10");
    EXPECT_EQ(w->geCharges->TextMatrix(2, 2), "12.50");
    EXPECT_EQ(w->geCharges->TextMatrix(6, 1), "7500.50");
    EXPECT_EQ(w->geDoctors->TextMatrix(1, 1), "D1");
    EXPECT_EQ(w->geDoctors->TextMatrix(1, 4), "12.5");
    EXPECT_EQ(w->geDoctors->TextMatrix(2, 1), "D2");
    EXPECT_EQ(w->geDoctors->TextMatrix(3, 1), "D3");
    EXPECT_TRUE(w->optTBDotsYes->isChecked());
    EXPECT_FALSE(w->stMed->isTabVisible(4));
    // The confinement waiver is pre-filled from the claim's receipts.
    EXPECT_EQ(w->txtAmount->text(), "2600.00");
    EXPECT_EQ(w->txtORNumber->text(), "OR-7");
    w->stMed->setCurrentIndex(3);
    testing_support::saveScreenshot(*w, "frmDirect_doctors");
    w->stMed->setCurrentIndex(0);
    testing_support::saveScreenshot(*w, "frmDirect_member");
}

TEST_F(DirectFixture, NewClaimIsFiledUnderItsNumberWithEveryFollowUp) {
    // The claim record still holds another claim: a new one must not inherit it.
    ASSERT_TRUE(shared::ClaimRecord().Load("9000001D"));
    context().settings.IsAllowEditPatientDays = true;
    auto w = open("NEW");
    EXPECT_EQ(w->txtPatInfo[0]->text(), " NEW");
    EXPECT_EQ(w->cmbType->currentText(), "SSS");
    EXPECT_EQ(w->lblMember0->text(), "SSS #");
    w->txtPatInfo[2]->setText("DELA CRUZ");
    w->optTBDotsYes->click();
    w->optCase[2]->setChecked(true);
    w->txtDays->setText("3");
    w->cmdSave_Click();
    EXPECT_TRUE(w->isSaved);
    const QString id = w->IdNum();
    EXPECT_EQ(id, "9000003D");
    EXPECT_EQ(
        one("SELECT isTBDotsPatient || '/' || PatientDays || '/' || LastName FROM Medicare.tbMedPatient "
            "WHERE IDNum = ?",
            {id}),
        "1/3/DELA CRUZ");
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedDiagnosis WHERE IDNum = ? AND Diagnosis <> ''", {id}),
              "0");
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedDoctors WHERE IDNum = ?", {id}), "0");
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = 'NEW'"), "0");

    // Printing after the save updates the same claim and prints it.
    w->txtPatInfo[2]->setText("DELA CRUZ JR");
    w->cmdPrint_Click();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].idNum, id);
    EXPECT_EQ(printed[0].formType, 7);
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum LIKE '%D'"), "3");
    EXPECT_EQ(one("SELECT LastName FROM Medicare.tbMedPatient WHERE IDNum = ?", {id}), "DELA CRUZ JR");
}

TEST_F(DirectFixture, ClaimStoredWithoutDischargeStaysSoUntilOneIsSet) {
    auto w = open("9000002D");
    EXPECT_EQ(w->dtpDcr->date(), QDate(2024, 3, 10));
    EXPECT_EQ(w->txtDays->text(), "0");
    w->cmdSave_Click();
    EXPECT_EQ(one("SELECT ifnull(DcrDate, 'none') FROM Medicare.tbMedPatient WHERE IDNum = '9000002D'"),
              "none");

    auto again = open("9000002D");
    again->dtpDcr->setDate(QDate(2024, 3, 12));
    again->dpDcrTime->setTime(QTime(9, 15, 30));
    again->cmdSave_Click();
    EXPECT_EQ(one("SELECT DcrDate FROM Medicare.tbMedPatient WHERE IDNum = '9000002D'"),
              "2024-03-12 09:15:30");

    // An admission the hospital has not discharged: today shows the days so far, and its claim is
    // stored without a discharge, at its first save and at the untouched saves after.
    db().executeScript(
        "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, Sex, BirthDate) VALUES "
        "('H6', 'DIAZ', 'ELENA', 'F', '1970-01-01 00:00:00');"
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES ('1006', 'H6', "
        "'2024-05-01 09:00:00', NULL);");
    for (int save = 1; save <= 2; ++save) {
        again->setIdNum("1006");
        again->Form_Load();
        if (save == 1) {
            EXPECT_EQ(again->dtpDcr->date(), QDate::currentDate());
        }
        again->cmdSave_Click();
        ASSERT_TRUE(again->isSaved) << save;
        EXPECT_EQ(one("SELECT ifnull(DcrDate, 'none') FROM Medicare.tbMedPatient WHERE IDNum = '1006'"),
                  "none")
            << save;
    }
}

// A claim stored without a case and with a relationship code no box stands for, opened after a
// claim of case B filed for a spouse, shows neither, and its untouched save keeps the claim without
// a case: never the case of the claim shown before.
TEST_F(DirectFixture, AClaimWithoutACaseOrAKnownRelationshipKeepsNoneOfTheClaimBefore) {
    db().executeScript(
        "INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber, Relationship) VALUES "
        "('9000001D', '01-0512345678', 'S'), ('9000002D', '', 'X');"
        "UPDATE Medicare.tbMedPatient SET CaseType = NULL WHERE IDNum = '9000002D';");
    auto w = open("9000001D");
    ASSERT_TRUE(w->optCase[1]->isChecked());
    ASSERT_TRUE(w->optRel[1]->isChecked());
    w->setIdNum("9000002D");
    w->Form_Load();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(w->optCase[i]->isChecked()) << i;
        EXPECT_FALSE(w->optRel[i]->isChecked()) << i;
    }
    w->cmdSave_Click();
    ASSERT_TRUE(w->isSaved);
    EXPECT_EQ(one("SELECT ifnull(CaseType, '') FROM Medicare.tbMedPatient WHERE IDNum = '9000002D'"), "");
}

TEST_F(DirectFixture, BadEntriesAreNamedAndNothingIsStored) {
    struct Case {
        const char* what;
        std::function<void(frmDirect&)> enter;
        const char* message;
        std::function<void()> storedBefore = {};  // what is on file when the window opens
    };
    const Case cases[] = {
        {"doctor twice", [](frmDirect& w) { w.geDoctors->setTextMatrix(5, 1, "D1"); },
         "D1 is entered more than once"},
        {"days", [](frmDirect& w) { w.txtDays->setText("2.5"); }, "whole number from 0 to 32767"},
        {"days too many", [](frmDirect& w) { w.txtDays->setText("40000"); }, "whole number from 0 to 32767"},
        {"another claim's number", [](frmDirect& w) { w.txtPatInfo[0]->setText("9000002D"); },
         "Another claim is on file under the admission number 9000002D"},
        {"actual fee below zero", [](frmDirect& w) { w.geDoctors->setTextMatrix(3, 3, "-1.00"); },
         "The Actual fee of"},
        {"medicare fee below zero", [](frmDirect& w) { w.geDoctors->setTextMatrix(3, 4, "-0.01"); },
         "(\"-0.01\") is below zero"},
        {"a paid doctor's place", [](frmDirect& w) { w.geDoctors->setTextMatrix(2, 1, "D4"); },
         "D4 cannot take the place of CRUZ, ANA (D2): 1,200.00 is recorded as paid him under OR OR-7",
         [this] {
             db().execute(
                 "UPDATE Medicare.tbMedDoctors SET OrNumber = 'OR-7', Payment = 1200 WHERE DocCode = 'D2'");
         }},
        // The window has no cardiologists' rows: a stored one stays on the claim as he is.
        {"a stored cardiologist", [](frmDirect& w) { w.geDoctors->setTextMatrix(4, 1, "D4"); },
         "D4 is entered more than once",
         [this] {
             db().execute(
                 "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType) VALUES "
                 "('9000001D', 'D4', 'C')");
         }},
    };
    context().settings.IsAllowEditPatientDays = true;
    for (const Case& c : cases) {
        if (c.storedBefore) c.storedBefore();
        auto w = open("9000001D");
        w->txtPatInfo[2]->setText("CHANGED");
        c.enter(*w);
        responder_.expectMessage(c.message);
        w->cmdSave_Click();
        EXPECT_FALSE(w->isSaved) << c.what;
        responder_.expectMessage(c.message);
        w->cmdPrint_Click();
        EXPECT_FALSE(w->isSaved) << c.what;
        EXPECT_TRUE(printed.empty()) << c.what;
        EXPECT_EQ(one("SELECT LastName FROM Medicare.tbMedPatient WHERE IDNum = '9000001D'"), "SANTOS")
            << c.what;
    }
}

TEST_F(DirectFixture, DoctorsBeyondTheirRowsAreNamedAndKept) {
    db().executeScript(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, DoctorName) VALUES "
        "('9000001D', 'D4', 'P2', 'TAN, LUIS'), ('9000001D', 'X9', 'P3', 'THIRD, PHYSICIAN');");
    auto w = open("9000001D");
    EXPECT_EQ(w->geDoctors->TextMatrix(4, 1), "D4");
    EXPECT_EQ(w->geDoctors->TextMatrix(3, 1), "D3");  // the anesthesiologist's row is his own
    ASSERT_EQ(w->unplacedDoctors.size(), 1);
    EXPECT_TRUE(w->unplacedDoctors[0].startsWith("X9"));
    w->cmdSave_Click();
    EXPECT_EQ(one("SELECT DocType FROM Medicare.tbMedDoctors WHERE IDNum = '9000001D' AND DocCode = 'X9'"),
              "P3");
}

TEST_F(DirectFixture, MemberTypePastTheListOpensOnTheFirst) {
    db().execute("UPDATE Medicare.tbMedPatient SET MemberType = '42' WHERE IDNum = '9000001D'");
    auto w = open("9000001D");
    EXPECT_EQ(w->cmbType->currentIndex(), 0);
}

TEST_F(DirectFixture, Form2PrintChoosesItsFormAndDropsAStaleMaternityChoice) {
    context().state.form2.isMaternityForm2 = true;
    auto w = open("9000001D");
    w->OptPrint[0]->setChecked(true);
    w->optTBDotsNo->click();
    w->dtTransaction->setDate(QDate(2024, 3, 5));
    w->addTransactionDate();
    w->dtTransaction->setDate(QDate(2024, 3, 12));
    w->addTransactionDate();
    w->cmdPrint_Click();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].formType, 4);
    EXPECT_TRUE(printed[0].isPreprinted);
    EXPECT_FALSE(printed[0].isMaternityForm2);
    EXPECT_EQ(context().state.TransDates, "03/05 & 03/12/2024");
    EXPECT_TRUE(w->isSaved);
    EXPECT_EQ(one("SELECT isTBDotsPatient FROM Medicare.tbMedPatient WHERE IDNum = '9000001D'"), "0");
}

TEST_F(DirectFixture, TransmittalCategoryAtQel) {
    context().settings.SiteCode = "QEL";
    db().execute("UPDATE Medicare.tbMedPatient SET TransMemberType = 'S' WHERE IDNum = '9000001D'");
    auto w = open("9000001D");
    EXPECT_FALSE(w->fraTrans->isHidden());
    EXPECT_EQ(w->optOptions[2]->text(), "Indigent");
    EXPECT_TRUE(w->optOptions[2]->isChecked());
    w->cmdSave_Click();
    EXPECT_EQ(one("SELECT TransMemberType FROM Medicare.tbMedPatient WHERE IDNum = '9000001D'"), "I");
}
TEST_F(DirectFixture, WaiversShowTheirKindWithTheClaimAndReceipts) {
    installReports();
    struct Case {
        int kind;
        const char* caption;
        const char* text;
    };
    const Case cases[] = {
        {0, "CONFINEMENT WAIVER", "confinement from 03/01/2024 - 03/05/2024"},
        {1, "CHEMOTHERAPY WAIVER", "chemotherapy on 03/04 & 03/11/2024"},
        {2, "CAPD WAIVER", "2 CAPD session(s) on 03/04 & 03/11/2024"},
        {3, "OPD WAIVER", "out-patient treatment (HEMODIALYSIS) on 03/04 & 03/11/2024"},
    };
    for (const Case& c : cases) {
        auto w = open("9000001D");
        w->optWaiver[c.kind]->setChecked(true);
        w->optWaiver_Click(c.kind);
        EXPECT_EQ(w->txtExaminations->isHidden(), c.kind != 3) << c.caption;
        w->addTransactionDate();  // the picker holds the latest receipt's date
        w->dtTransaction->setDate(QDate(2024, 3, 11));
        w->addTransactionDate();
        w->txtExaminations->setText("HEMODIALYSIS");
        QString text;
        responder_.expectModal("frmView3", [&](QDialog& d) {
            auto& view = static_cast<reportviewer::frmView3&>(d);
            EXPECT_EQ(view.windowTitle(), c.caption);
            EXPECT_EQ(view.WhatReport(), 14);
            EXPECT_EQ(view.Session(), "2");
            ASSERT_NE(view.CRViewer1->ReportSource(), nullptr);
            const QStringList dump = view.CRViewer1->ReportSource()->dumpText();
            text = dump.join('\n');
            expectGolden(dump, QStringLiteral("waiver_%1.golden.txt").arg(c.kind));
            d.resize(820, 900);
            testing_support::saveScreenshot(d, QStringLiteral("waiver_%1").arg(c.kind));
        });
        w->cmdPrintWaiver_Click();
        EXPECT_TRUE(text.contains(c.caption)) << c.caption;
        EXPECT_TRUE(text.contains(c.text)) << c.caption << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains("OR-7")) << c.caption;
        EXPECT_TRUE(text.contains("P 2,600.00")) << c.caption;
        EXPECT_TRUE(text.contains("MARIA LIM SANTOS")) << c.caption;
        EXPECT_FALSE(w->isSaved);
    }
}

TEST_F(DirectFixture, AnEmptiedWaiverAmountCountsNothing) {
    installReports();
    auto w = open("9000001D");
    w->txtAmount->clear();
    w->optSingle[1]->setChecked(true);
    reportviewer::frmView3* seen = nullptr;
    responder_.expectModal("frmView3", [&](QDialog& d) { seen = static_cast<reportviewer::frmView3*>(&d); });
    w->cmdPrintWaiver_Click();
    ASSERT_NE(seen, nullptr);
    EXPECT_DOUBLE_EQ(seen->AmountVariousOR(), 0.0);
    EXPECT_FALSE(seen->isSingleOR());
    EXPECT_EQ(seen->TransDate(), "03/01/2024 - 03/05/2024");
}

// A patient still confined has no discharge on his confinement waiver, as on his Form II: the
// picker's day (the admission's) is not his discharge.
TEST_F(DirectFixture, AStillConfinedPatientsWaiverPrintsNoDischarge) {
    installReports();
    db().execute("UPDATE Medicare.tbMedPatient SET DcrDate = NULL WHERE IDNum = '9000001D'");
    auto w = open("9000001D");
    reportviewer::frmView3* seen = nullptr;
    responder_.expectModal("frmView3", [&](QDialog& d) { seen = static_cast<reportviewer::frmView3*>(&d); });
    w->cmdPrintWaiver_Click();
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->TransDate(), "03/01/2024");
    EXPECT_EQ(one("SELECT ifnull(DcrDate, 'none') FROM Medicare.tbMedPatient WHERE IDNum = '9000001D'"), "none");
}

TEST_F(DirectFixture, DoctorCodesFillTheirRowAndChargesKeepTheirTotals) {
    auto w = open("9000001D");
    ui::EntryGrid& g = *w->geDoctors;
    g.setRow(4);
    g.setCol(1);
    g.setCellText("D4");
    int enter = 13;
    emit g.KeyPressed(enter);
    EXPECT_EQ(g.TextMatrix(4, 1), "D4");
    EXPECT_EQ(g.TextMatrix(4, 2), "TAN, LUIS");
    g.setRow(2);
    g.setCellText("");
    emit g.KeyPressed(enter);
    EXPECT_EQ(g.TextMatrix(2, 1), "");
    EXPECT_EQ(g.TextMatrix(2, 3), "");
    EXPECT_EQ(g.TextMatrix(2, 0), "Surgeon 1 ");

    w->geCharges->setTextMatrix(3, 1, "100.25");
    emit w->geCharges->ValueChanged();
    EXPECT_EQ(w->geCharges->TextMatrix(6, 1), "7600.75");
}

TEST_F(DirectFixture, LookUpsOfTheMemberAndThePatient) {
    auto w = open("9000002D");
    // An unknown member number empties the member's name and address unless the patient is the member.
    w->optRel[1]->setChecked(true);
    w->txtMember[0]->setText("KEPT?");
    w->txtMember[7]->setText("JUAN");
    w->txtMemNumber->setText("NOT-ON-FILE");
    w->txtMemNumber_Enter();
    EXPECT_EQ(w->txtMember[0]->text(), "");
    EXPECT_EQ(w->txtMember[7]->text(), "JUAN");
    // "Self" fills the empty member boxes from the patient's.
    w->txtPatInfo[3]->setText("5 MABINI");
    w->optRel[0]->setChecked(true);
    w->optRel_Click();
    EXPECT_EQ(w->txtMember[0]->text(), "BAUTISTA");
    EXPECT_EQ(w->txtMember[1]->text(), "5 MABINI");
    EXPECT_EQ(w->txtMember[7]->text(), "JUAN");
    // A known number fills the member and his employer.
    w->txtMemNumber->setText("01-0512345678");
    w->txtMemNumber_Enter();
    EXPECT_EQ(w->txtMember[5]->text(), "DOCTOR'S SUPPLY INC.");
    EXPECT_EQ(w->txtMember[4]->text(), "CALAMBA");
    // The age arrows step the decimal age and never go below 0.
    w->txtPatInfo[7]->setText("2.5");
    w->UpDownAge_Click(false);
    EXPECT_EQ(w->txtPatInfo[7]->text(), "1.5");
    w->UpDownAge_Click(true);
    w->UpDownAge_Click(true);
    EXPECT_EQ(w->txtPatInfo[7]->text(), "3.5");
    w->txtPatInfo[7]->setText("abc");
    w->UpDownAge_Click(true);
    EXPECT_EQ(w->txtPatInfo[7]->text(), "1");
    w->UpDownAge_Click(false);
    w->UpDownAge_Click(false);
    EXPECT_EQ(w->txtPatInfo[7]->text(), "0");
}

// Enter in a look-up box is followed by the window's Tab, from wherever the look-up put the focus:
// a member found lands on the employer number (past its list button), an unknown employer on the
// employer name. The first tab change after an opening moves no focus.
TEST_F(DirectFixture, FocusAfterTheLookUpsAndTabChanges) {
    auto w = open("9000002D");
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    const auto settle = [] {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    };
    w->stMed->setCurrentIndex(1);
    settle();
    EXPECT_NE(QApplication::focusWidget(), w->txtAdmDx);
    w->stMed->setCurrentIndex(0);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), w->txtMemNumber);

    w->txtMemNumber->setText("01-0512345678");
    QTest::keyClick(w->txtMemNumber, Qt::Key_Return);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), w->txtEmplrNumber);
    // Only the Enter's own Tab is sent back: the clerk can still tab on to the list button.
    QTest::keyClick(w->txtEmplrNumber, Qt::Key_Tab);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), w->cmdEmployerList);

    w->txtEmplrNumber->setFocus();
    w->txtEmplrNumber->setText("NO-SUCH-EMPLOYER");
    QTest::keyClick(w->txtEmplrNumber, Qt::Key_Return);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), w->txtMember[5]);
    EXPECT_EQ(w->txtMember[5]->text(), "");

    // The employer list: a pick fills the three employer boxes and leaves the focus where it was;
    // a closed list puts the focus back on its button.
    QString picked;
    responder_.expectModal("EmployerPicker", [&](QDialog& d) {
        auto* list = d.findChild<QTableWidget*>();
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->rowCount(), 0);
        list->setCurrentCell(0, 0);
        picked = list->item(0, 0)->text();
        d.accept();
    });
    w->cmdEmployerList_Click();
    settle();
    EXPECT_EQ(w->txtEmplrNumber->text(), picked);
    EXPECT_NE(w->txtMember[5]->text(), "");
    // The scripted list never shows, so the window's own focus is what the clerk comes back to.
    EXPECT_EQ(w->focusWidget(), w->txtMember[5]);
    responder_.expectModal("EmployerPicker", [](QDialog& d) { d.reject(); });
    w->cmdEmployerList_Click();
    settle();
    EXPECT_EQ(w->focusWidget(), w->cmdEmployerList);
    EXPECT_EQ(w->txtEmplrNumber->text(), picked);
}

// Every amount of the window is read one way: what the clerk typed shows as the amount the TOTAL
// counts, and that amount is stored and comes back on reopening.
TEST_F(DirectFixture, TypedAmountsAreCountedStoredAndReopenedAlike) {
    const struct {
        const char* typed;
        const char* shown;
        double amount;
    } cases[] = {{"1,250.00", "1250.00", 1250},
                 {"1250", "1250.00", 1250},
                 {"1,250.5", "1250.50", 1250.5},
                 {"12abc", "12.00", 12},
                 {"-3.5", "-3.50", -3.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        auto w = open("9000001D");
        const auto type = [](ui::EntryGrid& g, int row, int col, const QString& text) {
            g.setRow(row);
            g.setCol(col);
            g.setTextMatrix(row, col, text);
            emit g.ValueChanged();
        };
        // A fee is never below zero (the save refuses one): the fee takes the amount without its sign.
        const bool negative = c.amount < 0;
        type(*w->geCharges, 1, 1, c.typed);  // room and board, beside drugs of 4500.50
        type(*w->geDoctors, 1, 3, negative ? QString(c.typed).mid(1) : c.typed);  // physician 1's actual fee
        // Surgeon 1's patient share, typed over: held to what his bill leaves beyond the Medicare fee,
        // the one figure Form II prints and the eClaims file sends, a negative one too.
        const double coPay = std::max(w->geDoctors->TextMatrix(2, 3).toDouble() -
                                          w->geDoctors->TextMatrix(2, 4).toDouble(),
                                      0.0);
        type(*w->geDoctors, 2, 5, c.typed);
        EXPECT_EQ(w->geCharges->TextMatrix(1, 1), c.shown);
        EXPECT_DOUBLE_EQ(w->geCharges->TextMatrix(6, 1).toDouble(), c.amount + 4500.5);
        EXPECT_EQ(w->geDoctors->TextMatrix(1, 3), negative ? QString(c.shown).mid(1) : c.shown);
        EXPECT_DOUBLE_EQ(w->geDoctors->TextMatrix(2, 5).toDouble(), coPay);
        w->cmdSave_Click();
        ASSERT_TRUE(w->isSaved);
        EXPECT_DOUBLE_EQ(
            one("SELECT ActualRoomBoard FROM Medicare.tbMedClaim WHERE IDNum = '9000001D'").toDouble(),
            c.amount);
        EXPECT_DOUBLE_EQ(one("SELECT ActualPF FROM Medicare.tbMedDoctors WHERE DocCode = 'D1'").toDouble(),
                         std::abs(c.amount));
        EXPECT_DOUBLE_EQ(one("SELECT PatientPF FROM Medicare.tbMedDoctors WHERE DocCode = 'D2'").toDouble(),
                         coPay);

        auto again = open("9000001D");
        EXPECT_DOUBLE_EQ(again->geCharges->TextMatrix(1, 1).toDouble(), c.amount);
        EXPECT_DOUBLE_EQ(again->geCharges->TextMatrix(6, 1).toDouble(), c.amount + 4500.5);
        EXPECT_DOUBLE_EQ(again->geDoctors->TextMatrix(2, 5).toDouble(), coPay);
    }
}

// The window as it opens on a 1366x768 screen: it fits, and every caption of its grids, the
// column headers and the row captions, shows whole.
TEST_F(DirectFixture, EveryGridCaptionShowsWholeOnALaptopScreen) {
    auto w = open("9000001D");
    w->show();
    EXPECT_LE(w->width(), 1366);
    EXPECT_LE(w->height(), 768 - 30);
    for (int tab : {1, 2, 3}) {
        w->stMed->setCurrentIndex(tab);
        QApplication::processEvents();
        auto* grid = w->stMed->widget(tab)->findChild<ui::EntryGrid*>();
        ASSERT_NE(grid, nullptr) << tab;
        const QFontMetrics metrics(grid->font());
        const auto fits = [&](int row, int col) {
            const QString text = grid->TextMatrix(row, col).trimmed();
            const int width = grid->ColWidth(col) / ui::EntryGrid::TwipsPerPixel;
            if (width == 0 || text.isEmpty()) return;
            EXPECT_GE(width, metrics.horizontalAdvance(text) + 6)
                << grid->objectName().toStdString() << ": " << text.toStdString();
        };
        for (int c = 0; c < grid->Cols(); ++c) fits(0, c);
        for (int r = 1; r < grid->Rows(); ++r) fits(r, 0);
        int across = 0;
        for (int c = 0; c < grid->Cols(); ++c) across += grid->ColWidth(c) / ui::EntryGrid::TwipsPerPixel;
        EXPECT_LE(across, grid->viewport()->width()) << grid->objectName().toStdString();
        testing_support::saveScreenshot(*w, QStringLiteral("frmDirect-tab%1").arg(tab + 1));
    }
}

// A direct filer kept without an age shows the member's years at admission when he is the member,
// and none when the patient is another.
TEST_F(DirectFixture, ADirectFilerWithoutAStoredAgeShowsHisYears) {
    db().execute("UPDATE Medicare.tbMedPatient SET Age = NULL WHERE IDNum = '9000001D'");
    EXPECT_EQ(open("9000001D")->txtPatInfo[7]->text(), "43");  // born 06/15/1980, admitted 03/01/2024
    db().execute(
        "INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber, Relationship) VALUES ('9000001D', "
        "'01-0512345678', 'C')");
    EXPECT_EQ(open("9000001D")->txtPatInfo[7]->text(), "");
}

namespace {

// Admission 1005, computed and never entered: its computation's shares of 1,600.00, who files it
// (the hospital), its member type, its case (B) and its doctors, one of them (a third physician) with no row.
void addComputedAdmission(db::Connection& c) {
    c.executeScript(
        "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate) VALUES "
        "('H5', 'DIAZ', 'ELENA', 'SY', 'F', '1970-01-01 00:00:00');"
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES ('1005', 'H5', "
        "'2024-05-01 09:00:00', '2024-05-04 10:00:00');"
        "INSERT INTO Medicare.tbMedActual (IDNum, HBRoomBoard, HBDrug, HBOthers, HBOR, MedRoomBoard, "
        "MedDrug, "
        "MedOthers, MedOR, PatRoomBoard, PatDrug, PatOthers, PatOR, isPTB, MemberType, CaseType, UserID) "
        "VALUES ('1005', 2000, 1500, 500, 0, 1000, 400, 200, 0, 1000, 1100, 300, 0, 'Y', '1', 'I', 'CLERK2');"
        "INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, "
        "HospitalClaimRoomBoard, HospitalClaimDrug, HospitalClaimOthers, HospitalClaimOR, "
        "PatientClaimRoomBoard, "
        "PatientClaimDrug, PatientClaimOthers, PatientClaimOR) VALUES ('1005', 2000, 1500, 500, 0, 1000, "
        "400, "
        "200, 0, 1000, 1100, 300, 0);"
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF, PatientPF) VALUES "
        "('1005', 'D1', 'P', 3000, 1200, 1800), ('1005', 'D2', 'S', 5000, 4000, 1000), "
        "('1005', 'D4', 'P3', 700, 300, 400);");
}

}  // namespace

// A claim computed before it was entered opens with its computation's doctors, amounts and answer
// to who files it; its save keeps the doctors (the one without a row too) and takes off only the
// doctor the clerk removed; what the computation is worked out from is changed there, not here.
TEST_F(DirectFixture, AComputedClaimNotYetEnteredKeepsItsComputationsDoctorsAndFigures) {
    addComputedAdmission(db());
    responder_.expectMessage("no row for these doctors");
    auto w = open("1005");
    w->show();
    QApplication::processEvents();  // the opening's word, said once the window is up
    EXPECT_EQ(w->geDoctors->TextMatrix(1, 1), "D1");
    EXPECT_EQ(w->geDoctors->TextMatrix(2, 1), "D2");
    EXPECT_EQ(w->geDoctors->TextMatrix(2, 4), "4000");
    EXPECT_DOUBLE_EQ(w->geCharges->TextMatrix(2, 2).toDouble(), 400);
    EXPECT_TRUE(w->optPTBNo->isChecked());
    EXPECT_TRUE(w->optCase[1]->isChecked());  // the case it was computed under

    const struct {
        const char* what;
        std::function<void(frmDirect&)> change;
        const char* message;
    } refused[] = {
        {"hospital claim", [](frmDirect& f) { f.geCharges->setTextMatrix(2, 2, "900"); },
         "Hospital Claim of b. Drugs & Medicines (900.00 in place of the computed 400.00)"},
        {"who files", [](frmDirect& f) { f.optPTBYes->setChecked(true); }, "who files the claim"},
        {"member type", [](frmDirect& f) { f.cmbType->setCurrentIndex(1); }, "the member Type"},
        {"case", [](frmDirect& f) { f.optCase[3]->setChecked(true); },
         "the Case (D in place of the computed B)"},
    };
    for (const auto& r : refused) {
        const QString drugs = w->geCharges->TextMatrix(2, 2);
        r.change(*w);
        responder_.expectMessage(r.message).expectMessage(r.message);
        w->cmdSave_Click();
        w->cmdPrint_Click();
        EXPECT_FALSE(w->isSaved) << r.what;
        EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '1005'"), "0") << r.what;
        w->geCharges->setTextMatrix(2, 2, drugs);
        w->optPTBNo->setChecked(true);
        w->cmbType->setCurrentIndex(0);
        w->optCase[1]->setChecked(true);
        w->geCharges->setTextMatrix(5, 2, "");
    }
    EXPECT_TRUE(printed.empty());

    w->geDoctors->setTextMatrix(2, 1, "");  // the surgeon taken off
    w->cmdSave_Click();
    ASSERT_TRUE(w->isSaved);
    EXPECT_EQ(
        one("SELECT group_concat(DocType || ':' || DocCode || ':' || MedicarePF, ' ') FROM (SELECT * FROM "
            "Medicare.tbMedDoctors WHERE IDNum = '1005' ORDER BY DocType)"),
        "P:D1:1200.0 P3:D4:300.0");
    EXPECT_DOUBLE_EQ(one("SELECT HospitalClaimDrug FROM Medicare.tbMedClaim WHERE IDNum = '1005'").toDouble(),
                     400);
    EXPECT_EQ(one("SELECT isPTB || MemberType || CaseType FROM Medicare.tbMedActual WHERE IDNum = '1005'"),
              "Y1I");
    EXPECT_TRUE(responder_.allAnswered());
}

// On a claim computed under a case rate the doctors' Medicare fees are the computation's: the direct
// window refuses a changed one, named with its computed value, and stores nothing; put back, the
// save goes through with the computed fees.
TEST_F(DirectFixture, ACaseRateClaimsComputedDoctorFeeIsRefused) {
    addComputedAdmission(db());
    db().execute("UPDATE Medicare.tbMedActual SET PackageID = 12 WHERE IDNum = '1005'");
    auto w = open("1005");
    ASSERT_EQ(w->geDoctors->TextMatrix(1, 1), "D1");
    w->geDoctors->setTextMatrix(1, 4, "1500");
    responder_.expectMessage("the Medicare fee of doctor D1 (1,500.00 in place of the computed 1,200.00)");
    w->cmdSave_Click();
    EXPECT_FALSE(w->isSaved);
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '1005'"), "0");
    EXPECT_DOUBLE_EQ(
        one("SELECT MedicarePF FROM Medicare.tbMedDoctors WHERE IDNum = '1005' AND DocCode = 'D1'")
            .toDouble(),
        1200);
    // Nor may he be taken off (his code cleared); the doctor the grid has no row for stays as stored.
    w->geDoctors->setTextMatrix(1, 4, "1200");
    w->geDoctors->setTextMatrix(1, 1, "");
    responder_.expectMessage("doctor D1 (taken off, in place of the computed Medicare fee 1,200.00)");
    w->cmdSave_Click();
    EXPECT_FALSE(w->isSaved);
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '1005'"), "0");
    w->geDoctors->setTextMatrix(1, 1, "D1");
    w->cmdSave_Click();
    EXPECT_TRUE(w->isSaved);
    EXPECT_TRUE(responder_.allAnswered());
}

// A number typed in the Admission No. box that names a claim on file the window did not open (here
// one computed and never entered, with no claim header) is refused: the save would file over its
// computation's case, who files it, its hospital claim and its doctors, none of which it showed.
TEST_F(DirectFixture, ANumberTypedOverAClaimTheWindowDidNotOpenIsRefused) {
    addComputedAdmission(db());
    const char* claim1005 =
        "SELECT (SELECT isPTB || MemberType || CaseType || MedDrug FROM Medicare.tbMedActual WHERE IDNum = "
        "'1005') || '/' || (SELECT HospitalClaimDrug FROM Medicare.tbMedClaim WHERE IDNum = '1005') || '/' "
        "|| "
        "(SELECT group_concat(DocCode || DocType, ' ') FROM Medicare.tbMedDoctors WHERE IDNum = '1005')";
    const QString before = one(claim1005);
    for (const char* opened : {"NEW", "9000001D"}) {
        auto w = open(opened);
        w->txtPatInfo[0]->setText("1005");
        responder_.expectMessage("Another claim is on file under the admission number 1005");
        w->cmdSave_Click();
        EXPECT_FALSE(w->isSaved) << opened;
        EXPECT_EQ(one(claim1005), before) << opened;
        EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '1005'"), "0") << opened;
    }
    EXPECT_TRUE(responder_.allAnswered());
}

// A stay never ends before it begins, to the minute: the save and the print refuse a discharge
// dated before the admission, or on its day at an earlier hour, before anything is stored.
TEST_F(DirectFixture, ADischargeBeforeTheAdmissionIsRefused) {
    const struct {
        QDate date;
        QTime time;
        const char* told;
    } cases[] = {
        {QDate(2024, 2, 1), QTime(14, 0),
         "The discharge date 02/01/2024 is before the admission date 03/01/2024"},
        {QDate(2024, 3, 1), QTime(7, 45),
         "The discharge time 07:45 AM is before the admission time 08:30 AM of the same day, 03/01/2024"}};
    for (const auto& c : cases) {
        auto w = open("9000001D");
        w->dtpDcr->setDate(c.date);
        w->dpDcrTime->setTime(c.time);
        responder_.expectMessage(c.told).expectMessage(c.told);
        w->cmdSave_Click();
        w->cmdPrint_Click();
        EXPECT_FALSE(w->isSaved);
        EXPECT_TRUE(printed.empty());
        EXPECT_EQ(one("SELECT DcrDate FROM Medicare.tbMedPatient WHERE IDNum = '9000001D'"),
                  "2024-03-05 14:00:00");
    }
    EXPECT_TRUE(responder_.allAnswered());
}

// The window has its whole size before it first says anything, whichever way it opens: with a
// doctor it has no row for as without one. The word comes once the window is on the screen, and a
// box that lets events run while it is up (as the real one does) changes nothing of its size.
TEST_F(DirectFixture, TheWindowHasItsWholeSizeBeforeItFirstSpeaks) {
    // Opened as the main window opens it: set on its number and shown.
    auto shown = [](const QString& idNum) {
        auto w = std::make_unique<frmDirect>();
        w->setIdNum(idNum);
        return w;
    };
    int whole = 0;
    {
        auto w = shown("9000001D");
        w->show();
        QApplication::processEvents();
        whole = w->width();
    }
    EXPECT_GT(whole, 1000);
    db().execute(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType) VALUES ('9000001D', 'D4', 'P3')");
    testing_support::WatchingResponder measuring;
    int whenSpoken = 0;
    bool onScreenWhenSpoken = false;
    auto w = shown("9000001D");
    measuring.onMessage = [&] {
        whenSpoken = w->width();
        onScreenWhenSpoken = w->windowHandle() && w->windowHandle()->isVisible();
    };
    measuring.expectMessage("no row for these doctors");
    w->show();
    EXPECT_EQ(w->width(), whole);
    QApplication::processEvents();
    EXPECT_TRUE(measuring.allAnswered());
    EXPECT_EQ(whenSpoken, whole);
    EXPECT_TRUE(onScreenWhenSpoken);
    EXPECT_EQ(w->width(), whole);
}

// The print stores what it prints, the days typed over the stored ones included, as Save does;
// Close and Esc then ask only when an entry changed after that store, and a change kept by an
// answer No is stored by the next print.
TEST_F(DirectFixture, APrintStoresItsDaysAndCloseAsksAfterAnyLaterChange) {
    context().settings.IsAllowEditPatientDays = true;
    db().execute("UPDATE Medicare.tbMedPatient SET PatientDays = 4 WHERE IDNum = '9000001D'");
    auto days = [&] { return one("SELECT PatientDays FROM Medicare.tbMedPatient WHERE IDNum = '9000001D'"); };
    {
        auto w = open("9000001D");
        w->show();
        ASSERT_EQ(w->txtDays->text(), "4");
        w->txtDays->setText("7");
        w->cmdPrint_Click();
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(days(), "7");
        // A waiver chosen and filled in, and the pay options, serve a print only: nothing to store.
        w->optWaiver[1]->setChecked(true);
        w->txtAmount->setText("150.00");
        w->txtORNumber->setText("OR-77");
        w->optSingle[1]->setChecked(true);
        w->lstTransDates->addItem(QStringLiteral("03/02/2024"));
        w->optDC[1]->setChecked(true);
        w->optPS[1]->setChecked(true);
        static_cast<QDialog*>(w.get())->reject();  // Esc after the print: nothing is unsaved
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(responder_.messages().empty());
    }
    const struct {
        const char* what;
        std::function<void(frmDirect&)> change;
        const char* stored;  // what the next print stores
    } changes[] = {
        {"days", [](frmDirect& w) { w.txtDays->setText("9"); },
         "SELECT PatientDays FROM Medicare.tbMedPatient"},
        {"a fee", [](frmDirect& w) { w.geDoctors->setTextMatrix(1, 3, "2,500.00"); },
         "SELECT ActualPF FROM Medicare.tbMedDoctors WHERE DocCode = 'D1' AND IDNum = '9000001D'"},
        {"a diagnosis", [](frmDirect& w) { w.geDx->setTextMatrix(1, 1, "TYPHOID FEVER"); },
         "SELECT count(*) FROM Medicare.tbMedDiagnosis WHERE Diagnosis = 'TYPHOID FEVER'"},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        auto w = open("9000001D");
        w->show();
        w->cmdPrint_Click();
        const QString before = one(c.stored);
        c.change(*w);
        responder_.expectMessage("Are you sure to exit?", ui::Answer::No);
        static_cast<QDialog*>(w.get())->reject();
        EXPECT_TRUE(w->isVisible());
        responder_.expectMessage("Are you sure to exit?", ui::Answer::No);
        w->close();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(one(c.stored), before);
        w->cmdPrint_Click();
        EXPECT_NE(one(c.stored), before);
        static_cast<QDialog*>(w.get())->reject();
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(responder_.allAnswered());
    }
    EXPECT_EQ(days(), "9");
}

// A stale window whose clerk typed an entry the save would refuse (a discharge before the
// admission) is told at once that the claim changed, and not first asked to mend that entry.
TEST_F(DirectFixture, AStaleWindowIsRefusedBeforeItsEntriesAreChecked) {
    auto first = open("9000001D");
    auto stale = open("9000001D");
    const int row = first->geDx->Rows() - 1;
    first->geDx->setTextMatrix(row, 1, "HYPOKALEMIA AND FEVER");
    first->cmdSave_Click();
    ASSERT_TRUE(first->isSaved);
    stale->dtpDcr->setDate(stale->dtpAdm->date().addDays(-1));
    responder_.expectMessage(db::claimChangedWords());
    stale->cmdSave_Click();
    EXPECT_FALSE(stale->isSaved);
    EXPECT_TRUE(responder_.allAnswered());
}

// Two windows on one direct filer: the first clerk adds a diagnosis and saves; the window opened
// before that save, untouched, is refused with words and puts nothing back. A filer another clerk
// deleted from the posted list since is not filed again under its number.
TEST_F(DirectFixture, AStaleWindowOrADeletedFilerIsNotSavedBack) {
    auto first = open("9000001D");
    auto stale = open("9000001D");
    const int row = first->geDx->Rows() - 1;
    first->geDx->setTextMatrix(row, 1, "HYPOKALEMIA AND FEVER");
    first->cmdSave_Click();
    ASSERT_TRUE(first->isSaved);
    const QString stored =
        one("SELECT group_concat(Diagnosis, '|') FROM Medicare.tbMedDiagnosis WHERE IDNum = '9000001D'");
    responder_.expectMessage(db::claimChangedWords());
    stale->cmdSave_Click();
    EXPECT_FALSE(stale->isSaved);
    EXPECT_EQ(
        one("SELECT group_concat(Diagnosis, '|') FROM Medicare.tbMedDiagnosis WHERE IDNum = '9000001D'"),
        stored);
    EXPECT_TRUE(stored.contains("HYPOKALEMIA AND FEVER"));

    auto open2 = open("9000001D");
    // Another clerk deletes the filer from the posted list: its rows go.
    for (const char* table : {"tbMedDoctors", "tbMedPayment", "tbMedDiagnosis", "tbMedActual", "tbMedClaim",
                              "tbMedRelationship", "tbMedPatient"})
        db().execute(
            QStringLiteral("DELETE FROM Medicare.%1 WHERE IDNum = '9000001D'").arg(QLatin1String(table)));
    responder_.expectMessage(db::claimRemovedWords());
    open2->cmdSave_Click();
    EXPECT_FALSE(open2->isSaved);
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '9000001D'"), "0");
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPayment WHERE IDNum = '9000001D'"), "0");
    EXPECT_TRUE(responder_.allAnswered());
}
