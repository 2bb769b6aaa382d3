/*
 * Moves member and employer details between the claim windows' boxes and the claim record, and
 * lays those boxes out. fillMemberBoxes writes the record to the boxes and memberEntries reads
 * them back; storeMemberBoxes and markMemberShown both read through it, so the record and the
 * snapshot follow the same rules. The functions share one fixed order of the member array, in
 * which the first and middle names (7 and 8) come after the employer's name and address (5 and 6).
 * They also share one convention for a missing birth date: the picker's minimum date, where the
 * picker has a special value text.
 */
#include "entry/common/MemberBoxes.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "entry/common/EntryHelpers.h"
#include "entry/common/EntryWidgets.h"
#include "platform/hospital/ClaimRecord.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"

namespace entry {

// Takes a fresh snapshot of the boxes. The entries must be read first, because the lookup on file
// uses the member and employer numbers just stored in them.
void MemberFrameControls::markMemberShown(const QString& memberType) {
    memberShown = memberEntries(memberBoxes(), memberType);
    memberShownOnFile =
        hospital::memberFilesHold(shared::conn(), memberShown.MemberNumber, memberShown.EmployerNumber);
}

// Refreshes only the employer's name and address in the snapshot. Its EmployerNumber stays as it
// was, so a number looked up since still differs from the snapshot, and the member's own entries
// keep their earlier baseline.
void MemberFrameControls::markEmployerShown() {
    memberShown.EmployerName = txtMember[5]->text();
    memberShown.EmployerAddress = txtMember[6]->text();
    // The member number is left empty because only the employer's part of the answer is taken
    // over.
    memberShownOnFile.takeEmployer(
        hospital::memberFilesHold(shared::conn(), QString(), txtEmplrNumber->text()));
}

// Only the captions and layouts are made here; the boxes and both buttons come from the caller and
// must exist beforehand.
QLabel* addMemberRows(QGridLayout* g, QWidget* frame, const QString& numberCaption, const MemberBoxes& boxes,
                      QToolButton* memberList, QToolButton* findZip, int zipWidth) {
    using namespace widgets;
    QLabel* caption = named(label(numberCaption, boxes.number, frame), indexed("lblMember", 0));
    auto* number = new QHBoxLayout;
    number->addWidget(boxes.number);
    number->addWidget(memberList);
    g->addWidget(caption, 0, 0);
    g->addLayout(number, 0, 1);
    const auto& m = boxes.member;
    addCaptioned(g, QStringLiteral("Last Name"), m[0], frame, 1, 0);
    addCaptioned(g, QStringLiteral("First Name"), m[7], frame, 2, 0);
    addCaptioned(g, QStringLiteral("Middle Name"), m[8], frame, 3, 0);
    addCaptioned(g, QStringLiteral("Street"), m[1], frame, 4, 0);
    addCaptioned(g, QStringLiteral("Barangay"), m[2], frame, 5, 0);
    auto* zip = new QHBoxLayout;
    if (zipWidth > 0) m[3]->setFixedWidth(zipWidth);
    zip->addWidget(m[3]);
    zip->addWidget(findZip);
    // The stretch gives the town box the width that the zip code box and its button leave.
    zip->addWidget(m[4], 1);
    g->addWidget(label(QStringLiteral("ZipCode"), m[3], frame), 6, 0);
    g->addLayout(zip, 6, 1);
    g->addWidget(label(QStringLiteral("Birthdate"), boxes.birthDate, frame), 7, 0);
    g->addWidget(boxes.birthDate, 7, 1, Qt::AlignLeft);
    return caption;
}

// Sets `number` and `list` to the controls it makes, while the name and address boxes are the
// caller's own, taken from `member`.
QGroupBox* buildEmployerFrame(QWidget* parent, const std::array<QLineEdit*, 9>& member, QLineEdit*& number,
                              QToolButton*& list) {
    using namespace widgets;
    auto* frame =
        named(new QGroupBox(QStringLiteral("&Employer Information"), parent), QStringLiteral("fraEmployer"));
    auto* g = new QGridLayout(frame);
    number = lineEdit(frame, QStringLiteral("txtEmplrNumber"), 20);
    list = dots(frame, QStringLiteral("cmdEmployerList"));
    auto* row = new QHBoxLayout;
    row->addWidget(number);
    row->addWidget(list);
    g->addWidget(label(QStringLiteral("Employer #"), number, frame), 0, 0);
    g->addLayout(row, 0, 1);
    addCaptioned(g, QStringLiteral("Employer"), member[5], frame, 1, 0);
    addCaptioned(g, QStringLiteral("Address"), member[6], frame, 2, 0);
    return frame;
}

QString memberTypeCodeAt(int listIndex) {
    const hospital::MemberTypeList& types = shared::MemberTypeTable().Types();
    // The list counts from 0 and the type table from 1: index 0 reads Item(1), and index -1, a
    // list with nothing chosen, becomes position 0 and gives an empty code.
    const int position = listIndex + 1;
    return position >= 1 && position <= types.Count() ? QString::number(types.Item(position).TypeCode)
                                                      : QString();
}

namespace {

// A picker whose earliest date stands for no date and shows empty.
bool showsNone(const QDateEdit& picker) { return !picker.specialValueText().isEmpty(); }

}  // namespace

void fillMemberBoxes(const hospital::ClaimMember& m, const MemberBoxes& boxes) {
    boxes.number->setText(m.MemberNumber);
    boxes.member[0]->setText(m.LastName);
    boxes.member[7]->setText(m.FirstName);
    boxes.member[8]->setText(m.MiddleName);
    boxes.member[1]->setText(m.Street);
    boxes.member[2]->setText(m.Barangay);
    boxes.member[3]->setText(m.ZipCode);
    // The town on file for the zip code wins over the one in the record, which serves only when
    // the zip code is not found.
    hospital::PostalCodeSearch& zip = helpers::connected(shared::PostalCodeSearch());
    if (zip.Find(m.ZipCode))
        boxes.member[4]->setText(zip.Town);
    else if (!m.Town.isEmpty())
        boxes.member[4]->setText(m.Town);
    boxes.employerNumber->setText(m.Employer.EmployerNumber);
    boxes.member[5]->setText(m.Employer.EmployerName);
    boxes.member[6]->setText(m.Employer.EmployerAddress);
    // An invalid date can be shown as empty only by a picker with a special value text, which Qt
    // displays in place of the minimum date.
    if (m.BirthDate.isValid())
        boxes.birthDate->setDate(m.BirthDate.date());
    else if (showsNone(*boxes.birthDate))
        boxes.birthDate->setDate(boxes.birthDate->minimumDate());
}

hospital::MemberEntries memberEntries(const MemberBoxes& boxes, const QString& memberType) {
    hospital::MemberEntries e;
    e.MemberNumber = boxes.number->text();
    e.MemberType = memberType;
    e.LastName = boxes.member[0]->text();
    e.FirstName = boxes.member[7]->text();
    e.MiddleName = boxes.member[8]->text();
    e.Street = boxes.member[1]->text();
    e.Barangay = boxes.member[2]->text();
    e.ZipCode = boxes.member[3]->text();
    const QDate born = boxes.birthDate->date();
    // Reverses what fillMemberBoxes does for a missing date: the minimum date of such a picker
    // reads back as a null QDateTime. Any other date is stored at midnight, so 4 May 1980 becomes
    // 4 May 1980 00:00.
    e.BirthDate = showsNone(*boxes.birthDate) && born == boxes.birthDate->minimumDate()
                      ? QDateTime()
                      : QDateTime(born, QTime(0, 0));
    e.EmployerNumber = boxes.employerNumber->text();
    e.EmployerName = boxes.member[5]->text();
    e.EmployerAddress = boxes.member[6]->text();
    return e;
}

// The member type is passed only to complete the entries and is not written back. The town is not
// stored either, since the entries do not carry it.
void storeMemberBoxes(const MemberBoxes& boxes, hospital::ClaimMember& m) {
    const hospital::MemberEntries e = memberEntries(boxes, m.MemberType);
    m.LastName = e.LastName;
    m.FirstName = e.FirstName;
    m.MiddleName = e.MiddleName;
    m.Street = e.Street;
    m.Barangay = e.Barangay;
    m.ZipCode = e.ZipCode;
    m.BirthDate = e.BirthDate;
    m.Employer.EmployerNumber = e.EmployerNumber;
    m.Employer.EmployerName = e.EmployerName;
    m.Employer.EmployerAddress = e.EmployerAddress;
}

void clearMemberBoxes(const MemberBoxes& boxes) {
    boxes.number->clear();
    // Stops at 6 so that the first and middle names, at 7 and 8, stay; emptyMemberBoxes clears
    // those itself.
    for (int i = 0; i <= 6; ++i) boxes.member[i]->clear();
    boxes.employerNumber->clear();
}

void emptyMemberBoxes(const MemberBoxes& boxes) {
    clearMemberBoxes(boxes);
    boxes.member[7]->clear();
    boxes.member[8]->clear();
    if (showsNone(*boxes.birthDate)) boxes.birthDate->setDate(boxes.birthDate->minimumDate());
}

// The lookup loads the result into `employer`, so the boxes show the number as the file holds it,
// not as it was typed.
bool showEmployer(hospital::ClaimEmployer& employer, const QString& number, const MemberBoxes& boxes) {
    if (!employer.Find(number)) return false;
    boxes.employerNumber->setText(employer.EmployerNumber);
    boxes.member[5]->setText(employer.EmployerName);
    boxes.member[6]->setText(employer.EmployerAddress);
    return true;
}

void enterEmployerNumber(hospital::ClaimEmployer& employer, const MemberBoxes& boxes) {
    const QString number = boxes.employerNumber->text();
    if (number.isEmpty()) return;
    if (showEmployer(employer, number, boxes)) {
        boxes.member[6]->setFocus();
        return;
    }
    // The number box is left alone, so the unknown number stays beside the empty name and address.
    boxes.member[5]->clear();
    boxes.member[6]->clear();
    boxes.member[5]->setFocus();
}

bool findStoredClaimMember(hospital::ClaimMember& member) {
    // These copies must be taken before Find, which loads the member's file record, employer
    // included, over the claim's values.
    const QString number = member.Employer.EmployerNumber;
    const QString name = member.Employer.EmployerName;
    const QString address = member.Employer.EmployerAddress;
    if (!member.Find(member.MemberNumber)) return false;
    // The claim's own employer, none included: a claim filed without one shows none, so that a
    // save the clerk leaves untouched sends none, as it was filed, not the member's employer now.
    member.Employer.EmployerNumber = number.trimmed().isEmpty() ? QString() : number;
    // A blank number drops the name and address too, even if the claim carried them. Trimming
    // serves only the test: a number with spaces around it is put back unchanged.
    member.Employer.EmployerName = number.trimmed().isEmpty() ? QString() : name;
    member.Employer.EmployerAddress = number.trimmed().isEmpty() ? QString() : address;
    return true;
}

void showStoredClaimMember(hospital::ClaimMember& member, const MemberBoxes& boxes) {
    // A member not on file leaves the claim's own number and employer in the record: emptied
    // boxes would have the save take them off the claim.
    findStoredClaimMember(member);
    fillMemberBoxes(member, boxes);
}

}  // namespace entry
