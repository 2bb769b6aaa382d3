#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/db/Recordset.h"

namespace reference {

// What the pickers and viewers read. Each answers the rows as the database gives them; a
// failing statement throws db::DbError.

// Medical records' diagnoses of a claim: AdmDiagnosis, FinalDiagnosis, ICDDiagnosis,
// ICDDescription, ICDCode.
db::Recordset diagnosisRows(const QString& idNum);
// The final diagnoses of the claim's admission history, in their order, null read as empty.
QStringList historyDiagnoses(const QString& idNum);
// The admission diagnosis of the hospital system's own record; empty when there is none.
QString admissionDiagnosis(const QString& idNum);

// The procedures as written (first row's Procedures, empty without one) and as coded.
std::optional<QString> writtenProcedures(const QString& idNum);
db::Recordset codedProcedures(const QString& idNum);
// The member's confinements in other hospitals.
db::Recordset confinementsElsewhere(const QString& idNum);

// Member types offered (status '1') whose description begins with the text, by sequence and
// code: CODE, DESCRIPTION.
db::Recordset memberTypes(const QString& prefix);

// The relative value scale: sections (level 1) or codes (level 2) with Parent_Key, Node_Key,
// Description; a code's points (NewUnit when present, else Unit; nothing without a row or
// points); the search list of a text.
db::Recordset rvsTree(int level);
std::optional<double> rvsPoints(const QString& code);
db::Recordset rvsSearch(const QString& text);

}  // namespace reference
