#include "procedures.h"

#include <QDate>

#include "platform/db/ClaimPeople.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/ClaimTables.h"
#include "platform/db/Connection.h"
#include "platform/db/NameSearch.h"
#include "shared/ClaimDates.h"
#include "shared/ClaimLookups.h"
#include "shared/procedures.h"

namespace shell {

namespace {

int intArg(const db::Params& args, std::size_t i) { return db::argument(args, i).toText().trimmed().toInt(); }

QString prefixEnd(const QString& prefix) { return prefix + QString::fromUcs4(U"\U0010FFFF"); }

// Dates are stored as ISO text; cutting the text is several times faster than strftime, which
// matters on lists of tens of thousands of rows.
QString date(const QString& column) {
    return QStringLiteral(
               "CASE WHEN length(%1) >= 10 THEN substr(%1, 6, 2) || '/' || substr(%1, 9, 2) || '/' || "
               "substr(%1, 1, 4) ELSE '' END")
        .arg(column);
}

// One branch of a claims list: in-patients (tbPatient), out-patients (tbOutPatient) or direct
// filers (the claim header holds their patient).
enum class Branch { InPatient, OutPatient, DirectFiler };

QString admissionsOf(Branch b) {
    return b == Branch::InPatient ? QStringLiteral("Patient_Data.tbPatient")
                                  : QStringLiteral("Patient_Data.tbOutPatient");
}

// A list names a claim's patient by the rule of every claim reader: its header's name when the
// header names him, else the patient file's. The two kinds of row are read apart, each in the
// order of the index of its name (the rule's own form of a name), and merged by the statement's
// ORDER BY, so the first screen is read without sorting the rest.
enum class NameFrom { Header, PatientFile };

QString headerNames(NameFrom from, const QString& header) {
    const QString names = db::claimHeaderNamesPatientSql(header);
    return from == NameFrom::Header ? QStringLiteral(" AND ") + names : QStringLiteral(" AND NOT ") + names;
}

struct Filter {
    QString search;  // trimmed
    bool byId = false;
    int sex = 0;
};

// The search by number or by the name shown (`name`), and the patient file's sex (`person`). A
// name is found whatever the case it is stored in ("McARTHUR" by "MCARTHUR", "Muñoz" by "MUÑOZ"):
// it is compared without regard to case (db::nameSearch), through the index of the name in that
// form; the rows it finds are few and are sorted into the list's order.
QString conditions(const Filter& f, const QString& idColumn, const QString& name, const QString& person,
                   db::Params& params) {
    QString where;
    if (!f.search.isEmpty()) {
        const db::NameSearch by =
            f.byId ? db::NameSearch{idColumn, f.search, prefixEnd(f.search)} : db::nameSearch(name, f.search);
        where += QStringLiteral(" AND %1 >= ? AND %1 < ?").arg(by.compared);
        params.emplace_back(by.from);
        params.emplace_back(by.before);
    }
    if (f.sex == 2 || f.sex == 3) {
        where += QStringLiteral(" AND %1.Sex = ?").arg(person);
        params.emplace_back(f.sex == 2 ? QStringLiteral("M") : QStringLiteral("F"));
    }
    return where;
}

// The exact number of rows of the arms: the sum of each arm's count.
db::Statement countOf(const QStringList& counts, const db::Params& params, const QString& where) {
    QStringList terms;
    for (const QString& count : counts) terms << QLatin1Char('(') + count + QLatin1Char(')');
    return {QStringLiteral("SELECT ") + terms.join(QStringLiteral(" + ")), params, where};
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
    // The claims computed today are few: found from the date's index, then sorted; so are the
    // claims found by a search, by number or by name.
    const bool listOrder = f.search.isEmpty() && !today;
    // The computations that no header names (not yet entered, or a header that names nobody) are
    // kept apart as they are saved (Medicare.tbMedActualUnnamed): their part of the list is read
    // only when there are any, so that no empty part of the list is walked to its end before the
    // first screen shows.
    const bool unnamed = c.query(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Medicare.tbMedActualUnnamed)"),
                                 {}, QStringLiteral("Medic_PatientComputedInOutList"))
                             .at(0, 0)
                             .toBool();
    db::Params params;
    db::Params countParams;
    QStringList parts;
    QStringList counts;
    for (Branch b : branchesOf(patientType, false)) {
        for (NameFrom from : {NameFrom::Header, NameFrom::PatientFile}) {
            const bool header = from == NameFrom::Header;
            if (!header && !unnamed) continue;
            const QString name =
                db::claimNameOfColumnsSql(header ? QStringLiteral("c") : QStringLiteral("m"));
            QString where = headerNames(from, QStringLiteral("c")) +
                            conditions(f, QStringLiteral("a.IDNum"), name, QStringLiteral("m"), params);
            if (today) {
                where += QStringLiteral(" AND a.ComputedDate >= ? AND a.ComputedDate < ?");
                const QDate day = c.now().date();
                params.emplace_back(day.toString(Qt::ISODate));
                params.emplace_back(day.addDays(1).toString(Qt::ISODate));
            }
            // Read in list order, the rows come from the index of their name: the named headers,
            // then their computations, admissions and patients; or the patients, then their
            // admissions and computations, with the headers that name nobody (or none). CROSS JOIN
            // keeps SQLite to this order. A search and the claims computed today start from the
            // claims, or from the index of the name searched.
            const QString claimsFirst =
                QStringLiteral(
                    "FROM Medicare.tbMedActual a JOIN %1 p ON p.IDNum = a.IDNum JOIN Patient_Data.tbMaster m "
                    "ON "
                    "m.HospNum = p.HospNum %2 Medicare.tbMedPatient c ON c.IDNum = a.IDNum")
                    .arg(admissionsOf(b), header ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN"));
            const QString source =
                !listOrder ? claimsFirst
                : header
                    ? QStringLiteral(
                          "FROM Medicare.tbMedPatient c CROSS JOIN Medicare.tbMedActual a ON a.IDNum = "
                          "c.IDNum CROSS JOIN %1 p ON p.IDNum = a.IDNum CROSS JOIN Patient_Data.tbMaster m "
                          "ON m.HospNum = p.HospNum")
                          .arg(admissionsOf(b))
                    : QStringLiteral(
                          "FROM Patient_Data.tbMaster m CROSS JOIN %1 p ON p.HospNum = m.HospNum CROSS "
                          "JOIN Medicare.tbMedActual a ON a.IDNum = p.IDNum LEFT JOIN Medicare.tbMedPatient "
                          "c ON c.IDNum = a.IDNum")
                          .arg(admissionsOf(b));
            parts
                << QStringLiteral(
                       "SELECT %1 AS PatientName, a.IDNum AS IdNum, ifnull(p.AccountNum, '') AS AccountNum, "
                       "%2 AS DateComputed, ifnull(trim(u.FirstName || ' ' || u.LastName), ifnull(a.UserID, "
                       "'')) AS ComputedBy, p.HospNum AS HospNum, CASE WHEN EXISTS (SELECT 1 FROM "
                       "Medicare.tbMedCM k WHERE k.IdNum = a.IDNum) THEN 'True' ELSE 'False' END AS "
                       "CreditMemo %3 LEFT JOIN Password.tbPasswordMaster u ON u.EmployeeID = a.UserID "
                       "WHERE 1 = 1%4")
                       .arg(name, date(QStringLiteral("a.ComputedDate")), source, where);
        }
        // Each computation of the branch is on the list once, named by its header or by the
        // patient file: the branch is counted without looking at the headers. The user's name
        // is looked up by key, so it never adds or removes a row.
        counts << QStringLiteral(
                      "SELECT count(*) FROM Medicare.tbMedActual a JOIN %1 p ON p.IDNum = a.IDNum JOIN "
                      "Patient_Data.tbMaster m ON m.HospNum = p.HospNum WHERE 1 = 1%2")
                      .arg(admissionsOf(b), conditions({QString(), false, f.sex}, QString(), QString(),
                                                       QStringLiteral("m"), countParams));
    }
    const QString where = byId ? QStringLiteral("Medic_PatientComputedListInOutByID")
                               : QStringLiteral("Medic_PatientComputedInOutList");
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
db::ListQuery postedList(db::Connection& c, const db::Params& args, bool byId) {
    Filter f{textArg(args, 0).trimmed(), byId, 0};
    const bool oneType = intArg(args, 1) == 2;
    const int memberType = intArg(args, 2);
    const int patientType = intArg(args, 3);
    const bool withPayments = intArg(args, 4) == 1;
    // Claims of one member type, and out-patients' claims with payments, can be few among the
    // claims read in name order: they start from the claims (those of one type from the type's
    // index) and are sorted, as are the claims a search finds. Claims with payments are otherwise a good
    // share of the claims, and sorting them all costs many times reading a screen of them.
    const bool listOrder = f.search.isEmpty() && !oneType && !(withPayments && patientType == 2);
    const QList<Branch> branches = branchesOf(patientType, true);
    // The headers that name nobody are few (the entry save names the patient): their rows are
    // read only when the hospital has such a header, so that no empty part of the list is walked
    // to its end before the first screen shows.
    const db::Recordset namelessHeaders = c.query(
        QStringLiteral(
            "SELECT EXISTS (SELECT 1 FROM Medicare.tbMedPatient c WHERE NOT %1 AND c.IDNum NOT LIKE "
            "'%D'), EXISTS (SELECT 1 FROM Medicare.tbMedPatient c WHERE NOT %1 AND c.IDNum LIKE '%D')")
            .arg(db::claimHeaderNamesPatientSql(QStringLiteral("c"))),
        {}, QStringLiteral("Medic_PatientPostedIPList"));
    const bool nameless = namelessHeaders.at(0, 0).toBool();
    const bool namelessDirect = namelessHeaders.at(0, 1).toBool();
    const QString paid =
        QStringLiteral(" AND EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE y.IDNum = c.IDNum)");
    // The claims with payments are counted from the payments' numbers, each number once.
    const QString paidClaims = QStringLiteral(
        "FROM (SELECT DISTINCT IDNum FROM Medicare.tbMedPayment) y CROSS JOIN Medicare.tbMedPatient c ON "
        "c.IDNum = y.IDNum");
    const QString headers = QStringLiteral("FROM Medicare.tbMedPatient c");
    db::Params params;
    QStringList parts;
    QStringList counts;
    // One part of the list: its name, its FROM as read in order and as counted, its conditions.
    const auto add = [&](const QString& name, const QString& source, const QString& counted, QString where) {
        where += conditions(f, QStringLiteral("c.IDNum"), name, QStringLiteral("c"), params);
        if (oneType) {
            where += QStringLiteral(
                " AND CAST(claimMemberType(c.MemberType) "
                "AS INTEGER) = ?");
            params.emplace_back(memberType);
        }
        if (withPayments) where += paid;
        parts << QStringLiteral(
                     "SELECT %1 AS PatientName, ifnull(c.MemberNumber, '') AS MemberNumber, %2 AS Admitted, "
                     "%3 AS Discharged, c.IDNum AS IdNum, ifnull(c.TransmittalNum, '') AS Transmittal, "
                     "ifnull(c.RefiledNum, '') AS Refiled %4 WHERE 1 = 1%5")
                     .arg(name, date(db::claimAdmissionSql(QStringLiteral("c"))),
                          date(db::claimDischargeSql(QStringLiteral("c"))), source, where);
        // The paid claims named by their headers are counted from the payments' numbers.
        counts << QStringLiteral("SELECT count(*) %1 WHERE 1 = 1%2")
                      .arg(withPayments && counted == headers ? paidClaims : counted, where);
    };

    // In- and out-patients whose header names them, in one pass over the headers' names, so
    // that a kind with few claims is not walked to its first row apart from the other.
    QStringList admitted;
    for (Branch b : branches)
        if (b != Branch::DirectFiler)
            admitted
                << QStringLiteral(
                       "EXISTS (SELECT 1 FROM %1 p JOIN Patient_Data.tbMaster m ON m.HospNum = p.HospNum "
                       "WHERE p.IDNum = c.IDNum)")
                       .arg(admissionsOf(b));
    if (!admitted.isEmpty())
        add(db::claimNameOfColumnsSql(QStringLiteral("c")), headers, headers,
            headerNames(NameFrom::Header, QStringLiteral("c")) + QStringLiteral(" AND (") +
                admitted.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
    for (Branch b : branches) {
        if (!nameless) break;
        if (b == Branch::DirectFiler) continue;
        // Their patients in the order of their names, then their admissions and claims.
        const QString claimsFirst =
            QStringLiteral(
                "FROM Medicare.tbMedPatient c JOIN %1 p ON p.IDNum = c.IDNum JOIN Patient_Data.tbMaster m ON "
                "m.HospNum = p.HospNum")
                .arg(admissionsOf(b));
        add(db::claimNameOfColumnsSql(QStringLiteral("m")),
            listOrder
                ? QStringLiteral(
                      "FROM Patient_Data.tbMaster m CROSS JOIN %1 p ON p.HospNum = m.HospNum CROSS JOIN "
                      "Medicare.tbMedPatient c ON c.IDNum = p.IDNum")
                      .arg(admissionsOf(b))
                : claimsFirst,
            claimsFirst, headerNames(NameFrom::PatientFile, QStringLiteral("c")));
    }
    if (branches.contains(Branch::DirectFiler)) {
        const QString direct = QStringLiteral(" AND c.IDNum LIKE '%D'");
        add(db::claimNameOfColumnsSql(QStringLiteral("c")), headers, headers,
            direct + headerNames(NameFrom::Header, QStringLiteral("c")));
        // A direct filer whose header names nobody is named by the patient file of its hospital
        // number, as every reader names him.
        if (namelessDirect)
            add(db::claimPatientNameSql(QStringLiteral("c")), headers, headers,
                direct + headerNames(NameFrom::PatientFile, QStringLiteral("c")));
    }
    const QString where =
        byId ? QStringLiteral("Medic_PatientPostedListIPByID") : QStringLiteral("Medic_PatientPostedIPList");
    db::Params countParams = params;
    return {{parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY PatientName, IdNum"),
             std::move(params), where},
            listOrder ? countOf(counts, countParams, where) : db::Statement{}};
}

db::Recordset Medic_PatientPostedIPList(db::Connection& c, const db::Params& args) {
    return run(c, postedList(c, args, false).rows);
}
db::Recordset Medic_PatientPostedListIPByID(db::Connection& c, const db::Params& args) {
    return run(c, postedList(c, args, true).rows);
}

// The columns of the attention lists: admission number, patient name, member number, confinement
// ("mm/dd/yyyy-mm/dd/yyyy"), the claim's one amount ("0.00": a case-rate claim's package, as the
// aging report and the payment windows read it) and a count of days, over the claim header
// aliased c; the patient and the stay by the shared rule of every claim reader.
QString attentionListColumns(const QString& days) {
    return QStringLiteral(
               "SELECT c.IDNum, %2 AS PatientName, ifnull(c.MemberNumber, '') AS MemberNumber, "
               "ifnull(strftime('%m/%d/%Y', %3), '') || '-' || ifnull(strftime('%m/%d/%Y', "
               "%4), '') "
               "AS ConfinementDate, printf('%.2f', %5 / 100.0) AS Claims, %1 AS Days ")
        .arg(days, shared::claimPatientNameSql(QStringLiteral("c")),
             shared::claimAdmissionSql(QStringLiteral("c")), shared::claimDischargeSql(QStringLiteral("c")),
             db::claimAmountCentavosSql(QStringLiteral("c")));
}

// Claims the insurer returned to the hospital that have not been filed again since their latest
// return (db::claimAwaitsRefilingSql), with the days since that return.
db::Recordset Medic_CheckRTHClaims(db::Connection& c, const db::Params&) {
    return c.query(attentionListColumns(QStringLiteral("CAST(julianday(date(getdate())) - "
                                                       "julianday(date(c.RTHDate)) AS INTEGER)")) +
                       QStringLiteral("FROM Medicare.tbMedPatient c WHERE %1 ORDER BY c.RTHDate, c.IDNum")
                           .arg(db::claimAwaitsRefilingSql(QStringLiteral("c"))),
                   {}, QStringLiteral("Medic_CheckRTHClaims"));
}

// Claims not yet transmitted whose 60 days for filing after discharge end within 15 days, with
// the days left. The argument narrows them to one member type (its number); empty for every type.
// A claim's discharge is read by its one reader, as the printed list of nearly elapsed claims reads
// it, so the warning and the list name the same claims with the same days. The claims not yet
// transmitted are found through the transmittal date's index (the transmittal sets and clears it
// with the tag) before their stays are read.
db::Recordset Medic_CheckNearlyElapsedClaims(db::Connection& c, const db::Params& args) {
    const QString type = textArg(args, 0).trimmed();
    const QDate today = c.now().date();
    db::Params params{today.toString(Qt::ISODate), today.addDays(-60).toString(Qt::ISODate),
                      today.addDays(-45).toString(Qt::ISODate)};
    QString typeFilter;
    if (!type.isEmpty()) {
        typeFilter = QStringLiteral(
            " AND CAST(claimMemberType(c.MemberType) "
            "AS INTEGER) = ?");
        params.emplace_back(type.toInt());
    }
    return c.query(
        attentionListColumns(
            QStringLiteral("60 - CAST(julianday(?1) - julianday(date(d.DcrDate)) AS INTEGER)")) +
            QStringLiteral(
                "FROM (SELECT U.IDNum AS IDNum, %2 AS DcrDate FROM Medicare.tbMedPatient U WHERE U.TransDate IS "
                "NULL AND ifnull(U.TagTransmittal, 0) = 0) d "
                "CROSS JOIN Medicare.tbMedPatient c ON c.IDNum = d.IDNum "
                "WHERE date(d.DcrDate) >= ?2 AND date(d.DcrDate) <= ?3%1 ORDER BY date(d.DcrDate), c.IDNum")
                .arg(typeFilter, db::claimDischargeSql(QStringLiteral("U"))),
        params, QStringLiteral("Medic_CheckNearlyElapsedClaims"));
}

// Removes a direct filer's claim (a number ending in "D") with everything kept under it, in one
// transaction (arguments: the number and, optionally, who deletes it). Any other number is left
// alone. What its payments and its doctors' fee payments drew on the insurer's receipts stays
// drawn, as a purge keeps it (shared::keepReceiptUse): its payment rows go with the claim and
// stay as the receipts' record, so no receipt gets back money already paid out.
db::Recordset Medic_DeleteDirectFiling(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_DeleteDirectFiling");
    const QString idNum = textArg(args, 0).trimmed();
    if (!idNum.endsWith(QLatin1Char('D'), Qt::CaseInsensitive)) return {};
    db::Transaction t(c);
    const QString user = textArg(args, 1).trimmed();
    shared::keepReceiptUse(c, idNum, user, where);
    // Only a filer on file leaves the trace of its removal, which a window still open on it reads.
    if (db::claimOnFile(c, idNum)) {
        db::deleteClaimRows(c, idNum, where);
        db::logClaimRemoved(c, user, idNum, db::ClaimRemoval::Deleted, where);
    }
    t.commit();
    return {};
}

}  // namespace

db::ListQuery computedListQuery(db::Connection& c, const db::Params& args, bool byId) {
    return computedList(c, args, byId);
}

db::ListQuery postedListQuery(db::Connection& c, const db::Params& args, bool byId) {
    return postedList(c, args, byId);
}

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
