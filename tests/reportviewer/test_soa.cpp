// The summarized statement of account (codes 57 and 58): its layouts by report type, what the
// billing database holds of it, the parameters it prints, and a statement that cannot print.
#include <QDir>
#include <QFileInfo>

#include "ReportFixture.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView.h"
#include "support/Golden.h"

using reportviewer::frmView;

namespace {

// Requests the summarized statement for admission 1001 through frmView and checks the report, its
// parameters and the billing rows behind it. SoaTest extends the shared fixture's data and
// supplies a request() that sets the code, admission and report type before showing the window.
// The layout test runs once per SoaCase, which ties a code and report type to a template file and
// tells whether the insurer's share is split over two columns. The other tests compare whole
// printouts, call the billing procedures directly, or make a statement fail and check that the
// stored rows are as they were.
struct SoaCase {
    const char* name;
    int code;
    int reportType;
    QString file;
    bool split;
};

// GoogleTest finds this function through the namespace of SoaCase and uses it to show a failing
// case by name, so it has to stay beside the struct.
void PrintTo(const SoaCase& c, std::ostream* os) { *os << c.name; }

class SoaTest : public ReportFixture {
  protected:
    // Runs after the base fixture's constructor, which matters because the UPDATEs change nothing
    // unless patient H0001 and admission 1001 are already there. The doubled quotes store O'BRIEN
    // and O'NEIL TRADING, so the tests also show that an apostrophe passes through the queries and
    // the printout.
    SoaTest() {
        db().executeScript(QStringLiteral(R"(
UPDATE Patient_Data.tbMaster SET LastName = 'O''BRIEN', HouseStreet = '12 Mabini St.', Town = 'Pasig',
       Province = 'Metro Manila' WHERE HospNum = 'H0001';
UPDATE Patient_Data.tbPatient SET AttendingDoctor1 = 'D001' WHERE IDNum = '1001';
INSERT INTO Build_File.tbcoCompany (AccountNum, Company) VALUES ('ACME-01', 'O''NEIL TRADING');
UPDATE Medicare.tbMedActual SET FirstICDRVSAmount = 6000, SecondICDRVSAmount = 3000, CaseType = 'O'
 WHERE IDNum = '1001';
UPDATE Medicare.tbMedPatient SET SOAFooter = 'Please settle at the cashier.' WHERE IDNum = '1001';
INSERT INTO Billing.tbBillDiscountDetailed (IDNum, ItemID, RevenueID, Discount) VALUES
    ('1001', 'CEFTRIAXONE 1G', 'PH', 95.5), ('1001', 'CBC', 'LB', 35);
INSERT INTO Billing.tbBillHMOChargesDetailed (IDNum, ItemID, RevenueID, HMO) VALUES
    ('1001', 'WARD', 'RA', 1000), ('1001', 'D002', 'MD', 500);
)"),
                           QStringLiteral("statement of account fixture"));
    }

    // Hides the fixture's request() of the same name, hence the qualified call at the end; without
    // the qualifier the name would resolve to this three-argument function.
    void request(frmView& w, int code, int reportType) {
        w.setWhatReport(code);
        w.setIdNum("1001");
        w.setReportType(reportType);
        ReportFixture::request(w);
    }

    // A table name cannot be bound as a query parameter, so it is put into the text; pass only
    // literal names. The count takes in all rows of the table, whatever their admission.
    int rows(const char* table) {
        return db()
            .query(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)))
            .at(0, 0)
            .toInt();
    }
};

// Kept apart from SoaTest so that the TEST_F cases run once, without needing a parameter.
class SoaLayoutTest : public SoaTest, public ::testing::WithParamInterface<SoaCase> {};

}  // namespace

TEST_P(SoaLayoutTest, PreparesTheStatementInBillingAndPrintsItsLayout) {
    const SoaCase& c = GetParam();
    frmView w;
    request(w, c.code, c.reportType);
    EXPECT_EQ(w.windowTitle(), "Summarized Statement Of Accounts");
    report::Report* r = shown(w);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(QFileInfo(r->fileName()).fileName(), c.file);
    // The footer is a subreport with tables of its own, so their locations are checked along with
    // those of the main report.
    for (report::Report* each : {r, &r->OpenSubreport("ReportFooter.rpt")})
        for (const auto& table : each->Tables())
            EXPECT_TRUE(table.Location().startsWith("BILLING.")) << table.Location().toStdString();

    // Code 58 fills in more than code 57: the rate, the case type, the responsible person, and the
    // doctor by name where 57 gives the code D001. The hospital address goes the other way and is
    // filled only for 57.
    const bool full = c.code == 58;
    const QMap<QString, QVariant> values = parameterValues(*r);
    // A parameter missing from the map gives an empty text too, so an expected "" holds for an
    // absent parameter as well as for an empty one.
    const auto p = [&values](const char* name) { return values.value(QLatin1String(name)).toString(); };
    EXPECT_EQ(p("@IDNum"), "1001");
    EXPECT_EQ(p("@AccountNum"), "ACME-01");
    EXPECT_EQ(p("AccountNum"), "ACME-01");
    EXPECT_EQ(p("PxName"), "O'BRIEN, MARIA SANTOS");
    EXPECT_EQ(p("Address"), "12 Mabini St. Pasig Metro Manila");
    EXPECT_EQ(p("Company"), "O'NEIL TRADING");
    EXPECT_EQ(p("Age"), "43");
    EXPECT_EQ(p("AdmDate"), "02/10/2014");
    EXPECT_EQ(p("DcrTime"), "10:00 AM");
    EXPECT_EQ(p("Room"), "201-A");
    EXPECT_EQ(p("Rate"), full ? "1,500.00" : "");
    EXPECT_EQ(values.value("ForwardedBalance").toDouble(), 0.0);
    EXPECT_EQ(p("@Complete"), "Y");
    EXPECT_EQ(p("@UserID"), "CLERK1");
    EXPECT_EQ(p("Doctor"), full ? "JOSE REYES" : "D001");
    EXPECT_EQ(p("CaseType"), full ? "O" : "");
    EXPECT_EQ(p("HospitalTIN"), "");
    EXPECT_EQ(p("Guarantee"), "");
    EXPECT_EQ(p("ResponsiblePerson"), full ? "O'NEIL TRADING" : "");
    EXPECT_EQ(p("HospAdd"), full ? "" : "123 Rizal Avenue, Quezon City");
    EXPECT_EQ(parameterValues(r->OpenSubreport("ReportFooter.rpt"))["@IDNum"], "1001");

    // The statement's lines: the insurer's share, the discounts and the HMO cover of each
    // category, and (code 58) each doctor on a line of his own.
    const db::Recordset lines = db().query(
        "SELECT Particulars, Actual, PHIC, PHIC2, Discount, HMO FROM Billing.tbBillSummarizedSOA "
        "WHERE IDNum = '1001' AND UserID = 'CLERK1' ORDER BY LineNum");
    // Indexes 0 to 3 come before the professional fees. Code 58 then adds two doctors' lines, the
    // first of 3,000, which makes six; code 57 puts the fees on one line of 11,000, which makes
    // five.
    ASSERT_EQ(lines.recordCount(), full ? 6 : 5);
    EXPECT_EQ(lines.at(0, "Particulars").toText(), "Room and Board");
    EXPECT_DOUBLE_EQ(lines.at(0, "Actual").toDouble(), 4500);
    // The 1,000 is the fixture's HMO row for WARD, and the 95.5 on the next line is its discount
    // for CEFTRIAXONE 1G. Code 57 leaves both at 0.
    EXPECT_DOUBLE_EQ(lines.at(0, "HMO").toDouble(), full ? 1000 : 0);
    EXPECT_DOUBLE_EQ(lines.at(1, "Discount").toDouble(), full ? 95.5 : 0);
    // The split layouts divide the 2,500 in the proportion of the fixture's 6,000 and 3,000: two
    // thirds is 1,666.67 and one third is 833.33, which add up to 2,500 again.
    EXPECT_DOUBLE_EQ(lines.at(1, "PHIC").toDouble(), c.split ? 1666.67 : 2500);
    EXPECT_DOUBLE_EQ(lines.at(1, "PHIC2").toDouble(), c.split ? 833.33 : 0);
    EXPECT_EQ(lines.at(4, "Particulars").toText(), full ? "Dr. JOSE M. REYES" : "Professional Fees");
    EXPECT_DOUBLE_EQ(lines.at(4, "Actual").toDouble(), full ? 3000 : 11000);

    const QString text = r->dumpText().join('\n');
    for (const char* shown : {"O'BRIEN, MARIA SANTOS", "Please settle at the cashier.", "PROFESSIONAL FEES"})
        EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown << "\n" << text.toStdString();
    const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
    // The PDF is written only when the variable names a folder, and no check depends on it. Its
    // name carries code and type because code 57 and type 2 of code 58 print the same template
    // file.
    if (!folder.isEmpty())
        r->writePdf(
            QDir(folder).filePath(QStringLiteral("frmView-code-%1-%2.pdf").arg(c.code).arg(c.reportType)));
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. Type 0 is valid for code 57, while code 58 takes 1 to 5.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SoaLayoutTest,
    ::testing::Values(SoaCase{"new", 58, 1, "SOA_Summarized_Columns_PHIC_New.rpt", false},
                      SoaCase{"plain", 58, 2, "SOA_Summarized_Columns_PHIC.rpt", false},
                      SoaCase{"preprinted", 58, 3, "SOA_Summarized_Columns_PHIC_New_preprinted.rpt", false},
                      SoaCase{"new_split", 58, 4, "SOA_Summarized_Columns_PHIC_New_SPLIT.rpt", true},
                      SoaCase{"plain_split", 58, 5, "SOA_Summarized_Columns_PHIC_SPLIT.rpt", true},
                      SoaCase{"code_57", 57, 0, "SOA_Summarized_Columns_PHIC.rpt", false}),
    [](const ::testing::TestParamInfo<SoaCase>& p) { return std::string(p.param.name); });

TEST_F(SoaTest, TheNewAndTheSplitLayoutsPrintAsTheirReferences) {
    // Type 1 shows the insurer's share in one column and type 4 in two, so each has a reference
    // text of its own.
    for (const auto& [type, golden] :
         {std::pair{1, "soa-summarized-new-1001.txt"}, std::pair{4, "soa-summarized-new-split-1001.txt"}}) {
        frmView w;
        request(w, 58, type);
        ASSERT_NE(shown(w), nullptr);
        testing_support::expectGolden(shown(w)->dumpText(), REPORTVIEWER_GOLDEN_DIR, golden);
        // The printed page, for a developer to look at.
        const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
        if (!folder.isEmpty())
            shown(w)->writePdf(QDir(folder).filePath(QString::fromLatin1(golden).replace(".txt", ".pdf")));
    }
}

// A radiology centre booked among the "other" ledger groups (as the demo hospital's) is what the
// computation counts it: X-ray, laboratory and others, never the operating room; the statement
// prints as with an X-ray of the laboratory's group.
TEST_F(SoaTest, AChargeFallsInTheComputationsCategoryWhateverItsLedgerGroup) {
    db().execute("UPDATE Build_File.tbcoRevenueCode SET LGRP = 'O' WHERE RevenueID = 'XR'");
    frmView w;
    request(w, 58, 1);
    ASSERT_NE(shown(w), nullptr);
    // The reference is the one used for the unchanged ledger group, so an X-ray charge that moved
    // to another line would show as a difference.
    testing_support::expectGolden(shown(w)->dumpText(), REPORTVIEWER_GOLDEN_DIR,
                                  "soa-summarized-new-1001.txt");
}

// The statement deducts the insurer's share, the doctors' included, only for a claim the hospital
// files: a member who files his own claim pays the bill whole, as its posting leaves the bill.
TEST_F(SoaTest, OnlyAClaimTheHospitalFilesHasTheInsurersShareDeducted) {
    // Adding PHIC and PHIC2 lets one check serve both the plain and the split procedure, and the
    // rounding removes the residue of adding binary fractions.
    const auto phic = [&] {
        return db()
            .query("SELECT round(sum(PHIC + PHIC2), 2) FROM Billing.tbBillSummarizedSOA WHERE IDNum = '1001'")
            .at(0, 0)
            .toDouble();
    };
    // Calls the billing procedure without a window, with the admission, the "Y" and the user that
    // the report carries in @IDNum, @Complete and @UserID.
    const auto prepare = [&](const char* procedure) {
        db().call(QString::fromLatin1(procedure), {"1001", "", "Y", "CLERK1"});
    };
    for (const char* procedure : {"BILLING..sp_DUMV_LoadSOA", "BILLING..sp_DUMV_LoadSOA_PHIC_SPLIT"}) {
        SCOPED_TRACE(procedure);
        db().execute("UPDATE Medicare.tbMedActual SET isPTB = 'Y' WHERE IDNum = '1001'");
        prepare(procedure);
        // The share for 'Y' is kept as the yardstick for the NULL case below, so no fixed amount
        // is needed for either procedure.
        const double hospitalFiles = phic();
        EXPECT_GT(hospitalFiles, 0);
        db().execute("UPDATE Medicare.tbMedActual SET isPTB = 'N' WHERE IDNum = '1001'");
        prepare(procedure);
        EXPECT_DOUBLE_EQ(phic(), 0);
        // A share of zero alone would not show that a statement exists, hence the count. It stays
        // at six after repeated calls, so a new run replaces the earlier lines and does not add to
        // them.
        EXPECT_EQ(rows("Billing.tbBillSummarizedSOA"), 6);  // the lines and their charges stay
        db().execute("UPDATE Medicare.tbMedActual SET isPTB = NULL WHERE IDNum = '1001'");
        prepare(procedure);
        EXPECT_DOUBLE_EQ(phic(), hospitalFiles);  // saved before the choice was kept: the hospital's
    }
}

TEST_F(SoaTest, AStatementThatCannotPrintWritesNothing) {
    struct Refusal {
        QString idNum;
        int reportType;
        QString message;
    };
    // Types 0 and 6 lie just outside the layouts 1 to 5. Admission 9999 comes with the valid type
    // 1, so that the missing patient is what stops it.
    for (const Refusal& refusal :
         {Refusal{"1001", 0, "Report type 0 has no summarized statement of account."},
          Refusal{"1001", 6, "Report type 6 has no summarized statement of account."},
          Refusal{"9999", 1, "Admission 9999 has no patient record"}}) {
        frmView w;
        w.setWhatReport(58);
        w.setIdNum(refusal.idNum);
        w.setReportType(refusal.reportType);
        responder_.expectModal("frmView", {});
        responder_.expectMessage(refusal.message);
        ui::showModal(w);
        EXPECT_EQ(shown(w), nullptr);
        // The title changes only for a statement that opens, so a refused one still shows the
        // title the window was built with.
        EXPECT_EQ(w.windowTitle(), "Form1");
        EXPECT_EQ(rows("Medicare.tbMedSOADeduction"), 0);
        EXPECT_EQ(rows("Billing.tbBillSummarizedSOA"), 0);
    }
}

TEST_F(SoaTest, AFailingBillingStepKeepsTheEarlierStatement) {
    frmView w;
    request(w, 58, 1);
    ASSERT_EQ(rows("Billing.tbBillSummarizedSOA"), 6);
    // The count is taken after the first statement, so the failed second request can be compared
    // with it.
    const int deductions = rows("Medicare.tbMedSOADeduction");
    // The bill changes, then the billing step fails: the discounts saved before it are undone.
    db().execute("UPDATE Billing.tbBillDiscountDetailed SET Discount = 99 WHERE ItemID = 'CBC'");
    // RAISE(ABORT) backs out only the failing INSERT, so the discounts written earlier in the
    // request disappear only if the whole request is rolled back. SQLite looks for the trigger's
    // table in the trigger's own schema, here Billing.
    db().execute(
        "CREATE TRIGGER Billing.refuseSummarizedSOA BEFORE INSERT ON tbBillSummarizedSOA "
        "BEGIN SELECT RAISE(ABORT, 'the billing database is locked'); END");
    frmView again;
    again.setWhatReport(58);
    again.setIdNum("1001");
    again.setReportType(1);
    responder_.expectModal("frmView", {});
    responder_.expectMessage("the billing database is locked");
    ui::showModal(again);
    EXPECT_EQ(shown(again), nullptr);
    EXPECT_EQ(rows("Medicare.tbMedSOADeduction"), deductions);
    // 35 is the CBC discount of the first statement; 99 here would mean that the second request's
    // discount outlived its failure.
    EXPECT_DOUBLE_EQ(db().query("SELECT Amount FROM Medicare.tbMedSOADeduction WHERE Category = "
                                "'X-Ray, Laboratory and Others' AND Kind = 'D'")
                         .at(0, 0)
                         .toDouble(),
                     35);
    EXPECT_EQ(rows("Billing.tbBillSummarizedSOA"), 6);
}

TEST_F(SoaTest, NullColumnsOfTheConfinedPatientPrintEmpty) {
    // Still confined, no company, no attending doctor, no remarks: the statement prints all the same.
    db().execute(
        "UPDATE Patient_Data.tbPatient SET DcrDate = NULL, AccountNum = NULL, AttendingDoctor1 = NULL "
        "WHERE IDNum = '1001'");
    frmView w;
    request(w, 58, 2);
    report::Report* r = shown(w);
    ASSERT_NE(r, nullptr);
    const QMap<QString, QVariant> values = parameterValues(*r);
    // In a full statement Company and ResponsiblePerson both print O'NEIL TRADING, so both go
    // empty with the account number. A missing discharge must likewise leave the date and the time
    // empty.
    for (const char* name : {"DcrDate", "DcrTime", "AccountNum", "Company", "Doctor", "Remarks", "Guarantee",
                             "ResponsiblePerson"})
        EXPECT_EQ(values.value(QLatin1String(name)).toString(), QString()) << name;
    // The patient's name in the text shows that the page was still composed around the empty
    // values.
    EXPECT_TRUE(r->dumpText().join('\n').contains("O'BRIEN, MARIA SANTOS"));
}
