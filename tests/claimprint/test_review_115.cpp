/*
 * Prints Form II for a seeded demo hospital and checks that the total at parameter 46 equals the
 * sum of parameters 35 to 39. PrintingDemo builds the database, signs a clerk in, registers the
 * stored procedures and installs ClerkWhoPrints as the responder, so that windows opened by the
 * print run reach its showModal. That method copies the report's parameters into lastPage, which
 * the test reads after each PrintClaimForm2 call. The templates and the print folder live in a
 * temporary directory, and the whole setup is built anew for each site code.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#include "claimprint/Form2Print.h"
#include "claimprint/procedures.h"
#include "computation/frmLookUp.h"
#include "computation/frmMedComputationACR.h"
#include "computation/procedures.h"
#include "demo/DemoHospital.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/common/EntryLinks.h"
#include "entry/common/procedures.h"
#include "entry/first/frmOldEntry.h"
#include "entry/second/frmEntry.h"
#include "payments/payment_store.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/report/PrintOutput.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "reference/procedures.h"
#include "reportviewer/ReportGlobals.h"
#include "reportviewer/frmViewForm2.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/CaseRateAmounts.h"
#include "shared/ClaimCaseRates.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/procedures.h"
#include "support/DemoCache.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

namespace review115 {
// Answers every question Yes and closes every window it is shown, keeping the Form II pages.
class ClerkWhoPrints : public ui::Responder {
  public:
    // Counts pages across all claims of one demo and is not reset between them, so it also gives
    // each sample PDF its own number.
    int pages = 0;
    QStringList windows;
    QStringList messages;
    // Keys start at 1, as parameter positions are counted in the tests. It is refilled on each
    // page shown, so after a run of several pages only the last one remains.
    std::map<int, QString> lastPage;  // the parameter values of the last Form II page shown
    ui::Answer message(const ui::MessageRequest& r) override {
        messages << r.text;
        return r.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    // Works a modal window the clerk is shown (the case-rate look-up), where set.
    std::function<void(QDialog&)> work;
    // Stands in for the modal loop: it shows the window, does its work and returns at once, so the
    // print run never waits for a person.
    int showModal(QDialog& d) override {
        windows << d.objectName();
        if (work && d.objectName() == QLatin1String("frmLookUp")) {
            // Rejected is the result unless the work accepts the dialog. Pending events run before
            // the work starts, so it meets a window that has finished showing.
            d.setResult(QDialog::Rejected);
            d.show();
            QApplication::processEvents();
            work(d);
            if (d.isVisible()) d.hide();
            return d.result();
        }
        d.show();  // loads the report windows, which tell their failures
        // The report is checked as well as the window name, because a viewer that failed to load
        // one has no parameters to copy and must not count as a page.
        if (d.objectName() == QLatin1String("frmViewForm2") && reportviewer::Form2Report()) {
            ++pages;
            const auto& fields = reportviewer::Form2Report()->ParameterFields();
            lastPage.clear();
            // The list counts from 0 and the map from 1: key 46 holds fields.at(45).
            for (int p = 1; p <= static_cast<int>(fields.size()); ++p)
                lastPage[p] = fields.at(p - 1).value().toString();
            const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
            if (!folder.isEmpty())
                reportviewer::Form2Report()->writePdf(
                    QDir(folder).filePath(QStringLiteral("demo-%1.pdf").arg(pages)));
        }
        d.hide();
        return QDialog::Rejected;
    }
};


// The demo hospital, its billing clerk signed in, the report templates in the program's folder and
// prints going to a folder.
struct PrintingDemo {
    testing_support::TestDatabase database;
    shared::ContextScope context;
    QTemporaryDir program;
    ClerkWhoPrints clerk;
    // Optional, so the clerk answers only from the emplace at the end of the constructor. Declared
    // after the clerk, it is destroyed first and never outlives the responder it refers to.
    std::optional<ui::ResponderScope> scope;
    bool signedIn = false;

    // The order matters: the data is seeded before the session takes the database over, and the
    // procedures are registered on the connection that the session opened.
    explicit PrintingDemo(const QString& site = {}) {
        demo::DemoOptions options;
        options.admissions = 400;
        options.today = QDate(2015, 6, 30);
        options.site = site;
        testing_support::buildDemoHospital(database.db(), options);
        context.context().session = testing_support::makeSession(database.take());
        context.context().session->setPasswordDeptCode("8");
        context.context().session->openDatabase();
        // Kept as a flag because a gtest ASSERT cannot be used in a constructor; the test asserts
        // it instead.
        signedIn = context.context().session->logIn("CLERK1", "clerk1");
        db::Connection& c = context.context().db();
        shared::registerProcedures(c.procedures());
        reportviewer::registerProcedures(c.procedures());
        entry::registerEntryProcedures(c.procedures());
        claimprint::registerClaimPrintProcedures(c.procedures());
        computation::registerProcedures(c.procedures());
        shared::LoadHospitalOptions();
        context.context().programFolder = program.path();
        QDir(program.path()).mkpath("Reports");
        // Copies only the templates directly in the source folder; those in its subfolders are not
        // taken along.
        for (const QString& f : QDir(QStringLiteral(MEDICARE_REPORTS_DIR)).entryList({"*.rpt"}))
            QFile::copy(QDir(QStringLiteral(MEDICARE_REPORTS_DIR)).filePath(f),
                        QDir(program.path()).filePath("Reports/" + f));
        report::setPrintFolder(QDir(program.path()).filePath("printed"));
        scope.emplace(clerk);
    }
    // The print folder is a process-wide setting, so it is cleared here, before the temporary
    // directory it points into is removed with the members.
    ~PrintingDemo() { report::setPrintFolder({}); }
};

// A direct filer's Form II as a clerk reads it: the hospital's claim lines a to e (35 to 39), the
// patient's (40 to 44), the actual charges (45) and the total the form asks the insurer (46).
TEST(Review115, DirectFilersFormTwoTotalIsItsHospitalClaimLines) {
    // Formats with English grouping and two decimals, such as 1,250.00, so a sum can be compared
    // with printed text. Its partner below strips the commas, and a blank or unreadable text
    // counts as 0.
    const auto money = [](double v) { return QLocale(QLocale::English).toString(v, 'f', 2); };
    const auto value = [](const QString& t) { return QString(t).remove(QLatin1Char(',')).toDouble(); };
    for (const char* site : {"", "ZURB"}) {
        SCOPED_TRACE(site);
        PrintingDemo demo(QString::fromLatin1(site));
        ASSERT_TRUE(demo.signedIn);
        db::Connection& c = demo.context.context().db();
        const db::Recordset rs = c.query(QStringLiteral(
            "SELECT IDNum FROM Medicare.tbMedClaim WHERE substr(IDNum, -1) = 'D' ORDER BY IDNum"));
        // Without this floor the loop could run over no claims and the test would pass having
        // checked nothing.
        ASSERT_GE(rs.recordCount(), 5);
        for (int r = 0; r < rs.recordCount(); ++r) {
            const QString id = rs.at(r, 0).toText();
            // Emptied first, so a claim that prints no page fails the assertion below instead of
            // being judged by the page of the claim before it.
            demo.clerk.lastPage.clear();
            claimprint::PrintClaimForm2(id, 3, 0);
            ASSERT_FALSE(demo.clerk.lastPage.empty()) << id.toStdString();
            auto& p = demo.clerk.lastPage;
            double hospital = 0, patient = 0;
            for (int i = 0; i < 5; ++i) hospital += value(p[35 + i]), patient += value(p[40 + i]);
            // Lists the figures of each claim for a person reading the output. The last one, from
            // the payments store, is shown for comparison and is not checked.
            std::printf("%s %s: 35-39 sum %s | 40-44 sum %s | 45 %s | 46 %s | 47 %s | list %s\n", site,
                        qPrintable(id), qPrintable(money(hospital)), qPrintable(money(patient)),
                        qPrintable(p[45]), qPrintable(p[46]), qPrintable(p[47]),
                        qPrintable(money(payments::store::claimFigures(id).amount.pesos())));
            // Both sides are text rounded to two decimals, so tiny errors from adding doubles do
            // not matter. A mismatch is reported and the loop goes on to the next claim.
            EXPECT_EQ(p[46], money(hospital)) << id.toStdString() << ": the form's total asks more than its lines";
        }
    }
}

}  // namespace review115
