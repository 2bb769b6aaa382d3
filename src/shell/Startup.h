#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>

#include "platform/db/Connection.h"
#include "platform/hospital/UserSession.h"

namespace shell {

class frmSplash;

// Opens the hospital databases of a data folder with every stored procedure of the program.
std::unique_ptr<db::Connection> openHospitalDatabases(const QString& dataFolder);
// Registers the program's stored procedures on a connection.
void registerAllProcedures(db::Connection& connection);

// Shows the waits of the connection's statements for a hospital file that another program holds:
// the pointer is busy, and the splash names the file. The splash is given only while no window but
// it could run a statement (start-up): its bar runs without an end, the event loop turning. Without
// it, a splash is laid over the window in front and painted without the event loop (WaitNotice).
void showWaits(db::Connection& connection, frmSplash* splash = nullptr);

// The data folder the program works on: MEDICARE_DATA, or the user's application data folder.
QString defaultDataFolder();

// A session component over the hospital databases of a data folder, not yet logged in.
std::unique_ptr<hospital::UserSession> makeSession(const QString& dataFolder);

// Reads the hospital's PCF amount, held to two decimals; no row leaves it as it was.
void LoadPCF();

// The hospital's settings, in the order the program reads them at start-up.
void LoadSettings();

// Stands in for the connect operation of a hospital-system component at start-up, by the
// component's display name ("ClaimRecord", ... or "UserSession" for the session's check): answers
// false to refuse, or throws to fail. It lets a test make one component refuse or fail; the
// program itself installs none. Kept with the program's state, so each test starts without any.
struct ConnectOverrides {
    std::map<QString, std::function<bool(const QString& connectionString)>> byComponent;
};
ConnectOverrides& connectOverrides();

// Connects the hospital-system components one by one behind the splash's progress bar. False
// (with the splash telling which component failed, when one raised an error) stops start-up.
bool ConnectComponents(frmSplash& splash);

// How start-up ended: the program goes on in its windows (running), or ends with the exit code.
struct StartOutcome {
    bool running = false;
    int exitCode = 0;
};

// Hands the signed-in session to the components that search and shell out for the windows: the
// code search dialog and the host shell.
void wireSessionComponents(hospital::UserSession& session, const QString& programFolder);

// The program's start: log-in, splash and component connection, settings, menu rights, then the
// main window.
StartOutcome Main(const QString& dataFolder, const QString& programFolder);

}  // namespace shell
