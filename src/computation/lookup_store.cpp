/*
 * Builds and runs the SELECT statements that offer case-rate packages for a claim's first or
 * second slot. The slot flag decides two things throughout: whose hospital and fee shares the rows
 * carry, and which packages qualify. The helpers assemble the SQL as text, while what the user
 * typed travels as a bound parameter. Every list comes back with the same six columns, and no
 * state is kept between calls.
 */
#include "lookup_store.h"

#include "platform/db/Connection.h"
#include "shared/AppContext.h"
#include "shared/CaseRateAmounts.h"

namespace computation::lookup {

namespace {

// A row's hospital and fee parts as its slot claims them, and whether its package may repeat (1/0).
QString amountColumns(bool second) {
    const int slot = second ? 1 : 0;
    // The three-argument arg fills the markers in one pass, so a percent sign inside an inserted
    // fragment is not taken for another marker.
    return QStringLiteral("%1 AS Hospital, %2 AS PF, CASE WHEN %3 THEN 1 ELSE 0 END AS canMultiple")
        .arg(shared::caseRateHospitalShareSql(QStringLiteral("A"), slot),
             shared::caseRateFeeShareSql(QStringLiteral("A"), slot),
             shared::packageMayRepeatSql(QStringLiteral("A")));
}

// The second slot is the narrower one: a package without isAllowSecondCR can still be found for
// the first. The text relies on tbMedPackage having the alias A.
QString activeOf(bool second) {
    return second ? QStringLiteral("A.Status = 1 AND A.isACR = 1 AND A.isAllowSecondCR = 1")
                  : QStringLiteral("A.Status = 1 AND A.isACR = 1");
}

// The codes of every active package: its ICD codes, then its RVS codes.
QString unionOfCodes(bool second) {
    const QString columns = amountColumns(second);
    // One row per code, not per package: three ICD codes and one RVS code give four rows. The IS
    // NOT NULL tests drop packages for which the join found no code.
    return QStringLiteral(
               "SELECT A.PackageID, B.ICDCode AS Code, B.Description AS Package, %1 FROM "
               "Medicare.tbMedPackage A "
               "LEFT JOIN Medicare.tbMed_MedicalCaseRates B ON B.PackageID = A.PackageID WHERE B.ICDCode IS "
               "NOT NULL AND %2 "
               "UNION ALL "
               "SELECT A.PackageID, B.RVSCode AS Code, B.Description AS Package, %1 FROM "
               "Medicare.tbMedPackage A "
               "LEFT JOIN Medicare.tbMed_Procedures B ON B.PackageID = A.PackageID WHERE B.RVSCode IS NOT "
               "NULL AND %2")
        .arg(columns, activeOf(second));
}

db::Recordset run(const QString& sql, const db::Params& params) {
    return shared::app().db().query(sql, params, QStringLiteral("frmLookUp"));
}

}  // namespace

// UNION ALL pairs columns by position, so the NONE row must keep the column order of unionOfCodes.
// It also counts towards the 100.
db::Recordset fullList(bool second) {
    // The catalogue's empty package heads the list as "NONE": choosing it takes the slot's case rate off.
    return run(
        QStringLiteral("SELECT * FROM (SELECT PackageID, '' AS Code, 'NONE' AS Package, 0 AS Hospital, 0 AS "
                       "PF, 0 AS canMultiple FROM Medicare.tbMedPackage WHERE PackageID = 1 UNION ALL "
                       "SELECT * FROM (%1)) LIMIT 100")
            .arg(unionOfCodes(second)),
        {});
}

db::Recordset search(bool second, SearchKind kind, const QString& text) {
    // " J18 " is bound as "J18%"; blank text becomes "%", which matches every value that is not
    // null.
    const db::Params prefix{text.trimmed() + QLatin1Char('%')};
    const QString columns = amountColumns(second);
    switch (kind) {
        case SearchKind::IcdCode:
            return run(
                QStringLiteral(
                    "SELECT A.PackageID, B.ICDCode AS Code, B.Description AS Package, %1 FROM "
                    "Medicare.tbMedPackage A LEFT JOIN Medicare.tbMed_MedicalCaseRates B ON B.PackageID = "
                    "A.PackageID WHERE %2 AND B.ICDCode LIKE ?")
                    .arg(columns, activeOf(second)),
                prefix);
        case SearchKind::RvsCode:
            return run(
                QStringLiteral(
                    "SELECT A.PackageID, B.RVSCode AS Code, A.Package, %1 FROM Medicare.tbMedPackage A "
                    "LEFT JOIN Medicare.tbMed_Procedures B ON B.PackageID = A.PackageID "
                    "WHERE %2 AND B.RVSCode LIKE ?")
                    .arg(columns, activeOf(second)),
                prefix);
        case SearchKind::Description:
            // Package is an alias made inside the union, so the filter sits outside it and covers
            // ICD and RVS descriptions alike.
            return run(QStringLiteral("SELECT * FROM (%1) WHERE Package LIKE ?").arg(unionOfCodes(second)),
                       prefix);
        case SearchKind::CaseType:
            // No code table is joined: each package comes once, even one without codes, and is
            // matched on its own name.
            return run(
                QStringLiteral("SELECT A.PackageID, '' AS Code, A.Package, %1 FROM Medicare.tbMedPackage A "
                               "WHERE %2 AND A.Package LIKE ?")
                    .arg(columns, activeOf(second)),
                prefix);
    }
    return {};
}

}  // namespace computation::lookup
