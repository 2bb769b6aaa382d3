#pragma once

#include <QDialog>

class QComboBox;
class QToolButton;

namespace payments::followup {

class ClaimAttentionGrid;

// "Nearly Elapsed Patient": the claims of a member type whose filing deadline is near, with the
// direct-filing entry, Parts III and IV, the transmittal window and the list's print at hand.
class frmNearlyElapsedClaims : public QDialog {
    Q_OBJECT
  public:
    explicit frmNearlyElapsedClaims(QWidget* parent = nullptr);
    static frmNearlyElapsedClaims& instance();

    QComboBox* cmbType = nullptr;
    ClaimAttentionGrid* grdClaims = nullptr;
    QToolButton* cmdPrint = nullptr;
    QToolButton* cmdTransmittal = nullptr;
    QToolButton* cmdPart34 = nullptr;
    QToolButton* cmdDataEntry = nullptr;
    QToolButton* cmdExit = nullptr;

  public slots:
    void cmdPrint_Click();
    void cmdTransmittal_Click();
    void cmdPart34_Click();
    void cmdDataEntry_Click();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildUi();
    void LoadGrid();
    bool opening_ = false;
};

}  // namespace payments::followup
