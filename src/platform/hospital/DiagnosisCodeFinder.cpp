#include "DiagnosisCodeFinder.h"

#include "PickListDialog.h"

namespace hospital {

namespace {

bool catalogueExists(db::Connection& c) {
    return !c.query(QStringLiteral("SELECT 1 FROM Medicare.sqlite_master WHERE type = 'table' AND "
                                   "name = 'tbMed_MedicalCaseRates'"))
                .isEmpty();
}

}  // namespace

bool DiagnosisCodeFinder::ValidateICDCode(db::Connection& c, const QString& kind, const QString& code) {
    clsICD = {};
    if (!catalogueExists(c)) return false;
    QString wanted = code.trimmed();
    if (wanted.isEmpty()) {
        PickListDialog dialog(
            QStringLiteral("DiagnosisCodeFinder"), QStringLiteral("ICD-10 Codes: %1").arg(kind),
            {QStringLiteral("ICD-10 Code"), QStringLiteral("Description")}, [&c](const QString& text) {
                return c.query(QStringLiteral("SELECT ICDCode, ifnull(Description, '') FROM "
                                              "Medicare.tbMed_MedicalCaseRates WHERE ICDCode LIKE ? OR "
                                              "Description LIKE ? ORDER BY ICDCode LIMIT 500"),
                               {text + QLatin1Char('%'), QLatin1Char('%') + text + QLatin1Char('%')},
                               QStringLiteral("DiagnosisCodeFinder.ValidateICDCode"));
            });
        wanted = dialog.pick(QString());
        if (wanted.isEmpty()) return false;
    }
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT ICDCode, ifnull(Description, '') AS Description FROM "
                               "Medicare.tbMed_MedicalCaseRates WHERE ICDCode = ? COLLATE NOCASE"),
                {wanted}, QStringLiteral("DiagnosisCodeFinder.ValidateICDCode"));
    if (rs.isEmpty()) return false;
    clsICD.ICDCode = rs["ICDCode"].toText();
    clsICD.Description = rs["Description"].toText();
    return true;
}

}  // namespace hospital
