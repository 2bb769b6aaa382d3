#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rights {

// The supervisor's sign-in before a guarded action. The caller sets Remarks to the action's
// text and calls Show(); afterwards the program's isUserVerified tells whether a supervisor of
// the billing department or IT (right codes "A" and "S") signed in and the action was logged
// under the supervisor's code. One attempt per showing; any other ending leaves it false.
class frmTransaction_UserValidation : public QDialog {
    Q_OBJECT
  public:
    explicit frmTransaction_UserValidation(QWidget* parent = nullptr);
    static frmTransaction_UserValidation& instance();

    const QString& Remarks() const { return remarks_; }
    void setRemarks(const QString& value) { remarks_ = value; }
    int Show();
    void Form_Load();

    std::array<QLabel*, 4> lblHeading{};
    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtAccessCode = nullptr;
    QPushButton* cmdOK = nullptr;

  public slots:
    void cmdOK_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildUi();
    bool ValidateUser(const QString& userCode, const QString& accessCode);

    QString remarks_;
};

}  // namespace rights
