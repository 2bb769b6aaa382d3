#pragma once

#include <QDateTime>
#include <QString>
#include <algorithm>
#include <array>
#include <vector>

#include "platform/db/DbError.h"

namespace db {
class Connection;
}

namespace hospital {

class ClaimRecord;

// A list of the claim record, addressed from 1 as its callers count. Add(k, ...) puts the new item
// at position k (shifting later ones), so that Item(k) is the new item afterwards.
template <class T>
class ClaimList {
  public:
    int Count() const { return static_cast<int>(items_.size()); }
    // Item k, 1 to Count; throws std::out_of_range outside.
    T& Item(int position) { return items_.at(static_cast<std::size_t>(position - 1)); }
    const T& Item(int position) const { return items_.at(static_cast<std::size_t>(position - 1)); }
    // Drops the items after the first `count` (the entry window keeps no more than its grid shows).
    void RemoveAfter(int count) {
        if (count >= 0 && count < Count()) items_.resize(static_cast<std::size_t>(count));
    }
    void Clear() { items_.clear(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  protected:
    T& insertAt(int position, T item) {
        const int at = std::clamp(position, 1, Count() + 1) - 1;
        return *items_.insert(items_.begin() + at, std::move(item));
    }

  private:
    std::vector<T> items_;
};

// One final diagnosis of the claim. DiagId is the stored diagnosis number (0 until stored).
struct ClaimDiagnosis {
    QString DiagnosisText;
    QString IcdCode;
    int DiagId = 0;
};

class ClaimDiagnosisList : public ClaimList<ClaimDiagnosis> {
  public:
    ClaimDiagnosis& Add(int position, const QString& text, const QString& icdCode) {
        return insertAt(position, ClaimDiagnosis{text, icdCode, 0});
    }
};

struct ClaimDiagnoses {
    QString AdmittingDiagnosis;
    ClaimDiagnosisList Items;
};

// One doctor of the claim. An invalid date stands for none. A surgeon's SurgeonDate and
// AssignedDatePerformed are the date performed as stored (read only; writes go to DatePerformed).
struct ClaimDoctor {
    QString DoctorCode;
    QString DoctorName;
    QString ServicesPerformed;
    QDateTime DatePerformed;
    double ActualPF = 0;
    double InsurerPF = 0;
    double PatientPF = 0;
    QString IdentityText1;
    QString IdentityText2;
    QDateTime SurgeonDate;
    QDateTime AssignedDatePerformed;
};

class ClaimDoctorList : public ClaimList<ClaimDoctor> {
  public:
    explicit ClaimDoctorList(bool currency) : currency_(currency) {}
    // Physicians name the doctor before the code; the other kinds the code first (see the two
    // Add forms of ClaimDoctors). `extra` is accepted and not kept.
    ClaimDoctor& AddItem(int position, const QString& code, const QString& name, const QString& services,
                         const QDateTime& date, double actual, double insurer, double patient,
                         const QString& identity1, const QString& identity2);
    // Physician fees are currency: four decimals.
    bool isCurrency() const { return currency_; }

  private:
    bool currency_;
};

class ClaimPhysicianList : public ClaimDoctorList {
  public:
    ClaimPhysicianList() : ClaimDoctorList(true) {}
    ClaimDoctor& Add(int position, const QString& name, const QString& code, const QString& services,
                     const QDateTime& date, double actual, double insurer, double patient,
                     const QString& identity1, const QString& identity2, const QString& extra = {}) {
        (void)extra;
        return AddItem(position, code, name, services, date, actual, insurer, patient, identity1, identity2);
    }
};

class ClaimSpecialistList : public ClaimDoctorList {
  public:
    ClaimSpecialistList() : ClaimDoctorList(false) {}
    ClaimDoctor& Add(int position, const QString& code, const QString& name, const QString& services,
                     const QDateTime& date, double actual, double insurer, double patient,
                     const QString& identity1, const QString& identity2, const QString& extra = {}) {
        (void)extra;
        return AddItem(position, code, name, services, date, actual, insurer, patient, identity1, identity2);
    }
};

struct ClaimDoctors {
    ClaimPhysicianList Physicians;
    ClaimSpecialistList Surgeons;
    ClaimSpecialistList Anesthesiologists;
};

// The member's employer. Find fills the three texts from the employers on file.
class ClaimEmployer {
  public:
    explicit ClaimEmployer(ClaimRecord& owner) : owner_(owner) {}
    QString EmployerNumber;
    QString EmployerName;
    QString EmployerAddress;
    bool Find(const QString& employerNumber);

  private:
    ClaimRecord& owner_;
};

// A member's entries as a claim window shows them: what the members' and employers' files keep
// of him.
struct MemberEntries {
    QString MemberNumber;
    QString MemberType;
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString Street;
    QString Barangay;
    QString ZipCode;
    QDateTime BirthDate;
    QString EmployerNumber;
    QString EmployerName;
    QString EmployerAddress;
    bool operator==(const MemberEntries&) const = default;
};

// The member and the employer a window showed from their files (their numbers; empty for one it
// did not show, or showed while he was not on file): a save never names one another clerk removed
// since, so that a member delete and a save naming him cannot both succeed. With them, what the
// files held then of the member and of the employer the window looked up (`memberLooked`,
// `employerLooked`; all empty for one not on file): a save refuses an entry its clerk changed where
// another clerk changed the same field since.
struct MemberFilesShown {
    QString member;
    QString employer;
    QString memberLooked;
    QString employerLooked;
    // The member's record: names, address, zip code, birth date, type and employer number.
    MemberEntries memberFiled;
    // The employer's name and address.
    MemberEntries employerFiled;
    // The employer of `held` (a look-up of another employer), the member's left as they were.
    void takeEmployer(const MemberFilesShown& held);
    // The member numbered `number` looked up and found not on file: the window shows nothing of
    // him from the files, and a save that finds him filed since by another clerk judges what it
    // writes against that. The employer's are left as they were.
    void takeMemberNotOnFile(const QString& number);
};
// Those of the member `memberNumber` and the employer `employerNumber` that the files hold now,
// with what the files hold of them.
MemberFilesShown memberFilesHold(db::Connection& c, const QString& memberNumber,
                                 const QString& employerNumber);

// Refused: what a window showed of a member or an employer from the files is no longer stored so;
// nothing was saved.
class MemberFilesError : public db::DbError {
  public:
    using db::DbError::DbError;
    // Takes, in what the window showed, what the files hold now where the save was refused: the
    // clerk, told, saves again to store what his boxes show.
    virtual void forgetShown(MemberEntries& shown, MemberFilesShown& onFile) const = 0;
};

// Refused: the member (or employer) a window showed from the files was removed by another clerk
// since; nothing was saved.
class MemberRemovedError : public MemberFilesError {
  public:
    MemberRemovedError(bool employer, const QString& number);
    bool employer() const { return employer_; }
    // Forgets, in what the window showed, the one removed: the window's next save enters him anew
    // from its boxes, which the clerk was told.
    void forgetShown(MemberEntries& shown, MemberFilesShown& onFile) const override;

  private:
    bool employer_;
};

// Refused: a field of the member or the employer that the clerk changed was changed by another
// clerk since the window showed it; nothing was saved. The words name each such field and what it
// holds now.
class MemberChangedError : public MemberFilesError {
  public:
    struct Field {
        bool employer = false;
        QString number;                           // the member's or the employer's
        QString name;                             // as the words name it: "street", "address"
        QString MemberEntries::*entry = nullptr;  // none: the birth date
        QString stored;                           // as the files hold it now, as the boxes show it
        QDateTime storedDate;
    };
    // `held`: what the files hold now of the member and the employer the save named.
    MemberChangedError(std::vector<Field> fields, MemberFilesShown held);
    const std::vector<Field>& fields() const { return fields_; }
    // What the files hold now of each field becomes what the window showed: the next save stores
    // the clerk's entries in place of them. A member or employer the window had not shown from the
    // files (found not on file, or his number typed without its look-up) counts as shown from them
    // now, as they hold him: the clerk was told.
    void forgetShown(MemberEntries& shown, MemberFilesShown& onFile) const override;

  private:
    std::vector<Field> fields_;
    MemberFilesShown held_;
};

// Writes the member and his employer into their files with only what the clerk changed from what
// his window showed (`shown`): an entry left as shown is not written, so a window that shows the
// employer or member type a claim was filed with, a box it leaves unfilled, or a member another
// clerk changed since it opened never goes over the member's current record. A member or employer
// not on file is added whole once anything of him was entered, unless the window showed him from
// the files (`shownOnFile`) and another clerk removed him since: then it throws
// MemberRemovedError, in the save's transaction, before writing anything of him. Where a field the
// clerk changed was changed by another clerk since the window showed it (`shownOnFile` holds what
// the files held then), it throws MemberChangedError before writing anything; another clerk's
// change to a field this clerk left as shown stays. A member or employer on file that the window
// looked up and found not on file (filed by another clerk since) is judged as if every field was
// empty then; one whose number was typed without its look-up, against what the boxes showed: a
// field the clerk changed that the files hold otherwise is refused the same way. Every window that
// saves a member writes him through this one function.
void saveMemberChanges(db::Connection& c, const MemberEntries& now, const MemberEntries& shown,
                       const MemberFilesShown& shownOnFile, const QString& where);

// The insurer's member of the claim. Find fills every field (and the employer) from the members
// on file; Town and Province come from the zip code.
class ClaimMember {
  public:
    explicit ClaimMember(ClaimRecord& owner) : Employer(owner), owner_(owner) {}
    // Empties every field, the employer and what was shown.
    void reset();
    // The fields as entries.
    MemberEntries Entries() const;
    // What the window showed of the member when it opened the claim (or last showed a member from
    // the members' file): Save writes to the members' and employers' files only the entries that
    // differ from it. A claim shows the employer and member type it was filed with, which may no
    // longer be the member's: left as shown, they stay the claim's alone. Empty when nothing was
    // shown, so that an empty entry never goes over a stored one.
    MemberEntries Shown;
    // The member and employer the window showed from the files.
    MemberFilesShown ShownOnFile;
    QString MemberNumber;
    QString MemberType;  // the membership type's position in the type list plus one, as text
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString Street;
    QString Barangay;
    QString ZipCode;
    QDateTime BirthDate;
    QString Town;      // read only
    QString Province;  // read only
    ClaimEmployer Employer;
    bool Find(const QString& memberNumber);
    // The member's full name, "LAST, FIRST MIDDLE" (ClaimRecord_Payments.cpp).
    QString MemberName() const;

  private:
    ClaimRecord& owner_;
};

struct ClaimUser {
    QString EmployeeCode;
};

// Amount fields shared by the claim amounts and the saved computation, by charge category.
struct ClaimCategoryAmounts {
    double ActualRoomAndBoard = 0, ActualDrugs = 0, ActualOthers = 0, ActualOperatingRoom = 0;
    double HospitalClaimRoomAndBoard = 0, HospitalClaimDrugs = 0, HospitalClaimOthers = 0,
           HospitalClaimOperatingRoom = 0;
    double PatientClaimRoomAndBoard = 0, PatientClaimDrugs = 0, PatientClaimOthers = 0,
           PatientClaimOperatingRoom = 0;
};

// The charges the clerk entered for the claim: the four categories and what was bought outside.
class ClaimAmountSet : public ClaimCategoryAmounts {
  public:
    explicit ClaimAmountSet(ClaimRecord& owner) : owner_(owner) {}
    ClaimAmountSet& operator=(const ClaimAmountSet& other) {
        static_cast<ClaimCategoryAmounts&>(*this) = other;
        ActualOutside = other.ActualOutside;
        HospitalClaimOutside = other.HospitalClaimOutside;
        PatientClaimOutside = other.PatientClaimOutside;
        return *this;
    }
    double ActualOutside = 0, HospitalClaimOutside = 0, PatientClaimOutside = 0;
    // The four hospital-claim amounts together, summed to the centavo (ClaimRecord_Payments.cpp).
    double TotalHospitalClaim() const;
    // True when amounts were entered for the claim; the fields then hold them.
    bool Load(const QString& idNum);

  private:
    ClaimRecord& owner_;
};

// The amounts of the claim's saved computation: actual charges, the insurer's share (hospital
// claim) and the rest (patient claim) per category, with the relative unit value and the RVS
// code the computation was saved with.
class ClaimSavedComputation : public ClaimCategoryAmounts {
  public:
    explicit ClaimSavedComputation(ClaimRecord& owner) : owner_(owner) {}
    ClaimSavedComputation& operator=(const ClaimSavedComputation& other) {
        static_cast<ClaimCategoryAmounts&>(*this) = other;
        RUV = other.RUV;
        RVS = other.RVS;
        return *this;
    }
    double RUV = 0;  // 0 when none was saved
    QString RVS;
    // True when a computation of the claim was saved; the fields then hold its amounts.
    bool Load(const QString& idNum);
    // Stores the actual charges and the insurer's share of the claim's computation.
    void Save(const QString& idNum);

    // ---- The whole computed claim as a computation window stores it
    // (ClaimRecord_SavedComputationSave.cpp): the registration's numbers, the twelve amounts
    // (room and board, drugs, others, operating room; billed, then insurer, then patient), the
    // user, the hospital-claim code (1, or 2 for late or not a hospital claim), the patient kind
    // (1 in-patient, 2 out-patient), the RUV and RVS code. Leaves the claim's tbMedActual row with
    // them, owned by the user. The last two are kept for the callers' sake and not read.
    void Save(const QString& idNumber, const QString& hospitalNumber, const std::array<double, 12>& amounts,
              const QString& employeeCode, int hospitalClaimCode, int patientKind, double ruv,
              const QString& rvs, bool refresh, int& reserved);

  private:
    ClaimRecord& owner_;
};

struct ClaimCharges {
    explicit ClaimCharges(ClaimRecord& owner) : ClaimAmounts(owner), SavedComputation(owner) {}
    ClaimAmountSet ClaimAmounts;
    ClaimSavedComputation SavedComputation;
};

}  // namespace hospital
