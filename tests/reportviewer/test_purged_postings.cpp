// The reports that list a receipt's postings keep a purged claim's payments: the receipt adds up
// the same after the purge as before, with the purged claim named as it was kept.
#include <QDir>

#include "ReportFixture.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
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

}  // namespace
