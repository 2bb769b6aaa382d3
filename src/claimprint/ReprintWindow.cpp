/*
 * Runs one search-tick-print cycle for both batch windows; the filed_ flag given to the base
 * constructor selects the differences. A search copies the record set into the grid, and the text
 * in hidden column 8 then holds each row's state, from which icon and background are drawn. Clicks
 * change that state, and printing walks the grid from the top, handing the rows marked "2" to the
 * one shared report viewer. The hidden columns are therefore working data: the print run reads the
 * user from column 6 and the state from column 8.
 */
#include "ReprintWindow.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "print_store.h"
#include "reportviewer/frmView.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"

namespace claimprint {

namespace reprint {

bool searchesByNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// Code 61 needs both the setting and a claim distributed as non-compensable. Within that case,
// site KELV with package 4 goes back to code 2 with type 1. Everything else gets code 2 with type
// 0. The setting is tested first, so with it off the claim is not looked up at all.
ReportChoice reportFor(const QString& IdNum) {
    const auto& s = shared::app().settings;
    if (s.isAllowDistributeSlashing && shared::IsNonCompensableDistributed(IdNum)) {
        if (s.SiteCode == QLatin1String("KELV") && shared::GetPackageID(IdNum) == 4) return {2, 1};
        return {61, 0};
    }
    return {2, 0};
}

}  // namespace reprint

namespace {

const QColor kSelected(247, 216, 157);
const QColor kFiledPrinted(162, 219, 173);
// Column widths are given in twips and divided by this: 2500 becomes 208 pixels, 800 becomes 66.
constexpr int kTwip = 12;  // twips per pixel, a little wider than 96 dots per inch for today's fonts

// Draws a 10 pixel disc on a transparent 12 pixel square, so the row's background shows around it.
// The icons are built on call and not kept as constants like the colours, because a QPixmap needs
// the running GUI application.
QIcon marker(const QColor& fill) {
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(fill);
    p.setPen(Qt::darkGray);
    p.drawEllipse(1, 1, 10, 10);
    return QIcon(pixmap);
}
QIcon selectedMarker() { return marker(QColor(230, 120, 20)); }
QIcon unselectedMarker() { return marker(Qt::white); }
QIcon printedMarker() { return marker(QColor(40, 150, 60)); }

}  // namespace

// The filed flag is fixed for the window's life. It goes into the search and, inverted, into
// prepareReprint, and it decides the colour of printed rows, what a second click does and whether
// a printed row is unticked.
ReprintWindow::ReprintWindow(const QString& objectName, const QString& caption, bool filed, QWidget* parent)
    : QDialog(parent), filed_(filed) {
    setObjectName(objectName);
    buildUi(caption);
}

void ReprintWindow::buildUi(const QString& caption) {
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    lblSearch = new QLabel(QStringLiteral("Search:"), this);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setPlaceholderText(QStringLiteral("Type Lastname or Admission #:"));
    cmdSearch = new QPushButton(QStringLiteral("..."), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the search
    // box would press one of them. All three buttons here are switched off for that reason.
    cmdSearch->setAutoDefault(false);
    cmdSearch->setFixedWidth(36);
    search->addWidget(lblSearch);
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    layout->addLayout(search);
    // Columns 0 to 5 are seen: marker, admission number, name, period, member number, computed by.
    // Columns 6 to 9 are hidden by layOutGrid. The column order must match the search's record
    // set, since cells are copied by position.
    grdPrint = new QTableWidget(0, 10, this);
    grdPrint->setObjectName(QStringLiteral("grdPrint"));
    grdPrint->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPrint->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells must stay read-only: the print run takes the admission number, name and user straight
    // from their text.
    grdPrint->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPrint->verticalHeader()->hide();
    grdPrint->horizontalHeader()->setStretchLastSection(true);
    grdPrint->setWordWrap(false);
    layout->addWidget(grdPrint, 1);
    auto* bottom = new QHBoxLayout;
    const std::pair<QIcon, const char*> legend[] = {{selectedMarker(), "Selected Patient"},
                                                    {unselectedMarker(), "Unselected Patient"},
                                                    {printedMarker(), "Already Printed"}};
    for (const auto& [icon, text] : legend) {
        auto* pic = new QLabel(this);
        pic->setPixmap(icon.pixmap(12, 12));
        bottom->addWidget(pic);
        bottom->addWidget(new QLabel(QString::fromLatin1(text), this));
        bottom->addSpacing(10);
    }
    bottom->addStretch();
    cmdPrint = new QPushButton(QStringLiteral("Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setAutoDefault(false);
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setAutoDefault(false);
    bottom->addWidget(cmdPrint);
    bottom->addWidget(cmdExit);
    layout->addLayout(bottom);
    connect(cmdSearch, &QPushButton::clicked, this, &ReprintWindow::cmdSearch_Click);
    // Enter searches, and only that: the window's default button stays unpressed.
    ui::onEnter(txtSearch, [this] { cmdSearch_Click(); });
    // textEdited fires for the clerk's typing but not for setText, so writing the upper-case text
    // back does not call this handler again.
    connect(txtSearch, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Every typed key is upper case.
        if (text != text.toUpper()) {
            // setText moves the cursor to the end; without restoring it, typing in the middle of a
            // word would jump.
            const int at = txtSearch->cursorPosition();
            txtSearch->setText(text.toUpper());
            txtSearch->setCursorPosition(at);
        }
        // Comes after the conversion, because the jump reads the box again and compares
        // case-sensitively.
        txtSearch_Change();
    });
    connect(grdPrint, &QTableWidget::cellClicked, this, [this](int row, int) { grdPrint_Click(row); });
    connect(cmdPrint, &QPushButton::clicked, this, &ReprintWindow::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(txtSearch, cmdSearch);
    layOutGrid();
    resize(1000, 480);
}

// Sets headings, widths and hidden columns, at construction and again after each search. The
// labels must come first: they create the header items whose alignment the loop sets, and without
// them horizontalHeaderItem returns null.
void ReprintWindow::layOutGrid() {
    grdPrint->setHorizontalHeaderLabels({QString(), QStringLiteral("Adm. #"), QStringLiteral("Patient Name"),
                                         QStringLiteral(" Confinement Period"),
                                         QStringLiteral(" Member Number"), QStringLiteral("Computed By"),
                                         QString(), QString(), QString(), QString()});
    // A width of 0 hides the column; its cells can still be read and written.
    const int widths[] = {250, 800, 2500, 1500, 1500, 2500, 0, 0, 0, 0};
    for (int c = 0; c < 10; ++c) {
        grdPrint->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grdPrint->setColumnHidden(c, widths[c] == 0);
        if (widths[c]) grdPrint->setColumnWidth(c, widths[c] / kTwip);
    }
}

// A missing cell reads as empty text, which the callers treat as unselected.
QString ReprintWindow::rowStatus(int row) const {
    const QTableWidgetItem* item = grdPrint->item(row, 8);
    return item ? item->text() : QString();
}

// Stores the state in column 8, then derives icon and background from it, so the two cannot drift
// apart as long as changes go through here. Missing cells are created on the way. With
// windowBackground, an unselected row is painted back to the base colour, which a click needs to
// remove the earlier highlight; without it such a row keeps the background it has.
void ReprintWindow::setRow(int row, const QString& status, bool windowBackground) {
    if (!grdPrint->item(row, 8)) grdPrint->setItem(row, 8, new QTableWidgetItem);
    grdPrint->item(row, 8)->setText(status);
    QIcon icon = unselectedMarker();
    QColor back;
    if (status == QLatin1String("2")) {
        icon = selectedMarker();
        back = kSelected;
    } else if (status == QLatin1String("1")) {
        icon = printedMarker();
        // In the continuous window printed and selected rows share one background and differ by
        // icon; the filed window gives printed rows their own green.
        back = filed_ ? kFiledPrinted : kSelected;
    } else if (windowBackground) {
        back = palette().color(QPalette::Base);
    }
    if (!grdPrint->item(row, 0)) grdPrint->setItem(row, 0, new QTableWidgetItem);
    grdPrint->item(row, 0)->setIcon(icon);
    // An invalid colour means no background was chosen, and the row's cells are left alone.
    if (back.isValid())
        for (int c = 0; c < 10; ++c) {
            if (!grdPrint->item(row, c)) grdPrint->setItem(row, c, new QTableWidgetItem);
            grdPrint->item(row, c)->setBackground(back);
        }
}

// Redraws each row from the state already in column 8, which after a successful search is the
// value the record set delivered.
void ReprintWindow::drawMarkers() {
    for (int r = 0; r < grdPrint->rowCount(); ++r)
        setRow(r, rowStatus(r) == QLatin1String("1") ? QStringLiteral("1") : rowStatus(r), false);
}

// Replaces the rows only when something was found. An empty result leaves the earlier rows, their
// ticks and lastCount_ in place, and the redraw below then shows them unchanged.
void ReprintWindow::cmdSearch_Click() {
    const QString text = txtSearch->text().trimmed();
    try {
        const db::Recordset rs = searchComputedClaims(text, reprint::searchesByNumber(text), filed_);
        if (rs.recordCount() > 0) {
            grdPrint->setUpdatesEnabled(false);
            grdPrint->setEnabled(true);
            grdPrint->clearContents();
            grdPrint->setRowCount(rs.recordCount());
            // Column 0 stays without text because it carries the marker. At most ten columns are
            // copied, and fewer if the record set is narrower.
            for (int r = 0; r < rs.recordCount(); ++r)
                for (int c = 0; c < std::min(10, rs.columnCount()); ++c)
                    grdPrint->setItem(r, c, new QTableWidgetItem(c == 0 ? QString() : rs.at(r, c).toText()));
            lastCount_ = rs.recordCount();
        }
    } catch (const db::DbError& e) {
        if (!filed_) ui::msgBox(e.describe(), ui::Buttons::Ok, {}, ui::Icon::Critical);
    }
    layOutGrid();
    drawMarkers();
    // Stands after the catch, so the grid paints again after a failed search as well.
    grdPrint->setUpdatesEnabled(true);
}

// Jumps to the first row whose admission number or name starts with the typed text. It moves the
// current cell and scrolls but ticks nothing.
void ReprintWindow::txtSearch_Change() {
    // Lists of up to five rows are left as they are; the jump starts at six.
    if (lastCount_ < 6) return;
    const QString text = txtSearch->text();
    const int column = reprint::searchesByNumber(text) ? 1 : 2;
    for (int r = 0; r < grdPrint->rowCount(); ++r) {
        const QTableWidgetItem* item = grdPrint->item(r, column);
        if (item && item->text().startsWith(text, Qt::CaseSensitive)) {
            grdPrint->setCurrentCell(r, column);
            grdPrint->scrollToItem(grdPrint->item(r, column), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

// Toggles a row: "0", "1" or empty becomes "2". A row at "2" goes back to "1" in the continuous
// window if the claim was printed before, otherwise to "0". A row index outside the grid is
// ignored.
void ReprintWindow::grdPrint_Click(int row) {
    if (row < 0 || row >= grdPrint->rowCount()) return;
    // Must precede the check below, since CheckAlreadyPrinted works on the current row and takes
    // no argument.
    grdPrint->setCurrentCell(row, 1);
    const QString status = rowStatus(row);
    if (status == QLatin1String("0") || status == QLatin1String("1") || status.isEmpty())
        setRow(row, QStringLiteral("2"), true);
    else if (!filed_ && static_cast<frmContinuousPrint*>(this)->CheckAlreadyPrinted())
        setRow(row, QStringLiteral("1"), true);
    else
        setRow(row, QStringLiteral("0"), true);
}

// Prints the ticked claims in grid order through one viewer instance, which is refilled for each
// row before it is shown. A DbError ends the run at that claim, and the rows after it stay ticked
// for another try.
void ReprintWindow::cmdPrint_Click() {
    grdPrint->setUpdatesEnabled(false);
    auto& view = reportviewer::frmView::instance();
    try {
        for (int r = 0; r < grdPrint->rowCount(); ++r) {
            if (rowStatus(r) != QLatin1String("2")) continue;
            const QString id = grdPrint->item(r, 1) ? grdPrint->item(r, 1)->text() : QString();
            const QString user = grdPrint->item(r, 6) ? grdPrint->item(r, 6)->text() : QString();
            // Runs before the viewer is touched, so a claim whose preparation throws is not shown.
            const ReprintValues v = prepareReprint(id, user, !filed_);
            view.setPatientName(grdPrint->item(r, 2) ? grdPrint->item(r, 2)->text() : QString());
            view.setTotalDeduction(v.totalMedicare);
            view.setTotalPF(v.totalPF);
            view.setUserID(user);
            view.setIdNum(id);
            // Every property the report reads belongs to this claim.
            view.setHospNum(v.hospNum);
            view.setRoomID(v.roomID);
            const reprint::ReportChoice choice = reprint::reportFor(id);
            view.setWhatReport(choice.code);
            if (choice.type) view.setReportType(choice.type);
            ui::showModal(view);
            // The filed window unticks a claim once its viewer returns, so pressing Print again
            // after a failure goes on with the remaining ones. The continuous window keeps the
            // tick.
            if (filed_) setRow(r, QStringLiteral("0"), true);
        }
    } catch (const db::DbError& e) {
        ui::msgBox(e.describe(), ui::Buttons::Ok, {}, ui::Icon::Critical);
    }
    grdPrint->setUpdatesEnabled(true);
}

frmContinuousPrint::frmContinuousPrint(QWidget* parent)
    : ReprintWindow(QStringLiteral("frmContinuousPrint"), QStringLiteral("Continuous Printing"), false,
                    parent) {}

frmContinuousPrint& frmContinuousPrint::instance() {
    // One per program: a second program in the same process (a test\'s second workstation) has its
    // own, and a new program starts without what an earlier one left in it.
    return shared::app().state.instances.get<frmContinuousPrint>();
}

// Asks the store again because ticking overwrote the row's earlier "1" with "2", so the grid no
// longer knows. Without a current row or an admission number cell the answer is false.
bool frmContinuousPrint::CheckAlreadyPrinted() const {
    const int row = grdPrint->currentRow();
    if (row < 0 || !grdPrint->item(row, 1)) return false;
    return isAlreadyPrinted(grdPrint->item(row, 1)->text());
}

frmFiledClaimsPrint::frmFiledClaimsPrint(QWidget* parent)
    : ReprintWindow(QStringLiteral("frmFiledClaimsPrint"),
                    QStringLiteral("Printing of Part 3 and  4  (Filed Claims)"), true, parent) {}

frmFiledClaimsPrint& frmFiledClaimsPrint::instance() {
    // One per program: a second program in the same process (a test\'s second workstation) has its
    // own, and a new program starts without what an earlier one left in it.
    return shared::app().state.instances.get<frmFiledClaimsPrint>();
}

}  // namespace claimprint
