#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include "platform/db/Value.h"

namespace shared {

// One-value look-ups of the admission behind a claim, by admission number (IdNum) or by the
// patient's hospital number (HospNum). Each runs one statement and answers one value; when no
// row comes back each answers the value its comment gives. A database error is thrown as
// db::DbError. The admission number's last character tells its kind: a digit an in-patient
// admission, "B" an out-patient registration, "D" a direct filer.

// The admission date as "MM/dd/yyyy": from the admissions for a number ending in a digit, the
// registrations for "B", the claim headers for "D", the admissions for anything else. Empty
// text when there is no row or no date.
QString GetAdmissionDate(const QString& IdNum);

// The discharge date and time as general date text, from the admissions for a number ending in
// a digit and from the registrations for any other. Empty text when there is no row, the patient
// is still confined, or the discharge is not after the admission (IsDischargeAfterAdmission).
QString GetDischargeDate(const QString& IdNum);

// Whether a discharge comes after an admission. An in-patient admission (IdNum ending in a
// digit) needs a later instant; an out-patient registration counts a discharge any time from
// the start of the admission day.
bool IsDischargeAfterAdmission(const QString& IdNum, const QDateTime& discharge, const QDateTime& admission);

// The discharge date and time as general date text (admissions for a digit, registrations
// otherwise); empty text when there is no row or no discharge yet. Also stores it in
// app().state.DcrDate, which is emptied first.
QString LoadDischargeDate(const QString& IdNum);

// How much of the discharge an in-patient claim stores (one on or after its admission) stands over
// the hospital's, at a site, for a claim of the first entry window or of a later one. The whole of
// it where the entry window lets the clerk set the discharge date (GWA, KELV, YUB and JALP in the
// later windows) and, in the first window, at ZQ and JALP, which keep the one filed. Its time of
// day alone at GWA in the first window, which lets the clerk set the time but not the date: the
// claim takes the hospital's date (a date the hospital corrects reaches it) at the time the clerk
// set. Nothing of it everywhere else: the hospital's discharge is the claim's, and its save stores
// it. Every window and count of a claim's stay reads its discharge by this one rule.
enum class StoredDischarge { None = 0, Whole = 1, TimeOfDay = 2 };
StoredDischarge storedDischargeKept(const QString& site, bool firstEntry);
// The discharge a claim that keeps the time of day of its stored one counts to: the hospital's
// date at the stored time; the hospital's own discharge where that would come before the admission.
QDateTime dischargeAtStoredTime(const QDateTime& hospital, const QDateTime& stored,
                                const QDateTime& admitted);

// The claim-entry window of a claim's generation, by its admission date: the case-rate window
// from the case-rate forms' implementation day, the second from the forms', else the first.
// nullopt when the admission date is unknown.
enum class EntryWindow { EntryACR, Entry, OldEntry };
std::optional<EntryWindow> entryWindowFor(const QDate& admission, const QDate& formsImplementation,
                                          const QDate& acrFormsImplementation);
// Whether a claim admitted on that day is entered in the first entry window, by the hospital's
// implementation days (entryWindowFor); an unknown admission day counts as the first window's.
bool firstEntryClaim(const QDate& admission);
// The day before which (by the hospital's admission day) a site's claims keep only the time of day
// of their stored discharge: the first window's claims where storedDischargeKept says so (before
// every implementation day that is set); an invalid date where no claim does. The lists' SQL
// (db::claimDischargeSql) reads the stored discharge by it.
QDate dischargeTimeKeptBefore(const QString& site, const QDate& formsImplementation,
                              const QDate& acrFormsImplementation);

// An in-patient claim's discharge as its windows show it and count its stay to, as general date
// text: the one the claim stores where the site keeps it (storedDischargeKept) and it is on or
// after the admission, and also where the hospital records none (the patient still confined, as
// the entry window shows it); else the hospital's, as GetDischargeDate answers it. A visit's, as
// every reader takes it (visitDischarge): the one its claim keeps, else the hospital's, else the
// visit's beginning. A direct filer's, the one it was filed with (none for 01/01/1900).
QString GetClaimDischargeDate(const QString& IdNum);
// The same rule over a discharge the claim stores (`stored`; invalid or 01/01/1900 for none) and the
// admission it stores (invalid for none): the claim's discharge, invalid while there is none;
// nullopt when the hospital has no admission of that number.
std::optional<QDateTime> admissionDischarge(const QString& IdNum, const QDateTime& stored,
                                            const QDateTime& claimAdmitted);

// The same for a statement over an admission (alias `stay`, Patient_Data.tbPatient) and its claim
// header (alias `claim`, Medicare.tbMedPatient, which may be missing): an SQL expression of the
// stay's discharge date and time, NULL while the patient is still confined and the claim stores
// none. It reads the site's
// rule from the four parameters numbered from `first` on (?first to ?first+3), bound in that order
// from claimDischargeParams().
QString claimDischargeRuleSql(const QString& claim, const QString& stay, int first);
db::Params claimDischargeParams();

// The admission time "HH:MM:SS" of the first admission or registration with that number; empty
// text when there is none or it has no date.
QString GetAdmissionTime(const QString& IdNum);

// The operation date "MM/DD/YYYY" of the nurses' discharge notice; empty text when there is no
// notice or no date. The doctor code does not narrow the search: every surgeon of a claim
// prints the same date.
QString GetOperationDate(const QString& IdNum, const QString& doctorCode = {});

// The admitting diagnosis of the medical records (admission number trimmed); empty text when none.
QString GetAdmittingDiagnosis(const QString& IdNum);

// The patient's full name; empty text when the claim is unknown.
QString GetPatientFullName(const QString& IdNum);

// The patient's birth date "mm/dd/yyyy", also stored in app().state.PatientBirthDate; empty text
// when the patient is unknown or has no birth date.
QString GetBirthDate(const QString& HospNum);

// The hospital account number of an admission; "0" when there is no admission with that number.
QString GetAccountNumber(const QString& IdNum);

// The age text for a birth date on the workstation's today; empty text when it cannot be told.
QString GetAgeText(const QString& birthDate);

// Out-patient flags of a registration.
bool HasHemoNumber(const QString& IdNum);
QString GetERTag(const QString& IdNum);  // "W/ ER" when registered through the emergency room
bool IsHemodialysisPatient(const QString& IdNum);

// Out-patient treatment dates of a claim.
bool OutDischargesExist(const QString& IdNum);
bool HasOutDischarges(const QString& IdNum);
// The last and first treatment dates as general date text; empty text when the claim has none.
// A stored row without a date counts as the server's now for the first date.
QString GetLastOutDischargeDate(const QString& IdNum);
QString GetFirstOutDischargeDate(const QString& IdNum);

}  // namespace shared
