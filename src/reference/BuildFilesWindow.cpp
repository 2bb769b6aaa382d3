/*
 * Builds a modal dialog with one tab per department, each holding a search box and a grid of items
 * whose marks change by clicking. Form_Load resets the tabs and reads the first list; later
 * LoadList refills a tab on a search, on a tab change under Auto Search, or when a click finds its
 * item changed. A click works out the new marks on a copy of the row, checks and writes inside one
 * transaction, and touches the grid only after the commit. storedByClick_ ties the two paths
 * together: clicks fill it and LoadList drops its tab's entries.
 */
#include "BuildFilesWindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "WindowHelpers.h"
#include "classification_rules.h"
#include "platform/db/DbError.h"
#include "platform/db/ShownRows.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"
#include "shared/PickWidgets.h"
#include "shared/TextHelpers.h"

namespace reference {

namespace {

// Entry i here, in the two prefix lists and in the widget arrays belongs to tab i, the number also
// handed to classificationList and storeClassification. Reordering the captions alone would show
// items under the wrong department.
const char* const kTabCaptions[kClassificationTabs] = {
    "&A. CT-Scan",          "&B. Drugs",         "&C. HeartStation", "&D. Laboratory", "&E. Nuclear Med",
    "&F. Physical Therapy", "&G. Respiratory",   "&H. Xray",         "&I. Ultrasound", "&J. Others",
    "&K. Revenue Centers",  "&M.Operating Room", "&N. Supplies"};
const char* const kSearchPrefix[kClassificationTabs] = {"&1.", "&3.", "&5.", "&7.", "&L.", "&N.", "&P.",
                                                        "&R.", "&T.", "&V.", "&X.", "&Z.", "&9."};
const char* const kListPrefix[kClassificationTabs] = {"&2.", "&4.", "&6.", "&8.", "&M.", "&O.", "&Q.",
                                                      "&S.", "&U.", "&W.", "&Y.", "&A.", "&10."};

// The positions matter: flexMSHList_Click addresses cells by column number, with the marks in
// columns 2 to 11. Column 11 is the D mark in the newer window and the NC mark in the older one.
QStringList headers(bool older) {
    return {QStringLiteral("Code"), QStringLiteral("Description"),
            QStringLiteral("M"),    QStringLiteral("NM"),
            QStringLiteral("RB"),   QStringLiteral("PH"),
            QStringLiteral("OT"),   QStringLiteral("OR"),
            QStringLiteral("A"),    QStringLiteral("B"),
            QStringLiteral("C"),    older ? QStringLiteral("NC") : QStringLiteral("D")};
}

}  // namespace

BuildFilesWindow::BuildFilesWindow(bool older, QWidget* parent) : QDialog(parent), older_(older) {
    buildUi();
}

void BuildFilesWindow::buildUi() {
    setWindowTitle(QStringLiteral("Medicare Build File Maintenance"));
    sstabBF = new QTabWidget(this);
    sstabBF->setObjectName(QStringLiteral("sstabBF"));
    sstabBF->tabBar()->setExpanding(false);
    for (int i = 0; i < kClassificationTabs; ++i) {
        auto* page = new QWidget(sstabBF);
        fraSearch[i] = new QGroupBox(QString::fromLatin1(kSearchPrefix[i]) +
                                         QStringLiteral(" Type in the item to search then click button."),
                                     page);
        fraSearch[i]->setObjectName(QStringLiteral("fraSearch_%1").arg(i));
        txtSearch[i] = new QLineEdit(fraSearch[i]);
        txtSearch[i]->setObjectName(QStringLiteral("txtSearch_%1").arg(i));
        new UpperCaseBox(*txtSearch[i]);
        // Lets the window see the box's keys first, so that Enter runs the search (see
        // eventFilter).
        txtSearch[i]->installEventFilter(this);
        cmdSearch[i] = new QPushButton(QStringLiteral("Search"), fraSearch[i]);
        cmdSearch[i]->setObjectName(QStringLiteral("cmdSearch_%1").arg(i));
        // Push buttons in a QDialog are auto-default, so Enter pressed elsewhere in the window
        // could otherwise click a Search button and reload a list.
        cmdSearch[i]->setAutoDefault(false);
        auto* s = new QHBoxLayout(fraSearch[i]);
        s->addWidget(txtSearch[i], 1);
        s->addWidget(cmdSearch[i]);

        fraList[i] = new QGroupBox(QString::fromLatin1(kListPrefix[i]) +
                                       QStringLiteral(" Click the appropriate medicare type for the item."),
                                   page);
        fraList[i]->setObjectName(QStringLiteral("fraList_%1").arg(i));
        auto* grid = new QTableWidget(0, 12, fraList[i]);
        grid->setObjectName(QStringLiteral("flexMSHList_%1").arg(i));
        grid->setHorizontalHeaderLabels(headers(older_));
        grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid->verticalHeader()->hide();
        // The description takes the room the marks leave, whatever the window's size.
        grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setSelectionBehavior(QAbstractItemView::SelectItems);
        flexMSHList[i] = grid;
        auto* l = new QVBoxLayout(fraList[i]);
        l->addWidget(grid);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->addWidget(fraSearch[i]);
        pageLayout->addWidget(fraList[i], 1);
        sstabBF->addTab(page, QString::fromLatin1(kTabCaptions[i]));

        connect(cmdSearch[i], &QPushButton::clicked, this, [this, i] { cmdSearch_Click(i); });
        // chkAutoLoad is created after this loop. The handler can rely on it because nothing sets
        // the box's text while the window is being built.
        connect(txtSearch[i], &QLineEdit::textChanged, this, [this, i] {
            if (chkAutoLoad->isChecked()) LoadList(i);
        });
        connect(grid, &QTableWidget::cellClicked, this, &BuildFilesWindow::flexMSHList_Click);
        connect(grid, &QTableWidget::currentCellChanged, this, [grid] { shared::ResetCellForeColor(*grid); });
    }
    chkAutoLoad = new QCheckBox(QStringLiteral("Auto Search"), this);
    chkAutoLoad->setObjectName(QStringLiteral("chkAutoLoad"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sstabBF, 1);
    layout->addWidget(chkAutoLoad);
    resize(1000, 600);
    // Connected to clicked, which setChecked does not raise, so code that sets the box must call
    // chkAutoLoad_Click itself, as Form_Load does.
    connect(chkAutoLoad, &QCheckBox::clicked, this, &BuildFilesWindow::chkAutoLoad_Click);
    // Connected after the tabs are added: the first addTab already raises currentChanged, and the
    // handler would then use chkAutoLoad before it exists.
    connect(sstabBF, &QTabWidget::currentChanged, this, &BuildFilesWindow::sstabBF_Click);
}

int BuildFilesWindow::Show() {
    Form_Load();
    return ui::showModal(*this);
}

void BuildFilesWindow::Form_Load() {
    isEquipmentItem_ = false;
    {
        // Without the blocker, going back to the first tab would run sstabBF_Click and read the
        // list once more than the LoadList call below.
        const QSignalBlocker quiet(sstabBF);
        sstabBF->setCurrentIndex(0);
    }
    for (QLineEdit* box : txtSearch) {
        // A box that still holds text would otherwise reload its tab's list when cleared, if Auto
        // Search is on from an earlier showing.
        const QSignalBlocker quiet(box);
        box->clear();
    }
    // The other tabs stay empty until they are opened or searched. storedByClick_ needs no reset
    // here, as rows come back only through LoadList, which drops the tab's entries first.
    for (QTableWidget* grid : flexMSHList) grid->setRowCount(0);
    LoadList(0);
    chkAutoLoad->setChecked(true);
    chkAutoLoad_Click();
}

// Elsewhere in the older window column 11 is hidden and kept blank; in the newer window this is
// false, yet the column shows as D.
bool BuildFilesWindow::showsNC(int tab) const {
    return older_ && tab == kOthersTab && shared::app().settings.SiteCode == QLatin1String("QOR");
}

// Widths are shares of the viewport, in fourteenths with a floor of 700 pixels, plus margins given
// in twips (1440 to the inch) and turned into pixels by the screen's dpi. At 96 dpi a viewport of
// 1400 gives c = 100, mark columns of 50 + 6.67, rounded to 57, and a code column of 100 + 13.33,
// rounded to 113.
void BuildFilesWindow::setColumnWidths(QTableWidget& grid, int tab) {
    const double c = std::max(grid.viewport()->width(), 700) / 14.0;
    const double mark = c / 2 + 100.0 * grid.logicalDpiX() / 1440.0;
    const double factor = older_ && !showsNC(tab) ? 3.0 : 3.75;
    grid.setColumnWidth(1, static_cast<int>(std::lround(8 * c - mark * factor)));
    for (int col = 2; col <= 11; ++col) grid.setColumnWidth(col, static_cast<int>(std::lround(mark)));
    grid.setColumnWidth(0, static_cast<int>(std::lround(c + 200.0 * grid.logicalDpiX() / 1440.0)));
    // Hidden rather than removed, so that the column numbers are the same in both windows.
    grid.setColumnHidden(11, older_ && !showsNC(tab));
}

void BuildFilesWindow::LoadList(int tab) {
    shared::WaitCursor wait;
    // Rows read afresh show what is stored, so what earlier clicks stored no longer serves for
    // comparison. The bar ends the tab number: tab 1 matches "1|" but not "10|" or "12|". The NC
    // entries share the prefix and go too.
    for (auto it = storedByClick_.begin(); it != storedByClick_.end();)
        it = it.key().startsWith(QString::number(tab) + u'|') ? storedByClick_.erase(it) : std::next(it);
    QTableWidget& grid = *flexMSHList[tab];
    db::Recordset rows;
    try {
        rows = classificationList(tab, txtSearch[tab]->text());
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return;
    }
    setColumnWidths(grid, tab);
    // An empty list leaves what the grid showed, disabled.
    if (rows.recordCount() < 1) {
        // A disabled grid takes no clicks, so rows left from an earlier search cannot be marked
        // under the new search text.
        grid.setEnabled(false);
        return;
    }
    grid.setEnabled(true);
    fillGrid(grid, rows, false);
    if (showsNC(tab)) {
        // Fetched once for the whole list and matched by item code; an item without an entry gets
        // an empty mark.
        const QHash<QString, QString> marks = nmCompensableMarks();
        for (int r = 0; r < grid.rowCount(); ++r)
            grid.item(r, 11)->setText(marks.value(shared::cellText(grid, r, 0)));
    } else if (older_) {
        // The column is hidden here, but a click still reads all twelve cells, so it is kept
        // blank.
        for (int r = 0; r < grid.rowCount(); ++r) grid.item(r, 11)->setText(QString());
    }
    if (grid.rowCount() > 1)
        grid.setCurrentCell(1, 1);
    else
        grid.setCurrentCell(0, 1);
}

// Serves both the button and Enter. The search text is selected afterwards so that the next item
// typed replaces it.
void BuildFilesWindow::cmdSearch_Click(int tab) {
    LoadList(tab);
    txtSearch[tab]->selectAll();
}

// Sets only the button of the tab in view; the other tabs catch up in sstabBF_Click when they are
// opened.
void BuildFilesWindow::chkAutoLoad_Click() {
    cmdSearch[sstabBF->currentIndex()]->setEnabled(!chkAutoLoad->isChecked());
}

// With Auto Search on, opening a tab reads its list again; with it off, the tab keeps what its
// last search showed.
void BuildFilesWindow::sstabBF_Click(int tab) {
    cmdSearch[tab]->setEnabled(!chkAutoLoad->isChecked());
    if (chkAutoLoad->isChecked()) LoadList(tab);
}

void BuildFilesWindow::flexMSHList_Click(int row, int column) {
    const int tab = sstabBF->currentIndex();
    QTableWidget& grid = *flexMSHList[tab];
    // Columns 0 and 1 are the code and the description, which carry no mark to click.
    if (column < 2 || column > 11 || row < 0 || row >= grid.rowCount()) return;
    QStringList cells;
    for (int c = 0; c < 12; ++c) cells << shared::cellText(grid, row, c);
    // Taken before applyMarkClick changes the cells, since the check below needs the marks as they
    // were shown. Index 0 is column 2 and index 9 is column 11.
    const QStringList shownMarks = cells.mid(2, 10);
    const QString itemCode = cells[0];
    const QString classCode = applyMarkClick(cells, column, older_);
    bool toggleNC = false;
    // An NC click toggles the mark only when the item has no M mark and is found to be an
    // equipment item.
    if (older_ && column == 11 && showsNC(tab) && cells[kMarkM].isEmpty()) {
        isEquipmentItem_ = isEquipmentItem(itemCode);
        toggleNC = isEquipmentItem_;
    }
    if (toggleNC) cells[11] = toggledNC(cells[11]);
    const bool medicare = cells[kMarkM] == QLatin1String("X");
    try {
        // The checks, the writes and the log entry share one transaction, so the log cannot record
        // a change that was not stored.
        db::Transaction t(shared::app().db());
        // Item A100 on tab 3 has the key "3|A100", and its NC mark "3|A100|NC".
        const QString key = QString::number(tab) + u'|' + itemCode;
        // The item as the list showed it, or as this window's own last click stored it (the list
        // is not read again after a click).
        refuseIfClassificationChanged(storedByClick_.contains(key)
                                          ? storedByClick_.value(key)
                                          : shownClassification(tab, itemCode, shownMarks, older_));
        // The click writes the NC mark from the cell shown: the mark must still be the one shown (or
        // the one this window's last click stored), else another supervisor's mark would go back.
        const bool writesNC = showsNC(tab) && cells[kMarkM].isEmpty() && isEquipmentItem_;
        const QString ncKey = key + QStringLiteral("|NC");
        if (writesNC)
            refuseIfClassificationChanged(storedByClick_.contains(ncKey)
                                              ? storedByClick_.value(ncKey)
                                              : shownNcMark(itemCode, shownMarks[9]));
        storeClassification(tab, itemCode, classCode, medicare);
        // Read back from the database after the write, so that the next click on this item is
        // compared with what this one stored.
        storedByClick_.insert(key, storedClassification(tab, itemCode, older_));
        if (writesNC) {
            // A mark other than Y, blank included, is stored as N.
            setNMCompensable(itemCode,
                             cells[11] == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"));
            storedByClick_.insert(ncKey, storedNcMark(itemCode));
        }
        // A click that yields no class code is stored without a log entry.
        if (!classCode.isEmpty())
            insertClassificationLog(
                itemCode, logDepartment(tab, itemCode), shared::app().userSession().EmployeeCode(),
                classificationLogMessage(classCode, medicare ? QStringLiteral("M") : QStringLiteral("N")));
        t.commit();
    } catch (const db::RowChangedError& e) {
        // Nothing was stored: the list shows the item as stored now.
        shared::showDbError(e);
        // Reloading also drops the tab's storedByClick_ entries, so the next click is checked
        // against the rows now shown.
        LoadList(tab);
        return;
    } catch (const db::DbError& e) {
        // Nothing was stored: the marks stay as they were.
        shared::showDbError(e);
        return;
    }
    // The grid is written only after the commit, so the marks shown never run ahead of the stored
    // ones.
    for (int c = 2; c < 12; ++c) grid.item(row, c)->setText(cells[c]);
    grid.setCurrentCell(row, column);
}

// Enter in a search box runs that tab's search even while Auto Search has its button disabled.
// Returning true keeps the key from the box and the dialog.
bool BuildFilesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (int i = 0; i < kClassificationTabs; ++i)
                if (watched == txtSearch[i]) {
                    cmdSearch_Click(i);
                    return true;
                }
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace reference
