#pragma once

#include <QLineEdit>
#include <QString>
#include <array>
#include <optional>

#include "platform/hospital/ClaimTree.h"

class QDateEdit;
class QGroupBox;
class QRadioButton;
class QGridLayout;
class QLabel;
class QToolButton;
class QWidget;

namespace entry {

// The member and employer boxes the claim windows share: member number, txtMember(0) to (8)
// (last name, street, barangay, zip code, town, employer name and address, first and middle
// name), employer number and birth date.
struct MemberBoxes {
    QLineEdit* number = nullptr;
    std::array<QLineEdit*, 9> member{};
    QLineEdit* employerNumber = nullptr;
    QDateEdit* birthDate = nullptr;
};

// Every member entry as the boxes hold them, with the member type the window shows: what the
// window showed of the member, for the save to write only what the clerk changed since.
hospital::MemberEntries memberEntries(const MemberBoxes& boxes, const QString& memberType);

// Reads a stored claim's member from the members' file for its boxes, keeping the employer the
// claim was filed with, or none where it was filed without one (the member's file may name another,
// or none, since): the claim keeps it, and the members' file keeps its own unless the clerk changes
// the employer. False where the member is not on file.
bool findStoredClaimMember(hospital::ClaimMember& member);
// Shows a stored claim's member in every box: the member's file's record where it is on file, else
// the number and employer the claim was filed with (names and address empty), which a save keeps.
void showStoredClaimMember(hospital::ClaimMember& member, const MemberBoxes& boxes);

// The member page's controls that every claim window has, named as the windows name them
// (objectNames as here; arrays as "name(i)"). The windows hold them as their own members.
struct MemberFrameControls {
    QLineEdit* txtMemNumber = nullptr;
    QToolButton* cmdMemberList = nullptr;
    std::array<QLineEdit*, 9> txtMember{};
    QToolButton* cmdMemFindZip = nullptr;
    QDateEdit* dtpBday = nullptr;
    QLineEdit* txtEmplrNumber = nullptr;
    QToolButton* cmdEmployerList = nullptr;
    QGroupBox* fraTrans = nullptr;  // the transmittal category
    std::array<QRadioButton*, 3> optOptions{};
    QGroupBox* Frame1 = nullptr;  // "Update Admitting Medicare Type"
    QLineEdit* txtMedCode = nullptr;
    QLineEdit* txtMedDescription = nullptr;
    QGroupBox* ZURB1 = nullptr;  // ZURB(1)
    std::array<QRadioButton*, 2> optDC{};

    MemberBoxes memberBoxes() const { return {txtMemNumber, txtMember, txtEmplrNumber, dtpBday}; }

    // What the boxes showed of the member when the claim opened, or when a member was last shown
    // from the members' file, with the member type `memberType` (the window's list): the save
    // writes to the members' file only what differs from it.
    hospital::MemberEntries memberShown;
    // Which of them the files held when shown: the save refuses to name one removed since.
    hospital::MemberFilesShown memberShownOnFile;
    void markMemberShown(const QString& memberType);
    // An employer looked up shows his own name and address: what the clerk changes is judged
    // against them.
    void markEmployerShown();
    // The patient's relationship to the member as the claim opened with it.
    QString relationshipShown;
    // The member number the claim's relationship named as the claim opened (or was last saved): a
    // member looked up since changes it, though shown from the files.
    QString relationshipMemberShown;
    // The transmittal category a claim on file stored without one opened with, as its options
    // showed it (none otherwise, and none once the clerk clicks a category): such a claim's save
    // writes the category only where the clerk chose one, so an untouched save keeps it without one.
    std::optional<QString> transmittalCategoryShown;
};

// Lays out rows 0 to 7 of the member frame `frame` (grid `g`) as the claim windows show them: the
// number, captioned `numberCaption`, with the member list's button; the names; the address with
// the zip code's search (the zip code box `zipWidth` pixels wide, or its natural width for 0);
// the birth date. Answers the number's caption, lblMember(0).
QLabel* addMemberRows(QGridLayout* g, QWidget* frame, const QString& numberCaption, const MemberBoxes& boxes,
                      QToolButton* memberList, QToolButton* findZip, int zipWidth);

// Makes fraEmployer ("&Employer Information") in `parent` with the employer number (`number`) and
// the employer list's button (`list`), and lays out the number, the employer's name
// (txtMember(5)) and address (txtMember(6)).
QGroupBox* buildEmployerFrame(QWidget* parent, const std::array<QLineEdit*, 9>& member, QLineEdit*& number,
                              QToolButton*& list);

// The member-type code of a member-type list's entry (counted from 0) as the member list takes it:
// the type's code as text; empty for no entry.
QString memberTypeCodeAt(int listIndex);

// Fills the boxes from the claim record's member, the town from the zip code's when it is on file.
void fillMemberBoxes(const hospital::ClaimMember& m, const MemberBoxes& boxes);

// Empties the member number, the member's name, address and employer, and the employer number
// (the first and middle name and the birth date keep what they show).
void clearMemberBoxes(const MemberBoxes& boxes);
// Empties every member box and shows no birth date: a claim started from the hospital's record
// begins with none of the member of the claim the window showed before.
void emptyMemberBoxes(const MemberBoxes& boxes);

// Looks the employer numbered `number` up; when it is on file, shows its number, name and address
// in the boxes and answers true. Nothing changes when it is not.
bool showEmployer(hospital::ClaimEmployer& employer, const QString& number, const MemberBoxes& boxes);
// Enter in the employer number: an employer on file is shown and the focus goes to its address;
// an unknown one empties the name and address and the focus goes to the name. An empty number
// looks nothing up.
void enterEmployerNumber(hospital::ClaimEmployer& employer, const MemberBoxes& boxes);

// The member's names, address, birth date and employer as the boxes hold them, into the claim
// record's member (the number and type are the window's own).
void storeMemberBoxes(const MemberBoxes& boxes, hospital::ClaimMember& m);

}  // namespace entry
