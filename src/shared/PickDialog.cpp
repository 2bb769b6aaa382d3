/*
 * Builds the parts of a modal list dialog and routes their keys. Show runs the subclass's
 * Form_Load first and opens the window after it. Key presses in the search box and the list pass
 * through eventFilter to searchBoxKey and listKey, and Enter in the list and a double click both
 * end in listChosen. A subclass must call makeList before setHeading or setBlankRowHeaders, which
 * use grdList unchecked.
 */
#include "PickDialog.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "PickWidgets.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

namespace shared {

PickDialog::PickDialog(const QString& name, QWidget* parent) : QDialog(parent) { setObjectName(name); }

int PickDialog::Show() {
    // A database error that Form_Load lets out goes to Show's caller, and the dialog does not
    // open.
    Form_Load();
    return ui::showModal(*this);
}

void PickDialog::makeSearchBox(const QString& dropped) {
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    new UpperCaseTyping(*txtSearch, dropped);
    // Qt asks the filter installed last first, so searchBoxKey sees a key before UpperCaseTyping
    // does, and a key it takes is not typed.
    txtSearch->installEventFilter(this);
}

void PickDialog::makeList(const QString& caption) {
    grdList = new QTableWidget(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList->setSelectionMode(QAbstractItemView::SingleSelection);
    grdList->setAlternatingRowColors(true);
    grdList->setWordWrap(false);
    grdList->horizontalHeader()->setStretchLastSection(true);
    grdList->verticalHeader()->setDefaultSectionSize(grdList->fontMetrics().height() + 6);
    grdList->installEventFilter(this);
    connect(grdList, &QTableWidget::cellDoubleClicked, this, [this] { listChosen(); });

    fraList = new QGroupBox(caption, this);
    fraList->setObjectName(QStringLiteral("fraList"));
    auto* layout = new QVBoxLayout(fraList);
    // Adding the grid to this layout makes the frame its parent, so a subclass places only
    // fraList.
    layout->addWidget(grdList);
}

QPushButton* PickDialog::makePictureButton(QStyle::StandardPixmap picture, const QString& name,
                                           const QString& caption, Caption how) {
    auto* button = new QPushButton(style()->standardIcon(picture), QString(), this);
    button->setObjectName(name);
    if (how == Caption::Shown) {
        button->setText(caption);
        button->setFlat(true);
    } else {
        button->setToolTip(caption);
        button->setAccessibleName(caption);
    }
    // Enter belongs to the search box and the list, not to whichever button had the focus last.
    button->setAutoDefault(false);
    return button;
}

void PickDialog::setHeading(int column, const QString& text, Qt::Alignment align) {
    auto* heading = new QTableWidgetItem(text);
    heading->setTextAlignment(align | Qt::AlignVCenter);
    grdList->setHorizontalHeaderItem(column, heading);
}

// Qt shows row numbers where a header item is missing, hence the empty items. Only rows present
// now get one, so call this after the rows are filled.
void PickDialog::setBlankRowHeaders(int twips) {
    for (int r = 0; r < grdList->rowCount(); ++r) grdList->setVerticalHeaderItem(r, new QTableWidgetItem());
    grdList->verticalHeader()->setFixedWidth(twipsToPixels(*grdList, twips));
}

void PickDialog::showingErrors(const std::function<void()>& load) {
    try {
        load();
    } catch (const db::DbError& e) {
        ui::msgBox(e.describe(), ui::Buttons::Ok, windowTitle(), ui::Icon::Critical);
    }
}

bool PickDialog::searchBoxKey(int) { return false; }

bool PickDialog::listKey(int key) {
    if (!isEnter(key)) return false;
    listChosen();
    return true;
}

bool PickDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == txtSearch && searchBoxKey(key)) return true;
        // Answering true stops the key here; otherwise the grid would also handle it.
        if (watched == grdList && listKey(key)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace shared
