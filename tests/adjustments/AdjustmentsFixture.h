#pragma once

#include <QtTest/QTest>

#include "FakeOpener.h"
#include "adjustments/AdjustmentOpenings.h"
#include "adjustments/ItemGrid.h"
#include "adjustments/SlashingDialog.h"
#include "adjustments/AllocationProcedures.h"
#include "adjustments/procedures.h"
#include "adjustments/frmOverMedicationNew.h"
#include "computation/procedures.h"
#include "platform/db/Connection.h"
#include "reportviewer/procedures.h"
#include "shared/HospitalComponents.h"
#include "support/SignedIn.h"

namespace adjustments_test {

// Column positions of the slashing windows' item list.
enum ItemColumn {
    cCode = 1,
    cDescription = 2,
    cAmount = 3,
    cRevenue = 4,
    cQuantity = 5,
    cPosition = 6,
    cTag = 7,
    cLocation = 10,
    cRefNum = 11
};

// The row of a slashing window's list holding a bill line; -1 when none does.
inline int rowOf(const adjustments::ItemGrid& grid, const QString& refNum) {
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, cRefNum) == refNum) return r;
    return -1;
}
// Tags a bill line in a slashing window's list as the clerk does, from the keyboard.
inline void tagRow(adjustments::SlashingDialog& w, const QString& refNum) {
    w.grdCompensable->setRow(rowOf(*w.grdCompensable, refNum));
    QTest::keyClick(w.grdCompensable, Qt::Key_Space);
}
// A slashing window asked for an ordinary in-patient claim of a new circular patient, opened from
// the computation window `opener`.
inline void requestClaim(adjustments::SlashingDialog& w, FakeOpener* opener,
                         const QString& idNum = QStringLiteral("1001")) {
    w.setIdNum(idNum);
    w.setCaseType(QStringLiteral("O"));
    w.setMedType(QStringLiteral(" 1"));
    w.setPatientType(QStringLiteral("INPATIENT"));
    w.setNewCircularPatient(true);
    w.setOpener(opener);
}

// A signed-in clerk (CLERK1) over a fresh hospital with the adjustments' procedures and one
// admission "1001" billed in all four categories: room 3000 (category 1); from the pharmacy
// (location '20') two lines of drug D1 of 1,500.00 and 250.00 under two references and "Child's
// syrup" of 500; laboratory 1000 (category 3); operating room 4000 (category 4); and a doctor's
// fee, which belongs to no category.
// CLERK1's over-medication window opened on the claim, the quantity he allows typed for a bill
// line, then saved ("&Update"); the window is left shown.
inline void allowInOverMedication(const QString& refNum, const QString& quantity) {
    auto& w = adjustments::frmOverMedicationNew::instance();
    w.setUserID(QStringLiteral("CLERK1"));
    w.setIdNum(QStringLiteral("1001"));
    w.Form_Load();
    w.show();
    int line = -1;
    for (int r = 0; r < w.grdMedication->rowCount(); ++r)
        if (w.grdMedication->item(r, 9) && w.grdMedication->item(r, 9)->text() == refNum) line = r;
    ASSERT_GE(line, 0);
    w.grdMedication->setCurrentCell(line, 7);
    w.grdMedication_EnterCell();
    w.txtEntry->selectAll();
    QTest::keyClicks(w.txtEntry, quantity);
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
    w.cmdSave->click();
}

class AdjustmentsFixture : public testing_support::SignedIn {
  public:
    // The dialogs' openings are the program's, not the hospital's: every test starts from none and
    // leaves none behind for the next.
    ~AdjustmentsFixture() { adjustments::openings() = {}; }
    AdjustmentsFixture() {
        adjustments::openings() = {};
        adjustments::registerAdjustmentProcedures(db().procedures());
        db().executeScript(R"(
            INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, LGRP) VALUES
              ('RB', 'Room', 'R'), ('PH', 'Pharmacy', 'D'), ('LB', 'Laboratory', 'L'), ('OR', 'Operating Room', 'O'),
              ('FD', 'Doctors', 'F');
            INSERT INTO Build_File.tbcoChargeItem (Department, ItemCode, Description, RevenueID) VALUES
              ('INV', 'D1', 'PARACETAMOL 500MG', 'PH'), ('INV', 'S1', 'Child''s syrup', 'PH'), ('LB', 'L1', 'CBC', 'LB');
            INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H1', 'O''BRIEN', 'ANA', 'REYES');
            INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum)
              VALUES ('1001', 'H1', '2024-03-01 08:00:00', '2024-03-05 10:00:00', '55501');
            INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount, LocationID) VALUES
              ('1001', '2024-03-01 09:00:00', 'RB-1', 'RB', 'R1', 1, 3000, '10'),
              ('1001', '2024-03-01 10:00:00', 'PH-1', 'PH', 'D1', 3, 1500, '20'),
              ('1001', '2024-03-02 10:00:00', 'PH-2', 'PH', 'D1', 1, 250, '20'),
              ('1001', '2024-03-02 11:00:00', 'PH-3', 'PH', 'S1', 1, 500, '20'),
              ('1001', '2024-03-02 12:00:00', 'LB-1', 'LB', 'L1', 1, 1000, '30'),
              ('1001', '2024-03-03 08:00:00', 'OR-1', 'OR', 'O1', 1, 4000, '40'),
              ('1001', '2024-03-03 09:00:00', 'FD-1', 'FD', 'DR1', 1, 5000, '50');
        )");
    }

    // What the computation windows read of claim 1001 beside its bill: the member, the rates and
    // the case-rate packages, with the procedures the windows and their allocation call.
    void seedComputationOfTheClaim() {
        adjustments::registerAllocationAdjustmentProcedures(db().procedures());
        computation::registerProcedures(db().procedures());
        shared::PatientRecords().OpenConnection(db().connectionString());
        shared::ClaimRecord().Connect(db().connectionString());
        db().executeScript(R"(
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('1001', 'H1', '1');
            INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, MedRoomBoard, HCIPercentage, PFPercentage,
              isAllowSecondCR, Status, canMultiple, isACR, IsAllowSlashing, isZBenefit) VALUES
              (1, 'NONE', 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0);
            INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) VALUES
              ('2000-01-01 00:00:00', '1', 'O', 800, 2500, 1500), ('2000-01-01 00:00:00', '1', 'I', 1000, 4000, 2000),
              ('2000-01-01 00:00:00', '1', 'C', 1200, 6000, 3000), ('2000-01-01 00:00:00', '1', 'D', 1500, 8000, 4000);
            INSERT INTO Medicare.tbMedNewORRates (AppliedDate, Type, FromRUV, ToRUV, RUVRate) VALUES
              ('2000-01-01 00:00:00', '1', 0, 30, 1500), ('2000-01-01 00:00:00', '1', 31, 80, 3000);
        )");
    }

    // Creates `user`'s copy of the claim from the bill, as a slashing window's ACTIVATE does.
    void activate(const QString& user, bool perUser = true) {
        const db::Recordset items =
            db().call(QStringLiteral("Medicare..Medic_GetCompensable"), {"1001", user});
        for (int r = 0; r < items.recordCount(); ++r)
            db().call(
                perUser ? QStringLiteral("Medicare..Medic_InsertCompensable")
                        : QStringLiteral("Medicare..Medic_InsertCompensableNew"),
                {items.at(r, 1), items.at(r, 2), items.at(r, 5), items.at(r, 3), items.at(r, 4),
                 items.at(r, 6), "1001", user, items.at(r, 8), items.at(r, 10), "O", "1", items.at(r, 11)});
    }

    // CLERK1 slashed the claim (nothing cut) and saved a computation giving the insurer 1000 of
    // the drugs, 600 of the others and 3000 of the operating room.
    void computedByClerk1() {
        activate(QStringLiteral("CLERK1"));
        db().call(QStringLiteral("Medicare..Medic_AutoComputeCompensable"), {"1001", "CLERK1"});
        db().executeScript(R"(INSERT INTO Medicare.tbMedActual (IDNum, MedDrug, MedOthers, MedOR, UserID)
                              VALUES ('1001', 1000, 600, 3000, 'CLERK1');)");
    }

    // The claim as computedByClerk1 leaves it, with the procedures the distribution, computation
    // and report windows call and the patient records connected: what the windows that read the
    // computed claim open on.
    void computedClaimForItsWindows() {
        adjustments::registerAllocationAdjustmentProcedures(db().procedures());
        computation::registerProcedures(db().procedures());
        reportviewer::registerProcedures(db().procedures());
        shared::PatientRecords().OpenConnection(db().connectionString());
        computedByClerk1();
    }
};

}  // namespace adjustments_test
