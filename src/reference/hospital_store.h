#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "platform/db/ShownRows.h"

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

// What the hospital information window shows, read as stored when it opens: the hospital's
// particulars and its settings row, each kept as shown for the save's check.
struct HospitalShown {
    db::ShownRow particulars;
    db::ShownRow settings;
    // The settings row as the window shows it; none when the hospital has none yet.
    std::optional<HospitalSettingsRow> row() const;
};
HospitalShown showHospital();

// What the save passes on: the hospital system's five particulars, then the settings.
struct HospitalInfoSave {
    QString hospitalName, address, accreditation, beds, category;
    HospitalSettingsRow settings;
    // Whether the clerk set each implementation date: a date left as the picker showed it keeps
    // what is stored, an empty column included.
    bool formsDateSet = true, benefitsDateSet = true;
};
// Stores what the clerk changed of what the window showed, refusing (db::RowChangedError) where
// another user changed or removed it since.
void saveHospital(const HospitalShown& shown, const HospitalInfoSave& info);

}  // namespace reference
