// A direct filer's claim Form II through the program's own Form II engine, as the clerk prints it.

#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include "claimprint/Form2Print.h"
#include "claimprint/procedures.h"
#include "demo/DemoHospital.h"
#include "directfiling/frmDirect.h"
#include "directfiling/procedures.h"
#include "entry/common/EntryLinks.h"
#include "entry/common/procedures.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "reference/procedures.h"
#include "reportviewer/ReportGlobals.h"
#include "reportviewer/procedures.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/procedures.h"
#include "support/DemoCache.h"
#include "support/SignedIn.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

namespace {

// Answers every box, and keeps the text of each Form II page shown (as PDF too with
// MEDICARE_SCREENSHOTS set).
struct Form2Clerk : ui::Responder {
    // Pages and ages grow together, one entry for each Form II shown, and are kept across the
    // windows of the test, so back() is the latest print.
    QStringList pages;
    QStringList ages;  // position 21 of each page
    QString pdfName;
    ui::Answer message(const ui::MessageRequest& r) override {
        // A yes/no question gets Yes, so a print that asks first goes on; any other box gets Ok.
        return r.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& d) override {
        // Only the Form II viewer with a report loaded is recorded. Any other dialog is turned
        // down like a cancelled one and leaves no page, which the page checks of the test would
        // then show.
        if (d.objectName() == QLatin1String("frmViewForm2") && reportviewer::Form2Report()) {
            report::Report& r = *reportviewer::Form2Report();
            pages << r.dumpText().join(QLatin1Char('\n'));
            // The index counts from 0, so at(20) is the 21st parameter.
            ages << r.ParameterFields().at(20).value().toString();
            const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
            if (!folder.isEmpty())
                r.writePdf(QDir(folder).filePath(QStringLiteral("%1-%2.pdf").arg(pdfName).arg(pages.size())));
        }
        return QDialog::Rejected;
    }
};

}  // namespace

// Prints three claims in turn: a stored TB DOTS filer, a new filer, and a new filer who is the
// member and has no age typed. Each block opens its own window, and all share one database and one
// clerk, so the later blocks add their claims to the same hospital.
TEST(DirectFilerForm2, TheTbDotsAndOrdinaryFormsPrintTheDirectFilersClaim) {
    testing_support::TestDatabase database;
    shared::ContextScope scope;
    // The demo records go in while the test still holds the database: take() below hands it over
    // to the session.
    testing_support::buildDemoHospital(database.db(), demo::DemoOptions{});
    scope.context().session = testing_support::makeSession(database.take());
    scope.context().session->setPasswordDeptCode("8");
    scope.context().session->openDatabase();
    ASSERT_TRUE(scope.context().session->logIn("CLERK1", "clerk1"));
    db::Connection& c = scope.context().db();
    c.setClock([] { return QDateTime::currentDateTime(); });
    shared::registerProcedures(c.procedures());
    reportviewer::registerProcedures(c.procedures());
    entry::registerEntryProcedures(c.procedures());
    reference::registerReferenceProcedures(c.procedures());
    claimprint::registerClaimPrintProcedures(c.procedures());
    directfiling::registerAllDirectFilingProcedures(c.procedures());
    shared::LoadHospitalOptions();
    shared::connectHospitalComponents(c.connectionString());
    scope.context().settings.isAllowUserVerification = false;
    QTemporaryDir program;
    // The reports are copied into a temporary program folder, which is deleted with its object at
    // the end of the test, so it is declared ahead of every window that prints.
    scope.context().programFolder = program.path();
    QDir(program.path()).mkpath("Reports");
    for (const QString& f : QDir(QStringLiteral(MEDICARE_REPORTS_DIR)).entryList({"*.rpt"}))
        QFile::copy(QDir(QStringLiteral(MEDICARE_REPORTS_DIR)).filePath(f),
                    QDir(program.path()).filePath("Reports/" + f));
    // The entry windows reach the Form II engine through this link, so it is set before the first
    // print. The hide flag becomes the number PrintClaimForm2 takes: -1 for true, 0 for false.
    entry::links::setForm2Printer(
        [](const QString& id, int type, bool hide) { claimprint::PrintClaimForm2(id, type, hide ? -1 : 0); });

    Form2Clerk clerk;
    // Declared after the clerk, so it is destroyed first and the clerk outlives the scope that
    // refers to it.
    ui::ResponderScope answering(clerk);
    const db::Recordset rs = c.query(
        "SELECT IDNum, LastName FROM Medicare.tbMedPatient WHERE IDNum LIKE '%D' AND isTBDotsPatient = 1 "
        "LIMIT 1");
    ASSERT_FALSE(rs.isEmpty());
    const QString id = rs.at(0, 0).toText();
    {
        clerk.pdfName = QStringLiteral("form2-direct-tbdots");
        directfiling::frmDirect w;
        w.setIdNum(id);
        w.Form_Load();
        w.cmdPrint_Click();
        ASSERT_FALSE(clerk.pages.isEmpty());
        EXPECT_TRUE(clerk.pages.back().contains(rs.at(0, 1).toText())) << clerk.pages.back().toStdString();
    }
    {
        clerk.pdfName = QStringLiteral("form2-direct-new");
        directfiling::frmDirect w;
        w.setIdNum(QStringLiteral("NEW"));
        w.Form_Load();
        w.txtPatInfo[2]->setText(QStringLiteral("DELA CRUZ"));
        w.txtPatInfo[8]->setText(QStringLiteral("ROSARIO"));
        // The first block's page is still in the list; the count has to grow to prove that this
        // print showed a page of its own.
        const qsizetype before = clerk.pages.size();
        w.cmdPrint_Click();
        ASSERT_GT(clerk.pages.size(), before);
        // The print files the new claim first: NEW has given way to a number ending in D.
        EXPECT_TRUE(w.IdNum().endsWith('D'));
        EXPECT_TRUE(clerk.pages.back().contains("DELA CRUZ")) << clerk.pages.back().toStdString();
    }
    {
        // A direct filer who is the member, without an age typed: his age is his years, worked out
        // from his birth date, never the months past the year of an infant.
        clerk.pdfName = QStringLiteral("form2-direct-no-age");
        directfiling::frmDirect w;
        w.setIdNum(QStringLiteral("NEW"));
        w.Form_Load();
        w.txtPatInfo[2]->setText(QStringLiteral("VILLANUEVA"));
        w.optRel[0]->setChecked(true);
        w.txtMemNumber->setText(QStringLiteral("19-931106000-1"));
        w.txtPatInfo[7]->clear();
        const QDate born(1993, 11, 6);
        w.dtpBday->setDate(born);
        const QDate admitted = w.dtpAdm->date();
        // The year difference less one when the admission falls before that year's birthday.
        // Admitted 03/01/2024: 2024 - 1993 = 31, less 1, gives 30. Admitted 11/06/2024, the
        // birthday itself, the comparison is false and 31 stands.
        const int years = admitted.year() - born.year() -
                          (admitted < QDate(admitted.year(), born.month(), born.day()) ? 1 : 0);
        w.cmdPrint_Click();
        ASSERT_FALSE(clerk.ages.isEmpty());
        EXPECT_EQ(clerk.ages.back(), QString::number(years));
    }
    // The link outlives this test, so it is emptied to leave no printer set for the tests that run
    // after it.
    entry::links::setForm2Printer({});
}
