/*
 * Lists employees, lets one be picked and edits that employee's rights in six grids. Show()
 * reloads the list and locks the rights page; grdUsers_DblClick checks the department, keeps the
 * code and calls LoadMenus, which fills the grids and notes in shownRights_ what was read. Each
 * rights row keeps its state as "1" or "0" in hidden column 3, and the picture in column 0 follows
 * it. Clicks and Select All change the grids alone; cmdSave_Click then passes all rows to the
 * store in one call.
 */
#include "frmUserSetting.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "RightsGroups.h"
#include "UserSetting.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "user_store.h"

namespace rights {

namespace {

// The highlight of a name found by the search box.
const QColor kFound(247, 216, 157);

// A small check box picture: ticked or empty.
QPixmap boxPicture(int width, int height, bool ticked) {
    QPixmap picture(width, height);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // A 13 pixel square centred in the picture: with a width of 21 it runs from x = 10.5 - 6.5 = 4
    // to 17. The tick's points below are offsets from this square, so they move with it.
    const QRectF box(width / 2.0 - 6.5, height / 2.0 - 6.5, 13, 13);
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(Qt::white);
    p.drawRect(box);
    if (ticked) {
        p.setPen(QPen(QColor(0, 110, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF tick[] = {{box.left() + 2.8, box.center().y() + 0.3},
                                {box.left() + 5.5, box.bottom() - 3.0},
                                {box.right() - 2.5, box.top() + 3.0}};
        p.drawPolyline(tick, 3);
    }
    return picture;
}

QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Leaving out the editable flag keeps the text read-only; the rights change through setTick
    // instead.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// A cell without an item reads as empty text, so a missing right counts as not "1", that is, not
// held.
QString cellText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Header texts separated by "|"; a text beginning with "<" is left-aligned, others centred.
void applyHeaderFormat(QTableWidget* grid, const QString& format) {
    // Empty parts are kept by the split, so a leading "|" leaves column 0 without a heading.
    // "|<Code|<Employee Name|Dept." gives an empty heading, two left-aligned ones and a centred
    // "Dept.".
    const QStringList texts = format.split(QLatin1Char('|'));
    for (int c = 0; c < grid->columnCount(); ++c) {
        // Columns beyond the last text get an empty heading; otherwise the table would show its
        // own column numbers there.
        QString text = c < texts.size() ? texts[c] : QString();
        Qt::Alignment alignment = Qt::AlignCenter;
        if (text.startsWith(QLatin1Char('<'))) {
            text.remove(0, 1);
            alignment = Qt::AlignLeft | Qt::AlignVCenter;
        }
        auto* header = new QTableWidgetItem(text.trimmed());
        header->setTextAlignment(alignment);
        grid->setHorizontalHeaderItem(c, header);
    }
}

// Makes an empty grid of four columns, the shape that both the employee list and the rights grids
// rely on. The parent owns it.
QTableWidget* makeGrid(QWidget* parent, const char* name) {
    auto* grid = new QTableWidget(0, 4, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->setAlternatingRowColors(false);
    return grid;
}

}  // namespace

frmUserSetting::frmUserSetting(QWidget* parent) : QDialog(parent) { buildUi(); }

// Turns twips, 1440 to the inch, into pixels at the screen's logical resolution. At 96 dots per
// inch 1500 becomes 100; the division drops fractions, so 400 becomes 26.
int frmUserSetting::twips(int value) const { return value * logicalDpiX() / 1440; }

void frmUserSetting::buildUi() {
    setObjectName(QStringLiteral("frmUserSetting"));
    setWindowTitle(QStringLiteral("User Rights"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Drawn once here and shared by the ticks of all six grids; setTick and LoadGridImage only
    // choose between the two.
    imgCheck = boxPicture(21, 18, true);
    imgUncheck = boxPicture(21, 17, false);

    sstUserSetting = new QTabWidget(this);
    sstUserSetting->setObjectName(QStringLiteral("sstUserSetting"));

    // Page 0: the employees.
    auto* users = new QWidget(sstUserSetting);
    txtSearch = new QLineEdit(users);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setPlaceholderText(QStringLiteral("Type the first letters of a last name"));
    grdUsers = makeGrid(users, "grdUsers");
    // Overrides the single-cell selection set by makeGrid, because an employee is picked as a
    // whole row.
    grdUsers->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* usersLayout = new QVBoxLayout(users);
    usersLayout->addWidget(txtSearch);
    usersLayout->addWidget(grdUsers, 1);
    sstUserSetting->addTab(users, QStringLiteral("Users"));

    // Page 1: the rights of the picked employee.
    auto* setting = new QWidget(sstUserSetting);
    auto* nameCaption = new QLabel(QStringLiteral("Employee Name:"), setting);
    lblName = new QLabel(setting);
    lblName->setObjectName(QStringLiteral("lblName"));
    QFont bold = lblName->font();
    bold.setBold(true);
    lblName->setFont(bold);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(nameCaption);
    nameRow->addWidget(lblName, 1);

    tabMenu = new QTabWidget(setting);
    tabMenu->setObjectName(QStringLiteral("tabMenu"));
    const auto& groups = rightsGroups();
    // The position in rightsGroups() is used as tab number, as index into grids_ and as the number
    // given to rightsGrid_Click. The array has six places, so the list must not grow past six
    // without widening it and the other per-tab arrays.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        grids_[i] = makeGrid(tabMenu, groups[i].grid);
        tabMenu->addTab(grids_[i], QString::fromLatin1(groups[i].tab));
        const int index = static_cast<int>(i);
        connect(grids_[i], &QTableWidget::cellClicked, this,
                [this, index](int row, int column) { rightsGrid_Click(index, row, column); });
    }
    // These names are second pointers to the same six grids, tied to the order of rightsGroups().
    // Reordering the groups without changing these lines would give a grid another one's layout.
    grdMenu = grids_[0];
    gridFile = grids_[1];
    grdReports = grids_[2];
    grdOptions = grids_[3];
    grdLogbooks = grids_[4];
    grdSpecialButtons = grids_[5];
    // Needs the named pointers set just above, since each of these methods works through its own
    // one.
    grdMenu_Init();
    grdFile_Init();
    grdReports_Init();
    grdOptions_Init();
    grdLogbooks_Init();
    grdSpecialButtons_Init();
    // Done before tabMenu_Click is connected: that slot uses chkSelect, which is not created until
    // the next lines.
    tabMenu->setCurrentIndex(5);

    chkSelect = new QCheckBox(QStringLiteral("Select All"), setting);
    chkSelect->setObjectName(QStringLiteral("chkSelect"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), setting);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdSave = new QPushButton(QStringLiteral("&Save"), setting);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    for (QPushButton* b : {cmdClose, cmdSave}) b->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkSelect);
    bottom->addStretch(1);
    bottom->addWidget(cmdClose);
    bottom->addWidget(cmdSave);

    auto* settingLayout = new QVBoxLayout(setting);
    settingLayout->addLayout(nameRow);
    settingLayout->addWidget(tabMenu, 1);
    settingLayout->addLayout(bottom);
    sstUserSetting->addTab(setting, QStringLiteral("User Setting"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sstUserSetting);
    resize(600, 520);

    // Gives eventFilter the keys of the search box and the list: capitals, the Down key and Enter.
    txtSearch->installEventFilter(this);
    grdUsers->installEventFilter(this);
    connect(txtSearch, &QLineEdit::textChanged, this, &frmUserSetting::txtSearch_Change);
    connect(grdUsers, &QTableWidget::cellDoubleClicked, this, [this] { grdUsers_DblClick(); });
    // Leaving the employee list locks the rights page's tab: it is reached again only by a pick.
    connect(sstUserSetting, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0) sstUserSetting->setTabEnabled(1, false);
    });
    connect(tabMenu, &QTabWidget::currentChanged, this, &frmUserSetting::tabMenu_Click);
    // The clicked signal comes from the user's action and not from setChecked, so showing a
    // remembered state does not tick a whole grid.
    connect(chkSelect, &QCheckBox::clicked, this, &frmUserSetting::chkSelect_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmUserSetting::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmUserSetting::cmdClose_Click);
}

int frmUserSetting::Show() {
    Form_Load();
    return ui::showModal(*this);
}

void frmUserSetting::Form_Load() {
    sstUserSetting->setCurrentIndex(0);
    // Locked here explicitly, because currentChanged is not sent when page 0 was already the
    // current one, as on a first opening.
    sstUserSetting->setTabEnabled(1, false);
    // The layout comes first: LoadEmployees then widens the list to its fourth column and fills
    // it.
    Grid_Init();
    LoadEmployees();
    selectAllState_.fill(false);
}

void frmUserSetting::Grid_Init() {
    grdUsers->clear();
    grdUsers->setColumnCount(4);
    applyHeaderFormat(grdUsers, QStringLiteral("|Code |Employee Name"));
    const int widths[] = {500, 1500, 5000, 0};
    for (int c = 0; c < 4; ++c) grdUsers->setColumnWidth(c, twips(widths[c]));
    // Three columns remain until LoadEmployees succeeds and adds the department. grdUsers_DblClick
    // relies on this to refuse a pick from a list that was not loaded.
    grdUsers->setColumnCount(3);
    for (int r = 0; r < grdUsers->rowCount(); ++r) grdUsers->setItem(r, 0, cell(QString::number(r + 1)));
}

void frmUserSetting::LoadEmployees() {
    db::Recordset rs;
    try {
        // The text in the search box, without outer blanks, goes along as an argument; later
        // typing only moves through the rows already loaded and does not query again.
        rs = store::employees(txtSearch->text().trimmed());
    } catch (const db::DbError& e) {
        ui::msgBox({QStringLiteral("ERROR"),
                    QStringLiteral("The employees could not be listed.\n\n%1").arg(e.describe()),
                    ui::Icon::Critical, ui::Buttons::Ok, e.details()});
        // Returns before the fourth column is added, so after a failed first load no employee can
        // be picked.
        return;
    }
    if (rs.recordCount() > 0) grdUsers->setEnabled(true);
    grdUsers->setColumnCount(4);
    applyHeaderFormat(grdUsers, QStringLiteral("|<Code|<Employee Name|Dept."));
    grdUsers->setColumnWidth(3, twips(600));
    grdUsers->setRowCount(rs.recordCount());
    const QBrush fixed = palette().button();
    for (int r = 0; r < rs.recordCount(); ++r) {
        QTableWidgetItem* number = cell(QString::number(r + 1));
        number->setBackground(fixed);
        number->setTextAlignment(Qt::AlignCenter);
        // The number cell is enabled but not selectable, which sets it apart from the data cells
        // beside it.
        number->setFlags(Qt::ItemIsEnabled);
        grdUsers->setItem(r, 0, number);
        // Result columns 0 to 2 go to grid columns 1 to 3: code, name and department. Column 0 is
        // taken by the row number.
        for (int c = 0; c < 3; ++c) grdUsers->setItem(r, c + 1, cell(rs.at(r, c).toText()));
    }
}

// Finds the first row whose name begins with the typed text, makes it current, colours it and
// scrolls it to the top. The comparison respects case, which works with the capitals that
// eventFilter puts in.
void frmUserSetting::txtSearch_Change() {
    const QString text = txtSearch->text();
    for (int r = 0; r < grdUsers->rowCount(); ++r) {
        if (!cellText(grdUsers, r, 2).startsWith(text, Qt::CaseSensitive)) continue;
        grdUsers->setCurrentCell(r, 1);
        for (int c = 1; c < grdUsers->columnCount(); ++c)
            if (QTableWidgetItem* item = grdUsers->item(r, c)) item->setBackground(kFound);
        grdUsers->scrollToItem(grdUsers->item(r, 1), QAbstractItemView::PositionAtTop);
        break;
    }
    // Colours from earlier matches stay while text remains in the box and are removed together
    // once it is empty. An empty text also matches the first row above, so that row is coloured
    // and then cleared here.
    if (!text.isEmpty()) return;
    for (int r = 0; r < grdUsers->rowCount(); ++r)
        for (int c = 1; c < grdUsers->columnCount(); ++c)
            if (QTableWidgetItem* item = grdUsers->item(r, c)) item->setBackground(QBrush());
}

bool frmUserSetting::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == txtSearch) {
        // Down moves from the search box to the topmost visible row, which after a search is
        // normally the match. rowAt gives -1 for an empty list, and then only the focus moves.
        if (key->key() == Qt::Key_Down) {
            grdUsers->setFocus();
            const int top = grdUsers->rowAt(0);
            if (top >= 0) {
                grdUsers->setCurrentCell(top, 0);
                grdUsers->selectRow(top);
            }
            return true;
        }
        // Names are listed in upper case: typed letters go in as capitals.
        const QString typed = key->text();
        // Control combinations are left alone so that shortcuts still work. For a plain "s" the
        // box receives "S" and the original key is swallowed; otherwise both letters would appear.
        if (!typed.isEmpty() && typed.at(0).isLower() && !(key->modifiers() & Qt::ControlModifier)) {
            txtSearch->insert(typed.toUpper());
            return true;
        }
        return false;
    }
    // Enter does the same as a double-click, and is swallowed so that neither the grid nor the
    // dialog acts on it as well.
    if (watched == grdUsers && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        grdUsers_DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmUserSetting::grdUsers_DblClick() {
    const int row = grdUsers->currentRow();
    // Fewer than four columns means there is no department to test yet; without a current row
    // there is nobody to pick.
    if (row < 0 || grdUsers->columnCount() < 4) return;
    const QString department = cellText(grdUsers, row, 3).trimmed();
    // An exact text comparison after trimming: "00" passes, while "0" or "08" is refused. A
    // refusal leaves the rights page locked and the previous pick unchanged.
    if (department != QLatin1String("8") && department != QLatin1String("00")) {
        ui::msgBox(QStringLiteral("Invalid User! Please verify your department!"), ui::Buttons::Ok, QString(),
                   ui::Icon::None);
        return;
    }
    sstUserSetting->setTabEnabled(1, true);
    sstUserSetting->setCurrentIndex(1);
    lblName->setText(cellText(grdUsers, row, 2).trimmed());
    // LoadMenus and cmdSave_Click both take the employee from this field, so it has to be set
    // before the rights are read.
    selectedEmployeeId_ = cellText(grdUsers, row, 1);
    LoadMenus();
}

void frmUserSetting::clearRightsGrids() {
    for (QTableWidget* grid : grids_) grid->setRowCount(0);
}

// Reads each group by its group and level keys into the grid at the same position. A database
// error at any group empties all six grids and the noted rights, so that no half-read set is left
// on the screen.
void frmUserSetting::LoadMenus() {
    const auto& groups = rightsGroups();
    const QString employee = selectedEmployeeId_.trimmed();
    try {
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const db::Recordset rs = store::userMenu(employee, QString::fromLatin1(groups[i].group),
                                                     QString::fromLatin1(groups[i].level));
            QTableWidget* grid = grids_[i];
            // A group without rows is emptied: rows of an earlier pick must never be saved under
            // this employee's code.
            grid->setRowCount(rs.recordCount());
            if (rs.recordCount() > 0) grid->setEnabled(true);
            for (int r = 0; r < rs.recordCount(); ++r)
                for (int c = 0; c < 4 && c < rs.columnCount(); ++c)
                    grid->setItem(r, c, cell(c == 0 ? QString() : rs.at(r, c).toText()));
            for (int r = 0; r < rs.recordCount(); ++r)
                if (QTableWidgetItem* description = grid->item(r, 2))
                    description->setToolTip(description->text());
            // What the pick showed, for the save to tell the supervisor's changes from another's.
            shownRights_[i].clear();
            for (int r = 0; r < rs.recordCount(); ++r)
                shownRights_[i].push_back(cellText(grid, r, 3) == QLatin1String("1"));
        }
    } catch (const db::DbError& e) {
        clearRightsGrids();
        for (auto& shown : shownRights_) shown.clear();
        ui::msgBox({QStringLiteral("ERROR"),
                    QStringLiteral("The rights of %1 could not be read.\n\n%2").arg(employee, e.describe()),
                    ui::Icon::Critical, ui::Buttons::Ok, e.details()});
    }
    grdMenu_Init();
    grdFile_Init();
    grdReports_Init();
    grdOptions_Init();
    grdLogbooks_Init();
    grdSpecialButtons_Init();
    // Must come after the rows are filled: the loop above writes only text, and the pictures are
    // derived from column 3 here.
    LoadGridImage();
}

void frmUserSetting::layoutRightsGrid(QTableWidget* grid, const QString& headerFormat, int descriptionWidth) {
    grid->setColumnCount(4);
    applyHeaderFormat(grid, headerFormat);
    grid->setColumnWidth(0, twips(400));
    grid->setColumnWidth(1, twips(1000));
    grid->setColumnWidth(2, twips(descriptionWidth));
    // Hidden but still read: column 3 is the state that clicking, Select All and saving work on.
    grid->setColumnHidden(3, true);
    grid->horizontalHeader()->setStretchLastSection(false);
}

// The six layouts differ only in heading alignment and in the width of the description: at 96 dots
// per inch 4000 gives 266 pixels and 5000 gives 333.
void frmUserSetting::grdMenu_Init() {
    layoutRightsGrid(grdMenu, QStringLiteral("|Code |Menu Description"), 4000);
}
void frmUserSetting::grdFile_Init() {
    layoutRightsGrid(gridFile, QStringLiteral("|<Code |Menu Description"), 5000);
}
void frmUserSetting::grdReports_Init() {
    layoutRightsGrid(grdReports, QStringLiteral("|<Code |<Menu Description"), 5000);
}
void frmUserSetting::grdOptions_Init() {
    layoutRightsGrid(grdOptions, QStringLiteral("|Code |Menu Description"), 5000);
}
void frmUserSetting::grdLogbooks_Init() {
    layoutRightsGrid(grdLogbooks, QStringLiteral("|Code |Menu Description"), 5000);
}
void frmUserSetting::grdSpecialButtons_Init() {
    layoutRightsGrid(grdSpecialButtons, QStringLiteral("|Code |Menu Description"), 5000);
}

// Sets the picture and the hidden value together. Changing one without the other would save
// something different from what the supervisor sees. Missing cells are created, so the row need
// not be complete.
void frmUserSetting::setTick(QTableWidget* grid, int row, bool held) {
    QTableWidgetItem* tick = grid->item(row, 0);
    if (!tick) {
        tick = cell(QString());
        grid->setItem(row, 0, tick);
    }
    tick->setData(Qt::DecorationRole, held ? imgCheck : imgUncheck);
    if (QTableWidgetItem* right = grid->item(row, 3))
        right->setText(held ? QStringLiteral("1") : QStringLiteral("0"));
    else
        grid->setItem(row, 3, cell(held ? QStringLiteral("1") : QStringLiteral("0")));
}

void frmUserSetting::LoadGridImage() {
    for (QTableWidget* grid : grids_) {
        // Painting is held back while the rows change, so a long grid is redrawn once and not for
        // each tick.
        grid->setUpdatesEnabled(false);
        for (int r = 0; r < grid->rowCount(); ++r) {
            QTableWidgetItem* tick = grid->item(r, 0);
            if (!tick) {
                tick = cell(QString());
                grid->setItem(r, 0, tick);
            }
            tick->setData(Qt::DecorationRole,
                          cellText(grid, r, 3) == QLatin1String("1") ? imgCheck : imgUncheck);
        }
        grid->setUpdatesEnabled(true);
    }
}

void frmUserSetting::rightsGrid_Click(int grid, int row, int column) {
    // Only column 0 acts as a check box; clicks on the code or the description change nothing.
    if (column != 0 || grid < 0 || grid >= 6 || row < 0) return;
    QTableWidget* g = grids_[static_cast<std::size_t>(grid)];
    setTick(g, row, cellText(g, row, 3) != QLatin1String("1"));
}

void frmUserSetting::chkSelect_Click() {
    const int tab = tabMenu->currentIndex();
    if (tab < 0 || tab >= 6) return;
    QTableWidget* grid = grids_[static_cast<std::size_t>(tab)];
    const bool all = chkSelect->isChecked();
    grid->setUpdatesEnabled(false);
    // Gives every row of the visible tab the same state, whatever it was before. The other five
    // tabs are untouched, and nothing is stored until Save.
    for (int r = 0; r < grid->rowCount(); ++r) setTick(grid, r, all);
    grid->setUpdatesEnabled(true);
    // Remembered per tab, so that tabMenu_Click can show the right state of the one check box that
    // all six tabs share.
    selectAllState_[static_cast<std::size_t>(tab)] = all;
}

void frmUserSetting::tabMenu_Click() {
    const int tab = tabMenu->currentIndex();
    if (tab < 0 || tab >= 6) return;
    // Only the remembered state is shown; no right changes.
    const QSignalBlocker block(chkSelect);
    chkSelect->setChecked(selectAllState_[static_cast<std::size_t>(tab)]);
}

void frmUserSetting::cmdSave_Click() {
    const QString employee = selectedEmployeeId_.trimmed();
    // Without a picked employee there is no code to save under.
    if (employee.isEmpty()) return;
    std::vector<store::ShownRight> rows;
    for (std::size_t g = 0; g < grids_.size(); ++g) {
        QTableWidget* grid = grids_[g];
        const int count = grid->rowCount();
        for (int r = 0; r < count; ++r) {
            const auto at = static_cast<std::size_t>(r);
            const bool held = cellText(grid, r, 3) == QLatin1String("1");
            // Each row carries the right as it was shown and as it is now: true then false means
            // the supervisor took it away, and two equal values mean no change. A row with no
            // noted value uses its present one and so counts as unchanged.
            rows.push_back({cellText(grid, r, 1), cellText(grid, r, 2),
                            at < shownRights_[g].size() ? shownRights_[g][at] : held, held});
        }
    }
    QStringList kept;
    try {
        kept = store::saveUserRights(employee, rows);
    } catch (const db::DbError& e) {
        ui::msgBox({QStringLiteral("ERROR"),
                    QStringLiteral("The rights of %1 could not be saved, so none of them was stored.\n\n%2")
                        .arg(employee, e.describe()),
                    ui::Icon::Critical, ui::Buttons::Ok, e.details()});
        // The window stays open with the ticks as they are, so the save can be tried again.
        return;
    }
    if (!kept.isEmpty())
        ui::msgBox(
            QStringLiteral("Another supervisor changed these rights of %1 since they were shown; they were "
                           "kept as that supervisor stored them:\n\n%2")
                .arg(lblName->text(), kept.join(QLatin1Char('\n'))),
            ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
    // The signed-in employee's menus follow the new rights at once (when they were the ones edited).
    Setting().Load_UserSetting();
    accept();
}

void frmUserSetting::cmdClose_Click() { reject(); }

}  // namespace rights
