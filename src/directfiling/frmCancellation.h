#pragma once

#include <QDialog>

#include "directfiling/cancellation_store.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace directfiling {

class RecordsetTableModel;

// "CANCELLATION OF DODARUZUDE": the Form 1 records on file; a double click marks one for
// cancelling (OK with the reason cancels it) or takes its cancellation back.
class frmCancellation : public QDialog {
    Q_OBJECT

  public:
    explicit frmCancellation(QWidget* parent = nullptr);
    ~frmCancellation() override;

    static int showFor(QWidget* parent = nullptr);

    // List columns (the result's): member number, admission number, patient, member, submitted
    // date, reason, cancelled flag.
    enum Column {
        MemberNumber = 0,
        AdmNum = 1,
        PatientName = 2,
        MemberName = 3,
        SubmittedDate = 4,
        Remarks = 5,
        Cancelled = 6
    };

    QComboBox* cmbSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QToolButton* cmdSearch = nullptr;
    QTableView* grdCancel = nullptr;
    QFrame* pc1 = nullptr;
    QLineEdit* txtRemarks = nullptr;
    QPushButton* cmdOK = nullptr;
    QCheckBox* ChkHideShow = nullptr;
    QPushButton* cmdClose = nullptr;
    RecordsetTableModel* list = nullptr;

  public slots:
    void Form_Load();
    void LoadGridInfo();
    // A double click (or Space) on a row.
    void grdCancel_DblClick(int row);
    void cmdOK_Click();
    void cancelMarking();
    void ChkHideShow_Click();
    void txtSearch_Change();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildUi();
    bool isCancelled(int row) const;
    // Hides or shows the cancelled rows among these, as the box says.
    void hideCancelled(int first, int last);
    // Stores the row's cancellation; false, the list read again, when it was not stored.
    bool store(int row, bool cancelled, const cancelstore::ShownCancellation& shown);

    // The row marked by the double click, waiting for its reason; -1 for none.
    int markedRow_ = -1;
    // What the marked row showed before the clerk double-clicked it.
    cancelstore::ShownCancellation markedShown_;
    int highlightedRow_ = -1;
    bool highlight_ = false;
};

}  // namespace directfiling
