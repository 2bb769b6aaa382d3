// medicare-pictures: makes the pictures of the program's windows that the README shows.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

#include "DemoHospital.h"
#include "DemoPictures.h"

// The order of the first steps matters: the platform, the settings folder and the locale are set
// before QApplication is built, because its constructor picks the platform plugin and settings
// objects made earlier would keep the old paths.
int main(int argc, char** argv) {
    // The windows are drawn offscreen, whatever display the person running it has.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // What the program keeps in the user's settings goes to a folder of this run, never into the
    // settings of the person making the pictures.
    QTemporaryDir config;
    // Without the temporary folder the run stops here, before anything could be written to the
    // user's own settings.
    if (!config.isValid()) return 1;
    // The variable serves code that asks for the configuration folder through the environment; the
    // two setPath calls below cover QSettings in both of its formats. config is declared before
    // app, so its folder is removed only after the application is gone.
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    // Sets what a default-constructed QLocale gives, so numbers and dates formatted through it
    // look the same in the pictures on any machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("medicare-pictures"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Makes a demo hospital, walks one claim through the program's windows as the clerk CLERK1 and "
        "writes a PNG picture of each into the folder: the main window, the computation window, the "
        "claim entry window and a printed Form II page."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"),
                                 QStringLiteral("Where the pictures go; made when missing."));
    const QCommandLineOption admissionsOption(
        QStringLiteral("admissions"),
        QStringLiteral("In-patient admissions of the demo hospital (default 400)."), QStringLiteral("N"),
        QStringLiteral("400"));
    const QCommandLineOption widthOption(QStringLiteral("width"),
                                         QStringLiteral("Widest picture in pixels (default 900)."),
                                         QStringLiteral("PIXELS"), QStringLiteral("900"));
    parser.addOption(admissionsOption);
    parser.addOption(widthOption);
    parser.process(app);

    const QStringList folders = parser.positionalArguments();
    if (folders.size() != 1) {
        std::fprintf(stderr, "medicare-pictures: give exactly one folder (see --help).\n");
        return 1;
    }
    demo::PictureOptions options;
    bool ok = false;
    options.admissions = parser.value(admissionsOption).toInt(&ok);
    if (!ok || options.admissions < 1 || options.admissions > demo::kMaxDemoAdmissions) {
        std::fprintf(stderr, "medicare-pictures: --admissions takes a whole number from 1 to %d.\n",
                     demo::kMaxDemoAdmissions);
        return 1;
    }
    options.width = parser.value(widthOption).toInt(&ok);
    // Only a lower bound is kept: 200 passes, 199 and "900px" do not.
    if (!ok || options.width < 200) {
        std::fprintf(stderr, "medicare-pictures: --width takes a whole number of pixels, 200 or more.\n");
        return 1;
    }
    const QString folder = QDir(folders.first()).absolutePath();
    // mkpath also succeeds when the folder is already there, so a second run can write into the
    // same one.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "medicare-pictures: %s could not be made.\n", qUtf8Printable(folder));
        return 1;
    }

    int failed = 0;
    for (const demo::Picture& p : demo::makePictures(folder, options)) {
        // An empty problem marks a picture that was made. One that failed is reported on stderr
        // and the loop goes on, so the others are still listed.
        if (p.problem.isEmpty()) {
            std::printf("%s: %s (%s)\n", qUtf8Printable(QDir(folder).filePath(p.file)),
                        qUtf8Printable(p.title), qUtf8Printable(p.window));
        } else {
            ++failed;
            std::fprintf(stderr, "medicare-pictures: %s: %s\n", qUtf8Printable(p.file),
                         qUtf8Printable(p.problem));
        }
    }
    // One failed picture is enough for exit code 1, even when the rest were written.
    return failed == 0 ? 0 : 1;
}
