#include "procedures.h"

#include <QDate>

#include "platform/db/Connection.h"
#include "shared/ClaimDates.h"
#include "shared/ClaimLookups.h"

namespace shell {

namespace {

int intArg(const db::Params& args, std::size_t i) { return db::argument(args, i).toText().trimmed().toInt(); }

QString prefixEnd(const QString& prefix) { return prefix + QString::fromUcs4(U"\U0010FFFF"); }

QString nameOf(const QString& alias) {
    return QStringLiteral(
               "%1.LastName || ', ' || ifnull(%1.FirstName, '') || CASE WHEN ifnull(%1.MiddleName, '') = '' "
               "THEN '' "
               "ELSE ' ' || %1.MiddleName END")
        .arg(alias);
}

QString date(const QString& column) {
    // Dates are stored as ISO text; cutting the text is several times faster than strftime,
    // which matters on lists of tens of thousands of rows.
    return QStringLiteral(
               "CASE WHEN length(%1) >= 10 THEN substr(%1, 6, 2) || '/' || substr(%1, 9, 2) || '/' || "
               "substr(%1, 1, 4) ELSE '' END")
        .arg(column);
}

// One branch of a claims list: in-patients (tbPatient), out-patients (tbOutPatient) or direct
// filers (the claim header holds their patient).
enum class Branch { InPatient, OutPatient, DirectFiler };

struct Filter {
    QString search;  // trimmed
    bool byId = false;
    int sex = 0;
};

// The claims and patients of a branch, as FROM and joins, with the claim table under claimAlias
// and the patient's name under m (the claim header c holds it for direct filers).
//
// Read in list order, the patients come first, in the order of the name index (whose expression
// is nameOf("m")), then their admissions and claims: the rows come out already in name order, so
// the first screen is read without sorting the rest. CROSS JOIN keeps SQLite to this order. A
// search by admission number, a selective filter and the counts start from the claims instead.
QString branchFrom(Branch b, const QString& claimTable, const QString& claimAlias, bool listOrder) {
    if (b == Branch::DirectFiler) return QStringLiteral("FROM Medicare.tbMedPatient c");
    const QString admissions = b == Branch::InPatient ? QStringLiteral("Patient_Data.tbPatient")
                                                      : QStringLiteral("Patient_Data.tbOutPatient");
    if (listOrder)
        return QStringLiteral(
                   "FROM Patient_Data.tbMaster m CROSS JOIN %1 p ON p.HospNum = m.HospNum "
                   "CROSS JOIN %2 %3 ON %3.IDNum = p.IDNum")
            .arg(admissions, claimTable, claimAlias);
    return QStringLiteral(
               "FROM %2 %3 JOIN %1 p ON p.IDNum = %3.IDNum JOIN Patient_Data.tbMaster m ON m.HospNum = "
               "p.HospNum")
        .arg(admissions, claimTable, claimAlias);
}

// The exact number of rows of the branches: the sum of each branch's count.
db::Statement countOf(const QStringList& counts, const db::Params& params, const QString& where) {
    QStringList terms;
    for (const QString& count : counts) terms << QLatin1Char('(') + count + QLatin1Char(')');
    return {QStringLiteral("SELECT ") + terms.join(QStringLiteral(" + ")), params, where};
}

// The search and sex conditions of a branch; names come from m (or patientAlias), or from the
// header c for direct filers.
QString conditions(Branch b, const Filter& f, const QString& idColumn, db::Params& params,
                   const QString& patientAlias = QStringLiteral("m")) {
    const QString person = b == Branch::DirectFiler ? QStringLiteral("c") : patientAlias;
    QString where;
    if (b == Branch::DirectFiler) where += QStringLiteral(" AND c.IDNum LIKE '%D'");
    if (!f.search.isEmpty()) {
        const QString column = f.byId ? idColumn : person + QStringLiteral(".LastName");
        where += QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(column);
        params.emplace_back(f.search);
        params.emplace_back(prefixEnd(f.search));
    }
    if (f.sex == 2 || f.sex == 3) {
        where += QStringLiteral(" AND %1.Sex = ?").arg(person);
        params.emplace_back(f.sex == 2 ? QStringLiteral("M") : QStringLiteral("F"));
    }
    return where;
}

QList<Branch> branchesOf(int patientType, bool withDirectFilers) {
    switch (patientType) {
        case 1:
            return {Branch::InPatient};
        case 2:
            return {Branch::OutPatient};
        case 3:
            return {Branch::DirectFiler};
        default:
            break;
    }
    QList<Branch> all{Branch::InPatient, Branch::OutPatient};
    if (withDirectFilers) all << Branch::DirectFiler;
    return all;
}

// Patient name, admission number, account number, date computed, computed by, hospital number,
// credit-memo flag ("True" when the claim's computation stored a credit memo, else "False").
db::ListQuery computedList(db::Connection& c, const db::Params& args, bool byId) {
    Filter f{textArg(args, 0).trimmed(), byId, intArg(args, 1)};
    const int patientType = intArg(args, 2);
    const bool today = intArg(args, 3) == 1;
    // The claims computed today are few: found from the date's index, then sorted.
    const bool listOrder = !(byId && !f.search.isEmpty()) && !today;
    db::Params params;
    QStringList parts;
    QStringList counts;
    for (Branch b : branchesOf(patientType, false)) {
        QString where = conditions(b, f, QStringLiteral("a.IDNum"), params);
        if (today) {
            where += QStringLiteral(" AND a.ComputedDate >= ? AND a.ComputedDate < ?");
            const QDate day = c.now().date();
            params.emplace_back(day.toString(Qt::ISODate));
            params.emplace_back(day.addDays(1).toString(Qt::ISODate));
        }
        parts
            << QStringLiteral(
                   "SELECT %1 AS PatientName, a.IDNum AS IdNum, ifnull(p.AccountNum, '') AS AccountNum, "
                   "%2 AS DateComputed, ifnull(trim(u.FirstName || ' ' || u.LastName), ifnull(a.UserID, '')) "
                   "AS ComputedBy, p.HospNum AS HospNum, CASE WHEN EXISTS (SELECT 1 FROM Medicare.tbMedCM k "
                   "WHERE k.IdNum = a.IDNum) THEN 'True' ELSE 'False' END AS CreditMemo %3 "
                   "LEFT JOIN Password.tbPasswordMaster u ON u.EmployeeID = a.UserID WHERE 1 = 1%4")
                   .arg(nameOf(QStringLiteral("m")), date(QStringLiteral("a.ComputedDate")),
                        branchFrom(b, QStringLiteral("Medicare.tbMedActual"), QStringLiteral("a"), listOrder),
                        where);
        // The user's name is looked up by key, so it never adds or removes a row.
        counts << QStringLiteral("SELECT count(*) %1 WHERE 1 = 1%2")
                      .arg(branchFrom(b, QStringLiteral("Medicare.tbMedActual"), QStringLiteral("a"), false),
                           where);
    }
    const QString where = byId ? QStringLiteral("Medic_PatientComputedListInOutByID")
                               : QStringLiteral("Medic_PatientComputedInOutList");
    db::Params countParams = params;
    return {{parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY PatientName, IdNum"),
             std::move(params), where},
            listOrder ? countOf(counts, countParams, where) : db::Statement{}};
}

db::Recordset run(db::Connection& c, const db::Statement& s) { return c.query(s.sql, s.params, s.where); }

db::Recordset Medic_PatientComputedInOutList(db::Connection& c, const db::Params& args) {
    return run(c, computedList(c, args, false).rows);
}
db::Recordset Medic_PatientComputedListInOutByID(db::Connection& c, const db::Params& args) {
    return run(c, computedList(c, args, true).rows);
}

// Patient name, member number, admitted, discharged, admission number, transmittal, refiled.
// Arguments: search text, 1 every member type or 2 one type, the type's number, patient type,
// with posted payments.
db::ListQuery postedList(const db::Params& args, bool byId) {
    Filter f{textArg(args, 0).trimmed(), byId, 0};
    const bool oneType = intArg(args, 1) == 2;
    const int memberType = intArg(args, 2);
    const int patientType = intArg(args, 3);
    const bool withPayments = intArg(args, 4) == 1;
    // Claims of one member type, and out-patients' claims with payments, can be few among the
    // patients read in name order, and each kind of claim is read to its first row before any is
    // shown: they start from the claims (those of one type from the type's index) and are sorted.
    // Claims with payments are otherwise a good share of the claims, and sorting them all costs
    // many times reading a screen of them.
    const bool listOrder = !(byId && !f.search.isEmpty()) && !oneType && !(withPayments && patientType == 2);
    const QList<Branch> branches = branchesOf(patientType, true);
    // With payments, in- and out-patients' claims are read in one pass over the patients, so
    // that a kind with few paid claims does not walk every patient before the first screen.
    const bool oneAdmissionPass = withPayments && listOrder && branches.contains(Branch::InPatient) &&
                                  branches.contains(Branch::OutPatient);
    const QString paid =
        QStringLiteral(" AND EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE y.IDNum = c.IDNum)");
    // The claims with payments are counted from the payments' numbers, each number once.
    const QString paidClaims = QStringLiteral(
        "FROM (SELECT DISTINCT IDNum FROM Medicare.tbMedPayment) y CROSS JOIN Medicare.tbMedPatient c ON "
        "c.IDNum = y.IDNum");
    const auto columns = [](const QString& name, const QString& admitted, const QString& discharged) {
        return QStringLiteral(
                   "SELECT %1 AS PatientName, ifnull(c.MemberNumber, '') AS MemberNumber, %2 AS Admitted, "
                   "%3 AS Discharged, c.IDNum AS IdNum, ifnull(c.TransmittalNum, '') AS Transmittal, "
                   "ifnull(c.RefiledNum, '') AS Refiled ")
            .arg(name, date(admitted), date(discharged));
    };
    db::Params params;
    db::Params countParams;
    QStringList parts;
    QStringList counts;
    for (Branch b : branches) {
        const bool direct = b == Branch::DirectFiler;
        db::Params own;
        QString where = conditions(b, f, QStringLiteral("c.IDNum"), own);
        if (oneType) {
            where += QStringLiteral(
                " AND CAST(CASE WHEN ifnull(c.MemberType, '') = '' THEN '1' ELSE c.MemberType END "
                "AS INTEGER) = ?");
            own.emplace_back(memberType);
        }
        countParams.insert(countParams.end(), own.begin(), own.end());
        // Paid claims of a name searched for are counted from the few patients of that name.
        const QString w = withPayments ? where + paid : where;
        counts << QStringLiteral("SELECT count(*) %1 WHERE 1 = 1%2")
                      .arg(branchFrom(b, QStringLiteral("Medicare.tbMedPatient"), QStringLiteral("c"),
                                      withPayments && !f.search.isEmpty()),
                           w);
        if (withPayments) where += paid;
        if (oneAdmissionPass && b == Branch::OutPatient) continue;  // read with the in-patients
        params.insert(params.end(), own.begin(), own.end());
        if (oneAdmissionPass && b == Branch::InPatient) {
            // Each patient's admissions of both kinds, kind by kind (k), with the claims on them.
            const QString admitted = QStringLiteral("CASE t.k WHEN 1 THEN pi.AdmDate ELSE po.AdmDate END");
            const QString discharged = QStringLiteral("CASE t.k WHEN 1 THEN pi.DcrDate ELSE po.DcrDate END");
            parts << columns(nameOf(QStringLiteral("m")), admitted, discharged) +
                         QStringLiteral(
                             "FROM Patient_Data.tbMaster m CROSS JOIN (SELECT 1 AS k UNION ALL SELECT 2) t "
                             "CROSS JOIN Medicare.tbMedPatient c ON c.IDNum IN (SELECT IDNum FROM "
                             "Patient_Data.tbPatient WHERE t.k = 1 AND HospNum = m.HospNum UNION ALL SELECT "
                             "IDNum FROM Patient_Data.tbOutPatient WHERE t.k = 2 AND HospNum = m.HospNum) "
                             "LEFT JOIN Patient_Data.tbPatient pi ON t.k = 1 AND pi.IDNum = c.IDNum "
                             "LEFT JOIN Patient_Data.tbOutPatient po ON t.k = 2 AND po.IDNum = c.IDNum "
                             "WHERE 1 = 1%1")
                             .arg(where);
            continue;
        }
        parts << columns(nameOf(direct ? QStringLiteral("c") : QStringLiteral("m")),
                         direct ? QStringLiteral("c.AdmDate") : QStringLiteral("p.AdmDate"),
                         direct ? QStringLiteral("c.DcrDate") : QStringLiteral("p.DcrDate")) +
                     QStringLiteral("%1 WHERE 1 = 1%2")
                         .arg(branchFrom(b, QStringLiteral("Medicare.tbMedPatient"), QStringLiteral("c"),
                                         listOrder),
                              where);
    }
    const QString where =
        byId ? QStringLiteral("Medic_PatientPostedListIPByID") : QStringLiteral("Medic_PatientPostedIPList");
    const bool countPayments = withPayments && listOrder && f.search.isEmpty();
    db::Statement count = listOrder && !countPayments ? countOf(counts, countParams, where) : db::Statement{};
    if (countPayments) {
        // The paid claims are counted in one pass over the payments' numbers (each once): a
        // claim counts under each kind of admission it joins, as the branches read it. Every
        // key looked up is unique, so the outer joins add no rows.
        db::Params selectParams;
        db::Params joinParams;
        QStringList terms;
        QString joins;
        for (Branch b : branches) {
            if (b == Branch::DirectFiler) {
                terms << QStringLiteral("count(CASE WHEN 1 = 1%1 THEN 1 END)")
                             .arg(conditions(b, f, QStringLiteral("c.IDNum"), selectParams));
                continue;
            }
            const QString k = b == Branch::InPatient ? QStringLiteral("i") : QStringLiteral("o");
            const QString admissions =
                b == Branch::InPatient ? QStringLiteral("tbPatient") : QStringLiteral("tbOutPatient");
            const QString index = b == Branch::InPatient ? QStringLiteral("ixPatientIDNumHospNum")
                                                         : QStringLiteral("ixOutPatientIDNumHospNum");
            joins +=
                QStringLiteral(
                    " LEFT JOIN Patient_Data.%1 p%2 INDEXED BY %3 ON p%2.IDNum = c.IDNum LEFT JOIN "
                    "Patient_Data.tbMaster m%2 ON m%2.HospNum = p%2.HospNum%4")
                    .arg(admissions, k, index,
                         conditions(b, f, QStringLiteral("c.IDNum"), joinParams, QStringLiteral("m") + k));
            terms << QStringLiteral("count(m%1.HospNum)").arg(k);
        }
        selectParams.insert(selectParams.end(), joinParams.begin(), joinParams.end());
        count = {QStringLiteral("SELECT ") + terms.join(QStringLiteral(" + ")) + QLatin1Char(' ') +
                     paidClaims + joins,
                 std::move(selectParams), where};
    }
    return {{parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY PatientName, IdNum"),
             std::move(params), where},
            std::move(count)};
}

db::Recordset Medic_PatientPostedIPList(db::Connection& c, const db::Params& args) {
    return run(c, postedList(args, false).rows);
}
db::Recordset Medic_PatientPostedListIPByID(db::Connection& c, const db::Params& args) {
    return run(c, postedList(args, true).rows);
}

// The columns of the attention lists: admission number, patient name, member number, confinement
// ("mm/dd/yyyy-mm/dd/yyyy"), the insurer's computed share ("#,##0.00") and a count of days, over
// the claim header aliased c; the patient and the stay by the shared rule of every claim reader.
QString attentionListColumns(const QString& days) {
    return QStringLiteral(
               "SELECT c.IDNum, %2 AS PatientName, ifnull(c.MemberNumber, '') AS MemberNumber, "
               "ifnull(strftime('%m/%d/%Y', %3), '') || '-' || ifnull(strftime('%m/%d/%Y', "
               "%4), '') "
               "AS ConfinementDate, printf('%.2f', ifnull((SELECT ifnull(a.MedRoomBoard, 0) + "
               "ifnull(a.MedDrug, 0) + "
               "ifnull(a.MedOthers, 0) + ifnull(a.MedOR, 0) FROM Medicare.tbMedActual a WHERE a.IDNum = "
               "c.IDNum), "
               "0)) AS Claims, %1 AS Days ")
        .arg(days, shared::claimPatientNameSql(QStringLiteral("c")),
             shared::claimAdmissionSql(QStringLiteral("c")), shared::claimDischargeSql(QStringLiteral("c")));
}

// Claims the insurer returned to the hospital that have not been filed again, with the days since
// their return.
db::Recordset Medic_CheckRTHClaims(db::Connection& c, const db::Params&) {
    return c.query(attentionListColumns(QStringLiteral("CAST(julianday(date(getdate())) - "
                                                       "julianday(date(c.RTHDate)) AS INTEGER)")) +
                       QStringLiteral("FROM Medicare.tbMedPatient c WHERE ifnull(c.isTagRTH, 0) = 1 AND "
                                      "c.RefiledDate IS NULL ORDER BY c.RTHDate, c.IDNum"),
                   {}, QStringLiteral("Medic_CheckRTHClaims"));
}

// Claims not yet transmitted whose 60 days for filing after discharge end within 15 days, with
// the days left. The argument narrows them to one member type (its number); empty for every type.
// The discharges are compared as stored, not through date(), so that the fortnight of discharges
// is read through the date's index instead of every admission and visit, and their claims are
// looked up by number after them.
db::Recordset Medic_CheckNearlyElapsedClaims(db::Connection& c, const db::Params& args) {
    const QString type = textArg(args, 0).trimmed();
    const QDate today = c.now().date();
    db::Params params{today.toString(Qt::ISODate), today.addDays(-60).toString(Qt::ISODate),
                      today.addDays(-45).toString(Qt::ISODate)};
    QString typeFilter;
    if (!type.isEmpty()) {
        typeFilter = QStringLiteral(
            " AND CAST(CASE WHEN ifnull(c.MemberType, '') = '' THEN '1' ELSE c.MemberType END "
            "AS INTEGER) = ?");
        params.emplace_back(type.toInt());
    }
    return c.query(
        attentionListColumns(
            QStringLiteral("60 - CAST(julianday(?1) - julianday(date(d.DcrDate)) AS INTEGER)")) +
            QStringLiteral(
                "FROM (SELECT IDNum, DcrDate FROM Patient_Data.tbPatient WHERE DcrDate >= ?2 AND "
                "DcrDate < date(?3, '+1 day') UNION ALL SELECT IDNum, DcrDate FROM "
                "Patient_Data.tbOutPatient WHERE DcrDate >= ?2 AND DcrDate < date(?3, '+1 day')) d "
                "CROSS JOIN Medicare.tbMedPatient c ON c.IDNum = d.IDNum "
                "WHERE c.TransDate IS NULL%1 ORDER BY date(d.DcrDate), c.IDNum")
                .arg(typeFilter),
        params, QStringLiteral("Medic_CheckNearlyElapsedClaims"));
}

// Removes a direct filer's claim (a number ending in "D") with everything kept under it, in one
// transaction. Any other number is left alone.
db::Recordset Medic_DeleteDirectFiling(db::Connection& c, const db::Params& args) {
    const QString idNum = textArg(args, 0).trimmed();
    if (!idNum.endsWith(QLatin1Char('D'), Qt::CaseInsensitive)) return {};
    db::Transaction t(c);
    for (const char* table :
         {"tbMedDoctors", "tbMedDiagnosis", "tbMedActual", "tbMedClaim", "tbMedSOA", "tbMedRelationship",
          "tbMedForm1", "tbMedLateSubmission", "tbMedMaternity", "tbMedPatient"})
        c.execute(QStringLiteral("DELETE FROM Medicare.%1 WHERE IDNum = ?").arg(QLatin1String(table)),
                  {idNum}, QStringLiteral("Medic_DeleteDirectFiling"));
    t.commit();
    return {};
}

}  // namespace

db::ListQuery computedListQuery(db::Connection& c, const db::Params& args, bool byId) {
    return computedList(c, args, byId);
}

db::ListQuery postedListQuery(const db::Params& args, bool byId) { return postedList(args, byId); }

void registerProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.Medic_PatientComputedInOutList"), Medic_PatientComputedInOutList);
    registry.add(QStringLiteral("Medicare.Medic_PatientComputedListInOutByID"),
                 Medic_PatientComputedListInOutByID);
    registry.add(QStringLiteral("Medicare.Medic_PatientPostedIPList"), Medic_PatientPostedIPList);
    registry.add(QStringLiteral("Medicare.Medic_PatientPostedListIPByID"), Medic_PatientPostedListIPByID);
    registry.add(QStringLiteral("Medicare.Medic_CheckRTHClaims"), Medic_CheckRTHClaims);
    registry.add(QStringLiteral("Medicare.Medic_CheckNearlyElapsedClaims"), Medic_CheckNearlyElapsedClaims);
    registry.add(QStringLiteral("Medicare.Medic_DeleteDirectFiling"), Medic_DeleteDirectFiling);
}

}  // namespace shell
