#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace reference {

// The hospital's settings row as the hospital information window edits it. A switch that the
// row leaves empty is kept empty (no value) until the clerk sets it.
struct HospitalSettingsRow {
    double pcf = 0;
    QString accountNum;
    QString newBornPackageId;
    QString administrator;
    QString adminTitle;
    QDate formsDate;
    QDate benefitsDate;
    std::optional<bool> activatePhase1;
    std::optional<bool> activatePhase1_2;
    std::optional<bool> showReportDescription;
    QString mssd;
};

// The settings row, or nothing when the hospital has none yet.
std::optional<HospitalSettingsRow> loadHospitalSettings();

// What the save passes on: the hospital system's five particulars, then the settings.
struct HospitalInfoSave {
    QString hospitalName, address, accreditation, beds, category;
    HospitalSettingsRow settings;
};
// Stores the settings through the hospital's update procedure.
void saveHospitalSettings(const HospitalInfoSave& info);

}  // namespace reference
