/*
 * Lets a clerk cancel a stored Form 1, or take its cancellation back, from a searchable list. A
 * double click or Space first changes the row in the list model alone; a cancellation then waits
 * in the reason frame for OK, while taking one back is stored at once. Both end in the same
 * storing step, which passes on what the row showed before the change and reads the list again
 * when storing fails. Rows can arrive after the first ones are shown, so cancelled rows are hidden
 * both after a load and as later rows come in.
 */
#include "directfiling/frmCancellation.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "directfiling/RecordsetTableModel.h"
#include "directfiling/cancellation_store.h"
#include "entry/common/EntryWidgets.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"

namespace directfiling {

using namespace entry::widgets;

frmCancellation::frmCancellation(QWidget* parent) : QDialog(parent) { buildUi(); }

frmCancellation::~frmCancellation() = default;

int frmCancellation::showFor(QWidget* parent) {
    frmCancellation window(parent);
    window.Form_Load();
    return ui::showModal(window);
}

// Builds the widgets without reading any data. The rowsInserted handler uses ChkHideShow, which is
// made further down, so no query may run on the list before this method has ended.
void frmCancellation::buildUi() {
    setWindowTitle(QStringLiteral("CANCELLATION OF DODARUZUDE"));
    setObjectName(QStringLiteral("frmCancellation"));
    resize(1100, 560);
    auto* v = new QVBoxLayout(this);
    auto* search = new QHBoxLayout;
    cmbSearch = named(new QComboBox(this), QStringLiteral("cmbSearch"));
    txtSearch = lineEdit(this, QStringLiteral("txtSearch"));
    cmdSearch = dots(this, QStringLiteral("cmdSearch"));
    search->addWidget(new QLabel(QStringLiteral("SEARCH BY:"), this));
    search->addWidget(cmbSearch);
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    v->addLayout(search);

    list = new RecordsetTableModel(
        QStringLiteral("<Member Number |^Adm. # |<Patient Name |<Member Name |<Submitted Date |^Remarks|"),
        this);
    grdCancel = named(new QTableView(this), QStringLiteral("grdCancel"));
    grdCancel->setModel(list);
    // Rows read after the list was shown are hidden as the box says, like the first ones.
    connect(list, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { hideCancelled(first, last); });
    grdCancel->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCancel->setSelectionMode(QAbstractItemView::SingleSelection);
    grdCancel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCancel->verticalHeader()->setDefaultSectionSize(16);
    grdCancel->verticalHeader()->setFixedWidth(20);
    // Integer division: 1600 / 15 + 20 gives 106 + 20 = 126 pixels. The 0 of the flag column would
    // still give 20, which is why that column is hidden below.
    const int widths[7] = {1600, 1200, 3000, 3000, 1300, 4000, 0};
    for (int c = 0; c < 7; ++c) grdCancel->setColumnWidth(c, widths[c] / 15 + 20);
    grdCancel->setColumnHidden(Cancelled, true);
    grdCancel->installEventFilter(this);
    v->addWidget(grdCancel, 1);
    const QIcon accept = style()->standardIcon(QStyle::SP_DialogApplyButton);
    const QIcon cancelled = style()->standardIcon(QStyle::SP_DialogCancelButton);
    // The icon is worked out from the flag at each request, so changing the flag in the list is
    // enough to change the picture. Once a name search has set highlight_, each row gets one of
    // the two colours.
    list->setExtra([this, accept, cancelled](int row, int column, int role) -> QVariant {
        if (role == Qt::DecorationRole && column == MemberNumber)
            return isCancelled(row) ? cancelled : accept;
        if (role == Qt::BackgroundRole && highlight_)
            return row == highlightedRow_ ? QColor(247, 216, 157) : QColor(204, 208, 215);
        return {};
    });

    pc1 = named(new QFrame(this), QStringLiteral("pc1"));
    pc1->setFrameShape(QFrame::StyledPanel);
    auto* p = new QHBoxLayout(pc1);
    txtRemarks = lineEdit(pc1, QStringLiteral("txtRemarks"));
    cmdOK = named(new QPushButton(QStringLiteral("OK"), pc1), QStringLiteral("cmdOK"));
    p->addWidget(new QLabel(QStringLiteral("Reason to Cancel"), pc1));
    p->addWidget(txtRemarks, 1);
    p->addWidget(cmdOK);
    pc1->hide();
    v->addWidget(pc1);

    auto* bottom = new QHBoxLayout;
    ChkHideShow =
        named(new QCheckBox(QStringLiteral("Show Cancelled Form 1"), this), QStringLiteral("ChkHideShow"));
    bottom->addWidget(ChkHideShow);
    auto legend = [&](QStyle::StandardPixmap pixmap, const QString& name, const QString& text) {
        auto* picture = named(new QLabel(this), name);
        picture->setPixmap(style()->standardIcon(pixmap).pixmap(16, 16));
        bottom->addWidget(picture);
        bottom->addWidget(new QLabel(text, this));
    };
    legend(QStyle::SP_DialogApplyButton, QStringLiteral("ImgAccept"), QStringLiteral("ACCEPT"));
    legend(QStyle::SP_DialogCancelButton, QStringLiteral("ImgCancelled"), QStringLiteral("CANCELLED"));
    bottom->addSpacing(20);
    bottom->addWidget(new QLabel(QStringLiteral("Double Click to Cancel Patient DodaRuzude "), this));
    bottom->addStretch();
    cmdClose = named(new QPushButton(QStringLiteral("&CLOSE"), this), QStringLiteral("cmdClose"));
    // Qt makes the push buttons of a dialog auto-default; left so, this one could be pressed by
    // Enter in a box and close the window.
    cmdClose->setAutoDefault(false);
    bottom->addWidget(cmdClose);
    v->addLayout(bottom);

    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdOK, &QPushButton::clicked, this, &frmCancellation::cmdOK_Click);
    // clicked comes only from the clerk, not from code that sets the box, so Form_Load and a
    // failed store call the handler themselves.
    connect(ChkHideShow, &QCheckBox::clicked, this, &frmCancellation::ChkHideShow_Click);
    connect(txtSearch, &QLineEdit::textChanged, this, &frmCancellation::txtSearch_Change);
    connect(grdCancel, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { grdCancel_DblClick(i.row()); });
    txtSearch->installEventFilter(this);
    txtRemarks->installEventFilter(this);
}

// The order of the search choices matters: txtSearch_Change turns index 0, 1 or 2 into the column
// to look in. The rows are loaded before the hiding, which works on the rows already there.
void frmCancellation::Form_Load() {
    cmbSearch->clear();
    cmbSearch->addItems({QStringLiteral("LastName"), QStringLiteral("Adm. #"), QStringLiteral("Member #")});
    cmbSearch->setCurrentIndex(0);
    LoadGridInfo();
    ChkHideShow_Click();
}

void frmCancellation::LoadGridInfo() {
    // Thousands of Form 1s: the first rows show at once, the rest are read while the clerk looks.
    list->setQuery(shared::conn(), cancelstore::form1ListQuery());
    grdCancel->setEnabled(list->rowCount() > 0);
}

// The flag is text in the list: "1" reads as cancelled, while "0", an empty text or one that is no
// number reads as 0, not cancelled.
bool frmCancellation::isCancelled(int row) const { return list->text(row, Cancelled).toInt() != 0; }

// Expects the new reason to be in the list already and reads it from there; `shown` is what the
// row held before. After a failure the list is loaded anew, so the caller must not use its row
// number again.
bool frmCancellation::store(int row, bool cancelled, const cancelstore::ShownCancellation& shown) {
    try {
        cancelstore::setCancelled(list->text(row, AdmNum), cancelled, list->text(row, Remarks),
                                  shared::atSite("QOR"), shown);
        return true;
    } catch (const db::ClaimChangedError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
    LoadGridInfo();  // the list as stored
    ChkHideShow_Click();
    return false;
}

void frmCancellation::grdCancel_DblClick(int row) {
    // A row of -1 comes from Space with no current row. While the reason frame is open a further
    // double click does nothing, since markedRow_ can hold just one waiting row.
    if (row < 0 || row >= list->rowCount() || pc1->isVisible()) return;
    // Taken before the list is changed below, because the store step needs the flag and reason the
    // clerk was looking at.
    const cancelstore::ShownCancellation shown{isCancelled(row), list->text(row, Remarks)};
    if (!shown.cancelled) {
        markedRow_ = row;
        markedShown_ = shown;
        // Changes the list only, so the icon turns at once; the database is written when
        // cmdOK_Click runs.
        list->setText(row, Cancelled, QStringLiteral("1"));
        txtRemarks->setText(list->text(row, Remarks));
        pc1->show();
        txtRemarks->setFocus();
        return;
    }
    list->setText(row, Cancelled, QStringLiteral("0"));
    list->setText(row, Remarks, QString());
    store(row, false, shown);
}

// The reason goes to the row that was double-clicked, whichever row is current now.
void frmCancellation::cmdOK_Click() {
    if (markedRow_ < 0) return;
    const int row = markedRow_;
    // Cleared before storing, so that a second OK or Enter finds -1 and returns.
    markedRow_ = -1;
    list->setText(row, Remarks, txtRemarks->text().trimmed());
    pc1->hide();
    // Only a stored row is hidden. After a failure the list has been read again and the same
    // number may stand for another Form 1.
    if (store(row, true, markedShown_)) grdCancel->setRowHidden(row, true);
}

// Reached by Escape in the reason box. The double click had stored nothing, so only the list and
// the frame are touched; with no row marked it just closes the frame and returns the focus to the
// grid.
void frmCancellation::cancelMarking() {
    if (markedRow_ >= 0) {
        list->setText(markedRow_, Cancelled, QStringLiteral("0"));
        list->setText(markedRow_, Remarks, QString());
    }
    markedRow_ = -1;
    pc1->hide();
    grdCancel->setFocus();
}

// With an empty list the range is 0 to -1 and the loop does not run.
void frmCancellation::ChkHideShow_Click() { hideCancelled(0, list->rowCount() - 1); }

void frmCancellation::hideCancelled(int first, int last) {
    for (int r = first; r <= last; ++r)
        if (isCancelled(r)) grdCancel->setRowHidden(r, !ChkHideShow->isChecked());
}

void frmCancellation::txtSearch_Change() {
    list->fetchAll();  // the search looks through every Form 1
    const QString text = txtSearch->text();
    const int choice = cmbSearch->currentIndex();
    // The comparison minds case; it suits the capitals eventFilter makes of typed letters. An
    // empty search text matches the first row, as every text starts with it.
    const int column = choice == 0 ? PatientName : choice == 1 ? AdmNum : MemberNumber;
    int found = -1;
    for (int r = 0; r < list->rowCount() && found < 0; ++r)
        if (list->text(r, column).startsWith(text)) found = r;
    // Without a match highlightedRow_ becomes -1 and all rows take the plain colour. The refresh
    // makes the grid ask for its colours again.
    if (choice == 0) {
        highlight_ = true;
        highlightedRow_ = found;
        list->refresh();
    }
    if (found < 0) return;
    grdCancel->selectRow(found);
    grdCancel->scrollTo(list->index(found, 0), QAbstractItemView::PositionAtTop);
}

// Returning true swallows the key. Enter and Escape in the reason box must end here, or the dialog
// would handle them too, and its answer to Escape is to close.
bool frmCancellation::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == grdCancel && key->key() == Qt::Key_Space) {
            grdCancel_DblClick(grdCancel->currentIndex().row());
            return true;
        }
        if (watched == txtRemarks) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                cmdOK_Click();
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                cancelMarking();
                return true;
            }
        }
        auto* box = qobject_cast<QLineEdit*>(watched);
        const QString text = key->text();
        // Control characters such as Backspace pass through untouched. A typed letter goes in as a
        // capital, and in the search box an apostrophe becomes a space: o'brien is entered as O
        // BRIEN.
        if (box && !text.isEmpty() && text.at(0).isPrint()) {
            QString typed = text.toUpper();
            if (box == txtSearch) typed.replace(QLatin1Char('\''), QLatin1Char(' '));
            if (typed != text) {
                box->insert(typed);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace directfiling
