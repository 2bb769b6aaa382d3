#include "entry/common/MemberBoxes.h"

#include <QDateEdit>
#include <QLineEdit>

#include "entry/common/EntryHelpers.h"
#include "platform/hospital/ClaimRecord.h"
#include "shared/HospitalComponents.h"

namespace entry {

QString memberTypeCodeAt(int listIndex) {
    const hospital::MemberTypeList& types = shared::MemberTypeTable().Types();
    const int position = listIndex + 1;
    return position >= 1 && position <= types.Count() ? QString::number(types.Item(position).TypeCode)
                                                      : QString();
}

void fillMemberBoxes(const hospital::ClaimMember& m, const MemberBoxes& boxes) {
    boxes.number->setText(m.MemberNumber);
    boxes.member[0]->setText(m.LastName);
    boxes.member[7]->setText(m.FirstName);
    boxes.member[8]->setText(m.MiddleName);
    boxes.member[1]->setText(m.Street);
    boxes.member[2]->setText(m.Barangay);
    boxes.member[3]->setText(m.ZipCode);
    hospital::PostalCodeSearch& zip = helpers::connected(shared::PostalCodeSearch());
    if (zip.Find(m.ZipCode))
        boxes.member[4]->setText(zip.Town);
    else if (!m.Town.isEmpty())
        boxes.member[4]->setText(m.Town);
    boxes.employerNumber->setText(m.Employer.EmployerNumber);
    boxes.member[5]->setText(m.Employer.EmployerName);
    boxes.member[6]->setText(m.Employer.EmployerAddress);
    if (m.BirthDate.isValid()) boxes.birthDate->setDate(m.BirthDate.date());
}

void storeMemberBoxes(const MemberBoxes& boxes, hospital::ClaimMember& m) {
    m.LastName = boxes.member[0]->text();
    m.FirstName = boxes.member[7]->text();
    m.MiddleName = boxes.member[8]->text();
    m.Street = boxes.member[1]->text();
    m.Barangay = boxes.member[2]->text();
    m.ZipCode = boxes.member[3]->text();
    m.Employer.EmployerNumber = boxes.employerNumber->text();
    m.BirthDate = QDateTime(boxes.birthDate->date(), QTime(0, 0));
    m.Employer.EmployerName = boxes.member[5]->text();
    m.Employer.EmployerAddress = boxes.member[6]->text();
}

void clearMemberBoxes(const MemberBoxes& boxes) {
    boxes.number->clear();
    for (int i = 0; i <= 6; ++i) boxes.member[i]->clear();
    boxes.employerNumber->clear();
}

bool showEmployer(hospital::ClaimEmployer& employer, const QString& number, const MemberBoxes& boxes) {
    if (!employer.Find(number)) return false;
    boxes.employerNumber->setText(employer.EmployerNumber);
    boxes.member[5]->setText(employer.EmployerName);
    boxes.member[6]->setText(employer.EmployerAddress);
    return true;
}

}  // namespace entry
