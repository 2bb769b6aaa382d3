/*
 * Fills and synchronises the boxes of a computation window's two case-rate slots and holds the
 * rules on what the slots may contain. A slot is four parallel combo boxes (package, slashing, id,
 * amount) in which one position means one package, so fillLists must run before a position is
 * looked up. The text of the id box decides whether a slot holds a case rate, and the second slot
 * counts only beside a first. Writes to the package box are made with its signals blocked, so that
 * the window does not take them for a clerk's pick. The later functions total the slots and match
 * case-rate codes to their packages.
 */
#include "CaseRateLists.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

#include "ComputationRules.h"
#include "WindowParts.h"
#include "computation_store.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/Format.h"
#include "shared/LeadingNumber.h"

namespace computation::caserates {

void fillLists(const SlotLists& lists, QComboBox* zBenefit, bool second) {
    fillLists(lists, zBenefit,
              second ? store::PackageList::SecondCaseRate : store::PackageList::FirstCaseRate);
}

// Adds every package to all boxes in the same pass, which is what keeps their positions parallel.
// An entry added to or left out of one box alone would make the other functions read another
// package's id or amount.
void fillLists(const SlotLists& lists, QComboBox* zBenefit, store::PackageList list) {
    const std::array<QComboBox*, 4> boxes{lists.package, lists.slashing, lists.id, lists.amount};
    const QSignalBlocker quietZ(zBenefit);
    // QSignalBlocker has no default constructor, so each is built in place in an optional. They
    // last until the function returns and so also cover the resetting of the boxes further down.
    std::array<std::optional<QSignalBlocker>, 4> quiet;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        quiet[i].emplace(boxes[i]);
        boxes[i]->clear();
    }
    // Both slots share this box: the second list is appended to the entries already there, so the
    // first list has to be filled before the second.
    if (list != store::PackageList::SecondCaseRate) zBenefit->clear();
    for (const auto& p : store::packageList(list)) {
        lists.package->addItem(p.Package);
        lists.slashing->addItem(p.IsAllowSlashing);
        lists.id->addItem(p.PackageID);
        // The amount box holds the hospital's part alone: a package of 10000 with a professional
        // fee of 4000 is listed as 6000.
        lists.amount->addItem(shared::plainNumber(p.Amount - p.PF));
        zBenefit->addItem(p.isZBenefit);
    }
    // Qt makes the first item added to an empty combo box the current one; without this reset a
    // freshly filled slot would look as if its first package were chosen.
    for (QComboBox* box : boxes) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    // Widens the drop-down to its longest name, with 24 pixels to spare, and never below the width
    // of the box itself.
    QAbstractItemView* names = lists.package->view();
    names->setMinimumWidth(std::max(lists.package->width(), names->sizeHintForColumn(0) + 24));
}

bool isSite(const char* site) { return shared::app().settings.SiteCode == QLatin1String(site); }
bool billedCF(const QString& idNum) { return shared::GetBilledCFAmount(idNum) > 0; }
// A claim without a stored computation is refused first. With slashing switched off in the
// settings a stored one is enough; with it on, the window must have its own slashing or the bill
// must hold no slashable charges.
bool storedComputationSavable(const QString& idNum, bool ownSlashing) {
    if (!store::computationExists(idNum)) return false;
    return !shared::app().settings.isAllowSlashing || ownSlashing || !store::billHasSlashableCharges(idNum);
}

bool packageSpreadsShare() { return !isSite("QEL"); }

namespace {
// Setting a long text leaves the line edit scrolled to its end; cursor position 0 brings the
// beginning back into view, and the tooltip carries the whole name. A box that is not editable has
// no line edit and gets the tooltip only.
void nameFromStart(QComboBox* box) {
    box->setToolTip(box->currentText());
    if (QLineEdit* edit = box->lineEdit()) edit->setCursorPosition(0);
}
}  // namespace

void showNamesFromStart(QComboBox* packageNames) {
    QObject::connect(packageNames, &QComboBox::currentTextChanged, packageNames, [packageNames] {
        // Typing in the box keeps its cursor where the clerk is.
        if (!packageNames->hasFocus()) nameFromStart(packageNames);
    });
    // A pick from the list moves the name to its start even while the box has the focus, unlike
    // typing.
    QObject::connect(packageNames, &QComboBox::currentIndexChanged, packageNames,
                     [packageNames] { nameFromStart(packageNames); });
}

// Finds the id box's text in its own list and carries that position over to the package names. An
// id that is not listed leaves the names as they are.
void showChosenCaseRate(QComboBox* packageNames, QComboBox* ids) {
    const int position = ids->findText(ids->currentText());
    if (position < 0 || position >= packageNames->count()) return;
    const QSignalBlocker quiet(packageNames);
    // The entry the list shows is its current one, typed-in text or not: a later pick of another
    // entry, the one the look-up replaced included, is a change of the list the window hears.
    packageNames->setCurrentIndex(position);
    if (packageNames->isEditable()) packageNames->setEditText(packageNames->itemText(position));
    nameFromStart(packageNames);
}

// Shows the package as text rather than by position, so one that is missing from the lists can
// still appear. Hospital amount and fee are both multiplied: 6000 and 4000 with multiplier 2 show
// as 12000 and 8000. Only the package box is silenced; the other boxes still send their signals.
void showPackage(const SlotLists& lists, QLabel* description, QLineEdit* pf, QComboBox* zBenefit,
                 const store::SelectedPackage& p, int multiplier) {
    const QSignalBlocker quiet(lists.package);
    lists.id->setEditText(p.PackageID);
    lists.package->setEditText(p.Package);
    // Called by hand because the blocker above also silences the connections made in
    // showNamesFromStart.
    nameFromStart(lists.package);
    description->setText(p.Package);
    lists.slashing->setEditText(p.IsAllowSlashing);
    lists.amount->setEditText(shared::plainNumber(p.Hospital * multiplier));
    pf->setText(shared::plainNumber(p.PF * multiplier));
    zBenefit->setEditText(p.isZBenefit);
}

// Returns false, with the grid untouched, when the case rates do not drive it. Otherwise the basis
// of the given rows is added up to decide whether there is anything to spread over.
bool respreadAfterSlashing(ui::EntryGrid* grid, const std::array<QComboBox*, 2>& packageIds,
                           const QString& idNum, const std::vector<int>& rows,
                           const std::function<double(int row)>& basis, const std::function<void()>& spread) {
    if (!caseRatesDriveGrid(packageIds, idNum)) return false;
    double eligible = 0;
    for (int r : rows) eligible += basis(r);
    if (eligible == 0) {
        // With nothing eligible the spread is skipped, and column 2 is zeroed here so that no
        // earlier share stays in it.
        for (int r : rows) grid->setTextMatrix(r, 2, gridAmount(0));
    } else {
        spread();
    }
    // Has to come after both branches, once column 2 is settled.
    window::patientShareFollows(grid, rows);
    return true;
}

// Must be called before the id box takes over the new pick: it reads the picked id by the package
// box's position and the slot's earlier id from the id box's text. True means the pick was refused
// and the earlier package is shown again.
bool refuseOtherSlotsPackage(int slot, const std::array<SlotLists, 2>& lists, QLabel* description) {
    const std::size_t k = static_cast<std::size_t>(slot);
    const SlotLists& own = lists[k];
    const int position = own.package->currentIndex();
    const QString picked =
        position >= 0 && position < own.id->count() ? own.id->itemText(position) : QString();
    if (!otherSlotHolds(slot, picked, own.id->currentText(), lists[1 - k].id->currentText())) return false;
    ui::msgBox(samePackageMessage(slot), ui::Buttons::Ok, {}, ui::Icon::Exclamation);
    const QSignalBlocker quiet(own.package);
    // The earlier package is selected by position if it is listed. If not, the position is cleared
    // and its name is taken from the description label; a slot that held none is left blank.
    const int shown = own.id->findText(own.id->currentText());
    if (holdsCaseRate(own.id->currentText()) && shown >= 0) {
        own.package->setCurrentIndex(shown);
    } else {
        own.package->setCurrentIndex(-1);
        own.package->setEditText(holdsCaseRate(own.id->currentText()) ? description->text() : QString());
    }
    nameFromStart(own.package);
    return true;
}

// With "12" in the first slot, picking "12" for the second is refused. Picking "12" for the first
// is refused if that slot holds another package and the second holds "12", but allowed while the
// first is "1", which stands for none.
bool otherSlotHolds(int slot, const QString& picked, const QString& ownNow, const QString& otherNow) {
    if (!holdsCaseRate(picked) || picked.trimmed() != otherNow.trimmed()) return false;
    // While the first is none the second is only kept aside: the first slot takes its package and
    // the second gives way, so that the claim still holds each package once.
    return slot != 0 || holdsCaseRate(ownNow);
}

// Empties the second slot by selecting the entry with id "1", the none entry. The shared zBenefit
// box is not touched.
void dropSecond(const std::array<SlotLists, 2>& lists, QLabel* description, QLineEdit* pf) {
    const SlotLists& second = lists[1];
    const int none = second.id->findText(QStringLiteral("1"));
    for (QComboBox* box : {second.package, second.slashing, second.id, second.amount}) {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(none);
        if (none < 0) box->setEditText(QString());
    }
    {
        // Written whether or not the list has a "1" entry, so that the slot reads as none either
        // way.
        const QSignalBlocker quiet(second.id);
        second.id->setEditText(QStringLiteral("1"));
    }
    {
        const QSignalBlocker quiet(second.amount);
        second.amount->setEditText(QStringLiteral("0"));
    }
    nameFromStart(second.package);
    description->setText(QStringLiteral("NONE"));
    pf->setText(QStringLiteral("0"));
}

// Keeps position and text of each box, since the text can differ from the listed entry. Code and
// multiplier are only carried along: putSecondBack does not restore them, so the caller has to
// take them from the result.
SecondAside keepSecondAside(const SlotLists& second, const QLabel* description, const QLineEdit* pf,
                            const QString& code, int multiplier) {
    SecondAside aside;
    const std::array<QComboBox*, 4> boxes{second.package, second.slashing, second.id, second.amount};
    for (std::size_t k = 0; k < boxes.size(); ++k)
        aside.boxes[k] = {boxes[k]->currentIndex(), boxes[k]->currentText()};
    aside.description = description->text();
    aside.pf = pf->text();
    aside.code = code;
    aside.multiplier = multiplier;
    return aside;
}

// The box order must match keepSecondAside, because the saved values are told apart by index
// alone.
void putSecondBack(const SecondAside& aside, const SlotLists& second, QLabel* description, QLineEdit* pf) {
    const std::array<QComboBox*, 4> boxes{second.package, second.slashing, second.id, second.amount};
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        const QSignalBlocker quiet(boxes[k]);
        // Position first, text second: setting the position replaces the edit text, so the other
        // way round the saved text would be lost.
        boxes[k]->setCurrentIndex(aside.boxes[k].first);
        // A package shown by its stored figures (retired, or repeated) is in the box's text alone.
        if (boxes[k]->isEditable()) boxes[k]->setEditText(aside.boxes[k].second);
    }
    nameFromStart(second.package);
    description->setText(aside.description);
    pf->setText(aside.pf);
}

// An answer kept for this id wins over the position in the list; the list is consulted only for
// ids without one.
bool CataractOption::of(const QComboBox* ids) const {
    const QString id = ids->currentText().trimmed();
    if (const auto kept = kept_.find(id); kept != kept_.end()) return kept->second;
    return isCataractEntry(ids, ids->findText(ids->currentText()));
}

// The entry is recognised by its place: the seventh that holds a case rate, with none entries
// skipped. With one none entry at position 0 and packages after it, that is position 7. Reordering
// the package list therefore changes the answer.
bool isCataractEntry(const QComboBox* ids, int position) {
    if (position < 0 || position >= ids->count() || !holdsCaseRate(ids->itemText(position))) return false;
    int packagesBefore = 0;
    for (int k = 0; k < position; ++k)
        if (holdsCaseRate(ids->itemText(k))) ++packagesBefore;
    return packagesBefore == 6;
}

// The first slot alone decides, because a second case rate does not count without it.
bool windowHoldsCaseRate(const std::array<QComboBox*, 2>& packageIds) {
    return holdsCaseRate(packageIds[0]->currentText());
}

bool caseRatesDriveGrid(const std::array<QComboBox*, 2>& packageIds, const QString& idNum) {
    return windowHoldsCaseRate(packageIds) && admittedAfterBenefits(idNum);
}

bool admittedAfterBenefits(const QString& idNum) {
    return admittedAfterBenefitsDate(db::parseDateTime(shared::GetAdmissionDate(idNum)).date(),
                                     shared::app().settings.BenefitsImplementationDate);
}

bool packageSpreadOver(const QString& idNum) {
    return packageSpreadOverClaim(db::parseDateTime(shared::GetAdmissionDate(idNum)).date(),
                                  shared::app().settings.BenefitsImplementationDate, isSite("ZQ"));
}

bool packageSpreadStands(const QString& packageId, const QString& idNum) {
    return holdsCaseRate(packageId) && packageSpreadsShare() && packageSpreadOver(idNum);
}

// Each column passes through the grid's text form before it is added, so the sum agrees with what
// adding up the displayed cells would give. No row gives 0.
double hospitalShareOf(const db::Recordset& rs) {
    if (rs.isEmpty()) return 0;
    double share = 0;
    for (const char* column : {"MedRoomBoard", "MedDrugs", "MedOthers", "MedOR"})
        share += cellAmount(gridAmount(rs[QString::fromLatin1(column)].toDouble()));
    return share;
}

bool showStoredPackage(int slot, const QString& packageId, const SlotLists& lists, QLabel* description,
                       QLineEdit* pf, QComboBox* zBenefit, int multiplier) {
    const auto p = store::selectedPackage(packageId, slot == 1);
    // Only the description changes for an unknown package; the boxes keep their contents, and the
    // caller learns of it from the false.
    if (!p) {
        description->setText(QStringLiteral("NONE"));
        return false;
    }
    showPackage(lists, description, pf, zBenefit, *p, multiplier);
    return true;
}

// Adds the slots from the first up to the given one: with amounts 6000 and 12000, slot 0 gives
// 6000 and slot 1 gives 18000. The fees are added the same way.
void showPackageTotals(int slot, const std::array<QComboBox*, 2>& amounts,
                       const std::array<QString, 2>& pfTexts, QLabel* packageAmount, QLabel* pf) {
    double amount = 0, fee = 0;
    for (int i = 0; i <= slot; ++i) {
        amount += shared::leadingNumber(amounts[static_cast<std::size_t>(i)]->currentText());
        fee += shared::leadingNumber(pfTexts[static_cast<std::size_t>(i)]);
    }
    const QString mask = QStringLiteral("###,###,##0.00");
    packageAmount->setText(shared::formatNumber(amount, mask));
    pf->setText(shared::formatNumber(fee, mask));
}

// A second package kept aside stays out of the sum: 6000 and 12000 give 18000 beside a held first,
// but 6000 alone would be shown if the second held none and its amount were 0.
void showCaseRatesAmount(const std::array<SlotLists, 2>& lists, QLabel* packageAmount) {
    packageAmount->setText(shared::formatNumber(
        shared::leadingNumber(lists[0].amount->currentText()) +
            (holdsCaseRate(lists[0].id->currentText()) ? shared::leadingNumber(lists[1].amount->currentText())
                                                       : 0.0),
        window::kAmountLabelMask));
}

// Disabling leaves the second slot's contents in place; clearing them is the work of dropSecond.
void enableSecondBesideFirst(const std::array<SlotLists, 2>& lists, QWidget* secondLookUp) {
    const bool first = holdsCaseRate(lists[0].id->currentText());
    lists[1].package->setEnabled(first);
    secondLookUp->setEnabled(first);
}

// The first matching candidate wins, so the caller's order is the order of preference. Empty text
// means that none names the package.
QString codeForCaseRate(const QString& packageId, const QStringList& candidates) {
    for (const QString& code : candidates)
        if (store::codeNamesPackage(code, packageId)) return code.trimmed();
    return {};
}

// The code just used for the look-up is tried first, then the slot's present code, then the
// claim's others. The slot's code becomes empty if none of them names the package.
void keepCaseRateCode(QString& code, QStringList& claimCodes, const QString& packageId,
                      const QString& foundBy) {
    QStringList candidates{foundBy, code};
    candidates << claimCodes;
    code = codeForCaseRate(packageId, candidates);
    // Remembered even when it did not match this package, so that a later call can still try it
    // for another one.
    if (!foundBy.trimmed().isEmpty() && !claimCodes.contains(foundBy.trimmed()))
        claimCodes << foundBy.trimmed();
}

// A computed claim starts from its saved codes, one not yet computed from the entered ones. Both
// sets are still searched, the preferred pair first.
OpenedCodes openedCodes(const QString& idNum, const std::array<QString, 2>& packageIds) {
    const std::array<QString, 2> saved = store::caseRateCodes(idNum, false);
    const std::array<QString, 2> entered = store::caseRateCodes(idNum, true);
    const bool computed = store::computationExists(idNum);
    const std::array<QString, 2> own = computed ? saved : entered;
    OpenedCodes out;
    for (const QString& code : {own[0], own[1], saved[0], saved[1], entered[0], entered[1]})
        if (!code.trimmed().isEmpty() && !out.all.contains(code.trimmed())) out.all << code.trimmed();
    for (std::size_t k = 0; k < 2; ++k) {
        // No case rate in the slot, no code: none is sent for a case rate the claim does not name.
        if (!holdsCaseRate(packageIds[k])) continue;
        // The search covers both slots' codes, so a swapped pair is put right: with codes "A" and
        // "B" where "B" names the first package and "A" the second, the first slot gets "B" and
        // the second "A".
        const QString found = store::codeNamesPackage(own[k], packageIds[k])
                                  ? own[k].trimmed()
                                  : codeForCaseRate(packageIds[k], out.all);
        // A code the catalogue does not tie to the case rate stays as stored: the save asks for one.
        out.bySlot[k] = found.isEmpty() ? own[k].trimmed() : found;
    }
    return out;
}

// Works from the id box, so that box must already hold the new pick. Without a case rate the slot
// shows NONE with amount and fee 0, and the totals are then redone from the boxes just written.
void showListPick(int slot, const std::array<SlotLists, 2>& lists, const std::array<QLabel*, 2>& descriptions,
                  const std::array<QLineEdit*, 2>& pfs, const std::array<int, 2>& multipliers,
                  QLabel* packageAmount, QLabel* pf) {
    const std::size_t k = static_cast<std::size_t>(slot);
    const QString id = lists[k].id->currentText().trimmed();
    const auto p = holdsCaseRate(id) ? store::selectedPackage(id, slot == 1) : std::nullopt;
    // A multiplier of 0 or below counts as 1; otherwise a chosen package would show no amount.
    const int m = std::max(multipliers[k], 1);
    descriptions[k]->setText(p ? p->Package : QStringLiteral("NONE"));
    {
        const QSignalBlocker quiet(lists[k].amount);
        lists[k].amount->setEditText(shared::plainNumber(p ? p->Hospital * m : 0.0));
    }
    pfs[k]->setText(shared::plainNumber(p ? p->PF * m : 0.0));
    // Both case rates, the second only while the first holds one.
    const bool second = holdsCaseRate(lists[0].id->currentText());
    showPackageTotals(second ? 1 : 0, {lists[0].amount, lists[1].amount}, {pfs[0]->text(), pfs[1]->text()},
                      packageAmount, pf);
}

QString secondNotSavedWords(const QString& packageName) {
    return QStringLiteral(
               "The computation was saved without the 2nd Case Rate %1: a 2nd Case Rate is claimed only "
               "beside a 1st Case Rate, and the 1st is NONE. Choose the 1st Case Rate, then the 2nd, and "
               "save again to claim it.")
        .arg(packageName);
}

// Speaks only when the first slot is none and the second still holds a package; in the other cases
// it returns silently.
void tellSecondNotSaved(const QString& firstPackageId, const QString& secondPackageId) {
    if (holdsCaseRate(firstPackageId) || !holdsCaseRate(secondPackageId)) return;
    ui::msgBox(secondNotSavedWords(shared::caseRatePackageName(shared::app().db(), secondPackageId.trimmed())),
               ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
}

}  // namespace computation::caserates
