#pragma once

#include <QString>

#include "platform/db/DbError.h"

// Who may change what of a claim's slashing. Every slashing window, the pharmacy's entry and the
// computation windows' Refresh ask this one rule before they write or delete a slashing row.
namespace adjustments {

enum class SlashingReach {
    Everything,         // the user's own slashing: he may activate, tag, save and refresh it
    PharmacyLinesOnly,  // the pharmacy over another's posted slashing: only its own lines the copy lacks
    Nothing             // another user's posted slashing: viewed read-only, or left as it is
};

// A user works his own slashing. Once another user posted the claim's computation and the claim's
// slashing stands (rows of its slashing copy or of its compensable items), what this user would
// activate, tag or refresh is that user's work, on which the stored shares stand: a billing user
// changes nothing of it (viewing it is read-only), the pharmacy only its own department's lines.
SlashingReach slashingReach(const QString& user, const QString& postingUser, bool slashingStands,
                            bool pharmacy);

// The rule over the claim as it is stored now.
SlashingReach slashingReachOf(const QString& idNum, const QString& user, bool pharmacy);

// A step the rule refuses, said before anything is stored or deleted. `endorsed`: the claim is
// closed to adjustments, and the words are the endorsement's.
class SlashingRefused : public db::DbError {
  public:
    explicit SlashingRefused(const QString& words, bool endorsed = false)
        : DbError(words), endorsed_(endorsed) {}
    bool endorsed() const { return endorsed_; }

  private:
    bool endorsed_;
};

// Tells the user of a refusal, whichever road of the slashing was refused: the endorsement in the
// box every save of the claim shows it in, any other in the slashing's own box.
void showRefusal(const SlashingRefused& refusal);

// The words of a refusal: an activation (or tag) over a posted slashing its user declined to view,
// a pharmacy tag of another department's line there, a Refresh or a Recompute over a posted
// slashing, and a pharmacy Refresh where another user cut a pharmacy line.
QString declinedPostedWords(const QString& postingUser);
// The refusal of a step in a window opened before another user posted his slashing of the claim:
// the clerk was never asked whether to view it.
QString postedSinceOpeningWords(const QString& postingUser);
// The words of a step the rule refuses over the claim's posted slashing of `postingUser`, in a window
// that knew `knownPoster` as the posting user when it opened (none where nobody had posted): he
// declined to view that post, or it came after the window opened.
QString refusedOverPostedWords(const QString& knownPoster, const QString& postingUser);
QString pharmacyOnlyWords(const QString& postingUser);
QString refreshOverPostedWords(const QString& postingUser);
QString recomputeOverPostedWords(const QString& postingUser);
QString pharmacyRefreshWords(const QString& cuttingUser);

// Refuses (SlashingRefused, with the endorsed account's words) any change of the slashing of a
// claim the computation windows refuse to save, by the check they use: its stored shares could not
// follow the change. Run before the step writes or deletes anything (inside its transaction where
// it has one): every slashing window's writing step, the pharmacy's entry, the computation windows'
// Refresh and Recompute.
void refuseLockedClaim(const QString& idNum);

// Whether the claim is closed to adjustments by that check. A step that would only tidy the user's
// slashing by the way (the computation windows' opening, remaking a copy) asks this and leaves the
// slashing as it stands, saying nothing: the words come with the step the user takes to change it.
bool slashingLocked(const QString& idNum);

// Refuses (SlashingRefused, refusedOverPostedWords) a write of the user's slashing rows from a window
// opened when `knownPoster` was the posting user, where the rule now lets him change nothing of the
// claim's slashing (another user's post stands, viewed or posted since the window opened). Run
// inside the write's transaction, before its first write and before the claim's stamp is checked,
// so that the clerk is told whose post stops him.
void refuseWriteOverPosted(const QString& idNum, const QString& user, const QString& knownPoster,
                           bool pharmacy);

// Refuses (SlashingRefused) a Refresh of the user's slashing rows where the rule lets him change
// nothing of the claim's slashing, or the claim is closed to adjustments; run inside the Refresh's
// transaction, before its delete.
void refuseRefreshOverPosted(const QString& idNum, const QString& user);

// Refuses (SlashingRefused) the computation windows' Recompute of the user's slashing where the rule
// lets him change nothing of the claim's slashing, or the claim is closed to adjustments; run before
// the question it asks and again inside its transaction, before its delete. What it then takes is
// the user's own slashing only.
void refuseRecomputeOverPosted(const QString& idNum, const QString& user);

}  // namespace adjustments
