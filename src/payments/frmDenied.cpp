/*
 * Keeps the denial details of one claim and prints the letter that goes with them. The opener sets
 * the admission number and patient name first; showEvent() puts them in the labels, empties the
 * boxes, takes the claim stamp and loads what is stored. Both Save and Print go through save(),
 * which checks the dates, gets a supervisor's sign-off, stores the details against the stamp and
 * closes the window. Print then marks the letter and opens the report. The date boxes share one
 * mask and one event filter, and their text goes through deniedDateText() before it is checked or
 * stored.
 */
#include "frmDenied.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "PaymentBoxes.h"
#include "Signoffs.h"
#include "payment_store.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "reportviewer/frmView2.h"
#include "shared/AppContext.h"

namespace payments {

namespace {

// Only digits can be typed, and the character after the semicolon makes a space the blank. text()
// leaves blanks out, so an untouched box reads as "//".
const QString kDateMask = QStringLiteral("99/99/9999; ");

// The text of a date box with its blanks, as the clerk sees it; empty when nothing was typed.
QString deniedDateText(const QLineEdit* box) {
    // An untouched box gives "//" and becomes an empty string, while "03/15/2020" is returned
    // unchanged. A half-typed date is returned too, so that ValidDate() gets to judge it.
    const QString text = box->text();
    return text == QLatin1String("//") ? QString() : text;
}

}  // namespace

frmDenied::frmDenied(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDenied"));
    buildUi();
}

frmDenied& frmDenied::instance() { return shared::app().state.instances.get<frmDenied>(); }

void frmDenied::buildUi() {
    setWindowTitle(QStringLiteral("Denied Claims"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* info = new QGroupBox(QStringLiteral(" Patient Information"), this);
    auto* infoForm = new QFormLayout(info);
    const char* captions[] = {"Name", "Adm. #"};
    for (int i = 0; i < 2; ++i) {
        lblPatInfo[i] = new QLabel(info);
        lblPatInfo[i]->setObjectName(QStringLiteral("lblPatInfo_%1").arg(i));
        lblPatInfo[i]->setFrameShape(QFrame::StyledPanel);
        infoForm->addRow(QString::fromLatin1(captions[i]), lblPatInfo[i]);
    }
    layout->addWidget(info);

    const auto dateBox = [this](const char* name, QWidget* parent) {
        auto* box = new QLineEdit(parent);
        box->setObjectName(QString::fromLatin1(name));
        box->setInputMask(kDateMask);
        box->setMaximumWidth(110);
        // Sends the box's key presses through eventFilter(), where Enter checks the date.
        box->installEventFilter(this);
        return box;
    };
    auto* regional = new QGroupBox(QStringLiteral("Regional Office"), this);
    auto* regionalForm = new QFormLayout(regional);
    dtDenied = dateBox("dtDenied", regional);
    txtReasonForDenial = new QLineEdit(regional);
    txtReasonForDenial->setObjectName(QStringLiteral("txtReasonForDenial"));
    regionalForm->addRow(QStringLiteral("Date of Denial from Regional Office"), dtDenied);
    regionalForm->addRow(QStringLiteral("Reason of Denial"), txtReasonForDenial);
    layout->addWidget(regional);

    auto* appeal = new QGroupBox(QStringLiteral("Appeal"), this);
    auto* appealForm = new QFormLayout(appeal);
    dtAppeal = dateBox("dtAppeal", appeal);
    dtApproved = dateBox("dtApproved", appeal);
    dtDeniedMan = dateBox("dtDeniedMan", appeal);
    txtReasonDenied = new QLineEdit(appeal);
    txtReasonDenied->setObjectName(QStringLiteral("txtReasonDenied"));
    appealForm->addRow(QStringLiteral("Date of Appeal to Manila"), dtAppeal);
    appealForm->addRow(QStringLiteral("Date of Approval"), dtApproved);
    appealForm->addRow(QStringLiteral("Date Denied"), dtDeniedMan);
    appealForm->addRow(QStringLiteral("Reason of Denial"), txtReasonDenied);
    layout->addWidget(appeal);
    for (QLineEdit* reason : {txtReasonForDenial, txtReasonDenied}) {
        reason->setMinimumWidth(320);
        // Enter in a reason box just moves on, as free text has nothing to check.
        ui::onEnter(reason, [this] { focusNextChild(); });
    }

    auto* bottom = new QHBoxLayout;
    auto* letter = new QGroupBox(QStringLiteral("Type of Letter"), this);
    auto* letterLayout = new QHBoxLayout(letter);
    optLetter[0] = new QRadioButton(QStringLiteral("RTH"), letter);
    optLetter[0]->setObjectName(QStringLiteral("optLetter_0"));
    optLetter[1] = new QRadioButton(QStringLiteral("Denied"), letter);
    optLetter[1]->setObjectName(QStringLiteral("optLetter_1"));
    cmdPrint = new QPushButton(QStringLiteral("&Print"), letter);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    letterLayout->addWidget(optLetter[0]);
    letterLayout->addWidget(optLetter[1]);
    letterLayout->addWidget(cmdPrint);
    bottom->addWidget(letter);
    bottom->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    bottom->addWidget(cmdSave);
    bottom->addWidget(cmdClose);
    layout->addLayout(bottom);

    connect(cmdSave, &QPushButton::clicked, this, &frmDenied::cmdSave_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmDenied::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// The number is read back from the label and not from idNum_, so a save goes to the claim on
// display even if setIdNum() is called meanwhile. Trimming removes the leading blank that
// showEvent() adds.
QString frmDenied::admissionNumber() const { return lblPatInfo[1]->text().trimmed(); }

void frmDenied::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The labels have to be filled before the stamp and LoadInfo(), since both get the claim's
    // number from admissionNumber(), which reads the second label.
    lblPatInfo[0]->setText(u' ' + patientName_);
    lblPatInfo[1]->setText(u' ' + idNum_);
    optLetter[0]->setChecked(true);
    // Emptied before loading, so that a claim without details, or a failed load, does not show the
    // previous claim's dates and reasons.
    ClearAll();
    try {
        // Taken before the details are read, so that the stamp is not newer than the boxes it
        // stands for.
        db::takeOpeningStamp(loadedStamp_, shared::conn(), admissionNumber(), handedStamp_);
        LoadInfo();
    } catch (const db::DbError& e) {
        tellDbError(e);
    }
}

void frmDenied::ClearAll() {
    for (QLineEdit* box : {dtDenied, dtAppeal, dtApproved, dtDeniedMan}) box->clear();
    txtReasonForDenial->clear();
    txtReasonDenied->clear();
}

void frmDenied::LoadInfo() {
    const std::optional<store::DenialDetails> d = store::deniedInfo(admissionNumber());
    if (!d) return;
    dtDenied->setText(d->dateDenied);
    txtReasonForDenial->setText(d->reasonDenied);
    dtAppeal->setText(d->dateAppeal);
    dtApproved->setText(d->dateApproved);
    dtDeniedMan->setText(d->dateDeniedMain);
    txtReasonDenied->setText(d->reasonDeniedMain);
}

// Shows the message itself, so callers only have to move the focus. Blank text passes, because
// each date is optional. "02/30/2020" fails as no real day and "12/31/1994" as too early, while
// "01/01/1995" is the first day accepted; there is no upper limit.
bool frmDenied::ValidDate(const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty() || typed == QLatin1String("//") || typed == QLatin1String("/  /")) return true;
    const QDate date = QDate::fromString(typed, QStringLiteral("MM/dd/yyyy"));
    if (date.isValid() && date >= QDate(1995, 1, 1)) return true;
    ui::msgBox(QStringLiteral("Invalid date!"), ui::Buttons::Ok, QString(), ui::Icon::Exclamation);
    return false;
}

bool frmDenied::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The focus moves on first and is brought back when the date is refused. Returning
            // true keeps Enter from reaching the dialog, where it would press the default button.
            focusNextChild();
            if (!ValidDate(deniedDateText(box))) box->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool frmDenied::save() {
    // The dates are checked first, so that a supervisor signs only for details that can be stored.
    for (QLineEdit* box : {dtDenied, dtAppeal, dtApproved, dtDeniedMan}) {
        if (!ValidDate(deniedDateText(box))) {
            box->setFocus();
            return false;
        }
    }
    // The letter type is part of the text the supervisor signs for, on a plain save as well,
    // because both buttons come through here.
    const QString letter = optLetter[0]->isChecked() ? QStringLiteral("RTH") : QStringLiteral("Denied");
    const std::optional<store::Signoff> signoff =
        supervisorSignoff(QStringLiteral("Print Letter - ") + letter);
    if (!signoff) return false;
    try {
        // The braces fill the details by position: regional date and reason, then appeal, approval
        // and denial dates, then the second reason. All six are text, so two swapped values would
        // still compile.
        store::saveDenialDetails(
            admissionNumber(),
            {deniedDateText(dtDenied), txtReasonForDenial->text(), deniedDateText(dtAppeal),
             deniedDateText(dtApproved), deniedDateText(dtDeniedMan), txtReasonDenied->text()},
            *signoff, loadedStamp_);
    } catch (const db::DbError& e) {
        // A failed save leaves the window open with the entries in place, and the false result
        // stops cmdPrint_Click() before any letter is marked.
        tellDbError(e);
        return false;
    }
    accept();
    return true;
}

void frmDenied::cmdSave_Click() { save(); }

void frmDenied::cmdPrint_Click() {
    // The letter type and number are taken before save(), which closes the window when it
    // succeeds; the rest of the method works from these copies.
    const bool returnToHospital = optLetter[0]->isChecked();
    const QString idNum = admissionNumber();
    if (!save()) return;
    try {
        // The letter is marked only once the details are stored. If marking fails, the details
        // stay saved but no report opens.
        store::markLetterPrinted(idNum, returnToHospital);
    } catch (const db::DbError& e) {
        tellDbError(e);
        return;
    }
    auto& view = reportviewer::frmView2::instance();
    // The report is told which letter to show: 1 for RTH, 2 for Denied.
    view.setReportType(returnToHospital ? 1 : 2);
    view.setIdNum(idNum);
    view.setWhatReport(29);
    ui::showModal(view);
}

}  // namespace payments
