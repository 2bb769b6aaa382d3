#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include "ClaimPrintFixture.h"
#include "claimprint/Code128.h"
#include "claimprint/Form2Claim.h"
#include "claimprint/Form2Fill.h"
#include "claimprint/Form2Lookups.h"
#include "claimprint/Form2Print.h"
#include "claimprint/frmForm2.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/report/PrintOutput.h"
#include "platform/report/Report.h"
#include "platform/report/ReportEngine.h"
#include "reportviewer/ReportGlobals.h"
#include "reportviewer/frmViewForm2.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/Format.h"
#include "support/Screenshot.h"
#include "support/SmallDisk.h"

using namespace claimprint;
using testing_support::ScriptedResponder;

namespace {

struct Shown {
    QString index;
    QMap<int, QVariant> positions;
    QString options;
};

// Records each Form II page the viewer is shown with (the positions asked for), closing it.
ScriptedResponder::ModalScript capture(std::vector<Shown>& pages, std::initializer_list<int> wanted) {
    std::vector<int> list(wanted);
    return [&pages, list](QDialog&) {
        Shown s;
        auto* r = reportviewer::Form2Report().get();
        s.index = reportviewer::frmViewForm2::instance().Index();
        for (int p : list) s.positions.insert(p, ClaimPrintFixture::position(*r, p));
        if (auto* f = r->formulaField(QStringLiteral("{@Options}"))) s.options = f->Text();
        pages.push_back(s);
    };
}

// A case-rate catalogue: pneumonia and normal delivery found by their illnesses, an appendectomy by
// its illness or its procedure, an inguinal hernia; and a package of the generation before.
const char* const kCaseRates = R"(
INSERT INTO Medicare.tbMedPackage (PackageID, Package, CaseType, Amount, PF, Status, isACR, isAllowSecondCR,
    HCIPercentage, PFPercentage) VALUES
    (2, 'PNEUMONIA', '1', 15000, 4500, 1, 1, 1, 50, 50), (3, 'NORMAL DELIVERY', '1', 6500, 2500, 1, 1, 0, 50, 50),
    (4, 'APPENDECTOMY', '2', 24000, 8000, 1, 1, 1, 50, 50), (5, 'INGUINAL HERNIA', '1', 21000, 6000, 1, 1, 1, 50, 50),
    (104, 'PKG APPENDECTOMY', 'I', 24000, 8000, 1, 0, 0, 0, 0);
INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, CaseType, PackageID) VALUES
    ('J18.9', 'PNEUMONIA', 'PNEUMONIA', 2), ('O80', 'NORMAL DELIVERY', 'NORMAL DELIVERY', 3),
    ('K35.8', 'ACUTE APPENDICITIS', 'APPENDECTOMY', 4), ('K40.9', 'INGUINAL HERNIA', 'INGUINAL HERNIA', 5);
INSERT INTO Medicare.tbMed_Procedures (RVSCode, Description, PackageID) VALUES ('44970', 'APPENDECTOMY', 4);
UPDATE Medicare.tbMedActual SET PackageID = 2, FirstICDRVS = 'J18.9' WHERE IDNum = '3001';
UPDATE Medicare.tbMedActual SET PackageID = 3, FirstICDRVS = 'O80' WHERE IDNum = '3002';
)";

}  // namespace

using Form2Print = ClaimPrintFixture;

TEST_F(Form2Print, TemplatesKeepThePositionContract) {
    const QStringList forms = {"NewClaim.rpt",
                               "NewClaim_Old.rpt",
                               "NewClaimWithICD.rpt",
                               "NewClaimWithICD_PrePrinted.rpt",
                               "NewClaimMaternity.rpt",
                               "NewClaimMaternity_Preprinted.rpt",
                               "NewClaimTBDots.rpt",
                               "NewClaimTBDotsPreprinted.rpt",
                               "NewClaimForm2.rpt",
                               "NewClaimForm2_Preprinted.rpt",
                               "NewClaimForm2_2.rpt",
                               "NewClaimForm2_3.rpt",
                               "NewClaimForm2_Preprinted_2.rpt",
                               "NewClaimForm2_Preprinted_3.rpt",
                               "NewClaimForm2ACR.rpt"};
    report::ReportEngine engine(db());
    QStringList reference;
    for (const QString& file : forms) {
        auto r = engine.OpenReport(QDir(programFolder()).filePath("Reports/" + file));
        ASSERT_EQ(r->ParameterFields().size(), 200u) << file.toStdString();
        QStringList names;
        for (const auto& p : r->ParameterFields()) names << p.ParameterFieldName();
        if (reference.isEmpty()) reference = names;
        EXPECT_EQ(names, reference) << file.toStdString();
        ASSERT_NE(r->formulaField(QStringLiteral("{@Options}")), nullptr) << file.toStdString();
        EXPECT_EQ(r->ParameterFields()[90].type(), report::ParameterType::Number) << file.toStdString();
        const bool second = file.startsWith("NewClaimForm2") && file != "NewClaimForm2ACR.rpt";
        EXPECT_EQ(r->ParameterFields()[107].type() == report::ParameterType::Boolean, second)
            << file.toStdString();
        const bool acr = file == "NewClaimForm2ACR.rpt";
        EXPECT_EQ(r->ParameterFields()[115].type() == report::ParameterType::Boolean, acr)
            << file.toStdString();
    }
}

TEST_F(Form2Print, CaseRateClaimPrintsOneCopyPerFourDiagnoses) {
    db().executeScript(kCaseRates);
    std::vector<Shown> pages;
    const auto cap = capture(pages, {18, 24, 28, 45, 53, 60, 67, 74, 86, 91, 154, 174, 194, 196, 197, 199});
    responder_.expectModal("frmViewForm2", cap).expectModal("frmViewForm2", cap);
    runPrintClaimForm2("3001", 3, 0);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].index, "1");
    EXPECT_EQ(pages[1].index, "2");
    EXPECT_EQ(pages[0].positions[196], "1");
    EXPECT_EQ(pages[1].positions[196], "2");
    EXPECT_EQ(pages[0].positions[18], "REYES");
    EXPECT_EQ(pages[0].positions[24], "05/10/2014");
    EXPECT_EQ(pages[0].positions[28], "4");
    EXPECT_EQ(pages[0].positions[45], "17,000.00");
    EXPECT_EQ(pages[1].positions[53], "REYES, JOSE M");  // the first doctors on every copy
    EXPECT_EQ(pages[0].positions[67], "n/a");
    EXPECT_EQ(pages[0].positions[74], "COMMUNITY ACQUIRED PNEUMONIA");
    EXPECT_EQ(pages[0].positions[91].toDouble(), 7.0);
    EXPECT_EQ(pages[0].positions[154], "B");
    EXPECT_EQ(pages[0].positions[174], "31622");
    EXPECT_EQ(pages[0].positions[194], "J18.9");
    EXPECT_EQ(pages[0].positions[197], "");
    EXPECT_EQ(context().state.CurrentIdNum, "3001");
}

TEST_F(Form2Print, AFillPrintsOnlyTheClaimInHand) {
    db().executeScript(kCaseRates);
    std::vector<Shown> pages;
    responder_.expectModal("frmViewForm2", capture(pages, {}))
        .expectModal("frmViewForm2", capture(pages, {}))
        .expectModal("frmViewForm2", capture(pages, {75, 78, 88, 155, 159, 160, 194, 174}));
    runPrintClaimForm2("3001", 3, 0);
    runPrintClaimForm2("3002", 3, 0);
    ASSERT_EQ(pages.size(), 3u);
    const auto& p = pages[2].positions;
    EXPECT_EQ(p[75], "ANEMIA");
    EXPECT_EQ(p[78], "");   // diagnosis 5 of the earlier claim
    EXPECT_EQ(p[88], "");   // diagnosis 7
    EXPECT_EQ(p[159], "");  // slot 6's laterality
    EXPECT_EQ(p[174], "");  // slot 1's RVS code
    EXPECT_EQ(p[194], "O80");
}

// Positions 194 and 195 print the codes of the case rates the claim asks for, and position 46 asks
// for exactly those, each as often as it may be claimed, as the eClaims file sends them: its
// computation's, whatever codes the entry holds, an illness's ICD code or a procedure's RVS code,
// first and second; a claim that asks for none prints no code and its hospital-claim total.
TEST_F(Form2Print, TheCaseRatesItAsksForArePrintedWithTheirCodesAndAmount) {
    db().executeScript(kCaseRates);
    db().execute(
        "UPDATE Medicare.tbMedPatient SET FirstICDRVS = 'K35.8', SecondICDRVS = 'E11.9' WHERE IDNum = "
        "'3001'");
    // Inguinal hernia may be claimed more than once; pneumonia may not.
    db().execute("UPDATE Medicare.tbMedPackage SET canMultiple = 1 WHERE PackageID = 5");
    const struct {
        const char* name;
        const char* first;
        const char* firstCode;
        int firstTimes;
        const char* second;
        const char* secondCode;
        const char* printed194;
        const char* printed195;
        const char* printed46;  // nullptr: the hospital-claim total
    } cases[] = {
        {"an illness's case rate, other codes entered", "5", "K40.9", 1, "1", "", "K40.9", "", "21,000.00"},
        {"a case rate that may repeat, taken twice", "5", "K40.9", 2, "1", "", "K40.9", "", "42,000.00"},
        {"a stored x3 of a case rate that may not repeat", "2", "J18.9", 3, "1", "", "J18.9", "",
         "15,000.00"},
        {"found by a procedure, an illness second", "4", "44970", 1, "2", "J18.9", "44970", "J18.9",
         "39,000.00"},
        {"a procedural second", "2", "J18.9", 1, "4", "44970", "J18.9", "44970", "39,000.00"},
        {"no case rate", "1", "", 1, "1", "", "", "", nullptr},
        {"a second without a first", "1", "", 1, "2", "J18.9", "", "", nullptr},
        {"a package of the generation before", "104", "K35.8", 1, "1", "", "", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(
            "UPDATE Medicare.tbMedActual SET PackageID = ?, FirstICDRVS = ?, FirstMultiplier = ?, "
            "PackageIDSecondary = ?, SecondICDRVS = ? WHERE IDNum = '3001'",
            {c.first, c.firstCode, c.firstTimes, c.second, c.secondCode});
        std::vector<Shown> pages;
        const auto cap = capture(pages, {35, 36, 37, 38, 39, 46, 194, 195});
        responder_.expectModal("frmViewForm2", cap).expectModal("frmViewForm2", cap);
        runPrintClaimForm2("3001", 3, 0);
        ASSERT_EQ(pages.size(), 2u);
        for (const Shown& page : pages) {
            EXPECT_EQ(page.positions[194].toString(), c.printed194);
            EXPECT_EQ(page.positions[195].toString(), c.printed195);
            double lines = 0;
            for (int p = 35; p <= 39; ++p) lines += page.positions[p].toString().remove(',').toDouble();
            EXPECT_EQ(page.positions[46].toString(), c.printed46
                                                         ? QString::fromLatin1(c.printed46)
                                                         : shared::formatNumber(lines, "##,###,##0.00"));
        }
    }
    // A credited claim asks nothing of its case rates: its credit memo took what they would ask.
    db().execute(
        "UPDATE Medicare.tbMedActual SET PackageID = 2, FirstICDRVS = 'J18.9', PackageIDSecondary = 1 WHERE "
        "IDNum = '3001'");
    db().execute(
        "INSERT INTO Medicare.tbMedCM (IdNum, RoomBoard, Drug, Others, OR_, CMNumber) VALUES ('3001', "
        "100, 0, 0, 0, 'CM-1')");
    std::vector<Shown> pages;
    const auto cap = capture(pages, {46, 194});
    responder_.expectModal("frmViewForm2", cap).expectModal("frmViewForm2", cap);
    runPrintClaimForm2("3001", 3, 0);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].positions[46].toString(), "0.00");
    EXPECT_EQ(pages[0].positions[194].toString(), "J18.9");
}

// A claim entered with its case rates and their codes and not yet computed prints the entry's codes;
// once computed, the computation's choice holds (a case rate it took off prints none).
TEST_F(Form2Print, AClaimNotYetComputedPrintsTheCodesItsEntryChose) {
    db().executeScript(kCaseRates);
    db().execute("DELETE FROM Medicare.tbMedActual WHERE IDNum = '3001'");
    db().execute(
        "INSERT INTO Medicare.tbMedClaimEntry (IDNum, PackageID, PackageIDSecondary) VALUES ('3001', 2, 4)");
    db().execute(
        "UPDATE Medicare.tbMedPatient SET FirstICDRVS = 'J18.9', SecondICDRVS = '44970' WHERE IDNum = "
        "'3001'");
    // Without a computation the run asks who files, for each copy.
    const auto printed = [&](bool computed) {
        std::vector<Shown> pages;
        const auto cap = capture(pages, {194, 195});
        for (int copy = 0; copy < 2; ++copy) {
            if (!computed) responder_.expectMessage("Is it Hospital Claim", ui::Answer::Yes);
            responder_.expectModal("frmViewForm2", cap);
        }
        runPrintClaimForm2("3001", 3, 0);
        EXPECT_TRUE(responder_.allAnswered());
        return pages.empty() ? QString()
                             : pages[0].positions[194].toString() + "/" + pages[0].positions[195].toString();
    };
    EXPECT_EQ(printed(false), "J18.9/44970");
    // The second without a first asks for none, as a computation's would.
    db().execute("UPDATE Medicare.tbMedClaimEntry SET PackageID = 1 WHERE IDNum = '3001'");
    EXPECT_EQ(printed(false), "/");
    // Computed with no case rate: the entry's codes stay on the header and are not printed.
    db().execute("DELETE FROM Medicare.tbMedClaimEntry WHERE IDNum = '3001'");
    db().execute(
        "INSERT INTO Medicare.tbMedActual (IDNum, PackageID, PackageIDSecondary) VALUES ('3001', 1, 1)");
    EXPECT_EQ(printed(true), "/");
}

TEST_F(Form2Print, SecondGenerationTrackingNumberAndOptions) {
    // One physician only, so the run prints the copy itself.
    db().execute("DELETE FROM Medicare.tbMedDoctors WHERE IDNum = '2001' AND DocCode = 'D2'");
    struct Case {
        QString setting;
        QString options;
    };
    for (const Case& c : {Case{"1", "true"}, Case{"", "false"}, Case{"0", "false"}}) {
        setTrackingSetting(c.setting);
        std::vector<Shown> pages;
        responder_.expectModal("frmViewForm2", capture(pages, {85, 109, 97, 101, 108}))
            .expectModal("frmView", [](QDialog&) {});  // Part V is not printed: the view is for discharges
        db().execute("UPDATE Medicare.tbMedActual SET isPTB = '' WHERE IDNum = '2001'");
        db().execute(
            "INSERT INTO Medicare.tbMedicOutDischarges (IDNum, DateDischarges) VALUES ('2001', "
            "'2013-10-06')");
        runPrintClaimForm2("2001", 3, 0);
        db().execute("DELETE FROM Medicare.tbMedicOutDischarges");
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].options, c.options) << c.setting.toStdString();
        EXPECT_EQ(pages[0].positions[85], "Y");
        EXPECT_EQ(pages[0].positions[109], trackingBarcodeText("120314000123"));
        EXPECT_EQ(pages[0].positions[97], "305");  // the room class on second-generation forms
        EXPECT_EQ(pages[0].positions[101], "n/a");
    }
}

// Who files, on the form as on the entry windows: "N" in any case or with blanks is the member's
// claim, any other answer or none the hospital's; the clerk is asked only without a computation.
TEST_F(Form2Print, WhoFilesPrintsAsTheComputationIsReadEverywhere) {
    db().execute("DELETE FROM Medicare.tbMedDoctors WHERE IDNum = '2001' AND DocCode = 'D2'");
    const struct {
        const char* stored;  // nullptr: no computation
        const char* printed;
    } cases[] = {{"n", "N"}, {" N ", "N"}, {"N", "N"}, {"Y", "Y"}, {"", "Y"}, {nullptr, "N"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "no computation");
        if (c.stored)
            db().execute("UPDATE Medicare.tbMedActual SET isPTB = ? WHERE IDNum = '2001'",
                         {QString::fromLatin1(c.stored)});
        else {
            db().execute("DELETE FROM Medicare.tbMedActual WHERE IDNum = '2001'");
            responder_.expectMessage("Is it Hospital Claim", ui::Answer::No);
        }
        std::vector<Shown> pages;
        responder_.expectModal("frmViewForm2", capture(pages, {85}));
        runPrintClaimForm2("2001", 3, 0);
        EXPECT_TRUE(responder_.allAnswered());
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].positions[85], c.printed);
    }
}

// A direct filer's claim is the hospital's on the form as in the ledger, whatever its computation
// says and computed or not: the clerk is not asked.
TEST_F(Form2Print, ADirectFilersClaimPrintsAsTheHospitals) {
    db().executeScript(
        "INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName, MiddleName, Sex, AdmDate, DcrDate, "
        "MemberNumber, MemberType, TrackingNumber) VALUES ('3003D', 'SANTOS', 'LUZ', 'REYES', 'F', "
        "'2014-05-10 14:15:00', '2014-05-14 09:00:00', '19-000123456-7', '1', '');"
        "INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR) VALUES "
        "('3003D', 6000, 8000, 3000, 0);"
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ServicePerformed, DatePerformed, "
        "ActualPF, "
        "MedicarePF) VALUES ('3003D', 'D1', 'P', 'Medical management', '2014-05-10 00:00:00', 5000, 0);");
    for (const char* stored : {"none", "N", "Y"}) {
        SCOPED_TRACE(stored);
        if (QLatin1String(stored) != QLatin1String("none"))
            db().execute(
                "INSERT INTO Medicare.tbMedActual (IDNum, isPTB) VALUES ('3003D', ?) ON CONFLICT (IDNum) "
                "DO UPDATE SET isPTB = excluded.isPTB",
                {QString::fromLatin1(stored)});
        std::vector<Shown> pages;
        responder_.expectModal("frmViewForm2", capture(pages, {85}));
        runPrintClaimForm2("3003D", 3, 0);
        EXPECT_TRUE(responder_.allAnswered());
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages[0].positions[85], "Y");
    }
}

TEST_F(Form2Print, SeveralDoctorsOfAKindOpenThePageChooser) {
    for (int i = 0; i < 4; ++i)
        db().execute(
            "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) "
            "VALUES ('2001', ?, 'P', 100, 50)",
            {QStringLiteral("X%1").arg(i)});
    responder_.expectModal("frmForm2", [](QDialog& d) {
        auto& w = static_cast<frmForm2&>(d);
        EXPECT_EQ(w.FormCount(), 6);
        EXPECT_TRUE(w.chkPrePrinted->isChecked());
        EXPECT_TRUE(w.chkHideDoctor->isChecked());
        ASSERT_EQ(w.cmdPart.size(), 6u);  // a button for every page
        EXPECT_TRUE(w.cmdPart[5]->isEnabled());
        EXPECT_EQ(w.cmdPart[1]->text(), "&2nd Form ");
        testing_support::saveScreenshot(w, "frmForm2");
    });
    runPrintClaimForm2("2001", 6, -1);
}

TEST_F(Form2Print, PageChooserPrintsTheDoctorsOfItsPage) {
    context().state.CurrentIdNum = "2001";
    ASSERT_TRUE(loadClaimRecord("2001"));
    auto& chooser = frmForm2::instance();
    chooser.setFormCount(2);
    chooser.setPreprinted(false);
    chooser.setHideDoctor(false);
    chooser.show();
    std::vector<Shown> pages;
    responder_.expectModal("frmViewForm2", capture(pages, {53, 60, 94, 109}));
    chooser.cmdPart[1]->click();
    chooser.hide();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].positions[53], "SANTOS, ANA L");
    EXPECT_EQ(pages[0].positions[60], "n/a");
    EXPECT_EQ(pages[0].positions[94], "2");
    EXPECT_EQ(context().state.Form2TotalPF, 800.0);
}

TEST_F(Form2Print, NoDoctorBlocksCountNoFee) {
    db().execute("UPDATE Medicare.tbMedDoctors SET DocCode = '37M' WHERE IDNum = '3001' AND DocCode = 'D3'");
    ASSERT_TRUE(loadClaimRecord("3001"));
    context().state.CurrentIdNum = "3001";
    auto& r = openForm2Template("NewClaimForm2ACR.rpt");
    context().state.Form2SurgeonPF = 999;  // left by an earlier print
    FillForm2PhysicianRow(r, 1);
    FillForm2SurgeonRow(r, 1);
    FillForm2AnesthesiologistRow(r, 1);
    EXPECT_EQ(position(r, 60).toString(), "n/a");
    EXPECT_EQ(position(r, 100).toString(), "n/a");  // no anaesthesiologist and no surgeon date to borrow
    EXPECT_EQ(context().state.Form2TotalPF, 2500.0);
}

TEST_F(Form2Print, BadRequestsAreRefusedClearly) {
    responder_.expectMessage("form type 13")
        .expectMessage("blank form 6")
        .expectMessage("The admission date of claim 9001D cannot be found.");
    PrintClaimForm2("3001", 13, 0);
    PrintBlankForm(6);
    db().execute("INSERT INTO Medicare.tbMedPatient (IDNum) VALUES ('9001D')");
    PrintClaimForm2("9001D", 3, 0);
    PrintClaimForm2("7777", 3, 0);  // a claim that cannot be loaded: nothing at all
    // A missing template stops the run with the engine's message naming the file, in the run and
    // in the page chooser, which stays open.
    QFile::remove(QDir(programFolder()).filePath("Reports/NewClaimForm2ACR.rpt"));
    responder_.expectMessage("NewClaimForm2ACR.rpt");
    PrintClaimForm2("3001", 3, 0);
    QFile::remove(QDir(programFolder()).filePath("Reports/NewClaimForm2.rpt"));
    context().state.CurrentIdNum = "2001";
    ASSERT_TRUE(loadClaimRecord("2001"));
    auto& chooser = frmForm2::instance();
    chooser.setFormCount(2);
    chooser.setPreprinted(false);
    chooser.show();
    responder_.expectMessage("NewClaimForm2.rpt");
    chooser.cmdPart[0]->click();
    EXPECT_TRUE(chooser.isVisible());
    chooser.hide();
}

TEST_F(Form2Print, BlankFormsFillTheHospitalOrTheSignatory) {
    std::vector<QStringList> shown;
    const auto grab = [&](QDialog& d) {
        QStringList values{d.windowTitle()};
        if (shown.empty()) testing_support::saveScreenshot(d, "frmViewForm2");
        for (int p = 1; p <= 3; ++p) values << position(*reportviewer::Form2Report(), p).toString();
        shown.push_back(values);
    };
    responder_.expectModal("frmViewForm2", grab).expectModal("frmViewForm2", grab);
    runPrintBlankForm(1);
    runPrintBlankForm(4);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0],
              (QStringList{"Blank PHIC Form 2 ( Old )", "H12345", "", "SAINT LUKAS GENERAL HOSPITAL"}));
    EXPECT_EQ(shown[1],
              (QStringList{"Blank PHIC Form 2 ( Old )", "DR. ROSA M. LIM", "Medical Director", ""}));
}

namespace {

// Prints a page of claim 1001's Form II through the viewer's print button.
void printForm2Page(const QString& index) {
    auto& viewer = reportviewer::frmViewForm2::instance();
    openForm2Template("NewClaimWithICD.rpt");
    viewer.setWhatReport(1);
    viewer.setIdNum("1001");
    viewer.setIndex(index);
    bool useDefault = true;
    viewer.CRViewer1_PrintButtonClicked(&useDefault);
    EXPECT_FALSE(useDefault);
}

}  // namespace

TEST_F(Form2Print, ViewerRecordsPrintedPagesAndGuardsReprints) {
    context().settings.IsAllowLockedFormsPrinting = true;
    const auto record = [&] {
        const auto rs =
            db().query("SELECT isForm2Printed, Form2Printed FROM Medicare.tbMedPatient WHERE IDNum = '1001'");
        return rs[QStringLiteral("Form2Printed")].toText();
    };
    printForm2Page("1");
    EXPECT_EQ(record(), "1");
    EXPECT_EQ(printed().size(), 1);
    responder_.expectMessage("You have already printed this form!", ui::Answer::Yes, "MESSAGES")
        .expectMessage("security pass", ui::Answer::Ok, "MESSAGES")
        .expectMessage("Access Denied", ui::Answer::Ok, "Message");
    printForm2Page("1");
    EXPECT_EQ(printed().size(), 1);
    // A cancelled print dialog records nothing.
    report::setPrintFolder({});
    responder_.expectModal("PrintDialog", [](QDialog& d) { d.reject(); });
    printForm2Page("2");
    EXPECT_EQ(record(), "1");
}

// Another clerk prints part 2 of the claim while this clerk's print dialog for part 1 is up: both
// parts stay marked printed, so neither is printed again without the billing head's pass.
TEST_F(Form2Print, APartAnotherClerkPrintedDuringThePrintDialogKeepsItsMark) {
    context().settings.IsAllowLockedFormsPrinting = true;
    report::setPrintFolder({});  // the print dialog shows
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    responder_.expectModal("PrintDialog", [&](QDialog& d) {
        auto& dialog = static_cast<QPrintDialog&>(d);
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(out.filePath("part1.pdf"));
        db().execute("UPDATE Medicare.tbMedPatient SET isForm2Printed = 1, Form2Printed = '2' WHERE IDNum = '1001'");
        d.done(QDialog::Accepted);
    });
    printForm2Page("1");
    EXPECT_TRUE(responder_.allAnswered());
    EXPECT_EQ(db().query("SELECT Form2Printed FROM Medicare.tbMedPatient WHERE IDNum = '1001'").at(0, 0).toText(),
              "21");
}

// A page that could not be written (its print folder on a full disk) is not printed: the clerk
// reads which folder is full, and the page is not recorded printed, so that printing it once there
// is room asks for no pass.
TEST_F(Form2Print, APageOntoAFullDiskIsNotRecordedPrinted) {
    testing_support::SmallDisk disk(1 << 20);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason().toStdString();
    const QString folder = disk.filePath("printed");
    report::setPrintFolder(folder);
    context().settings.IsAllowLockedFormsPrinting = true;
    const auto record = [&] {
        return db()
            .query(
                "SELECT ifnull(isForm2Printed, 0) AS p, ifnull(Form2Printed, '') AS parts FROM "
                "Medicare.tbMedPatient WHERE IDNum = '1001'")
            .at(0, 1)
            .toText();
    };
    disk.leave(0);
    responder_.expectMessage("cannot be written into the print folder " + folder +
                             ": the disk is full (No space left on device)");
    printForm2Page("1");
    EXPECT_TRUE(responder_.allAnswered());
    EXPECT_EQ(record(), "");
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    disk.makeRoom();
    printForm2Page("1");
    EXPECT_EQ(record(), "1");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(Form2Print, LookUpsOfTheFill) {
    QString birth;
    EXPECT_TRUE(GetAgeInMonthsText(birth, "06/10/2021").endsWith("M"));  // counted from today
    EXPECT_EQ(birth, "  /  /    ");
    QString b = "03/20/2020";
    EXPECT_EQ(GetAgeInMonthsText(b, "04/19/2020"), "0M");
    EXPECT_EQ(GetAgeInMonthsText(b, "04/20/2020"), "1M");
    EXPECT_EQ(GetAgeInMonthsText(b, "06/10/2021"), "2M");
    QString dec = "12/15/2019";
    EXPECT_EQ(GetAgeInMonthsText(dec, "01/10/2020"), "0M");
    EXPECT_EQ(GetForm2CopyCount("3001"), "2");
    EXPECT_EQ(GetForm2CopyCount("1001"), "1");
    EXPECT_EQ(GetSessionsText("3001"), "( session/s)");
    EXPECT_EQ(GetMembershipName(2), "INDIVIDUALLY PAYING");
    EXPECT_EQ(GetMembershipName(9), "");
    // Doctor fees without billed doctor charges still count.
    EXPECT_EQ(GetTotalPFWithBilledMD("3001"), 12000.0);
    EXPECT_EQ(GetTotalPFWithBilledMD("none"), 0.0);
}

// Form II's total at position 46 of a case-rate claim is the packages the claim asks for: both
// case rates and their repetitions, never the first package's list price alone nor what the
// computation happened to spread; the lists' one amount of a hospital claim stays within it. The
// hospital-claim lines above keep the hospital's share and the doctors' fees stand on their own
// rows. A claim without a case rate prints its hospital-claim total.
TEST_F(Form2Print, HospitalClaimTotalIsWhatTheClaimAsksFor) {
    db().execute(
        "INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, Status, isACR, HCIPercentage, "
        "PFPercentage, canMultiple) VALUES (2, 'PNEUMONIA', 8000, 1600, 1, 1, 100, 100, 0), (3, "
        "'HEMODIALYSIS', "
        "2500, 350, 1, 1, 100, 100, 1), (4, 'CATARACT', 4000, 800, 1, 1, 50, 50, 0)");
    db().execute("DELETE FROM Medicare.tbMedDoctors WHERE IDNum = '3001' AND DocCode = 'D1'");
    struct Case {
        const char* name;
        int first, second, firstTimes;
        double shares[4];
        double surgeonFee;
        const char* column;         // the hospital-claim lines' total
        const char* total;          // position 46
        const char* hospitalFiles;  // "Hosp Claim" of the computation
    };
    const Case cases[] = {
        // 8,000.00 and the second's halves of 4,000.00, though the computation asked 10,000.00.
        {"two case rates", 2, 4, 1, {4000, 2000, 1600, 0}, 2400, "7,600.00", "12,000.00", "Y"},
        {"two case rates the member files",
         2,
         4,
         1,
         {4000, 2000, 1600, 0},
         2400,
         "7,600.00",
         "12,000.00",
         "N"},
        {"hemodialysis taken twice", 3, 1, 2, {0, 2300, 2000, 0}, 700, "4,300.00", "5,000.00", "Y"},
        {"hemodialysis taken twice, asked below it",
         3,
         1,
         2,
         {0, 1000, 500, 0},
         300,
         "1,500.00",
         "5,000.00",
         "Y"},
        // A repetition stored below zero counts once, as the computation counts it.
        {"hemodialysis, repetition -2", 3, 1, -2, {0, 1000, 500, 0}, 300, "1,500.00", "2,500.00", "Y"},
        // Doctors' fees above the fee part (stored before the computation held them): the form
        // never asks more than the case rate.
        {"one case rate asked above it", 2, 1, 1, {4000, 2000, 1600, 0}, 2400, "7,600.00", "8,000.00", "N"},
        {"no case rate", 1, 1, 1, {1800.5, 2000, 1000, 0}, 3500, "4,800.50", "4,800.50", "Y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(
            "UPDATE Medicare.tbMedActual SET PackageID = ?, PackageIDSecondary = ?, FirstMultiplier = ?, "
            "MedRoomBoard = ?, MedDrug = ?, MedOthers = ?, MedOR = ?, isPTB = ? WHERE IDNum = '3001'",
            {c.first, c.second, c.firstTimes, c.shares[0], c.shares[1], c.shares[2], c.shares[3],
             c.hospitalFiles});
        // The computation's save posts a hospital claim's share to the bill.
        shared::PostInsurerShareToBill(db(), "3001");
        db().execute(
            "UPDATE Medicare.tbMedClaim SET HospitalClaimRoomBoard = ?, HospitalClaimDrug = ?, "
            "HospitalClaimOthers = ?, HospitalClaimOR = ?, HospitalClaimOutside = 0 WHERE IDNum = '3001'",
            {c.shares[0], c.shares[1], c.shares[2], c.shares[3]});
        db().execute("UPDATE Medicare.tbMedDoctors SET MedicarePF = ? WHERE IDNum = '3001'", {c.surgeonFee});
        ASSERT_TRUE(loadClaimRecord("3001"));
        context().state.CurrentIdNum = "3001";
        report::Report& r = openForm2Template("NewClaimForm2ACR.rpt");
        LoadForm2Fields(r, true, false);
        EXPECT_EQ(position(r, 46).toString(), c.total);
        if (QLatin1String(c.hospitalFiles) == "Y") {
            const double oneAmount =
                db().query(
                        QStringLiteral("SELECT %1 / 100.0 FROM Medicare.tbMedPatient H WHERE IDNum = '3001'")
                            .arg(db::claimAmountCentavosSql(QStringLiteral("H"))))
                    .at(0, 0)
                    .toDouble();
            EXPECT_LE(oneAmount, position(r, 46).toString().remove(',').toDouble() + 0.005);
        }
        double column = 0;
        for (int p = 35; p <= 39; ++p) column += position(r, p).toString().remove(',').toDouble();
        EXPECT_EQ(QLocale(QLocale::English).toString(column, 'f', 2), c.column);
    }
}
