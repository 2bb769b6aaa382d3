#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace hospital {

class UserSession;

// The hospital system's log-in: employee code and password, tried again until right or cancelled.
class LoginDialog : public QDialog {
    Q_OBJECT
  public:
    explicit LoginDialog(UserSession& session, QWidget* parent = nullptr);

    QLineEdit* txtEmployeeCode = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

  public slots:
    void cmdOK_Click();

  private:
    void buildUi();
    UserSession& session_;
};

}  // namespace hospital
