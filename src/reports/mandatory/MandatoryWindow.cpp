/*
 * Builds the common frame of the mandatory report windows and guards the period they work on. The
 * constructor lays out the period row and two empty section columns; a derived window then adds
 * its sections, sets up the grids, shows all their rows and calls fitToScreen, which needs the
 * final grid heights. Pickers are checked as they lose focus, and the period they hold is compared
 * with the one recorded in shown_ before a print may save. Derived windows keep shown_ up to date
 * when they load.
 */
#include "MandatoryWindow.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AppContext.h"

namespace reports {

// Only builds widgets: the pickers have no period yet and the columns no sections. cmdSearch stays
// null unless withSearch is true, so a derived window may connect it only when it asked for it.
MandatoryWindow::MandatoryWindow(const QString& name, const QString& caption, bool withSearch,
                                 QWidget* parent)
    : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    layout_ = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* period = new QGroupBox(QStringLiteral("&Report Period"), this);
    period->setObjectName(QStringLiteral("Frame1_0"));
    auto* row = new QHBoxLayout(period);
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(i == 0 ? QStringLiteral("Start") : QStringLiteral("End"), period);
        label->setObjectName(QStringLiteral("Star_%1").arg(i));
        auto* p = new QDateTimeEdit(period);
        p->setObjectName(i == 0 ? QStringLiteral("dpStart") : QStringLiteral("dpEndDate"));
        p->setCalendarPopup(true);
        p->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        // Sends the picker's focus changes through eventFilter, where the period is checked.
        p->installEventFilter(this);
        row->addWidget(label);
        row->addWidget(p);
        (i == 0 ? dpStart : dpEndDate) = p;
    }
    if (withSearch) {
        cmdSearch = new QPushButton(QStringLiteral("Search"), period);
        cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
        row->addWidget(cmdSearch);
    }
    top->addWidget(period);
    chkNewFormat = new QCheckBox(QStringLiteral("New Mandatory"), this);
    chkNewFormat->setObjectName(QStringLiteral("chkNewFormat"));
    chkNewFormat->setChecked(true);
    top->addWidget(chkNewFormat);
    top->addStretch(1);
    cmdFront = new QPushButton(QStringLiteral("Generate &Front Part"), this);
    cmdFront->setObjectName(QStringLiteral("cmdFront"));
    cmdBack = new QPushButton(QStringLiteral("Generate &Back Part"), this);
    cmdBack->setObjectName(QStringLiteral("cmdBack"));
    top->addWidget(cmdFront);
    top->addWidget(cmdBack);
    layout_->addLayout(top);
    // The click handlers are pure virtual here; the lambdas call them at click time, when the
    // derived window's own versions are in place.
    connect(cmdFront, &QPushButton::clicked, this, [this] { cmdFront_Click(); });
    connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    // The sections scroll below the period when the screen is too low for all of them.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("sections"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget(scroll_);
    sections_ = new QHBoxLayout(inner);
    sections_->setContentsMargins(0, 0, 0, 0);
    // Taken by reference, so that the new layouts are stored in columns_ for addSection and
    // fitToScreen.
    for (QVBoxLayout*& column : columns_) {
        column = new QVBoxLayout;
        column->setSpacing(4);
        sections_->addLayout(column);
    }
    scroll_->setWidget(inner);
    layout_->addWidget(scroll_, 1);
}

// The grid is registered under its name in grids_, which is how grid() and the derived windows
// find it again. The column must be 0 or 1, as it indexes columns_ unchecked. The grid has its
// fixed width from here on, but its height only after showAllRows.
ui::EntryGrid* MandatoryWindow::addSection(const char* grid, const char* frame, const char* caption,
                                           int column) {
    auto* box = new QGroupBox(QLatin1String(caption), scroll_->widget());
    box->setObjectName(QLatin1String(frame));
    // A frame may not grow past its size hint, so spare height goes to the stretch below the
    // sections and not into the frames.
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* g = new ui::EntryGrid(box);
    g->setObjectName(QLatin1String(grid));
    g->setFixedWidth(kMandatoryGridWidth / ui::EntryGrid::TwipsPerPixel + 4);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inside = new QVBoxLayout(box);
    inside->setContentsMargins(6, 2, 6, 4);
    inside->addWidget(g);
    grids_.insert(QLatin1String(grid), g);
    columns_[column]->addWidget(box);
    return g;
}

void MandatoryWindow::fitToScreen() {
    // The closing stretch keeps the sections at the top of their column. It is added once only,
    // and a section added after it would land below it.
    if (!fitted_)
        for (QVBoxLayout* column : columns_) column->addStretch(1);
    fitted_ = true;
    // As large as the sections need, within what a 1366x768 screen holds beside the title bar.
    const QSize inner = scroll_->widget()->sizeHint();
    const QMargins m = layout_->contentsMargins();
    // Room for the vertical scroll bar is included in the width, because the horizontal bar is
    // switched off and anything too wide could not be scrolled to.
    const int width = inner.width() + scroll_->verticalScrollBar()->sizeHint().width() + m.left() + m.right();
    // Item 0 of the layout is the period and button row; the sections' scroll area follows it.
    const int height =
        layout_->itemAt(0)->sizeHint().height() + layout_->spacing() + inner.height() + m.top() + m.bottom();
    resize(std::min(width, 1340), std::min(height, 720));
}

void MandatoryWindow::showAllRows(ui::EntryGrid& g) {
    const int rowHeight = g.verticalHeader()->defaultSectionSize();
    for (int r = 0; r < g.Rows(); ++r) g.setRowHeight(r, rowHeight);
    // The header counts among Rows(), so the height covers it too. Call this again whenever the
    // number of rows changes, since the height is fixed and the grid's scroll bars are off.
    g.setFixedHeight(rowHeight * g.Rows() + 2 * g.frameWidth() + 4);
}

// The start is set first: periodValid compares the time of day as well as the date, and the end
// gets the later clock reading.
void MandatoryWindow::startToday() {
    dpStart->setDateTime(QDateTime(shared::workstationDate(), QTime::currentTime()));
    dpEndDate->setDateTime(QDateTime(shared::workstationDate(), QTime::currentTime()));
}

// The time of day is dropped here, so loads, saves and the comparison in showsChosenPeriod go by
// dates alone.
QString MandatoryWindow::periodStart() const {
    return dpStart->date().toString(QStringLiteral("MM/dd/yyyy"));
}
QString MandatoryWindow::periodEnd() const {
    return dpEndDate->date().toString(QStringLiteral("MM/dd/yyyy"));
}

// Changing a picker does not reload the grids, so the two can differ until the next load. The
// loaded dates are quoted in the message only when something was loaded.
bool MandatoryWindow::showsChosenPeriod() {
    if (shown_.isPeriod(periodStart(), periodEnd())) return true;
    ui::msgBox(QStringLiteral("The report shows %1, not the period chosen (%2 - %3): load the chosen period "
                              "before printing. Nothing was saved or printed.")
                   .arg(shown_.loaded() ? shown_.start + QStringLiteral(" - ") + shown_.end
                                        : QStringLiteral("no period"),
                        periodStart(), periodEnd()),
               ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Exclamation);
    return false;
}

bool MandatoryWindow::periodValid() {
    if (dpStart->dateTime() <= dpEndDate->dateTime()) return true;
    ui::msgBox(QStringLiteral("Beginning date is greater than ending date."), ui::Buttons::Ok,
               QStringLiteral("PLEASE CHECK"), ui::Icon::Exclamation);
    return false;
}

bool MandatoryWindow::eventFilter(QObject* watched, QEvent* event) {
    // The check runs last in the condition, so its message can appear only when one of the two
    // pickers loses focus. Returning true keeps the event from the picker.
    if (event->type() == QEvent::FocusOut && (watched == dpStart || watched == dpEndDate) && !periodValid()) {
        // The clerk stays in the picker until the period is right.
        static_cast<QWidget*>(watched)->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void MandatoryWindow::keyPressEvent(QKeyEvent* event) {
    // QDialog would close the window on a plain Esc, so that key is taken here and the rest are
    // passed on.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace reports
