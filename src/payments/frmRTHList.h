#pragma once

#include <QDialog>

class QPushButton;

namespace payments::followup {

class ClaimAttentionGrid;

// "Returned To Hospital": the claims the insurer returned that are not filed again.
class frmRTHList : public QDialog {
    Q_OBJECT
  public:
    explicit frmRTHList(QWidget* parent = nullptr);
    static frmRTHList& instance();

    ClaimAttentionGrid* grdClaims = nullptr;
    QPushButton* cmdExit = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildUi();
};

}  // namespace payments::followup
