#include "directfiling/form1_store.h"

#include "directfiling/form1_rules.h"
#include "platform/db/Connection.h"
#include "shared/ActionLog.h"
#include "shared/AppContext.h"

namespace directfiling::form1store {

namespace {

// The member's rows as stored, in the order the window lists them, each with its rowid.
std::vector<std::pair<long long, OtherHospitalRow>> storedOtherHospitalRows(db::Connection& c,
                                                                            const QString& memberNumber) {
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT ConfinementPeriod, HospitalName, RoomAndBoard, Drugs, Others, ORFee, "
                       "ifnull(PhysicianFee, 0), ifnull(SurgeonFee, 0), ifnull(AnesFee, 0), MemberNumber, "
                       "OrderNum, rowid "
                       "FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = ? ORDER BY OrderNum, rowid"),
        {memberNumber}, QStringLiteral("frmForm1Entry.LoadOtherHospitalConfinements"));
    std::vector<std::pair<long long, OtherHospitalRow>> rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        OtherHospitalRow row;
        row.period = rs.at(r, 0).toText();
        row.hospitalName = rs.at(r, 1).toText();
        for (int k = 0; k < 7; ++k) row.amounts[k] = rs.at(r, 2 + k).toText();
        row.memberNumber = rs.at(r, 9).toText();
        row.unnumbered = rs.at(r, 10).isNull();
        row.orderNumber = row.unnumbered ? QString::number(r + 1) : rs.at(r, 10).toText();
        rows.emplace_back(rs.at(r, 11).toText().toLongLong(), row);
    }
    return rows;
}

std::vector<OtherHospitalRow> otherHospitalRows(db::Connection& c, const QString& memberNumber) {
    std::vector<OtherHospitalRow> rows;
    for (auto& [rowid, row] : storedOtherHospitalRows(c, memberNumber)) rows.push_back(std::move(row));
    return rows;
}

// The rowid of the member's row stored without a number that holds what `shown` held; throws
// db::ClaimChangedError where none does (another clerk changed or deleted it since).
long long unnumberedRowShown(db::Connection& c, const QString& memberNumber, const OtherHospitalRow& shown) {
    for (const auto& [rowid, now] : storedOtherHospitalRows(c, memberNumber))
        if (now.unnumbered && sameConfinement(now, shown)) return rowid;
    throw db::ClaimChangedError(false);
}

// Refuses (db::ClaimChangedError) unless the member's row stored under `order` is `shown`, read as
// the window reads it, or, with nothing shown (a row the clerk added), no row is stored there. A row
// stored without a number holds none: its position is no number another row's save may take.
void refuseIfOtherHospitalChanged(db::Connection& c, const QString& memberNumber, const QString& order,
                                  const std::optional<OtherHospitalRow>& shown) {
    for (const auto& [rowid, now] : storedOtherHospitalRows(c, memberNumber)) {
        if (now.unnumbered || now.orderNumber.trimmed() != order.trimmed()) continue;
        if (shown && sameConfinement(now, *shown)) return;
        throw db::ClaimChangedError(false);
    }
    if (shown) throw db::ClaimChangedError(false);
}

}  // namespace

std::vector<OtherHospitalRow> otherHospitalRows(const QString& memberNumber) {
    return otherHospitalRows(shared::conn(), memberNumber);
}

bool sameConfinement(const OtherHospitalRow& a, const OtherHospitalRow& b) {
    if (a.period.trimmed() != b.period.trimmed() || a.hospitalName.trimmed() != b.hospitalName.trimmed())
        return false;
    for (int k = 0; k < 7; ++k)
        if (amountCell(a.amounts[k]) != amountCell(b.amounts[k])) return false;
    return true;
}

void deleteOtherHospitalRow(const OtherHospitalRow& shown) {
    db::Connection& c = shared::conn();
    const QString where = QStringLiteral("frmForm1Entry.cmdDelete");
    const QString member = shown.memberNumber.trimmed();
    db::Transaction t(c);
    if (shown.unnumbered) {
        // Its position is no number: it goes alone, and the numbered rows keep theirs.
        c.execute(QStringLiteral("DELETE FROM Medicare.tbPHICOtherHospital WHERE rowid = ?"),
                  {unnumberedRowShown(c, member, shown)}, where);
        t.commit();
        return;
    }
    refuseIfOtherHospitalChanged(c, member, shown.orderNumber, shown);
    const int order = shown.orderNumber.trimmed().toInt();
    c.execute(
        QStringLiteral("DELETE FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = ? AND OrderNum = ?"),
        {member, order}, where);
    c.execute(QStringLiteral(
                  "UPDATE Medicare.tbPHICOtherHospital SET OrderNum = OrderNum - 1 WHERE MemberNumber = ? "
                  "AND OrderNum > ?"),
              {member, order}, where);
    t.commit();
}

bool phicDescription(const QString& code, QString* description) {
    const db::Recordset rs = shared::conn().query(
        QStringLiteral("SELECT ifnull(PHICDescription, '') FROM Medicare.tbAdmPHICTable WHERE PHICCode = ?"),
        {code}, QStringLiteral("frmForm1Entry.LoadMedicareType"));
    if (rs.isEmpty()) return false;
    *description = rs.at(0, 0).toText();
    return true;
}

void saveForm1(const Form1& f, bool qualityObjective, db::ClaimStamp& loaded) {
    db::Connection& c = shared::conn();
    const QString employee = shared::employeeCode();
    const QString member = f.member.MemberNumber.trimmed();
    const QString where = QStringLiteral("frmForm1Entry.SaveForm1");
    db::Transaction t(c);
    // The Form 1 and the relationship are rows of the admission's claim, which another clerk may
    // have saved or removed since this window loaded them.
    db::refuseIfClaimChanged(c, loaded);
    if (qualityObjective)
        c.call(QStringLiteral("sp_Medic_UpdateQualityObjective"),
               {f.idNum, shared::GetUserName(employee), QStringLiteral("1"), member, employee});
    c.call(QStringLiteral("Medicare..Medic_InsertUpdateForm1"), {f.idNum, member, employee});
    // The member as the clerk changed him here: a field another clerk changed since this window
    // showed it refuses the save; whatever of him the clerk left as shown stays as stored.
    const bool memberOnFile =
        !c.query(QStringLiteral("SELECT 1 FROM Medicare.tbMedMember WHERE MemberNumber = ?"), {member}, where)
             .isEmpty();
    hospital::saveMemberChanges(c, f.member, f.shown, f.shownOnFile, where);
    if (!memberOnFile || member != f.shown.MemberNumber.trimmed())
        c.execute(QStringLiteral("UPDATE Medicare.tbMedMember SET HospNum = ? WHERE MemberNumber = ?"),
                  {f.hospNum.trimmed(), member}, where);
    for (std::size_t r = 0; r < f.otherHospitals.size(); ++r) {
        const auto& [row, shown] = f.otherHospitals[r];
        // A row as it was loaded is not written again: what another clerk stored since stays.
        if (shown && sameConfinement(row, *shown)) continue;
        if (shown && shown->unnumbered) {
            // Each amount as the writing procedure stores it.
            const auto stored = [&](int k) { return db::Value(row.amounts[k].trimmed()).toDouble(); };
            // A row stored without a number is corrected where it stands, found by what the window
            // showed of it: the position that stands for its number may be another row's number.
            c.execute(
                QStringLiteral("UPDATE Medicare.tbPHICOtherHospital SET ConfinementPeriod = ?, HospitalName "
                               "= ?, RoomAndBoard = ?, Drugs = ?, Others = ?, ORFee = ?, PhysicianFee = ?, "
                               "SurgeonFee = ?, AnesFee = ? WHERE rowid = ?"),
                {row.period.trimmed(), row.hospitalName.trimmed(), stored(0), stored(1), stored(2), stored(3),
                 stored(4), stored(5), stored(6),
                 unnumberedRowShown(c, shown->memberNumber.trimmed(), *shown)},
                where);
            continue;
        }
        const QString order =
            row.orderNumber.trimmed().isEmpty() ? QString::number(r + 1) : row.orderNumber.trimmed();
        refuseIfOtherHospitalChanged(c, shown ? shown->memberNumber.trimmed() : member, order, shown);
        c.call(QStringLiteral("Medicare..sp_PHIC_OtherHospital"),
               {member, row.period.trimmed(), row.hospitalName.trimmed(), row.amounts[0].trimmed(),
                row.amounts[1].trimmed(), row.amounts[2].trimmed(), row.amounts[3].trimmed(), order.toInt(),
                row.amounts[4].trimmed(), row.amounts[5].trimmed(), row.amounts[6].trimmed()});
    }
    c.call(QStringLiteral("Medicare..Medic_SaveMemberRelationship"),
           {f.idNum.trimmed(), member, f.relationship});
    shared::WriteLog(employee, QStringLiteral("Adm#: %1 - Click Save Claim Form 1").arg(f.idNum.trimmed()));
    // The window stays open after a save with the online check: what it stored is what it holds.
    loaded = db::takeClaimStamp(c, f.idNum);
    t.commit();
}

}  // namespace directfiling::form1store
