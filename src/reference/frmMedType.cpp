/*
 * Lets the user pick a member type by typing the start of its description and choosing a row. Show
 * clears the last choice and loads the list, each change of the search text refills it, and a
 * selection copies the current row into the code and description that the caller reads afterwards.
 * The event filter joins the search box and the grid, so the whole pick can be done from the
 * keyboard.
 */
#include "frmMedType.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "WindowHelpers.h"
#include "picker_store.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/PickWidgets.h"

namespace reference {

frmMedType::frmMedType(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmMedType"));
    setWindowTitle(QStringLiteral("Medicare Type"));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->installEventFilter(this);
    GridMedType = new QTableWidget(0, 2, this);
    GridMedType->setObjectName(QStringLiteral("GridMedType"));
    GridMedType->setHorizontalHeaderLabels({QStringLiteral("CODE"), QStringLiteral("DESCRIPTION")});
    GridMedType->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    GridMedType->horizontalHeader()->setStretchLastSection(true);
    GridMedType->setColumnWidth(0, 110);
    GridMedType->verticalHeader()->setFixedWidth(14);
    GridMedType->verticalHeader()->setDefaultSectionSize(GridMedType->fontMetrics().height() + 6);
    GridMedType->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridMedType->setSelectionMode(QAbstractItemView::SingleSelection);
    GridMedType->installEventFilter(this);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Neither button may become the dialog's automatic default, or Enter could press it instead of
    // doing what eventFilter gives it to do.
    cmdSelect->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search"), this));
    search->addWidget(txtSearch, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(GridMedType, 1);
    layout->addLayout(buttons);
    resize(520, 400);
    connect(txtSearch, &QLineEdit::textChanged, this, &frmMedType::refill);
    connect(cmdSelect, &QPushButton::clicked, this, &frmMedType::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMedType::cmdCancel_Click);
    // The double click has already made its row current, so the slot can do without the row and
    // column the signal carries.
    connect(GridMedType, &QTableWidget::cellDoubleClicked, this, &frmMedType::cmdSelect_Click);
}

frmMedType& frmMedType::instance() { return shared::app().state.instances.get<frmMedType>(); }

db::Recordset frmMedType::LoadMedicareType(const QString& search) { return memberTypes(search); }

int frmMedType::Show() {
    Form_Load();
    return ui::showModal(*this);
}

void frmMedType::Form_Load() {
    // A choice left from an earlier showing must go first: cancel leaves these two untouched, and
    // callers take empty values to mean that nothing was picked.
    code_.clear();
    description_.clear();
    // Clearing a box that is already empty sends no textChanged, so the refill has to be called
    // directly in that case.
    if (txtSearch->text().isEmpty())
        refill();
    else
        txtSearch->clear();  // the change refills the grid with every type
}

void frmMedType::refill() {
    fillGrid(*GridMedType, LoadMedicareType(txtSearch->text()));
    // The first match becomes current, so Enter in the grid or the Select button takes it at once.
    // With no matches there is no such cell, and the current row stays at -1.
    GridMedType->setCurrentCell(0, 0);
}

void frmMedType::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus goes to the search box at each showing, wherever it was when the window last closed.
    txtSearch->setFocus();
}

void frmMedType::cmdSelect_Click() {
    const int r = GridMedType->currentRow();
    // With no current row both values become empty, yet the dialog is still accepted. Callers
    // should therefore test the code and not the dialog's result.
    code_ = r < 0 ? QString() : shared::cellText(*GridMedType, r, 0).trimmed();
    description_ = r < 0 ? QString() : shared::cellText(*GridMedType, r, 1).trimmed();
    accept();
}

void frmMedType::cmdCancel_Click() { reject(); }

bool frmMedType::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == txtSearch) {
            // Enter in the search box only repeats the search; returning true keeps the key from
            // reaching the dialog.
            if (enter) {
                refill();
                return true;
            }
            if (key == Qt::Key_Down) {
                GridMedType->setFocus();
                GridMedType->setCurrentCell(0, 0);
                return true;
            }
        } else if (watched == GridMedType) {
            if (enter) {
                cmdSelect_Click();
                return true;
            }
            // Up on the first row, or with no row current, goes back to the search box. From row 1
            // downwards the grid handles the key itself.
            if (key == Qt::Key_Up && GridMedType->currentRow() <= 0) {
                txtSearch->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace reference
