#pragma once

// The in- and out-patient case-rate windows side by side, each opened on its fixture's claim, with
// the steps a case of both takes in either: for the tables of cases that hold in both windows.
//
// A table's row names the window it runs in, runs the case as a template over that window's driver
// (InPatientCaseRate or OutPatientCaseRate) and carries, as columns, what the two windows do apart.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "CaseRateWindowFixture.h"
#include "ComputationFixture.h"
#include "computation/ComputationOpenings.h"
#include "computation/frmMedComputationACR.h"
#include "computation/frmMedComputationOPACR.h"
#include "platform/db/Connection.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

namespace computation_test {

// The fixture's hospital with an out-patient registration "5001B" of patient H1: drugs 2000 (two
// lines), laboratory 1000 and operating room 4000, all eligible for the clerk, benefit rates, a
// bill closed in the future and one doctor on the claim.
class OutPatientCaseRateFixture : public ComputationFixture {
  public:
    OutPatientCaseRateFixture() {
        db().setClock([] { return QDateTime(QDate(2024, 3, 2), QTime(9, 0)); });
        db().executeScript(R"(
            INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, AccountNum, BillingDate)
              VALUES ('5001B', 'H1', '2024-03-01 08:30:00', 'OPD-77', '2024-03-05 00:00:00');
            INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, Amount) VALUES
              ('5001B', 'PH', 'D1', 1500), ('5001B', 'PH', 'D2', 500), ('5001B', 'LB', 'L1', 1000),
              ('5001B', 'OR', 'O1', 4000);
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('5001B', 'H1', '1');
            INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) VALUES
              ('2020-01-01 00:00:00', '1', 'O', 800, 2500, 1500), ('2020-01-01 00:00:00', '1', 'C', 1200, 6000, 3000);
            INSERT INTO Medicare.tbMedNewORRates (AppliedDate, Type, FromRUV, ToRUV, RUVRate) VALUES
              ('2020-01-01 00:00:00', '1', 0, 30, 1500), ('2020-01-01 00:00:00', '1', 31, 80, 3000);
            INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, UserID) VALUES
              ('5001B', 'PH', 'D1', '2', 0, 1500, 'CLERK1'), ('5001B', 'PH', 'D2', '2', 0, 500, 'CLERK1'),
              ('5001B', 'LB', 'L1', '3', 0, 800, 'CLERK1'), ('5001B', 'OR', 'O1', '4', 0, 4000, 'CLERK1');
            INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES ('5001B', 'D1', 'P', 500, 300);
        )");
    }

    computation::frmMedComputationOPACR& open(const QString& idNum = QStringLiteral("5001B")) {
        return openWindow<computation::frmMedComputationOPACR>(idNum);
    }

    int count(const char* sql) { return db().query(QString::fromLatin1(sql)).at(0, 0).toInt(); }
};

// A case rate of 5,000.00 whose hospital share is 4,200.00, picked through the look-up as id 19.
inline void addDenguePackage(db::Connection& c) {
    c.execute(
        "INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, MedRoomBoard, HCIPercentage, "
        "PFPercentage, isAllowSecondCR, Status, canMultiple, isACR, IsAllowSlashing, isZBenefit) VALUES "
        "(20, 'DENGUE', 5000, 800, 4200, 50, 50, 1, 1, 0, 1, 1, 0)");
}

// The hospital at ZURB, slashing in the second design: the case-rate pick leaves Slashing on.
template <class Fixture>
void slashingAtZurb(Fixture& f) {
    f.context().settings.SiteCode = "ZURB";
    f.context().settings.isAllowSlashing = true;
    f.context().settings.SlashingForm = "2";
}

// A doctor on the admission "1001", with his actual fee and the insurer's.
inline void addDoctor(db::Connection& c, const char* code, const char* type, double actual, double insurer) {
    c.execute(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES "
        "('1001', ?, ?, ?, ?)",
        {QString::fromUtf8(code), QString::fromUtf8(type), actual, insurer});
}

// The clerk's slashing, in the slashing window the window's Slashing opens, stores what `write`
// stores.
template <class W>
void slashStoring(W& w, const std::function<void()>& write) {
    computation::openings().slashing = [&](const computation::SlashingRequest& request, bool& viewingOnly) {
        viewingOnly = false;
        writeAsTheSlashingWindow(request, write);
        return true;
    };
    w.cmdSlashing->click();
    computation::openings().slashing = nullptr;
}

// The clerk's slashing leaves 300.00 of item D2 eligible.
template <class W>
void slashItemD2To300(db::Connection& c, W& w) {
    slashStoring(w,
                 [&] { c.execute("UPDATE Medicare.Medic_Compensable SET Amount = 300 WHERE Code = 'D2'"); });
}

// A step of the clerk's, named.
using NamedStep = std::pair<const char*, std::function<void()>>;

// The in-patient case-rate window on the admission "1001".
struct InPatientCaseRate {
    using Window = computation::frmMedComputationACR;
    using Fixture = CaseRateWindowFixture;
    static constexpr const char* claim = "1001";
    static constexpr int totalRow = 5;  // room and board, drugs, others, O.R., TOTAL
    static QCheckBox* refresh(Window& w) { return w.ChkRecompute; }
    // The changes that work the shares out again from the ordinary rates, and some taken back.
    static std::vector<NamedStep> shareKeepingChanges(Window& w) {
        return {{"member type", [&w] { w.cmbType->setCurrentIndex(1); }},
                {"days", [&w] { w.txtDays->setText("5"); }},
                {"operation class", [&w] { w.optMajor->setChecked(true); }}};
    }
    static std::vector<NamedStep> shareKeepingChangesBack(Window& w) {
        return {{"member type", [&w] { w.cmbType->setCurrentIndex(0); }},
                {"days", [&w] { w.txtDays->setText("3"); }}};
    }
};

// The out-patient case-rate window on the registration "5001B": no days, no operation class.
struct OutPatientCaseRate {
    using Window = computation::frmMedComputationOPACR;
    using Fixture = OutPatientCaseRateFixture;
    static constexpr const char* claim = "5001B";
    static constexpr int totalRow = 4;  // drugs, others, O.R., TOTAL
    static QCheckBox* refresh(Window& w) { return w.chkRecompute; }
    static std::vector<NamedStep> shareKeepingChanges(Window& w) {
        return {{"member type", [&w] { w.cmbType->setCurrentIndex(1); }}};
    }
    static std::vector<NamedStep> shareKeepingChangesBack(Window& w) {
        return {{"member type", [&w] { w.cmbType->setCurrentIndex(0); }}};
    }
};

// Picks a case rate for a slot of the in-patient window through the look-up: the first row its
// search finds, with the repetitions given.
inline void pickFirstByLookUp(testing_support::ScriptedResponder& r, computation::frmMedComputationACR& w,
                              int slot, const char* search, const char* repetitions = "1") {
    r.expectModal("frmLookUp", [=](QDialog& d) {
        auto& look = static_cast<computation::frmLookUp&>(d);
        look.show();
        look.txtSearch->setText(search);
        look.flxPackage->setCurrentCell(0, 2);
        look.flxPackage_Click();
        look.txtRepitition->setText(repetitions);
        look.cmdOptions[1]->click();
    });
    w.cmdLookPackage[slot]->click();
}

// A row of a table of cases of both windows: the window's name (the row's, in the test's name), the
// case as that window runs it, and the columns in which the windows differ.
template <class Columns>
struct WindowCase {
    const char* name;
    void (*run)(const Columns&);
    Columns columns;
};

template <class Columns>
void PrintTo(const WindowCase<Columns>& row, std::ostream* os) {
    *os << row.name;
}

// The name of a table's row, for INSTANTIATE_TEST_SUITE_P.
template <class Row>
std::string rowName(const testing::TestParamInfo<Row>& row) {
    return row.param.name;
}

// A cell of the computation grid, with the row and column it stands in.
struct Cell {
    int row;
    int col;
    const char* text;
};

template <class W>
void expectCells(W& w, const std::vector<Cell>& cells) {
    for (const Cell& c : cells)
        EXPECT_EQ(gridCell(w, c.row, c.col), c.text) << "row " << c.row << ", column " << c.col;
}

}  // namespace computation_test

// What the tests of the case-rate windows name unqualified, taken in one `using namespace`.
namespace case_rate_windows {
using namespace computation;
using computation_test::addDoctor;
using computation_test::CaseRateWindowFixture;
using computation_test::closeQuietly;
using computation_test::gridCell;
using computation_test::OutPatientCaseRateFixture;
using computation_test::pickFirstByLookUp;
using computation_test::slashItemD2To300;
using computation_test::writeAsTheSlashingWindow;
using testing_support::ScriptedResponder;
}  // namespace case_rate_windows
