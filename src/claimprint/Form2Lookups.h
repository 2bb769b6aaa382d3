#pragma once

#include <QString>

namespace claimprint {

// The small read-only questions the Form II print asks about one claim while it fills a form.
// Each runs one statement; a database error reaches the caller as db::DbError.

// The membership type's name; empty text when the code is unknown.
QString GetMembershipName(short code);
// The whole months of age past the last whole year at the admission ("5M"). An empty birth date
// becomes "  /  /    " in the caller's variable and counts from today. A date text that cannot be
// read throws std::invalid_argument.
QString GetAgeInMonthsText(QString& birthDate, const QString& admissionDate);
// Whether the claim is billed to an HMO account.
bool IsHMOAccount(const QString& IdNum);
// The claim's RVS and illness codes into the print state; both keep their values without a claim.
void LoadRVSAndIllnessCode(const QString& IdNum);
// The room class of the claim's admission; empty text when there is none.
QString GetRoomClass(const QString& IdNum);
// The patient days the clerk typed; 0 when none.
short GetClaimPatientDays(const QString& IdNum);
// "(<quantity> session/s)" of the claim's dialysis stock-card lines; "(" and " session/s)" with
// nothing between when none qualifies.
QString GetSessionsText(const QString& IdNum);
// "(<quantity> bag/s)" of the claim's blood-bag laboratory lines.
QString GetBloodBagsText(const QString& IdNum);
bool HasEAOrECCharges(const QString& IdNum);
// "BLOOD COMPONENT" when the bill holds a blood-component laboratory item, else empty text.
QString GetBloodComponentTag(const QString& IdNum);
// The Form II copies a case-rate claim's diagnoses need: "2" for 5 to 8, "3" for 9 to 12, else "1".
QString GetForm2CopyCount(const QString& IdNum);

// Loaders of one fill, into the print state.
// Laterality, related operation, RVS code and date of operation of one diagnosis into slot 1 to 10.
void LoadDiagnosisOperation(const QString& IdNum, const QString& DiagID, short slot);
// The codes of the case rates the claim asks for (its computation's, as the eClaims file sends
// them): the first's and the second's, empty for a slot without one.
void LoadCaseRateCodes(const QString& IdNum);
double GetTotalActualPF(const QString& IdNum);
// The doctors' actual fees plus the billed doctor charges; 0 when either sum is empty.
double GetTotalPFWithBilledMD(const QString& IdNum);

}  // namespace claimprint
