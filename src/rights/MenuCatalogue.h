#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace rights {

// The window whose menu item a MenuID governs: the main window or the report window.
enum class MenuWindow { None, Main, Report };

// What Initialize_MenuVisibility does to an item: nothing, hide it, or disable it instead.
enum class VisibilityInit { Leave, Hide, Disable };

// What a row of the hospital's menu catalogue (tbMedMenu) does to its item.
enum class CatalogueEffect { None, Status, StatusIfShown };

// The rights flags that a rights row sets besides its item's Enabled.
enum class RightFlag {
    None,
    RightDataEntry,
    RightAutomaticComputation,
    RightForm1Entry,
    RightIndividualTagging,
    RightPaymentEntry,
    RightReasonForUnderpayment,
    RightSOAComplete,
    RightForm3And4,
    RightClaimForm2,
    RightTransmittalReport,
};

// One MenuID: the item it governs and what each step of the rights sequence does to it. The
// stored rows of tbMedMenu and tbMedUserSetting name items by these ids, so an id never changes
// its item.
struct MenuEntry {
    int MenuID;
    MenuWindow window;
    const char* menu;     // control name in its window; empty for an id that governs nothing
    const char* caption;  // as the window shows it, "&" before the access key
    const char* under;    // the enclosing MenuID, "top", or the enclosing menu's caption
    bool initializeMenuDisables;
    VisibilityInit initializeVisibility;
    CatalogueEffect catalogueEffect;
    const char* testedMenu;   // StatusIfShown: the item(s) of the same window that must be shown
    const char* testedMenu2;  // a second one, or empty
    bool userRowEnables;      // a rights row sets the item's Enabled
    RightFlag flag;
};

// The whole catalogue, in the order the hospital's catalogue lists it.
const std::vector<MenuEntry>& menuCatalogue();

// The entry of a MenuID as stored ("1" .. "225"); compared character for character, so "01" or
// " 1" match nothing. nullptr for an id outside the catalogue.
const MenuEntry* findMenuID(const QString& menuId);

// The menu items that the main window and the report window show hidden until something shows
// them; every other item starts visible.
const QStringList& mainWindowDesignHidden();
const QStringList& reportWindowDesignHidden();

// Every menu item of the report window that the rights sequence touches, catalogue and others.
QStringList reportWindowMenus();

}  // namespace rights
