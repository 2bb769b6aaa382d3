#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "FollowupRules.h"
#include "platform/db/Value.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;

namespace payments::followup {

namespace store {
class DeniedListing;
}

// "Batch Update Claims for Denial": lists the old unpaid or underpaid claims, and tags the ticked
// ones denied in one pass, their balance to be converted as self-pay.
class frmBatchUpdateDeniedClaims : public QDialog {
    Q_OBJECT
  public:
    explicit frmBatchUpdateDeniedClaims(QWidget* parent = nullptr);
    ~frmBatchUpdateDeniedClaims() override;
    static frmBatchUpdateDeniedClaims& instance();

    // The kind listed: "1" unpaid, "2" underpaid with a split, "0" underpaid without; empty
    // before the first search of an opening.
    QString strtype() const { return strtype_; }

    // The grid's mark column: "1" ticked, "0" not.
    static constexpr int kMarkColumn = 13;
    static constexpr int kIdNumColumn = 4;
    // A long listing shows its first rows and the totals of every claim at once; the rest are read
    // and put in the grid a piece at a time while the program waits for the clerk, or at once by
    // fillRest() before anything reads them. The listing is closed once its last row is in, when a
    // new one starts and when the window closes, so its read never keeps others from writing.
    static constexpr int kFirstRows = 100;
    static constexpr int kPiece = 1000;
    // Whether rows listed are still to be read into the grid.
    bool filling() const { return listing_ != nullptr; }
    // Reads the rest of the listing into the grid. False when the database failed meanwhile: the
    // clerk has been told, and the grid holds the rows read before the failure.
    bool fillRest();

    QGroupBox* fraMain = nullptr;
    QRadioButton* optUnderpaid = nullptr;
    QRadioButton* optUnpaid = nullptr;
    QComboBox* cmbKind = nullptr;
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdBatchUpdate = nullptr;
    QPushButton* cmdExit = nullptr;
    QCheckBox* chkSelectAll = nullptr;
    QTableWidget* grdClaims = nullptr;
    QGroupBox* fraTotals = nullptr;
    QLabel* lblTotalClaim = nullptr;
    QLabel* lblTotalPayments = nullptr;
    QLabel* lblTotalBalance = nullptr;
    QLabel* lblClaimsRemaining = nullptr;

  public slots:
    void cmdSearch_Click();
    void cmdBatchUpdate_Click();
    // Ticks or unticks a row, as a double click does.
    void toggleMark(int row);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void buildUi();
    void GetList();
    void LoadInfo(const DeniedTotals& totals);
    void setMark(int row, bool ticked);
    bool fillRows(int count);
    void putRows(const std::vector<std::vector<db::Value>>& rows);
    void endListing();

    QString strtype_;
    std::unique_ptr<store::DeniedListing> listing_;  // the last listing, until all of it is in the grid
    int filled_ = 0;                                 // the rows of it in the grid
    QTimer* idle_ = nullptr;
};

}  // namespace payments::followup
