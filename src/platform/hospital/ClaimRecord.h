#pragma once

#include <QString>
#include <optional>

#include "Component.h"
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
    // ---- Patient lists. Callers read the columns by position, so the order is fixed.

    // Confined patients: patient name, admitted, discharged, account number, admission number.
    db::Recordset ListConfined(const QString& searchText);
    // Out-patients: patient name, out-patient number, account number, birth date. registration:
    // 1 current, 2 past, 0 none; sex: 1 all, 2 male, 3 female, 0 none.
    db::Recordset ListOutPatients(const QString& searchText, int registration, int sex);
    // Discharged patients, one row per patient: patient name, birth date, hospital number,
    // admission number.
    db::Recordset ListDischarged(const QString& searchText, int sex);
    // One patient's confinements: patient name first, admission number fourth.
    db::Recordset ListConfinements(const QString& hospNum);

    // ---- Hospital and signatory: read without loading a claim.

    // The hospital's particulars, read from the databases on first use.
    const ClaimHospital& Hospital();
    // Stores the hospital's particulars and keeps them as the current ones.
    void setHospital(const ClaimHospital& hospital);
    // The active signatory, read from the databases on first use; empty when there is none.
    const ClaimSignatory& Signatory();
    // Makes a signatory the current one (the active mark itself is stored by its list).
    void setSignatory(const ClaimSignatory& signatory);

    // ---- The claim in hand: header fields, Member, Diagnoses, Charges, Doctors, User, Load, Save,
    // PrepareForPrint.

  private:
    std::optional<ClaimHospital> hospital_;
    std::optional<ClaimSignatory> signatory_;
};

}  // namespace hospital
