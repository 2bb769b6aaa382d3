#pragma once

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace payments {

// "OR List": the insurer's receipts the cashier booked in a period, to pick one. The caller reads
// OK, then ORNumber and ORAmount.
class frmSearchOR : public QDialog {
    Q_OBJECT
  public:
    explicit frmSearchOR(QWidget* parent = nullptr);
    static frmSearchOR& instance();

    QString ORNumber() const { return orNumber_; }
    double ORAmount() const { return orAmount_; }
    bool OK() const { return ok_; }

    QDateEdit* dpStart = nullptr;
    QDateEdit* dpEnd = nullptr;
    QTableWidget* grdOR = nullptr;
    QPushButton* lblSelect = nullptr;
    QPushButton* lblSearch = nullptr;
    QPushButton* lblCancel = nullptr;
    QPushButton* cmdExit = nullptr;

  public slots:
    void SelectItem();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildUi();
    void fill();
    void dateChanged(QDateEdit* changed);

    QString orNumber_;
    double orAmount_ = 0;
    bool ok_ = false;
    bool opening_ = false;
};

}  // namespace payments
