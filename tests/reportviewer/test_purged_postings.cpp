// The reports that list a receipt's postings keep a purged claim's payments: the receipt adds up
// the same after the purge as before, with the purged claim named as it was kept.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <map>

#include "PurgedDebitsOf2014.h"
#include "ReportFixture.h"
#include "computation/procedures.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/common/procedures.h"
#include "payments/frmDoctorListPatient.h"
#include "payments/frmMedPaymentByPatient.h"
#include "payments/frmPayment.h"
#include "payments/frmPaymentList.h"
#include "payments/procedures.h"
#include "platform/db/ClaimDoctors.h"
#include "platform/db/Connection.h"
#include "platform/hospital/ClaimRecord.h"
#include "platform/report/Report.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/EntryGrid.h"
#include "reference/PurgeCategories.h"
#include "reference/frmPurging.h"
#include "reference/procedures.h"
#include "reports/dialogs/ReportDialog.h"
#include "reports/dialogs/ReportRequest.h"
#include "reports/dialogs/frmReport.h"
#include "reports/dialogs/frmReportOthers.h"
#include "reports/dialogs/frmReportOthers1.h"
#include "reports/dialogs/procedures.h"
#include "reports/dialogs/procedures_work_tables.h"
#include "reportviewer/ReportWindow.h"
#include "reportviewer/procedures.h"
#include "rights/frmDeletePassword.h"
#include "shared/BillingLookups.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/procedures.h"
#include "support/ClerkSteps.h"
#include "support/OlderSchema.h"
#include "support/TestDatabase.h"
#include "transmittal/procedures.h"

namespace {

using older_release_rows::kPurgedDebitsOf2014;

// The monthly deductions and payments of a period, month by month: each column in centavos.
QMap<QString, QList<qint64>> deductionsAndPayments(db::Connection& c, const QString& from,
                                                   const QString& to) {
    const db::Recordset rs = c.call("Medicare..MedicRep_DeductionAndPayment", {from, to});
    QMap<QString, QList<qint64>> out;
    for (int r = 0; r < rs.recordCount(); ++r)
        for (const char* column :
             {"RoomBoard", "Drugs", "Others", "OperatingRoom", "Deductions", "Payments", "Tax", "Difference"})
            out[rs.at(r, "Month").toText().left(7)] << std::llround(rs.at(r, column).toDouble() * 100);
    return out;
}

// The printed lines that hold `text`.
QStringList linesWith(const QStringList& lines, const QString& text) {
    QStringList found;
    for (const QString& line : lines)
        if (line.contains(text)) found << line;
    return found;
}

// The cells of a printed line, as printed.
QStringList cells(const QString& line) { return line.split(QStringLiteral(" | ")); }

// The amounts a printed line shows, in the order printed: a blank prints nothing.
QStringList amounts(const QString& line) {
    static const QRegularExpression amount(QStringLiteral(R"(^-?[\d,]+\.\d\d$)"));
    QStringList found;
    for (const QString& cell : cells(line))
        if (amount.match(cell).hasMatch()) found << cell;
    return found;
}

// Claim 1001 (882.00 cash and 18.00 tax) and visit 2001B (500.00) paid under OR100 in March.
class PurgedPostings : public ReportFixture {
  protected:
    PurgedPostings() {
        db().executeScript(R"(
            UPDATE Medicare.tbMedPatient SET MemberType = '1', LastName = 'DELA CRUZ', FirstName = 'MARIA';
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, DcrDate, MemberType)
              VALUES ('2001B', 'H0001', '2014-03-01 09:00:00', '2014-03-01 15:00:00', '1');
            INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid, RoomBoardAmt) VALUES
              ('1001', 'OR100', 1, 882, 18, '2014-03-10', 900),
              ('2001B', 'OR100', 1, 500, 0, '2014-03-10', 500);
        )");
    }
    void purge() {
        db().execute("UPDATE Medicare.tbMedPatient SET ForPurging = '1' WHERE IDNum = '1001'");
        const db::Recordset rs = db().call("Medicare..Medic_PurgeMarkedPermanently", {"1001", "SUPER1"});
        ASSERT_FALSE(rs.isEmpty());
        ASSERT_TRUE(rs["Deleted"].toBool()) << rs["Kept"].toText().toStdString();
        ASSERT_EQ(
            db().query("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '1001'").at(0, 0).toInt(),
            0);
    }
    // The supervisor purges claim 1001 in the purging window: lists its category, tags it, lists
    // the marked claims and deletes it.
    void purgeInTheWindow() {
        reference::registerMaintenanceProcedures(db().procedures());
        shared::LoadBuildFileSetting();  // as the program starts: no supervisor validation asked
        reference::frmPurging& w = reference::frmPurging::instance();
        w.Form_Load();
        w.DTstart->setDate(QDate(2014, 1, 1));
        const auto pick = [&](int category) {
            w.cmbPurging->setCurrentIndex(category);
            w.txtName->clear();
            w.cmdSearch->click();
            for (int r = 0; r < w.gridPurging->rowCount(); ++r)
                if (w.gridPurging->item(r, 1) && w.gridPurging->item(r, 1)->text() == QLatin1String("1001")) {
                    w.gridPurging->setCurrentCell(r, 0);
                    return true;
                }
            return false;
        };
        ASSERT_TRUE(pick(static_cast<int>(reference::purgeCategory(db(), QStringLiteral("1001")))));
        responder_.expectMessage("Tag/Untaged", ui::Answer::Yes);
        w.cmdTag->click();
        ASSERT_TRUE(pick(0));
        responder_.expectMessage("Permanently delete this record?", ui::Answer::Yes)
            .expectMessage("was successfully deleted")
            .expectMessage("No record found.");
        w.cmdDelete->click();
        EXPECT_TRUE(responder_.allAnswered());
        ASSERT_EQ(
            db().query("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '1001'").at(0, 0).toInt(),
            0);
    }
    // The insurer pays claim 1001's doctors under OR100 on 03/10/2014, 100.00 over their fees.
    void payDoctorsOver100() {
        db().execute(
            "UPDATE Medicare.tbMedDoctors SET Payment = MedicarePF + CASE DocCode WHEN 'D001' THEN 100 ELSE 0 END, "
            "OrNumber = 'OR100', DatePaid = '2014-03-10' WHERE IDNum = '1001'");
    }
    // What a report of the report menu prints, line by line, as the clerk asks for it in its
    // dialog (`d`, opened as the menu opens it): the period picked, "Generate Report" pressed.
    QStringList generated(reports::ReportDialog& d, const QDate& from, const QDate& to) {
        QStringList lines;
        reports::reportRequestHook() = [&](reportviewer::ReportWindow& view) {
            view.Form_Load();
            if (report::Report* r = shown(view)) lines = r->dumpText();
            view.Set_Nothing();
        };
        testing_support::pickDate(*d.window().findChild<QDateEdit*>(QStringLiteral("dpStart")), from);
        testing_support::pickDate(*d.window().findChild<QDateEdit*>(QStringLiteral("dpEnd")), to);
        d.window().findChild<QPushButton*>(QStringLiteral("cmdGenerate"))->click();
        reports::reportRequestHook() = nullptr;
        return lines;
    }
    // What a procedure's rows add up to in one column, in centavos.
    qint64 sum(const char* procedure, const db::Params& args, const char* column, QString* names = nullptr) {
        const db::Recordset rs = db().call(QString::fromLatin1(procedure), args);
        qint64 total = 0;
        for (int r = 0; r < rs.recordCount(); ++r) {
            total += std::llround(rs.at(r, column).toDouble() * 100);
            if (names) *names += rs.at(r, "PatientName").toText() + "/" + rs.at(r, "Package").toText() + ";";
        }
        return total;
    }
    QString dump(const QString& file, const QMap<QString, QString>& parameters) {
        report::ReportEngine engine(db());
        auto r = engine.OpenReport(QDir(programFolder()).filePath("Reports/" + file));
        for (auto it = parameters.begin(); it != parameters.end(); ++it)
            r->setParameterValue(it.key(), it.value());
        return r->dumpText().join('\n');
    }
    // One column of a template's rows, each row's value in centavos, keyed by another column.
    QMap<QString, qint64> rows(const QString& file, const QMap<QString, QString>& parameters, const char* key,
                               const char* column) {
        report::ReportEngine engine(db());
        auto r = engine.OpenReport(QDir(programFolder()).filePath("Reports/" + file));
        for (auto it = parameters.begin(); it != parameters.end(); ++it)
            r->setParameterValue(it.key(), it.value());
        report::ReportData data(*r);
        QMap<QString, qint64> out;
        for (int i = 0; i < data.rowCount(); ++i)
            out[data.field(i, key).toString()] += std::llround(data.field(i, column).toDouble() * 100);
        return out;
    }
};

TEST_F(PurgedPostings, TheReceiptsReportsAddUpTheSameAfterAPurge) {
    const QMap<QString, QString> byDate{
        {"@MEMBERTYPE", "1"}, {"@STARTDATE", "03/01/2014"}, {"@ENDDATE", "03/31/2014"}};
    const QStringList registers{"PaymentRegisterByDate.rpt", "QEL/PaymentRegisterByDate.rpt",
                                "ZEK/PaymentRegisterByDate.rpt"};
    const auto read = [&](QString* names) {
        QStringList figures;
        figures << QString::number(sum("Medicare..MedicRep_PaymentsOfOR", {"OR100"}, "Gross", names))
                << QString::number(sum("Medicare..MedicRep_PaymentsOfOR", {"OR100"}, "Net"))
                << QString::number(sum("Medicare..MedicRep_PaymentsOfPeriod",
                                       {"03/01/2014", "03/31/2014", "1", ""}, "Gross"))
                << QString::number(sum("Medicare..MedicRep_PaymentsOfPeriod",
                                       {"03/01/2014", "03/31/2014", "1", "T"}, "Tax"));
        return figures;
    };
    const QStringList before = read(nullptr);
    EXPECT_EQ(before, (QStringList{"140000", "138200", "140000", "1800"}));
    for (const QString& file : registers)
        EXPECT_TRUE(dump(file, byDate).contains("1,382.00")) << file.toStdString();
    EXPECT_TRUE(dump("SummaryOfDodaruzudePayment.rpt", {{"@STRORNUMBER", "OR100"}}).contains("1,382.00"));

    purge();
    QString names;
    EXPECT_EQ(read(&names), before);
    EXPECT_TRUE(names.contains("DELA CRUZ, MARIA/PURGED;")) << names.toStdString();
    for (const QString& file : registers) {
        SCOPED_TRACE(file.toStdString());
        const QString text = dump(file, byDate);
        EXPECT_TRUE(text.contains("1,382.00")) << text.toStdString();
        EXPECT_TRUE(text.contains("PURGED")) << text.toStdString();
    }
    const QString summary = dump("SummaryOfDodaruzudePayment.rpt", {{"@STRORNUMBER", "OR100"}});
    EXPECT_TRUE(summary.contains("1,382.00")) << summary.toStdString();
}

// At ZEK a payment's stored amount holds its tax: 882.00 drawn and 18.00 withheld is stored as
// 900.00. Every register and print of a receipt's postings (by receipt, by date at each site's
// register, all receipts, the batch entry's print, the payments per APV) prints it as the OR list
// and the payment summaries do: 882.00 beside its 18.00 tax, never the stored 900.00; the monthly
// summary the month's draw beside its tax, against the deductions with both; the claim's payment
// list 882.00.
TEST_F(PurgedPostings, AtZekEveryRegisterPrintsWhatAPaymentDrewBesideItsTax) {
    db().execute("DELETE FROM Patient_Data.tbHospitalInfo");
    db().execute("INSERT INTO Patient_Data.tbHospitalInfo (ClientName) VALUES ('ZEK')");
    context().settings.SiteCode = QStringLiteral("ZEK");
    db().execute("UPDATE Medicare.tbMedPayment SET Amount = 900, APVNum = 'APV-1' WHERE IDNum = '1001'");
    db().execute("UPDATE Medicare.tbMedPayment SET APVNum = 'APV-1' WHERE IDNum = '2001B'");
    const QMap<QString, QString> byDate{
        {"@MEMBERTYPE", "1"}, {"@STARTDATE", "03/01/2014"}, {"@ENDDATE", "03/31/2014"}};
    const struct {
        const char* file;
        QMap<QString, QString> parameters;
    } prints[] = {
        {"PaymentRegister.rpt", {{"@MEMBERTYPE", "1"}, {"@ORNUMBER", "OR100"}}},
        {"PaymentRegisterByDate.rpt", byDate},
        {"QEL/PaymentRegisterByDate.rpt", byDate},
        {"ZEK/PaymentRegisterByDate.rpt", byDate},
        {"PaymentRegisterAll.rpt", {{"@ORNUMBER", "OR100"}}},
        {"MedicarePaymentReportDetails.rpt", {{"@ORNUMBER", "OR100"}, {"@ORDATE", "03/10/2014"}}},
        {"PaymentsPerAPVPosted.rpt", {{"@STRSTARTDATE", "03/01/2014"}, {"@STRENDDATE", "03/31/2014"}}},
    };
    for (const auto& p : prints) {
        SCOPED_TRACE(p.file);
        const QMap<QString, qint64> tax = rows(QString::fromLatin1(p.file), p.parameters, "IDNum", "Tax");
        const QMap<QString, qint64> amount =
            rows(QString::fromLatin1(p.file), p.parameters, "IDNum", "Amount");
        EXPECT_EQ(tax, (QMap<QString, qint64>{{"1001", 1800}, {"2001B", 0}}));
        EXPECT_EQ(amount, (QMap<QString, qint64>{{"1001", 88200}, {"2001B", 50000}}));
    }
    const QMap<QString, QList<qint64>> months = deductionsAndPayments(db(), "03/01/2014", "03/31/2014");
    EXPECT_EQ(months.value("2014-03"), (QList<qint64>{0, 0, 0, 0, 0, 138200, 1800, -140000}));
    hospital::ClaimRecord& claim = shared::ClaimRecord();
    ASSERT_TRUE(claim.Load("1001"));
    ASSERT_EQ(claim.Payments.Items.Count(), 1);
    EXPECT_DOUBLE_EQ(claim.Payments.Items.Item(1).Amount, 882);
    EXPECT_DOUBLE_EQ(claim.Payments.TotalPaid, 900);
}

// The monthly deductions and payments keep a purged claim's deductions from its bill, by benefit
// category, in the month it was discharged, as they keep its payments in the month they were
// paid: February's deductions and March's payments read the same after the purge.
TEST_F(PurgedPostings, AMonthsDeductionsByCategoryStayTheSameAfterThePurgeOfAPaidClaim) {
    const QMap<QString, QList<qint64>> before = deductionsAndPayments(db(), "02/01/2014", "03/31/2014");
    const QMap<QString, QList<qint64>> expected{
        {"2014-02", {120000, 250000, 80000, 100000, 550000, 0, 0, 550000}},
        {"2014-03", {0, 0, 0, 0, 0, 138200, 1800, -140000}}};
    EXPECT_EQ(before, expected);
    purgeInTheWindow();
    EXPECT_EQ(deductionsAndPayments(db(), "02/01/2014", "03/31/2014"), expected);
    const QString text =
        dump("DeductionAndPaymentSummary.rpt", {{"@STARTDATE", "02/01/2014"}, {"@ENDDATE", "03/31/2014"}});
    EXPECT_TRUE(text.contains("5,500.00")) << text.toStdString();
}

// The payment summaries read the receipts' postings as the registers do: a purged claim's
// payments and its doctor's payment stay counted on their day, and a doctor's payment the previous
// release stored without its day counts on the day the upgrade gave it: the day its receipt first
// paid the hospital.
TEST_F(PurgedPostings, ThePaymentSummariesAddUpTheSameAfterAPurge) {
    db().execute(
        "UPDATE Medicare.tbMedDoctors SET Payment = 1000, OrNumber = 'OR100', DatePaid = NULL WHERE DocCode "
        "= "
        "'D001'");
    testing_support::runUpgradeStep(db(), QStringLiteral("Billing"), 882);
    const QMap<QString, QString> march{{"@STARTDATE", "03/10/2014"}, {"@ENDDATE", "03/10/2014"}};
    QMap<QString, QString> code13 = march;
    code13["@MEMBERTYPE"] = "0";
    const auto read = [&] {
        QMap<QString, qint64> f;
        f["code13 amount"] = rows("PaymentSummary.rpt", code13, "ORNumber", "Amount").value("OR100");
        f["code13 tax"] = rows("PaymentSummary.rpt", code13, "ORNumber", "Tax").value("OR100");
        for (const char* column : {"Hospital", "Tax", "Doctors", "Total"})
            for (const qint64 v : rows("PaymentSummaryReport.rpt", march, "TypeOrder", column))
                f[QString("code68 ") + column] += v;
        f["code68 doctors"] =
            rows("PaymentSummaryReportForDoctors.rpt", march, "ORNumber", "Payment").value("OR100");
        f["code68 all"] = rows("PaymentSummaryReportForDoctorsAll.rpt", march, "Doctor", "Payment")
                              .value("REYES, JOSE MARQUEZ");
        f["summary amount"] =
            rows("ReportPHICPaymentSummary.rpt", march, "ORNumber", "Amount").value("OR100");
        f["summary doctors"] =
            rows("ReportPHICPaymentSummary.rpt", march, "ORNumber", "Doctors").value("OR100");
        const db::Recordset month =
            db().call("Medicare..MedicRep_DeductionAndPayment", {"03/01/2014", "03/31/2014"});
        f["code14 payments"] = month.isEmpty() ? -1 : std::llround(month.at(0, "Payments").toDouble() * 100);
        f["code14 tax"] = month.isEmpty() ? -1 : std::llround(month.at(0, "Tax").toDouble() * 100);
        return f;
    };
    const QMap<QString, qint64> before = read();
    const QMap<QString, qint64> expected{
        {"code13 amount", 138200},   {"code13 tax", 1800},        {"code68 Hospital", 138200},
        {"code68 Tax", 1800},        {"code68 Doctors", 100000},  {"code68 Total", 240000},
        {"code68 doctors", 100000},  {"code68 all", 100000},      {"summary amount", 138200},
        {"summary doctors", 100000}, {"code14 payments", 138200}, {"code14 tax", 1800}};
    EXPECT_EQ(before, expected);
    purge();
    EXPECT_EQ(read(), expected);
}

// The package summaries (package payment, overpayment, difference on package) list a purged
// package claim with its case rate and what it was paid, its doctor's fee among it: their rows
// and totals read the same after the purge as before.
TEST_F(PurgedPostings, ThePackageSummariesAddUpTheSameAfterAPurge) {
    db().executeScript(R"(
        INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount) VALUES (7, 'PNEUMONIA', 1500);
        UPDATE Medicare.tbMedActual SET PackageID = '7' WHERE IDNum = '1001';
        UPDATE Medicare.tbMedDoctors SET Payment = 1200, Net = 1200, OrNumber = 'OR100',
            DatePaid = '2014-03-10 00:00:00' WHERE DocCode = 'D001';
    )");
    const QMap<QString, QString> february{
        {"@STRMEMBERTYPE", "1"}, {"@STRSTARTDATE", "02/01/2014"}, {"@STRENDDATE", "02/28/2014"}};
    const auto read = [&] {
        QMap<QString, qint64> f;
        for (const char* file :
             {"BreakDownPackage.rpt", "BreakDownOverPayment.rpt", "BreakDownDifferenceOnPackage.rpt"})
            for (const char* column : {"PackageAmount", "Payments"})
                f[QString(file) + " " + column] = rows(file, february, "IDNum", column).value("1001", -1);
        return f;
    };
    const QMap<QString, qint64> before = read();
    // 900.00 paid to the hospital and 1,200.00 to its doctor against a package of 1,500.00.
    EXPECT_EQ(before.value("BreakDownPackage.rpt Payments"), 210000);
    EXPECT_EQ(before.value("BreakDownOverPayment.rpt PackageAmount"), 150000);
    EXPECT_EQ(before.value("BreakDownDifferenceOnPackage.rpt Payments"), -1);  // paid above it
    purge();
    EXPECT_EQ(read(), before);
    const QString shown = dump("BreakDownPackage.rpt", february);
    EXPECT_TRUE(shown.contains("(PURGED)")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("PNEUMONIA")) << shown.toStdString();
}

// "Medicare Refundable" per receipt takes back what was refunded on the side that counted the
// payment: the hospital's refund, the doctors' refund of a case-rate claim whose doctors were paid
// through the hospital, or both.
TEST_F(PurgedPostings, TheRefundablesPerReceiptCountEveryRefundOfTheClaim) {
    db().executeScript(R"(
        UPDATE Medicare.tbMedActual SET PackageID = '2';
        UPDATE Medicare.tbMedDoctors SET Payment = CASE DocCode WHEN 'D001' THEN 1400 ELSE 4000 END, OrNumber = 'OR100',
            DatePaid = '2014-03-10';
        UPDATE Medicare.tbMedPayment SET Amount = 5400, Tax = 100 WHERE IDNum = '1001';
    )");
    struct Case {
        double hospital, doctors;
        qint64 refunded;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{100, 0, 10000}, Case{0, 200, 20000}, Case{100, 200, 30000}}) {
        SCOPED_TRACE(testing::Message() << c.hospital << " / " << c.doctors);
        db().execute(
            "UPDATE Medicare.tbMedPatient SET isRefunded = 1, TotalRefunded = ?, DoctorRefunded = ? WHERE "
            "IDNum = '1001'",
            {c.hospital, c.doctors});
        const QMap<QString, QString> receipt{{"@ORNUMBER", "OR100"}, {"@MEMBERTYPE", "1"}};
        EXPECT_EQ(rows("RefundablePerOR.rpt", receipt, "IDNum", "Refundable").value("1001"), 20000);
        EXPECT_EQ(rows("RefundablePerOR.rpt", receipt, "IDNum", "Refunded").value("1001"), c.refunded);
    }
}

// A refund the clerk saves in the payment list's refund panel prints on the refunded-claims list as
// the panel shows it: the amount and the doctors' share refunded, on a claim without a case rate
// too (the list used to print its doctors' share as 0.00). What the refund takes off the claim's
// paid figure is the hospital's share alone, since the claim's amount holds no doctors' fees: the
// payment list's "Refund" still owes the difference.
TEST_F(PurgedPostings, TheRefundedClaimsListPrintsTheRefundThePanelShows) {
    payments::registerPaymentProcedures(db().procedures());
    reports::registerReportProcedures(db().procedures());
    reports::registerWorkTableProcedures(db().procedures());
    db().execute("UPDATE Medicare.tbMedPayment SET Amount = 5982 WHERE IDNum = '1001'");  // 500.00 over
    payDoctorsOver100();
    auto& w = payments::frmPaymentList::instance();
    w.setIdNum(QStringLiteral("1001"));
    QString panel, owed;
    responder_.expectModal(QStringLiteral("frmPaymentList"), [&](QDialog&) {
        w.cmdActivate->click();
        w.chkRefund->click();
        testing_support::typeOver(*w.txtVoucherNum, QStringLiteral("PCV-12"));
        testing_support::typeOver(*w.txtRefund, QStringLiteral("400.00"));
        testing_support::typeOver(*w.txtDoctorRefunded, QStringLiteral("100.00"));
        w.cmdOk->click();
        testing_support::pickDate(*w.dpRefund, QDate(2014, 3, 12));
        w.cmdSaveRefunded->click();
        panel = w.txtRefund->text() + QLatin1Char('|') + w.txtDoctorRefunded->text();
        owed = w.lblDetails[2]->text();
    });
    ui::showModal(w);
    ASSERT_TRUE(responder_.allAnswered());
    EXPECT_EQ(panel, "400.00|100.00");
    EXPECT_EQ(owed, " -100.00");
    auto& d = reports::dialogInstance<reports::frmReport>();
    d.setReportType(7);  // the menu's "Refunded Claims"
    d.window().findChild<QCheckBox*>(QStringLiteral("chkViewAll"))->setChecked(true);
    const QStringList printed = generated(d, QDate(2014, 3, 1), QDate(2014, 3, 31));
    const QStringList listed = linesWith(printed, QStringLiteral("PCV-12"));
    ASSERT_EQ(listed.size(), 1) << qPrintable(printed.join('\n'));
    EXPECT_EQ(cells(listed.front()).mid(cells(listed.front()).size() - 2), (QStringList{"400.00", "100.00"}))
        << qPrintable(listed.front());
}

// A claim the insurer over-paid, its refund saved in the refund panel or still owed, then purged
// in the purging window: the refund lists go on listing it as the panel stored it, the refunded
// claims of the period with its amount, doctors' part and date, and the patient's and the
// company's refundables with what is owed or was refunded.
class PurgedRefunds : public PurgedPostings {
  protected:
    PurgedRefunds() {
        payments::registerPaymentProcedures(db().procedures());
        reports::registerReportProcedures(db().procedures());
        reports::registerWorkTableProcedures(db().procedures());
        db().execute("UPDATE Medicare.tbMedPayment SET Amount = 5982 WHERE IDNum = '1001'");  // 500.00 over
    }
    // The lines of claim 1001 (the visit 2001B, over-paid too, has its own).
    static QStringList ofClaim1001(const QStringList& lines) {
        QStringList out;
        for (const QString& line : lines)
            if (!line.contains(QStringLiteral("2001B"))) out << line;
        return out;
    }
    // The clerk saves claim 1001's refund in the payment list's refund panel, dated 03/12/2014;
    // when `refusal` is given, the save is refused with those words.
    void refundInThePanel(const QString& refund, const QString& doctors, const QString& refusal = {}) {
        auto& w = payments::frmPaymentList::instance();
        w.setIdNum(QStringLiteral("1001"));
        responder_.expectModal(QStringLiteral("frmPaymentList"), [&](QDialog&) {
            w.cmdActivate->click();
            w.chkRefund->click();
            testing_support::typeOver(*w.txtVoucherNum, QStringLiteral("PCV-12"));
            testing_support::typeOver(*w.txtRefund, refund);
            testing_support::typeOver(*w.txtDoctorRefunded, doctors);
            w.cmdOk->click();
            testing_support::pickDate(*w.dpRefund, QDate(2014, 3, 12));
            w.cmdSaveRefunded->click();
        });
        if (!refusal.isEmpty()) responder_.expectMessage(refusal);
        ui::showModal(w);
        ASSERT_TRUE(responder_.allAnswered());
    }
    // The refund lists' lines in March, the refunded ones or the ones still owed.
    QStringList refundLists(bool refunded) {
        QStringList out;
        if (refunded) {
            auto& d = reports::dialogInstance<reports::frmReport>();
            d.setReportType(7);  // the menu's "Refunded Claims"
            d.window().findChild<QCheckBox*>(QStringLiteral("chkViewAll"))->setChecked(true);
            for (const QString& line : linesWith(generated(d, QDate(2014, 3, 1), QDate(2014, 3, 31)), "PCV-12"))
                out << QStringLiteral("Refunded Claims: ") + amounts(line).join(QLatin1Char(' '));
        }
        const QString kind = refunded ? QStringLiteral("Refunded") : QString();
        for (const auto& [file, key, value] : {std::tuple{"ReportRefundablePersonal", "@HOSPNUM", "H0001"},
                                               std::tuple{"ReportRefundablePerCompany", "@ACCOUNTNUM", "ACME-01"}}) {
            const QMap<QString, QString> asked{{"@STARTDATE", "03/01/2014"}, {"@ENDDATE", "03/31/2014"}, {key, value}};
            const QMap<QString, qint64> listed = rows(QLatin1String(file) + kind + ".rpt", asked, "IDNum", "Amount");
            for (auto it = listed.begin(); it != listed.end(); ++it)
                out << QStringLiteral("%1: %2 %3").arg(QLatin1String(file), it.key()).arg(it.value());
        }
        // The refunds still owed of the claims discharged in February, and the financial report of
        // the refunds of the claims last paid in March.
        const QMap<QString, qint64> owed = rows(
            "RUR.rpt", {{"@STRSTARTDATE", "02/01/2014"}, {"@STRENDDATE", "02/28/2014"}, {"@MEMBERTYPE", "0"}},
            "IDNum", "TotalRefunded");
        for (auto it = owed.begin(); it != owed.end(); ++it)
            out << QStringLiteral("RUR: %1 %2").arg(it.key()).arg(it.value());
        const QMap<QString, qint64> financial =
            rows("DEMO/Financial_Report_Unclaimed_Refunds.rpt",
                 {{"@STARTDATE", "03/01/2014"}, {"@ENDDATE", "03/31/2014"}, {"@REPORTTYPE", refunded ? "R" : "U"}},
                 "IDNum", refunded ? "Refunded" : "Refundable");
        for (auto it = financial.begin(); it != financial.end(); ++it)
            out << QStringLiteral("Financial: %1 %2").arg(it.key()).arg(it.value());
        // The refundables of the receipt that paid the claim.
        const QMap<QString, QString> receipt{{"@ORNUMBER", "OR100"}, {"@MEMBERTYPE", "1"}};
        const QMap<QString, qint64> perReceipt = rows("RefundablePerOR.rpt", receipt, "IDNum", "Refundable");
        const QMap<QString, qint64> refundedPerReceipt = rows("RefundablePerOR.rpt", receipt, "IDNum", "Refunded");
        for (auto it = perReceipt.begin(); it != perReceipt.end(); ++it)
            out << QStringLiteral("Per receipt: %1 %2 %3").arg(it.key()).arg(it.value()).arg(refundedPerReceipt.value(it.key()));
        return out;
    }
};

TEST_F(PurgedRefunds, ARefundPaidOutStaysOnEveryRefundListWhenItsClaimIsPurged) {
    payDoctorsOver100();
    refundInThePanel(QStringLiteral("400.00"), QStringLiteral("100.00"));
    const QStringList before = refundLists(true);
    EXPECT_EQ(ofClaim1001(before).join('\n').toStdString(),
              "Refunded Claims: 400.00 100.00\nReportRefundablePersonal: 1001 40000\n"
              "ReportRefundablePerCompany: 1001 40000\nRUR: 1001 40000\nFinancial: 1001 40000\n"
              "Per receipt: 1001 50000 40000");
    purgeInTheWindow();
    EXPECT_EQ(refundLists(true).join('\n').toStdString(), before.join('\n').toStdString());
}

// The doctors' share refunded counts on a case-rate claim that holds its doctors' fees, whether or
// not a doctor's payment is on file, before its purge and after it alike.
TEST_F(PurgedRefunds, ADoctorsRefundCountsOnAPurgedCaseRateClaimAsItDidBefore) {
    db().executeScript(R"(
        UPDATE Medicare.tbMedActual SET PackageID = '2';
        UPDATE Medicare.tbMedPayment SET Amount = 12000 WHERE IDNum = '1001';
    )");
    refundInThePanel(QStringLiteral("100.00"), QStringLiteral("200.00"));
    const QStringList before = refundLists(true);
    EXPECT_TRUE(ofClaim1001(before).contains(QStringLiteral("ReportRefundablePersonal: 1001 30000")))
        << before.join('\n').toStdString();
    purgeInTheWindow();
    EXPECT_EQ(refundLists(true).join('\n').toStdString(), before.join('\n').toStdString());
}

// A refund gives back what the insurer paid over the claim and no more: above it, counting the
// doctors' share where the claim holds their fees, the panel says so and stores nothing; the whole
// over-payment is stored. Where the claim does not hold them, the doctors' share is bounded by what
// the doctors were paid over their fees.
TEST_F(PurgedRefunds, ARefundAboveTheOverPaymentIsRefusedWithWords) {
    const auto stored = [&] {
        return db()
            .query("SELECT ifnull(isRefunded, 0) || '|' || CASE WHEN TotalRefunded IS NULL THEN 'none' ELSE "
                   "printf('%.2f', TotalRefunded) END || '|' || CASE WHEN DoctorRefunded IS NULL THEN 'none' "
                   "ELSE printf('%.2f', DoctorRefunded) END FROM Medicare.tbMedPatient WHERE IDNum = '1001'")
            .at(0, 0)
            .toText();
    };
    const struct {
        const char* claim;
        const char* setUp;
        const char* over;
        const char* refused[2];
        const char* saved[2];
        const char* stored;
    } cases[] = {
        {"500.00 over", "SELECT 1", "The refund of 5,000.00 is more than the insurer paid over the claim (500.00)",
         {"5000.00", "0.00"}, {"500.00", "0.00"}, "1|500.00|0.00"},
        {"case rate, 1,318.00 over",
         "UPDATE Medicare.tbMedActual SET PackageID = '2'; UPDATE Medicare.tbMedPayment SET Amount = 12000",
         "The refund of 1,400.00 is more than the insurer paid over the claim (1,318.00)",
         {"1200.00", "200.00"}, {"1118.00", "200.00"}, "1|1118.00|200.00"},
        // Without a case rate the doctors' payments are not the claim's: their refund is bounded by
        // what the insurer paid each doctor over his fee (D001 1,400.00 paid on 1,200.00 claimed).
        {"no case rate, doctors 200.00 over",
         "UPDATE Medicare.tbMedActual SET PackageID = '1'; UPDATE Medicare.tbMedPayment SET Amount = 5982 "
         "WHERE IDNum = '1001'; UPDATE Medicare.tbMedDoctors SET OrNumber = 'OR100', DatePaid = '2014-03-10', "
         "Payment = CASE DocCode WHEN 'D001' THEN 1400 ELSE 4000 END",
         "The doctors' refund of 300.00 is more than the insurer paid each doctor over his fee, added up (200.00)",
         {"500.00", "300.00"}, {"500.00", "200.00"}, "1|500.00|200.00"},
        // Each doctor on his own: D001 paid 200.00 over his fee, D002 200.00 short of his. D002 is
        // owed the rest; it does not take back D001's excess.
        {"no case rate, one doctor 200.00 over and another 200.00 short",
         "UPDATE Medicare.tbMedDoctors SET Payment = CASE DocCode WHEN 'D001' THEN 1400 ELSE 3800 END",
         "The doctors' refund of 300.00 is more than the insurer paid each doctor over his fee, added up (200.00)",
         {"500.00", "300.00"}, {"500.00", "200.00"}, "1|500.00|200.00"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.claim);
        db().executeScript(k.setUp);
        db().execute("UPDATE Medicare.tbMedPatient SET isRefunded = 0, TotalRefunded = NULL, DoctorRefunded = NULL, "
                     "RefundDate = NULL, VoucherNum = NULL WHERE IDNum = '1001'");
        refundInThePanel(QString::fromLatin1(k.refused[0]), QString::fromLatin1(k.refused[1]),
                         QString::fromLatin1(k.over));
        EXPECT_EQ(stored(), "0|none|none");
        refundInThePanel(QString::fromLatin1(k.saved[0]), QString::fromLatin1(k.saved[1]));
        EXPECT_EQ(stored(), k.stored);
    }
}

// A payment deleted or lowered under the refund that stands would leave the claim refunded out of
// money the insurer no longer paid over it: each window that takes a payment back refuses, in
// words naming the refund and what would be left over, and nothing moves on any refund list.
TEST_F(PurgedRefunds, APaymentTakenBackUnderARefundThatStandsIsRefusedInEveryWindow) {
    testing_support::SignedIn::addUser(db(), "SUPER1", "super1", "8", "A", "S");
    refundInThePanel(QStringLiteral("500.00"), QStringLiteral("0.00"));
    const QStringList listsBefore = refundLists(true);
    ASSERT_FALSE(ofClaim1001(listsBefore).isEmpty());
    const QString payment = "SELECT ORNumber || '|' || printf('%.2f', Amount) || '|' || printf('%.2f', Tax) "
                            "FROM Medicare.tbMedPayment WHERE IDNum = '1001'";
    const QString paymentBefore = db().query(payment).at(0, 0).toText();
    const char* const refusal = "The claim stands refunded 500.00, and after this change the insurer would have "
                                "paid only 0.00 over the claim";
    const struct {
        const char* window;
        std::function<void(payments::frmPaymentList&)> step;
    } writers[] = {
        {"payment list: Delete",
         [&](payments::frmPaymentList& w) {
             responder_.expectModal("frmDeletePassword", [](QDialog& d) {
                 auto& p = static_cast<rights::frmDeletePassword&>(d);
                 QTest::keyClicks(p.txtUserID, "SUPER1");
                 QTest::keyClicks(p.txtPassword, "super1");
                 p.cmdEnter->click();
             });
             responder_.expectMessage(refusal);
             w.cmdDelete->click();
         }},
        {"payment entry: a correction to 1,000.00",
         [&](payments::frmPaymentList& w) {
             responder_.expectModal("frmPayment", [&](QDialog& d) {
                 auto& entry = static_cast<payments::frmPayment&>(d);
                 testing_support::typeOver(*entry.txtRoomBoard, QStringLiteral("1000"));
                 responder_.expectMessage(refusal);
                 entry.cmdSave->click();
                 d.reject();
             });
             w.cmdEdit->click();
         }},
    };
    for (const auto& k : writers) {
        SCOPED_TRACE(k.window);
        auto& w = payments::frmPaymentList::instance();
        w.setIdNum(QStringLiteral("1001"));
        responder_.expectModal(QStringLiteral("frmPaymentList"), [&](QDialog&) {
            w.lvPayment->setCurrentItem(w.lvPayment->topLevelItem(0));
            k.step(w);
        });
        ui::showModal(w);
        EXPECT_TRUE(responder_.allAnswered());
        EXPECT_EQ(db().query(payment).at(0, 0).toText(), paymentBefore);
        EXPECT_EQ(refundLists(true).join('\n').toStdString(), listsBefore.join('\n').toStdString());
    }
}

// The doctors' refund of a claim that does not hold their fees stands on what each doctor was paid
// over his fee: the doctors' window refuses to lower or clear the payment it stands on, in words,
// and stores nothing; a payment raised, or one of a doctor paid short, goes through.
TEST_F(PurgedRefunds, ADoctorsPaymentTakenBackUnderTheDoctorsRefundIsRefused) {
    shared::LoadBuildFileSetting();
    db().executeScript(R"(
        UPDATE Medicare.tbMedDoctors SET OrNumber = 'OR100', DatePaid = '2014-03-10 00:00:00', WTax = 0,
            Payment = CASE DocCode WHEN 'D001' THEN 1400 ELSE 3800 END,
            Net = CASE DocCode WHEN 'D001' THEN 1400 ELSE 3800 END;
        INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount)
          VALUES ('OR100', '2014-03-10 10:00:00', 'CP', 'PHIC', 20000);
    )");
    refundInThePanel(QStringLiteral("500.00"), QStringLiteral("200.00"));
    const QString payments = "SELECT group_concat(DocCode || ' ' || printf('%.2f', Payment), ', ') FROM "
                             "(SELECT DocCode, Payment FROM Medicare.tbMedDoctors WHERE IDNum = '1001' ORDER BY DocCode)";
    ASSERT_EQ(db().query(payments).at(0, 0).toText().toStdString(), "D001 1400.00, D002 3800.00");
    const char* const refusal = "The claim's doctors' share stands refunded 200.00, and after this change the "
                                "insurer would have paid only %1 over each doctor's fee, added up";
    const struct {
        const char* doctor;
        const char* payment;
        const char* left;  // over the fees after the change; nullptr: it goes through
        const char* stored;
    } cases[] = {
        {"D001", "1300", "100.00", "D001 1400.00, D002 3800.00"},
        {"D001", "0", "0.00", "D001 1400.00, D002 3800.00"},
        {"D002", "3900", nullptr, "D001 1400.00, D002 3900.00"},
        {"D001", "1500", nullptr, "D001 1500.00, D002 3900.00"},
        // D002 was paid short of his fee: lowering him takes nothing from what the refund stands on.
        {"D002", "3700", nullptr, "D001 1500.00, D002 3700.00"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.doctor << " " << k.payment);
        auto& d = payments::frmDoctorListPatient::instance();
        d.setIDNumber("1001");
        d.setORNumber("OR100");
        d.setDatePaid(QDate(2014, 3, 10));
        responder_.expectModal("frmDoctorListPatient", [&](QDialog& dlg) {
            d.cmdAddPayment->click();
            for (int r = 0; r < d.gridDoctors->rowCount(); ++r)
                if (d.gridDoctors->item(r, payments::frmDoctorListPatient::cDoctorID)->text().trimmed() ==
                    QLatin1String(k.doctor))
                    d.gridDoctors->item(r, payments::frmDoctorListPatient::cPayment)->setText(k.payment);
            if (k.left) responder_.expectMessage(QString::fromLatin1(refusal).arg(QLatin1String(k.left)));
            d.cmdSave->click();
            dlg.reject();
        });
        ui::showModal(d);
        EXPECT_TRUE(responder_.allAnswered());
        EXPECT_EQ(db().query(payments).at(0, 0).toText().toStdString(), k.stored);
    }
}

// A claim purged before the purge kept its refund (the columns the upgrade adds are empty on its
// row) is on no refund list, owed or refunded, as it was on none then.
TEST_F(PurgedRefunds, AClaimPurgedBeforeItsRefundWasKeptIsOnNoRefundList) {
    refundInThePanel(QStringLiteral("500.00"), QStringLiteral("0.00"));
    purgeInTheWindow();
    db().execute(
        "UPDATE Medicare.tbMedPurgedClaim SET isRefunded = NULL, RefundDate = NULL, TotalRefunded = NULL, "
        "DoctorRefunded = NULL, VoucherNum = NULL, DebitMemo = NULL, HospNum = NULL, HeldDoctorsFees = NULL");
    for (const bool refunded : {true, false})
        EXPECT_TRUE(ofClaim1001(refundLists(refunded)).isEmpty())
            << ofClaim1001(refundLists(refunded)).join('\n').toStdString();
}

// A refund paid in part (300.00 of 500.00 over) leaves the rest to be refunded on the patient's
// and the company's lists, as the financial report and the receipt's list read it, before the
// purge and after it.
TEST_F(PurgedRefunds, ARefundPaidInPartLeavesTheRestOwedOnEveryList) {
    refundInThePanel(QStringLiteral("300.00"), QStringLiteral("0.00"));
    const QStringList before = refundLists(false);
    for (const char* line : {"ReportRefundablePersonal: 1001 20000", "ReportRefundablePerCompany: 1001 20000",
                             "Per receipt: 1001 50000 30000"})
        EXPECT_TRUE(before.contains(QLatin1String(line))) << line << " in\n" << before.join('\n').toStdString();
    purgeInTheWindow();
    EXPECT_EQ(refundLists(false).join('\n').toStdString(), before.join('\n').toStdString());
}

// A refund paid in part (300.00 of 500.00 over) leaves on the over-paid claims list the balance the
// claim's payment list reads (-200.00), not the whole over-payment; the report of the insurer's adjustments names the refund's claim, and keeps naming it by the name kept
// at its purge, as the refund lists and the ledger do.
TEST_F(PurgedRefunds, TheOverPaidListReadsTheBalanceOfThePaymentListAndTheAdjustmentsTheKeptName) {
    const auto paymentList = [&] {
        auto& w = payments::frmPaymentList::instance();
        w.setIdNum(QStringLiteral("1001"));
        QString shown;
        responder_.expectModal(QStringLiteral("frmPaymentList"),
                               [&](QDialog&) { shown = w.lblDetails[2]->text().trimmed(); });
        ui::showModal(w);
        return shown;
    };
    const auto overPaidList = [&] {
        auto& w = payments::frmMedPaymentByPatient::instance();
        w.setReportType(QStringLiteral("2"));
        w.setFromReport(false);
        QString shown = QStringLiteral("not listed");
        responder_.expectModal(QStringLiteral("frmMedPaymentByPatient"), [&](QDialog&) {
            testing_support::pickDate(*w.dpStart, QDate(2014, 2, 1));
            w.chkViewAll->setChecked(true);
            w.cmdSearch->click();
            for (int r = 0; r < w.grdMedPayment->rowCount(); ++r)
                if (w.grdMedPayment->item(r, payments::frmMedPaymentByPatient::cAdmNum)->text().trimmed() == "1001")
                    shown = w.grdMedPayment->item(r, payments::frmMedPaymentByPatient::cBalance)->text();
        });
        ui::showModal(w);
        return shown;
    };
    const auto adjustments = [&] {
        // A cell's wrapped lines read as one.
        return dump(QStringLiteral("ReportOnAdjustment.rpt"), {{"@STARTDATE", "01/01/2000"}, {"@ENDDATE", "12/31/2099"}})
            .replace(QStringLiteral(" / "), QStringLiteral(" "));
    };
    EXPECT_EQ(overPaidList(), "-500.00");
    refundInThePanel(QStringLiteral("300.00"), QStringLiteral("0.00"));
    EXPECT_EQ(paymentList(), "-200.00");
    EXPECT_EQ(overPaidList(), "-200.00");
    EXPECT_TRUE(responder_.allAnswered());

    const QString name = QStringLiteral("DELA CRUZ, MARIA");
    const QString before = adjustments();
    ASSERT_TRUE(before.contains(name)) << before.toStdString();
    purgeInTheWindow();
    const QString after = adjustments();
    EXPECT_TRUE(after.contains(name + QStringLiteral(" (PURGED)"))) << after.toStdString();
    EXPECT_EQ(after.count(QStringLiteral("1001")), before.count(QStringLiteral("1001")));
}

// Every reader of a claim's balance reads a refunded over-payment as the payment list does: claim
// 1001, paid 500.00 over and refunded 300.00 of it, is left -200.00 on each list of claims, and each
// month's summary moves by the 300.00 refunded, as the payment list's balance moves. The refunds
// still owed print the whole over-payment beside the refund due.
TEST_F(PurgedRefunds, EveryReaderOfAClaimsBalanceCountsItsRefundAsThePaymentListDoes) {
    const auto paymentList = [&] {
        auto& w = payments::frmPaymentList::instance();
        w.setIdNum(QStringLiteral("1001"));
        QString shown;
        responder_.expectModal(QStringLiteral("frmPaymentList"),
                               [&](QDialog&) { shown = w.lblDetails[2]->text().trimmed(); });
        ui::showModal(w);
        return std::llround(shown.remove(QLatin1Char(',')).toDouble() * 100);
    };
    // A procedure's Balance column over its rows, or of claim 1001's row alone.
    const auto balance = [&](const char* procedure, const db::Params& args, bool ofClaim) {
        const db::Recordset rs = db().call(QStringLiteral("Medicare..") + QLatin1String(procedure), args);
        qint64 total = 0;
        for (int r = 0; r < rs.recordCount(); ++r)
            if (!ofClaim || rs.at(r, "IDNum").toText().trimmed() == QLatin1String("1001"))
                total += std::llround(rs.at(r, "Balance").toDouble() * 100);
        return total;
    };
    const auto workTable = [&] {
        db().call(QStringLiteral("Medicare..MedicRep_GetOverPaid"),
                  {"02/01/2014", "03/31/2014", "0", "CLERK1"});
        const db::Recordset rs = db().query(
            "SELECT Balance FROM Medicare.tbMedRepPaymentStatus WHERE UserID = 'CLERK1' AND IDNum = '1001'");
        return rs.isEmpty() ? qint64(-1) : std::llround(rs.at(0, 0).toDouble() * 100);
    };
    struct Reader {
        const char* name;
        std::function<qint64()> read;
        bool ofClaim;  // claim 1001's own line, else its month's
    };
    const std::vector<Reader> readers = {
        {"over-paid claims of the period",
         [&] {
             return balance("MedicRep_ClaimBalances", {"02/01/2014", "02/28/2014", "0", "O"}, true);
         },
         true},
        {"refunds still owed",
         [&] {
             return balance("MedicRep_UnclaimedRefunds", {"0", "02/01/2014", "02/28/2014"}, true);
         },
         true},
        {"deductions and payments of the claims",
         [&] {
             return balance("MedicRep_DeductionsAndPayments", {"02/01/2014", "02/28/2014"}, true);
         },
         true},
        {"payment status work rows", workTable, true},
        {"monthly PHIC report",
         [&] {
             return balance("MedicRep_MonthlyPHICReport", {"02/01/2014", "02/28/2014"}, false);
         },
         false},
        {"claims register summary",
         [&] {
             return balance("MedicRep_ClaimsRegisterSummary", {"02/2014", "02/2014", "0"}, false);
         },
         false},
        {"receivable totals",
         [&] {
             return balance("MedicRep_ReceivableTotals", {"2014-02-01", "2014-02-28", "0"}, false);
         },
         false},
    };
    std::vector<qint64> before;
    for (const Reader& r : readers) before.push_back(r.read());
    const qint64 listBefore = paymentList();
    ASSERT_EQ(listBefore, -50000);
    refundInThePanel(QStringLiteral("300.00"), QStringLiteral("0.00"));
    const qint64 listAfter = paymentList();
    ASSERT_EQ(listAfter, -20000);
    EXPECT_TRUE(responder_.allAnswered());
    for (std::size_t i = 0; i < readers.size(); ++i) {
        const qint64 after = readers[i].read();
        EXPECT_EQ(after - before[i], listAfter - listBefore) << readers[i].name;
        if (readers[i].ofClaim) {
            EXPECT_EQ(before[i], listBefore) << readers[i].name;
            EXPECT_EQ(after, listAfter) << readers[i].name;
        }
    }
    // The refunds still owed: the whole over-payment, the refund and what is still due.
    const QStringList owed =
        linesWith(dump(QStringLiteral("RUR.rpt"),
                       {{"@STRSTARTDATE", "02/01/2014"}, {"@STRENDDATE", "02/28/2014"}, {"@MEMBERTYPE", "0"}})
                      .split(QLatin1Char('\n')),
                  QStringLiteral("1001"));
    ASSERT_EQ(owed.size(), 1);
    const QStringList shown = amounts(owed.front());
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown.mid(shown.size() - 3).join(QLatin1Char(' ')).toStdString(), "500.00 300.00 200.00");
}

TEST_F(PurgedRefunds, AnOverPaymentStillOwedStaysOnTheRefundablesWhenItsClaimIsPurged) {
    const QStringList before = refundLists(false);
    EXPECT_EQ(ofClaim1001(before).join('\n').toStdString(),
              "ReportRefundablePersonal: 1001 50000\nReportRefundablePerCompany: 1001 50000\nRUR: 1001 0\n"
              "Financial: 1001 50000\nPer receipt: 1001 50000 0");
    purgeInTheWindow();
    EXPECT_EQ(refundLists(false).join('\n').toStdString(), before.join('\n').toStdString());
}

// The doctors' share refunded counts against a claim's paid figure where the doctors' payments
// count on its paid side (a case rate the hospital files with the doctors' fees), and nowhere
// else; the refunded-claims list prints it as refunded on both.
TEST_F(PurgedPostings, TheDoctorsRefundCountsOnTheClaimWhereItsPaymentsDo) {
    db().execute(
        "UPDATE Medicare.tbMedPatient SET isRefunded = 1, TotalRefunded = 500, DoctorRefunded = 300, "
        "RefundDate = '2014-03-12' WHERE IDNum = '1001'");
    const QMap<QString, QString> march{
        {"@STARTDATE", "03/01/2014"}, {"@ENDDATE", "03/31/2014"}, {"@MEDTYPE", "0"}, {"AGENCY", "ALL"}};
    for (const auto& [package, counted] : {std::pair<const char*, qint64>{nullptr, 0}, {"2", 30000}}) {
        SCOPED_TRACE(package ? package : "no case rate");
        if (package) db().execute("UPDATE Medicare.tbMedActual SET PackageID = ?", {QString::fromLatin1(package)});
        EXPECT_EQ(rows("PaymentRefund.rpt", march, "IDNum", "Refunded").value("1001"), 50000);
        EXPECT_EQ(rows("PaymentRefund.rpt", march, "IDNum", "DoctorRefunded").value("1001"), 30000);
        EXPECT_EQ(db().query("SELECT RefundedCentavos FROM temp.ClaimFigures WHERE IDNum = '1001'").at(0, 0).toInt(),
                  50000 + counted);
    }
}

// What was withheld from a doctor is money, the payment less its net: the doctors' window keeps
// the rate beside them (a 1,120.00 payment at 10 % nets 1,020.00: 100.00 withheld, not 10.00).
TEST_F(PurgedPostings, EveryDoctorsSummaryPrintsTheTaxWithheldAsMoney) {
    db().executeScript(R"(
        UPDATE Medicare.tbMedActual SET PackageID = '2';
        UPDATE Medicare.tbMedDoctors SET Payment = 1120, WTax = 10, Net = 1020, OrNumber = 'OR100',
            DatePaid = '2014-03-10 00:00:00' WHERE DocCode = 'D001';
    )");
    const QMap<QString, QString> march{{"@STARTDATE", "03/01/2014"}, {"@ENDDATE", "03/31/2014"}};
    struct Reader {
        const char* name;
        std::function<QMap<QString, qint64>(const char* column)> read;
        const char* tax;
        const char* net;
    };
    const Reader readers[] = {
        {"code 68, type 2",
         [&](const char* c) { return rows("PaymentSummaryReportForDoctors.rpt", march, "ORNumber", c); },
         "Tax", "Net"},
        {"code 68, type 3",
         [&](const char* c) { return rows("PaymentSummaryReportForDoctorsAll.rpt", march, "Doctor", c); },
         "Tax", "Net"},
        {"code 20",
         [&](const char* c) {
             QMap<QString, qint64> out;
             const db::Recordset rs =
                 db().call("Medicare..MedicRep_PFCollectionPackage", {"03/01/2014", "03/31/2014"});
             for (int r = 0; r < rs.recordCount(); ++r)
                 out["all"] += std::llround(rs.at(r, c).toDouble() * 100);
             return out;
         },
         "WTax", "Net"},
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.name);
        qint64 tax = 0, net = 0;
        for (const qint64 v : r.read(r.tax)) tax += v;
        for (const qint64 v : r.read(r.net)) net += v;
        EXPECT_EQ(tax, 10000);
        EXPECT_EQ(net, 102000);
    }
}

// The professional fee collection reads the doctors' payments as the other summaries do: a
// payment the previous release stored without its day counts on the day the upgrade gave it (its
// receipt's first payment of the hospital), and a purge moves nothing.
TEST_F(PurgedPostings, TheFeeCollectionCountsEveryDoctorsPaymentOfTheMonthBeforeAndAfterAPurge) {
    db().executeScript(R"(
        UPDATE Medicare.tbMedActual SET PackageID = '2';
        UPDATE Medicare.tbMedDoctors SET Payment = 1000, WTax = 0, Net = 1000, OrNumber = 'OR100', DatePaid = NULL
         WHERE DocCode = 'D001';
        UPDATE Medicare.tbMedDoctors SET Payment = 500, WTax = 0, Net = 500, OrNumber = 'OR100',
            DatePaid = '2014-03-12 00:00:00' WHERE DocCode = 'D002';
    )");
    testing_support::runUpgradeStep(db(), QStringLiteral("Billing"), 882);
    const auto collected = [&] {
        const db::Recordset rs =
            db().call("Medicare..MedicRep_PFCollectionPackage", {"03/01/2014", "03/31/2014"});
        qint64 total = 0;
        for (int r = 0; r < rs.recordCount(); ++r)
            total += std::llround(rs.at(r, "Payment").toDouble() * 100);
        return total;
    };
    EXPECT_EQ(collected(), 150000);
    const qint64 code68 =
        rows("PaymentSummaryReportForDoctors.rpt", {{"@STARTDATE", "03/01/2014"}, {"@ENDDATE", "03/31/2014"}},
             "ORNumber", "Payment")
            .value("OR100");
    EXPECT_EQ(code68, 150000);
    purge();
    EXPECT_EQ(collected(), 150000);
}

// A case-rate claim the member files ("Hosp Claim" No on its computation) is a package claim as
// one the hospital files: the fee collection the clerk asks for lists its doctor's March payment,
// and after the supervisor purges the claim in the purging window the month prints the same
// figures and the same totals.
TEST_F(PurgedPostings, TheFeeCollectionKeepsAPurgedCaseRateClaimTheMemberFiles) {
    db().executeScript(R"(
        UPDATE Medicare.tbMedActual SET PackageID = '2', isPTB = 'N';
        UPDATE Medicare.tbMedDoctors SET Payment = 1120, WTax = 10, Net = 1020, OrNumber = 'OR100',
            DatePaid = '2014-03-10 00:00:00' WHERE DocCode = 'D001';
    )");
    const auto march = [&] {
        auto& d = reports::dialogInstance<reports::frmReportOthers>();
        d.setReportType(30);  // the menu's "Professional Fee Collection Report"
        return generated(d, QDate(2014, 3, 1), QDate(2014, 3, 31));
    };
    const QStringList before = march();
    const QStringList paid = linesWith(before, QStringLiteral("OR100"));
    ASSERT_EQ(paid.size(), 1) << qPrintable(before.join('\n'));
    EXPECT_EQ(cells(paid.front()).mid(cells(paid.front()).size() - 4),
              (QStringList{"1,200.00", "1,120.00", "100.00", "1,020.00"}))
        << qPrintable(paid.front());
    const QStringList total = linesWith(before, QStringLiteral("Total"));
    ASSERT_EQ(total.size(), 1) << qPrintable(before.join('\n'));
    purgeInTheWindow();
    const QStringList after = march();
    const QStringList kept = linesWith(after, QStringLiteral("OR100"));
    ASSERT_EQ(kept.size(), 1) << qPrintable(after.join('\n'));
    EXPECT_EQ(cells(kept.front()).mid(cells(kept.front()).size() - 4),
              cells(paid.front()).mid(cells(paid.front()).size() - 4));
    EXPECT_EQ(linesWith(after, QStringLiteral("Total")), total);
}

// A receipt that paid the doctors of a package claim and of a visit without one: the doctors\'
// payment summary lists both, what it paid each beside the fee claimed of him (a claim's figure,
// not the receipt's), and the fee collection of the package claims lists the package claim's
// doctor alone. Their payments add up to what the receipt paid those claims' doctors.
TEST_F(PurgedPostings, TheDoctorsSummariesPrintTheFeeClaimedBesideWhatTheReceiptPaidThem) {
    db().executeScript(R"(
        UPDATE Medicare.tbMedActual SET PackageID = '2';
        UPDATE Medicare.tbMedDoctors SET Payment = 1120, WTax = 10, Net = 1020, OrNumber = 'OR100',
            DatePaid = '2014-03-10 00:00:00' WHERE DocCode = 'D001';
        INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF, Payment, WTax, Net,
                                           OrNumber, DatePaid)
            VALUES ('2001B', 'D002', 'P', 1500, 1000, 980, 0, 980, 'OR100', '2014-03-10 00:00:00');
    )");
    const qint64 paid = std::llround(
        db().query("SELECT sum(Centavos) FROM temp.DoctorPayments WHERE ORNumber = 'OR100'").at(0, 0).toDouble());
    EXPECT_EQ(paid, 112000 + 98000);
    const QMap<QString, QString> march{{"@STARTDATE", "03/01/2014"}, {"@ENDDATE", "03/31/2014"}};
    EXPECT_EQ(rows("PaymentSummaryReportForDoctors.rpt", march, "ORNumber", "Payment").value("OR100"), paid);
    EXPECT_EQ(rows("PaymentSummaryReportForDoctors.rpt", march, "ORNumber", "Claimed").value("OR100"),
              120000 + 100000);
    const db::Recordset collected =
        db().call("Medicare..MedicRep_PFCollectionPackage", {"03/01/2014", "03/31/2014"});
    ASSERT_EQ(collected.recordCount(), 1);
    EXPECT_EQ(collected.at(0, "IDNum").toText(), "1001");
    EXPECT_EQ(std::llround(collected.at(0, "Payment").toDouble() * 100), 112000);
    EXPECT_EQ(std::llround(collected.at(0, "MedicarePF").toDouble() * 100), 120000);
}

// The payment summary of a period counts a receipt's doctors' payments on their own day: a
// receipt that paid the doctors on one day and another claim later shows the doctors once, and a
// day when the receipt paid only doctors has a row of its own.
// A doctor's row holds one payment of his: paying him again under another receipt or on another
// day would write over the first, lost from its receipt's draw and its day's summary. The save is
// refused naming him, his receipt, day and amount; a correction under his own receipt and day goes.
TEST_F(PurgedPostings, ADoctorPaidUnderAnotherReceiptIsNotWrittenOver) {
    payments::registerPaymentProcedures(db().procedures());
    shared::LoadBuildFileSetting();
    // The receipts the cashier booked: the doctors are paid under a booked receipt only.
    db().execute(
        "INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount) VALUES "
        "('OR100', '2014-03-10 10:00:00', 'CP', 'PHIC', 20000), "
        "('OR200', '2014-03-20 10:00:00', 'CP', 'PHIC', 20000)");
    const auto pay = [&](const char* orNumber, QDate day, const char* amount, const char* refusal) {
        auto& d = payments::frmDoctorListPatient::instance();
        d.setIDNumber("1001");
        d.setORNumber(orNumber);
        d.setDatePaid(day);
        responder_.expectModal("frmDoctorListPatient", [&](QDialog& dlg) {
            d.cmdAddPayment->click();
            d.gridDoctors->item(0, payments::frmDoctorListPatient::cPayment)->setText(amount);
            if (refusal) responder_.expectMessage(QString::fromLatin1(refusal));
            d.cmdSave->click();
            dlg.reject();
        });
        ui::showModal(d);
        EXPECT_TRUE(responder_.allAnswered());
    };
    const auto d001 = [&] {
        return db()
            .query("SELECT OrNumber || '|' || printf('%.2f', Payment) || '|' || substr(DatePaid, 1, 10) "
                   "FROM Medicare.tbMedDoctors WHERE IDNum = '1001' AND DocCode = 'D001'")
            .at(0, 0)
            .toText();
    };
    pay("OR100", QDate(2014, 3, 10), "1000", nullptr);
    ASSERT_EQ(d001(), "OR100|1000.00|2014-03-10");
    const double drawn = shared::GetORAmountUsed("OR100", {});
    const struct {
        const char* orNumber;
        QDate day;
    } elsewhere[] = {{"OR200", QDate(2014, 3, 20)}, {"OR200", QDate(2014, 3, 10)}, {"OR100", QDate(2014, 3, 20)}};
    for (const auto& k : elsewhere) {
        SCOPED_TRACE(k.orNumber);
        pay(k.orNumber, k.day, "500", "stands paid 1,000.00 under OR OR100 on 03/10/2014");
        EXPECT_EQ(d001(), "OR100|1000.00|2014-03-10");
        EXPECT_DOUBLE_EQ(shared::GetORAmountUsed("OR100", {}), drawn);
    }
    pay("OR100", QDate(2014, 3, 10), "1200", nullptr);
    EXPECT_EQ(d001(), "OR100|1200.00|2014-03-10");
}

// A doctor's payment is written by the doctors' window alone: every other save that writes his
// row (the entry window's save of the claim, the entry's doctor rows, the computation's fees, the
// maintenance of a doctor's type, a doctor taken off the claim) keeps his payment, withholding,
// net, day and receipt as they stand.
TEST_F(PurgedPostings, EverySaveOfADoctorsRowKeepsHisPayment) {
    entry::registerEntryProcedures(db().procedures());
    computation::registerSaveProcedures(db().procedures());
    reference::registerMaintenanceProcedures(db().procedures());
    db().execute("UPDATE Medicare.tbMedDoctors SET OrNumber = 'OR100', Payment = 1120, WTax = 10, Net = 1020, "
                 "DatePaid = '2014-03-10 00:00:00' WHERE IDNum = '1001' AND DocCode = 'D001'");
    const QString paid = "SELECT OrNumber || '|' || printf('%.2f', Payment) || '|' || WTax || '|' || "
                         "printf('%.2f', Net) || '|' || DatePaid FROM Medicare.tbMedDoctors WHERE IDNum = '1001' "
                         "AND DocCode = 'D001'";
    const std::string before = db().query(paid).at(0, 0).toText().toStdString();
    ASSERT_EQ(before, "OR100|1120.00|10.0|1020.00|2014-03-10 00:00:00");
    const struct {
        const char* save;
        std::function<void()> write;
    } writers[] = {
        {"the entry window's save, his services typed over",
         [&] {
             entry::frmEntryACR w;
             w.setIdNum("1001");
             w.Form_Load();
             int row = 0;
             for (int r = 1; r < w.geDoctors->Rows() && !row; ++r)
                 if (w.geDoctors->TextMatrix(r, 1).trimmed() == "D001") row = r;
             ASSERT_GT(row, 0);
             testing_support::typeIntoCell(*w.geDoctors, row, 6, "FOLLOW-UP VISIT");
             ASSERT_TRUE(w.cmdSave->isEnabled());
             w.cmdSave->click();
             ASSERT_TRUE(w.blnEntrySaved);
             EXPECT_EQ(db().query("SELECT ServicePerformed FROM Medicare.tbMedDoctors WHERE IDNum = '1001' AND "
                                  "DocCode = 'D001'")
                           .at(0, 0)
                           .toText(),
                       "FOLLOW-UP VISIT");
         }},
        {"entry: the physician's row",
         [&] {
             db().call("Medicare..Medic_SavePhysicianInfo",
                       {"1001", "D001", "CONSULTATION", QDateTime(QDate(2014, 2, 11), QTime(9, 0)), 3000.0, 1500.0,
                        1500.0, 1, QString()});
         }},
        {"computation: the doctor's fee",
         [&] { db().call("Medicare..Medic_SaveDoctorPF", {"1001", "D001", 1300.0, "CLERK1", "P", 3000.0}); }},
        {"maintenance: the doctor's type", [&] { db().call("Medicare..Medic_UpdateDoctorType", {"1001", "D001", "S"}); }},
        {"a doctor taken off the claim",
         [&] {
             std::vector<db::PaidDoctorKept> kept;
             EXPECT_FALSE(db::takeDoctorOffClaim(db(), "1001", "D001", kept, "test"));
             EXPECT_EQ(kept.size(), 1u);
         }},
    };
    for (const auto& k : writers) {
        SCOPED_TRACE(k.save);
        k.write();
        EXPECT_EQ(db().query(paid).at(0, 0).toText().toStdString(), before);
    }
}

TEST_F(PurgedPostings, ThePaymentSummaryCountsTheDoctorsOnTheDayTheyWerePaid) {
    db().executeScript(R"(
        UPDATE Medicare.tbMedPayment SET DatePaid = '2014-03-12' WHERE IDNum = '2001B';
        UPDATE Medicare.tbMedDoctors SET Payment = 1500, WTax = 0, Net = 1500, OrNumber = 'OR100',
            DatePaid = '2014-03-10 00:00:00' WHERE DocCode = 'D001';
        UPDATE Medicare.tbMedDoctors SET Payment = 300, WTax = 0, Net = 300, OrNumber = 'OR200',
            DatePaid = '2014-03-11 00:00:00' WHERE DocCode = 'D002';
    )");
    struct Day {
        const char* day;
        QMap<QString, qint64> doctors;
    };
    for (const Day& d : {Day{"03/10/2014", {{"OR100", 150000}}}, Day{"03/11/2014", {{"OR200", 30000}}},
                         Day{"03/12/2014", {{"OR100", 0}}}}) {
        SCOPED_TRACE(d.day);
        EXPECT_EQ(rows("ReportPHICPaymentSummary.rpt", {{"@STARTDATE", d.day}, {"@ENDDATE", d.day}},
                       "ORNumber", "Doctors"),
                  d.doctors);
    }
    const QMap<QString, qint64> period =
        rows("ReportPHICPaymentSummary.rpt", {{"@STARTDATE", "03/10/2014"}, {"@ENDDATE", "03/12/2014"}},
             "ORNumber", "Doctors");
    EXPECT_EQ(period, (QMap<QString, qint64>{{"OR100", 150000}, {"OR200", 30000}}));
}

// The summary of one receipt counts what the receipt drew, the doctors' payments under it and a
// purged claim's postings among them: what it shows not yet posted is what the payment entry
// finds left of the receipt.
TEST_F(PurgedPostings, TheReceiptSummaryLeavesWhatThePaymentEntryFindsLeft) {
    db().execute(
        "UPDATE Medicare.tbMedDoctors SET Payment = 1500, WTax = 10, Net = 1366.07, OrNumber = 'OR100', "
        "DatePaid = '2014-03-10 00:00:00' WHERE DocCode = 'D001'");
    const auto posted = [&] {
        report::ReportEngine engine(db());
        auto r = engine.OpenReport(QDir(programFolder()).filePath("Reports/SummaryOfDodaruzudePayment.rpt"));
        r->setParameterValue("@STRORNUMBER", "OR100");
        r->setParameterValue("TOTALORAMOUNT", 5000);
        report::ReportData data(*r);
        EXPECT_GT(data.rowCount(), 0);
        return data.rowCount() ? std::llround(data.field(0, "Posted").toDouble() * 100) : -1;
    };
    const qint64 used = std::llround(shared::GetORAmountUsed("OR100", QString()) * 100);
    EXPECT_EQ(used, 88200 + 50000 + 150000);
    EXPECT_EQ(posted(), used);
    const QString text =
        dump("SummaryOfDodaruzudePayment.rpt", {{"@STRORNUMBER", "OR100"}, {"TOTALORAMOUNT", "5000"}});
    EXPECT_TRUE(text.contains("2,118.00")) << text.toStdString();  // 5,000.00 less 2,882.00 drawn
    purge();
    EXPECT_EQ(std::llround(shared::GetORAmountUsed("OR100", QString()) * 100), used);
    EXPECT_EQ(posted(), used);
}

// A purged claim whose type was kept blank (as an earlier keep stored a claim's blank type) or 0
// is debited and credited under type 1 alike: its kept debit reads the type as its kept postings
// do, so the type-1 ledger of its year reads as it did while the claim was live.
TEST_F(PurgedPostings, APurgedClaimsKeptTypeReadsAlikeForItsDebitAndItsPostings) {
    payments::registerPaymentProcedures(db().procedures());
    const auto ledger = [&](const char* type) {
        const db::Recordset rs = db().call("Medicare..MedicRep_GeneralLedger", {"01/01/2014", "12/31/2014", type});
        qint64 debit = 0, credit = 0;
        for (int r = 0; r < rs.recordCount(); ++r) {
            debit += std::llround(rs.at(r, "Debit").toDouble() * 100);
            credit += std::llround(rs.at(r, "Credit").toDouble() * 100);
        }
        return QStringLiteral("%1/%2").arg(debit).arg(credit).toStdString();
    };
    const std::string live = ledger("1");
    purge();
    for (const char* kept : {"", "0"}) {
        SCOPED_TRACE(kept);
        db().execute("UPDATE Medicare.tbMedPurgedClaim SET MemberType = ?", {QString::fromLatin1(kept)});
        db().execute("UPDATE Medicare.tbMedPurgedPayment SET MemberType = ?", {QString::fromLatin1(kept)});
        EXPECT_EQ(ledger("1"), live);
        EXPECT_EQ(ledger("0"), live);
    }
}

// A claim purged by the release before this one kept its postings on the receipts and nothing
// else: no debit, and its doctor's payment without the fee claimed, the tax or whether the
// claim's amount held its doctors' fees. After the upgrade the period reads as it did: the
// ledger and the monthly summary neither debit nor credit it, while the doctors' summaries and
// the receipt's use still count what the receipt paid.
TEST_F(PurgedPostings, AClaimPurgedByThePreviousReleaseReadsAsItDidAfterTheUpgrade) {
    payments::registerPaymentProcedures(db().procedures());
    db().executeScript(R"(
        UPDATE Medicare.tbMedActual SET PackageID = '2';
        UPDATE Medicare.tbMedDoctors SET Payment = 655.87, WTax = 10, Net = 597.31, OrNumber = 'OR100',
            DatePaid = '2014-03-10 00:00:00' WHERE DocCode = 'D001';
    )");
    const auto ledger = [&] {
        const db::Recordset rs =
            db().call("Medicare..MedicRep_GeneralLedger", {"01/01/2014", "12/31/2014", "0"});
        qint64 debit = 0, credit = 0;
        for (int r = 0; r < rs.recordCount(); ++r) {
            debit += std::llround(rs.at(r, "Debit").toDouble() * 100);
            credit += std::llround(rs.at(r, "Credit").toDouble() * 100);
        }
        return std::pair{debit, credit};
    };
    const auto monthly = [&] {
        const db::Recordset rs =
            db().call("Medicare..MedicRep_MonthlySummaryOfPeriod", {"01/01/2014", "12/31/2014", "0"});
        qint64 claimed = 0, paid = 0;
        for (int r = 0; r < rs.recordCount(); ++r) {
            claimed += std::llround(rs.at(r, "HospitalClaim").toDouble() * 100);
            paid += std::llround(rs.at(r, "Paid").toDouble() * 100);
        }
        return std::pair{claimed, paid};
    };
    const QMap<QString, QString> march{{"@STARTDATE", "03/01/2014"}, {"@ENDDATE", "03/31/2014"}};
    const qint64 used = std::llround(shared::GetORAmountUsed("OR100", QString()) * 100);
    const auto [debitBefore, creditBefore] = ledger();
    const auto [claimedBefore, paidBefore] = monthly();
    purge();
    // What the previous release kept of the purge: the postings alone.
    db().executeScript(R"(
        DELETE FROM Medicare.tbMedPurgedClaim;
        UPDATE Medicare.tbMedPurgedPayment SET ClaimedPF = NULL, WTax = NULL, Net = NULL, HeldDoctorsFees = NULL;
    )");
    const db::Recordset kept =
        db().query("SELECT count(*) FROM Medicare.tbMedPurgedPayment WHERE IDNum = '1001'");
    ASSERT_EQ(kept.at(0, 0).toInt(), 2);
    // The claim's own debit and credits leave both sides alike.
    const auto [debitAfter, creditAfter] = ledger();
    const auto [claimedAfter, paidAfter] = monthly();
    EXPECT_LT(debitAfter, debitBefore);
    EXPECT_EQ(debitBefore - debitAfter, claimedBefore - claimedAfter);
    EXPECT_EQ(creditBefore - creditAfter, 90000 + 65587);  // its payment with its tax, and its doctor's
    EXPECT_EQ(paidBefore - paidAfter, creditBefore - creditAfter);
    // The doctors' summaries the clerk asks for (by patient, and by doctor) list what the receipt
    // paid its doctor, the fee claimed not kept then printed blank, not 0.00: the payment is the
    // line's first amount.
    EXPECT_EQ(rows("PaymentSummaryReportForDoctors.rpt", march, "ORNumber", "Payment").value("OR100"), 65587);
    auto& byPatient = reports::dialogInstance<reports::frmReportOthers1>();
    byPatient.setReportType(2);
    auto& byDoctor = reports::dialogInstance<reports::frmReportOthers>();
    byDoctor.setReportType(23);
    for (reports::ReportDialog* d : {static_cast<reports::ReportDialog*>(&byPatient),
                                     static_cast<reports::ReportDialog*>(&byDoctor)}) {
        const QStringList printed = generated(*d, QDate(2014, 3, 1), QDate(2014, 3, 31));
        const QStringList paid = linesWith(printed, QStringLiteral("655.87"));
        ASSERT_FALSE(paid.isEmpty()) << qPrintable(printed.join('\n'));
        EXPECT_EQ(amounts(paid.front()).value(0), "655.87") << qPrintable(paid.front());
    }
    EXPECT_EQ(std::llround(shared::GetORAmountUsed("OR100", QString()) * 100), used);
}

using testing_support::schemaBefore;

// The schema the release before this one left a data folder at: every step before a removed
// claim's doctors' figures and its debit were kept beside its postings.
db::SchemaSet previousReleaseSchema() { return schemaBefore(781); }

// A data folder made by the previous release's schema, holding a closed period (February's stays,
// paid under OR100 in March) and a claim that release purged: its payment and its doctor's
// payment kept on the receipt as that release kept them, nothing else. Opened by this program it
// is upgraded by the program's own migrations, and the period reads as it did: the ledger and the
// monthly summary debit and credit the live claim alone, while the doctors' summaries and the
// receipt's use still count what the receipt paid for the purged claim.
TEST(UpgradeFromThePreviousRelease, AClosedPeriodKeepsItsFiguresAndTheReceiptItsUse) {
    shared::ContextScope scope;
    const db::SchemaSet previous = previousReleaseSchema();
    ASSERT_LT(previous.latest("Medicare"), db::SchemaSet::program().latest("Medicare"));
    testing_support::TestDatabase made(previous);
    made.db().executeScript(R"(
        INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES
            ('H0001', 'DELA CRUZ', 'MARIA'), ('H0002', 'SANTOS', 'PEDRO');
        INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES
            ('1001', 'H0001', '2014-02-10 08:30:00', '2014-02-13 10:00:00'),
            ('1002', 'H0002', '2014-02-16 08:30:00', '2014-02-20 10:00:00');
        INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES ('D001', 'REYES', 'JOSE');
        INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, DcrDate, MemberType, LastName, FirstName,
                                           isCashMeds)
            VALUES ('1001', 'H0001', '2014-02-10 08:30:00', '2014-02-13 10:00:00', '1', 'DELA CRUZ', 'MARIA', 1);
        INSERT INTO Medicare.tbMedClaim (IDNum, ActualOutside) VALUES ('1001', 12.5);
        INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount)
            VALUES ('1001', '2014-02-13 10:00:00', 'SS-001', 'SS', 'PHIC', 1, 5500);
        INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, UserID, PackageID)
            VALUES ('1001', 1200, 2500, 800, 1000, 'CLERK1', '1');
        INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF, Payment, WTax, Net,
                                           OrNumber, DatePaid)
            VALUES ('1001', 'D001', 'P', 3000, 1200, 1120, 10, 1020, 'OR100', '2014-03-10 00:00:00');
        INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid, RoomBoardAmt)
            VALUES ('1001', 'OR100', 1, 882, 18, '2014-03-10', 900);
        INSERT INTO Medicare.tbMedPurgedPayment (IDNum, ORNumber, PaymentOrder, DocCode, Amount, DatePaid, Tax,
                                                 RoomBoardAmt, PatientName, MemberType, PurgedBy, PurgedOn) VALUES
            ('1002', 'OR100', 1, NULL, 2400, '2014-03-10', 0, 2400, 'SANTOS, PEDRO', '1', 'SUPER1',
             '2014-06-01 09:00:00'),
            ('1002', 'OR100', NULL, 'D001', 655.87, '2014-03-10 00:00:00', 0, NULL, 'SANTOS, PEDRO', '1',
             'SUPER1', '2014-06-01 09:00:00');
    )");
    made.take().reset();

    const std::unique_ptr<db::Connection> upgraded = db::Connection::open(made.folder());
    db::Connection& c = *upgraded;
    ASSERT_TRUE(c.olderThan().isEmpty());
    payments::registerPaymentProcedures(c.procedures());
    reportviewer::registerProcedures(c.procedures());
    const auto centavos = [&](const QString& sql) { return std::llround(c.query(sql).at(0, 0).toDouble() * 100); };
    // What the live claim owes and was paid, by the one rule; the period read as the previous
    // release read it, with the purged claim's postings nowhere.
    const qint64 owed = centavos("SELECT ClaimCentavos / 100.0 FROM temp.ClaimFigures WHERE IDNum = '1001'");
    const qint64 paid = centavos("SELECT PaidCentavos / 100.0 FROM temp.ClaimFigures WHERE IDNum = '1001'");
    ASSERT_GT(owed, 0);
    ASSERT_GT(paid, 0);
    qint64 debit = 0, credit = 0;
    const db::Recordset ledger = c.call("Medicare..MedicRep_GeneralLedger", {"01/01/2014", "12/31/2014", "0"});
    for (int r = 0; r < ledger.recordCount(); ++r) {
        debit += std::llround(ledger.at(r, "Debit").toDouble() * 100);
        credit += std::llround(ledger.at(r, "Credit").toDouble() * 100);
        EXPECT_FALSE(ledger.at(r, "Entry").toText().contains("1002")) << ledger.at(r, "Entry").toText().toStdString();
    }
    EXPECT_EQ(debit, owed);
    EXPECT_EQ(credit, paid);
    qint64 claimed = 0, monthPaid = 0;
    const db::Recordset monthly =
        c.call("Medicare..MedicRep_MonthlySummaryOfPeriod", {"01/01/2014", "12/31/2014", "0"});
    for (int r = 0; r < monthly.recordCount(); ++r) {
        claimed += std::llround(monthly.at(r, "HospitalClaim").toDouble() * 100);
        monthPaid += std::llround(monthly.at(r, "Paid").toDouble() * 100);
    }
    EXPECT_EQ(claimed, owed);
    EXPECT_EQ(monthPaid, paid);
    // The doctors' summaries of March list what the receipt paid the doctors, the purged claim's
    // doctor among them, whose fee claimed that release did not keep: it is left blank, not 0.00.
    const QDir reports(QStringLiteral(MEDICARE_REPORTS_DIR));
    for (const char* file : {"PaymentSummaryReportForDoctors.rpt", "PaymentSummaryReportForDoctorsAll.rpt"}) {
        SCOPED_TRACE(file);
        report::ReportEngine engine(c);
        auto r = engine.OpenReport(reports.filePath(QLatin1String(file)));
        r->setParameterValue("@STARTDATE", "03/01/2014");
        r->setParameterValue("@ENDDATE", "03/31/2014");
        report::ReportData data(*r);
        qint64 payment = 0, tax = 0, feesClaimed = 0;
        for (int i = 0; i < data.rowCount(); ++i) {
            payment += std::llround(data.field(i, "Payment").toDouble() * 100);
            tax += std::llround(data.field(i, "Tax").toDouble() * 100);
            feesClaimed += std::llround(data.field(i, "Claimed").toDouble() * 100);
        }
        EXPECT_EQ(payment, 112000 + 65587);
        EXPECT_EQ(tax, 10000);
        EXPECT_EQ(feesClaimed, 120000);
        // As printed: the purged claim's line shows its payment as its first amount, the fee
        // claimed blank (by doctor, the doctor's line shows the live claim's fee alone).
        const QStringList printed = r->dumpText();
        const bool byDoctor = QLatin1String(file).contains(QLatin1String("All"));
        const QStringList line = linesWith(printed, byDoctor ? QStringLiteral("1,775.87") : QStringLiteral("655.87"));
        ASSERT_FALSE(line.isEmpty()) << qPrintable(printed.join('\n'));
        EXPECT_EQ(amounts(line.front()).value(0), byDoctor ? "1,200.00" : "655.87") << qPrintable(line.front());
    }
    // The receipt's use: both claims' payments and doctors' payments, the purged one's among them.
    EXPECT_EQ(centavos("SELECT sum(Centavos) / 100.0 FROM temp.ReceiptDraws WHERE ORNumber = 'OR100'"),
              88200 + 112000 + 240000 + 65587);
}

// A data folder of the release before purged claims kept their refunds, holding claim 1002 purged
// then (claimed 1,900.00, paid 2,400.00 under OR100, refunded or not, the row does not say):
// upgraded by the program, the claim is on no refund list, owed or refunded, as it was on none.
TEST(UpgradeFromThePreviousRelease, AClaimPurgedBeforeItsRefundWasKeptIsOnNoRefundList) {
    shared::ContextScope scope;
    testing_support::TestDatabase made(schemaBefore(868));
    made.db().executeScript(R"(
        INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('H0002', 'SANTOS', 'PEDRO');
        INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES
            ('1002', 'H0002', '2014-02-16 08:30:00', '2014-02-20 10:00:00');
        INSERT INTO Medicare.tbMedPurgedPayment (IDNum, ORNumber, PaymentOrder, DocCode, Amount, DatePaid, Tax,
                                                 RoomBoardAmt, PatientName, MemberType, PurgedBy, PurgedOn)
            VALUES ('1002', 'OR100', 1, NULL, 2400, '2014-03-10', 0, 2400, 'SANTOS, PEDRO', '1', 'SUPER1',
                    '2014-06-01 09:00:00');
        INSERT INTO Medicare.tbMedPurgedClaim (IDNum, Discharged, MemberType, PatientName, ClaimCentavos,
                                               PurgedBy, PurgedOn, PatientType, Received, DoctorsPFCentavos)
            VALUES ('1002', '2014-02-20 10:00:00', '1', 'SANTOS, PEDRO', 190000, 'SUPER1', '2014-06-01 09:00:00',
                    'I', 1, 0);
    )");
    made.take().reset();
    const std::unique_ptr<db::Connection> upgraded = db::Connection::open(made.folder());
    ASSERT_TRUE(upgraded->olderThan().isEmpty());
    db::Connection& c = *upgraded;
    payments::registerPaymentProcedures(c.procedures());
    reportviewer::registerProcedures(c.procedures());
    shared::registerClaimListProcedures(c.procedures());
    const auto listed = [](const db::Recordset& rs) {
        QStringList ids;
        for (int r = 0; r < rs.recordCount(); ++r) ids << rs.at(r, "IDNum").toText().trimmed();
        return ids;
    };
    for (const char* kind : {"1", "0"})
        EXPECT_EQ(listed(c.call("Medicare..MedicRep_Refundables",
                                {QStringLiteral("PERSONAL"), QString(), QStringLiteral("03/01/2014"),
                                 QStringLiteral("03/31/2014"), QString::fromLatin1(kind)})),
                  QStringList())
            << kind;
    EXPECT_EQ(listed(c.call("Medicare..MedicRep_UnclaimedRefunds",
                            {QStringLiteral("0"), QStringLiteral("02/01/2014"), QStringLiteral("02/28/2014")})),
              QStringList());
    for (const char* kind : {"U", "R"})
        EXPECT_EQ(listed(c.call("Medicare..MedicRep_FinancialRefunds",
                                {QStringLiteral("03/01/2014"), QStringLiteral("03/31/2014"), QString::fromLatin1(kind)})),
                  QStringList())
            << kind;
}

// A data folder of a release that kept a purged claim's debit but not the deductions from its
// bill: claim 1002, discharged in February and paid under OR100 in March, purged then. Upgraded,
// the monthly deductions and payments print what that release printed: February's deductions are
// the live claim's alone, March's payments count the purged claim's payment.
TEST(UpgradeFromThePreviousRelease, AClaimPurgedBeforeItsDeductionsWereKeptLeavesItsMonthAsItWas) {
    shared::ContextScope scope;
    testing_support::TestDatabase made(schemaBefore(867));
    made.db().executeScript(R"(
        INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('H0001', 'DELA CRUZ', 'MARIA');
        INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES
            ('1001', 'H0001', '2014-02-10 08:30:00', '2014-02-13 10:00:00');
        INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, DcrDate, MemberType, LastName, FirstName)
            VALUES ('1001', 'H0001', '2014-02-10 08:30:00', '2014-02-13 10:00:00', '1', 'DELA CRUZ', 'MARIA');
        INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount)
            VALUES ('1001', '2014-02-13 10:00:00', 'SS-001', 'SS', 'PHIC', 1, 5500);
        INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, UserID)
            VALUES ('1001', 1200, 2500, 800, 1000, 'CLERK1');
        INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid, RoomBoardAmt)
            VALUES ('1001', 'OR100', 1, 882, 18, '2014-03-10', 900);
        INSERT INTO Medicare.tbMedPurgedPayment (IDNum, ORNumber, PaymentOrder, DocCode, Amount, DatePaid, Tax,
                                                 RoomBoardAmt, PatientName, MemberType, PurgedBy, PurgedOn)
            VALUES ('1002', 'OR100', 1, NULL, 2400, '2014-03-10', 0, 2400, 'SANTOS, PEDRO', '1', 'SUPER1',
                    '2014-06-01 09:00:00');
        INSERT INTO Medicare.tbMedPurgedClaim (IDNum, Discharged, MemberType, PatientName, ClaimCentavos,
                                               PurgedBy, PurgedOn, PatientType, Received, DoctorsPFCentavos)
            VALUES ('1002', '2014-02-20 10:00:00', '1', 'SANTOS, PEDRO', 240000, 'SUPER1', '2014-06-01 09:00:00',
                    'I', 1, 0);
    )");
    made.take().reset();

    const std::unique_ptr<db::Connection> upgraded = db::Connection::open(made.folder());
    ASSERT_TRUE(upgraded->olderThan().isEmpty());
    reportviewer::registerProcedures(upgraded->procedures());
    const QMap<QString, QList<qint64>> expected{
        {"2014-02", {120000, 250000, 80000, 100000, 550000, 0, 0, 550000}},
        {"2014-03", {0, 0, 0, 0, 0, 88200 + 240000, 1800, -(90000 + 240000)}}};
    EXPECT_EQ(deductionsAndPayments(*upgraded, "02/01/2014", "03/31/2014"), expected);
}

// The claims of February 2014 that stay on file: in-patient 1001, computed under case "I" with its
// header naming case "C" (an older release could leave them apart), paid under OR100 in March, and
// out-patient 2001B, its header naming its case "A" as its computation's "O" spells it.
const char* const kLiveClaimsOf2014 = R"(
    INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES
        ('H0001', 'DELA CRUZ', 'MARIA'), ('H0002', 'SANTOS', 'PEDRO'), ('H0003', 'LIM', 'ROSA'),
        ('H0004', 'TAN', 'JOSE'), ('H0005', 'REYES', 'ANA');
    INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES
        ('1001', 'H0001', '2014-02-10 08:30:00', '2014-02-13 10:00:00');
    INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES
        ('2001B', 'H0003', '2014-02-05 09:00:00', '2014-02-05 15:00:00');
    INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES ('D001', 'REYES', 'JOSE');
    INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, DcrDate, MemberType, LastName, FirstName, CaseType,
                                       TagTransmittal, TransDate, TransmittalNum) VALUES
        ('1001', 'H0001', '2014-02-10 08:30:00', '2014-02-13 10:00:00', '1', 'DELA CRUZ', 'MARIA', '{case}', 1,
         '2014-02-20 09:00:00', 'T1'),
        ('2001B', 'H0003', '2014-02-05 09:00:00', '2014-02-05 15:00:00', '1', 'LIM', 'ROSA', 'A', 0, NULL, NULL);
    INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, UserID, PackageID, CaseType)
        VALUES ('1001', 1200, 2500, 800, 1000, 'CLERK1', '1', 'I'), ('2001B', 300, 200, 0, 0, 'CLERK1', '1', 'O');
    INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES
        ('1001', 'D001', 'P', 3000, 1200);
    INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid, RoomBoardAmt)
        VALUES ('1001', 'OR100', 1, 882, 18, '2014-03-10', 900);
)";

// What that release kept of the claims it purged, paid under OR100 in March: their postings on the
// receipt (in-patient 1002 and its doctor, out-patient 2002B, direct filer 3001D).
const char* const kPurgedPostingsOf2014 = R"(
    INSERT INTO Medicare.tbMedPurgedPayment (IDNum, ORNumber, PaymentOrder, DocCode, Amount, DatePaid, Tax,
                                             RoomBoardAmt, PatientName, MemberType, PurgedBy, PurgedOn) VALUES
        ('1002', 'OR100', 1, NULL, 2400, '2014-03-10', 0, 2400, 'SANTOS, PEDRO', '1', 'SUPER1', '2014-06-01 09:00:00'),
        ('1002', 'OR100', NULL, 'D001', 655.87, '2014-03-10 00:00:00', 0, NULL, 'SANTOS, PEDRO', '1', 'SUPER1',
         '2014-06-01 09:00:00'),
        ('2002B', 'OR100', 1, NULL, 500, '2014-03-10', 0, 500, 'TAN, JOSE', '2', 'SUPER1', '2014-06-01 09:00:00'),
        ('3001D', 'OR100', 1, NULL, 3060, '2014-03-10', 0, 3060, 'REYES, ANA', '1', 'SUPER1', '2014-06-01 09:00:00');
)";

// The payment aging of March 2014 on a data folder of an older release holding the claims above and
// those it purged, upgraded: every payment of the receipt falls in
// one of the aging's day buckets, so that they add up to what was received. The previous release
// kept no purged claim's discharge: its payments count 0 days, as one paid before its discharge,
// never later than the day it was paid; a release that kept the discharge ages them from it.
TEST(UpgradeFromThePreviousRelease, EveryPaymentOfAPurgedClaimFallsInOneBucketOfThePaymentAging) {
    const struct {
        const char* release;
        int version;
        bool debitsKept;
        std::map<QString, int> days;  // claim -> days from its discharge to its payment
    } releases[] = {
        {"the previous release: postings kept, no discharge", 781, false,
         {{"1001", 25}, {"1002", 0}, {"2002B", 0}, {"3001D", 0}}},
        {"a release that kept the purged claims' discharge", 864, true,
         {{"1001", 25}, {"1002", 18}, {"2002B", 31}, {"3001D", 13}}},
    };
    for (const auto& release : releases) {
        SCOPED_TRACE(release.release);
        shared::ContextScope scope;
        testing_support::TestDatabase made(schemaBefore(release.version));
        made.db().executeScript(QString::fromLatin1(kLiveClaimsOf2014).replace(QLatin1String("{case}"), QLatin1String("I")) +
                                QLatin1String(kPurgedPostingsOf2014) +
                                QLatin1String(release.debitsKept ? kPurgedDebitsOf2014 : ""));
        made.take().reset();
        const std::unique_ptr<db::Connection> upgraded = db::Connection::open(made.folder());
        reportviewer::registerProcedures(upgraded->procedures());
        const db::Recordset paid =
            upgraded->call(QStringLiteral("Medicare..MedicRep_PaymentsOfPeriod"), {"03/01/2014", "03/31/2014", "", ""});
        std::map<QString, int> days;
        qint64 received = 0, bucketed = 0;
        for (int r = 0; r < paid.recordCount(); ++r) {
            const db::Value d = paid.at(r, "DaysToPay");
            const qint64 gross = std::llround(paid.at(r, "Gross").toDouble() * 100);
            received += gross;
            if (!d.isNull() && d.toInt() >= 0) bucketed += gross;
            days[paid.at(r, "IDNum").toText()] = d.isNull() ? -1 : d.toInt();
        }
        EXPECT_EQ(days, release.days);
        EXPECT_EQ(received, 686000);
        EXPECT_EQ(bucketed, received);
    }
}

// A header naming another case than its computation takes the computation's case at the upgrade,
// as the computation window reads it back and an untouched save stores it; a computation stored in
// a spelling the window does not read ("i", " I ", "x") leaves its header as it was, and so does a
// header naming its computation's case in other letters, or naming none.
TEST(UpgradeFromThePreviousRelease, AClaimsHeaderTakesItsComputationsCaseAsASaveWouldStoreIt) {
    const struct {
        const char* header;
        const char* computation;  // nullptr: none stored
        const char* upgraded;
    } cases[] = {
        {"C", "I", "I"},  {"X", "O", "O"},   {"A", "D", "D"},   {"c", "C", "c"},   {" b ", "I", " b "},
        {"A", "O", "A"},  {"", "C", ""},     {"D", nullptr, "D"}, {"C", "i", "C"}, {"C", " I ", "C"},
        {"O", "x", "O"},
    };
    shared::ContextScope scope;
    testing_support::TestDatabase made(schemaBefore(864));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QString id = QString::number(5001 + i);
        made.db().execute(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, CaseType) VALUES (?, 'H', ?)"),
                          {id, cases[i].header});
        made.db().execute(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, CaseType) VALUES (?, ?)"),
                          {id, cases[i].computation ? db::Value(cases[i].computation) : db::Value()});
    }
    made.take().reset();
    const std::unique_ptr<db::Connection> upgraded = db::Connection::open(made.folder());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const QString id = QString::number(5001 + i);
        EXPECT_EQ(upgraded->query(QStringLiteral("SELECT CaseType FROM Medicare.tbMedPatient WHERE IDNum = ?"), {id})
                      .at(0, 0)
                      .toText()
                      .toStdString(),
                  cases[i].upgraded)
            << "header '" << cases[i].header << "', computation '"
            << (cases[i].computation ? cases[i].computation : "(none)") << "'";
    }
}

// Doctors' fees paid under a receipt and stored without their day by the previous release are
// dated once by the upgrade: the day their receipt first paid the hospital (a purged claim's posting
// counts), else, on a receipt that paid only doctors, the cashier's day of the receipt; a payment
// whose receipt is nowhere keeps none. Deleting the receipt's hospital payment afterwards moves no
// doctor's payment out of its day: the doctors' summary of the month lists the same.
TEST(UpgradeFromThePreviousRelease, ADoctorsPaymentStoredWithoutItsDayIsDatedOnceAndStaysOnIt) {
    shared::ContextScope scope;
    testing_support::TestDatabase made(schemaBefore(882));
    made.db().executeScript(R"(
        INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, DcrDate, MemberType, LastName, FirstName) VALUES
            ('1001', 'H0001', '2014-02-10 08:30:00', '2014-02-13 10:00:00', '1', 'DELA CRUZ', 'MARIA'),
            ('1002', 'H0002', '2014-02-16 08:30:00', '2014-02-20 10:00:00', '1', 'SANTOS', 'PEDRO');
        INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid, RoomBoardAmt) VALUES
            ('1001', 'OR100', 1, 500, 0, '2014-03-12', 500),
            ('1002', 'OR100', 1, 300, 0, '2014-03-10', 300);
        INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount) VALUES
            ('OR300', '2014-03-15 09:00:00', 'CP', 'PHIC', 200),
            ('OR100', '2014-03-01 09:00:00', 'CP', 'PHIC', 5000);
        INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, MedicarePF, Payment, OrNumber, DatePaid) VALUES
            ('1001', 'D001', 'P', 150, 150, 'or100 ', NULL),
            ('1002', 'D001', 'P', 200, 200, 'OR300', ''),
            ('1002', 'D002', 'P', 80, 80, 'OR400', NULL),
            ('1002', 'D003', 'P', 60, 60, 'OR999', NULL),
            ('1002', 'D004', 'P', 40, 40, 'OR100', '2014-04-02 00:00:00');
        INSERT INTO Medicare.tbMedPurgedPayment (IDNum, ORNumber, PaymentOrder, DocCode, Amount, DatePaid, Tax,
                                                 PatientName, MemberType, PurgedBy, PurgedOn) VALUES
            ('1009', 'OR400', 1, NULL, 700, '2014-03-05', 0, 'REYES, ANA', '1', 'SUPER1', '2014-06-01 09:00:00'),
            ('1009', 'OR100', NULL, 'D005', 90, NULL, 0, 'REYES, ANA', '1', 'SUPER1', '2014-06-01 09:00:00');
    )");
    made.take().reset();
    const std::unique_ptr<db::Connection> upgraded = db::Connection::open(made.folder());
    db::Connection& c = *upgraded;
    const auto day = [&](const char* sql) {
        return c.query(QLatin1String(sql)).at(0, 0).toText().toStdString();
    };
    EXPECT_EQ(day("SELECT DatePaid FROM Medicare.tbMedDoctors WHERE DocCode = 'D001' AND IDNum = '1001'"),
              "2014-03-10");
    EXPECT_EQ(day("SELECT DatePaid FROM Medicare.tbMedDoctors WHERE DocCode = 'D001' AND IDNum = '1002'"),
              "2014-03-15 09:00:00");
    EXPECT_EQ(day("SELECT DatePaid FROM Medicare.tbMedDoctors WHERE DocCode = 'D002'"), "2014-03-05");
    EXPECT_TRUE(c.query(QStringLiteral("SELECT DatePaid FROM Medicare.tbMedDoctors WHERE DocCode = 'D003'"))
                    .at(0, 0)
                    .isNull());
    EXPECT_EQ(day("SELECT DatePaid FROM Medicare.tbMedDoctors WHERE DocCode = 'D004'"),
              "2014-04-02 00:00:00");
    EXPECT_EQ(day("SELECT DatePaid FROM Medicare.tbMedPurgedPayment WHERE DocCode = 'D005'"), "2014-03-10");

    // The doctors' summary of March, by day, before and after the receipt's earliest hospital
    // payment is deleted.
    const auto march = [&] {
        std::map<QString, qint64> byDay;
        report::ReportEngine engine(c);
        auto r = engine.OpenReport(QDir(QStringLiteral(MEDICARE_REPORTS_DIR))
                                       .filePath(QStringLiteral("PaymentSummaryReportForDoctors.rpt")));
        r->setParameterValue("@STARTDATE", "03/01/2014");
        r->setParameterValue("@ENDDATE", "03/31/2014");
        report::ReportData data(*r);
        for (int i = 0; i < data.rowCount(); ++i)
            byDay[data.field(i, "DatePaid").toString().left(10)] +=
                std::llround(data.field(i, "Payment").toDouble() * 100);
        return byDay;
    };
    const std::map<QString, qint64> before = march();
    qint64 total = 0;
    for (const auto& [d, centavos] : before) total += centavos;
    EXPECT_EQ(total, 15000 + 20000 + 8000 + 9000);
    c.execute(QStringLiteral("DELETE FROM Medicare.tbMedPayment WHERE IDNum = '1002'"));
    EXPECT_EQ(march(), before);
}

}  // namespace

// Both readers of the claims' status give a return's reason only while the claim waits to be
// filed again, as the returned-claims list reads a return: a claim refiled since, received or not,
// shows none.
TEST_F(PurgedPostings, TheStatusOfClaimsGivesAReturnsReasonOnlyWhileTheClaimWaitsToBeRefiled) {
    transmittal::registerTransmittalProcedures(db().procedures());
    const struct {
        const char* state;
        const char* sql;
        bool reasonShown;
    } states[] = {
        {"returned", "TagRefiled = 0, RefiledDate = NULL, PHICRefiledReceived = NULL", true},
        {"refiled", "TagRefiled = 1, RefiledDate = '2014-03-05 09:00:00', PHICRefiledReceived = NULL", false},
        {"refiled and received",
         "TagRefiled = 1, RefiledDate = '2014-03-05 09:00:00', PHICRefiledReceived = '2014-03-08 00:00:00'", false},
        {"refiled before a second return", "TagRefiled = 1, RefiledDate = '2014-02-27 09:00:00'", true},
    };
    db().execute(
        "UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-02-20 10:00:00', "
        "TransmittalNum = 'T1', PHICReceived = '2014-02-25 00:00:00', isTagRTH = 1, "
        "RTHDate = '2014-03-01 00:00:00', RTHRemarks = 'LACKING CF2' WHERE IDNum = '1001'");
    for (const auto& k : states) {
        SCOPED_TRACE(k.state);
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET %1 WHERE IDNum = '1001'").arg(k.sql));
        const QString printed = dump("rptClaimStatus.rpt", {{"@STARTDATE", "02/01/2014"}, {"@ENDDATE", "02/28/2014"}});
        ASSERT_TRUE(printed.contains("1001")) << printed.toStdString();
        EXPECT_EQ(printed.contains("LACKING CF2"), k.reasonShown) << printed.toStdString();
        const db::Recordset listed = db().call("Medic_ClaimStatus", {QDate(2014, 2, 1), QDate(2014, 2, 28)});
        ASSERT_EQ(listed.recordCount(), 1);
        EXPECT_EQ(listed.at(0, "Reason Denied").toText(), k.reasonShown ? "LACKING CF2" : "");
    }
}

// The purging window's list of disapproved claims reads a return as the returned-claims list does:
// an unpaid claim returned and not filed again since is on it; one refiled since waits for the
// insurer and is on no list to be purged.
TEST_F(PurgedPostings, APurgeListsAReturnedUnpaidClaimOnlyWhileItWaitsToBeRefiled) {
    db().executeScript(R"(
        DELETE FROM Medicare.tbMedPayment WHERE IDNum = '1001';
        UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-02-20 10:00:00', TransmittalNum = 'T1',
            PHICReceived = '2014-02-25 00:00:00', isTagRTH = 1, RTHDate = '2014-03-01 00:00:00',
            RTHRemarks = 'LACKING CF2' WHERE IDNum = '1001';
    )");
    const struct {
        const char* state;
        const char* sql;
        reference::PurgeCategory category;
    } states[] = {
        {"returned", "TagRefiled = 0, RefiledDate = NULL, PHICRefiledReceived = NULL",
         reference::PurgeCategory::Disapproved},
        {"refiled", "TagRefiled = 1, RefiledDate = '2014-03-05 09:00:00', PHICRefiledReceived = NULL",
         reference::PurgeCategory::None},
        {"refiled and received",
         "TagRefiled = 1, RefiledDate = '2014-03-05 09:00:00', PHICRefiledReceived = '2014-03-08 00:00:00'",
         reference::PurgeCategory::None},
        {"refiled before a second return", "TagRefiled = 1, RefiledDate = '2014-02-27 09:00:00'",
         reference::PurgeCategory::Disapproved},
    };
    for (const auto& k : states) {
        SCOPED_TRACE(k.state);
        db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET %1 WHERE IDNum = '1001'").arg(k.sql));
        EXPECT_EQ(static_cast<int>(reference::purgeCategory(db(), QStringLiteral("1001"))), static_cast<int>(k.category));
    }
}
