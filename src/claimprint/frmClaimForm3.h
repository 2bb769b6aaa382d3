#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

namespace claimprint {

// Prints the front and the back of Claim Form 3 for one claim through the report window; it
// stays open so that the clerk can print the other side.
class frmClaimForm3 : public QDialog {
    Q_OBJECT
  public:
    explicit frmClaimForm3(QWidget* parent = nullptr);
    static frmClaimForm3& instance();

    QString IdNum() const { return IdNum_; }
    void setIdNum(const QString& value) { IdNum_ = value; }
    QString PatientName() const { return PatientName_; }
    void setPatientName(const QString& value) { PatientName_ = value; }
    QString DCRDate() const { return DCRDate_; }
    void setDCRDate(const QString& value) { DCRDate_ = value; }

    std::array<QLabel*, 7> lblHeading{};
    std::array<QPushButton*, 2> cmdPrint{};
    QPushButton* cmdClose = nullptr;

  public slots:
    void cmdPrint_Click(int index);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildUi();
    QString IdNum_, PatientName_, DCRDate_;
};

}  // namespace claimprint
