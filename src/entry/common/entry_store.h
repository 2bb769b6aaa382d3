#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/db/Recordset.h"

namespace db {
class Connection;
}

// The statements of the claim entry window, on the program's connection. Every value is bound.
namespace entry::store {

struct Package {
    QString name;
    QString id;
    double amount = 0;
    double pf = 0;
};
// The active case-rate packages, in catalogue order, headed by the catalogue's empty package (its
// "NONE", which takes a case rate off); with caseRateOnly false every active package of the
// catalogue, those of the claims before the case-rate forms included.
std::vector<Package> caseRatePackages(bool caseRateOnly = true);
// The package with this id, if any, a retired one too: a claim keeps the package it was entered
// with; only the lists offer no more than the active ones.
bool findCaseRatePackage(const QString& id, Package* out, bool caseRateOnly = true);

// The first and second package of the claim: from its computed row, else from what the entry
// kept before the claim was computed; "1" (no package) when there is neither.
QString packageId(const QString& idNum, bool second);

// The claim's choices that belong to its computed row (tbMedActual): package ids, case type,
// paid-by codes, outside purchases. Written into the computed row when the claim has one, else
// kept in the entry's own claim row so that nothing typed is lost before the first computation.
struct ClaimChoice {
    QString column;
    db::Value value;
};
void writeClaimChoices(const QString& idNum, const std::vector<ClaimChoice>& choices);
// One of those choices as stored (the computed row first); null when neither row has it.
db::Value readClaimChoice(const QString& idNum, const QString& column, bool* found = nullptr);

struct CaseRateCodes {
    QString first, second;
};
bool caseRateCodes(const QString& idNum, CaseRateCodes* out);
// Illness code and RVS of the claim header (found) or the RVS of the computed row (not found).
bool rvsInfo(const QString& idNum, bool found, QString* illnessCode, QString* rvs);
// Case type and PTB text of the claim's computed row or entry row; false when neither has one.
bool caseType(const QString& idNum, QString* caseType, QString* isPTB);
QString transmittalCategory(const QString& idNum);
void setTransmittalCategory(const QString& idNum, const QString& code);
bool phicCodeExists(const QString& code);

// Header columns the entry window writes itself.
void setCashMeds(const QString& idNum, bool cashMeds);
void setCodes(const QString& idNum, const QString& illnessCode, const QString& rvs);
void setCaseRateCodes(const QString& idNum, const QString& first, const QString& second);
// Stores the claim's confinement days, or none: days it holds are taken off, and a value every
// reader already takes as none (none, or the 0 an older release stored) stays as it is, so that a
// window showing the stay's counted days stores nothing new when saved untouched.
void setPatientDays(const QString& idNum, std::optional<int> days);
void setForm2Printed(const QString& idNum);
// False when the claim has no stored header to keep it on.
bool setTrackingNumber(const QString& idNum, const QString& trackingNumber);

// The final diagnosis of the admission's medical records: in-patients' text, out-patients'
// findings with their code in parentheses. False when there is no record.
bool finalDiagnosis(const QString& idNum, QString* text);
// The admitting and final diagnosis of the admission's medical records; false without a record.
bool patientHistory(const QString& idNum, QString* admitting, QString* final);
struct DiagnosisDetails {
    QString laterality, rvsCode, relatedOperation, dateOfOperation;
};
bool diagnosisDetails(const QString& idNum, const QString& diagId, DiagnosisDetails* out);
void saveDiagnosisDetails(const QString& idNum, int diagId, const DiagnosisDetails& d);

// Whether an admission or visit of this number exists in the hospital's records.
bool admissionExists(const QString& idNum);
// Whether the claim has been entered: its header is stored.
bool claimEntered(const QString& idNum);
// The case the claim stores on itself, the empty text for none; nothing for a claim not on file.
std::optional<QString> storedClaimCase(const QString& idNum);
// The doctors stored with the claim in a place no doctor grid has a row for: a type that is no
// physician's, surgeon's or anesthesiologist's rank (1 to 9) nor a cardiologist's (a reader's "PR",
// an empty type). Every save keeps them as they are.
QStringList doctorsOfNoGridPlace(const QString& idNum);

}  // namespace entry::store
