#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "rights/UserSetting.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shell/Startup.h"
#include "shell/frmMedicare.h"
#include "shell/frmSplash.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>
#include <sqlite3.h>

using testing_support::ScriptedResponder;
using testing_support::SignedIn;
using testing_support::TestDatabase;

namespace {

struct StartupTest : ::testing::Test {
    TestDatabase database;
    shared::ContextScope scope;
    QString folder;
    void SetUp() override {
        SignedIn::addUser(database.db(), "CLERK1", "clerk1", "8");
        folder = database.folder();
    }
    void hospitalRow(const char* pcf) {
        database.db().execute(
            QStringLiteral("INSERT INTO Medicare.tbMedHospital (HospitalCode, PCF, SlashingForm) "
                           "VALUES ('H1', %1, '2')")
                .arg(pcf));
        database.db().execute(
            "INSERT INTO Patient_Data.tbHospitalInfo VALUES ('SAN ISIDRO HOSPITAL', 'X', '', 'DEMO')");
    }
    static void logIn(ScriptedResponder& r) {
        r.expectModal("frmLogin", testing_support::typeLogIn("CLERK1", "clerk1"));
    }
    static void closeWindows() {
        for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    }
    void TearDown() override { closeWindows(); }
};

}  // namespace

TEST_F(StartupTest, LogsInConnectsLoadsTheSettingsAndShowsTheMainWindow) {
    hospitalRow("2.675");
    database.take().reset();
    ScriptedResponder r;
    logIn(r);
    const shell::StartOutcome outcome = shell::Main(folder, "/opt/medicare");
    EXPECT_TRUE(outcome.running);
    const auto& s = shared::app().settings;
    EXPECT_DOUBLE_EQ(s.PCF, 2.68);  // held to two decimals, halves away from zero
    EXPECT_EQ(s.HospitalCode, "H1");
    EXPECT_EQ(s.SlashingForm, "2");
    EXPECT_EQ(s.SiteCode, "DEMO");
    EXPECT_TRUE(s.isUserVerified);
    EXPECT_TRUE(s.ServerDate.isValid());
    EXPECT_EQ(shared::app().db().commandTimeout(), 120);
    // Every component was connected with the session's connection string.
    EXPECT_TRUE(shared::ClaimRecord().isConnected());
    EXPECT_TRUE(shared::RvsCodeFinder().isConnected());
    EXPECT_NE(shared::PatientRecords().ActiveConnection(), nullptr);
    EXPECT_TRUE(shared::CodeSearchDialog().SearchMode());
    EXPECT_EQ(shared::HostShell().EXEPath(), "/opt/medicare");

    ASSERT_TRUE(shell::frmMedicare::exists());
    auto& main = shell::frmMedicare::instance();
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.windowTitle(), "VANTIR DodaRuzude v.6.1.142");
    EXPECT_EQ(main.ssTabMed->currentIndex(), 0);
    EXPECT_EQ(main.panel(2)->text(), "JDC");
    // An empty catalogue offers no rights-controlled menu.
    EXPECT_FALSE(main.action("mnuDataEntry")->isVisible());
    EXPECT_TRUE(main.action("mnuOptions")->isVisible());
}

TEST_F(StartupTest, AnEmptyHospitalRowStillStartsWithPcfZero) {
    database.take().reset();
    ScriptedResponder r;
    logIn(r);
    EXPECT_TRUE(shell::Main(folder, "/opt/medicare").running);
    EXPECT_EQ(shared::app().settings.PCF, 0.0);
}

TEST_F(StartupTest, ASettingsErrorIsShownWithItsMessageAndEndsTheProgram) {
    hospitalRow("500");
    database.db().execute("DROP TABLE Patient_Data.tbHospitalInfo");
    database.take().reset();
    ScriptedResponder r;
    logIn(r);
    r.expectMessage("no such table", ui::Answer::Ok, "ERROR");
    const auto outcome = shell::Main(folder, "/opt/medicare");
    EXPECT_FALSE(outcome.running);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_FALSE(shell::frmMedicare::exists());
}

TEST_F(StartupTest, ACancelledLogInEndsSilently) {
    database.take().reset();
    ScriptedResponder r;
    r.expectModal("frmLogin", [](QDialog& d) { d.reject(); });
    const auto outcome = shell::Main(folder, "/opt/medicare");
    EXPECT_FALSE(outcome.running);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_FALSE(shared::app().session->Connected());
    EXPECT_FALSE(shell::frmMedicare::exists());
}

TEST_F(StartupTest, TheSplashCountsTwelveStepsOrStopsAtTheSession) {
    database.take().reset();
    auto& context = shared::app();
    context.session = shell::makeSession(folder);
    context.session->openDatabase();
    {
        // Not logged in: the session step refuses and nothing is connected.
        shell::frmSplash splash;
        splash.Form_Load();
        EXPECT_EQ(splash.pb->maximum(), 12);
        EXPECT_FALSE(shell::ConnectComponents(splash));
        EXPECT_EQ(splash.pb->value(), 0);
        EXPECT_EQ(splash.lblLoad->text(), "               Loading...");
        EXPECT_FALSE(shared::ClaimRecord().isConnected());
    }
    ASSERT_TRUE(context.session->logIn("CLERK1", "clerk1"));
    shell::frmSplash splash;
    splash.Form_Load();
    EXPECT_FALSE(splash.cmdExit->isVisible());
    EXPECT_TRUE(shell::ConnectComponents(splash));
    EXPECT_EQ(splash.pb->value(), 12);
}

namespace {

struct FailedConnection {
    const char* component;
    bool raises;        // an error, or a plain refusal
    int progress;       // where the progress bar stopped
    const char* label;  // the splash's text
};

shell::frmSplash* visibleSplash() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmSplash" && w->isVisible()) return static_cast<shell::frmSplash*>(w);
    return nullptr;
}

}  // namespace

TEST_F(StartupTest, AComponentThatCannotConnectStopsAtTheSplashWithItsExitButton) {
    const FailedConnection cases[] = {
        {"PostalCodeSearch", false, 4, "               Loading..."},
        {"RvsCodeFinder", false, 11, "               Loading..."},
        {"PatientRecords", true, 7, "PatientRecords.dll was not able to connect to server."},
        {"UserSession", true, 0, "UserSession.dll was not able to connect to server."},
    };
    hospitalRow("500");
    database.take().reset();
    for (const FailedConnection& c : cases) {
        SCOPED_TRACE(c.component);
        shared::ContextScope run;
        std::vector<QString> asked;
        shell::connectOverrides().byComponent[c.component] = [&c, &asked](const QString& connectionString) {
            asked.push_back(connectionString);
            if (c.raises) throw db::DbError("connection refused by the server");
            return false;
        };
        ScriptedResponder r;
        logIn(r);
        const auto outcome = shell::Main(folder, "/opt/medicare");
        EXPECT_TRUE(outcome.running);  // the splash waits for EXIT
        EXPECT_TRUE(r.allAnswered());  // nothing but the log-in was shown

        QPointer<shell::frmSplash> splash = visibleSplash();
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->pb->isVisibleTo(splash), !c.raises);
        EXPECT_EQ(splash->pb->value(), c.progress);
        EXPECT_EQ(splash->lblLoad->text(), c.label);
        EXPECT_TRUE(splash->cmdExit->isVisibleTo(splash));
        EXPECT_EQ(splash->cmdExit->text(), "EXIT");
        // A component gets the session's connection string; the session's check needs none.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].isEmpty(), c.progress == 0);

        // Nothing after the failed component is connected, and nothing after the connection loaded.
        EXPECT_EQ(shared::ClaimRecord().isConnected(), c.progress > 1);
        EXPECT_FALSE(shared::RvsCodeFinder().isConnected());
        const auto& s = shared::app().settings;
        EXPECT_TRUE(s.HospitalCode.isEmpty());
        EXPECT_TRUE(s.SiteCode.isEmpty());
        EXPECT_FALSE(s.ServerDate.isValid());
        EXPECT_EQ(s.PCF, 0.0);
        EXPECT_FALSE(rights::Setting().mainWindow);
        EXPECT_FALSE(shell::frmMedicare::exists());

        // EXIT closes the program's last window, which ends it.
        splash->cmdExit->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(splash.isNull());
        EXPECT_EQ(visibleSplash(), nullptr);
    }
}

// A hospital file held by another program (a backup, a tool in the middle of a write): while the
// program waits for it, the splash names the file and the pointer is busy; once let go, the
// databases open and both are gone.
TEST_F(StartupTest, AFileHeldByAnotherProgramIsShownAsAWaitUntilItIsLetGo) {
    database.take().reset();
    const QString medicare = QDir(folder).filePath("Medicare.db");
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(medicare.toUtf8().constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    QString shown;
    bool busy = false;
    QTimer::singleShot(300, [&] {
        if (shell::frmSplash* splash = visibleSplash()) {
            shown = splash->lblLoad->text();
            testing_support::saveScreenshot(*splash, "frmSplash-waiting");
        }
        busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    });
    const auto connection = shell::openHospitalDatabases(folder);
    sqlite3_close(holder);
    EXPECT_NE(connection, nullptr);
    EXPECT_EQ(shown, "Waiting for the hospital database file \"" + medicare +
                         "\", which another program is using...");
    EXPECT_TRUE(busy);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(visibleSplash(), nullptr);
}

// A folder of an older release is brought up to date as it is opened: meanwhile the splash says so
// and the pointer is busy; opened, both are gone and the files stand at this release.
TEST_F(StartupTest, AnUpgradeSaysOnTheSplashThatTheFilesAreBroughtUpToDate) {
    database.db().execute("PRAGMA Billing.user_version = 881");
    database.take().reset();
    QString shown;
    bool busy = false;
    QTimer::singleShot(0, [&] {
        if (shell::frmSplash* splash = visibleSplash()) {
            shown = splash->lblLoad->text();
            testing_support::saveScreenshot(*splash, "frmSplash-upgrading");
        }
        busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    const auto connection = shell::openHospitalDatabases(folder);
    ASSERT_NE(connection, nullptr);
    EXPECT_TRUE(shown.startsWith("The hospital's files are being brought up to date")) << shown.toStdString();
    EXPECT_TRUE(busy);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(visibleSplash(), nullptr);
    EXPECT_EQ(connection->query("PRAGMA Billing.user_version").at(0, 0).toInt(),
              db::SchemaSet::program().latest("Billing"));
    // A folder at this release opens without it.
    shown.clear();
    QTimer::singleShot(0, [&] {
        if (shell::frmSplash* splash = visibleSplash()) shown = splash->lblLoad->text();
    });
    const auto again = shell::openHospitalDatabases(folder);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
}

// A hospital file another program takes after the Log In appeared: the loads after the sign-in
// wait as the opening does, the splash naming the file and the pointer busy, and go on once it is
// let go.
TEST_F(StartupTest, AFileTakenAfterTheLogInAppearedIsShownAsAWaitByTheLoadsAfterIt) {
    hospitalRow("2.675");
    database.take().reset();
    const QString medicare = QDir(folder).filePath("Medicare.db");
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(medicare.toUtf8().constData(), &holder), SQLITE_OK);
    ScriptedResponder r;
    r.expectModal("frmLogin", [&](QDialog& d) {
        sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        testing_support::typeLogIn("CLERK1", "clerk1")(d);
    });
    QString shown;
    bool busy = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        shell::frmSplash* splash = visibleSplash();
        if (!splash || !splash->lblLoad->text().startsWith("Waiting")) return;
        shown = splash->lblLoad->text();
        busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        testing_support::saveScreenshot(*splash, "frmSplash-waiting-after-sign-in");
        sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        watch.stop();
    });
    watch.start(20);
    const auto outcome = shell::Main(folder, "/opt/medicare");
    sqlite3_close(holder);
    EXPECT_TRUE(outcome.running);
    EXPECT_EQ(shown, "Waiting for the hospital database file \"" + medicare +
                         "\", which another program is using...");
    EXPECT_TRUE(busy);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_DOUBLE_EQ(shared::app().settings.PCF, 2.68);
}

namespace {

// Watches, without turning the event loop, what the window in front paints while a statement
// waits: a wait's notice is painted there and then, each paint asked for with an update request.
struct NoticeWatch : QObject {
    std::function<void(QWidget& window, shell::frmSplash& notice)> seen;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::UpdateRequest || !window || !window->isWindow()) return false;
        for (auto* notice : window->findChildren<shell::frmSplash*>(Qt::FindDirectChildrenOnly))
            if (notice->isVisible() && notice->lblLoad->text().startsWith("Waiting")) seen(*window, *notice);
        return false;
    }
};

}  // namespace

// A hospital file another program takes once the main window is up: the statement's wait is shown
// as at start-up, the splash naming the file laid over the window in front, painted while the
// event loop stands still (a timer of a window would otherwise run a statement inside the wait);
// once let go, the statement goes on and the notice is gone.
TEST_F(StartupTest, AFileTakenOnceTheMainWindowIsUpIsNamedOverItWithoutTurningTheEventLoop) {
    hospitalRow("2.675");
    database.take().reset();
    ScriptedResponder r;
    logIn(r);
    ASSERT_TRUE(shell::Main(folder, "/opt/medicare").running);
    auto& main = shell::frmMedicare::instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    shared::app().db().setCommandTimeout(30);  // a fault shows as a failure, not a two-minute hang

    const QString medicare = QDir(folder).filePath("Medicare.db");
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(medicare.toUtf8().constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    int timerRan = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++timerRan; });
    timer.start(0);
    QStringList shown;
    QList<int> bar;
    QWidget* over = nullptr;
    bool busy = false;
    bool wholeText = true;
    NoticeWatch watch;
    watch.seen = [&](QWidget& window, shell::frmSplash& notice) {
        over = &window;
        shown << notice.lblLoad->text();
        // Laid out without the event loop too: both lines of the text show.
        wholeText =
            wholeText && notice.lblLoad->height() >= notice.lblLoad->heightForWidth(notice.lblLoad->width());
        bar << notice.pb->value();
        busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        if (shown.size() == 3) {
            testing_support::saveScreenshot(window, "frmMedicare-waiting");
            sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        }
    };
    qApp->installEventFilter(&watch);
    shared::app().settings.PCF = 0;
    shell::LoadPCF();
    qApp->removeEventFilter(&watch);
    EXPECT_EQ(timerRan, 0) << "the event loop turned inside the statement";
    sqlite3_close(holder);

    EXPECT_DOUBLE_EQ(shared::app().settings.PCF, 2.68);
    EXPECT_EQ(over, &main);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown.first(), "Waiting for the hospital database file \"" +
                                 QDir::toNativeSeparators(medicare) +
                                 "\", which another program is using...");
    EXPECT_TRUE(wholeText);
    EXPECT_LT(bar.first(), bar.last()) << "the bar shows the wait going on";
    EXPECT_TRUE(busy);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(main.findChildren<shell::frmSplash*>(Qt::FindDirectChildrenOnly).isEmpty());
}

namespace {

// What the notice over the Log In showed while the password file was waited for.
struct LogInWait {
    QStringList shown;
    QString overWindow;
    int timeout = 0;
    bool wholeText = true;
    bool running = false;
};

// Signs in on the hospital in `folder` while another program holds its password file, which it
// lets go once the notice was seen twice.
LogInWait waitOverTheLogIn(const QString& folder, const char* screenshot) {
    const QString password = QDir(folder).filePath("Password.db");
    sqlite3* holder = nullptr;
    LogInWait wait;
    EXPECT_EQ(sqlite3_open(password.toUtf8().constData(), &holder), SQLITE_OK);
    NoticeWatch watch;
    watch.seen = [&](QWidget& window, shell::frmSplash& notice) {
        wait.overWindow = window.objectName();
        wait.shown << notice.lblLoad->text();
        wait.timeout = shared::app().db().commandTimeout();
        // The Log In is smaller than the notice: the notice shrinks to it, but every line of its
        // text and its bar show whole, inside the Log In; no word of the text (a path breaks
        // nowhere) is wider than the label.
        const QRect text = notice.lblLoad->geometry().translated(notice.pos());
        bool wordsFit = true;
        for (const QString& word : notice.lblLoad->text().split(' '))
            wordsFit = wordsFit && notice.lblLoad->fontMetrics().horizontalAdvance(word) <=
                                       notice.lblLoad->contentsRect().width();
        wait.wholeText =
            wait.wholeText && wordsFit &&
            notice.lblLoad->height() >= notice.lblLoad->heightForWidth(notice.lblLoad->width()) &&
            window.rect().contains(text) && notice.rect().contains(notice.pb->geometry()) &&
            notice.pb->height() > 0 && window.rect().contains(notice.geometry());
        if (wait.shown.size() == 2) {
            testing_support::saveScreenshot(window, screenshot);
            sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
        }
    };
    ScriptedResponder r;
    r.expectModal("frmLogin", [&](QDialog& d) {
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        qApp->installEventFilter(&watch);
        testing_support::typeLogIn("CLERK1", "clerk1")(d);
        qApp->removeEventFilter(&watch);
    });
    wait.running = shell::Main(folder, "/opt/medicare").running;
    sqlite3_close(holder);
    return wait;
}

}  // namespace

// The password file taken while the Log In is up: the sign-in's own statement waits as any
// statement does (the command timeout, not the opening's half minute), its wait laid over the Log
// In naming the file, and the sign-in goes on once the file is let go.
TEST_F(StartupTest, ThePasswordFileTakenWhileTheLogInIsUpIsNamedOverItWhileTheSignInWaits) {
    hospitalRow("2.675");
    database.take().reset();
    const LogInWait wait = waitOverTheLogIn(folder, "frmLogin-waiting");
    EXPECT_TRUE(wait.running);
    ASSERT_GE(wait.shown.size(), 2);
    EXPECT_EQ(wait.overWindow, "frmLogin");
    EXPECT_TRUE(wait.wholeText);
    EXPECT_EQ(wait.shown.first(), "Waiting for the hospital database file \"" +
                                      QDir::toNativeSeparators(QDir(folder).filePath("Password.db")) +
                                      "\", which another program is using...");
    EXPECT_EQ(wait.timeout, 120);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A data folder whose path is longer than a line of the notice (and breaks nowhere, with letters
// of other alphabets): the notice keeps every line whole, the path's start and its file's name
// shown and the middle of its folders left out.
TEST_F(StartupTest, AWaitOverTheLogInShowsALongDataFolderPathWhole) {
    hospitalRow("2.675");
    database.take().reset();
    QString place =
        folder +
        "/Ospital_ng_Bayan_ng_San_Isidro_Kagawaran_ng_Pagsingil/Σύστημα_αξιώσεων_"
        "νοσοκομείου/Отделение_страховых_выплат_больницы/Medicare_claims_data_folder_of_the_hospital";
    place += QString(std::max<qsizetype>(0, 200 - place.size()), QChar(u'Ж'));
    ASSERT_TRUE(QDir().mkpath(place));
    for (const QString& name : QDir(folder).entryList({"*.db"}, QDir::Files))
        ASSERT_TRUE(QDir().rename(QDir(folder).filePath(name), QDir(place).filePath(name)));
    const LogInWait wait = waitOverTheLogIn(place, "frmLogin-waiting-long-path");
    EXPECT_TRUE(wait.running);
    ASSERT_GE(wait.shown.size(), 2);
    EXPECT_EQ(wait.overWindow, "frmLogin");
    EXPECT_TRUE(wait.wholeText);
    const QString shown = wait.shown.first();
    EXPECT_TRUE(shown.startsWith("Waiting for the hospital database file \"" + folder.left(8)))
        << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("/Password.db\", which another program is using...")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
}
