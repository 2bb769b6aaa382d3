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

// Whether anything of a claim is on file under the number: its header, its computation, its
// amounts or its doctors (a claim computed but never entered has no header).
bool claimOnFile(const QString& idNum);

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
