#pragma once

#include <QDialog>
#include <QString>
#include <array>

#include "allocation_store.h"
#include "platform/db/ClaimStamp.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;

namespace computation {

// "Manual Computation": the clerk allocates the amount the insurer pays for a claim's package to
// the claim's billed items, one revenue centre at a time. Each allocated item is one work row of
// the claim; the calling computation window sums them once the window has closed.
class frmManualComputation : public QDialog {
    Q_OBJECT
  public:
    explicit frmManualComputation(QWidget* parent = nullptr);

    // Where the computation window that opens this one on its claim hands its stamp
    // (db::ClaimStampHanded): it goes on from the allocations stored here, while another clerk's
    // allocation stored since it opened is still refused at its own save.
    db::ClaimStamp*& handedStamp() { return handedStamp_; }

    // The program's one allocation window, made on first use.
    static frmManualComputation& instance();

    // The request, set by the caller before Show(); each keeps its value to the next opening.
    const QString& IdNum() const { return idNum_; }
    void setIdNum(const QString& v) { idNum_ = v; }
    const QString& PatientType() const { return patientType_; }
    void setPatientType(const QString& v) { patientType_ = v; }
    const QString& PackageID() const { return packageId_; }
    void setPackageID(const QString& v) { packageId_ = v; }
    const QString& PackageIDSecondary() const { return packageIdSecondary_; }
    void setPackageIDSecondary(const QString& v) { packageIdSecondary_ = v; }
    const QString& Package() const { return package_; }
    void setPackage(const QString& v) { package_ = v; }
    double PackageAmount() const { return packageAmount_; }
    void setPackageAmount(double v) { packageAmount_ = v; }

    // Loads the window afresh and shows it modal.
    int Show();

    QLabel* lblPackageName = nullptr;
    QLabel* lblPackageAmount = nullptr;
    QLabel* lblSenior = nullptr;
    std::array<QLabel*, 2> Label1{};  // 0 "W/ SENIOR CITIZEN DISCOUNT", 1 "LEGEND:"
    std::array<QLabel*, 2> Label2{};  // 0 "Allocatable Amount:", 1 "W/O SENIOR CITIZEN DISCOUNT"
    QLabel* lblAllocatableAmount = nullptr;
    QTableWidget* grdRevenueCenters = nullptr;
    QTableWidget* grdManualAllocation = nullptr;
    QLabel* ImgSenior = nullptr;
    QLabel* imgEmpty = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblTotalAmount = nullptr;
    QLabel* lblAlert = nullptr;
    QPushButton* cmdRecompute = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdAutoAllocate = nullptr;
    QPushButton* cmdExit = nullptr;
    QLineEdit* txtPHICAmount = nullptr;
    QTimer* tmrSave = nullptr;

  public slots:
    // Loads the claim; false, saying why, for a claim another clerk removed: the window is not shown.
    bool Form_Load();
    void grdRevenueCenters_Click();
    void grdManualAllocation_EnterCell();
    void grdManualAllocation_DblClick();
    void txtPHICAmount_Change();
    void cmdAutoAllocate_Click();
    void cmdSave_Click();
    void cmdRecompute_Click();
    void cmdExit_Click();
    void tmrSave_Timer();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildUi();
    void InitGrids();
    void CheckPackageChange();
    void LoadAllocatableAmount();
    void LoadRevenueItems(const QString& revenueId);
    double GetGridAllocatedTotal() const;
    bool SaveCurrentItem();
    void ShowAmountEditor();
    void hideEditor();
    void refreshTotal();
    void commitEditor();
    void moveEditorRow(int step);
    void leaveCell(int row, int column);
    void setMark(int row, bool senior);
    QString revenueId() const;
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& value);
    allocation::ItemKey keyOf(int row) const;
    // What the window read stored for a row's item when it listed it, kept on its amount cell; a
    // save writes an item only where the clerk changed it from that, and only over that.
    void setReadAmount(int row, double amount);
    allocation::ItemAmount itemAmount(int row) const;
    void reportFailure(const QString& what, const QString& message);

    // The claim as this window opened on it: a save does not go over another clerk's change. Its
    // own rows are checked each against what the window read of it, so that two clerks allocating
    // different items both go through.
    db::ClaimStamp loadedStamp_;
    // The claim's allocations as this window showed them: as it opened, with what its own saves
    // stored over them. Recompute deletes them only while they are still these.
    QByteArray shownAllocation_;
    // Stores `rows` under the window's stamp; the shown allocations follow where they held.
    bool storeShown(const std::vector<allocation::ItemAmount>& rows);
    db::ClaimStamp* handedStamp_ = nullptr;
    QString idNum_;
    QString patientType_;
    QString packageId_;
    QString packageIdSecondary_;
    QString package_;
    double packageAmount_ = 0;
    bool loading_ = false;
};

}  // namespace computation
