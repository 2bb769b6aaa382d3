#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The statements of the direct filer's claim window on the program's connection. Every value is
// bound.
namespace directfiling::store {

// The TB-DOTS answer of the claim header; none when the claim has no header.
std::optional<bool> tbDotsFlag(const QString& idNum);
void setTBDotsFlag(const QString& idNum, bool yes);

// Whether anything is stored under the number: a claim on file (db::claimOnFile) or rows left of
// one, its amounts or its doctors.
bool numberInUse(const QString& idNum);

// Whether the medical records hold a diagnosis for the admission.
bool hasMedicalRecordsDiagnosis(const QString& idNum);

// The admitting membership type recorded for the admission; empty texts when none.
struct AdmMedicareType {
    QString code, description;
};
AdmMedicareType admMedicareType(const QString& idNum);

// What a waiver of a kind ("CO", "CH", "CA", "OPD") pre-fills; false when there is nothing.
struct WaiverInfo {
    double amount = 0;
    QString examName;
    QString refNum;
    QDate confinement;
};
bool waiverInfo(const QString& idNum, const QString& kind, WaiverInfo* out);

}  // namespace directfiling::store
