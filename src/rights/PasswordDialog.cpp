/*
 * Asks for an id and password and keeps the outcome for the caller to read after Show().
 * Form_Load() clears the boxes, the count of refusals and the last result before each showing. The
 * button and the Enter key in the password box both end in cmdEnter_Click(), which looks the pair
 * up through GetPassword() and then accepts, lets the user try again or closes the window.
 */
#include "PasswordDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "CredentialKeys.h"
#include "password_store.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"

namespace rights {

namespace {
// Refusals after which the window closes by itself.
constexpr short kAttempts = 4;
}  // namespace

PasswordDialog::PasswordDialog(const QString& name, QStringList departments, QWidget* parent)
    : QDialog(parent), departments_(std::move(departments)) {
    setObjectName(name);
    buildUi();
}

void PasswordDialog::buildUi() {
    setWindowTitle(QStringLiteral("Password"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label2[0] = new QLabel(QStringLiteral("ID"), Frame1);
    Label2[1] = new QLabel(QStringLiteral("Password"), Frame1);
    for (int i = 0; i < 2; ++i) Label2[i]->setObjectName(QStringLiteral("Label2_%1").arg(i));

    txtUserID = new QLineEdit(Frame1);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    QFont idFont(QStringLiteral("Tahoma"));
    idFont.setPointSizeF(11.25);
    idFont.setBold(true);
    txtUserID->setFont(idFont);
    txtPassword = new QLineEdit(Frame1);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    QFont passwordFont = txtPassword->font();
    passwordFont.setPointSizeF(12);
    txtPassword->setFont(passwordFont);
    // Each typed character shows as a bullet.
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 8226;"));

    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(Label2[0], 0, 0);
    grid->addWidget(txtUserID, 0, 1);
    grid->addWidget(Label2[1], 1, 0);
    grid->addWidget(txtPassword, 1, 1);

    cmdEnter = new QPushButton(QStringLiteral("&Enter"), this);
    cmdEnter->setObjectName(QStringLiteral("cmdEnter"));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter could then click
    // it; here the event filter decides what Enter does.
    cmdEnter->setAutoDefault(false);
    cmdEnter->setMinimumHeight(60);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Frame1, 1);
    layout->addWidget(cmdEnter);
    resize(360, 110);

    // Both boxes report their key presses to eventFilter(), which needs the two pointers to tell
    // them apart.
    txtUserID->installEventFilter(this);
    txtPassword->installEventFilter(this);
    setTabOrder(txtUserID, txtPassword);
    setTabOrder(txtPassword, cmdEnter);
    connect(cmdEnter, &QPushButton::clicked, this, &PasswordDialog::cmdEnter_Click);
}

int PasswordDialog::Show() {
    Form_Load();
    return ui::showModal(*this);
}

void PasswordDialog::Form_Load() {
    // Refusals count per showing: three wrong tries followed by Escape leave four new tries for
    // the next Show().
    failures_ = 0;
    txtUserID->clear();
    txtPassword->clear();
    // A showing starts without a pass: an earlier showing's result never carries over.
    okCharge_ = false;
    verifyId_.clear();
    txtUserID->setFocus();
}

bool PasswordDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses of the two boxes are handled here; the cast to QKeyEvent below relies on
    // the type test.
    if (event->type() != QEvent::KeyPress || (watched != txtUserID && watched != txtPassword))
        return QDialog::eventFilter(watched, event);
    return takeCredentialKey(*this, watched, *static_cast<QKeyEvent*>(event), txtUserID, txtPassword,
                             [this] { cmdEnter_Click(); });
}

bool PasswordDialog::GetPassword(const QString& employeeId, const QString& password) {
    return store::authorisedLogIn(employeeId, password, departments_);
}

void PasswordDialog::cmdEnter_Click() {
    // Spaces around the id and the password are dropped before the look-up, and VerifyID() returns
    // the trimmed id.
    const QString userId = txtUserID->text().trimmed();
    bool accepted = false;
    try {
        accepted = GetPassword(userId, txtPassword->text().trimmed());
    } catch (const db::DbError& e) {
        ui::msgBox({QStringLiteral("ERROR"),
                    QStringLiteral("The password could not be checked.\n\n%1").arg(e.describe()),
                    ui::Icon::Critical, ui::Buttons::Ok, e.details()});
        // A failed look-up is not counted as a refusal; it closes the window at once with no pass
        // given.
        reject();
        return;
    }
    if (accepted) {
        // The result is stored before accept() ends the showing, so it is in place when the caller
        // reads it.
        okCharge_ = true;
        verifyId_ = userId;
        accept();
        return;
    }
    ui::msgBox(QStringLiteral("Password not valid!"), ui::Buttons::Ok, QString(), ui::Icon::Information);
    txtPassword->setFocus();
    // The count rises before the test, so refusals 1 to 3 keep the window open and the fourth,
    // reaching kAttempts, closes it after its message.
    if (++failures_ >= kAttempts) reject();
}

}  // namespace rights
