#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "platform/db/ClaimStamp.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace adjustments {

// "Pharmacy's Slashing ": the pharmacy confirms a claim's case type and member type and opens the
// second slashing window on the claim's pharmacy items, after dropping the pharmacy's earlier
// tags when asked. Opened from the main window's "Slashing for Pharmacy"; nothing is read back.
class frmSlashingInfo : public QDialog {
    Q_OBJECT
  public:
    explicit frmSlashingInfo(QWidget* parent = nullptr);
    static frmSlashingInfo& instance();

    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& v) { idNum_ = v; }

    int Show();
    void Form_Load();
    void cmdSlashing_Click();

    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, 5> Label1{};
    std::array<QLabel*, 5> lblPatInfo{};
    std::array<QGroupBox*, 3> fraCompute{};
    QRadioButton *optOrdinary = nullptr, *optIntensive = nullptr, *optCatastrophic = nullptr, *optD = nullptr;
    QComboBox* cmbType = nullptr;
    QCheckBox* ChkRecompute = nullptr;
    QPushButton* cmdSlashing = nullptr;
    QPushButton* cmdExit = nullptr;

  private:
    void buildUi();
    void loadPatient();
    QString caseLetter() const;

    QString idNum_;
    // The claim as the window loaded it: the confirmed case type is not stored over another
    // clerk's change made since.
    db::ClaimStamp loadedStamp_;
};

}  // namespace adjustments
