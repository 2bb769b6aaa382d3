#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace reference {

// The classification log, one tab per department, searched by the employee who made the
// changes or by their day. Reads only.
class frmBuildFileLogs : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kTabs = 11;
    explicit frmBuildFileLogs(QWidget* parent = nullptr);
    static frmBuildFileLogs& instance();

    int Show();
    void Form_Load();

    QTabWidget* sstabBF = nullptr;
    std::array<QGroupBox*, kTabs> fraDate{};
    std::array<QCheckBox*, kTabs> chkDate{};
    std::array<QDateEdit*, kTabs> dtpDate{};
    std::array<QPushButton*, kTabs> cmdDate{};
    std::array<QGroupBox*, kTabs> fraSearch{};
    std::array<QCheckBox*, kTabs> chkEmp{};
    std::array<QLineEdit*, kTabs> txtSearch{};
    std::array<QPushButton*, kTabs> cmdSearch{};
    std::array<QTableWidget*, kTabs> flexMSHList{};

  public slots:
    void LoadLogs(int tab);
    void Grid_Init(int tab);
    void chkDate_Click(int tab);
    void chkEmp_Click(int tab);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildUi();
};

}  // namespace reference
