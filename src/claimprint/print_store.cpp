/*
 * Reads and writes the claim records behind the claim-print windows. Each function uses the shared
 * connection and keeps nothing between calls, and a database error passes on to the caller.
 * prepareReprint is the one with several writing steps, so it alone opens a transaction. The mark
 * it leaves in CountPrinting is what isAlreadyPrinted and the Status column of computedClaims
 * read.
 */
#include "print_store.h"

#include "platform/db/Connection.h"
#include "platform/hospital/AdmissionNumber.h"
#include "shared/AppContext.h"
#include "shared/Format.h"

using shared::conn;

namespace claimprint {

std::optional<QString> loadSOAFooter(const QString& IdNum) {
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT SOAFooter FROM Medicare.tbMedPatient WHERE IDNum = ?"), {IdNum},
                     QStringLiteral("frmMedSOAFooter.GetLastRemarks"));
    if (rs.isEmpty()) return std::nullopt;
    return rs[QStringLiteral("SOAFooter")].toText();
}

// Checks nothing about other clerks' changes itself: frmMedSOAFooter calls it inside
// writeIfClaimUnchanged, with the stamp taken when the dialog opened.
void saveSOAFooter(const QString& IdNum, const QString& footer) {
    conn().execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET SOAFooter = ? WHERE IDNum = ?"),
                   {footer, IdNum}, QStringLiteral("frmMedSOAFooter.cmdOK"));
}

// The second argument is the mode computedClaims tests: "2" searches admission numbers, everything
// else last names.
db::Recordset searchComputedClaims(const QString& text, bool byNumber, bool filedOnly) {
    return conn().call(filedOnly ? QStringLiteral("Medicare..Medic_GetComputedFiledClaims")
                                 : QStringLiteral("Medicare..Medic_GetComputedClaims"),
                       {text, byNumber ? QStringLiteral("2") : QStringLiteral("1")});
}

bool isAlreadyPrinted(const QString& IdNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT ifnull(CountPrinting, 0) AS CountPrinting FROM Medicare.tbMedActual WHERE IDNum = ?"),
        {IdNum.trimmed()}, QStringLiteral("CheckAlreadyPrinted"));
    // A claim without a computation row counts as not printed.
    return !rs.isEmpty() && rs[QStringLiteral("CountPrinting")].toInt() == 1;
}

ReprintValues prepareReprint(const QString& IdNum, const QString& UserID, bool withTotals) {
    ReprintValues v;
    const QString id = IdNum.trimmed();
    const bool inPatient = hospital::isAdmissionNumber(id);
    // A statement that throws leaves before the commit below, so a claim is not marked printed
    // when its preparation failed.
    db::Transaction t(conn());
    conn().call(QStringLiteral("Medicare..Medic_CreateTempTable"), {IdNum, UserID});
    conn().call(inPatient ? QStringLiteral("Medicare..Medic_AutoComputeCharges")
                          : QStringLiteral("Medicare..Medic_AutoComputeChargesOP"),
                {IdNum, UserID});
    if (withTotals) {
        const db::Recordset totals = conn().call(QStringLiteral("Medic_GetDeductionAndPF"), {id});
        // A total of 0 and a missing row both give empty text, not "0.00".
        const auto text = [&](const char* column) {
            if (totals.isEmpty()) return QString();
            const double value = totals[QLatin1String(column)].toDouble();
            return value == 0 ? QString() : shared::formatNumber(value, QStringLiteral("###,###,##0.00"));
        };
        v.totalMedicare = text("TotalMedicare");
        v.totalPF = text("TotalPF");
        // Out-patients have no room, so the constant 'OPD' takes the RoomID name and both queries
        // are read alike below.
        const db::Recordset room =
            inPatient
                ? conn().query(
                      QStringLiteral("SELECT HospNum, RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?"),
                      {id}, QStringLiteral("frmContinuousPrint"))
                : conn().query(
                      QStringLiteral("SELECT HospNum, 'OPD' AS RoomID FROM Patient_Data.tbOutPatient "
                                     "WHERE IDNum = ?"),
                      {id}, QStringLiteral("frmContinuousPrint"));
        if (!room.isEmpty()) {
            v.hospNum = room[QStringLiteral("HospNum")].toText();
            v.roomID = room[QStringLiteral("RoomID")].toText();
        }
    }
    // Set to 1 rather than counted up, because isAlreadyPrinted tests for exactly 1: a second
    // reprint must leave it there.
    conn().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET CountPrinting = 1 WHERE IDNum = ?"),
                   {IdNum}, QStringLiteral("Reprint of Parts III and IV"));
    t.commit();
    return v;
}

}  // namespace claimprint
