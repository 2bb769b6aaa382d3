#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "adjustments/ComputationOpener.h"
#include "computation/ComputationOpenings.h"
#include "computation/procedures.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

namespace computation_test {

// Stores what a slashing window stores: over the claim as the computation window that opened it
// has it, which goes on from the write (as the real dialog is handed the window's stamp).
inline void writeAsTheSlashingWindow(adjustments::ComputationOpener* opener,
                                     const std::function<void()>& write) {
    db::ClaimStamp* opened = opener ? opener->claimStamp() : nullptr;
    if (!opened || !opened->taken) {
        write();
        return;
    }
    db::ClaimStamp handed = *opened;
    handed.handedBy = opened;
    db::writeIfClaimUnchanged(shared::app().db(), handed, write);
}
inline void writeAsTheSlashingWindow(const computation::SlashingRequest& request,
                                     const std::function<void()>& write) {
    writeAsTheSlashingWindow(request.opener, write);
}

// A signed-in clerk over a fresh hospital with the computation's procedures, one admission
// "1001" of patient "H1" billed in all four categories (room 3000, drugs 2000, lab 1000, OR
// 4000), two case-rate packages and two doctors.
// A cell (row, column) of an in-patient window's computation grid.
template <class W>
QString gridCell(W& w, int row, int col) {
    return w.geCompute->TextMatrix(row, col);
}
// Closes a computation window without its exit question.
template <class W>
void closeQuietly(W& w) {
    if constexpr (requires { w.blnCloseWithoutPrompt; })
        w.blnCloseWithoutPrompt = true;
    else
        w.SkipExitPrompt = true;
    w.close();
}

// A window under the fourth member type, whose rates are not yet in force on the claim's date,
// shows one insurer's column whether it opened under that type or the type was chosen after the
// first: not the shares the type before it worked out. `chooseOrdinary` for the windows that open
// without a case type.
template <class Fixture>
void expectOneSetOfSharesUnderATypeWithoutRates(const QString& idNum, int rows, bool chooseOrdinary) {
    std::array<std::string, 2> shown;
    for (const bool opened : {true, false}) {
        SCOPED_TRACE(opened ? "opened under it" : "chosen after type 1");
        Fixture f;
        f.db().execute("INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) "
                       "VALUES ('2099-01-01 00:00:00', '4', 'O', 900, 9000, 9000)");
        if (opened) f.db().execute("UPDATE Medicare.tbMedPatient SET MemberType = '4' WHERE IDNum = ?", {idNum});
        testing_support::ScriptedResponder r;
        auto& w = f.open();
        if (chooseOrdinary) w.optOrdinary->setChecked(true);
        if (!opened) w.cmbType->setCurrentIndex(3);
        ASSERT_EQ(w.cmbType->currentIndex(), 3);
        QStringList cells;
        for (int row = 1; row <= rows; ++row) cells << gridCell(w, row, 2);
        shown[opened ? 0 : 1] = cells.join(u' ').toStdString();
        closeQuietly(w);
    }
    EXPECT_EQ(shown[1], shown[0]) << "chosen after type 1, against opened under it";
}

class ComputationFixture : public testing_support::SignedIn {
  public:
    // Opens a claim's computation window and shows it, as the main window's command does.
    template <class W>
    W& openWindow(const QString& idNum) {
        auto& w = W::instance();
        w.setIdNum(idNum);
        EXPECT_TRUE(w.Open());
        w.show();
        QApplication::processEvents();
        return w;
    }

    // The report templates copied into a Reports folder of program, the program's folder, where
    // the prints look for them.
    void useReportsIn(const QTemporaryDir& program) {
        QDir().mkpath(program.filePath("Reports"));
        for (const QString& name : QDir(MEDICARE_REPORTS_DIR).entryList({"*.rpt"}, QDir::Files))
            QFile::copy(QDir(MEDICARE_REPORTS_DIR).filePath(name), program.filePath("Reports/" + name));
        context().programFolder = program.path();
    }

    ComputationFixture() {
        computation::registerProcedures(db().procedures());
        reportviewer::registerProcedures(db().procedures());
        shared::ClaimRecord().Connect(db().connectionString());
        auto& c = db();
        c.executeScript(R"(
            INSERT INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, LGRP) VALUES
              ('RB', 'Room', 'R'), ('PH', 'Pharmacy', 'D'), ('LB', 'Laboratory', 'L'), ('OR', 'Operating Room', 'O'),
              ('FD', 'Doctors', 'F');
            INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H1', 'SANTOS', 'MARIA', 'REYES');
            INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, AccountNum)
              VALUES ('1001', 'H1', '2024-03-01 08:00:00', '2024-03-05 10:00:00', 'R201', '55501');
            INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Amount) VALUES
              ('1001', 'RB', 'R1', 3000), ('1001', 'PH', 'D1', 1500), ('1001', 'PH', 'D2', 500),
              ('1001', 'LB', 'L1', 1000), ('1001', 'OR', 'O1', 4000), ('1001', 'FD', 'DR1', 5000);
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('1001', 'H1', '1');
            INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, MedRoomBoard, HCIPercentage, PFPercentage,
              isAllowSecondCR, Status, canMultiple, isACR, IsAllowSlashing, isZBenefit) VALUES
              (1, 'NONE', 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0),
              (2, 'PNEUMONIA', 15000, 4500, 10500, 50, 50, 1, 1, 0, 1, 0, 0),
              (10, 'CESAREAN SECTION', 19000, 7000, 12000, 50, 50, 1, 1, 1, 1, 0, 0);
            INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES ('D1', 'REYES', 'JOSE'), ('D''2', 'O''BRIEN', 'ANA');
        )");
    }
};

}  // namespace computation_test
