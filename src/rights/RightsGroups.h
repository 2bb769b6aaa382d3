#pragma once

#include <QString>
#include <array>
#include <vector>

#include "MenuCatalogue.h"

namespace rights {

// One tab of the rights editor: the rights of one group letter and level.
struct RightsGroup {
    const char* tab;    // the tab's caption
    const char* grid;   // the grid's control name
    const char* group;  // group letter; empty for the top-level menus
    const char* level;  // "1" for the top-level menus, "2" for the items under them
};

// The six groups, in the order the editor loads and saves them.
const std::array<RightsGroup, 6>& rightsGroups();

// Where the rights editor shows a MenuID: its group letter and level. Every MenuID of the
// catalogue belongs to exactly one group: a top-level menu of either window to the top-level
// group, an item to the group of the top-level menu it lies under.
struct GroupKey {
    QString group;
    QString level;
};
GroupKey groupOf(const MenuEntry& entry);

// What the editor shows for a MenuID: the item's caption, after the captions of the menus it
// lies under (below the top-level one), without access-key marks.
QString rightDescription(const MenuEntry& entry);

// The MenuIDs of one group, in ascending order.
std::vector<const MenuEntry*> menusOfGroup(const QString& group, const QString& level);

}  // namespace rights
