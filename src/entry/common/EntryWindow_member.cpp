// The member, employer and patient fields of the claim entry window: look-ups by number, the
// pickers, zip codes and towns, the relationship copy, the admitting membership type.

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "entry/common/EntryHelpers.h"
#include "entry/common/EntryLinks.h"
#include "entry/common/EntryWindow.h"
#include "entry/common/MemberBoxes.h"
#include "entry/common/entry_store.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"

namespace entry {

using namespace helpers;

// The member and employer boxes from the claim record's member, in the order the clerk sees them:
// what the members' file holds of him is what the window shows of him.
void EntryWindow::fillMemberFromRecord() {
    fillMemberBoxes(shared::ClaimRecord().Member, memberBoxes());
    // While the window is loading, the member isn't marked as shown from here. The type is passed
    // as the combo's zero-based index plus one, so the first entry goes in as "1"; LoadSaveInfo
    // stores the member type with the same offset.
    if (!loading_) markMemberShown(QString::number(cmbType->currentIndex() + 1));
}

// Looks the typed number up through the shared claim record's Member. The boxes are then filled
// from that same Member, so fillMemberFromRecord may run only after Find has succeeded.
void EntryWindow::txtMemNumber_Enter() {
    hospital::ClaimRecord& claim = connected(shared::ClaimRecord());
    if (claim.Member.Find(txtMemNumber->text())) {
        fillMemberFromRecord();
        txtEmplrNumber->setFocus();
        blnEmployerNumberFocus = true;
        return;
    }
    // What the clerk types for him is judged, at the save, against his not being on file; what the
    // window showed before (the member number among it) stays the relationship's.
    memberShownOnFile.takeMemberNotOnFile(txtMemNumber->text());
    dtpBday->setFocus();
    // With the first relationship option chosen the boxes keep their text, since optRel_Click
    // fills them from the patient; under another option, what is left in boxes 0 to 4 is cleared
    // for fresh typing.
    if (!optRel[0]->isChecked())
        for (int i = 0; i <= 4; ++i) txtMember[i]->clear();
}

// The list is narrowed to the membership type now selected. An empty pick changes no box and puts
// the focus back on the button.
void EntryWindow::cmdMemberList_Click() {
    const QString code = memberTypeCodeAt(cmbType->currentIndex());
    const QString picked = connected(shared::MemberPicker()).Pick(QString(), code);
    if (picked.isEmpty()) {
        cmdMemberList->setFocus();
        return;
    }
    if (connected(shared::ClaimRecord()).Member.Find(picked)) fillMemberFromRecord();
}

void EntryWindow::txtEmplrNumber_Enter() {
    enterEmployerNumber(connected(shared::ClaimRecord()).Member.Employer, memberBoxes());
    markEmployerShown();
    blnEmployerEntered = true;
}

void EntryWindow::cmdEmployerList_Click() {
    const QString picked = connected(shared::EmployerPicker()).Pick();
    if (picked.isEmpty()) {
        cmdEmployerList->setFocus();
        return;
    }
    // This is a reference into the shared claim record, so showEmployer is handed the record's own
    // employer and not a copy.
    hospital::ClaimEmployer& employer = connected(shared::ClaimRecord()).Member.Employer;
    showEmployer(employer, picked, memberBoxes());
    markEmployerShown();
}

// Box 3 is the zip and box 4 its town. An emptied zip empties the town, while a zip that isn't
// found leaves the town as it stands.
void EntryWindow::txtMember_Change(int index) {
    if (index != 3) return;
    const QString zip = txtMember[3]->text();
    if (zip.isEmpty()) {
        txtMember[4]->clear();
        return;
    }
    hospital::PostalCodeSearch& search = connected(shared::PostalCodeSearch());
    if (search.Find(zip)) txtMember[4]->setText(search.Town);
}

void EntryWindow::txtPatInfo_Change(int index) {
    if (index != 5) return;
    const QString zip = txtPatInfo[5]->text();
    if (zip.isEmpty()) {
        txtPatInfo[6]->clear();
        return;
    }
    hospital::PostalCodeSearch& search = connected(shared::PostalCodeSearch());
    if (search.Find(zip)) txtPatInfo[6]->setText(search.Town);
}

void EntryWindow::txtMember_Enter(int index) {
    if (index == 3) {
        hospital::PostalCodeSearch& search = connected(shared::PostalCodeSearch());
        if (!search.Find(txtMember[3]->text()))
            cmdMemFindZip_Click();
        else
            txtMember[4]->setText(search.Town);
        // The focus moves on to the employer number whether the zip was found, picked from the
        // list or left unpicked.
        txtEmplrNumber->setFocus();
        blnEmployerNumberFocus = true;
    } else if (index == 6) {
        stMed->setCurrentIndex(1);
    }
}

// Unlike the member's zip, the focus leaves this box only once a town is found, here or after a
// pick in cmdFindZip_Click.
void EntryWindow::txtPatInfo_Enter(int index) {
    if (index != 5) return;
    hospital::PostalCodeSearch& search = connected(shared::PostalCodeSearch());
    if (search.Find(txtPatInfo[5]->text())) {
        txtPatInfo[6]->setText(search.Town);
        focusNextChild();
    } else {
        cmdFindZip_Click();
    }
}

void EntryWindow::cmdFindZip_Click() {
    const QString zip = connected(shared::PostalCodeList()).Pick(txtPatInfo[5]->text().trimmed());
    if (zip.isEmpty()) return;
    txtPatInfo[5]->setText(zip);
    hospital::PostalCodeSearch& search = connected(shared::PostalCodeSearch());
    if (search.Find(zip)) {
        txtPatInfo[6]->setText(search.Town);
        focusNextChild();
    }
}

void EntryWindow::cmdMemFindZip_Click() {
    const QString zip = connected(shared::PostalCodeList()).Pick(QString());
    if (zip.isEmpty()) return;
    txtMember[3]->setText(zip);
    hospital::PostalCodeSearch& search = connected(shared::PostalCodeSearch());
    if (search.Find(zip)) txtMember[4]->setText(search.Town);
}

void EntryWindow::optRel_Click() {
    if (!optRel[0]->isChecked()) return;
    // Each pair is a member box and the patient box it copies: {0, 2} is the last name, {3, 5} the
    // zip, {7, 8} the first name. Only empty member boxes are filled, so typed entries survive.
    // The zip comes before the town: if setting it makes txtMember_Change find a town, box 4 is no
    // longer empty and {4, 6} copies nothing.
    const std::pair<int, int> pairs[] = {{0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {7, 8}, {8, 9}};
    for (const auto& [member, patient] : pairs)
        if (txtMember[member]->text().isEmpty()) txtMember[member]->setText(txtPatInfo[patient]->text());
}

// The third option's caption depends on the membership type, which is why
// transmittalCategoryChosen passes the type's text along with the option's index.
void EntryWindow::cmbType_Click() {
    if (shared::siteCode() != QLatin1String("QEL")) return;
    fraTrans->show();
    fraTrans->setTitle(cmbType->currentText() + QStringLiteral(" - Transmittal Category"));
    if (cmbType->currentText() == QLatin1String("SSS"))
        optOptions[2]->setText(QStringLiteral("Self Employed"));
    else if (cmbType->currentText() == QLatin1String("GSIS"))
        optOptions[2]->setText(QStringLiteral("Indigent"));
    else
        fraTrans->hide();
}

void EntryWindow::cmdHelp_Click() {
    const links::MedType chosen = links::pickMedType();
    // A blank code ends here, with the boxes and the stored type untouched.
    if (chosen.PHICCode.trimmed().isEmpty()) return;
    txtMedCode->setText(chosen.PHICCode);
    txtMedDescription->setText(chosen.PHICDescription);
    cmdUpdateMedicare_Click();
}

// Stores the type at once, outside the transaction of saveAll, so closing the window without
// saving doesn't undo it. If the call throws, neither the message nor the reload runs.
void EntryWindow::cmdUpdateMedicare_Click() {
    shared::app().db().call(QStringLiteral("Medic_UpdateAdmMedicareType"),
                            {IdNum().trimmed(), txtMedCode->text().trimmed().toUpper()});
    ui::msgBox(QStringLiteral("Membership updated."), ui::Buttons::Ok, QStringLiteral("MESSAGE"),
               ui::Icon::Information);
    LoadAdmMedicareType();
}

}  // namespace entry
