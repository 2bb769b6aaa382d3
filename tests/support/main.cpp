#include <QApplication>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Tests run offscreen in one application, with the locale pinned so texts compare alike anywhere.
// What the program keeps in the user's settings goes to a folder of this run, never into the
// settings of the person running the tests; a fixture may narrow it further and set it back to
// XDG_CONFIG_HOME when done.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The machine's own zone, named: without TZ the C library reads its zone file again for every
    // local time worked out (each date read from a row), which a sweep over every claim feels.
    // Named so, it is read once; the zone is the same.
    if (!qEnvironmentVariableIsSet("TZ")) qputenv("TZ", ":/etc/localtime");
    QTemporaryDir config;
    if (!config.isValid()) return 1;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
