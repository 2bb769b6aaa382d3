#pragma once

#include <QDialog>
#include <QHash>
#include <memory>

class QAction;
class QMenuBar;

namespace reports {

class DispatchTargets;

// "Reports And Logbooks": a banner under the menus of every report and logbook. Which entries show
// and may be used follows the hospital's menu catalogue and the user's menu rights, read again
// each time the window is loaded; each entry opens its dialog, report, blank form or window.
class frmReportList : public QDialog {
    Q_OBJECT
  public:
    // Targets other than the program's own are for tests.
    explicit frmReportList(DispatchTargets* targets = nullptr, QWidget* parent = nullptr);
    ~frmReportList() override;

    // Loads the window (running the rights sequence when the menus are not loaded) and shows it
    // modal; closing it unloads the menus.
    static void Show(DispatchTargets* targets = nullptr);

    // The menu entry of a control name; nullptr for a name the window does not have.
    QAction* action(const QString& name) const { return actions_.value(name, nullptr); }
    QMenuBar* menuBar() const { return menuBar_; }

    // Runs the rights sequence when the menus are not loaded and sets every entry from them.
    void Form_Load();
    // Unloads the menus: the next loading reads the rights again.
    void Form_Unload();

  protected:
    void done(int result) override;

  private:
    void buildUi();
    void applyMenuState();

    QMenuBar* menuBar_ = nullptr;
    QHash<QString, QAction*> actions_;
    std::unique_ptr<DispatchTargets> ownTargets_;
    DispatchTargets* targets_;
};

}  // namespace reports
