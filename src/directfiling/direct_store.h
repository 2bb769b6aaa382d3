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

// What the window's save stores beside the claim record, once the record is stored, on the claim as
// filed (a new claim's number included): the case the clerk chose (none when he left the stored one
// as it was), the TB-DOTS answer, the confinement days where the hospital lets its clerks edit them
// (no value: none to store), and the transmittal category where the site keeps one (no value:
// unchanged).
struct ClaimFollowUps {
    std::optional<QString> caseType;
    bool tbDots = false;
    bool storeDays = false;
    std::optional<int> days;
    std::optional<QString> transmittalCategory;
};
void storeFollowUps(const QString& id, const ClaimFollowUps& followUps);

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
