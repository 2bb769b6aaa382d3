#pragma once

#include <QDialog>
#include <QStringList>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace rights {

// A small "Password" window that asks for a user id and password and tells its caller whether
// they belong to an employee of its departments with the right codes "A" and "S". The caller
// calls Show() and then reads OKCharge (and VerifyID, the accepted id). Four refusals in one
// showing close it. It writes nothing.
class PasswordDialog : public QDialog {
    Q_OBJECT
  public:
    PasswordDialog(const QString& name, QStringList departments, QWidget* parent = nullptr);

    bool OKCharge() const { return okCharge_; }
    const QString& VerifyID() const { return verifyId_; }
    short GetForm() const { return getForm_; }
    void setGetForm(short value) { getForm_ = value; }

    int Show();
    void Form_Load();
    // Whether the look-up finds an authorised log-in with this id and password, as given.
    bool GetPassword(const QString& employeeId, const QString& password);

    QGroupBox* Frame1 = nullptr;
    std::array<QLabel*, 2> Label2{};
    QLineEdit* txtUserID = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdEnter = nullptr;

  public slots:
    void cmdEnter_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildUi();

    QStringList departments_;
    bool okCharge_ = false;
    QString verifyId_;
    short getForm_ = 0;
    short failures_ = 0;
};

}  // namespace rights
