/*
 * Lists a department's charge items with their insurer marks and records a new class for one of
 * them. Both statements take their department from the Category they are called on and run on its
 * owner's connection, so the owner must outlive it.
 */
#include "BuildFileCatalog.h"

namespace hospital {

// An empty kind lets every kind of the department through. The search compares beginnings with
// substr, so % and _ are ordinary characters; case counts for the code but not for the
// description.
db::Recordset BuildFileCatalog::Category::List(const QString& searchText) const {
    return owner_->db().query(
        QStringLiteral(
            "SELECT ItemCode AS Code, ifnull(Description, '') AS Description, "
            "CASE WHEN Medicare = 'M' THEN 'X' ELSE '' END AS M, "
            "CASE WHEN Medicare = 'N' THEN 'X' ELSE '' END AS NM, "
            "CASE WHEN MedicareType = '1' THEN 'X' ELSE '' END AS RB, "
            "CASE WHEN MedicareType = '2' THEN 'X' ELSE '' END AS PH, "
            "CASE WHEN MedicareType = '3' THEN 'X' ELSE '' END AS OT, "
            "CASE WHEN MedicareType = '4' THEN 'X' ELSE '' END AS [OR], "
            "CASE WHEN MedicareCategory = 'A' THEN 'X' ELSE '' END AS A, "
            "CASE WHEN MedicareCategory = 'B' THEN 'X' ELSE '' END AS B, "
            "CASE WHEN MedicareCategory = 'C' THEN 'X' ELSE '' END AS C, "
            "CASE WHEN MedicareCategory = 'D' THEN 'X' ELSE '' END AS D "
            "FROM Build_File.tbcoChargeItem WHERE Department = ?1 AND (?2 = '' OR ItemKind = ?2) AND "
            "(substr(ItemCode, 1, length(?3)) = ?3 OR substr(upper(Description), 1, length(?3)) = upper(?3)) "
            "ORDER BY Description, ItemCode"),
        {department_, kind_, searchText}, QStringLiteral("BuildFileCatalog.List"));
}

// The class is trimmed and upper-cased, then changes either the type or the category and keeps the
// other: " b " sets category B, and an item of type 2 stays type 2. An unknown class sets only the
// mark.
void BuildFileCatalog::Category::Classify(const QString& itemCode, const QString& classCode) const {
    owner_->db().execute(
        QStringLiteral(
            "UPDATE Build_File.tbcoChargeItem SET Medicare = 'M', "
            "MedicareType = CASE WHEN ?3 IN ('1', '2', '3', '4') THEN ?3 ELSE MedicareType END, "
            "MedicareCategory = CASE WHEN ?3 IN ('A', 'B', 'C', 'D') THEN ?3 ELSE MedicareCategory END "
            "WHERE Department = ?1 AND ItemCode = ?2"),
        {department_, itemCode.trimmed(), classCode.trimmed().toUpper()},
        QStringLiteral("BuildFileCatalog.Classify"));
}

}  // namespace hospital
