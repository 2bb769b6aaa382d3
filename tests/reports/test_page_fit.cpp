#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "platform/report/Report.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/TemplateParser.h"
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

// The check itself: an amount squeezed into a small font to fit a narrow column is flagged, and so
// is a row whose amounts print in different sizes; a column wide enough at the body size is not.
TEST(ReportTemplates, SmallOrMixedAmountFontsAreFlagged) {
    QTemporaryDir dir;
    const auto check = [&](const QString& details) {
        const QString path = dir.filePath(QStringLiteral("t.rpt"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="t" font="DejaVu Sans" size="8">
  <page size="Letter" orientation="landscape" margins="0.5in"/>
  <details height="26">%1</details>
</report>)")
                    .arg(details)
                    .toUtf8());
        f.close();
        return testing_support::templateFaults(*report::parseTemplateFile(path)).join(QLatin1Char('\n'));
    };
    const QString wide = QStringLiteral(R"(<field x="0" width="64" name="A" format="#,##0.00"/>)");
    EXPECT_EQ(check(wide + R"(<field x="70" width="64" name="B" format="#,##0.00"/>)"), QString());
    EXPECT_TRUE(check(R"(<field x="0" width="46" name="A" format="#,##0.00" size="5"/>)")
                    .contains("5 pt, too small"));
    EXPECT_TRUE(check(R"(<text x="0" width="46" size="5">Fine print</text>)").isEmpty());
    EXPECT_TRUE(check(wide + R"(<field x="70" width="58" name="B" format="#,##0.00" size="7"/>)")
                    .contains("amounts of one row at 8 and 7 pt"));
    // Another line of the band may have a size of its own.
    EXPECT_EQ(check(R"(<field x="0" width="64" height="12" name="A" format="#,##0.00"/>
                       <field x="0" y="12" width="58" height="12" name="B" format="#,##0.00" size="7"/>)"),
              QString());
}

// The check reads what a clerk would misread: a box of names that cuts the demo's longest one or,
// growing, breaks a word of it; a wrapping column with no gutter before the next; and, printed, a
// text the engine cut and a member type's code under a heading naming the type.
TEST(ReportTemplates, CutNamesAndTypeCodesAreFlagged) {
    testing_support::SignedIn s;
    QTemporaryDir dir;
    const auto write = [&](const QString& body) {
        const QString path = dir.filePath(QStringLiteral("t.rpt"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<report title="t" font="DejaVu Sans" size="8">
  <page size="Letter" orientation="landscape" margins="0.5in"/>
  <parameters><parameter name="Address" type="text"/></parameters>
  %1
</report>)")
                    .arg(body)
                    .toUtf8());
        f.close();
        return path;
    };
    const auto templateFaults = [&](const QString& details) {
        return testing_support::templateFaults(
                   *report::parseTemplateFile(
                       write(QStringLiteral("<details height=\"13\">%1</details>").arg(details))))
            .join(QLatin1Char('\n'));
    };
    const struct {
        const char* details;
        const char* fault;  // empty: none
    } cases[] = {
        {R"(<field x="0" width="100" name="Membership"/>)", "does not fit"},
        {R"(<field x="0" width="100" name="Membership" canGrow="true"/>)", ""},
        {R"(<field x="0" width="200" name="?Address"/>)", "does not fit"},
        {R"(<formula x="0" width="460">{?Address}</formula>)", ""},
        {R"(<field x="0" width="26" name="MemberTypeName" canGrow="true"/>)", "does not fit"},
        {R"(<field x="0" width="110" name="PatientName" canGrow="true"/><field x="112" width="110" name="MemberName" canGrow="true"/>)",
         "run together"},
        {R"(<field x="0" width="110" name="PatientName" canGrow="true"/><field x="120" width="110" name="MemberName" canGrow="true"/>)",
         ""},
    };
    for (const auto& c : cases) {
        const QString faults = templateFaults(QString::fromUtf8(c.details));
        if (*c.fault)
            EXPECT_TRUE(faults.contains(QLatin1String(c.fault))) << c.details << "\n" << faults.toStdString();
        else
            EXPECT_EQ(faults, QString()) << c.details;
    }

    report::ReportEngine engine(s.db());
    auto r = engine.OpenReport(write(QStringLiteral(R"(
  <data><query>SELECT '1' AS MemberType, 'SSS' AS MemberTypeName, 'A NAME FAR TOO LONG FOR ITS BOX' AS Remark</query></data>
  <pageHeader height="14"><text x="0" width="40">Type</text><text x="50" width="40">Kind</text></pageHeader>
  <details height="13"><field x="0" width="40" name="MemberType"/><field x="50" width="40" name="MemberTypeName"/>
    <field x="100" width="40" name="Remark"/></details>)")));
    const QString faults = testing_support::pageFaults(*r).join(QLatin1Char('\n'));
    EXPECT_TRUE(faults.contains(QLatin1String("the code \"1\" under \"Type\""))) << faults.toStdString();
    EXPECT_TRUE(faults.contains(QLatin1String("is cut"))) << faults.toStdString();
    EXPECT_FALSE(faults.contains(QLatin1String("SSS"))) << faults.toStdString();
}
