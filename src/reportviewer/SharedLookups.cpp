#include "SharedLookups.h"

#include "platform/db/Connection.h"
#include "shared/AppContext.h"
#include "shared/Format.h"

namespace reportviewer::lookups {

namespace {

db::Connection& conn() { return shared::app().db(); }

}  // namespace

QString GetAdmissionDate(const QString& idNum) {
    const QString kind = idNum.right(1).toUpper();
    QString table = QStringLiteral("Patient_Data.tbPatient");
    if (kind == QLatin1String("B"))
        table = QStringLiteral("Patient_Data.tbOutPatient");
    else if (kind == QLatin1String("D"))
        table = QStringLiteral("Medicare.tbMedPatient");
    const db::Recordset rs = conn().query(QStringLiteral("SELECT AdmDate FROM %1 WHERE IDNum = ?").arg(table),
                                          {idNum}, QStringLiteral("GetAdmissionDate"));
    if (rs.isEmpty()) return {};
    return shared::formatDate(rs["AdmDate"].toDateTime(), QStringLiteral("MM/dd/yyyy"));
}

bool HasPackage(const QString& idNum) {
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT ifnull(PackageID, '1') AS PackageID FROM Medicare.tbMedActual "
                                    "WHERE IDNum = ?"),
                     {idNum}, QStringLiteral("HasPackage"));
    if (rs.isEmpty()) return false;
    bool ok = false;
    const int id = rs["PackageID"].toText().trimmed().toInt(&ok);
    return ok && id > 1;
}

bool IsCashMedsClaim(const QString& idNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT ifnull(isCashMeds, 0) AS isCashMeds FROM Medicare.tbMedPatient WHERE IDNum = ?"),
        {idNum.trimmed()}, QStringLiteral("IsCashMedsClaim"));
    return !rs.isEmpty() && rs["isCashMeds"].toBool();
}

QString GetActualOutside(const QString& idNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT ifnull(ActualOutside, 0) AS ActualOutside FROM Medicare.tbMedClaim WHERE IDNum = ?"),
        {idNum}, QStringLiteral("GetActualOutside"));
    if (rs.isEmpty()) return QStringLiteral("0");
    return shared::formatNumber(rs["ActualOutside"].toDouble(), QStringLiteral("#######.00"));
}

QString GetMedicareCategory(const QString&) {
    // The insurer categories are kept with the claim records that are not part of this folder;
    // until the shared look-up is wired in, no category is known.
    return {};
}

QString SignatoryName() { return {}; }
QString SignatoryPosition() { return {}; }

QString ServerName() { return conn().dataFolder(); }
QString ServerPassword() { return {}; }
QString SessionUserID() { return shared::app().userSession().EmployeeCode(); }

}  // namespace reportviewer::lookups
