#pragma once

#include <QDialog>
#include <QStringList>
#include <array>

#include "platform/db/ClaimStamp.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace ui {
class EntryGrid;
}

namespace payments::followup {

// The dates on which each doctor of a claim served the patient as an out-patient, one tab a
// doctor, with one patient type for the whole claim. Opened from the claim entry windows.
class frmDoctorServices : public QDialog {
    Q_OBJECT
  public:
    // Where the window that opens this one on a claim hands its stamp (db::ClaimStampHanded).
    db::ClaimStamp*& handedStamp() { return handedStamp_; }
    explicit frmDoctorServices(QWidget* parent = nullptr);
    static frmDoctorServices& instance();

    QString IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }
    // The calling entry window's doctors grid: the doctor's code in column 1 from row 1.
    ui::EntryGrid* GrdDoctors() const { return grdDoctors_; }
    void setGrdDoctors(ui::EntryGrid* grid) { grdDoctors_ = grid; }

    static constexpr int kTabs = 9;

    QComboBox* cmbPatientType = nullptr;
    QLabel* pic1 = nullptr;
    QTabWidget* SSTab = nullptr;
    std::array<QTableWidget*, kTabs> grdDoctor{};
    std::array<QGroupBox*, kTabs> fraDrName{};
    std::array<QLabel*, kTabs> lblDrName{};
    std::array<QLineEdit*, kTabs> txtDate{};
    std::array<QPushButton*, kTabs> cmdDelete{};
    QLabel* lblLeftOut = nullptr;
    QPushButton* cmdSave = nullptr;

    // The doctor code each tab shows; empty for a tab without a doctor.
    QString tabDoctor(int tab) const { return tabCodes_.value(tab); }

  public slots:
    void cmdDelete_Click(int tab);
    void cmdSave_Click();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildUi();
    void GridInit(int tab);
    void CheckGrdDoctor();
    void LoadPatientType();
    void LoadDataGrid();
    void enterCell(int tab);
    void setDateRow(int tab, int row, const QString& text);
    void moveRow(int tab, int step);
    void dateEnter(int tab);
    bool removeRow(int tab, int row);

    QString idNum_;
    // The claim as this window loaded it: a save does not write over another clerk's change.
    db::ClaimStamp loadedStamp_;
    db::ClaimStamp* handedStamp_ = nullptr;
    ui::EntryGrid* grdDoctors_ = nullptr;
    QStringList tabCodes_;
};

}  // namespace payments::followup
