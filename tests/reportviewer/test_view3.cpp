// The third report window's reports: what each code opens and fills, how they print on a small
// hospital (checked against reference dumps), their errors and their exports.
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "ReportFixture.h"
#include "platform/db/Connection.h"
#include "platform/report/PrintOutput.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView3.h"
#include "support/Golden.h"

using reportviewer::frmView3;

namespace {
// The day the workstation reads as today in these tests.
const QDate kToday(2014, 4, 7);

// Beside the report fixture's claim 1001 (now a service patient with a credit memo, a payment
// under an APV and an operation) and registration 2001B (an emergency-room visit): admission 1002
// of O'BRIEN, transmitted and unpaid, on a case rate; direct filer 5001D, also an O'BRIEN, not yet
// transmitted; a correction of the payment and a day of the action log. Everything lies in
// February and March 2014.
const char* kView3Rows = R"(
INSERT INTO Medicare.tbAdmPHICTable (PHICCode, PHICDescription, status, Sequence, Member) VALUES
    ('E1', 'EMPLOYED - PRIVATE', '1', 1, 1), ('I1', 'INDIGENT', '1', 2, 1);
UPDATE Patient_Data.tbPatient SET MedicareType = 'E1' WHERE IDNum = '1001';
UPDATE Patient_Data.tbOutPatient SET MedicareType = 'I1', ERNum = 'ER-0007' WHERE IDNum = '2001B';
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H0002', 'O''BRIEN', 'SEAN', 'PATRICK');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, MedicareType)
    VALUES ('1002', 'H0002', '2014-02-24 07:00:00', '2014-02-27 16:00:00', 'I1');
UPDATE Medicare.tbMedPatient SET MemberNumber = '0100-2233-4455', TransDate = '2014-02-20 00:00:00',
    TransmittalNum = 'T-0001' WHERE IDNum = '1001';
INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberNumber, TransDate, TransmittalNum)
    VALUES ('1002', 'H0002', '0100-9988-7766', '2014-03-01 00:00:00', 'T''0002');
INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('2001B', 'H0001');
INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName, MiddleName, AdmDate, DcrDate, MemberNumber)
    VALUES ('5001D', 'O''BRIEN', 'MARY', 'ANN', '2014-02-25 10:00:00', '2014-02-28 09:00:00', '0100-5555-0001');
INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, isZBenefit) VALUES (12, 'PNEUMONIA MODERATE RISK', 15000, 0);
INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, PackageID)
    VALUES ('1002', 3000, 1500.25, 700, 0, '12');
INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES ('1002', 'D001', 'P', 2000, 1500);
INSERT INTO Medicare.tbMedCM (IdNum, CMNumber, RoomBoard, Drug, Others, OR_, UserID, CMDate)
    VALUES ('1001', 'CM''07', 500, 250.5, 0, 100, 'CLERK1', '2014-02-14 09:00:00');
INSERT INTO Medicare.tbMedConfinementInfo (IDNum, AccomodationType) VALUES ('1001', 'N');
INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, DatePaid, Tax, RoomBoardAmt, DrugAmt,
                                   OthersAmt, ORAmt, APVNum, EmployeeID)
    VALUES ('1001', 'OR''123', 1, 4455, '2014-02-26 00:00:00', 45, 1200, 2500, 800, 0, 'APV-01', 'CLERK1');
INSERT INTO Medicare.tbMedPaymentAudit (ActionTime, EmployeeID, ApprovedBy, Action, IDNum, ORNumber, PaymentOrder,
                                        AmountBefore, TaxBefore, AmountAfter, TaxAfter, Detail)
    VALUES ('2014-02-27 10:00:00', 'CLERK1', 'SUPER1', 'edit', '1001', 'OR''123', 1, 4500, 0, 4455, 45, 'tax withheld'),
           ('2014-02-27 10:05:00', 'CLERK1', '', 'post', '1002', 'OR-9', 1, 0, 0, 10, 0, 'not a correction');
INSERT INTO Station.tbORMasterFile (IdNum, OperationDate, Operation) VALUES ('1001', '2014-02-11 13:00:00', 'EXCISION OF CYST');
INSERT INTO Medicare.tbMedLogs VALUES ('CLERK1', 'Printed the credit memo of O''BRIEN', '2014-02-26 09:15:00'),
    ('SUPER1', 'Approved OR''123', '2014-02-26 10:02:00'), ('CLERK1', 'Another day', '2014-02-27 08:00:00');
INSERT INTO Medicare.tbMedSOA (IDNum, LineNum, RevenueID, ItemID, Description, Quantity, Amount, PhicAmount)
    VALUES ('1001', 1, 'PH', 'CEFTRIAXONE 1G', 'CEFTRIAXONE 1G', 6, 2640.5, 2000);
)";

// The first sheet of a workbook as its XML; empty when the file is no workbook.
QString workbookSheet(const QString& path) {
    // Reads the archive with the external unzip program, where -p writes the named member to
    // standard output. If the program cannot start, or the path is missing or no archive, nothing
    // is read and the text is empty, so a caller has to look for content it expects rather than
    // for an error.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")});
    unzip.waitForFinished();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// Adds this window's rows and a held day to ReportFixture. show() runs one request and hands over
// the window; dump() builds on it to get printable text. The report is reached through the window
// as a plain pointer, so the window has to be kept alive for as long as its report is read.
class View3Test : public ReportFixture {
  public:
    // The workstation's day is held for the test's life, so that a run crossing midnight reads
    // one day throughout.
    View3Test() {
        // The script runs after the base constructor, and has to: its UPDATE statements change
        // claim 1001 and registration 2001B, which must already be stored. The doubled quotes in
        // it store single apostrophes, as in O'BRIEN, CM'07 and OR'123, so names and numbers with
        // an apostrophe pass through the reports too.
        db().executeScript(QString::fromUtf8(kView3Rows), QStringLiteral("view3 fixture"));
        context().workstationClock = [] { return kToday; };
    }

    void setMSSD(const QString& name) {
        // Clearing first leaves exactly one hospital row, however often this is called. The name
        // is bound as a parameter, so DRA. LUZ O'HARA needs no doubled apostrophe here, unlike in
        // the script.
        db().execute("DELETE FROM Medicare.tbMedHospital");
        db().execute("INSERT INTO Medicare.tbMedHospital (MSSD) VALUES (?)", {name});
    }

    // Shows a code of a fresh window over the two months; setup may change the request.
    std::unique_ptr<frmView3> show(int code, const std::function<void(frmView3&)>& setup = {}) {
        auto w = std::make_unique<frmView3>();
        w->setWhatReport(code);
        // The dates are defaults, set before setup so that it can replace them: code 12 is asked
        // with a start of 02/26/2014 and keeps the end of 03/31/2014.
        w->setStartDate(QStringLiteral("02/01/2014"));
        w->setEndDate(QStringLiteral("03/31/2014"));
        // Calling an empty std::function throws, hence the test for one. Setup has to run before
        // the request, which reads the values.
        if (setup) setup(*w);
        request(*w);
        return w;
    }
    // The printed text of a code, headed by the code and its caption.
    QStringList dump(int code, const std::function<void(frmView3&)>& setup = {}) {
        auto w = show(code, setup);
        // The title is read after the request, so the heading holds the caption the window ended
        // up with, and a changed caption shows up in the reference comparison.
        QStringList lines{QStringLiteral("##### code %1: %2").arg(code).arg(w->windowTitle())};
        if (report::Report* r = shown(*w)) {
            // The text is taken before the optional printing, so looking at the pages does not
            // alter what is compared.
            lines += r->dumpText();
            // To look at the pages: MEDICARE_VIEW3_PDF names a folder for them.
            if (qEnvironmentVariableIsSet("MEDICARE_VIEW3_PDF")) {
                report::setPrintFolder(qEnvironmentVariable("MEDICARE_VIEW3_PDF"));
                report::printReport(*r);
                // The print folder is one setting for all prints, so it goes back to the fixture's
                // own folder before the test carries on.
                report::setPrintFolder(printFolder());
            }
        } else {
            // A fatal ASSERT cannot be used in a function that returns a value. The failure is
            // recorded instead, the heading alone goes back, and the remaining codes of the test
            // still run.
            ADD_FAILURE() << "code " << code << " showed no report";
        }
        return lines;
    }
};

// One request and what it must open. The first group of fields is the input, caption and file are
// the expected title and the template's path below Reports, and filled is the complete set of
// parameters.
struct View3Case {
    // Also becomes part of the test's name, so it has to stay unique once its spaces and signs are
    // turned into underscores.
    const char* name;
    int code;
    int reportType;
    const char* site;
    QString caption;
    QString file;
    // Must list every parameter the template declares, since the sizes are compared as well.
    // Values are compared as text, so a 2.0 here matches whatever reads as "2".
    QMap<QString, QVariant> filled;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// View3Case. Without it a failing case would be printed as raw bytes.
void PrintTo(const View3Case& c, std::ostream* os) { *os << c.name; }

// The same two dates show() sets, month first. They are compared as text with the filled
// parameters, so a change in one place needs the same change in the other.
const QString kStart = QStringLiteral("02/01/2014");
const QString kEnd = QStringLiteral("03/31/2014");

std::vector<View3Case> view3Cases() {
    const QMap<QString, QVariant> period{{"@STARTDATE", kStart}, {"@ENDDATE", kEnd}};
    // Works on a copy of period, so the cases do not affect one another: with("@TYPE", 2.0) gives
    // three entries and leaves the shared two as they were.
    auto with = [&](const QString& name, const QVariant& value) {
        auto values = period;
        values.insert(name, value);
        return values;
    };
    const QString membership = QStringLiteral("Summary of PHIC Patients Based on Membership Category");
    // For codes 6 to 8 the expected @TYPE is the case's report type; for code 20 it is the patient
    // type, which the test sets to 4 for every case. Codes 9 and 10 expect the same template and
    // values. Code 21 stands twice because its template comes from the folder of the site code.
    return {
        {"untransmitted direct filers", 1, 0, "", "List of Untransmitted Claims",
         "NotYetTransmittedDirectFiler.rpt", period},
        {"credit memos", 2, 0, "", "Summary of Credit Memo", "CMReport.rpt", period},
        {"deductions and payments", 3, 0, "", "Report Deductions and Paymment List",
         "ReportDeductionsAndPayment.rpt", period},
        {"adjustments", 4, 0, "", "Report of DodaRuzude Adjustment", "ReportOnAdjustment.rpt", period},
        {"operations", 5, 4, "DEMO", "Summary of Patients with Operations", "OR_Report.rpt", period},
        {"membership with summary", 6, 2, "", membership, "Membership.rpt", with("@TYPE", 2.0)},
        {"membership details", 7, 3, "", membership, "MembershipDetails.rpt", with("@TYPE", 3.0)},
        {"membership summary", 8, 1, "", membership, "MembershipSumm.rpt", with("@TYPE", 1.0)},
        {"payments per APV (9)",
         9,
         0,
         "",
         "Detailed Payment Per APV",
         "PaymentsPerAPVPosted.rpt",
         {{"@STRSTARTDATE", kStart}, {"@STRENDDATE", kEnd}}},
        {"payments per APV (10)",
         10,
         0,
         "",
         "Detailed Payment Per APV",
         "PaymentsPerAPVPosted.rpt",
         {{"@STRSTARTDATE", kStart}, {"@STRENDDATE", kEnd}}},
        {"unpaid claims", 11, 0, "", "UNPAID CLAIMS (NEW FORMAT)", "UnderNEW.rpt", period},
        {"service patients",
         12,
         0,
         "",
         "SERVICE PATIENTS",
         "ServicePatients.rpt",
         {{"@PAYMENTDATE", kStart}}},
        {"cover letter",
         13,
         0,
         "",
         "COVER LETTER OF SERVICE PATIENTS",
         "CoverLetterServicePatient.rpt",
         {{"DATEHEADING", kToday.toString("MM/dd/yyyy")}, {"MSSD", "DRA. LUZ O'HARA"}}},
        {"blank hemodialysis form",
         19,
         0,
         "",
         "Blank New Claim Form 2 Hemo",
         "BlankNewClaimForm2ForHemo.rpt",
         {}},
        {"availments", 20, 0, "", "Availments per Patient Type", "ListOfPatientsPerAvailment.rpt",
         with("@TYPE", "4")},
        {"departmental income at the demo", 21, 0, "DEMO", "Departmental Income Report",
         "DEMO/MonthlyDepartmentalReceivable.rpt", period},
        {"departmental income at ZQ", 21, 0, "ZQ", "Departmental Income Report",
         "ZQ/MonthlyDepartmentalReceivable.rpt", period},
        {"transaction logs",
         22,
         0,
         "",
         "DodaRuzude Transaction Logs",
         "rptTransactionLogs.rpt",
         {{"@DATE", kStart}}},
        {"credit memo of a claim",
         18,
         0,
         "",
         "Credit Memo",
         "CMFormNew.rpt",
         {{"@IDNum", "1001"}, {"UserName", "JUAN DELA CRUZ"}, {"Category", "EMPLOYED - PRIVATE"}}},
    };
}

// Each case gets a fixture of its own, so the rows and settings changed for one code do not reach
// the next.
class View3CodesTest : public View3Test, public ::testing::WithParamInterface<View3Case> {};

}  // namespace

// Gives every code the same full set of inputs, then checks the title, the template, the
// parameters and the headings. A code that filled a parameter from an input it should ignore would
// differ from its case.
TEST_P(View3CodesTest, OpensItsTemplateUnderItsCaptionAndFillsItsParameters) {
    const View3Case& c = GetParam();
    // Has to be set before the request, which picks the template by it: code 21 opens
    // DEMO/MonthlyDepartmentalReceivable.rpt or the file of the same name under ZQ.
    shared::app().settings.SiteCode = QString::fromLatin1(c.site);
    setMSSD(QStringLiteral("DRA. LUZ O'HARA"));
    auto w = show(c.code, [&](frmView3& v) {
        v.setReportType(c.reportType);
        v.setPatientType(QStringLiteral("4"));
        // The blanks are deliberate input: code 18 must fill @IDNum with 1001, so the number has
        // to be trimmed on its way to the report.
        v.setIdNum(QStringLiteral(" 1001 "));
    });
    EXPECT_EQ(w->windowTitle(), c.caption);
    report::Report* r = shown(*w);
    // Fatal, because everything below reads through the pointer.
    ASSERT_NE(r, nullptr) << "no report shown";
    // Both paths are cleaned so that doubled separators or dot segments do not count as a
    // difference.
    EXPECT_EQ(QDir::cleanPath(r->fileName()),
              QDir::cleanPath(QDir(programFolder()).filePath("Reports/" + c.file)));
    const auto values = parameterValues(*r);
    // The loop below looks only for expected names and would pass over a surplus parameter. Equal
    // sizes together with every expected name found mean that the two sets are the same.
    EXPECT_EQ(values.size(), c.filled.size()) << "the template declares other parameters";
    for (auto it = c.filled.begin(); it != c.filled.end(); ++it) {
        ASSERT_TRUE(values.contains(it.key())) << it.key().toStdString();
        EXPECT_EQ(values.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    }
    // Codes 1 to 8 and 18 carry no hospital heading, 11 the name alone, the others both.
    const bool none = c.code <= 8 || c.code == 18;
    EXPECT_EQ(r->HeaderName().isEmpty(), none);
    EXPECT_EQ(r->HeaderAddress().isEmpty(), none || c.code == 11);
    // The membership summary fills its sub-report with the same three values.
    if (c.code == 6) {
        // The main report's values are compared as a whole map, so a sub-report parameter that is
        // missing, surplus or different fails here.
        const auto sub = parameterValues(r->OpenSubreport("MemberSummary.rpt"));
        EXPECT_EQ(sub, values);
        // A sub-report has tables of its own, so the user is checked on them separately from the
        // main report.
        for (const auto& table : r->OpenSubreport("MemberSummary.rpt").Tables())
            EXPECT_EQ(table.user(), "CLERK1");
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, View3CodesTest, ::testing::ValuesIn(view3Cases()),
                         [](const ::testing::TestParamInfo<View3Case>& param) {
                             // GoogleTest allows only letters, digits and underscores in a test
                             // name. "payments per APV (9)" becomes payments_per_APV__9_, and the
                             // number kept in it tells it from the case for code 10.
                             QString n = QString::fromLatin1(param.param.name);
                             for (QChar& ch : n)
                                 if (!ch.isLetterOrNumber()) ch = '_';
                             return n.toStdString();
                         });

// The claim forms: one claim's credit memo (apostrophes printed as stored) and the blank
// hemodialysis form, drawn whole.
TEST_F(View3Test, ClaimFormsPrintAsTheReference) {
    // Code 18 goes by admission number, which show() leaves unset. Both forms are joined into one
    // text, so their order is part of the reference.
    QStringList all = dump(18, [](frmView3& w) { w.setIdNum(QStringLiteral("1001")); });
    all += dump(19);
    testing_support::expectGolden(all, QStringLiteral(REPORTVIEWER_GOLDEN_DIR),
                                  QStringLiteral("view3-claim-forms.txt"));
}

TEST_F(View3Test, ReceivablesAndPaymentsPrintAsTheReference) {
    setMSSD(QStringLiteral("DRA. LUZ O'HARA"));
    QStringList all;
    // The site code is set inside setup, before each request, and stays in force for the dumps of
    // codes 12 and 13 below. Code 21 needs it to find its template. Code 10 is left out of the
    // list; in the case table it opens the same template with the same values as code 9.
    for (int code : {1, 2, 3, 4, 9, 11, 21})
        all += dump(code, [](frmView3&) { shared::app().settings.SiteCode = "DEMO"; });
    // This report takes the start date as its single payment day. The fixture's payment is dated
    // 02/26/2014, so the default start of 02/01/2014 would not meet it.
    all += dump(12, [](frmView3& w) { w.setStartDate(QStringLiteral("02/26/2014")); });
    // The cover letter is dated today: the reference holds the day of the fixture's payment.
    db().execute("UPDATE Medicare.tbMedPayment SET DatePaid = ?",
                 {kToday.toString(QStringLiteral("yyyy-MM-dd 00:00:00"))});
    // Moving the payment to 04/07/2014 takes it out of the two months, so this step has to follow
    // the dumps above, which read it on its February day. The day is replaced by a placeholder,
    // which keeps the reference text free of the value of kToday.
    for (QString line : dump(13))
        all << line.replace(kToday.toString(QStringLiteral("MM/dd/yyyy")),
                            QStringLiteral("<today>"));
    testing_support::expectGolden(all, QStringLiteral(REPORTVIEWER_GOLDEN_DIR),
                                  QStringLiteral("view3-receivables-payments.txt"));
}

// A correction that withholds 45.00 of a 4,500.00 payment credits the claim the same: at site ZEK
// the stored amount keeps the tax inside (4,500.00 before and after), elsewhere it drops to
// 4,455.00. The adjustments list reads both alike: net 4,455.00 after, no change of the credit.
TEST_F(View3Test, APaymentsCorrectionReadsAlikeAtEverySite) {
    // Runs the same correction twice, changing only the site and the stored amount, and expects
    // identical figures from both.
    for (const auto& [site, amountAfter] : {std::pair{"DEMO", 4455.0}, std::pair{"ZEK", 4500.0}}) {
        SCOPED_TRACE(site);
        // The site is told to the database alone: the procedure is called directly on the
        // connection with two dates, and settings.SiteCode is left untouched.
        db().execute("DELETE FROM Patient_Data.tbHospitalInfo");
        db().execute("INSERT INTO Patient_Data.tbHospitalInfo (ClientName) VALUES (?)", {QString(site)});
        // Limited to the edit row, so the posting stored beside it keeps its amounts.
        db().execute("UPDATE Medicare.tbMedPaymentAudit SET AmountAfter = ? WHERE Action = 'edit'",
                     {amountAfter});
        const db::Recordset rows = db().call("Medicare..MedicRep_PaymentAdjustments",
                                             {QStringLiteral("02/01/2014"), QStringLiteral("03/31/2014")});
        // Both audit rows lie within the period, but the one of 1002 is a posting and not a
        // correction, so a single row is expected. The check is fatal because row 0 is read next.
        ASSERT_EQ(rows.recordCount(), 1);
        EXPECT_DOUBLE_EQ(rows.at(0, "NetBefore").toDouble(), 4500);
        // At DEMO the stored 4,455.00 is already net. At ZEK the 45.00 tax has to come off the
        // stored 4,500.00 to reach the same figure.
        EXPECT_DOUBLE_EQ(rows.at(0, "NetAfter").toDouble(), 4455);
        EXPECT_DOUBLE_EQ(rows.at(0, "TaxAfter").toDouble(), 45);
        // The credit is net plus tax: 4,500.00 + 0 before, 4,455.00 + 45.00 after, which leaves a
        // difference of 0.
        EXPECT_DOUBLE_EQ(rows.at(0, "Difference").toDouble(), 0);
    }
}

TEST_F(View3Test, RegistriesMembershipAndAvailmentsPrintAsTheReference) {
    QStringList all = dump(5);
    // Code 6 prints once for each membership report type, as the type is handed to the report in
    // @TYPE. The sequence of all dumps in this test is fixed by the reference file.
    for (int type : {1, 2, 3}) all += dump(6, [type](frmView3& w) { w.setReportType(type); });
    all += dump(7, [](frmView3& w) { w.setReportType(3); });
    all += dump(8, [](frmView3& w) { w.setReportType(3); });
    // The patient type is what fills @TYPE for code 20, so five values give five separate lists.
    for (const char* type : {"1", "2", "3", "4", "5"})
        all += dump(20, [type](frmView3& w) { w.setPatientType(QString::fromLatin1(type)); });
    // The log report takes the start date as its one day. Two of the fixture's log rows lie on
    // 02/26/2014 and the third on the day after.
    all += dump(22, [](frmView3& w) { w.setStartDate(QStringLiteral("02/26/2014")); });
    testing_support::expectGolden(all, QStringLiteral(REPORTVIEWER_GOLDEN_DIR),
                                  QStringLiteral("view3-registries-membership.txt"));
}

// A period without rows, an empty admission number or a start that is no date: the report still
// prints its headings, and says there is nothing.
TEST_F(View3Test, AnEmptySelectionPrintsItsHeadingsAndSaysSo) {
    // Code 21 finds its template through the site code, so a site with a folder is needed even
    // when no rows are wanted.
    shared::app().settings.SiteCode = QStringLiteral("DEMO");
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 18, 20, 21, 22}) {
        auto w = show(code, [](frmView3& v) {
            // All fixture rows lie in 2014, so a month of 2010 selects none of them.
            v.setStartDate(QStringLiteral("01/01/2010"));
            v.setEndDate(QStringLiteral("01/31/2010"));
            // Code 18 is chosen by admission number and not by period, so only an empty number
            // leaves it without rows.
            v.setIdNum(QString());
            v.setReportType(3);
            v.setPatientType(QStringLiteral("1"));
        });
        ASSERT_NE(shown(*w), nullptr) << code;
        const QString text = shown(*w)->dumpText().join('\n');
        EXPECT_TRUE(text.contains("No records for this period.")) << code << "\n" << text.toStdString();
        // Guards against a report that prints the notice and still lets a fixture patient through.
        EXPECT_FALSE(text.contains("O'BRIEN")) << code;
    }
    // Only the start is unreadable here; the end stays at the default 03/31/2014. A report has to
    // open all the same and show its notice.
    auto w = show(3, [](frmView3& v) { v.setStartDate(QStringLiteral("not a date")); });
    ASSERT_NE(shown(*w), nullptr);
    EXPECT_TRUE(shown(*w)->dumpText().join('\n').contains("No records for this period."));
}

TEST_F(View3Test, AWaiverTypeWithoutATemplateEndsInTheWindowsErrorAndShowsNothing) {
    // The window is built by hand instead of through show(), since the expected messages have to
    // be scripted first and no report is meant to come up.
    frmView3 w;
    w.setWhatReport(14);
    w.setReportType(5);
    // The script is queued before showModal because the error appears while that call is running.
    // The modal comes first and its message second, in the order they occur.
    responder_.expectModal("frmView3", {})
        .expectMessage("Unable to open the report! Please contact EDP personell for assistance.");
    ui::showModal(w);
    EXPECT_EQ(w.CRViewer1->ReportSource(), nullptr);
    EXPECT_EQ(w.windowTitle(), "frmView");
}

TEST_F(View3Test, ASiteWithoutItsFolderIsToldWhichFileIsMissing) {
    shared::app().settings.SiteCode = QStringLiteral("NOSITE");
    frmView3 w;
    w.setWhatReport(21);
    responder_.expectModal("frmView3", {}).expectMessage("Unable to open the report!");
    ui::showModal(w);
    // The scripted expectation names only the beginning of the message, so the missing file's path
    // is looked up here in the last message received.
    EXPECT_TRUE(responder_.messages().back().text.contains("NOSITE/MonthlyDepartmentalReceivable.rpt"))
        << responder_.messages().back().text.toStdString();
    EXPECT_EQ(w.CRViewer1->ReportSource(), nullptr);
}

// At GWA every code is offered for export and yes writes a workbook into the working folder; at
// DORQA only the operations report of ReportType 4 is.
TEST_F(View3Test, ExportsWriteWorkbooksThatOpen) {
    // The working folder belongs to the whole process, so it is remembered here and put back on
    // the last line. The checks in between are non-fatal, so a failed one does not skip that step.
    const QString before = QDir::currentPath();
    // Exports go to the working folder; pointing it at the program folder puts them where the
    // checks below look.
    QDir::setCurrent(programFolder());
    shared::app().settings.SiteCode = QStringLiteral("GWA");
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 18, 19, 20, 21, 22}) {
        frmView3 w;
        w.setWhatReport(code);
        w.setStartDate(kStart);
        w.setEndDate(kEnd);
        w.setIdNum(QStringLiteral("1001"));
        w.setPatientType(QStringLiteral("1"));
        // Three entries are queued for each code: the window, the question answered with yes, and
        // the notice that names the result.
        responder_.expectModal("frmView3", {})
            .expectMessage("Do you wish to export the report?", ui::Answer::Yes)
            .expectMessage("Report was successfully exported to");
        ui::showModal(w);
        // The file is named after the window's title and a date stamp of 03052014, which is not
        // the held day of 04/07/2014. Codes 6 to 8 share a title, as do 9 and 10, so the sheet is
        // read right after its own export, before the next code uses the same name.
        const QString sheet =
            workbookSheet(QDir(programFolder()).filePath(w.windowTitle() + "03052014.xlsx"));
        EXPECT_TRUE(sheet.contains("<sheetData")) << code << " " << w.windowTitle().toStdString();
    }
    // Scripted entries left over would mean that some code did not offer its export or did not
    // report success.
    EXPECT_TRUE(responder_.allAnswered());

    shared::app().settings.SiteCode = QStringLiteral("DORQA");
    // For type 3 only the window is scripted, so a question raised there would have no answer
    // waiting.
    for (int type : {4, 3}) {
        frmView3 w;
        w.setWhatReport(5);
        w.setReportType(type);
        responder_.expectModal("frmView3", {});
        if (type == 4)
            responder_.expectMessage("Do you wish to export the report?", ui::Answer::Yes)
                .expectMessage("Report was successfully exported to");
        ui::showModal(w);
    }
    EXPECT_TRUE(responder_.allAnswered());
    EXPECT_TRUE(QFileInfo::exists(
        QDir(programFolder()).filePath("Summary of Patients with Operations03052014.xlsx")));
    // Later tests in the same process must not inherit this test's folder.
    QDir::setCurrent(before);
}
