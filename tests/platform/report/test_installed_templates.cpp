#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "ReportFixture.h"
#include "platform/report/ReportError.h"

namespace {

QStringList siteCodes() {
    QFile file(QStringLiteral(MEDICARE_REPORTS_SOURCE_DIR "/sites.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList sites;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty()) sites << line.trimmed();
    return sites;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

using InstalledTemplates = ReportFixture;

// Every site the program knows gets the templates meant for every site, and a site's own template
// of the same name takes the place of the common one.
TEST_F(InstalledTemplates, EverySiteFolderHoldsTheCommonTemplatesOrItsOwn) {
    const QStringList sites = siteCodes();
    ASSERT_TRUE(sites.contains(QStringLiteral("DEMO")));
    const QDir source(QStringLiteral(MEDICARE_REPORTS_SOURCE_DIR));
    const QDir installed(QStringLiteral(MEDICARE_REPORTS_DIR));
    const QStringList common = QDir(source.filePath(QStringLiteral("AllSites"))).entryList(QDir::Files);
    for (const QString& site : sites) {
        for (const QString& name : common) {
            const QString own = source.filePath(site + QLatin1Char('/') + name);
            const QString expected =
                QFile::exists(own) ? own : source.filePath(QStringLiteral("AllSites/") + name);
            EXPECT_EQ(contents(installed.filePath(site + QLatin1Char('/') + name)), contents(expected))
                << qPrintable(site + QLatin1Char('/') + name);
        }
    }
    EXPECT_FALSE(QFile::exists(installed.filePath(QStringLiteral("sites.txt"))));
    EXPECT_FALSE(QDir(installed.filePath(QStringLiteral("AllSites"))).exists());
}

// A template that does not parse would fail only when a clerk asks for its report.
TEST_F(InstalledTemplates, EveryInstalledTemplateOpens) {
    QDirIterator it(QStringLiteral(MEDICARE_REPORTS_DIR), {QStringLiteral("*.rpt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int opened = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        try {
            engine().OpenReport(path);
            ++opened;
        } catch (const report::ReportError& e) {
            ADD_FAILURE() << qPrintable(path) << ": " << qPrintable(e.message());
        }
    }
    EXPECT_GT(opened, 0);
}
