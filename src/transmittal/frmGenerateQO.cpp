/*
 * Fills the work table of the quality objectives for a span of months and prints it through the
 * shared report viewer. Show resets both dates and the progress bar by way of Form_Load and then
 * runs the dialog modally. Generate turns the two dates into a list of months and hands it to
 * generateQualityObjectives, which reports back through a callback that moves the bar. Print is a
 * separate step that starts no generation of its own.
 */
#include "frmGenerateQO.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "TransmittalRules.h"
#include "TransmittalSite.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView.h"
#include "shared/PickWidgets.h"
#include "transmittal_store.h"

namespace transmittal {

frmGenerateQO::frmGenerateQO(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmGenerateQO"));
    setWindowTitle(QStringLiteral("Form1"));
    dtpStartDate = new QDateEdit(this);
    dtpStartDate->setObjectName(QStringLiteral("dtpStartDate"));
    dtpEndDate = new QDateEdit(this);
    dtpEndDate->setObjectName(QStringLiteral("dtpEndDate"));
    // Only month and year are shown, but each field still holds a full date, day included, and
    // passes it on.
    for (QDateEdit* d : {dtpStartDate, dtpEndDate}) d->setDisplayFormat(QStringLiteral("M/yyyy"));
    auto* frame = new QGroupBox(this);
    cmdGenerate = new QPushButton(QStringLiteral("GENERATE"), frame);
    cmdGenerate->setObjectName(QStringLiteral("cmdGenerate"));
    cmdPrint = new QPushButton(QStringLiteral("PRINT"), frame);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdExit = new QPushButton(QStringLiteral("EXIT"), frame);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    auto* buttons = new QHBoxLayout(frame);
    for (QPushButton* b : {cmdGenerate, cmdPrint, cmdExit}) {
        // Without this, Enter pressed in a date field could trigger one of the buttons, since push
        // buttons in a QDialog are auto-default.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    pb1 = new QProgressBar(this);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->hide();
    auto* dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("Start Month"), this), 0, 0);
    dates->addWidget(dtpStartDate, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("End Month"), this), 1, 0);
    dates->addWidget(dtpEndDate, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addWidget(frame);
    layout->addWidget(pb1);
    connect(cmdGenerate, &QPushButton::clicked, this, &frmGenerateQO::cmdGenerate_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmGenerateQO::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
}

frmGenerateQO& frmGenerateQO::instance() { return shared::app().state.instances.get<frmGenerateQO>(); }

int frmGenerateQO::Show() {
    Form_Load();
    return ui::showModal(*this);
}

void frmGenerateQO::Form_Load() {
    dtpStartDate->setDate(serverToday());
    dtpEndDate->setDate(serverToday());
    pb1->setRange(0, 10000);
    pb1->setValue(0);
}

void frmGenerateQO::cmdGenerate_Click() {
    // An end before the start comes back as an empty list, so the method returns before the work
    // table is touched and before the division by total below.
    const QList<QDate> months = qualityObjectiveMonths(dtpStartDate->date(), dtpEndDate->date());
    if (months.isEmpty()) {
        ui::msgBox(QStringLiteral("The end month lies before the start month; nothing was generated."),
                   ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Exclamation);
        return;
    }
    shared::WaitCursor wait;
    pb1->show();
    pb1->setRange(0, 10000);
    pb1->setValue(0);
    // The 64-bit total and the 10000LL keep the product from overflowing, and dividing last keeps
    // the share exact: with 3 months the bar goes to 3333, 6666 and 10000.
    const auto total = static_cast<qint64>(months.size());
    try {
        // The bar runs its whole range over the months, each month moving it its share.
        generateQualityObjectives(
            months, [this, total](int done) { pb1->setValue(static_cast<int>(done * 10000LL / total)); });
    } catch (const db::DbError& e) {
        ui::msgBox(
            QStringLiteral("The quality objectives were not generated; the work table is as it was.\n\n") +
                e.describe(),
            ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
    }
    // Reached after success and after a database error alike, so the bar never stays on the
    // dialog.
    pb1->hide();
}

void frmGenerateQO::cmdPrint_Click() {
    auto& view = reportviewer::frmView::instance();
    // The viewer is shared with other forms, so the report number is set each time before it
    // opens.
    view.setWhatReport(51);
    ui::showModal(view);
}

}  // namespace transmittal
