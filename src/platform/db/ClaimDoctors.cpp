/*
 * Takes doctors off a claim and protects those with a recorded payment. A doctor whose row has an
 * OR number or a non-zero payment is not deleted but reported back in a list, which two converters
 * turn into a recordset and back. A second group of checks looks up whether a paid doctor already
 * holds the place a new doctor is to take, and words the refusal once for a caller that wants an
 * exception and one that wants text. A small SQL helper picks the accreditation number.
 */
#include "ClaimDoctors.h"

#include <QLocale>

#include "Connection.h"
#include "DbError.h"

namespace db {

// True means the doctor's row was deleted. False covers two cases: no such row, which leaves
// `kept` as it was, and a paid doctor, who is appended to it. The row is read before any delete
// because the payment test depends on it.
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
    // Either mark is enough: an OR number with a payment of 0 keeps the doctor, and so does a
    // payment of 500 without an OR number.
    if (!row.at(0, 2).toText().isEmpty() || row.at(0, 3).toDouble() != 0) {
        kept.push_back({row.at(0, 0).toText().trimmed(), row.at(0, 1).toText(), row.at(0, 2).toText(),
                        row.at(0, 3).toDouble()});
        return false;
    }
    c.execute(QStringLiteral("DELETE FROM Medicare.tbMedDoctors WHERE IDNum = ? AND DocCode = ?"),
              {idNum.trimmed(), docCode}, where);
    // His out-patient service dates go with him: left behind, no tab of the services window shows
    // them, yet Form II would still print them as the claim's first and last visits.
    c.execute(QStringLiteral("DELETE FROM Medicare.tbMedicOutDischarges WHERE IDNum = ? AND trim(DocID) = ?"),
              {idNum.trimmed(), docCode.trimmed()}, where);
    return true;
}

namespace {

// Returns the refusal for the first paid doctor, in row order, who holds this place type and is
// not in `stillPlaced`; empty text means the place is free. The query leaves out the incoming code
// itself, so a paid doctor entered again in his own place is not refused.
QString paidPlaceMessage(Connection& c, const QString& idNum, const QString& type, const QString& code,
                         const QStringList& stillPlaced, const QString& where) {
    if (type.trimmed().isEmpty() || code.trimmed().isEmpty()) return {};
    const Recordset there = c.query(
        QStringLiteral(
            "SELECT D.DocCode, ifnull(trim(ifnull(T.LastName, '') || CASE WHEN ifnull(T.FirstName, '') = "
            "'' THEN '' ELSE ', ' || T.FirstName END), '') AS DoctorName, "
            "trim(ifnull(D.OrNumber, '')) AS OrNumber, ifnull(D.Payment, 0) AS Payment "
            "FROM Medicare.tbMedDoctors D LEFT JOIN Build_File.tbcoDoctor T ON T.DoctorID = D.DocCode "
            "WHERE D.IDNum = ? AND trim(ifnull(D.DocType, '')) = ? COLLATE NOCASE AND D.DocCode <> ? "
            "AND (trim(ifnull(D.OrNumber, '')) <> '' OR ifnull(D.Payment, 0) <> 0) ORDER BY D.rowid"),
        {idNum.trimmed(), type.trimmed(), code.trimmed()}, where);
    for (int r = 0; r < there.recordCount(); ++r) {
        const QString paid = there.at(r, 0).toText().trimmed();
        // A paid doctor the caller still lists keeps a place on the claim, so he is not being
        // displaced.
        if (stillPlaced.contains(paid, Qt::CaseInsensitive)) continue;
        const QString name = there.at(r, 1).toText().trimmed();
        const QString orNumber = there.at(r, 2).toText();
        // One call fills all four markers, so a percent sign inside a name is not substituted
        // again. A payment of 1500 under OR 77 reads "1,500.00 is recorded as paid him under OR
        // 77".
        return QStringLiteral(
                   "Doctor %1 cannot take the place of %2: %3 is recorded as paid him%4, so he "
                   "stays on the claim in his place. Enter %1 in another place.")
            .arg(code.trimmed(), name.isEmpty() ? paid : QStringLiteral("%1 (%2)").arg(name, paid),
                 QLocale(QLocale::English, QLocale::UnitedStates).toString(there.at(r, 3).toDouble(), 'f', 2),
                 orNumber.isEmpty() ? QString() : QStringLiteral(" under OR ") + orNumber);
    }
    return {};
}

}  // namespace

void refuseTakingAPaidDoctorsPlace(Connection& c, const QString& idNum, const QString& type,
                                   const QString& code, const QStringList& stillPlaced,
                                   const QString& where) {
    const QString refusal = paidPlaceMessage(c, idNum, type, code, stillPlaced, where);
    if (!refusal.isEmpty()) throw DbError(refusal);
}

// Stops at the first refused place and returns its text instead of throwing.
QString paidPlaceTakenRefusal(Connection& c, const QString& idNum, const std::vector<DoctorPlace>& places,
                              const QStringList& stillOnClaim, const QString& where) {
    for (const DoctorPlace& place : places) {
        const QString refusal = paidPlaceMessage(c, idNum, place.type, place.code, stillOnClaim, where);
        if (!refusal.isEmpty()) return refusal;
    }
    return {};
}

// Both arguments are table aliases placed in the SQL as they stand. A blank or NULL text on the
// claim's row falls back to the doctor file, and a NULL there gives empty text.
QString doctorAccreditationSql(const QString& claimDoctor, const QString& doctorFile) {
    return QStringLiteral("coalesce(nullif(trim(%1.IdentityText1), ''), %2.DodaRuzudeNum, '')")
        .arg(claimDoctor, doctorFile);
}

Recordset paidDoctorsKeptRows(const std::vector<PaidDoctorKept>& kept) {
    Recordset rows;
    rows.setColumns({QStringLiteral("DocCode"), QStringLiteral("DoctorName"), QStringLiteral("OrNumber"),
                     QStringLiteral("Payment")});
    for (const PaidDoctorKept& d : kept) rows.addRow({d.code, d.name, d.orNumber, d.payment});
    return rows;
}

// Reads by position, so the column order must match the one paidDoctorsKeptRows writes.
std::vector<PaidDoctorKept> paidDoctorsKeptFrom(const Recordset& rows) {
    std::vector<PaidDoctorKept> kept;
    for (int r = 0; r < rows.recordCount(); ++r)
        kept.push_back({rows.at(r, 0).toText().trimmed(), rows.at(r, 1).toText().trimmed(),
                        rows.at(r, 2).toText().trimmed(), rows.at(r, 3).toDouble()});
    return kept;
}

}  // namespace db
