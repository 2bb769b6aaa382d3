#pragma once

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "shared/AdmissionLookups.h"

namespace entry {

// The insurer's share of a doctor's fee by case: the smaller of the fee and the days times the
// case's daily rate, at most the case's cap. Case 'A' to 'D' (anything else counts as 'D').
struct FeeCap {
    double ratePerDay;
    double cap;
};
FeeCap feeCapFor(QChar caseLetter);
double cappedInsurerFee(double actualFee, double days, QChar caseLetter);

// Whether a change of the charges grid recomputes the patient claims of rows 1 to 4.
struct PatientClaimSwitches {
    bool ptb = false;                // "Yes" of the PTB options
    bool allowCashMeds = false;      // isAllowCashMeds
    bool cashMedsTicked = false;     // the "Cash Meds." box
    bool entryAutoCompute = false;   // isAllowEntryAutomaticCompute
    bool directAutoCompute = false;  // isAllowDirectAutomaticCompute
};
bool recomputesPatientClaims(const PatientClaimSwitches& s);

// The claim Form II form type for the print options: pre-printed stock, page 1 to 3 (any other
// page counts as 3) and the maternity variant of page 1.
int form2Type(bool preprinted, int page, bool maternity);

// The number at the start of a text, as the grids read amounts and days: blanks ignored, reading
// stops at the first character that cannot continue the number; no number gives 0.
double leadingNumber(const QString& text);

// The age box after one of its arrows: its leading number, decimals kept ("2.5" steps to 1.5 and
// 3.5), one up or one down, as a plain number; anything after the number is dropped. The down
// arrow leaves an age of 0 or less as it is and never steps below 0.
QString steppedAge(const QString& age, bool up);

// An amount as a cell or box holds it: the leading number, thousands separators read as such
// ("1,250.00" is 1250), 0 for none.
double amountOf(const QString& text);

// Whether a text is a number as the outside-purchase boxes want it: digits with an optional sign,
// decimals and thousands separators ("1,250.50"). Empty text is not a number.
bool isNumberText(const QString& text);

// Confinement days as stored: a whole number from 0 to 32767, or nothing for any other text.
bool parseDays(const QString& text, int* days);
// The confinement days a save stores from the days box: the clerk's (typed, or stored before and
// shown), or none where the box still shows the days the program counted from the stay's dates
// (`counted`, empty for none). Counted days are the stay's, which every reader counts again from
// its dates: stored, the days so far of a stay not over would stand for its days once it ends.
// None too for a box that is not a number of days.
std::optional<int> daysToStore(const QString& boxText, const QString& counted);

// A date or date-time in any form the program writes: ISO, "MM/dd/yyyy[ HH:mm:ss]" or the general
// date text ("3/5/2024 2:00:00 PM"). Invalid when it is none of them.
QDateTime readDateTime(const QString& text);

// Where the discharge pickers of a stored in-patient claim start: the claim's own discharge, the
// hospital's, the hospital's date at the claim's time of day (where the site keeps the time alone,
// shared::storedDischargeKept), or today while the patient is still confined. hospital is the
// hospital's discharge text (empty while confined), claim the claim's ("01/01/1900" when it has none).
enum class DischargeStart { Claim, Hospital, HospitalDayClaimTime, Today };
DischargeStart storedDischargeStart(const QString& hospital, const QString& claim, const QDateTime& admitted,
                                    shared::StoredDischarge kept);

// The first doctor's code that stands more than once among the codes (blanks and case ignored);
// empty when each stands once.
QString doctorEnteredTwice(const QStringList& codes);

// The age as the claim record keeps it: "0" for an age in days or months ("3 M", "10 D").
QString claimAge(const QString& ageText);

}  // namespace entry
