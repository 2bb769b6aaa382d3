/*
 * Shows a report one page at a time, with a toolbar, a group tree and a status line around the
 * page. The owner sets a report with setReportSource() and then calls ViewReport(), which lays out
 * the first page and leaves the rest to a timer that works in short slices. Moving to another page
 * goes through showPage(), which lays out whatever is still needed before the page is drawn. One
 * flag, failureTold_, is shared by the idle work, the navigation and the show event, so that a
 * failed layout is reported once and not resumed.
 */
#include "CRViewer.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "PageView.h"
#include "PrintOutput.h"
#include "Report.h"
#include "ReportError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"

namespace report {

namespace {
constexpr int kZooms[] = {400, 300, 200, 150, 100, 75, 50, 25};
// One piece of the work done while the viewer is idle: short enough that the window answers
// the clerk at once.
constexpr int kIdleSliceMs = 20;
// The clock is checked only between reads, so a larger batch makes a slice overrun its time
// further.
constexpr int kRecordsReadAhead = 2000;
}  // namespace

CRViewer::CRViewer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CRViewer"));
    buildUi();
}

CRViewer::~CRViewer() = default;

void CRViewer::buildUi() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("Toolbar"));
    toolbar_->setIconSize(QSize(16, 16));
    treeAction_ = toolbar_->addAction(style()->standardIcon(QStyle::SP_FileDialogListView), tr("Group Tree"));
    treeAction_->setObjectName(QStringLiteral("cmdGroupTree"));
    treeAction_->setCheckable(true);
    connect(treeAction_, &QAction::toggled, this, &CRViewer::setShowGroupTree);
    printAction_ = toolbar_->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton), tr("Print"));
    printAction_->setObjectName(QStringLiteral("cmdPrint"));
    printAction_->setToolTip(tr("Print Report"));
    connect(printAction_, &QAction::triggered, this, &CRViewer::clickPrintButton);
    toolbar_->addSeparator();
    const auto pageAction = [this](QStyle::StandardPixmap icon, const QString& text, const char* name,
                                   void (CRViewer::*slot)()) {
        QAction* a = toolbar_->addAction(style()->standardIcon(icon), text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    pageAction(QStyle::SP_MediaSkipBackward, tr("First Page"), "cmdFirstPage", &CRViewer::showFirstPage);
    pageAction(QStyle::SP_MediaSeekBackward, tr("Previous Page"), "cmdPreviousPage",
               &CRViewer::showPreviousPage);
    pageBox_ = new QLineEdit(toolbar_);
    pageBox_->setObjectName(QStringLiteral("txtPage"));
    pageBox_->setValidator(new QIntValidator(1, 1000000, pageBox_));
    pageBox_->setFixedWidth(56);
    pageBox_->setAlignment(Qt::AlignRight);
    toolbar_->addWidget(pageBox_);
    pageCountLabel_ = new QLabel(toolbar_);
    pageCountLabel_->setObjectName(QStringLiteral("lblPageCount"));
    pageCountLabel_->setContentsMargins(4, 0, 4, 0);
    // Room for the count of a report of many thousand pages, from the first page on.
    pageCountLabel_->setMinimumWidth(
        pageCountLabel_->fontMetrics().horizontalAdvance(tr("of %1").arg(QStringLiteral("000000+"))) + 8);
    toolbar_->addWidget(pageCountLabel_);
    // The box counts pages from 1 and showPage() from 0, so typing 5 asks for index 4. A number
    // past the end is brought back to the last page there.
    ui::onEnter(pageBox_, [this] {
        if (pageBox_->hasAcceptableInput()) showPage(pageBox_->text().toInt() - 1);
    });
    pageAction(QStyle::SP_MediaSeekForward, tr("Next Page"), "cmdNextPage", &CRViewer::showNextPage);
    pageAction(QStyle::SP_MediaSkipForward, tr("Last Page"), "cmdLastPage", &CRViewer::showLastPage);
    toolbar_->addSeparator();
    zoomBox_ = new QComboBox(toolbar_);
    zoomBox_->setObjectName(QStringLiteral("cboZoom"));
    // Each entry carries its percentage as data; the two fits carry negative marks, which the
    // handler below tells apart from a real zoom.
    for (int z : kZooms) zoomBox_->addItem(QStringLiteral("%1%").arg(z), z);
    zoomBox_->addItem(tr("Page Width"), -1);
    zoomBox_->addItem(tr("Whole Page"), -2);
    zoomBox_->setCurrentIndex(zoomBox_->findData(100));
    toolbar_->addWidget(zoomBox_);
    // The activated signal comes only from a choice by the user, so the setCurrentIndex() calls
    // here and in setZoom() do not run this handler again.
    connect(zoomBox_, &QComboBox::activated, this, [this](int index) {
        const int z = zoomBox_->itemData(index).toInt();
        if (z > 0) return setZoom(z);
        if (!report_) return;
        // Page sizes are in points, 72 to the inch. A page 612 points wide on a 96 dpi screen is
        // 816 pixels at 100%, so with 408 pixels of room the width fit gives 50%. The whole-page
        // fit takes the smaller of the two ratios so that neither side is cut.
        const QSizeF page = report_->pageSize() * (logicalDpiX() / 72.0);
        const QSize room = scroll_->viewport()->size() - QSize(30, 30);
        const double byWidth = room.width() / page.width(), byHeight = room.height() / page.height();
        setZoom(static_cast<int>(100 * (z == -1 ? byWidth : std::min(byWidth, byHeight))));
        // The box keeps naming the fit the user chose; the status bar gives its percentage.
        zoomBox_->setCurrentIndex(index);
    });
    layout->addWidget(toolbar_);

    splitter_ = new QSplitter(Qt::Horizontal, this);
    groupTree_ = new QTreeWidget(splitter_);
    groupTree_->setObjectName(QStringLiteral("GroupTree"));
    groupTree_->setHeaderHidden(true);
    groupTree_->setVisible(false);
    connect(groupTree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (!report_ || !item) return;
        try {
            // The item holds its index in the report's list of group entries, put there by
            // fillGroupTree(). A negative page means there is nowhere to go. Errors are caught
            // here because an exception must not pass through Qt's event handling.
            const int page = report_->pageOfGroup(item->data(0, Qt::UserRole).toInt());
            if (page >= 0) showPage(page);
        } catch (const std::exception& e) {
            showError(e);
        }
    });
    scroll_ = new QScrollArea(splitter_);
    scroll_->setObjectName(QStringLiteral("PageArea"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PageView;
    scroll_->setWidget(view_);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({180, 600});
    layout->addWidget(splitter_, 1);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusBar"));
    status_->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(status_);

    const auto key = [this](QKeySequence seq, void (CRViewer::*slot)()) {
        // The keys work while the focus is in the viewer or one of its children, and leave the
        // rest of the window alone.
        auto* s = new QShortcut(seq, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    key(QKeySequence(Qt::Key_PageDown), &CRViewer::showNextPage);
    key(QKeySequence(Qt::Key_PageUp), &CRViewer::showPreviousPage);
    key(QKeySequence(Qt::CTRL | Qt::Key_Home), &CRViewer::showFirstPage);
    key(QKeySequence(Qt::CTRL | Qt::Key_End), &CRViewer::showLastPage);
    idle_ = new QTimer(this);
    // With a zero interval the timer fires whenever the event loop has no other events waiting, so
    // clicks and keys get in between slices.
    idle_->setInterval(0);
    connect(idle_, &QTimer::timeout, this, &CRViewer::layOutWhileIdle);
    // This fills the page box, the count label and the status line, so it has to come after all
    // three are created.
    updateStatus();
}

// Does one slice of the remaining work per timeout. A report that is gone, failed or fully laid
// out leaves nothing more to do, and the timer stops.
void CRViewer::layOutWhileIdle() {
    QElapsedTimer clock;
    clock.start();
    bool more = report_ && !failureTold_ && !report_->isPageCountKnown();
    try {
        // The rest of the data first, so that its query ends soon; then the pages.
        bool reading = more;
        while (reading && clock.elapsed() < kIdleSliceMs) reading = report_->readAhead(kRecordsReadAhead);
        while (more && !reading && clock.elapsed() < kIdleSliceMs) more = report_->layOutMore(1);
    } catch (const std::exception& e) {
        more = false;
        layoutFailed(e);
    }
    if (!more) {
        idle_->stop();
        view_->update();  // a page count shown as "n+" can now be shown whole
    }
    repaintIfLaidOutAfresh();
    updateStatus();
}

// Having no report counts as finished, so code that has seen false here can use report_ without
// checking it again.
bool CRViewer::laidOutWhole() const { return !report_ || report_->isPageCountKnown(); }

// Lays out pages in the foreground until the one at the zero-based index exists, or the whole
// report when the index is negative. It does nothing after a failure has been told. Errors go on
// to the caller, and the guard restores the cursor in that case too.
void CRViewer::layOutUpTo(int index) {
    if (laidOutWhole() || failureTold_ || (index >= 0 && index < report_->pagesLaidOut())) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    QElapsedTimer shown;
    shown.start();
    // The count has to exceed the index: index 12 needs 13 pages laid out.
    while (!report_->isPageCountKnown() && (index < 0 || report_->pagesLaidOut() <= index)) {
        report_->layOutMore(10);
        if (shown.elapsed() >= 100) {
            status_->setText(tr("Laying out page %1...").arg(report_->pagesLaidOut() + 1));
            // The loop does not return to the event loop, so the text is painted at once instead
            // of waiting for a normal update. The clock limits this to about ten times a second.
            status_->repaint();
            shown.restart();
        }
    }
    repaintIfLaidOutAfresh();
}

void CRViewer::layoutFailed(const std::exception& error) {
    idle_->stop();
    if (failureTold_) return;
    // Set before the message is shown, so anything that runs while the message is up already finds
    // the failure told and does not start the work again.
    failureTold_ = true;
    showError(error);
}

// The report counts how often its layout began again. When that count has moved since the last
// look, the page on screen may be out of date and is redrawn.
void CRViewer::repaintIfLaidOutAfresh() {
    if (!report_ || report_->layoutRestarts() == restartsSeen_) return;
    restartsSeen_ = report_->layoutRestarts();
    view_->update();
}

void CRViewer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Takes up the work that hiding stopped, but only once ViewReport() has been called for this
    // report.
    if (viewing_ && !laidOutWhole() && !failureTold_) idle_->start();
}

void CRViewer::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (event->spontaneous()) return;  // minimised: the work goes on
    // Closed: the work stops, and an unfinished layout lets go of the query it reads.
    idle_->stop();
    if (report_) report_->dropUnfinishedLayout();
}

// Clears everything that belonged to the former report and empties the page area. Nothing is laid
// out until ViewReport() is called; a null report leaves the viewer blank.
void CRViewer::setReportSource(Report* report) {
    idle_->stop();
    report_ = report;
    page_ = 0;
    viewing_ = false;
    failureTold_ = false;
    // Starting from the report's present count keeps restarts from before it was set here from
    // causing a redraw.
    restartsSeen_ = report ? report->layoutRestarts() : 0;
    treeFilled_ = false;
    groupTree_->clear();
    view_->setPage(nullptr, 0, zoom_ / 100.0);
    updateStatus();
}

void CRViewer::setShowGroupTree(bool show) {
    showGroupTree_ = show;
    if (treeAction_->isChecked() != show) {
        // Without the blocker, setChecked() would emit toggled, which is connected to this same
        // method.
        const QSignalBlocker block(treeAction_);
        treeAction_->setChecked(show);
    }
    // The tree is filled the first time it is shown, since listing the groups may cost work that a
    // user who never opens it should not wait for.
    if (show && report_ && !treeFilled_) {
        try {
            fillGroupTree();
        } catch (const std::exception& e) {
            showError(e);
        }
    }
    groupTree_->setVisible(show);
}

void CRViewer::setDisplaySwitch(int dispatchId, bool on) {
    if (dispatchId == DispatchToolbar)
        toolbar_->setVisible(on);
    else if (dispatchId == DispatchStatusBar)
        status_->setVisible(on);
}

bool CRViewer::displaySwitch(int dispatchId) const {
    // isHidden() tells the state of the bar itself; isVisible() would also be false whenever the
    // viewer as a whole is not on screen.
    if (dispatchId == DispatchToolbar) return !toolbar_->isHidden();
    if (dispatchId == DispatchStatusBar) return !status_->isHidden();
    return false;
}

void CRViewer::fillGroupTree() {
    groupTree_->clear();
    // Set before the entries are fetched, so a fetch that throws is not repeated each time the
    // tree is shown. ViewReport() fills the tree afresh when it is switched on.
    treeFilled_ = true;
    if (!report_) return;
    const auto entries = report_->groupTree();
    std::vector<QTreeWidgetItem*> parents;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        // The vector holds the path from the top to the last item added, and cutting it to the
        // entry's level leaves just its ancestors. For levels 0, 1, 1, 0 the third entry cuts the
        // path to the first item and becomes its second child, and the fourth cuts it to nothing
        // and starts a new top item. A skipped level pads the path with nulls, and such an entry
        // goes to the top.
        parents.resize(e.level);
        QTreeWidgetItem* item = parents.empty() || !parents.back() ? new QTreeWidgetItem(groupTree_)
                                                                   : new QTreeWidgetItem(parents.back());
        item->setText(0, e.text.isEmpty() ? tr("(blank)") : e.text);
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        parents.push_back(item);
    }
}

// Starts the display from the first page. Unlike the navigation methods it lets errors out to the
// caller, after marking the failure so that a later show event does not start the idle work.
void CRViewer::ViewReport() {
    page_ = 0;
    if (!report_) {
        view_->setPage(nullptr, 0, zoom_ / 100.0);
        updateStatus();
        return;
    }
    viewing_ = true;
    failureTold_ = false;
    try {
        report_->hasPage(0);  // reads the first records and lays out the first page only
        if (showGroupTree_) fillGroupTree();
    } catch (const std::exception&) {
        failureTold_ = true;  // the caller tells it
        throw;
    }
    restartsSeen_ = report_->layoutRestarts();
    view_->setPage(report_, 0, zoom_ / 100.0);
    updateStatus();
    // A report whose page count is already known has no work left for the timer.
    if (!report_->isPageCountKnown()) idle_->start();
}

void CRViewer::PrintReport() {
    if (report_) printReport(*report_, this);
}

void CRViewer::clickPrintButton() {
    bool useDefault = true;
    // A receiver can clear the flag to print in its own way. The flag is a local variable, so the
    // receiver has to answer during the emit, through a direct connection.
    emit PrintButtonClicked(&useDefault);
    if (!useDefault) return;
    try {
        PrintReport();
    } catch (const std::exception& e) {
        showError(e);
    }
}

// Brings the index into range and shows that page: below zero becomes the first, and index 40 in a
// report of 12 pages becomes 11. After a failure with 7 pages laid out, the same request shows
// index 6.
void CRViewer::showPage(int index) {
    if (!report_) return;
    index = std::max(0, index);
    try {
        layOutUpTo(index);
        // Past the end: the last page there is.
        if (!report_->hasPage(index)) index = std::max(0, report_->pageCount() - 1);
    } catch (const std::exception& e) {
        // Only the pages laid out before the failure can be shown.
        layoutFailed(e);
        index = std::min(index, std::max(0, report_->pagesLaidOut() - 1));
    }
    page_ = index;
    view_->setPage(report_, page_, zoom_ / 100.0);
    // A new page starts at its top, wherever the previous one was scrolled to.
    scroll_->verticalScrollBar()->setValue(0);
    updateStatus();
}

void CRViewer::showFirstPage() { showPage(0); }
void CRViewer::showPreviousPage() { showPage(page_ - 1); }
void CRViewer::showNextPage() { showPage(page_ + 1); }

void CRViewer::showLastPage() {
    if (!report_) return;
    try {
        // The last page is known only when everything is laid out, hence the negative index. If
        // that fails, the last page reached is shown; with none at all, showPage() raises the -1
        // to 0.
        layOutUpTo(-1);
    } catch (const std::exception& e) {
        layoutFailed(e);
    }
    showPage(report_->pagesLaidOut() - 1);
}

int CRViewer::wholePageWidth() const {
    int width = view_->sizeHint().width() + 2 * scroll_->frameWidth() +
                scroll_->verticalScrollBar()->sizeHint().width();
    // isVisibleTo() tells whether the tree would show along with the viewer, so the width comes
    // out right before the viewer is on screen.
    if (groupTree_->isVisibleTo(this)) width += groupTree_->width() + splitter_->handleWidth();
    const QMargins margins = contentsMargins();
    return width + margins.left() + margins.right();
}

void CRViewer::setZoom(int percent) {
    // A computed fit can fall outside the listed zooms; 430 becomes 400 here.
    zoom_ = std::clamp(percent, 25, 400);
    int index = zoomBox_->findData(zoom_);
    if (index < 0) {
        // A zoom between the listed steps shows as an entry of its own, so the box never names a
        // zoom other than the one on screen.
        constexpr int kOtherZoom = -3;
        index = zoomBox_->findData(kOtherZoom);
        if (index < 0) {
            zoomBox_->addItem(QString(), kOtherZoom);
            index = zoomBox_->count() - 1;
        }
        zoomBox_->setItemText(index, QStringLiteral("%1%").arg(zoom_));
    }
    zoomBox_->setCurrentIndex(index);
    // Before any page is laid out only the factor is stored, and ViewReport() applies it.
    if (report_ && report_->pagesLaidOut() > 0) view_->setPage(report_, page_, zoom_ / 100.0);
    updateStatus();
}

QString CRViewer::statusText() const { return status_->text(); }

// Writes the page number and count to the toolbar and the status line. While layout goes on, 12
// pages so far read as "12+"; once the count is known the plus goes. With no pages yet, the
// toolbar shows blanks and the status line dashes.
void CRViewer::updateStatus() {
    QString total;
    if (report_ && report_->pagesLaidOut() > 0)
        total = report_->isPageCountKnown() ? QString::number(report_->pagesLaidOut())
                                            : QStringLiteral("%1+").arg(report_->pagesLaidOut());
    const QString current = report_ && report_->pagesLaidOut() > 0 ? QString::number(page_ + 1) : QString();
    pageBox_->setText(current);
    pageCountLabel_->setText(total.isEmpty() ? QString() : tr("of %1").arg(total));
    status_->setText(tr("Current Page No.: %1     Total Page No.: %2     Zoom Factor: %3%")
                         .arg(current.isEmpty() ? QStringLiteral("-") : current,
                              total.isEmpty() ? QStringLiteral("-") : total)
                         .arg(zoom_));
}

void CRViewer::showError(const std::exception& error) {
    const QString description = describeFailure(error);
    // When teller_ is set it receives the text in place of the message box.
    if (teller_)
        teller_(description);
    else
        ui::msgBox(description, ui::Buttons::Ok, tr("Report"), ui::Icon::Critical);
}

}  // namespace report
