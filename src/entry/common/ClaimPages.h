#pragma once

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace ui {
class EntryGrid;
}

namespace entry {

// The tab pages' and the command strip's controls that every claim window has, named as the
// windows name them (objectNames as here; arrays as "name(i)"). The windows hold them as their
// own members.
struct ClaimPageControls {
    QTabWidget* stMed = nullptr;
    std::array<QWidget*, 4> frmMain{};
    // Diagnosis, charges and doctors.
    QLineEdit* txtAdmDx = nullptr;
    QPushButton* cmdMedDiag = nullptr;
    ui::EntryGrid* geDx = nullptr;
    ui::EntryGrid* geCharges = nullptr;
    ui::EntryGrid* geDoctors = nullptr;
    QPushButton* Command1 = nullptr;
    // Command strip and the print options.
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrintClaim = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblStatus = nullptr;
    QGroupBox* fraPrint = nullptr;
    std::array<QRadioButton*, 2> OptPrint{};
    QPushButton* cmdPrint = nullptr;
    QPushButton* Command3 = nullptr;
    QGroupBox* ZURB0 = nullptr;  // ZURB(0)
    std::array<QRadioButton*, 2> optPS{};
};

}  // namespace entry
