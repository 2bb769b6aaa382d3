#pragma once

#include <QDialog>
#include <QPixmap>
#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace rights {

// "User Rights": a supervisor picks an employee of the billing department or IT, ticks the menu
// rights the employee holds on six tabs, and saves them all; the signed-in employee's own rights
// are then reloaded at once. Each opening is a fresh window (Show()); Save and Close end it.
class frmUserSetting : public QDialog {
    Q_OBJECT
  public:
    explicit frmUserSetting(QWidget* parent = nullptr);

    int Show();
    void Form_Load();

    // Lays out the employee list before it is filled, and fills it.
    void Grid_Init();
    void LoadEmployees();
    // Reads the six groups of rights of the picked employee into their grids.
    void LoadMenus();
    void grdMenu_Init();
    void grdFile_Init();
    void grdReports_Init();
    void grdOptions_Init();
    void grdLogbooks_Init();
    void grdSpecialButtons_Init();
    // Shows every right's tick from its hidden "1" or "0".
    void LoadGridImage();

    const QString& SelectedEmployeeID() const { return selectedEmployeeId_; }
    const std::array<bool, 6>& SelectAllState() const { return selectAllState_; }
    // The six rights grids, in the order of their tabs.
    const std::array<QTableWidget*, 6>& rightsGrids() const { return grids_; }

    QTabWidget* sstUserSetting = nullptr;
    QLineEdit* txtSearch = nullptr;
    QTableWidget* grdUsers = nullptr;
    QLabel* lblName = nullptr;
    QTabWidget* tabMenu = nullptr;
    QTableWidget* grdMenu = nullptr;
    QTableWidget* gridFile = nullptr;
    QTableWidget* grdReports = nullptr;
    QTableWidget* grdOptions = nullptr;
    QTableWidget* grdLogbooks = nullptr;
    QTableWidget* grdSpecialButtons = nullptr;
    QCheckBox* chkSelect = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdSave = nullptr;
    QPixmap imgCheck;
    QPixmap imgUncheck;

  public slots:
    // Picks the current employee of the list (double-click or Enter).
    void grdUsers_DblClick();
    void txtSearch_Change();
    // A click on a rights grid: turns the right over when the click is in the tick column.
    void rightsGrid_Click(int grid, int row, int column);
    void chkSelect_Click();
    void tabMenu_Click();
    void cmdSave_Click();
    void cmdClose_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildUi();
    void layoutRightsGrid(QTableWidget* grid, const QString& headerFormat, int descriptionWidth);
    void setTick(QTableWidget* grid, int row, bool held);
    void clearRightsGrids();
    int twips(int value) const;

    std::array<QTableWidget*, 6> grids_{};
    QString selectedEmployeeId_;
    // Each rights grid's rights as the pick showed them.
    std::array<std::vector<bool>, 6> shownRights_{};
    std::array<bool, 6> selectAllState_{};
};

}  // namespace rights
