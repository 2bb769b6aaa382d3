#pragma once

// The four computation windows before the case rates, opened on the fixture's admission "1001"
// or registration "7001B", and the steps a clerk takes in them, for the tests of those windows.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <functional>
#include <vector>

#include "ComputationFixture.h"
#include "SlashingClerk.h"
#include "adjustments/procedures.h"
#include "computation/ComputationOpenings.h"
#include "computation/ComputationRules.h"
#include "computation/InPatientComputationFrame.h"
#include "computation/OutPatientComputationFrame.h"
#include "computation/inpatient_first/frmMedComputation.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "computation/outpatient_first/frmMedComputationOP.h"
#include "computation/outpatient_second/frmMedComputationOPNew.h"
#include "platform/ui/EntryGrid.h"
#include "shared/HospitalComponents.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

namespace older_test {

using namespace computation;
using computation_test::ComputationFixture;
using computation_test::writeAsTheSlashingWindow;

// The fixture's admission "1001" and an out-patient registration "7001B", with the rates of both
// older generations, the eligible items of CLERK1, and a doctor on each claim.
class OlderFixture : public ComputationFixture {
  public:
    OlderFixture() {
        db().setClock([] { return QDateTime(QDate(2010, 6, 2), QTime(9, 0)); });
        db().executeScript(R"(
            INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, AccountNum, BillingDate)
              VALUES ('7001B', 'H1', '2010-06-01 08:30:00', 'OPD-77', '2010-06-05 00:00:00');
            INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, Amount) VALUES
              ('7001B', 'PH', 'D1', 2000), ('7001B', 'LB', 'L1', 1000), ('7001B', 'OR', 'O1', 4000);
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('7001B', 'H1', '1');
            INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) VALUES
              ('2009-01-01 00:00:00', '1', 'O', 800, 2500, 1500), ('2009-01-01 00:00:00', '1', 'I', 1000, 4000, 2000);
            INSERT INTO Medicare.tbMedNewORRates (AppliedDate, Type, FromRUV, ToRUV, RUVRate) VALUES
              ('2009-01-01 00:00:00', '1', 0, 30, 1500);
            INSERT INTO Medicare.tbMedMemberTypeRates (MemberType, CaseType, RoomRate, DrugsCeiling, LabCeiling)
              VALUES (1, 'O', 300, 2700, 1600), (1, 'I', 400, 3500, 2000);
            INSERT INTO Medicare.tbMedMemberTypeORFees (MemberType, Item, Amount) VALUES (1, 1, 1000), (1, 2, 2000);
            INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, UserID) VALUES
              ('1001', 'RB', 'R1', '1', 0, 3000, 'CLERK1'), ('1001', 'PH', 'D1', '2', 0, 2000, 'CLERK1'),
              ('1001', 'LB', 'L1', '3', 0, 1000, 'CLERK1'), ('1001', 'OR', 'O1', '4', 0, 4000, 'CLERK1'),
              ('7001B', 'PH', 'D1', '2', 0, 2000, 'CLERK1'), ('7001B', 'LB', 'L1', '3', 0, 800, 'CLERK1'),
              ('7001B', 'OR', 'O1', '4', 0, 4000, 'CLERK1');
            INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES
              ('1001', 'D1', 'P', 0, 300), ('7001B', 'D1', 'P', 0, 300);
            INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, MedRoomBoard, MedDrugs, MedOthers, MedOR,
              Status, isACR, IsAllowSlashing, isZBenefit) VALUES
              (20, 'CIRCUMCISION', 4000, 1000, 0, 1000, 500, 1500, 1, 0, 0, 0),
              (21, 'DENGUE', 6000, 1000, NULL, NULL, NULL, NULL, 1, 0, 1, 0),
              (23, 'NO KIND', 5000, 0, 0, 0, 0, 0, 1, NULL, 0, 0);
        )");
        adjustments::registerAdjustmentProcedures(db().procedures());
        for (hospital::Component* c : std::initializer_list<hospital::Component*>{&shared::MemberTypeTable(),
                                                                                  &shared::RvsCodeFinder()})
            c->Connect(db().connectionString());
    }
    int count(const QString& sql) { return db().query(sql).at(0, 0).toInt(); }
    // Whether the hospital slashes, in the default slashing design, and its site (none: the
    // fixture's own).
    void hospital(bool slashes, const QString& site = {}) {
        if (!site.isEmpty()) context().settings.SiteCode = site;
        context().settings.isAllowSlashing = slashes;
        context().settings.SlashingForm = "1";
    }
};

// One of the four older windows, opened on its claim.
struct Older {
    const char* name;
    std::function<QDialog&(OlderFixture&)> open;
    std::function<void(QDialog&)> closeQuietly;
    const char* claim;
    // The window opened on another claim of its kind.
    std::function<QDialog&(OlderFixture&, const QString&)> openOn;
};

template <class W>
inline Older inPatient(const char* name) {
    return {name, [](OlderFixture& f) -> QDialog& { return f.openWindow<W>(QStringLiteral("1001")); },
            [](QDialog& d) {
                auto& w = static_cast<W&>(d);
                w.blnCloseWithoutPrompt = true;
                w.close();
            },
            "1001", [](OlderFixture& f, const QString& id) -> QDialog& { return f.openWindow<W>(id); }};
}

template <class W>
inline Older outPatient(const char* name) {
    return {name, [](OlderFixture& f) -> QDialog& { return f.openWindow<W>(QStringLiteral("7001B")); },
            [](QDialog& d) {
                auto& w = static_cast<W&>(d);
                w.SkipExitPrompt = true;
                w.close();
            },
            "7001B", [](OlderFixture& f, const QString& id) -> QDialog& { return f.openWindow<W>(id); }};
}

inline const std::vector<Older>& olderWindows() {
    static const std::vector<Older> all{inPatient<frmMedComputation>("in-patient, first"),
                                        inPatient<frmMedComputationNew>("in-patient, second"),
                                        outPatient<frmMedComputationOP>("out-patient, first"),
                                        outPatient<frmMedComputationOPNew>("out-patient, second")};
    return all;
}


// Runs the window's Slashing, the slashing window writing what write() stores, as a clerk's
// adjustment saved there.
inline void runSlashing(QDialog& w, const std::function<void()>& write) {
    openings().slashing = [&](const SlashingRequest& request, bool& viewingOnly) {
        writeAsTheSlashingWindow(request, write);
        viewingOnly = false;
        return true;
    };
    auto* slashing = w.findChild<QPushButton*>(QStringLiteral("cmdSlashing"));
    slashing->setEnabled(true);
    slashing->click();
    openings().slashing = nullptr;
}

inline void typeInto(ui::EntryGrid* grid, int row, int col, const QString& text) {
    grid->setRow(row);
    grid->setCol(col);
    auto target = [grid]() -> QWidget* {
        if (grid->isEditing()) return grid->findChild<QLineEdit*>(QStringLiteral("entryGridEditor"));
        return grid;
    };
    for (const QChar ch : text) QTest::keyClicks(target(), QString(ch));
    QTest::keyClick(target(), Qt::Key_Return);
}

// Saves the window's computation (the slashing turned Save on); the save closes the window.
inline void saveOlder(QDialog& w) {
    auto* save = w.findChild<QPushButton*>(QStringLiteral("cmdSave"));
    ASSERT_TRUE(save->isEnabled());
    save->click();
}

// The insurer's stored share of a claim's category ("MedRoomBoard", "MedDrug", ...).
inline double stored(OlderFixture& f, const char* claim, const char* column) {
    return f.db()
        .query(
            QStringLiteral("SELECT %1 FROM Medicare.tbMedActual WHERE IDNum = ?").arg(QLatin1String(column)),
            {QString::fromLatin1(claim)})
        .at(0, 0)
        .toDouble();
}

// Each category's bill is the insurer's share and the patient's, and the TOTAL row adds the rows.
inline void expectSharesAddUp(QDialog& w, int categories) {
    auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
    double insurer = 0;
    for (int row = 1; row <= categories; ++row) {
        EXPECT_NEAR(cellAmount(grid->TextMatrix(row, 2)) + cellAmount(grid->TextMatrix(row, 3)),
                    cellAmount(grid->TextMatrix(row, 1)), 0.005)
            << row;
        insurer += cellAmount(grid->TextMatrix(row, 2));
    }
    EXPECT_NEAR(cellAmount(grid->TextMatrix(categories + 1, 2)), insurer, 0.005);
}

// The clerk picks a row of a list as it shows it: the list opened and the row clicked.
inline void pickListRow(QComboBox* list, int row) {
    list->showPopup();
    QAbstractItemView* view = list->view();
    const QRect at = view->visualRect(view->model()->index(row, list->modelColumn()));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
}

// The clerk picks a package in a second-generation window's list, as the list shows it.
inline void choosePackage(QDialog& w, const Older& o, const char* name) {
    auto* list = w.findChild<QComboBox*>(QLatin1String(o.claim) == QLatin1String("1001")
                                             ? QStringLiteral("cmbpackage0")
                                             : QStringLiteral("cmbPackage0"));
    const int row = list->findText(QLatin1String(name));
    ASSERT_GE(row, 0) << name;
    ASSERT_TRUE(list->isEnabled()) << name;
    pickListRow(list, row);
}

// The ordinary case type, where the window chose none for a claim never computed.
inline void ordinaryCase(QDialog& w) {
    auto* ordinary = w.findChild<QRadioButton*>(QStringLiteral("optOrdinary"));
    if (!ordinary->isChecked()) ordinary->click();
}

// A second-generation window at ZQ over a claim admitted before the benefits date, with enough
// packages that the list offers a seventh (the one that answers the cataract option "Yes"),
// opened under the ordinary case type.
inline QDialog& openedWithSevenPackages(OlderFixture& f, const Older& o) {
    const bool inPatient = QLatin1String(o.claim) == QLatin1String("1001");
    f.hospital(true, QStringLiteral("ZQ"));
    f.context().settings.BenefitsImplementationDate =
        QDateTime(inPatient ? QDate(2024, 3, 1) : QDate(2010, 6, 1), QTime(23, 0));
    f.db().executeScript(R"(
        INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, MedRoomBoard, MedDrugs, MedOthers,
          MedOR, Status, isACR, IsAllowSlashing, isZBenefit) VALUES
          (31, 'HERNIA', 5000, 1000, 0, 2000, 1000, 1000, 1, 0, 0, 0),
          (32, 'MALARIA', 5000, 1000, 0, 2000, 1000, 1000, 1, 0, 0, 0),
          (33, 'TONSILLECTOMY', 5000, 1000, 0, 2000, 1000, 1000, 1, 0, 0, 0),
          (34, 'CATARACT', 5000, 1000, 0, 2000, 1000, 1000, 1, 0, 0, 0),
          (35, 'APPENDECTOMY', 5000, 1000, 0, 2000, 1000, 1000, 1, 0, 0, 0);
    )");
    QDialog& w = o.open(f);
    ordinaryCase(w);
    return w;
}

// A slashing that leaves the given amounts of room and board, drugs, others and the O.R. eligible
// (a registration has no room and board).
inline void writeEligible(OlderFixture& f, const QString& claim, const std::array<double, 4>& eligible) {
    f.db().execute("DELETE FROM Medicare.Medic_Compensable WHERE IDNum = ?", {claim});
    const QString insert = QStringLiteral(
        "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, "
        "UserID) VALUES (?, ?, ?, ?, 0, ?, 'CLERK1')");
    if (!claim.endsWith(u'B')) f.db().execute(insert, {claim, "RB", "R1", "1", eligible[0]});
    f.db().execute(insert, {claim, "PH", "D1", "2", eligible[1]});
    f.db().execute(insert, {claim, "LB", "L1", "3", eligible[2]});
    f.db().execute(insert, {claim, "OR", "O1", "4", eligible[3]});
}

inline void slashTo(OlderFixture& f, QDialog& w, const Older& o, const std::array<double, 4>& eligible) {
    runSlashing(w, [&] { writeEligible(f, QString::fromLatin1(o.claim), eligible); });
}

// The clerk's slashing in the slashing window, as the program opens it (a SlashingWindowOpens
// lives): the item the window lists under `code` tagged (cut, or given back where it was cut), none
// where the code is empty. The window's Slashing is pressed only where it is on.
inline void slashInWindow(testing_support::ScriptedResponder& r, QDialog& w, const QString& code = {}) {
    auto* slashing = w.findChild<QPushButton*>(QStringLiteral("cmdSlashing"));
    ASSERT_TRUE(slashing->isVisible() && slashing->isEnabled());
    r.expectModal("frmSlashing", [code](QDialog&) {
        slashing_clerk::tagCodeAndClose(adjustments::frmSlashing::instance(), code);
    });
    slashing->click();
    ASSERT_TRUE(r.allAnswered());
}

// The insurer's share of each category row of the grid.
inline std::vector<double> insurerShares(QDialog& w) {
    auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
    std::vector<double> out;
    for (int row = 1; row < grid->Rows() - 1; ++row) out.push_back(cellAmount(grid->TextMatrix(row, 2)));
    return out;
}

// The grid's texts of a column's category rows.
inline QStringList column(QDialog& w, int col) {
    auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
    QStringList out;
    for (int row = 1; row < grid->Rows() - 1; ++row) out << grid->TextMatrix(row, col);
    return out;
}

}  // namespace older_test
