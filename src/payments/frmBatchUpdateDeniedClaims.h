#pragma once

#include <QDialog>

#include "FollowupRules.h"
#include "platform/db/Recordset.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;

namespace payments::followup {

// "Batch Update Claims for Denial": lists the old unpaid or underpaid claims, and tags the ticked
// ones denied in one pass, their balance to be converted as self-pay.
class frmBatchUpdateDeniedClaims : public QDialog {
    Q_OBJECT
  public:
    explicit frmBatchUpdateDeniedClaims(QWidget* parent = nullptr);
    static frmBatchUpdateDeniedClaims& instance();

    // The kind listed: "1" unpaid, "2" underpaid with a split, "0" underpaid without; empty
    // before the first search of an opening.
    QString strtype() const { return strtype_; }

    // The grid's mark column: "1" ticked, "0" not.
    static constexpr int kMarkColumn = 13;
    static constexpr int kIdNumColumn = 4;
    // A long listing shows its first rows at once; the rest are put in the grid a piece at a time
    // while the program waits for the clerk, or at once by fillRest() before anything reads them.
    static constexpr int kFirstRows = 100;
    static constexpr int kPiece = 1000;
    // Whether rows listed are still to be put in the grid.
    bool filling() const { return filled_ < listed_.recordCount(); }
    void fillRest();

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

  private:
    void buildUi();
    void GetList();
    void LoadInfo(const DeniedTotals& totals);
    void setMark(int row, bool ticked);
    void fillRows(int count);

    QString strtype_;
    db::Recordset listed_;  // the claims of the last listing, until all are in the grid
    int filled_ = 0;        // the rows of it in the grid
    QTimer* idle_ = nullptr;
};

}  // namespace payments::followup
