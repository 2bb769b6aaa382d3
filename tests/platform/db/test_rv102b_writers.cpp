// Registered procedures that delete a claim's rows through the platform's own helpers
// (db::deleteClaimRows, db::takeDoctorOffClaim) write as much as a DELETE in their own text: every
// call of one must stand in the writers' table beside the other writing calls.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <map>
#include <set>

#include <gtest/gtest.h>

namespace {

std::map<QString, QString> programSources() {
    const QDir src(QStringLiteral(MEDICARE_SOURCE_DIR "/src"));
    std::map<QString, QString> files;
    for (QDirIterator it(src.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = src.relativeFilePath(it.next());
        if (path.startsWith(QLatin1String("demo/"))) continue;
        QFile f(src.filePath(path));
        if (f.open(QIODevice::ReadOnly)) files[path] = QString::fromUtf8(f.readAll());
    }
    return files;
}

// The top-level function a position of a source lies in, as the writers' table names it.
QString functionAt(const QString& code, qsizetype position) {
    static const QRegularExpression definition(
        QStringLiteral(
            R"re(^(?!namespace\b|using\b|struct\b|class\b|enum\b|template\b)[A-Za-z_][^=;\n(]*?([\w:~]+)\()re"),
        QRegularExpression::MultilineOption);
    QString name = QStringLiteral("(file)");
    for (auto it = definition.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedStart() > position) break;
        name = m.captured(1).section(QStringLiteral("::"), -1);
    }
    return name;
}

// The body of the function `name` defined in `code`, up to the next definition at the margin.
QString bodyOf(const QString& code, const QString& name) {
    const QRegularExpression start(
        QStringLiteral(R"re(^[A-Za-z_][^=;\n(]*\b%1\()re").arg(QRegularExpression::escape(name)),
        QRegularExpression::MultilineOption);
    const auto m = start.match(code);
    if (!m.hasMatch()) return {};
    const qsizetype end = code.indexOf(QRegularExpression(QStringLiteral("\n}\n")), m.capturedEnd());
    return code.mid(m.capturedStart(), end < 0 ? -1 : end - m.capturedStart());
}

TEST(WritersSeenByTheTable, CallsOfProceduresThatDeleteThroughPlatformHelpersAreListed) {
    const std::map<QString, QString> files = programSources();
    ASSERT_FALSE(files.empty());
    QFile tableFile(QStringLiteral(MEDICARE_SOURCE_DIR "/tests/platform/db/test_statement_writers.cpp"));
    ASSERT_TRUE(tableFile.open(QIODevice::ReadOnly));
    const QString table = QString::fromUtf8(tableFile.readAll());

    // Procedures registered by name whose own function deletes through a platform helper.
    static const QRegularExpression registration(
        QStringLiteral(R"re(registry\.add\(\s*QStringLiteral\("\w+\.(\w+)"\)\s*,\s*(\w+)\s*\))re"));
    static const QRegularExpression helper(
        QStringLiteral(R"re(\bdb::(?:deleteClaimRows|takeDoctorOffClaim)\s*\()re"));
    std::set<QString> deleting;
    for (const auto& [path, code] : files)
        for (auto it = registration.globalMatch(code); it.hasNext();) {
            const auto m = it.next();
            if (bodyOf(code, m.captured(2)).contains(helper)) deleting.insert(m.captured(1));
        }
    EXPECT_TRUE(deleting.count(QStringLiteral("Medic_DeleteDirectFiling")));

    // Each call of one, by its file and function, as the table would list it.
    QStringList unlisted;
    for (const QString& procedure : deleting) {
        const QRegularExpression call(
            QStringLiteral(R"re(\.call\(\s*QStringLiteral\("(?:\w+\.\.?)?%1"\))re").arg(procedure));
        for (const auto& [path, code] : files)
            for (auto it = call.globalMatch(code); it.hasNext();) {
                const QString listed = functionAt(code, it.next().capturedStart()) + QStringLiteral(": call ") +
                                       procedure.toLower() + QStringLiteral("()");
                // A file may stand in the table more than once, under different reasons.
                bool found = false;
                const QString opening = QStringLiteral("{\"%1\"").arg(path);
                for (qsizetype entry = table.indexOf(opening); entry >= 0 && !found;
                     entry = table.indexOf(opening, entry + 1))
                    found = table.mid(entry, table.indexOf(QLatin1String("}},"), entry) - entry).contains(listed);
                if (!found) unlisted << path + QStringLiteral(" ") + listed;
            }
    }
    EXPECT_TRUE(unlisted.isEmpty()) << "calls of procedures that delete a claim's rows, which the writers' "
                                       "table does not list:\n  "
                                    << unlisted.join(QStringLiteral("\n  ")).toStdString();
}

}  // namespace
