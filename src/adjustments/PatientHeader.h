#pragma once

#include <QString>
#include <functional>
#include <initializer_list>
#include <span>

class QBoxLayout;
class QGroupBox;
class QLabel;
class QObject;
class QRadioButton;
class QWidget;

namespace hospital {
struct PatientInfo;
}

namespace adjustments {

// The patient box of the over-medication and distribution dialogs: texts as the labels show
// them, all empty when the admission or visit is not found.
struct PatientHeader {
    QString name;
    QString idNum;
    QString admissionDate;
    QString dischargeDate;
};

// A stay's date read from its text ("3/1/2024 8:00:00 AM") as the dialogs show it
// ("03/01/2024 08:00:00 AM"); a text that is no date stays as it is.
QString stayDateOf(const QString& text);

// The patient's name as the dialogs show it, "LAST, FIRST MIDDLE".
QString patientName(const hospital::PatientInfo& p);

// An all-digit number is an admission: its texts carry a leading blank, the discharge date is
// the claim's. Any other is an out-patient visit: no leading blanks, and its visit date stands
// for both dates.
PatientHeader patientHeader(const QString& idNum);

// The value labels of the patient box, which the dialogs hold as their own members.
struct PatientLabels {
    QLabel* lblIDNum = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblAdmDate = nullptr;
    QLabel* lblDcrDate = nullptr;
};
// The patient box as both dialogs lay it out: number and name on the left (the name first when
// `nameFirst`), the two dates on the right, each value a bold label of its own, made into `labels`.
QGroupBox* buildPatientBox(PatientLabels& labels, QWidget* parent, bool nameFirst);
// Shows a patient's texts in the value labels.
void showPatientHeader(const PatientLabels& labels, const PatientHeader& header);

// A caption of the dialogs, and a value label named `name`.
QLabel* caption(QWidget* parent, const QString& text);
QLabel* valueLabel(QWidget* parent, const char* name);

// The search options of a dialog, one per caption, added to `row` and named `name` with their
// index ("optSearch0"); a click on any runs `clicked` while `context` lives.
void addSearchOptions(QBoxLayout* row, QWidget* parent, std::span<QRadioButton*> options,
                      std::initializer_list<const char*> captions, const QString& name, QObject* context,
                      const std::function<void()>& clicked);

}  // namespace adjustments
