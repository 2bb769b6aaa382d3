#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace reports {

// One value a menu entry sets on its target before showing it: a request property by name
// ("ReportType"), the window's caption ("Caption"), a control's state ("chkViewAll.Enabled"),
// the blank form's number ("Form") or the hourglass while the target is shown ("Hourglass").
struct DispatchStep {
    const char* key;
    QVariant value;
};

// What chooses between an entry's two targets: nothing, the site code (exactly, letter case
// included) or whether the server's date has reached the hospital's forms date.
enum class DispatchCondition { None, Site, FormsDate };

// The action of one entry of the report window: the target it shows (a dialog, a report window,
// another window, or "PrintBlankForm") and the values it sets first, in order. An entry with a
// condition takes the first target when the condition holds and the second otherwise.
struct DispatchRow {
    const char* menu;
    DispatchCondition condition;
    const char* site;
    const char* whenTarget;
    std::vector<DispatchStep> whenSteps;
    const char* target;
    std::vector<DispatchStep> steps;
};

// Where an entry's values go. The program's targets are the dialogs and windows themselves; a
// test records what it is given.
class DispatchTargets {
  public:
    virtual ~DispatchTargets() = default;
    virtual void set(const QString& target, const QString& key, const QVariant& value) = 0;
    // Shows the target modal and returns when it closes.
    virtual void show(const QString& target) = 0;
};

// Every entry of the report window that has an action, in the order of its menus.
const std::vector<DispatchRow>& dispatchTable();
// The row of a menu entry; nullptr for an entry without an action.
const DispatchRow* findDispatchRow(const QString& menu);

// Whether a conditional row takes its first target, at the current site and dates.
bool dispatchConditionHolds(const DispatchRow& row);

// Runs an entry's action: its values in order, then the show.
void dispatch(const DispatchRow& row, DispatchTargets& targets);

}  // namespace reports
