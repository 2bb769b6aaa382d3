#include "SharedLookups.h"

#include "platform/db/Connection.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"

using shared::conn;

namespace reportviewer::lookups {

QString SignatoryName() { return shared::ClaimRecord().Signatory().SignatoryName; }
QString SignatoryPosition() { return shared::ClaimRecord().Signatory().SignatoryPosition; }

QString ServerName() { return conn().dataFolder(); }
QString ServerPassword() { return {}; }
QString SessionUserID() { return shared::app().userSession().EmployeeCode(); }

QString StoredSOAFooter(const QString& IdNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT ifnull(SOAFooter, '') AS SOAFooter FROM Medicare.tbMedPatient WHERE IDNum = ?"),
        {IdNum.trimmed()}, QStringLiteral("Statement of account footnotes"));
    return rs.isEmpty() ? QString() : rs[QStringLiteral("SOAFooter")].toText();
}

}  // namespace reportviewer::lookups
