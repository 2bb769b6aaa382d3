#include "Startup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>

#include "Links.h"
#include "WaitNotice.h"
#include "adjustments/AllocationProcedures.h"
#include "adjustments/procedures.h"
#include "claimprint/procedures.h"
#include "computation/procedures.h"
#include "entry/common/procedures.h"
#include "frmMedicare.h"
#include "frmSplash.h"
#include "payments/procedures.h"
#include "platform/db/DbError.h"
#include "platform/hospital/PasswordScrambler.h"
#include "platform/ui/Dialogs.h"
#include "procedures.h"
#include "reference/procedures.h"
#include "reports/dialogs/procedures.h"
#include "reports/dialogs/procedures_work_tables.h"
#include "reports/mandatory/procedures_mandatory.h"
#include "reports/summary/procedures_summary.h"
#include "reportviewer/procedures.h"
#include "rights/UserSetting.h"
#include "rights/procedures.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/Money.h"
#include "shared/procedures.h"
#include "transmittal/procedures.h"

namespace shell {

namespace {
// How long a statement waits for a file another clerk's program or a backup holds.
constexpr int kCommandTimeoutSeconds = 120;
}  // namespace

void registerAllProcedures(db::Connection& connection) {
    shared::registerProcedures(connection.procedures());
    reportviewer::registerProcedures(connection.procedures());
    shell::registerProcedures(connection.procedures());
    entry::registerEntryProcedures(connection.procedures());
    computation::registerProcedures(connection.procedures());
    adjustments::registerAdjustmentProcedures(connection.procedures());
    adjustments::registerAllocationAdjustmentProcedures(connection.procedures());
    reference::registerReferenceProcedures(connection.procedures());
    claimprint::registerClaimPrintProcedures(connection.procedures());
    payments::registerPaymentProcedures(connection.procedures());
    rights::registerRightsProcedures(connection.procedures());
    transmittal::registerTransmittalProcedures(connection.procedures());
    reports::registerReportProcedures(connection.procedures());
    reports::registerMandatoryProcedures(connection.procedures());
    reports::registerWorkTableProcedures(connection.procedures());
    reports::registerSummaryProcedures(connection.procedures());
}

std::unique_ptr<db::Connection> openHospitalDatabases(const QString& dataFolder) {
    // While another program holds one of the files, the splash says which and the pointer is
    // busy; both go as soon as the files are open or the wait has given up.
    std::unique_ptr<frmSplash> waitingSplash;
    struct BusyPointer {
        bool set = false;
        ~BusyPointer() {
            if (set) QApplication::restoreOverrideCursor();
        }
    } pointer;
    db::OpenWait wait;
    wait.waiting = [&](const QString& file) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        if (!waitingSplash) {
            waitingSplash = std::make_unique<frmSplash>();
            QApplication::setOverrideCursor(Qt::WaitCursor);
            pointer.set = true;
        }
        waitingSplash->showWaitingFor(file);
        // A click meanwhile is not the clerk's answer to anything.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // An upgrade of a large folder takes a while: the splash says what is being done meanwhile.
    wait.upgrading = [&] {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        if (!waitingSplash) {
            waitingSplash = std::make_unique<frmSplash>();
            QApplication::setOverrideCursor(Qt::WaitCursor);
            pointer.set = true;
        }
        waitingSplash->showUpgrading();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    auto connection = db::Connection::open(dataFolder, db::SchemaSet::program(), wait);
    // Opened, the files are waited for as long as any statement waits, from the sign-in on.
    connection->setCommandTimeout(kCommandTimeoutSeconds);
    registerAllProcedures(*connection);
    showWaits(*connection);
    return connection;
}

void showWaits(db::Connection& connection, frmSplash* splash) {
    struct Shown {
        QPointer<frmSplash> splash;
        bool busyPointer = false;
        WaitNotice notice;
        QElapsedTimer waited;
    };
    auto shown = std::make_shared<Shown>();
    shown->splash = splash;
    const bool startUp = splash != nullptr;
    connection.setWaitShown([shown, startUp, &connection](const QString& file) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        if (file.isEmpty()) {
            if (shown->busyPointer) QApplication::restoreOverrideCursor();
            shown->busyPointer = false;
            if (shown->splash) shown->splash->showWaitOver();
            shown->notice.hide();
            return;
        }
        if (!shown->busyPointer) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            shown->waited.start();
        }
        shown->busyPointer = true;
        if (!startUp) {
            // A wait is first shown half a second into it.
            shown->notice.show(file, 500 + shown->waited.elapsed(),
                               qint64(connection.commandTimeout()) * 1000);
            return;
        }
        if (!shown->splash) return;
        shown->splash->showWaitingFor(file);
        // Only the splash is up: nothing that runs here can run a statement.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

QString defaultDataFolder() {
    const QString env = qEnvironmentVariable("MEDICARE_DATA");
    if (!env.isEmpty()) return env;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("hospital"));
}

std::unique_ptr<hospital::UserSession> makeSession(const QString& dataFolder) {
    return std::make_unique<hospital::UserSession>(
        [dataFolder] { return openHospitalDatabases(dataFolder); },
        [](const QString& plain) {
            return hospital::EncryptDecrypt(QStringLiteral("E"), hospital::ScramblerKey, plain);
        });
}

void LoadPCF() { shared::LoadPCF(); }

void LoadSettings() {
    LoadPCF();
    shared::LoadHospitalCode();
    shared::LoadHospitalOptions();
    shared::LoadServerDate();
    shared::LoadHospitalInfo();
    shared::LoadBuildFileSetting();
    shared::LoadPhaseSettings();
}

ConnectOverrides& connectOverrides() { return shared::app().state.instances.get<ConnectOverrides>(); }

bool ConnectComponents(frmSplash& splash) {
    static const char* const names[] = {"UserSession",     "ClaimRecord",      "DoctorSearch",
                                        "PhysicianRoster", "PostalCodeSearch", "PostalCodeList",
                                        "MemberTypeTable", "PatientRecords",   "MemberPicker",
                                        "EmployerPicker",  "BuildFileCatalog", "RvsCodeFinder"};
    auto& session = shared::app().userSession();
    const auto& overrides = connectOverrides().byComponent;
    const auto step = [&splash] {
        splash.pb->setValue(splash.pb->value() + 1);
        splash.repaint();
    };
    // The connection string is read afresh from the session for each component; the session's
    // own check needs none.
    const auto connect = [&](int index, const std::function<bool(const QString&)>& own) {
        const QString connectionString = index == 0 ? QString() : session.SQLConnection().connectionString();
        const auto it = overrides.find(QString::fromLatin1(names[index]));
        return it != overrides.end() && it->second ? it->second(connectionString) : own(connectionString);
    };
    try {
        if (!connect(0, [&session](const QString&) { return session.Connected(); })) return false;
        using Connect = std::function<bool(const QString&)>;
        const Connect components[] = {
            [](const QString& c) { return shared::ClaimRecord().Connect(c); },
            [](const QString& c) { return shared::DoctorSearch().Connect(c); },
            [](const QString& c) { return shared::PhysicianRoster().Connect(c); },
            [](const QString& c) { return shared::PostalCodeSearch().Connect(c); },
            [](const QString& c) { return shared::PostalCodeList().Connect(c); },
            [](const QString& c) { return shared::MemberTypeTable().Connect(c); },
            [](const QString& c) {
                shared::PatientRecords().OpenConnection(c);
                return shared::PatientRecords().ActiveConnection() != nullptr;
            },
            [](const QString& c) { return shared::MemberPicker().Connect(c); },
            [](const QString& c) { return shared::EmployerPicker().Connect(c); },
            [](const QString& c) { return shared::BuildFileCatalog().Connect(c); },
            [](const QString& c) { return shared::RvsCodeFinder().Connect(c); },
        };
        for (int index = 1; index <= 11; ++index) {
            step();
            // A refusal stops here without a word: the splash keeps its text and shows EXIT.
            if (!connect(index, components[index - 1])) return false;
        }
        step();
        return true;
    } catch (const std::exception&) {
        splash.pb->setVisible(false);
        splash.lblLoad->setText(QString::fromLatin1(names[std::clamp(splash.pb->value(), 0, 11)]) +
                                QStringLiteral(".dll was not able to connect to server."));
        return false;
    }
}

namespace {

void failed(const QString& what, const db::DbError& e) {
    ui::msgBox(what + QStringLiteral("\n\n") + e.describe(), ui::Buttons::Ok, QStringLiteral("ERROR"),
               ui::Icon::Critical);
}

}  // namespace

void wireSessionComponents(hospital::UserSession& session, const QString& programFolder) {
    shared::CodeSearchDialog().setSearchMode(true);
    shared::CodeSearchDialog().Initialize_Classes();
    shared::CodeSearchDialog().setConnection(&session.SQLConnection());
    // Its searches (the hospital information's accounts) run on the hospital databases.
    shared::CodeSearchDialog().Connect(session.SQLConnection().connectionString());
    shared::HostShell().setVantirUser(&session);
    shared::HostShell().setEXEPath(programFolder);
}

StartOutcome Main(const QString& dataFolder, const QString& programFolder) {
    auto& context = shared::app();
    context.programFolder = programFolder;
    context.session = makeSession(dataFolder);
    shared::PatientRecords();
    shared::DiagnosisCodeFinder();
    shared::CodeSearchDialog();
    shared::HostShell();
    auto& session = *context.session;
    session.setPasswordDeptCode(QStringLiteral("8"));
    session.ShowMain();
    QCoreApplication::processEvents();
    // A refused or cancelled log-in ends quietly; hospital databases that could not be opened
    // (already reported) end with a failure code for whoever started the program.
    if (!session.Connected()) return {false, session.hasConnection() ? 0 : 1};

    wireSessionComponents(session, programFolder);

    auto* splash = new frmSplash;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->setDataFolder(dataFolder);
    splash->Form_Load();
    splash->show();
    splash->repaint();

    try {
        session.SQLConnection().setDefaultDatabase(QStringLiteral("Medicare"));
        session.SQLConnection().setCommandTimeout(kCommandTimeoutSeconds);
        showWaits(session.SQLConnection(), splash);
    } catch (const db::DbError& e) {
        failed(QStringLiteral("The hospital databases could not be prepared."), e);
        splash->close();
        return {false, 1};
    }
    if (!ConnectComponents(*splash)) {
        // The splash stays with its EXIT button, which ends the program.
        splash->cmdExit->setVisible(true);
        return {true, 0};
    }

    try {
        LoadSettings();
    } catch (const db::DbError& e) {
        splash->close();
        failed(QStringLiteral("The hospital settings could not be loaded."), e);
        return {false, 1};
    }

    try {
        frmMedicare::connectRights();
        rights::Setting().runSequence();
    } catch (const db::DbError& e) {
        splash->close();
        failed(QStringLiteral("The menus of the hospital could not be loaded."), e);
        return {false, 1};
    }
    installLinks();
    frmMedicare& main = frmMedicare::instance();
    main.EnableDisableOptions(0);
    ui::keepEveryWindowWholeOnScreen();
    // The main window shows before the splash goes, so that the program never has no window.
    main.show();
    splash->close();
    // The main window's timers read the databases: from here a wait shows the busy pointer alone.
    showWaits(session.SQLConnection());
    return {true, 0};
}

}  // namespace shell
