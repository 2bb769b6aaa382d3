/*
 * Records the date on which the insurer received a claim, or received it again after a refiling.
 * The caller sets the id number first; showEvent then takes a stamp of the claim, loads the
 * patient and the stored dates, and settles whether the refiled part shows. cmdSave_Click sends
 * the store the one date that fits what was shown, together with the stamp, once a supervisor has
 * signed off.
 */
#include "frmPHICReceived.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "PatientInfoFrame.h"
#include "Signoffs.h"
#include "followup_store.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/hospital/ClaimRecord.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"
#include "shared/HospitalComponents.h"

namespace payments::followup {

frmPHICReceived::frmPHICReceived(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPHICReceived"));
    buildUi();
}

frmPHICReceived& frmPHICReceived::instance() { return shared::app().state.instances.get<frmPHICReceived>(); }

void frmPHICReceived::buildUi() {
    setWindowTitle(QStringLiteral("PHIC RECEIVED"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    fraPatientInfo = new PatientInfoFrame(PatientInfoFrame::Kind::PaymentEntry, this);
    layout->addWidget(fraPatientInfo);
    fraReceived = new QGroupBox(QStringLiteral("PHIC Received"), this);
    fraReceived->setObjectName(QStringLiteral("fraReceived"));
    auto* received = new QVBoxLayout(fraReceived);
    // Makes a date box inside fraReceived, so that group must exist before the first call.
    const auto picker = [this](const char* name) {
        auto* d = new QDateEdit(fraReceived);
        d->setObjectName(QLatin1String(name));
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        return d;
    };
    auto* first = new QHBoxLayout;
    first->addWidget(new QLabel(QStringLiteral("Date Received"), fraReceived));
    dtReceived = picker("dtReceived");
    first->addWidget(dtReceived);
    first->addStretch();
    received->addLayout(first);
    lblRefiled = new QLabel(QStringLiteral("REFILED CLAIMS"), fraReceived);
    lblRefiled->setObjectName(QStringLiteral("lblRefiled"));
    lblRefiled->setFrameShape(QFrame::NoFrame);
    auto* line = new QFrame(fraReceived);
    line->setFrameShape(QFrame::HLine);
    line->setObjectName(QStringLiteral("lineRefiled"));
    received->addWidget(line);
    received->addWidget(lblRefiled);
    auto* second = new QHBoxLayout;
    auto* refiledCaption = new QLabel(QStringLiteral("Re-filed Date Received"), fraReceived);
    second->addWidget(refiledCaption);
    dtRefiledReceived = picker("dtRefiledReceived");
    second->addWidget(dtRefiledReceived);
    second->addStretch();
    received->addLayout(second);
    // showEvent shows or hides these four together, so a widget added to the refiled part must be
    // listed here too. The pointers do not own anything; the widgets belong to fraReceived.
    refiledPart_ = {line, lblRefiled, refiledCaption, dtRefiledReceived};
    layout->addWidget(fraReceived);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdExit = new QPushButton(QStringLiteral("&Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, &frmPHICReceived::cmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPHICReceived::keyPressEvent(QKeyEvent* event) {
    // The window closes with its Exit button only.
    if (event->key() == Qt::Key_Escape) return;
    // QDialog answers Escape with reject(), which is why that key has to be stopped before this
    // call.
    QDialog::keyPressEvent(event);
}

void frmPHICReceived::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const QDate today = shared::conn().now().date();
    // Defaults go in before the lookups, so that a failed or empty one leaves a blank patient and
    // today's dates, not those of the claim shown before.
    fraPatientInfo->clear();
    dtReceived->setDate(today);
    dtRefiledReceived->setDate(today);
    bool refiled = false;
    try {
        // The stamp is taken before the claim is read. A change made between the two then leaves
        // the window with the older stamp; taken afterwards, the stamp would cover a change the
        // user never saw.
        db::takeOpeningStamp(loadedStamp_, shared::conn(), idNum_);
        hospital::ClaimRecord& claim = shared::ClaimRecord();
        if (claim.Load(idNum_)) fraPatientInfo->fill(claim);
        // For a claim refiled on 10 March, a refiled receipt of 5 March is passed over and the box
        // stays at today, while one of 10 March or later is shown. With no refiling date on file,
        // any valid receipt date shows. With no state at all, the claim counts as not refiled.
        if (const std::optional<store::ReceiptState> state = store::receiptState(idNum_)) {
            refiled = state->refiled;
            // The first receipt on file shows (a refiled claim's for reference), so that a save left
            // untouched keeps it; a first filing not yet received starts at today.
            if (state->firstReceived.isValid()) dtReceived->setDate(state->firstReceived);
            // The refiling's receipt already on file shows, so that a save left untouched keeps it;
            // one dated before the refiling is an earlier refiling's.
            if (refiled && state->refiledReceived.isValid() &&
                (!state->refiledOn.isValid() || state->refiledReceived >= state->refiledOn))
                dtRefiledReceived->setDate(state->refiledReceived);
        }
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
    // Set even after a failed load, so that the save cannot go by the refiled state of the claim
    // shown before.
    shownRefiled_ = refiled;
    for (QWidget* w : refiledPart_) w->setVisible(refiled);
    // Hiding the refiled part frees its height, and the window shrinks or grows to fit.
    adjustSize();
}

void frmPHICReceived::cmdSave_Click() {
    // Without the sign-off nothing is written, and the window stays open with its dates.
    if (!supervisorSignoff(QStringLiteral("Save PHIC Received"))) return;
    try {
        // One flag both picks the date and tells the store which kind it is, so the two cannot
        // disagree. For a refiled claim the first receipt's box is for reference, and its date is
        // not sent.
        store::saveReceivedDate(idNum_, shownRefiled_,
                                shownRefiled_ ? dtRefiledReceived->date() : dtReceived->date(), loadedStamp_);
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
}

}  // namespace payments::followup
