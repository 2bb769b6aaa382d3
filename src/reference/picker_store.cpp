/*
 * Reads what the pickers and viewers show, through stored procedures or through SQL given here,
 * and changes nothing. The functions keep no state and depend on no order of calls. Lists are
 * mostly handed on as recordsets, while single values are taken from the first row.
 */
#include "picker_store.h"

#include "platform/db/Connection.h"
#include "shared/AppContext.h"

using shared::conn;

namespace reference {

db::Recordset diagnosisRows(const QString& idNum) {
    return conn().call(QStringLiteral("Medic_GetDiagnosisNew"), {idNum.trimmed()});
}

QStringList historyDiagnoses(const QString& idNum) {
    // The query compares the number as bound, so surrounding blanks are taken off first.
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT ifnull(FinalDiagnosis, '') AS FinalDiagnosis FROM "
                                    "Patient_Data.tbPatientHistory WHERE IDNum = ? ORDER BY rowid"),
                     {idNum.trimmed()}, QStringLiteral("frmDiagnosis.Form_Load"));
    QStringList texts;
    for (int r = 0; r < rs.recordCount(); ++r) texts << rs.at(r, 0).toText();
    return texts;
}

QString admissionDiagnosis(const QString& idNum) {
    const db::Recordset rs = conn().call(QStringLiteral("Patient_Data..funcGetAdmDiagnosis"), {idNum});
    // The procedure answers one row holding null even for a number without history, so the empty
    // test does not detect a missing admission.
    return rs.isEmpty() ? QString() : rs[QStringLiteral("AdmDiagnosis")].toText();
}

std::optional<QString> writtenProcedures(const QString& idNum) {
    const db::Recordset rs = conn().call(QStringLiteral("Medic_GetWrittenProcedure"), {idNum});
    // No row gives no value, while a row with blank procedures gives an empty text.
    if (rs.isEmpty()) return std::nullopt;
    return rs[QStringLiteral("Procedures")].toText();
}

db::Recordset codedProcedures(const QString& idNum) {
    return conn().call(QStringLiteral("Medic_GetICDProcedure"), {idNum});
}

db::Recordset confinementsElsewhere(const QString& idNum) {
    return conn().call(QStringLiteral("Medicare..Medic_ConfinementinOtherHospital"), {idNum});
}

db::Recordset memberTypes(const QString& prefix) {
    // Comparing with substr, not LIKE, keeps a typed % or _ an ordinary character. An empty prefix
    // has length 0 and so matches every type of status '1'.
    return conn().query(
        QStringLiteral("SELECT ifnull(PHICCode, '') AS CODE, ifnull(PHICDescription, '') AS "
                       "DESCRIPTION FROM Medicare.tbAdmPHICTable WHERE status = '1' AND "
                       "substr(ifnull(PHICDescription, ''), 1, length(?1)) = ?1 COLLATE NOCASE "
                       "ORDER BY Sequence, CODE"),
        {prefix}, QStringLiteral("LoadMedicareType"));
}

db::Recordset rvsTree(int level) { return conn().call(QStringLiteral("Med_ListRVSTree"), {level}); }

std::optional<double> rvsPoints(const QString& code) {
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT ifnull(NewUnit, Unit) AS Units FROM Medicare.tbMedRVS WHERE Node_Key = ? LIMIT 1"),
        {code}, QStringLiteral("GetRVSPoints"));
    // Only a null NewUnit falls back to Unit: null and 30 give 30, 0 and 30 give 0, and two nulls
    // give no value.
    if (rs.isEmpty() || rs[QStringLiteral("Units")].isNull()) return std::nullopt;
    return rs[QStringLiteral("Units")].toDouble();
}

// A blank text begins every code, so it lists the whole scale.
db::Recordset rvsSearch(const QString& text) { return conn().call(QStringLiteral("Medic_ListRVS"), {text}); }

}  // namespace reference
