/*
 * Shows, read-only, the stays in other hospitals filed under one number, with their money columns
 * formatted. The caller sets the number with setIdNum and then calls Show, which refills the grid
 * through Form_Load before the window opens; changing the number alone reloads nothing.
 */
#include "frmListOtherHospital.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "WindowHelpers.h"
#include "picker_store.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/Format.h"

namespace reference {

frmListOtherHospital::frmListOtherHospital(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmListOtherHospital"));
    setWindowTitle(QStringLiteral("List of Confinement in Other Hospital"));
    grdOtherHospital = new QTableWidget(0, 7, this);
    grdOtherHospital->setObjectName(QStringLiteral("grdOtherHospital"));
    grdOtherHospital->setHorizontalHeaderLabels(
        {QStringLiteral("Member #"), QStringLiteral("Confinement Period"), QStringLiteral("Hospital Name"),
         QStringLiteral("Room and Board"), QStringLiteral("Drugs"), QStringLiteral("Others"),
         QStringLiteral("OR Fee")});
    grdOtherHospital->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdOtherHospital->verticalHeader()->setFixedWidth(twips(*this, 200));
    // One width per column, in the order of the headings. The count 7 also stands in the
    // constructor's table size and in Form_Load's loop, so a new column means changing all of
    // them.
    const int widths[] = {1500, 2000, 3000, 1500, 1500, 1500, 1500};
    for (int c = 0; c < 7; ++c) grdOtherHospital->setColumnWidth(c, twips(*this, widths[c]));
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdOtherHospital, 1);
    layout->addLayout(buttons);
    resize(860, 300);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

frmListOtherHospital& frmListOtherHospital::instance() {
    return shared::app().state.instances.get<frmListOtherHospital>();
}

int frmListOtherHospital::Show() {
    Form_Load();
    return ui::showModal(*this);
}

void frmListOtherHospital::Form_Load() {
    const db::Recordset rows = confinementsElsewhere(idNum_);
    fillGrid(*grdOtherHospital, rows, false);
    // With no rows the grid is greyed out, and no message is shown.
    grdOtherHospital->setEnabled(!rows.isEmpty());
    for (int r = 0; r < grdOtherHospital->rowCount(); ++r)
        for (int c = 0; c < 7; ++c) {
            QTableWidgetItem* item = grdOtherHospital->item(r, c);
            if (!item) continue;
            // Columns 3 to 6 hold the amounts. The text is parsed as a plain number, so "1234.5"
            // becomes "1,234.50", while empty or unreadable text gives 0 and shows "0.00". An
            // already formatted "1,234.50" would not parse either, so this must run just once on
            // each freshly filled cell.
            if (c >= 3) {
                // The amounts read as money, right-aligned.
                item->setText(shared::formatNumber(item->text().toDouble(), QStringLiteral("#,##0.00")));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
        }
}

}  // namespace reference
