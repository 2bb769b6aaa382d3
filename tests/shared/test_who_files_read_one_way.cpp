// Who files a claim, as Form II's "Hosp Claim" and Part V's heading print it, against the reading
// the ledger, the payment-status lists and the possible charges use: a direct filer's claim is the
// hospital's whatever its computation says, and the question stays open only for a hospital
// patient's claim not yet computed.
#include "platform/db/ClaimPeople.h"
#include "shared/ClaimLookups.h"
#include "support/PaymentColumns.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

QStringList ownWay;

int watchStatements(unsigned type, void*, void* statement, void*) {
    if (type != SQLITE_TRACE_STMT) return 0;
    if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement))) {
        const QString text = QString::fromUtf8(sql);
        if (testing_support::readsWhoFilesOwnWay(text)) ownWay << text.simplified();
    }
    return 0;
}

}  // namespace

TEST(WhoFilesReadOneWay, TheHospitalClaimAnswerReadsEveryClaimAsTheLedgerDoes) {
    testing_support::SignedIn s;
    auto& c = s.db();
    // Direct filers computed "No" (as a folder of the previous release or the demo holds them),
    // "Yes" and not at all; the hospital's patients' claims "No" in any case, "Yes", blank, null,
    // and one not yet computed.
    c.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('9000001D', NULL), "
                       "('9000002D', NULL), ('9000003D', NULL), ('1001', 'H2'), ('1002', 'H3'), "
                       "('1003', 'H4'), ('1004', 'H5'), ('1005', 'H6'), ('1006', 'H7')"));
    c.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, UserID, isPTB) VALUES "
                       "('9000001D', 'CLERK1', 'N'), ('9000002D', 'CLERK1', 'Y'), ('1001', 'CLERK1', 'N'), "
                       "('1002', 'CLERK1', ' n '), ('1003', 'CLERK1', 'Y'), ('1004', 'CLERK1', ''), "
                       "('1005', 'CLERK1', NULL)"));
    const struct {
        const char* id;
        const char* answer;  // "" open: Form II asks
    } cases[] = {{"9000001D", "Y"}, {"9000002D", "Y"}, {"9000003D", "Y"}, {"1001", "N"}, {"1002", "N"},
                 {"1003", "Y"},     {"1004", "Y"},     {"1005", "Y"},     {"1006", ""},  {"9999999D", ""}};
    auto& state = s.context().state;
    sqlite3_trace_v2(c.handle(), SQLITE_TRACE_STMT, watchStatements, nullptr);
    for (const auto& k : cases) {
        const QString id = QString::fromLatin1(k.id);
        SCOPED_TRACE(k.id);
        ownWay.clear();
        state.isHospitalClaim = QStringLiteral("before");
        EXPECT_EQ(shared::HospitalClaimAnswer(id), QLatin1String(k.answer));
        const bool open = shared::LoadHospitalClaimFlag(id);
        EXPECT_EQ(open, *k.answer == '\0');
        // An open question leaves the answer of the print before.
        EXPECT_EQ(state.isHospitalClaim, open ? QStringLiteral("before") : QString::fromLatin1(k.answer));
        EXPECT_TRUE(ownWay.isEmpty())
            << "read its own way: " << ownWay.join(QStringLiteral("; ")).toStdString();
        // Every settled answer is the ledger's.
        const db::Recordset ledger =
            c.query(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient H WHERE H.IDNum = ?")
                        .arg(db::hospitalCollectsClaimSql(QStringLiteral("H"))),
                    {id});
        if (!open && !ledger.isEmpty()) {
            EXPECT_EQ(ledger.at(0, 0).toInt() == 1 ? QStringLiteral("Y") : QStringLiteral("N"),
                      state.isHospitalClaim);
        }
    }
    sqlite3_trace_v2(c.handle(), 0, nullptr, nullptr);
}
