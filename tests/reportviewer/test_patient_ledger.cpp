// The statement of account as a patient's ledger (code 21) in its three layouts.
#include <QDir>

#include "ReportFixture.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/ReportGlobals.h"
#include "reportviewer/frmView.h"

using reportviewer::frmView;

namespace {

// Runs report 21 once for each layout case and checks the template opened, the file printed, the
// database its tables point at and the text drawn. Each case pairs a report type with its template
// and with texts that tell a detailed layout from a summarized one; texts common to the layouts
// are checked in the test body. The fixture adds the footer, company and doctor's fee rows before
// the window opens. A separate test covers an admission that is not on file.
struct LedgerCase {
    const char* name;
    int reportType;
    QString file;
    QStringList shows;      // texts the layout draws
    QStringList leavesOut;  // texts it does not
};

class PatientLedgerTest : public ReportFixture, public ::testing::WithParamInterface<LedgerCase> {
  protected:
    PatientLedgerTest() {
        db().execute(
            "UPDATE Medicare.tbMedPatient SET SOAFooter = 'Please settle at the cashier.' WHERE IDNum = "
            "'1001'");
        db().execute(
            "INSERT INTO Build_File.tbcoCompany (AccountNum, Company) VALUES ('ACME-01', 'ACME TRADING')");
        // A doctor's fee the hospital billed prints with the professional fees, not in the bill.
        db().execute(
            "INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, LGRP) VALUES ('DF', 'Doctors Fee', "
            "'F')");
        db().execute(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, "
            "Amount) "
            "VALUES ('1001', '2014-02-13 09:00:00', 'DF-001', 'DF', 'DR REYES', 1, 3000)");
    }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// LedgerCase; without it a failing case would print as raw bytes.
void PrintTo(const LedgerCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

TEST_P(PatientLedgerTest, PrintsTheClaimsLedgerInItsLayoutFromBilling) {
    const LedgerCase& c = GetParam();
    frmView w;
    w.setWhatReport(21);
    w.setIdNum("1001");
    w.setReportType(c.reportType);
    w.setDirect(true);
    request(w);
    EXPECT_EQ(w.windowTitle(), "Statement of Account Patients Ledger");
    report::Report* r = shown(w);
    // Stops the test here on a null report, since everything below dereferences it.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(QFileInfo(r->fileName()).fileName(), c.file);
    // The printed name is the template's without its extension, plus "-1.pdf":
    // SOACompleteSummarized.rpt gives SOACompleteSummarized-1.pdf.
    EXPECT_EQ(printed(), QStringList{QFileInfo(c.file).completeBaseName() + "-1.pdf"});
    const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
    if (!folder.isEmpty())
        r->writePdf(QDir(folder).filePath("frmView-code-21-" + QString::number(c.reportType) + ".pdf"));

    // The report and both sub-reports read the billing database, the sub-reports as the user.
    for (report::Report* each :
         {r, &r->OpenSubreport("HospitalBill.rpt"), &r->OpenSubreport("MedicalFee.rpt")})
        for (const auto& table : each->Tables()) {
            EXPECT_TRUE(table.Location().startsWith("BILLING.")) << table.Location().toStdString();
            // The signed-in user is checked on the sub-reports' tables only; the main report's
            // tables are held to the location alone.
            if (each != r) {
                EXPECT_EQ(table.user(), "CLERK1");
            }
        }

    const QString text = r->dumpText().join('\n');
    // The figures hang together: the doctor's 3,000.00 less 1,200.00 leaves 1,800.00, and the
    // hospital's 10,885.50 less 5,500.00 leaves 5,385.50.
    for (const QString& s :
         c.shows + QStringList{"DELA CRUZ, MARIA SANTOS", "ACME-01  ACME TRADING", "02/10/2014 08:30 AM",
                               "201-A / 1,500.00", "Please settle at the cashier.",
                               "JOSE M. REYES | 3,000.00 | 1,200.00 | 1,800.00",
                               "TOTAL HOSPITAL CHARGES | 10,885.50",
                               "BALANCE OF THE HOSPITAL BILL | 5,385.50"})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    // Looks for the item's name, not its amount, because 3,000.00 rightly appears on the doctor's
    // own line.
    EXPECT_FALSE(text.contains("Doctors Fee")) << text.toStdString();
    for (const QString& s : c.leavesOut)
        EXPECT_FALSE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PatientLedgerTest,
    ::testing::Values(
        LedgerCase{"summarized", 1, "SOACompleteSummarized.rpt", {"Pharmacy | 2,695.50"}, {"CEFTRIAXONE"}},
        LedgerCase{
            "departmental", 2, "SOA_CompleteDepartmental.rpt", {"CEFTRIAXONE 1G", "Subtotal | 2,695.50"}, {}},
        LedgerCase{
            "insurer", 0, "SOACompleteMedicare.rpt", {"Drugs and Medicines | 2,695.50"}, {"CEFTRIAXONE"}},
        LedgerCase{
            "insurer for any other type", 3, "SOACompleteMedicare.rpt", {"Room and Board | 4,500.00"}, {}}),
    [](const ::testing::TestParamInfo<LedgerCase>& p) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "insurer
        // for any other type" becomes insurer_for_any_other_type.
        QString n = QString::fromLatin1(p.param.name);
        for (QChar& ch : n)
            if (!ch.isLetterOrNumber()) ch = '_';
        return n.toStdString();
    });

TEST_F(ReportFixture, ALedgerForAnUnknownAdmissionShowsNoReport) {
    QString asked;
    reportviewer::SOAFooterPrompt() = [&](const QString& idNum) {
        asked = idNum;
        return QString();
    };
    frmView w;
    w.setWhatReport(21);
    w.setIdNum("9999");
    // Both answers are queued first because showModal returns only once the window has closed.
    responder_.expectModal("frmView", {});
    responder_.expectMessage("no report");
    ui::showModal(w);
    // The hook captures a local by reference, so it must be cleared before this test returns or a
    // later call would use a dead variable.
    reportviewer::SOAFooterPrompt() = nullptr;
    // The footnotes are asked before the admission is looked up.
    EXPECT_EQ(asked, "9999");
    EXPECT_EQ(shown(w), nullptr);
}
