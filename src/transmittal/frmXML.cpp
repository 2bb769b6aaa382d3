/*
 * Lists the transmittals of one date and type, shows the patients of the one picked, and has an
 * eClaims file written for it. The caller sets the date and type first, then Show reads the
 * transmittals and opens the window modally. The number picked is the state that the handlers
 * share: loading or clicking the left list changes it, and the patient list, the generate button
 * and the file all follow from it.
 */
#include "frmXML.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "EClaimsXml.h"
#include "TransmittalSite.h"
#include "TransmittalWidgets.h"
#include "eclaims_store.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/PickWidgets.h"

namespace transmittal {

namespace {

// The column count has to be set before the labels, because Qt labels only columns that already
// exist.
QTableWidget* listGrid(const char* name, const QStringList& headers, QWidget* parent) {
    auto* grid = newListGrid(name, parent);
    grid->setColumnCount(static_cast<int>(headers.size()));
    grid->setHorizontalHeaderLabels(headers);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

}  // namespace

frmXML::frmXML(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmXML"));
    setWindowTitle(QStringLiteral("XML"));
    auto* fraBatch = new QGroupBox(QStringLiteral("Transmittal Number"), this);
    fraBatch->setObjectName(QStringLiteral("fraBatch"));
    // Column 0 is a narrow column without a heading; the transmittal number sits in column 1,
    // where Form_Load and grdBatch_Click read it.
    grdBatch = listGrid("grdBatch", {QString(), QStringLiteral("Transmittal #")}, fraBatch);
    grdBatch->setColumnWidth(0, 16);
    (new QVBoxLayout(fraBatch))->addWidget(grdBatch);
    auto* fraPatients = new QGroupBox(QStringLiteral("Patient List"), this);
    grdPatient =
        listGrid("grdPatient", {QStringLiteral("Admission #"), QStringLiteral("Patient")}, fraPatients);
    grdPatient->setColumnWidth(0, 110);
    (new QVBoxLayout(fraPatients))->addWidget(grdPatient);
    cmdGenerateXML = new QPushButton(QStringLiteral("GENERATE XML"), this);
    cmdGenerateXML->setObjectName(QStringLiteral("cmdGenerateXML"));
    Command1 = new QPushButton(QStringLiteral("CLOSE"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // In a dialog, Enter presses an auto-default button, so leaving this on could start a file
    // from the keyboard by accident.
    for (QPushButton* b : {cmdGenerateXML, Command1}) b->setAutoDefault(false);
    auto* lists = new QHBoxLayout;
    lists->addWidget(fraBatch, 1);
    lists->addWidget(fraPatients, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdGenerateXML);
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(640, 400);
    connect(grdBatch, &QTableWidget::cellClicked, this, &frmXML::grdBatch_Click);
    connect(cmdGenerateXML, &QPushButton::clicked, this, &frmXML::cmdGenerateXML_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
}

frmXML& frmXML::instance() { return shared::app().state.instances.get<frmXML>(); }

int frmXML::Show() {
    Form_Load();
    return ui::showModal(*this);
}

void frmXML::Form_Load() {
    grdBatch->setRowCount(0);
    // medicType_ counts from 0 but the query is given a position from 1, so the first type in the
    // list goes in as 1.
    const db::Recordset rows = eClaimsTransmittals(transDate_, medicType_ + 1, currentSite());
    grdBatch->setRowCount(rows.recordCount());
    shared::bindGrid(*grdBatch, rows);
    if (rows.isEmpty()) {
        transmittalNum_.clear();
    } else {
        // Setting the current cell does not emit cellClicked, so the number is taken here and the
        // patients are loaded below.
        grdBatch->setCurrentCell(0, 1);
        transmittalNum_ = shared::cellText(*grdBatch, 0, 1);
    }
    LoadTransmittalPatients();
}

void frmXML::LoadTransmittalPatients() {
    // Emptied before the early return and the query, so patients of the former pick never stay
    // beside a new number.
    grdPatient->setRowCount(0);
    // Without a picked transmittal there is nothing to list or write.
    cmdGenerateXML->setEnabled(!transmittalNum_.isEmpty());
    if (transmittalNum_.isEmpty()) return;
    const db::Recordset rows = eClaimsPatients(picked());
    grdPatient->setRowCount(rows.recordCount());
    shared::bindGrid(*grdPatient, rows);
}

// The type chose which numbers the window lists; the number picked is the whole transmittal.
TransmittalPick frmXML::picked() const { return {transmittalNum_, transDate_}; }

void frmXML::grdBatch_Click(int row) {
    // With three transmittals, rows 0 to 2 pass; any other row leaves the pick as it was.
    if (row < 0 || row >= grdBatch->rowCount()) return;
    transmittalNum_ = shared::cellText(*grdBatch, row, 1);
    LoadTransmittalPatients();
}

void frmXML::cmdGenerateXML_Click() {
    if (transmittalNum_.isEmpty()) return;
    try {
        const EClaimsFile file = writeEClaimsFile(shared::app().programFolder, picked());
        // Reached only when the writing did not throw; after a failure XMLNum() still gives the
        // number it held before.
        xmlNum_ = file.number;
        ui::msgBox(QStringLiteral("Record Saved !!!     "), ui::Buttons::Ok,
                   QStringLiteral("Transmittal Report"), ui::Icon::Information);
    } catch (const EClaimsError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, QStringLiteral("Transmittal Report"), ui::Icon::Critical);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No eClaims file was written:\n") + e.describe(), ui::Buttons::Ok,
                   QStringLiteral("Transmittal Report"), ui::Icon::Critical);
    }
}

}  // namespace transmittal
