/*
 * Finds one company account by code or name and keeps it for the caller to read. A code that
 * matches exactly one row is taken without showing anything; otherwise the matching rows go into a
 * modal list and the clerk's pick is copied out of its grid. The held account is replaced only on
 * success, so callers must check the answer before reading it.
 */
#include "CodeSearchDialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/db/NameSearch.h"
#include "platform/ui/Dialogs.h"

namespace hospital {

void CodeSearchDialog::Initialize_Classes() { classesInitialized_ = true; }

namespace {

// The list the clerk picks a record from: code and name, Enter or a double click picks.
class CodeList : public QDialog {
  public:
    // Fills the grid from the first two columns of the rows, so the query must select the account
    // number first and the name second.
    explicit CodeList(const db::Recordset& rows) {
        setObjectName(QStringLiteral("CodeSearchDialog"));
        setWindowTitle(QStringLiteral("Company Accounts"));
        grid = new QTableWidget(rows.recordCount(), 2, this);
        grid->setObjectName(QStringLiteral("grdCodes"));
        grid->setHorizontalHeaderLabels({QStringLiteral("Account #"), QStringLiteral("Company")});
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->verticalHeader()->hide();
        for (int r = 0; r < rows.recordCount(); ++r)
            for (int c = 0; c < 2; ++c) grid->setItem(r, c, new QTableWidgetItem(rows.at(r, c).toText()));
        // Starts on the first row, so that Enter or Select without moving picks it; with no
        // current row, SearchListing would treat the accepted dialog as no pick.
        if (rows.recordCount() > 0) grid->setCurrentCell(0, 0);
        grid->installEventFilter(this);
        auto* ok = new QPushButton(QStringLiteral("&Select"), this);
        ok->setObjectName(QStringLiteral("cmdSelect"));
        auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
        cancel->setObjectName(QStringLiteral("cmdCancel"));
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(ok);
        buttons->addWidget(cancel);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(grid, 1);
        layout->addLayout(buttons);
        resize(520, 380);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(grid, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    }
    QTableWidget* grid = nullptr;

  protected:
    // Sees the grid's key presses before the grid handles them. Returning true ends the key there,
    // so one Enter accepts the dialog once; other keys go on to the grid as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == grid && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                accept();
                return true;
            }
        }
        return QDialog::eventFilter(watched, event);
    }
};

}  // namespace

bool CodeSearchDialog::SearchListing(int kind, const QString& text) {
    // Kinds other than 3 answer false before the database is touched.
    if (kind != 3) return false;
    const QString where = QStringLiteral("CodeSearchDialog.SearchListing");
    const QString code = text.trimmed();
    if (!code.isEmpty()) {
        const db::Recordset exact = db().query(
            QStringLiteral(
                "SELECT AccountNum, ifnull(Company, '') FROM Build_File.tbcoCompany WHERE AccountNum = ?"),
            {code}, where);
        // With no row, or more than one, the search goes on to the list below instead of choosing
        // for the clerk.
        if (exact.recordCount() == 1) {
            company_ = {exact.at(0, 0).toText(), exact.at(0, 1).toText()};
            return true;
        }
    }
    // The code or the company's name begins with what was typed, whatever the case either is in
    // ("compañ" finds "COMPAÑIA GENERAL"), as every name search compares.
    const db::Recordset rows = db().query(
        QStringLiteral("SELECT AccountNum, ifnull(Company, '') FROM Build_File.tbcoCompany WHERE %1 OR %2 "
                       "ORDER BY Company, AccountNum")
            .arg(db::nameBeginsSql(QStringLiteral("AccountNum"), QStringLiteral("?1")),
                 db::nameBeginsSql(QStringLiteral("Company"), QStringLiteral("?1"))),
        {db::nameUpper(code)}, where);
    // Nothing begins with the text, so no empty list is shown.
    if (rows.isEmpty()) return false;
    CodeList list(rows);
    if (ui::showModal(list) != QDialog::Accepted) return false;
    // The list is a local object that outlives its modal run, so its grid can still be read after
    // it closes.
    const int r = list.grid->currentRow();
    if (r < 0) return false;
    company_ = {list.grid->item(r, 0)->text(), list.grid->item(r, 1)->text()};
    return true;
}

}  // namespace hospital
