#include "SlashingReach.h"

#include "compensable_store.h"
#include "platform/ui/Dialogs.h"
#include "shared/ActionLog.h"
#include "shared/AppContext.h"
#include "shared/ClaimEndorsement.h"

namespace adjustments {

SlashingReach slashingReach(const QString& user, const QString& postingUser, bool slashingStands,
                            bool pharmacy) {
    const QString poster = postingUser.trimmed();
    if (poster.isEmpty() || poster == user.trimmed() || !slashingStands) return SlashingReach::Everything;
    return pharmacy ? SlashingReach::PharmacyLinesOnly : SlashingReach::Nothing;
}

SlashingReach slashingReachOf(const QString& idNum, const QString& user, bool pharmacy) {
    const std::optional<QString> poster = store::postingUser(idNum);
    if (!poster || poster->trimmed().isEmpty() || poster->trimmed() == user.trimmed())
        return SlashingReach::Everything;
    // Where each user keeps a copy of his own, a billing user's own slashing stays his to change
    // after another user saved the claim's computation over it with no slashing of his own: the
    // save took none of his cuts over. His Refresh empties his copy but leaves his items: he
    // activates his copy again. A copy of his made before another user posted his own slashing is
    // a draft: the claim's saves read the posted slashing, and a change of the draft would be lost.
    if (!pharmacy && shared::app().settings.SlashingForm != QLatin1String("2") &&
        store::hasOwnSlashing(idNum, user) && !store::hasOwnSlashing(idNum, *poster))
        return SlashingReach::Everything;
    return slashingReach(user, *poster, store::slashingStands(idNum), pharmacy);
}

QString declinedPostedWords(const QString& postingUser) {
    return QStringLiteral(
               "Items already been post by %1, and you chose not to view them: they cannot be changed here. "
               "Open the slashing again and view them. Nothing was saved.")
        .arg(shared::GetUserName(postingUser));
}

QString postedSinceOpeningWords(const QString& postingUser) {
    return QStringLiteral(
               "Items already been post by %1 after this window opened: your copy of the items cannot be "
               "changed any more. Close the slashing and open it again to view them. Nothing was saved.")
        .arg(shared::GetUserName(postingUser));
}

QString refusedOverPostedWords(const QString& knownPoster, const QString& postingUser) {
    return !knownPoster.trimmed().isEmpty() && knownPoster.trimmed() == postingUser.trimmed()
               ? declinedPostedWords(postingUser)
               : postedSinceOpeningWords(postingUser);
}

QString pharmacyOnlyWords(const QString& postingUser) {
    return QStringLiteral(
               "Items already been post by %1, and you chose not to view them: only the pharmacy's own items "
               "can be slashed here. Nothing was saved.")
        .arg(shared::GetUserName(postingUser));
}

QString refreshOverPostedWords(const QString& postingUser) {
    return QStringLiteral(
               "Items already been post by %1: the slashed items cannot be refreshed here. Untick Refresh to "
               "open the slashing and view them. Nothing was deleted.")
        .arg(shared::GetUserName(postingUser));
}

QString recomputeOverPostedWords(const QString& postingUser) {
    return QStringLiteral(
               "Items already been post by %1: the slashed items cannot be recomputed here. Open the "
               "slashing and view them. Nothing was deleted.")
        .arg(shared::GetUserName(postingUser));
}

QString pharmacyRefreshWords(const QString& cuttingUser) {
    return QStringLiteral(
               "Pharmacy items of this claim are slashed by %1: the pharmacy's slashed items cannot be "
               "refreshed here. Untick Refresh Slashed Item to open the slashing. Nothing was deleted.")
        .arg(shared::GetUserName(cuttingUser));
}

void showRefusal(const SlashingRefused& refusal) {
    if (refusal.endorsed())
        shared::tellEndorsed();
    else
        ui::msgBox(refusal.message(), ui::Buttons::Ok, QStringLiteral("Slashing Message"),
                   ui::Icon::Exclamation);
}

bool slashingLocked(const QString& idNum) { return shared::isEndorsed(idNum); }

void refuseLockedClaim(const QString& idNum) {
    if (slashingLocked(idNum)) throw SlashingRefused(shared::endorsedMessage(), true);
}

namespace {

// A billing user's step over the claim's slashing as a whole, refused with `words` (of the posting
// user) where the rule gives him less than all of it.
// An endorsed account is refused first: its words hold for every user, and telling another user to
// view the posted slashing instead leads nowhere on an account closed to adjustments.
void refuseOverPosted(const QString& idNum, const QString& user, QString (*words)(const QString&)) {
    refuseLockedClaim(idNum);
    if (slashingReachOf(idNum, user, false) != SlashingReach::Everything)
        throw SlashingRefused(words(store::postingUser(idNum).value_or(QString())));
}

}  // namespace

void refuseWriteOverPosted(const QString& idNum, const QString& user, const QString& knownPoster,
                           bool pharmacy) {
    if (slashingReachOf(idNum, user, pharmacy) != SlashingReach::Nothing) return;
    throw SlashingRefused(refusedOverPostedWords(knownPoster, store::postingUser(idNum).value_or(QString())));
}

void refuseRefreshOverPosted(const QString& idNum, const QString& user) {
    refuseOverPosted(idNum, user, refreshOverPostedWords);
}

void refuseRecomputeOverPosted(const QString& idNum, const QString& user) {
    refuseOverPosted(idNum, user, recomputeOverPostedWords);
}

}  // namespace adjustments
