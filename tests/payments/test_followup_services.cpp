// The out-patient service dates of a claim's doctors, the benefit list of the computation windows
// and the member's account as the Form 1 window reads it.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <functional>

#include <QtTest/QTest>

#include "PaymentsFixture.h"
#include "ReceiptClerk.h"
#include "computation/procedures.h"
#include "payments/frmBenefitList.h"
#include "payments/frmDoctorServices.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AdmissionLookups.h"
#include "shared/MemberLookups.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using payments::followup::frmBenefitList;
using payments::followup::frmDoctorServices;
using payments_test::PaymentsFixture;
using testing_support::ScriptedResponder;

namespace {

// Out-patient claim "OP1" of O'BRIEN, stored with Dr. SANTOS (D1) and Dr. REYES (D2); D1 is in its
// computed fees, D2 is not. D1 has two stored dates.
class DoctorServices : public PaymentsFixture, public testing::Test {
  protected:
    ui::EntryGrid caller;
    DoctorServices() {
        db().executeScript(R"(
            INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, MiddleName) VALUES
              ('D1', 'SANTOS', 'JOSE', 'M'), ('D2', 'REYES', 'ANA', '');
            INSERT INTO Medicare.tbMedActualDoctor (IdNum, DoctorID, ActualPF) VALUES ('OP1', 'D1', 500);
            INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType) VALUES ('OP1', 'D1', 'P'), ('OP1', 'D2', 'P');
            INSERT INTO Medicare.tbMedicOutDischarges (IDNum, DocID, OrderNum, DateDischarges, GroupNum) VALUES
              ('OP1', 'D1', 1, '2024-03-01 00:00:00', 2), ('OP1', 'D1', 2, '2024-03-04 00:00:00', 2);
        )");
        caller.setCols(8);
        caller.setRows(17);
        // The dates below are of the spring of 2024: today is after them.
        db().setClock([] { return QDateTime(QDate(2024, 3, 20), QTime(9, 0)); });
    }
    // The caller's doctors grid with codes in the given rows (1 to 16).
    void doctorsAt(const std::map<int, QString>& codes) {
        for (int r = 1; r < caller.Rows(); ++r) caller.setTextMatrix(r, 1, QString());
        for (const auto& [row, code] : codes) caller.setTextMatrix(row, 1, code);
    }
    frmDoctorServices& open() {
        auto& w = frmDoctorServices::instance();
        w.setIdNum("OP1");
        w.setGrdDoctors(&caller);
        w.show();
        return w;
    }
    QStringList stored(const QString& doctor) {
        const db::Recordset rs = db().query(
            "SELECT OrderNum || ' ' || DateDischarges || ' ' || GroupNum FROM Medicare.tbMedicOutDischarges "
            "WHERE IDNum = 'OP1' AND DocID = ? ORDER BY OrderNum",
            {doctor});
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) out << rs.at(r, 0).toText();
        return out;
    }
    static QStringList dates(QTableWidget* g) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) out << (g->item(r, 1) ? g->item(r, 1)->text() : QString());
        return out;
    }
    static void type(QLineEdit* box, const QString& text) {
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, text);
    }
};

TEST_F(DoctorServices, TabsFollowTheCallersFirstTenRowsWithStoredDatesAndNames) {
    doctorsAt({{2, "D2"}, {5, "D1"}, {11, "D9"}});  // row 11 never reaches the window
    auto& w = open();
    EXPECT_EQ(w.tabDoctor(0), "D2");
    EXPECT_EQ(w.tabDoctor(1), "D1");
    EXPECT_TRUE(w.SSTab->isTabVisible(1));
    EXPECT_FALSE(w.SSTab->isTabVisible(2));
    EXPECT_EQ(w.lblDrName[0]->text(), "");  // not in the computed fees
    EXPECT_EQ(w.lblDrName[1]->text(), "SANTOS, JOSE M");
    EXPECT_EQ(dates(w.grdDoctor[0]), QStringList{""});
    EXPECT_EQ(dates(w.grdDoctor[1]), (QStringList{"03/01/2024", "03/04/2024"}));
    EXPECT_EQ(w.cmbPatientType->currentText(), "CHEMOTHERAPY");
    EXPECT_TRUE(w.pic1->isVisibleTo(&w));
    EXPECT_FALSE(w.lblLeftOut->isVisibleTo(&w));
    w.reject();

    // Ten doctors: nine tabs, no banner, the tenth named as left out.
    std::map<int, QString> ten;
    for (int r = 1; r <= 10; ++r) ten[r] = QStringLiteral("X%1").arg(r);
    doctorsAt(ten);
    open();
    EXPECT_TRUE(w.SSTab->isTabVisible(8));
    EXPECT_FALSE(w.pic1->isVisibleTo(&w));
    EXPECT_TRUE(w.lblLeftOut->isVisibleTo(&w));
    EXPECT_TRUE(w.lblLeftOut->text().contains("X10"));
    testing_support::saveScreenshot(w, QStringLiteral("frmDoctorServices-ten"));
    w.reject();

    // No doctor: "Doctor 1" alone, and Save sends nothing.
    doctorsAt({});
    open();
    EXPECT_TRUE(w.SSTab->isTabVisible(0));
    EXPECT_FALSE(w.SSTab->isTabVisible(1));
    w.cmdSave->click();
    EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.tbMedicOutDischarges").at(0, 0).toInt(), 2);
}

TEST_F(DoctorServices, SaveChecksEveryDateThenReplacesTheDoctorsDatesInOneGo) {
    doctorsAt({{1, "D1"}, {2, "D2"}});
    auto& w = open();
    // D2: type a date, Enter for the next row, a date that is no date.
    w.SSTab->setCurrentIndex(1);
    w.grdDoctor[1]->setCurrentCell(0, 1);
    ASSERT_TRUE(w.txtDate[1]->isVisible());
    type(w.txtDate[1], "03/02/2024");
    QTest::keyClick(w.txtDate[1], Qt::Key_Return);
    EXPECT_EQ(w.grdDoctor[1]->rowCount(), 2);
    EXPECT_EQ(w.grdDoctor[1]->currentRow(), 1);
    type(w.txtDate[1], "02/30/2024");
    w.cmbPatientType->setCurrentIndex(0);
    ScriptedResponder r;
    r.expectMessage("Doctor 2, row 2: \"02/30/2024\" is not a date");
    w.cmdSave->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(stored("D2").isEmpty());
    EXPECT_EQ(stored("D1").size(), 2);

    // Mended: D1's first date emptied and the row left by arrow; the list saved renumbered from 1.
    type(w.txtDate[1], "03/09/2024");
    w.SSTab->setCurrentIndex(0);
    w.grdDoctor[0]->setCurrentCell(0, 1);
    type(w.txtDate[0], "");
    QTest::keyClick(w.txtDate[0], Qt::Key_Down);
    EXPECT_EQ(dates(w.grdDoctor[0]), QStringList{"03/04/2024"});
    testing_support::saveScreenshot(w, QStringLiteral("frmDoctorServices"));
    w.cmdSave->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(stored("D1"), QStringList{"1 2024-03-04 00:00:00 1"});
    EXPECT_EQ(stored("D2"), (QStringList{"1 2024-03-02 00:00:00 1", "2 2024-03-09 00:00:00 1"}));
    // The claim form reads the first and the last date.
    EXPECT_TRUE(shared::GetFirstOutDischargeDate("OP1").startsWith("3/2/2024"));
    EXPECT_TRUE(shared::GetLastOutDischargeDate("OP1").startsWith("3/9/2024"));
}

TEST_F(DoctorServices, DeleteRemovesTheStoredDateAndTheOnesBelowMoveUp) {
    db().execute(
        "INSERT INTO Medicare.tbMedicOutDischarges (IDNum, DocID, OrderNum, DateDischarges, GroupNum) "
        "VALUES ('OP1', 'D1', 3, '2024-03-08 00:00:00', 2)");
    doctorsAt({{1, "D1"}});
    auto& w = open();
    w.grdDoctor[0]->setCurrentCell(1, 1);
    w.cmdDelete[0]->click();
    EXPECT_EQ(dates(w.grdDoctor[0]), (QStringList{"03/01/2024", "03/08/2024"}));
    EXPECT_FALSE(w.txtDate[0]->isVisible());
    EXPECT_EQ(stored("D1"), (QStringList{"1 2024-03-01 00:00:00 2", "2 2024-03-08 00:00:00 2"}));
    // The last row is emptied, never removed.
    w.grdDoctor[0]->setCurrentCell(0, 1);
    w.cmdDelete[0]->click();
    w.grdDoctor[0]->setCurrentCell(0, 1);
    w.cmdDelete[0]->click();
    EXPECT_EQ(dates(w.grdDoctor[0]), QStringList{""});
    EXPECT_TRUE(stored("D1").isEmpty());
    w.reject();

    // A refused validation deletes nothing.
    db().execute(
        "INSERT INTO Medicare.tbMedicOutDischarges (IDNum, DocID, OrderNum, DateDischarges, GroupNum) "
        "VALUES ('OP1', 'D1', 1, '2024-03-01 00:00:00', 1)");
    context().settings.isAllowUserVerification = true;
    open();
    ScriptedResponder r;
    payments_test::supervisorValidation(r, false);
    w.cmdDelete[0]->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(stored("D1").size(), 1);
    w.reject();
}

// Delete removes the stored date the row shows, wherever rows above it went: after a date above it
// was emptied and left with an arrow key, and on older data whose positions leave a gap. What the
// window then shows is what is stored, and the claim form reads it.
TEST_F(DoctorServices, DeleteRemovesTheDateTheRowShows) {
    struct Case {
        const char* name;
        const char* third;     // D1's third stored row, "position date"
        bool emptyFirst;       // the first date emptied and left with the Down key first
        int deleteRow;         // the row picked for Delete, as the window then shows it
        QStringList shown;     // the window after Delete
        QStringList kept;      // stored after Delete
    };
    const Case cases[] = {
        {"after an emptied row", "3 2024-03-08", true, 1, {"03/04/2024"},
         {"1 2024-03-01 00:00:00 2", "2 2024-03-04 00:00:00 2"}},
        {"over a gap", "5 2024-03-08", false, 2, {"03/01/2024", "03/04/2024"},
         {"1 2024-03-01 00:00:00 2", "2 2024-03-04 00:00:00 2"}},
        {"above a gap", "5 2024-03-08", false, 1, {"03/01/2024", "03/08/2024"},
         {"1 2024-03-01 00:00:00 2", "4 2024-03-08 00:00:00 2"}},
    };
    doctorsAt({{1, "D1"}});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QStringList third = QString::fromLatin1(k.third).split(' ');
        db().execute("DELETE FROM Medicare.tbMedicOutDischarges");
        db().execute(
            "INSERT INTO Medicare.tbMedicOutDischarges (IDNum, DocID, OrderNum, DateDischarges, GroupNum) VALUES "
            "('OP1', 'D1', 1, '2024-03-01 00:00:00', 2), ('OP1', 'D1', 2, '2024-03-04 00:00:00', 2), "
            "('OP1', 'D1', ?, ? || ' 00:00:00', 2)",
            {third.at(0).toInt(), third.at(1)});
        auto& w = open();
        if (k.emptyFirst) {
            w.grdDoctor[0]->setCurrentCell(0, 1);
            type(w.txtDate[0], "");
            QTest::keyClick(w.txtDate[0], Qt::Key_Down);
        }
        w.grdDoctor[0]->setCurrentCell(k.deleteRow, 1);
        w.cmdDelete[0]->click();
        EXPECT_EQ(dates(w.grdDoctor[0]), k.shown);
        EXPECT_EQ(stored("D1"), k.kept);
        // Saved as shown: the stored dates are the window's, and the claim form prints them.
        w.cmdSave->click();
        EXPECT_EQ(stored("D1").size(), k.shown.size());
        EXPECT_TRUE(shared::GetLastOutDischargeDate("OP1").startsWith(
            QDate::fromString(k.shown.last(), "MM/dd/yyyy").toString("M/d/yyyy")));
    }
}

// A doctor typed on two rows of the entry grid is one doctor with one tab: a date typed there is
// saved, not dropped by a second tab's list.
TEST_F(DoctorServices, ADoctorOnTwoRowsHasOneTab) {
    doctorsAt({{1, "D1"}, {2, "D2"}, {3, " d1 "}});
    auto& w = open();
    EXPECT_EQ(w.tabDoctor(0), "D1");
    EXPECT_EQ(w.tabDoctor(1), "D2");
    EXPECT_FALSE(w.SSTab->isTabVisible(2));
    w.grdDoctor[0]->setCurrentCell(1, 1);
    QTest::keyClick(w.txtDate[0], Qt::Key_Return);
    type(w.txtDate[0], "03/10/2024");
    w.cmdSave->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(stored("D1"), (QStringList{"1 2024-03-01 00:00:00 2", "2 2024-03-04 00:00:00 2",
                                         "3 2024-03-10 00:00:00 2"}));
}

TEST_F(DoctorServices, EnterStopsAtTheFortiethDate) {
    doctorsAt({{1, "D2"}});
    auto& w = open();
    w.grdDoctor[0]->setCurrentCell(0, 1);
    for (int i = 0; i < 45; ++i) {
        type(w.txtDate[0], QDate(2024, 1, 1).addDays(i).toString("MM/dd/yyyy"));
        QTest::keyClick(w.txtDate[0], Qt::Key_Return);
    }
    EXPECT_EQ(w.grdDoctor[0]->rowCount(), 40);
    w.cmdSave->click();
    EXPECT_EQ(stored("D2").size(), 40);
}

TEST_F(DoctorServices, AStoredPositionIsReplacedNotDoubled) {
    for (int i = 0; i < 2; ++i)
        db().call("Medicare..Medic_SaveOPServices", {"OP1", "03/15/2024", 1, "D1", 3});
    EXPECT_EQ(stored("D1"), (QStringList{"1 2024-03-15 00:00:00 3", "2 2024-03-04 00:00:00 2"}));
    EXPECT_THROW(db().call("Medicare..Medic_SaveOPServices", {"OP1", "abc", 3, "D1", 1}), db::DbError);
}

// A day outside the visit is no service date: one not yet come, or before the visit began (Form II
// would print it as the first out-patient day). Typed in the window, the save names it and stores
// nothing; sent to the stored procedure by any other caller, it is refused as well.
TEST_F(DoctorServices, ADateOutsideTheVisitIsRefusedWithWordsAndNothingIsStored) {
    db().execute("INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate) VALUES ('OP1', 'H1', "
                 "'2024-03-01 10:30:00')");
    const struct {
        const char* typed;
        const char* said;
    } rows[] = {{"03/21/2024", "Doctor 1, row 4: 03/21/2024 is after today (03/20/2024). Nothing was saved."},
                {"02/29/2024", "Doctor 1, row 4: 02/29/2024 is before the admission (03/01/2024). Nothing was saved."}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        doctorsAt({{1, "D1"}});
        auto& w = open();
        w.grdDoctor[0]->setCurrentCell(1, 1);
        QTest::keyClick(w.txtDate[0], Qt::Key_Return);  // a row below the stored dates
        type(w.txtDate[0], "03/20/2024");               // today
        QTest::keyClick(w.txtDate[0], Qt::Key_Return);
        type(w.txtDate[0], row.typed);
        ScriptedResponder r;
        r.expectMessage(row.said);
        w.cmdSave->click();
        EXPECT_TRUE(r.allAnswered());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(stored("D1"), (QStringList{"1 2024-03-01 00:00:00 2", "2 2024-03-04 00:00:00 2"}));
        EXPECT_THROW(db().call("Medicare..Medic_SaveOPServices", {"OP1", row.typed, 5, "D1", 2}), db::DbError);
        EXPECT_EQ(stored("D1").size(), 2);
        w.close();
    }
    // Mended to a day of the visit (the day it began too), the list is saved.
    auto& w = open();
    w.grdDoctor[0]->setCurrentCell(1, 1);
    QTest::keyClick(w.txtDate[0], Qt::Key_Return);
    type(w.txtDate[0], "03/20/2024");
    QTest::keyClick(w.txtDate[0], Qt::Key_Return);
    type(w.txtDate[0], "03/01/2024");
    w.cmdSave->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(stored("D1").size(), 4);
}

// O'BRIEN (H1) is a dependent of member 12-345, confined this year (2024) in 1001 (4 days) and 1002
// (10 days, case rates A01 and B02) besides the claim in hand 1003; her brother (H2) 30 days in
// 2001, claimed under the member's number; the member himself (H3) 5 days in 3001.
class BenefitList : public PaymentsFixture, public testing::Test {
  protected:
    BenefitList() {
        computation::registerProcedures(db().procedures());
        db().setClock([] { return QDateTime(QDate(2024, 6, 1), QTime(9, 0)); });
        db().executeScript(R"(
            INSERT INTO Medicare.tbAdmPHICTable (PHICCode, PHICDescription, Member) VALUES ('M', 'MEMBER', 1), ('D', 'DEPENDENT', 0);
            UPDATE Patient_Data.tbPatient SET MedicareType = 'D';
            INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('H2', 'O''BRIEN', 'LUIS'), ('H3', 'DELA CRUZ', 'JUAN');
            INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, MedicareType) VALUES
              ('1002', 'H1', '2024-04-01 08:00:00', '2024-04-11 10:00:00', 'D'),
              ('1003', 'H1', '2024-05-20 08:00:00', NULL, 'D'),
              ('0999', 'H1', '2023-05-20 08:00:00', '2023-06-20 08:00:00', 'D'),
              ('2001', 'H2', '2024-02-01 08:00:00', '2024-03-02 08:00:00', 'D'),
              ('3001', 'H3', '2024-02-01 08:00:00', '2024-02-06 08:00:00', 'M');
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberNumber, FirstICDRVS, SecondICDRVS) VALUES
              ('1002', 'H1', '12-345', 'E11.9', 'I10'), ('1003', 'H1', '12-345', '', ''), ('0999', 'H1', '12-345', '', ''),
              ('2001', 'H2', '12-345', '', ''), ('3001', 'H3', '12-345', '', '');
        )");
    }
    static QStringList column(QTableWidget* g, int c) {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r) out << (g->item(r, c) ? g->item(r, c)->text() : QString());
        return out;
    }
    frmBenefitList& open(const QString& idNum, const QString& hospNum) {
        auto& w = frmBenefitList::instance();
        w.setIdNum(idNum);
        w.setHospNum(hospNum);
        w.setMemberNum("12-345");
        w.show();
        return w;
    }
};

TEST_F(BenefitList, ADependentSeesHerOwnAndTheOtherDependentsConfinementsOfTheYear) {
    db().executeScript(R"(
        INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, Status, isACR) VALUES
          (2, 'TYPHOID', 9000, 2700, 1, 1), (3, 'PNEUMONIA', 15000, 4500, 1, 1);
        INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, PackageID) VALUES
          ('A01.0', 'TYPHOID FEVER', 2), ('E11.9', 'DIABETES', 9), ('J18.9', 'PNEUMONIA', 3);
        INSERT INTO Medicare.tbMedActual (IDNum, PackageID, FirstICDRVS, PackageIDSecondary, SecondICDRVS)
          VALUES ('1002', 2, 'A01.0', 3, 'J18.9');
    )");
    auto& w = open("1003", "H1");
    EXPECT_EQ(w.windowTitle(), "List of Previous Confinements (THE PATIENT IS DEPENDENT)");
    EXPECT_TRUE(w.fraOther->isVisibleTo(&w));
    EXPECT_EQ(column(w.grdBenefits, 1), (QStringList{"1002", "1001"}));  // not the claim in hand, nor 2023
    EXPECT_EQ(column(w.grdBenefits, 7), (QStringList{"10", "4"}));
    // The case rates the confinement's claim asked for, by the codes its computation chose them by,
    // not the codes its entry holds.
    EXPECT_EQ(w.txtFirstCR->text(), "A01.0");
    EXPECT_EQ(w.txtSecondCR->text(), "J18.9");
    EXPECT_EQ(w.txtConsumed->text(), "14");
    EXPECT_EQ(w.txtAvailable->text(), "31");
    EXPECT_EQ(column(w.grdOtherBenefits, 1), QStringList{"2001"});  // not the member's own
    EXPECT_EQ(w.txtOtherConsumed->text(), "30");
    EXPECT_EQ(w.txtOtherAvailable->text(), "15");
    testing_support::saveScreenshot(w, QStringLiteral("frmBenefitList"));
    w.grdBenefits->setCurrentCell(1, 1);
    emit w.grdBenefits->cellClicked(1, 1);
    EXPECT_EQ(w.txtFirstCR->text(), "");  // 1001 has no case rate
    w.cmdClose->click();

    // The member sees his own side only; with nothing claimed, the whole allowance.
    open("3001", "H3");
    EXPECT_EQ(w.windowTitle(), "List of Previous Confinements (THE PATIENT IS MEMBER)");
    EXPECT_FALSE(w.fraOther->isVisibleTo(&w));
    EXPECT_EQ(column(w.grdBenefits, 1), QStringList{""});
    EXPECT_EQ(w.txtConsumed->text(), "0");
    EXPECT_EQ(w.txtAvailable->text(), "45");
    w.cmdClose->click();
}

// Every reader of the year's days counts the days of the allowance the claim in hand draws on: an
// OWWA claim's days are OWWA's, every other claim's the insurer's own; and a purged claim's stay
// stays used, for the insurer was asked for it. One table: the readers, each claim in hand.
TEST_F(BenefitList, EveryReaderCountsTheAllowanceTheClaimDrawsOnAndAPurgedStayStaysUsed) {
    db().executeScript(R"(
        INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, MedicareType) VALUES
          ('1004', 'H1', '2024-05-01 08:00:00', '2024-05-11 08:00:00', 'D'),
          ('1005', 'H1', '2024-05-12 08:00:00', '2024-05-15 08:00:00', 'D');
        INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberNumber, MemberType) VALUES
          ('1004', 'H1', '12-345', '3'), ('1005', 'H1', '12-345', '3');
    )");
    struct Reader {
        const char* name;
        std::function<QString(const QString&)> consumed;
    };
    const std::vector<Reader> readers = {
        {"benefit list",
         [this](const QString& idNum) {
             auto& w = open(idNum, "H1");
             const QString shown = w.txtConsumed->text();
             EXPECT_EQ(shown.toInt() + w.txtAvailable->text().toInt(), 45);
             w.cmdClose->click();
             return shown;
         }},
        // What the case-rate window shows as Consumed and checks its limit by.
        {"case-rate window",
         [](const QString& idNum) {
             return shared::GetConsumedDays("H1", shared::IsPHICMemberPatient(idNum), idNum);
         }},
        // The year's count the other computations check their limits by.
        {"computation's count", [](const QString& idNum) {
             const bool owwa = idNum == "1004" || idNum == "1005";
             return QString::number(shared::GetConfinementDaysUsed("H1", QString(), owwa, idNum));
         }}};
    const struct {
        const char* idNum;
        QStringList rows;  // what the benefit list lists
        int consumed;
    } claims[] = {{"1003", {"1002", "1001"}, 14}, {"1004", {"1005"}, 3}, {"1005", {"1004"}, 10}};
    const auto everyReaderShows = [&] {
        for (const auto& claim : claims) {
            for (const Reader& reader : readers) {
                SCOPED_TRACE(std::string(claim.idNum) + " " + reader.name);
                EXPECT_EQ(reader.consumed(claim.idNum), QString::number(claim.consumed));
            }
            auto& w = open(claim.idNum, "H1");
            EXPECT_EQ(column(w.grdBenefits, 1), claim.rows) << claim.idNum;
            w.cmdClose->click();
        }
    };
    everyReaderShows();

    // 1001 fully paid, then purged in the purging window: its four days stay used everywhere.
    db().execute("INSERT INTO Medicare.tbMedPayment (IDNum, Amount, ORNumber) VALUES ('1001', 2400, 'OR9')");
    ASSERT_TRUE(receipt_test::purgeInWindow("1001"));
    everyReaderShows();
    // The patient's account counts the stay in hand too, against the insurer's own allowance: twelve
    // days so far.
    EXPECT_EQ(shared::GetConfinementDaysUsed("H1", QString(), false), 14 + 12);
}

TEST_F(BenefitList, TheComputationWindowsKeepTheirSevenColumnsWithoutTheMemberFlag) {
    db().execute("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard) VALUES ('1002', 100)");
    const db::Recordset two = db().call("Medicare..Medic_GetBenefitsList", {"H1", "1003"});
    EXPECT_EQ(two.columnCount(), 7);
    const db::Recordset three = db().call("Medicare..Medic_GetBenefitsList", {"H1", "1003", "False"});
    EXPECT_EQ(three.columnCount(), 8);
    EXPECT_EQ(three.at(0, 0).toText(), "H1");
    EXPECT_EQ(three.at(0, "Room").toText(), "100.00");
}

TEST_F(BenefitList, TheMembersAccountWithoutAStartDateHasTheFormOnesNineColumns) {
    const db::Recordset all = db().call("Medicare..Medic_GetMemberAccount", {"12-345"});
    EXPECT_EQ(all.columnCount(), 9);
    // In the order of admission, the admission's date where the claim keeps none.
    QStringList order;
    for (int r = 0; r < all.recordCount(); ++r) order << all.at(r, 0).toText();
    EXPECT_EQ(order, QStringList({"0999", "2001", "3001", "1001", "1002", "1003"}));
    EXPECT_EQ(all.at(order.indexOf("1001"), 1).toText(), "O'BRIEN, ANA REYES");
    const db::Recordset from = db().call("Medicare..Medic_GetMemberAccount", {"12-345", "01/01/2024"});
    EXPECT_EQ(from.columnCount(), 11);
    EXPECT_EQ(from.recordCount(), 5);  // all but 0999, admitted in 2023
}

}  // namespace

namespace {

// The in-patient computation window's list of previous confinements (Medic_GetBenefitsList with
// the hospital number and the claim) beside the year's count: a paid claim purged stays counted
// and stays listed, each stay with the days the count reads.
TEST_F(BenefitList, TheComputationWindowsListKeepsAPurgedStayAsTheCountDoes) {
    const auto listed = [this] {
        const db::Recordset rs = db().call("Medicare..Medic_GetBenefitsList", {"H1", "1003"});
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out << rs.at(r, 0).toText() + u' ' + rs.at(r, rs.columnCount() - 1).toText();
        return out;
    };
    // The benefit list's own rows beside it, and the count.
    const QStringList before = listed();
    const short counted = shared::GetConfinementDaysUsed("H1", QString(), false, "1003");
    db().execute("INSERT INTO Medicare.tbMedPayment (IDNum, Amount, ORNumber) VALUES ('1001', 2400, 'OR9')");
    ASSERT_TRUE(receipt_test::purgeInWindow("1001"));
    EXPECT_EQ(shared::GetConfinementDaysUsed("H1", QString(), false, "1003"), counted);
    EXPECT_EQ(listed(), before) << "before purge: " << before.join(", ").toStdString();
}

}  // namespace

namespace {

// The entry window hands the services window its grid as typed, before its save. The clerk typed
// Dr. REYES (D2) over Dr. SANTOS (D1), opened Services, typed 03/10 for D2 and pressed Save, then
// closed the entry window without saving it: D1 stays the claim's doctor. A date stored for D2
// would print on the claim form with no tab showing it: the save is refused with words.
TEST_F(DoctorServices, ADateForADoctorTheEntryNeverSavedIsRefused) {
    db().execute("DELETE FROM Medicare.tbMedDoctors WHERE IDNum = 'OP1' AND DocCode = 'D2'");
    doctorsAt({{1, "D2"}});  // the entry grid as typed, not saved
    auto& w = open();
    w.grdDoctor[0]->setCurrentCell(0, 1);
    type(w.txtDate[0], "03/10/2024");
    ScriptedResponder r;
    r.expectMessage("Save the claim with this doctor first", ui::Answer::Ok);
    w.cmdSave->click();
    const bool saved = !w.isVisible();
    EXPECT_FALSE(saved);
    // The entry window closed unsaved: the claim's doctors are as stored, D1.
    doctorsAt({{1, "D1"}});
    open();
    QStringList shown;
    for (int k = 0; k < 9; ++k)
        if (w.SSTab->isTabVisible(k))
            for (const QString& d : dates(w.grdDoctor[k]))
                if (!d.isEmpty()) shown << d;
    w.reject();
    const QString last = shared::GetLastOutDischargeDate("OP1");
    EXPECT_TRUE(last.startsWith("3/4/2024")) << last.toStdString();
    EXPECT_TRUE(!saved || shown.contains("03/10/2024"))
        << "saved: " << saved << "; the claim form's last date " << last.toStdString() << "; the window shows "
        << shown.join(", ").toStdString();
    // Any other writer of service dates meets the same refusal.
    EXPECT_THROW(db().call("Medicare..Medic_SaveOPServices", {"OP1", "03/10/2024", 1, "D2", 1}), db::DbError);
    EXPECT_EQ(stored("D2"), QStringList{});
}

}  // namespace
