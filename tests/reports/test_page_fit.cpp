#include <QDir>
#include <QDirIterator>

#include "platform/report/Report.h"
#include "platform/report/ReportEngine.h"
#include "support/PageFit.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

// Every installed template, in every site folder, keeps what it draws inside its page: nothing past
// the side margins, no object below its band, no band taller than the page, no caption cut. The
// claim forms are also filled and checked as laid out (see the claim-print tests).
TEST(ReportTemplates, EveryTemplateStaysInsideItsPage) {
    testing_support::SignedIn s;
    report::ReportEngine engine(s.db());
    const QDir reports(QStringLiteral(MEDICARE_REPORTS_DIR));
    QDirIterator it(reports.path(), {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
    int checked = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = reports.relativeFilePath(path);
        auto r = engine.OpenReport(path);
        const QStringList faults = testing_support::templateFaults(r->templ());
        EXPECT_TRUE(faults.isEmpty())
            << qPrintable(name + QLatin1Char('\n') + faults.join(QLatin1Char('\n')));
        ++checked;
    }
    EXPECT_GT(checked, 200);  // the whole set is installed, not a stray folder
}
