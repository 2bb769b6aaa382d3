// Every report that owes, pays or deducts, recomputed claim by claim over the whole demo hospital,
// at the demo's own site and at ZEK: the unpaid claims of the new format, the general ledger, the
// monthly summary, the daily deductions and the month's deductions and payments each read a claim
// by its one amount, its one paid figure and its bill's insurer lines, to the centavo.

#include <QDate>
#include <QHash>
#include <QSet>
#include <cmath>
#include <functional>

#include "demo/DemoHospital.h"
#include "payments/procedures.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "reports/dialogs/procedures_work_tables.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/ClaimDates.h"
#include "shared/procedures.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

namespace {

// What the one rule says of a claim, in whole centavos.
struct Figures {
    qint64 amount = 0, paid = 0, billed = 0;
    bool directFiler = false;
    bool computed = false, memberFiles = false, transmitted = false, dated = false, holdsDoctors = false;
    QString memberType;
};

class ReportFigures : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        demo::DemoOptions options;  // the default demo, as scripts/demo.sh makes it
        options.site = QString::fromLatin1(GetParam());
        demo::buildDemoHospital(database_.db(), options);
        until_ = options.today.addYears(1).toString(QStringLiteral("MM/dd/yyyy"));
        ASSERT_TRUE(testing_support::signInOver(context_.context(), database_.take(), "CLERK1", "clerk1"));
        db::Connection& c = db();
        shared::registerProcedures(c.procedures());
        reportviewer::registerProcedures(c.procedures());
        payments::registerPaymentProcedures(c.procedures());
        reports::registerWorkTableProcedures(c.procedures());
        const db::Recordset rs = c.query(
            QStringLiteral(
                "SELECT H.IDNum, %1, %2, (SELECT ifnull(sum(CAST(round(B.Amount * 100) AS INTEGER)), 0) FROM "
                "(SELECT IDNum, Amount FROM Billing.tbBillDailyBill WHERE RevenueID = 'SS' UNION ALL SELECT "
                "IDNum, Amount FROM Billing.tbBillOPDailyOut WHERE RevenueID = 'SS') B WHERE B.IDNum = "
                "H.IDNum), "
                "EXISTS (SELECT 1 FROM Medicare.tbMedActual A WHERE A.IDNum = H.IDNum), "
                "EXISTS (SELECT 1 FROM Medicare.tbMedActual A WHERE A.IDNum = H.IDNum AND "
                "upper(trim(ifnull(A.isPTB, 'Y'))) = 'N'), H.TransDate IS NOT NULL, %3 IS NOT NULL, %4, "
                "trim(ifnull(H.MemberType, '1')) FROM Medicare.tbMedPatient H")
                .arg(db::claimAmountCentavosSql(QStringLiteral("H")),
                     db::claimPaidCentavosSql(QStringLiteral("H")),
                     db::claimDischargeSql(QStringLiteral("H")),
                     db::claimHoldsDoctorsFeesSql(QStringLiteral("H"))));
        for (int r = 0; r < rs.recordCount(); ++r) {
            Figures& f = claims_[rs.at(r, 0).toText().trimmed()];
            f.amount = rs.at(r, 1).toInt64();
            f.paid = rs.at(r, 2).toInt64();
            f.billed = rs.at(r, 3).toInt64();
            f.computed = rs.at(r, 4).toBool();
            f.memberFiles = rs.at(r, 5).toBool();
            f.transmitted = rs.at(r, 6).toBool();
            f.dated = rs.at(r, 7).toBool();
            f.holdsDoctors = rs.at(r, 8).toBool();
            f.memberType = rs.at(r, 9).toText();
            f.directFiler = rs.at(r, 0).toText().trimmed().endsWith(u'D');
        }
    }
    db::Connection& db() { return context_.context().db(); }
    db::Recordset call(const char* procedure, const db::Params& args) {
        return db().call(QStringLiteral("Medicare..") + QLatin1String(procedure), args);
    }
    static qint64 centavos(const db::Value& v) { return std::llround(v.toDouble() * 100); }
    // The claims a rule keeps, each with the figure it names.
    QHash<QString, qint64> expected(const std::function<bool(const Figures&)>& keep,
                                    qint64 Figures::*figure) const {
        QHash<QString, qint64> out;
        for (auto it = claims_.begin(); it != claims_.end(); ++it)
            if (keep(it.value())) out.insert(it.key(), it.value().*figure);
        return out;
    }

    void demoHoldsTheClaimsThatTellTheReportsApart();
    void unpaidClaimsOfTheNewFormatAreTheClaimsPaidNothing();
    void theLedgerAndTheMonthlySummaryCreditWhatTheyDebit();
    void deductionsAreTheBillsInsurerLinesOfTheHospitalsClaims();

    // The claims a report lists with their figures against those the rule keeps, each claim that
    // differs named.
    static void expectSame(const QHash<QString, qint64>& listed, const QHash<QString, qint64>& want) {
        QStringList differ;
        for (auto it = listed.begin(); it != listed.end(); ++it)
            if (!want.contains(it.key()) || want.value(it.key()) != it.value())
                differ << QStringLiteral("%1 listed %2, by the rule %3")
                              .arg(it.key())
                              .arg(it.value())
                              .arg(want.contains(it.key()) ? QString::number(want.value(it.key())) : "none");
        for (auto it = want.begin(); it != want.end(); ++it)
            if (!listed.contains(it.key()))
                differ << QStringLiteral("%1 not listed, by the rule %2").arg(it.key()).arg(it.value());
        EXPECT_TRUE(differ.isEmpty()) << differ.join('\n').toStdString();
    }

    const QString from_ = QStringLiteral("01/01/2000");
    QString until_;
    QHash<QString, Figures> claims_;

  private:
    testing_support::TestDatabase database_;
    shared::ContextScope context_;
};

// The demo holds the claims that show the faults: case-rate claims the hospital files whose
// doctors were paid, and computed claims the member files.
void ReportFigures::demoHoldsTheClaimsThatTellTheReportsApart() {
    int doctorsPaid = 0, members = 0;
    for (const Figures& f : claims_) {
        doctorsPaid += f.holdsDoctors && f.paid > 0;
        members += f.computed && f.memberFiles;
    }
    EXPECT_GT(doctorsPaid, 0);
    EXPECT_GT(members, 0);
}

// The unpaid claims of the new format: the transmitted computed claims that owe an amount and of
// which nothing is paid, each claiming its one amount; none the member files, none whose
// doctors' fees were paid.
void ReportFigures::unpaidClaimsOfTheNewFormatAreTheClaimsPaidNothing() {
    const db::Recordset rows = call("MedicRep_UnpaidClaimsNew", {from_, until_});
    QHash<QString, qint64> listed;
    for (int r = 0; r < rows.recordCount(); ++r)
        listed.insert(rows.at(r, "IDNum").toText().trimmed(), centavos(rows.at(r, "Claimed")));
    const auto want = expected(
        [](const Figures& f) {
            return f.computed && f.transmitted && f.dated && f.paid == 0 && f.amount > 0;
        },
        &Figures::amount);
    EXPECT_FALSE(want.isEmpty());
    expectSame(listed, want);
}

// The general ledger debits each claim of the member type with its one amount and credits it with
// what its one paid figure counts: the insurer's payments and, where its amount holds its
// doctors' fees, their payments. The monthly summary sums the same figures.
void ReportFigures::theLedgerAndTheMonthlySummaryCreditWhatTheyDebit() {
    QSet<QString> types;
    for (const Figures& f : claims_) types.insert(f.memberType);
    for (const QString& type : types) {
        SCOPED_TRACE(type.toStdString());
        QHash<QString, qint64> debit, credit;
        const db::Recordset ledger = call("MedicRep_GeneralLedger", {from_, until_, type});
        for (int r = 0; r < ledger.recordCount(); ++r) {
            const QString entry = ledger.at(r, "Entry").toText();
            if (entry.startsWith(QLatin1String("Claim ")))
                debit[entry.mid(6).trimmed()] += centavos(ledger.at(r, "Debit"));
            else
                credit[ledger.at(r, "Reference").toText().mid(6).trimmed()] +=
                    centavos(ledger.at(r, "Credit"));
        }
        qint64 claimed = 0, paid = 0;
        for (auto it = claims_.begin(); it != claims_.end(); ++it) {
            const Figures& f = it.value();
            if (f.memberType != type) continue;
            paid += f.paid;
            EXPECT_EQ(credit.value(it.key()), f.paid) << it.key().toStdString();
            if (!f.dated) continue;
            claimed += f.amount;
            EXPECT_EQ(debit.value(it.key()), f.amount) << it.key().toStdString();
        }
        const db::Recordset months = call("MedicRep_MonthlySummaryOfPeriod", {from_, until_, type});
        qint64 monthsClaimed = 0, monthsPaid = 0;
        for (int r = 0; r < months.recordCount(); ++r) {
            monthsClaimed += centavos(months.at(r, "HospitalClaim"));
            monthsPaid += centavos(months.at(r, "Paid"));
        }
        EXPECT_EQ(monthsClaimed, claimed);
        EXPECT_EQ(monthsPaid, paid);
    }
}

// The daily deductions list each computed claim the hospital files with its bill's insurer lines,
// and no claim the member files nor a direct filer's; the month's deductions sum the same lines, and its
// payments the insurer's own.
void ReportFigures::deductionsAreTheBillsInsurerLinesOfTheHospitalsClaims() {
    call("MedicRep_DailyMedicareActual", {from_, until_, QStringLiteral("CLERK1")});
    const db::Recordset rows = db().query(QStringLiteral(
        "SELECT IDNum, Deduction FROM Medicare.tbMedRepDailyMedicare WHERE UserID = 'CLERK1'"));
    QHash<QString, qint64> listed;
    for (int r = 0; r < rows.recordCount(); ++r)
        listed.insert(rows.at(r, 0).toText().trimmed(), centavos(rows.at(r, 1)));
    const auto want =
        expected([](const Figures& f) { return f.computed && f.dated && !f.memberFiles && !f.directFiler; },
                 &Figures::billed);
    EXPECT_FALSE(want.isEmpty());
    expectSame(listed, want);

    const db::Recordset months = call("MedicRep_DeductionAndPayment", {from_, until_});
    qint64 deducted = 0, received = 0;
    for (int r = 0; r < months.recordCount(); ++r) {
        deducted += centavos(months.at(r, "Deductions"));
        received += centavos(months.at(r, "Payments"));
    }
    qint64 billed = 0;
    for (const qint64 b : want) billed += b;
    EXPECT_EQ(deducted, billed);
    EXPECT_EQ(received,
              db().query(QStringLiteral("SELECT ifnull(sum(CreditCentavos), 0) FROM temp.PaymentFigures"))
                  .at(0, 0)
                  .toInt64());
}

}  // namespace

// One demo hospital a site, walked by every report (each check below says what it holds).
TEST_P(ReportFigures, EveryReportThatOwesPaysOrDeductsReadsAClaimByTheOneRule) {
    {
        SCOPED_TRACE("the demo's claims");
        demoHoldsTheClaimsThatTellTheReportsApart();
    }
    {
        SCOPED_TRACE("unpaid claims, new format");
        unpaidClaimsOfTheNewFormatAreTheClaimsPaidNothing();
    }
    {
        SCOPED_TRACE("general ledger and monthly summary");
        theLedgerAndTheMonthlySummaryCreditWhatTheyDebit();
    }
    {
        SCOPED_TRACE("deductions");
        deductionsAreTheBillsInsurerLinesOfTheHospitalsClaims();
    }
}

INSTANTIATE_TEST_SUITE_P(Sites, ReportFigures, ::testing::Values("", "ZEK"),
                         [](const ::testing::TestParamInfo<const char*>& site) {
                             return *site.param ? std::string(site.param) : std::string("DemoSite");
                         });
