#pragma once

#include "TransmittalWidgets.h"
#include "transmittal_store.h"

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace transmittal {

// "Transmittal Report for TB-Dots Patient": the TB-DOTS claims of a transmittal date and their
// letter. Claims added by hand are only listed until the letter is generated.
class frmTransmittalTBDots : public TransmittalEntryDialog {
    Q_OBJECT
  public:
    explicit frmTransmittalTBDots(QWidget* parent = nullptr);
    static frmTransmittalTBDots& instance();

    int Show();
    void Form_Load();
    void LoadList(const QDate& date);
    void ClearGrid();
    int SearchFromList(const QString& idNum) const;
    bool isTBDotsPatient(const QString& idNum) const;
    void AddPatientToGrid();
    bool ThereAreEntries() const;

    QLineEdit* txtAdmNum = nullptr;
    QPushButton* cmdAdd = nullptr;
    QTableWidget* flexMSHEntry = nullptr;
    QPushButton* cmdDelete = nullptr;
    QDateEdit* dpTransDate = nullptr;
    QPushButton* cmdGenerate = nullptr;
    QPushButton* cmdClose = nullptr;

  public slots:
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdGenerate_Click();

  protected:
    void entryConfirmed() override { cmdAdd_Click(); }
    void gridFocused() override { updateButtons(); }

  private:
    void updateButtons();
    void refuse(const QString& message);
    bool loading_ = false;
    // What the list showed of its claims: a delete or tag is written only over it.
    ShownTransmittals shown_;
    ShownTransmittal noted_;  // the claim being added, as noted before its checks
    // Claims typed into the grid and not yet generated: nothing of them is stored, so a delete
    // only takes their row off the list.
    QStringList typed_;
};

}  // namespace transmittal
