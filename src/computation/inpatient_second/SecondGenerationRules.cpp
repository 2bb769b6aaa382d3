/*
 * Holds the rules by which windows without case rates open, warn and save. Layouts are narrowed to
 * the notices that apply and then taken from the case-rate window's table. Day counts are looked
 * up and warned of one at a time, the first No ending the check. The remaining helpers set neutral
 * values in a save, preset options and read a flag.
 */
#include "SecondGenerationRules.h"

#include <QRadioButton>
#include <QSignalBlocker>

#include "computation/WindowParts.h"
#include "shared/MemberLookups.h"

namespace computation::second {

ConfinementLayout confinementLayout(bool earlier, bool other, int daysDiffer) {
    // Day 90 still counts and day 91 does not: an earlier confinement 91 days back gets no notice
    // of its own.
    const bool ninety = earlier && daysDiffer <= 90;
    // frmMedComputation::layoutFor recognises this default layout by its height of 0 and puts in
    // its own.
    if (!ninety && !other) return {};
    // The case-rate window's table holds the three layouts with notices.
    if (!ninety) return computation::confinementLayout(false, true, 0);
    return computation::confinementLayout(true, other, daysDiffer);
}

bool yearDaysAccepted(const QString& hospitalNumber, const QString& computedIdNum) {
    // A No to the OWWA warning returns before the DodaRuzude days are looked up.
    for (const bool owwa : {true, false})
        if (shared::GetConfinementDaysUsed(hospitalNumber, QString(), owwa, computedIdNum) >= 45 &&
            !window::daysWarningAccepted(owwa ? QStringLiteral("OWWA") : QStringLiteral("DodaRuzude")))
            return false;
    return true;
}

bool outPatientYearDaysAccepted(const QString& hospitalNumber, bool hemodialysis, const QString& computedIdNum) {
    if (shared::GetConfinementDaysUsed(hospitalNumber, QString(), true, computedIdNum) >= 45 &&
        !window::daysWarningAccepted(QStringLiteral("OWWA")))
        return false;
    const int limit = hemodialysis ? 90 : 45;
    // Below the limit the warning is skipped.
    return shared::GetConfinementDaysUsed(hospitalNumber, QString(), false, computedIdNum) < limit ||
           window::daysWarningAccepted(QStringLiteral("DodaRuzude"), limit);
}

void withoutCaseRates(ComputationChoices& in) {
    in.caseRates = false;
    // The first package id is kept.
    in.packageId[1] = QStringLiteral("1");
    in.multiplier = {1, 1};
    in.icdRvs = {};
    in.caseRatePF = {};
}

void openingChoices(QRadioButton* hospitalClaimYes, QRadioButton* cataractNo) {
    // Choosing them again while loading changes nothing.
    for (QRadioButton* option : {hospitalClaimYes, cataractNo}) {
        const QSignalBlocker quiet(option);
        option->setChecked(true);
    }
}

bool flagIsSet(const QString& text) {
    const QString t = text.trimmed();
    // Other texts, "-1" among them, count as set.
    return !t.isEmpty() && t != QLatin1String("0") &&
           t.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
}

}  // namespace computation::second
