/*
 * Decides whether a claim's bill was closed in time: a missing pair of dates ends it at once,
 * billClosedInTime weighs the two, and its no puts a message before the clerk.
 */
#include "WindowChecks.h"

#include "ComputationRules.h"
#include "platform/ui/Dialogs.h"
#include "shared/Format.h"

namespace computation::checks {

bool computeOK(const std::optional<std::pair<QDateTime, QDateTime>>& dates) {
    if (!dates) return false;
    if (billClosedInTime(dates->first, dates->second)) return true;
    ui::msgBox(QStringLiteral("Patient's bill was closed last ") + shared::stayDate(dates->first) +
                   QStringLiteral(". Please make sure that LATE SUBMISSION option is checked."),
               ui::Buttons::Ok, {}, ui::Icon::Exclamation);
    return false;
}

}  // namespace computation::checks
