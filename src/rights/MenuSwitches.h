#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace rights {

// The Visible and Enabled switches of one window's menu items, by control name. A name the window
// does not have reads as hidden and ignores what is written to it.
class MenuSwitches {
  public:
    virtual ~MenuSwitches() = default;
    virtual bool isVisible(const QString& menu) const = 0;
    virtual void setVisible(const QString& menu, bool visible) = 0;
    virtual bool isEnabled(const QString& menu) const = 0;
    virtual void setEnabled(const QString& menu, bool enabled) = 0;
};

// Switches kept as plain values: what a window's menus hold while the window is not on screen.
class MenuStateTable : public MenuSwitches {
  public:
    // Every name starts visible and enabled, except the hidden ones.
    MenuStateTable(const QStringList& names, const QStringList& hidden);
    void reset();

    bool isVisible(const QString& menu) const override;
    void setVisible(const QString& menu, bool visible) override;
    bool isEnabled(const QString& menu) const override;
    void setEnabled(const QString& menu, bool enabled) override;

  private:
    struct State {
        bool visible = true;
        bool enabled = true;
    };
    QStringList names_;
    QStringList hidden_;
    QHash<QString, State> states_;
};

// The report window's menu items ("Reports And Logbooks"). The rights sequence runs afresh each
// time the window is loaded; the window is loaded on first use and unloaded when it closes.
class ReportListMenus : public MenuStateTable {
  public:
    ReportListMenus();
    bool loaded = false;
};

}  // namespace rights
