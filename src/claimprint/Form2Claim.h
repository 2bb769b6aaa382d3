#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <vector>

namespace claimprint {

// The claim as the Form II print reads it: the members of the hospital system's claim record
// that the print engine relies on, and nothing more. The engine loads one claim into its one
// shared instance and then only reads it.
struct Form2Hospital {
    QString AccreditationNumber, Category, HospitalName, Street, Barangay, Municipality, Province, ZipCode;
};

struct Form2Member {
    QString MemberType, LastName, FirstName, MiddleName, MemberNumber, Street, Barangay, Town, Province,
        ZipCode;
    QDateTime BirthDate;
};

struct Form2Signatory {
    QString SignatoryName, SignatoryPosition;
};

struct Form2Diagnosis {
    QString DiagnosisText;
    QString IcdCode;
    int DiagID = 0;
};

struct Form2Doctor {
    QString DoctorCode, DoctorName, IdentityText1, IdentityText2, ServicesPerformed;
    double ActualPF = 0.0, InsurerPF = 0.0, PatientPF = 0.0;
    QDateTime DatePerformed;
    QDateTime AssignedDatePerformed;  // surgeons
};

// One charge category (a room and board, b drugs, c x-ray/lab/others, d operating room, e bought
// outside): the actual charges, the hospital's claim and the patient's claim.
struct ClaimAmount {
    double Actual = 0.0, HospitalClaim = 0.0, PatientClaim = 0.0;
};

struct Form2Claim {
    QString IdNum, HospNum, LastName, FirstName, MiddleName, Sex, Age;
    QDateTime AdmissionDate;
    QString DischargeDate;  // "MM/dd/yyyy hh:mm:ss"; empty while confined
    QString Condition;      // "E" expired, "D" discharged
    QString Relationship;   // of the patient to the member: "" the member himself
    QString CaseType;
    Form2Hospital Hospital;
    Form2Member Member;
    Form2Signatory Signatory;
    QString AdmittingDiagnosis;
    std::vector<Form2Diagnosis> Diagnoses;  // every final diagnosis, in order
    std::array<ClaimAmount, 5> ClaimAmounts{};
    std::vector<Form2Doctor> Physicians, Surgeons, Anesthesiologists;
};

// Where the print gets its claims. The program's source reads the hospital databases; a test
// may install another for the life of a scope.
class ClaimSource {
  public:
    virtual ~ClaimSource() = default;
    // Fills the claim; false when it cannot be loaded (nothing of it is then read).
    virtual bool Load(const QString& IdNum, Form2Claim& claim) = 0;
    // The hospital's own information and its current signatory, whatever claim is loaded.
    virtual void LoadHospital(Form2Hospital& hospital, Form2Signatory& signatory) = 0;
};

ClaimSource& claimSource();
class ClaimSourceScope {
  public:
    explicit ClaimSourceScope(ClaimSource& source);
    ~ClaimSourceScope();
    ClaimSourceScope(const ClaimSourceScope&) = delete;
    ClaimSourceScope& operator=(const ClaimSourceScope&) = delete;

  private:
    ClaimSource* previous_;
};

// The engine's one claim: what the last Load filled, with the hospital and signatory always
// current.
Form2Claim& claimRecord();
// Loads a claim into claimRecord(); false (and nothing read) when it cannot be loaded.
bool loadClaimRecord(const QString& IdNum);
// Refreshes the hospital and signatory of claimRecord() without loading a claim.
void loadHospitalOnly();

}  // namespace claimprint
