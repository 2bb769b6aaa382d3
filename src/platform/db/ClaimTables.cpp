#include "ClaimTables.h"

#include <QSet>

#include "Connection.h"

namespace db {

const std::vector<ClaimTable>& claimTables() {
    // clang-format off
    static const std::vector<ClaimTable> tables = {
        {"tbMedRelationship", true},     {"tbMedActual", true},           {"tbMedActual_Package", true},
        {"tbMedActualDoctor", true},     {"tbMedActualDoctor_Package", true}, {"tbMedClaim", true},
        {"tbMedClaimEntry", true},       {"tbMedDiagnosis", true},        {"tbMedDoctors", true},
        {"tbMedicOutDischarges", true},  {"tbMedCM", true},               {"tbMedPayment", true},
        {"tbMedCMDoctor", true},         {"tbMedCaseRateDoctor", true},
        {"tbMedDoctorPFPayment", true},  {"tbMedConfinementInfo", true},  {"tbMedFooterRemarks", true},
        {"tbMedLateSubmission", true},   {"tbMedForm1", true},            {"tbMedMaternity", true},
        {"tbMedPettyCash", true},        {"tbMedDenied", true},           {"tbMedLetterOfUnderpaid", true},
        {"tbMedPatientCase", true},
        // The claim's slashing as the computation stands on it: each item compensable or cut, and
        // the insurer's amount distributed over it. Its figures and statement are worked out from it.
        {"Medic_Compensable", true},
        // Worked out again by the saves and the statement, or the claim's work and print rows: a
        // claim entered again under the number would inherit them.
        {"tbMed_Procedures", false},     {"tbMedSOA", false},             {"tbMedSOADeduction", false},
        {"tbMedQualityObjective", false}, {"tbMedActualUnnamed", false},  {"Medic_DumpCompensable", false},
        {"Medic_DumpActual", false},     {"Medic_DumpCharges", false},
        {"medic_dumptable", false},      {"tbMedChargesWork", false},     {"Medic_DumpTransmittal", false},
        {"tbMedTransmittalLetter", false}, {"Medic_Underpaid", false},    {"tbMedRepDailyMedicare", false},
        {"tbMedRepPaymentStatus", false}, {"tbMedRepLogBook", false},     {"tbMedRepInsurerLogBook", false},
        {"tbMedPatient", true}};
    // clang-format on
    return tables;
}

void deleteClaimRows(Connection& c, const QString& idNum, const QString& where) {
    QSet<QString> keyed;
    const Recordset rs = c.query(
        QStringLiteral(
            "SELECT lower(t.name) FROM Medicare.sqlite_schema t WHERE t.type = 'table' AND EXISTS "
            "(SELECT 1 FROM pragma_table_info(t.name, 'Medicare') WHERE name = 'IDNum' COLLATE NOCASE)"),
        {}, where);
    for (int r = 0; r < rs.recordCount(); ++r) keyed.insert(rs.at(r, 0).toText());
    for (const ClaimTable& table : claimTables()) {
        const QString name = QLatin1String(table.name);
        if (!keyed.contains(name.toLower())) continue;
        // The table name comes from the list above, never from input.
        c.execute(QStringLiteral("DELETE FROM Medicare.%1 WHERE IDNum = ?").arg(name), {idNum.trimmed()},
                  where);
    }
}

}  // namespace db
