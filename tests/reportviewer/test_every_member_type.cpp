// On the demo hospital, a report of the payment-status dialog asked for with "View All Member
// Type" ticked lists what it lists for each member type chosen in turn, all of it and nothing
// else: its rows are the union of each type's.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QPushButton>
#include <algorithm>

#include "claimprint/procedures.h"
#include "payments/procedures.h"
#include "platform/db/Connection.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportData.h"
#include "reports/dialogs/ReportDialog.h"
#include "reports/dialogs/ReportRequest.h"
#include "reports/dialogs/frmReport.h"
#include "reports/dialogs/procedures.h"
#include "reports/dialogs/procedures_work_tables.h"
#include "reports/summary/procedures_summary.h"
#include "reportviewer/ReportWindow.h"
#include "support/DemoSignedIn.h"
#include "support/WalkingClerk.h"
#include <gtest/gtest.h>

namespace {

// A report's rows as the clerk reads them, by admission number.
QStringList reportRows(reportviewer::ReportWindow& view) {
    QStringList rows;
    report::Report* shown = view.CRViewer1->ReportSource();
    if (!shown) return {QStringLiteral("(no report)")};
    // What the pages say, as the clerk reads them.
    if (shown->dumpText().join(QLatin1Char('\n')).contains(QStringLiteral("No records for this period.")))
        return {};
    report::ReportData data(*shown);
    data.readAll();
    for (int r = 0; r < data.rowCount(); ++r) {
        try {
            rows << data.field(r, QStringLiteral("IDNum")).toString();
        } catch (const std::exception&) {
            ADD_FAILURE() << qPrintable(shown->fileName()) << " lists no admission numbers";
            return {};
        }
    }
    rows.sort();
    return rows;
}

struct Variant {
    int reportType;
    int descriptionType;
    bool updated;
    const char* caption;
};

// Each variant of the payment-status dialog, as the report menu opens it, over the demo's whole
// history: ticked, it lists the rows of every type chosen in turn, and only those.
void expectTheTickedBoxListsTheUnionOfEachTypesRows(testing_support::DemoSignedIn& demo,
                                                     std::initializer_list<Variant> variants) {
    db::Connection& c = demo.db();
    claimprint::registerClaimPrintProcedures(c.procedures());
    payments::registerPaymentProcedures(c.procedures());
    reports::registerReportProcedures(c.procedures());
    reports::registerWorkTableProcedures(c.procedures());
    reports::registerSummaryProcedures(c.procedures());
    demo.context().programFolder = QFileInfo(QStringLiteral(MEDICARE_REPORTS_DIR)).path();
    testing_support::WalkingClerk clerk;
    ui::ResponderScope scope(clerk);
    QStringList shown;
    reports::reportRequestHook() = [&](reportviewer::ReportWindow& view) {
        view.Form_Load();
        shown = reportRows(view);
        view.Set_Nothing();
    };
    auto& d = reports::dialogInstance<reports::frmReport>();
    for (const Variant& k : variants) {
        SCOPED_TRACE(k.caption);
        d.setDescriptionType(k.descriptionType);
        d.setReportType(k.reportType);
        d.setisUpdated(k.updated);
        auto* type = d.window().findChild<QComboBox*>(QStringLiteral("cmbType"));
        auto* all = d.window().findChild<QCheckBox*>(QStringLiteral("chkViewAll"));
        auto* generate = d.window().findChild<QPushButton*>(QStringLiteral("cmdGenerate"));
        ASSERT_TRUE(type && all && generate);
        d.window().findChild<QDateEdit*>(QStringLiteral("dpStart"))->setDate(demo.today.addYears(-3));
        all->setChecked(true);
        generate->click();
        const QStringList ticked = shown;
        all->setChecked(false);
        QStringList each;
        for (int i = 0; i < type->count(); ++i) {
            type->setCurrentIndex(i);
            generate->click();
            each << shown;
        }
        each.sort();
        EXPECT_FALSE(ticked.isEmpty());
        EXPECT_EQ(ticked, each) << ticked.size() << " rows ticked, " << each.size() << " of each type";
    }
    d.setisUpdated(false);
    reports::reportRequestHook() = nullptr;
}

}  // namespace

TEST(EveryMemberType, TheTickedBoxListsTheUnionOfEachTypesRows) {
    testing_support::DemoSignedIn demo(QStringLiteral("DEMO"));
    ASSERT_TRUE(demo.signedIn());
    expectTheTickedBoxListsTheUnionOfEachTypesRows(
        demo, {{14, 164, false, "Payment Collection Received"},
               {15, 0, false, "Claims in Progress Report"},
               {17, 177, false, "Over Payment (Package)"},
               {18, 176, false, "Package Payment"},
               {19, 175, false, "Difference On Package"},
               {20, 174, false, "Withholding Tax"}});
}

// Claims whose member type an older release stored blank, or with blanks around it, read as the
// one rule reads them (a blank is type 1) in every payment-status list: ticked, a list holds no
// claim that no type's own list holds.
TEST(EveryMemberType, AClaimWhoseTypeIsStoredBlankIsListedUnderItsTypeAndWhenTicked) {
    testing_support::DemoSignedIn demo(QStringLiteral("DEMO"));
    ASSERT_TRUE(demo.signedIn());
    demo.db().execute(
        "UPDATE Medicare.tbMedPatient SET MemberType = CASE WHEN rowid % 6 = 0 THEN '' ELSE ' ' || "
        "trim(MemberType) || ' ' END WHERE rowid % 3 = 0");
    ASSERT_GT(demo.db().query("SELECT count(*) FROM Medicare.tbMedPatient WHERE MemberType = ''").at(0, 0).toInt(),
              0);
    expectTheTickedBoxListsTheUnionOfEachTypesRows(demo, {{1, 0, false, "UnderPaid"},
                                                          {2, 0, false, "OverPaid"},
                                                          {3, 0, false, "FullyPaid"},
                                                          {4, 0, false, "UnPaid"},
                                                          {1, 0, true, "UnderPaid, updated"},
                                                          {4, 0, true, "UnPaid, updated"},
                                                          {21, 0, true, "Unpaid and under-paid, updated"}});
}
