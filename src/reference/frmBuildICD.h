#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "catalogue_store.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace reference {

// Maintains the case-rate catalogue: ICD and RVS codes and the packages they belong to. The
// clerk views, adds or edits one code at a time; a new code joins a package picked from the
// case types or a new package typed with it. Nothing is deleted.
class frmBuildICD : public QDialog {
    Q_OBJECT
  public:
    explicit frmBuildICD(QWidget* parent = nullptr);
    static frmBuildICD& instance();

    // Starts in view mode with "ICD" chosen and shows the window modal.
    int Show();
    void Form_Load();

    std::array<QRadioButton*, 3> optKey{};
    QGroupBox* frmSearch = nullptr;
    std::array<QRadioButton*, 2> optSearch{};
    QGroupBox* fraCode = nullptr;
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtDescription = nullptr;
    QLineEdit* txtCaseType = nullptr;
    QPushButton* cmdCaseType = nullptr;
    QCheckBox* chkNewCaseType = nullptr;
    QGroupBox* fraComputation = nullptr;
    QLineEdit* txtCR = nullptr;
    QLineEdit* txtHCI = nullptr;
    QLineEdit* txtPF = nullptr;
    QLineEdit* txtCRPercentage = nullptr;
    QLineEdit* txtHCIPercentage = nullptr;
    QLineEdit* txtPFPercentage = nullptr;
    std::array<QRadioButton*, 2> optAllowSecondCR{};
    std::array<QRadioButton*, 2> optActive{};
    std::array<QRadioButton*, 2> optCanMultiple{};
    std::array<QPushButton*, 3> cmdTodo{};

    QString mode() const { return mode_; }
    const QString& CurrentPackageID() const { return currentPackageId_; }

  public slots:
    void optKey_Click(int index);
    void optSearch_Click(int index);
    void txtCode_Change();
    void cmdCaseType_Click();
    void chkNewCaseType_Click();
    void cmdTodo_Click(int index);

  private:
    void buildUi();
    CodeKind kind() const;
    void LoadCodeInfo(const QString& code);
    void LoadPackageInfo(const QString& packageId);
    void clearPackage();
    void clearForm();
    void save();
    bool readPackage(PackageValues& values, const QString& name);

    QButtonGroup* keyGroup_ = nullptr;
    QButtonGroup* searchGroup_ = nullptr;
    QButtonGroup* secondGroup_ = nullptr;
    QButtonGroup* activeGroup_ = nullptr;
    QButtonGroup* multipleGroup_ = nullptr;
    QString mode_ = QStringLiteral("V");
    QString currentPackageId_;
    // The code and its package as the window shows them, for the save's check.
    std::optional<CodeRow> shownCode_;
    std::optional<PackageView> shownPackage_;
};

}  // namespace reference
