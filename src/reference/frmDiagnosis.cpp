/*
 * Loads the diagnoses of one claim into four text boxes and keeps up to five codes, descriptions
 * and history diagnoses in arrays that outlive the showing. Show() runs Form_Load(), which reads
 * by idNum_, so the number must be set first. The boxes and the arrays are filled side by side
 * from the same rows; text typed into an editable box does not change the arrays.
 */
#include "frmDiagnosis.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "picker_store.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"

namespace reference {

// Creates the frame and the box inside it, and hands the box back through the reference parameter
// so the caller's member points to it. The name must begin with a three-letter prefix, since the
// frame's name is made from what follows it.
QGroupBox* textFrame(QWidget* parent, const QString& caption, QPlainTextEdit*& box, const QString& name,
                     bool readOnly) {
    auto* frame = new QGroupBox(caption, parent);
    // mid(3) drops the prefix, so "txtAdmDx" gives the frame the name "fraAdmDx".
    frame->setObjectName(QStringLiteral("fra") + name.mid(3));
    box = new QPlainTextEdit(frame);
    box->setObjectName(name);
    box->setReadOnly(readOnly);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* l = new QVBoxLayout(frame);
    l->addWidget(box);
    return frame;
}

frmDiagnosis::frmDiagnosis(QWidget* parent) : QDialog(parent) { buildUi(); }

frmDiagnosis& frmDiagnosis::instance() { return shared::app().state.instances.get<frmDiagnosis>(); }

void frmDiagnosis::buildUi() {
    setObjectName(QStringLiteral("frmDiagnosis"));
    setWindowTitle(QStringLiteral("Final Diagnosis from Medical Records"));
    auto* grid = new QGridLayout;
    grid->addWidget(textFrame(this, QStringLiteral("&1. Admission Diagnosis"), txtAdmDx,
                              QStringLiteral("txtAdmDx"), true),
                    0, 0);
    grid->addWidget(textFrame(this, QStringLiteral("&2. Final Diagnosis ( Written )"), txtDiagnosis,
                              QStringLiteral("txtDiagnosis"), false),
                    0, 1);
    grid->addWidget(textFrame(this, QStringLiteral("&3. ICD"), txtICD, QStringLiteral("txtICD"), true), 1, 0);
    grid->addWidget(textFrame(this, QStringLiteral("&4. Description"), txtDescription,
                              QStringLiteral("txtDescription"), false),
                    1, 1);
    grid->setColumnStretch(0, 1);
    // The right column, with the written diagnosis and the descriptions, gets twice the width of
    // the left one.
    grid->setColumnStretch(1, 2);
    cdmClose = new QPushButton(QStringLiteral("&Close"), this);
    cdmClose->setObjectName(QStringLiteral("cdmClose"));
    cdmClose->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cdmClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    resize(720, 460);
    connect(cdmClose, &QPushButton::clicked, this, &QDialog::reject);
}

int frmDiagnosis::Show() {
    Form_Load();
    return ui::showModal(*this);
}

// Empties boxes and arrays before the first query. If a query throws, the caller then finds empty
// results and not those of the claim shown before.
void frmDiagnosis::Form_Load() {
    txtICD->clear();
    txtAdmDx->clear();
    txtDiagnosis->clear();
    txtDescription->clear();
    icd_ = {};
    icdDesc_ = {};
    diag_ = {};
    const db::Recordset rows = diagnosisRows(idNum_);
    if (!rows.isEmpty()) {
        // These two texts are taken once for the whole claim, while the codes and descriptions are
        // gathered from each row below.
        txtAdmDx->setPlainText(rows[QStringLiteral("AdmDiagnosis")].toText());
        txtDiagnosis->setPlainText(rows[QStringLiteral("FinalDiagnosis")].toText());
        QString codes;
        QString descriptions;
        // Each row adds one line to both texts, even when its code or description is blank, which
        // keeps the lines paired. Only rows 0 to 4 go into the arrays: with seven rows the boxes
        // show seven lines and ICD(1) to ICD(5) return the first five.
        for (int r = 0; r < rows.recordCount(); ++r) {
            codes += rows.at(r, QStringLiteral("ICDDiagnosis")).toText().trimmed() + QStringLiteral("\r\n");
            const QString description = rows.at(r, QStringLiteral("ICDDescription")).toText().trimmed();
            descriptions += description + QStringLiteral("\r\n");
            if (r < 5) {
                icd_[r] = rows.at(r, QStringLiteral("ICDCode")).toText().trimmed();
                icdDesc_[r] = description;
            }
        }
        txtICD->setPlainText(codes);
        txtDescription->setPlainText(descriptions);
    }
    // The history is read whether or not the claim had diagnosis rows. With three entries,
    // diag_[0] to diag_[2] are filled and the last two stay empty from the reset above.
    const QStringList history = historyDiagnoses(idNum_);
    for (int i = 0; i < 5 && i < history.size(); ++i) diag_[i] = history.at(i).trimmed();
}

}  // namespace reference
