#pragma once

#include <QDate>
#include <QDialog>
#include <array>
#include <memory>
#include <optional>

#include "hospital_store.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace shared {
class ListPatients;
}

namespace reference {

// The hospital's information and settings: its particulars as the hospital system keeps them
// and the claims module's settings row. Saving asks for a supervisor's pass when the hospital
// says so, and the program follows the new settings at once.
class frmHospInfo : public QDialog {
    Q_OBJECT
  public:
    explicit frmHospInfo(QWidget* parent = nullptr);
    ~frmHospInfo() override;
    static frmHospInfo& instance();

    // Fills the window from the stored settings and shows it modal.
    int Show();
    void Form_Load();

    std::array<QLineEdit*, 13> txtHospInfo{};
    QDateEdit* dtpFormsDate = nullptr;
    QDateEdit* dtpBenefitsDate = nullptr;
    QGroupBox* fraPhase1 = nullptr;
    std::array<QCheckBox*, 2> chkPhase1{};
    QCheckBox* chkReportDescription = nullptr;
    QPushButton* cmdAccountSearch = nullptr;
    QPushButton* cmdNBPSearch = nullptr;
    QToolButton* upBedsUp = nullptr;
    QToolButton* upBedsDown = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdClose = nullptr;

  public slots:
    void cmdSave_Click();
    void cmdAccountSearch_Click();
    void cmdNBPSearch_Click();
    void upBeds_Change(int step);
    // The look-ups that run when the focus leaves the account or the package box.
    void AccountLookUp();
    void PackageLookUp();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildUi();
    std::optional<bool> switchToSave(int box) const;

    bool blnSearchAll = false;
    std::array<std::optional<bool>, 3> loadedSwitches_{};
    HospitalShown shown_;
    QDate shownFormsDate_, shownBenefitsDate_;
    std::unique_ptr<shared::ListPatients> packages_;
};

}  // namespace reference
