#pragma once

#include <QString>

namespace rights {

// What every guarded action asks before it runs. When the hospital requires supervisor
// validation, the validation dialog is shown with the action's text; the action may go ahead
// only when a supervisor signed in there (and the action was logged). Without the requirement
// every action goes ahead and no dialog is shown.
bool supervisorAllows(const QString& remarks);

}  // namespace rights
