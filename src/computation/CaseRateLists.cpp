#include "CaseRateLists.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "ComputationRules.h"
#include "ComputationStore.h"
#include "shared/Format.h"

namespace computation::caserates {

void fillLists(const SlotLists& lists, QComboBox* zBenefit, bool second) {
    const std::array<QComboBox*, 4> boxes{lists.package, lists.slashing, lists.id, lists.amount};
    const QSignalBlocker quietZ(zBenefit);
    std::array<std::optional<QSignalBlocker>, 4> quiet;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        quiet[i].emplace(boxes[i]);
        boxes[i]->clear();
    }
    if (!second) zBenefit->clear();
    for (const auto& p : store::caseRateList(second)) {
        lists.package->addItem(p.Package);
        lists.slashing->addItem(p.IsAllowSlashing);
        lists.id->addItem(p.PackageID);
        lists.amount->addItem(shared::plainNumber(p.Amount - p.PF));
        zBenefit->addItem(p.isZBenefit);
    }
    for (QComboBox* box : boxes) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
}

double hospitalShareOf(const db::Recordset& rs) {
    if (rs.isEmpty()) return 0;
    double share = 0;
    for (const char* column : {"MedRoomBoard", "MedDrugs", "MedOthers", "MedOR"})
        share += cellAmount(gridAmount(rs[QString::fromLatin1(column)].toDouble()));
    return share;
}

}  // namespace computation::caserates
