/*
 * Reads one admission's diagnosis into a text box and shows it in a modal window; the admission
 * number has to be set before Show, which loads the text before the window opens.
 */
#include "frmAdmDiagnosis.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "frmDiagnosis.h"
#include "picker_store.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"

namespace reference {

frmAdmDiagnosis::frmAdmDiagnosis(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAdmDiagnosis"));
    setWindowTitle(QStringLiteral("Admission Diagnosis"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        textFrame(this, QStringLiteral("Admission Diagnosis"), txtAdmDx, QStringLiteral("txtAdmDx"), true));
    resize(420, 220);
}

frmAdmDiagnosis& frmAdmDiagnosis::instance() { return shared::app().state.instances.get<frmAdmDiagnosis>(); }

int frmAdmDiagnosis::Show() {
    Form_Load();
    return ui::showModal(*this);
}

// Replaces the whole text, so nothing of an earlier admission stays in view.
void frmAdmDiagnosis::Form_Load() { txtAdmDx->setPlainText(admissionDiagnosis(idNum_)); }

}  // namespace reference
