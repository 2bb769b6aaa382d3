#include "ClaimDoctors.h"

#include "Connection.h"

namespace db {

bool takeDoctorOffClaim(Connection& c, const QString& idNum, const QString& docCode,
                        std::vector<PaidDoctorKept>& kept, const QString& where) {
    const Recordset row = c.query(
        QStringLiteral(
            "SELECT D.DocCode, ifnull(trim(ifnull(T.LastName, '') || CASE WHEN ifnull(T.FirstName, '') = "
            "'' THEN '' ELSE ', ' || T.FirstName END), '') AS DoctorName, "
            "trim(ifnull(D.OrNumber, '')) AS OrNumber, ifnull(D.Payment, 0) AS Payment "
            "FROM Medicare.tbMedDoctors D LEFT JOIN Build_File.tbcoDoctor T ON T.DoctorID = D.DocCode "
            "WHERE D.IDNum = ? AND D.DocCode = ?"),
        {idNum.trimmed(), docCode}, where);
    if (row.isEmpty()) return false;
    if (!row.at(0, 2).toText().isEmpty() || row.at(0, 3).toDouble() != 0) {
        kept.push_back({row.at(0, 0).toText().trimmed(), row.at(0, 1).toText(), row.at(0, 2).toText(),
                        row.at(0, 3).toDouble()});
        return false;
    }
    c.execute(QStringLiteral("DELETE FROM Medicare.tbMedDoctors WHERE IDNum = ? AND DocCode = ?"),
              {idNum.trimmed(), docCode}, where);
    return true;
}

Recordset paidDoctorsKeptRows(const std::vector<PaidDoctorKept>& kept) {
    Recordset rows;
    rows.setColumns({QStringLiteral("DocCode"), QStringLiteral("DoctorName"), QStringLiteral("OrNumber"),
                     QStringLiteral("Payment")});
    for (const PaidDoctorKept& d : kept) rows.addRow({d.code, d.name, d.orNumber, d.payment});
    return rows;
}

std::vector<PaidDoctorKept> paidDoctorsKeptFrom(const Recordset& rows) {
    std::vector<PaidDoctorKept> kept;
    for (int r = 0; r < rows.recordCount(); ++r)
        kept.push_back({rows.at(r, 0).toText().trimmed(), rows.at(r, 1).toText().trimmed(),
                        rows.at(r, 2).toText().trimmed(), rows.at(r, 3).toDouble()});
    return kept;
}

}  // namespace db
