// The reports that list a receipt's postings keep a purged claim's payments: the receipt adds up
// the same after the purge as before, with the purged claim named as it was kept.
#include <QDir>

#include "ReportFixture.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"

namespace {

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

// The payment summaries read the receipts' postings as the registers do: a purged claim's
// payments and its doctor's payment stay counted on their day, and a doctor's payment stored
// without its day counts on the day its receipt first paid the hospital.
TEST_F(PurgedPostings, ThePaymentSummariesAddUpTheSameAfterAPurge) {
    db().execute(
        "UPDATE Medicare.tbMedDoctors SET Payment = 1000, OrNumber = 'OR100', DatePaid = NULL WHERE DocCode "
        "= "
        "'D001'");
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
        {"summary doctors", 100000}, {"code14 payments", 140000}, {"code14 tax", 1800}};
    EXPECT_EQ(before, expected);
    purge();
    EXPECT_EQ(read(), expected);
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
            "UPDATE Medicare.tbMedPatient SET isRefunded = 1, TotalRefunded = ?, DoctorRefunded = ? WHERE IDNum = '1001'",
            {c.hospital, c.doctors});
        const QMap<QString, QString> receipt{{"@ORNUMBER", "OR100"}, {"@MEMBERTYPE", "1"}};
        EXPECT_EQ(rows("RefundablePerOR.rpt", receipt, "IDNum", "Refundable").value("1001"), 20000);
        EXPECT_EQ(rows("RefundablePerOR.rpt", receipt, "IDNum", "Refunded").value("1001"), c.refunded);
    }
}

}  // namespace
