/*
 * Keeps a window's menu switches in a hash keyed by control name, filled by reset() from the name
 * list and the hidden list. Reads and writes look a name up without ever inserting it, so the set
 * of names stays as reset() built it.
 */
#include "MenuSwitches.h"

#include "MenuCatalogue.h"

namespace rights {

MenuStateTable::MenuStateTable(const QStringList& names, const QStringList& hidden)
    : names_(names), hidden_(hidden) {
    reset();
}

void MenuStateTable::reset() {
    states_.clear();
    // Only names_ creates entries; a hidden name missing from it adds nothing.
    for (const QString& name : names_) states_.insert(name, State{!hidden_.contains(name), true});
}

bool MenuStateTable::isVisible(const QString& menu) const {
    const auto it = states_.constFind(menu);
    return it != states_.cend() && it->visible;
}

void MenuStateTable::setVisible(const QString& menu, bool visible) {
    const auto it = states_.find(menu);
    if (it != states_.end()) it->visible = visible;
}

bool MenuStateTable::isEnabled(const QString& menu) const {
    const auto it = states_.constFind(menu);
    return it != states_.cend() && it->enabled;
}

void MenuStateTable::setEnabled(const QString& menu, bool enabled) {
    const auto it = states_.find(menu);
    if (it != states_.end()) it->enabled = enabled;
}

ReportListMenus::ReportListMenus() : MenuStateTable(reportWindowMenus(), reportWindowDesignHidden()) {}

}  // namespace rights
