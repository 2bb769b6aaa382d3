#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <vector>

#include "PatientHeader.h"
#include "frmPHICAmountRules.h"
#include "platform/db/ClaimStamp.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

namespace adjustments {

// "Distribution of PHIC Amount": the clerk spreads the insurer's share of a computed claim, by
// category, over the claim's compensable items, may overwrite any item's amount, and saves them
// with the insurer's statement of account rebuilt from them. frmPHICAmount, the earlier design,
// shares this window's grid, pools and editor.
class frmPHICAmountNew : public QDialog, public PatientLabels {
    Q_OBJECT
  public:
    explicit frmPHICAmountNew(QWidget* parent = nullptr);

    // The program's one window, made on first use.
    static frmPHICAmountNew& instance();

    // The claim, set before Show(); it keeps its text to the next opening.
    const QString& IdNum() const { return idNum_; }
    void setIdNum(const QString& v) { idNum_ = v; }

    // Loads the window afresh and shows it modal.
    int Show();

    // Where the computation window that opens this one on its claim hands its stamp
    // (db::ClaimStampHanded): the amounts are stored only over the claim as that window stored it,
    // and it goes on from them.
    db::ClaimStamp*& handedStamp() { return handedStamp_; }

    void LoadInfo();
    void LoadGrid();
    void Grid_Init();
    void LoadMedActual();
    void GetTotalPHIC();
    void ComputeAmount(int row);

    std::array<QRadioButton*, 4> OptSearch{};  // All, Drugs, X-ray, Lab. & Others, OR
    QComboBox* cmbSearch = nullptr;
    QLabel* lblPhic = nullptr;
    QLabel* lblPHICAmount = nullptr;
    QLabel* lblAmount = nullptr;
    QLabel* lblAmountLeft = nullptr;
    QLabel* lblCompensable = nullptr;
    QLabel* lblTotalCompensable = nullptr;
    QFrame* fraMed = nullptr;
    QTableWidget* grdPHICAmount = nullptr;
    QLineEdit* txtEntry = nullptr;
    QPushButton* cmdDistribute = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPart34 = nullptr;
    QPushButton* cmdCancel = nullptr;

  public slots:
    void Form_Load();
    void OptSearch_Click();
    void cmdDistribute_Click();
    void cmdSave_Click();
    void cmdPart34_Click();
    void cmdCancel_Click();
    void grdPHICAmount_EnterCell();

    // Closing with amounts typed or distributed and not saved asks first (Exit, Esc, the close
    // box).
    void reject() override;

  protected:
    // The earlier design: tabs with an unused discount page, a visible filter list, no amount
    // left, and a save that closes without asking.
    explicit frmPHICAmountNew(bool earlierDesign, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QTabWidget* tabDistribution = nullptr;  // earlier design only
    QLineEdit* txtDiscount = nullptr;
    QTableWidget* grdDiscount = nullptr;

  private:
    enum class SaveResult { Saved, Stopped, Failed };
    void buildUi();
    SaveResult save();
    void filterPair(QString& category, QString& selector) const;
    void setButtons(bool distribute);
    void showCategoryLabels();
    void commitEntry();
    void keepEntry(const QString& message);
    bool saveAllowed();
    void moveBy(int rowStep, int columnStep);
    void MoveToNextCell();
    std::vector<distribution::Row> rows() const;
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& value);
    bool allEnabled() const;

    const bool earlier_;
    // The claim as this window opened on it (or as the computation window that opened it stored
    // it): a save does not go over another clerk's change.
    db::ClaimStamp loadedStamp_;
    db::ClaimStamp* handedStamp_ = nullptr;
    QString idNum_;
    distribution::Pools pools_{};
    std::array<QString, 3> categoryTexts_;
    std::vector<bool> ColLocked;
    // Each row's insurer amount as the grid loaded it from what is stored: a save writes only the
    // rows whose amount the clerk changed.
    std::vector<QString> loadedPhic_;
    bool unsaved_ = false;  // the grid holds amounts that Save has not stored
};

}  // namespace adjustments
