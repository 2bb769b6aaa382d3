#pragma once

#include <QDateTime>

#include "Component.h"

namespace hospital {

class PatientRecords;

struct PatientAddress {
    QString HouseStreet;
    QString Barangay;
    QString ZipCode;
    QString Province;
};

// The patient of an admission or out-patient visit, from the hospital's patient file.
struct PatientInfo {
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString Sex;      // "M" or "F"
    QString Age;      // whole years; "N M" months or "N D" days under one year
    QString SSSGSIS;  // the patient's insurer member number, possibly empty
    PatientAddress Address;
};

struct AttendingDoctor {
    QString code;
    QString CompleteName;
};

struct PatientHistory {
    QString AdmittingDiagnosis;
};

// One admission (in-patient) or visit (out-patient) opened by its number.
class PatientVisit {
  public:
    bool Found = false;
    QString IDNumber;
    QString HospitalNumber;
    QString Account;
    QDateTime AdmissionDate;
    QDateTime DischargeDate;  // invalid while not discharged
    QString Condition;        // "4" expired
    PatientInfo Patient;
    PatientHistory History;
    AttendingDoctor AttendingDoctor1;

  protected:
    bool open(db::Connection& c, const QString& idNum, bool outPatient);
};

class AdmissionRecord : public PatientVisit {
  public:
    explicit AdmissionRecord(PatientRecords& owner) : owner_(owner) {}
    // Opens the admission; Found says whether it exists.
    void OpenAdmission(const QString& idNum);

  private:
    PatientRecords& owner_;
};

class OutPatientRecord : public PatientVisit {
  public:
    explicit OutPatientRecord(PatientRecords& owner) : owner_(owner) {}
    // Opens the out-patient visit; answers whether it exists.
    bool OpenOutPatient(const QString& idNum);

  private:
    PatientRecords& owner_;
};

// The hospital system's admission and out-patient records.
class PatientRecords : public Component {
  public:
    // Opens the component's connection to the databases the connection string names.
    void OpenConnection(const QString& connectionString);
    // The connection the component works on, or nullptr when it has none.
    db::Connection* ActiveConnection() const;
    // Leaves the connection; ActiveConnection() is nullptr until the next OpenConnection().
    void CloseConnection() { disconnect(); }

    // ---- The admission and out-patient visit last opened.
    AdmissionRecord clsAdmission{*this};
    OutPatientRecord clsOutPatient{*this};

    // ---- What the charge-item adjustments read (PatientRecordsAdjust.cpp): the admission or the
    // visit they open by claim number, answering whether it was found, and the company of an
    // account (a visit's guarantor), empty when the account names none.
    bool OpenAdmission(const QString& idNum);
    bool OpenOutPatient(const QString& idNum);
    QString AccountCompany(const QString& accountNum) const;

  private:
    friend class AdmissionRecord;
    friend class OutPatientRecord;
};

}  // namespace hospital
