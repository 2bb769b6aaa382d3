#include <QTemporaryDir>

#include "demo/DemoHospital.h"
#include "payments/payment_store.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/hospital/PasswordScrambler.h"
#include "platform/hospital/UserSession.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/DoctorLookups.h"
#include "shared/Format.h"
#include "shared/clsNewRates.h"
#include "shared/procedures.h"
#include <gtest/gtest.h>

namespace {

// A demo hospital opened as the program opens it, with the shared procedures registered.
class DemoOpened {
  public:
    explicit DemoOpened(int admissions, const QString& site = {}) {
        demo::DemoOptions options;
        options.admissions = admissions;
        options.site = site;
        options.today = QDate(2014, 3, 5);
        demo::makeDemoHospital(dir_.path(), options);
        const QString folder = dir_.path();
        scope_.context().session = std::make_unique<hospital::UserSession>(
            [folder] {
                auto c = db::Connection::open(folder);
                shared::registerProcedures(c->procedures());
                return c;
            },
            [](const QString& plain) {
                return hospital::EncryptDecrypt("E", hospital::ScramblerKey, plain);
            });
        scope_.context().session->openDatabase();
    }
    shared::AppContext& context() { return scope_.context(); }
    db::Connection& db() { return scope_.context().db(); }

  private:
    QTemporaryDir dir_;
    shared::ContextScope scope_;
};

}  // namespace

TEST(DemoBilling, ReceiptsAndPaymentsAnswerTheLookUps) {
    DemoOpened demo(400);
    auto& c = demo.db();
    demo.context().settings.AccountNum = "PHIC";

    // Every insurer receipt is found, and what was posted under it never exceeds its amount.
    const auto receipts =
        c.query("SELECT RefNum, Amount FROM Billing.tbCashORMaster WHERE RevenueID = 'CP' ORDER BY rowid");
    ASSERT_GT(receipts.recordCount(), 5);
    for (int r = 0; r < receipts.recordCount(); ++r) {
        QString number = receipts.at(r, 0).toText();
        ASSERT_TRUE(shared::FindORAmount(number)) << number.toStdString();
        EXPECT_EQ(shared::parseAmount(demo.context().state.ORAmountText), receipts.at(r, 1).toDouble());
        const double left = receipts.at(r, 1).toDouble() - shared::GetORAmountUsed(number, "");
        EXPECT_GE(left, -0.005) << number.toStdString();
    }

    // A paid claim's total is its payments with their tax, and equals its split.
    const auto paid = c.query(
        "SELECT IDNum, sum(RoomBoardAmt + DrugAmt + OthersAmt + ORAmt) FROM Medicare.tbMedPayment "
        "GROUP BY IDNum HAVING count(*) = 1 ORDER BY IDNum LIMIT 1");
    ASSERT_EQ(paid.recordCount(), 1);
    EXPECT_NEAR(shared::GetTotalPayments(paid.at(0, 0).toText()), paid.at(0, 1).toDouble(), 0.005);

    // Lump sums are there for the sites that bank them together.
    demo.context().settings.SiteCode = "YEV";
    QString lump = c.query("SELECT RefNum FROM Billing.tbCashLumpSum LIMIT 1").at(0, 0).toText();
    EXPECT_TRUE(shared::FindORAmount(lump));

    // The accounts admissions are charged to are company accounts.
    const auto account =
        c.query("SELECT AccountNum FROM Patient_Data.tbPatient WHERE AccountNum IS NOT NULL LIMIT 1");
    ASSERT_EQ(account.recordCount(), 1);
    EXPECT_TRUE(shared::IsCompanyAccount(account.at(0, 0).toText()));
    // HMO patients have HMO shares.
    const auto hmo =
        c.query("SELECT IDNum FROM Billing.tbBillHMOChargesDetailed WHERE RevenueID = 'PH' LIMIT 1");
    ASSERT_EQ(hmo.recordCount(), 1);
    EXPECT_GT(shared::GetHMOAmount(hmo.at(0, 0).toText(), "2"), 0);
}

TEST(DemoBilling, DoctorAndBenefitRatesAnswerForEveryDoctorAndAdmission) {
    DemoOpened demo(200);
    auto& c = demo.db();

    // Every doctor's claim group has rates for every case type.
    const auto doctors = c.query("SELECT DoctorID FROM Build_File.tbcoDoctor");
    for (int d = 0; d < doctors.recordCount(); ++d)
        for (const char* caseType : {"O", "I", "C", "D"})
            EXPECT_TRUE(
                shared::LoadDoctorRates(shared::GetDoctorClaimGroup(doctors.at(d, 0).toText()), caseType));
    EXPECT_GT(demo.context().state.MaxDailyVisit, 0);

    // Every admission from 5 April 2009 has benefit rates in force on its admission day, with
    // operating-room bands; the earlier ones have their member type's rates.
    EXPECT_EQ(
        c.query(
             "SELECT count(*) FROM Patient_Data.tbPatient P JOIN Medicare.tbMedPatient M ON M.IDNum = "
             "P.IDNum "
             "WHERE P.AdmDate < '2009-04-05' AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedMemberTypeRates R "
             "WHERE R.MemberType = CAST(M.MemberType AS INTEGER))")
            .at(0, 0)
            .toInt(),
        0);
    const auto admissions =
        c.query("SELECT AdmDate, MedicareType FROM Patient_Data.tbPatient WHERE AdmDate >= '2009-04-05'");
    auto& rates = shared::clsNewRates::instance();
    for (int a = 0; a < admissions.recordCount(); ++a) {
        const QString applied =
            shared::GetRatesAppliedDate(shared::formatDate(admissions.at(a, 0).toDateTime(), "MM/DD/YYYY"));
        ASSERT_FALSE(applied.isEmpty());
        QString type = admissions.at(a, 1).toText();
        ASSERT_TRUE(rates.LoadNewRates("O", type, applied));
        EXPECT_GT(rates.RoomandBoardRates(), 0);
        EXPECT_GT(rates.ORRates(4), 0);
    }
    // RUV 45 reads the band of the stay's applied date: the newest for today, the oldest for a
    // stay before the first raise.
    const auto appliedDates = c.query(
        "SELECT min(AppliedDate), max(AppliedDate) FROM Medicare.tbMedNewORRates WHERE AppliedDate > '2010'");
    const QString oldest = shared::formatDate(appliedDates.at(0, 0).toDateTime(), "MM/DD/YYYY");
    const QString newest = shared::formatDate(appliedDates.at(0, 1).toDateTime(), "MM/DD/YYYY");
    EXPECT_EQ(shared::GetNewORRateByRUV("45", "1", newest), "3600");
    EXPECT_EQ(shared::GetNewORRateByRUV("45", "1", oldest), "2400");
    EXPECT_FALSE(shared::GetORRateByRUV("250", "4").isEmpty());
}

// At every site the receipts the OR picker shows are found when the clerk picks or types them,
// for the amount shown, and the open receipt has room for a payment: no site's clerk meets "OR
// Number does not exists!" on the demo's own receipts.
TEST(DemoBilling, EverySitesReceiptsAnswerItsOwnLookUp) {
    for (const char* site :
         {"", "ZURB", "GWA", "QUELAX", "YEV", "DORQA", "QEL", "KELV", "ZQ", "ZEK", "NOSUCH"}) {
        SCOPED_TRACE(site);
        DemoOpened demo(60, QLatin1String(site));
        demo.context().settings.SiteCode =
            QLatin1String(site).isEmpty() ? QStringLiteral("DEMO") : QLatin1String(site);
        const auto shown = payments::store::cashierReceipts(QDate(2010, 1, 1), QDate(2014, 3, 5));
        ASSERT_GT(shown.recordCount(), 0);
        double room = 0;
        for (int r = 0; r < shown.recordCount(); ++r) {
            QString number = shown.at(r, 0).toText();
            ASSERT_TRUE(shared::FindORAmount(number)) << number.toStdString();
            EXPECT_EQ(number, shown.at(r, 0).toText().trimmed());  // nothing had to be added to it
            const double amount = shared::parseAmount(demo.context().state.ORAmountText);
            // A receipt booked under two accounts shows each part; the cashier's amount is the whole.
            EXPECT_GE(amount + 0.005, shown.at(r, 2).toDouble()) << number.toStdString();
            const double left = amount - shared::GetORAmountUsed(number, "");
            EXPECT_GE(left, -0.005) << number.toStdString();
            room = std::max(room, left);
        }
        EXPECT_GT(room, 1000);
        // Every receipt posted under, the doctors' included, is one the cashier booked, as a clerk
        // can post only under such; and every posting's split adds up to what it credits, as the
        // payment entry stores it, but for a payment typed over a part of its split, as the batch
        // entry stores one (some split, none of it below zero, less than the payment): the demo
        // keeps one such, for the unallocated payments list.
        const auto receipts = demo.db().query(
            "SELECT R FROM (SELECT trim(ORNumber) AS R FROM Medicare.tbMedPayment UNION SELECT trim(ORNumber) "
            "FROM Medicare.tbMedPurgedPayment UNION SELECT trim(OrNumber) FROM Medicare.tbMedDoctors WHERE "
            "ifnull(Payment, 0) <> 0) WHERE ifnull(R, '') <> ''");
        ASSERT_GT(receipts.recordCount(), 0);
        QStringList unbooked;
        for (int r = 0; r < receipts.recordCount(); ++r) {
            QString number = receipts.at(r, 0).toText();
            if (!shared::FindORAmount(number) || number != receipts.at(r, 0).toText())
                unbooked << receipts.at(r, 0).toText();
        }
        EXPECT_TRUE(unbooked.isEmpty()) << unbooked.join(' ').toStdString();
        const auto unsplit = demo.db().query(
            QStringLiteral("SELECT IDNum || ' ' || ORNumber, Split > 0 AND Split < Credit AND ifnull(RoomBoardAmt, "
                           "0) >= 0 AND ifnull(DrugAmt, 0) >= 0 AND ifnull(OthersAmt, 0) >= 0 AND ifnull(ORAmt, 0) "
                           ">= 0 FROM (SELECT P.*, %1 AS Credit, CAST(round((ifnull(RoomBoardAmt, 0) + "
                           "ifnull(DrugAmt, 0) + ifnull(OthersAmt, 0) + ifnull(ORAmt, 0)) * 100) AS INTEGER) AS "
                           "Split FROM Medicare.tbMedPayment P) WHERE Credit <> Split")
                .arg(db::paymentCreditCentavosSql(QStringLiteral("P"))));
        QStringList split, typedOver;
        for (int r = 0; r < unsplit.recordCount(); ++r)
            (unsplit.at(r, 1).toInt() == 1 ? typedOver : split) << unsplit.at(r, 0).toText();
        EXPECT_TRUE(split.isEmpty()) << split.join(", ").toStdString();
        EXPECT_FALSE(typedOver.isEmpty());
        // A paid claim's total is what its split says, whichever way the site posts the tax.
        const auto paid = demo.db().query(
            "SELECT IDNum, sum(RoomBoardAmt + DrugAmt + OthersAmt + ORAmt) FROM Medicare.tbMedPayment "
            "WHERE ifnull(Tax, 0) > 0 GROUP BY IDNum HAVING count(*) = 1 ORDER BY IDNum LIMIT 1");
        ASSERT_EQ(paid.recordCount(), 1);
        EXPECT_NEAR(shared::GetTotalPayments(paid.at(0, 0).toText()), paid.at(0, 1).toDouble(), 0.005);
    }
}
