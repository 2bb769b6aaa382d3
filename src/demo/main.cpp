// medicare-demo: makes a data folder holding a demo hospital.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <cstdio>
#include <exception>

#include "DemoHospital.h"
#include "platform/db/DbError.h"

namespace {

// The check's answers for a folder another program is using, and for one the program refuses as
// it stands: neither is a broken folder, so a script must leave them where they are
// (scripts/demo.sh does).
constexpr int kFolderInUse = 2;
constexpr int kFolderRefused = 3;

// Gives back 1, the plain failure code, so that a caller can print and leave in one return. The
// check's two other outcomes call it only for the message on stderr and return their own code.
int fail(const QString& message) {
    std::fprintf(stderr, "medicare-demo: %s\n", qUtf8Printable(message));
    return 1;
}

}  // namespace

// Runs in two modes on one folder argument: with --check it looks at the folder and returns,
// otherwise it checks the generator's options and makes the hospital. Results go to stdout and
// failures to stderr, so a script can read the exit code and keep the two texts apart.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("medicare-demo"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Makes a new data folder holding a demo hospital: its settings, users, doctors, patients, "
        "admissions, out-patient registrations and bills."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"),
                                 QStringLiteral("The data folder to make; it must not exist or be "
                                                "empty. It appears only when the hospital is complete."));
    const QCommandLineOption admissionsOption(
        QStringLiteral("admissions"), QStringLiteral("Number of in-patient admissions (default 400)."),
        QStringLiteral("N"), QStringLiteral("400"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
                                        QStringLiteral("Seed of the generator; the same seed makes the same "
                                                       "hospital (default 20141)."),
                                        QStringLiteral("S"), QStringLiteral("20141"));
    const QCommandLineOption checkOption(
        QStringLiteral("check"),
        QStringLiteral("Makes nothing and changes nothing: says whether the folder holds a complete "
                       "hospital (exit code 0; also whether the program would bring its files up to "
                       "date), that it holds none and why (exit code 1: a file missing, damaged or "
                       "not a hospital database, or no users or hospital), that another program is "
                       "using it, in the middle of a save, so that it cannot be told now (exit code "
                       "2), or why the program refuses it as it stands (exit code 3: written by a "
                       "newer version, access open to every account or closed to this one, a save "
                       "that a stopped program left for the program to undo, or one it can undo only "
                       "where the folder lay when the save was made)."));
    const QCommandLineOption siteOption(
        QStringLiteral("site"),
        QStringLiteral("The hospital's site code, which switches per-site behaviour (default DEMO)."),
        QStringLiteral("CODE"));
    const QCommandLineOption slashingOption(
        QStringLiteral("slashing-form"),
        QStringLiteral("The slashing window design the hospital uses: 1, 2 or 3 (default 1)."),
        QStringLiteral("N"));
    parser.addOption(siteOption);
    parser.addOption(slashingOption);
    parser.addOption(admissionsOption);
    parser.addOption(seedOption);
    parser.addOption(checkOption);
    // process() ends the program by itself for --help and for an option it does not know, so the
    // code below sees only options that were declared above.
    parser.process(app);

    const QStringList folders = parser.positionalArguments();
    if (folders.size() != 1) return fail(QStringLiteral("give exactly one data folder (see --help)."));
    // The check is answered before the generator's options are read, so a bad --seed or
    // --admissions beside --check is not reported and does not change the exit code.
    if (parser.isSet(checkOption)) {
        const demo::HospitalCheck check = demo::checkHospital(QDir(folders.first()).absolutePath());
        switch (check.state) {
            case demo::HospitalCheck::State::Incomplete:
                return fail(check.said);
            case demo::HospitalCheck::State::InUse:
                fail(check.said);
                return kFolderInUse;
            case demo::HospitalCheck::State::Refused:
                fail(check.said);
                return kFolderRefused;
            // Complete is the one state that leaves the switch and reaches the lines below; the
            // other three return from inside it.
            case demo::HospitalCheck::State::Complete:
                break;
        }
        std::printf("%s holds a complete hospital.\n", qUtf8Printable(QDir(folders.first()).absolutePath()));
        // A due upgrade is only told, on a second line of stdout. The exit code stays 0, since the
        // folder still holds a complete hospital.
        if (!check.upgradeDue.isEmpty()) std::printf("%s\n", qUtf8Printable(check.upgradeDue));
        return 0;
    }

    demo::DemoOptions options;
    bool ok = false;
    options.admissions = parser.value(admissionsOption).toInt(&ok);
    // ok is tested beside the range because toInt gives 0 for text it cannot read. "400" passes,
    // "0" fails the lower bound, and "4e2" or "12x" fails the conversion. The default goes through
    // the same test as a typed value.
    if (!ok || options.admissions < 1 || options.admissions > demo::kMaxDemoAdmissions)
        return fail(QStringLiteral("--admissions takes a whole number from 1 to %1, not \"%2\".")
                        .arg(demo::kMaxDemoAdmissions)
                        .arg(parser.value(admissionsOption)));
    // toUInt refuses a sign and anything beyond 32 bits, so "-1" and "4294967296" both end in the
    // message below, while 0 is a valid seed.
    options.seed = parser.value(seedOption).toUInt(&ok);
    if (!ok)
        return fail(QStringLiteral("--seed takes a whole number from 0 to 4294967295, not \"%1\".")
                        .arg(parser.value(seedOption)));

    // Neither of these two options has a default in the parser, so when one is not given its value
    // is an empty string, and that is what goes on to makeDemoHospital.
    options.site = parser.value(siteOption).trimmed();
    options.slashingForm = parser.value(slashingOption).trimmed();
    // Only a given option is tested, so that the empty value of an absent one passes. The match is
    // on the trimmed text: " 2 " is taken as 2, but "02" is refused.
    if (parser.isSet(slashingOption) && !QStringList{"1", "2", "3"}.contains(options.slashingForm))
        return fail(QStringLiteral("--slashing-form takes 1, 2 or 3, not \"%1\".").arg(options.slashingForm));
    // An absent --site is allowed, but one given as blanks is empty after trimming and is refused.
    if (parser.isSet(siteOption) && options.site.isEmpty())
        return fail(QStringLiteral("--site takes a site code."));

    // Made absolute against the current directory, so that the summary names the full path even
    // when a relative one was typed.
    const QString folder = QDir(folders.first()).absolutePath();
    try {
        const demo::DemoSummary made = demo::makeDemoHospital(folder, options);
        const QLocale c(QLocale::English, QLocale::UnitedStates);  // "100,000" on any machine
        // The counts are grouped by the fixed locale, but the seed is printed as a bare number, so
        // it can be typed back after --seed as it stands. The temporary strings behind
        // qUtf8Printable live until the end of this statement, so the pointers must be used within
        // this one call.
        std::printf(
            "Made the demo hospital in %s: %s admissions, %s out-patient registrations, %s patients, "
            "%s doctors, %s bill lines (seed %u).\n",
            qUtf8Printable(QDir::toNativeSeparators(folder)), qUtf8Printable(c.toString(made.admissions)),
            qUtf8Printable(c.toString(made.outPatients)), qUtf8Printable(c.toString(made.patients)),
            qUtf8Printable(c.toString(made.doctors)), qUtf8Printable(c.toString(made.charges)), options.seed);
        return 0;
    } catch (const db::DbError& e) {
        // Handlers are tried in order, so the database error stands before the general one and is
        // told through its own describe() text.
        return fail(e.describe());
    } catch (const std::exception& e) {
        return fail(QString::fromUtf8(e.what()));
    }
}
