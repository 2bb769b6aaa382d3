/*
 * Loads the relative value scale into a tree and lets the clerk pick one code from it, by hand or
 * through the frmRVSSearch dialog. Show resets the fields, rebuilds the tree and runs the dialog
 * modally. Moving through the tree leads to showNode, which fills the detail fields and enables OK
 * on codes only; cmdOK_Click then copies the current node and the shown points into the results.
 * The key kept in each node tells codes, which start with '|', from sections and the root, and
 * carries the code itself.
 */
#include "frmRVS.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "frmRVSSearch.h"
#include "picker_store.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/Format.h"
#include "shared/PickWidgets.h"

namespace reference {

namespace {
const QString kRootKey = QStringLiteral("_0");
}

frmRVS::frmRVS(QWidget* parent) : QDialog(parent) { buildUi(); }

frmRVS& frmRVS::instance() { return shared::app().state.instances.get<frmRVS>(); }

void frmRVS::buildUi() {
    setObjectName(QStringLiteral("frmRVS"));
    setWindowTitle(QStringLiteral("Relative Value Scale New Version"));
    lblRVSCode = new QLabel(this);
    lblRVSCode->setObjectName(QStringLiteral("lblRVSCode"));
    lblRVSCode->setFrameShape(QFrame::StyledPanel);
    txtDescription = new QPlainTextEdit(this);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setReadOnly(true);
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescription->setMaximumHeight(70);
    lblRUV = new QLabel(this);
    lblRUV->setObjectName(QStringLiteral("lblRUV"));
    lblRUV->setFrameShape(QFrame::StyledPanel);
    tvRVS = new QTreeWidget(this);
    tvRVS->setObjectName(QStringLiteral("tvRVS"));
    tvRVS->setHeaderHidden(true);
    tvRVS->installEventFilter(this);
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->installEventFilter(this);
    cmdSearch = new QPushButton(QStringLiteral("&Search"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    // Qt lets Enter press an auto-default button. With that off, Enter is left to eventFilter,
    // which decides by the widget that got the key.
    for (QPushButton* b : {cmdSearch, cmdOK, cmdExit}) b->setAutoDefault(false);

    auto* details = new QGridLayout;
    details->addWidget(new QLabel(QStringLiteral("RVS Code"), this), 0, 0);
    details->addWidget(lblRVSCode, 1, 0);
    details->addWidget(new QLabel(QStringLiteral("RUV Points"), this), 0, 1);
    details->addWidget(lblRUV, 1, 1);
    details->addWidget(new QLabel(QStringLiteral("Description"), this), 2, 0, 1, 2);
    details->addWidget(txtDescription, 3, 0, 1, 2);
    details->setColumnStretch(0, 2);
    details->setColumnStretch(1, 1);
    auto* search = new QHBoxLayout;
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdSearch);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(details);
    layout->addWidget(new QLabel(QStringLiteral("Relative Value Scale Structure"), this));
    layout->addWidget(tvRVS, 1);
    layout->addLayout(search);
    layout->addLayout(buttons);
    resize(560, 560);

    connect(cmdOK, &QPushButton::clicked, this, &frmRVS::cmdOK_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdSearch, &QPushButton::clicked, this, &frmRVS::cmdSearch_Click);
    connect(txtSearch, &QLineEdit::textChanged, this,
            [this](const QString& t) { cmdSearch->setEnabled(!t.isEmpty()); });
    connect(tvRVS, &QTreeWidget::itemClicked, this, &frmRVS::showNode);
    connect(tvRVS, &QTreeWidget::currentItemChanged, this, &frmRVS::showNode);
    // With the root selected, the root is opened again, so the sections stay in sight. With a code
    // selected, a collapse confirms it just as OK would.
    connect(tvRVS, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem*) {
        QTreeWidgetItem* selected = tvRVS->currentItem();
        if (selected == root_) {
            root_->setExpanded(true);
            return;
        }
        if (cmdOK->isEnabled() && selected) cmdOK_Click();
    });
}

int frmRVS::Show() {
    Form_Load();
    return ui::showModal(*this);
}

void frmRVS::Form_Load() {
    theresSelection_ = false;
    txtSearch->clear();
    // Clearing a box that is already empty sends no textChanged, so Search is switched off here as
    // well.
    cmdSearch->setEnabled(false);
    cmdOK->setEnabled(false);
    lblRVSCode->clear();
    lblRUV->clear();
    txtDescription->clear();
    LoadRVS();
}

// Adds one node and files it in nodes_ and order_. A null parentKey makes a top-level node;
// otherwise the parent must already be in nodes_, so parents have to be added before their
// children. A key that is already there is not added again: the first row wins, and nodes_ and
// order_ stay in step.
QTreeWidgetItem* frmRVS::addNode(const QString& key, const QString& parentKey, const QString& text) {
    QTreeWidgetItem* parent = parentKey.isNull() ? nullptr : nodes_.value(parentKey);
    if (!parentKey.isNull() && !parent) return nullptr;  // a row whose parent is unknown is left out
    if (nodes_.contains(key)) return nullptr;
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvRVS);
    item->setText(0, text);
    item->setData(0, Qt::UserRole, key);
    nodes_.insert(key, item);
    order_.push_back(item);
    return item;
}

void frmRVS::LoadRVS() {
    shared::WaitCursor wait;
    // The tree owns its items and deletes them here, so the pointers kept in nodes_ and order_
    // must go too before any node is looked up.
    tvRVS->clear();
    nodes_.clear();
    order_.clear();
    root_ = addNode(kRootKey, QString(), QStringLiteral("Relative Value Service"));
    // Sections go in before codes because a code's parent is looked up among the nodes already
    // added. Among the sections, too, a parent's row must come before its children's.
    const db::Recordset sections = rvsTree(1);
    for (int r = 0; r < sections.recordCount(); ++r)
        addNode(sections.at(r, QStringLiteral("Node_Key")).toText().trimmed(),
                sections.at(r, QStringLiteral("Parent_Key")).toText().trimmed(),
                sections.at(r, QStringLiteral("Description")).toText());
    const db::Recordset codes = rvsTree(2);
    for (int r = 0; r < codes.recordCount(); ++r) {
        const QString nodeKey = codes.at(r, QStringLiteral("Node_Key")).toText().trimmed();
        const QString parentKey = codes.at(r, QStringLiteral("Parent_Key")).toText().trimmed();
        // The parent's key is part of a code's key, so one code can stand under several sections.
        // Code 100 under section _5 gets the key "|100_5".
        addNode(QStringLiteral("|") + nodeKey + parentKey, parentKey,
                codes.at(r, QStringLiteral("Description")).toText().toUpper());
    }
    root_->setExpanded(true);
    // Selecting the root at opening shows nothing yet.
    const QSignalBlocker quiet(tvRVS);
    // With the tree's signals blocked, this does not reach showNode, which would write n/a into
    // the blank fields.
    tvRVS->setCurrentItem(root_);
}

QString frmRVS::keyOf(const QTreeWidgetItem* item) {
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

// Drops the '|' and keeps what stands before the first '_': "|100_5" gives 100. A section key such
// as "_5" gives an empty string, as its '_' is at position 0, and a key without '_' comes back
// whole.
QString frmRVS::codeOf(const QString& key) {
    QString code = key;
    code.remove(QLatin1Char('|'));
    const int cut = code.indexOf(QLatin1Char('_'));
    return cut < 0 ? code : code.left(cut);
}

std::optional<double> frmRVS::GetRVSPoints(const QString& code) const { return rvsPoints(code); }

// Runs on clicks as well as on changes of the current item, since a click on the item that is
// already current, such as the root after opening, is no change.
void frmRVS::showNode() {
    QTreeWidgetItem* item = tvRVS->currentItem();
    if (!item) return;
    if (item == root_ && !root_->isExpanded()) root_->setExpanded(true);
    const QString key = keyOf(item);
    if (key.startsWith(QLatin1Char('|'))) {
        const QString code = codeOf(key);
        lblRVSCode->setText(code);
        txtDescription->setPlainText(item->text(0));
        const std::optional<double> points = GetRVSPoints(code);
        // A code without points leaves the label empty but can still be confirmed; cmdOK_Click
        // then reads 0 from it.
        lblRUV->setText(points ? shared::formatNumber(*points, QStringLiteral("#########")) : QString());
        cmdOK->setEnabled(true);
    } else {
        lblRVSCode->setText(QStringLiteral("n/a"));
        txtDescription->setPlainText(QStringLiteral("n/a"));
        lblRUV->clear();
        cmdOK->setEnabled(false);
    }
}

void frmRVS::cmdOK_Click() {
    QTreeWidgetItem* item = tvRVS->currentItem();
    // Enter and a collapsed node lead here too, so the button's state, which showNode sets, is
    // what keeps sections from being confirmed.
    if (!item || !cmdOK->isEnabled()) return;
    rvsCode_ = codeOf(keyOf(item));
    // The section goes back as its key, such as _5, not as its title.
    rvsClassification_ = keyOf(item->parent());
    rvsDescription_ = item->text(0);
    rvsPoints_ = lblRUV->text().trimmed().toDouble();
    theresSelection_ = true;
    accept();
}

void frmRVS::cmdSearch_Click() {
    frmRVSSearch& search = frmRVSSearch::instance();
    search.setSearchString(txtSearch->text().trimmed());
    search.Show();
    const QString rvs = search.RVS();
    if (rvs.isEmpty()) return;
    for (QTreeWidgetItem* item : order_) {
        const QString key = keyOf(item);
        // order_ holds the root, then the sections, then the codes, so a code listed under several
        // sections is found at its first place. Codes are compared without their parent part; a
        // section has to match by its whole key, since codeOf gives an empty string for it.
        if (codeOf(key) == rvs || (key.startsWith(QLatin1Char('_')) && key == rvs)) {
            tvRVS->setCurrentItem(item);
            item->setExpanded(true);
            // Selecting signals a change only if the item was not current before; the direct call
            // fills the fields in either case.
            showNode();
            txtSearch->clear();
            return;
        }
    }
}

// Sees key presses before the search box and the tree do. Enter is used up where it has been acted
// on; other keys go on to the widget, as does Enter in the tree while OK is disabled.
bool frmRVS::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == txtSearch && enter) {
            cmdSearch_Click();
            return true;
        }
        if (watched == tvRVS) {
            if (enter && cmdOK->isEnabled()) {
                cmdOK_Click();
                return true;
            }
            if (tvRVS->currentItem() == root_ && !root_->isExpanded()) root_->setExpanded(true);
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace reference
