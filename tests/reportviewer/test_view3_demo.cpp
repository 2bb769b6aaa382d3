// The third report window's reports on the demo hospital: each shows real rows.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "platform/report/CRViewer.h"
#include "platform/report/PrintOutput.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView3.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/procedures.h"
#include "support/DemoCache.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using reportviewer::frmView3;

namespace {

// One request to the window. In the lists below the patient type is given for code 20 alone, and
// the dates are chosen by the function itself.
struct Request {
    int code;
    int reportType;
    QString patientType;
};

// Each request of report window 3 on a demo made at `site` (empty: the demo's own), asked as the
// site's program asks it, shows the demo's rows.
void expectEveryRequestShowsRows(const QString& site, std::initializer_list<Request> requests) {
    testing_support::TestDatabase database;
    demo::DemoOptions options;
    options.admissions = 400;
    // The demo is built around a fixed day, so its rows do not move with the real date and keep
    // meeting the fixed period asked for below.
    options.today = testing_support::fixedNow().date();
    options.site = site;
    testing_support::buildDemoHospital(database.db(), options);
    shared::ContextScope scope;
    // Signing in hands the database over to the context, so the demo has to be built before this
    // line, and later queries go through the context's connection. A fatal check leaves only this
    // function, not the test that called it.
    ASSERT_TRUE(testing_support::signInOver(scope.context(), database.take(), "CLERK1", "clerk1"));
    db::Connection& c = scope.context().db();
    // The reports get their rows from procedures looked up on this connection, so both sets are
    // registered before the first request.
    shared::registerProcedures(c.procedures());
    reportviewer::registerProcedures(c.procedures());
    QTemporaryDir program;
    const QString siteCode = site.isEmpty() ? QStringLiteral("DEMO") : site;
    scope.context().programFolder = program.path();
    scope.context().settings.SiteCode = siteCode;
    testing_support::copyReportTemplates(QStringLiteral(MEDICARE_REPORTS_DIR), program.path());
    // And the site's own folder.
    const QDir own(QStringLiteral(MEDICARE_REPORTS_DIR "/") + siteCode);
    // QFile::copy does not create folders, so the site's own has to exist first. A site without
    // templates of its own gives an empty list, and the loop then copies nothing.
    QDir(program.path()).mkpath(QStringLiteral("Reports/") + siteCode);
    for (const QString& f : own.entryList(QDir::Files))
        QFile::copy(own.filePath(f),
                    QDir(program.path()).filePath(QStringLiteral("Reports/%1/%2").arg(siteCode, f)));
    const bool look = qEnvironmentVariableIsSet("MEDICARE_VIEW3_PDF");
    report::setPrintFolder(look ? qEnvironmentVariable("MEDICARE_VIEW3_PDF")
                                : QDir(program.path()).filePath("printed"));

    // Turns the first value of a query into the month-first text the window takes. The queries use
    // max, which returns one row even when nothing matches, so there is a cell to read.
    const auto day = [&](const QString& sql) {
        return c.query(sql).at(0, 0).toDateTime().toString(QStringLiteral("MM/dd/yyyy"));
    };
    // Code 12 reads a single payment day for service patients, so the latest day is taken from
    // payments whose claim has accommodation N. Any other day might have none.
    const QString paymentDay =
        day("SELECT max(P.DatePaid) FROM Medicare.tbMedPayment P JOIN Medicare.tbMedConfinementInfo F "
            "ON F.IDNum = P.IDNum AND F.AccomodationType = 'N'");
    const QString logDay = day("SELECT max(LogDate) FROM Medicare.tbMedLogs WHERE Action LIKE 'Approved%'");
    const QString memo = c.query("SELECT max(IdNum) FROM Medicare.tbMedCM").at(0, 0).toText();

    testing_support::ScriptedResponder responder;
    for (const Request& r : requests) {
        frmView3 w;
        w.setWhatReport(r.code);
        w.setReportType(r.reportType);
        w.setPatientType(r.patientType);
        // Codes 12 and 22 treat the start as their one day and get a day known to have rows; the
        // others get the period from 01/01/2011 to 03/05/2014.
        w.setStartDate(r.code == 12 ? paymentDay : r.code == 22 ? logDay : QStringLiteral("01/01/2011"));
        w.setEndDate(QStringLiteral("03/05/2014"));
        w.setIdNum(memo);
        w.setDirect(look);
        responder.expectModal("frmView3", {});
        ui::showModal(w);
        report::Report* shown = w.CRViewer1->ReportSource();
        // When no report is shown, the last message the window gave is added to the failure, as it
        // usually holds the reason.
        ASSERT_NE(shown, nullptr)
            << r.code << " "
            << (responder.messages().empty() ? QString() : responder.messages().back().text).toStdString();
        const QString text = shown->dumpText().join('\n');
        // The cover letter lists today's payments, which the demo does not have.
        if (r.code != 13) {
            EXPECT_FALSE(text.contains("No records for this period."))
                << r.code << " " << r.patientType.toStdString() << " at " << siteCode.toStdString();
        }
    }
    // A message box at any point of the run counts as a failure, even if every report was shown.
    EXPECT_TRUE(responder.messages().empty());
    // The folder setting outlives this function while the temporary program folder does not, so it
    // is cleared here.
    report::setPrintFolder({});
}

}  // namespace

TEST(View3Demo, EveryReportShowsTheDemosRows) {
    // Code 20 is asked once for each of five patient types. Codes 2 and 18 are missing from this
    // list because they need credit memos, which the second demo below provides.
    expectEveryRequestShowsRows(
        QString(), {{1, 0, {}},   {3, 0, {}},   {4, 0, {}},   {5, 0, {}},   {6, 1, {}},   {7, 2, {}},
                    {8, 3, {}},   {10, 0, {}},  {11, 0, {}},  {12, 0, {}},  {13, 0, {}},  {19, 0, {}},
                    {20, 0, "1"}, {20, 0, "2"}, {20, 0, "3"}, {20, 0, "4"}, {20, 0, "5"}, {21, 0, {}},
                    {22, 0, {}}});
    // The credit memos' summary and a memo's print, on the demo made at ZURB: the one site whose
    // computation windows make credit memos.
    expectEveryRequestShowsRows(QStringLiteral("ZURB"), {{2, 0, {}}, {18, 0, {}}});
}
