// The stored procedures of the case-rate claim entry: its print work rows, the confinement
// information, the footer remarks, the diagnoses and doctors it keeps beside the claim record,
// the medical-records look-ups and the claim's filed and quality-objective marks.

#include "entry/common/procedures.h"

#include "entry/common/ConfinementRecord.h"
#include "platform/db/ClaimDoctors.h"
#include "platform/db/DoctorDates.h"
#include "platform/db/Connection.h"

namespace entry {

namespace {

bool tableExists(db::Connection& c, const QString& database, const QString& table) {
    return !c.query(QStringLiteral(
                        "SELECT 1 FROM %1.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE")
                        .arg(database),
                    {table}, QStringLiteral("tableExists"))
                .isEmpty();
}

db::Recordset none(const QStringList& columns) {
    db::Recordset rs;
    rs.setColumns(columns);
    return rs;
}

// ---- Print work rows

// Empties the computation user's charges work rows of the claim before they are gathered again.
db::Recordset Medic_CreateTempTable(db::Connection& c, const db::Params& args) {
    c.execute(QStringLiteral("DELETE FROM Medicare.tbMedChargesWork WHERE IDNum = ? AND UserID = ?"),
              {textArg(args, 0).trimmed(), textArg(args, 1)}, QStringLiteral("Medic_CreateTempTable"));
    return {};
}

// Gathers the claim's bill lines into the computation user's work rows, so that the prints
// opened from the entry window find them.
db::Recordset Medic_AutoComputeCharges(db::Connection& c, const db::Params& args) {
    return c.call(QStringLiteral("Medicare..Medic_ChargesPatient"),
                  {textArg(args, 0).trimmed(), textArg(args, 1)});
}

db::Recordset Medic_AutoComputeChargesOP(db::Connection& c, const db::Params& args) {
    return c.call(QStringLiteral("Medicare..Medic_ChargesPatientOP"),
                  {textArg(args, 0).trimmed(), textArg(args, 1)});
}

// ---- Confinement information: one row per claim, never a null column.

bool isConfinementDateColumn(const QString& column) {
    return column.startsWith(QLatin1String("ABPackage")) || column.startsWith(QLatin1String("MCPPackage"));
}

// A dose or check-up date as the hospital's server hands it out, "mm/dd/yyyy", whatever form it
// is stored in; empty text for none (no date, the blank date 01/01/1900 or earlier, or a text
// that is no date).
QString confinementDateText(const db::Value& stored) {
    const QDateTime date = db::parseDateTime(stored.toText());
    return date.isValid() && date.date() > QDate(1900, 1, 1) ? date.toString(QStringLiteral("MM/dd/yyyy"))
                                                             : QString();
}

db::Recordset Medic_GetConfinementInfo(db::Connection& c, const db::Params& args) {
    QStringList select;
    for (const QString& column : confinementColumns())
        select << QStringLiteral("ifnull(%1, '') AS %1").arg(column);
    db::Recordset rs = c.query(
        QStringLiteral("SELECT %1 FROM Medicare.tbMedConfinementInfo WHERE IDNum = ?").arg(select.join(", ")),
        {textArg(args, 0).trimmed()}, QStringLiteral("Medic_GetConfinementInfo"));
    const QStringList columns = rs.columns();
    const QString statement = rs.statement();
    std::vector<std::vector<db::Value>> rows = rs.takeRows();
    for (std::vector<db::Value>& row : rows)
        for (int i = 0; i < columns.size(); ++i)
            if (isConfinementDateColumn(columns[i]))
                row[static_cast<std::size_t>(i)] =
                    db::Value(confinementDateText(row[static_cast<std::size_t>(i)]));
    return db::Recordset(columns, std::move(rows), statement);
}

db::Recordset Medic_SaveConfinementInfo(db::Connection& c, const db::Params& args) {
    const QStringList& columns = confinementColumns();
    db::Params values{textArg(args, 0).trimmed()};
    QStringList updates;
    for (int i = 0; i < columns.size(); ++i) {
        const db::Value& v = db::argument(args, static_cast<std::size_t>(i + 1));
        const bool date = isConfinementDateColumn(columns[i]);
        // A column the caller left out keeps the record's default rather than becoming null.
        values.push_back(v.isNull() && !date ? db::Value(QString()) : v);
        updates << QStringLiteral("%1 = excluded.%1").arg(columns[i]);
    }
    QString placeholders = QStringLiteral("?");
    for (int i = 0; i < columns.size(); ++i) placeholders += QStringLiteral(", ?");
    c.execute(QStringLiteral("INSERT INTO Medicare.tbMedConfinementInfo (IDNum, %1) VALUES (%2) "
                             "ON CONFLICT (IDNum) DO UPDATE SET %3")
                  .arg(columns.join(QStringLiteral(", ")), placeholders, updates.join(QStringLiteral(", "))),
              values, QStringLiteral("Medic_SaveConfinementInfo"));
    return {};
}

// ---- Footer remarks

db::Recordset Medic_SearchFooterRemarks(db::Connection& c, const db::Params& args) {
    return c.query(QStringLiteral("SELECT FooterRemarks FROM Medicare.tbMedFooterRemarks WHERE IDNum = ?"),
                   {textArg(args, 0).trimmed()}, QStringLiteral("Medic_SearchFooterRemarks"));
}

db::Recordset Medic_SaveFooterRemarks(db::Connection& c, const db::Params& args) {
    c.execute(QStringLiteral("INSERT INTO Medicare.tbMedFooterRemarks (IDNum, FooterRemarks, UpdateDate) "
                             "VALUES (?, ?, getdate()) ON CONFLICT (IDNum) DO UPDATE SET "
                             "FooterRemarks = excluded.FooterRemarks, UpdateDate = excluded.UpdateDate"),
              {textArg(args, 0).trimmed(), textArg(args, 1)}, QStringLiteral("Medic_SaveFooterRemarks"));
    return {};
}

// ---- Diagnoses 6 to 20 of the claim (the Form II's continuation rows)

db::Recordset Medic_SaveDiagnosis(db::Connection& c, const db::Params& args) {
    const QString idNum = textArg(args, 0).trimmed();
    // Positions: 1-10 Diag6..15, 11-20 ICD6..15, 21-25 Diag16..20, 26-30 ICD16..20.
    for (int row = 6; row <= 20; ++row) {
        const std::size_t textAt =
            row <= 15 ? static_cast<std::size_t>(row - 5) : static_cast<std::size_t>(row + 5);
        const std::size_t codeAt =
            row <= 15 ? static_cast<std::size_t>(row + 5) : static_cast<std::size_t>(row + 10);
        const QString text = textArg(args, textAt);
        const QString code = textArg(args, codeAt);
        if (text.trimmed().isEmpty() && code.trimmed().isEmpty()) continue;
        c.execute(
            QStringLiteral(
                "INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode) VALUES (?, ?, ?, ?) "
                "ON CONFLICT (IDNum, DiagID) DO UPDATE SET Diagnosis = excluded.Diagnosis, "
                "ICDCode = excluded.ICDCode"),
            {idNum, QString::number(row), text, code}, QStringLiteral("Medic_SaveDiagnosis"));
    }
    return {};
}

// ---- Doctors the claim record does not keep: physicians 3 and 4, the cardiologists.

// Stores the doctor of one grid row under the type its row stands for ("P3", "C2", ...); an empty
// code removes the row's doctor, unless a payment is recorded for him: he then stays in his place
// and comes back, one row each (DocCode, DoctorName, OrNumber, Payment), for the clerk to be told,
// and another doctor for the row is refused. A doctor already on the claim in another role is
// refused too (the claim record's save has already moved one the same save places here).
// An optional ninth value names the doctors (codes, one a line) that the window did not show:
// standing in the row's type, they stay, for nobody took them off.
db::Recordset saveRowDoctor(db::Connection& c, const db::Params& args, QChar letter, const QString& where) {
    const QString idNum = textArg(args, 0).trimmed();
    const QString code = textArg(args, 1).trimmed();
    const QString type = rowDoctorType(letter, db::argument(args, 7).toInt());
    QStringList notShown;
    for (const QString& shownNot : textArg(args, 8).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        notShown << shownNot.trimmed();
    if (!code.isEmpty()) {
        const db::Recordset other = c.query(
            QStringLiteral("SELECT DocType FROM Medicare.tbMedDoctors WHERE IDNum = ? AND DocCode = ? AND "
                           "ifnull(DocType, '') <> ? COLLATE NOCASE"),
            {idNum, code, type}, where);
        if (!other.isEmpty())
            throw db::DbError(QStringLiteral("Doctor %1 is entered more than once on the claim").arg(code));
    }
    const db::Recordset before = c.query(
        QStringLiteral("SELECT DocCode FROM Medicare.tbMedDoctors WHERE IDNum = ? AND DocType = ? COLLATE "
                       "NOCASE AND DocCode <> ?"),
        {idNum, type, code}, where);
    std::vector<db::PaidDoctorKept> paid;
    for (int r = 0; r < before.recordCount(); ++r)
        if (!notShown.contains(before.at(r, 0).toText().trimmed(), Qt::CaseInsensitive))
            db::takeDoctorOffClaim(c, idNum, before.at(r, 0).toText(), paid, where);
    const db::Recordset kept = db::paidDoctorsKeptRows(paid);
    if (code.isEmpty()) return kept;
    db::refuseTakingAPaidDoctorsPlace(c, idNum, type, code, {}, where);
    const QDateTime date = db::argument(args, 3).toDateTime();
    // "01/01/1900" and "12/30/1899" both stand for no date.
    const bool noDate =
        !date.isValid() || date.date() == QDate(1900, 1, 1) || date.date() == QDate(1899, 12, 30);
    c.execute(
        QStringLiteral(
            "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ServicePerformed, DatePerformed, "
            "ActualPF, MedicarePF, PatientPF) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
            "ON CONFLICT (IDNum, DocCode) DO UPDATE SET DocType = excluded.DocType, "
            "ServicePerformed = excluded.ServicePerformed, DatePerformed = %1, "
            "ActualPF = excluded.ActualPF, MedicarePF = excluded.MedicarePF, PatientPF = excluded.PatientPF")
            .arg(db::performedDateOnUpsertSql()),
        {idNum, code, type, textArg(args, 2), noDate ? db::Value() : db::Value(date),
         db::argument(args, 4).toDouble(), db::argument(args, 5).toDouble(),
         db::argument(args, 6).toDouble()},
        where);
    return kept;
}

db::Recordset Medic_SavePhysicianInfo(db::Connection& c, const db::Params& args) {
    return saveRowDoctor(c, args, QLatin1Char('P'), QStringLiteral("Medic_SavePhysicianInfo"));
}

db::Recordset Medic_SaveCardiologistInfo(db::Connection& c, const db::Params& args) {
    return saveRowDoctor(c, args, QLatin1Char('C'), QStringLiteral("Medic_SaveCardiologistInfo"));
}

// The admission's doctors: those stored with the claim, by type and rank; for a claim without
// doctors, the doctors whose fees are on the bill, as physicians in bill order. A type that is no
// rank of a kind (a reader's "RT", "ECG", "2D") comes after every ranked doctor, so that it never
// takes a ranked doctor's row. Stored: 1 for a doctor stored with the claim, 0 for one of the bill.
db::Recordset Medic_ListActualDoctor(db::Connection& c, const db::Params& args) {
    const QString idNum = textArg(args, 0).trimmed();
    const QString where = QStringLiteral("Medic_ListActualDoctor");
    db::Recordset stored =
        c.query(QStringLiteral(
                    "SELECT DocCode AS DoctorID, ifnull(DocType, '') AS DocType, 1 AS Stored "
                    "FROM Medicare.tbMedDoctors WHERE IDNum = ? ORDER BY "
                    "CASE WHEN ifnull(DocType, '') <> '' AND (substr(DocType, 1, 1) NOT IN ('P', 'S', 'A', "
                    "'C') OR substr(DocType, 2) GLOB '*[^0-9]*') THEN 1000 "
                    "ELSE CAST(ifnull(nullif(substr(DocType, 2), ''), '1') AS INTEGER) END, "
                    "CASE substr(DocType, 1, 1) WHEN 'P' THEN 1 WHEN 'S' THEN 2 WHEN 'A' THEN 3 ELSE 4 END, "
                    "rowid"),
                {idNum}, where);
    if (!stored.isEmpty()) return stored;
    const QString bill = idNum.endsWith(QLatin1Char('B'), Qt::CaseInsensitive)
                             ? QStringLiteral("Billing.tbBillOPDailyOut")
                             : QStringLiteral("Billing.tbBillDailyBill");
    return c.query(QStringLiteral("SELECT ItemID AS DoctorID, 'P' AS DocType, 0 AS Stored FROM %1 "
                                  "WHERE IDNum = ? AND RevenueID = 'FD' AND ifnull(ItemID, '') <> '' "
                                  "GROUP BY ItemID ORDER BY min(rowid)")
                       .arg(bill),
                   {idNum}, where);
}

// ---- Medical-records diagnoses

// Rows when the medical records hold a diagnosis of the admission: a written final diagnosis or a
// coded one.
db::Recordset Medic_GetDiagnosis(db::Connection& c, const db::Params& args) {
    const QString idNum = textArg(args, 0).trimmed();
    const QString table =
        idNum.endsWith(QLatin1Char('B'), Qt::CaseInsensitive)
            ? QStringLiteral(
                  "SELECT ifnull(Findings, '') AS FinalDiagnosis FROM Patient_Data.tbOutPatientHistory "
                  "WHERE IDNum = ? AND trim(ifnull(Findings, '')) <> ''")
            : QStringLiteral(
                  "SELECT ifnull(FinalDiagnosis, '') AS FinalDiagnosis FROM Patient_Data.tbPatientHistory "
                  "WHERE IDNum = ? AND trim(ifnull(FinalDiagnosis, '')) <> ''");
    db::Recordset rs = c.query(table, {idNum}, QStringLiteral("Medic_GetDiagnosis"));
    if (!rs.isEmpty()) return rs;
    if (tableExists(c, QStringLiteral("Patient_Data"), QStringLiteral("tbPatientICD")))
        return c.query(
            QStringLiteral("SELECT ifnull(Description, '') AS FinalDiagnosis FROM Patient_Data.tbPatientICD "
                           "WHERE IDNum = ? ORDER BY Seq"),
            {idNum}, QStringLiteral("Medic_GetDiagnosis"));
    return rs;
}

// The description of an ICD-10 code of the case-rate catalogue; no row for an unknown code.
db::Recordset Medic_GetICDDescription(db::Connection& c, const db::Params& args) {
    if (!tableExists(c, QStringLiteral("Medicare"), QStringLiteral("tbMed_MedicalCaseRates")))
        return none({QStringLiteral("ICDCode"), QStringLiteral("Description")});
    return c.query(
        QStringLiteral(
            "SELECT ICDCode, ifnull(Description, '') AS Description FROM Medicare.tbMed_MedicalCaseRates "
            "WHERE ICDCode = ? COLLATE NOCASE"),
        {textArg(args, 0).trimmed()}, QStringLiteral("Medic_GetICDDescription"));
}

// ---- Claim marks

db::Recordset Medic_UpdatePatientFiledStatus(db::Connection& c, const db::Params& args) {
    c.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET isFiled = ? WHERE IDNum = ?"),
              {db::argument(args, 1).toInt() != 0 ? 1 : 0, textArg(args, 0).trimmed()},
              QStringLiteral("Medic_UpdatePatientFiledStatus"));
    return {};
}

void addOnce(db::ProcedureRegistry& registry, const QString& name,
             db::ProcedureRegistry::Procedure procedure) {
    if (!registry.contains(name)) registry.add(name, std::move(procedure));
}

}  // namespace

QString rowDoctorType(QChar letter, int row) {
    // Physicians 3 and 4 stand in rows 9 and 13 of the grid with cardiologists, in rows 7 and 10
    // of the grid without; other rows rank by their group of four.
    int rank = (row - 1) / 4 + 1;
    if (letter == QLatin1Char('P') && (row == 7 || row == 10)) rank = row == 7 ? 3 : 4;
    return rank <= 1 ? QString(letter) : QString(letter) + QString::number(rank);
}

void registerEntryProcedures(db::ProcedureRegistry& registry) {
    addOnce(registry, QStringLiteral("Medicare.Medic_CreateTempTable"), Medic_CreateTempTable);
    addOnce(registry, QStringLiteral("Medicare.Medic_AutoComputeCharges"), Medic_AutoComputeCharges);
    addOnce(registry, QStringLiteral("Medicare.Medic_AutoComputeChargesOP"), Medic_AutoComputeChargesOP);
    addOnce(registry, QStringLiteral("Medicare.Medic_GetConfinementInfo"), Medic_GetConfinementInfo);
    addOnce(registry, QStringLiteral("Medicare.Medic_SaveConfinementInfo"), Medic_SaveConfinementInfo);
    addOnce(registry, QStringLiteral("Medicare.Medic_SearchFooterRemarks"), Medic_SearchFooterRemarks);
    addOnce(registry, QStringLiteral("Medicare.Medic_SaveFooterRemarks"), Medic_SaveFooterRemarks);
    addOnce(registry, QStringLiteral("Medicare.Medic_SaveDiagnosis"), Medic_SaveDiagnosis);
    addOnce(registry, QStringLiteral("Medicare.Medic_SavePhysicianInfo"), Medic_SavePhysicianInfo);
    addOnce(registry, QStringLiteral("Medicare.Medic_SaveCardiologistInfo"), Medic_SaveCardiologistInfo);
    addOnce(registry, QStringLiteral("Medicare.Medic_ListActualDoctor"), Medic_ListActualDoctor);
    addOnce(registry, QStringLiteral("Medicare.Medic_GetDiagnosis"), Medic_GetDiagnosis);
    addOnce(registry, QStringLiteral("Medicare.Medic_GetICDDescription"), Medic_GetICDDescription);
    addOnce(registry, QStringLiteral("Medicare.Medic_UpdatePatientFiledStatus"),
            Medic_UpdatePatientFiledStatus);
}

}  // namespace entry
