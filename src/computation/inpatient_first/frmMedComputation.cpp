// The first generation's window over the shared frame: its controls, its rates, the RVS search, the
// save's variant and the report of Part 3 and 4.

#include "frmMedComputation.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "computation/ComputationOpenings.h"
#include "computation/DoctorGrid.h"
#include "computation/TwipsLayout.h"
#include "computation/WindowParts.h"
#include "computation/inpatient_second/SecondGenerationRules.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"
#include "shared/clsNewRates.h"

namespace computation {

frmMedComputation& frmMedComputation::instance() {
    return shared::app().state.instances.get<frmMedComputation>();
}

bool frmMedComputation::RunFor(const QString& idNum) { return window::runFor<frmMedComputation>(idNum); }

frmMedComputation::frmMedComputation(QWidget* parent)
    : InPatientComputationFrame(parent, profiles::firstGeneration()) {
    setObjectName(QStringLiteral("frmMedComputation"));
    // The longer caption takes the room the days boxes leave, so that it is read whole.
    ChkRecompute->setText(QStringLiteral("&Refresh Slashed Item"));
    ChkRecompute->setGeometry(layout::px(2580), ChkRecompute->y(), layout::px(2340), ChkRecompute->height());
    // Neither readers nor cardiologists in this generation's menu.
    delete mnuDoctors;
    mnuDoctors = doctors::buildMenu(this, firstGenerationDoctorMenuItems(),
                                    [this](const QString& tag) { mnuDoctor_Click(tag); });
    // The window's design holds the new menu in place of the old.
    designGeometry_ = window::recordDesign(this);
    hideCaseRateControls();
    hideLaterControls();
}

// What came with the packages, the credit memo and the later commands; the patient's age too.
void frmMedComputation::hideLaterControls() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{fraCompute[3], fraCompute[4], chkCM, fraCM, fraProcessing,
                                         fraOperation, cmdRecompute, lblAgeCaption, lblPatInfo[5]})
        w->setVisible(false);
    if (auto* details = Picture1->findChild<QPushButton*>(QStringLiteral("cmdDetails90")))
        details->setVisible(false);
}

bool frmMedComputation::Open() {
    const bool opened = InPatientComputationFrame::Open();
    hideCaseRateControls();
    hideLaterControls();
    // Four columns after the categories: no refunds in this generation.
    geCompute->setCols(5);
    geCompute->setHeader(QStringLiteral("<Category |>Actual HB |>Medicare |>Patient |>Actual"));
    return opened;
}

// Only the first other case type of an opening shows the saved amounts without asking.
void frmMedComputation::resetState() {
    InPatientComputationFrame::resetState();
    blnStoredAmountsShown = true;
}

void frmMedComputation::loadCaseRates() {
    second::openingChoices(optPTB[1], optCataract[1]);
    cmbPackageID[0]->setEditText(QStringLiteral("1"));
    cmbPackageID[1]->setEditText(QStringLiteral("1"));
}

void frmMedComputation::CaseTypeD() {
    if (const auto rates = store::caseDRates()) {
        dblRoomBoardRateD = (*rates)[0];
        dblDrugsCeilingD = (*rates)[1];
        dblOthersCeilingD = (*rates)[2];
    }
}

// The year's OWWA and DodaRuzude days, as in the generation after.
bool frmMedComputation::confinementDaysAccepted() {
    return second::yearDaysAccepted(admission_ ? admission_->HospitalNumber.trimmed() : QString(), idNum_);
}

bool frmMedComputation::caseRates(int option, bool, CeilingParams& p) {
    auto& table = shared::MemberTypeTable();
    if (!table.Select(memberTypeOfRates())) return false;
    p.keepActualText = true;
    if (option == 3) {
        CaseTypeD();
        p.roomRate = dblRoomBoardRateD;
        p.drugRate = dblDrugsCeilingD;
        p.otherRate = dblOthersCeilingD;
    } else if (option >= 0) {
        const hospital::MemberTypeRates& r = option == 0   ? table.OrdinaryRates()
                                             : option == 1 ? table.IntensiveRates()
                                                           : table.CatastrophicRates();
        p.roomRate = r.RoomRate;
        p.drugRate = r.DrugsCeiling;
        p.otherRate = r.LabCeiling;
    }
    const int band = option < 0 ? 1 : option + 1;
    p.orRatesCount = table.ORFeeBands().Count();
    p.orBandRate = band <= p.orRatesCount ? table.ORFeeBands().Item(band).Amount : 0.0;
    p.orRateByRuv = [](const QString& ruv, const QString& type) { return shared::GetORRateByRUV(ruv, type); };
    return true;
}

void frmMedComputation::cmdRUV_Click() {
    if (!window::usesHostRvsSearch(idNum_)) {
        InPatientComputationFrame::cmdRUV_Click();
        return;
    }
    // The hospital system's search; a cancelled one leaves the code and units as they were.
    clerkChangesRuv([this] {
        if (window::searchHostRvs(lblRVS, [this](const QString& ruv) { setLabelRuv(ruv); })) rvsPicked_ = true;
        ApplyRUVFeeCaps();
        afterModal();
    });
}

SaveInput frmMedComputation::saveInput() const {
    SaveInput in = InPatientComputationFrame::saveInput();
    second::withoutCaseRates(in);
    in.firstGeneration = true;
    in.cataract = false;
    in.creditMemo = false;
    in.major = in.medium = in.minor = false;
    return in;
}

// Without the package frame everything below the case type moves up by its height; the notices
// come without the benefits list.
ConfinementLayout frmMedComputation::layoutFor(bool earlier, bool other, int daysDiffer) const {
    constexpr int kPackageFrame = 1050;
    ConfinementLayout l = second::confinementLayout(earlier, other, daysDiffer);
    if (l.height == 0) l = {9225, -1, -1, 3330, 5370, 0, false};
    l.loadBenefits = false;  // this generation shows no benefits list
    for (int* top :
         {&l.height, &l.ninetyNoticeTop, &l.otherNoticeTop, &l.computeTop, &l.feeTop, &l.maximizeTop})
        if (*top > 0) *top -= kPackageFrame;
    return l;
}

Part34Report frmMedComputation::part34Choice() const {
    return part34ReportFirstGeneration(shared::app().settings.isAllowDistributeSlashing,
                                       store::checkIsDistribute(idNum_), chkPackage->isChecked());
}

}  // namespace computation
