// The demo's insurer payments are what the payment windows store: each posted once, on or after its
// claim's discharge and its receipt's day, every receipt booked on or after the discharge of the
// claims it pays, and the payment log holds only the posts and the corrections the demo means (a
// withholding tax entered, a payment moved to its own receipt) and the refunds it shows, the action
// log naming the same, at every site the demo is made for.

#include <QTemporaryDir>
#include <map>
#include <memory>

#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include <gtest/gtest.h>

namespace {

const char* const kSites[] = {"DEMO", "ZEK",  "QEL",   "GWA",    "ZURB", "ZQ",  "KELV",
                              "YUB",  "JALP", "DORQA", "QUELAX", "YEV",  "VOQT"};

// The demos a site's tests read: as scripts/demo.sh makes them, and a small one.
enum class Size { Default, Small };

// A claim's discharge: its own, else its stay's.
QString discharge(const char* alias) {
    return QStringLiteral(
               "(SELECT coalesce(M.DcrDate, A.DcrDate, O.DcrDate) FROM (SELECT 1) LEFT JOIN "
               "Medicare.tbMedPatient M ON M.IDNum = %1.IDNum LEFT JOIN Patient_Data.tbPatient A ON "
               "A.IDNum = %1.IDNum LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = %1.IDNum)")
        .arg(QLatin1String(alias));
}

// The day the cashier booked a receipt, wherever the site keeps it.
QString booked(const char* alias, const char* column) {
    return QStringLiteral(
               "(SELECT min(B.TransDate) FROM (SELECT TransDate FROM Billing.tbCashORMaster WHERE "
               "trim(RefNum) = trim(%1.%2) UNION ALL SELECT TransDate FROM Billing.tbCashLumpSum WHERE "
               "trim(RefNum) = trim(%1.%2) UNION ALL SELECT TransDate FROM Billing.tbBillOPDailyOut "
               "WHERE trim(RefNum) = trim(%1.%2)) B)")
        .arg(QLatin1String(alias), QLatin1String(column));
}

class DemoPaymentDays : public testing::TestWithParam<const char*> {
  protected:
    // One demo of each size per site, made by the maker as scripts/demo.sh makes it, kept for the
    // site's tests.
    db::Connection& c(Size size = Size::Default) {
        const QString site = QString::fromLatin1(GetParam());
        auto& made = hospitals()[{site, size}];
        if (!made.connection) {
            made.dir = std::make_unique<QTemporaryDir>();
            demo::DemoOptions options;
            options.site = site == QLatin1String("DEMO") ? QString() : site;
            if (size == Size::Small) options.admissions = 60;
            demo::makeDemoHospital(made.dir->path(), options);
            made.connection = db::Connection::open(made.dir->path());
        }
        return *made.connection;
    }
    QStringList rows(const QString& sql, Size size = Size::Default) {
        const db::Recordset rs = c(size).query(sql);
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList row;
            for (int k = 0; k < rs.columnCount(); ++k) row << rs.at(r, k).toText();
            out << row.join(QStringLiteral(" | "));
        }
        return out;
    }
    qlonglong scalar(const char* sql, Size size = Size::Default) {
        return c(size).query(QString::fromLatin1(sql)).at(0, 0).toInt64();
    }

    // Every payment, the hospital's and the doctors', on or after its claim's discharge and its
    // receipt's day; every receipt booked on or after the discharge of each claim it pays.
    void daysInOrder(Size size) {
        ASSERT_GT(scalar("SELECT count(*) FROM Medicare.tbMedPayment", size), 0);
        const QStringList early = rows(
            QStringLiteral(
                "SELECT 'hospital', P.IDNum, P.ORNumber, P.DatePaid, %1, %2 FROM Medicare.tbMedPayment P "
                "WHERE date(P.DatePaid) < date(%1) OR date(P.DatePaid) < date(%2) "
                "UNION ALL SELECT 'doctor ' || D.DocCode, D.IDNum, D.OrNumber, D.DatePaid, %3, %4 FROM "
                "Medicare.tbMedDoctors D WHERE ifnull(D.Payment, 0) <> 0 AND D.DatePaid IS NOT NULL "
                "AND (date(D.DatePaid) < date(%3) OR date(D.DatePaid) < date(%4))")
                .arg(discharge("P"), booked("P", "ORNumber"), discharge("D"), booked("D", "OrNumber")),
            size);
        EXPECT_TRUE(early.isEmpty()) << "paid before the discharge or the receipt's day:\n"
                                     << early.mid(0, 8).join('\n').toStdString();
        const QStringList receipts = rows(
            QStringLiteral(
                "SELECT P.ORNumber, P.IDNum, %1, %2 FROM Medicare.tbMedPayment P WHERE date(%1) < date(%2) "
                "UNION ALL SELECT D.OrNumber, D.IDNum, %3, %4 FROM Medicare.tbMedDoctors D WHERE "
                "ifnull(D.Payment, 0) <> 0 AND date(%3) < date(%4)")
                .arg(booked("P", "ORNumber"), discharge("P"), booked("D", "OrNumber"), discharge("D")),
            size);
        EXPECT_TRUE(receipts.isEmpty()) << "receipt booked before the discharge of a claim it pays:\n"
                                        << receipts.mid(0, 8).join('\n').toStdString();
    }

    // The action log names the corrections the payment log holds, one approval for each edit, and
    // logs each posting on its payment's day.
    void actionLogAsThePaymentLog(Size size) {
        EXPECT_EQ(
            scalar("SELECT count(*) FROM Medicare.tbMedPaymentAudit WHERE Action = 'edit'", size),
            scalar(
                "SELECT count(*) FROM Medicare.tbMedLogs WHERE Action LIKE 'Approved the correction of OR %'",
                size));
        EXPECT_EQ(rows(QStringLiteral("SELECT U.IDNum, U.ORNumber FROM Medicare.tbMedPaymentAudit U WHERE "
                                      "U.Action = 'edit' AND "
                                      "NOT EXISTS (SELECT 1 FROM Medicare.tbMedLogs L WHERE L.Action = "
                                      "'Approved the correction "
                                      "of OR ' || U.ORNumber || ' (edit)')"),
                       size),
                  QStringList());
        EXPECT_EQ(
            scalar("SELECT count(*) FROM Medicare.tbMedLogs WHERE Action LIKE 'Posted payment OR %'", size),
            scalar("SELECT count(*) FROM Medicare.tbMedPayment WHERE DatePaid IS NOT NULL", size));
        EXPECT_EQ(
            rows(QStringLiteral(
                     "SELECT L.Action, L.LogDate, P.DatePaid FROM Medicare.tbMedLogs L JOIN "
                     "Medicare.tbMedPayment "
                     "P ON L.Action = 'Posted payment OR ' || P.ORNumber || ' of claim ' || P.IDNum WHERE "
                     "date(L.LogDate) <> date(P.DatePaid)"),
                 size),
            QStringList());
    }

  private:
    struct Made {
        std::unique_ptr<QTemporaryDir> dir;
        std::unique_ptr<db::Connection> connection;
    };
    static std::map<std::pair<QString, Size>, Made>& hospitals() {
        static std::map<std::pair<QString, Size>, Made> kept;
        return kept;
    }
};

// The maker makes the demo at the site as scripts/demo.sh makes it, a small one, and one of
// another seed: none is stopped by a payment the store refuses.
TEST_P(DemoPaymentDays, TheDemoIsMadeWithItsDefaultsASmallOneAndAnotherSeed) {
    EXPECT_NO_THROW(c(Size::Default));
    EXPECT_NO_THROW(c(Size::Small));
    QTemporaryDir dir;
    demo::DemoOptions options;
    options.site = QString::fromLatin1(GetParam()) == QLatin1String("DEMO") ? QString()
                                                                            : QString::fromLatin1(GetParam());
    options.seed = 7;
    EXPECT_NO_THROW(demo::makeDemoHospital(dir.path(), options));
}

TEST_P(DemoPaymentDays, NoPaymentBeforeItsClaimsDischargeOrItsReceiptNoReceiptBeforeItsClaims) {
    {
        SCOPED_TRACE("default");
        daysInOrder(Size::Default);
    }
    {
        SCOPED_TRACE("60 admissions");
        daysInOrder(Size::Small);
    }
}

TEST_P(DemoPaymentDays, TheActionLogNamesThePostsAndCorrectionsThePaymentLogHolds) {
    {
        SCOPED_TRACE("default");
        actionLogAsThePaymentLog(Size::Default);
    }
    {
        SCOPED_TRACE("60 admissions");
        actionLogAsThePaymentLog(Size::Small);
    }
}

// Every payment was posted once, as it stands unless a correction followed; the log holds nothing
// else but those corrections, each keeping what the claim was paid: a tax entered out of the
// amount first posted, or the payment moved whole from the receipt it was first posted under; and
// each refund the demo shows, saved once, as it stands on its claim.
TEST_P(DemoPaymentDays, ThePaymentLogListsOnlyThePostsAndTheCorrectionsTheDemoMeans) {
    const bool zek = QString::fromLatin1(GetParam()) == QLatin1String("ZEK");
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT Action FROM Medicare.tbMedPaymentAudit WHERE Action NOT IN "
                                  "('post', 'edit', 'refund')")),
              QStringList());
    EXPECT_GT(scalar("SELECT count(*) FROM Medicare.tbMedPatient WHERE isRefunded = 1"), 0);
    EXPECT_EQ(rows(QStringLiteral(R"(
        SELECT 'not logged', H.IDNum FROM Medicare.tbMedPatient H WHERE H.isRefunded = 1
           AND (SELECT count(*) FROM Medicare.tbMedPaymentAudit U WHERE U.Action = 'refund' AND U.IDNum = H.IDNum) <> 1
        UNION ALL
        SELECT 'not as stored', U.IDNum FROM Medicare.tbMedPaymentAudit U LEFT JOIN Medicare.tbMedPatient H
            ON H.IDNum = U.IDNum
         WHERE U.Action = 'refund' AND (ifnull(H.isRefunded, 0) <> 1 OR abs(U.AmountAfter - H.TotalRefunded) >= 0.005
               OR date(U.ActionTime) <> date(H.RefundDate)))")),
              QStringList());
    EXPECT_EQ(scalar("SELECT count(*) FROM Medicare.tbMedPaymentAudit WHERE Action = 'post'"),
              scalar("SELECT count(*) FROM Medicare.tbMedPayment"));
    const qlonglong edits = scalar("SELECT count(*) FROM Medicare.tbMedPaymentAudit WHERE Action = 'edit'");
    // Both kinds at every site: a tax entered and a payment moved from another receipt.
    EXPECT_GT(
        scalar("SELECT count(*) FROM Medicare.tbMedPaymentAudit WHERE Action = 'edit' AND TaxBefore = 0 "
               "AND TaxAfter > 0"),
        0);
    EXPECT_GT(
        scalar("SELECT count(*) FROM Medicare.tbMedPaymentAudit WHERE Action = 'edit' AND Detail NOT LIKE "
               "'from OR ' || ORNumber || ',%'"),
        0);
    EXPECT_LT(edits, scalar("SELECT count(*) FROM Medicare.tbMedPayment") / 4);
    // At most one correction of a payment, and it lands on a stored payment as it stands.
    EXPECT_EQ(rows(QStringLiteral(R"(
        SELECT IDNum, ORNumber, PaymentOrder FROM Medicare.tbMedPaymentAudit WHERE Action = 'edit'
         GROUP BY IDNum, upper(ORNumber), PaymentOrder HAVING count(*) > 1
        UNION ALL
        SELECT U.IDNum, U.ORNumber, U.PaymentOrder FROM Medicare.tbMedPaymentAudit U
         WHERE U.Action = 'edit' AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPayment P WHERE P.IDNum = U.IDNum
               AND upper(P.ORNumber) = upper(U.ORNumber) AND P.PaymentOrder = U.PaymentOrder
               AND abs(P.Amount - U.AmountAfter) < 0.005 AND abs(ifnull(P.Tax, 0) - U.TaxAfter) < 0.005))")),
              QStringList());
    // A tax entered keeps the payment's whole (at ZEK its amount holds the tax); a receipt
    // corrected keeps amount and tax.
    EXPECT_EQ(rows(QStringLiteral(R"(
        SELECT IDNum, ORNumber, AmountBefore, TaxBefore, AmountAfter, TaxAfter FROM Medicare.tbMedPaymentAudit
         WHERE Action = 'edit' AND NOT (
               (TaxBefore = 0 AND TaxAfter > 0 AND abs(AmountBefore - AmountAfter - %1 * TaxAfter) < 0.005)
            OR (abs(AmountBefore - AmountAfter) < 0.005 AND abs(TaxBefore - TaxAfter) < 0.005
                AND Detail LIKE 'from OR %' AND Detail NOT LIKE 'from OR ' || ORNumber || ',%')))")
                       .arg(zek ? 0 : 1)),
              QStringList());
}

INSTANTIATE_TEST_SUITE_P(Sites, DemoPaymentDays, ::testing::ValuesIn(kSites),
                         [](const testing::TestParamInfo<const char*>& row) {
                             return std::string(row.param);
                         });

}  // namespace
