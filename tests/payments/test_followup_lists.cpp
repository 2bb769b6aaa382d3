// The nearly elapsed and returned claim lists, and the batch denial of old unpaid and underpaid
// claims.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>

#include <QtTest/QTest>

#include "PaymentsFixture.h"
#include "payments/ClaimAttentionGrid.h"
#include "payments/FollowupOpenings.h"
#include "payments/followup_store.h"
#include "payments/frmBatchUpdateDeniedClaims.h"
#include "payments/frmDenied.h"
#include "payments/frmNearlyElapsedClaims.h"
#include "payments/frmPaymentList.h"
#include "payments/frmRTHList.h"
#include "platform/hospital/MemberTypeTable.h"
#include "reportviewer/frmView.h"
#include "shared/HospitalComponents.h"
#include "shared/Money.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>
#include <sqlite3.h>

using payments::followup::frmBatchUpdateDeniedClaims;
using payments::followup::frmNearlyElapsedClaims;
using payments::followup::frmRTHList;
namespace followup_store = payments::followup::store;
using payments_test::PaymentsFixture;
using shared::Money;
using testing_support::ScriptedResponder;

namespace {

QStringList gridColumn(QTableWidget* grid, int c) {
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return out;
}

// Old claims of every kind, listed in June 2026 (the cut-off year is 2024): 1001 (900.00, nothing
// paid) and 2001 (400.00, nothing paid) are unpaid; 2002 (500.00) is paid 100.00 split over room
// and board; 2003 (500.00) is paid 100.00 without a split; 2004 is unpaid but discharged in 2025;
// 2005 is unpaid but denied already; 2006 is paid in full.
class DeniedBatch : public PaymentsFixture, public testing::Test {
  protected:
    DeniedBatch() {
        db().setClock([] { return QDateTime(QDate(2026, 6, 1), QTime(9, 0)); });
        db().executeScript(R"(
            INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName, DcrDate, MemberType, isDenied) VALUES
              ('2001', 'ABAD', 'ROY', '2023-02-01 10:00:00', '1', NULL),
              ('2002', 'BAUTISTA', 'EVA', '2024-12-31 10:00:00', '1', 0),
              ('2003', 'CRUZ', 'IAN', '2022-05-05 10:00:00', '2', NULL),
              ('2004', 'DIAZ', 'JO', '2025-01-01 10:00:00', '1', NULL),
              ('2005', 'ESTRADA', 'KIM', '2023-01-01 10:00:00', '1', 1),
              ('2006', 'FLORES', 'LU', '2023-01-01 10:00:00', '1', NULL);
            INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, Amount) VALUES
              ('2001', 'SS', 400), ('2002', 'SS', 500), ('2003', 'SS', 500), ('2004', 'SS', 70), ('2005', 'SS', 60),
              ('2006', 'SS', 300);
            INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid, RoomBoardAmt) VALUES
              ('2002', 'OR100', 1, 100, 0, '2025-01-10', 100), ('2003', 'OR100', 1, 100, 0, '2025-01-10', NULL),
              ('2006', 'OR100', 1, 300, 0, '2025-01-10', NULL);
        )");
    }
    frmBatchUpdateDeniedClaims& w() { return frmBatchUpdateDeniedClaims::instance(); }
    void search(QRadioButton* option, int kind = -1) {
        option->click();
        if (kind >= 0) {
            w().cmbKind->setCurrentIndex(kind);
            emit w().cmbKind->activated(kind);
        }
        ASSERT_TRUE(w().cmdSearch->isEnabled());
        w().cmdSearch->click();
    }
    // `count` more old unpaid claims, 3000 upwards, named PATIENT 000 upwards, 10.00 each.
    void addOldUnpaidClaims(int count) {
        db().execute(
            "WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k + 1 < ?) "
            "INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName, DcrDate) "
            "SELECT 3000 + k, printf('PATIENT %03d', k), 'X', '2023-01-01 10:00:00' FROM n",
            {count});
        db().execute(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, Amount) SELECT IDNum, 'SS', 10 FROM "
            "Medicare.tbMedPatient WHERE IDNum >= '3000'");
    }
    int denied(const QString& idNum) {
        return db()
            .query("SELECT ifnull(isDenied, 0) FROM Medicare.tbMedPatient WHERE IDNum = ?", {idNum})
            .at(0, 0)
            .toInt();
    }
};

TEST_F(DeniedBatch, EachKindListsItsOldClaimsWithTheirTotals) {
    w().show();
    EXPECT_EQ(w().fraMain->title(), "2024 Downwards");
    EXPECT_FALSE(w().fraTotals->isVisible());
    EXPECT_FALSE(w().cmdSearch->isEnabled());
    struct Case {
        QRadioButton* option;
        int kind;
        const char* strtype;
        QStringList ids;
        const char* claim;
        const char* balance;
    };
    const Case cases[] = {
        {w().optUnpaid, -1, "1", {"2001", "1001"}, "1,300.00", "1,300.00"},
        {w().optUnderpaid, 0, "2", {"2002"}, "500.00", "400.00"},
        {w().optUnderpaid, 1, "0", {"2003"}, "500.00", "400.00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.strtype);
        search(k.option, k.kind);
        EXPECT_EQ(w().strtype(), k.strtype);
        EXPECT_EQ(gridColumn(w().grdClaims, frmBatchUpdateDeniedClaims::kIdNumColumn), k.ids);
        EXPECT_EQ(gridColumn(w().grdClaims, frmBatchUpdateDeniedClaims::kMarkColumn),
                  QStringList(k.ids.size(), QStringLiteral("0")));
        EXPECT_EQ(w().lblTotalClaim->text(), k.claim);
        EXPECT_EQ(w().lblTotalBalance->text(), k.balance);
        EXPECT_EQ(w().lblClaimsRemaining->text(), QString::number(k.ids.size()));
    }
    EXPECT_EQ(gridColumn(w().grdClaims, 9), QStringList{"0.00"});  // 2003's payment has no split
    testing_support::saveScreenshot(w(), QStringLiteral("frmBatchUpdateDeniedClaims"));
    w().close();
}

TEST_F(DeniedBatch, BatchUpdateTagsTheTickedClaimsWithTheCaptionAndAnAuditRowEach) {
    w().show();
    w().cmdBatchUpdate->click();  // before a search: nothing is written
    EXPECT_EQ(auditRows("deny"), 0);
    search(w().optUnpaid);
    w().cmdBatchUpdate->click();  // nothing ticked: nothing is written
    EXPECT_EQ(auditRows("deny"), 0);
    w().toggleMark(1);
    w().toggleMark(0);
    w().toggleMark(0);  // a second double click unticks
    w().cmdBatchUpdate->click();
    EXPECT_EQ(denied("1001"), 1);
    EXPECT_EQ(denied("2001"), 0);
    EXPECT_EQ(db().query("SELECT DeniedReason, DeniedBy FROM Medicare.tbMedPatient WHERE IDNum = '1001'")
                  .at(0, 0)
                  .toText(),
              "2024 Downwards");
    EXPECT_EQ(auditRows("deny"), 1);
    // The denied-claims list prints the day and the reason the batch tagged.
    const db::Recordset listed = db().call(
        "Medicare..MedicRep_DeniedClaimsOfPeriod",
        {QDateTime(QDate(2024, 3, 1), {}), QDateTime(QDate(2024, 3, 31), {}), QString(), QString(), QString()});
    ASSERT_EQ(listed.recordCount(), 1);
    EXPECT_EQ(listed.at(0, "IDNum").toText(), "1001");
    EXPECT_EQ(listed.at(0, "DateDenied").toDateTime().date(), QDate(2026, 6, 1));
    EXPECT_EQ(listed.at(0, "Reason").toText(), "2024 Downwards");
    // The claim's payment list opens its denial details on the same day and reason; left as shown,
    // they store nothing.
    {
        auto& list = payments::frmPaymentList::instance();
        list.setIdNum("1001");
        list.show();
        ASSERT_TRUE(list.cmdDenialDetails->isEnabled());
        ScriptedResponder r;
        r.expectModal("frmDenied", [](QDialog& d) {
            auto& details = static_cast<payments::frmDenied&>(d);
            EXPECT_EQ(details.dtDenied->text(), "06/01/2026");
            EXPECT_EQ(details.txtReasonForDenial->text(), "2024 Downwards");
            details.cmdSave->click();
        });
        list.cmdDenialDetails->click();
        EXPECT_TRUE(r.allAnswered());
        list.close();
        EXPECT_EQ(db().query("SELECT count(*) FROM Medicare.tbMedDenied").at(0, 0).toInt(), 0);
    }
    EXPECT_EQ(gridColumn(w().grdClaims, frmBatchUpdateDeniedClaims::kIdNumColumn), QStringList{"2001"});
    // The last claim goes: the list empties and the totals say so.
    w().chkSelectAll->setChecked(true);
    EXPECT_EQ(w().chkSelectAll->text(), "Unselect All");
    w().cmdBatchUpdate->click();
    EXPECT_EQ(denied("2001"), 1);
    EXPECT_EQ(w().grdClaims->rowCount(), 0);
    EXPECT_EQ(w().lblTotalClaim->text(), "0.00");
    EXPECT_EQ(w().lblClaimsRemaining->text(), "0");
    w().close();
}

TEST_F(DeniedBatch, WithoutASplitTheKindIsTaggedAndAFailureTagsNone) {
    w().show();
    search(w().optUnderpaid, 1);
    w().toggleMark(0);
    w().cmdBatchUpdate->click();
    EXPECT_EQ(denied("2003"), 1);
    EXPECT_EQ(denied("2002"), 0);

    // A tag that fails half-way: the clerk is told which claim, and none is tagged.
    search(w().optUnpaid);
    w().chkSelectAll->setChecked(true);
    db().execute(
        "CREATE TEMP TRIGGER refuse2001 BEFORE UPDATE ON Medicare.tbMedPatient WHEN NEW.IDNum = '2001' "
        "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    ScriptedResponder r;
    r.expectMessage("Claim 2001");
    w().cmdBatchUpdate->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(denied("1001"), 0);
    EXPECT_EQ(auditRows("deny"), 1);
    db().execute("DROP TRIGGER temp.refuse2001");
    w().close();
}

// The ticked claims are judged again when the batch runs: one paid, settled, denied or removed
// at another workstation since the list was read is left as it is, and the clerk is told which
// and why; the others are tagged.
TEST_F(DeniedBatch, AClaimThatChangedSinceTheListingIsLeftAndNamed) {
    w().show();
    search(w().optUnpaid);
    w().chkSelectAll->setChecked(true);
    storedPayment("1001", "OR200", 1, 882, 18);  // paid in full meanwhile
    {
        ScriptedResponder r;
        r.expectMessage("1001: now paid 900.00 of 900.00");
        w().cmdBatchUpdate->click();
        EXPECT_TRUE(r.allAnswered());
    }
    EXPECT_EQ(denied("1001"), 0);
    EXPECT_EQ(denied("2001"), 1);
    EXPECT_EQ(auditRows("deny"), 1);

    search(w().optUnderpaid, 0);
    ASSERT_EQ(gridColumn(w().grdClaims, frmBatchUpdateDeniedClaims::kIdNumColumn), QStringList{"2002"});
    w().toggleMark(0);
    storedPayment("2002", "OR200", 2, 400, 0);  // the balance settled meanwhile
    {
        ScriptedResponder r;
        r.expectMessage("2002: now paid 500.00 of 500.00");
        w().cmdBatchUpdate->click();
        EXPECT_TRUE(r.allAnswered());
    }
    EXPECT_EQ(denied("2002"), 0);
    EXPECT_EQ(auditRows("deny"), 1);
    w().close();
}

// Every figure a listed claim shows, of each kind, with the totals the window shows for them:
// case-rate claims (the doctors' fees and their payments count), a claim named only in the patient
// file and dated by its admission, a visit's claim paid in two split payments, payments with tax,
// a denied claim, a claim nobody names and a claim of nothing.
TEST_F(DeniedBatch, EachKindsRowsAndTotalsCoverEveryFigure) {
    db().executeScript(R"(
        INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES
          ('H8', 'ZAMORA', 'ANA', ''), ('H9', 'YAP', 'BEN', 'C');
        INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, DcrDate, MemberNumber, MemberType, isDenied) VALUES
          ('2007', NULL, 'GARCIA', 'MIA', '2023-06-01 10:00:00', '77-1', '1', NULL),
          ('2008', 'H8', NULL, NULL, NULL, NULL, NULL, NULL),
          ('2009B', 'H9', NULL, NULL, NULL, '77-2', '2', NULL),
          ('2010', NULL, 'HERRERA', 'NOEL', '2024-02-02 10:00:00', '77-3', '1', 0),
          ('2011', NULL, 'IBARRA', 'OLGA', '2023-03-03 10:00:00', '77-4', '1', 1),
          ('2012', NULL, 'JIMENEZ', 'PIA', '2023-04-04 10:00:00', '77-5', '3', NULL),
          ('2013', NULL, 'KHO', 'QUIN', '2023-05-05 10:00:00', NULL, NULL, NULL),
          ('2014', 'H404', NULL, NULL, '2023-07-07 10:00:00', NULL, NULL, NULL);
        INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum) VALUES
          ('2008', 'H8', '2022-08-01 08:00:00', '2022-08-05 10:00:00', '');
        INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum) VALUES
          ('2009B', 'H9', '2023-09-09 08:00:00', '2023-09-09 12:00:00', '');
        INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, Amount) VALUES
          ('2007', 'SS', 300), ('2008', 'SS', 250.10), ('2010', 'SS', 1000), ('2011', 'SS', 400), ('2012', 'SS', 800),
          ('2014', 'SS', 100), ('2008', 'PH', 999);
        INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, Amount) VALUES ('2009B', 'SS', 600.45);
        INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('2007', 5), ('2010', 7), ('2012', 1);
        INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF, Payment) VALUES
          ('2007', 'D1', 200, 50), ('2010', 'D1', 500, 100), ('2012', 'D1', 700, 700);
        INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid, RoomBoardAmt, DrugAmt, OthersAmt, ORAmt) VALUES
          ('2009B', 'OR100', 1, 200, 0, '2025-01-10', 150, 50, NULL, NULL),
          ('2009B', 'OR200', 2, 100, 0, '2025-02-10', -20, NULL, 120, NULL),
          ('2010', 'OR100', 1, 600, 6, '2025-01-10', NULL, NULL, NULL, 606),
          ('2011', 'OR100', 1, 100, 0, '2025-01-10', NULL, NULL, NULL, NULL),
          ('2012', 'OR100', 1, 300, 3, '2025-01-10', NULL, NULL, NULL, NULL),
          ('2012', 'OR200', 2, 100.25, 1, '2025-02-10', 0, 0, 0, 0);
    )");
    // A row as the columns the grid shows (1 to 12), joined.
    const auto rows = [](const db::Recordset& rs) {
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList cells;
            for (int c = 1; c < 13; ++c) cells << rs.at(r, c).toText();
            out << cells.join('|');
        }
        return out;
    };
    struct Case {
        QRadioButton* option;
        int kindIndex;
        const char* kind;
        QStringList rows;
        QStringList totals;  // claims remaining, hospital claim, payments, balance
    };
    const Case cases[] = {
        {w().optUnpaid,
         -1,
         "1",
         // A member type stored blank reads as type 1, as every list reads it.
         {"(no name on file)||1|2014|07/07/2023|100.00|0.00|0.00|0.00|0.00|0.00|100.00",
          "ABAD, ROY||1|2001|02/01/2023|400.00|0.00|0.00|0.00|0.00|0.00|400.00",
          "O'BRIEN, ANA REYES|12-345|1|1001|03/05/2024|900.00|0.00|0.00|0.00|0.00|0.00|900.00",
          "ZAMORA, ANA||1|2008|08/05/2022|250.10|0.00|0.00|0.00|0.00|0.00|250.10"},
         {"4", "1,650.10", "0.00", "1,650.10"}},
        {w().optUnderpaid,
         0,
         "2",
         {"BAUTISTA, EVA||1|2002|12/31/2024|500.00|100.00|100.00|0.00|0.00|0.00|400.00",
          "HERRERA, NOEL|77-3|1|2010|02/02/2024|1500.00|706.00|0.00|0.00|0.00|606.00|794.00",
          "YAP, BEN C|77-2|2|2009B|09/09/2023|600.45|300.00|130.00|50.00|120.00|0.00|300.45"},
         {"3", "2,600.45", "1,106.00", "1,494.45"}},
        {w().optUnderpaid,
         1,
         "0",
         // A case-rate claim whose doctors alone were paid is underpaid, without a break down.
         {"CRUZ, IAN||2|2003|05/05/2022|500.00|100.00|0.00|0.00|0.00|0.00|400.00",
          "GARCIA, MIA|77-1|1|2007|06/01/2023|500.00|50.00|0.00|0.00|0.00|0.00|450.00",
          "JIMENEZ, PIA|77-5|3|2012|04/04/2023|800.00|404.25|0.00|0.00|0.00|0.00|395.75"},
         {"3", "1,800.00", "554.25", "1,245.75"}},
    };
    w().show();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        EXPECT_EQ(rows(followup_store::deniedCandidates(k.kind)), k.rows);
        const db::Recordset totals = followup_store::deniedCandidateTotals(k.kind);
        EXPECT_EQ((QStringList{totals["ctr"].toText(),
                               Money::fromPesos(totals["Claim"].toDouble()).format("#,##0.00"),
                               Money::fromPesos(totals["Payments"].toDouble()).format("#,##0.00"),
                               Money::fromPesos(totals["Balance"].toDouble()).format("#,##0.00")}),
                  k.totals);
        search(k.option, k.kindIndex);
        QStringList shown;
        for (int r = 0; r < w().grdClaims->rowCount(); ++r) {
            QStringList cells;
            for (int c = 1; c < 13; ++c) cells << w().grdClaims->item(r, c)->text();
            shown << cells.join('|');
        }
        EXPECT_EQ(shown, k.rows);
        EXPECT_EQ((QStringList{w().lblClaimsRemaining->text(), w().lblTotalClaim->text(),
                               w().lblTotalPayments->text(), w().lblTotalBalance->text()}),
                  k.totals);
    }
    w().close();
}

// A listing longer than the first rows shown: its totals count every claim at once, the rest of
// the rows come in while the window waits, and ticking, selecting all and the batch reach them
// even before they have come in.
TEST_F(DeniedBatch, ALongListingReachesEveryClaimItCounts) {
    const int extra = 2 * frmBatchUpdateDeniedClaims::kFirstRows + 50;
    addOldUnpaidClaims(extra);
    const int listed = extra + 2;  // with 1001 and 2001
    const QString last = QString::number(3000 + extra - 1);
    w().show();
    search(w().optUnpaid);
    EXPECT_EQ(w().grdClaims->rowCount(), listed);
    EXPECT_EQ(w().lblClaimsRemaining->text(), QString::number(listed));
    EXPECT_EQ(w().lblTotalClaim->text(), Money::fromPesos(1300 + 10.0 * extra).format("#,##0.00"));
    QTRY_VERIFY(!w().filling());
    EXPECT_EQ(w().grdClaims->item(listed - 1, frmBatchUpdateDeniedClaims::kIdNumColumn)->text(), last);
    EXPECT_EQ(w().grdClaims->item(listed - 1, frmBatchUpdateDeniedClaims::kMarkColumn)->text(), "0");

    // Ticked before it has come in, the last claim is the one tagged.
    search(w().optUnpaid);
    ASSERT_TRUE(w().filling());
    w().toggleMark(listed - 1);
    w().cmdBatchUpdate->click();
    EXPECT_EQ(denied(last), 1);
    EXPECT_EQ(auditRows("deny"), 1);

    // Every claim listed is selected and tagged, those not yet in the grid too.
    ASSERT_TRUE(w().filling());
    w().chkSelectAll->setChecked(true);
    w().cmdBatchUpdate->click();
    EXPECT_EQ(auditRows("deny"), listed);
    EXPECT_EQ(w().grdClaims->rowCount(), 0);
    w().close();
}

// Statements of the program's connection started and not yet at their end: an open listing.
int openStatements(db::Connection& c) {
    int open = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(c.handle(), nullptr); s; s = sqlite3_next_stmt(c.handle(), s))
        open += sqlite3_stmt_busy(s) ? 1 : 0;
    return open;
}

// Whether another program could take the write lock of the Medicare file now, without waiting.
bool anotherProgramCanWrite(const db::Connection& c) {
    sqlite3* other = nullptr;
    const QByteArray path = QDir(c.dataFolder()).filePath(QStringLiteral("Medicare.db")).toUtf8();
    EXPECT_EQ(sqlite3_open(path.constData(), &other), SQLITE_OK);
    const bool took = sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (took) sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    return took;
}

// A listing of more than one piece, with patients of one name among the pieces: it comes in the
// order of the whole listing, its totals shown at once are those of every claim, and its read
// ends once the last row is in, when a new search starts and when the window closes, so another
// program can write again.
TEST_F(DeniedBatch, ALongListingComesInOrderWithItsTotalsAndEndsItsRead) {
    const int extra = frmBatchUpdateDeniedClaims::kFirstRows + frmBatchUpdateDeniedClaims::kPiece + 50;
    db().execute(
        "WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM n WHERE k + 1 < ?) "
        "INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName, DcrDate) "
        "SELECT 9999 - k, printf('PATIENT %02d', k % 37), 'X', '2023-01-01 10:00:00' FROM n",
        {extra});
    db().execute(
        "INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, Amount) SELECT IDNum, 'SS', "
        "10.25 + CAST(IDNum AS INTEGER) % 13 FROM Medicare.tbMedPatient WHERE IDNum >= '8000'");
    db().execute(
        "INSERT INTO Medicare.tbMedActual (IDNum, PackageID) SELECT IDNum, 5 FROM Medicare.tbMedPatient "
        "WHERE IDNum >= '8000' AND CAST(IDNum AS INTEGER) % 5 = 0");
    db().execute(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF, Payment) SELECT IDNum, 'D1', 30, "
        "0 FROM Medicare.tbMedActual WHERE IDNum >= '8000'");

    // The whole listing, read at once, and its order: by patient name, then admission number.
    const db::Recordset whole = followup_store::deniedCandidates("1");
    QList<std::pair<QString, QString>> keys;
    Money claim, paid;
    for (int r = 0; r < whole.recordCount(); ++r) {
        keys.append({whole.at(r, "PatientName").toText(), whole.at(r, "IDNum").toText()});
        claim += Money::fromCentavos(whole.at(r, "ClaimC").toInt64());
        paid += Money::fromCentavos(whole.at(r, "PaidC").toInt64());
    }
    ASSERT_EQ(whole.recordCount(), extra + 2);
    auto sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(keys, sorted);
    EXPECT_EQ(paid, Money());  // an unpaid claim was paid nothing, its doctors' fees neither

    w().show();
    search(w().optUnpaid);
    ASSERT_TRUE(w().filling());
    EXPECT_EQ(openStatements(db()), 1);
    EXPECT_FALSE(anotherProgramCanWrite(db()));  // the open read holds the files
    EXPECT_EQ((QStringList{w().lblClaimsRemaining->text(), w().lblTotalClaim->text(),
                           w().lblTotalPayments->text(), w().lblTotalBalance->text()}),
              (QStringList{QString::number(whole.recordCount()), claim.format("#,##0.00"),
                           paid.format("#,##0.00"), (claim - paid).format("#,##0.00")}));
    QTRY_VERIFY(!w().filling());
    QStringList ids;
    for (const auto& key : keys) ids << key.second;
    EXPECT_EQ(gridColumn(w().grdClaims, frmBatchUpdateDeniedClaims::kIdNumColumn), ids);
    EXPECT_EQ(openStatements(db()), 0);
    EXPECT_TRUE(anotherProgramCanWrite(db()));

    // A new search ends the read of the last one; closing the window ends the read under way.
    search(w().optUnpaid);
    search(w().optUnpaid);
    ASSERT_TRUE(w().filling());
    EXPECT_EQ(openStatements(db()), 1);
    w().close();
    EXPECT_FALSE(w().filling());
    EXPECT_EQ(openStatements(db()), 0);
    EXPECT_TRUE(anotherProgramCanWrite(db()));
}

// The database fails while the rest of a listing is read: the clerk is told, the rows read so far
// stay and are all that Select All ticks and the batch tags, and the read ends.
TEST_F(DeniedBatch, AFailureReadingTheRestKeepsTheRowsRead) {
    const int extra = 2 * frmBatchUpdateDeniedClaims::kFirstRows;
    addOldUnpaidClaims(extra);
    w().show();
    search(w().optUnpaid);
    ASSERT_TRUE(w().filling());
    sqlite3_interrupt(db().handle());  // the next row read fails
    {
        ScriptedResponder r;
        r.expectMessage("interrupt");
        w().chkSelectAll->setChecked(true);
    }
    EXPECT_FALSE(w().filling());
    EXPECT_EQ(openStatements(db()), 0);
    EXPECT_EQ(w().grdClaims->rowCount(), frmBatchUpdateDeniedClaims::kFirstRows);
    EXPECT_EQ(w().lblClaimsRemaining->text(), QString::number(extra + 2));  // the listing's, as shown
    w().cmdBatchUpdate->click();
    EXPECT_EQ(auditRows("deny"), frmBatchUpdateDeniedClaims::kFirstRows);
    w().close();
}

// Lists a fixed set of claims for member type 1 and none for the others.
db::Recordset attentionRows(int count) {
    std::vector<std::vector<db::Value>> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({QStringLiteral("10%1").arg(i), QStringLiteral("PATIENT %1").arg(i),
                        QStringLiteral("12-345"), QStringLiteral("03/01/2026-03/05/2026"),
                        QStringLiteral("900.00"), 5});
    return db::Recordset({"IDNum", "PatientName", "MemberNumber", "ConfinementDate", "Claims", "Days"},
                         std::move(rows));
}

class AttentionLists : public PaymentsFixture, public testing::Test {
  protected:
    std::vector<QString> calls;
    AttentionLists() {
        db().procedures().add("Medicare.Medic_CheckNearlyElapsedClaims",
                              [](db::Connection&, const db::Params& a) {
                                  return attentionRows(a.at(0).toText() == QLatin1String("1") ? 5 : 0);
                              });
        db().procedures().add("Medicare.Medic_CheckRTHClaims",
                              [](db::Connection&, const db::Params&) { return attentionRows(2); });
        for (const char* name :
             {"Medic_CreateTempTable", "Medic_AutoComputeCharges", "Medic_AutoComputeChargesOP"})
            db().procedures().add(QStringLiteral("Medicare.") + name,
                                  [this, name](db::Connection&, const db::Params& a) {
                                      calls.push_back(QLatin1String(name) + ' ' + a.at(0).toText());
                                      return db::Recordset();
                                  });
        db().execute("UPDATE Medicare.tbMedActual SET CountPrinting = 3");
        db().execute("INSERT INTO Medicare.tbMedActual (IDNum, CountPrinting) VALUES ('1000A', 2)");
    }
};

TEST_F(AttentionLists, NearlyElapsedListsEachMemberTypeAndEmptiesForATypeWithout) {
    ASSERT_GE(shared::MemberTypeTable().Types().Count(), 2);
    auto& w = frmNearlyElapsedClaims::instance();
    w.show();
    EXPECT_EQ(gridColumn(w.grdClaims, 0), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(gridColumn(w.grdClaims, 1).first(), "100");
    EXPECT_TRUE(w.grdClaims->isColumnHidden(6));
    testing_support::saveScreenshot(w, QStringLiteral("frmNearlyElapsedClaims"));
    w.cmbType->setCurrentIndex(1);
    EXPECT_EQ(w.grdClaims->rowCount(), 0);  // the first type's claims do not stay
    w.close();

    auto& returned = frmRTHList::instance();
    returned.show();
    EXPECT_EQ(gridColumn(returned.grdClaims, 0), (QStringList{"1", "2"}));
    returned.close();
}

TEST_F(AttentionLists, PartsThreeAndFourPrepareTheClaimAndCountOnePrint) {
    struct Case {
        const char* idNum;
        const char* compute;
    };
    for (const Case& k :
         {Case{"1001", "Medic_AutoComputeCharges"}, Case{"1000A", "Medic_AutoComputeChargesOP"}}) {
        SCOPED_TRACE(k.idNum);
        calls.clear();
        followup_store::prepareFirstPartsPrint(k.idNum);
        EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("Medic_CreateTempTable ") + k.idNum,
                                               QLatin1String(k.compute) + ' ' + k.idNum}));
        EXPECT_EQ(db().query("SELECT CountPrinting FROM Medicare.tbMedActual WHERE IDNum = ?", {k.idNum})
                      .at(0, 0)
                      .toInt(),
                  1);  // the first print, not one more
    }
    auto& w = frmNearlyElapsedClaims::instance();
    QString opened;
    payments::followup::openings().directFiling = [&](const QString& idNum) { opened = idNum; };
    w.show();
    w.grdClaims->setCurrentCell(2, 1);
    w.cmdDataEntry->click();
    EXPECT_EQ(opened, "102");
    payments::followup::openings().directFiling = nullptr;
    w.close();
}

}  // namespace
