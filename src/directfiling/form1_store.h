#pragma once

#include <QString>
#include <optional>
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
    QString orderNumber;   // of a stored row: its number, or its position for one stored without
    // A stored row without an order number: it is found by what it holds, never by the position
    // that stands for its number.
    bool unnumbered = false;
};
std::vector<OtherHospitalRow> otherHospitalRows(const QString& memberNumber);
// Whether two rows hold the same confinement as a save would write it (texts trimmed, amounts
// read as numbers).
bool sameConfinement(const OtherHospitalRow& a, const OtherHospitalRow& b);
// Removes the stored row the window showed (`shown`, a row it loaded) and lowers the order numbers
// of those after it, in one transaction; a row stored without a number is removed alone. The
// member's rows are his record, shared by his claims' Form 1 windows: where the row stored under
// its number (or, without one, a row holding what it showed) is no longer the one shown (another
// clerk changed, deleted or moved it since), throws db::ClaimChangedError and deletes nothing.
void deleteOtherHospitalRow(const OtherHospitalRow& shown);

// The description of an admitting membership code; false when the code is not in the table.
bool phicDescription(const QString& code, QString* description);

// What the Form 1 save stores, in one transaction.
struct Form1 {
    QString idNum, hospNum;
    // The member as the boxes hold him (trimmed; the type is the list position from 1, "0" for
    // none), and as the window showed him from the members' file: the save writes to the members'
    // and employers' files only what the clerk changed from what was shown.
    hospital::MemberEntries member, shown;
    // The member and employer the window showed from the files.
    hospital::MemberFilesShown shownOnFile;
    QString relationship;  // "", "S", "C", "P"
    // A named row of the grid and, for a row the window loaded, the row as it loaded it.
    struct OtherHospital {
        OtherHospitalRow row;
        std::optional<OtherHospitalRow> shown;
    };
    std::vector<OtherHospital> otherHospitals;  // in grid order
};
// Stores the Form 1 with its member, other-hospital rows and relationship, the quality
// objective at the sites that keep it; throws db::DbError and stores nothing when a step fails,
// and db::ClaimChangedError when the admission's claim is not stored as `loaded` (taken when the
// window loaded it) says. Stored, `loaded` becomes what the window now holds. The member's
// hospital number becomes the patient's where the save adds the member or the clerk named this
// member in the window; an untouched save leaves every row of the members' file as it is. Of the
// member's confinements in other hospitals it writes only the rows the clerk added or changed,
// each over the row as the window loaded it: where another clerk changed, deleted or moved that row
// (or stored one where the clerk added his) it throws db::ClaimChangedError and stores nothing. A
// row stored without a number is corrected in place, found by what the window showed of it.
void saveForm1(const Form1& form, bool qualityObjective, db::ClaimStamp& loaded);

}  // namespace directfiling::form1store
