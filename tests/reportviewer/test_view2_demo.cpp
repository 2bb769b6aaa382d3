// On the demo hospital, each of the second report window's period reports shows rows for the
// current month, as its dialog asks for it by default (the month's first day to today).
#include <QDir>
#include <QFileInfo>

#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView2.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "support/DemoCache.h"
#include "support/SignedIn.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

namespace {

// Answers No to every export offer and keeps what else the window said.
class View2DemoClerk : public ui::Responder {
  public:
    // Holds each text that was not a yes/no question, such as a report that could not be opened.
    // The test prints it when no report is shown and requires it to be empty at the end.
    QStringList said;
    ui::Answer message(const ui::MessageRequest& r) override {
        if (r.buttons != ui::Buttons::YesNo) said << r.text;
        return ui::Answer::No;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    // Does not run the dialog's own event loop, which would wait for a user. It shows and hides
    // the window at once and returns 0, the value of QDialog::Rejected; the test reads the report
    // from the hidden window.
    int showModal(QDialog& d) override {
        d.show();
        d.hide();
        return 0;
    }
};

}  // namespace

TEST(View2Demo, EveryPeriodReportShowsRowsForTheCurrentMonth) {
    testing_support::TestDatabase database;
    demo::DemoOptions options;
    options.admissions = 400;
    // Fixes the demo's today, so that June 1 to 20 below is the month to date whenever the test
    // runs and the queries can name 2025-06-01 outright.
    options.today = QDate(2025, 6, 20);
    testing_support::buildDemoHospital(database.db(), options);
    shared::ContextScope context;
    ASSERT_TRUE(testing_support::signInOver(context.context(), database.take(), "CLERK1", "clerk1"));
    // take() has handed the database over to the signed-in context, so from here on the connection
    // is reached through the context.
    db::Connection& c = context.context().db();
    reportviewer::registerProcedures(c.procedures());
    // path() gives the parent of the reports directory, because the window looks for its templates
    // in Reports under the program folder.
    context.context().programFolder = QFileInfo(QStringLiteral(MEDICARE_REPORTS_DIR)).path();
    context.context().settings.SiteCode = QStringLiteral("DEMO");
    View2DemoClerk clerk;
    // Declared after clerk, so it is destroyed first and the responder it refers to outlives it.
    ui::ResponderScope scope(clerk);

    const QString hemoVisit =
        c.query(
             "SELECT IDNum FROM Patient_Data.tbOutPatient WHERE ifnull(HemoNum, '') <> '' "
             "AND DcrDate >= '2025-06-01' ORDER BY IDNum LIMIT 1")
            .at(0, 0)
            .toText();
    // The doubled quote in the SQL literal is one apostrophe, so this asks for a receipt whose
    // number contains one; the ordering makes the choice repeatable. The same receipt serves code
    // 15 and must turn up among the unallocated payments of code 11.
    const QString receipt = c.query(
                                 "SELECT ORNumber FROM Medicare.tbMedPayment WHERE DatePaid >= '2025-06-01' "
                                 "AND ORNumber LIKE '%''%' "
                                 "ORDER BY ORNumber LIMIT 1")
                                .at(0, 0)
                                .toText();
    const struct {
        int code;
        int reportType;
        const char* name;
    } cases[] = {{5, 0, "unreceived"},
                 {8, 0, "underpaid of every type"},
                 {9, 0, "in progress"},
                 {10, 0, "payment aging"},
                 {11, 1, "unpaid"},
                 {11, 2, "underpaid"},
                 {11, 3, "unallocated"},
                 {12, 0, "monthly PHIC"},
                 {14, 0, "deduction and payment"},
                 {15, 0, "payments of an OR"},
                 {16, 0, "claims register"},
                 {17, 0, "tracking numbers"},
                 {18, 0, "unclaimed refunds"},
                 {19, 1, "hemodialysis ledger"},
                 {20, 0, "PF collection"},
                 {22, 0, "package overpayment"},
                 {23, 0, "package payment"},
                 {24, 0, "package difference"},
                 {25, 0, "withholding tax"},
                 {27, 0, "no printed CF2"},
                 {28, 0, "claims without payments"},
                 {32, 0, "machine fees"},
                 {33, 0, "admission registry"}};
    for (const auto& k : cases) {
        reportviewer::frmView2 w;
        w.setWhatReport(k.code);
        w.setReportType(k.reportType);
        // Code 16 takes months as MM/yyyy; the other codes take days.
        w.setStartDate(k.code == 16 ? "06/2025" : "06/01/2025");
        w.setEndDate(k.code == 16 ? "06/2025" : "06/20/2025");
        w.setAgency("ALL");
        w.setORNumber(receipt);
        w.setIdNum(hemoVisit);
        w.setPatientType("I");
        w.strtype = "1";
        ui::showModal(w);
        report::Report* r = w.CRViewer1->ReportSource();
        ASSERT_NE(r, nullptr) << k.name << ": " << clerk.said.join('\n').toStdString();
        const QString text = r->dumpText().join('\n');
        // "No records" is the common start of what an empty report prints, whether for a period or
        // for an official receipt, so one check covers both.
        EXPECT_FALSE(text.contains("No records")) << k.name << "\n" << text.toStdString();
        // The payment typed over a part of its split, as the batch entry stores one, is unallocated.
        if (k.code == 11 && k.reportType == 3) {
            EXPECT_TRUE(text.contains(receipt)) << text.toStdString();
        }
    }
    EXPECT_FALSE(receipt.isEmpty());
    EXPECT_TRUE(clerk.said.isEmpty()) << clerk.said.join('\n').toStdString();
}

// The second window's reports that their dialogs open on the day itself find the demo's own rows
// of that day on any day: New Year's Day, the 29th of February, a Sunday that starts a month.
TEST(View2Demo, TheDaysReportsFindTheDemosRowsOnAnyDay) {
    for (const QDate& day : {QDate(2027, 1, 1), QDate(2028, 2, 29), QDate(2026, 3, 1)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        // The day is an option of the build, so each day needs a database of its own.
        testing_support::TestDatabase database;
        demo::DemoOptions options;
        options.admissions = 20;
        options.today = day;
        testing_support::buildDemoHospital(database.db(), options);
        db::Connection& c = database.db();
        reportviewer::registerProcedures(c.procedures());
        const QString d = day.toString(QStringLiteral("MM/dd/yyyy"));
        // The procedures are called without a window, with the one day as both start and end of
        // the period. The "0" given to the patient list asks for every member type.
        const struct {
            const char* procedure;
            db::Params args;
        } requests[] = {
            {"Medicare..MedicRep_UnreceivedClaims", {d, d}},
            {"Medicare..MedicRep_CEWSPatientList", {d, d, QStringLiteral("0")}},
            {"Medicare..MedicRep_PackageClaims", {QStringLiteral("1"), d, d, QStringLiteral("O")}},
            {"Medicare..MedicRep_MachineFees", {d, d}},
        };
        // Only one row is required, since the demo decides how many fall on the day; a failure
        // names the procedure and the loop goes on.
        for (const auto& r : requests)
            EXPECT_GE(c.call(QLatin1String(r.procedure), r.args).recordCount(), 1) << r.procedure;
    }
}
