// The demo's insurer payments are what the payment windows store: each posted once, on or after its
// claim's discharge, and the payment log holds only the posts and the corrections the demo means
// (a withholding tax entered, a payment moved to its own receipt), at every site the demo is made
// for.

#include <map>
#include <QTemporaryDir>
#include <memory>

#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include <gtest/gtest.h>

namespace {

class DemoPaymentDays : public testing::TestWithParam<const char*> {
  protected:
    // One demo per site, made by the maker as scripts/demo.sh makes it, kept for the site's tests.
    db::Connection& c() {
        const QString site = QString::fromLatin1(GetParam());
        auto& made = hospitals()[site];
        if (!made.connection) {
            made.dir = std::make_unique<QTemporaryDir>();
            demo::DemoOptions options;
            options.site = site == QLatin1String("DEMO") ? QString() : site;
            demo::makeDemoHospital(made.dir->path(), options);
            made.connection = db::Connection::open(made.dir->path());
        }
        return *made.connection;
    }
    QStringList rows(const QString& sql) {
        const db::Recordset rs = c().query(sql);
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList row;
            for (int k = 0; k < rs.columnCount(); ++k) row << rs.at(r, k).toText();
            out << row.join(QStringLiteral(" | "));
        }
        return out;
    }
    qlonglong scalar(const char* sql) { return c().query(QString::fromLatin1(sql)).at(0, 0).toInt64(); }

  private:
    struct Made {
        std::unique_ptr<QTemporaryDir> dir;
        std::unique_ptr<db::Connection> connection;
    };
    static std::map<QString, Made>& hospitals() {
        static std::map<QString, Made> kept;
        return kept;
    }
};

TEST_P(DemoPaymentDays, NoPaymentIsDatedBeforeItsClaimsDischarge) {
    ASSERT_GT(scalar("SELECT count(*) FROM Medicare.tbMedPayment"), 0);
    const QStringList early = rows(QStringLiteral(R"(
        SELECT P.IDNum, P.ORNumber, P.DatePaid, coalesce(M.DcrDate, A.DcrDate, O.DcrDate)
          FROM Medicare.tbMedPayment P LEFT JOIN Medicare.tbMedPatient M ON M.IDNum = P.IDNum
          LEFT JOIN Patient_Data.tbPatient A ON A.IDNum = P.IDNum
          LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = P.IDNum
         WHERE date(P.DatePaid) < date(coalesce(M.DcrDate, A.DcrDate, O.DcrDate)))"));
    EXPECT_TRUE(early.isEmpty()) << early.join('\n').toStdString();
}

// Every payment was posted once, as it stands unless a correction followed; the log holds nothing
// else but those corrections, each keeping what the claim was paid: a tax entered out of the
// amount first posted, or the payment moved whole from the receipt it was first posted under.
TEST_P(DemoPaymentDays, ThePaymentLogListsOnlyThePostsAndTheCorrectionsTheDemoMeans) {
    const bool zek = QString::fromLatin1(GetParam()) == QLatin1String("ZEK");
    EXPECT_EQ(rows(QStringLiteral("SELECT DISTINCT Action FROM Medicare.tbMedPaymentAudit WHERE Action NOT IN ('post', 'edit')")),
              QStringList());
    EXPECT_EQ(scalar("SELECT count(*) FROM Medicare.tbMedPaymentAudit WHERE Action = 'post'"),
              scalar("SELECT count(*) FROM Medicare.tbMedPayment"));
    const qlonglong edits = scalar("SELECT count(*) FROM Medicare.tbMedPaymentAudit WHERE Action = 'edit'");
    // Both kinds at every site: a tax entered and a payment moved from another receipt.
    EXPECT_GT(scalar("SELECT count(*) FROM Medicare.tbMedPaymentAudit WHERE Action = 'edit' AND TaxBefore = 0 "
                     "AND TaxAfter > 0"),
              0);
    EXPECT_GT(scalar("SELECT count(*) FROM Medicare.tbMedPaymentAudit WHERE Action = 'edit' AND Detail NOT LIKE "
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

INSTANTIATE_TEST_SUITE_P(Sites, DemoPaymentDays, ::testing::Values("DEMO", "ZEK", "QEL", "GWA"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
