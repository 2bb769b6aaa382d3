// The availment accounts of a member and of a patient: the confinements claimed under a member
// number or by a patient, with the insurer's computed share per category.

#include <QDateTime>
#include <QStringList>

#include "ClaimDates.h"
#include "ClaimLookups.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Value.h"
#include "procedures.h"

namespace shared {

namespace {

// The confinements claimed from a start date ("MM/dd/yyyy"; none for every date), with the
// insurer's computed share per category. `who` picks the claims; `member` adds the patient's name.
db::Recordset accountConfinements(db::Connection& c, const db::Params& args, const QString& who, bool member,
                                  const QString& where) {
    const QDateTime start = db::parseDateTime(db::trimmedTextArg(args, 1));
    // The stay is the claim's own, else its admission's or visit's: most claims keep none.
    const QString admitted = claimAdmissionSql(QStringLiteral("H"));
    const QString discharged = claimDischargeSql(QStringLiteral("H"));
    // A direct filer keeps no computation: what it asked per category is its hospital-claim lines,
    // the very lines its one figure adds up.
    const auto category = [](const QString& computed, const QString& asked, const char* column) {
        return QStringLiteral(
                   "printf('%.2f', CASE WHEN A.IDNum IS NULL AND substr(H.IDNum, -1) = 'D' THEN "
                   "ifnull((SELECT ifnull(D.%2, 0) FROM Medicare.tbMedClaim D WHERE D.IDNum = H.IDNum), 0) "
                   "ELSE %1 END) AS %3")
            .arg(computed, asked, QLatin1String(column));
    };
    const QString amounts =
        QStringList{category(QStringLiteral("ifnull(A.MedRoomBoard, 0)"), QStringLiteral("HospitalClaimRoomBoard"),
                             "RoomBoard"),
                    category(QStringLiteral("ifnull(A.MedDrug, 0)"), QStringLiteral("HospitalClaimDrug"), "Drugs"),
                    category(QStringLiteral("ifnull(A.MedOthers, 0)"), QStringLiteral("HospitalClaimOthers"),
                             "Others"),
                    category(QStringLiteral("ifnull(A.MedOR, 0)"), QStringLiteral("HospitalClaimOR"),
                             "OperatingRoom"),
                    category(QStringLiteral("ifnull(A.DrugsOutside, 0) + ifnull(A.LabOutside, 0)"),
                             QStringLiteral("HospitalClaimOutside"), "OutsideMed")}
            .join(QStringLiteral(", "));
    const QString period =
        QStringLiteral("CAST(max(1, julianday(date(%1)) - julianday(date(%2))) AS INTEGER) AS Period")
            .arg(discharged, admitted);
    const QString name = claimPatientNameSql(QStringLiteral("H")) + QStringLiteral(" AS PatientName");
    const QString stay =
        QStringLiteral("strftime('%m/%d/%Y', %1) AS AdmDate, %3strftime('%m/%d/%Y', %2)%4 AS DcrDate")
            .arg(admitted, discharged);
    // Without a start date the member's whole account, as the Form 1 window lists it: no hospital
    // number and no period.
    const QString head =
        member && !start.isValid()
            ? QStringLiteral("H.IDNum, %1, %2")
                  .arg(name, stay.arg(QStringLiteral("ifnull("), QStringLiteral(", '')")))
        : member ? QStringLiteral("H.IDNum, H.HospNum, %1, %2, %3")
                       .arg(name, stay.arg(QString(), QString()), period)
                 : QStringLiteral("H.IDNum, H.HospNum, %1, %2, ifnull(H.IllnessCode, '') AS Diagnosis")
                       .arg(stay.arg(QString(), QString()), period);
    // The columns the windows show, in their order.
    QStringList shown =
        member && !start.isValid() ? QStringList{QStringLiteral("IDNum"), QStringLiteral("PatientName")}
        : member
            ? QStringList{QStringLiteral("IDNum"), QStringLiteral("HospNum"), QStringLiteral("PatientName")}
            : QStringList{QStringLiteral("IDNum"), QStringLiteral("HospNum")};
    shown << QStringLiteral("AdmDate") << QStringLiteral("DcrDate");
    if (start.isValid()) shown << QStringLiteral("Period");
    if (!member) shown << QStringLiteral("Diagnosis");
    shown << QStringLiteral("RoomBoard") << QStringLiteral("Drugs") << QStringLiteral("Others")
          << QStringLiteral("OperatingRoom") << QStringLiteral("OutsideMed");
    // A purged claim's stay stays used of the year's allowance (the insurer was asked for it), so
    // the account lists it beside the claims on file, with the shares its purge kept: the total
    // below the list counts the stays the list shows. A claim entered again after its purge is
    // listed once, as the claim it now is.
    const QString purged = QStringLiteral(
        "(SELECT K.IDNum, coalesce(KA.HospNum, KO.HospNum) AS HospNum, K.AdmDate, K.DcrDate, K.MemberNumber, "
        "NULL AS IllnessCode, NULL AS LastName, NULL AS FirstName, NULL AS MiddleName "
        "FROM Medicare.tbMedPurgedStay K LEFT JOIN Patient_Data.tbPatient KA ON KA.IDNum = K.IDNum "
        "LEFT JOIN Patient_Data.tbOutPatient KO ON KO.IDNum = K.IDNum "
        "WHERE NOT EXISTS (SELECT 1 FROM Medicare.tbMedPatient X WHERE X.IDNum = K.IDNum)) H "
        "JOIN Medicare.tbMedPurgedStay A ON A.IDNum = H.IDNum");
    const QString arm =
        QStringLiteral("SELECT %1, %2, %3 AS Admitted FROM %4 WHERE %5 AND (?2 IS NULL OR %3 >= ?2)")
            .arg(head, amounts, admitted);
    return c.query(
        QStringLiteral("SELECT %1 FROM (%2 UNION ALL %3) ORDER BY Admitted, IDNum")
            .arg(shown.join(QStringLiteral(", ")),
                 arm.arg(
                     QStringLiteral("Medicare.tbMedPatient H LEFT JOIN Medicare.tbMedActual A ON A.IDNum = "
                                    "H.IDNum"),
                     who),
                 arm.arg(purged, who)),
        {db::trimmedTextArg(args, 0), start.isValid() ? db::Value(start) : db::Value()}, where);
}

db::Recordset Medic_GetMemberAccount(db::Connection& c, const db::Params& args) {
    return accountConfinements(c, args, QStringLiteral("H.MemberNumber = ?1"), true,
                               QStringLiteral("Medic_GetMemberAccount"));
}

db::Recordset Medic_GetPatientAccount(db::Connection& c, const db::Params& args) {
    return accountConfinements(c, args, QStringLiteral("H.HospNum = ?1"), false,
                               QStringLiteral("Medic_GetPatientAccount"));
}

}  // namespace

void registerAccountProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.Medic_GetMemberAccount"), Medic_GetMemberAccount);
    registry.add(QStringLiteral("Medicare.Medic_GetPatientAccount"), Medic_GetPatientAccount);
}

}  // namespace shared
