#include "frmMedSOAFooter.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/DbError.h"
#include "shared/AppContext.h"
#include "platform/ui/Dialogs.h"
#include "print_store.h"

namespace claimprint {

frmMedSOAFooter::frmMedSOAFooter(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMedSOAFooter"));
    buildUi();
}

frmMedSOAFooter& frmMedSOAFooter::instance() {
    // One per program: a second program in the same process (a test\'s second workstation) has its
    // own, and a new program starts without what an earlier one left in it.
    return shared::app().state.instances.get<frmMedSOAFooter>();
}

void frmMedSOAFooter::buildUi() {
    setWindowTitle(QStringLiteral("Foot Notes"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* inner = new QVBoxLayout(frame);
    txtFootNotes = new QPlainTextEdit(frame);
    txtFootNotes->setObjectName(QStringLiteral("txtFootNotes"));
    inner->addWidget(txtFootNotes);
    layout->addWidget(frame);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    buttons->addWidget(cmdOK);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &frmMedSOAFooter::cmdOK_Click);
    resize(460, 240);
}

void frmMedSOAFooter::GetLastRemarks() {
    // A claim without a row opens empty rather than with the last claim's footnote.
    Footer_ = loadSOAFooter(IdNum_).value_or(QString());
}

void frmMedSOAFooter::showEvent(QShowEvent* event) {
    try {
        db::takeOpeningStamp(loadedStamp_, shared::conn(), IdNum_);
        GetLastRemarks();
    } catch (const db::DbError& e) {
        ui::msgBox(e.describe(), ui::Buttons::Ok, {}, ui::Icon::Critical);
    }
    txtFootNotes->setPlainText(Footer_);
    QDialog::showEvent(event);
}

void frmMedSOAFooter::cmdOK_Click() {
    const QString typed = txtFootNotes->toPlainText();
    if (typed == Footer_) {  // untouched: what another clerk stored meanwhile stays
        accept();
        return;
    }
    try {
        db::writeIfClaimUnchanged(shared::conn(), loadedStamp_, [&] { saveSOAFooter(IdNum_, typed); });
        Footer_ = typed;
        accept();
    } catch (const db::DbError& e) {
        ui::msgBox(e.describe(), ui::Buttons::Ok, {}, ui::Icon::Critical);
    }
}

}  // namespace claimprint
