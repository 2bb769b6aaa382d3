#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

#include "platform/db/Recordset.h"

namespace entry {

// A group of three check boxes kept as three letters: each position holds its box's letter when
// checked and its placeholder ("A", "B", "C") when not. "ENH" / "ABC", "MHO" / "ABC".
QString threeLetterCode(const std::array<bool, 3>& checked, const QString& letters);
// Reads such a code back: position i is checked when it holds letter i.
std::array<bool, 3> readThreeLetterCode(const QString& code, const QString& letters);
inline const QString kNewbornLetters = QStringLiteral("ENH");
inline const QString kPaidByLetters = QStringLiteral("MHO");

// The confinement information of a claim, the 45 values the case-rate claim form asks for.
struct ConfinementRecord {
    QString IdNum;
    bool isPatientReferred = false;
    QString NameOfReferralHCI, ReferralAddress, ReferralReason;
    QChar PatientDisposition = QLatin1Char('I');  // I, R, H, A, E; T transferred/referred; null none
    QChar AccomodationType = QLatin1Char('P');    // P private, N non-private; null none
    std::array<bool, 8> procedures{};             // hemo, PD, LINAC, COBALT, BT, brachy, chemo, SD
    std::array<QString, 8> procedureDates;
    QString ZBPCode;
    std::array<QDate, 5> animalBite;  // day 0, day 3, day 7, RIG, others
    std::array<QDate, 4> prenatal;    // first to fourth check-up
    std::array<bool, 9> essentialNewborn{};
    QString TBDotsPackge;  // "I", "M" or empty
    std::array<bool, 3> newbornCare{};
    QString LaboratoryNumber;

    // The values in the order the save procedure takes them (admission number first).
    db::Params toParams() const;
    // From the result of the read procedure (first row); false when there is none.
    bool fromRecordset(const db::Recordset& rs);
};

// The result columns of the read procedure, in order: the 44 values after the admission number.
const QStringList& confinementColumns();

}  // namespace entry
