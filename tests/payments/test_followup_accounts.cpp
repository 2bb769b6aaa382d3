// The member's and the patient's availment accounts.

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <QtTest/QTest>

#include "PaymentsFixture.h"
#include "ReceiptClerk.h"
#include "payments/frmMemberAccount.h"
#include "payments/frmPatientAccount.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView3.h"
#include "support/Golden.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using payments::followup::frmMemberAccount;
using payments::followup::frmPatientAccount;
using payments_test::PaymentsFixture;
using testing_support::ScriptedResponder;

namespace {

// O'BRIEN (H1) was confined 4 days in March 2024 (1001) and 41 days from 04/01/2024 (1005).
class Accounts : public PaymentsFixture, public testing::Test {
  protected:
    // Stands in as the program folder for one test. It is a member because the context keeps using
    // its path until the test ends, and the folder is deleted together with the fixture.
    QTemporaryDir program;
    Accounts() {
        // The link's target comes first and its name second: "Reports" inside the temporary folder
        // leads to the real report definitions, which printing needs.
        QFile::link(QStringLiteral(MEDICARE_REPORTS_DIR),
                    QDir(program.path()).filePath(QStringLiteral("Reports")));
        context().programFolder = program.path();
        // Stay 1005 runs from April 1 to May 12, 41 days, which with the 4 days of 1001 makes
        // exactly 45. Patient H9 is a decoy: if the search turned a typed apostrophe into a
        // wildcard, O%BRIEN would match as well and there would be two patients to choose from.
        db().executeScript(R"(
            UPDATE Medicare.tbMedPatient SET MemberType = '1';
            INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES ('1005', 'H1', '2024-04-01 08:00:00', '2024-05-12 10:00:00');
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, AdmDate, DcrDate, MemberNumber, MemberType)
              VALUES ('1005', 'H1', 'O''BRIEN', 'ANA', 'REYES', '2024-04-01 08:00:00', '2024-05-12 10:00:00', '12-345', '1');
            INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('H9', 'O%BRIEN', 'WILD');
        )");
    }
    // Gives one entry for each row, an empty one where the cell has no item, so a comparison also
    // checks the number of rows.
    static QStringList column(QTableWidget* g, int c) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) out << (g->item(r, c) ? g->item(r, c)->text() : QString());
        return out;
    }
};

TEST_F(Accounts, APatientIsFoundAsTypedAndWarnedAtTheAllowance) {
    auto& w = frmPatientAccount::instance();
    // The window is a shared instance, and another test hands it H1; the empty number keeps this
    // test on the search box.
    w.setHospNum(QString());
    ScriptedResponder r;
    w.show();
    EXPECT_EQ(w.cmbSearch->currentText(), "Hospital #");
    // Early enough to take in both stays, 4 + 41 = 45 days: the warning is due on reaching the
    // limit, not only on passing it.
    w.dtpStartDate->setDate(QDate(2024, 1, 1));
    w.cmbSearch->setCurrentIndex(0);
    QTest::keyClicks(w.txtSearch, "o'brien");
    EXPECT_EQ(w.txtSearch->text(), "O'BRIEN");
    // Announced before the click because the message comes up during the search, and its answer
    // has to be ready by then.
    r.expectMessage("Warning:Patient already consumed the maximum of 45 days since 05/12/2024.",
                    ui::Answer::Ok, "Warning");
    w.cmdSearch->click();  // one match, named by its last discharge: the apostrophe is matched as typed, the
                           // % is no wildcard
    EXPECT_EQ(column(w.grdAccountList, 0), (QStringList{"1001", "1005"}));
    EXPECT_EQ(w.lblTotal->text(), "45");
    EXPECT_TRUE(r.allAnswered());
    testing_support::saveScreenshot(w, QStringLiteral("frmPatientAccount"));

    // The viewer is closed at once by an empty handler; its report remains readable afterwards
    // through ReportSource().
    r.expectModal("frmView3", [](QDialog&) {});
    w.cmdPrint->click();
    report::Report* shown = reportviewer::frmView3::instance().CRViewer1->ReportSource();
    ASSERT_NE(shown, nullptr);
    // The PDF is an extra for looking at, written only when the variable names a folder. The
    // comparison with the golden text runs either way.
    const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
    if (!folder.isEmpty()) shown->writePdf(QDir(folder).filePath("PatientAccount.pdf"));
    testing_support::expectGolden(shown->dumpText(), QStringLiteral(PAYMENTS_GOLDEN_DIR),
                                  "patient-account-H1.txt");
    w.close();
}

TEST_F(Accounts, AMemberIsPickedFromSeveralAndListedFromTheStartDate) {
    // Gives the search a second DELA CRUZ beside 12-345. With a single match the window opens the
    // account directly and there is nothing to pick.
    db().execute(
        "INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName) VALUES ('12-999', 'DELA CRUZ', "
        "'ROSA')");
    auto& w = frmMemberAccount::instance();
    ScriptedResponder r;
    w.show();
    w.dtpStartDate->setDate(QDate(2024, 4, 1));  // 1005 alone: 41 days, below the limit
    QTest::keyClicks(w.txtSearch, "DELA");
    w.cmdSearch->click();
    ASSERT_TRUE(w.grdSearch->isVisible());
    ASSERT_EQ(w.grdSearch->rowCount(), 2);
    w.pick(0);
    EXPECT_FALSE(w.grdSearch->isVisible());
    // 1001 was admitted in March, before the start date, so it is left out.
    EXPECT_EQ(column(w.grdAccountList, 0), QStringList{"1005"});
    EXPECT_EQ(column(w.grdAccountList, 2), QStringList{"O'BRIEN, ANA REYES"});
    EXPECT_EQ(w.currentKey(), "12-345");

    // The member without an availment shows none: never the previous member's confinements under
    // his total of 0.
    w.txtSearch->clear();
    // Key clicks add to what the box already holds, which is why it is cleared before the name is
    // typed again.
    QTest::keyClicks(w.txtSearch, "DELA");
    w.cmdSearch->click();
    ASSERT_EQ(w.grdSearch->rowCount(), 2);
    w.pick(1);
    EXPECT_EQ(w.currentKey(), "12-999");
    EXPECT_EQ(w.grdAccountList->rowCount(), 0);
    EXPECT_EQ(w.lblTotal->text(), "0");
    EXPECT_TRUE(r.allAnswered());
    w.close();
}

// The member's total counts the insurer's own allowance, as the patient's does: an OWWA claim's
// days count against OWWA's, so the member's 41 days give no warning of the 45.
TEST_F(Accounts, TheMembersTotalCountsTheInsurersOwnAllowance) {
    // Only 1001 changes insurer. Its 4 days stay in the list but leave the total, which drops from
    // 45 to 41.
    db().execute("UPDATE Medicare.tbMedPatient SET MemberType = '3' WHERE IDNum = '1001'");
    auto& w = frmMemberAccount::instance();
    ScriptedResponder r;
    w.show();
    w.dtpStartDate->setDate(QDate(2024, 1, 1));
    QTest::keyClicks(w.txtSearch, "DELA");
    w.cmdSearch->click();
    EXPECT_EQ(w.currentKey(), "12-345");
    EXPECT_EQ(column(w.grdAccountList, 0), (QStringList{"1001", "1005"}));
    EXPECT_EQ(w.lblTotal->text(), "41");
    EXPECT_TRUE(r.allAnswered());
    w.close();

    auto& patient = frmPatientAccount::instance();
    // Here the patient is handed over by number instead of being typed, and the search runs on
    // that.
    patient.setHospNum("H1");
    patient.show();
    patient.dtpStartDate->setDate(QDate(2024, 1, 1));
    patient.cmdSearch->click();
    EXPECT_EQ(patient.lblTotal->text(), "41");
    EXPECT_TRUE(r.allAnswered());
    patient.close();
}

// A purged claim's stay stays used of the year's allowance, so both accounts list it where they
// count it, with the shares its claim showed: the total never counts a stay the list does not show.
TEST_F(Accounts, APurgedClaimsStayIsListedWhereItIsCounted) {
    // Flattens the whole grid into text, cells split by bars, so that one comparison covers each
    // column, the shares included.
    const auto rows = [](QTableWidget* g) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < g->columnCount(); ++c)
                cells << (g->item(r, c) ? g->item(r, c)->text() : QString());
            out << cells.join(u'|');
        }
        return out;
    };
    // Run before and after the purge with a fresh responder each time. The warning must therefore
    // come up in both runs; a total that fell to 41 would leave it unanswered and fail here.
    const auto patientAccount = [&] {
        auto& w = frmPatientAccount::instance();
        w.setHospNum(QString());
        ScriptedResponder r;
        w.show();
        r.expectMessage("Warning:Patient already consumed the maximum of 45 days since 05/12/2024.",
                        ui::Answer::Ok, "Warning");
        w.dtpStartDate->setDate(QDate(2024, 1, 1));
        w.txtSearch->setText("H1");
        w.cmdSearch->click();
        EXPECT_TRUE(r.allAnswered());
        const QString shown = rows(w.grdAccountList).join(u'\n') + "\nTOTAL " + w.lblTotal->text();
        w.close();
        return shown;
    };
    // The same for the member, searched by number through entry 2 of the search box. This warning
    // carries 04/01/2024, the day 1005 was admitted, where the patient's carries 05/12/2024, the
    // day of its discharge.
    const auto memberAccount = [&] {
        auto& w = frmMemberAccount::instance();
        ScriptedResponder r;
        r.expectMessage("Warning:Member already consumed the maximum of 45 days since 04/01/2024.",
                        ui::Answer::Ok, "Warning");
        w.show();
        w.dtpStartDate->setDate(QDate(2024, 1, 1));
        w.txtSearch->setText("12-345");
        w.cmbSearch->setCurrentIndex(2);
        w.cmdSearch->click();
        EXPECT_TRUE(r.allAnswered());
        const QString shown = rows(w.grdAccountList).join(u'\n') + "\nTOTAL " + w.lblTotal->text();
        w.close();
        return shown;
    };
    const QString patient = patientAccount();
    const QString member = memberAccount();
    // Pins the starting point, so that the later comparison cannot pass on two empty lists. March
    // 1 to March 5 gives the 4 days.
    ASSERT_TRUE(patient.startsWith("1001|H1|03/01/2024|03/05/2024|4|")) << patient.toStdString();
    ASSERT_TRUE(patient.endsWith("TOTAL 45")) << patient.toStdString();

    // 1001 fully paid, then purged in the purging window.
    db().execute("INSERT INTO Medicare.tbMedPayment (IDNum, Amount, ORNumber) VALUES ('1001', 2400, 'OR9')");
    ASSERT_TRUE(receipt_test::purgeInWindow("1001"));
    // Makes sure the claim's own row is gone; otherwise the unchanged lists would prove nothing
    // about purged stays.
    ASSERT_EQ(db().query("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '1001'").at(0, 0).toInt(),
              0);
    EXPECT_EQ(patientAccount(), patient);
    EXPECT_EQ(memberAccount(), member);
}

// A search that finds nobody leaves nothing of the earlier search to pick: the pick list is
// emptied in both windows, the patient's confinement list too; the member keeps the account shown.
TEST_F(Accounts, ASearchThatFindsNobodyLeavesNothingToPick) {
    db().execute(
        "INSERT INTO Medicare.tbMedMember (MemberNumber, LastName, FirstName) VALUES ('12-999', 'DELA CRUZ', "
        "'ROSA')");
    auto& member = frmMemberAccount::instance();
    ScriptedResponder r;
    member.show();
    member.dtpStartDate->setDate(QDate(2024, 4, 1));
    QTest::keyClicks(member.txtSearch, "DELA");
    member.cmdSearch->click();
    ASSERT_EQ(member.grdSearch->rowCount(), 2);
    // Nothing has been picked yet, so the key is whatever the shared window holds; the test
    // compares against that and not against a fixed number.
    const QString before = member.currentKey();
    member.txtSearch->setText("NOBODY");
    member.cmdSearch->click();
    EXPECT_EQ(member.grdSearch->rowCount(), 0);
    member.pick(0);  // a double-click where the rows were opens nothing
    EXPECT_EQ(member.currentKey(), before);
    member.close();

    auto& patient = frmPatientAccount::instance();
    patient.setHospNum(QString());
    patient.show();
    patient.dtpStartDate->setDate(QDate(2024, 4, 1));
    patient.txtSearch->setText("H1");
    patient.cmdSearch->click();
    // The list has to hold a row first, or finding it empty after the failed search would say
    // nothing.
    ASSERT_EQ(column(patient.grdAccountList, 0), QStringList{"1005"});
    patient.txtSearch->setText("H404");
    patient.cmdSearch->click();
    EXPECT_EQ(patient.grdAccountList->rowCount(), 0);
    EXPECT_EQ(patient.grdSearch->rowCount(), 0);
    EXPECT_TRUE(r.allAnswered());
    patient.close();
}


// The TOTAL under the list counts the stays the list shows, as it shows them: a stay still open
// (no discharge, no period listed) adds nothing, and a direct filer's stay, listed with its days,
// is counted. Neither asks the allowance's warning at 41 and 43 days.
TEST_F(Accounts, TheTotalCountsTheStaysTheListShowsAsItShowsThem) {
    // The cases run in order on one database and their rows add up. The open stay 1006 is still
    // there for the second case, but its member number 12-777 keeps it off the list of 12-345.
    const struct {
        const char* name;
        bool member;
        const char* script;
        QStringList listed;
        // The open stay adds 0 to the 41 days of 1005; the direct filer's June 1 to June 3 adds 2,
        // giving 43.
        const char* total;
    } cases[] = {
        {"a patient still confined", false,
         "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES ('1006', 'H1', '2024-06-01 08:00:00');"
         "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, AdmDate, MemberNumber, MemberType) "
         "VALUES ('1006', 'H1', 'O''BRIEN', 'ANA', '2024-06-01 08:00:00', '12-777', '1');",
         {"1005", "1006"}, "41"},
        {"a direct filer of the member", true,
         "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, AdmDate, DcrDate, MemberNumber, "
         "MemberType) VALUES ('9000001D', '', 'O''BRIEN', 'ANA', '2024-06-01 08:00:00', '2024-06-03 09:00:00', "
         "'12-345', '1');",
         {"1005", "9000001D"}, "43"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        db().executeScript(k.script);
        // No message is announced, as both totals stay below 45.
        ScriptedResponder r;
        if (k.member) {
            auto& w = frmMemberAccount::instance();
            w.show();
            w.dtpStartDate->setDate(QDate(2024, 4, 1));
            w.txtSearch->setText("12-345");
            w.cmbSearch->setCurrentIndex(2);
            w.cmdSearch->click();
            EXPECT_EQ(column(w.grdAccountList, 0), k.listed);
            EXPECT_EQ(w.lblTotal->text(), k.total);
            w.close();
        } else {
            auto& w = frmPatientAccount::instance();
            w.setHospNum(QString());
            w.show();
            w.dtpStartDate->setDate(QDate(2024, 4, 1));
            w.txtSearch->setText("H1");
            w.cmdSearch->click();
            EXPECT_EQ(column(w.grdAccountList, 0), k.listed);
            EXPECT_EQ(w.lblTotal->text(), k.total);
            w.close();
        }
        EXPECT_TRUE(r.allAnswered());
    }
}

}  // namespace
