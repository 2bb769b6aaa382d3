/*
 * Asks for a transmittal number in a dialog with one field and keeps the trimmed text for the
 * caller to read once the dialog has closed. Show empties the kept number first and btnOK_Click
 * fills it, so closing by another way leaves it empty.
 */
#include "frmTransmittalNumEntry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shared/AppContext.h"

namespace transmittal {

frmTransmittalNumEntry::frmTransmittalNumEntry(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTransmittalNumEntry"));
    setWindowTitle(QStringLiteral("Form1"));
    auto* label = new QLabel(QStringLiteral("Enter Transmittal #"), this);
    label->setObjectName(QStringLiteral("Label1"));
    txtTransmittalNum = new QLineEdit(this);
    txtTransmittalNum->setObjectName(QStringLiteral("txtTransmittalNum"));
    txtTransmittalNum->setFont(QFont(QStringLiteral("Arial"), 12));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnOK->setStyleSheet(QStringLiteral("QPushButton:hover { background: #698afa; color: #ff0000; }"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(txtTransmittalNum);
    layout->addWidget(btnOK, 0, Qt::AlignRight);
    connect(btnOK, &QPushButton::clicked, this, &frmTransmittalNumEntry::btnOK_Click);
    // Enter is OK once: the dialog's default button does not press it a second time.
    ui::onEnter(txtTransmittalNum, [this] { btnOK_Click(); });
}

frmTransmittalNumEntry& frmTransmittalNumEntry::instance() {
    return shared::app().state.instances.get<frmTransmittalNumEntry>();
}

// The field and the kept number are both cleared because a dialog that is shown again still holds
// its earlier entry.
int frmTransmittalNumEntry::Show() {
    number_.clear();
    txtTransmittalNum->clear();
    return ui::showModal(*this);
}

void frmTransmittalNumEntry::btnOK_Click() {
    // " 12 " is kept as "12". Blanks alone are accepted as well and give the same empty number as
    // Esc.
    number_ = txtTransmittalNum->text().trimmed();
    accept();
}

}  // namespace transmittal
