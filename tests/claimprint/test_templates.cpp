/*
 * Opens the claim templates and checks that they fill, keep to their pages and are chosen by the
 * right report codes and sites. Form II templates are paired with a claim in one table and filled
 * by fillForm2; the other forms are opened through ReportEngine and given a claim number by
 * parameter name. The later tests drive frmView instead: they set its request values, call
 * Form_Load and then inspect the report held by its viewer. Site code and current claim are shared
 * state, so tests that depend on them set them before loading.
 */
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <iterator>
#include <vector>

#include "ClaimPrintFixture.h"
#include "claimprint/Form2Claim.h"
#include "claimprint/Form2Fill.h"
#include "claimprint/Form2Print.h"
#include "platform/db/Connection.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/Template.h"
#include "reportviewer/frmView.h"
#include "shared/AppContext.h"
#include "support/PageFit.h"

using namespace claimprint;

using ClaimTemplates = ClaimPrintFixture;

namespace {

// Writes a sample PDF for a developer to look at when MEDICARE_SCREENSHOTS names a folder.
void sample(report::Report& r, const QString& name) {
    const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
    // An unset variable reads as empty, so an ordinary run writes no files.
    if (folder.isEmpty()) return;
    QDir().mkpath(folder);
    r.writePdf(QDir(folder).filePath(name + ".pdf"));
}

// Every Form II template, with a claim of the generation it prints.
struct Form2Case {
    const char* file;
    // Null in the page test below for forms that are not filled from a claim record but only given
    // a claim number.
    const char* claim;
};
// Two tests run over this table, so a template added here is checked for its content and for its
// page limits. Its claim must be of the generation that the layout prints.
const Form2Case kForm2Cases[] = {{"NewClaim.rpt", "1001"},
                                 {"NewClaim_Old.rpt", "1001"},
                                 {"NewClaimWithICD.rpt", "1001"},
                                 {"NewClaimWithICD_PrePrinted.rpt", "1001"},
                                 {"NewClaimMaternity.rpt", "1001"},
                                 {"NewClaimMaternity_Preprinted.rpt", "1001"},
                                 {"NewClaimTBDots.rpt", "1001"},
                                 {"NewClaimTBDotsPreprinted.rpt", "1001"},
                                 {"NewClaimForm2.rpt", "2001"},
                                 {"NewClaimForm2_Preprinted.rpt", "2001"},
                                 {"NewClaimForm2_2.rpt", "2001"},
                                 {"NewClaimForm2_3.rpt", "2001"},
                                 {"NewClaimForm2_Preprinted_2.rpt", "2001"},
                                 {"NewClaimForm2_Preprinted_3.rpt", "2001"},
                                 {"NewClaimForm2ACR.rpt", "3001"}};

// Fills a Form II template for a claim as the print run fills the first copy.
void fillForm2(report::Report& r, shared::AppContext& context, const QString& claim) {
    // A failed ASSERT leaves only this helper; the calling test goes on with an unfilled report
    // and reports further failures.
    ASSERT_TRUE(loadClaimRecord(claim));
    context.state.CurrentIdNum = claim;
    FillForm2PhysicianRow(r, 1);
    FillForm2SurgeonRow(r, 1);
    FillForm2AnesthesiologistRow(r, 1);
    const QDate admission = form2AdmissionDate(claim);
    // The case-rate rule is tried first, so a claim that meets both date rules gets the
    // confinement details and not the cardiologist row or tracking number. A claim that meets
    // neither gets only the three doctor rows and the general fields.
    if (isFromCaseRateDate(admission))
        LoadForm2ConfinementInfo(r, claim);
    else if (isFromFormsDate(admission)) {
        FillForm2CardiologistRow(r, 1, claim);
        applyTrackingNumber(r, claim);
    }
    LoadForm2Fields(r, true, false);
}

}  // namespace

TEST_F(ClaimTemplates, EveryFormIIFillsOnOnePage) {
    setTrackingSetting("1");
    for (const Form2Case& c : kForm2Cases) {
        // Each template is opened and its claim loaded anew, so the order of the table does not
        // matter.
        report::Report& r = openForm2Template(c.file);
        fillForm2(r, context(), c.claim);
        EXPECT_EQ(r.pageCount(), 1) << c.file;
        const QString text = r.dumpText().join('\n');
        // The surname shows that the page was filled from the claim paired with the template. The
        // claim is wrapped in a QString because comparing two char pointers would compare
        // addresses. Any claim other than 2001 and 1001 falls to the last name, so a new claim in
        // the table needs its own branch here.
        EXPECT_TRUE(text.contains(QString(c.claim) == "2001"   ? "O'BRIEN"
                                  : c.claim == QString("1001") ? "DELA CRUZ"
                                                               : "REYES"))
            << c.file;
        // Dropping four characters removes the extension: NewClaim.rpt is saved as NewClaim.pdf.
        sample(r, QString(c.file).chopped(4));
    }
}

TEST_F(ClaimTemplates, BlankFormsAndClaimReportsOpen) {
    const char* files[] = {"BlankForm2.rpt",
                           "NewClaimWithICDBlank.rpt",
                           "BlankForm4.rpt",
                           "Part4And5.rpt",
                           "ClaimNewPart4.rpt",
                           "Part5.rpt",
                           "Part5new.rpt",
                           "Part5_Blank.rpt",
                           "Part5newPreprinted.rpt",
                           "NewClaimForm3.rpt",
                           "NewClaimForm3_Front.rpt",
                           "NewClaimForm3_Back.rpt",
                           "NewClaimForm3MCP.rpt",
                           "NewClaimForm3NonMCP.rpt",
                           "PartialPart3And4.rpt",
                           "NewClaimDiagnosis.rpt",
                           "NewClaimServices.rpt",
                           "NewClaimDischarges.rpt",
                           "NewClaimServicePerformed.rpt",
                           "CompensableDrugsbyPatient.rpt",
                           "MedicareItemsDetailed.rpt"};
    report::ReportEngine engine(db());
    for (const char* f : files) {
        auto r = engine.OpenReport(QDir(programFolder()).filePath(QStringLiteral("Reports/") + f));
        // The templates do not agree on the name of the claim parameter, and parameter() gives
        // null for a name a template lacks. So each name is tried and only those present are set.
        if (auto* p = r->parameter("@IDNUM")) p->AddCurrentValue("3001");
        if (auto* p = r->parameter("IDNUM")) p->AddCurrentValue("3001");
        if (auto* p = r->parameter("SIGNATORY")) p->AddCurrentValue("DR. ROSA M. LIM");
        r->setHeaderName("SAINT LUKAS GENERAL HOSPITAL");
        // At least one page, not exactly one, since some of these are listings whose length
        // depends on the data.
        EXPECT_GE(r->pageCount(), 1) << f;
        sample(*r, QString(f).chopped(4));
    }
    // Part IV and V: by position for the blank form (signatory first) and by name for Part V.
    auto r = engine.OpenReport(QDir(programFolder()).filePath("Reports/Part4And5.rpt"));
    // The order is part of the template's contract: code that fills parameters by position would
    // swap the two values if it changed.
    EXPECT_EQ(r->ParameterFields()[0].ParameterFieldName(), "SIGNATORY");
    EXPECT_EQ(r->ParameterFields()[1].ParameterFieldName(), "CAPACITY");
}

// Every claim form, filled where the print run fills it, in every folder it is installed in.
TEST_F(ClaimTemplates, EveryClaimFormStaysInsideItsPage) {
    // The Form II templates filled with their claims, the other claim forms opened for claim 3001.
    std::vector<Form2Case> cases(std::begin(kForm2Cases), std::end(kForm2Cases));
    // These are added without a claim, which sends them down the parameter branch in the loop
    // below.
    for (const char* file : {"BlankForm2.rpt",
                             "NewClaimWithICDBlank.rpt",
                             "BlankNewClaimForm2.rpt",
                             "BlankNewClaimForm2ForHemo.rpt",
                             "BlankForm4.rpt",
                             "ClaimForm1.rpt",
                             "ClaimNewPart4.rpt",
                             "ClaimNewPart5.rpt",
                             "Part4And5.rpt",
                             "Part5.rpt",
                             "Part5new.rpt",
                             "Part5_Blank.rpt",
                             "Part5newPreprinted.rpt",
                             "Part2And3.rpt",
                             "Part2And3_OLD.rpt",
                             "Part3And4.rpt",
                             "Part3And4_Old.rpt",
                             "Part3And4New.rpt",
                             "Part3And4NewBorn.rpt",
                             "Part3And4ACR.rpt",
                             "Part3And4ACR_Blank.rpt",
                             "PartialPart3And4.rpt",
                             "NewClaimForm3.rpt",
                             "NewClaimForm3_Front.rpt",
                             "NewClaimForm3_Back.rpt",
                             "NewClaimForm3MCP.rpt",
                             "NewClaimForm3NonMCP.rpt",
                             "NewClaimDiagnosis.rpt",
                             "NewClaimServices.rpt",
                             "NewClaimDischarges.rpt",
                             "NewClaimServicePerformed.rpt"})
        cases.push_back({file, nullptr});
    report::ReportEngine engine(db());
    const QString reports = QDir(programFolder()).filePath(QStringLiteral("Reports"));
    for (const Form2Case& c : cases) {
        QStringList copies;
        // Searches the subfolders too, because a form can be installed both in the main folder and
        // in a folder of its own, with a different layout in each.
        QDirIterator it(reports, {QString::fromLatin1(c.file)}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) copies << it.next();
        // A misspelt or missing template would otherwise give an empty loop and pass unnoticed.
        ASSERT_FALSE(copies.isEmpty()) << c.file;
        for (const QString& path : copies) {
            // Opened by full path, so the copy checked is the one found here and not another of
            // the same name.
            auto r = engine.OpenReport(path);
            if (c.claim) {
                fillForm2(*r, context(), c.claim);
            } else {
                // Sets whichever of the three names the template has and leaves the others alone.
                for (const char* name : {"@IDNUM", "IDNUM", "@STRIDNUM"})
                    if (auto* p = r->parameter(name)) p->AddCurrentValue("3001");
                r->setHeaderName("SAINT LUKAS GENERAL HOSPITAL");
            }
            const QString name = QDir(reports).relativeFilePath(path);
            // Compared with an empty list rather than tested for emptiness, so a failure prints
            // the faults themselves beside the name of the copy.
            EXPECT_EQ(testing_support::pageFaults(*r), QStringList()) << qPrintable(name);
            // The relative path keeps copies from different folders apart, and the slash becomes a
            // dash so that the sample does not need a subfolder: a form X.rpt in folder A is saved
            // as A-X.pdf.
            sample(*r, name.chopped(4).replace(QLatin1Char('/'), QLatin1Char('-')));
        }
    }
}

TEST_F(ClaimTemplates, ClaimReportCodesOpenTheirTemplates) {
    struct Case {
        int code;
        int type;
        QString caption;
        QString file;
    };
    // Codes 45, 46 and 48 share one caption, so only the file name tells them apart. Code 64 needs
    // the report type as well: 1 opens the front page and 7 the back.
    const Case cases[] = {{38, 0, "FORM 3", "NewClaimForm3.rpt"},
                          {44, 0, "Form 3 and 4", "PartialPart3And4.rpt"},
                          {45, 0, "Final Diagnosis", "NewClaimDiagnosis.rpt"},
                          {46, 0, "Final Diagnosis", "NewClaimServices.rpt"},
                          {48, 0, "Final Diagnosis", "NewClaimDischarges.rpt"},
                          {56, 0, "Doctors Services Performed", "NewClaimServicePerformed.rpt"},
                          {60, 0, "PHARMACY CHARGES", "CompensableDrugsbyPatient.rpt"},
                          {61, 0, "Form 3 and 4", "Part3And4New.rpt"},
                          {64, 1, "Claim Form 3", "NewClaimForm3_Front.rpt"},
                          {64, 7, "Claim Form 3", "NewClaimForm3_Back.rpt"},
                          {66, 0, "Medicare Items", "MedicareItemsDetailed.rpt"}};
    for (const Case& c : cases) {
        // A new view for each case, so no code, type or claim carries over from the one before.
        reportviewer::frmView view;
        view.setWhatReport(c.code);
        view.setReportType(c.type);
        view.setIdNum("1001");
        view.Form_Load();
        EXPECT_EQ(view.windowTitle(), c.caption) << c.code;
        // Stops the test here if no report was opened, since the next line reads through this
        // pointer.
        ASSERT_NE(view.CRViewer1->ReportSource(), nullptr) << c.code;
        // The slash in front makes the whole file name match; without it a longer name with the
        // same ending would pass too.
        EXPECT_TRUE(view.CRViewer1->ReportSource()->fileName().endsWith("/" + c.file)) << c.code;
    }
}

TEST_F(ClaimTemplates, NewerPartsAtKelvFollowTheRequestedClaim) {
    context().settings.SiteCode = "KELV";
    // Only the requested claim gets a package. The template opened therefore shows which of the
    // two claims was consulted.
    db().execute("UPDATE Medicare.tbMedActual SET PackageID = 5 WHERE IDNum = '3001'");
    context().state.CurrentIdNum = "3002";  // the claim in hand has no package
    reportviewer::frmView view;
    view.setWhatReport(61);
    view.setIdNum("3001");
    view.Form_Load();
    ASSERT_NE(view.CRViewer1->ReportSource(), nullptr);
    // The test of report codes above gets Part3And4New.rpt for this same code 61. Here the package
    // of claim 3001 leads to Part2And3.rpt, although the claim in hand is 3002.
    EXPECT_TRUE(view.CRViewer1->ReportSource()->fileName().endsWith("/Part2And3.rpt"));
}

TEST_F(ClaimTemplates, PartialPartsAddTheConfinementAtTwoSites) {
    db().execute("UPDATE Patient_Data.tbPatient SET AccountNum = 'ACME-01' WHERE IDNum = '3001'");
    // Loads the same request at a given site and returns the four parameters in a fixed order,
    // with a dash for one that was never set. The dash keeps an unset parameter apart from one set
    // to an empty text.
    const auto values = [&](const QString& site) {
        context().settings.SiteCode = site;
        reportviewer::frmView view;
        view.setWhatReport(44);
        view.setIdNum("3001");
        view.setHospNum("H3");
        view.setTotalPF("1,250.00");
        view.Form_Load();
        report::Report* r = view.CRViewer1->ReportSource();
        QStringList out;
        for (const char* name : {"TOTALPF", "HOSPNUMBER", "ACCOUNTNUM", "CONFINEMENT"})
            out << (r->parameter(name)->hasCurrentValue() ? r->parameter(name)->currentValue().toString()
                                                          : QStringLiteral("-"));
        return out;
    };
    const QStringList zq = values("ZQ");
    EXPECT_EQ(zq[0], "1,250.00");
    EXPECT_EQ(zq[1], "H3");
    EXPECT_EQ(zq[2], "ACME-01");  // the account, as at QEL and on the claim parts of Form II
    // The confinement text depends on the demo dates, so it is only required to be present and to
    // differ from the account. That catches the account being put in both places.
    EXPECT_FALSE(zq[3].isEmpty());
    EXPECT_NE(zq[3], zq[2]);
    EXPECT_EQ(values("QEL")[2], "ACME-01");
    // At a site without extras the fee total still arrives, while the hospital number, account and
    // confinement stay unset even though the request carried a hospital number.
    EXPECT_EQ(values("ZZ"), (QStringList{"1,250.00", "-", "-", "-"}));
}

// Walked at ZQ, where both claim-part prints carry the confinement: the tentative parts and the
// claim parts each print the bill's account as the account and the confinement once; the
// tentative parts read "Account <account>   <confinement>".
TEST_F(ClaimTemplates, AtZqBothClaimPartPrintsNameTheAccountAfterAccount) {
    db().execute("UPDATE Patient_Data.tbPatient SET AccountNum = 'ACME-01' WHERE IDNum = '3001'");
    context().settings.SiteCode = "ZQ";
    // 44 is the print of the tentative parts and 2 that of the claim parts; both must name the
    // account and the confinement.
    for (const int code : {44, 2}) {
        reportviewer::frmView view;
        view.setWhatReport(code);
        view.setIdNum("3001");
        view.setHospNum("H3");
        view.setRoomID("201-A");
        view.Form_Load();
        report::Report* r = view.CRViewer1->ReportSource();
        ASSERT_NE(r, nullptr) << code;
        QStringList texts;
        // Each drawn item becomes a line of its own, so the pattern further down can tell whether
        // texts were drawn together or apart.
        for (const report::DrawItem& item : r->page(0).items) texts << item.text;
        const QString page = texts.join(QLatin1Char('\n'));
        EXPECT_TRUE(page.contains(QLatin1String("ACME-01"))) << code;
        // The confinement ends in this unit, so counting it shows that the stay is printed once
        // and not a second time in the place of the account.
        EXPECT_EQ(page.count(QLatin1String("day(s)")), 1) << code;
        if (code == 44) {
            // The pattern allows only spaces between account and day count, so both must be in one
            // drawn item, and with the multiline option the dollar sign ends at that item.
            // "Account ACME-01   3 day(s)" matches; the same text with anything after it does not.
            EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Account ACME-01 +\\d+ day\\(s\\)$"),
                                                         QRegularExpression::MultilineOption)))
                << page.toStdString();
        }
    }
}
