#pragma once

#include <QString>
#include <array>
#include <vector>

class QComboBox;
class QDateEdit;
class QDateTime;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class QToolButton;
class QWidget;

namespace hospital {
struct PatientAddress;
class PatientRecords;
class PatientVisit;
}  // namespace hospital

namespace entry {

// The controls of the patient frame that every claim window has, named as the windows name them
// (objectNames as here; arrays as "name(i)"). The windows hold them as their own members.
struct PatientFrameControls {
    QGroupBox* fraPatInfo = nullptr;
    std::array<QLineEdit*, 10> txtPatInfo{};
    QToolButton* cmdFindZip = nullptr;
    QSpinBox* UpDownAge = nullptr;
    QComboBox* cmbType = nullptr;
    QDateEdit* dtpAdm = nullptr;
    QTimeEdit* dpAdmTime = nullptr;
    QDateEdit* dtpDcr = nullptr;
    QTimeEdit* dpDcrTime = nullptr;
    QLineEdit* txtDays = nullptr;
    QRadioButton* optPatMale = nullptr;
    QRadioButton* optPatFemale = nullptr;
    std::array<QRadioButton*, 4> optRel{};
    QGroupBox* fraCondition = nullptr;
    std::array<QRadioButton*, 2> optCondition{};
    std::array<QRadioButton*, 4> optCase{};
    QRadioButton* optPTBYes = nullptr;
    QRadioButton* optPTBNo = nullptr;
};

// Where the windows' patient frames differ.
struct PatientFrameLook {
    std::array<int, 10> maxLengths{};  // of txtPatInfo; 0 for none
    std::vector<int> readOnly;         // the txtPatInfo boxes the clerk cannot type in
    int zipWidth = 0;                  // fixed widths in pixels; 0 leaves a box its natural width
    int ageWidth = 0;
    // The type box is made after the date pickers, so that the Tab key reaches it last.
    bool typeAfterDates = false;
};

// Makes fraPatInfo ("&Patient Information") in `parent` with its boxes, pickers and the type box,
// and lays out the rows every window shows alike: numbers and type (row 0), the name (row 1),
// the address with the zip code's search (row 2) and the age (row 3, columns 0 and 1). Returns
// the frame's grid for the rows the window lays out itself. The option controls are the window's.
QGridLayout* buildPatientRows(PatientFrameControls& f, QWidget* parent, const PatientFrameLook& look);

// The admission numbered `id`, or for an out-patient the visit; null when there is none.
hospital::PatientVisit* openVisit(hospital::PatientRecords& records, const QString& id, bool outPatient);

// Shows the admission and hospital numbers and the date and time of admission.
void showAdmission(PatientFrameControls& f, const QString& idNumber, const QString& hospitalNumber,
                   const QDateTime& admitted);
// Shows the patient's name and address.
void showNameAndAddress(PatientFrameControls& f, const QString& lastName, const QString& firstName,
                        const QString& middleName, const hospital::PatientAddress& address);

}  // namespace entry
