#include "RightsGroups.h"

#include <QStringList>
#include <algorithm>

namespace rights {

namespace {

const std::array<RightsGroup, 6> kGroups{{
    {"Menu", "grdMenu", "", "1"},
    {"File", "gridFile", "A", "2"},
    {"Reports", "grdReports", "B", "2"},
    {"Options", "grdOptions", "C", "2"},
    {"Logbooks", "grdLogbooks", "D", "2"},
    {"Special Buttons", "grdSpecialButtons", "E", "2"},
}};

// The group of the items under each top-level menu: the main window's "Data Entry" (the
// program's file menu), both windows' "Reports", "Options", the report window's "Logbooks" and
// "Special Reports".
QString groupOfTop(int topMenuId) {
    switch (topMenuId) {
        case 1:
            return QStringLiteral("A");
        case 123:
            return QStringLiteral("C");
        case 130:
            return QStringLiteral("D");
        case 200:
            return QStringLiteral("E");
        default:  // 20 and 188, and the report window's item under a menu without an id
            return QStringLiteral("B");
    }
}

// The ids that govern no menu keep the group of their neighbours in the catalogue, so that the
// stored rows of them still show and save with the rest.
QString groupOfUnused(int menuId) {
    switch (menuId) {
        case 129:
            return QStringLiteral("C");
        case 136:
        case 194:
            return QStringLiteral("D");
        case 206:
            return QStringLiteral("E");
        default:  // 212, 214
            return QStringLiteral("B");
    }
}

bool isTop(const MenuEntry& e) { return QLatin1String(e.under) == QLatin1String("top"); }

// The enclosing entry, or nullptr at the top or under a menu that has no id.
const MenuEntry* parentOf(const MenuEntry& e) {
    if (isTop(e)) return nullptr;
    return findMenuID(QString::fromLatin1(e.under));
}

QString plainCaption(const char* caption) {
    return QString::fromLatin1(caption).remove(QLatin1Char('&')).simplified();
}

}  // namespace

const std::array<RightsGroup, 6>& rightsGroups() { return kGroups; }

GroupKey groupOf(const MenuEntry& entry) {
    if (entry.window == MenuWindow::None) return {groupOfUnused(entry.MenuID), QStringLiteral("2")};
    if (isTop(entry)) return {QString(), QStringLiteral("1")};
    const MenuEntry* top = &entry;
    while (const MenuEntry* parent = parentOf(*top)) top = parent;
    return {groupOfTop(isTop(*top) ? top->MenuID : 0), QStringLiteral("2")};
}

QString rightDescription(const MenuEntry& entry) {
    if (entry.window == MenuWindow::None) return QStringLiteral("(no menu)");
    if (isTop(entry)) {
        // The report window's own menu bar is reached through the main window's item.
        const QString caption = plainCaption(entry.caption);
        return entry.window == MenuWindow::Report ? QStringLiteral("Reports And Logbooks > ") + caption
                                                  : caption;
    }
    QStringList path{plainCaption(entry.caption)};
    const MenuEntry* e = &entry;
    while (const MenuEntry* parent = parentOf(*e)) {
        if (isTop(*parent)) break;
        path.prepend(plainCaption(parent->caption));
        e = parent;
    }
    if (!isTop(*e) && !parentOf(*e) && !QString::fromLatin1(e->under).front().isDigit())
        path.prepend(QString::fromLatin1(e->under));  // a menu without an id of its own
    return path.join(QStringLiteral(" > "));
}

std::vector<const MenuEntry*> menusOfGroup(const QString& group, const QString& level) {
    std::vector<const MenuEntry*> out;
    for (const MenuEntry& e : menuCatalogue()) {
        const GroupKey key = groupOf(e);
        if (key.group == group && key.level == level) out.push_back(&e);
    }
    std::sort(out.begin(), out.end(),
              [](const MenuEntry* a, const MenuEntry* b) { return a->MenuID < b->MenuID; });
    return out;
}

}  // namespace rights
