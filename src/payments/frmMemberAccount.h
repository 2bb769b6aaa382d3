#pragma once

#include "AccountWindow.h"

namespace payments::followup {

// "Member Account": the confinements a member's family claimed, and the days used of the year's.
class frmMemberAccount : public AccountWindow {
    Q_OBJECT
  public:
    explicit frmMemberAccount(QWidget* parent = nullptr);
    static frmMemberAccount& instance();

  protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace payments::followup
