#include "procedures.h"

#include "platform/db/Connection.h"

namespace reference {

namespace {

// The relative value scale's sections (argument 1) or codes (argument 2), parents first.
db::Recordset Med_ListRVSTree(db::Connection& c, const db::Params& args) {
    return c.query(QStringLiteral("SELECT Parent_Key, Node_Key, Description FROM Medicare.tbMedRVS "
                                  "WHERE NodeLevel = ? ORDER BY SortOrder, Node_Key"),
                   {db::argument(args, 0).toInt()}, QStringLiteral("Med_ListRVSTree"));
}

// The scale's entries for a search text: codes beginning with it and entries whose description
// holds it, sections included, each code once. The first column is what the list shows, the
// second the key to find in the tree.
db::Recordset Medic_ListRVS(db::Connection& c, const db::Params& args) {
    const QString text = textArg(args, 0).trimmed();
    return c.query(
        QStringLiteral(
            "SELECT CASE NodeLevel WHEN 2 THEN Node_Key || '  ' || Description ELSE Description END "
            "AS [RVS Description], Node_Key AS RVSCode FROM Medicare.tbMedRVS "
            "WHERE substr(Node_Key, 1, length(?1)) = ?1 OR instr(upper(Description), upper(?1)) > 0 "
            "GROUP BY Node_Key ORDER BY min(NodeLevel), Node_Key"),
        {text}, QStringLiteral("Medic_ListRVS"));
}

bool isOutPatientNumber(const QString& idNum) {
    return idNum.endsWith(QLatin1Char('B'), Qt::CaseInsensitive) ||
           idNum.endsWith(QLatin1Char('D'), Qt::CaseInsensitive);
}

// What medical records hold about a claim's diagnoses: the admission and final diagnoses (on
// every row) and one row per ICD-10 code in medical records' order. An admission with history
// but no code gives one row with empty code columns. An out-patient visit gives its findings
// and its one code.
db::Recordset Medic_GetDiagnosisNew(db::Connection& c, const db::Params& args) {
    const QString idNum = textArg(args, 0).trimmed();
    const QString where = QStringLiteral("Medic_GetDiagnosisNew");
    if (isOutPatientNumber(idNum))
        return c.query(QStringLiteral("SELECT '' AS AdmDiagnosis, ifnull(H.Findings, '') AS FinalDiagnosis, "
                                      "ifnull(H.DiagnosisID1, '') AS ICDDiagnosis, ifnull(C.Description, '') "
                                      "AS ICDDescription, ifnull(H.DiagnosisID1, '') AS ICDCode "
                                      "FROM Patient_Data.tbOutPatientHistory H LEFT JOIN "
                                      "Medicare.tbMed_MedicalCaseRates C ON C.ICDCode = H.DiagnosisID1 "
                                      "WHERE H.IDNum = ?"),
                       {idNum}, where);
    return c.query(
        QStringLiteral(
            "WITH H AS (SELECT ifnull(AdmDiagnosis, '') AS AdmDiagnosis, ifnull(FinalDiagnosis, '') "
            "AS FinalDiagnosis FROM Patient_Data.tbPatientHistory WHERE IDNum = ?1 LIMIT 1), "
            "I AS (SELECT Seq, ifnull(ICDCode, '') AS ICDCode, ifnull(Description, '') AS Description "
            "FROM Patient_Data.tbPatientICD WHERE IDNum = ?1) "
            "SELECT ifnull(H.AdmDiagnosis, '') AS AdmDiagnosis, ifnull(H.FinalDiagnosis, '') "
            "AS FinalDiagnosis, I.ICDCode AS ICDDiagnosis, I.Description AS ICDDescription, "
            "I.ICDCode, I.Seq FROM I LEFT JOIN H ON 1 = 1 "
            "UNION ALL SELECT H.AdmDiagnosis, H.FinalDiagnosis, '', '', '', 0 FROM H "
            "WHERE NOT EXISTS (SELECT 1 FROM I) ORDER BY Seq"),
        {idNum}, where);
}

db::Recordset Medic_GetWrittenProcedure(db::Connection& c, const db::Params& args) {
    return c.query(QStringLiteral("SELECT ifnull(Procedures, '') AS Procedures FROM "
                                  "Patient_Data.tbPatientWrittenProcedure WHERE IDNum = ?"),
                   {textArg(args, 0).trimmed()}, QStringLiteral("Medic_GetWrittenProcedure"));
}

db::Recordset Medic_GetICDProcedure(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral("SELECT ifnull(RVSCode, '') AS RVSCode, ifnull(Description, '') AS Description "
                       "FROM Patient_Data.tbPatientProcedure WHERE IDNum = ? ORDER BY Seq"),
        {textArg(args, 0).trimmed()}, QStringLiteral("Medic_GetICDProcedure"));
}

// The admission diagnosis of an admission as the hospital system keeps it; null without one.
db::Recordset funcGetAdmDiagnosis(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral("SELECT (SELECT AdmDiagnosis FROM Patient_Data.tbPatientHistory WHERE IDNum = ? "
                       "LIMIT 1) AS AdmDiagnosis"),
        {textArg(args, 0).trimmed()}, QStringLiteral("funcGetAdmDiagnosis"));
}

}  // namespace

void registerPickerProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.Med_ListRVSTree"), Med_ListRVSTree);
    registry.add(QStringLiteral("Medicare.Medic_ListRVS"), Medic_ListRVS);
    registry.add(QStringLiteral("Medicare.Medic_GetDiagnosisNew"), Medic_GetDiagnosisNew);
    registry.add(QStringLiteral("Medicare.Medic_GetWrittenProcedure"), Medic_GetWrittenProcedure);
    registry.add(QStringLiteral("Medicare.Medic_GetICDProcedure"), Medic_GetICDProcedure);
    registry.add(QStringLiteral("Patient_Data.funcGetAdmDiagnosis"), funcGetAdmDiagnosis);
}

void registerReferenceProcedures(db::ProcedureRegistry& registry) {
    registerPickerProcedures(registry);
    registerMaintenanceProcedures(registry);
}

}  // namespace reference
