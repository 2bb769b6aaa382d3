#pragma once

#include <QDialog>
#include <QHash>

#include "transmittal/transmittal_store.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace transmittal {

// "Un/Transmitted Claims": in the task "View", the claims transmitted and not yet transmitted in
// a period; in the task "Tagging", the date the insurer received transmitted claims, for many at
// once.
class frmViewTransmittal : public QDialog {
    Q_OBJECT
  public:
    explicit frmViewTransmittal(QWidget* parent = nullptr);
    static frmViewTransmittal& instance();

    const QString& ViewType() const { return viewType_; }
    void setViewType(const QString& value) { viewType_ = value; }

    int Show();
    void Form_Load();
    void Grid_Init();
    void GetMemberType();
    bool CompleteRow(int row) const;
    bool isSelected(int row) const;

    QTabWidget* tabTransmittal = nullptr;
    QComboBox* cmbMedType = nullptr;
    QComboBox* cmbMedType2 = nullptr;
    QComboBox* cmbMedType3 = nullptr;
    QDateEdit* dtpDate1 = nullptr;
    QDateEdit* dtpDate5 = nullptr;
    QDateEdit* dtpDate2 = nullptr;
    QDateEdit* dtpDate4 = nullptr;
    QDateEdit* dtpDate3 = nullptr;
    QDateTimeEdit* dtpReceived = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdSearch2 = nullptr;
    QPushButton* cmdSearch3 = nullptr;
    QTableWidget* grdTransmit = nullptr;
    QTableWidget* grdUntransmit = nullptr;
    QTableWidget* grdPHICReceived = nullptr;
    QLineEdit* txtSearch = nullptr;
    QLineEdit* txtSearch2 = nullptr;
    QLineEdit* txtSearch3 = nullptr;
    QCheckBox* chkSelectAll = nullptr;
    QCheckBox* chkShow = nullptr;
    QPushButton* cmdSave = nullptr;

  public slots:
    void cmdSearch_Click();
    void cmdSearch2_Click();
    void cmdSearch3_Click();
    void grdPHICReceived_Click(int row);
    void chkSelectAll_Click();
    void chkShow_Click();
    void cmdSave_Click();

  private:
    void setSelected(int row, bool selected);
    void showRows();
    void fillReceived(const QString& memberTypeCode);

    QString viewType_;
    // Whether each listed claim was refiled when the list was read: the received date picked is
    // for that filing, and is refused rather than stored for another one.
    QHash<QString, ShownReceipt> shown_;  // each listed claim's filing and receipt as read with the list
};

}  // namespace transmittal
