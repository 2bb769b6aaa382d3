#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// The benefit rules of the case-rate computation windows as plain functions: the ceilings and
// caps of the benefit categories, the spread of a case rate's hospital share, the doctors' fee
// caps and role tags, and the value forms the save sends. The in-patient window uses them with
// its four charge rows; the out-patient window passes its three rows (no room and board).
namespace computation {

// ---- Amount texts -------------------------------------------------------------------------

// An amount as the computation grids write it: two decimals, no thousands separator.
QString gridAmount(double value);
// A typed amount cell read as a number: thousands separators allowed, empty counts 0; a text that
// is no amount gives its leading number.
double cellAmount(const QString& text);
// Rounds to a number of decimals, a half going to the even digit.
double roundHalfEven(double value, int decimals);
// The plain decimal form a save sends for a grid cell: "950.50" -> "950.5", "1,200.00" -> "1200",
// "" -> "0".
QString plainAmount(const QString& cellText);

// ---- Case types ----------------------------------------------------------------------------

// The four case-type options A to D (index 0 to 3; -1 none).
struct CaseType {
    QString letter;  // "O", "I", "C", "D"; empty when none
    QString name;    // "Ordinary Case" ...; empty when none
    int band = 0;    // operating-room band 1 to 4; 0 when none
};
CaseType caseTypeOfOption(int option);
// The option of a stored case-type letter ("O", "I", "C", "D"), -1 for any other text.
int optionOfStoredLetter(const QString& letter);
// The option of the claim entry's case type ("A" to "D"), -1 for any other text.
int optionOfEntryLetter(const QString& letter);

// What the compute-or-load step does for a claim with stored amounts.
enum class StoredAmountsChoice { ShowStored, ShowStoredAgain, Ask };
StoredAmountsChoice storedAmountsChoice(const QString& letter, const QString& savedLetter,
                                        bool storedAmountsShown);

// ---- Ceilings and caps ---------------------------------------------------------------------

// One benefit category of a computation grid: 1 room and board, 2 drugs, 3 X-ray, laboratory
// and others, 4 operating room. Cells hold the texts the grid shows.
struct ChargeRow {
    int category = 0;
    QString bill;      // "Actual HB"
    QString medicare;  // the insurer's share
    QString patient;   // the patient's share
    QString actual;    // the eligible amount, possibly with thousands separators
    // The insurer's share as the ceilings set it, before it was held to the eligible amount.
    QString ceiling{};
};

// The rates and choices the ceilings are worked out from.
struct CeilingParams {
    bool caseTypeChosen = false;
    int band = 1;           // operating-room band of the case type
    bool roomOnly = false;  // only the room-and-board row is worked out
    double days = 0;        // days of confinement
    double roomRate = 0;    // per day
    double drugRate = 0;
    double otherRate = 0;
    int orRatesCount = 0;   // operating-room rate rows of the member type
    double orBandRate = 0;  // the rate of the case type's band, used without an RUV
    QString ruv;            // trimmed RUV text; empty when none
    // The operating-room rate of the RUV's band for a band number; empty text when none.
    std::function<QString(const QString& ruv, const QString& band)> orRateByRuv;
    // The older windows: an eligible amount below the ceiling is taken as its text stands in
    // rows 1 to 3 ("2,500.00"), and in row 4 without separators; an empty operating-room share
    // becomes "0.00".
    bool keepActualText = false;
};

// Writes the ceilings into the Medicare cells, holds each to the category's eligible amount and
// works out the patient's share (bill less insurer share). With roomOnly only room and board.
void applyCeilings(std::vector<ChargeRow>& rows, const CeilingParams& params);

// The drugs and others cap applied when the clerk leaves the grid: the insurer share E..M held to
// the eligible amount E and the rate R. No value when the row stays as it is.
std::optional<double> capToRate(double eligible, double medicare, double rate);
// The fixed drugs or others benefit after slashing: the lesser of the rate and the eligible amount.
double fixedBenefit(double rate, double eligible);
// The O.R. share an operation class gives: its amount is a ceiling like every other share, never
// above the O.R. bill nor, where the hospital slashes, above what is eligible (nothing before the
// first slashing, as for every share the rates work out).
double operationClassShare(double classAmount, double bill, std::optional<double> eligible);
// The most a category's share may be: never above its bill, nor, where given, above what is
// eligible of it or a fixed amount standing over it (an operation class's); never below nothing.
// Every step that writes a share the clerk or an option chose holds it to this.
double shareCeiling(double bill, std::optional<double> eligible, std::optional<double> fixedAmount = std::nullopt);
// Where a category's insurer share came from, as a slashing finds it.
enum class ShareSource {
    Rates,   // worked out from the rates
    Saved,   // shown from the saved computation
    Chosen,  // typed, or written by an option, a package spread or a manual allocation, in this opening
};

// A category's insurer share as a slashing finds it and leaves it.
struct SlashedShare {
    ShareSource source = ShareSource::Rates;
    // The insurer share as it was saved or chosen (a slashing cuts what is shown, never this), and
    // the eligible amount then.
    double share = 0;
    double eligibleBefore = 0;
    double eligibleAfter = 0;   // the eligible amount the slashing left
    // Drugs and others with the case type's rates: the lower of the ceiling and eligibleAfter.
    std::optional<double> ratesShare;
    // A chosen package spread its share: the shares saved with it are that spread.
    bool package = false;
};

// A category's insurer share once a slashing changed what is eligible. Drugs and others follow the
// rates (ratesShare) unless the clerk chose the share in this opening, when it stays, held to that
// figure. Under a package that spread its share the shares chosen or saved are that spread: they
// stay, held only to the new eligible amount (the package, not the ceilings, fixed them), never
// raised (a package's share of nothing stays nothing). Room
// and board and the O.R. (and drugs and others without a case type's rates) have no ratesShare: a
// share chosen or saved stays, held to the new eligible amount. No value where the share is to be
// worked out again from the rates: a share the rates worked out, or a chosen share of nothing
// while nothing was eligible (outside a package).
std::optional<double> heldShareAfterSlashing(const SlashedShare& s);

// Whether a package spreads its share over a claim admitted then: only after the hospital's benefits
// date (strictly later; always, when the hospital has none). On or before it a package changes no
// share.
bool admittedAfterBenefitsDate(const QDate& admitted, const QDateTime& benefits);
// Whether a package stored on a claim of the older windows lies spread over its grid: after the
// benefits date, and at ZQ always (the window lays the package's own amounts on the grid as it
// opens). Elsewhere, on or before that date, the package changed no share.
bool packageSpreadOverClaim(const QDate& admitted, const QDateTime& benefits, bool atZQ);

// ---- Spread of a case rate -----------------------------------------------------------------

enum class SpreadForm {
    HospitalShare,   // a part above its bill raises the precision and goes on with the next row
    AllocatedTotal,  // a part above its bill raises the precision and computes that row again
};

struct SpreadResult {
    bool changed = false;           // false: nothing to spread over (no bill), cells unchanged
    std::vector<QString> medicare;  // the new insurer share of each row
    int passes = 0;
    int precision = 2;  // the precision of the last pass
};

// Spreads a target over rows in proportion to their bills, raising the rounding precision of the
// ratios until the parts add up to the target (or to the bills when the target is above them).
// Every spread ends: the passes stop at precision 22 whatever the form, and a centavo the passes
// could not place goes to the last row with bill left, so the parts always add up to the target
// and no part is above its bill.
SpreadResult spreadProportionally(const std::vector<double>& bills, double target, SpreadForm form);

// A case rate's hospital share as the procedure splits it by category, laid on the grid's rows:
// each row takes its own category's amount up to its bill, and what a row cannot take (above its
// bill, or of a category the grid has no row for) goes to the rows with bill left, in row order.
// So the whole share is given as far as the bills go, and no row gets more than its bill.
// bills and own are per row; unplaced is the amount of categories without a row.
std::vector<double> placeCategoryShares(const std::vector<double>& bills, const std::vector<double>& own,
                                        double unplaced = 0);

// ---- Case rates ----------------------------------------------------------------------------

// The amount a manual allocation hands out: the lesser of the total bill and the case rates,
// less what room and board already takes.
double allocationAmount(double firstCaseRate, double secondCaseRate, double roomAndBoardMedicare,
                        double totalBill);
// The repetition count of the look-up's box: digits only; empty or 0 gives 1.
int repetitionCount(const QString& text);

// ---- Doctors' fees -------------------------------------------------------------------------

// The doctors' case-rate fees: the case rates' professional-fee part spread over the doctors in
// proportion to their actual fees, none above his own; where no doctor has an actual fee, evenly.
// So the doctors never ask the insurer more than the fee part, whichever case rate was chosen
// last. One fee per doctor, to the centavo; nothing to spread over (no doctor) gives none.
std::vector<double> caseRateDoctorFees(const std::vector<double>& actualFees, double feePart);
// Whether the doctors' insurer fees add up to more than the case rates' fee part (to the centavo).
bool doctorFeesAboveFeePart(const std::vector<double>& insurerFees, double feePart);

// One row of a doctors' fee grid as the caps see it.
struct FeeRow {
    QString type;      // the doctor-type tag, column 4
    QString name;      // column 1
    QString actual;    // column 2
    QString medicare;  // column 3, rewritten by the caps
    // A row the clerk has just changed (a doctor picked into it, a new tag): the caps work it out
    // afresh even where they keep the other rows' fees.
    bool fresh = false;
};
// Caps the insurer share of surgeon-type ("S...") and anaesthetist-type ("A...") rows against the
// relative-unit fee F of the claim's RUV (anaesthetists 0.3 x F), from pools of 16000 and 5000.
// The anaesthetists' pool by generation: the case-rate window gives them a pool of their own
// (5000, capped at 0.3 x F); the older windows cap an anaesthetist with a fee at F and draw it
// from the surgeons' pool, and one without a fee gets 0.3 x F up to 5000, which is never drawn.
enum class AnaesthetistPool { Own, Surgeons };
// Neither pool goes below 0: a later row without a fee never receives a negative share. A row kept
// above its limit still draws its share, so the caps give the same fees however often they run.
// With keepFees the caps fill and lower but never replace: a fee a row holds (typed by the clerk,
// or saved) within its ceiling stays as it is, and only an empty fee or one above its ceiling is
// written. The caps of a claim's first computation and of a new RUV or doctor fill every row.
void applyRuvFeeCaps(std::vector<FeeRow>& rows, double ruvFee, const QString& siteCode,
                     AnaesthetistPool anaesthetists = AnaesthetistPool::Own, bool keepFees = false);

// Whether a doctor-type tag is on another row than skipRow (rows counted from 1; exact compare).
bool isDoctorTypeTagged(const std::vector<QString>& tags, const QString& tag, int skipRow);

// What the Doctors menu does with a requested tag on a row.
struct TagDecision {
    bool accepted = false;
    QString message;  // shown when refused; empty for a silent refusal
};
// itemTag is the tag the menu item writes ("" for the blank item); taggedElsewhere answers for
// the other rows.
TagDecision decideTag(const QString& itemTag, const QString& rowTag,
                      const std::function<bool(const QString&)>& taggedElsewhere);
// The menu items' tags, in menu order, and their captions.
const std::vector<std::pair<QString, QString>>& doctorMenuItems();
// The first generation's Doctors menu: no cardiologists and no readers.
const std::vector<std::pair<QString, QString>>& firstGenerationDoctorMenuItems();
// The tags whose items carry a check mark when the row holds them.
bool isCheckableTag(const QString& tag);

// The fixed insurer fees one site writes with the physician, surgeon and anaesthetist tags:
// 250 a day up to 1000; 40 x RUV; 0.3 x 40 x RUV (the RUV rounded to a whole number, halves to
// even). Wide arithmetic: any days or RUV give the right amount. No value for other tags.
std::optional<double> fixedTagFee(const QString& tag, const QString& daysText, const QString& ruvText);

// The total of the insurer column, rounded to two decimals at every step.
double sumMedicareFees(const std::vector<QString>& medicareCells);

// The ending of the accreditation reminder, or no value when the clerk need not be reminded.
// expiry is "MM/dd/yyyy"; daysToPrompt the hospital's setting ("" reads 0).
std::optional<QString> expiryReminderEnding(const QString& expiry, const QDate& today,
                                            const QString& daysToPrompt);

// ---- Opening and layout ----------------------------------------------------------------------

// Days of confinement shown for an admission: calendar days, at most 45.
int confinementDays(const QDate& admitted, const QDate& until);
// Days still available in the year: 90 for a hemodialysis patient, else 45, less the consumed.
int availableDays(double consumed, bool hemodialysis);
// The position in the member-type list of a stored member type; -1 when beyond the list.
int memberTypeIndex(int memberType, int count);
// The member type a computation computes under: the one the clerk sees picked in the list (its
// position plus one), which is also the one the save stores; with none picked, the claim's own.
int computedMemberType(int pickedIndex, int storedType);

// The window's layout by the patient's confinement history.
struct ConfinementLayout {
    int height = 0;            // 0: unchanged
    int ninetyNoticeTop = -1;  // -1: below the window's edge
    int otherNoticeTop = -1;
    int computeTop = 0;  // 0: unchanged
    int feeTop = 0;
    int maximizeTop = 0;  // 0: unchanged
    bool loadBenefits = false;
};
ConfinementLayout confinementLayout(bool earlierConfinement, bool otherHospital, int daysDiffer);

// The height and HBPS frame after the HBPS button, and the short height of closing and saving.
struct HbpsState {
    int height = 0;
    bool frameAt8760 = false;
    bool shown = false;
};
HbpsState toggleHbps(bool shown, int height);
HbpsState shortHeight(int height);

// ---- Save and prints -----------------------------------------------------------------------

// The claim's computation-log line.
QString computedLogText(bool computationExists, bool sameUser, bool refreshedSlashedItems,
                        const QString& lastUserName);
QString lateSubmissionCode(bool lateTicked, bool allowLateSubmission);
QString operationClass(bool major, bool medium, bool minor);
// The account of a claim that is not a hospital claim counts as a company's: at one site by the
// hospital system's look-up, elsewhere when the account number is not a number.
bool accountIsNumber(const QString& accountNum);

// The report of the Part III and IV print.
struct Part34Report {
    int code = 2;
    std::optional<int> reportType;
};
Part34Report part34Report(bool allowDistributeSlashing, const QString& siteCode, bool distributed,
                          const QString& firstPackageId, bool packageTicked);
// The first generation's choice: 2 without distribution; with it 61 for a distributed claim,
// else 72 with the Package box ticked, else 2.
Part34Report part34ReportFirstGeneration(bool allowDistributeSlashing, bool distributed, bool packageTicked);
// A total on the Part III and IV request: empty for 0, else "###,###,##0.00".
QString totalText(double amount);

// The late-submission check: no billing date (empty) is in time; a bill closed before the
// server's date is late.
bool billClosedInTime(const QDateTime& billingDate, const QDateTime& serverDate);

// ---- Out-patient differences ------------------------------------------------------------------

// The out-patient window's fee caps: F is the RUV times the hospital's PCF. Only the exact tags
// "S" and "A" are capped; a row with an actual fee at or above its cap takes the cap whatever it
// held (but at the one site that keeps its own fees), one without a fee takes the lesser of its
// cap and what is left of its pool; the site that skips the caps skips only rows with a fee. A row
// kept above what is left of its pool still draws its share, so the caps give the same fees however
// often they run.
// keepFees as for the in-patient caps.
void applyOutPatientRuvFeeCaps(std::vector<FeeRow>& rows, double ruvFee, const QString& siteCode,
                               bool keepFees = false);
// The out-patient Doctors menu: the first and second of each kind and the readers.
const std::vector<std::pair<QString, QString>>& outPatientDoctorMenuItems();
// What the out-patient Doctors menu does with a requested tag on a row: a second of a kind only on
// another row than the first of that kind, once the first is tagged.
TagDecision decideOutPatientTag(const QString& itemTag, const QString& rowTag,
                                const std::function<bool(const QString&)>& taggedElsewhere);

}  // namespace computation
