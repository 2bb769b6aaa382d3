#include "directfiling/form1_store.h"

#include "platform/db/Connection.h"
#include "shared/ActionLog.h"
#include "shared/AppContext.h"

namespace directfiling::form1store {

std::vector<OtherHospitalRow> otherHospitalRows(const QString& memberNumber) {
    const db::Recordset rs = shared::conn().query(
        QStringLiteral(
            "SELECT ConfinementPeriod, HospitalName, RoomAndBoard, Drugs, Others, ORFee, "
            "ifnull(PhysicianFee, 0), ifnull(SurgeonFee, 0), ifnull(AnesFee, 0), MemberNumber, OrderNum "
            "FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = ? ORDER BY OrderNum"),
        {memberNumber}, QStringLiteral("frmForm1Entry.LoadOtherHospitalConfinements"));
    std::vector<OtherHospitalRow> rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        OtherHospitalRow row;
        row.period = rs.at(r, 0).toText();
        row.hospitalName = rs.at(r, 1).toText();
        for (int k = 0; k < 7; ++k) row.amounts[k] = rs.at(r, 2 + k).toText();
        row.memberNumber = rs.at(r, 9).toText();
        row.orderNumber = rs.at(r, 10).isNull() ? QString::number(r + 1) : rs.at(r, 10).toText();
        rows.push_back(row);
    }
    return rows;
}

bool deleteOtherHospitalRow(const QString& memberNumber, int orderNumber) {
    db::Connection& c = shared::conn();
    const QString where = QStringLiteral("frmForm1Entry.cmdDelete");
    db::Transaction t(c);
    const long long removed = c.execute(
        QStringLiteral("DELETE FROM Medicare.tbPHICOtherHospital WHERE MemberNumber = ? AND OrderNum = ?"),
        {memberNumber.trimmed(), orderNumber}, where);
    if (removed == 0) return false;
    c.execute(QStringLiteral(
                  "UPDATE Medicare.tbPHICOtherHospital SET OrderNum = OrderNum - 1 WHERE MemberNumber = ? "
                  "AND OrderNum > ?"),
              {memberNumber.trimmed(), orderNumber}, where);
    t.commit();
    return true;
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
    // The member as the clerk changed him here: another clerk's change to the member since this
    // window showed him stays, and so does whatever of him the window did not show.
    const bool memberOnFile =
        !c.query(QStringLiteral("SELECT 1 FROM Medicare.tbMedMember WHERE MemberNumber = ?"), {member}, where)
             .isEmpty();
    hospital::saveMemberChanges(c, f.member, f.shown, where);
    if (!memberOnFile || member != f.shown.MemberNumber.trimmed())
        c.execute(QStringLiteral("UPDATE Medicare.tbMedMember SET HospNum = ? WHERE MemberNumber = ?"),
                  {f.hospNum.trimmed(), member}, where);
    for (std::size_t r = 0; r < f.otherHospitals.size(); ++r) {
        const OtherHospitalRow& row = f.otherHospitals[r];
        const QString order =
            row.orderNumber.trimmed().isEmpty() ? QString::number(r + 1) : row.orderNumber.trimmed();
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
