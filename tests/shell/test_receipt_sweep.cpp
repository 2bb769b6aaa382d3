// Over the whole demo hospital, at the demo's own site, ZEK and QEL: what the insurer's receipts
// took in reads the same in every register, payment summary and ledger, by receipt and by day,
// and stays the same (the ledger's and monthly summary's debits too, and what the claim registers
// count of a month) after a paid claim is purged and a paid direct filer is deleted.

#include <QDir>
#include <QMap>
#include <QSet>
#include <cmath>

#include "demo/DemoHospital.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"
#include "shared/AdditionalClass.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shell/Startup.h"
#include "shell/store.h"
#include "support/DemoCache.h"
#include "support/OlderSchema.h"
#include "support/SignedIn.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

namespace {

using Figures = QMap<QString, qint64>;

class ReceiptSweep : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        demo::DemoOptions options;  // the default demo, as scripts/demo.sh makes it
        options.site = QString::fromLatin1(GetParam());
        testing_support::buildDemoHospital(database_.db(), options);
        until_ = options.today.addYears(1).toString(QStringLiteral("MM/dd/yyyy"));
        ASSERT_TRUE(testing_support::signInOver(context_.context(), database_.take(), "CLERK1", "clerk1"));
        shell::registerAllProcedures(db());
    }
    db::Connection& db() { return context_.context().db(); }
    static qint64 centavos(const QVariant& v) { return std::llround(v.toDouble() * 100); }
    static qint64 centavos(const db::Value& v) { return std::llround(v.toDouble() * 100); }
    static QString dayOf(const QVariant& v) {
        if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date().toString(Qt::ISODate);
        if (v.typeId() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate);
        return v.toString().left(10);
    }
    db::Recordset call(const char* procedure, const db::Params& args) {
        return db().call(QStringLiteral("Medicare..") + QLatin1String(procedure), args);
    }
    // The rows a report template reads over the whole demo, as its window would fill it.
    template <typename Row>
    void templateRows(const QString& file, const QMap<QString, QString>& parameters, Row row) {
        report::ReportEngine engine(db());
        auto r = engine.OpenReport(QDir(QStringLiteral(MEDICARE_REPORTS_DIR)).filePath(file));
        for (auto it = parameters.begin(); it != parameters.end(); ++it)
            r->setParameterValue(it.key(), it.value());
        report::ReportData data(*r);
        for (int i = 0; i < data.rowCount(); ++i) row(data, i);
    }
    QStringList memberTypes() {
        QStringList types;
        const db::Recordset rs = db().query(QStringLiteral(
            "SELECT DISTINCT MemberType FROM (SELECT MemberType FROM temp.ReceiptPostings UNION "
            "SELECT MemberType FROM temp.DoctorPayments) ORDER BY 1"));
        for (int r = 0; r < rs.recordCount(); ++r) types << rs.at(r, 0).toText();
        return types;
    }

    // Every reader's totals, each named "reader|receipt or day|figure", in centavos.
    Figures read(const QStringList& receipts) {
        Figures f;
        const QString from = QStringLiteral("01/01/2000");
        for (const QString& receipt : receipts)
            f["use|" + receipt] = std::llround(shared::GetORAmountUsed(receipt, {}) * 100);
        for (const QString& type : memberTypes()) {
            const db::Recordset list = call("Medic_ORList", {type, QString()});
            for (int r = 0; r < list.recordCount(); ++r)
                f["orlist|" + list.at(r, 0).toText()] += centavos(list.at(r, 3));
            // The ledger's credits by day, the hospital's and the doctors' apart, and its debits
            // by day: a removed claim whose credits stay keeps its debit.
            const db::Recordset ledger = call("MedicRep_GeneralLedger", {from, until_, type});
            for (int r = 0; r < ledger.recordCount(); ++r) {
                if (const qint64 debit = centavos(ledger.at(r, "Debit")); debit != 0)
                    f["ledgerdebit|" + ledger.at(r, "Day").toText().left(10) + "|" + type] += debit;
                const qint64 credit = centavos(ledger.at(r, "Credit"));
                if (credit == 0) continue;
                const QString kind = ledger.at(r, "Entry").toText().left(2);
                f["ledger|" + ledger.at(r, "Day").toText().left(10) + "|" + kind] += credit;
            }
            const db::Recordset monthly = call("MedicRep_MonthlySummaryOfPeriod", {from, until_, type});
            for (int r = 0; r < monthly.recordCount(); ++r) {
                const QString month = monthly.at(r, "Month").toText() + "|" + type;
                f["monthly|" + month] += centavos(monthly.at(r, "Paid"));
                f["monthlyclaimed|" + month] += centavos(monthly.at(r, "HospitalClaim"));
                f["monthlyclaims|" + month] += monthly.at(r, "Claims").toInt();
            }
            // The claim registers of a month: a closed month keeps its count, what it claimed and
            // what was paid of it, a removed claim among them.
            const db::Recordset receivable = call("MedicRep_ReceivableTotals", {from, until_, type});
            for (int r = 0; r < receivable.recordCount(); ++r)
                for (const char* column : {"Claims", "HospitalClaim", "Paid"})
                    f["receivabletotal|" + receivable.at(r, "Month").toText() + "|" + type + "|" + column] +=
                        centavos(receivable.at(r, column));
            const db::Recordset registers = call("MedicRep_ClaimsRegisterSummary", {from, until_, type});
            for (int r = 0; r < registers.recordCount(); ++r)
                for (const char* column : {"Claims", "Transmitted", "Received", "HospitalClaim", "Payments"})
                    f["claimsregister|" + registers.at(r, "Month").toText() + "|" +
                      registers.at(r, "MemberType").toText() + "|" + column] +=
                        centavos(registers.at(r, column));
        }
        const db::Recordset phic = call("MedicRep_MonthlyPHICReport", {from, until_});
        for (int r = 0; r < phic.recordCount(); ++r)
            for (const char* column :
                 {"Claims", "InPatients", "OutPatients", "HospitalClaim", "Payments", "DoctorsPF"})
                f["monthlyphic|" + phic.at(r, "Month").toText() + "|" + column] =
                    centavos(phic.at(r, column));
        // The register of the period (every member type), by receipt and day.
        const db::Recordset paid = call("MedicRep_PaymentsOfPeriod", {from, until_, QString(), QString()});
        for (int r = 0; r < paid.recordCount(); ++r) {
            const QString key =
                paid.at(r, "ORNumber").toText() + "|" + paid.at(r, "DatePaid").toText().left(10);
            f["register|" + key + "|gross"] += centavos(paid.at(r, "Gross"));
            f["register|" + key + "|net"] += centavos(paid.at(r, "Net"));
            f["register|" + key + "|tax"] += centavos(paid.at(r, "Tax"));
        }
        const db::Recordset apv = call("MedicRep_PaymentsPerAPV", {from, until_});
        for (int r = 0; r < apv.recordCount(); ++r)
            f["apv|" + apv.at(r, "APVNum").toText()] += centavos(apv.at(r, "Amount"));
        // Code 14's payments by month.
        const db::Recordset months = call("MedicRep_DeductionAndPayment", {from, until_});
        for (int r = 0; r < months.recordCount(); ++r) {
            f["code14|" + months.at(r, "Month").toText() + "|paid"] = centavos(months.at(r, "Payments"));
            f["code14|" + months.at(r, "Month").toText() + "|tax"] = centavos(months.at(r, "Tax"));
        }
        const QMap<QString, QString> period{{"@STARTDATE", from}, {"@ENDDATE", until_}};
        // Code 13, by receipt.
        QMap<QString, QString> code13 = period;
        code13["@MEMBERTYPE"] = "0";
        templateRows("PaymentSummary.rpt", code13, [&](report::ReportData& d, int i) {
            const QString receipt = d.field(i, "ORNumber").toString();
            f["code13|" + receipt + "|amount"] += centavos(d.field(i, "Amount"));
            f["code13|" + receipt + "|tax"] += centavos(d.field(i, "Tax"));
        });
        // The payment summary by receipt, the doctors paid under it beside.
        templateRows("ReportPHICPaymentSummary.rpt", period, [&](report::ReportData& d, int i) {
            const QString receipt = d.field(i, "ORNumber").toString();
            f["phic|" + receipt + "|amount"] += centavos(d.field(i, "Amount"));
            f["phic|" + receipt + "|doctors"] += centavos(d.field(i, "Doctors"));
        });
        // Code 68: received by member type, and the doctors' payments by day.
        templateRows("PaymentSummaryReport.rpt", period, [&](report::ReportData& d, int i) {
            const QString type = d.field(i, "MemberType").toString();
            f["code68|" + type + "|hospital"] += centavos(d.field(i, "Hospital"));
            f["code68|" + type + "|tax"] += centavos(d.field(i, "Tax"));
            f["code68|" + type + "|doctors"] += centavos(d.field(i, "Doctors"));
        });
        templateRows("PaymentSummaryReportForDoctors.rpt", period, [&](report::ReportData& d, int i) {
            f["code68doctors|" + dayOf(d.field(i, "DatePaid")) + "|" + d.field(i, "ORNumber").toString()] +=
                centavos(d.field(i, "Payment"));
        });
        templateRows("PaymentSummaryReportForDoctorsAll.rpt", period, [&](report::ReportData& d, int i) {
            f["code68all|" + d.field(i, "Doctor").toString()] += centavos(d.field(i, "Payment"));
        });
        return f;
    }

    // What one reader's figures add up to, by the part of their name after the reader's.
    static QMap<QString, qint64> totals(const Figures& f, const QString& reader, int keyPart,
                                        const QString& figure) {
        QMap<QString, qint64> out;
        for (auto it = f.begin(); it != f.end(); ++it) {
            const QStringList parts = it.key().split('|');
            if (parts.at(0) != reader || (!figure.isEmpty() && parts.last() != figure)) continue;
            out[parts.at(keyPart)] += it.value();
        }
        return out;
    }

    // The readers agree with one another, receipt by receipt and day by day.
    void agree(const Figures& f) {
        // Each receipt: what its postings drew, in the OR list, the register, code 13 and the
        // summary by receipt; its use is that and the doctors paid under it.
        const auto registerNet = totals(f, "register", 1, "net");
        const auto orList = totals(f, "orlist", 1, {});
        const auto code13 = totals(f, "code13", 1, "amount");
        const auto phic = totals(f, "phic", 1, "amount");
        const auto phicDoctors = totals(f, "phic", 1, "doctors");
        EXPECT_EQ(orList, registerNet);
        EXPECT_EQ(code13, registerNet);
        EXPECT_EQ(phic, registerNet);
        for (auto it = registerNet.begin(); it != registerNet.end(); ++it)
            EXPECT_EQ(f.value("use|" + it.key()), it.value() + phicDoctors.value(it.key()))
                << it.key().toStdString();
        // Each day: the register's credit is the ledger's.
        QMap<QString, qint64> registerDays, ledgerDays;
        for (auto it = f.begin(); it != f.end(); ++it) {
            const QStringList parts = it.key().split('|');
            if (parts.at(0) == "register" && parts.last() == "gross") registerDays[parts.at(2)] += it.value();
            if (parts.at(0) == "ledger" && parts.at(2) == "OR") ledgerDays[parts.at(1)] += it.value();
        }
        EXPECT_EQ(registerDays, ledgerDays);
        // Each month: code 14's payments are the register's, what they drew on the receipts beside
        // the tax withheld, at every site.
        QMap<QString, qint64> registerMonths, registerTax;
        for (auto it = f.begin(); it != f.end(); ++it) {
            const QStringList parts = it.key().split('|');
            if (parts.at(0) != "register") continue;
            if (parts.last() == "net") registerMonths[parts.at(2).left(7) + "-01"] += it.value();
            if (parts.last() == "tax") registerTax[parts.at(2).left(7) + "-01"] += it.value();
        }
        QMap<QString, qint64> code14, code14Tax;
        for (const auto& [month, paid] : totals(f, "code14", 1, "paid").asKeyValueRange())
            if (paid != 0) code14[month] = paid;
        for (const auto& [month, tax] : totals(f, "code14", 1, "tax").asKeyValueRange())
            if (tax != 0) code14Tax[month] = tax;
        for (auto it = registerTax.begin(); it != registerTax.end();)
            it = it.value() == 0 ? registerTax.erase(it) : ++it;
        EXPECT_EQ(code14, registerMonths);
        EXPECT_EQ(code14Tax, registerTax);
        // Code 68: what it received is every posting's credit; its doctors are its doctors' list.
        qint64 received = 0, doctors = 0, credits = 0, listed = 0, all = 0;
        for (const qint64 v : totals(f, "code68", 1, "hospital")) received += v;
        for (const qint64 v : totals(f, "code68", 1, "tax")) received += v;
        for (const qint64 v : totals(f, "code68", 1, "doctors")) doctors += v;
        for (const qint64 v : registerDays) credits += v;
        for (const qint64 v : totals(f, "code68doctors", 1, {})) listed += v;
        for (const qint64 v : totals(f, "code68all", 1, {})) all += v;
        EXPECT_EQ(received, credits);
        EXPECT_EQ(doctors, listed);
        EXPECT_EQ(doctors, all);
        // The ledger credits a doctor's payment on the day code 68's doctors' list shows it.
        QMap<QString, qint64> listedDays;
        for (const auto& [key, v] : totals(f, "code68doctors", 1, {}).asKeyValueRange()) listedDays[key] += v;
        for (auto it = f.begin(); it != f.end(); ++it) {
            const QStringList parts = it.key().split('|');
            if (parts.at(0) == "ledger" && parts.at(2) == "PF") {
                EXPECT_LE(it.value(), listedDays.value(parts.at(1))) << parts.at(1).toStdString();
            }
        }
    }

    QString until_;
    testing_support::TestDatabase database_;
    shared::ContextScope context_;
};

// Each figure that changed, named.
QString differences(const Figures& before, const Figures& after) {
    QStringList out;
    QSet<QString> keys;
    for (auto it = before.begin(); it != before.end(); ++it) keys.insert(it.key());
    for (auto it = after.begin(); it != after.end(); ++it) keys.insert(it.key());
    for (const QString& key : keys)
        if (before.value(key) != after.value(key))
            out << QStringLiteral("%1: %2 before, %3 after")
                       .arg(key)
                       .arg(before.value(key))
                       .arg(after.value(key));
    out.sort();
    return out.join('\n');
}

TEST_P(ReceiptSweep, EveryReceiptReadsTheSameInEveryReaderWhateverRemovesAClaim) {
    // A doctor's fee paid with the insurer's receipt but stored without its day by the release
    // before this one, dated as the upgrade dates it.
    const db::Value undated =
        db().query(QStringLiteral("SELECT D.rowid FROM Medicare.tbMedDoctors D WHERE ifnull(D.Payment, 0) > 0 "
                                  "AND substr(D.IDNum, -1) <> 'D' AND EXISTS (SELECT 1 FROM Medicare.tbMedPayment "
                                  "Q WHERE Q.IDNum = D.IDNum) ORDER BY D.IDNum LIMIT 1"))
            .at(0, 0);
    db().execute(
        QStringLiteral(
            "UPDATE Medicare.tbMedDoctors SET DatePaid = NULL, OrNumber = (SELECT Q.ORNumber FROM "
            "Medicare.tbMedPayment Q WHERE Q.IDNum = tbMedDoctors.IDNum ORDER BY Q.DatePaid LIMIT 1) "
            "WHERE rowid = ?"),
        {undated});
    testing_support::runUpgradeStep(db(), QStringLiteral("Billing"), 882);
    // A paid claim whose receipt paid other claims too, its doctors paid where any are (the one
    // stored without its day first), and a paid direct filer.
    const db::Recordset claim = db().query(
        QStringLiteral(
            "SELECT P.IDNum FROM Medicare.tbMedPayment P WHERE substr(P.IDNum, -1) <> 'D' AND EXISTS (SELECT 1 "
            "FROM Medicare.tbMedPayment Q WHERE Q.ORNumber = P.ORNumber AND Q.IDNum <> P.IDNum) ORDER BY "
            "EXISTS (SELECT 1 FROM Medicare.tbMedDoctors D WHERE D.IDNum = P.IDNum AND D.rowid = ?1) DESC, "
            "EXISTS (SELECT 1 FROM Medicare.tbMedDoctors D WHERE D.IDNum = P.IDNum AND ifnull(D.Payment, 0) > 0) "
            "DESC, P.IDNum LIMIT 1"),
        {undated});
    ASSERT_FALSE(claim.isEmpty());
    const QString purged = claim.at(0, 0).toText();
    // A direct filer whose doctor was paid through the doctors' window, under the purged claim's
    // receipt: the receipt loses two claims between its other payments.
    const db::Recordset receipt = db().query(
        QStringLiteral(
            "SELECT ORNumber, substr(min(DatePaid), 1, 10) FROM Medicare.tbMedPayment WHERE IDNum = ? "
            "GROUP BY ORNumber ORDER BY 2 LIMIT 1"),
        {purged});
    ASSERT_FALSE(receipt.isEmpty());
    const db::Recordset direct =
        db().query(QStringLiteral("SELECT D.IDNum, D.DocCode FROM Medicare.tbMedDoctors D JOIN "
                                  "Medicare.tbMedPatient H ON H.IDNum = D.IDNum "
                                  "WHERE substr(D.IDNum, -1) = 'D' ORDER BY D.IDNum, D.rowid LIMIT 1"));
    ASSERT_FALSE(direct.isEmpty()) << "the demo files for direct filers";
    const QString directFiler = direct.at(0, 0).toText();
    ASSERT_TRUE(shared::AdditionalClass().SavePaymentDoctor(directFiler, receipt.at(0, 0).toText(),
                                                            direct.at(0, 1).toText(), 1000,
                                                            receipt.at(0, 1).toText(), 100, 900, "CLERK1"));

    QStringList receipts;
    const db::Recordset ors = db().query(QStringLiteral(
        "SELECT DISTINCT trim(ORNumber) FROM (SELECT ORNumber FROM Medicare.tbMedPayment UNION SELECT "
        "OrNumber "
        "FROM Medicare.tbMedDoctors WHERE ifnull(Payment, 0) <> 0) WHERE trim(ifnull(ORNumber, '')) <> '' "
        "ORDER BY 1"));
    for (int r = 0; r < ors.recordCount(); ++r) receipts << ors.at(r, 0).toText();
    ASSERT_GT(receipts.size(), 10);

    const Figures before = read(receipts);
    ASSERT_GT(totals(before, "code68doctors", 1, {}).size(), 1);
    ASSERT_GT(totals(before, "ledger", 1, {}).size(), 10);
    {
        SCOPED_TRACE("before");
        agree(before);
    }
    db().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET ForPurging = '1' WHERE IDNum = ?"),
                 {purged});
    ASSERT_TRUE(shared::AdditionalClass().PurgeData(purged)) << purged.toStdString();
    {
        shell::store::deleteDirectFiling(directFiler);
        ASSERT_EQ(db().query(QStringLiteral("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                             {directFiler})
                      .at(0, 0)
                      .toInt(),
                  0);
        // Nothing of the deleted claim is left to be counted as a live posting.
        EXPECT_EQ(db().query(QStringLiteral("SELECT count(*) FROM Medicare.tbMedPayment WHERE IDNum = ?"),
                             {directFiler})
                      .at(0, 0)
                      .toInt(),
                  0);
    }
    const Figures after = read(receipts);
    {
        SCOPED_TRACE("after removing " + purged.toStdString() + " and " + directFiler.toStdString());
        agree(after);
        EXPECT_EQ(differences(before, after).toStdString(), std::string());
    }
}

INSTANTIATE_TEST_SUITE_P(Sites, ReceiptSweep, ::testing::Values("", "ZEK", "QEL"),
                         [](const ::testing::TestParamInfo<const char*>& site) {
                             return *site.param ? std::string(site.param) : std::string("DemoSite");
                         });

}  // namespace
