// The window's layout over the out-patient case-rate window's, its opening and the save of its one
// package.

#include "frmMedComputationOPNew.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "computation/OutPatientSave.h"
#include "computation/TwipsLayout.h"
#include "computation/WindowParts.h"
#include "computation/inpatient_second/SecondGenerationRules.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/MemberLookups.h"

namespace computation {

using namespace layout;

frmMedComputationOPNew& frmMedComputationOPNew::instance() {
    return shared::app().state.instances.get<frmMedComputationOPNew>();
}

bool frmMedComputationOPNew::RunFor(const QString& idNum) {
    return window::runFor<frmMedComputationOPNew>(idNum);
}

frmMedComputationOPNew::frmMedComputationOPNew(QWidget* parent)
    : frmMedComputationOPNew(parent, profiles::secondGeneration()) {}

frmMedComputationOPNew::frmMedComputationOPNew(QWidget* parent, const GenerationProfile& profile)
    : OutPatientComputationFrame(parent, profile) {
    setObjectName(QStringLiteral("frmMedComputationOPNew"));

    // Whether the chosen package is a case rate or a Z-benefit.
    lblCaseRate = valueLabel(fraCompute[3], "lblCaseRates", 3600, 660, 1380, 300);
    lblCaseRate->setText(QStringLiteral("Case Rate"));
    lblZBenefits = valueLabel(fraCompute[3], "lblZBenefits", 5100, 660, 1380, 300);
    lblZBenefits->setText(QStringLiteral("Z-Benefit"));
    for (QLabel* l : {lblCaseRate, lblZBenefits}) l->setAlignment(Qt::AlignCenter);
    // The 90-day notice's Details shows or hides the patient's benefits list.
    connect(cmdDetails1, &QPushButton::clicked, this, [this] {
        fraBenefitsLeft->setVisible(fraBenefitsLeft->isHidden());
        setHeightTwips(heightTwips_);
    });
    designGeometry_ = window::recordDesign(this);
    hideCaseRateControls();
}

bool frmMedComputationOPNew::Open() {
    const bool opened = OutPatientComputationFrame::Open();
    hideCaseRateControls();
    return opened;
}

// The year's OWWA days (45) and DodaRuzude days (90 for a hemodialysis patient, else 45), each
// warned of in turn; a No stops.
bool frmMedComputationOPNew::daysLimitsAccepted() {
    // The patient of this opening's registration: none when it was not found.
    return second::outPatientYearDaysAccepted(visit_ ? visit_->HospitalNumber.trimmed() : QString(),
                                              shared::IsHemodialysisPatient(idNum_), idNum_);
}

// The notices of earlier confinements: of other hospitals whenever there was one, of the last 90
// days only when the last one lies at most 90 days back (with the benefits list); three heights.
void frmMedComputationOPNew::applyConfinementLayout() {
    constexpr int kHidden1 = 9930, kHidden2 = 9480;
    const bool earlier = CheckOtherConfinement();
    const bool otherHospital = shared::HasConfinementInOtherHospital(idNum_);
    const bool recent = earlier && GetDaysDiffer() <= 90;
    if (recent) LoadBenefitsList();
    const int notices = (recent ? 1 : 0) + (otherHospital ? 1 : 0);
    static const ConfinementPlacement heights[] = {
        {9240, 3420, 5460, 7440, 7935, 7935, 7740, 0, 0, kHidden1, kHidden2},
        {9820, 3960, 6000, 7980, 8475, 8505, 8280, 0, 0, kHidden1, kHidden2},
        {10360, 4420, 6460, 8440, 8935, 8935, 8740, 0, 0, kHidden1, kHidden2},
    };
    ConfinementPlacement l = heights[notices];
    if (recent) l.picture1 = 3420;
    if (otherHospital) l.picture2 = recent ? 3960 : 3420;
    placeConfinementLayout(l);
}

OutPatientComputationFrame::Part34Request frmMedComputationOPNew::part34Request() {
    return olderPart34Request();
}

OutPatientSaveInput frmMedComputationOPNew::saveInput() const {
    OutPatientSaveInput in = OutPatientComputationFrame::saveInput();
    second::withoutCaseRates(in);
    in.packageAmount = {};
    return in;
}

}  // namespace computation
