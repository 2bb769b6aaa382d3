// The stored procedures behind the pick dialogs and the shared operations: the patient lists,
// the package search, petty cash vouchers, purging, doctors' fee payments and the admission's
// membership type.

#include <QStringList>

#include "BillingLookups.h"
#include "ClaimDates.h"
#include "ClaimLookups.h"
#include "Format.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/ClaimTables.h"
#include "platform/db/Connection.h"
#include "platform/db/NameSearch.h"
#include "platform/db/ProcedureRegistry.h"
#include "procedures.h"
#include "YearStays.h"

namespace shared {

namespace {

// A date argument given as text ("MM/dd/yyyy" or ISO). Empty text is no date; anything else that
// is not a date is refused rather than stored as garbage.
QDateTime dateArg(const db::Params& args, size_t i, const QString& what, const QString& where) {
    const QString text = db::argument(args, i).toText().trimmed();
    if (text.isEmpty()) return {};
    const QDateTime dt = db::parseDateTime(text);
    if (!dt.isValid())
        throw db::DbError(QStringLiteral("%1 \"%2\" is not a date").arg(what, text), {}, where);
    return dt;
}

// "LAST, FIRST MIDDLE", built in one string: lists build tens of thousands of them.
QString fullName(const db::Value& last, const db::Value& first, const db::Value& middle) {
    const QString l = last.toText();
    const QString f = first.toText();
    const QString m = middle.toText();
    const QStringView lv = QStringView(l).trimmed();
    const QStringView fv = QStringView(f).trimmed();
    const QStringView mv = QStringView(m).trimmed();
    QString name;
    name.reserve(lv.size() + fv.size() + mv.size() + 3);
    name += lv;
    if (!fv.isEmpty() || !mv.isEmpty()) {
        name += QLatin1String(", ");
        name += fv;
        if (!fv.isEmpty() && !mv.isEmpty()) name += QLatin1Char(' ');
        name += mv;
    }
    return name;
}

// Only the day is shown: read without a local date-time, which costs a time-zone look-up a row.
QString dayText(const db::Value& v) {
    return formatDate(db::parseDate(v.toText()), QStringLiteral("mm/dd/yyyy"));
}

// The claims of patients discharged between two days (both whole days), for the patient list by
// discharges. Arguments: search text, start date, end date, payment flag (0: only claims with no
// insurer payment yet; anything else: all). A claim is listed when its admission number or its
// patient's name ("LAST, FIRST") starts with the search text. Admissions and out-patient
// registrations take their patient from the hospital's records and their stay from the claim's one
// reader (so a claim is listed on the day every other list by discharge day lists it), a direct
// filer both from its claim. Columns: the admission number, the patient's name and the confinement period.
db::Recordset Medic_ListPatients_ByDischarges(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_ListPatients_ByDischarges");
    const QDateTime start = dateArg(args, 1, QStringLiteral("The start date"), where);
    const QDateTime end = dateArg(args, 2, QStringLiteral("The end date"), where);
    if (!start.isValid() || !end.isValid())
        throw db::DbError(QStringLiteral("Both dates are needed"), {}, where);
    const QString from = start.date().toString(Qt::ISODate);
    const QString until = end.date().addDays(1).toString(Qt::ISODate);
    const bool onlyUnpaid = db::argument(args, 3).toText().trimmed() == QLatin1String("0");
    // A name is found whatever the case it is stored or typed in, "ñ" and accented vowels too.
    const QString typed = db::argument(args, 0).toText();
    const QString lastName = db::nameLikeSql(QStringLiteral("LastName"), QStringLiteral("?3"), typed);
    const QString wholeName =
        db::nameLikeSql(QStringLiteral("(ifnull(LastName, '') || ', ' || ifnull(FirstName, ''))"),
                        QStringLiteral("?3"), typed);

    const db::Recordset rows = c.query(
        QStringLiteral(
            "SELECT IDNum, LastName, FirstName, MiddleName, AdmDate, DcrDate FROM ("
            " SELECT a.IDNum, m.LastName, m.FirstName, m.MiddleName, a.AdmDate, a.DcrDate"
            " FROM (SELECT p.IDNum AS IDNum, coalesce(VI.HospNum, VO.HospNum) AS HospNum, %3 AS AdmDate,"
            "       %4 AS DcrDate FROM Medicare.tbMedPatient p"
            "       LEFT JOIN Patient_Data.tbPatient VI ON VI.IDNum = p.IDNum"
            "       LEFT JOIN Patient_Data.tbOutPatient VO ON VO.IDNum = p.IDNum"
            "       WHERE VI.IDNum IS NOT NULL OR VO.IDNum IS NOT NULL) a"
            " LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = a.HospNum"
            " WHERE a.DcrDate >= ?1 AND a.DcrDate < ?2"
            " UNION ALL"
            " SELECT IDNum, LastName, FirstName, MiddleName, AdmDate, DcrDate FROM Medicare.tbMedPatient"
            " WHERE IDNum LIKE '%D' AND DcrDate >= ?1 AND DcrDate < ?2) x"
            " WHERE (IDNum LIKE ?3 ESCAPE '\\' OR %1 OR %2)"
            "   AND (?4 = 0 OR NOT EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE y.IDNum = x.IDNum))"
            " ORDER BY LastName, FirstName, IDNum")
            .arg(lastName, wholeName, db::claimAdmissionSql(QStringLiteral("p")),
                 db::claimDischargeSql(QStringLiteral("p"))),
        {from, until, db::nameStartPattern(typed), onlyUnpaid ? 1 : 0}, where);

    db::Recordset out;
    out.setColumns({QStringLiteral("IDNum"), QStringLiteral("Name"), QStringLiteral("Confinement")});
    for (int r = 0; r < rows.recordCount(); ++r) {
        const auto& row = rows.row(r);
        QString confinement = dayText(row[4]);
        confinement += QLatin1String(" - ");
        confinement += dayText(row[5]);
        out.addRow({row[0].toText(), fullName(row[1], row[2], row[3]), std::move(confinement)});
    }
    return out;
}

// The admissions and out-patient registrations for the Form 1 patient search. Arguments: search
// text and search number 1 to 9: 3 x field (0 any of hospital number, admission number, last or
// first name, or "LAST, FIRST" when the text holds a comma; 1 admission number; 2 last name)
// + kind (1 both, 2 in-patients, 3 out-patients). Each field matches what starts with the text.
// Newest admissions first, at most the first 2,000 (a pick list: the clerk narrows the text).
// Columns: HospNum, PatientName, IDNum, AdmDate, DcrDate (both "mm/dd/yyyy"), AccountNum and
// PatientType ("I" or "O").
db::Recordset Medic_GetPatientList(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_GetPatientList");
    bool ok = false;
    const int n = db::argument(args, 1).toText().trimmed().toInt(&ok);
    if (!ok || n < 1 || n > 9)
        throw db::DbError(
            QStringLiteral("The search number must be 1 to 9, not %1").arg(db::argument(args, 1).toText()),
            {}, where);
    const int field = (n - 1) / 3;
    const int kind = (n - 1) % 3 + 1;
    const QString text = db::argument(args, 0).toText().trimmed();

    // The filter is one of three fixed texts; the values are bound.
    // A name is found whatever the case it is stored or typed in, "ñ" and accented vowels too.
    const auto name = [&text](const char* column, const char* pattern) {
        return db::nameLikeSql(QLatin1String(column), QLatin1String(pattern), text);
    };
    const auto pattern = [](const QString& typed) { return db::nameStartPattern(typed); };
    QString filter;
    db::Params params;
    if (field == 1) {
        filter = QStringLiteral("a.IDNum LIKE ?1 ESCAPE '\\'");
        params = {db::likeStartPattern(text)};
    } else if (field == 2) {
        filter = name("m.LastName", "?1");
        params = {pattern(text)};
    } else if (const qsizetype comma = text.indexOf(QLatin1Char(',')); comma >= 0) {
        filter = name("m.LastName", "?1") + QStringLiteral(" AND ") + name("ifnull(m.FirstName, '')", "?2");
        params = {pattern(text.left(comma).trimmed()), pattern(text.mid(comma + 1).trimmed())};
    } else {
        filter = QStringLiteral("(a.HospNum LIKE ?1 ESCAPE '\\' OR a.IDNum LIKE ?1 ESCAPE '\\' OR %1 OR %2)")
                     .arg(name("m.LastName", "?1"), name("m.FirstName", "?1"));
        params = {pattern(text)};
    }
    const QString select = QStringLiteral(
                               "SELECT a.HospNum, m.LastName, m.FirstName, m.MiddleName, a.IDNum, a.AdmDate, "
                               "a.DcrDate, a.AccountNum,"
                               " '%1' AS PatientType FROM Patient_Data.%2 a LEFT JOIN Patient_Data.tbMaster "
                               "m ON m.HospNum = a.HospNum"
                               " WHERE ") +
                           filter;
    QStringList parts;
    if (kind != 3) parts << select.arg(QLatin1String("I"), QLatin1String("tbPatient"));
    if (kind != 2) parts << select.arg(QLatin1String("O"), QLatin1String("tbOutPatient"));
    const db::Recordset rows =
        c.query(parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 6 DESC, 5 LIMIT 2000"),
                params, where);

    db::Recordset out;
    out.setColumns({QStringLiteral("HospNum"), QStringLiteral("PatientName"), QStringLiteral("IDNum"),
                    QStringLiteral("AdmDate"), QStringLiteral("DcrDate"), QStringLiteral("AccountNum"),
                    QStringLiteral("PatientType")});
    for (int r = 0; r < rows.recordCount(); ++r) {
        const auto& row = rows.row(r);
        out.addRow({row[0].toText(), fullName(row[1], row[2], row[3]), row[4].toText(), dayText(row[5]),
                    dayText(row[6]), row[7].toText(), row[8].toText()});
    }
    return out;
}

// The admission module's packages that a typed code names. A code that is a package's own code
// names that package alone; otherwise every package whose code or description starts with the
// text (all of them for empty text). Columns: Description, then code, so that a pick list shows
// the description first.
db::Recordset sp_Adm_SearchPackage(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("sp_Adm_SearchPackage");
    const QString code = db::argument(args, 0).toText().trimmed();
    db::Recordset exact =
        c.query(QStringLiteral("SELECT Description, PackageID AS code FROM Patient_Data.tbAdmPackage"
                               " WHERE PackageID = ?"),
                {code}, where);
    if (!exact.isEmpty()) return exact;
    return c.query(QStringLiteral("SELECT Description, PackageID AS code FROM Patient_Data.tbAdmPackage"
                                  " WHERE PackageID LIKE ?1 ESCAPE '\\' OR Description LIKE ?1 ESCAPE '\\'"
                                  " ORDER BY Description, PackageID"),
                   {db::likeStartPattern(code)}, where);
}

// Records the petty cash voucher of a claim's refund: admission number, OR number, date paid
// ("MM/dd/yyyy"), what the payment is for and the entry text. A claim has one voucher; saving it
// again replaces it.
db::Recordset Medic_InsertPettyCash(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_InsertPettyCash");
    const QString idNum = db::argument(args, 0).toText().trimmed();
    if (idNum.isEmpty())
        throw db::DbError(QStringLiteral("Choose the claim of the voucher first"), {}, where);
    const QDateTime paid = dateArg(args, 2, QStringLiteral("The date paid"), where);
    c.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedPettyCash (IDNum, ORNumber, DatePaid, PaymentFor, Entry)"
                       " VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (IDNum) DO UPDATE SET"
                       " ORNumber = ?2, DatePaid = ?3, PaymentFor = ?4, Entry = ?5"),
        {idNum, db::argument(args, 1).toText().trimmed(), paid.isValid() ? db::Value(paid) : db::Value(),
         db::argument(args, 3).toText().trimmed(), db::argument(args, 4).toText().trimmed()},
        where);
    return {};
}

// Deletes a claim marked for purging (its header's ForPurging is "1"), with every row of it in
// the claims module's tables, and logs who purged it. A claim that is not marked (another clerk
// unmarked it since the list was read) or no longer on file is left alone. The patient's bill is
// billing's: what billing posted for the claim, the insurer's share ('SS') among it, stays as it
// is, for the insurer paid it and the patient's statement must not show it owed again. The logs
// of the claim's payments, computations and Form 1 stay as history. What the claim's payments and
// its doctors' fee payments drew on the insurer's receipts stays drawn: each posting is kept in
// tbMedPurgedPayment (keepReceiptUse), so that no receipt gets the money back to post again. The
// days its stay used of the patient's year stay used (keepStayDays): the insurer was asked for them.
// Arguments: admission number, employee code. Answers one row: Deleted (1 or 0) and, for a claim
// left alone, Kept ("not marked" or "not on file").
db::Recordset Medic_PurgeMarkedPermanently(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_PurgeMarkedPermanently");
    const QString idNum = db::argument(args, 0).toText().trimmed();
    db::Recordset answer;
    answer.setColumns({QStringLiteral("Deleted"), QStringLiteral("Kept")});
    db::Transaction transaction(c);
    const db::Recordset header =
        c.query(QStringLiteral(
                    "SELECT trim(ifnull(ForPurging, '')) = '1' FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                {idNum}, where);
    if (header.isEmpty() || !header.at(0, 0).toBool()) {
        answer.addRow({0, header.isEmpty() ? QStringLiteral("not on file") : QStringLiteral("not marked")});
        return answer;
    }
    const QString user = db::argument(args, 1).toText().trimmed();
    keepReceiptUse(c, idNum, user, where);
    keepStayDays(c, idNum, user, where);
    db::deleteClaimRows(c, idNum, where);
    db::logClaimRemoved(c, user, idNum, db::ClaimRemoval::Purged, where);
    transaction.commit();
    answer.addRow({1, QString()});
    return answer;
}

// Records one payment of a doctor's fee. Arguments: admission number, doctor's code, user id,
// amount and OR number; stamped with the server's time.
db::Recordset Medic_SaveDoctorPFPayment(db::Connection& c, const db::Params& args) {
    bool ok = false;
    const double amount = parseAmount(db::argument(args, 3).toText(), &ok);
    if (!ok)
        throw db::DbError(QStringLiteral("\"%1\" is not an amount").arg(db::argument(args, 3).toText()), {},
                          QStringLiteral("Medic_SaveDoctorPFPayment"));
    c.execute(
        QStringLiteral(
            "INSERT INTO Medicare.tbMedDoctorPFPayment"
            " (IDNum, DocCode, UserID, Amount, ORNumber, PaymentDate) VALUES (?, ?, ?, ?, ?, getdate())"),
        {db::argument(args, 0).toText().trimmed(), db::argument(args, 1).toText().trimmed(),
         db::argument(args, 2).toText().trimmed(), amount, db::argument(args, 4).toText().trimmed()},
        QStringLiteral("Medic_SaveDoctorPFPayment"));
    return {};
}

// The membership code an admission or out-patient registration was admitted under, with its
// description: one row (code, Description), none when it has no code.
db::Recordset Medic_GetAdmMedicareType(db::Connection& c, const db::Params& args) {
    const QString idNum = db::argument(args, 0).toText().trimmed();
    return c.query(
        QStringLiteral("SELECT a.MedicareType AS code, t.PHICDescription AS Description FROM ("
                       " SELECT MedicareType FROM Patient_Data.tbPatient WHERE IDNum = ?1"
                       " UNION ALL SELECT MedicareType FROM Patient_Data.tbOutPatient WHERE IDNum = ?1) a"
                       " LEFT JOIN Medicare.tbAdmPHICTable t ON t.PHICCode = a.MedicareType"
                       " WHERE trim(ifnull(a.MedicareType, '')) <> '' LIMIT 1"),
        {idNum}, QStringLiteral("Medic_GetAdmMedicareType"));
}

// Records the membership code of an admission or out-patient registration.
db::Recordset Medic_UpdateAdmMedicareType(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_UpdateAdmMedicareType");
    const QString idNum = db::argument(args, 0).toText().trimmed();
    const QString code = db::argument(args, 1).toText().trimmed();
    db::Transaction transaction(c);
    c.execute(QStringLiteral("UPDATE Patient_Data.tbPatient SET MedicareType = ? WHERE IDNum = ?"),
              {code, idNum}, where);
    c.execute(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET MedicareType = ? WHERE IDNum = ?"),
              {code, idNum}, where);
    transaction.commit();
    return {};
}

}  // namespace

void keepReceiptUse(db::Connection& c, const QString& idNum, const QString& user, const QString& where) {
    const QString patient = claimPatientNameSql(QStringLiteral("H"));
    c.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedPurgedPayment (IDNum, ORNumber, PaymentOrder, DocCode, "
                       "Amount, DatePaid, Tax, RoomBoardAmt, DrugAmt, OthersAmt, ORAmt, APVNum, PatientName, "
                       "MemberType, PurgedBy, PurgedOn) "
                       "SELECT P.IDNum, P.ORNumber, P.PaymentOrder, NULL, P.Amount, P.DatePaid, P.Tax, "
                       "P.RoomBoardAmt, P.DrugAmt, P.OthersAmt, P.ORAmt, P.APVNum, %1, "
                       "claimMemberType(H.MemberType), ?2, getdate() "
                       "FROM Medicare.tbMedPayment P JOIN Medicare.tbMedPatient H ON H.IDNum = P.IDNum "
                       "WHERE P.IDNum = ?1 ORDER BY P.rowid")
            .arg(patient),
        {idNum, user}, where);
    c.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedPurgedPayment (IDNum, ORNumber, PaymentOrder, DocCode, "
                       "Amount, DatePaid, Tax, PatientName, MemberType, PurgedBy, PurgedOn, ClaimedPF, WTax, "
                       "Net, HeldDoctorsFees) "
                       "SELECT D.IDNum, D.ORNumber, NULL, D.DocCode, D.Payment, D.DatePaid, 0, %1, "
                       "claimMemberType(H.MemberType), ?2, getdate(), D.MedicarePF, D.WTax, D.Net, "
                       "CASE WHEN %2 THEN 1 ELSE 0 END "
                       "FROM Medicare.tbMedDoctors D JOIN Medicare.tbMedPatient H ON H.IDNum = D.IDNum "
                       "WHERE D.IDNum = ?1 AND CAST(round(ifnull(D.Payment, 0) * 100) AS INTEGER) <> 0 "
                       "ORDER BY D.rowid")
            .arg(patient, db::claimHoldsDoctorsFeesSql(QStringLiteral("H"))),
        {idNum, user}, where);
    // The ledger and the monthly summary go on crediting those postings, so the claim's debit
    // stays beside them, with the case rate the package summaries list it under, the stay the
    // service patients' list prints, the insurer's deductions from its bill that the monthly
    // summary of deductions counts and the refund paid out of its over-payment, as the refund panel
    // stored it, that the refund lists go on listing; a claim that drew nothing on a receipt leaves
    // nothing behind.
    c.execute(
        QStringLiteral(
            "INSERT INTO Medicare.tbMedPurgedClaim (IDNum, Discharged, MemberType, PatientName, "
            "ClaimCentavos, PurgedBy, PurgedOn, PackageID, PatientType, TransDate, Received, "
            "DoctorsPFCentavos, Accommodation, Admitted, RoomBoardCentavos, DrugCentavos, OthersCentavos, "
            "ORCentavos, DeductionCentavos, isRefunded, RefundDate, TotalRefunded, DoctorRefunded, VoucherNum, "
            "DebitMemo, HospNum, HeldDoctorsFees) "
            "SELECT H.IDNum, %2, claimMemberType(H.MemberType), %1, %3, ?2, getdate(), "
            "(SELECT A.PackageID FROM Medicare.tbMedActual A WHERE A.IDNum = H.IDNum LIMIT 1), "
            "CASE WHEN EXISTS (SELECT 1 FROM Patient_Data.tbPatient A WHERE A.IDNum = H.IDNum) "
            "THEN 'I' ELSE 'O' END, H.TransDate, CASE WHEN %4 THEN 1 ELSE 0 END, "
            "(SELECT ifnull(sum(CAST(round(ifnull(D.MedicarePF, 0) * 100) AS INTEGER)), 0) "
            "FROM Medicare.tbMedDoctors D WHERE D.IDNum = H.IDNum), "
            "(SELECT F.AccomodationType FROM Medicare.tbMedConfinementInfo F WHERE F.IDNum = H.IDNum "
            "ORDER BY F.AccomodationType = 'N' DESC LIMIT 1), %5, "
            "K.RoomBoardCentavos, K.DrugCentavos, K.OthersCentavos, K.ORCentavos, K.DeductionCentavos, "
            "ifnull(H.isRefunded, 0), H.RefundDate, H.TotalRefunded, H.DoctorRefunded, H.VoucherNum, "
            "H.DebitMemo, coalesce((SELECT A.HospNum FROM Patient_Data.tbPatient A WHERE A.IDNum = H.IDNum), "
            "(SELECT O.HospNum FROM Patient_Data.tbOutPatient O WHERE O.IDNum = H.IDNum), H.HospNum), "
            "CASE WHEN %7 THEN 1 ELSE 0 END "
            "FROM Medicare.tbMedPatient H LEFT JOIN (%6) K ON K.IDNum = H.IDNum "
            "WHERE H.IDNum = ?1 AND (EXISTS (SELECT 1 FROM "
            "Medicare.tbMedPayment P WHERE P.IDNum = H.IDNum) OR EXISTS (SELECT 1 FROM "
            "Medicare.tbMedDoctors D WHERE D.IDNum = H.IDNum AND CAST(round(ifnull(D.Payment, 0) * "
            "100) AS INTEGER) <> 0))")
            .arg(patient, claimDischargeSql(QStringLiteral("H")), claimAmountCentavosSql(QStringLiteral("H")),
                 db::claimReceivedSql(QStringLiteral("H")), claimAdmissionSql(QStringLiteral("H")),
                 db::claimDeductionsSql(), db::claimHoldsDoctorsFeesSql(QStringLiteral("H"))),
        {idNum, user}, where);
}

void registerPickProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.Medic_ListPatients_ByDischarges"), Medic_ListPatients_ByDischarges);
    registry.add(QStringLiteral("Medicare.Medic_GetPatientList"), Medic_GetPatientList);
    registry.add(QStringLiteral("Patient_Data.sp_Adm_SearchPackage"), sp_Adm_SearchPackage);
    registry.add(QStringLiteral("Medicare.Medic_InsertPettyCash"), Medic_InsertPettyCash);
    registry.add(QStringLiteral("Medicare.Medic_PurgeMarkedPermanently"), Medic_PurgeMarkedPermanently);
    registry.add(QStringLiteral("Medicare.Medic_SaveDoctorPFPayment"), Medic_SaveDoctorPFPayment);
    registry.add(QStringLiteral("Medicare.Medic_GetAdmMedicareType"), Medic_GetAdmMedicareType);
    registry.add(QStringLiteral("Medicare.Medic_UpdateAdmMedicareType"), Medic_UpdateAdmMedicareType);
}

}  // namespace shared
