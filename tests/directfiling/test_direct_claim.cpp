/*
 * Checks how a direct filer's claim gets its number when saved, and how the receipts of a claim
 * are summed up for a waiver. A claim whose IdNum is "NEW" is given the number after the highest
 * on file, and Save writes that number back into the record. The record comes from
 * shared::ClaimRecord(), so a test clears it before filling it.
 */
#include "directfiling/direct_store.h"
#include "directfiling/procedures.h"
#include "platform/db/Connection.h"
#include "platform/hospital/ClaimRecord.h"
#include "shared/HospitalComponents.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

namespace {

class DirectClaim : public ::testing::Test {
  protected:
    testing_support::SignedIn signedIn;
    db::Connection& db() { return signedIn.db(); }
    QString one(const QString& sql, const db::Params& p = {}) {
        const db::Recordset rs = db().query(sql, p);
        return rs.isEmpty() ? QStringLiteral("<none>") : rs.at(0, 0).toText();
    }
};

}  // namespace

TEST_F(DirectClaim, NewClaimTakesTheNextDirectFilerNumberAboveThoseOnFile) {
    db().execute("INSERT INTO Medicare.tbMedPatient (IDNum, LastName) VALUES ('9000007D', 'OLD')");
    hospital::ClaimRecord& claim = shared::ClaimRecord();
    claim.ClearClaim();
    claim.IdNum = "NEW";
    // The placeholder must not be stored as a hospital number: it comes back empty and is NULL in
    // the table.
    claim.HospNum = "NEW";
    claim.LastName = "DELA CRUZ";
    claim.Save();
    EXPECT_EQ(claim.IdNum, "9000008D");
    EXPECT_EQ(claim.HospNum, "");
    EXPECT_EQ(one("SELECT ifnull(HospNum, '<null>') FROM Medicare.tbMedPatient WHERE IDNum = '9000008D'"),
              "<null>");

    // A second new claim takes the next number; a save of the first updates it.
    claim.IdNum = "NEW";
    claim.Save();
    EXPECT_EQ(claim.IdNum, "9000009D");
    // With a number already on file, Save updates that row, so the count stays at three: 9000007D,
    // 9000008D and 9000009D.
    claim.IdNum = "9000008D";
    claim.LastName = "DELA CRUZ JR";
    claim.Save();
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum LIKE '%D'"), "3");
    EXPECT_EQ(one("SELECT LastName FROM Medicare.tbMedPatient WHERE IDNum = '9000008D'"), "DELA CRUZ JR");
}

TEST_F(DirectClaim, AFailedNewSaveGivesOutNoNumber) {
    hospital::ClaimRecord& claim = shared::ClaimRecord();
    claim.ClearClaim();
    claim.IdNum = "NEW";
    // The same doctor under two roles makes the save fail partway.
    claim.Doctors.Surgeons.Add(1, "D1", "A", {}, {}, 0, 0, 0, {}, {});
    claim.Doctors.Anesthesiologists.Add(1, "D1", "A", {}, {}, 0, 0, 0, {}, {});
    EXPECT_THROW(claim.Save(), db::DbError);
    EXPECT_EQ(claim.IdNum, "NEW");
    claim.ClearClaim();
    claim.IdNum = "NEW";
    claim.Save();
    // With no direct filer on file the first number is 1D; a header left behind by the failed save
    // would have pushed this to 2D.
    EXPECT_EQ(claim.IdNum, "1D");
}

TEST_F(DirectClaim, WaiverReceiptsSumAndTakeTheLatest) {
    directfiling::registerDirectFilingProcedures(db().procedures());
    db().executeScript(
        "INSERT INTO Medicare.tbMedPatient (IDNum, AdmDate) VALUES ('5D', '2024-03-01 08:00:00');"
        "INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName) VALUES ('HD', 'HEMODIALYSIS');"
        "INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount) VALUES "
        "('OR-1', '2024-03-02 09:00:00', 'HD', '5D', 1000.10), ('OR-2', '2024-03-09 09:00:00', 'LB', '5D', "
        "200.20);");
    // LB has no revenue code on file, so its code stands in for the name. "CH" takes the latest
    // receipt's date as the confinement, March 9, while "CO" takes the admission's, March 1.
    directfiling::store::WaiverInfo w;
    ASSERT_TRUE(directfiling::store::waiverInfo("5D", "CH", &w));
    EXPECT_DOUBLE_EQ(w.amount, 1200.30);
    EXPECT_EQ(w.refNum, "OR-2");
    EXPECT_EQ(w.examName, "HEMODIALYSIS, LB");
    EXPECT_EQ(w.confinement, QDate(2024, 3, 9));
    ASSERT_TRUE(directfiling::store::waiverInfo("5D", "CO", &w));
    EXPECT_EQ(w.confinement, QDate(2024, 3, 1));
    // There is neither a claim nor a receipt for 6D, so the result is false.
    EXPECT_FALSE(directfiling::store::waiverInfo("6D", "CO", &w));
}
