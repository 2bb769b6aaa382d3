/*
 * Works out which menus of two windows are visible and enabled, and sets the rights flags along
 * the way. Visibility is first taken away and then given back by the catalogue rows; the enabled
 * state is first taken away and then given back by the employee's rows. Later steps overwrite
 * earlier ones, so the order in runSequence() matters. The steps write through main() and
 * report(), and without a report hook the first call of report() runs the whole sequence inside
 * the step that made it.
 */
#include "UserSetting.h"

#include "MenuCatalogue.h"
#include "RightsFlags.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/HospitalSettings.h"

namespace rights {

namespace {

// The main-window menus that the MAVRE site never offers, whatever its catalogue says.
const char* const kMavreHidden[] = {
    "mnuSlashing",
    "mnuPHICClaimReceived",
    "mnuFeeAdjustment",
    "mnuPurging",
    "mnuViewResults",
    "mnuPettyCashVoucher",
    "mnuReprinting",
    "mnuPreviousMemberAvailment",
    "mnuPreviousPatientAvailment",
    "mnuReason",
    "mnuBatchUpdate",
    "mnuOldFormat",
    "mnuNewFormat",
    "mnuACRFormatBlank",
    "mnuMedicareClaim",
    "mnuPart4and5",
    "mnuPart5",
    "mnuPatientLedger",
};

// The stored MenuID as the catalogue compares it: a number by its decimal digits, text as it is.
QString menuIdText(const db::Value& v) {
    if (v.isInteger()) return QString::number(v.toInt64());
    // A whole real such as 12.0 becomes "12", the form findMenuID() can match; 12.5 falls through
    // to its text.
    if (v.isReal()) {
        const double d = v.toDouble();
        if (d == static_cast<double>(static_cast<long long>(d)))
            return QString::number(static_cast<long long>(d));
    }
    return v.toText();
}

}  // namespace

// A number grants when it is not zero, so 1 and -1 both do. Text must equal "True" to the letter:
// "true" and "1" are refused, as is a value of any other kind.
bool granted(const db::Value& status) {
    if (status.isInteger()) return status.toInt64() != 0;
    if (status.isReal()) return status.toDouble() != 0.0;
    if (status.isText()) return status.toText() == QLatin1String("True");
    return false;
}

UserSetting& Setting() { return shared::app().state.instances.get<UserSetting>(); }

// Without a main hook this throws DbError, which Load_UserSetting() catches around its rows and
// the other steps pass on to their caller.
MenuSwitches& UserSetting::main() {
    if (!mainWindow) throw db::DbError(QStringLiteral("The main window's menus are not available"));
    return mainWindow();
}

MenuSwitches& UserSetting::report() {
    if (reportWindow) return reportWindow();
    auto& menus = shared::app().state.instances.get<ReportListMenus>();
    if (!menus.loaded) {
        // Loading the window runs the whole sequence for it, in the middle of the caller's.
        menus.loaded = true;
        // loaded is already true here, so the report() calls inside runSequence() return this
        // table instead of starting the sequence again without end.
        menus.reset();
        runSequence();
    }
    return menus;
}

// Whatever is not Main goes to the report window, so callers must drop MenuWindow::None first.
MenuSwitches& UserSetting::windowOf(int menuWindow) {
    return static_cast<MenuWindow>(menuWindow) == MenuWindow::Main ? main() : report();
}

void UserSetting::runSequence() {
    Initialize_MenuVisibility();
    Load_MenuSetting();
    Initialize_Menu();
    Load_UserSetting();
}

void UserSetting::Initialize_MenuVisibility() {
    MenuSwitches& m = main();
    for (const MenuEntry& e : menuCatalogue()) {
        if (e.window != MenuWindow::Main) continue;
        if (e.initializeVisibility == VisibilityInit::Hide) m.setVisible(QString::fromLatin1(e.menu), false);
        if (e.initializeVisibility == VisibilityInit::Disable)
            m.setEnabled(QString::fromLatin1(e.menu), false);
    }
    const bool deptReceivable = shared::GetSwitch(QStringLiteral("3"));
    // This call may run the whole sequence, main window included; the lines below then set the
    // report switches once more.
    MenuSwitches& r = report();
    r.setVisible(QStringLiteral("mnuDeptReceivable"), deptReceivable);
    for (const MenuEntry& e : menuCatalogue()) {
        if (e.window != MenuWindow::Report) continue;
        if (e.initializeVisibility == VisibilityInit::Hide) r.setVisible(QString::fromLatin1(e.menu), false);
        if (e.initializeVisibility == VisibilityInit::Disable)
            r.setEnabled(QString::fromLatin1(e.menu), false);
    }
    // Set after the loop, so that a Hide entry for the same menu does not win in this step.
    r.setVisible(QStringLiteral("mnuMonthlyPDPS"), true);
    if (shared::app().settings.SiteCode == QLatin1String("ZQ"))
        r.setVisible(QStringLiteral("mnuPxAdmissionRegistryMain"), true);
}

void UserSetting::Load_MenuSetting() {
    queryText_ = QStringLiteral("SELECT MenuID, Status FROM Medicare.tbMedMenu");
    const db::Recordset rs =
        shared::app().db().query(queryText_, {}, QStringLiteral("UserSetting.Load_MenuSetting"));
    for (int i = 0; i < rs.recordCount(); ++i) {
        const MenuEntry* e = findMenuID(menuIdText(rs.at(i, 0)));
        // Rows with an unknown id, or an id that governs no menu, are skipped.
        if (!e || e->window == MenuWindow::None) continue;
        const QString menu = QString::fromLatin1(e->menu);
        switch (e->catalogueEffect) {
            case CatalogueEffect::None:
                break;
            case CatalogueEffect::Status:
                // The row decides both ways: a Status that does not grant hides the menu even if
                // it was visible.
                windowOf(static_cast<int>(e->window)).setVisible(menu, granted(rs.at(i, 1)));
                break;
            case CatalogueEffect::StatusIfShown: {
                MenuSwitches& w = windowOf(static_cast<int>(e->window));
                bool shown = w.isVisible(QString::fromLatin1(e->testedMenu));
                // Both tested menus must be visible at this moment, counting rows already applied.
                // With the first shown and the second hidden, shown is false and the menu keeps
                // its present state.
                if (*e->testedMenu2) shown = w.isVisible(QString::fromLatin1(e->testedMenu2)) && shown;
                if (shown) w.setVisible(menu, granted(rs.at(i, 1)));
                break;
            }
        }
    }
    // Runs after the rows so that it overrides any that showed one of these menus.
    if (shared::app().settings.SiteCode == QLatin1String("MAVRE")) {
        MenuSwitches& m = main();
        for (const char* name : kMavreHidden) m.setVisible(QString::fromLatin1(name), false);
    }
}

void UserSetting::Initialize_Menu() {
    MenuSwitches& m = main();
    for (const MenuEntry& e : menuCatalogue())
        if (e.window == MenuWindow::Main && e.initializeMenuDisables)
            m.setEnabled(QString::fromLatin1(e.menu), false);
    RightsFlags& f = Flags();
    const bool soaComplete = f.RightSOAComplete;
    f = RightsFlags{};
    // Every flag goes back to false except RightSOAComplete, which keeps its value until a rights
    // row or a failed load changes it.
    f.RightSOAComplete = soaComplete;
    MenuSwitches& r = report();
    for (const MenuEntry& e : menuCatalogue())
        if (e.window == MenuWindow::Report && e.initializeMenuDisables)
            r.setEnabled(QString::fromLatin1(e.menu), false);
    r.setEnabled(QStringLiteral("mnuMonthlyPDPS"), true);
}

// Touches just the entries that a rights row can enable, which also undoes rows applied before a
// failure. Unlike Initialize_Menu(), it clears RightSOAComplete too.
void UserSetting::disableEverything() {
    for (const MenuEntry& e : menuCatalogue())
        if (e.window != MenuWindow::None && e.userRowEnables)
            windowOf(static_cast<int>(e.window)).setEnabled(QString::fromLatin1(e.menu), false);
    Flags() = RightsFlags{};
}

void UserSetting::Load_UserSetting() {
    const QString employee = shared::app().userSession().EmployeeCode().trimmed();
    queryText_ = QStringLiteral(
        "SELECT EmployeeID, MenuID, Status FROM Medicare.tbMedUserSetting WHERE EmployeeID = ?");
    try {
        // The rows are read whole before any is applied.
        const db::Recordset rs =
            shared::app().db().query(queryText_, {employee}, QStringLiteral("UserSetting.Load_UserSetting"));
        for (int i = 0; i < rs.recordCount(); ++i) {
            const MenuEntry* e = findMenuID(menuIdText(rs.at(i, 1)));
            if (!e || e->window == MenuWindow::None || !e->userRowEnables) continue;
            const bool grant = granted(rs.at(i, 2));
            // Status is written both ways, so if two rows name the same menu the later one wins.
            windowOf(static_cast<int>(e->window)).setEnabled(QString::fromLatin1(e->menu), grant);
            if (bool* flag = Flags().flag(e->flag)) *flag = grant;
        }
    } catch (const db::DbError& e) {
        try {
            disableEverything();
        } catch (const db::DbError&) {
            // A throw inside disableEverything() skips its last line, so the flags are cleared
            // here instead.
            Flags() = RightsFlags{};
        }
        ui::msgBox(
            QStringLiteral("The menu rights of %1 could not be loaded, so every menu that needs a right "
                           "stays disabled.\n\n%2")
                .arg(employee, e.describe()),
            ui::Buttons::Ok, QStringLiteral("Message"), ui::Icon::Critical);
    }
}

}  // namespace rights
