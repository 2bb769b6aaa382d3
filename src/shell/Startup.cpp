#include "Startup.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "reference/procedures.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/HospitalSettings.h"
#include "shared/Money.h"
#include "shared/PasswordScrambler.h"
#include "shared/procedures.h"

namespace shell {

void registerAllProcedures(db::Connection& connection) {
    shared::registerProcedures(connection.procedures());
    reportviewer::registerProcedures(connection.procedures());
    reference::registerReferenceProcedures(connection.procedures());
}

std::unique_ptr<db::Connection> openHospitalDatabases(const QString& dataFolder) {
    auto connection = db::Connection::open(dataFolder);
    registerAllProcedures(*connection);
    return connection;
}

QString defaultDataFolder() {
    const QString env = qEnvironmentVariable("MEDICARE_DATA");
    if (!env.isEmpty()) return env;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("hospital"));
}

void LoadPCF() {
    const db::Recordset rs = shared::app().db().query(
        QStringLiteral("SELECT ifnull(PCF, 0) AS PCF FROM Medicare.tbMedHospital LIMIT 1"), {},
        QStringLiteral("LoadPCF"));
    if (rs.isEmpty()) return;
    shared::app().settings.PCF = shared::roundMoney(rs[QStringLiteral("PCF")].toDouble(), 2);
}

int Main(const QString& dataFolder, const QString& programFolder) {
    auto& context = shared::app();
    context.programFolder = programFolder;
    context.session = std::make_unique<hospital::UserSession>(
        [dataFolder] { return openHospitalDatabases(dataFolder); },
        [](const QString& plain) {
            return shared::EncryptDecrypt(QStringLiteral("E"), shared::ScramblerKey, plain);
        });
    auto& session = *context.session;
    session.setPasswordDeptCode(QStringLiteral("8"));
    session.ShowMain();
    // A refused or cancelled log-in ends quietly; hospital databases that could not be opened
    // (already reported) end with a failure code for whoever started the program.
    if (!session.Connected()) return session.hasConnection() ? 0 : 1;

    try {
        session.SQLConnection().setDefaultDatabase(QStringLiteral("Medicare"));
        session.SQLConnection().setCommandTimeout(120);
        LoadPCF();
        shared::LoadHospitalCode();
        shared::LoadHospitalOptions();
        shared::LoadServerDate();
        shared::LoadHospitalInfo();
        shared::LoadBuildFileSetting();
        shared::LoadPhaseSettings();
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("The hospital settings could not be loaded.\n\n") + e.describe(),
                   ui::Buttons::Ok, QStringLiteral("ERROR"), ui::Icon::Critical);
        return 1;
    }

    const auto& s = context.settings;
    ui::msgBox(QStringLiteral("%1 (%2) is signed in to %3.")
                   .arg(session.EmployeeName().isEmpty() ? session.EmployeeCode() : session.EmployeeName(),
                        session.EmployeeCode(),
                        s.HospitalName.isEmpty() ? QStringLiteral("the hospital") : s.HospitalName),
               ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
    return 0;
}

}  // namespace shell
