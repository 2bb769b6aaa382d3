#pragma once

#include <QDialog>
#include <array>

#include "platform/db/ClaimStamp.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace reference {

// Gives each doctor of a claim an order number from 1 to 12, stored as the doctor's type (the
// slot the claim forms print the doctor in). The caller sets IdNum and calls Show(); nothing is
// stored before "UPDATE", which asks for a supervisor's pass when the hospital says so.
class frmDoctorType : public QDialog {
    Q_OBJECT
  public:
    // Where the window that opens this one on a claim hands its stamp (db::ClaimStampHanded).
    db::ClaimStamp*& handedStamp() { return handedStamp_; }
    explicit frmDoctorType(QWidget* parent = nullptr);
    static frmDoctorType& instance();

    const QString& IdNum() const { return idNum_; }
    void setIdNum(const QString& value) { idNum_ = value; }
    int Show();
    void Form_Load();

    QLineEdit* txtPatientName = nullptr;
    QLineEdit* txtIDNum = nullptr;
    QLineEdit* txtAdmDate = nullptr;
    QLineEdit* txtDcrDate = nullptr;
    QTableWidget* grdOrder = nullptr;
    QLineEdit* txtEntry = nullptr;
    QPushButton* cmdUpdate = nullptr;

  public slots:
    void cmdUpdate_Click();
    // Lays the editor over the current cell when its column may be edited.
    void grdOrder_EnterCell();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildUi();
    void moveTo(int row, int column);
    // The claim's header and doctors, as the window shows them.
    void loadClaim();

    QString idNum_;
    db::ClaimStamp loadedStamp_;
    db::ClaimStamp* handedStamp_ = nullptr;
    std::array<bool, 11> blnColLocked{};
};

}  // namespace reference
