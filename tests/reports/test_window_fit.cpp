// Every window of the report menu, its parameter dialogs, the mandatory report and the monthly
// summary, as it opens on a 1366x768 screen: all of it in sight or within reach.

#include <QDate>
#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>
#include <functional>

#include "platform/ui/EntryGrid.h"
#include "reports/dialogs/frmDailyReport.h"
#include "reports/dialogs/frmOREntry.h"
#include "reports/dialogs/frmReport.h"
#include "reports/dialogs/frmReportAllYear.h"
#include "reports/dialogs/frmReportByMonth.h"
#include "reports/dialogs/frmReportByYear.h"
#include "reports/dialogs/frmReportByYearNew.h"
#include "reports/dialogs/frmReportCompany.h"
#include "reports/dialogs/frmReportDate.h"
#include "reports/dialogs/frmReportFinancial.h"
#include "reports/dialogs/frmReportLog.h"
#include "reports/dialogs/frmReportLogNew.h"
#include "reports/dialogs/frmReportLogOthers.h"
#include "reports/dialogs/frmReportLogQEL.h"
#include "reports/dialogs/frmReportMonthMember.h"
#include "reports/dialogs/frmReportNew.h"
#include "reports/dialogs/frmReportOR.h"
#include "reports/dialogs/frmReportOthers.h"
#include "reports/dialogs/frmReportOthers1.h"
#include "reports/dialogs/frmReportOthersNew.h"
#include "reports/dialogs/frmReportRangeWithDoc.h"
#include "reports/dialogs/frmReportWPatienttype.h"
#include "reports/dialogs/procedures.h"
#include "reports/dialogs/procedures_work_tables.h"
#include "reports/mandatory/frmMandatory.h"
#include "reports/mandatory/frmStatistics.h"
#include "reports/mandatory/procedures_mandatory.h"
#include "reports/menu/frmReportList.h"
#include "reports/summary/frmMonthlySummary.h"
#include "reports/summary/procedures_summary.h"
#include "shared/AppContext.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include "support/WindowFit.h"
#include <gtest/gtest.h>

using testing_support::ScriptedResponder;
using testing_support::SignedIn;

namespace {

// Signs in and registers the procedures of all the report groups before a window is built, since
// the windows may call them while they load.
struct WindowFitTest : ::testing::Test {
    SignedIn s;
    ScriptedResponder r;
    void SetUp() override {
        reports::registerReportProcedures(s.db().procedures());
        reports::registerMandatoryProcedures(s.db().procedures());
        reports::registerSummaryProcedures(s.db().procedures());
        reports::registerWorkTableProcedures(s.db().procedures());
        // The taller dialogs, with their report's name and description.
        shared::app().settings.isAllowShowReportDescription = true;
    }
};

// Gets the dialog of type T and gives it the report type before it is shown. The result is the
// common base, so dialogs of different classes can share one table. QVariant lets the type be a
// number such as 1 or a text such as "G".
template <class T>
reports::ReportDialog& dialog(const QVariant& reportType) {
    auto& d = reports::dialogInstance<T>();
    d.setRequest(QStringLiteral("ReportType"), reportType);
    return d;
}

}  // namespace

// Opens the dialogs one after another, each with a report type it is given here, and measures each
// while it is on screen.
TEST_F(WindowFitTest, EveryParameterDialogShowsAllOfItself) {
    // Holds a function instead of a dialog, so that a dialog is created only when its turn comes
    // and the earlier ones are already gone.
    struct Case {
        const char* name;
        std::function<reports::ReportDialog&()> open;
    };
    // A new parameter dialog needs a row here to be covered. The name serves both the failure
    // trace and the screenshot, so it should be unique. The type keeps its kind as well as its
    // value: 1 and "1" are different variants.
    const Case cases[] = {
        {"frmReport", []() -> reports::ReportDialog& { return dialog<reports::frmReport>(1); }},
        {"frmReportWPatienttype",
         []() -> reports::ReportDialog& { return dialog<reports::frmReportWPatienttype>("5"); }},
        {"frmReportNew", []() -> reports::ReportDialog& { return dialog<reports::frmReportNew>("1"); }},
        {"frmReportByYearNew",
         []() -> reports::ReportDialog& { return dialog<reports::frmReportByYearNew>("1"); }},
        {"frmReportOthersNew",
         []() -> reports::ReportDialog& { return dialog<reports::frmReportOthersNew>(8); }},
        {"frmReportDate", []() -> reports::ReportDialog& { return dialog<reports::frmReportDate>("G"); }},
        {"frmReportOR", []() -> reports::ReportDialog& { return dialog<reports::frmReportOR>(1); }},
        {"frmOREntry", []() -> reports::ReportDialog& { return dialog<reports::frmOREntry>(1); }},
        {"frmReportByMonth", []() -> reports::ReportDialog& { return dialog<reports::frmReportByMonth>(3); }},
        {"frmReportMonthMember",
         []() -> reports::ReportDialog& { return dialog<reports::frmReportMonthMember>(1); }},
        {"frmReportLog", []() -> reports::ReportDialog& { return dialog<reports::frmReportLog>(1); }},
        {"frmReportLogNew", []() -> reports::ReportDialog& { return dialog<reports::frmReportLogNew>(1); }},
        {"frmReportLogOthers",
         []() -> reports::ReportDialog& { return dialog<reports::frmReportLogOthers>(2); }},
        {"frmReportLogQEL", []() -> reports::ReportDialog& { return dialog<reports::frmReportLogQEL>(2); }},
        {"frmReportAllYear", []() -> reports::ReportDialog& { return dialog<reports::frmReportAllYear>(1); }},
        {"frmReportByYear", []() -> reports::ReportDialog& { return dialog<reports::frmReportByYear>(1); }},
        {"frmReportCompany", []() -> reports::ReportDialog& { return dialog<reports::frmReportCompany>(1); }},
        {"frmReportRangeWithDoc",
         []() -> reports::ReportDialog& { return dialog<reports::frmReportRangeWithDoc>(1); }},
        {"frmReportOthers", []() -> reports::ReportDialog& { return dialog<reports::frmReportOthers>(1); }},
        {"frmReportOthers1", []() -> reports::ReportDialog& { return dialog<reports::frmReportOthers1>(1); }},
        {"frmDailyReport", []() -> reports::ReportDialog& { return dialog<reports::frmDailyReport>(1); }},
        {"frmReportFinancial",
         []() -> reports::ReportDialog& { return dialog<reports::frmReportFinancial>(1); }},
    };
    for (const Case& c : cases) {
        // Names the dialog in any failure below, which would otherwise point at the same line for
        // every row.
        SCOPED_TRACE(c.name);
        reports::ReportDialog& d = c.open();
        // Shown without being modal, so control comes back at once and the window can be measured.
        d.window().show();
        testing_support::expectShownWhole(d.window(), QStringLiteral("fit-%1").arg(QLatin1String(c.name)));
        // The window is deleted through its address, so neither it nor d may be used after this
        // line. This also keeps one dialog from staying open behind the next.
        delete &d.window();
    }
}

// These windows live on the stack and stay open together until the test ends, unlike the dialogs
// above, which are deleted in turn.
TEST_F(WindowFitTest, TheMenuTheMandatoryReportAndTheSummaryShowAllOfThemselves) {
    reports::frmReportList menu(nullptr);
    menu.show();
    testing_support::expectShownWhole(menu, QStringLiteral("fit-frmReportList"));

    reports::frmMonthlySummary summary;
    // Form_Load comes before show, so that the window is measured with its loaded labels and
    // contents.
    summary.Form_Load();
    summary.show();
    testing_support::expectShownWhole(summary, QStringLiteral("fit-frmMonthlySummary"));

    // The mandatory reports: every section within reach, in the report's order, each grid whole.
    reports::frmMandatory mandatory;
    mandatory.Form_Load();
    reports::frmStatistics statistics;
    statistics.Form_Load();
    // The casts give both windows the one pointer type the list needs, so the same checks run on
    // each through their base class.
    for (reports::MandatoryWindow* w : {static_cast<reports::MandatoryWindow*>(&mandatory),
                                        static_cast<reports::MandatoryWindow*>(&statistics)}) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        testing_support::expectShownWhole(*w, QStringLiteral("fit-%1").arg(w->objectName()));
        auto* sections = w->findChild<QScrollArea*>(QStringLiteral("sections"));
        // Stops the test here when the scroll area is missing, because the loop below dereferences
        // it.
        ASSERT_NE(sections, nullptr);
        for (int n = 1; n <= 8; ++n) {
            auto* frame = w->findChild<QGroupBox*>(QStringLiteral("Frame1_%1").arg(n));
            // Sections are looked up by number, from Frame1_1 to Frame1_8. A window without a
            // given number passes over it, so a missing section is not reported as a failure.
            if (!frame) continue;
            // Margins of 0 ask for no space around the frame, so the scroll goes no further than
            // is needed to bring it into view.
            sections->ensureWidgetVisible(frame, 0, 0);
            // Lets pending layout and paint events run, so the positions read next are those after
            // the scroll.
            QApplication::processEvents();
            // Passes as soon as any part of the frame is exposed; the check of the rectangle below
            // asks for all of it.
            EXPECT_FALSE(frame->visibleRegion().isEmpty()) << frame->title().toStdString();
            // The whole frame shows once scrolled to.
            const QRect inView(frame->mapTo(sections->viewport(), QPoint(0, 0)), frame->size());
            // The rectangle is in the viewport's coordinates, so a negative top means the frame is
            // cut off above. In a viewport 600 high, a frame 200 high fits at y = 400, covering
            // rows 400 to 599, but not at 401. A frame taller than the viewport fails wherever it
            // is scrolled.
            EXPECT_TRUE(sections->viewport()->rect().contains(inView)) << frame->title().toStdString();
        }
    }
}
