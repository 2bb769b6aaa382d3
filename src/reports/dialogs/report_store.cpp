#include "report_store.h"

#include "platform/db/Connection.h"
#include "shared/AppContext.h"

namespace reports::store {

void prepareDailyDischarges(const QString& day) {
    shared::conn().call(QStringLiteral("Patient_Data..sp_Adm_DailyDischarges"), {day});
}

QStringList operatingRoomSections() {
    const db::Recordset rs = shared::conn().query(
        QStringLiteral("SELECT SectionID, SectionName FROM Build_File.tbCoSection WHERE RevenueID = 'OR'"),
        {}, QStringLiteral("operatingRoomSections"));
    QStringList entries;
    for (int i = 0; i < rs.recordCount(); ++i)
        entries << rs.at(i, 0).toText() + QStringLiteral(" - ") + rs.at(i, 1).toText();
    return entries;
}

}  // namespace reports::store
