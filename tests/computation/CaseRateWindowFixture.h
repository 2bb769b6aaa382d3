#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTableWidgetItem>

#include "ComputationFixture.h"
#include "computation/ComputationOpenings.h"
#include "computation/frmLookUp.h"
#include "computation/frmMedComputationACR.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

namespace computation_test {

// The fixture's hospital with benefit rates, case-rate codes and a claim whose bill is closed in
// time.
class CaseRateWindowFixture : public ComputationFixture {
  public:
    CaseRateWindowFixture() {
        db().executeScript(R"(
            INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) VALUES
              ('2020-01-01 00:00:00', '1', 'O', 800, 2500, 1500), ('2020-01-01 00:00:00', '1', 'I', 1000, 4000, 2000),
              ('2020-01-01 00:00:00', '1', 'C', 1200, 6000, 3000), ('2020-01-01 00:00:00', '1', 'D', 1500, 8000, 4000);
            INSERT INTO Medicare.tbMedNewORRates (AppliedDate, Type, FromRUV, ToRUV, RUVRate) VALUES
              ('2020-01-01 00:00:00', '1', 0, 30, 1500), ('2020-01-01 00:00:00', '1', 31, 80, 3000),
              ('2020-01-01 00:00:00', '1', 81, 200, 6000), ('2020-01-01 00:00:00', '1', 201, 500, 10000);
            INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, PackageID) VALUES
              ('J18.9', 'PNEUMONIA, UNSPECIFIED ORGANISM', 2), ('O82', 'CAESAREAN DELIVERY', 10);
            INSERT INTO Medicare.tbMed_Procedures (RVSCode, Description, PackageID) VALUES ('59514', 'CESAREAN DELIVERY ONLY', 10);
            INSERT INTO Medicare.tbMedRVURates (FromRUV, ToRUV, AmountPerUnit) VALUES (0, 9999, 100);
            INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, UserID) VALUES
              ('1001', 'RB', 'R1', '1', 0, 3000, 'CLERK1'), ('1001', 'PH', 'D1', '2', 0, 1500, 'CLERK1'),
              ('1001', 'PH', 'D2', '2', 0, 500, 'CLERK1'), ('1001', 'LB', 'L1', '3', 0, 1000, 'CLERK1'),
              ('1001', 'OR', 'O1', '4', 0, 4000, 'CLERK1');
        )");
    }

    // Opens the claim's window and shows it, as the main window's command does.
    computation::frmMedComputationACR& open(const QString& idNum = QStringLiteral("1001")) {
        return openWindow<computation::frmMedComputationACR>(idNum);
    }
};

// Picks, in a slot's list (K::list), the entry it shows under that name, as the clerk's click does.
template <class K>
void pickShown(typename K::Window& w, int slot, const QString& name) {
    QComboBox* list = K::list(w, slot);
    const int at = list->findText(name);
    ASSERT_GE(at, 0) << name.toStdString() << " is not shown";
    ASSERT_TRUE(list->isEnabled()) << "slot " << slot << " list is disabled for " << name.toStdString();
    list->setCurrentIndex(at);
    emit list->activated(at);
}

// Opens the slot's look-up, finds the rows by a description's start, takes the row that shows
// `description` (typing `repetitions` while the row may repeat) and presses Select; with
// `refused` the clerk is told so and cancels.
template <class W>
void pickByLookUp(testing_support::ScriptedResponder& r, W& w, int slot, const QString& search,
                  const QString& description, const QString& repetitions = {}, const char* refused = nullptr) {
    r.expectModal("frmLookUp", [=, &r](QDialog& d) {
        auto& look = static_cast<computation::frmLookUp&>(d);
        look.show();
        if (!search.isEmpty()) look.txtSearch->setText(search);
        int row = -1;
        for (int k = 0; k < look.flxPackage->rowCount(); ++k)
            if (look.flxPackage->item(k, 2) && look.flxPackage->item(k, 2)->text() == description) row = k;
        ASSERT_GE(row, 0) << description.toStdString() << " is not shown";
        look.flxPackage->setCurrentCell(row, 2);
        look.flxPackage_Click();
        if (!repetitions.isEmpty() && look.txtRepitition->isEnabled()) look.txtRepitition->setText(repetitions);
        if (refused) r.expectMessage(refused);
        look.cmdOptions[1]->click();
        if (refused) look.cmdOptions[0]->click();
    });
    w.cmdLookPackage[slot]->click();
}

// Presses Slashing on a window whose slashing window the clerk confirms as it opens, cutting
// nothing.
template <class W>
void slashCuttingNothing(W& w) {
    computation::openings().slashing = [](const computation::SlashingRequest&, bool& viewingOnly) {
        viewingOnly = false;
        return true;
    };
    w.cmdSlashing->click();
    computation::openings().slashing = nullptr;
}

// Names a typed case by the window it runs over: each window's type says its own `name`
// ("InPatient", "OutPatient").
struct WindowName {
    template <class K>
    static std::string GetName(int) {
        return K::name;
    }
};

}  // namespace computation_test
