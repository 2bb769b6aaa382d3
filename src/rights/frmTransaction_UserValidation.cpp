/*
 * Asks for a user code and password and reports the outcome through the program-wide
 * isUserVerified flag. setRemarks() has to come before Show(), because the remark is written to
 * the log at the moment the check succeeds. Show() empties the boxes and drops the flag, then runs
 * the window modally; keys typed in either box pass through eventFilter, which can start
 * cmdOK_Click. That method checks, logs, raises the flag and closes, in this order, and each of
 * its paths ends the window.
 */
#include "frmTransaction_UserValidation.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "CredentialKeys.h"
#include "password_store.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"

namespace rights {

namespace {
// The window is cut to this height (2505 twips): the OK button below it is never seen, Enter in
// the password box does its work.
constexpr int kHeight = 167;
}  // namespace

frmTransaction_UserValidation::frmTransaction_UserValidation(QWidget* parent) : QDialog(parent) { buildUi(); }

frmTransaction_UserValidation& frmTransaction_UserValidation::instance() {
    return shared::app().state.instances.get<frmTransaction_UserValidation>();
}

void frmTransaction_UserValidation::buildUi() {
    setObjectName(QStringLiteral("frmTransaction_UserValidation"));
    setWindowTitle(QString());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The order matters: the index is also the position in lblHeading, where 0 and 1 become the
    // title and prompt, and 2 and 3 the captions beside the two boxes.
    const char* const texts[] = {"Access Code Entry", "Please sign in to validate user...", "User Code / ID",
                                 "User Password"};
    for (int i = 0; i < 4; ++i) {
        lblHeading[i] = new QLabel(QString::fromLatin1(texts[i]), this);
        lblHeading[i]->setObjectName(QStringLiteral("lblHeading_%1").arg(i));
    }
    QFont big = lblHeading[0]->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    lblHeading[0]->setFont(big);

    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtAccessCode = new QLineEdit(this);
    txtAccessCode->setObjectName(QStringLiteral("txtAccessCode"));
    txtAccessCode->setEchoMode(QLineEdit::Password);
    txtAccessCode->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdOK->hide();

    auto* form = new QGridLayout;
    form->addWidget(lblHeading[2], 0, 0);
    form->addWidget(txtUserID, 0, 1);
    form->addWidget(lblHeading[3], 1, 0);
    form->addWidget(txtAccessCode, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading[0]);
    layout->addWidget(lblHeading[1]);
    layout->addSpacing(6);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addWidget(cmdOK);
    setFixedSize(340, kHeight);

    // Key preview: the window sees the boxes' keys first.
    txtUserID->installEventFilter(this);
    // The filter alone gives eventFilter the keys of the boxes; without it the apostrophe rule and
    // the handling of Enter would not run.
    txtAccessCode->installEventFilter(this);
    setTabOrder(txtUserID, txtAccessCode);
    connect(cmdOK, &QPushButton::clicked, this, &frmTransaction_UserValidation::cmdOK_Click);
}

int frmTransaction_UserValidation::Show() {
    Form_Load();
    // Only a successful check in this showing lets the action go ahead.
    shared::app().settings.isUserVerified = false;
    return ui::showModal(*this);
}

// When the same window is shown again, the code and password of the previous sign-in would still
// be in the boxes without this.
void frmTransaction_UserValidation::Form_Load() {
    txtUserID->clear();
    txtAccessCode->clear();
    txtUserID->setFocus();
}

bool frmTransaction_UserValidation::eventFilter(QObject* watched, QEvent* event) {
    // Events other than key presses, and those of other widgets, keep the normal dialog handling.
    if (event->type() != QEvent::KeyPress || (watched != txtUserID && watched != txtAccessCode))
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Returning true swallows the key, so an apostrophe typed in either box never reaches the
    // text.
    if (key->text() == QLatin1String("'")) return true;
    // The OK step is passed as a callback, so the key handling needs no knowledge of this class.
    return takeCredentialKey(*this, watched, *key, txtUserID, txtAccessCode, [this] { cmdOK_Click(); });
}

bool frmTransaction_UserValidation::ValidateUser(const QString& userCode, const QString& accessCode) {
    return store::authorisedLogIn(userCode, accessCode, {QStringLiteral("8"), QStringLiteral("00")});
}

void frmTransaction_UserValidation::cmdOK_Click() {
    auto& settings = shared::app().settings;
    // Dropped again before the check, so that a failed check or a database error leaves it false
    // whatever it was before.
    settings.isUserVerified = false;
    // The codes are taken exactly as typed: a blank before or after is part of the code.
    const QString userCode = txtUserID->text();
    try {
        if (ValidateUser(userCode, txtAccessCode->text())) {
            // The action counts as validated only once its log row is written.
            store::logValidatedAction(userCode, remarks_);
            // Raised after logValidatedAction has returned: if that call throws a DbError, control
            // goes to the handler below with the flag still false.
            settings.isUserVerified = true;
            accept();
            return;
        }
    } catch (const db::DbError& e) {
        ui::msgBox({QStringLiteral("ERROR"),
                    QStringLiteral("The validation could not be completed, so the action will not run.\n\n%1")
                        .arg(e.describe()),
                    ui::Icon::Critical, ui::Buttons::Ok, e.details()});
        // A database error ends the showing just as a refusal does; another try needs a new
        // Show().
        reject();
        return;
    }
    // Reached only when ValidateUser returned false. The one message covers a wrong code,
    // password, department or right code alike.
    ui::msgBox(QStringLiteral("Unauthorized User on this department"), ui::Buttons::Ok,
               QStringLiteral("Message"), ui::Icon::Information);
    reject();
}

}  // namespace rights
