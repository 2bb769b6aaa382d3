#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include "demo/DemoHospital.h"
#include "rights/UserSetting.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shell/DispatchRules.h"
#include "shell/Links.h"
#include "shell/Startup.h"
#include "shell/frmMedicare.h"
#include "shell/frmSplash.h"
#include "support/DemoCache.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

// A small demo hospital with a user signed in, its components connected, its settings and menu
// rights loaded and the main window made: where a test of the main window starts.
struct MainWindowTest : ::testing::Test {
    testing_support::TestDatabase database;
    shared::ContextScope scope;
    QTemporaryDir program;

    void SetUp() override {
        demo::DemoOptions options;
        options.admissions = admissions();
        options.site = site();
        options.today = testing_support::fixedNow().date();
        testing_support::buildDemoHospital(database.db(), options);
        shell::registerAllProcedures(database.db());
        // The report templates lie beside the program.
        QFile::link(QStringLiteral(MEDICARE_REPORTS_DIR),
                    QDir(program.path()).filePath(QStringLiteral("Reports")));
        shared::app().programFolder = program.path();
        prepare(database.db());
        signIn("CLERK1", "clerk1");
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    }

    // The size of the demo hospital.
    virtual int admissions() const { return 120; }
    // The demo hospital's site; the demo's own by default.
    virtual QString site() const { return {}; }
    // Rows a test adds before the user signs in.
    virtual void prepare(db::Connection&) {}

    void signIn(const QString& code, const QString& password) {
        auto& context = shared::app();
        context.session = testing_support::makeSession(database.take());
        context.session->setPasswordDeptCode("8");
        context.session->openDatabase();
        ASSERT_TRUE(context.session->logIn(code, password));
        db().setCommandTimeout(120);
        // As start-up hands the session to the look-up dialog of the hospital system.
        shared::CodeSearchDialog().setSearchMode(true);
        shared::CodeSearchDialog().Initialize_Classes();
        shared::CodeSearchDialog().setConnection(&context.session->SQLConnection());
        shared::CodeSearchDialog().Connect(db().connectionString());
        shell::LoadSettings();
        shell::frmSplash splash;
        splash.Form_Load();
        ASSERT_TRUE(shell::ConnectComponents(splash));
        shell::installLinks();
        shell::frmMedicare::connectRights();
        rights::Setting().runSequence();
        shell::frmMedicare::instance().EnableDisableOptions(0);
    }

    db::Connection& db() { return shared::app().db(); }
    shell::frmMedicare& w() { return shell::frmMedicare::instance(); }
    QTableView* list(int tab) { return w().flexMSHList[static_cast<size_t>(tab)]; }
    void showTab(int tab) { w().ssTabMed->setCurrentIndex(tab); }

    // The first row of a list whose claim is an in-patient admission of the case-rate forms; -1
    // when there is none.
    int firstCaseRateInPatient(int tab, int column) {
        const QDate acr = shared::app().settings.ACRFormsImplementationDate.date();
        const shell::ListModel& m = w().listModel(tab);
        for (int row = 0; row < m.resultRows(); ++row) {
            const QString idNum = m.text(row, column);
            if (!shell::rules::isNumericIdNum(idNum)) continue;
            const QDate admitted = QDate::fromString(shared::GetAdmissionDate(idNum), "MM/dd/yyyy");
            if (admitted.isValid() && admitted >= acr) return row;
        }
        return -1;
    }
    void search(int tab, const QString& text) {
        showTab(tab);
        w().txtSearch[static_cast<size_t>(tab)]->setText(text);
        w().cmdSearch_Click(tab);
    }
    QString text(int tab, int row, int column) { return w().listModel(tab).text(row, column); }
    void pick(int tab, int row) {
        list(tab)->setCurrentIndex(w().listModel(tab).index(row, 0));
        w().flexMSHList_Click(tab);
    }
};
