#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

// Tests run offscreen in one application, with the locale pinned so texts compare alike anywhere.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
