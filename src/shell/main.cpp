#include <QApplication>

#include "Startup.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Medicare"));
    QApplication::setOrganizationName(QStringLiteral("VANTIR"));
    return shell::Main(shell::defaultDataFolder(), QApplication::applicationDirPath());
}
