// The window's layout over the case-rate window's, the days warnings of its activations and the
// save of its one package.

#include "frmMedComputationNew.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "SecondGenerationRules.h"
#include "computation/TwipsLayout.h"
#include "computation/WindowParts.h"
#include "shared/AppContext.h"
#include "shared/MemberLookups.h"

namespace computation {

using namespace layout;

frmMedComputationNew& frmMedComputationNew::instance() {
    return shared::app().state.instances.get<frmMedComputationNew>();
}

bool frmMedComputationNew::RunFor(const QString& idNum) {
    return window::runFor<frmMedComputationNew>(idNum);
}

frmMedComputationNew::frmMedComputationNew(QWidget* parent)
    : frmMedComputationNew(parent, profiles::secondGeneration()) {}

frmMedComputationNew::frmMedComputationNew(QWidget* parent, const GenerationProfile& profile)
    : InPatientComputationFrame(parent, profile) {
    setObjectName(QStringLiteral("frmMedComputationNew"));

    // Whether the chosen package is a case rate or a Z-benefit.
    lblCaseRate = valueLabel(fraCompute[3], "lblCaseRates", 3600, 640, 1380, 300);
    lblCaseRate->setText(QStringLiteral("Case Rate"));
    lblZBenefits = valueLabel(fraCompute[3], "lblZBenefits", 5100, 640, 1380, 300);
    lblZBenefits->setText(QStringLiteral("Z-Benefit"));
    for (QLabel* l : {lblCaseRate, lblZBenefits}) l->setAlignment(Qt::AlignCenter);

    // The 90-day notice's Details shows or hides the patient's benefits list.
    if (auto* details = Picture1->findChild<QPushButton*>(QStringLiteral("cmdDetails90")))
        connect(details, &QPushButton::clicked, this, [this] {
            fraBenefitsLeft->setVisible(!fraBenefitsLeft->isVisible());
            setHeightTwips(heightTwips_);
        });
    designGeometry_ = window::recordDesign(this);
    hideCaseRateControls();
}

bool frmMedComputationNew::Open() {
    const bool opened = InPatientComputationFrame::Open();
    hideCaseRateControls();
    return opened;
}

// Each 45-day count of the year is warned of in turn; a No closes the window.
bool frmMedComputationNew::confinementDaysAccepted() {
    return second::yearDaysAccepted(admission_ ? admission_->HospitalNumber.trimmed() : QString(), idNum_);
}

bool frmMedComputationNew::caseRates(int option, bool erToday, CeilingParams& p) {
    p.keepActualText = true;
    return InPatientComputationFrame::caseRates(option, erToday, p);
}

ConfinementLayout frmMedComputationNew::layoutFor(bool earlier, bool other, int daysDiffer) const {
    return second::confinementLayout(earlier, other, daysDiffer);
}

SaveInput frmMedComputationNew::saveInput() const {
    SaveInput in = InPatientComputationFrame::saveInput();
    second::withoutCaseRates(in);
    return in;
}

}  // namespace computation
