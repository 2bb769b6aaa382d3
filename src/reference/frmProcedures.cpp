/*
 * Shows one admission's procedures in two boxes, the written text above and the coded descriptions
 * below. The caller sets the number with setIdNum before Show, which loads both boxes and then
 * opens the window.
 */
#include "frmProcedures.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "frmDiagnosis.h"
#include "picker_store.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"

namespace reference {

frmProcedures::frmProcedures(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProcedures"));
    setWindowTitle(QStringLiteral("Procedures from Medical Records"));
    cdmClose = new QPushButton(QStringLiteral("&Close"), this);
    cdmClose->setObjectName(QStringLiteral("cdmClose"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(textFrame(this, QStringLiteral("&1. Procedres ( Written )"), txtWrittenProc,
                                QStringLiteral("txtWrittenProc"), true));
    layout->addWidget(
        textFrame(this, QStringLiteral("&2. ICD"), txtICDProc, QStringLiteral("txtICDProc"), true));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cdmClose);
    layout->addLayout(buttons);
    resize(560, 420);
    connect(cdmClose, &QPushButton::clicked, this, &QDialog::reject);
}

frmProcedures& frmProcedures::instance() { return shared::app().state.instances.get<frmProcedures>(); }

int frmProcedures::Show() {
    Form_Load();
    return ui::showModal(*this);
}

void frmProcedures::Form_Load() {
    // Both boxes are emptied before either read, so a missing written record or an error thrown
    // midway can't leave the previous admission's text on view.
    txtWrittenProc->clear();
    txtICDProc->clear();
    if (const auto written = writtenProcedures(idNum_)) txtWrittenProc->setPlainText(*written);
    const db::Recordset coded = codedProcedures(idNum_);
    QString text;
    for (int r = 0; r < coded.recordCount(); ++r) {
        const QString d = coded.at(r, QStringLiteral("Description")).toText().trimmed();
        // Blank descriptions are skipped and the others end with a line break: "A", "" and "B"
        // give two lines, with no gap between them.
        if (!d.isEmpty()) text += d + QStringLiteral("\r\n");
    }
    txtICDProc->setPlainText(text);
}

}  // namespace reference
