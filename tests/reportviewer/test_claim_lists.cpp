// The claim lists, money summaries and logbook summary printed from claims whose header carries
// neither the patient's name nor a discharge date (as the admission and the billing keep them):
// the name comes from the patient file and the hospital claim from the bill, as the payments and
// aging code read them.
#include <QDate>
#include <cmath>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "ReportFixture.h"
#include "payments/procedures.h"
#include "platform/db/Connection.h"
#include "platform/report/PrintOutput.h"
#include "platform/report/Report.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"
#include "reportviewer/ReportWindow.h"
#include "shared/AppContext.h"

namespace {

// Besides the fixture's claim 1001 (header without name or discharge date): the insurer's share
// posted on its bill (5,000.00) and a payment of 3,000.00 with 100.00 tax under OR-1; out-patient
// visit 2001B of the same patient with a header as bare; claim 1009 whose header names the patient
// himself; claim 1010 whose patient has no name anywhere, paid above its claim under OR-1.
const char* kBareHeaders = R"(
UPDATE Billing.tbBillDailyBill SET Amount = 5000 WHERE IDNum = '1001' AND RevenueID = 'SS';
INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid, RoomBoardAmt)
    VALUES ('1001', 'OR-1', 1, 3000, 100, '2014-02-20 00:00:00', 3000),
           ('1010', 'OR-1', 1, 400, 0, '2014-02-21 00:00:00', 400);
INSERT INTO Medicare.tbMedPatient (IDNum, MemberType) VALUES ('2001B', '1');
UPDATE Medicare.tbMedPatient SET MemberType = '1' WHERE IDNum = '1001';
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('H0009', 'OLD', 'NAME'), ('H0010', '', '');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES
    ('1009', 'H0009', '2014-02-01 08:00:00', '2014-02-04 10:00:00'),
    ('1010', 'H0010', '2014-02-05 08:00:00', '2014-02-06 10:00:00');
INSERT INTO Medicare.tbMedPatient (IDNum, MemberType, LastName, FirstName, MiddleName) VALUES
    ('1009', '1', 'O''BRIEN', 'PATRICK', NULL), ('1010', '1', NULL, NULL, NULL);
INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF)
    VALUES ('1009', 'D001', 'P', 1000, 500);
)";

class ClaimListsTest : public ReportFixture {
  protected:
    // Dates and amounts formatted as the report windows format them.
    ClaimListsTest() {
        db().executeScript(QString::fromUtf8(kBareHeaders), QStringLiteral("bare headers"));
        // The receivable reports of the payments read their rows through its procedures.
        payments::registerReceivableProcedures(db().procedures());
        reportviewer::installReportFormatting();
    }

    // The printed pages go to MEDICARE_SCREENSHOTS too, when it names a folder, to be looked at.
    static void keepPages(report::Report& r) {
        const QString keep = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
        if (keep.isEmpty()) return;
        QDir().mkpath(keep);
        const QString pdf = report::printReport(r);
        const QString copy = QDir(keep).filePath(QFileInfo(pdf).fileName());
        QFile::remove(copy);
        QFile::copy(pdf, copy);
    }

    // The report's dump, one cell a list entry, from the template at `path` under Reports with
    // its named parameters set.
    QStringList cells(const QString& path, const QMap<QString, QVariant>& values) {
        auto r = report::ReportEngine(db()).OpenReport(QDir(programFolder()).filePath("Reports/" + path));
        for (auto it = values.begin(); it != values.end(); ++it)
            if (r->parameter(it.key())) r->setParameterValue(it.key(), it.value());
        keepPages(*r);
        QStringList out;
        for (const QString& line : r->dumpText()) out += line.split(QStringLiteral(" | "));
        for (QString& cell : out) cell = cell.trimmed();
        return out;
    }
};

const QMap<QString, QVariant> kFebruary{{"@STARTDATE", QDate(2014, 2, 1)},
                                        {"@ENDDATE", QDate(2014, 3, 31)},
                                        {"@MEMBERTYPE", "1"},
                                        {"@PATIENTTYPE", ""},
                                        {"@DOCTORID", ""},
                                        {"@ORNUMBER", "OR-1"},
                                        {"@REPORTTYPE", "A"},
                                        {"@ACCOUNTNUM", "PERSONAL"}};

}  // namespace

// The patient's name: from the patient file when the header has none, the header's own when it
// names him, and never a lone comma when neither does.
TEST_F(ClaimListsTest, ThePatientIsNamedFromThePatientFileWhenTheClaimHeaderHasNoName) {
    const struct {
        const char* report;
        QStringList names;  // names that must print
    } cases[] = {
        {"ReportPHICPatientsWithClaims.rpt", {"DELA CRUZ, MARIA SANTOS", "O'BRIEN, PATRICK"}},
        {"ReportPHICPatientsWithClaims_Formated.rpt", {"DELA CRUZ, MARIA SANTOS", "O'BRIEN, PATRICK"}},
        {"DoctorsReceivable.rpt", {"DELA CRUZ, MARIA SANTOS", "O'BRIEN, PATRICK"}},
        {"General_Ledger.rpt", {"DELA CRUZ, MARIA SANTOS", "O'BRIEN, PATRICK"}},
        {"PaymentRegister.rpt", {"DELA CRUZ, MARIA SANTOS"}},
        {"ScheduleOfUnderPaymentPerOR.rpt", {"DELA CRUZ, MARIA SANTOS"}},
        {"DEMO/Financial_Report_Unclaimed_Refunds.rpt", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        const QStringList printed = cells(QString::fromLatin1(c.report), kFebruary);
        for (const QString& name : c.names)
            EXPECT_TRUE(printed.contains(name)) << printed.join('\n').toStdString();
        EXPECT_FALSE(printed.contains(QStringLiteral(","))) << printed.join('\n').toStdString();
        EXPECT_FALSE(printed.join('\n').contains(QStringLiteral("OLD, NAME")));
    }
}

TEST_F(ClaimListsTest, TheLogbookNamesThePatientFromThePatientFile) {
    auto r = report::ReportEngine(db()).OpenReport(QDir(programFolder()).filePath("Reports/LogBook.rpt"));
    r->setParameterValue("@STARTDATE", "02/01/2014");
    r->setParameterValue("@ENDDATE", "03/31/2014");
    keepPages(*r);
    const QString text = r->dumpText().join('\n');
    EXPECT_EQ(text.count("DELA CRUZ, MARIA SANTOS"), 2) << text.toStdString();  // 1001 and 2001B
    EXPECT_TRUE(text.contains("O'BRIEN, PATRICK"));
    EXPECT_FALSE(text.contains(" | , |"));
}

// The hospital claim is the insurer's share on the bill, and the claim counts in the month the
// patient was discharged, though the claim header keeps no discharge date.
TEST_F(ClaimListsTest, HospitalClaimsAreReadFromTheBillForClaimsWithoutHeaderFigures) {
    const struct {
        const char* report;
        const char* mustPrint;
    } cases[] = {
        {"ReceivableTotal.rpt", "5,000.00"},
        {"MedicareReportMonthlySummary.rpt", "5,000.00"},
        {"General_Ledger.rpt", "5,000.00"},
        {"ScheduleOfUnderPaymentPerOR.rpt", "1,900.00"},  // 5,000.00 less 3,100.00 paid
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        const QStringList printed = cells(QString::fromLatin1(c.report), kFebruary);
        EXPECT_TRUE(printed.contains(QString::fromLatin1(c.mustPrint))) << printed.join('\n').toStdString();
    }
    // Claim 1010, paid 400.00 on a claim of nothing, is refundable in full; 1001, paid less than
    // its claim, is not listed.
    for (const char* layout : {"DEMO/Financial_Report_Unclaimed_Refunds.rpt",
                               "DEMO/Financial_Report_Unclaimed_Refunds_ByDcrDate.rpt",
                               "DEMO/Financial_Report_Unclaimed_Refunds_ByAccount.rpt"}) {
        SCOPED_TRACE(layout);
        const QStringList printed = cells(QString::fromLatin1(layout), kFebruary);
        EXPECT_TRUE(printed.contains(QStringLiteral("1010"))) << printed.join('\n').toStdString();
        EXPECT_FALSE(printed.contains(QStringLiteral("1001")));
        // Nobody names 1010's patient: the list says so rather than printing a bare comma.
        EXPECT_TRUE(printed.contains(QStringLiteral("(no name on file)")))
            << printed.join('\n').toStdString();
        EXPECT_FALSE(printed.contains(QStringLiteral(",")));
    }
}

// A monthly summary that prints a balance beside what its claims ask and what was paid prints the
// refund that balance counts too, so that a clerk foots every row by eye: claim 1010, paid 400.00 on
// a claim of nothing, was given back 300.00 of it; February then asks 5,000.00, was paid 3,500.00
// (with 1001's tax), and 300.00 refunded leaves 1,800.00.
TEST_F(ClaimListsTest, TheMonthlySummariesPrintTheRefundTheirBalanceCountsSoEachRowFoots) {
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isRefunded = 1, TotalRefunded = 300, "
                                "RefundDate = '2014-03-01 00:00:00' WHERE IDNum = '1010'"));
    const struct {
        const char* report;
        const char* paid;  // its column of what was paid
        QMap<QString, QVariant> values;
    } cases[] = {
        {"MonthlyPHICReport.rpt", "Payments", kFebruary},
        {"ReceivableTotal.rpt", "Paid", kFebruary},
        {"ClaimsRegisterSummary.rpt",
         "Payments",
         {{"@STARTMONTH", "02/2014"}, {"@ENDMONTH", "03/2014"}, {"@MEMBERTYPE", "1"}}},
    };
    const auto centavos = [](const QVariant& v) { return std::llround(v.toDouble() * 100.0); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        auto r = report::ReportEngine(db()).OpenReport(
            QDir(programFolder()).filePath(QStringLiteral("Reports/") + QLatin1String(c.report)));
        for (auto it = c.values.begin(); it != c.values.end(); ++it)
            if (r->parameter(it.key())) r->setParameterValue(it.key(), it.value());
        report::ReportData data(*r);
        data.readAll();
        ASSERT_GT(data.rowCount(), 0);
        qint64 refunded = 0, balance = 0;
        for (int i = 0; i < data.rowCount(); ++i) {
            EXPECT_EQ(centavos(data.field(i, "HospitalClaim")) - centavos(data.field(i, QLatin1String(c.paid))) +
                          centavos(data.field(i, "Refunded")),
                      centavos(data.field(i, "Balance")))
                << "row " << i;
            refunded += centavos(data.field(i, "Refunded"));
            balance += centavos(data.field(i, "Balance"));
        }
        EXPECT_EQ(refunded, 30000);
        EXPECT_EQ(balance, 180000);
        const QStringList printed = cells(QLatin1String(c.report), c.values);
        EXPECT_TRUE(printed.contains(QStringLiteral("Refunded"))) << printed.join('\n').toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("300.00"))) << printed.join('\n').toStdString();
    }
}

// The report templates read a claim's patient and stay by the same rule as the program's own
// lists: the claim's own, else the admission's or visit's, else the patient file's.
TEST_F(ClaimListsTest, TheTemplatesNameThePatientAndTheStayByTheSharedRule) {
    const auto people = db().query(
        "SELECT IDNum, PatientName, substr(AdmDate, 1, 10), substr(DcrDate, 1, 10) FROM temp.ClaimPeople "
        "WHERE IDNum IN ('1009', '1010') ORDER BY IDNum");
    ASSERT_EQ(people.recordCount(), 2);
    EXPECT_EQ(people.at(0, 1).toText(), "O'BRIEN, PATRICK");
    EXPECT_EQ(people.at(1, 1).toText(), "(no name on file)");
    EXPECT_EQ(people.at(1, 2).toText(), "2014-02-05");
    EXPECT_EQ(people.at(1, 3).toText(), "2014-02-06");
    // The reason-for-underpayment letter of a claim whose header keeps no name nor stay.
    const QString text =
        cells(QStringLiteral("ReportReasonUnderpayment.rpt"), {{"ADMNUMBER", "1010"}}).join('\n');
    EXPECT_TRUE(text.contains("Re: (no name on file) (Adm. # 1010)")) << text.toStdString();
    EXPECT_TRUE(text.contains("Confinement 02/05/2014 - 02/06/2014")) << text.toStdString();
}

// The summary logbook labels each member type's row with its name, its bare number only for a
// type the table does not name, as every list names a type.
TEST_F(ClaimListsTest, TheSummaryLogbookNamesTheMemberTypes) {
    db().execute("INSERT OR REPLACE INTO Medicare.tbmedtype (code, Name) VALUES (1, 'EMPLOYED')");
    db().execute("UPDATE Medicare.tbMedPatient SET MemberType = '7' WHERE IDNum = '1009'");
    auto r =
        report::ReportEngine(db()).OpenReport(QDir(programFolder()).filePath("Reports/Summary_LogBook.rpt"));
    r->setParameterValue("@STARTDATE", "02/01/2014");
    r->setParameterValue("@ENDDATE", "03/31/2014");
    keepPages(*r);
    QStringList labels;
    for (const QString& line : r->dumpText()) labels << line.section(QStringLiteral(" | "), 0, 0);
    EXPECT_TRUE(labels.contains("EMPLOYED")) << labels.join('\n').toStdString();
    EXPECT_TRUE(labels.contains("7")) << labels.join('\n').toStdString();
    EXPECT_FALSE(labels.contains("1"));
}

// Every reader of a period of payments counts a payment on its day: one stored with its day alone
// (as an older posting may hold it) on the period's first day, and one late on its last day.
TEST_F(ClaimListsTest, EveryPaymentPeriodReaderCountsAPaymentOnItsDay) {
    db().executeScript(R"(
        UPDATE Medicare.tbMedPayment SET DatePaid = '2014-02-01' WHERE IDNum = '1001';
        UPDATE Medicare.tbMedPayment SET DatePaid = '2014-02-28 23:59:00' WHERE IDNum = '1010';
        UPDATE Medicare.tbMedDoctors SET Payment = 450, DatePaid = '2014-02-01', OrNumber = 'OR-1' WHERE IDNum = '1009';
    )");
    const QMap<QString, QVariant> february{
        {"@STARTDATE", QDate(2014, 2, 1)}, {"@ENDDATE", QDate(2014, 2, 28)}, {"@MEMBERTYPE", "1"}};
    const struct {
        const char* report;
        QStringList mustPrint;
    } cases[] = {
        {"PaymentSummary.rpt", {"3,400.00"}},      // both payments under OR-1: 3,000.00 and 400.00
        {"PaymentSummaryReport.rpt", {"450.00"}},  // the doctor's payment
        {"PaymentSummaryReportForDoctors.rpt", {"450.00"}},
        {"PaymentSummaryReportForDoctorsAll.rpt", {"450.00"}},
        {"ReportPHICPaymentSummary.rpt", {"3,400.00"}},
        {"PaymentRegisterByDate.rpt", {"3,000.00", "400.00"}},
        {"QEL/PaymentRegisterByDate.rpt", {"3,000.00", "400.00"}},
        {"ZEK/PaymentRegisterByDate.rpt", {"3,000.00", "400.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        const QStringList printed = cells(QString::fromLatin1(c.report), february);
        for (const QString& amount : c.mustPrint)
            EXPECT_TRUE(printed.contains(amount)) << printed.join('\n').toStdString();
    }
}
