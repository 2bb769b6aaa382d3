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
#include "reports/summary/procedures_summary.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/ClaimDates.h"
#include "shared/procedures.h"
#include "support/DemoCache.h"
#include "support/OlderSchema.h"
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
        testing_support::buildDemoHospital(database_.db(), options);
        until_ = options.today.addYears(1).toString(QStringLiteral("MM/dd/yyyy"));
        ASSERT_TRUE(testing_support::signInOver(context_.context(), database_.take(), "CLERK1", "clerk1"));
        db::Connection& c = db();
        shared::registerProcedures(c.procedures());
        reportviewer::registerProcedures(c.procedures());
        payments::registerPaymentProcedures(c.procedures());
        reports::registerWorkTableProcedures(c.procedures());
        reports::registerSummaryProcedures(c.procedures());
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
    void deductionsOfCodeThreeAreTheBillsInsurerLines();
    void statusListsCallUnpaidWhatTheNewFormatCallsUnpaid();
    void anInsurerPatientNotYetClaimedCountsAsTheInsurers();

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
    // A doctor's fee payment the previous release stored without its day, on an official receipt
    // the hospital was paid on, dated as the upgrade dates it: the paid figure counts it, so the
    // ledger credits it on that receipt's day.
    db().execute(
        QStringLiteral(
            "UPDATE Medicare.tbMedDoctors SET DatePaid = NULL, OrNumber = (SELECT Q.ORNumber FROM "
            "Medicare.tbMedPayment Q WHERE Q.IDNum = tbMedDoctors.IDNum ORDER BY Q.DatePaid LIMIT 1) "
            "WHERE rowid = (SELECT D.rowid FROM Medicare.tbMedDoctors D JOIN Medicare.tbMedPatient H ON "
            "H.IDNum = D.IDNum WHERE ifnull(D.Payment, 0) > 0 AND %1 AND EXISTS (SELECT 1 FROM "
            "Medicare.tbMedPayment Q WHERE Q.IDNum = D.IDNum) ORDER BY D.IDNum LIMIT 1)")
            .arg(db::claimHoldsDoctorsFeesSql(QStringLiteral("H"))),
        {});
    ASSERT_EQ(
        db().query(QStringLiteral("SELECT count(*) FROM Medicare.tbMedDoctors WHERE DatePaid IS NULL AND "
                                  "ifnull(Payment, 0) > 0"))
            .at(0, 0)
            .toInt64(),
        1);
    testing_support::runUpgradeStep(db(), QStringLiteral("Billing"), 882);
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
              db().query(QStringLiteral("SELECT ifnull(sum(CashCentavos), 0) FROM temp.PaymentFigures"))
                  .at(0, 0)
                  .toInt64());
}

// Report code 3 deducts of each claim the insurer lines on the hospital's bill: nothing for a
// claim the member files nor for a direct filer's, whose claims are on no bill of the hospital's.
void ReportFigures::deductionsOfCodeThreeAreTheBillsInsurerLines() {
    // The report lists computed claims, and no window computes a direct filer; a folder of an
    // older release may hold a direct filer's computation all the same: the demo's direct filers
    // are given one for this report alone, which deducts nothing for them.
    db::Transaction olderRelease(db());
    db().execute(QStringLiteral(
        "INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, PackageID, UserID, "
        "ComputedDate) SELECT P.IDNum, 1200, 850.5, 300, 0, 1, 'CLERK1', P.DcrDate FROM Medicare.tbMedPatient P "
        "JOIN Medicare.tbMedClaim M ON M.IDNum = P.IDNum WHERE substr(P.IDNum, -1) = 'D' AND NOT EXISTS "
        "(SELECT 1 FROM Medicare.tbMedActual A WHERE A.IDNum = P.IDNum)"));
    const db::Recordset rows = call("MedicRep_DeductionsAndPayments", {from_, until_});
    int directFilers = 0, members = 0;
    QStringList differ;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString id = rows.at(r, "IDNum").toText().trimmed();
        const Figures f = claims_.value(id);
        directFilers += f.directFiler;
        members += f.memberFiles;
        if (centavos(rows.at(r, "Deduction")) != f.billed)
            differ << QStringLiteral("%1 deducts %2, its bill %3")
                          .arg(id)
                          .arg(centavos(rows.at(r, "Deduction")))
                          .arg(f.billed);
    }
    EXPECT_GT(directFilers, 0);
    EXPECT_GT(members, 0);
    EXPECT_TRUE(differ.isEmpty()) << differ.join('\n').toStdString();
}

// Every list that sorts claims by payment status calls unpaid the claims the unpaid list of the
// new format holds (among the transmitted ones), and a claim that owes nothing and was paid
// nothing (the member files it) is on no list of unpaid or waiting claims, nor under any status.
void ReportFigures::statusListsCallUnpaidWhatTheNewFormatCallsUnpaid() {
    const auto ids = [](const db::Recordset& rows, const char* status = nullptr) {
        QSet<QString> out;
        for (int r = 0; r < rows.recordCount(); ++r)
            if (!status || rows.at(r, "Status").toText() == QLatin1String(status))
                out.insert(rows.at(r, "IDNum").toText().trimmed());
        return out;
    };
    const QSet<QString> newFormat = ids(call("MedicRep_UnpaidClaimsNew", {from_, until_}));
    const QSet<QString> balances =
        ids(call("MedicRep_ClaimBalances", {from_, until_, QStringLiteral("0"), QStringLiteral("NUFO")}));
    const QSet<QString> balancesUnpaid = ids(
        call("MedicRep_ClaimBalances", {from_, until_, QStringLiteral("0"), QStringLiteral("NUFO")}), "N");
    call("MedicRep_GetUnPaidAll", {from_, until_, QStringLiteral("1"), QStringLiteral("CLERK1")});
    const QSet<QString> workTable = ids(db().query(
        QStringLiteral("SELECT IDNum, Status FROM Medicare.tbMedRepPaymentStatus WHERE UserID = 'CLERK1'")));
    const QSet<QString> waiting = ids(call("MedicRep_ClaimsWithoutPayments", {}));
    const QSet<QString> inProgress =
        ids(call("MedicRep_ClaimsInProgress", {from_, until_, QStringLiteral("0")}));

    // The transmitted claims of a list that have a discharge (the unpaid list of the new format
    // is of a discharge period).
    const auto transmitted = [this](const QSet<QString>& listed) {
        QSet<QString> out;
        for (const QString& id : listed)
            if (claims_.value(id).transmitted && claims_.value(id).dated) out.insert(id);
        return out;
    };
    // The claims one list holds and the other does not, each named.
    const auto apart = [](const QSet<QString>& listed, const QSet<QString>& want) {
        QStringList out;
        for (const QString& id : listed - want) out << id + QStringLiteral(" listed");
        for (const QString& id : want - listed) out << id + QStringLiteral(" not listed");
        out.sort();
        return out.join(u' ').toStdString();
    };
    EXPECT_FALSE(newFormat.isEmpty());
    EXPECT_EQ(apart(transmitted(balancesUnpaid), newFormat), "") << "claim balances";
    EXPECT_EQ(apart(transmitted(workTable), newFormat), "") << "unpaid claims work table";
    EXPECT_EQ(apart(transmitted(waiting), newFormat), "") << "claims without payments";

    int owingNothing = 0;
    for (auto it = claims_.begin(); it != claims_.end(); ++it) {
        const Figures& f = it.value();
        if (!f.computed || !f.dated || f.amount != 0 || f.paid != 0) continue;
        ++owingNothing;
        const QString& id = it.key();
        EXPECT_FALSE(balances.contains(id) || workTable.contains(id) || waiting.contains(id) ||
                     inProgress.contains(id) || newFormat.contains(id))
            << id.toStdString();
    }
    EXPECT_GT(owingNothing, 0);
}

// The monthly summary of activities counts among the insurer's patients a discharge not yet
// claimed (1000379: admitted under an insurer membership, his number on file), and among the
// others once his file holds no number.
void ReportFigures::anInsurerPatientNotYetClaimedCountsAsTheInsurers() {
    const QString id = QStringLiteral("1000379");
    const db::Recordset stay = db().query(
        QStringLiteral(
            "SELECT p.DcrDate, p.HospNum, EXISTS (SELECT 1 FROM Medicare.tbMedPatient H WHERE H.IDNum = "
            "p.IDNum) FROM Patient_Data.tbPatient p WHERE p.IDNum = ?"),
        {id});
    ASSERT_EQ(stay.recordCount(), 1);
    ASSERT_FALSE(stay.at(0, 2).toBool()) << "1000379 has a claim on file";
    const QString month =
        db::parseDate(stay.at(0, 0).toText().left(10)).toString(QStringLiteral("MM/dd/yyyy"));
    ASSERT_FALSE(month.isEmpty());
    const auto section = [&](const char* number) {
        return call("MedicRep_MonthlySummaryActivity", {month, QString::fromLatin1(number)}).at(0, 0).toInt();
    };
    const int insurers = section("1"), others = section("3");
    db().execute(QStringLiteral("UPDATE Patient_Data.tbMaster SET SSSGSIS = NULL WHERE HospNum = ?"),
                 {stay.at(0, 1).toText()});
    EXPECT_EQ(section("1"), insurers - 1);
    EXPECT_EQ(section("3"), others + 1);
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
    {
        SCOPED_TRACE("deductions and payments, code 3");
        deductionsOfCodeThreeAreTheBillsInsurerLines();
    }
    {
        SCOPED_TRACE("payment status lists");
        statusListsCallUnpaidWhatTheNewFormatCallsUnpaid();
    }
    {
        SCOPED_TRACE("monthly summary of activities");
        anInsurerPatientNotYetClaimedCountsAsTheInsurers();
    }
}

INSTANTIATE_TEST_SUITE_P(Sites, ReportFigures, ::testing::Values("", "ZEK"),
                         [](const ::testing::TestParamInfo<const char*>& site) {
                             return *site.param ? std::string(site.param) : std::string("DemoSite");
                         });
