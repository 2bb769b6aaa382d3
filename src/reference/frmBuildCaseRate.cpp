/*
 * Lists case-rate packages in a grid and lets a clerk open one by double click, change it and save
 * it, or add a new one. packageId_ decides which: when empty, Save inserts; when it holds a
 * number, Save updates. Opening a package also keeps a snapshot of it (shown_, shownChoices_,
 * shownFees_), which Save hands on for the check against changes made meanwhile. A successful save
 * clears the entry and lists the packages again; one refused because the row changed loads the
 * stored package instead.
 */
#include "frmBuildCaseRate.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "WindowHelpers.h"
#include "catalogue_store.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"
#include "shared/Format.h"
#include "shared/PickWidgets.h"

namespace reference {

frmBuildCaseRate::frmBuildCaseRate(QWidget* parent) : QDialog(parent) { buildUi(); }

frmBuildCaseRate& frmBuildCaseRate::instance() {
    return shared::app().state.instances.get<frmBuildCaseRate>();
}

void frmBuildCaseRate::buildUi() {
    setObjectName(QStringLiteral("frmBuildCaseRate"));
    setWindowTitle(QStringLiteral("Build File Case Rates"));
    auto boxFrame = [this](const QString& caption, QLineEdit*& box, const char* name) {
        auto* frame = new QGroupBox(caption, this);
        box = new QLineEdit(frame);
        box->setObjectName(QString::fromLatin1(name));
        auto* l = new QVBoxLayout(frame);
        l->addWidget(box);
        return frame;
    };
    // Builds a framed pair of radio buttons with ids 0 and 1 in a group of their own, so one
    // pair's choice doesn't touch another's. Index 0 is the first caption (Active, Surgical or
    // Yes); LoadPackageInfo and cmdAdd_Click count on that order.
    auto pair = [this](const QString& caption, std::array<QRadioButton*, 2>& options, QButtonGroup*& group,
                       const char* name, const char* a, const char* b) {
        auto* frame = new QGroupBox(caption, this);
        group = new QButtonGroup(this);
        auto* l = new QHBoxLayout(frame);
        const char* captions[] = {a, b};
        for (int i = 0; i < 2; ++i) {
            options[i] = new QRadioButton(QString::fromLatin1(captions[i]), frame);
            options[i]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
            group->addButton(options[i], i);
            l->addWidget(options[i]);
        }
        l->addStretch(1);
        return frame;
    };
    auto* entry = new QGridLayout;
    entry->addWidget(boxFrame(QStringLiteral("Case Rate Name"), txtCaseRate, "txtCaseRate"), 0, 0, 1, 3);
    entry->addWidget(boxFrame(QStringLiteral("Hospital Care Institution Fee"), txtHospital, "txtHospital"), 1,
                     0);
    entry->addWidget(boxFrame(QStringLiteral("Professional Fee"), txtPF, "txtPF"), 1, 1);
    // The position in groups_ matters: IsEntryComplete requires the first three groups, and
    // entryChoices fills its choices by the same positions.
    entry->addWidget(pair(QStringLiteral("Status"), optActive, groups_[0], "optActive", "Active", "Inactive"),
                     2, 0);
    entry->addWidget(
        pair(QStringLiteral("Type"), optSurgical, groups_[1], "optSurgical", "Surgical", "Medical"), 2, 1);
    entry->addWidget(
        pair(QStringLiteral("Allow Slashing"), optAllowSlashing, groups_[2], "optAllowSlashing", "Yes", "No"),
        2, 2);
    entry->addWidget(pair(QStringLiteral("Z Benefit?"), optZBenefit, groups_[3], "optZBenefit", "Yes", "No"),
                     3, 0);
    entry->addWidget(pair(QStringLiteral("Allow as Second Case Rate"), optAllowSecondCR, groups_[4],
                          "optAllowSecondCR", "Yes", "No"),
                     3, 1);
    for (QLineEdit* fee : {txtHospital, txtPF}) {
        fee->setAlignment(Qt::AlignRight);
        fee->installEventFilter(this);
    }

    auto* list = new QGroupBox(QStringLiteral("List of Case Rates"), this);
    txtSearch = new QLineEdit(list);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    new UpperCaseBox(*txtSearch);
    flxPackage = new QTableWidget(0, 4, list);
    flxPackage->setObjectName(QStringLiteral("flxPackage"));
    flxPackage->verticalHeader()->hide();
    // The name takes the room the fees leave, so that the fees stay in view.
    flxPackage->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    flxPackage->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    flxPackage->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxPackage->setSelectionBehavior(QAbstractItemView::SelectRows);
    flxPackage->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search : "), list));
    search->addWidget(txtSearch, 1);
    auto* listLayout = new QVBoxLayout(list);
    listLayout->addLayout(search);
    listLayout->addWidget(flxPackage, 1);

    cmdAdd = new QPushButton(QStringLiteral("Save"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cmdNew[1] = new QPushButton(QStringLiteral("New"), this);
    cmdNew[1]->setObjectName(QStringLiteral("cmdNew_1"));
    // Push buttons in a QDialog are auto-default, so without this Enter in the name or search box
    // would press one of them.
    cmdAdd->setAutoDefault(false);
    cmdNew[1]->setAutoDefault(false);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setStyleSheet(QStringLiteral("color: #a01010;"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblMessage, 1);
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdNew[1]);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    resize(820, 600);

    connect(txtSearch, &QLineEdit::textChanged, this, &frmBuildCaseRate::txtSearch_Change);
    connect(flxPackage, &QTableWidget::cellDoubleClicked, this, &frmBuildCaseRate::flxPackage_DblClick);
    connect(cmdAdd, &QPushButton::clicked, this, &frmBuildCaseRate::cmdAdd_Click);
    connect(cmdNew[1], &QPushButton::clicked, this, &frmBuildCaseRate::ClearEntry);
}

int frmBuildCaseRate::Show() {
    Form_Load();
    return ui::showModal(*this);
}

void frmBuildCaseRate::Form_Load() {
    packageId_.clear();
    lblMessage->clear();
    LoadCaseRateList();
}

void frmBuildCaseRate::LoadCaseRateList() {
    const db::Recordset rows = listEditorPackages();
    flxPackage->setColumnCount(4);
    flxPackage->setHorizontalHeaderLabels({QStringLiteral("PackageID."), QStringLiteral("Package"),
                                           QStringLiteral("Hospital"), QStringLiteral("PF")});
    fillGrid(*flxPackage, rows);
    // Twips, 1440 to the inch. The second column stretches, so its figure doesn't decide its
    // width.
    const int widths[] = {1000, 10000, 1500, 1500};
    for (int c = 0; c < 4; ++c) flxPackage->setColumnWidth(c, twips(*this, widths[c]));
    alignFees();
}

void frmBuildCaseRate::alignFees() {
    for (int r = 0; r < flxPackage->rowCount(); ++r)
        for (int c : {2, 3})
            if (QTableWidgetItem* item = flxPackage->item(r, c)) {
                item->setText(shared::formatNumber(item->text().toDouble(), QStringLiteral("#,##0.00")));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
}

// Runs at each change of the search text, also when ClearEntry empties it. The package number
// stays in column 0 as in the full list, so flxPackage_DblClick works on either.
void frmBuildCaseRate::txtSearch_Change() {
    const db::Recordset rows = searchEditorPackages(txtSearch->text());
    flxPackage->setColumnCount(5);
    flxPackage->setHorizontalHeaderLabels({QStringLiteral("PackageID"), QStringLiteral("Package"),
                                           QStringLiteral("Hospital"), QStringLiteral("PF"), QString()});
    const int widths[] = {1000, 10550, 900, 900, 0};
    for (int c = 0; c < 5; ++c) flxPackage->setColumnWidth(c, twips(*this, widths[c]));
    flxPackage->setColumnHidden(4, true);
    fillGrid(*flxPackage, rows);
    alignFees();
}

void frmBuildCaseRate::flxPackage_DblClick() {
    const int r = flxPackage->currentRow();
    // currentRow is -1 when no cell is current; the empty id then leaves the entry as it was.
    const QString id = r < 0 ? QString() : shared::cellText(*flxPackage, r, 0).trimmed();
    if (id.isEmpty()) return;
    lblMessage->clear();
    LoadPackageInfo(id);
    // Set even when the package was no longer found: shown_ is then empty and Save refuses, rather
    // than adding a copy.
    packageId_ = id;
}

void frmBuildCaseRate::LoadPackageInfo(const QString& id) {
    const db::Recordset rs = loadPackage(id);
    // Emptied before the row check, so a package that is gone can't be saved against an older
    // snapshot.
    shown_.reset();
    if (rs.isEmpty()) {
        txtCaseRate->clear();
        txtHospital->clear();
        txtPF->clear();
        return;
    }
    const double amount = rs[QStringLiteral("Amount")].toDouble();
    const double pf = rs[QStringLiteral("PF")].toDouble();
    txtCaseRate->setText(rs[QStringLiteral("Package")].toText());
    txtPF->setText(shared::plainNumber(pf));
    // Amount is the total of both fees: with Amount 10000 and PF 4000 the hospital box shows 6000.
    txtHospital->setText(shared::plainNumber(amount - pf));
    // A nonzero flag picks button 0 and zero picks button 1; for the type, S picks Surgical and
    // other text gives Medical.
    optActive[rs[QStringLiteral("Status")].toInt() != 0 ? 0 : 1]->setChecked(true);
    optSurgical[rs[QStringLiteral("Type")].toText() == QLatin1String("S") ? 0 : 1]->setChecked(true);
    optAllowSlashing[rs[QStringLiteral("IsAllowSlashing")].toInt() != 0 ? 0 : 1]->setChecked(true);
    optZBenefit[rs[QStringLiteral("isZBenefit")].toInt() != 0 ? 0 : 1]->setChecked(true);
    optAllowSecondCR[rs[QStringLiteral("isAllowSecondCR")].toInt() != 0 ? 0 : 1]->setChecked(true);
    // What the save checks and compares with: the package as shown.
    shown_ = showEditorPackage(id, rs);
    // Taken after the boxes and buttons are filled, since both lines read the widgets back. Save
    // later reads them the same way, so an untouched entry compares equal.
    shownChoices_ = entryChoices();
    shownFees_ = {txtHospital->text(), txtPF->text()};
}

EditorChoices frmBuildCaseRate::entryChoices() const {
    EditorChoices c;
    c.name = txtCaseRate->text().trimmed();
    for (std::size_t i = 0; i < groups_.size(); ++i) c.choices[i] = chosen(*groups_[i]);
    return c;
}

bool frmBuildCaseRate::IsEntryComplete() const {
    bool hospitalOk = false;
    bool pfOk = false;
    txtHospital->text().trimmed().toDouble(&hospitalOk);
    txtPF->text().trimmed().toDouble(&pfOk);
    return !txtCaseRate->text().trimmed().isEmpty() && hospitalOk && pfOk && chosen(*groups_[0]) >= 0 &&
           chosen(*groups_[1]) >= 0 && chosen(*groups_[2]) >= 0;
}

void frmBuildCaseRate::cmdAdd_Click() {
    // An incomplete entry keeps what was typed, so that the clerk only adds what is missing.
    if (!IsEntryComplete()) {
        lblMessage->setText(QStringLiteral("Fill up all necessary details."));
        return;
    }
    EditorPackage p;
    p.name = txtCaseRate->text().trimmed();
    p.hospital = txtHospital->text().trimmed().toDouble();
    p.pf = txtPF->text().trimmed().toDouble();
    p.active = optActive[0]->isChecked();
    p.surgical = optSurgical[0]->isChecked();
    p.allowSlashing = optAllowSlashing[0]->isChecked();
    p.zBenefit = optZBenefit[0]->isChecked();
    p.allowSecond = optAllowSecondCR[0]->isChecked();
    // Kept now, because ClearEntry empties the box before the message is built.
    const QString typedName = txtCaseRate->text();
    try {
        // An opened package with its snapshot is updated, an opened one that wasn't found is
        // refused, and an empty number inserts. The fees are compared as text, so 5000 retyped as
        // 5000.0 counts as changed.
        if (!packageId_.isEmpty() && shown_)
            updateEditorPackage(*shown_, shownChoices_, entryChoices(), p,
                                std::pair{txtHospital->text(), txtPF->text()} != shownFees_);
        else if (!packageId_.isEmpty())
            throw db::RowChangedError(QStringLiteral("Package ") + packageId_.trimmed(), true);
        else
            insertEditorPackage(p);
    } catch (const db::RowChangedError& e) {
        // packageId_ is kept and the reload renews the snapshot, so the next Save is checked
        // against what is then in view; the typed changes are replaced.
        shared::showDbError(e);
        LoadPackageInfo(packageId_);  // what is stored now
        return;
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return;
    }
    // Read before ClearEntry empties packageId_, or an update would be reported as added.
    const bool updated = !packageId_.isEmpty();
    ClearEntry();
    LoadCaseRateList();
    lblMessage->setText(
        typedName + (updated ? QStringLiteral(" has been updated.") : QStringLiteral(" has been added.")));
}

void frmBuildCaseRate::ClearEntry() {
    // shown_ is left alone: Save looks at packageId_ first, so an old snapshot has no effect while
    // the number is empty.
    packageId_.clear();
    txtCaseRate->clear();
    txtHospital->clear();
    txtPF->clear();
    for (QButtonGroup* g : groups_) clearChoice(*g);
    txtSearch->clear();  // which lists the active case-rate packages again
}

bool frmBuildCaseRate::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == txtHospital || watched == txtPF) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* box = static_cast<QLineEdit*>(watched);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter moves on like Tab: a Tab press is sent to the box and the Enter is consumed,
            // so it doesn't reach the dialog.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(watched, &tab);
            return true;
        }
        // Returning false lets the box handle the key, true discards it. Tab has to pass here,
        // also the one sent above, since it comes through this filter too.
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete || key->key() == Qt::Key_Tab ||
            key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
            key->key() == Qt::Key_Home || key->key() == Qt::Key_End)
            return false;
        const QString t = key->text();
        if (t.size() == 1 && t.at(0).isDigit()) return false;
        if (t == QLatin1String(".") && !box->text().contains(QLatin1Char('.'))) return false;
        return !t.isEmpty() || key->modifiers() == Qt::NoModifier;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace reference
