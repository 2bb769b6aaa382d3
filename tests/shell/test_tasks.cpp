#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "MainWindowFixture.h"
#include "computation/InPatientComputationFrame.h"
#include "computation/frmLookUp.h"
#include "computation/frmMedComputationACR.h"
#include "computation/inpatient_first/frmMedComputation.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "directfiling/frmDirect.h"
#include "directfiling/procedures.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/second/frmEntry.h"
#include "platform/db/ClaimStamp.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmViewForm2.h"
#include "rights/RightsFlags.h"
#include "shared/AdmissionLookups.h"
#include "shared/BillingLookups.h"
#include "shared/HospitalComponents.h"
#include "shell/DispatchRules.h"
#include "support/ClerkSteps.h"
#include "support/Screenshot.h"

using testing_support::ScriptedResponder;
namespace rules = shell::rules;

namespace {

int logRows(db::Connection& c, const QString& employee, const QString& action) {
    return c
        .query("SELECT count(*) FROM Medicare.tbMedLogs WHERE EmployeeID = ? AND Action = ?",
               {employee, action})
        .at(0, 0)
        .toInt();
}

// The first row of the computed list whose claim is an in-patient admission.
int firstInPatientRow(shell::frmMedicare& w) {
    const shell::ListModel& m = w.listModel(3);
    for (int row = 0; row < m.resultRows(); ++row)
        if (rules::isNumericIdNum(m.text(row, 1))) return row;
    return -1;
}

// The first row of the computed list whose in-patient claim is of that generation.
int rowOfGeneration(shell::frmMedicare& w, rules::Generation generation) {
    const shell::ListModel& m = w.listModel(3);
    const QDate acr = shared::app().settings.ACRFormsImplementationDate.date();
    for (int row = 0; row < m.resultRows(); ++row) {
        const QString idNum = m.text(row, 1);
        if (!rules::isNumericIdNum(idNum)) continue;
        if (rules::computationGeneration(QDate::fromString(shared::GetAdmissionDate(idNum), "MM/dd/yyyy"),
                                         acr) == generation)
            return row;
    }
    return -1;
}

// Lets the event loop run until the condition holds, for two seconds at most.
void waitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 400 && !condition(); ++i) QTest::qWait(5);
}

// Answers every box Yes or OK and keeps what was said; a modal window is shown, the events run
// and it is closed, keeping whether it was still open.
class YesResponder : public ui::Responder {
  public:
    QStringList said;
    bool stayedOpen = false;
    ui::Answer message(const ui::MessageRequest& request) override {
        said << request.text;
        return request.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& d) override {
        d.setResult(QDialog::Rejected);
        d.show();
        QApplication::processEvents();
        stayedOpen = d.isVisible();
        if (d.isVisible()) d.hide();
        return d.result();
    }
};

// The tables of the claims module keyed by admission number.
QStringList tablesKeyedByClaim(db::Connection& c) {
    QStringList tables;
    const db::Recordset rs = c.query(
        "SELECT t.name FROM Medicare.sqlite_schema t WHERE t.type = 'table' AND EXISTS (SELECT 1 FROM "
        "pragma_table_info(t.name, 'Medicare') WHERE name = 'IDNum' COLLATE NOCASE) ORDER BY t.name");
    for (int r = 0; r < rs.recordCount(); ++r) tables << rs.at(r, 0).toText();
    return tables;
}

// Puts a row of the claim in every table keyed by admission number that holds none of it, with
// the least its columns ask for: whatever a removal leaves behind then shows.
void plantInEveryClaimTable(db::Connection& c, const QString& idNum) {
    for (const QString& table : tablesKeyedByClaim(c)) {
        if (c.query(QStringLiteral("SELECT 1 FROM Medicare.%1 WHERE IDNum = ?").arg(table), {idNum})
                .recordCount())
            continue;
        QStringList columns{"IDNum"}, values{"?"};
        const db::Recordset info =
            c.query("SELECT name, upper(type), \"notnull\", dflt_value FROM pragma_table_info(?, 'Medicare')",
                    {table});
        for (int r = 0; r < info.recordCount(); ++r) {
            const QString column = info.at(r, 0).toText();
            if (column.compare("IDNum", Qt::CaseInsensitive) == 0 || !info.at(r, 2).toBool() ||
                !info.at(r, 3).isNull())
                continue;
            const QString type = info.at(r, 1).toText();
            columns << column;
            values << (type.contains("INT") || type.contains("REAL") || type.contains("NUM") ? "0" : "'X'");
        }
        c.execute(QStringLiteral("INSERT INTO Medicare.%1 (%2) VALUES (%3)")
                      .arg(table, columns.join(", "), values.join(", ")),
                  {idNum});
    }
}

// The tables keyed by admission number that hold a row of the claim, but those that keep one on
// purpose: the logs of its payments, computations and Form 1, what the receipts and the ledger
// keep of a removed claim, the days a purged claim's stay used of its patient's year, and the
// register of removed claims.
QStringList tablesStillHolding(db::Connection& c, const QString& idNum) {
    static const QStringList kept = {"tbMedPaymentAudit",  "tbMedComputedLog", "tbMedForm1Cancellation",
                                     "tbMedPurgedPayment", "tbMedPurgedClaim", "tbMedRemovedClaim",
                                     "tbMedPurgedStay"};
    QStringList holding;
    for (const QString& table : tablesKeyedByClaim(c))
        if (!kept.contains(table, Qt::CaseInsensitive) &&
            c.query(QStringLiteral("SELECT 1 FROM Medicare.%1 WHERE IDNum = ?").arg(table), {idNum})
                .recordCount())
            holding << table;
    return holding;
}

}  // namespace

TEST(DispatchRules, ChooseTheWindowOfTheClaimsGeneration) {
    const QDate forms(2011, 1, 1), acr(2013, 6, 1);
    using E = rules::EntryWindow;
    EXPECT_EQ(rules::entryWindowFor(acr, forms, acr), E::EntryACR);
    EXPECT_EQ(rules::entryWindowFor(acr.addDays(-1), forms, acr), E::Entry);
    EXPECT_EQ(rules::entryWindowFor(forms, forms, acr), E::Entry);
    EXPECT_EQ(rules::entryWindowFor(forms.addDays(-1), forms, acr), E::OldEntry);
    EXPECT_EQ(rules::entryWindowFor(QDate(), forms, acr), std::nullopt);

    using G = rules::Generation;
    EXPECT_EQ(rules::computationGeneration(QDate(2009, 4, 4), acr), G::First);
    EXPECT_EQ(rules::computationGeneration(QDate(2009, 4, 5), acr), G::Second);
    EXPECT_EQ(rules::computationGeneration(acr, acr), G::CaseRate);
    EXPECT_EQ(rules::computationGeneration(QDate(), acr), std::nullopt);

    using C = rules::ComputationWindow;
    EXPECT_EQ(rules::computationWindow(G::First, true, true), C::MedComputationOP);
    EXPECT_EQ(rules::computationWindow(G::Second, true, false), C::MedComputationOPNew);
    EXPECT_EQ(rules::computationWindow(G::Second, true, true), C::MedComputationNew);
    EXPECT_EQ(rules::computationWindow(G::CaseRate, true, true), C::MedComputationACR);
    EXPECT_EQ(rules::computationWindow(G::CaseRate, false, false), C::MedComputationACR);

    EXPECT_EQ(rules::confinementLimit(1, false, G::Second, true).days, 90);
    EXPECT_EQ(rules::confinementLimit(1, false, G::Second, false).days, 45);
    EXPECT_TRUE(rules::confinementLimit(2, false, G::Second, true).message.contains("90days"));
    EXPECT_TRUE(rules::confinementLimit(2, false, G::CaseRate, true).message.contains("90 days"));
    EXPECT_TRUE(rules::confinementLimit(3, false, G::CaseRate, true).message.contains("90days"));
    EXPECT_TRUE(rules::confinementLimit(3, true, G::CaseRate, true).message.contains("90 days"));

    EXPECT_EQ(rules::acrCopyPositions(3).doctor, "9");
    EXPECT_EQ(rules::acrCopyPositions(3).surgeon, "7");
    EXPECT_EQ(rules::acrCopyPositions(4).doctor, "13");
    EXPECT_EQ(rules::acrCopyPositions(6).anesthesiologist, "12");
}

TEST_F(MainWindowTest, DataEntryOpensTheClaimOfTheComputedListAndLogsEveryRun) {
    showTab(0);
    search(0, "");
    {
        ScriptedResponder r;  // outside ZQ the first three lists open nothing
        w().mnuMedicareDataEntry_Click();
    }
    search(3, "");
    const int row = firstInPatientRow(w());
    ASSERT_GE(row, 0);
    pick(3, row);
    const QString idNum = text(3, row, 1);
    ASSERT_EQ(row, rowOfGeneration(w(), rules::Generation::CaseRate));
    {
        ScriptedResponder r;
        r.expectModal("frmEntryACR",
                      [&](QDialog& d) { EXPECT_EQ(static_cast<entry::frmEntryACR&>(d).IdNum(), idNum); });
        w().tbMedicare_ButtonClick(3);
    }
    EXPECT_EQ(shared::app().state.CurrentIdNum, idNum);
    EXPECT_EQ(logRows(db(), "CLERK1", "Open DodaRuzude Data Entry"), 2);
    // A claim between the two forms dates opens the second generation's entry window.
    {
        const int second = rowOfGeneration(w(), rules::Generation::Second);
        ASSERT_GE(second, 0);
        pick(3, second);
        const QString secondId = text(3, second, 1);
        ScriptedResponder r;
        r.expectModal("frmEntry",
                      [&](QDialog& d) { EXPECT_EQ(static_cast<entry::frmEntry&>(d).IdNum(), secondId); });
        w().mnuMedicareDataEntry_Click();
    }
    pick(3, row);

    // An admission that cannot be found is reported and opens nothing.
    db().execute("DELETE FROM Patient_Data.tbPatient WHERE IDNum = ?", {idNum});
    {
        ScriptedResponder r;
        r.expectMessage("cannot be found", ui::Answer::Ok, "Message");
        w().mnuMedicareDataEntry_Click();
    }
    {
        ScriptedResponder r;
        r.expectMessage("cannot be found", ui::Answer::Ok, "Message");
        w().mnuAutomaticComputation_Click();
    }
}

TEST_F(MainWindowTest, AutomaticComputationOpensTheWindowOfTheClaimsGeneration) {
    search(4, "");
    ScriptedResponder r;
    w().mnuAutomaticComputation_Click();
    EXPECT_EQ(logRows(db(), "CLERK1", "Open Automatic Computation"), 1);
    search(3, "");
    const int row = rowOfGeneration(w(), rules::Generation::CaseRate);
    ASSERT_GE(row, 0);
    pick(3, row);
    r.expectModal("frmMedComputationACR", [&](QDialog& d) {
        EXPECT_EQ(static_cast<computation::frmMedComputationACR&>(d).IdNum(), text(3, row, 1));
    });
    w().tbMedicare_ButtonClick(4);
    const int second = rowOfGeneration(w(), rules::Generation::Second);
    ASSERT_GE(second, 0);
    pick(3, second);
    r.expectModal("frmMedComputationNew", [&](QDialog& d) {
        EXPECT_EQ(static_cast<computation::frmMedComputationNew&>(d).IdNum(), text(3, second, 1));
        EXPECT_EQ(d.windowTitle(), "Automatic Computation (In-Patient)");
    });
    w().tbMedicare_ButtonClick(4);
    const int first = rowOfGeneration(w(), rules::Generation::First);
    ASSERT_GE(first, 0);
    pick(3, first);
    r.expectModal("frmMedComputation", [&](QDialog& d) {
        EXPECT_EQ(static_cast<computation::frmMedComputation&>(d).IdNum(), text(3, first, 1));
    });
    w().tbMedicare_ButtonClick(4);
}

TEST_F(MainWindowTest, ClaimPartsAndTheStatementOfChargesOpenTheReportWindow) {
    search(3, "");
    const int row = firstInPatientRow(w());
    pick(3, row);
    const QString idNum = text(3, row, 1);
    const QString computedBy =
        db().query("SELECT UserID FROM Medicare.tbMedActual WHERE IDNum = ?", {idNum}).at(0, 0).toText();
    ScriptedResponder r;
    r.expectModal("frmView", [&](QDialog& d) {
        auto& v = static_cast<reportviewer::frmView&>(d);
        EXPECT_EQ(v.WhatReport(), 2);
        EXPECT_EQ(v.IdNum(), idNum);
        EXPECT_EQ(v.UserID(), computedBy.isEmpty() ? "CLERK1" : computedBy);
        EXPECT_EQ(v.PatientName(), text(3, row, 0));
        EXPECT_FALSE(v.HospNum().isEmpty());
    });
    w().mnuNewFormat_Click();

    search(0, "");
    const QString confined = text(0, 0, 4);
    pick(0, 0);
    r.expectModal("frmView", [&](QDialog& d) {
        auto& v = static_cast<reportviewer::frmView&>(d);
        EXPECT_EQ(v.WhatReport(), 1);
        EXPECT_EQ(v.IdNum(), confined);
        EXPECT_EQ(v.UserID(), "CLERK1");
    });
    w().ShowStatementOfAccounts();
    EXPECT_TRUE(w().panel(1)->text().isEmpty());

    // Parts IV and V print the active signatory as stored.
    shared::app().db().execute("UPDATE Medicare.tbMedSignatory SET isActive = 0");
    shared::app().db().execute(
        "INSERT INTO Medicare.tbMedSignatory (SignatoryName, Position, isActive) VALUES "
        "('Dr. Ana Reyes', 'Medical Director', 1)");
    shared::app().state.CurrentIdNum = idNum;
    r.expectModal("frmView", [&](QDialog& d) {
        auto& v = static_cast<reportviewer::frmView&>(d);
        EXPECT_EQ(v.WhatReport(), 37);
        EXPECT_EQ(v.MedicType(), "5");
        EXPECT_EQ(v.Signatory(), "DR. ANA REYES");
        EXPECT_EQ(v.OffCap(), "Medical Director");
    });
    w().mnuPart4and5_Click();
}

TEST_F(MainWindowTest, DirectFilersGetNoPaymentOrReasonAndCanBeDeleted) {
    showTab(4);
    w().optPT[2]->click();
    search(4, "");
    const int filers =
        db().query("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum LIKE '%D'").at(0, 0).toInt();
    ASSERT_GT(filers, 0);
    ASSERT_EQ(w().listModel(4).resultRows(), filers);
    pick(4, 0);
    const QString first = text(4, 0, 4);
    EXPECT_TRUE(first.endsWith('D'));
    ScriptedResponder r;
    r.expectMessage("You can't post payments for direct filers.");
    w().mnuPaymentEntry_Click();
    r.expectMessage("You can't post reason for direct filers.");
    w().mnuReason_Click();

    r.expectMessage("Are you sure you want to delete this record?", ui::Answer::No);
    w().flexMSHList_DblClick(4);
    EXPECT_EQ(w().listModel(4).resultRows(), filers);
    // Paid under a receipt another claim drew on too: the hospital's payment and a doctor's.
    db().execute(
        "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid) VALUES "
        "(?1, 'OR-DF-1', 1, 980, 20, '2014-03-10'), ('1000001', 'OR-DF-1', 1, 300, 0, '2014-03-11')",
        {first});
    db().execute(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF, OrNumber, Payment) VALUES (?1, "
        "'DFX', "
        "1000, 'OR-DF-1', 1000)",
        {first});
    const double used = shared::GetORAmountUsed("OR-DF-1", {});
    const QString type =
        db().query("SELECT trim(ifnull(MemberType, '1')) FROM Medicare.tbMedPatient WHERE IDNum = ?", {first})
            .at(0, 0)
            .toText();
    const auto listed = [&] {
        double sum = 0;
        const db::Recordset rs = db().call("Medicare..Medic_ORBreakDownList", {"OR-DF-1", type});
        for (int row = 0; row < rs.recordCount(); ++row) sum += rs.at(row, 2).toDouble();
        return sum;
    };
    const double inList = listed();
    EXPECT_GT(inList, 0);
    // A delete that fails on its last row keeps everything: the claim, its live payments, and no
    // kept copy of them beside.
    db().execute(
        "CREATE TEMP TRIGGER refuseHeader BEFORE DELETE ON Medicare.tbMedPatient BEGIN SELECT "
        "RAISE(ABORT, 'refused'); END");
    r.expectMessage("Are you sure you want to delete this record?", ui::Answer::Yes);
    r.expectMessage("The record could not be deleted.");
    w().flexMSHList_DblClick(4);
    db().execute("DROP TRIGGER temp.refuseHeader");
    EXPECT_EQ(w().listModel(4).resultRows(), filers);
    EXPECT_EQ(
        db().query("SELECT count(*) FROM Medicare.tbMedPayment WHERE IDNum = ?", {first}).at(0, 0).toInt(),
        1);
    EXPECT_EQ(
        db().query("SELECT count(*) FROM Medicare.tbMedDoctors WHERE IDNum = ? AND DocCode = 'DFX'", {first})
            .at(0, 0)
            .toInt(),
        1);
    EXPECT_TRUE(
        db().query("SELECT 1 FROM Medicare.tbMedPurgedPayment WHERE IDNum = ? UNION ALL SELECT 1 FROM "
                   "Medicare.tbMedPurgedClaim WHERE IDNum = ?",
                   {first, first})
            .isEmpty());
    EXPECT_DOUBLE_EQ(shared::GetORAmountUsed("OR-DF-1", {}), used);
    r.expectMessage("Are you sure you want to delete this record?", ui::Answer::Yes);
    w().flexMSHList_DblClick(4);
    EXPECT_EQ(w().listModel(4).resultRows(), filers - 1);
    EXPECT_TRUE(db().query("SELECT 1 FROM Medicare.tbMedPatient WHERE IDNum = ?", {first}).isEmpty());
    // What the claim drew on the receipt stays drawn, kept as the receipt's record with who
    // deleted it; its payment rows went with it.
    EXPECT_DOUBLE_EQ(shared::GetORAmountUsed("OR-DF-1", {}), used);
    EXPECT_DOUBLE_EQ(listed(), inList);
    EXPECT_TRUE(db().query("SELECT 1 FROM Medicare.tbMedPayment WHERE IDNum = ?", {first}).isEmpty());
    EXPECT_EQ(
        db().query("SELECT count(*), min(PurgedBy) <> '' FROM Medicare.tbMedPurgedPayment WHERE IDNum = ?",
                   {first})
            .at(0, 0)
            .toInt(),
        2);
}

TEST_F(MainWindowTest, ReturnedClaimsNeedATransmittedClaimAndTheRightsEditorAnAdministrator) {
    search(4, "");
    int notTransmitted = -1;
    for (int row = 0; row < w().listModel(4).resultRows(); ++row)
        if (text(4, row, 5).isEmpty()) notTransmitted = row;
    ASSERT_GE(notTransmitted, 0);
    pick(4, notTransmitted);
    ScriptedResponder r;
    r.expectMessage("Patient claim was not yet transmitted!");
    w().mnuRTHClaims_Click();

    r.expectMessage("Access Denied!", ui::Answer::Ok, "Message");
    w().mnuUserSetting_Click();
    shared::app().settings.SiteCode = "KELV";
    r.expectModal("frmPassword", {});  // closed without the billing head's pass
    r.expectMessage("Access Denied", ui::Answer::Ok, "Message");
    w().mnuUserSetting_Click();
}

TEST_F(MainWindowTest, UnlockByAnotherUserBringsHisRightsAndInitials) {
    showTab(4);
    ASSERT_FALSE(rights::Flags().RightPaymentEntry);
    ASSERT_FALSE(w().action("mnuPurging")->isEnabled());
    EXPECT_EQ(w().panel(2)->text(), "ASD");
    ScriptedResponder r;
    r.expectModal("frmSplash", [](QDialog& d) {
        auto& splash = static_cast<shell::frmSplash&>(d);
        EXPECT_EQ(splash.cmdExit->text(), "UNLOCK");
        EXPECT_FALSE(splash.pb->isVisibleTo(&splash));
        testing_support::saveScreenshot(splash, "frmSplash-lock");
        splash.cmdExit->click();  // cancelled: the lock stays
        EXPECT_FALSE(shared::app().session->Connected());
        splash.cmdExit->click();
        EXPECT_EQ(splash.result(), QDialog::Accepted);
    });
    r.expectModal("frmLogin", [](QDialog& d) { d.reject(); });
    r.expectModal("frmLogin", testing_support::typeLogIn("SUPER1", "super1"));
    w().mnuLock_Click();
    EXPECT_EQ(shared::app().userSession().EmployeeCode(), "SUPER1");
    EXPECT_EQ(w().panel(2)->text(), "JBR");
    EXPECT_TRUE(rights::Flags().RightPaymentEntry);
    EXPECT_TRUE(w().action("mnuPaymentEntry")->isEnabled());
    EXPECT_TRUE(w().action("mnuPurging")->isEnabled());
    // The components find the new connection.
    EXPECT_EQ(shared::PatientRecords().ActiveConnection(), &db());
    search(0, "");
    EXPECT_GT(w().listModel(0).resultRows(), 0);
}

TEST_F(MainWindowTest, ClosingAsksFirstWhateverHasTheFocus) {
    w().show();
    w().activateWindow();
    ScriptedResponder r;
    r.expectMessage("Are you sure to close the Medicare program?", ui::Answer::No, "MESSAGE");
    w().close();
    EXPECT_TRUE(w().isVisible());
    r.expectMessage("Are you sure to close the Medicare program?", ui::Answer::No, "MESSAGE");
    QTest::keyClick(w().txtSearch[0], Qt::Key_Escape);
    EXPECT_TRUE(w().isVisible());
    EXPECT_TRUE(r.allAnswered());
}

TEST_F(MainWindowTest, ClosingReleasesTheComponentsAndTheConnectionOnlyAfterYes) {
    // The session and the shared components that hold on to the hospital databases.
    const auto held = [] {
        auto& i = shared::app().state.instances;
        return std::vector<bool>{shared::app().session != nullptr,    i.has<hospital::ClaimRecord>(),
                                 i.has<hospital::PhysicianRoster>(),  i.has<hospital::DoctorSearch>(),
                                 i.has<hospital::PostalCodeSearch>(), i.has<hospital::PostalCodeList>(),
                                 i.has<hospital::MemberTypeTable>(),  i.has<hospital::PatientRecords>(),
                                 i.has<hospital::MemberPicker>(),     i.has<hospital::EmployerPicker>(),
                                 i.has<hospital::BuildFileCatalog>()};
    };
    search(0, "");
    search(2, "");
    ASSERT_GT(w().listModel(0).resultRows(), 0);
    const QString connectionString = db().connectionString();
    db::Connection* connection = &db();
    w().show();

    ScriptedResponder r;
    r.expectMessage("Are you sure to close the Medicare program?", ui::Answer::No, "MESSAGE");
    w().close();
    EXPECT_TRUE(w().isVisible());
    EXPECT_EQ(held(), std::vector<bool>(11, true));
    EXPECT_EQ(hospital::OpenConnections::find(connectionString), connection);
    EXPECT_EQ(shared::PatientRecords().ActiveConnection(), connection);
    EXPECT_GT(w().listModel(0).resultRows(), 0);

    r.expectMessage("Are you sure to close the Medicare program?", ui::Answer::Yes, "MESSAGE");
    w().close();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_FALSE(w().isVisible());
    EXPECT_EQ(held(), std::vector<bool>(11, false));
    EXPECT_EQ(hospital::OpenConnections::find(connectionString), nullptr);
    EXPECT_EQ(w().listModel(0).resultRows(), 0);
    EXPECT_EQ(w().listModel(2).resultRows(), 0);
    EXPECT_EQ(w().subListModel().resultRows(), 0);
}

TEST(Splash, StartsAtZeroOfTwelveWithoutItsButton) {
    shared::ContextScope scope;
    shell::frmSplash splash;
    splash.Form_Load();
    EXPECT_EQ(splash.pb->value(), 0);
    EXPECT_EQ(splash.pb->maximum(), 12);
    EXPECT_EQ(splash.lblLoad->text(), "               Loading...");
    EXPECT_EQ(splash.cmdExit->text(), "EXIT");
    EXPECT_FALSE(splash.cmdExit->isVisibleTo(&splash));
    splash.pb->setValue(7);
    testing_support::saveScreenshot(splash, "frmSplash");
}

TEST_F(MainWindowTest, FormIIPrintsOnlyAClaimOfThePostedListThatIsOnFile) {
    search(3, "");
    pick(3, 0);
    ScriptedResponder r;
    w().mnuPPFNew_Click();  // not the posted list: nothing happens
    search(4, "");
    pick(4, 0);
    const QString idNum = text(4, 0, 4);
    r.expectModal("frmViewForm2", [&](QDialog& d) {
        EXPECT_EQ(static_cast<reportviewer::frmViewForm2&>(d).IdNum(), idNum.trimmed());
        EXPECT_EQ(w().panel(1)->text(), "Generating Form II (Pre-printed)...");
    });
    w().tbMedicare_ButtonClick(11);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_TRUE(w().panel(1)->text().isEmpty());
    EXPECT_EQ(shared::ClaimRecord().IdNum.trimmed(), idNum.trimmed());
    EXPECT_EQ(shared::app().state.CurrentIdNum.trimmed(), idNum.trimmed());
    // A claim that is no longer on file prints nothing and says nothing.
    db().execute("DELETE FROM Medicare.tbMedPatient WHERE IDNum = ?", {idNum});
    w().mnuSFNew_Click();
}

TEST_F(MainWindowTest, ReturnedClaimsShowTheirButtonWhichAnimatesTwoOfItsThreePictures) {
    ASSERT_TRUE(shared::app().settings.isAllowShowRTHClaims);
    EXPECT_FALSE(w().action("btnRTH")->isVisible());
    ASSERT_TRUE(w().TimerRTH->isActive());
    EXPECT_EQ(w().TimerRTH->interval(), 55000);
    w().TimerRTH->setInterval(0);
    waitFor([&] { return w().action("btnRTH")->isVisible(); });
    w().TimerRTH->stop();
    EXPECT_TRUE(w().action("btnRTH")->isVisible());
    ASSERT_TRUE(w().TimerImg2->isActive());
    w().TimerImg2->setInterval(1);
    QSet<qint64> shown;
    // Many ticks, however busy the machine: the third picture never comes.
    for (int i = 0; i < 400 && shown.size() < 2; ++i) {
        QTest::qWait(2);
        shown.insert(w().btnRTH->icon().cacheKey());
    }
    for (int i = 0; i < 10; ++i) {
        QTest::qWait(2);
        shown.insert(w().btnRTH->icon().cacheKey());
    }
    EXPECT_TRUE(shown.contains(w().ImgListRTH[0].cacheKey()));
    EXPECT_TRUE(shown.contains(w().ImgListRTH[1].cacheKey()));
    EXPECT_FALSE(shown.contains(w().ImgListRTH[2].cacheKey()));

    // Once no claim waits, the next check hides the button and stops its animation.
    db().execute("UPDATE Medicare.tbMedPatient SET isTagRTH = 0");
    w().TimerRTH->start(0);
    waitFor([&] { return !w().action("btnRTH")->isVisible(); });
    w().TimerRTH->stop();
    EXPECT_FALSE(w().action("btnRTH")->isVisible());
    EXPECT_FALSE(w().TimerImg2->isActive());
}

TEST_F(MainWindowTest, TheNearlyElapsedCheckRunsAgainAfterItsListCloses) {
    ASSERT_TRUE(shared::app().settings.isAllowShowElapsedClaims);
    const bool any = !db().call("Medicare..Medic_CheckNearlyElapsedClaims", {QString()}).isEmpty();
    EXPECT_EQ(w().action("btnNotification")->isVisible(), any);
    EXPECT_EQ(w().timerImg->isActive(), any);
    // A claim discharged fifty days ago and not yet transmitted nears its limit: its stay and the
    // discharge its claim keeps say so.
    const QString idNum = db().query(
                                  "SELECT c.IDNum FROM Medicare.tbMedPatient c JOIN Patient_Data.tbPatient p "
                                  "ON p.IDNum = c.IDNum WHERE c.TransDate IS NULL AND ifnull(c.TagTransmittal, 0) = 0 "
                                  "LIMIT 1")
                              .at(0, 0)
                              .toText();
    const QString discharged = testing_support::fixedNow().date().addDays(-50).toString(Qt::ISODate) + " 10:00:00";
    db().execute("UPDATE Patient_Data.tbPatient SET DcrDate = ? WHERE IDNum = ?", {discharged, idNum});
    db().execute("UPDATE Medicare.tbMedPatient SET DcrDate = ? WHERE IDNum = ? AND DcrDate IS NOT NULL",
                 {discharged, idNum});
    // The list names the claim first, among its six columns, with the days left to file it.
    const db::Recordset rows = db().call("Medicare..Medic_CheckNearlyElapsedClaims", {QString()});
    ASSERT_EQ(rows.columnCount(), 6);
    bool listed = false;
    for (int r = 0; r < rows.recordCount(); ++r)
        if (rows.at(r, 0).toText() == idNum) listed = rows.at(r, 5).toInt() == 10;
    EXPECT_TRUE(listed);
    ScriptedResponder r;
    r.expectModal("frmNearlyElapsedClaims", [](QDialog&) {});
    w().btnNotification_Click();
    EXPECT_TRUE(w().action("btnNotification")->isVisible());
    EXPECT_TRUE(w().timerImg->isActive());
}

namespace {

// A patient who spent fifty days of this year in the hospital, then three more in a second stay,
// each with a computed claim.
struct ConfinementDaysTest : MainWindowTest {
    void prepare(db::Connection& c) override {
        c.execute(
            "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, Sex) "
            "VALUES ('900002', 'XIMENEZ', 'PAZ', 'F')");
        c.execute(
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
            "('9900011', '900002', '2014-01-01 08:00:00', '2014-02-20 10:00:00'), "
            "('9900012', '900002', '2014-02-25 08:00:00', '2014-02-28 10:00:00')");
        c.execute(
            "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('9900011', '900002', "
            "'1'), ('9900012', '900002', '1')");
        c.execute(
            "INSERT INTO Medicare.tbMedActual (IDNum, UserID, ComputedDate) "
            "VALUES ('9900011', 'CLERK1', '2014-02-21 09:00:00'), ('9900012', 'CLERK1', '2014-03-01 09:00:00')");
    }
    void pickClaim(const QString& idNum) {
        search(3, "XIMENEZ");
        ASSERT_EQ(w().listModel(3).resultRows(), 2);
        for (int row = 0; row < 2; ++row)
            if (text(3, row, 1).trimmed() == idNum) return pick(3, row);
        FAIL() << idNum.toStdString() << " is not listed";
    }
};

}  // namespace

// At GWA the days the patient already consumed are his other claims' of the year: the stay being
// computed is not among them, so its own fifty nights never stop it (the insurer covers 45 of
// them), while the fifty nights of the first stay stop the second.
TEST_F(ConfinementDaysTest, AtGwaAUsedUpYearStopsTheComputation) {
    const QString site = shared::app().settings.SiteCode;
    shared::app().settings.SiteCode = "GWA";
    ScriptedResponder r;
    pickClaim("9900012");
    r.expectMessage("Warning:Patient already consumed the maximum of 45 days in a year for DodaRuzude.",
                    ui::Answer::Ok, "Warning");
    w().mnuAutomaticComputation_Click();
    EXPECT_EQ(w().listModel(3).resultRows(), 2);
    EXPECT_TRUE(r.allAnswered());

    // The first stay's own claim is computed: three days of the other stay are all it consumed.
    pickClaim("9900011");
    r.expectMessage("Do you want to compute under Ordinary Case", ui::Answer::Yes, "REMARKS");
    r.expectModal("frmMedComputationACR", {});
    w().mnuAutomaticComputation_Click();
    EXPECT_TRUE(r.allAnswered());

    // Elsewhere the days do not stop the action: the case-rate computation opens for the second
    // stay, and the window itself warns of the days used and lets the clerk go on.
    shared::app().settings.SiteCode = site;
    pickClaim("9900012");
    r.expectMessage("Do you want to compute under Ordinary Case", ui::Answer::Yes, "REMARKS");
    r.expectModal("frmMedComputationACR", {});
    r.expectMessage("Do you wish to continue?", ui::Answer::Yes, "Warning");
    w().mnuAutomaticComputation_Click();
    EXPECT_TRUE(r.allAnswered());
}

TEST_F(MainWindowTest, LedgersCoverTheClaimsConfinementToToday) {
    search(0, "");
    pick(0, 0);
    const QString idNum = text(0, 0, 4);
    ScriptedResponder r;
    w().mnuChemoLedger_Click();
    auto& view = reportviewer::frmView::instance();
    // The chemotherapy ledger of the claim's patient.
    ASSERT_NE(view.CRViewer1->ReportSource(), nullptr);
    EXPECT_TRUE(view.CRViewer1->ReportSource()->fileName().endsWith("MedicHemoReport.rpt"));
    EXPECT_EQ(view.windowTitle(), "CHEMOTHERAPY PATIENT LEDGER");
    EXPECT_EQ(view.WhatReport(), 39);
    EXPECT_EQ(view.ReportType(), 3);
    EXPECT_EQ(view.IdNum(), idNum);
    EXPECT_EQ(view.StartDate(), text(0, 0, 1));
    EXPECT_EQ(view.EndDate(), "03/05/2014");
    view.hide();
    // On the discharged tab the ledgers have no claim.
    search(2, "");
    w().mnuRadioLedger_Click();
}

// A claim removed, a direct filer deleted from the posted list or a claim purged in the purging
// window, leaves behind only what is kept on purpose, whatever table held a row of it; a direct
// window left open on the filer saves nothing back, and one opened on it afterwards, its number
// typed in lower case, says it was removed and files nothing.
TEST_F(MainWindowTest, ARemovedClaimLeavesOnlyWhatIsKeptOnPurposeAndIsNotFiledAgain) {
    YesResponder yes;
    ui::ResponderScope answering(yes);
    showTab(4);
    w().optPT[2]->click();
    search(4, "");
    ASSERT_GT(w().listModel(4).resultRows(), 0);
    pick(4, 0);
    const QString filer = text(4, 0, 4);
    ASSERT_TRUE(filer.endsWith('D'));
    plantInEveryClaimTable(db(), filer);
    // The direct window left open on the filer, its procedures registered as the program does when
    // it opens that window.
    directfiling::registerAllDirectFilingProcedures(db().procedures());
    directfiling::frmDirect stale;
    stale.setIdNum(filer);
    stale.show();
    QApplication::processEvents();
    yes.said.clear();
    emit w().flexMSHList[4]->doubleClicked(w().listModel(4).index(0, 0));
    EXPECT_EQ(yes.said, QStringList{"Are you sure you want to delete this record?"});
    EXPECT_FALSE(db::claimOnFile(db(), filer));
    EXPECT_EQ(tablesStillHolding(db(), filer), QStringList{});
    for (const QString& typed : {filer, filer.toLower(), " " + filer.toLower() + " "}) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_TRUE(db::claimRemoved(db(), typed));
    }

    yes.said.clear();
    stale.cmdSave->click();
    EXPECT_TRUE(yes.said.contains(db::claimRemovedWords())) << yes.said.join(" | ").toStdString();
    stale.hide();
    yes.said.clear();
    EXPECT_EQ(directfiling::frmDirect::showFor(filer.toLower()), QDialog::Rejected);
    EXPECT_FALSE(yes.stayedOpen);
    EXPECT_EQ(yes.said, QStringList{db::claimRemovedWords("it was not opened.")});
    EXPECT_FALSE(db::claimOnFile(db(), filer));
    EXPECT_FALSE(db::claimOnFile(db(), filer.toLower()));

    // A paid claim purged in the purging window, with the supervisor's sign-off off (it has tests
    // of its own).
    shared::app().settings.isAllowUserVerification = false;
    shared::app().settings.isUserVerified = true;
    const QString claim = db().query(
                                  "SELECT P.IDNum FROM Medicare.tbMedPayment P JOIN Medicare.tbMedPatient H "
                                  "ON H.IDNum = P.IDNum WHERE P.IDNum NOT LIKE '%D' ORDER BY P.IDNum LIMIT 1")
                              .at(0, 0)
                              .toText();
    ASSERT_FALSE(claim.isEmpty());
    plantInEveryClaimTable(db(), claim);
    ASSERT_TRUE(testing_support::purgeInPurgingWindow(claim)) << yes.said.join(" | ").toStdString();
    EXPECT_EQ(tablesStillHolding(db(), claim), QStringList{});
    EXPECT_TRUE(db::claimRemoved(db(), claim));
}

// A computation saved from a claims list takes its claim off the list, and no other claim is
// picked in its place: the next Automatic Computation opens only a claim the clerk picks, and with
// none picked it says why rather than opening the claim below or doing nothing without a word.
TEST_F(MainWindowTest, AfterAComputationsSaveTheListPicksNoOtherClaim) {
    shared::app().settings.isAllowSlashing = false;
    shared::app().settings.isAllowUserVerification = false;
    const int tab = 3;
    const shell::ListModel& m = w().listModel(tab);
    // Saves the computation of the claim Automatic Computation opens.
    const auto save = [&] {
        ScriptedResponder r;
        r.expectModal("frmMedComputationNew", [&](QDialog& d) {
            auto& c = static_cast<computation::frmMedComputationNew&>(d);
            ASSERT_TRUE(c.cmdSave->isEnabled());
            c.cmdSave->click();
            EXPECT_TRUE(c.SavedEntry());
        });
        w().tbMedicare_ButtonClick(4);
        EXPECT_TRUE(r.allAnswered());
    };
    const auto secondGeneration = [&](int row) {
        return rules::computationGeneration(
                   QDate::fromString(shared::GetAdmissionDate(m.text(row, 1)), "MM/dd/yyyy"),
                   shared::app().settings.ACRFormsImplementationDate.date()) == rules::Generation::Second;
    };
    // A claim picked amid the list: saved, it leaves the list and none is picked.
    search(tab, "");
    const int rows = m.resultRows();
    int row = -1;
    for (int r = 1; r + 1 < rows && row < 0; ++r)
        if (rules::isNumericIdNum(m.text(r, 1)) && secondGeneration(r)) row = r;
    ASSERT_GT(row, 0);
    pick(tab, row);
    const QString below = m.text(row + 1, 1);
    save();
    ASSERT_EQ(m.resultRows(), rows - 1);
    EXPECT_EQ(m.text(row, 1), below);
    EXPECT_FALSE(list(tab)->currentIndex().isValid());
    EXPECT_TRUE(list(tab)->selectionModel()->selectedRows().isEmpty());
    {
        ScriptedResponder none;
        none.expectMessage("The list shows no claim to compute.");
        w().mnuAutomaticComputation_Click();
        EXPECT_TRUE(none.allAnswered());
    }

    // The list narrowed to one claim by its patient's name, and that claim saved.
    QString only;
    for (int r = 0; r < m.resultRows() && only.isEmpty(); ++r) {
        if (!rules::isNumericIdNum(m.text(r, 1)) || !secondGeneration(r)) continue;
        const QString id = m.text(r, 1);
        search(tab, m.text(r, 0));
        if (m.resultRows() == 1 && m.text(0, 1) == id) only = id;
        else search(tab, "");
    }
    ASSERT_FALSE(only.isEmpty());
    save();
    ASSERT_EQ(m.resultRows(), 0);
    EXPECT_TRUE(list(tab)->selectionModel()->selectedRows().isEmpty());
    ScriptedResponder r;
    r.expectMessage("The list shows no claim to compute.");
    w().mnuAutomaticComputation_Click();
    EXPECT_TRUE(r.allAnswered());
}

// No list Automatic Computation computes from offers a direct filer's claim, computed or not: the
// computation windows, the only ones that store "Hosp Claim", never store it on such a claim,
// which every report counts as the hospital's whatever its computation says.
TEST_F(MainWindowTest, NoListAutomaticComputationReadsOffersADirectFilersClaim) {
    const QString filer =
        db().query("SELECT IDNum FROM Medicare.tbMedPatient WHERE IDNum LIKE '%D' ORDER BY IDNum LIMIT 1")
            .at(0, 0)
            .toText();
    ASSERT_FALSE(filer.isEmpty());
    // Computed "No", as a folder of the previous release may hold it.
    db().execute(
        "INSERT INTO Medicare.tbMedActual (IDNum, isPTB) VALUES (?, 'N') ON CONFLICT (IDNum) DO "
        "UPDATE SET isPTB = 'N'",
        {filer});
    for (int tab = 0; tab <= 3; ++tab) {
        for (int kind = 0; kind < (tab == 3 ? 2 : 1); ++kind) {
            SCOPED_TRACE(QStringLiteral("tab %1, kind %2").arg(tab).arg(kind).toStdString());
            if (tab == 3) {
                // In-patients, then out-patients.
                w().optInOut[static_cast<size_t>(kind)]->setChecked(true);
            }
            search(tab, filer);
            const shell::ListModel& m = w().listModel(tab);
            for (int r = 0; r < m.resultRows(); ++r)
                for (int c = 0; c < m.columnCount(); ++c) EXPECT_NE(m.text(r, c).trimmed(), filer) << r;
            if (tab == 2) {
                for (int r = 0; r < w().subListModel().resultRows(); ++r)
                    EXPECT_NE(w().subListModel().text(r, 3).trimmed(), filer);
            }
        }
    }
}

// The "1. In-Patient" list, computed claim after claim from Automatic Computation: each save takes
// its claim off the list and leaves none picked; the clerk picks the claim below it, and the next
// Automatic Computation opens exactly that claim.
// A hospital with more patients confined than the small demo's two.
struct MoreConfinedTest : MainWindowTest {
    int admissions() const override { return 700; }
};

TEST_F(MoreConfinedTest, ClaimAfterClaimComputedFromTheInPatientListEachSaveLeavesNonePicked) {
    shared::app().settings.isAllowSlashing = false;
    shared::app().settings.isAllowUserVerification = false;
    const int tab = 0, idColumn = 4, saves = 3;
    const shell::ListModel& m = w().listModel(tab);
    const QDate acr = shared::app().settings.ACRFormsImplementationDate.date();
    // The window Automatic Computation opens for a claim, none for a claim it does not compute here.
    const auto windowOf = [&](const QString& id) -> QString {
        if (!rules::isNumericIdNum(id)) return {};
        const auto g = rules::computationGeneration(
            QDate::fromString(shared::GetAdmissionDate(id), QStringLiteral("MM/dd/yyyy")), acr);
        if (!g) return {};
        switch (rules::computationWindow(*g, false, false)) {
            case rules::ComputationWindow::MedComputationNew:
                return QStringLiteral("frmMedComputationNew");
            case rules::ComputationWindow::MedComputationACR:
                return QStringLiteral("frmMedComputationACR");
            default:
                return {};
        }
    };
    search(tab, "");
    const int rows = m.resultRows();
    // A run of claims one below the other, each computed in a window of its generation.
    int row = -1;
    for (int r = 0; r + saves < rows && row < 0; ++r) {
        bool run = true;
        for (int k = 0; k <= saves && run; ++k) run = !windowOf(m.text(r + k, idColumn)).isEmpty();
        if (run) row = r;
    }
    ASSERT_GE(row, 0) << rows << " rows";
    pick(tab, row);
    for (int step = 0; step < saves; ++step) {
        SCOPED_TRACE(step);
        const QString picked = m.text(row, idColumn), below = m.text(row + 1, idColumn);
        const int before = m.resultRows();
        {
            ScriptedResponder r;
            QString opened;
            r.expectModal(windowOf(picked), [&](QDialog& d) {
                auto& c = static_cast<computation::InPatientComputationFrame&>(d);
                opened = c.IdNum();
                // Under the case rates the clerk finds one through the look-up.
                if (auto* acrWindow = dynamic_cast<computation::frmMedComputationACR*>(&d)) {
                    r.expectModal("frmLookUp", [](QDialog& l) {
                        auto& look = static_cast<computation::frmLookUp&>(l);
                        look.show();
                        look.txtSearch->setText(QStringLiteral("PNEU"));
                        look.flxPackage->setCurrentCell(0, 2);
                        look.flxPackage_Click();
                        look.txtRepitition->setText(QStringLiteral("1"));
                        look.cmdOptions[1]->click();
                    });
                    acrWindow->cmdLookPackage[0]->click();
                }
                ASSERT_TRUE(c.cmdSave->isEnabled());
                c.cmdSave->click();
            });
            w().tbMedicare_ButtonClick(4);
            ASSERT_TRUE(r.allAnswered());
            EXPECT_EQ(opened.trimmed(), picked.trimmed());
        }
        // The saved claim left the list and none is picked in its place; the clerk picks the one
        // that came up into its row.
        ASSERT_EQ(m.resultRows(), before - 1);
        for (int r = 0; r < m.resultRows(); ++r) EXPECT_NE(m.text(r, idColumn), picked) << "row " << r;
        EXPECT_FALSE(list(tab)->currentIndex().isValid());
        EXPECT_TRUE(list(tab)->selectionModel()->selectedRows().isEmpty());
        EXPECT_EQ(m.text(row, idColumn), below);
        pick(tab, row);
    }
    // Automatic Computation opens the claim the list shows picked.
    const QString shown = m.text(row, idColumn);
    ScriptedResponder r;
    QString opened;
    r.expectModal(windowOf(shown), [&](QDialog& d) {
        opened = static_cast<computation::InPatientComputationFrame&>(d).IdNum();
        d.reject();
    });
    r.expectMessage(QStringLiteral("Are you sure to exit"), ui::Answer::Yes);
    w().tbMedicare_ButtonClick(4);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(opened.trimmed(), shown.trimmed());
}
