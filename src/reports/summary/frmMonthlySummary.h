#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace reports {

// The month's summary of activities: the patients carried over, admitted, discharged (members of
// the insurer's programme and others) and remaining, gathered for a month, corrected by the
// clerk and printed with the director's name.
class frmMonthlySummary : public QDialog {
    Q_OBJECT
  public:
    explicit frmMonthlySummary(QWidget* parent = nullptr);

    // Opens a new window, modal.
    static void Show();

    QDateEdit* dtDate = nullptr;
    QLineEdit* txtPrevMo = nullptr;
    QLineEdit* txtAdmitted = nullptr;
    QLineEdit* txtNHIP = nullptr;
    QLineEdit* txtDischaged = nullptr;
    QLineEdit* txtTotalDischaged = nullptr;
    QLineEdit* txtRemaining = nullptr;
    QLineEdit* txtDirector = nullptr;
    QLabel* Label8 = nullptr;
    QProgressBar* progBar1 = nullptr;
    QPushButton* cmdGenerate = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;

    // Fills the figures for a date ("MM/dd/yyyy"); true when the members' discharges came back.
    bool GenerateData(const QString& date);
    void ClearText();

  public slots:
    void Form_Load();
    void cmdGenerate_Click();
    void cmdPrint_Click();
    // Enter in the previous month's box: the remaining patients again.
    void txtPrevMo_Enter();

  protected:
    // The window has no key of its own: Esc does nothing, so the figures Generate filled and
    // those the clerk typed stay; Exit and the close box close it.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void buildUi();
    QDate shownDate_;  // the date the figures were cleared for last
};

}  // namespace reports
