#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "ClaimChargeSummary.h"
#include "ClaimPayments.h"
#include "ClaimTree.h"
#include "Component.h"
#include "platform/db/ClaimDoctors.h"
#include "platform/db/Cursor.h"
#include "platform/db/Recordset.h"

namespace hospital {

// The hospital's own particulars as the claim forms print them.
struct ClaimHospital {
    QString HospitalName;
    QString Address;
    QString AccreditationNumber;
    QString Beds;
    QString Category;
    QString Street;
    QString Barangay;
    QString Municipality;
    QString Province;
    QString ZipCode;
};

// The hospital's current signatory of claim forms and reports.
struct ClaimSignatory {
    QString SignatoryName;
    QString SignatoryPosition;
};

// The hospital system's claim record: one claim's stored record found by admission number, with
// its sub-objects, and the main window's patient lists. The program keeps one shared instance.
class ClaimRecord : public Component {
  public:
    ClaimRecord() = default;
    ClaimRecord(const ClaimRecord&) = delete;
    ClaimRecord& operator=(const ClaimRecord&) = delete;

    // ---- Patient lists. Callers read the columns by position, so the order is fixed.

    // Confined patients: patient name, admitted, discharged, account number, admission number.
    db::Recordset ListConfined(const QString& searchText);
    // Out-patients: patient name, out-patient number, account number, birth date. registration:
    // 1 current, 2 past, 0 none; sex: 1 all, 2 male, 3 female, 0 none.
    db::Recordset ListOutPatients(const QString& searchText, int registration, int sex);
    // The same list as statements to step a screen at a time, with its count.
    db::ListQuery ListOutPatientsQuery(const QString& searchText, int registration, int sex);
    // Discharged patients, one row per patient: patient name, birth date, hospital number,
    // admission number.
    db::Recordset ListDischarged(const QString& searchText, int sex);
    db::ListQuery ListDischargedQuery(const QString& searchText, int sex);
    // One patient's confinements: patient name first, admission number fourth.
    db::Recordset ListConfinements(const QString& hospNum);

    // ---- Hospital and signatory: read without loading a claim, as stored at each call (another
    // workstation may change them; the hospital information window stores the particulars).

    // The hospital's particulars.
    ClaimHospital Hospital();
    // The active signatory; the administrator when none is active.
    ClaimSignatory Signatory();

    // ---- The claim in hand: header fields, Member, Diagnoses, Charges, Doctors, User, Load, Save,
    // PrepareForPrint.

    QString IdNum;
    QString HospNum;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString Street;
    QString Barangay;
    QString ZipCode;
    QString Relationship;  // "" self, "S" spouse, "C" child, "P" parent
    // The relationship the saving window showed when the claim opened: the save writes the
    // claim's relationship row only where the clerk changed it (or the member number), so that
    // a Form 1 another clerk saved meanwhile is kept. None writes the row whole.
    std::optional<QString> RelationshipShown;
    // The member number the saving window showed when the claim opened (or was last saved), which
    // the claim's relationship row names: a member the clerk looked up since is shown from the
    // files, yet is a change of the claim's member. None: the member as last shown from the files.
    std::optional<QString> RelationshipMemberShown;
    QString Condition;  // "D" discharged, "E" expired
    QString CaseType;   // "O", "I", "C", "D"
    QString Sex;        // "M", "F"
    QString Age;
    QDateTime AdmissionDate;
    // "mm/dd/yyyy hh:mm:ss"; "01/01/1900" when not discharged. Save also takes the general date
    // text ("1/15/2020 3:45:00 PM").
    QString DischargeDate;
    bool IsPTB = false;
    QString Province;       // read only: the province of the patient's zip code or address
    QString DischargeTime;  // read only: "hh:mm:ss" of the discharge, empty when not discharged

    ClaimMember Member{*this};
    ClaimUser User;
    ClaimDiagnoses Diagnoses;
    ClaimCharges Charges{*this};
    ClaimDoctors Doctors;

    // ---- Payment follow-up (ClaimRecord_Payments.cpp), read by Load.
    QString PatientName;  // "LAST, FIRST MIDDLE"
    QDateTime ClaimDate;  // when the claim was saved; invalid when unknown
    bool IsDenied = false;
    bool IsRefunded = false;
    QDateTime RefundDate;
    ClaimPayments Payments{*this};

    // Fills the tree with the claim stored under the admission number. False (and an empty tree
    // with IdNum set) when no claim is on file.
    bool Load(const QString& idNum);
    // Fills only the doctors with those stored under the admission number, for a claim that has
    // doctors (its computation's) but no claim header yet. True when it has any.
    bool LoadStoredDoctors(const QString& idNum);
    // Stores the whole tree under IdNum in one transaction; throws db::DbError and stores nothing
    // when any part fails (an empty admission number, a doctor entered twice, a database error).
    // IdNum "NEW" files a direct filer's new claim under the next direct filer's number (ending
    // in "D"), without a hospital number, and leaves that number in IdNum.
    void Save();
    // The doctors the last Save was to take off the claim but kept, a payment being recorded for
    // them (db::takeDoctorOffClaim); the window tells the clerk.
    std::vector<db::PaidDoctorKept> PaidDoctorsKept;
    // The places the caller stores itself after Save, in the same transaction (the claim entry's
    // physicians 3 and 4 and cardiologists, from their own grid rows), and who goes in each. Save
    // counts their doctors as on the claim: it refuses one entered twice, moves one already stored
    // elsewhere into his place (his payment with him), and takes off no doctor standing in them,
    // their own saves doing that. Read and emptied by the next Save.
    std::vector<db::DoctorPlace> DoctorPlacesSavedApart;
    // Doctors stored with the claim (their codes) that the window could not show, no row of its
    // grid being theirs: Save leaves their rows as they are, fees and places, unless the tree
    // itself places one of them. Read and emptied by the next Save.
    QStringList DoctorsKeptAsStored;
    // Loads the claim for claim Form II; the employee code is who prints it.
    bool PrepareForPrint(const QString& idNum, const QString& employeeCode);
    // Empties the claim in hand.
    void ClearClaim();
    // The admission's time of day, "hh:mm:ss" (24-hour clock), as DischargeTime is the discharge's.
    QString AdmissionTime() const;

    // ---- Transmittals (ClaimRecord_Transmittal.cpp).

    // Starts the user's next transmittal letter: empties the list of claims it prints.
    void PrepareTransmittal(const QString& employeeCode, const QDate& transmittalDate);

    // ---- The claim's bill by benefit category (ClaimRecord_ChargeSummary.cpp).
    ClaimChargeSummary ChargeSummary{[this]() -> db::Connection& { return db(); }};

  private:
    // Fills and empties the payment follow-up fields.
    void loadFollowUp(const QString& idNum);
    void loadDoctors(const QString& id);
    void clearFollowUp();

    friend class ClaimMember;
    friend class ClaimPayments;
    friend class ClaimEmployer;
    friend class ClaimAmountSet;
    friend class ClaimSavedComputation;

    // Takes the next direct filer's claim number inside the caller's transaction
    // (ClaimRecord_Direct.cpp).
    static QString nextDirectFilerNumber(db::Connection& c);
    void saveRelationshipChanges(db::Connection& c, const QString& id, bool claimWasStored,
                                 const QString& where);
};

// Empties the list of claims the user's next transmittal letter prints, on a given connection
// (inside the caller's transaction when it has one).
void clearTransmittalLetter(db::Connection& connection, const QString& employeeCode);

}  // namespace hospital
