#include <QString>

#include "ClaimRecord.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace hospital {

QString ClaimRecord::AdmissionTime() const {
    return AdmissionDate.isValid() ? AdmissionDate.time().toString(QStringLiteral("HH:mm:ss")) : QString();
}

QString ClaimRecord::nextDirectFilerNumber(db::Connection& c) {
    const QString where = QStringLiteral("ClaimRecord.Save");
    // Above the counter and above every direct filer's number on file, so that claims filed
    // before the counter existed are never numbered twice.
    c.execute(QStringLiteral("UPDATE Medicare.tbMedDirectCounter SET LastNumber = max(LastNumber, "
                             "ifnull((SELECT max(CAST(substr(IDNum, 1, length(IDNum) - 1) AS INTEGER)) "
                             "FROM Medicare.tbMedPatient WHERE IDNum LIKE '%D'), 0)) + 1"),
              {}, where);
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT LastNumber FROM Medicare.tbMedDirectCounter LIMIT 1"), {}, where);
    if (rs.isEmpty()) throw db::DbError(QStringLiteral("The direct filers' claim counter is missing"));
    return QString::number(rs.at(0, 0).toInt()) + QLatin1Char('D');
}

}  // namespace hospital
