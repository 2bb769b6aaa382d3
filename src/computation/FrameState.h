#pragma once

#include <QRect>
#include <QString>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "CaseRateLists.h"
#include "CataractCommands.h"
#include "ComputationRules.h"
#include "DoctorGrid.h"
#include "WindowParts.h"
#include "platform/db/ClaimStamp.h"

class QWidget;

namespace computation {

// What a window over either computation frame tells the frame's steps of its case rates and of a
// credit memo standing over them. A frame alone has no case rates: it answers for a window without.
class CaseRateHooks {
  public:
    virtual ~CaseRateHooks() = default;
    // A claim whose case rates drive the grid keeps their share whatever the member type (and, in
    // hospital, the days or operation class): the ordinary rates do not apply to it.
    virtual bool caseRatesDriveGrid() const { return false; }
    // After a memo that stood was taken back and its shares given back: a window whose shares are
    // worked out from choices made while the memo stood works them out now.
    virtual void creditMemoTakenBack() {}
    // Whether a case rate was chosen while the memo stood: the doctors' fees are then those of the
    // case rate chosen, and the memo keeps none of those it took to give back.
    virtual bool caseRateChosenUnderMemo() const { return false; }
    // The professional-fee part of the case rates now chosen, which the RUV caps never lift a
    // doctor above; no value where the window has no case rates or none is chosen.
    virtual std::optional<double> caseRateFeeLimit() const { return std::nullopt; }
    // What the rows may ask of the insurer together under the case rates that drive the grid.
    virtual std::optional<double> caseRateShareLimit() const { return std::nullopt; }
};

// What an opening of either computation frame keeps of its claim and of the shares of its Rows
// charge rows (four in-patient, three out-patient), for the steps both frames take alike
// (FrameSteps). Each frame starts these afresh as it resets an opening.
template <std::size_t Rows>
struct FrameState {
    QString idNum_;
    QString firstIcdRvs_;
    QString secondIcdRvs_;
    bool savedEntry_ = false;
    int heightTwips_ = 9225;
    bool shownOnce_ = false;
    bool inActivation_ = false;
    std::vector<std::pair<QWidget*, QRect>> designGeometry_;
    // Set while Open fills the controls: their change handlers are the load's, not the clerk's.
    bool opening_ = false;
    // The claim as the window opened it, or as its last save stored it.
    db::ClaimStamp loadedStamp_;
    // Whether the doctors' fees shown are a case rate's fee part spread (saved under one, or picked
    // since), and the claim's own fees without a case rate, for a case rate taken back.
    doctors::CaseRateFeeState doctorFees_;
    // What the shares wait for before a save stores them; the window's Slashing, Part 3 and 4, Save
    // and manual allocation follow it alone (window::holdShares).
    window::SharesState sharesState_;
    // Slashing, Part 3 and 4 and Save as the cataract options leave them, given back when the clerk
    // sets an option back.
    window::CataractCommands cataractCommands_;
    // The clerk picked an RVS with the RVS button in this opening: a return to the window keeps it
    // rather than proposing the claim's own again.
    bool rvsPicked_ = false;
    // The manual allocation stored what the grid has not spread (it could not be read back as its
    // window closed): its next close spreads it, changed or not.
    bool allocationUnspread_ = false;

    // Where the insurer shares of the rows came from since the rates last filled the grid: the
    // clerk's choice in this opening (typed, set by the operation class where the window has one,
    // by the package or a manual allocation) or the saved computation shown.
    std::array<ShareSource, Rows> shareSources_{};
    // What the shares saved were worked out against, and what a save stores of it.
    window::ShareBasis<Rows> shareBasis_;
    // What the opening's work over a changed slashing gave, shown again by later steps.
    window::WorkedOutAtOpening<Rows> workedOutAtOpening_;
    // The insurer share and the eligible amount of each row as the share was last shown from the
    // saved computation or chosen: the figure a slashing holds to what it leaves eligible. A
    // slashing never changes it, so one that cuts a share never lowers what a later one gives back.
    std::array<std::pair<double, double>, Rows> heldShares_{};
    // What the rates last set each row they worked out at, before holding it to what is eligible:
    // a share of theirs held below it is given back so far as a later slashing leaves eligible.
    std::array<double, Rows> ratesBeforeHold_{};
    // The rows whose share waits for the rates (window::ClearedShares).
    window::ClearedShares clearedShares_;
    // The rates take a row's whole bill as eligible where no slashing stands (a cataract case, which
    // is not slashed, readying its save).
    bool billIsEligible_ = false;
    // A case rate or package is being chosen (choosingCaseRate).
    bool choosingCaseRate_ = false;
    // The shares as they stood before a case rate or package took them over in this opening.
    struct SharesBeforeSpread {
        std::array<QString, Rows> insurer, patient;
        std::array<ShareSource, Rows> sources{};
        std::array<std::pair<double, double>, Rows> held{};
    };
    std::optional<SharesBeforeSpread> sharesBeforeSpread_;
    // The shares each change of the case rates in this opening found standing.
    caserates::SharesBeforeChange<Rows> sharesBeforeChange_;
    // The member type shown, and the shares a type without rates left (window::memberTypeChosen).
    window::MemberTypeShown<Rows> typeShown_;
    // What the credit memo that stands took from the window.
    window::CreditMemoTaken memoTaken_;
    // How deep the clerk's steps under a standing memo are nested.
    int memoSteps_ = 0;
};

}  // namespace computation
