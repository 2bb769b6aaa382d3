#pragma once

#include "PasswordDialog.h"

namespace rights {

// A supervisor's password (departments "8" and "00") before an insurer payment is deleted.
class frmDeletePassword : public PasswordDialog {
    Q_OBJECT
  public:
    explicit frmDeletePassword(QWidget* parent = nullptr);
    static frmDeletePassword& instance();
};

}  // namespace rights
