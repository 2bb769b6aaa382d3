// The claim source of the print: the hospital system's claim record, read into the print's view.
#include <QDate>

#include "Form2Claim.h"
#include "platform/db/Connection.h"
#include "shared/AppContext.h"
#include "shared/ClaimDischarge.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"

using shared::conn;

namespace claimprint {

namespace {

// Fills the print's own claim view from the hospital system's shared claim record and hands out
// the source from which the print loads. A load goes from loadClaimRecord through claimSource to
// the source in force, and the result lands in the one claim that claimRecord returns. The
// database source serves unless a ClaimSourceScope has put another in its place.
class DatabaseClaimSource : public ClaimSource {
  public:
    // Builds the view in a local claim and moves it out last, so the caller's claim is untouched
    // when the record is not found.
    bool Load(const QString& idNum, Form2Claim& claim) override {
        hospital::ClaimRecord& rec = shared::ClaimRecord();
        // The record is shared with the rest of the program, so it is connected only if nobody has
        // done so yet.
        if (!rec.isConnected()) rec.Connect(conn().connectionString());
        if (!rec.Load(idNum)) return false;
        Form2Claim c;
        c.IdNum = rec.IdNum;
        c.HospNum = rec.HospNum;
        c.LastName = rec.LastName;
        c.FirstName = rec.FirstName;
        c.MiddleName = rec.MiddleName;
        c.Sex = rec.Sex;
        c.Age = rec.Age;
        c.AdmissionDate = rec.AdmissionDate;
        // A visit ends as its entry shows it and the eClaims file sends it; a stay not yet over
        // has no discharge (the record writes "01/01/1900" for none).
        const QDateTime discharge = shared::claimDischarge(rec.IdNum, rec.DischargeDate, rec.AdmissionDate);
        c.DischargeDate =
            discharge.isValid() ? discharge.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss")) : QString();
        c.Condition = rec.Condition;
        c.CaseType = rec.CaseType;
        const auto& m = rec.Member;
        // The values go in by position, so their order must follow the fields of the view's
        // member.
        c.Member = {m.MemberType, m.LastName, m.FirstName, m.MiddleName, m.MemberNumber, m.Street,
                    m.Barangay,   m.Town,     m.Province,  m.ZipCode,    m.BirthDate};
        c.Relationship = rec.Relationship;
        c.AdmittingDiagnosis = rec.Diagnoses.AdmittingDiagnosis;
        for (const auto& d : rec.Diagnoses.Items)
            c.Diagnoses.push_back({d.DiagnosisText, d.IcdCode, d.DiagId});
        const auto& a = rec.Charges.ClaimAmounts;
        // The row order is fixed: room and board, drugs, others, operating room, outside; each row
        // holds the actual, hospital and patient amounts.
        c.ClaimAmounts = {
            ClaimAmount{a.ActualRoomAndBoard, a.HospitalClaimRoomAndBoard, a.PatientClaimRoomAndBoard},
            ClaimAmount{a.ActualDrugs, a.HospitalClaimDrugs, a.PatientClaimDrugs},
            ClaimAmount{a.ActualOthers, a.HospitalClaimOthers, a.PatientClaimOthers},
            ClaimAmount{a.ActualOperatingRoom, a.HospitalClaimOperatingRoom, a.PatientClaimOperatingRoom},
            ClaimAmount{a.ActualOutside, a.HospitalClaimOutside, a.PatientClaimOutside}};
        const auto copy = [](const hospital::ClaimDoctorList& from, std::vector<Form2Doctor>& to) {
            for (const hospital::ClaimDoctor& d : from) {
                Form2Doctor f;
                f.DoctorCode = d.DoctorCode;
                f.DoctorName = d.DoctorName;
                f.IdentityText1 = d.IdentityText1;
                f.IdentityText2 = d.IdentityText2;
                f.ServicesPerformed = d.ServicesPerformed;
                f.ActualPF = d.ActualPF;
                f.InsurerPF = d.InsurerPF;
                f.PatientPF = d.PatientPF;
                f.DatePerformed = d.DatePerformed;
                // A doctor without a valid assigned date gets the date performed.
                f.AssignedDatePerformed =
                    d.AssignedDatePerformed.isValid() ? d.AssignedDatePerformed : d.DatePerformed;
                to.push_back(f);
            }
        };
        copy(rec.Doctors.Physicians, c.Physicians);
        copy(rec.Doctors.Surgeons, c.Surgeons);
        copy(rec.Doctors.Anesthesiologists, c.Anesthesiologists);
        LoadHospital(c.Hospital, c.Signatory);
        claim = std::move(c);
        return true;
    }

    void LoadHospital(Form2Hospital& hospital, Form2Signatory& signatory) override {
        hospital = {};
        signatory = {};
        hospital::ClaimRecord& rec = shared::ClaimRecord();
        const hospital::ClaimHospital& h = rec.Hospital();
        const hospital::ClaimSignatory& s = rec.Signatory();
        hospital = {h.AccreditationNumber, h.Category, h.HospitalName, h.Street, h.Barangay,
                    h.Municipality,        h.Province, h.ZipCode};
        signatory = {s.SignatoryName, s.SignatoryPosition};
    }
};

// Returns a reference to the pointer itself so that the scope can replace it; null means the
// database source.
ClaimSource*& currentSource() {
    static ClaimSource* source = nullptr;
    return source;
}

}  // namespace

ClaimSource& claimSource() {
    static DatabaseClaimSource database;
    return currentSource() ? *currentSource() : database;
}

// Only the address is kept, so the given source must outlive the scope. Scopes may nest, provided
// they end in reverse order, since each restores what it found.
ClaimSourceScope::ClaimSourceScope(ClaimSource& source) : previous_(currentSource()) {
    currentSource() = &source;
}
ClaimSourceScope::~ClaimSourceScope() { currentSource() = previous_; }

Form2Claim& claimRecord() {
    static Form2Claim claim;
    return claim;
}

// Loads into a local claim first: after a failed load claimRecord still holds the previous claim.
bool loadClaimRecord(const QString& IdNum) {
    Form2Claim loaded;
    if (!claimSource().Load(IdNum, loaded)) return false;
    claimRecord() = std::move(loaded);
    return true;
}

// Replaces just the hospital and signatory; the patient, amounts and doctors of the current claim
// stay.
void loadHospitalOnly() {
    Form2Claim& c = claimRecord();
    claimSource().LoadHospital(c.Hospital, c.Signatory);
}

}  // namespace claimprint
