/*
 * Lists the claims of a purge category, sets or clears their purge mark and deletes the claims
 * chosen from such a list. readPurgeList reads the rows together with a stamp per admission
 * number; the stamps come back in ListedClaim to purgeClaims, which tests each claim again before
 * it deletes it.
 */
#include "purge_store.h"

#include <optional>

#include "PurgeCategories.h"
#include "platform/db/Connection.h"
#include "shared/AdditionalClass.h"
#include "shared/AppContext.h"

namespace reference {

db::Recordset claimsForPurging(const QDate& start, const QDate& end, int purgeType, const QString& lastName) {
    // The arguments go as text in this order; 5 March 2024 is sent as "03/05/2024".
    return shared::app().db().call(
        QStringLiteral("Medicare..Medic_PatientLoadForPurging"),
        {start.toString(QStringLiteral("MM/dd/yyyy")), end.toString(QStringLiteral("MM/dd/yyyy")),
         QString::number(purgeType), lastName});
}

bool markForPurging(const QString& idNum, const QString& mark, const QString& employee) {
    return shared::app().db().execute(
               QStringLiteral(
                   "UPDATE Medicare.tbMedPatient SET ForPurging = ?, UpdateUserID = ? WHERE IDNum = ?"),
               {mark, employee, idNum}, QStringLiteral("frmPurging.cmdTag_Click")) > 0;
}

PurgeList readPurgeList(const QDate& start, const QDate& end, int purgeType, const QString& lastName) {
    db::Connection& c = shared::app().db();
    // One transaction covers the list and its stamps, so that a stamp belongs to the row it is
    // kept with.
    db::Transaction t(c);
    PurgeList list{claimsForPurging(start, end, purgeType, lastName), {}};
    for (int r = 0; r < list.rows.recordCount(); ++r) {
        const QString idNum = list.rows.at(r, 1).toText();
        list.stamps.insert(idNum, db::takeClaimStamp(c, idNum));
    }
    t.commit();
    return list;
}

PurgeOutcome purgeClaims(const std::vector<ListedClaim>& claims) {
    PurgeOutcome outcome;
    db::Connection& c = shared::app().db();
    db::Transaction t(c);
    for (const ListedClaim& listed : claims) {
        const QString idNum = listed.idNum.trimmed();
        const db::Recordset header = c.query(
            QStringLiteral(
                "SELECT trim(ifnull(ForPurging, '')) = '1' FROM Medicare.tbMedPatient WHERE IDNum = ?"),
            {idNum}, QStringLiteral("purgeClaims"));
        // The first test that fails gives the reason, so a claim both refiled and changed is
        // reported as Refiled. The empty header must be ruled out first, since the mark is read
        // from its row 0.
        std::optional<PurgeKept> why;
        if (header.isEmpty())
            why = PurgeKept::NotOnFile;
        else if (!header.at(0, 0).toBool())
            why = PurgeKept::NotMarked;
        else if (refiledUnpaid(c, idNum))
            why = PurgeKept::Refiled;
        else if (!onPurgeList(c, idNum, listed.purgeType))
            why = PurgeKept::NotListed;
        else if (listed.stamp.taken && !db::claimStampHolds(c, listed.stamp))
            why = PurgeKept::Changed;
        QString procedureWhy;
        // PurgeData runs only when no test objected, and can still refuse: the exact text "not
        // marked" becomes NotMarked, other text NotOnFile.
        if (!why && !shared::AdditionalClass::instance().PurgeData(idNum, &procedureWhy))
            why = procedureWhy == QLatin1String("not marked") ? PurgeKept::NotMarked : PurgeKept::NotOnFile;
        if (why)
            outcome.kept.push_back({listed.idNum, *why});
        else
            outcome.deleted << listed.idNum;
    }
    // A kept claim does not stop the others; an exception leaves before this commit.
    t.commit();
    return outcome;
}

}  // namespace reference
