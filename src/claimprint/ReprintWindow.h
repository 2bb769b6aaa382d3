#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace claimprint {

// The choices of the batch reprints of Parts III and IV, apart from any window.
namespace reprint {
// "2" (admission number) for a numeric search text, else "1" (last name).
bool searchesByNumber(const QString& text);
// The report a claim's Parts III and IV print with: code and report type (0: none set).
struct ReportChoice {
    int code = 2;
    int type = 0;
};
ReportChoice reportFor(const QString& IdNum);
}  // namespace reprint

// The two batch-reprint windows of Parts III and IV: find claims by last name or admission
// number, tick any number of them and print their Parts III and IV one after the other.
class ReprintWindow : public QDialog {
    Q_OBJECT
  public:
    QLabel* lblSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* cmdSearch = nullptr;
    QTableWidget* grdPrint = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    // The status of a row: "1" printed before, "2" selected, anything else unselected.
    QString rowStatus(int row) const;

  public slots:
    void cmdSearch_Click();
    void txtSearch_Change();
    void grdPrint_Click(int row);
    void cmdPrint_Click();

  protected:
    ReprintWindow(const QString& objectName, const QString& caption, bool filed, QWidget* parent);

  private:
    void buildUi(const QString& caption);
    void layOutGrid();
    void drawMarkers();
    void setRow(int row, const QString& status, bool windowBackground);

    bool filed_;
    int lastCount_ = 0;
};

class frmContinuousPrint : public ReprintWindow {
    Q_OBJECT
  public:
    explicit frmContinuousPrint(QWidget* parent = nullptr);
    static frmContinuousPrint& instance();
    // Whether the current row's claim was reprinted before.
    bool CheckAlreadyPrinted() const;
};

class frmFiledClaimsPrint : public ReprintWindow {
    Q_OBJECT
  public:
    explicit frmFiledClaimsPrint(QWidget* parent = nullptr);
    static frmFiledClaimsPrint& instance();
};

}  // namespace claimprint
