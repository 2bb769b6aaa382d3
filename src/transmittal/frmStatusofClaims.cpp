/*
 * Lists the claim statuses of a period in a read-only grid and prints the same period through the
 * shared report viewer. The period arrives as text through the setters, which must be called
 * before Show, because Show runs Form_Load and that queries at once. The grid gets parsed dates
 * while the report gets the texts themselves, so both work from the same two fields.
 */
#include "frmStatusofClaims.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView.h"
#include "shared/AppContext.h"
#include "shared/PickWidgets.h"

namespace transmittal {

frmStatusofClaims::frmStatusofClaims(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmStatusofClaims"));
    setWindowTitle(QStringLiteral("Claim Status"));
    auto* title = new QLabel(QStringLiteral("List Of Claim Status"), this);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 3);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    auto* frame = new QGroupBox(this);
    grdClaimStatus = new QTableWidget(0, 5, frame);
    grdClaimStatus->setObjectName(QStringLiteral("grdClaimStatus"));
    grdClaimStatus->verticalHeader()->hide();
    grdClaimStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdClaimStatus->setSelectionBehavior(QAbstractItemView::SelectRows);
    (new QVBoxLayout(frame))->addWidget(grdClaimStatus);
    cmdPrint = new QPushButton(QStringLiteral("Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    // Keeps Enter from pressing Print or Exit by itself, as push buttons in a QDialog are
    // auto-default.
    for (QPushButton* b : {cmdPrint, cmdExit}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(frame, 1);
    layout->addLayout(buttons);
    resize(820, 420);
    connect(cmdPrint, &QPushButton::clicked, this, &frmStatusofClaims::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
}

frmStatusofClaims& frmStatusofClaims::instance() {
    return shared::app().state.instances.get<frmStatusofClaims>();
}

int frmStatusofClaims::Show() {
    Form_Load();
    return ui::showModal(*this);
}

void frmStatusofClaims::Form_Load() {
    // Month and day need two digits: "03/05/2024" is March 5, while a text that doesn't fit the
    // pattern gives an invalid QDate.
    const auto period = [](const QString& text) {
        return QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
    };
    // The arguments go by position, start before end.
    const db::Recordset rows = shared::conn().call(QStringLiteral("Medicare..Medic_ClaimStatus"),
                                                   {period(startDate_), period(endDate_)});
    grdClaimStatus->setColumnCount(5);
    // The grid is sized to the result before the rows are bound to it; a period without claims
    // leaves no rows and a disabled grid.
    grdClaimStatus->setRowCount(rows.recordCount());
    shared::bindGrid(*grdClaimStatus, rows);
    grdClaimStatus->setEnabled(!rows.isEmpty());
    // This also creates the header items, so it has to come before horizontalHeaderItem(0) is
    // used, which would otherwise be null.
    grdClaimStatus->setHorizontalHeaderLabels(
        {QStringLiteral("Adm. Number"), QStringLiteral("Transmital Date"), QStringLiteral("Processed Date"),
         QStringLiteral("PHIC Received Date"), QStringLiteral("Reason Denied")});
    grdClaimStatus->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The widths are in twips and need converting to pixels for the screen; the array must hold
    // one entry per column.
    const int widths[] = {1500, 2000, 2000, 2000, 4000};
    for (int c = 0; c < 5; ++c)
        grdClaimStatus->setColumnWidth(c, shared::twipsToPixels(*grdClaimStatus, widths[c]));
    // Column 0, the admission number, is left out and keeps its own alignment. A cell without an
    // item returns null, hence the test.
    for (int r = 0; r < grdClaimStatus->rowCount(); ++r)
        for (int c = 1; c < 5; ++c)
            if (auto* item = grdClaimStatus->item(r, c)) item->setTextAlignment(Qt::AlignCenter);
}

void frmStatusofClaims::cmdPrint_Click() {
    shared::WaitCursor wait;
    auto& view = reportviewer::frmView::instance();
    view.setWhatReport(41);
    // The viewer is shared, so report number and period are both set anew before each print.
    view.setStartDate(startDate_);
    view.setEndDate(endDate_);
    ui::showModal(view);
}

}  // namespace transmittal
