// The first generation's out-patient window over the shared frame: its controls, its rates and its
// save.

#include "frmMedComputationOP.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "computation/ComputationRules.h"
#include "computation/OutPatientSave.h"
#include "computation/TwipsLayout.h"
#include "computation/WindowParts.h"
#include "computation/computation_store.h"
#include "computation/inpatient_second/SecondGenerationRules.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/HospitalComponents.h"

namespace computation {

using namespace layout;

namespace {
// Without the package frame everything below the case type sits higher by its height.
constexpr int kPackageFrame = 1140;
}  // namespace

frmMedComputationOP& frmMedComputationOP::instance() {
    return shared::app().state.instances.get<frmMedComputationOP>();
}

bool frmMedComputationOP::RunFor(const QString& idNum) { return window::runFor<frmMedComputationOP>(idNum); }

frmMedComputationOP::frmMedComputationOP(QWidget* parent)
    : OutPatientComputationFrame(parent, profiles::firstGeneration()) {
    setObjectName(QStringLiteral("frmMedComputationOP"));
    // The Doctors menu of the time: physicians, surgeons and anaesthetists, first and second.
    static const QStringList kTags{QString(), "P", "S", "A", "P2", "S2", "A2"};
    for (QAction* a : mnuDoctors->actions())
        if (!kTags.contains(a->data().toString())) mnuDoctors->removeAction(a);

    const int packageTop = topTwips(fraCompute[3]);
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != Picture1 && w != Picture2 && topTwips(w) > packageTop && topTwips(w) < 9225)
            setTopTwips(w, topTwips(w) - kPackageFrame);
    // The cataract frame shows here, where the later windows have their confinement history.
    Frame5->setGeometry(px(4920), py(1620), px(1740), py(600));
    optCataract[0]->setGeometry(px(120), optCataract[0]->y(), px(700), optCataract[0]->height());
    optCataract[1]->move(px(900), optCataract[1]->y());
    designHeight_ = 9225 - kPackageFrame;
    setHeightTwips(designHeight_);
    designGeometry_ = window::recordDesign(this);
    hideCaseRateControls();
    hideLaterControls();
}

bool frmMedComputationOP::Open() {
    const bool opened = OutPatientComputationFrame::Open();
    hideCaseRateControls();
    hideLaterControls();
    return opened;
}

// What the later generations brought: the package, the credit memo, Recompute, the age, the
// 90-day notice and the benefits list. The cataract frame shows here.
void frmMedComputationOP::hideLaterControls() {
    for (QWidget* w : std::initializer_list<QWidget*>{fraCompute[3], fraCM, Frame6, chkCM, cmdRecompute,
                                                      lblPatInfo[4], Picture1, fraBenefitsLeft})
        w->setVisible(false);
    lblAgeCaption->setVisible(false);
    Frame5->setVisible(true);
}

void frmMedComputationOP::loadCaseRates() {
    for (QRadioButton* option : {optPTB[1], optCataract[1]}) {
        const QSignalBlocker quiet(option);
        option->setChecked(true);
    }
    // No package: the grid's insurer cells are never copied to the eligible column.
    cmbPackageID[0]->setEditText(QStringLiteral("1"));
    cmbPackageID[1]->setEditText(QStringLiteral("1"));
}

// Save and Part 3 and 4 as the slashing options leave them; a stored hospital-claim flag allows PTB
// whatever the slashing.
void frmMedComputationOP::loadCommandStates() {
    if (shared::app().settings.isAllowSlashing) return;
    window::holdShares(*this, window::nowWaiting(sharesState_, window::SharesWait::Nothing, false));
    if (!shared::LoadHospitalClaimFlag(claimNumber())) chkPTB->setEnabled(true);
}

// The year's days against the limits, as in the generation after.
bool frmMedComputationOP::daysLimitsAccepted() {
    return second::outPatientYearDaysAccepted(visit_ ? visit_->HospitalNumber.trimmed() : QString(),
                                              shared::IsHemodialysisPatient(idNum_), idNum_);
}

void frmMedComputationOP::CaseTypeD() {
    if (const auto rates = store::caseDRates()) {
        dblCaseDDrugs = (*rates)[1];
        dblCaseDOthers = (*rates)[2];
    }
}

bool frmMedComputationOP::selectRates() { return shared::MemberTypeTable().Select(ratesMemberType()); }

// The member type's rates for A to C, the case-D rates for D; the operating room the fee of the
// case's band, 0.00 when the member type has none.
std::array<QString, 3> frmMedComputationOP::ceilingTexts(int option) {
    auto& table = shared::MemberTypeTable();
    double drugs = 0, others = 0;
    if (option == 3) {
        CaseTypeD();
        drugs = dblCaseDDrugs;
        others = dblCaseDOthers;
    } else {
        const hospital::MemberTypeRates& r = option == 0   ? table.OrdinaryRates()
                                             : option == 1 ? table.IntensiveRates()
                                                           : table.CatastrophicRates();
        drugs = r.DrugsCeiling;
        others = r.LabCeiling;
    }
    const int band = option + 1;
    const hospital::ORFeeList& bands = table.ORFeeBands();
    const double orFee = band <= bands.Count() ? bands.Item(band).Amount : 0.0;
    return {gridAmount(drugs), gridAmount(others), gridAmount(orFee)};
}

// Only the notice of other hospitals: it takes its place above the computation, which moves down
// by its height. Every control is placed from its designed position, so that laying the window out
// again (at each resize) leaves it where one layout puts it.
void frmMedComputationOP::applyConfinementLayout() {
    constexpr int kNotice = 540;
    const bool notice = shared::HasConfinementInOtherHospital(idNum_);
    int top = topTwips(Frame2), hiddenNotice = topTwips(Picture2);
    for (const auto& [w, rect] : designGeometry_) {
        if (w == Frame2) top = rect.y() * kTwipsDown;
        if (w == Picture2) hiddenNotice = rect.y() * kTwipsDown;
    }
    for (const auto& [w, rect] : designGeometry_) {
        const int designTop = rect.y() * kTwipsDown;
        if (w != Picture1 && w != Picture2 && designTop >= top && designTop < designHeight_)
            setTopTwips(w, designTop + (notice ? kNotice : 0));
    }
    setTopTwips(Picture2, notice ? top + 60 : hiddenNotice);
    setHeightTwips(designHeight_ + (notice ? kNotice : 0));
}

OutPatientSaveInput frmMedComputationOP::saveInput() const {
    OutPatientSaveInput in = OutPatientComputationFrame::saveInput();
    second::withoutCaseRates(in);
    in.packageAmount = {};
    in.firstGeneration = true;
    in.creditMemo = false;
    return in;
}

}  // namespace computation
