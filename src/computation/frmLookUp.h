#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "platform/db/Recordset.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace computation {

class CaseRateCaller;

// "Search": the clerk picks the first or the second case rate of a claim through the packages'
// ICD and RVS codes, and how many times a repeatable package applies. Select hands the choice to
// the computation window that opened it.
class frmLookUp : public QDialog {
    Q_OBJECT
  public:
    explicit frmLookUp(QWidget* parent = nullptr);

    // The program's one look-up, made on first use.
    static frmLookUp& instance();

    // Set by the caller before showing: "1" first case rate, anything else the second; the kind
    // of calling window ("INPATIENT", "OUTPATIENT") and the window itself.
    QString strCase;
    QString strPatType;
    CaseRateCaller* caller = nullptr;

    // The code the chosen package was found by; empty after Cancel.
    QString ICDRVSCode() const { return icdRvsCode_; }
    void setICDRVSCode(const QString& code) { icdRvsCode_ = code; }

    QLineEdit* txtSearch = nullptr;
    std::array<QRadioButton*, 4> optSearchType{};
    QTableWidget* flxPackage = nullptr;
    QGroupBox* fraRepetition = nullptr;
    QLineEdit* txtRepitition = nullptr;
    std::array<QPushButton*, 2> cmdOptions{};  // 0 Cancel, 1 Select

  public slots:
    void Form_Load();
    void txtSearch_Change();
    void optSearchType_Click();
    void flxPackage_Click();
    void cmdOptions_Click(int index);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildUi();
    void showFullList();
    void fill(const db::Recordset& rows, bool fullListHeader, bool hideCode);
    QString cell(int col) const;
    // The current row's package may be applied more than once.
    bool rowMayRepeat() const;
    void select();

    QString icdRvsCode_;
    bool loading_ = false;
};

}  // namespace computation
