/*
 * Sets up the data and helpers that the report tests share: the constructor fills a table of
 * charge lines, openLines opens a report over one claim with its header and parameters set,
 * addLines makes a claim long enough for several pages, and dumpPageRows picks one page out of a
 * text dump.
 */
#include "ReportFixture.h"

#include <QDir>
#include <QFile>

#include "platform/report/Formatting.h"

// The engine takes its connection from database_, which is declared before it in the class and so
// is built first.
ReportFixture::ReportFixture() : engine_(database_.db()) {
    // The formatter is shared by the whole process, so one left by another test is cleared.
    report::setValueFormatter({});
    // Claim 1001 totals 3167.75 as amount times quantity without the void line: 2400 + 30 + 350 +
    // 267.75 + 120.
    db().executeScript(QStringLiteral(R"(
        CREATE TABLE Medicare.tbRptLines (IdNum TEXT COLLATE NOCASE, LineNo INTEGER, Category TEXT,
            Item TEXT, TransDate TEXT, Amount REAL, Quantity REAL, Void INTEGER DEFAULT 0);
        INSERT INTO Medicare.tbRptLines VALUES
            ('1001', 1, 'Room', 'Ward bed', '2014-03-01 08:00:00', 800, 3, 0),
            ('1001', 2, 'Drugs', 'Paracetamol 500mg', '2014-03-01 09:30:00', 2.5, 12, 0),
            ('1001', 3, 'Laboratory', 'Complete blood count', '2014-03-02 10:00:00', 350, 1, 0),
            ('1001', 4, 'Drugs', 'Amoxicillin 500mg', '2014-03-02 12:00:00', 12.75, 21, 0),
            ('1001', 5, 'Room', 'Ward bed (void)', '2014-03-03 08:00:00', 800, 1, 1),
            ('1001', 6, 'Laboratory', 'Urinalysis', '2014-03-03 11:15:00', 120, 1, 0),
            ('2002', 1, 'Room', 'Private room', '2014-02-10 08:00:00', 2500, 2, 0);
    )"));
}

QString ReportFixture::fixture(const QString& name) {
    return QDir(QStringLiteral(MEDICARE_TEST_REPORTS)).filePath(name);
}

QString ReportFixture::writeTemplate(const QString& name, const QString& text) {
    const QString path = temp_.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
    return path;
}

std::unique_ptr<report::Report> ReportFixture::openLines(const QString& idNum) {
    auto r = engine_.OpenReport(fixture(QStringLiteral("Lines.rpt")));
    r->setHeaderName(QStringLiteral("Demo General Hospital"));
    r->setHeaderAddress(QStringLiteral("12 Rizal Avenue, Quezon City"));
    r->setParameterValue(QStringLiteral("@strIDNum"), idNum);
    r->OpenSubreport(QStringLiteral("LinesSummary.rpt"))
        .setParameterValue(QStringLiteral("@strUserID"), QStringLiteral("CLERK"));
    return r;
}

void ReportFixture::addLines(const QString& idNum, int n) {
    static const char* categories[] = {"Drugs", "Laboratory", "Room"};
    db::Transaction t(db());
    // Line numbers from 100 keep clear of the 1 to 6 above; i % 3 deals the categories in turn, so
    // 150 lines give 50 of each.
    for (int i = 0; i < n; ++i)
        db().execute(QStringLiteral("INSERT INTO Medicare.tbRptLines VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
                     {idNum, 100 + i, categories[i % 3], QStringLiteral("Item %1").arg(i + 1),
                      QStringLiteral("2014-03-04 08:00:00"), 10.0 + i, 1.0});
    t.commit();
}

QStringList dumpPageRows(const QStringList& dump, int page) {
    QStringList rows;
    bool in = false;
    for (const QString& line : dump) {
        // The whole heading is compared, so page 1 does not also take the rows of page 12. A page
        // not in the dump gives no rows.
        if (line.startsWith(QLatin1String("=== Page "))) {
            in = line == QStringLiteral("=== Page %1 ===").arg(page);
            continue;
        }
        if (in) rows << line;
    }
    return rows;
}
