/*
 * Builds the patient frame that the claim windows share, opens the visit behind it and shows a
 * patient's details in it. buildPatientRows has to run first, because showAdmission and
 * showNameAndAddress write through the control pointers it sets in PatientFrameControls. openVisit
 * touches no controls; it only loads a record for the caller to read.
 */
#include "entry/common/PatientFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>

#include "entry/common/EntryWidgets.h"
#include "platform/hospital/PatientRecords.h"

namespace entry {

// The controls are made as children of the frame, and the frame as a child of `parent`, so Qt
// deletes them and the pointers in `f` own nothing.
QGridLayout* buildPatientRows(PatientFrameControls& f, QWidget* parent, const PatientFrameLook& look) {
    using namespace widgets;
    f.fraPatInfo =
        named(new QGroupBox(QStringLiteral("&Patient Information"), parent), QStringLiteral("fraPatInfo"));
    QGroupBox* frame = f.fraPatInfo;
    auto* g = new QGridLayout(frame);
    g->setVerticalSpacing(3);
    for (int i = 0; i < 10; ++i)
        f.txtPatInfo[i] =
            lineEdit(frame, indexed("txtPatInfo", i), look.maxLengths[static_cast<std::size_t>(i)]);
    // The positions are not checked here, so each must lie between 0 and 9.
    for (int i : look.readOnly) f.txtPatInfo[static_cast<std::size_t>(i)]->setReadOnly(true);
    f.cmdFindZip = dots(frame, QStringLiteral("cmdFindZip"));
    f.UpDownAge = named(new QSpinBox(frame), QStringLiteral("UpDownAge"));
    f.UpDownAge->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // A spin box runs from 0 to 99 by default, so the down arrow would do nothing at the start;
    // this range lets it step both ways from 0.
    f.UpDownAge->setRange(-1000, 1000);
    // Narrow enough to leave little more than the arrows, next to the separate age box.
    f.UpDownAge->setFixedWidth(18);
    // Qt's default Tab order follows the order in which widgets are made. Exactly one of the two
    // calls runs, so the box exists before it is laid out below, and its place in row 0 is the
    // same either way.
    const auto makeType = [&] { f.cmbType = named(new QComboBox(frame), QStringLiteral("cmbType")); };
    if (!look.typeAfterDates) makeType();
    f.dtpAdm = datePicker(frame, QStringLiteral("dtpAdm"));
    f.dpAdmTime = named(new QTimeEdit(frame), QStringLiteral("dpAdmTime"));
    f.dpAdmTime->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    f.dtpDcr = datePicker(frame, QStringLiteral("dtpDcr"));
    f.dpDcrTime = named(new QTimeEdit(frame), QStringLiteral("dpDcrTime"));
    f.dpDcrTime->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    if (look.typeAfterDates) makeType();

    const auto& t = f.txtPatInfo;
    addCaptioned(g, QStringLiteral("&Admission No."), t[0], frame, 0, 0);
    addCaptioned(g, QStringLiteral("&Hospital No."), t[1], frame, 0, 2);
    addCaptioned(g, QStringLiteral("T&ype"), f.cmbType, frame, 0, 4);
    addCaptioned(g, QStringLiteral("&Last Name"), t[2], frame, 1, 0);
    addCaptioned(g, QStringLiteral("&First Name"), t[8], frame, 1, 2);
    addCaptioned(g, QStringLiteral("&Middle Name"), t[9], frame, 1, 4);
    addCaptioned(g, QStringLiteral("&Street"), t[3], frame, 2, 0);
    addCaptioned(g, QStringLiteral("&Barangay"), t[4], frame, 2, 2);
    auto* zip = new QHBoxLayout;
    zip->addWidget(t[5]);
    if (look.zipWidth > 0) t[5]->setFixedWidth(look.zipWidth);
    zip->addWidget(f.cmdFindZip);
    // The stretch lets this box take the width left by the zip code box and its button.
    zip->addWidget(t[6], 1);
    g->addWidget(label(QStringLiteral("&Zip Code"), t[5], frame), 2, 4);
    g->addLayout(zip, 2, 5);
    auto* age = new QHBoxLayout;
    age->addWidget(t[7]);
    if (look.ageWidth > 0) t[7]->setFixedWidth(look.ageWidth);
    age->addWidget(f.UpDownAge);
    // Keeps the age and its arrows together at the left of the cell.
    age->addStretch();
    g->addWidget(label(QStringLiteral("A&ge"), t[7], frame), 3, 0);
    g->addLayout(age, 3, 1);
    return g;
}

// The pointer returned refers to an object inside `records`: it is not the caller's to delete,
// must not outlive `records`, and shows another visit once the next one of the same kind is
// opened.
hospital::PatientVisit* openVisit(hospital::PatientRecords& records, const QString& id, bool outPatient) {
    if (outPatient) return records.clsOutPatient.OpenOutPatient(id) ? &records.clsOutPatient : nullptr;
    // OpenAdmission's outcome is read from Found, whereas OpenOutPatient answers directly.
    records.clsAdmission.OpenAdmission(id);
    return records.clsAdmission.Found ? &records.clsAdmission : nullptr;
}

// Splits one timestamp over the date and time pickers; the discharge pickers are not touched.
void showAdmission(PatientFrameControls& f, const QString& idNumber, const QString& hospitalNumber,
                   const QDateTime& admitted) {
    f.txtPatInfo[0]->setText(idNumber);
    f.txtPatInfo[1]->setText(hospitalNumber);
    f.dtpAdm->setDate(admitted.date());
    f.dpAdmTime->setTime(admitted.time());
}

// The first and middle names go to boxes 8 and 9, not next to the last name in box 2, matching the
// rows laid out in buildPatientRows.
void showNameAndAddress(PatientFrameControls& f, const QString& lastName, const QString& firstName,
                        const QString& middleName, const hospital::PatientAddress& address) {
    f.txtPatInfo[2]->setText(lastName);
    f.txtPatInfo[8]->setText(firstName);
    f.txtPatInfo[9]->setText(middleName);
    f.txtPatInfo[3]->setText(address.HouseStreet);
    f.txtPatInfo[4]->setText(address.Barangay);
    f.txtPatInfo[5]->setText(address.ZipCode);
    // The box beside the zip code takes the address's Province.
    f.txtPatInfo[6]->setText(address.Province);
}

}  // namespace entry
