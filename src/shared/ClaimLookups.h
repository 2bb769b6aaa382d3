#pragma once

#include <QString>
#include <optional>

namespace shared {

// One-value look-ups of a claim in the claims module's own tables, by admission number (IdNum).
// Each runs one statement and answers one value, the value its comment gives when no row comes
// back. Nothing is cached: every call asks again. A database error, or a stored value that
// cannot be read as the type asked for, is thrown as db::DbError (IsClaimFiled excepted).

// Claim header and transmittal state.
// Whether the claim was filed. A database error is shown to the user ("ERROR : ...") and answers
// false.
bool IsClaimFiled(const QString& IdNum);
// The date the insurer received the claim, "MM/dd/yyyy"; "Not Yet" before then; empty text when
// the claim has no header.
QString GetPHICReceivedDate(const QString& IdNum);
bool IsCashMedsClaim(const QString& IdNum);  // admission number trimmed
bool IsForm2Printed(const QString& IdNum);
QString GetTrackingNumber(const QString& IdNum);
bool IsClaimTransmitted(const QString& IdNum);  // admission number trimmed
// The date the claim was tagged for a transmittal, "MM/dd/yyyy"; empty text when it is not.
QString GetTransmittalTagDate(const QString& IdNum);

// Saved computation.
bool SavedComputationExists(const QString& IdNum);
// Who saved the computation; also stored in app().state.ComputationUserID (empty when none).
QString GetComputationUserID(const QString& IdNum);
// Who files the claim, as every report and print reads it (db::hospitalCollectsClaimSql): "Y" the
// hospital's claim, "N" the member's ("N" in the computation, in any case, with blanks). A direct
// filer's claim is always the hospital's, whatever its computation says. Empty while nothing
// settles it: a claim of the hospital's own patients without a computation, or no claim at all.
QString HospitalClaimAnswer(const QString& IdNum);
// True when nothing settles who files the claim (HospitalClaimAnswer is empty): Form II then asks.
// Otherwise false, and app().state.isHospitalClaim takes HospitalClaimAnswer's "Y" or "N".
bool LoadHospitalClaimFlag(const QString& IdNum);
// Package ids and multipliers of the computation: 1 for none, empty or 0.
short GetPackageID(const QString& IdNum);
short GetSecondaryPackageID(const QString& IdNum);
short GetFirstMultiplier(const QString& IdNum);
short GetSecondMultiplier(const QString& IdNum);
// Whether the computation has a package other than 1.
bool HasPackage(const QString& IdNum);
// The computation's package name; "NONE" when it is not in the catalogue; empty text without a
// computation.
QString GetPackageName(const QString& IdNum);
// The eligible amount of a charge category ("1" to "4" for the signed-in user, "5" all four for
// the user who saved the computation), "###,##0.00"; no value when nothing was tagged.
std::optional<QString> GetTempActualTotal(const QString& IdNum, const QString& category);

// Doctors, diagnoses, work tables and others.
QString GetPhysicianCount(const QString& IdNum);  // "0" when the claim has no physician
QString GetDiagnosisCount(const QString& IdNum);  // "0" when it has no diagnosis
bool DiagnosisIDExists(const QString& IdNum, const QString& DiagID);
// Whether a clerk keeps a slashing copy of the claim (a manual allocation is none).
bool CompensableDumpExists(const QString& IdNum);
// Whether the insurer's amounts were spread over the claim's items (any item of drugs, others or
// the operating room of the signed-in clerk's slashing carries the mark; admission number trimmed).
bool IsNonCompensableDistributed(const QString& IdNum);
bool HasConfinementInOtherHospital(const QString& IdNum);
// The amount bought outside the hospital, "#######.00"; "0" when the claim has no charges row.
QString GetActualOutside(const QString& IdNum);
// The insurer membership category of the admission; empty text when unknown.
QString GetMedicareCategory(const QString& IdNum);
// Deletes the claim's statement-of-account lines; mode "2" first tells the user that the
// previous computation exceeded the package.
void DeleteClaimSOA(const QString& IdNum, const QString& mode);

// The patient's name of a claim as SQL over the claim header aliased `header`: "LAST, FIRST
// MIDDLE" from the header when it names him, else from the patient master of the admission's or
// visit's hospital number (the header's own when neither is kept); "(no name on file)"
// (db::noNameOnFile) when nobody names him. Empty parts leave no stray comma. `hospNum`, when
// given, is the SQL of the hospital number to look up instead (for a statement whose header may be
// missing). The rule is db::claimPatientNameSql (platform/db/ClaimPeople.h); the report templates
// read it through the temporary view temp.ClaimPeople.
QString claimPatientNameSql(const QString& header = QStringLiteral("H"), const QString& hospNum = {});

}  // namespace shared
