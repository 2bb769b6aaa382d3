// A save of the entry window writes what its clerk changed, and nothing the window showed only: the
// member's current record, the diagnoses it could not show before, the days the program counted
// for a stay not over, the transmittal category of the claim shown before.

#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTest>
#include <functional>

#include "EntryFixture.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/first/frmOldEntry.h"
#include "entry/second/frmEntry.h"
#include "platform/db/Connection.h"
#include "platform/ui/EntryGrid.h"
#include "support/ClerkSteps.h"

namespace {

using testing_support::typeIntoCell;
using testing_support::typeOver;

class ClerksChangesTest : public EntryFixture {
  protected:
    using Opener = std::function<std::unique_ptr<entry::EntryWindow>(const QString&)>;
    // The entry window of each generation: case rate, second, first.
    std::vector<Opener> everyGeneration() {
        return {[this](const QString& id) { return std::unique_ptr<entry::EntryWindow>(open(id)); },
                [this](const QString& id) { return std::unique_ptr<entry::EntryWindow>(openSecond(id)); },
                [this](const QString& id) { return std::unique_ptr<entry::EntryWindow>(openFirst(id)); }};
    }
    // The member's record as the members' file holds it.
    QString member() {
        return one(
            "SELECT MemberType || '/' || LastName || '/' || FirstName || '/' || Street || '/' || "
            "ifnull(EmployerNum, "
            "'none') || '/' || BirthDate FROM Medicare.tbMedMember WHERE MemberNumber = '01-0512345678'");
    }
    QString claimMember(const char* id) {
        return one(
            "SELECT MemberType || '/' || ifnull(EmployerNum, 'none') FROM Medicare.tbMedPatient WHERE IDNum "
            "= ?",
            {QString::fromLatin1(id)});
    }
    void reset() {
        for (const char* table : {"tbMedPatient", "tbMedDiagnosis", "tbMedDoctors", "tbMedRelationship"})
            db().execute(QStringLiteral("DELETE FROM Medicare.%1").arg(QLatin1String(table)));
        db().executeScript(
            "DELETE FROM Medicare.tbMedEmployer WHERE EmployerNum <> 'E-9';"
            "UPDATE Medicare.tbMedMember SET MemberType = 1, Street = '12 RIZAL ST', EmployerNum = 'E-9';"
            "UPDATE Patient_Data.tbPatient SET DcrDate = '2024-03-05 14:00:00' WHERE IDNum = '1001';");
    }
};

// A member whose employer and type changed after his claim: the claim opens with the employer and
// type it was filed with, and its untouched save keeps them on the claim and the member's current
// ones on the members' file. What the clerk changes (a street, the employer) goes to the members'
// file, and only that. In every generation.
TEST_F(ClerksChangesTest, TheMembersFileTakesOnlyWhatTheClerkChanged) {
    int generation = 0;
    for (const Opener& open : everyGeneration()) {
        SCOPED_TRACE(QStringLiteral("generation %1").arg(++generation).toStdString());
        reset();
        const QString before = member();
        open("1001")->cmdSave->click();
        ASSERT_EQ(claimMember("1001"), "1/E-9");
        EXPECT_EQ(member(), before);

        // The member moves to another employer and type (his Form 1, say).
        db().executeScript(
            "INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) VALUES "
            "('E-10', 'LAGUNA TEXTILE CORP.', 'STA. ROSA, LAGUNA');"
            "UPDATE Medicare.tbMedMember SET EmployerNum = 'E-10', MemberType = 2;");
        const QString current = member();
        auto w = open("1001");
        EXPECT_EQ(w->txtEmplrNumber->text(), "E-9");
        w->cmdSave->click();
        ASSERT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(claimMember("1001"), "1/E-9");
        EXPECT_EQ(member(), current);
        EXPECT_EQ(one("SELECT EmployerName FROM Medicare.tbMedEmployer WHERE EmployerNum = 'E-10'"),
                  "LAGUNA TEXTILE CORP.");

        // The clerk changes the street: it alone is written.
        w = open("1001");
        typeOver(*w->txtMember[1], "7 BONIFACIO ST");
        w->cmdSave->click();
        ASSERT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(member(), QString(current).replace("12 RIZAL ST", "7 BONIFACIO ST"));
        EXPECT_EQ(claimMember("1001"), "1/E-9");

        // The clerk looks the member up again: the window shows his current record, and the claim
        // is filed with it.
        w = open("1001");
        QTest::keyClick(w->txtMemNumber, Qt::Key_Return);
        EXPECT_EQ(w->txtEmplrNumber->text(), "E-10");
        w->cmdSave->click();
        ASSERT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(claimMember("1001"), "1/E-10");
        EXPECT_EQ(member(), QString(current).replace("12 RIZAL ST", "7 BONIFACIO ST"));
    }
}

// Blanks around what a member box holds are no change to the member: the street typed again
// with blanks around it leaves the members' file as it was, as Form 1's save leaves it (both read
// the boxes trimmed); a name typed anew goes in trimmed. In every generation.
TEST_F(ClerksChangesTest, BlanksAroundAMemberBoxAreNoChange) {
    int generation = 0;
    for (const Opener& open : everyGeneration()) {
        SCOPED_TRACE(QStringLiteral("generation %1").arg(++generation).toStdString());
        reset();
        const QString before = member();
        auto w = open("1001");
        typeOver(*w->txtMember[1], "  12 RIZAL ST ");
        w->cmdSave->click();
        ASSERT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(member(), before);

        w = open("1001");
        typeOver(*w->txtMember[1], " 7 BONIFACIO ST  ");
        w->cmdSave->click();
        ASSERT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(member(), QString(before).replace("12 RIZAL ST", "7 BONIFACIO ST"));
    }
}

// The clerk types another employer's number and saves without Enter: the member is linked to that
// employer, whose name and address stay as on file (the boxes still hold the old employer's). In
// every generation.
TEST_F(ClerksChangesTest, AnEmployerNumberTypedWithoutItsLookUpRenamesNoEmployer) {
    int generation = 0;
    for (const Opener& open : everyGeneration()) {
        SCOPED_TRACE(QStringLiteral("generation %1").arg(++generation).toStdString());
        reset();
        db().execute(
            "INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) VALUES "
            "('E-10', 'LAGUNA TEXTILE CORP.', 'STA. ROSA, LAGUNA')");
        const QString e9 = one("SELECT EmployerName || '/' || EmployerAddress FROM Medicare.tbMedEmployer "
                               "WHERE EmployerNum = 'E-9'");
        auto w = open("1001");
        ASSERT_EQ(w->txtEmplrNumber->text(), "E-9");
        w->txtEmplrNumber->selectAll();
        QTest::keyClicks(w->txtEmplrNumber, "E-10");
        w->cmdSave->click();
        ASSERT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(one("SELECT EmployerName || '/' || EmployerAddress FROM Medicare.tbMedEmployer "
                      "WHERE EmployerNum = 'E-10'"),
                  "LAGUNA TEXTILE CORP./STA. ROSA, LAGUNA");
        EXPECT_EQ(one("SELECT EmployerName || '/' || EmployerAddress FROM Medicare.tbMedEmployer "
                      "WHERE EmployerNum = 'E-9'"),
                  e9);
        EXPECT_EQ(one("SELECT EmployerNum FROM Medicare.tbMedMember WHERE MemberNumber = '01-0512345678'"),
                  "E-10");
    }
}

// The member has since moved to another employer; the claim shows the one it was filed with. The
// clerk empties the employer box, or corrects it to another: the claim is filed with what he left
// there, and the member keeps his current employer, which the window never showed. In every
// generation.
TEST_F(ClerksChangesTest, AnEmployerClearedOrCorrectedOnAnOlderClaimLeavesTheMembersCurrentOne) {
    int generation = 0;
    for (const Opener& open : everyGeneration()) {
        SCOPED_TRACE(QStringLiteral("generation %1").arg(++generation).toStdString());
        for (const QString& corrected : {QString(), QStringLiteral("E-11")}) {
            SCOPED_TRACE(corrected.toStdString());
            reset();
            db().execute(
                "INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName, EmployerAddress) VALUES "
                "('E-10', 'LAGUNA TEXTILE CORP.', 'STA. ROSA, LAGUNA'), ('E-11', 'CALAMBA FOODS', 'CALAMBA')");
            open("1001")->cmdSave->click();  // filed with E-9
            ASSERT_EQ(claimMember("1001"), "1/E-9");
            db().execute("UPDATE Medicare.tbMedMember SET EmployerNum = 'E-10'");
            auto w = open("1001");
            ASSERT_EQ(w->txtEmplrNumber->text(), "E-9");
            ASSERT_TRUE(w->txtEmplrNumber->isEnabled());
            typeOver(*w->txtEmplrNumber, corrected);
            w->cmdSave->click();
            ASSERT_TRUE(w->blnEntrySaved);
            EXPECT_EQ(one("SELECT ifnull(EmployerNum, '') FROM Medicare.tbMedPatient WHERE IDNum = '1001'"),
                      corrected);
            EXPECT_EQ(one("SELECT EmployerNum FROM Medicare.tbMedMember WHERE MemberNumber = '01-0512345678'"),
                      "E-10");
        }

        // Where the window showed the member's own employer, emptying it empties it on file.
        db().execute("UPDATE Medicare.tbMedMember SET EmployerNum = 'E-9'");
        db().execute("UPDATE Medicare.tbMedPatient SET EmployerNum = 'E-9' WHERE IDNum = '1001'");
        auto w = open("1001");
        ASSERT_EQ(w->txtEmplrNumber->text(), "E-9");
        typeOver(*w->txtEmplrNumber, "");
        w->cmdSave->click();
        ASSERT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(one("SELECT ifnull(EmployerNum, '') FROM Medicare.tbMedMember "
                      "WHERE MemberNumber = '01-0512345678'"),
                  "");
    }
}

// A claim filed without an employer shows none, and saved untouched is still without one: the
// member's employer now is neither shown for it nor sent with it. In every generation.
TEST_F(ClerksChangesTest, AClaimFiledWithoutAnEmployerIsSavedWithoutTheMembersEmployer) {
    int generation = 0;
    for (const Opener& open : everyGeneration()) {
        SCOPED_TRACE(QStringLiteral("generation %1").arg(++generation).toStdString());
        reset();
        open("1001")->cmdSave->click();
        db().execute("UPDATE Medicare.tbMedPatient SET EmployerNum = NULL WHERE IDNum = '1001'");
        auto w = open("1001");
        EXPECT_EQ(w->txtEmplrNumber->text(), "");
        w->cmdSave->click();
        ASSERT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(one("SELECT ifnull(EmployerNum, '') FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "");
        EXPECT_EQ(one("SELECT EmployerNum FROM Medicare.tbMedMember WHERE MemberNumber = '01-0512345678'"),
                  "E-9");
    }
}

// An employer number not on file, typed without its look-up: the employers' file gains it with no
// name or address (as the look-up leaves them for a number not on file), never the name and
// address the boxes still hold of the employer shown before. In every generation.
TEST_F(ClerksChangesTest, ANewEmployerNumberTypedWithoutItsLookUpTakesNoOtherEmployersName) {
    int generation = 0;
    for (const Opener& open : everyGeneration()) {
        SCOPED_TRACE(QStringLiteral("generation %1").arg(++generation).toStdString());
        reset();
        auto w = open("1001");
        ASSERT_EQ(w->txtEmplrNumber->text(), "E-9");
        w->txtEmplrNumber->selectAll();
        QTest::keyClicks(w->txtEmplrNumber, "E-77");
        w->cmdSave->click();
        ASSERT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(one("SELECT ifnull(EmployerName, '') || '/' || ifnull(EmployerAddress, '') "
                      "FROM Medicare.tbMedEmployer WHERE EmployerNum = 'E-77'"),
                  "/");
        EXPECT_EQ(one("SELECT EmployerNum FROM Medicare.tbMedMember WHERE MemberNumber = '01-0512345678'"),
                  "E-77");
    }
}

// A new visit of a member on file leaves his employer's box unfilled: its save files the visit
// without one and leaves the member's employer on the members' file. In every generation.
TEST_F(ClerksChangesTest, ANewVisitOfAMemberOnFileLeavesHisEmployer) {
    db().execute("UPDATE Patient_Data.tbMaster SET SSSGSIS = '01-0512345678' WHERE HospNum = 'H2'");
    int generation = 0;
    for (const Opener& open : everyGeneration()) {
        SCOPED_TRACE(QStringLiteral("generation %1").arg(++generation).toStdString());
        reset();
        const QString before = member();
        auto w = open("2001B");
        typeOver(*w->txtMemNumber, "01-0512345678");  // the first generation takes no number
        ASSERT_EQ(w->txtEmplrNumber->text(), "");
        typeOver(*w->txtDays, "0");
        w->cmdSave->click();
        ASSERT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(one("SELECT ifnull(EmployerNum, '') FROM Medicare.tbMedPatient WHERE IDNum = '2001B'"), "");
        EXPECT_EQ(member(), before);
    }
}

// A visit stored with seven diagnoses shows them all: one the clerk types in the row after them is
// added as the eighth, and none he never saw is replaced. In every generation.
TEST_F(ClerksChangesTest, ADiagnosisTypedAfterSevenStoredIsAdded) {
    const QString stored =
        "SELECT group_concat(DiagID || ':' || Diagnosis, '|') FROM (SELECT * FROM Medicare.tbMedDiagnosis "
        "WHERE IDNum = '2001B' ORDER BY CAST(DiagID AS INTEGER))";
    int generation = 0;
    for (const Opener& open : everyGeneration()) {
        SCOPED_TRACE(QStringLiteral("generation %1").arg(++generation).toStdString());
        reset();
        {
            auto w = open("2001B");
            typeOver(*w->txtDays, "0");
            w->cmdSave->click();
            ASSERT_TRUE(w->blnEntrySaved);
        }
        db().execute("DELETE FROM Medicare.tbMedDiagnosis");
        QStringList seven;
        for (int k = 1; k <= 7; ++k) {
            db().execute(
                "INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode) VALUES "
                "('2001B', ?, ?, '')",
                {QString::number(k), QStringLiteral("DIAGNOSIS %1").arg(k)});
            seven << QStringLiteral("%1:DIAGNOSIS %1").arg(k);
        }
        auto w = open("2001B");
        ASSERT_GE(w->geDx->Rows(), 9);
        EXPECT_EQ(w->geDx->TextMatrix(6, 1), "DIAGNOSIS 6");
        EXPECT_EQ(w->geDx->TextMatrix(7, 1), "DIAGNOSIS 7");
        EXPECT_EQ(w->geDx->TextMatrix(8, 1), "");
        typeIntoCell(*w->geDx, 8, 1, "FEVER");
        w->cmdSave->click();
        ASSERT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(one(stored), seven.join('|') + "|8:FEVER");
    }
}

// Where clerks may edit the days, a stay not over shows the days so far but is saved without
// them: once the hospital records the discharge the claim shows the stay's own days. Days the
// clerk typed are his, over or not. In the generations that keep the days.
TEST_F(ClerksChangesTest, DaysCountedForAStayNotOverGiveWayToTheStaysDays) {
    context().settings.IsAllowEditPatientDays = true;
    const auto days = [this] {
        return one("SELECT ifnull(PatientDays, 'none') FROM Medicare.tbMedPatient WHERE IDNum = '1001'");
    };
    const QString soFar = QString::number(QDate(2024, 3, 1).daysTo(QDate::currentDate()));
    int generation = 0;
    for (const Opener& open : {everyGeneration()[0], everyGeneration()[1]}) {
        SCOPED_TRACE(QStringLiteral("generation %1").arg(++generation).toStdString());
        reset();
        db().execute("UPDATE Patient_Data.tbPatient SET DcrDate = NULL WHERE IDNum = '1001'");
        auto w = open("1001");
        EXPECT_EQ(w->txtDays->text(), soFar);
        w->cmdSave->click();
        ASSERT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(days(), "none");

        db().execute(
            "UPDATE Patient_Data.tbPatient SET DcrDate = '2024-03-09 10:00:00' WHERE IDNum = '1001'");
        w = open("1001");
        EXPECT_EQ(w->txtDays->text(), "8");
        w->cmdSave->click();
        ASSERT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(days(), "none");
        EXPECT_EQ(open("1001")->txtDays->text(), "8");

        // Typed while the stay is not over: the clerk's, and kept after the discharge.
        db().execute("UPDATE Medicare.tbMedPatient SET DcrDate = NULL, PatientDays = NULL");
        db().execute("UPDATE Patient_Data.tbPatient SET DcrDate = NULL WHERE IDNum = '1001'");
        w = open("1001");
        typeOver(*w->txtDays, "5");
        w->cmdSave->click();
        ASSERT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(days(), "5");
        db().execute(
            "UPDATE Patient_Data.tbPatient SET DcrDate = '2024-03-09 10:00:00' WHERE IDNum = '1001'");
        EXPECT_EQ(open("1001")->txtDays->text(), "5");
    }
}

// Where the clerk may set an in-patient's discharge, the one he set is the claim's: reopened, the
// claim shows it over the hospital's (16:30, not the hospital's 14:00), and saved untouched it keeps
// it. Where he may not (the default site), the claim follows the hospital's discharge as the
// admitting office corrects it from its own workstation; at JALP a stored discharge stands as ever.
// In every generation (the first lets the clerk set only the time, and that at GWA and JALP).
TEST_F(ClerksChangesTest, TheDischargeTheClerkSetIsWhatTheClaimShowsAndKeeps) {
    const auto stored = [this] { return one("SELECT DcrDate FROM Medicare.tbMedPatient WHERE IDNum = '1001'"); };
    int generation = 0;
    for (const Opener& open : everyGeneration()) {
        SCOPED_TRACE(QStringLiteral("generation %1").arg(++generation).toStdString());
        for (const char* site : {"GWA", "KELV", "YUB", "JALP", ""}) {
            SCOPED_TRACE(site);
            context().settings.SiteCode = QString::fromLatin1(site);
            reset();  // the hospital discharged the patient 03/05/2024 14:00
            auto w = open("1001");
            ASSERT_EQ(w->dpDcrTime->time(), QTime(14, 0));
            const bool clerkSets = w->dpDcrTime->isEnabled();
            if (clerkSets) {
                w->dpDcrTime->setFocus();
                w->dpDcrTime->setCurrentSection(QDateTimeEdit::HourSection);
                for (int k = 0; k < 2; ++k) QTest::keyClick(w->dpDcrTime, Qt::Key_Up);
                w->dpDcrTime->setCurrentSection(QDateTimeEdit::MinuteSection);
                for (int k = 0; k < 30; ++k) QTest::keyClick(w->dpDcrTime, Qt::Key_Up);
                ASSERT_EQ(w->dpDcrTime->time(), QTime(16, 30));
            }
            w->cmdSave->click();
            ASSERT_TRUE(w->blnEntrySaved);
            ASSERT_EQ(stored(), clerkSets ? "2024-03-05 16:30:00" : "2024-03-05 14:00:00");
            if (!clerkSets) {
                // The admitting office corrects the hospital's discharge after the claim was saved.
                db().execute(
                    "UPDATE Patient_Data.tbPatient SET DcrDate = '2024-03-05 15:00:00' WHERE IDNum = '1001'");
            }
            const QTime shown = clerkSets ? QTime(16, 30) : QTime(15, 0);
            w = open("1001");
            EXPECT_EQ(w->dtpDcr->date(), QDate(2024, 3, 5));
            EXPECT_EQ(w->dpDcrTime->time(), shown);
            w->cmdSave->click();
            ASSERT_TRUE(w->blnEntrySaved);
            EXPECT_EQ(stored(), QStringLiteral("2024-03-05 %1").arg(shown.toString(QStringLiteral("HH:mm:ss"))));
        }
    }
    context().settings.SiteCode.clear();
}

// A claim an older release stored with days 0 reads, for every reader, as stored without days: it
// opens on the stay's counted days, and saved untouched it keeps its 0 (nothing new is stored). The
// count the window showed is not the clerk's either when it is 0 (a stay of one day). Days the
// clerk types are stored; typed back to the count they give way to it again, and a claim that
// held days is then stored without them. In the generations that keep the days.
TEST_F(ClerksChangesTest, DaysStoredAsZeroByAnOlderReleaseStayOnAnUntouchedSave) {
    context().settings.IsAllowEditPatientDays = true;
    const auto days = [this] {
        return one("SELECT ifnull(PatientDays, 'none') FROM Medicare.tbMedPatient WHERE IDNum = '1001'");
    };
    int generation = 0;
    for (const Opener& open : {everyGeneration()[0], everyGeneration()[1]}) {
        SCOPED_TRACE(QStringLiteral("generation %1").arg(++generation).toStdString());
        for (const char* discharged : {"2024-03-05 14:00:00", "2024-03-01 17:00:00"}) {
            SCOPED_TRACE(discharged);
            reset();
            db().execute("UPDATE Patient_Data.tbPatient SET DcrDate = ? WHERE IDNum = '1001'",
                         {QString::fromLatin1(discharged)});
            open("1001")->cmdSave->click();
            db().execute("UPDATE Medicare.tbMedPatient SET PatientDays = 0 WHERE IDNum = '1001'");
            const QString counted = QString::number(
                QDate(2024, 3, 1).daysTo(QDateTime::fromString(discharged, Qt::ISODate).date()));

            auto w = open("1001");
            EXPECT_EQ(w->txtDays->text(), counted);
            w->cmdSave->click();
            ASSERT_TRUE(w->blnEntrySaved);
            EXPECT_EQ(days(), "0");

            w = open("1001");
            typeOver(*w->txtDays, "7");
            // Print Form 2 (its options' Print where the window asks them first): stored, and the
            // window stays open.
            w->cmdPrintClaim->click();
            if (w->profile().printOptionsFirst) w->cmdPrint->click();
            ASSERT_EQ(days(), "7");
            typeOver(*w->txtDays, counted);
            w->cmdSave->click();
            ASSERT_TRUE(w->blnEntrySaved);
            EXPECT_EQ(days(), "none");
            EXPECT_EQ(open("1001")->txtDays->text(), counted);
        }
    }
}

// At QEL a claim stored without a transmittal category, opened after a Pensioner's claim, shows
// what a fresh window does (Employed), never the Pensioner of the claim before, and an untouched
// save keeps it without one, as a fresh window's does. In every generation.
TEST_F(ClerksChangesTest, TheTransmittalCategoryIsTheClaimsOwnAtEachOpening) {
    context().settings.SiteCode = QStringLiteral("QEL");
    addAttendedAdmission();
    const auto category = [this](const char* id) {
        return one("SELECT ifnull(TransMemberType, 'none') FROM Medicare.tbMedPatient WHERE IDNum = ?",
                   {QString::fromLatin1(id)});
    };
    int generation = 0;
    for (const Opener& open : everyGeneration()) {
        SCOPED_TRACE(QStringLiteral("generation %1").arg(++generation).toStdString());
        reset();
        open("1002")->cmdSave->click();
        db().execute("UPDATE Medicare.tbMedPatient SET TransMemberType = NULL WHERE IDNum = '1002'");
        const QString fresh = [&] {
            auto w = open("1002");
            w->cmdSave->click();
            return category("1002");
        }();
        EXPECT_EQ(fresh, "none");
        db().execute("UPDATE Medicare.tbMedPatient SET TransMemberType = NULL WHERE IDNum = '1002'");

        auto w = open("1001");
        w->optOptions[1]->click();
        w->cmdSave->click();
        ASSERT_EQ(category("1001"), "P");
        w->setIdNum("1002");
        w->Form_Load();
        EXPECT_FALSE(w->optOptions[1]->isChecked());
        w->cmdSave->click();
        ASSERT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(category("1002"), fresh);
        // Employed, shown, is stored once the clerk clicks it, after another or alone.
        w->optOptions[1]->click();
        w->optOptions[0]->click();
        w->cmdSave->click();
        ASSERT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(category("1002"), "E");
        db().execute("UPDATE Medicare.tbMedPatient SET TransMemberType = NULL WHERE IDNum = '1002'");
        w = open("1002");
        w->optOptions[0]->click();
        w->cmdSave->click();
        EXPECT_EQ(category("1002"), "E");
    }
}

}  // namespace
