#include "entry/first/frmOldEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace entry {

EntryProfile frmOldEntry::profile() {
    EntryProfile p;
    p.objectName = QStringLiteral("frmOldEntry");
    p.packages = 0;
    p.lastTabCaption.clear();
    p.doctorGrid = kThreeKindGrid;
    p.placeNewClaimDoctor = placeThreeKindNewClaimDoctor;
    p.placeListedDoctor = placeThreeKindListedDoctor;
    p.doctorFeeRules = false;
    p.diagnosisRows = 20;
    p.numberedDiagnosisRows = 5;
    p.numberGrownDiagnosisRows = false;
    p.eClaims = false;
    p.relationshipNoneCaption = QStringLiteral("None");
    p.noDoctorDate = QStringLiteral("12/30/1899");
    p.cashMedsTotal = false;
    p.closeQuestion = QStringLiteral("Are you sure to exit?");
    p.printOptionsFirst = true;
    p.codeJoinsRowBefore = true;
    p.pickersByKindOnly = true;
    p.firstEntry = true;
    p.storedDays = false;
    p.outPatientMemberAddressOnly = true;
    p.ageAsTyped = true;
    p.emptyDateMarksNone = false;
    p.sexAndBirthDateTakeEnter = false;
    return p;
}

frmOldEntry::frmOldEntry(QWidget* parent) : EntryWindow(profile(), parent) {
    buildUi();
    // The print options are the stock and the maternity box only; doctors always print.
    chkHideDoctor->setChecked(false);
    chkHideDoctor->hide();
    chkprintTrackingNumberForm2->hide();
    if (auto* pages = fraPrint->findChild<QGroupBox*>(QStringLiteral("Frame4"))) pages->hide();
    // The diagnosis boxes hold long texts.
    for (QLineEdit* box : {txtAdmDx, txtIllnessCode, txtRVS}) box->setMaxLength(5000);
    txtDays->setMaxLength(20);
    // It stands over the tabs: opaque, so that the grid under it does not show through.
    fraPrint->setAutoFillBackground(true);
    showMaternityBox();
}

frmOldEntry::~frmOldEntry() = default;

int frmOldEntry::showFor(const QString& idNum, QWidget* parent) {
    return showWindowFor<frmOldEntry>(idNum, parent);
}

void frmOldEntry::connectGenerationHandlers() {
    // The member number's caption names the member type chosen.
    auto* caption = findChild<QLabel*>(QStringLiteral("lblMember(0)"));
    connect(cmbType, &QComboBox::currentIndexChanged, this, [this, caption] {
        if (caption) caption->setText(cmbType->currentText() + QStringLiteral(" #"));
    });
}

}  // namespace entry
