#pragma once

#include "MandatoryWindow.h"
#include "mandatory_store.h"

namespace reports {

// "MANDATORY REPORT": the hospital's mandatory monthly report of a period, in eight sections of
// counts of the insurer's members (NHIP) and of the others (NONNHIP). The sections load from the
// hospital's data or from the period's saved record; each print saves the grids as the period's
// record first, then asks for the front or the back part.
class frmMandatory : public MandatoryWindow {
    Q_OBJECT
  public:
    explicit frmMandatory(QWidget* parent = nullptr);

    // Opens a new window on today's period, modal.
    static void Show();

    // The loads; each reads everything first and changes no grid when a read fails (the failure
    // is told). They answer whether the grids were loaded.
    bool LoadMandatoryData();
    bool LoadMandatoryData_Exists();
    // Saves the grids as the period's record, whole or not at all; false (told) on a failure.
    bool SaveStatisticsReport();

  public slots:
    void Form_Load();
    void cmdSearch_Click();
    void cmdFront_Click() override;
    void cmdBack_Click() override;

  private:
    void setUpGrids();
    // Writes figure rows into a section's numbered rows (never past them) and empties the
    // numbered rows after the last one written.
    void fillSection(const QString& name, const std::vector<mandatory_store::FigureRow>& rows,
                     bool descriptions, bool restoreApostrophes, bool zeroBlank);
    void applySaved(const std::vector<mandatory_store::SavedRow>& rows, const QStringList& letters,
                    bool restoreApostrophes);
    void emptySections(const QStringList& letters);
};

}  // namespace reports
