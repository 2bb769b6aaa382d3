#pragma once

#include <QDialog>
#include <array>
#include <optional>
#include <utility>

#include "catalogue_store.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace reference {

// Edits the case-rate packages one at a time: name, fees, status, type and the allow-slashing,
// Z-benefit and allow-as-second-case-rate flags. A package opened from the list is updated in
// place; after "New" a package is added under the next number.
class frmBuildCaseRate : public QDialog {
    Q_OBJECT
  public:
    explicit frmBuildCaseRate(QWidget* parent = nullptr);
    static frmBuildCaseRate& instance();

    int Show();
    void Form_Load();
    // The number of the package open for editing, empty for a new one.
    const QString& packageId() const { return packageId_; }

    QLineEdit* txtCaseRate = nullptr;
    QLineEdit* txtHospital = nullptr;
    QLineEdit* txtPF = nullptr;
    std::array<QRadioButton*, 2> optActive{};
    std::array<QRadioButton*, 2> optSurgical{};
    std::array<QRadioButton*, 2> optAllowSlashing{};
    std::array<QRadioButton*, 2> optZBenefit{};
    std::array<QRadioButton*, 2> optAllowSecondCR{};
    QLineEdit* txtSearch = nullptr;
    QTableWidget* flxPackage = nullptr;
    QPushButton* cmdAdd = nullptr;
    std::array<QPushButton*, 2> cmdNew{};
    QLabel* lblMessage = nullptr;

  public slots:
    void LoadCaseRateList();
    void txtSearch_Change();
    void flxPackage_DblClick();
    void cmdAdd_Click();
    void ClearEntry();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildUi();
    void LoadPackageInfo(const QString& packageId);
    bool IsEntryComplete() const;
    void alignFees();

    std::array<QButtonGroup*, 5> groups_{};
    QString packageId_;
    // The package as the window showed it, for the save's check and to tell what the clerk changed.
    EditorChoices entryChoices() const;
    std::optional<db::ShownRow> shown_;
    EditorChoices shownChoices_;
    std::pair<QString, QString> shownFees_;
};

}  // namespace reference
