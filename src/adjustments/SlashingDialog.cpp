#include "SlashingDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "ItemGrid.h"
#include "SlashingReach.h"
#include "SlashingRules.h"
#include "SlashingWidgets.h"
#include "compensable_store.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/Format.h"

namespace adjustments {

QString employeeCode() { return shared::app().userSession().EmployeeCode(); }

SlashingDialog::SlashingDialog(QWidget* parent) : QDialog(parent) {}

int SlashingDialog::Show() {
    Form_Load();
    return ui::showModal(*this);
}

bool SlashingDialog::CheckMedActual() {
    const auto user = store::postingUser(idNum_);
    if (user) postingUser_ = *user;
    return user.has_value();
}

QLabel* SlashingDialog::panel(int index) const { return statusPanel(sbSlashing, index); }

QString SlashingDialog::workingUser() const { return viewingOnly_ ? postingUser_ : employeeCode(); }

QPushButton* SlashingDialog::makeActivateButton(QWidget* parent) {
    cmdActivate = new QPushButton(QStringLiteral("ACTIVATE"), parent);
    cmdActivate->setObjectName(QStringLiteral("cmdActivate"));
    cmdActivate->setAutoDefault(false);
    cmdActivate->setMinimumWidth(110);
    return cmdActivate;
}

QGroupBox* SlashingDialog::makeActivateFrame(bool pushButtonRight) {
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("fraActivate"));
    auto* row = new QHBoxLayout(frame);
    auto* hint = new QLabel(QStringLiteral("Click Activate to proceed"), frame);
    QFont bold = hint->font();
    bold.setBold(true);
    hint->setFont(bold);
    row->addWidget(hint);
    if (pushButtonRight) row->addStretch(1);
    row->addWidget(makeActivateButton(frame));
    return frame;
}

QGroupBox* SlashingDialog::makeItemListFrame() {
    fraCompensable = new QGroupBox(this);
    fraCompensable->setObjectName(QStringLiteral("fraCompensable"));
    auto* listBox = new QVBoxLayout(fraCompensable);
    grdCompensable = new ItemGrid(fraCompensable);
    grdCompensable->setObjectName(QStringLiteral("grdCompensable"));
    grdCompensable->setMinimumSize(620, 320);
    listBox->addWidget(grdCompensable);
    listBox->addWidget(tagLegend(
        fraCompensable, QStringLiteral("Double Click the selected items to tag as Non-Compensable  Item"),
        imgCheck, imgCross));
    return fraCompensable;
}

QComboBox* SlashingDialog::makeSearchCombo() {
    auto* combo = new QComboBox(this);
    combo->setObjectName(QStringLiteral("cmbSearch"));
    combo->addItems(
        {QStringLiteral("PHARMACY"), QStringLiteral("OTHERS"), QStringLiteral("OR"), QStringLiteral("ALL")});
    combo->setMinimumWidth(140);
    return combo;
}

QLabel* SlashingDialog::addTotal(QGridLayout* grid, int row, int column, const QString& caption,
                                 const QString& name) {
    grid->addWidget(new QLabel(caption, this), row, column);
    QLabel* amount = totalLabel(this, name);
    grid->addWidget(amount, row, column + 1);
    return amount;
}

QHBoxLayout* SlashingDialog::makeProgressRow() {
    auto* row = new QHBoxLayout;
    pb1 = new QProgressBar(this);
    pb1->setObjectName(QStringLiteral("pb1"));
    row->addWidget(pb1, 1);
    row->addStretch(1);
    return row;
}

QPushButton* SlashingDialog::addRowButton(QHBoxLayout* row, const QString& caption, const QString& name) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setMinimumWidth(110);
    row->addWidget(b);
    return b;
}

QStatusBar* SlashingDialog::makeStatusBar(int panels) {
    sbSlashing = slashingStatusBar(this, panels);
    sbSlashing->setObjectName(QStringLiteral("sbSlashing"));
    return sbSlashing;
}

void SlashingDialog::connectCommon() {
    connect(cmdActivate, &QPushButton::clicked, this, [this] { cmdActivate_Click(); });
    connect(grdCompensable, &ItemGrid::TagRequested, this, [this] { grdCompensable_Tag(); });
}

void SlashingDialog::startOpening() {
    try {
        db::ClaimStamp* opened = opener_ ? opener_->claimStamp() : nullptr;
        if (opened && opened->taken &&
            QString::compare(opened->idNum, idNum_.trimmed(), Qt::CaseInsensitive) == 0) {
            loadedStamp_ = *opened;
            loadedStamp_.handedBy = opened;
        } else {
            loadedStamp_ = db::takeClaimStamp(shared::conn(), idNum_);
        }
    } catch (const db::DbError& e) {
        loadedStamp_ = {};
        reportFailure(e);
    }
    lblTOTAL->setText(QStringLiteral("0.00"));
    lblTotal1->setText(QStringLiteral("0.00"));
    postingUser_.clear();
    panel(2)->setText(shared::app().userSession().Initial());
    viewingOnly_ = false;
    panel(3)->setText(QStringLiteral("Saving Mode..."));
}

void SlashingDialog::writeUnchanged(const std::function<void()>& write) {
    db::writeIfClaimUnchanged(shared::conn(), loadedStamp_, [&] {
        refuseLockedClaim(idNum_);
        write();
    });
}

void SlashingDialog::enterViewingMode() {
    panel(3)->setText(QStringLiteral("Viewing Mode"));
    viewingOnly_ = true;
}

void SlashingDialog::showTotals(bool onlyCodedOrRA) {
    const Totals t = itemTotals(*grdCompensable, onlyCodedOrRA);
    lblTOTAL->setText(shared::formatNumber(t.nonCompensable, QStringLiteral("###,##0.00")));
    lblTotal1->setText(shared::formatNumber(t.compensable, QStringLiteral("###,##0.00")));
}

void SlashingDialog::setProgressRange() {
    pb1->setRange(0, std::max(1, grdCompensable->itemCount()));
    pb1->setValue(0);
}

std::function<void(int)> SlashingDialog::progressStep() {
    return [this](int n) { pb1->setValue(std::min(n, pb1->maximum())); };
}

bool SlashingDialog::refuseTagWhileViewing() const {
    if (!viewingOnly_) return false;
    ui::msgBox(QStringLiteral("You are not allowed to slash! This is a Viewing Only!"), ui::Buttons::Ok,
               QStringLiteral("Slashing Message"));
    return true;
}

SlashingReach SlashingDialog::reachOrRefuse(bool pharmacy) {
    SlashingReach reach = SlashingReach::Nothing;
    try {
        reach = slashingReachOf(idNum_, employeeCode(), pharmacy);
        if (reach != SlashingReach::Nothing) refuseLockedClaim(idNum_);
    } catch (const SlashingRefused& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
        return SlashingReach::Nothing;
    } catch (const db::DbError& e) {
        reportFailure(e);
        return SlashingReach::Nothing;
    }
    if (reach == SlashingReach::Nothing)
        ui::msgBox(declinedPostedWords(postingUser_), ui::Buttons::Ok, QStringLiteral("Slashing Message"),
                   ui::Icon::Exclamation);
    return reach;
}

bool SlashingDialog::refuseViewOnlyRow(int row) const {
    if (!isViewOnlyPosition(grdCompensable->TextMatrix(row, colPosition))) return false;
    ui::msgBox(QStringLiteral("This item is Viewing only!"));
    return true;
}

}  // namespace adjustments
