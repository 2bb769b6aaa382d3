#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include "DirectFixture.h"
#include "directfiling/RecordsetTableModel.h"
#include "directfiling/frmForm1Entry.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "reference/purge_store.h"
#include "support/ClerkSteps.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "shared/frmSearch.h"
#include "shared/pick_test_support.h"

using directfiling::frmForm1Entry;

namespace {

class Form1Window : public DirectFixture {
  protected:
    Form1Window() {
        db().executeScript(
            "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, HouseStreet, "
            "Barangay, "
            "ZipCode, Province, BirthDate, SSSGSIS) VALUES ('H1', 'SANTOS', 'MARIA', 'LIM', 'F', '12 RIZAL "
            "ST', "
            "'SAN ROQUE', '4027', 'LAGUNA', '1980-06-15 00:00:00', '01-0512345678'), ('H2', 'REYES', "
            "'PEDRO', "
            "'CRUZ', 'M', '5 MABINI', 'POBLACION', '4027', 'LAGUNA', '1950-02-01 00:00:00', '');"
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, MedicareType) "
            "VALUES "
            "('1001', 'H1', '2024-03-01 08:30:00', '2024-03-05 14:00:00', '301A', ''), ('0990', 'H1', "
            "'2023-01-01 08:00:00', '2023-01-04 09:00:00', '205', ''), ('1002', 'H2', '2024-04-01 08:00:00', "
            "NULL, "
            "'', '');"
            "INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber, Form1User, Form1date) VALUES ('1001', "
            "'01-0512345678', 'CLERK1', '2024-03-02 10:00:00');"
            "INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber, Relationship) VALUES ('1001', "
            "'01-0512345678', '');"
            "INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, ConfinementPeriod, "
            "HospitalName, "
            "RoomAndBoard, Drugs, Others, ORFee, PhysicianFee) VALUES "
            "('01-0512345678', 1, '01/02/2023-01/05/2023', 'ST. LUKE''S', 100, 200, 0, 0, NULL), "
            "('01-0512345678', 2, '02/02/2023-02/05/2023', 'ASIAN', 1, 2, 3, 4, 5), "
            "('01-0512345678', 3, '03/02/2023-03/05/2023', 'CAPITOL', 1, 2, 3, 4, 5), "
            "('01-0512345678', 4, '04/02/2023-04/05/2023', 'MEDICAL CITY', 1, 2, 3, 4, 5);");
    }
    std::unique_ptr<frmForm1Entry> openForm1(const QString& idNum) {
        context().state.Form1HospNum = idNum;
        context().state.Form1IdNum = idNum;
        auto w = std::make_unique<frmForm1Entry>();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->resize(1000, 700);
        w->Form_Load();
        return w;
    }
};

}  // namespace

TEST_F(Form1Window, OpensOnThePatientWithHisStoredForm1) {
    auto w = openForm1("1001");
    EXPECT_EQ(w->txtMember[7]->text(), "SANTOS, MARIA LIM");
    EXPECT_EQ(w->txtMember[3]->text(), "03/01/2024 - 03/05/2024");
    EXPECT_EQ(w->txtPatInfo[1]->text(), "H1");
    EXPECT_EQ(w->txtPatInfo[2]->text(), "301A");
    EXPECT_EQ(w->txtMemNumber->text(), "01-0512345678");
    EXPECT_EQ(w->cmbType->currentText(), "GSIS");
    EXPECT_EQ(w->txtMember[14]->text(), "DOCTOR'S SUPPLY INC.");
    EXPECT_EQ(w->txtMember[6]->text(), "CALAMBA");
    EXPECT_EQ(w->txtMember[15]->text(), "JUAN DELA CRUZ");
    EXPECT_EQ(w->dtpReceived->date(), QDate(2024, 3, 2));
    EXPECT_TRUE(w->optRelative[0]->isChecked());
    EXPECT_TRUE(w->fraMemberInfo->isEnabled());
    EXPECT_EQ(w->consultations->rowCount(), 2);
    EXPECT_EQ(w->consultations->text(0, 1), "1001");  // newest first
    EXPECT_EQ(w->geList->Rows(), 5);
    EXPECT_EQ(w->geList->TextMatrix(1, 2), "ST. LUKE'S");
    EXPECT_EQ(w->geList->TextMatrix(1, 7), "0");
    EXPECT_EQ(w->memberAccount->rowCount(), 1);
    testing_support::saveScreenshot(*w, "frmForm1Entry_member");
    w->SSTab1->setCurrentIndex(1);
    testing_support::saveScreenshot(*w, "frmForm1Entry_other");
}

TEST_F(Form1Window, OpenedWithoutAPatientLoadsNothing) {
    auto w = openForm1("");
    EXPECT_FALSE(w->fraMemberInfo->isEnabled());
    EXPECT_EQ(w->cmbType->currentIndex(), 0);
    EXPECT_EQ(w->txtMember[15]->text(), "JUAN DELA CRUZ");
    EXPECT_EQ(w->dtpReceived->date(), QDate::currentDate());
}

TEST_F(Form1Window, SaveStoresEverythingAsTypedInOneTransaction) {
    auto w = openForm1("1002");
    w->show();
    EXPECT_FALSE(w->optRelative[0]->isChecked());
    w->txtMemNumber->setText("02-0000000001");
    w->cmbType->setCurrentIndex(2);
    w->txtMember[12]->setText("O'BRIEN");
    w->txtMember[11]->setText("ST. JOHN'S");
    w->txtEmplrNumber->setText("E-10");
    w->txtMember[14]->setText("ROSA'S CANTEEN");
    w->dtpBday->setDate(QDate(1948, 12, 31));
    w->optRelative[1]->setChecked(true);
    w->geList->setTextMatrix(1, 1, "05/01/2023-05/03/2023");
    w->geList->setTextMatrix(1, 2, "O'CONNOR HOSPITAL");
    w->geList->setTextMatrix(1, 3, "1500.00");

    // A failure part-way stores nothing and keeps the window open.
    db().execute(
        "CREATE TRIGGER Medicare.noRelationship BEFORE INSERT ON tbMedRelationship BEGIN SELECT "
        "RAISE(ABORT, 'relationships are locked'); END");
    responder_.expectMessage("relationships are locked");
    w->cmdCheckMDR_Click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedForm1 WHERE IDNum = '1002'"), "0");
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = '02-0000000001'"),
              "0");
    db().execute("DROP TRIGGER Medicare.noRelationship");

    w->cmdCheckMDR_Click();
    EXPECT_FALSE(w->isVisible());  // saved: the window closes
    EXPECT_EQ(one("SELECT MemberNumber || '/' || Form1User FROM Medicare.tbMedForm1 WHERE IDNum = '1002'"),
              "02-0000000001/CLERK1");
    EXPECT_EQ(one("SELECT Street || '/' || LastName || '/' || BirthDate || '/' || MemberType FROM "
                  "Medicare.tbMedMember "
                  "WHERE MemberNumber = '02-0000000001'"),
              "ST. JOHN'S/O'BRIEN/1948-12-31 00:00:00/3");
    EXPECT_EQ(one("SELECT EmployerName FROM Medicare.tbMedEmployer WHERE EmployerNum = 'E-10'"),
              "ROSA'S CANTEEN");
    EXPECT_EQ(one("SELECT Relationship FROM Medicare.tbMedRelationship WHERE IDNum = '1002'"), "S");
    EXPECT_EQ(
        one("SELECT HospitalName || '/' || OrderNum || '/' || RoomAndBoard FROM Medicare.tbPHICOtherHospital "
            "WHERE MemberNumber = '02-0000000001'"),
        "O'CONNOR HOSPITAL/1/1500.0");
    EXPECT_EQ(
        one("SELECT count(*) FROM Medicare.tbMedLogs WHERE Action = 'Adm#: 1002 - Click Save Claim Form 1'"),
        "1");

    // Saving again updates; who received it and when stay.
    db().execute("UPDATE Medicare.tbMedForm1 SET Form1date = '2024-04-02 00:00:00' WHERE IDNum = '1002'");
    w = openForm1("1002");
    w->show();
    w->cmdCheckMDR_Click();
    EXPECT_EQ(one("SELECT Form1date FROM Medicare.tbMedForm1 WHERE IDNum = '1002'"), "2024-04-02 00:00:00");
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = '02-0000000001'"),
              "1");
}

TEST_F(Form1Window, ABlankMemberNumberIsNamedAndNothingIsStoredOrChecked) {
    context().settings.ActivatePhase1 = true;
    auto w = openForm1("1002");
    w->show();
    w->txtMemNumber->setText("   ");
    responder_.expectMessage("Enter the member's number");
    w->cmdCheckMDR_Click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedForm1 WHERE IDNum = '1002'"), "0");

    // With a number the check follows the save; the hourglass stays until the check answers.
    struct WhileChecking : ui::Responder {
        QStringList texts;
        bool busy = false;
        ui::Answer message(const ui::MessageRequest& r) override {
            texts << r.text;
            busy =
                QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            return ui::Answer::Ok;
        }
        std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
        int showModal(QDialog&) override { return QDialog::Rejected; }
    } checking;
    w->txtMemNumber->setText("01/0512345678");
    {
        ui::ResponderScope scope(checking);
        w->cmdCheckMDR_Click();
    }
    ASSERT_EQ(checking.texts.size(), 1);
    EXPECT_TRUE(checking.texts[0].contains("Member 010512345678 is on file"));
    EXPECT_TRUE(checking.busy);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(one("SELECT MemberNumber FROM Medicare.tbMedForm1 WHERE IDNum = '1002'"), "01/0512345678");
}

TEST_F(Form1Window, DeletingAStoredRowRenumbersTheRestInTheTableAndTheGrid) {
    auto w = openForm1("1001");
    w->geList->setRow(2);
    w->cmdDelete_Click();
    EXPECT_EQ(one("SELECT group_concat(OrderNum || ':' || HospitalName, ',') FROM (SELECT * FROM "
                  "Medicare.tbPHICOtherHospital WHERE MemberNumber = '01-0512345678' ORDER BY OrderNum)"),
              "1:ST. LUKE'S,2:CAPITOL,3:MEDICAL CITY");
    ASSERT_EQ(w->geList->Rows(), 4);
    EXPECT_EQ(w->geList->TextMatrix(2, 0), " 2");
    EXPECT_EQ(w->geList->TextMatrix(2, 11), "2");
    EXPECT_EQ(w->geList->TextMatrix(3, 11), "3");
    // A second deletion in the same window removes the row the clerk sees.
    w->geList->setRow(3);
    w->cmdDelete_Click();
    EXPECT_EQ(
        one("SELECT group_concat(HospitalName, ',') FROM (SELECT * FROM Medicare.tbPHICOtherHospital WHERE "
            "MemberNumber = '01-0512345678' ORDER BY OrderNum)"),
        "ST. LUKE'S,CAPITOL");
}

// Two clerks with Form 1 open on the member's claim: the member's confinements in other hospitals
// are his one record, and a save writes of them only the rows its clerk added or changed, each over
// the row as his window showed it; a delete deletes the row he picked, or nothing.
TEST_F(Form1Window, AnotherClerksConfinementsInOtherHospitalsAreNeitherBroughtBackNorWrittenOver) {
    const auto rows = [this] {
        return one(
            "SELECT group_concat(OrderNum || ':' || HospitalName || ':' || RoomAndBoard, ', ') FROM (SELECT "
            "* "
            "FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = '01-0512345678' ORDER BY OrderNum)");
    };
    auto a = openForm1("1001");
    a->show();
    auto b = openForm1("1001");
    b->show();
    // The other clerk deletes ST. LUKE'S, then corrects ASIAN's room and board and saves.
    b->geList->setRow(1);
    b->cmdDelete->click();
    testing_support::typeIntoCell(*b->geList, 1, 3, "999");
    b->cmdCheckMDR->click();
    const QString his = "1:ASIAN:999.0, 2:CAPITOL:1.0, 3:MEDICAL CITY:1.0";
    ASSERT_EQ(rows(), his);

    // The first clerk's untouched tab writes nothing: neither ST. LUKE'S comes back nor 999.00 goes.
    testing_support::typeOver(*a->txtMember[11], "RIZAL AVENUE");
    a->cmdCheckMDR->click();
    EXPECT_EQ(rows(), his);
    EXPECT_TRUE(responder_.messages().empty());

    // Reopened on the claim before the other clerk's changes: deleting the row that shows ASIAN,
    // or typing over CAPITOL's, is refused and stores nothing; the Form 1 save goes nowhere either.
    a = openForm1("1001");
    b = openForm1("1001");
    b->geList->setRow(1);
    b->cmdDelete->click();
    const QString after = rows();
    ASSERT_EQ(after, "1:CAPITOL:1.0, 2:MEDICAL CITY:1.0");
    ASSERT_EQ(a->geList->TextMatrix(1, 2), "ASIAN");
    a->geList->setRow(1);
    responder_.expectMessage(db::claimChangedWords());
    a->cmdDelete->click();
    EXPECT_EQ(rows(), after);
    EXPECT_EQ(a->geList->TextMatrix(1, 2), "ASIAN");
    testing_support::typeIntoCell(*a->geList, 2, 3, "5");
    responder_.expectMessage(db::claimChangedWords());
    a->cmdCheckMDR->click();
    EXPECT_EQ(rows(), after);
    EXPECT_TRUE(responder_.allAnswered());

    // A row the clerk adds goes in after the member's stored rows, where his window left room.
    b = openForm1("1001");
    const int last = b->geList->Rows() - 1;
    testing_support::typeIntoCell(*b->geList, last, 9, "0");  // Enter at the row's end opens a new one
    ASSERT_EQ(b->geList->Rows(), last + 2);
    testing_support::typeIntoCell(*b->geList, last + 1, 2, "PHILIPPINE GENERAL");
    b->cmdCheckMDR->click();
    EXPECT_EQ(rows(), after + ", 3:PHILIPPINE GENERAL:0.0");
}

TEST_F(Form1Window, GridEnterChecksThePeriodAndMovesAlongTheRow) {
    auto w = openForm1("1002");
    w->geList->setRow(1);
    w->geList->setCol(1);
    w->geList->setTextMatrix(1, 1, "01/20/2020-01/15/2020");
    responder_.expectMessage("Invalid Date Format");
    w->geList_Enter();
    EXPECT_EQ(w->geList->Col(), 1);
    w->geList->setTextMatrix(1, 1, "01/15/2020-01/20/2020");
    w->geList_Enter();
    EXPECT_EQ(w->geList->Col(), 2);
    w->geList->setTextMatrix(1, 2, "abc");
    w->geList_Enter();
    EXPECT_EQ(w->geList->TextMatrix(1, 2), "ABC");
    w->geList->setCol(9);
    w->geList->setTextMatrix(1, 9, "12.5");
    w->geList_Enter();
    EXPECT_EQ(w->geList->TextMatrix(1, 9), "12.50");
    EXPECT_EQ(w->geList->Rows(), 3);
    EXPECT_EQ(w->geList->Row(), 2);
    EXPECT_EQ(w->geList->TextMatrix(2, 0), " 2");
}

// The other hospitals' amount cells have one reading: what Enter shows is what is saved, and a
// cell left without Enter is saved (and shown) as Enter would have read it.
TEST_F(Form1Window, AnAmountIsReadAlikeWithAndWithoutEnter) {
    auto w = openForm1("1002");
    w->show();
    w->txtMemNumber->setText("02-0000000001");
    w->geList->setTextMatrix(1, 1, "05/01/2023-05/03/2023");
    w->geList->setTextMatrix(1, 2, "O'CONNOR HOSPITAL");
    w->geList->setRow(1);
    w->geList->setCol(3);
    w->geList->setFocus();
    for (const QChar ch : QStringLiteral("-1,2a50.5"))
        QTest::keyClicks(w->geList->isEditing() ? w->geList->findChild<QLineEdit*>("entryGridEditor")
                                                : static_cast<QWidget*>(w->geList),
                         QString(ch));
    w->geList->setCol(4);  // left without Enter
    EXPECT_EQ(w->geList->TextMatrix(1, 3), "1250.50");
    w->geList->setTextMatrix(1, 5, "12.5.0");  // as an older program may have left it
    w->cmdCheckMDR_Click();
    EXPECT_EQ(one("SELECT RoomAndBoard || '/' || Drugs || '/' || Others FROM Medicare.tbPHICOtherHospital "
                  "WHERE MemberNumber = '02-0000000001'"),
              "1250.5/0.0/12.5");
}

TEST_F(Form1Window, RefreshRemovesTheForm1AfterAsking) {
    auto w = openForm1("1001");
    responder_.expectMessage("Are you sure?", ui::Answer::No, "WARNING");
    w->btnRefresh->click();
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedForm1 WHERE IDNum = '1001'"), "1");
    responder_.expectMessage("Are you sure?", ui::Answer::Yes, "WARNING");
    w->btnRefresh->click();
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedForm1 WHERE IDNum = '1001'"), "0");
}

// A Form 1 another clerk saved since the window opened is not removed by "&Refresh": the clerk
// is told the claim changed, and the other clerk's Form 1 stays.
TEST_F(Form1Window, RefreshKeepsAForm1AnotherClerkSavedSinceTheWindowOpened) {
    context().settings.ActivatePhase1 = true;
    auto stale = openForm1("1001");
    auto other = openForm1("1001");
    testing_support::typeOver(*other->txtMemNumber, "02-0000000009");
    responder_.expectMessage("is on file");
    other->cmdCheckMDR->click();
    const QString stored =
        "SELECT MemberNumber || '/' || Form1User FROM Medicare.tbMedForm1 WHERE IDNum = '1001'";
    const QString before = one(stored);
    ASSERT_NE(before, "<none>");
    responder_.expectMessage("Are you sure?", ui::Answer::Yes, "WARNING");
    responder_.expectMessage(db::claimChangedWords());
    stale->btnRefresh->click();
    EXPECT_TRUE(responder_.allAnswered());
    EXPECT_EQ(one(stored), before);
}

// The period is typed through its mask, so the cell always holds the slashes and the dash; a
// period left blank is the blank mask and fails the check.
TEST_F(Form1Window, ThePeriodIsTypedThroughItsMask) {
    auto w = openForm1("1002");
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    for (int i = 0; i < w->SSTab1->count(); ++i)
        if (w->SSTab1->widget(i)->isAncestorOf(w->geList)) w->SSTab1->setCurrentIndex(i);
    w->geList->setFocus();
    w->geList->setRow(1);
    w->geList->setCol(1);
    QTest::keyClick(w->geList, Qt::Key_0);
    ASSERT_TRUE(w->geList->isEditing());
    QTest::keyClicks(QApplication::focusWidget(), "1152020x01202020");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w->geList->TextMatrix(1, 1), "01/15/2020-01/20/2020");
    EXPECT_EQ(w->geList->Col(), 2);

    w->geList->setCol(1);
    w->geList->setTextMatrix(1, 1, QString());
    QTest::keyClick(w->geList, Qt::Key_F2);
    ASSERT_TRUE(w->geList->isEditing());
    responder_.expectMessage("Invalid Date Format");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w->geList->TextMatrix(1, 1), "  /  /    -  /  /    ");
    EXPECT_EQ(w->geList->Col(), 1);
}

// Two clerks, each with the Form 1 of one admission open (two workstations on one folder): a save
// refuses, with words and storing nothing, when another clerk saved the admission's Form 1 or
// claim since the window opened, or removed the claim; the clerk opens it again and saves. A save
// nobody raced goes through, again from the same window after its own save.
TEST_F(Form1Window, AFormOneAnotherClerkSavedOrRemovedSinceItOpenedIsNotSavedOver) {
    context().settings.ActivatePhase1 = true;  // the window stays open after its save and check
    const QString stored =
        "SELECT (SELECT MemberNumber FROM Medicare.tbMedForm1 WHERE IDNum = '1001') || '/' || (SELECT "
        "ifnull(Relationship, '') FROM Medicare.tbMedRelationship WHERE IDNum = '1001') || '/' || (SELECT "
        "Street FROM Medicare.tbMedMember WHERE MemberNumber = '01-0512345678')";
    const auto save = [this](frmForm1Entry& w, const char* said) {
        responder_.expectMessage(QString::fromLatin1(said));
        w.cmdCheckMDR_Click();
    };
    constexpr const char* checked = "is on file";  // the online check after a save

    // Another clerk's Form 1 of the admission, saved after this one opened.
    auto first = openForm1("1001");
    auto second = openForm1("1001");
    first->optRelative[1]->setChecked(true);
    save(*first, checked);
    ASSERT_EQ(one(stored), "01-0512345678/S/12 RIZAL ST");
    second->txtMember[11]->setText("9 LUNA ST");
    save(*second, "changed by another clerk since the window opened: nothing was saved");
    EXPECT_EQ(one(stored), "01-0512345678/S/12 RIZAL ST");

    // Opened again, he sees the other's choice and saves his own; the first clerk saves again.
    second = openForm1("1001");
    EXPECT_TRUE(second->optRelative[1]->isChecked());
    second->txtMember[11]->setText("9 LUNA ST");
    save(*second, checked);
    EXPECT_EQ(one(stored), "01-0512345678/S/9 LUNA ST");
    save(*second, checked);  // his own save is no other clerk's
    EXPECT_EQ(one(stored), "01-0512345678/S/9 LUNA ST");

    // The admission's claim removed by another clerk since the window opened.
    db().execute(
        "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberNumber, AdmDate) VALUES ('1001', 'H1', "
        "'01-0512345678', '2024-03-01 08:30:00')");
    first = openForm1("1001");
    ASSERT_TRUE(reference::markForPurging("1001", "1", "CLERK2"));
    ASSERT_EQ(reference::purgeClaims({{"1001", {}}}).deleted, QStringList{"1001"});
    const QString purged = one(stored);
    first->optRelative[2]->setChecked(true);
    save(*first, "This claim was removed by another clerk: nothing was saved.");
    EXPECT_EQ(one(stored), purged);
}

// A Form 1 writes to the members' file only what its clerk changed in it. The member changed since
// through another admission's Form 1 (that claim's save does not refuse this one): an untouched
// save keeps the other clerk's street and employer, a changed barangay is written alone; and the
// other window, which showed none of the member's names, empties none of them.
TEST_F(Form1Window, AFormOneWritesOfTheMemberOnlyWhatItsClerkChanged) {
    context().settings.ActivatePhase1 = true;  // the window stays open after its save and check
    const auto save = [this](frmForm1Entry& w) {
        responder_.expectMessage(QStringLiteral("is on file"));  // the online check after a save
        w.cmdCheckMDR_Click();
    };
    const QString member =
        "SELECT Street || '/' || Barangay || '/' || LastName || ' ' || FirstName || '/' || EmployerNum || '/' "
        "|| BirthDate || '/' || MemberType FROM Medicare.tbMedMember WHERE MemberNumber = '01-0512345678'";
    auto first = openForm1("1001");
    auto other = openForm1("0990");
    ASSERT_TRUE(other->txtMember[11]->isEnabled());
    other->txtMemNumber->setText("01-0512345678");
    QTest::keyClick(other->txtMemNumber, Qt::Key_Return);  // the member looked up, shown from the files
    other->txtMember[11]->setText("4 BURGOS ST");
    other->txtEmplrNumber->setText("E-10");
    other->txtMember[14]->setText("ROSA'S CANTEEN");
    save(*other);
    EXPECT_EQ(one(member), "4 BURGOS ST/SAN ROQUE/SANTOS MARIA/E-10/1980-06-15 00:00:00/2");
    save(*first);  // untouched
    EXPECT_EQ(one(member), "4 BURGOS ST/SAN ROQUE/SANTOS MARIA/E-10/1980-06-15 00:00:00/2");
    first->txtMember[10]->setText("BAGONG BAYAN");
    save(*first);
    EXPECT_EQ(one(member), "4 BURGOS ST/BAGONG BAYAN/SANTOS MARIA/E-10/1980-06-15 00:00:00/2");
    EXPECT_EQ(one("SELECT EmployerName FROM Medicare.tbMedEmployer WHERE EmployerNum = 'E-9'"),
              "DOCTOR'S SUPPLY INC.");
}

// "Received By:" and "Date:" are shown only (the save files the Form 1 under the signed-in clerk and
// the moment of saving), so the clerk cannot type there; each patient searched shows his own Form
// 1's receiver and day, or the clerk and today for a patient with none yet.
TEST_F(Form1Window, WhoReceivedTheFormOneAndWhenAreShownOnlyAndFollowThePatientSearched) {
    db().execute("UPDATE Medicare.tbMedForm1 SET Form1User = 'ROSA LIM' WHERE IDNum = '1001'");
    auto w = openForm1("1001");
    w->show();
    EXPECT_TRUE(w->txtMember[15]->isReadOnly());
    EXPECT_TRUE(w->dtpReceived->isReadOnly());
    testing_support::typeOver(*w->txtMember[15], "SOMEONE ELSE");
    EXPECT_EQ(w->txtMember[15]->text(), "ROSA LIM");
    EXPECT_EQ(w->dtpReceived->date(), QDate(2024, 3, 2));

    auto search = [&](const QString& idNum) {
        testing_support::ScriptedResponder r;
        r.expectModal("frmSearch", [&](QDialog& d) {
            auto& s = static_cast<shared::frmSearch&>(d);
            s.cmbSearch->setCurrentIndex(s.cmbSearch->findText(QStringLiteral("IDNum")));
            testing_support::typeOver(*s.txtSearch, idNum);
            s.cmdSearch->click();
            for (int row = 0; row < s.grdList->rowCount(); ++row)
                if (s.grdList->item(row, 2) && s.grdList->item(row, 2)->text().trimmed() == idNum) {
                    pick_test::doubleClickCell(s.grdList, row, 1);
                    return;
                }
            ADD_FAILURE() << "not listed: " << idNum.toStdString();
            d.reject();
        });
        w->cmdSearch->click();
        ASSERT_EQ(w->txtPatInfo[0]->text().trimmed(), idNum);
    };
    search("1002");  // no Form 1 yet
    EXPECT_EQ(w->txtMember[15]->text(), "JUAN DELA CRUZ");
    EXPECT_EQ(w->dtpReceived->date(), QDate::currentDate());
    search("1001");
    EXPECT_EQ(w->txtMember[15]->text(), "ROSA LIM");
    EXPECT_EQ(w->dtpReceived->date(), QDate(2024, 3, 2));
}

// An employer number not on file, looked up with Enter, empties the name and address boxes: what
// the clerk types there is the new employer's, even where it reads as the previous employer's did.
TEST_F(Form1Window, ANewEmployerTakesTheNameAndAddressTypedForHim) {
    auto w = openForm1("1001");
    w->show();
    ASSERT_EQ(w->txtEmplrNumber->text(), "E-9");
    testing_support::typeOver(*w->txtEmplrNumber, "E-55");
    QTest::keyClick(w->txtEmplrNumber, Qt::Key_Return);
    ASSERT_EQ(w->txtMember[14]->text(), "");
    testing_support::typeOver(*w->txtMember[14], "DOCTOR'S SUPPLY INC.");
    testing_support::typeOver(*w->txtMember[13], "LOS BANOS, LAGUNA");
    w->cmdCheckMDR_Click();
    EXPECT_TRUE(responder_.allAnswered());
    EXPECT_EQ(one("SELECT EmployerName || '|' || EmployerAddress FROM Medicare.tbMedEmployer WHERE "
                  "EmployerNum = 'E-55'"),
              "DOCTOR'S SUPPLY INC.|LOS BANOS, LAGUNA");
    EXPECT_EQ(one("SELECT EmployerNum FROM Medicare.tbMedMember WHERE MemberNumber = '01-0512345678'"), "E-55");
    // The previous employer is as he was.
    EXPECT_EQ(one("SELECT EmployerName || '|' || EmployerAddress FROM Medicare.tbMedEmployer WHERE "
                  "EmployerNum = 'E-9'"),
              "DOCTOR'S SUPPLY INC.|CALAMBA, LAGUNA");
}
