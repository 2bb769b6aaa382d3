// Two workstations on one data folder: a setting a supervisor corrects at the second workstation,
// through its own window, is what the first uses in the next window it opens, without a restart.

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <memory>

#include "MainWindowFixture.h"
#include "computation/frmMedComputationOPACR.h"
#include "payments/frmPaymentBatchEntry.h"
#include "reference/frmHospInfo.h"
#include "reference/procedures.h"
#include "reports/dialogs/ReportRequest.h"
#include "reports/mandatory/frmMandatory.h"
#include "reportviewer/ReportWindow.h"
#include "rights/procedures.h"

using testing_support::ScriptedResponder;

namespace {

struct SettingsAtTwoWorkstations : MainWindowTest {
    std::unique_ptr<testing_support::SecondWorkstation> second;

    // A supervisor, whose rights reach every command below.
    void SetUp() override {
        demo::DemoOptions options;
        options.admissions = admissions();
        options.today = testing_support::fixedNow().date();
        testing_support::buildDemoHospital(database.db(), options);
        shell::registerAllProcedures(database.db());
        QFile::link(QStringLiteral(MEDICARE_REPORTS_DIR),
                    QDir(program.path()).filePath(QStringLiteral("Reports")));
        shared::app().programFolder = program.path();
        signIn("SUPER1", "super1");
        second = std::make_unique<testing_support::SecondWorkstation>(
            shared::app(), database.folder(), QStringLiteral("SUPER2"), [](db::ProcedureRegistry& r) {
                reference::registerReferenceProcedures(r);
                rights::registerRightsProcedures(r);
            });
        // Both supervisors pass the validation a guarded save asks for.
        shared::app().settings.isAllowUserVerification = false;
        second->context().settings.isAllowUserVerification = false;
    }
    void TearDown() override {
        reports::reportRequestHook() = nullptr;
        MainWindowTest::TearDown();
    }

    // The second workstation's supervisor corrects the hospital information in its window.
    void correctAtSecond(const std::function<void(reference::frmHospInfo&)>& typing) {
        second->at([&] {
            ScriptedResponder r;
            auto& h = reference::frmHospInfo::instance();
            h.Form_Load();
            typing(h);
            h.cmdSave->click();
            EXPECT_TRUE(r.allAnswered());
        });
    }
    // The first workstation's clerk clicks a command of the main window.
    void click(const char* name) {
        QAction* a = w().action(QString::fromLatin1(name));
        ASSERT_TRUE(a && a->isEnabled()) << name;
        a->trigger();
    }
};

// The out-patient computation window values the RUV at the PCF stored when it opens.
TEST_F(SettingsAtTwoWorkstations, TheOutPatientComputationValuesTheRuvAtThePcfStoredNow) {
    search(1, "");
    ASSERT_GT(w().listModel(1).resultRows(), 0);
    const auto ruvAmount = [&] {
        pick(1, 0);
        QString amount;
        ScriptedResponder r;
        r.expectModal("frmMedComputationOPACR", [&](QDialog& d) {
            auto& op = static_cast<computation::frmMedComputationOPACR&>(d);
            op.setLabelRuv(QStringLiteral(" 50"));
            amount = op.lblAmt->text();
            op.SkipExitPrompt = true;
        });
        click("mnuAutomaticComputation");
        EXPECT_TRUE(r.allAnswered());
        return amount;
    };
    EXPECT_EQ(ruvAmount(), "25,000.00");  // the demo's PCF of 500
    correctAtSecond([](reference::frmHospInfo& h) { h.txtHospInfo[5]->setText(QStringLiteral("900.00")); });
    EXPECT_EQ(ruvAmount(), "45,000.00");
}

// The back part of the mandatory report names the administrator and his position as stored when
// the report window opens.
TEST_F(SettingsAtTwoWorkstations, TheMandatoryReportNamesTheAdministratorStoredNow) {
    QString title;
    reports::reportRequestHook() = [&](reportviewer::ReportWindow& view) { title = view.Title(); };
    const auto backPart = [&] {
        ScriptedResponder r;
        r.expectModal("frmMandatory",
                      [](QDialog& d) { static_cast<reports::frmMandatory&>(d).cmdBack->click(); });
        click("mnuMMHR");
        EXPECT_TRUE(r.allAnswered());
        return title;
    };
    EXPECT_EQ(backPart(), "MARIA CRISTINA R. VILLANUEVA, MD - Medical Center Chief");
    correctAtSecond([](reference::frmHospInfo& h) {
        h.txtHospInfo[10]->setText(QStringLiteral("JOSE P. LAUREL, MD"));
        h.txtHospInfo[11]->setText(QStringLiteral("Chief of Hospital"));
    });
    EXPECT_EQ(backPart(), "JOSE P. LAUREL, MD - Chief of Hospital");
}

// The forms implementation date chooses the entry window of a claim as stored when it is opened.
TEST_F(SettingsAtTwoWorkstations, TheEntryWindowOfAClaimFollowsTheFormsDateStoredNow) {
    search(3, "");
    const QDate forms = shared::app().settings.FormsImplementationDate.date();
    const QDate caseRates = shared::app().settings.ACRFormsImplementationDate.date();
    int row = -1;
    QDate admitted;
    for (int r = 0; r < w().listModel(3).resultRows() && row < 0; ++r) {
        const QString idNum = text(3, r, 1);
        if (!shell::rules::isNumericIdNum(idNum)) continue;
        admitted = QDate::fromString(shared::GetAdmissionDate(idNum), "MM/dd/yyyy");
        if (admitted.isValid() && admitted >= forms && admitted < caseRates) row = r;
    }
    ASSERT_GE(row, 0);
    pick(3, row);
    const auto entryWindow = [&](const char* expected) {
        ScriptedResponder r;
        r.expectModal(QString::fromLatin1(expected), nullptr);
        click("mnuMedicareDataEntry");
        EXPECT_TRUE(r.allAnswered());
    };
    entryWindow("frmEntry");
    // Moved past the admission at the second workstation: the claim is of the first forms now.
    correctAtSecond([&](reference::frmHospInfo& h) { h.dtpFormsDate->setDate(admitted.addDays(1)); });
    entryWindow("frmOldEntry");
}

// The insurer's account number names the receipts a payment may be posted under, as stored when
// the payment window opens.
TEST_F(SettingsAtTwoWorkstations, APaymentTakesAReceiptOfTheAccountStoredNow) {
    db().execute(
        "INSERT INTO Build_File.tbcoCompany (AccountNum, Company) VALUES ('HMO77', 'PHIC REGIONAL')");
    db().execute(
        "INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount) VALUES "
        "('OR770001', '2024-03-01 00:00:00', 'CP', 'HMO77', 5000)");
    const auto receipt = [&](const char* told, ui::Answer answer) {
        ScriptedResponder r;
        r.expectModal("frmPaymentBatchEntry", [&](QDialog& d) {
            auto& batch = static_cast<payments::frmPaymentBatchEntry&>(d);
            batch.txtPayment->setText(QStringLiteral("770001"));
            r.expectMessage(QString::fromLatin1(told), answer);
            batch.cmdOK->click();
            d.reject();
        });
        click("mnuBatchPayment");
        EXPECT_TRUE(r.allAnswered());
    };
    receipt("OR Number does not exists!", ui::Answer::Ok);
    correctAtSecond([](reference::frmHospInfo& h) { h.txtHospInfo[6]->setText(QStringLiteral("HMO77")); });
    receipt("Pls make sure that the ORNumber and Date of payment are correct.", ui::Answer::No);
}

// A switch of the options row stored otherwise (no window of the program writes these; the
// hospital's support staff does) chooses the window the next command opens.
TEST_F(SettingsAtTwoWorkstations, TheClassificationWindowFollowsTheSwitchStoredNow) {
    const auto opened = [&](const char* expected) {
        ScriptedResponder r;
        r.expectModal(QString::fromLatin1(expected), nullptr);
        click("mnuBuildFilesClassification");
        EXPECT_TRUE(r.allAnswered());
    };
    opened("frmBuildFilesNew");
    second->at([] { shared::conn().execute("UPDATE Medicare.tbMedHospital SET isAllowBuildFileNew = 0"); });
    opened("frmBuildFiles");
}

}  // namespace
