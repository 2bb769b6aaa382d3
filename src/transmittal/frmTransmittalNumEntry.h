#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace transmittal {

// Takes the transmittal number the letter prints, typed by the clerk. TransmittalNum is empty
// after Esc.
class frmTransmittalNumEntry : public QDialog {
    Q_OBJECT
  public:
    explicit frmTransmittalNumEntry(QWidget* parent = nullptr);
    static frmTransmittalNumEntry& instance();

    const QString& TransmittalNum() const { return number_; }
    int Show();

    QLineEdit* txtTransmittalNum = nullptr;
    QPushButton* btnOK = nullptr;

  public slots:
    void btnOK_Click();

  private:
    QString number_;
};

}  // namespace transmittal
