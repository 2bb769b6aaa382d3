#pragma once

#include <QString>
#include <functional>

#include "MenuSwitches.h"
#include "platform/db/Value.h"

namespace rights {

// Decides which menus of the main window and of the report window are shown and enabled: the
// hospital's menu catalogue (tbMedMenu) says which menus the hospital offers, the employee's
// rights (tbMedUserSetting) which of them the employee may use. The four operations run in the
// order Initialize_MenuVisibility, Load_MenuSetting, Initialize_Menu, Load_UserSetting.
class UserSetting {
  public:
    // How the operations reach each window's menus. Reaching a window loads it when it is not
    // loaded; loading the report window runs the whole sequence for it. Without a report hook
    // the report window's menus are kept as values (ReportListMenus).
    std::function<MenuSwitches&()> mainWindow;
    std::function<MenuSwitches&()> reportWindow;

    // Hides the rights-controlled menus of both windows.
    void Initialize_MenuVisibility();
    // Shows the menus the hospital's catalogue offers, then applies the site's own hiding.
    void Load_MenuSetting();
    // Disables the rights-controlled menus and clears the rights flags.
    void Initialize_Menu();
    // Enables the menus the signed-in employee may use and sets the rights flags. When the rights
    // cannot be read, every rights-controlled menu stays disabled, every flag false, and the
    // user is told; nothing is half applied.
    void Load_UserSetting();

    // The four operations in their order.
    void runSequence();

    // The query of the latest load.
    const QString& queryText() const { return queryText_; }

  private:
    MenuSwitches& main();
    MenuSwitches& report();
    MenuSwitches& windowOf(int menuWindow);
    void disableEverything();

    QString queryText_;
};

// The program's one UserSetting, kept with the program's state.
UserSetting& Setting();

// Whether a stored Status grants: a true bit value or the text "True", nothing else.
bool granted(const db::Value& status);

}  // namespace rights
