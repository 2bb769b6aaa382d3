#pragma once

#include <QDialog>
#include <QHash>
#include <array>

#include "classification_store.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace reference {

// The charge-item classification window: one tab per department, one row per item, one click
// per mark, each click stored at once and a change of type or category logged. The newer and
// the older window differ only in the categories and the NC column of the older one.
class BuildFilesWindow : public QDialog {
    Q_OBJECT
  public:
    BuildFilesWindow(bool older, QWidget* parent);

    // Opens on the first tab with its list loaded and Auto Search on, and shows the window.
    int Show();
    void Form_Load();

    QTabWidget* sstabBF = nullptr;
    std::array<QGroupBox*, kClassificationTabs> fraSearch{};
    std::array<QLineEdit*, kClassificationTabs> txtSearch{};
    std::array<QPushButton*, kClassificationTabs> cmdSearch{};
    std::array<QGroupBox*, kClassificationTabs> fraList{};
    std::array<QTableWidget*, kClassificationTabs> flexMSHList{};
    QCheckBox* chkAutoLoad = nullptr;

    bool older() const { return older_; }

  public slots:
    void LoadList(int tab);
    // A click in the grid of the tab in view.
    void flexMSHList_Click(int row, int column);
    void cmdSearch_Click(int tab);
    void chkAutoLoad_Click();
    void sstabBF_Click(int tab);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildUi();
    void setColumnWidths(QTableWidget& grid, int tab);
    void InsertLogs(int tab, int row, const QString& classCode, const QString& compensable);
    bool showsNC(int tab) const;

    bool older_;
    bool isEquipmentItem_ = false;
    // What this window's clicks stored of an item ("tab|code"), since its tab's list was read.
    QHash<QString, db::ShownRow> storedByClick_;
};

}  // namespace reference
