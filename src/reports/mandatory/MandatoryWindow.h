#pragma once

#include <QDialog>
#include <QHash>

#include "mandatory_store.h"

class QCheckBox;
class QDateTimeEdit;
class QHBoxLayout;
class QKeyEvent;
class QScrollArea;
class QPushButton;
class QVBoxLayout;

namespace ui {
class EntryGrid;
}

namespace reports {

// What the two mandatory report windows share: the period with its check, the format box, the
// two print buttons and the section grids, each in its frame and showing all its rows.
class MandatoryWindow : public QDialog {
    Q_OBJECT
  public:
    QDateTimeEdit* dpStart = nullptr;
    QDateTimeEdit* dpEndDate = nullptr;
    QPushButton* cmdSearch = nullptr;
    QCheckBox* chkNewFormat = nullptr;
    QPushButton* cmdFront = nullptr;
    QPushButton* cmdBack = nullptr;
    // A section's grid by name ("geConfinement").
    ui::EntryGrid* grid(const QString& name) const { return grids_.value(name); }

    // The period check when a picker is about to lose the focus: false, after telling the clerk,
    // when the start is later than the end.
    bool periodValid();

  public slots:
    virtual void cmdFront_Click() = 0;
    virtual void cmdBack_Click() = 0;

  protected:
    MandatoryWindow(const QString& name, const QString& caption, bool withSearch, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc ends a cell's edit only: the window holds the clerk's corrections until a print saves
    // them, and closes by its close box.
    void keyPressEvent(QKeyEvent* event) override;

    // Adds a section's frame and grid under the last one of a column (0 left, 1 right).
    ui::EntryGrid* addSection(const char* grid, const char* frame, const char* caption, int column);
    // Sizes the window to its sections, within a 1366x768 screen; once the grids are set up.
    void fitToScreen();
    // Sizes a grid to show every row it has, none to scroll to.
    static void showAllRows(ui::EntryGrid& g);
    // Starts both pickers at the workstation's clock.
    void startToday();
    QString periodStart() const;
    QString periodEnd() const;
    // Whether the grids show the period the pickers hold; else says so: a print would save one
    // period's figures over another period's record.
    bool showsChosenPeriod();

    // What the window read of the saved record of the period it loaded last; a print's save is
    // judged against it.
    mandatory_store::ShownRecord shown_;

    QVBoxLayout* layout_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QHBoxLayout* sections_ = nullptr;
    QVBoxLayout* columns_[2] = {nullptr, nullptr};
    bool fitted_ = false;
    QHash<QString, ui::EntryGrid*> grids_;
};

// The grids' designed width (twips), the base of their column widths.
inline constexpr int kMandatoryGridWidth = 7400;

}  // namespace reports
