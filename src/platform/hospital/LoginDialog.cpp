/*
 * Asks for an employee code and password and lets the session judge them, closing as accepted only
 * when logIn() agrees. Each other outcome of OK shows its own message and leaves the window open
 * for another try. The session is held by reference, so it must outlive the dialog.
 */
#include "LoginDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "UserSession.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

namespace hospital {

LoginDialog::LoginDialog(UserSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    buildUi();
}

void LoginDialog::buildUi() {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Log In"));

    auto* heading =
        new QLabel(QStringLiteral("<b>Medicare</b><br>Sign in with your employee code and password."), this);

    txtEmployeeCode = new QLineEdit(this);
    txtEmployeeCode->setObjectName(QStringLiteral("txtEmployeeCode"));
    txtEmployeeCode->setMaxLength(20);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMaxLength(50);

    auto* form = new QFormLayout;
    // The ampersand gives the field an Alt shortcut, because addRow() makes the field the label's
    // buddy.
    form->addRow(QStringLiteral("&Employee code:"), txtEmployeeCode);
    form->addRow(QStringLiteral("&Password:"), txtPassword);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK also answers Enter pressed in either field.
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    // OK goes to the check rather than straight to accept(), which only a successful log-in may
    // reach.
    connect(cmdOK, &QPushButton::clicked, this, &LoginDialog::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(txtEmployeeCode, txtPassword);
    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    txtEmployeeCode->setFocus();
}

void LoginDialog::cmdOK_Click() {
    // Trimming serves this test only; the session gets the code as typed. An empty password is not
    // stopped here but left to logIn().
    if (txtEmployeeCode->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Please type your employee code."), ui::Buttons::Ok,
                   QStringLiteral("Log In"), ui::Icon::Exclamation);
        txtEmployeeCode->setFocus();
        return;
    }
    bool accepted = false;
    try {
        accepted = session_.logIn(txtEmployeeCode->text(), txtPassword->text());
        // Asked only after a refusal: with no users at all, every try would fail, and advice to
        // try again would mislead.
        if (!accepted && !session_.hasUsers()) {
            ui::msgBox(
                QStringLiteral("No one can sign in to this hospital: its password file \"%1\" holds no "
                               "users%2. The hospital was probably not made completely; make it again "
                               "or add its users.")
                    .arg(session_.passwordFile(),
                         session_.PasswordDeptCode().isEmpty()
                             ? QString()
                             : QStringLiteral(" of department %1").arg(session_.PasswordDeptCode())),
                ui::Buttons::Ok, QStringLiteral("Log In"), ui::Icon::Critical);
            return;
        }
    } catch (const db::DbError& e) {
        // A database error is told apart from a wrong password, and both fields keep their text so
        // that OK can be pressed again.
        ui::msgBox({QStringLiteral("ERROR"), e.describe(), ui::Icon::Critical, ui::Buttons::Ok, e.details()});
        return;
    }
    if (accepted) {
        accept();
        return;
    }
    // Which of the two was wrong is not said, so that codes cannot be guessed one at a time.
    ui::msgBox(QStringLiteral("The employee code or password is not correct. Please try again."),
               ui::Buttons::Ok, QStringLiteral("Log In"), ui::Icon::Exclamation);
    // Only the password is cleared; the code stays, ready for a retry.
    txtPassword->clear();
    txtPassword->setFocus();
}

}  // namespace hospital
