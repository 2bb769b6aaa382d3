#pragma once

#include "PasswordDialog.h"

namespace rights {

// The billing head's password (department "46"): the rights editor at some sites and a second
// print of a locked claim Form II page.
class frmPassword : public PasswordDialog {
    Q_OBJECT
  public:
    explicit frmPassword(QWidget* parent = nullptr);
    static frmPassword& instance();
};

}  // namespace rights
