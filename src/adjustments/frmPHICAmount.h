#pragma once

#include "frmPHICAmountNew.h"

namespace adjustments {

// "Distribution of PHIC Amount/Discount", the earlier design of the distribution window, which
// nothing in the program opens: its filter is a list, it shows no amount left and its save
// closes it at once.
class frmPHICAmount : public frmPHICAmountNew {
    Q_OBJECT
  public:
    explicit frmPHICAmount(QWidget* parent = nullptr);

    static frmPHICAmount& instance();
};

}  // namespace adjustments
