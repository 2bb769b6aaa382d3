#pragma once

#include <QDate>
#include <QDialog>
#include <array>
#include <functional>

#include "transmittal_store.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace transmittal {

struct BatchQuery;

// "Transmittal by Batch": the transmittal numbers one date holds for a kind of claims. Its first
// tab prints the letter of the checked batch; its second gives the date's claims without a number
// the checked batch's number.
class frmTransmittalByBatch : public QDialog {
    Q_OBJECT
  public:
    explicit frmTransmittalByBatch(QWidget* parent = nullptr);
    static frmTransmittalByBatch& instance();

    // ---- Request properties, set by the transmittal window.
    int MedicType = 0;
    int CaseType = 0;
    QDate TransDate;
    int PatientType = 1;
    QString BatchType = QStringLiteral("O");
    QString TransMemType;
    int Refiled = 0;
    bool DirectFile = false;
    bool OutRightDeduction = false;
    QString CaseTypeName;
    bool TrackingNumber = false;
    bool isHemo = false;
    bool isVoluntary = false;

    int Show();
    void Form_Load();
    void LoadTabs();
    // The check of a row of one of the four grids.
    bool isChecked(const QTableWidget& grid, int row) const;

    QDateEdit* dpTransDate = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cmbType = nullptr;
    QCheckBox* chkNoCR = nullptr;
    std::array<QRadioButton*, 5> OptCancer{};
    std::array<QRadioButton*, 4> optAll{};
    QGroupBox* fraZURB = nullptr;
    QCheckBox* chkHemo = nullptr;
    QCheckBox* chkVoluntary = nullptr;
    QCheckBox* chkEClaims = nullptr;
    QTabWidget* tabTransmittal = nullptr;
    QTableWidget* grdBatch = nullptr;
    QTableWidget* grdTransmittalList = nullptr;
    QTableWidget* grdBatch2 = nullptr;
    QTableWidget* grdTransmittalList2 = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdGenerate = nullptr;
    QPushButton* cmdClose = nullptr;

  public slots:
    void grdBatch_Click(int row);
    void grdBatch2_Click(int row);
    void grdTransmittalList_Click(int row);
    void grdTransmittalList2_Click(int row);
    void cmdUpdate_Click();
    void cmdGenerate_Click();
    void cmdClose_Click();

  private:
    void buildUi();
    BatchQuery query() const;
    void setCheck(QTableWidget& grid, int row, bool checked);
    void layOutBatches(QTableWidget& grid, bool firstChecked);
    void layOutClaims(QTableWidget& grid, bool checked);
    void loadBatchClaims();
    void loadUnnumbered();
    // Reads a list with the states of its claims, in one read, and keeps the states.
    db::Recordset readShown(const std::function<db::Recordset()>& read);
    // What the claim lists showed: a number or a take-out is written only over it.
    ShownTransmittals shown_;
    int checkedRow(const QTableWidget& grid) const;
    int patientTypeOption() const;
};

}  // namespace transmittal
