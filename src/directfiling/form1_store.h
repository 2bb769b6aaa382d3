#pragma once

#include <QString>
#include <vector>

#include "platform/db/ClaimStamp.h"
#include "platform/db/Recordset.h"
#include "platform/hospital/ClaimTree.h"

// The statements of the member's Form 1 window on the program's connection. Every value is bound.
namespace directfiling::form1store {

// One confinement of the member in another hospital as the grid holds it (texts as typed).
struct OtherHospitalRow {
    QString period, hospitalName;
    QString amounts[7];    // room and board, drugs, others, O.R., physician, surgeon, anaesthetist
    QString memberNumber;  // of a stored row
    QString orderNumber;   // of a stored row
};
std::vector<OtherHospitalRow> otherHospitalRows(const QString& memberNumber);
// Removes the member's stored row and lowers the order numbers of those after it, in one
// transaction; false when no row is stored under the pair.
bool deleteOtherHospitalRow(const QString& memberNumber, int orderNumber);

// The description of an admitting membership code; false when the code is not in the table.
bool phicDescription(const QString& code, QString* description);

// What the Form 1 save stores, in one transaction.
struct Form1 {
    QString idNum, hospNum;
    // The member as the boxes hold him (trimmed; the type is the list position from 1, "0" for
    // none), and as the window showed him from the members' file: the save writes to the members'
    // and employers' files only what the clerk changed from what was shown.
    hospital::MemberEntries member, shown;
    QString relationship;                          // "", "S", "C", "P"
    std::vector<OtherHospitalRow> otherHospitals;  // named rows, in grid order
};
// Stores the Form 1 with its member, other-hospital rows and relationship, the quality
// objective at the sites that keep it; throws db::DbError and stores nothing when a step fails,
// and db::ClaimChangedError when the admission's claim is not stored as `loaded` (taken when the
// window loaded it) says. Stored, `loaded` becomes what the window now holds. The member's
// hospital number becomes the patient's where the save adds the member or the clerk named this
// member in the window; an untouched save leaves every row of the members' file as it is.
void saveForm1(const Form1& form, bool qualityObjective, db::ClaimStamp& loaded);

}  // namespace directfiling::form1store
