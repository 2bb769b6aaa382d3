/*
 * Finds an account by a typed term and lists its confinements, with the days used and a warning at
 * the limit. The profile handed to the constructor supplies captions, columns and stored
 * procedures, so one class serves both the member's and the patient's window. A search fills the
 * pick list; a single match goes straight to searchAccount, while several wait for a double-click,
 * which gets there through pick. The start date is read anew for each account search.
 * cmdSearch_Click and pick show database errors; searchAccount leaves them to its caller.
 */
#include "AccountWindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "FollowupRules.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"
#include "shared/MemberLookups.h"

namespace payments::followup {

AccountWindow::AccountWindow(AccountProfile profile, QWidget* parent)
    : QDialog(parent), profile_(std::move(profile)) {
    // buildUi must read profile_, since the constructor's parameter has been moved from by now.
    buildUi();
}

void AccountWindow::buildUi() {
    setWindowTitle(profile_.caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    cmbSearch = new QComboBox(this);
    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    cmbSearch->addItems(profile_.searchItems);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    cmdSearch = new QPushButton(QStringLiteral("Search"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    // Push buttons in a QDialog are auto-default, so Enter in the search box could also click
    // Search, on top of the onEnter handler connected below.
    cmdSearch->setAutoDefault(false);
    dtpStartDate = new QDateEdit(this);
    dtpStartDate->setObjectName(QStringLiteral("dtpStartDate"));
    dtpStartDate->setCalendarPopup(true);
    dtpStartDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    top->addWidget(cmbSearch);
    top->addWidget(txtSearch, 1);
    top->addWidget(cmdSearch);
    top->addSpacing(20);
    top->addWidget(new QLabel(QStringLiteral("Start Date:"), this));
    top->addWidget(dtpStartDate);
    layout->addLayout(top);
    grdSearch = new QTableWidget(this);
    grdSearch->setObjectName(QStringLiteral("grdSearch"));
    grdSearch->setColumnCount(2);
    grdSearch->horizontalHeader()->hide();
    grdSearch->verticalHeader()->hide();
    grdSearch->setColumnWidth(0, 4450 / 15);
    // The hidden column holds each match's key, which pick reads back; the visible one holds only
    // the text shown.
    grdSearch->setColumnHidden(1, true);
    grdSearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSearch->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSearch->setMaximumHeight(140);
    grdSearch->hide();
    layout->addWidget(grdSearch);
    grdAccountList = new QTableWidget(this);
    grdAccountList->setObjectName(profile_.member ? QStringLiteral("grdMemberAccountList")
                                                  : QStringLiteral("grdPatientAccountList"));
    grdAccountList->setColumnCount(int(profile_.listHeaders.size()));
    QStringList headers;
    // The first character of a header is its alignment mark, so ">Days" is captioned "Days". A
    // header given without a mark would lose its first letter.
    for (const QString& h : profile_.listHeaders) headers << h.mid(1).trimmed();
    grdAccountList->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < int(profile_.widths.size()); ++c) {
        // A width of 1500 twips gives 1500 / 15 + 14 = 114 pixels, unless the caption needs more.
        if (profile_.widths[c] == 0)
            grdAccountList->setColumnHidden(c, true);
        else
            // The design's width, or the caption's where that is wider.
            grdAccountList->setColumnWidth(
                c, std::max(profile_.widths[c] / 15 + 14,
                            grdAccountList->horizontalHeader()->sectionSizeHint(c) + 6));
    }
    grdAccountList->verticalHeader()->hide();
    grdAccountList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAccountList->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(grdAccountList, 1);
    // The row is a protected member, so a derived window can add its own buttons after the
    // stretch.
    buttonRow = new QHBoxLayout;
    buttonRow->addWidget(new QLabel(QStringLiteral("TOTAL:"), this));
    lblTotal = new QLabel(QStringLiteral("0"), this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setMinimumWidth(60);
    buttonRow->addWidget(lblTotal);
    buttonRow->addStretch();
    layout->addLayout(buttonRow);
    // Wide enough for every column of the list, within the screen.
    const int listWidth = grdAccountList->horizontalHeader()->length() + 2 * grdAccountList->frameWidth() +
                          grdAccountList->verticalScrollBar()->sizeHint().width();
    const QMargins m = layout->contentsMargins();
    resize(std::min(listWidth + m.left() + m.right(), 1340), 480);

    // textEdited fires for the user's typing but not for setText, so the handler does not call
    // itself again. setText moves the caret to the end, hence the saved position: without it,
    // typing in the middle of a word would jump.
    connect(txtSearch, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int caret = txtSearch->cursorPosition();
        txtSearch->setText(text.toUpper());
        txtSearch->setCursorPosition(caret);
    });
    ui::onEnter(txtSearch, [this] { cmdSearch_Click(); });
    connect(cmdSearch, &QPushButton::clicked, this, &AccountWindow::cmdSearch_Click);
    connect(grdSearch, &QTableWidget::cellDoubleClicked, this, [this](int row) { pick(row); });
}

QString AccountWindow::startDateText() const {
    // A fixed form, whatever the workstation's own short date form.
    return dtpStartDate->date().toString(QStringLiteral("MM/dd/yyyy"));
}

void AccountWindow::cmdSearch_Click() {
    // The procedure takes the kind of search as text, one above the combo index: 0 becomes "1", 1
    // becomes "2", and anything else becomes "3".
    const int kind = cmbSearch->currentIndex();
    const QString option = kind == 0   ? QStringLiteral("1")
                           : kind == 1 ? QStringLiteral("2")
                                       : QStringLiteral("3");
    // A new search starts from an empty pick list (the patient's window also from an empty
    // confinement list), so that no row of an earlier search can be picked after a miss.
    grdSearch->setRowCount(0);
    if (!profile_.member) grdAccountList->setRowCount(0);
    try {
        const db::Recordset rows =
            shared::conn().call(profile_.searchProcedure, {txtSearch->text().trimmed(), option});
        // A search without matches returns before searchAccount, so key_ and lblTotal still belong
        // to the account searched before.
        if (rows.isEmpty()) return;
        grdSearch->setRowCount(rows.recordCount());
        for (int r = 0; r < rows.recordCount(); ++r)
            for (int c = 0; c < 2; ++c)
                grdSearch->setItem(r, c, new QTableWidgetItem(rows.at(r, c).toText()));
        // A single match needs no choice and opens its account at once. The call stays inside the
        // try block because searchAccount queries the database too.
        if (rows.recordCount() == 1)
            searchAccount(rows.at(0, 1).toText());
        else
            grdSearch->show();
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
}

void AccountWindow::pick(int row) {
    // The check on the key cell guards the text() call below against a null item, as pick is a
    // public slot that can be called with any row.
    if (row < 0 || row >= grdSearch->rowCount() || !grdSearch->item(row, 1)) return;
    txtSearch->setText(grdSearch->item(row, 0)->text());
    // Hidden before the account is queried, so the pick list is gone even when the query fails or
    // the allowance warning waits for an answer.
    grdSearch->hide();
    try {
        searchAccount(grdSearch->item(row, 1)->text());
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
}

void AccountWindow::searchAccount(const QString& key) {
    // The key is stored before the query, so currentKey() names the new account even if the call
    // below throws.
    key_ = key.trimmed();
    const QString start = startDateText();
    const db::Recordset rows = shared::conn().call(profile_.accountProcedure, {key_, start});
    if (!rows.isEmpty()) {
        grdAccountList->setRowCount(rows.recordCount());
        // Columns are copied up to the shorter of the result and the grid. The mark kept in the
        // profile's header aligns each cell: '>' to the right, '^' centered, otherwise the
        // default.
        for (int r = 0; r < rows.recordCount(); ++r)
            for (int c = 0; c < rows.columnCount() && c < grdAccountList->columnCount(); ++c) {
                auto* cell = new QTableWidgetItem(rows.at(r, c).toText());
                if (profile_.listHeaders.value(c).startsWith(u'>'))
                    cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                else if (profile_.listHeaders.value(c).startsWith(u'^'))
                    cell->setTextAlignment(Qt::AlignCenter);
                grdAccountList->setItem(r, c, cell);
            }
        // A column widens for a longer text than its design holds (a long name); the window
        // widens with it as far as the screen allows.
        for (int c = 0; c < grdAccountList->columnCount(); ++c)
            if (!grdAccountList->isColumnHidden(c))
                grdAccountList->setColumnWidth(
                    c, std::max(grdAccountList->columnWidth(c),
                                static_cast<QAbstractItemView*>(grdAccountList)->sizeHintForColumn(c) + 6));
        // The cast above is needed because QTableView makes sizeHintForColumn protected while
        // QAbstractItemView has it public; the virtual call still measures the table. As the
        // present width takes part in the maximum, a column widened for one account stays wide for
        // the next.
        const int listWidth = grdAccountList->horizontalHeader()->length() +
                              2 * grdAccountList->frameWidth() +
                              grdAccountList->verticalScrollBar()->sizeHint().width();
        // The 20 pixels leave room for the layout's margins. A window already wide enough keeps
        // its size.
        if (listWidth + 20 > width()) resize(std::min(listWidth + 20, 1340), height());
    } else {
        // An account without confinements shows none: the list is the account searched, never the
        // previous one's under this one's total.
        grdAccountList->setRowCount(0);
    }
    // The TOTAL counts the stays the list shows, as it shows them.
    const int used = shared::AccountDaysListed(rows);
    lblTotal->setText(QString::number(used));
    // The limit depends on the claim in the application's state, not on the key searched: 90 days
    // for hemodialysis, else 45.
    const int limit = dayLimit(shared::IsHemodialysisPatient(shared::app().state.CurrentIdNum));
    // Reaching the limit is enough: 45 days used of 45 already warns.
    if (used >= limit) {
        const int last = grdAccountList->rowCount() - 1;
        // The warning's date comes from the bottom row, so the order in which the procedure
        // returns the stays decides it. An empty list or a missing cell leaves the date blank
        // instead of reading a null item.
        const QTableWidgetItem* since = last >= 0 ? grdAccountList->item(last, profile_.dateColumn) : nullptr;
        ui::msgBox(allowanceWarning(profile_.member, limit, since ? since->text() : QString()),
                   ui::Buttons::Ok, QStringLiteral("Warning"), ui::Icon::Information);
    }
}

}  // namespace payments::followup
