/*
 * Turns facts about a claim into the choice of computation window, yearly confinement limit with
 * its warning, and signature positions. The generation worked out from the admission date feeds
 * both the window choice and the limit's wording. Nothing is kept between calls except constant
 * message texts, so the same arguments give the same answer.
 */
#include "DispatchRules.h"

namespace shell::rules {

std::optional<Generation> computationGeneration(const QDate& admission, const QDate& acrFormsImplementation) {
    if (!admission.isValid()) return std::nullopt;
    // The limit day belongs to the later generation: 4 April 2009 gives First, 5 April 2009 gives
    // Second.
    if (admission < QDate(2009, 4, 5)) return Generation::First;
    // Without a valid implementation date no admission reaches CaseRate; an admission on that very
    // day does.
    if (!acrFormsImplementation.isValid() || admission < acrFormsImplementation) return Generation::Second;
    return Generation::CaseRate;
}

ComputationWindow computationWindow(Generation generation, bool outPatient, bool emergencyAtZurb) {
    switch (generation) {
        // emergencyAtZurb is ignored here, unlike in the later generations.
        case Generation::First:
            return outPatient ? ComputationWindow::MedComputationOP : ComputationWindow::MedComputation;
        case Generation::Second:
            return outPatient && !emergencyAtZurb ? ComputationWindow::MedComputationOPNew
                                                  : ComputationWindow::MedComputationNew;
        case Generation::CaseRate:
            return outPatient && !emergencyAtZurb ? ComputationWindow::MedComputationOPACR
                                                  : ComputationWindow::MedComputationACR;
    }
    return ComputationWindow::MedComputation;
}

ConfinementLimit confinementLimit(int tab, bool outPatientOnComputed, Generation generation,
                                  bool hemodialysis) {
    static const QString a =
        QStringLiteral("Warning:Patient already consumed the maximum of 90 days in a year for DodaRuzude.");
    static const QString b =
        QStringLiteral("Warning:Patient already consumed the maximum of 90days in a year for DodaRuzude.");
    static const QString c =
        QStringLiteral("Warning:Patient already consumed the maximum of 45 days in a year for DodaRuzude.");
    if (!hemodialysis) return {45, c};
    // Picks wording only: both texts carry the 90-day limit and differ in the spacing of "90days".
    const bool messageB = (tab == 2 && generation == Generation::Second) ||
                          (tab == 3 && !outPatientOnComputed && generation == Generation::CaseRate);
    return {90, messageB ? b : a};
}

QString owwaLimitMessage() {
    return QStringLiteral("Warning:Patient already consumed the maximum of 45 days in a year for OWWA.");
}

PhysicianPositions acrCopyPositions(int copy) {
    switch (copy) {
        case 1:
            return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
        case 2:
            return {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
        case 3:
            // Fields run doctor, surgeon, anesthesiologist, so here the doctor takes the highest
            // number, not the lowest as in copies 1 and 2.
            return {QStringLiteral("9"), QStringLiteral("7"), QStringLiteral("8")};
        default:
            return {QStringLiteral("13"), QStringLiteral("11"), QStringLiteral("12")};
    }
}

}  // namespace shell::rules
