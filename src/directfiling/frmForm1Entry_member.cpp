// The member's Form 1 window: the member, his employer, the relationship and the admitting
// membership type.

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QToolButton>

#include "directfiling/form1_store.h"
#include "directfiling/frmForm1Entry.h"
#include "entry/common/EntryHelpers.h"
#include "entry/common/EntryLinks.h"
#include "entry/common/MemberBoxes.h"
#include "entry/common/OptionCodes.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "shared/ActionLog.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shared/MemberLookups.h"

namespace directfiling {

using entry::helpers::connected;

// Sets the defaults: first member type, and the signed-in clerk as receiver. It serves the opening
// and also loadMemberInformation, when a stored type does not fit the list.
void frmForm1Entry::LoadMemberInfo() {
    // Filled once for each window; without this test a second call would list every type twice.
    if (cmbType->count() == 0) {
        const hospital::MemberTypeList& types = shared::MemberTypeTable().Types();
        // The type table counts from 1 and the combo box from 0, so type k sits at index k - 1.
        // The conversions elsewhere in this file rely on the list keeping the table's order.
        for (int k = 1; k <= types.Count(); ++k) cmbType->addItem(types.Item(k).TypeName);
    }
    cmbType->setCurrentIndex(cmbType->count() > 0 ? 0 : -1);
    txtMember[15]->setText(shared::GetUserName(shared::employeeCode()));
}

// Shows the stored Form 1 of the admission. Without one it returns and leaves the boxes alone, so
// the caller must have cleared them and set the defaults.
void frmForm1Entry::loadMemberInformation() {
    const db::Recordset rs =
        shared::conn().call(QStringLiteral("Medicare..Medic_GetForm1"),
                            {shared::app().state.Form1IdNum.trimmed(), txtPatInfo[1]->text().trimmed()});
    if (rs.isEmpty()) return;
    auto text = [&](const char* column) { return rs.at(0, QLatin1String(column)).toText(); };
    // Sets off the confinement and account searches through textChanged. It also decides what
    // LoadRelationship may do afterwards: with a number present, the member boxes are not
    // overwritten.
    txtMemNumber->setText(text("MemberNumber"));
    const QDate birth = QDate::fromString(text("BirthDate"), QStringLiteral("MM/dd/yyyy"));
    dtpBday->setDate(birth.isValid() ? birth : QDate::currentDate());
    // A stored type the list does not have opens on the first type.
    const int type = text("MemberType").toInt();
    // With five types listed, a stored 3 selects index 2. A stored 6, or a blank, which toInt
    // reads as 0, goes to the else branch.
    if (type >= 1 && type <= cmbType->count())
        cmbType->setCurrentIndex(type - 1);
    else
        LoadMemberInfo();
    txtMember[12]->setText(text("LastName"));
    txtMember[5]->setText(text("FirstName"));
    txtMember[8]->setText(text("MiddleName"));
    txtMember[11]->setText(text("Street"));
    txtMember[10]->setText(text("Barangay"));
    txtMember[9]->setText(text("ZipCode"));
    txtEmplrNumber->setText(text("EmployerNum"));
    txtMember[14]->setText(text("Employer Name"));
    txtMember[13]->setText(text("Employer Address"));
    // Must come after the type is chosen, since LoadMemberInfo in the else branch writes the
    // clerk's name into this box. A Form 1 with no user recorded shows the clerk.
    txtMember[15]->setText(rs.at(0, QStringLiteral("Form1User")).isNull()
                               ? shared::GetUserName(shared::employeeCode())
                               : text("Form1User"));
    const QDate received = QDate::fromString(text("Form1date"), QStringLiteral("MM/dd/yyyy"));
    dtpReceived->setDate(received.isValid() ? received : QDate::currentDate());
}

// Looks the relationship up by the admission and hospital numbers on screen, so LoadPatientInfo
// must have run. The answer arrives in the program state; a code with no matching button gives a
// negative option and selects nothing.
void frmForm1Entry::LoadRelationship() {
    if (!shared::LoadPatientRelationship(txtPatInfo[0]->text().trimmed(), txtPatInfo[1]->text().trimmed()))
        return;
    const int option = entry::codes::relationshipOption(shared::app().state.Relationship);
    if (option < 0) return;
    optRelative[option]->setChecked(true);
    // setChecked does not emit clicked, so the handler is called directly to give the same effect
    // as a click.
    optRelative_Click(option);
}

void frmForm1Entry::optRelative_Click(int index) {
    // A member with a number has details of his own, and choosing a relationship must not replace
    // them.
    if (!txtMemNumber->text().isEmpty()) return;
    if (index == 0) {
        CopyPatientToMember();
        return;
    }
    // For a spouse, child or parent the member is someone other than the patient, so a name and
    // address copied under SELF are removed. Emptying the zip code clears the town too; the
    // birthdate and employer stay.
    for (int i : {12, 5, 8, 11, 10, 9}) txtMember[i]->clear();
}

void frmForm1Entry::CopyPatientToMember() {
    const db::Recordset rs = shared::conn().call(QStringLiteral("Patient_Data..Proc_Bar_Search_Patient"),
                                                 {txtPatInfo[1]->text(), QStringLiteral("11")});
    if (rs.isEmpty()) return;
    txtMember[12]->setText(rs.at(0, QStringLiteral("Last Name")).toText());
    txtMember[5]->setText(rs.at(0, QStringLiteral("First Name")).toText());
    txtMember[8]->setText(rs.at(0, QStringLiteral("Middle Name")).toText());
    txtMember[11]->setText(rs.at(0, QStringLiteral("HouseStreet")).toText());
    txtMember[10]->setText(rs.at(0, QStringLiteral("Barangay")).toText());
    txtMember[9]->setText(rs.at(0, QStringLiteral("ZipCode")).toText());
    const QDate birth = db::parseDateTime(rs.at(0, QStringLiteral("Birth Date")).toText()).date();
    // A birth date that cannot be read leaves the date box as it is.
    if (birth.isValid()) dtpBday->setDate(birth);
}

namespace {

// The claim windows' member boxes, as this window numbers them.
entry::MemberBoxes memberBoxes(const frmForm1Entry& w) {
    // The list below is matched by position, not by name: last name, street, barangay, zip code,
    // town, employer name, employer address, first name, middle name. Swapping two would show and
    // save one field as the other without any error.
    const auto& m = w.txtMember;
    return {w.txtMemNumber, {m[12], m[11], m[10], m[9], m[6], m[14], m[13], m[5], m[8]}, w.txtEmplrNumber,
            w.dtpBday};
}

}  // namespace

hospital::MemberEntries frmForm1Entry::memberNow() const {
    // As the entry reads its boxes: the members' file save reads every entry trimmed.
    return entry::memberEntries(memberBoxes(*this), QString::number(cmbType->currentIndex() + 1));
}

// The member shown from the members' file is what the save compares with from now on; the type
// list keeps what it showed, since the file's type is not shown.
void frmForm1Entry::fillMemberFromRecord() {
    // Reads the member held in the shared claim record, so it may be called only right after a
    // successful Member.Find, as both callers do.
    entry::fillMemberBoxes(shared::ClaimRecord().Member, memberBoxes(*this));
    hospital::MemberEntries shown = memberNow();
    // Say the window opened on type 2 and the clerk chose 3 before looking the member up:
    // memberNow gives "3", but the baseline keeps "2", so his choice still counts as a change. It
    // must be copied before markMemberShown overwrites memberShown_.
    shown.MemberType = memberShown_.MemberType;
    markMemberShown(shown);
}

void frmForm1Entry::markMemberShown(const hospital::MemberEntries& shown) {
    memberShown_ = shown;
    // The files are asked about the same numbers as in the baseline just stored; the two fields
    // describe one moment and must be set together.
    memberShownOnFile_ = hospital::memberFilesHold(shared::conn(), shown.MemberNumber, shown.EmployerNumber);
}

void frmForm1Entry::fillTown(const QString& zip) {
    hospital::PostalCodeSearch& search = connected(shared::PostalCodeSearch());
    // A zip code not found leaves the town box untouched. Since the lookup runs at each keystroke,
    // a half-typed code is an ordinary case and raises no message.
    if (search.Find(zip)) txtMember[6]->setText(search.Town);
}

void frmForm1Entry::txtMemNumber_Enter() {
    if (connected(shared::ClaimRecord()).Member.Find(txtMemNumber->text())) {
        fillMemberFromRecord();
        txtEmplrNumber->setFocus();
        return;
    }
    // What the clerk types for him is judged, at the save, against his not being on file.
    memberShownOnFile_.takeMemberNotOnFile(txtMemNumber->text());
    // Goes to the birthdate for a new member, where a member on file goes to the employer number,
    // his details being filled already.
    dtpBday->setFocus();
}

void frmForm1Entry::cmdMemberList_Click() {
    // The picker is given the code of the type now selected in the window.
    const QString code = entry::memberTypeCodeAt(cmbType->currentIndex());
    const QString picked = connected(shared::MemberPicker()).Pick(QString(), code);
    if (picked.isEmpty()) {
        cmdMemberList->setFocus();
        return;
    }
    if (connected(shared::ClaimRecord()).Member.Find(picked)) fillMemberFromRecord();
}

// Looks up the employer typed, by Enter. An empty number changes nothing, not even a name and
// address already shown.
void frmForm1Entry::txtEmplrNumber_Enter() {
    if (txtEmplrNumber->text().isEmpty()) return;
    hospital::ClaimEmployer& employer = connected(shared::ClaimRecord()).Member.Employer;
    if (employer.Find(txtEmplrNumber->text())) {
        txtEmplrNumber->setText(employer.EmployerNumber);
        txtMember[14]->setText(employer.EmployerName);
        txtMember[13]->setText(employer.EmployerAddress);
        // Must follow the two boxes above, since it takes the baseline from what they hold.
        markEmployerShown();
        txtMember[13]->setFocus();
        return;
    }
    txtMember[14]->clear();
    txtMember[13]->clear();
    // An employer not on file shows no name or address: whatever the clerk types for him is his,
    // even where it reads as the previous employer's did.
    markEmployerShown();
    txtMember[14]->setFocus();
}

void frmForm1Entry::cmdEmployerList_Click() {
    const QString picked = connected(shared::EmployerPicker()).Pick();
    if (picked.isEmpty()) {
        cmdEmployerList->setFocus();
        return;
    }
    hospital::ClaimEmployer& employer = connected(shared::ClaimRecord()).Member.Employer;
    // Unlike Enter on a typed number, a picked employer that cannot be found leaves the boxes and
    // the baseline as they were.
    if (!employer.Find(picked)) return;
    txtEmplrNumber->setText(employer.EmployerNumber);
    txtMember[14]->setText(employer.EmployerName);
    txtMember[13]->setText(employer.EmployerAddress);
    markEmployerShown();
}

// An employer looked up shows his own name and address: what the clerk changes of them is judged
// against them.
void frmForm1Entry::markEmployerShown() {
    // Renews only the employer's part of the baseline, so edits the clerk has made to the member
    // are still seen as changes. The empty member number below likewise limits the question to the
    // employer.
    memberShown_.EmployerName = txtMember[14]->text();
    memberShown_.EmployerAddress = txtMember[13]->text();
    memberShownOnFile_.takeEmployer(
        hospital::memberFilesHold(shared::conn(), QString(), txtEmplrNumber->text()));
}

void frmForm1Entry::cmdMemFindZip_Click() {
    const QString zip = connected(shared::PostalCodeList()).Pick(QString());
    if (zip.isEmpty()) return;
    txtMember[9]->setText(zip);
    // Needed although the box has a textChanged handler: picking the zip code already shown emits
    // no signal, and the town would not be looked up again.
    fillTown(zip);
}

void frmForm1Entry::LoadMedicareType(const QString& code) {
    QString description;
    if (form1store::phicDescription(code, &description)) txtMedDescription->setText(description);
}

// Picking a type stores it on the admission at once, without waiting for a press of Update. A
// blank code means nothing was picked, and nothing is written.
void frmForm1Entry::cmdHelp_Click() {
    const entry::links::MedType picked = entry::links::pickMedType();
    if (picked.PHICCode.trimmed().isEmpty()) return;
    txtMedCode->setText(picked.PHICCode);
    // Set after the code, whose textChanged looks up a description as well, so that the picked
    // wording is the one that stays.
    txtMedDescription->setText(picked.PHICDescription);
    cmdUpdateMedicare_Click();
}

// Writes the code straight to the admission, apart from the saving of the Form 1, and does nothing
// without an admission number. A database error leaves by exception before the message is shown.
void frmForm1Entry::cmdUpdateMedicare_Click() {
    const QString idNum = txtPatInfo[0]->text().trimmed();
    if (idNum.isEmpty()) return;
    shared::conn().call(QStringLiteral("Medic_UpdateAdmMedicareType"),
                        {idNum, txtMedCode->text().trimmed().toUpper()});
    ui::msgBox(QStringLiteral("Membership updated."), ui::Buttons::Ok, QStringLiteral("MESSAGE"),
               ui::Icon::Information);
    // Reads the type back, so the boxes show what the admission now holds rather than what was
    // typed.
    LoadAdmMedicareType();
}

void frmForm1Entry::LoadAdmMedicareType() {
    const db::Recordset rs = shared::conn().call(QStringLiteral("Medicare..Medic_GetAdmMedicareType"),
                                                 {txtPatInfo[0]->text().trimmed()});
    // With no type on the admission both boxes are cleared, as emptying the code alone does not
    // remove its description.
    if (rs.isEmpty()) {
        txtMedCode->clear();
        txtMedDescription->clear();
        return;
    }
    txtMedCode->setText(rs.at(0, QStringLiteral("code")).toText());
    txtMedDescription->setText(rs.at(0, QStringLiteral("Description")).toText());
}

}  // namespace directfiling
