#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QHash>
#include <QPushButton>
#include <QRegularExpression>

#include <QtTest/QTest>

#include "platform/db/DbError.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/ShownRows.h"
#include "platform/ui/EntryGrid.h"
#include "reports/dialogs/ReportRequest.h"
#include "reports/mandatory/MandatoryRules.h"
#include "reports/mandatory/frmMandatory.h"
#include "reports/mandatory/frmStatistics.h"
#include "reports/mandatory/procedures_mandatory.h"
#include "reportviewer/frmView.h"
#include "support/ClerkReach.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using testing_support::ScriptedResponder;
using testing_support::SignedIn;
using testing_support::typeIntoEditableCell;

namespace {

struct MandatoryTest : ::testing::Test {
    SignedIn s;
    ScriptedResponder r;
    QStringList requested;
    const QDate day = QDate::currentDate();

    // Procedures a test puts in the place of the program's, by name.
    QHash<QString, db::ProcedureRegistry::Procedure> replaced;

    void SetUp() override {
        db::ProcedureRegistry program;
        reports::registerMandatoryProcedures(program);
        for (const char* name :
             {"Medic_GetCausesOfConfinement", "Medic_GetSurgicalOutput", "Medic_GetMortalityCensus",
              "Medic_GetMandatoryReportData", "Medic_SaveMandatoryData", "Medic_NewBornMandatory"}) {
            const QString qualified = QStringLiteral("Medicare.") + name;
            s.db().procedures().add(qualified, [this, qualified, own = *program.find(qualified)](
                                                   db::Connection& c, const db::Params& args) {
                const auto it = replaced.constFind(qualified);
                return it != replaced.cend() ? (*it)(c, args) : own(c, args);
            });
        }
        reports::reportRequestHook() = [this](reportviewer::ReportWindow& view) {
            requested << view.objectName();
        };
        // Today's discharges: two members' claims and one other patient with pneumonia, one
        // member with an operation, one death; a newborn admitted on its birthday.
        const QString today = day.toString(Qt::ISODate);
        s.db().execute(
            "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, BirthDate) VALUES "
            "('H1', 'A', '1970-01-01'), ('H2', 'B', '1980-01-01'), ('H3', 'C', ?)",
            {today});
        s.db().execute(
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, Condition) VALUES "
            "('1', 'H1', ?1, ?1 || ' 10:00:00', '4'), ('2', 'H2', ?1, ?1 || ' 11:00:00', NULL), "
            "('3', 'H1', ?1, ?1 || ' 12:00:00', NULL), ('4', 'H3', ?1, NULL, NULL)",
            {today});
        s.db().execute(
            "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('1', 'H1'), ('3', 'H1'), ('4', "
            "'H3')");
        s.db().execute(
            "INSERT INTO Patient_Data.tbPatientICD (IDNum, Seq, Description) VALUES "
            "('1', 1, 'Pneumonia'), ('2', 1, 'PNEUMONIA'), ('3', 1, 'CROHN''S DISEASE'), ('3', 2, 'X')");
        s.db().execute(
            "INSERT INTO Patient_Data.tbPatientProcedure (IDNum, Seq, Description) VALUES "
            "('3', 1, 'APPENDECTOMY')");
    }
    void TearDown() override { reports::reportRequestHook() = nullptr; }
    QString cell(reports::frmMandatory& w, const char* grid, int row, int col) {
        return w.grid(grid)->TextMatrix(row, col);
    }
    QString cell2(reports::frmStatistics& w, const char* grid, int row, int col) {
        return w.grid(grid)->TextMatrix(row, col);
    }
    long long savedRows() {
        return s.db().query("SELECT count(*) FROM Medicare.tbMedStatisticsReport").at(0, 0).toInt64();
    }
};

}  // namespace

TEST(MandatoryRules, CountsDescriptionsAndWidths) {
    for (auto [text, count] : {std::pair{"12 cases", 12LL},
                               {"  7", 7LL},
                               {"cases", 0LL},
                               {"", 0LL},
                               {"99999999999", 99999999999LL},
                               {"3.9", 3LL}})
        EXPECT_EQ(reports::leadingCount(text), count) << text;
    EXPECT_EQ(reports::storedDescription("PATIENT'S REQUEST"), "PATIENT`S REQUEST");
    EXPECT_EQ(reports::shownDescription("PATIENT`S REQUEST"), "PATIENT'S REQUEST");
    // A sixth of what the number column leaves, halves to even.
    EXPECT_EQ(reports::mandatoryCountWidth(7400), 1150);
    EXPECT_EQ(reports::mandatoryCountWidth(7403), 1150);
    EXPECT_EQ(reports::mandatoryCountWidth(7409), 1152);
    EXPECT_EQ(reports::countText(0, true), "");
    EXPECT_EQ(reports::countText(0, false), "0");
}

TEST_F(MandatoryTest, OpensOnTodayWithTheHospitalsFigures) {
    reports::frmMandatory w;
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), "MANDATORY REPORT");
    EXPECT_EQ(w.dpStart->date(), day);
    EXPECT_TRUE(w.chkNewFormat->isChecked());
    // Causes by total, then name; members' claims apart from the others.
    EXPECT_EQ(cell(w, "geConfinement", 1, 1), "PNEUMONIA");
    EXPECT_EQ(cell(w, "geConfinement", 1, 2), "1");
    EXPECT_EQ(cell(w, "geConfinement", 1, 3), "1");
    EXPECT_EQ(cell(w, "geConfinement", 2, 1), "CROHN'S DISEASE");
    EXPECT_EQ(cell(w, "geConfinement", 2, 3), "0");
    EXPECT_EQ(cell(w, "geConfinement", 3, 1), "");
    EXPECT_EQ(cell(w, "geConfinement", 10, 0), "10");
    EXPECT_EQ(cell(w, "geConfinement", 11, 0), "");
    EXPECT_EQ(cell(w, "geSurgical", 1, 1), "APPENDECTOMY");
    EXPECT_EQ(cell(w, "geMortality", 1, 1), "PNEUMONIA");
    EXPECT_EQ(cell(w, "geMortality", 1, 2), "1");
    EXPECT_EQ(cell(w, "geSterilization", 2, 1), "VASECTOMY");
    EXPECT_EQ(cell(w, "geNewborn", 1, 1), "Total # of Newborn");
    EXPECT_FALSE(w.grid("geNewborn")->isEditable(1, 1));
    EXPECT_TRUE(w.grid("geSterilization")->isEditable(1, 1));
    EXPECT_FALSE(w.grid("geConfinement")->isEditable(1, 0));
    // Widths as the screen's pixels hold them.
    EXPECT_NEAR(w.grid("geSurgical")->ColWidth(2), 1150, 15);
    EXPECT_NEAR(w.grid("geSurgical")->ColWidth(1), 4600, 15);
    EXPECT_NEAR(w.grid("geConfinement")->ColWidth(1), 5000, 15);
    w.resize(1100, 820);
    testing_support::saveScreenshot(w, "frmMandatory");
}

TEST_F(MandatoryTest, AStartAfterTheEndIsRefused) {
    reports::frmMandatory w;
    w.Form_Load();
    EXPECT_TRUE(w.periodValid());
    w.dpStart->setDateTime(w.dpEndDate->dateTime().addDays(1));
    r.expectMessage("Beginning date is greater than ending date.", ui::Answer::Ok, "PLEASE CHECK");
    EXPECT_FALSE(w.periodValid());
}

TEST_F(MandatoryTest, APrintSavesTheGridsAsThePeriodsRecordFirst) {
    reports::frmMandatory w;
    w.Form_Load();
    w.dpStart->setDate(QDate(2024, 3, 1));
    w.dpEndDate->setDate(QDate(2024, 3, 31));
    w.cmdSearch->click();
    w.grid("geCeasarian")->setTextMatrix(1, 1, "PATIENT'S REQUEST");
    w.grid("geCeasarian")->setTextMatrix(1, 2, "12 cases");
    w.grid("geCeasarian")->setTextMatrix(1, 3, "many");
    w.grid("geNewborn")->setTextMatrix(1, 2, "5");
    w.cmdFront->click();
    EXPECT_EQ(requested, QStringList{"frmView"});
    auto& view = reportviewer::frmView::instance();
    EXPECT_EQ(view.WhatReport(), 14);
    EXPECT_EQ(view.StartDate(), "2024/03/01");
    EXPECT_EQ(view.EndDate(), "03/31/2024");
    EXPECT_EQ(view.Month(), "03/31/2024");
    EXPECT_EQ(view.ReportOption(), 1);
    EXPECT_EQ(savedRows(), 39);
    const db::Recordset e = s.db().query(
        "SELECT Description, NHIP, NONNHIP FROM Medicare.tbMedStatisticsReport WHERE TransType = 'E' AND "
        "RowNumber = 1 "
        "AND StartDate = '2024-03-01' AND EndDate = '2024-03-31'");
    ASSERT_EQ(e.recordCount(), 1);
    EXPECT_EQ(e.at(0, 0).toText(), "PATIENT`S REQUEST");
    EXPECT_EQ(e.at(0, 1).toInt64(), 12);
    EXPECT_EQ(e.at(0, 2).toInt64(), 0);
    // A second print replaces the record; another period keeps its own.
    w.cmdBack->click();
    EXPECT_EQ(savedRows(), 39);
    EXPECT_EQ(view.WhatReport(), 15);
    EXPECT_EQ(view.StartDate(), "03/01/2024");
    w.dpEndDate->setDate(QDate(2024, 3, 30));
    w.cmdSearch->click();
    w.cmdBack->click();
    EXPECT_EQ(savedRows(), 78);

    // Search finds the record: No shows it as saved, Yes reloads the hospital's figures.
    w.dpEndDate->setDate(QDate(2024, 3, 31));
    w.grid("geCeasarian")->setTextMatrix(1, 1, "");
    w.grid("geConfinement")->setTextMatrix(1, 1, "");
    r.expectMessage(
        "A previous record for Top 10 Procedures has already been generated for 03/01/2024 - 03/31/2024.",
        ui::Answer::No, "MESSAGE");
    w.cmdSearch->click();
    EXPECT_EQ(cell(w, "geCeasarian", 1, 1), "PATIENT'S REQUEST");
    EXPECT_EQ(cell(w, "geCeasarian", 1, 2), "12");
    EXPECT_EQ(cell(w, "geCeasarian", 1, 3), "");
    // The record holds March's own figures (none), not those of the period shown before it.
    EXPECT_EQ(cell(w, "geSurgical", 1, 1), "");
    EXPECT_EQ(cell(w, "geConfinement", 2, 1), "");
    r.expectMessage("Do you want to generate a new record?", ui::Answer::Yes, "MESSAGE");
    w.cmdSearch->click();
    EXPECT_EQ(cell(w, "geCeasarian", 1, 1), "PATIENT'S REQUEST");
    // The period's discharges are none: the hospital's figures empty.
    EXPECT_EQ(cell(w, "geSurgical", 1, 1), "");
}

TEST_F(MandatoryTest, AFailedSaveKeepsTheEarlierRecordAndPrintsNothing) {
    reports::frmMandatory w;
    w.Form_Load();
    w.cmdFront->click();
    ASSERT_EQ(savedRows(), 39);
    w.dpEndDate->setDate(day.addDays(1));
    w.cmdSearch->click();
    // The save of the new period's record fails at a row of the referrals: nothing of it is kept.
    db::ProcedureRegistry program;
    reports::registerMandatoryProcedures(program);
    replaced["Medicare.Medic_SaveMandatoryData"] = [save = *program.find("Medicare.Medic_SaveMandatoryData")](
                                                       db::Connection& c, const db::Params& args) {
        if (db::textArg(args, 2) == "G") throw db::DbError("disk full", {}, "Medic_SaveMandatoryData");
        return save(c, args);
    };
    w.grid("geCeasarian")->setTextMatrix(1, 1, "NEW TEXT");
    r.expectMessage("saving row 1 of section G");
    w.cmdFront->click();
    EXPECT_EQ(requested.size(), 1);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(savedRows(), 39);
    EXPECT_EQ(s.db()
                  .query("SELECT count(*) FROM Medicare.tbMedStatisticsReport WHERE Description = 'NEW TEXT'")
                  .at(0, 0)
                  .toInt64(),
              0);
}

// A print of a period the grids were not loaded for saves nothing over that period's record and
// prints nothing: the grids hold another period's figures.
TEST_F(MandatoryTest, APrintOfAPeriodNotLoadedStoresNothing) {
    reports::frmMandatory w;
    w.Form_Load();
    ASSERT_TRUE(typeIntoEditableCell(*w.grid("geReferrals"), 1, 1, "NO ICU BED"));
    w.cmdFront->click();
    ASSERT_EQ(savedRows(), 39);
    const auto record = [this] {
        return s.db()
            .query(
                "SELECT group_concat(TransType || RowNumber || ':' || ifnull(Description, '') || NHIP || "
                "NONNHIP, ' ') FROM (SELECT * FROM Medicare.tbMedStatisticsReport ORDER BY 1, 2, 3, 7)")
            .at(0, 0)
            .toText();
    };
    const QString before = record();
    w.dpStart->setDate(day.addDays(-1));
    w.cmdSearch->click();     // yesterday to today: never saved, loaded
    w.dpStart->setDate(day);  // today's period, not loaded
    ASSERT_TRUE(typeIntoEditableCell(*w.grid("geReferrals"), 1, 1, "OTHER"));
    r.expectMessage("not the period chosen", ui::Answer::Ok, "MESSAGE");
    w.cmdBack->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(requested.size(), 1);
    EXPECT_EQ(record(), before);
}

// Two windows on one period (two workstations, or two windows of one program): a print stores what
// its clerk changed and never goes over a row the other stored since the window read it.
TEST_F(MandatoryTest, APrintNeverGoesOverARowAnotherWindowStoredMeanwhile) {
    reports::frmMandatory first;
    first.Form_Load();
    reports::frmMandatory second;
    second.Form_Load();
    ASSERT_TRUE(typeIntoEditableCell(*second.grid("geReferrals"), 1, 1, "NO ICU BED"));
    ASSERT_TRUE(typeIntoEditableCell(*second.grid("geReferrals"), 1, 2, "3"));
    second.cmdFront->click();
    const auto referral = [this] {
        const db::Recordset rs = s.db().query(
            "SELECT Description || '/' || NHIP FROM Medicare.tbMedStatisticsReport WHERE TransType = 'G' AND "
            "RowNumber = 1");
        return rs.isEmpty() ? QString() : rs.at(0, 0).toText();
    };
    ASSERT_EQ(referral(), "NO ICU BED/3");
    // The first window's untouched print keeps the second's referral, and prints.
    first.cmdFront->click();
    EXPECT_EQ(referral(), "NO ICU BED/3");
    EXPECT_EQ(savedRows(), 39);
    EXPECT_EQ(requested.size(), 2);
    // Its own change of that row is refused with words, and nothing of its print is stored.
    ASSERT_TRUE(typeIntoEditableCell(*first.grid("geReferrals"), 1, 1, "NO DOCTOR"));
    ASSERT_TRUE(typeIntoEditableCell(*first.grid("geReferrals"), 2, 1, "TRANSFER"));
    r.expectMessage(
        db::shownRowChangedWords(QStringLiteral("Row 1 of section G of the report saved for %1 - %1")
                                     .arg(day.toString("MM/dd/yyyy")),
                                 false),
        ui::Answer::Ok, "MESSAGE");
    first.cmdFront->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(referral(), "NO ICU BED/3");
    EXPECT_EQ(s.db()
                  .query("SELECT count(*) FROM Medicare.tbMedStatisticsReport WHERE Description = 'TRANSFER'")
                  .at(0, 0)
                  .toInt64(),
              0);
    EXPECT_EQ(requested.size(), 2);
    // The older window saves its sections without taking away the newer window's rows.
    reports::frmStatistics older;
    older.Form_Load();
    ASSERT_TRUE(typeIntoEditableCell(*older.grid("geAdverseDrug"), 1, 1, "CO-AMOXICLAV"));
    older.cmdBack->click();
    EXPECT_EQ(referral(), "NO ICU BED/3");
    EXPECT_EQ(savedRows(), 39 + 10);  // its sections C and D; A and B are the newer window's rows
}

// The newer window stored the period's record, ten rows of causes of confinement under the older
// window's deliveries letter among them. The older window shows and prints what it read in each
// row of its own: an untouched print keeps every row as stored, and a count its clerk typed is the
// one cell it writes.
TEST_F(MandatoryTest, TheOlderWindowsPrintWritesOnlyTheCellsItsClerkChanged) {
    reports::frmMandatory newer;
    newer.Form_Load();
    newer.cmdFront->click();
    const auto rows = [this](const char* letter) {
        return s.db()
            .query(
                "SELECT group_concat(RowNumber || '=' || ifnull(Description, '') || '/' || NHIP || '/' || "
                "NONNHIP, ',') FROM (SELECT * FROM Medicare.tbMedStatisticsReport WHERE TransType = ? "
                "ORDER BY RowNumber)",
                {QString::fromLatin1(letter)})
            .at(0, 0)
            .toText();
    };
    const QString causes = rows("A");
    const QString procedures = rows("B");
    ASSERT_TRUE(causes.startsWith("1=PNEUMONIA/")) << causes.toStdString();
    reports::frmStatistics older;
    older.Form_Load();
    EXPECT_EQ(cell2(older, "geDelivery", 1, 0), "PNEUMONIA");
    older.cmdFront->click();
    EXPECT_EQ(rows("A"), causes);
    EXPECT_EQ(rows("B"), procedures);
    older.grid("geDelivery")->setTextMatrix(1, 2, "7");
    older.cmdFront->click();
    QString expected = causes;
    expected.replace(QRegularExpression("^1=PNEUMONIA/(\\d+)/\\d+"), "1=PNEUMONIA/\\1/7");
    EXPECT_EQ(rows("A"), expected);
    EXPECT_EQ(rows("B"), procedures);
}

TEST_F(MandatoryTest, AClosedValidationRefusesThePrint) {
    shared::app().settings.isAllowUserVerification = true;
    shared::app().settings.isUserVerified = true;
    reports::frmMandatory w;
    w.Form_Load();
    r.expectModal("frmTransaction_UserValidation", [](QDialog& d) { d.reject(); });
    w.cmdBack->click();
    EXPECT_TRUE(requested.isEmpty());
    EXPECT_EQ(savedRows(), 0);
}

TEST_F(MandatoryTest, TheSavedRecordLoadWithoutRowsKeepsTheMortalityFigures) {
    reports::frmMandatory w;
    w.Form_Load();
    // A record whose rows the load then does not find (another letter only).
    s.db().execute(
        "INSERT INTO Medicare.tbMedStatisticsReport (StartDate, EndDate, TransType, RowNumber) "
        "VALUES (?1, ?1, 'B', 1)",
        {day.toString(Qt::ISODate)});
    replaced["Medicare.Medic_GetMandatoryReportData"] = [](db::Connection&, const db::Params&) {
        return db::Recordset({"TransType", "Description", "NHIP", "NONNHIP"}, {});
    };
    w.grid("geReferrals")->setTextMatrix(1, 1, "OLD");
    r.expectMessage("Do you want to generate a new record?", ui::Answer::No);
    w.cmdSearch->click();
    EXPECT_EQ(cell(w, "geMortality", 1, 1), "PNEUMONIA");
    // The hospital's first cause of confinement, just loaded, stays too.
    EXPECT_EQ(cell(w, "geConfinement", 1, 1), "PNEUMONIA");
    EXPECT_EQ(cell(w, "geConfinement", 1, 2), "1");
    EXPECT_EQ(cell(w, "geReferrals", 1, 1), "");
    // The newborns of the month.
    EXPECT_EQ(cell(w, "geNewborn", 1, 2), "1");
    EXPECT_EQ(cell(w, "geNewborn", 1, 3), "0");
}

TEST_F(MandatoryTest, TheOlderWindowSavesItsFourSectionsUnderItsOwnLetters) {
    reports::frmStatistics w;
    w.Form_Load();
    EXPECT_EQ(w.windowTitle(), "Mandatory Report ");
    EXPECT_EQ(cell2(w, "geDelivery", 1, 0), "TOTAL NUMBER OF DELIVERIES");
    w.grid("geDelivery")->setTextMatrix(1, 1, "4");
    w.grid("geAdverseDrug")->setTextMatrix(1, 1, "CO-AMOXICLAV 'GENERIC'");
    w.grid("geAdverseDrug")->setTextMatrix(1, 3, "2");
    w.cmdFront->click();
    EXPECT_EQ(savedRows(), 16);
    EXPECT_EQ(reportviewer::frmView::instance().StartDate(), day.toString("MM/dd/yyyy"));
    // Another date loads its (empty) record at once; coming back shows the saved one.
    w.dpEndDate->setDate(day.addDays(1));
    EXPECT_EQ(cell2(w, "geAdverseDrug", 1, 1), "");
    EXPECT_EQ(cell2(w, "geDelivery", 1, 0), "TOTAL NUMBER OF DELIVERIES");
    w.dpEndDate->setDate(day);
    EXPECT_EQ(cell2(w, "geAdverseDrug", 1, 1), "CO-AMOXICLAV 'GENERIC'");
    EXPECT_EQ(cell2(w, "geAdverseDrug", 1, 2), "");
    EXPECT_EQ(cell2(w, "geDelivery", 1, 1), "4");
    testing_support::saveScreenshot(w, "frmStatistics");
}

// Esc ends a cell's edit and nothing more: the corrections typed since the last print stay until
// a print saves them, and the window closes by its close box alone.
TEST_F(MandatoryTest, EscKeepsTheCorrectionsTyped) {
    reports::frmMandatory w;
    w.Form_Load();
    w.show();
    ui::EntryGrid& referrals = *w.grid("geReferrals");
    referrals.setTextMatrix(1, 1, "NO ICU BED");
    referrals.setFocus();
    referrals.setCurrentIndex(referrals.model()->index(1, 2));
    referrals.edit(referrals.currentIndex());
    QApplication::processEvents();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Escape);  // ends the edit
    QTest::keyClick(&referrals, Qt::Key_Escape);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(cell(w, "geReferrals", 1, 1), "NO ICU BED");
    EXPECT_EQ(requested, QStringList{});
    EXPECT_EQ(savedRows(), 0);
    w.close();
    EXPECT_FALSE(w.isVisible());
}
