#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/db/DbError.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportEngine.h"
#include "reports/dialogs/procedures_work_tables.h"
#include "reports/summary/procedures_summary.h"
#include "reportviewer/frmView.h"
#include "reportviewer/procedures.h"
#include "shared/BillingLookups.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using testing_support::SignedIn;

namespace {

// Four claims: 1001 discharged in March (underpaid by its March payment, fully paid by April's),
// 1002 in March and never paid, 1003B an out-patient in March paid over its claim, 1004 in April
// of the second member type.
struct WorkTableTest : ::testing::Test {
    SignedIn s;
    db::Connection& c = s.db();

    void SetUp() override {
        reports::registerWorkTableProcedures(c.procedures());
        // The hospital system keeps the admissions' dates and the patients' names.
        c.execute(
            "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES "
            "('H1', 'O''BRIEN', 'ANN'), ('H2', 'CRUZ', 'BEN'), ('H3', 'DIAZ', 'CARL'), ('H4', 'ESPINO', "
            "'DINA')");
        c.execute(
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
            "('1001', 'H1', '2024-03-01', '2024-03-05 10:00:00'), "
            "('1002', 'H2', '2024-03-10', '2024-03-20 10:00:00'), "
            "('1004', 'H4', '2024-03-30', '2024-04-02 10:00:00')");
        c.execute(
            "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
            "('1003B', 'H3', '2024-03-21 08:00:00', '2024-03-21 10:00:00')");
        c.execute(
            "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES "
            "('1001', 'H1', '1'), ('1002', 'H2', NULL), ('1003B', 'H3', '1'), ('1004', 'H4', '2')");
        c.execute(
            "INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) VALUES "
            "('1001', 1000.10, 500.20, 0.1, 0), ('1002', 800, 0, 0, 0), ('1003B', 0, 300, 0, 0), "
            "('1004', 100, 0, 0, 0)");
        // Billing's stand-in posted each computation's insurer share to the bill when it was saved.
        for (const char* idNum : {"1001", "1002", "1003B", "1004"})
            shared::PostInsurerShareToBill(c, QString::fromLatin1(idNum));
        c.execute(
            "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, Amount, Tax, DatePaid) VALUES "
            "('1001', 'OR1', 1000, 0, '2024-03-25'), ('1001', 'OR2', 480.40, 20, '2024-04-10'), "
            "('1003B', 'OR3', 350, 0, '2024-03-28')");
    }
    QStringList rows(const char* table, const char* user, const char* columns = "IDNum") {
        const db::Recordset rs =
            c.query(QString("SELECT %1 FROM Medicare.%2 WHERE UserID = ? ORDER BY IDNum").arg(columns, table),
                    {QString(user)});
        QStringList out;
        for (int i = 0; i < rs.recordCount(); ++i) {
            QStringList values;
            for (int k = 0; k < rs.columnCount(); ++k) values << rs.at(i, k).toText();
            out << values.join('|');
        }
        return out;
    }
};

}  // namespace

TEST_F(WorkTableTest, PaymentStatusAtThePeriodsEndOrToDate) {
    c.call("Medicare..MedicRep_GetUnderPaid", {"03/01/2024", "03/31/2024", "1", "CLERK1"});
    EXPECT_EQ(rows("tbMedRepPaymentStatus", "CLERK1", "IDNum, Status, Balance"), QStringList{"1001|U|500.4"});
    // To date the April payment settles it: fully paid.
    c.call("Medicare..MedicRep_GetFullyPaidUpdated", {"03/01/2024", "03/31/2024", "1", "CLERK1"});
    EXPECT_EQ(rows("tbMedRepPaymentStatus", "CLERK1", "IDNum, Status"), QStringList{"1001|F"});
    c.call("Medicare..MedicRep_GetUnPaidAll", {"03/01/2024", "03/31/2024", "2", "CLERK1"});
    EXPECT_EQ(rows("tbMedRepPaymentStatus", "CLERK1"), QStringList{"1002"});
    c.call("Medicare..MedicRep_GetOverPaid", {"03/01/2024", "03/31/2024", "1", "CLERK1"});
    EXPECT_EQ(rows("tbMedRepPaymentStatus", "CLERK1", "IDNum, Balance"), QStringList{"1003B|-50"});
    c.call("Medicare..MedicRep_GetUnPaidUnderpaidUpdated", {"03/01/2024", "04/30/2024", "1", "CLERK1"});
    EXPECT_EQ(rows("tbMedRepPaymentStatus", "CLERK1"), QStringList{"1002"});
    // Given the code of every member type ("0", View All Member Type), an Updated fill lists the
    // claims of each type together.
    QStringList each;
    for (const char* type : {"1", "2", "3", "4", "5"}) {
        c.call("Medicare..MedicRep_GetUnPaidUnderpaidUpdated", {"03/01/2024", "04/30/2024", type, "CLERK1"});
        each << rows("tbMedRepPaymentStatus", "CLERK1");
    }
    each.sort();
    c.call("Medicare..MedicRep_GetUnPaidUnderpaidUpdated", {"03/01/2024", "04/30/2024", "0", "CLERK1"});
    QStringList all = rows("tbMedRepPaymentStatus", "CLERK1");
    all.sort();
    EXPECT_EQ(all, each);
    EXPECT_FALSE(all.isEmpty());
}

// A claim is in the period of its own discharge, also while the hospital record still shows its
// patient confined or its visit open; and each payment counts once, at site ZEK too, where a
// payment's amount holds its tax.
TEST_F(WorkTableTest, AClaimIsInThePeriodOfItsOwnDischargeAndEachPaymentCountsOnce) {
    c.execute(
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
        "('1005', 'H1', '2024-03-10', NULL)");
    c.execute(
        "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
        "('1006B', 'H3', '2024-03-12 08:00:00', NULL)");
    c.execute(
        "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType, AdmDate, DcrDate) VALUES "
        "('1005', 'H1', '1', '2024-03-10', '2024-03-15 10:00:00'), "
        "('1006B', 'H3', '1', '2024-03-12 08:00:00', '2024-03-12 11:00:00')");
    c.execute(
        "INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR) VALUES "
        "('1005', 1000, 0, 0, 0), ('1006B', 200, 0, 0, 0)");
    for (const char* idNum : {"1005", "1006B"}) shared::PostInsurerShareToBill(c, QString::fromLatin1(idNum));
    c.execute(
        "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, Amount, Tax, DatePaid) VALUES "
        "('1005', 'OR5', 882, 18, '2024-03-28')");
    c.call("Medicare..MedicRep_GetUnderPaid", {"03/01/2024", "03/31/2024", "1", "CLERK1"});
    EXPECT_EQ(rows("tbMedRepPaymentStatus", "CLERK1", "IDNum, Status, Balance"),
              (QStringList{"1001|U|500.4", "1005|U|100"}));
    c.call("Medicare..MedicRep_GetUnPaidAll", {"03/01/2024", "03/31/2024", "1", "CLERK1"});
    EXPECT_EQ(rows("tbMedRepPaymentStatus", "CLERK1"), (QStringList{"1002", "1006B"}));

    // Site ZEK keeps the tax inside the amount: 1001's April cheque of 480.40 with 20.00 withheld
    // is stored as 500.40, and settles the claim exactly.
    c.execute("DELETE FROM Patient_Data.tbHospitalInfo");
    c.execute("INSERT INTO Patient_Data.tbHospitalInfo (ClientName) VALUES ('ZEK')");
    c.execute("UPDATE Medicare.tbMedPayment SET Amount = Amount + Tax");
    c.call("Medicare..MedicRep_GetFullyPaidUpdated", {"03/01/2024", "03/31/2024", "1", "CLERK1"});
    EXPECT_EQ(rows("tbMedRepPaymentStatus", "CLERK1", "IDNum, Status"), QStringList{"1001|F"});
    c.call("Medicare..MedicRep_GetUnderPaid", {"03/01/2024", "03/31/2024", "1", "CLERK1"});
    EXPECT_EQ(rows("tbMedRepPaymentStatus", "CLERK1", "IDNum, Balance"),
              (QStringList{"1001|500.4", "1005|100"}));
}

// The payment-status lists read a claim's paid figure by the one rule, cut off at the period's end:
// a case-rate claim's doctors count on its paid side only where they count on its claimed side
// (a claim the member files keeps its doctors out of both); one the hospital files counts them,
// each doctor's payment by its own date.
TEST_F(WorkTableTest, PaymentStatusCountsTheDoctorsWhereTheClaimCountsThem) {
    c.execute("UPDATE Medicare.tbMedActual SET PackageID = 7 WHERE IDNum = '1002'");
    c.execute(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF, Payment, DatePaid) VALUES "
        "('1002', 'D1', 1000, 1000, '2024-03-25'), ('1002', 'D2', 500, 500, '2024-04-15')");
    c.execute(
        "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, Amount, Tax, DatePaid) VALUES "
        "('1002', 'OR4', 784, 16, '2024-03-26')");
    struct Case {
        const char* files;  // isPTB
        const char* procedure;
        const char* end;
        const char* row;
    };
    const Case cases[] = {
        // The member files: 800.00 claimed, 800.00 paid; the doctors' 1,500.00 count nowhere.
        {"N", "MedicRep_GetFullyPaidUpdated", "03/31/2024", "1002|F|800|800|0"},
        {"N", "MedicRep_GetOverPaid", "03/31/2024", ""},
        // The hospital files: 2,300.00 claimed; to March's end 1,800.00 paid, to date all of it.
        {"Y", "MedicRep_GetUnderPaid", "03/31/2024", "1002|U|2300|1800|500"},
        {"Y", "MedicRep_GetFullyPaidUpdated", "03/31/2024", "1002|F|2300|2300|0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.files) + " " + k.procedure);
        c.execute("UPDATE Medicare.tbMedActual SET isPTB = ? WHERE IDNum = '1002'", {QString(k.files)});
        c.call(QStringLiteral("Medicare..") + k.procedure, {"03/01/2024", k.end, "1", "CLERK1"});
        QStringList got =
            rows("tbMedRepPaymentStatus", "CLERK1", "IDNum, Status, HospitalClaim, Payments, Balance");
        got.removeIf([](const QString& row) { return !row.startsWith("1002|"); });
        EXPECT_EQ(got, *k.row ? QStringList{k.row} : QStringList{});
    }
}

// Code 14's monthly payments and the payments' figures the templates sum count each payment once:
// at site ZEK, where its amount holds its tax, as at any other site.
TEST_F(WorkTableTest, MonthlyDeductionsAndPaymentsCountEachPaymentOnce) {
    reportviewer::registerView2Procedures(c.procedures());
    for (const char* site : {"DEMO", "ZEK"}) {
        SCOPED_TRACE(site);
        c.execute("DELETE FROM Patient_Data.tbHospitalInfo");
        c.execute("INSERT INTO Patient_Data.tbHospitalInfo (ClientName) VALUES (?)", {QString(site)});
        if (QString(site) == "ZEK") c.execute("UPDATE Medicare.tbMedPayment SET Amount = Amount + Tax");
        const db::Recordset months =
            c.call("Medicare..MedicRep_DeductionAndPayment", {"03/01/2024", "04/30/2024"});
        ASSERT_EQ(months.recordCount(), 2);
        EXPECT_DOUBLE_EQ(months.at(0, "Payments").toDouble(), 1350);
        // What the payments drew on their receipts, beside the tax withheld, at every site.
        EXPECT_DOUBLE_EQ(months.at(1, "Payments").toDouble(), 480.40);
        EXPECT_DOUBLE_EQ(months.at(1, "Tax").toDouble(), 20);
        const db::Recordset figures = c.query(
            "SELECT sum(CreditCentavos), sum(CashCentavos), sum(TaxCentavos) FROM temp.PaymentFigures");
        EXPECT_EQ(figures.at(0, 0).toInt64(), 185040);
        EXPECT_EQ(figures.at(0, 1).toInt64(), 183040);
        EXPECT_EQ(figures.at(0, 2).toInt64(), 2000);
    }
}

// A claim the member files has nothing on the hospital's bill and deducts nothing: the daily
// deductions leave it out and the month's deductions are the bills' insurer lines of the claims
// the hospital files.
TEST_F(WorkTableTest, AClaimTheMemberFilesDeductsNothing) {
    reportviewer::registerView2Procedures(c.procedures());
    c.execute("UPDATE Medicare.tbMedActual SET isPTB = 'N' WHERE IDNum = '1002'");
    shared::PostInsurerShareToBill(c, "1002");
    c.call("Medicare..MedicRep_DailyMedicareActual", {"03/01/2024", "03/31/2024", "CLERK1"});
    EXPECT_EQ(rows("tbMedRepDailyMedicare", "CLERK1", "IDNum, Deduction"),
              (QStringList{"1001|1500.4", "1003B|300"}));
    const db::Recordset months =
        c.call("Medicare..MedicRep_DeductionAndPayment", {"03/01/2024", "03/31/2024"});
    ASSERT_EQ(months.recordCount(), 1);
    EXPECT_DOUBLE_EQ(months.at(0, "Deductions").toDouble(), 1800.40);
    EXPECT_DOUBLE_EQ(months.at(0, "RoomBoard").toDouble(), 1000.10);
}

TEST_F(WorkTableTest, EachUsersRowsAreHisOwn) {
    c.call("Medicare..MedicRep_DailyMedicareNew", {"03/01/2024", "03/31/2024", "CLERK1"});
    c.call("Medicare..MedicRep_DailyMedicareNew", {"04/01/2024", "04/30/2024", "SUPER1"});
    EXPECT_EQ(rows("tbMedRepDailyMedicare", "CLERK1"), (QStringList{"1001", "1002", "1003B"}));
    EXPECT_EQ(rows("tbMedRepDailyMedicare", "SUPER1"), QStringList{"1004"});
    EXPECT_EQ(rows("tbMedRepDailyMedicare", "CLERK1", "Deduction")[0], "1500.4");
    EXPECT_EQ(rows("tbMedRepDailyMedicare", "CLERK1", "PatientName, DcrDate")[0],
              "O'BRIEN, ANN|2024-03-05 10:00:00");
    // A second fill replaces the user's rows; the other user's stay.
    c.call("Medicare..MedicRep_OPDailyMedicareNew", {"03/01/2024", "03/31/2024", "CLERK1"});
    EXPECT_EQ(rows("tbMedRepDailyMedicare", "CLERK1", "IDNum, PatientType"), QStringList{"1003B|O"});
    c.call("Medicare..MedicRep_DeleteDailyMedicare", {"CLERK1"});
    EXPECT_TRUE(rows("tbMedRepDailyMedicare", "CLERK1").isEmpty());
    EXPECT_EQ(rows("tbMedRepDailyMedicare", "SUPER1"), QStringList{"1004"});
    // A text that is no date is refused, and the user's rows stay as they were.
    EXPECT_THROW(c.call("Medicare..MedicRep_DailyMedicareNew", {"03/01/2024' --", "03/31/2024", "SUPER1"}),
                 db::DbError);
    EXPECT_EQ(rows("tbMedRepDailyMedicare", "SUPER1"), QStringList{"1004"});
}

// The logbooks of the insurer's patients list the lines of patients with a claim, and of those
// admitted under the insurer's membership with their insurer number on file, whose claim comes at
// discharge; never a patient of no insurer's.
TEST_F(WorkTableTest, TheLogbooksListTheInsurersPatientsOnly) {
    c.executeScript(
        "INSERT INTO Medicare.tbAdmPHICTable (PHICCode, PHICDescription, status) VALUES "
        "('EPM', 'EMPLOYED PRIVATE - MEMBER', '1'), ('NPH', 'NON-PHIC', '1');"
        "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, SSSGSIS) VALUES "
        "('H5', 'FLORES', 'EVA', NULL), ('H6', 'GARCIA', 'FE', '190000000001');"
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, MedicareType) VALUES "
        "('2001', 'H5', '2024-03-01', '2024-03-04', 'NPH'), ('2002', 'H6', '2024-03-01', NULL, 'EPM');"
        "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount) "
        "VALUES ('1001', '2024-03-02 08:00:00', 'L1', 'LB', 'CBC', 1, 300), "
        "('2001', '2024-03-02 09:00:00', 'L2', 'LB', 'CBC', 1, 300), "
        "('2002', '2024-03-02 10:00:00', 'L3', 'LB', 'FBS', 1, 150), "
        "('2001', '2024-03-03 09:00:00', 'X1', 'XR', 'CXR', 1, 500);"
        "INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, "
        "Amount) "
        "VALUES ('1003B', '2024-03-21 08:30:00', 'L4', 'LB', 'UA', 1, 80);");
    c.call("Medicare..MedicRep_LabLogBook", {"03/01/2024", "03/31/2024", "CLERK1"});
    EXPECT_EQ(rows("tbMedRepLogBook", "CLERK1", "IDNum, LineNo, RefNum"),
              (QStringList{"1001|1|L1", "1003B|3|L4", "2002|2|L3"}));
    c.call("Medicare..MedicRep_XrayLogBook", {"03/01/2024", "03/31/2024", "CLERK1"});
    EXPECT_EQ(rows("tbMedRepLogBook", "CLERK1", "Kind").filter("XRAY"), QStringList{});
}

// Who is the insurer's patient is one rule for every count of insurer and other patients: a
// discharge with a claim, or one admitted under an insurer membership whose patient holds his
// insurer number (discharged before his claim is entered); never one admitted as NON-PHIC, nor
// one whose file holds no number. The logbooks, the monthly summary of activities and the
// mandatory report's census take the same patients.
TEST_F(WorkTableTest, EveryCountTakesTheInsurersPatientsByOneRule) {
    reports::registerSummaryProcedures(c.procedures());
    reportviewer::registerMandatoryViewerProcedures(c.procedures());
    c.executeScript(
        "INSERT INTO Medicare.tbAdmPHICTable (PHICCode, PHICDescription, status) VALUES "
        "('EPM', 'EMPLOYED PRIVATE - MEMBER', '1'), ('NPH', 'NON-PHIC', '1');"
        "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, SSSGSIS) VALUES "
        "('H5', 'FLORES', 'EVA', NULL), ('H7', 'HIZON', 'GIL', '190000000007'), "
        "('H8', 'IBANEZ', 'HAL', '190000000008'), ('H9', 'JOSE', 'IDA', '');"
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, MedicareType) VALUES "
        "('2001', 'H5', '2024-03-01', '2024-03-04', 'NPH'), ('2003', 'H7', '2024-03-02', '2024-03-06', "
        "'NPH'), "
        "('2004', 'H8', '2024-03-02', '2024-03-07', 'EPM'), ('2005', 'H9', '2024-03-02', '2024-03-08', "
        "'EPM');"
        "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount) "
        "VALUES ('2001', '2024-03-02 09:00:00', 'L1', 'LB', 'CBC', 1, 300), "
        "('2003', '2024-03-03 09:00:00', 'L3', 'LB', 'CBC', 1, 300), "
        "('2004', '2024-03-04 09:00:00', 'L4', 'LB', 'CBC', 1, 300), "
        "('2005', '2024-03-05 09:00:00', 'L5', 'LB', 'CBC', 1, 300);");
    c.call("Medicare..MedicRep_LabLogBook", {"03/01/2024", "03/31/2024", "CLERK1"});
    EXPECT_EQ(rows("tbMedRepLogBook", "CLERK1"), QStringList{"2004"});
    // March's discharges: 1001 and 1002 with their claims and 2004 not yet claimed are the
    // insurer's; 2001, 2003 (NON-PHIC, whatever his file holds) and 2005 (no number) are not.
    const auto section = [&](const char* number) {
        return c.call("Medicare..MedicRep_MonthlySummaryActivity", {"03/15/2024", QString(number)})
            .at(0, 0)
            .toInt();
    };
    EXPECT_EQ(section("1"), 3);
    EXPECT_EQ(section("3"), 3);
    const db::Recordset census = c.call("Medicare..Medic_MandatoryCensus", {"03/15/2024", "0"});
    ASSERT_GE(census.recordCount(), 2);
    EXPECT_EQ(census.at(1, "Item").toText(), "Total discharges (alive and dead)");
    EXPECT_EQ(census.at(1, "NHIP").toInt(), 3);
    EXPECT_EQ(census.at(1, "NONNHIP").toInt(), 3);
}

TEST_F(WorkTableTest, LogbooksNeverDoubleAndLastMonthsPatientsAreCounted) {
    c.execute(
        "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount) "
        "VALUES "
        "('1001', '2024-03-02 09:00:00', 'R1', 'OR', 'MAJOR', 1, 5000), "
        "('1001', '2024-03-02 08:00:00', 'R2', 'LB', 'CBC', 1, 300)");
    for (int i = 0; i < 2; ++i)
        c.call("Medicare..MedicRep_OrLogBook", {"03/01/2024", "03/31/2024", "CLERK1"});
    EXPECT_EQ(rows("tbMedRepLogBook", "CLERK1", "Kind, ItemID"), QStringList{"OR|MAJOR"});
    c.call("Medicare..MedicRep_LabLogBook", {"03/01/2024", "03/31/2024", "CLERK1"});
    EXPECT_EQ(rows("tbMedRepLogBook", "CLERK1").size(), 2);
    c.call("Medicare..MedicRep_DeleteLabLogBook", {"CLERK1"});
    EXPECT_EQ(rows("tbMedRepLogBook", "CLERK1", "Kind"), QStringList{"OR"});

    c.execute(
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
        "('1', 'H1', '2024-02-20', '2024-03-02'), ('2', 'H2', '2024-02-25', NULL), "
        "('3', 'H3', '2024-02-10', '2024-02-28'), ('4', 'H4', '2024-03-01', NULL)");
    const db::Recordset rs = c.call("Medicare..Medic_GetRemainingPreviousMonth", {"03/15/2024"});
    EXPECT_EQ(rs["No. PrevMonth"].toInt64(), 2);
}

namespace {

// Shows the first report window and compares what it drew with the reference dump;
// MEDICARE_UPDATE_GOLDEN=1 rewrites it.
void expectReport(const QString& name, const QString& caption) {
    auto& view = reportviewer::frmView::instance();
    view.setWindowTitle(view.designCaption());
    testing_support::ScriptedResponder r;
    r.expectModal("frmView", [&](QDialog&) {
        report::Report* shown = view.CRViewer1->ReportSource();
        ASSERT_NE(shown, nullptr);
        const QString text = shown->dumpText().join('\n') + '\n';
        const QString path = QDir(REPORTS_GOLDEN_DIR).filePath(name + ".txt");
        QFile file(path);
        if (qEnvironmentVariableIsSet("MEDICARE_UPDATE_GOLDEN")) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
            file.write(text.toUtf8());
            return;
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text))
            << "no reference " << path.toStdString();
        EXPECT_EQ(text.toStdString(), QString::fromUtf8(file.readAll()).toStdString());
    });
    ui::showModal(view);
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(view.windowTitle(), caption);
}

}  // namespace

// The payment-status and deduction reports print the rows filled for the user who asks, and no
// one else's.
TEST_F(WorkTableTest, TheReportsPrintTheUsersOwnRows) {
    QTemporaryDir program;
    QFile::link(QStringLiteral(MEDICARE_REPORTS_DIR),
                QDir(program.path()).filePath(QStringLiteral("Reports")));
    shared::app().programFolder = program.path();
    // A row names its member type as the hospital's list does, not by its code.
    c.execute("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (1, 'SSS'), (2, 'GSIS')");
    c.call("Medicare..MedicRep_GetUnderPaidAll", {"03/01/2024", "03/31/2024", "1", "CLERK1"});
    c.call("Medicare..MedicRep_GetUnPaidAll", {"03/01/2024", "04/30/2024", "1", "SUPER1"});
    auto& view = reportviewer::frmView::instance();
    view.setWhatReport(5);
    view.setReportType(1);
    view.setStartDate("03/01/2024");
    view.setEndDate("03/31/2024");
    view.setAgency("ALL");
    expectReport("payment-status-underpaid", "Underpaid Report");

    c.call("Medicare..MedicRep_DailyMedicareNew", {"03/01/2024", "03/31/2024", "CLERK1"});
    c.call("Medicare..MedicRep_DailyMedicareNew", {"04/01/2024", "04/30/2024", "SUPER1"});
    view.setWhatReport(29);
    view.setUserID("CLERK1");
    for (const auto& [type, name] :
         {std::pair{4, "daily-deductions"}, std::pair{5, "daily-deductions-summary"}}) {
        SCOPED_TRACE(type);
        view.setReportType(type);
        expectReport(name, "Medicare Deductions-Claims Report");
    }
}

// The payment lists of one OR name each member type alike, as the hospital's list does and by its
// bare code where the list lacks it, as the dialogs that pick them do.
TEST_F(WorkTableTest, TheORsPaymentListsNameTheMemberTypes) {
    c.execute("INSERT INTO Medicare.tbmedtype (code, Name) VALUES (1, 'SSS')");
    c.execute("UPDATE Medicare.tbMedPayment SET ORNumber = 'OR9' WHERE ORNumber IN ('OR1', 'OR3')");
    c.execute(
        "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, Amount, Tax, DatePaid) VALUES "
        "('1004', 'OR9', 100, 0, '2024-04-03')");
    report::ReportEngine engine(c);
    const QDir reports(QStringLiteral(MEDICARE_REPORTS_DIR));
    auto all = engine.OpenReport(reports.filePath("PaymentRegisterAll.rpt"));
    all->setParameterValue("@ORNUMBER", "OR9");
    const QStringList allText = all->dumpText();
    EXPECT_TRUE(allText.contains("SSS")) << allText.join('\n').toStdString();
    EXPECT_TRUE(allText.contains("2")) << allText.join('\n').toStdString();
    auto summary = engine.OpenReport(reports.filePath("SummaryOfDodaruzudePayment.rpt"));
    summary->setParameterValue("@STRORNUMBER", "OR9");
    const QString summaryText = summary->dumpText().join('\n');
    EXPECT_TRUE(summaryText.contains("\nSSS | 2 |")) << summaryText.toStdString();
    EXPECT_TRUE(summaryText.contains("\n2 | 1 |")) << summaryText.toStdString();
}
