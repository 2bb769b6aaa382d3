// A save of the direct filer's window writes what its clerk changed, and nothing the window only
// showed: the member's current record (and a Form 1 saved for him meanwhile), the days the program
// counted for a stay not over, the transmittal category of the claim shown before.

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "DirectFixture.h"
#include "directfiling/frmDirect.h"
#include "directfiling/frmForm1Entry.h"
#include "platform/db/Connection.h"
#include "platform/ui/EntryGrid.h"
#include "reference/frmDeleteMember.h"
#include "reference/procedures.h"
#include "support/ClerkSteps.h"

namespace {

using testing_support::typeOver;

class DirectClerksChanges : public DirectFixture {
  protected:
    DirectClerksChanges() {
        db().executeScript(
            "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, HouseStreet, "
            "Barangay, ZipCode, Province, BirthDate, SSSGSIS) VALUES ('H1', 'SANTOS', 'MARIA', 'LIM', 'F', "
            "'12 RIZAL ST', 'SAN ROQUE', '4027', 'LAGUNA', '1980-06-15 00:00:00', '01-0512345678');"
            "INSERT OR IGNORE INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
            "('1001', 'H1', '2024-03-01 08:30:00', '2024-03-05 14:00:00');"
            "UPDATE Patient_Data.tbPatient SET HospNum = 'H1' WHERE IDNum = '1001';"
            "INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber, Form1User, Form1date) VALUES ('1001', "
            "'01-0512345678', 'CLERK1', '2024-03-02 10:00:00');");
    }
    QString member() {
        return one(
            "SELECT MemberType || '/' || Street || '/' || ifnull(EmployerNum, 'none') FROM "
            "Medicare.tbMedMember "
            "WHERE MemberNumber = '01-0512345678'");
    }
    QString claimMember() {
        return one(
            "SELECT MemberType || '/' || ifnull(EmployerNum, 'none') FROM Medicare.tbMedPatient WHERE "
            "IDNum = '9000001D'");
    }
};

// The member moved to another employer after his claim, and a second clerk saves his Form 1 while
// the claim's window is open: the claim's untouched save keeps the employer and type it was filed
// with on the claim, and the member's record as Form 1 left it. A street the clerk changes is
// written, and only it.
TEST_F(DirectClerksChanges, TheMembersFileTakesOnlyWhatTheClerkChanged) {
    db().executeScript(
        "UPDATE Medicare.tbMedPatient SET EmployerNum = 'E-9' WHERE IDNum = '9000001D';"
        "INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) VALUES "
        "('E-10', 'LAGUNA TEXTILE CORP.', 'STA. ROSA, LAGUNA');"
        "UPDATE Medicare.tbMedMember SET EmployerNum = 'E-10', MemberType = 1;");
    auto w = open("9000001D");
    EXPECT_EQ(w->txtEmplrNumber->text(), "E-9");

    // The second clerk's Form 1 of the admission the main window's list shows: a new street typed,
    // "&Save/Check MDR" pressed.
    context().state.Form1HospNum = QStringLiteral("1001");
    context().state.Form1IdNum = QStringLiteral("1001");
    {
        directfiling::frmForm1Entry form1;
        form1.setAttribute(Qt::WA_DeleteOnClose, false);
        form1.Form_Load();
        ASSERT_EQ(form1.txtMemNumber->text(), "01-0512345678");
        ASSERT_TRUE(form1.txtMember[11]->isEnabled());
        typeOver(*form1.txtMember[11], "3 LUNA ST");
        ASSERT_TRUE(form1.cmdCheckMDR->isEnabled());
        form1.cmdCheckMDR->click();
    }
    const QString form1 = member();
    ASSERT_EQ(form1, "1/3 LUNA ST/E-10");

    w->cmdSave->click();
    ASSERT_TRUE(w->isSaved);
    EXPECT_EQ(claimMember(), "2/E-9");
    EXPECT_EQ(member(), form1);

    w = open("9000001D");
    ASSERT_TRUE(w->txtMember[1]->isEnabled());
    typeOver(*w->txtMember[1], "7 BONIFACIO ST");
    w->cmdSave->click();
    ASSERT_TRUE(w->isSaved);
    EXPECT_EQ(member(), "1/7 BONIFACIO ST/E-10");
    EXPECT_EQ(claimMember(), "2/E-9");
}

// The claim filed with an employer the member has since left: emptying its box, or typing another
// number, files the claim so and leaves the member's current employer, which the window never
// showed; a number not on file typed without its look-up joins the employers' file with no name,
// not the one shown.
TEST_F(DirectClerksChanges, AnEmployerClearedOrTypedAnewTouchesNothingTheWindowDidNotShow) {
    db().executeScript(
        "UPDATE Medicare.tbMedPatient SET EmployerNum = 'E-9' WHERE IDNum = '9000001D';"
        "INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) VALUES "
        "('E-10', 'LAGUNA TEXTILE CORP.', 'STA. ROSA, LAGUNA');"
        "UPDATE Medicare.tbMedMember SET EmployerNum = 'E-10', MemberType = 1;");
    auto w = open("9000001D");
    ASSERT_EQ(w->txtEmplrNumber->text(), "E-9");
    ASSERT_TRUE(w->txtEmplrNumber->isEnabled());
    typeOver(*w->txtEmplrNumber, "");
    w->cmdSave->click();
    ASSERT_TRUE(w->isSaved);
    EXPECT_EQ(claimMember(), "2/");
    EXPECT_EQ(member(), "1/12 RIZAL ST/E-10");

    db().execute("UPDATE Medicare.tbMedPatient SET EmployerNum = 'E-9' WHERE IDNum = '9000001D'");
    w = open("9000001D");
    ASSERT_EQ(w->txtEmplrNumber->text(), "E-9");
    w->txtEmplrNumber->selectAll();
    QTest::keyClicks(w->txtEmplrNumber, "E-77");
    w->cmdSave->click();
    ASSERT_TRUE(w->isSaved);
    EXPECT_EQ(one("SELECT ifnull(EmployerName, '') || '/' || ifnull(EmployerAddress, '') "
                  "FROM Medicare.tbMedEmployer WHERE EmployerNum = 'E-77'"),
              "/");
    EXPECT_EQ(claimMember(), "2/E-77");
    EXPECT_EQ(member(), "1/12 RIZAL ST/E-10");
}

// Where clerks may edit the days, a claim is saved without the days the window counted for it
// from its dates; days the clerk types are his.
TEST_F(DirectClerksChanges, DaysCountedForAStayNotOverAreNotStored) {
    context().settings.IsAllowEditPatientDays = true;
    const auto days = [this] {
        return one("SELECT ifnull(PatientDays, 'none') FROM Medicare.tbMedPatient WHERE IDNum = '9000002D'");
    };
    auto w = open("9000002D");
    ASSERT_EQ(w->txtDays->text(), "0");
    w->cmdSave->click();
    ASSERT_TRUE(w->isSaved);
    EXPECT_EQ(days(), "none");
    w = open("9000002D");
    ASSERT_TRUE(w->txtDays->isEnabled());
    ASSERT_FALSE(w->txtDays->isReadOnly());
    typeOver(*w->txtDays, "4");
    w->cmdSave->click();
    ASSERT_TRUE(w->isSaved);
    EXPECT_EQ(days(), "4");
    EXPECT_EQ(open("9000002D")->txtDays->text(), "4");
}

// A filer an older release stored with days 0 opens on the counted days and keeps its 0 when saved
// untouched: the window stores nothing new.
TEST_F(DirectClerksChanges, DaysStoredAsZeroByAnOlderReleaseStayOnAnUntouchedSave) {
    context().settings.IsAllowEditPatientDays = true;
    db().execute("UPDATE Medicare.tbMedPatient SET PatientDays = 0 WHERE IDNum = '9000002D'");
    auto w = open("9000002D");
    ASSERT_EQ(w->txtDays->text(), "0");
    w->cmdSave->click();
    ASSERT_TRUE(w->isSaved);
    EXPECT_EQ(one("SELECT ifnull(PatientDays, 'none') FROM Medicare.tbMedPatient WHERE IDNum = '9000002D'"),
              "0");
}

// At QEL the window shows each claim's own category at each opening: a claim stored without one,
// opened after the clerk saved a Pensioner's claim in the program, is saved without one.
TEST_F(DirectClerksChanges, TheTransmittalCategoryIsTheClaimsOwnAtEachOpening) {
    context().settings.SiteCode = QStringLiteral("QEL");
    const auto category = [this](const char* id) {
        return one("SELECT ifnull(TransMemberType, 'none') FROM Medicare.tbMedPatient WHERE IDNum = ?",
                   {QString::fromLatin1(id)});
    };
    const QString fresh = [&] {
        auto w = open("9000002D");
        w->cmdSave->click();
        return category("9000002D");
    }();
    EXPECT_EQ(fresh, "none");  // stored without one, saved untouched: still none
    db().execute("UPDATE Medicare.tbMedPatient SET TransMemberType = NULL WHERE IDNum = '9000002D'");
    auto w = open("9000001D");
    ASSERT_TRUE(w->optOptions[1]->isEnabled());
    w->optOptions[1]->click();
    w->cmdSave->click();
    ASSERT_EQ(category("9000001D"), "P");
    responder_.expectMessage("Are you sure to exit?", ui::Answer::Yes);
    w->cmdCancel->click();
    w = open("9000002D");
    EXPECT_FALSE(w->optOptions[1]->isChecked());
    w->cmdSave->click();
    ASSERT_TRUE(w->isSaved);
    EXPECT_EQ(category("9000002D"), fresh);
    // Employed, shown, is stored once the clerk clicks it.
    responder_.expectMessage("Are you sure to exit?", ui::Answer::Yes);
    w->cmdCancel->click();
    w = open("9000002D");
    w->optOptions[0]->click();
    w->cmdSave->click();
    ASSERT_TRUE(w->isSaved);
    EXPECT_EQ(category("9000002D"), "E");
}

// The member looked up in the direct filer's window is deleted meanwhile by a second clerk in the
// delete window at his own workstation (nothing named him yet): the window's save is refused with
// words and stores nothing; saved again, the member is entered anew as the boxes show him.
TEST_F(DirectClerksChanges, AMemberAnotherClerkRemovedIsNotNamedByTheClaim) {
    db().execute(
        "INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName) VALUES "
        "('797979797979', 1, 'REYES', 'ANA')");
    testing_support::SecondWorkstation second(
        context(), folder(), QStringLiteral("CLERK2"),
        [](db::ProcedureRegistry& r) { reference::registerReferenceProcedures(r); });
    auto w = open("9000001D");
    w->txtMemNumber->clear();
    QTest::keyClicks(w->txtMemNumber, "797979797979");
    QTest::keyClick(w->txtMemNumber, Qt::Key_Return);
    ASSERT_EQ(w->txtMember[0]->text(), "REYES");
    second.at([] {
        shared::app().settings.isAllowUserVerification = false;
        shared::app().settings.isUserVerified = true;
        testing_support::ScriptedResponder r;
        r.expectMessage("Are you sure you want to delete this DodaRuzude member?", ui::Answer::Yes,
                        "WARNING");
        auto& d = reference::frmDeleteMember::instance();
        d.setDeleteType(true);
        d.Form_Load();
        QTest::keyClicks(d.txtSearch, "797979797979");
        ASSERT_EQ(d.flexMSHList->rowCount(), 1);
        d.flexMSHList->setCurrentCell(0, 0);
        d.cmdDelete->click();
        EXPECT_TRUE(r.allAnswered());
    });
    ASSERT_EQ(one("SELECT count(*) FROM Medicare.tbMedMember WHERE MemberNumber = '797979797979'"), "0");
    const QString before = claimMember();
    responder_.expectMessage(
        "Member 797979797979 was removed by another clerk since this window showed him: "
        "nothing was saved.");
    w->cmdSave->click();
    EXPECT_FALSE(w->isSaved);
    EXPECT_EQ(claimMember(), before);
    EXPECT_EQ(one("SELECT MemberNumber FROM Medicare.tbMedPatient WHERE IDNum = '9000001D'"),
              "01-0512345678");
    w->cmdSave->click();
    ASSERT_TRUE(w->isSaved);
    EXPECT_EQ(one("SELECT MemberNumber FROM Medicare.tbMedPatient WHERE IDNum = '9000001D'"), "797979797979");
    EXPECT_EQ(one("SELECT LastName || '/' || FirstName FROM Medicare.tbMedMember WHERE MemberNumber = "
                  "'797979797979'"),
              "REYES/ANA");
}

// A refunded direct filer whose insurer share is raised: a save that would leave the refund above
// what the insurer then paid over the claim is refused in words and stores nothing, so that no list
// reads settled a claim owed what was given back; a raise the refund leaves over-paid is saved.
TEST_F(DirectClerksChanges, ARaiseThatLeavesTheRefundAboveWhatWasPaidOverIsRefused) {
    // Asks 12.50; paid 512.50, 300.00 of it refunded.
    db().executeScript(
        "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid) VALUES "
        "('9000001D', 'OR-9', 1, 512.5, 0, '2024-04-01 00:00:00');"
        "UPDATE Medicare.tbMedPatient SET isRefunded = 1, TotalRefunded = 300, RefundDate = '2024-04-02 00:00:00' "
        "WHERE IDNum = '9000001D';");
    const auto asks = [this] {
        return one("SELECT HospitalClaimRoomBoard FROM Medicare.tbMedClaim WHERE IDNum = '9000001D'");
    };
    const QString before = asks();
    auto w = open("9000001D");
    w->show();
    w->stMed->setCurrentIndex(2);  // "3. Charges"
    testing_support::typeIntoCell(*w->geCharges, 1, 2, "400");  // asks 412.50: only 100.00 paid over
    responder_.expectMessage(
        "The claim stands refunded 300.00 of the 512.50 the insurer paid. With this change it would ask 412.50, "
        "and the insurer would have paid only 100.00 over it: the refund would then leave 200.00 of the claim "
        "unpaid.");
    w->cmdSave_Click();
    EXPECT_FALSE(w->isSaved);
    EXPECT_EQ(asks(), before);
    testing_support::typeIntoCell(*w->geCharges, 1, 2, "200");  // asks 212.50: 300.00 paid over
    w->cmdSave_Click();
    EXPECT_TRUE(w->isSaved);
    EXPECT_EQ(asks(), "200");
}

}  // namespace

