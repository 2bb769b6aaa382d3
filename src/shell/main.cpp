/*
 * Creates the Qt application and runs the start-up, entering the event loop only when that reports
 * running; otherwise its exit code is returned.
 */
#include <QApplication>

#include "Startup.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Medicare"));
    QApplication::setOrganizationName(QStringLiteral("VANTIR"));
    const shell::StartOutcome outcome =
        shell::Main(shell::defaultDataFolder(), QApplication::applicationDirPath());
    return outcome.running ? QApplication::exec() : outcome.exitCode;
}
