#pragma once

#include <QDialog>
#include <QHash>

#include "purge_store.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace reference {

// Lists old claims of a purge category, marks them for purging and deletes marked claims for
// good, each step behind a supervisor's pass when the hospital says so.
class frmPurging : public QDialog {
    Q_OBJECT
  public:
    // The one employee who may print the deletion report.
    static constexpr const char* kReportEmployee = "1001";

    explicit frmPurging(QWidget* parent = nullptr);
    static frmPurging& instance();

    int PurgeType() const { return purgeType_; }
    void setPurgeType(int value) { purgeType_ = value; }
    const QString& IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }

    int Show();
    void Form_Load();

    QComboBox* cmbPurging = nullptr;
    QDateEdit* DTstart = nullptr;
    QDateEdit* DTend = nullptr;
    QLineEdit* txtName = nullptr;
    QTableWidget* gridPurging = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdTag = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdDeleteAll = nullptr;
    QPushButton* cmdReport = nullptr;
    QPushButton* cmdClose = nullptr;

  public slots:
    void cmdSearch_Click();
    void cmdTag_Click();
    void cmdDelete_Click();
    void cmdDeleteAll_Click();
    void cmdReport_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void LoadList();
    ListedClaim listedClaim(const QString& idNum) const;
    int rowOf(const QString& idNum) const;
    void showError(const QString& text);

    int purgeType_ = 5;
    QString idNum_;
    // The listed claims' stamps, taken with the list, and the list they were read in.
    QHash<QString, db::ClaimStamp> listed_;
    int listedType_ = 5;
};

}  // namespace reference
