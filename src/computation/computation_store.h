#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "platform/db/Recordset.h"

namespace db {
class Connection;
}

// The statements of the in-patient computation window: what it reads of the claim, the case
// rates and the patient, and the work-table statements of its adjustments. Every value is bound.
namespace computation::store {

// The nurse's discharge notes: medical fees and remarks.
std::optional<std::pair<QString, QString>> dischargeNotes(const QString& idNum);

// The claim's saved case type, credit-memo number and operation class.
struct MemberCaseType {
    QString CaseType, CMNumber, OperationType;
};
std::optional<MemberCaseType> memberCaseType(const QString& idNum);
// The claim's case type as the claim entry keeps it, "A" to "D"; empty when none.
QString caseType(const QString& idNum);

// The saved credit memo's four amounts (room and board, drugs, others, operating room).
std::optional<std::array<double, 4>> creditMemoAmounts(const QString& idNum);

struct DoctorFee {
    QString DoctorID, DoctorName, Amount, Medicare, DocType;
};
std::vector<DoctorFee> doctorFees(const QString& idNum);
// The doctors' insurer fees the claim's stored credit memo took (DoctorID, Medicare and DocType
// filled), in the order they were saved; none for a memo stored without them.
std::vector<DoctorFee> creditMemoFees(const QString& idNum);
// The case rates the stored memo's doctors' fees stood for (package of each slot, '1' for none, and
// its multiplier); none where the memo recorded no fees or recorded them without their case rates.
struct CaseRatesOfFees {
    std::array<QString, 2> packageIds;
    std::array<int, 2> multipliers{1, 1};
};
std::optional<CaseRatesOfFees> creditMemoFeesCaseRates(const QString& idNum);
// The doctors' insurer fees the claim held without a case rate, kept beside the case rate its
// computation stores (DoctorID, Medicare and DocType filled); none where it kept none.
std::vector<DoctorFee> feesWithoutCaseRate(const QString& idNum);

// The case-rate lists: active packages of the case-rate generation, by id as a number.
struct PackageEntry {
    QString Package, PackageID, IsAllowSlashing, isZBenefit;
    double Amount = 0, PF = 0;
};
std::vector<PackageEntry> caseRateList(bool second);
// The lists of the packages: the first or second case rate, or the packages of the generation
// before the case rates, in- and out-patient alike (the active ones that are no case rate, and "no
// package", id 1, whatever its status): a claim of that generation saved under a case rate would be
// read by every case-rate reader as a case-rate claim, asking what its computation never asked.
enum class PackageList { FirstCaseRate, SecondCaseRate, Legacy };
std::vector<PackageEntry> packageList(PackageList list);
// The stored package of a slot: hospital share and fee share before the multiplier (the second
// slot at the package's percentages); no value when the package is not active.
struct SelectedPackage {
    QString Package, PackageID, IsAllowSlashing, isZBenefit;
    double Hospital = 0, PF = 0;
};
std::optional<SelectedPackage> selectedPackage(const QString& packageId, bool second);
// A claim's own package of the generation before the case rates, whatever its kind: one the
// catalogue has since retired too (only new picks are held to the active ones).
std::optional<SelectedPackage> legacyPackage(const QString& packageId);
// A package's amounts as its spread over the categories reads them, nulls as 0: the hospital
// share (Amount less PF) and its fixed amounts per category (room and board, drugs, others, O.R.).
struct PackageAmounts {
    double hospitalShare = 0;
    std::array<double, 4> fixed{};
};
std::optional<PackageAmounts> packageAmounts(const QString& packageId);
std::optional<PackageAmounts> packageAmounts(db::Connection& connection, const QString& packageId);
// The first and second package the claim entry kept for a claim not yet computed, "1" for none;
// no value when the entry kept no choices for the claim.
std::optional<std::array<QString, 2>> enteredPackages(const QString& idNum);
// How many times a slot's case rate is claimed (claimedMultiplierSql): the saved repetition of a
// package that may repeat, else once; no value when the claim was never computed.
std::optional<int> savedMultiplier(const QString& idNum, bool second);

// The case-rate computation: one row with Amount, PF, MedRoomBoard, MedDrugs, MedOthers, MedOR.
db::Recordset caseRateComputation(const QString& first, const QString& second, int firstMultiplier,
                                  int secondMultiplier);
// The professional-fee part of a claim's case rates (package ids as a window's lists hold them)
// with their repetitions, as the computation above gives it, to the centavo: what the doctors may
// ask of the insurer at most. No value when neither is a case rate ("", "0" or "1").
std::optional<double> caseRateFeePart(const std::array<QString, 2>& packageIds,
                                      const std::array<int, 2>& multipliers);
// The hospital part of the same case rates: what rows 1 to 4 may ask of the insurer at most. No
// value when the claim names no first case rate.
std::optional<double> caseRateHospitalPart(const std::array<QString, 2>& packageIds,
                                           const std::array<int, 2>& multipliers);
// The amount a case rate (slot 0 or 1) is kept at: its hospital share computed alone with its
// repetition, to the centavo; 0 when the slot holds no case rate.
double caseRateSlotAmount(int slot, const QString& packageId, int multiplier);
// The ICD or RVS codes of a claim's case rates: those of its saved computation, or with entered
// those the claim entry kept; empty where none.
std::array<QString, 2> caseRateCodes(const QString& idNum, bool entered);
// Whether the catalogue finds the package by the code (an illness's ICD code or a procedure's RVS
// code), so that the code may be sent with that case rate.
bool codeNamesPackage(const QString& code, const QString& packageId);
// Whether the catalogue finds the package by any code at all.
bool packageHasCodes(const QString& packageId);
// The package's name as its list shows it; its id when the catalogue has no name for it.
QString packageName(const QString& packageId);

// The first generation's case-D rates (the same for every member type): room and board a day,
// drugs and others a confinement; no value when the table has none. A null rate counts 0.
std::optional<std::array<double, 3>> caseDRates();
std::optional<std::array<double, 3>> caseDRates(db::Connection& connection);  // on that connection

bool computationExists(const QString& idNum);
// The claim's bill holds a charge a slashing could list: a line of one of the four benefit
// categories (the insurer's share posted to the bill is none).
bool billHasSlashableCharges(const QString& idNum);
// Whether the claim's computation was saved under a package or case rate: its saved shares are
// then that package's spread, not the shares of a claim without one.
bool savedUnderPackage(const QString& idNum);
// The saved insurer amounts of the four categories.
std::optional<std::array<double, 4>> savedInsurerAmounts(const QString& idNum);
// What each category's saved insurer share (room and board, drugs, others, O.R.) was worked out
// against: what was eligible of it when it was saved. No value where the clerk chose the share, or
// the computation was saved without the mark (or is not saved).
std::array<std::optional<double>, 4> savedShareBasis(const QString& idNum);
// What each saved share held to the saving clerk's slashing stood at before the hold; no value
// where the share was not held (or carries no mark).
std::array<std::optional<double>, 4> savedShareBeforeHold(const QString& idNum);
// What the signed-in clerk's slashing left eligible of a charge category ("1" to "4"): the items
// not cut, 0.00 where every item was cut; no value when the clerk has no item of it. A clerk with
// no slashing of his own on a claim another clerk posted over a slashing reads the posted one.
// Where the claim keeps one copy of its items (the second design), it reads that copy whole,
// every user's rows of it.
std::optional<double> eligibleAfterSlashing(const QString& idNum, const QString& category);
// The same of a given clerk's slashing (the one copy, where the claim keeps one), on a given
// connection.
std::optional<double> eligibleAfterSlashing(db::Connection& c, const QString& idNum, const QString& category,
                                            const QString& userID);
// The saved hospital-claim answer ("" when none) and the Maximize and cataract flags.
struct SavedFlags {
    QString isPTB;
    bool isMaximize = false;
    bool isCataract = false;
};
SavedFlags savedFlags(const QString& idNumber);
bool checkIsDistribute(const QString& idNum);
bool checkCompensable(const QString& idNum, const QString& admissionNumber);
// sameYearAdmissions: every admission of the patient in the admission's year counts, computed or
// not, and none by the 90 days.
bool checkOtherConfinement(const QString& idNumber, const QString& hospitalNumber,
                           const QString& admissionDate, bool sameYearAdmissions = false);
int daysDiffer(const QString& hospitalNumber, const QString& idNumber);
db::Recordset benefitsList(const QString& hospitalNumber, const QString& idNumber);
// The late-submission check's billing date and server date.
std::optional<std::pair<QDateTime, QDateTime>> billingAndServerDate(const QString& idNum);

// The relative unit value proposed for the claim (code, unit) and the fee of a value.
std::optional<std::pair<QString, QString>> automaticRuv(const QString& idNum);
// Where `code` is the code the claim's stored first case rate was found by, and not the RVS code
// entered with the claim: that case rate's package, and what the claim proposes without it (the
// entered RVS code and its units, or nothing). Empty otherwise.
struct CaseRateRuv {
    QString package;
    std::pair<QString, QString> without;
};
std::optional<CaseRateRuv> caseRateRuv(const QString& idNum, const QString& code);
// The fees of a unit: the rates of the second generation and the case rates, or the first
// generation's own.
enum class RvuFees { Current, FirstGeneration };
std::optional<double> ruvFee(const QString& ruv, RvuFees fees = RvuFees::Current);

QString transmittalNumber(const QString& admissionNumber);
void reSlash(const QString& admissionNumber, const QString& employeeCode);

// Deductions and fees of the Part III and IV request, and the room of the admission.
std::pair<double, double> deductionAndPF(const QString& idNum);
std::pair<QString, QString> hospNumAndRoom(const QString& admissionNumber);
void prepareCharges(const QString& idNum, const QString& employeeCode);
void saveTentative(const QString& idNumber, const QString& hospitalNumber, const db::Params& twelveAmounts,
                   const QString& employeeCode, const QString& caseLetter, const QString& rvs, double ruv);
void updateDumpMemberType(const QString& idNum, int memberType, bool maximize);

// Slashing work tables.
// The claim's slashed items; with onlyUser only those that clerk slashed.
void deleteDumpCompensable(const QString& idNum, bool keepPharmacy, const QString& onlyUser = QString());
// The clerk's copy of the claim's items but for the lines he cut: the slashing window makes the rest
// again from the bill, while a line he cut keeps what was allowed of it, so that given back it
// counts as billed again.
void deleteUncutDumpCompensable(const QString& idNum, const QString& user);
void deleteCompensable(const QString& idNum, const QString& onlyUser = QString());
double allocatedTotal(const QString& idNum);

}  // namespace computation::store
