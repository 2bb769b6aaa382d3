/*
 * Reads the Form 1 list and records a cancellation or its withdrawal. The write first compares the
 * stored row with what the caller's list showed, and only on a match updates the Form 1, the
 * quality-objective row where asked, and the history. These steps share one transaction, so a
 * refusal thrown on the way leaves nothing half stored.
 */
#include "directfiling/cancellation_store.h"

#include "directfiling/procedures.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "shared/AppContext.h"

namespace directfiling::cancelstore {

QString form1GoneWords() {
    return QStringLiteral(
        "The Form 1 of this admission is no longer on file: it was removed since the list was read. Nothing "
        "was saved.");
}

db::Statement form1ListQuery() { return form1ListStatement(QString()); }

db::Recordset form1List() {
    return shared::conn().call(QStringLiteral("Medicare..Medic_SearchListWithPHIC"), {QString()});
}

void setCancelled(const QString& idNum, bool cancelled, const QString& reason, bool qualityObjective,
                  const ShownCancellation& shown) {
    db::Connection& c = shared::conn();
    const QString where = QStringLiteral("frmCancellation");
    const QString employee = shared::employeeCode();
    const QString id = idNum.trimmed();
    const QString flag = cancelled ? QStringLiteral("1") : QStringLiteral("0");
    // A reason passed along with a withdrawal is dropped here, so the quality-objective row and
    // the history both get empty remarks for it.
    const QString remarks = cancelled ? reason.trimmed() : QString();
    db::Transaction t(c);
    // Read as the list reads it, inside the transaction that writes.
    const db::Recordset now =
        c.query(QStringLiteral("SELECT ifnull(Cancelled, '0'), ifnull(CancelledRemarks, '') FROM "
                               "Medicare.tbMedForm1 WHERE IDNum = ?"),
                {id}, where);
    if (now.isEmpty()) {
        // The claim's removal takes its Form 1 along; a Form 1 gone on its own is said as such.
        if (db::claimRemoved(c, id)) throw db::ClaimChangedError(true);
        throw db::DbError(form1GoneWords());
    }
    // The flag is compared as a number and the remarks without surrounding blanks, so padding
    // alone is no change. A stored '1' against a shown false gives true != false and refuses; a
    // null flag reads as '0' and matches a shown false.
    if ((now.at(0, 0).toText().trimmed().toInt() != 0) != shown.cancelled ||
        now.at(0, 1).toText().trimmed() != shown.remarks.trimmed())
        throw db::ClaimChangedError(false);
    // An update only: an admission without a quality-objective row gets none here, and the save
    // goes on.
    if (qualityObjective)
        c.execute(
            QStringLiteral(
                "UPDATE Medicare.tbMedQualityObjective SET Remarks = ?, CancelForm1 = ? WHERE IDNum = ?"),
            {remarks, flag, id}, where);
    // Each direction stamps its own user and date columns, so a withdrawal leaves CancelledBy and
    // CancelledDate standing.
    if (cancelled)
        c.execute(
            QStringLiteral(
                "UPDATE Medicare.tbMedForm1 SET Cancelled = '1', CancelledRemarks = ?, CancelledBy = ?, "
                "CancelledDate = getdate() WHERE IDNum = ?"),
            {remarks, employee, id}, where);
    else
        c.execute(
            QStringLiteral(
                "UPDATE Medicare.tbMedForm1 SET Cancelled = '0', CancelledRemarks = '', UncancelledBy = "
                "?, UncancelledDate = getdate() WHERE IDNum = ?"),
            {employee, id}, where);
    // The Form 1 row holds just the latest state; each change adds a row here, so earlier reasons
    // stay readable.
    c.execute(QStringLiteral(
                  "INSERT INTO Medicare.tbMedForm1Cancellation (IDNum, Cancelled, Remarks, EmployeeCode, "
                  "ActionDate) VALUES (?, ?, ?, ?, getdate())"),
              {id, flag, remarks, employee}, where);
    t.commit();
}

}  // namespace directfiling::cancelstore
