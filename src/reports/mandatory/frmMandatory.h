#pragma once

#include <QDialog>
#include <QHash>

#include "mandatory_store.h"

class QCheckBox;
class QDateTimeEdit;
class QPushButton;

namespace ui {
class EntryGrid;
}

namespace reports {

// "MANDATORY REPORT": the hospital's mandatory monthly report of a period, in eight sections of
// counts of the insurer's members (NHIP) and of the others (NONNHIP). The sections load from the
// hospital's data or from the period's saved record; each print saves the grids as the period's
// record first, then asks for the front or the back part.
class frmMandatory : public QDialog {
    Q_OBJECT
  public:
    explicit frmMandatory(QWidget* parent = nullptr);

    // Opens a new window on today's period, modal.
    static void Show();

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

    // The loads; each reads everything first and changes no grid when a read fails (the failure
    // is told). They answer whether the grids were loaded.
    bool LoadMandatoryData();
    bool LoadMandatoryData_Exists();
    // Saves the grids as the period's record, whole or not at all; false (told) on a failure.
    bool SaveStatisticsReport();

  public slots:
    void Form_Load();
    void cmdSearch_Click();
    void cmdFront_Click();
    void cmdBack_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildUi();
    void setUpGrids();
    QString periodStart() const;
    QString periodEnd() const;
    // Writes figure rows into a section's numbered rows (never past them) and empties the
    // numbered rows after the last one written.
    void fillSection(const QString& name, const std::vector<mandatory_store::FigureRow>& rows,
                     bool descriptions, bool restoreApostrophes, bool zeroBlank);
    void applySaved(const std::vector<mandatory_store::SavedRow>& rows, const QStringList& letters,
                    bool restoreApostrophes);
    void emptySections(const QStringList& letters);

    QHash<QString, ui::EntryGrid*> grids_;
};

}  // namespace reports
