#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/db/Value.h"
#include "platform/hospital/AdmissionNumber.h"

namespace transmittal {

// The choices of the transmittal window that decide what kind of transmittal is in hand.
struct TransmittalKind {
    QString site;
    int patientOption = 0;  // optAll: 0 "&All", 1 "&I.P.", 2 "&O.P.", 3 "&Case Rate", -1 none
    int batchOption = -1;   // OptCancer: 0 Hemo, 1 Radio Therapy, 2 Chemo, 3 Other, 4 TP, -1 none
    bool direct = false;    // "Direct Filing"
    bool refiled = false;
    int typeIndex = 0;      // cmbType's list index (member type, or case type at ZURB and YEV)
    QString typeText;       // cmbType's text
    int subTypeOption = 0;  // optOptions: 0 Employed, 1 Pensioner, 2 Self Employed / Indigent, -1 none
    int transType = 0;      // optTransType: 1 "Fee For Service", 2 "Case Rate", 0 neither
};

bool isCaseTypeSite(const QString& site);  // ZURB and YEV list case types in place of member types

// Patient type 1 All, 2 I.P., 3 O.P., 4 Case Rate (1 when none is chosen).
int patientType(const TransmittalKind& kind);
// The batch letter the lists and counts filter on: "D" with Direct Filing, else H, C, R, O, T by
// the batch option ("C" goes with "Radio Therapy", "R" with "Chemo"), "O" for none.
QString batchTypeLetter(const TransmittalKind& kind);
// The letter a generation writes: "O" with "&Case Rate" (or no patient option) chosen, else as
// batchTypeLetter.
QString generationBatchLetter(const TransmittalKind& kind);
// The member sub-type letter: "E", "P", "S" or "I" for SSS and GSIS, empty otherwise and at the
// case-type sites.
QString memberSubType(const TransmittalKind& kind);
// The member-type number: list index + 1 as text.
QString memberTypeNumber(const TransmittalKind& kind);

// In-patient admission numbers are digits only; out-patient and direct-filer numbers are not.
using hospital::isNumericIdNum;

// ---- Numbering.

// The counter row of transmittal numbering, as stored.
struct CounterRow {
    db::Value Sequence, YearNow, TransNum, RefiledNum, TransNumFFS, RefiledNumFFS, TransNumCaseRate,
        RefiledNumCaseRate;
};

// One draw: the number given and the counter column it advances to what value. A year column
// update is given at DORQA when the year changed.
struct NumberDraw {
    QString number;
    QString column;
    QString advancedTo;
    std::optional<QString> yearNow;
};

// Why no number could be drawn.
struct NumberingError {
    QString message;
};

// Draws the next number by the site's rule from the stored counters; the server year is the
// year of the transaction's own clock. No value (and no error) when no counter applies
// (VOQT-Revised with neither transmittal type). A counter that is missing, Null or not a whole
// number is an error naming table and column.
std::optional<NumberDraw> drawNumber(const TransmittalKind& kind, const CounterRow& counters, int serverYear,
                                     QString* error);

// ---- The letter.

// The count a letter prints: every listed claim with "&All" and "&Case Rate", the numeric ones
// with "&I.P.", the others with "&O.P.".
int letterCount(int patientOption, const QStringList& idNums);
// "Outright Deduction" when ticked, else empty for an in-patient first row, else "OUTPATIENT".
QString captionName(bool outright, const QString& firstIdNum);

// ---- Lists.

// Where the list goes after a claim is added: the list mode and which option shows it.
struct ListChoice {
    int mode = 0;
    enum class Option { FeeForService, CaseRate, Medical, Procedural, AllCaseRate } option;
};
ListChoice listAfterAdd(bool admittedBeforeCaseRates, const QString& packageId, const QString& caseType,
                        bool allCaseRateSelected);

// Whether the batch's work list shows a claim that waits with this eClaims tracking number and
// hemodialysis mark (workListCondition): a claim with a tracking number goes to the insurer through
// eClaims, and ZURB's work lists leave out the claims marked hemodialysis. The add refuses what the
// list would not show, so that no claim waits in the batch unseen.
bool workListTakes(const QString& site, const QString& trackingNumber, bool hemo);
// The condition of the batch work list for a list mode (the text after WHERE, binding the member
// type and refiled flag as ?1 and ?2). Modes without a condition of their own list every waiting
// claim of the member type.
QString workListCondition(const QString& site, int mode, int memberTypeNumber, bool transTypeView);

// The first day of every month from the start's month to the end's, across years; empty when the
// end lies before the start.
QList<QDate> qualityObjectiveMonths(const QDate& start, const QDate& end);

}  // namespace transmittal
