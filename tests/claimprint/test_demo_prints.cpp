#include <QDir>
#include <QTemporaryDir>

#include "claimprint/Form2Print.h"
#include "claimprint/procedures.h"
#include "computation/procedures.h"
#include "entry/common/procedures.h"
#include "platform/db/Connection.h"
#include "platform/report/PrintOutput.h"
#include "platform/report/Report.h"
#include "platform/schema/demo/DemoHospital.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/ReportGlobals.h"
#include "reportviewer/frmViewForm2.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/HospitalSettings.h"
#include "shared/procedures.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

namespace {

// Answers every question Yes and closes every window it is shown, keeping the Form II pages.
class ClerkWhoPrints : public ui::Responder {
  public:
    int pages = 0;
    QStringList windows;
    QStringList messages;
    ui::Answer message(const ui::MessageRequest& r) override {
        messages << r.text;
        return r.buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& d) override {
        windows << d.objectName();
        d.show();  // loads the report windows, which tell their failures
        if (d.objectName() == QLatin1String("frmViewForm2") && reportviewer::Form2Report()) {
            ++pages;
            const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
            if (!folder.isEmpty())
                reportviewer::Form2Report()->writePdf(
                    QDir(folder).filePath(QStringLiteral("demo-%1.pdf").arg(pages)));
        }
        d.hide();
        return QDialog::Rejected;
    }
};

}  // namespace

// The demo hospital's claims of the three generations print without a fault.
TEST(DemoPrints, ClaimsOfEveryGenerationPrint) {
    testing_support::TestDatabase database;
    demo::DemoOptions options;
    options.admissions = 400;
    options.today = QDate(2015, 6, 30);
    demo::buildDemoHospital(database.db(), options);
    shared::ContextScope context;
    context.context().session = testing_support::makeSession(database.take());
    context.context().session->setPasswordDeptCode("8");
    context.context().session->openDatabase();
    ASSERT_TRUE(context.context().session->logIn("CLERK1", "clerk1"));
    db::Connection& c = context.context().db();
    shared::registerProcedures(c.procedures());
    reportviewer::registerProcedures(c.procedures());
    entry::registerEntryProcedures(c.procedures());
    claimprint::registerClaimPrintProcedures(c.procedures());
    computation::registerProcedures(c.procedures());
    shared::LoadHospitalOptions();
    QTemporaryDir program;
    context.context().programFolder = program.path();
    QDir(program.path()).mkpath("Reports");
    for (const QString& f : QDir(QStringLiteral(MEDICARE_REPORTS_DIR)).entryList({"*.rpt"}))
        QFile::copy(QDir(QStringLiteral(MEDICARE_REPORTS_DIR)).filePath(f),
                    QDir(program.path()).filePath("Reports/" + f));
    report::setPrintFolder(QDir(program.path()).filePath("printed"));
    ClerkWhoPrints clerk;
    ui::ResponderScope scope(clerk);
    const auto& s = context.context().settings;
    const db::Value forms = db::isoDateTime(s.FormsImplementationDate);
    const db::Value acr = db::isoDateTime(s.ACRFormsImplementationDate);
    const std::pair<const char*, db::Params> periods[] = {{"a.AdmDate < ?", {forms}},
                                                          {"a.AdmDate >= ? AND a.AdmDate < ?", {forms, acr}},
                                                          {"a.AdmDate >= ?", {acr}}};
    for (const auto& [period, params] : periods) {
        const db::Recordset rs =
            c.query(QStringLiteral(
                        "SELECT a.IDNum FROM Patient_Data.tbPatient a JOIN Medicare.tbMedPatient p ON "
                        "p.IDNum = a.IDNum "
                        "WHERE %1 AND EXISTS (SELECT 1 FROM Medicare.tbMedDoctors d WHERE d.IDNum = a.IDNum) "
                        "ORDER BY EXISTS (SELECT 1 FROM Medicare.tbMedConfinementInfo ci WHERE ci.IDNum = "
                        "a.IDNum) DESC, "
                        "a.rowid LIMIT 3")
                        .arg(QLatin1String(period)),
                    params);
        ASSERT_FALSE(rs.isEmpty()) << period;
        for (int r = 0; r < rs.recordCount(); ++r) {
            const int before = clerk.pages + int(clerk.windows.count("frmForm2"));
            claimprint::PrintClaimForm2(rs.at(r, 0).toText(), 3, 0);
            EXPECT_GT(clerk.pages + int(clerk.windows.count("frmForm2")), before)
                << rs.at(r, 0).toText().toStdString();
        }
    }
    for (int which = 1; which <= 5; ++which) claimprint::PrintBlankForm(which);
    EXPECT_TRUE(clerk.windows.contains("frmView")) << clerk.windows.join(' ').toStdString();
    for (const QString& m : clerk.messages)
        EXPECT_TRUE(m.contains("Hospital Claim") || m.contains("Preprinted Part 5")) << m.toStdString();
    report::setPrintFolder({});
}
