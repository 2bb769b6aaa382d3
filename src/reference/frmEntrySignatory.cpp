/*
 * Takes the name and official capacity of a signatory in two boxes and adds or changes the record.
 * The caller sets the mode and, for an edit, the code and current values before Show(), since
 * Form_Load() copies them into the boxes. cmdSave_Click() stores the typed values, and updated_
 * tells the caller afterwards whether that went through.
 */
#include "frmEntrySignatory.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "WindowHelpers.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"
#include "signatory_store.h"

namespace reference {

frmEntrySignatory::frmEntrySignatory(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmEntrySignatory"));
    auto* g = new QGridLayout;
    // The order fixes the meaning of the boxes: index 0 is the name, index 1 the capacity. The
    // other methods rely on it.
    const char* labels[] = {"&Name", "&Official Capacity"};
    for (int i = 0; i < 2; ++i) {
        txtSignatory[i] = new QLineEdit(this);
        txtSignatory[i]->setObjectName(QStringLiteral("txtSignatory_%1").arg(i));
        auto* label = new QLabel(QString::fromLatin1(labels[i]), this);
        label->setBuddy(txtSignatory[i]);
        g->addWidget(label, i, 0);
        g->addWidget(txtSignatory[i], i, 1);
    }
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Enter in a text box must not press Save or Close.
    cmdSave->setAutoDefault(false);
    cmdClose->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addLayout(buttons);
    resize(460, 130);
    connect(cmdSave, &QPushButton::clicked, this, &frmEntrySignatory::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

frmEntrySignatory& frmEntrySignatory::instance() {
    return shared::app().state.instances.get<frmEntrySignatory>();
}

int frmEntrySignatory::Show() {
    Form_Load();
    return ui::showModal(*this);
}

// Clears updated_ at each showing; otherwise a dialog closed without saving would still report the
// save before it. Mode 1 starts with empty boxes, and any other value counts as an edit.
void frmEntrySignatory::Form_Load() {
    updated_ = false;
    if (mode_ == 1) {
        setWindowTitle(QStringLiteral("Add Signatory"));
        txtSignatory[0]->clear();
        txtSignatory[1]->clear();
    } else {
        setWindowTitle(QStringLiteral("Edit Signatory"));
        txtSignatory[0]->setText(name_);
        txtSignatory[1]->setText(capacity_);
    }
}

// Saves after the supervisor's pass, with both texts trimmed. If the store throws, the dialog
// stays open, the typed text is kept and updated_ remains false.
void frmEntrySignatory::cmdSave_Click() {
    if (!supervisorPasses(QStringLiteral("Save Signatory"))) return;
    const QString name = txtSignatory[0]->text().trimmed();
    const QString capacity = txtSignatory[1]->text().trimmed();
    try {
        // Typing does not touch name_ and capacity_, so an edit can pass the values it started
        // from next to the new ones.
        if (mode_ == 1)
            addSignatory(name, capacity);
        else
            editSignatory(code_, {name_, capacity_}, name, capacity);
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return;
    }
    // Set only once the store call has returned without an error, and before accept() hands
    // control back to the caller.
    updated_ = true;
    accept();
}

}  // namespace reference
