#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <vector>

#include "PatientHeader.h"
#include "over_medication_store.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Recordset.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace adjustments {

// "Update Over Medication": the clerk caps, item by item, the quantity and amount of a claim's
// billed items that the insurer is asked to pay, in one user's slashing copy, by category.
// frmOverMedication, the earlier design, edits the claim's copy of one department instead; it
// shares this window's grid and editor.
class frmOverMedicationNew : public QDialog, public PatientLabels {
    Q_OBJECT
  public:
    explicit frmOverMedicationNew(QWidget* parent = nullptr);

    // The program's one window, made on first use.
    static frmOverMedicationNew& instance();

    // The request, set before Show(); each keeps its text to the next opening.
    const QString& IdNum() const { return idNum_; }
    void setIdNum(const QString& v) { idNum_ = v; }
    const QString& UserID() const { return userId_; }
    void setUserID(const QString& v) { userId_ = v; }

    // Loads the window afresh and shows it modal.
    int Show();
    // Whether an Update of this showing stored allowances: what the slashing window that opened
    // it then works out again from them.
    bool Stored() const { return stored_; }

    void LoadInfo();
    void Load_Grid();
    void Grid_Init();
    void ComputeAllowedAmount(int row);

    std::array<QRadioButton*, 5> optSearch{};  // All, Room and Board, Drugs, Xray/Lab/Others, OR
    QFrame* fraMed = nullptr;
    QTableWidget* grdMedication = nullptr;
    QLineEdit* txtEntry = nullptr;
    QPushButton* cmdSave = nullptr;    // "&Update": saves the changed rows and stays open
    QPushButton* cmdUpdate = nullptr;  // "Update/&Exit"
    QPushButton* cmdCancel = nullptr;

  public slots:
    void Form_Load();
    void optSearch_Click();
    void grdMedication_EnterCell();
    void grdMedication_DblClick();
    void cmdSave_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();

  protected:
    // The earlier design: the claim's copy of one department, an HMO mark per item.
    struct Design {
        bool byDepartment = false;
        QString caption;
        QString remarks;  // of the supervisor validation
    };
    frmOverMedicationNew(const Design& design, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

    QString department_;
    const Design design_;

  private:
    void buildUi();
    void resetGrid();
    void bind(const db::Recordset& rows);
    void HideOtherDepartmentRows();
    void commitEntry();
    void moveBy(int rowStep, int columnStep);
    void MoveToNextCell();
    bool editable(int row, int column) const;
    // Why the row's allowed amount cannot be kept; empty when it lies within the bill.
    QString outsideBill(int row) const;
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& value);
    // Writes the rows the clerk changed from what was loaded: an untouched save stores nothing,
    // and a row another clerk changed meanwhile is not written back. False when refused or failed.
    bool saveRows();

    int columnCount() const;
    int keyColumn() const;
    // The claim as this window opened on it: a save does not go over another clerk's change. Its
    // rows are the clerk's own work rows, outside the stamp, so the stamp holds after them.
    db::ClaimStamp loadedStamp_;
    // The user whose posted slashing the claim stood on as the window opened (none where nobody
    // had posted): a post by another user since then stops the clerk's allowances, in words that
    // say so, whether or not the post changed the claim's stamp.
    QString posterAtOpening_;
    bool stored_ = false;
    QString idNum_;
    QString userId_;
    std::vector<bool> ColLocked;
    struct Loaded {
        double quantity = 0;
        double amount = 0;
        QString hmo;
        // The earlier design writes every user's copy of the line: each as loaded.
        std::vector<overmedication::CopyAllowance> copies;
    };
    std::vector<Loaded> loaded_;
};

}  // namespace adjustments
