#pragma once

#include <QString>
#include <memory>

#include "platform/db/Connection.h"

namespace shell {

// Opens the hospital databases of a data folder with every stored procedure of the program.
std::unique_ptr<db::Connection> openHospitalDatabases(const QString& dataFolder);
// Registers the program's stored procedures on a connection.
void registerAllProcedures(db::Connection& connection);

// The data folder the program works on: MEDICARE_DATA, or the user's application data folder.
QString defaultDataFolder();

// Reads the hospital's PCF amount, held to two decimals; no row leaves it as it was.
void LoadPCF();

// The program's start: log-in, then the hospital settings. Answers the process exit code.
int Main(const QString& dataFolder, const QString& programFolder);

}  // namespace shell
