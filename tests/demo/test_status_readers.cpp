// Every paid case-rate claim of the default demo hospital, and of the same demo at site ZEK, reads
// one payment status wherever a clerk meets it: the payment list and the reason window of the
// claim, the batch list of each receipt that paid it, the paid-claim lists, the refundable lists,
// the payment-status lists, the deductions and payment list and the purge's categories. Each of these readers
// is one row of a table; a further reader is one more row.

#include <QDate>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <vector>

#include "demo/DemoHospital.h"
#include "payments/frmPaymentList.h"
#include "payments/frmReason.h"
#include "payments/payment_store.h"
#include "payments/procedures.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "reference/PurgeCategories.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/HospitalSettings.h"
#include "shared/procedures.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

namespace {

// What a reader says of a claim. A list that shows only the over-paid claims says of a claim it
// leaves out only that it is not over-paid; a window with no status chosen says nothing.
enum class Read { Under, Full, Over, NotOver, Nothing };

const char* word(Read r) {
    switch (r) {
        case Read::Under:
            return "Under Paid";
        case Read::Full:
            return "Fully Paid";
        case Read::Over:
            return "Over Paid";
        case Read::NotOver:
            return "not Over Paid";
        case Read::Nothing:
            break;
    }
    return "no status";
}

bool agree(Read a, Read b) {
    if (a == Read::Nothing || b == Read::Nothing) return false;
    if (a == b) return true;
    if (a == Read::NotOver) return b != Read::Over;
    if (b == Read::NotOver) return a != Read::Over;
    return false;
}

Read byBalance(double balance) {
    return balance > 0.004 ? Read::Under : balance < -0.004 ? Read::Over : Read::Full;
}

Read byWord(const QString& status) {
    if (status.startsWith(QLatin1String("Under"))) return Read::Under;
    if (status.startsWith(QLatin1String("Over"))) return Read::Over;
    return Read::Full;
}

// A demo hospital opened as the program opens it, its billing clerk signed in.
class StatusDemo {
  public:
    explicit StatusDemo(const QString& site) {
        demo::DemoOptions options;  // the default demo, as scripts/demo.sh makes it
        options.site = site;
        demo::makeDemoHospital(dir_.path(), options);
        ok_ = testing_support::signInOver(scope_.context(), db::Connection::open(dir_.path()),
                                          QStringLiteral("CLERK1"), QStringLiteral("clerk1"));
        db::Connection& c = db();
        shared::registerProcedures(c.procedures());
        payments::registerPaymentProcedures(c.procedures());
        reportviewer::registerProcedures(c.procedures());
        shared::LoadHospitalOptions();
        shared::LoadHospitalInfo();  // the site code, as start-up reads it
        today = options.today;
    }
    bool signedIn() const { return ok_; }
    db::Connection& db() { return scope_.context().db(); }
    QDate today;

  private:
    QTemporaryDir dir_;
    shared::ContextScope scope_;
    bool ok_ = false;
};

// Every period argument takes in the whole demo.
const QString kFrom = QStringLiteral("01/01/2000");
QString until(const StatusDemo& d) { return d.today.addYears(1).toString(QStringLiteral("MM/dd/yyyy")); }

// Every reading a reader gives: a claim a list shows twice (paid under two receipts) is read twice.
using Verdicts = std::vector<std::pair<QString, Read>>;
struct Reader {
    const char* name;
    std::function<Verdicts(StatusDemo&, const QStringList& claims)> read;
};

Read optionsRead(const QRadioButton* under, const QRadioButton* full, const QRadioButton* over) {
    return under->isChecked()  ? Read::Under
           : over->isChecked() ? Read::Over
           : full->isChecked() ? Read::Full
                               : Read::Nothing;
}

const Reader kReaders[] = {
    {"payment list",
     [](StatusDemo&, const QStringList& claims) {
         Verdicts out;
         payments::frmPaymentList& w = payments::frmPaymentList::instance();
         for (const QString& id : claims) {
             w.setIdNum(id);
             w.show();  // the window reads the claim as it opens
             out.emplace_back(id, optionsRead(w.optUnder, w.optFull, w.optOver));
             w.hide();
         }
         return out;
     }},
    {"reason window",
     [](StatusDemo&, const QStringList& claims) {
         Verdicts out;
         payments::followup::frmReason& w = payments::followup::frmReason::instance();
         for (const QString& id : claims) {
             w.setIdNum(id);
             w.show();
             out.emplace_back(id, optionsRead(w.optUnderPaid, w.optFullyPaid, w.optOverPaid));
             w.hide();
         }
         return out;
     }},
    {"batch list of each receipt",
     [](StatusDemo& d, const QStringList& claims) {
         Verdicts out;
         const db::Recordset days = d.db().query(QStringLiteral(
             "SELECT DISTINCT ORNumber, strftime('%m/%d/%Y', DatePaid) FROM Medicare.tbMedPayment"));
         for (int r = 0; r < days.recordCount(); ++r) {
             const db::Recordset rows = d.db().call(QStringLiteral("Medicare..Medic_LoadListORPayment"),
                                                    {days.at(r, 0).toText(), days.at(r, 1).toText()});
             for (int k = 0; k < rows.recordCount(); ++k) {
                 const QString id = rows.at(k, "Adm #").toText();
                 if (!claims.contains(id)) continue;
                 out.emplace_back(id, byWord(rows.at(k, "Status").toText()));
             }
         }
         return out;
     }},
    {"paid-claim lists",
     [](StatusDemo& d, const QStringList& claims) {
         Verdicts out;
         const std::pair<const char*, Read> lists[] = {{"MedicRep_GetPaymentUnderPaid", Read::Under},
                                                       {"MedicRep_GetPaymentFullyPaid", Read::Full},
                                                       {"MedicRep_GetPaymentOverPaid", Read::Over}};
         const QDate from = QDate(2000, 1, 1), to = d.today.addYears(1);
         for (const auto& [list, read] : lists)
             for (const char* patients : {"1", "4"}) {
                 // Every member type at once.
                 const db::Recordset rows =
                     payments::store::paidList(QLatin1String(list) + QStringLiteral("All"), from, to,
                                               QString(), QLatin1String(patients), QStringLiteral("CLERK1"));
                 for (int k = 0; k < rows.recordCount(); ++k) {
                     const QString id = rows.at(k, "IDnum").toText();
                     if (claims.contains(id)) out.emplace_back(id, read);
                 }
             }
         return out;
     }},
    {"refundable lists",
     [](StatusDemo& d, const QStringList& claims) {
         Verdicts out;
         const db::Recordset rows = d.db().call(
             QStringLiteral("Medicare..MedicRep_FinancialRefunds"),
             {QStringLiteral("2000-01-01"), d.today.addYears(1).toString(Qt::ISODate), QString()});
         QStringList listed;
         for (int k = 0; k < rows.recordCount(); ++k) listed << rows.at(k, "IDNum").toText();
         for (const QString& id : claims)
             out.emplace_back(id, listed.contains(id) ? Read::Over : Read::NotOver);
         return out;
     }},
    {"payment-status lists",
     [](StatusDemo& d, const QStringList& claims) {
         Verdicts out;
         const db::Recordset rows =
             d.db().call(QStringLiteral("Medicare..MedicRep_ClaimBalances"),
                         {kFrom, until(d), QStringLiteral("0"), QStringLiteral("NUFO")});
         for (int k = 0; k < rows.recordCount(); ++k) {
             const QString id = rows.at(k, "IDNum").toText();
             if (!claims.contains(id)) continue;
             const QString s = rows.at(k, "Status").toText();
             out.emplace_back(id, s == QLatin1String("O")   ? Read::Over
                                  : s == QLatin1String("F") ? Read::Full
                                                            : Read::Under);
         }
         return out;
     }},
    {"deductions and payment list (report code 3)",
     [](StatusDemo& d, const QStringList& claims) {
         Verdicts out;
         const db::Recordset rows =
             d.db().call(QStringLiteral("Medicare..MedicRep_DeductionsAndPayments"), {kFrom, until(d)});
         for (int k = 0; k < rows.recordCount(); ++k) {
             const QString id = rows.at(k, "IDNum").toText();
             if (claims.contains(id)) out.emplace_back(id, byBalance(rows.at(k, "Balance").toDouble()));
         }
         return out;
     }},
    {"purge categories",
     [](StatusDemo& d, const QStringList& claims) {
         using reference::PurgeCategory;
         Verdicts out;
         const db::Recordset rows = d.db().query(reference::purgeCategoriesSql());
         for (int k = 0; k < rows.recordCount(); ++k) {
             const QString id = rows.at(k, "IDNum").toText();
             if (!claims.contains(id)) continue;
             const auto category = static_cast<PurgeCategory>(rows.at(k, "Category").toInt());
             out.emplace_back(id, category == PurgeCategory::FullyPaid    ? Read::Full
                                  : category == PurgeCategory::Refundable ? Read::Over
                                  : category == PurgeCategory::UnderPaid  ? Read::Under
                                                                          : Read::Nothing);
         }
         return out;
     }},
};

class StatusReaders : public testing::TestWithParam<const char*> {};

TEST_P(StatusReaders, EveryPaidCaseRateClaimReadsOneStatusEverywhere) {
    StatusDemo demo{QString::fromLatin1(GetParam())};
    ASSERT_TRUE(demo.signedIn());
    db::Connection& c = demo.db();
    // The paid case-rate claims and what their one amount says of each.
    const db::Recordset paid = c.query(
        QStringLiteral(
            "SELECT H.IDNum, %1 AS Amount, %2 AS Paid FROM Medicare.tbMedPatient H WHERE %3 AND "
            "EXISTS (SELECT 1 FROM Medicare.tbMedPayment P WHERE P.IDNum = H.IDNum) ORDER BY H.IDNum")
            .arg(db::claimAmountCentavosSql(QStringLiteral("H")),
                 db::claimPaidCentavosSql(QStringLiteral("H")), db::caseRateClaimSql(QStringLiteral("H"))));
    QStringList claims;
    std::map<QString, Read> expected;
    for (int r = 0; r < paid.recordCount(); ++r) {
        const QString id = paid.at(r, 0).toText();
        claims << id;
        expected[id] = byBalance((paid.at(r, 1).toDouble() - paid.at(r, 2).toDouble()) / 100.0);
    }
    ASSERT_GT(claims.size(), 50);
    // The demo has paid case-rate claims of every status, and ones whose hospital share alone is
    // paid in full while their doctors' case-rate fees are still owed.
    for (Read r : {Read::Under, Read::Full, Read::Over})
        EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [r](const auto& e) {
            return e.second == r;
        })) << word(r);
    EXPECT_GT(c.query(QStringLiteral("SELECT count(*) FROM Medicare.tbMedPatient H WHERE %1 AND %2 = "
                                     "%3 AND %4 > %5")
                          .arg(db::caseRateClaimSql(QStringLiteral("H")),
                               db::hospitalClaimCentavosSql(QStringLiteral("H")),
                               db::paidCentavosSql(QStringLiteral("H")),
                               db::claimAmountCentavosSql(QStringLiteral("H")),
                               db::claimPaidCentavosSql(QStringLiteral("H"))))
                  .at(0, 0)
                  .toInt(),
              0);

    ASSERT_EQ(shared::app().settings.SiteCode, QLatin1String(*GetParam() ? GetParam() : "DEMO"));
    // No reader asks the clerk anything: a question or an error shown fails the test.
    testing_support::ScriptedResponder quiet;
    for (const Reader& reader : kReaders) {
        SCOPED_TRACE(reader.name);
        const Verdicts said = reader.read(demo, claims);
        QStringList differ;
        QSet<QString> judged;
        for (const auto& [id, read] : said) {
            judged << id;
            const Read should = expected.at(id);
            if (!agree(read, should))
                differ << QStringLiteral("%1 reads %2, its one amount says %3")
                              .arg(id, QLatin1String(word(read)), QLatin1String(word(should)));
        }
        EXPECT_TRUE(differ.isEmpty()) << differ.join('\n').toStdString();
        // Each reader judges most of the claims (a list keeps those of its own period and kind).
        EXPECT_GT(judged.size(), claims.size() / 2) << judged.size() << " of " << claims.size();
    }
}

INSTANTIATE_TEST_SUITE_P(DemoSites, StatusReaders, testing::Values("", "ZEK"),
                         [](const testing::TestParamInfo<const char*>& p) {
                             return std::string(*p.param ? p.param : "Default");
                         });

}  // namespace
