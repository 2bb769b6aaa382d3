// The demo's reports and logbooks: a description for every report the report window's entries
// name, the operating-room sections, a company and a patient whose names carry an apostrophe,
// last month's saved mandatory report, and newborns.

#include <QDate>
#include <cmath>

#include "DemoHospital.h"
#include "DemoRandom.h"
#include "DemoText.h"
#include "platform/db/Connection.h"

namespace demo {

namespace {

// One row of the table below. Both texts are string literals, so a row owns nothing. They are read
// as Latin-1 when stored, so a character outside ASCII in a UTF-8 source would be stored garbled.
struct DemoReportDescription {
    int id;
    const char* name;
    const char* description;
};

// One a report the report window opens with a description key; the keys that already have a row
// keep theirs. Key 0 has none.
const DemoReportDescription kDemoReportDescriptions[] = {
    {24, "Deductions Summary In-Patient", "Insurer deductions of in-patient claims, summed per day"},
    {25, "Deductions Summary Out-Patient", "Insurer deductions of out-patient claims, summed per day"},
    {27, "Summary of Payment", "Insurer payments of the period by category"},
    {39, "Underpaid Claims (Updated)", "Claims still underpaid with every payment posted to date"},
    {40, "Overpaid Claims (Updated)", "Claims overpaid with every payment posted to date"},
    {41, "Fully Paid Claims (Updated)", "Claims fully paid with every payment posted to date"},
    {42, "Unpaid Claims (Updated)", "Claims without any payment posted to date"},
    {73, "Aging by Member Type", "Receivables of one member type by year of discharge"},
    {75, "Aging of All Patients", "Receivables of all patients by year of discharge"},
    {84, "Denied Claims", "Claims the insurer denied, by member type"},
    {93, "Details of Monthly Transmittal", "Every claim transmitted in the month"},
    {94, "Summary of Monthly Transmittal", "Claims transmitted in the month, by month of discharge"},
    {97, "DOH Report", "Patients served for the Department of Health"},
    {98, "PHIC Licensing Report", "What the insurer asks for the renewal of the hospital's accreditation"},
    {100, "Doctors Patient With DodaRuzude", "One doctor's patients with insurer claims"},
    {103, "Admission Logbook", "Admissions of the insurer's members, numbered from the starting number"},
    {127, "Discharges of the Day", "Patients discharged on one day"},
    {139, "Payment Summary Report", "Insurer payments summed per official receipt"},
    {141, "Daily Medicare Summary In-Patient", "The day's in-patient claims and deductions"},
    {142, "Daily Medicare Summary Out-Patient", "The day's out-patient claims and deductions"},
    {149, "Total Medicare Receivable", "Everything the insurer still owes, by member type"},
    {150, "General Ledger", "Claims, payments and balances of the period"},
    {152, "Untransmitted Claims", "Claims not yet transmitted - sorted by the last day they may be filed"},
    {155, "Classification of Medicare Claims", "Claims of the period by case type"},
    {157, "Monthly Summary Report", "Claims, deductions and payments of the month"},
    {164, "Payment Collection Received", "Payments received in the period by member type"},
    {171, "Unclaimed Refunds", "Refunds the insurer's members have not claimed"},
    {174, "Withholding Tax", "Tax the insurer withheld from its payments"},
    {175, "Difference On Package", "What the package paid against what was claimed"},
    {176, "Package Payment", "Payments of package claims"},
    {177, "Over Payment (Package)", "Package claims paid above what was claimed"},
    {178, "Doctors' Package Fees", "Professional fees collected from package claims"},
};

}  // namespace

// Works over claims, computed shares and admissions already in the database. The refund case must
// come before the payment statuses, which leave its claim out by its receipt number. The operating
// rooms, the payments and the saved report go in by plain inserts, so a second run over the same
// database would add them again or fail on a key.
void writeDemoReports(db::Connection& conn, const DemoOptions& options) {
    // One generator serves the payment days first and the report's counts after them. A draw added
    // or left out in the first part therefore changes every number after it for the same seed.
    Rng rng(options.seed + 31337u);
    const QString where = QStringLiteral("demo reports");
    for (const DemoReportDescription& d : kDemoReportDescriptions)
        conn.execute(QStringLiteral(
                         "INSERT OR IGNORE INTO Medicare.tbReportsDescription (ReportID, Name, Description) "
                         "VALUES (?, ?, ?)"),
                     {QString::number(d.id), QString::fromLatin1(d.name), QString::fromLatin1(d.description)},
                     where);

    // The operating rooms, one of them with a one-character code.
    conn.execute(
        QStringLiteral("INSERT INTO Build_File.tbCoSection (SectionID, SectionName, RevenueID) VALUES "
                       "('1', 'MAJOR OPERATING ROOM', 'OR'), ('12', 'MINOR OPERATING ROOM', 'OR'), "
                       "('DR', 'DELIVERY ROOM', 'OR'), ('LB1', 'HEMATOLOGY', 'LB')"),
        {}, where);

    // A company and a patient whose names carry an apostrophe: the patient's last claim was paid
    // above what was claimed, so the hospital holds a refund for him.
    conn.execute(QStringLiteral("INSERT OR IGNORE INTO Build_File.tbcoCompany (AccountNum, Company) "
                                "VALUES ('C-ONEIL', 'O''NEIL TRADING')"),
                 {}, where);
    // The join with tbPatient keeps out-patient visits out, and the join with tbMedActual keeps
    // out claims without computed shares, from which the refund's amount is worked out.
    const db::Recordset paid = conn.query(
        QStringLiteral("SELECT m.IDNum, m.HospNum FROM Medicare.tbMedPatient m JOIN Medicare.tbMedActual a "
                       "ON a.IDNum = m.IDNum JOIN Patient_Data.tbPatient p ON p.IDNum = m.IDNum "
                       "WHERE p.DcrDate IS NOT NULL ORDER BY p.DcrDate DESC LIMIT 1"),
        {}, where);
    // Without such a claim the whole refund case is left out and the company stays without this
    // patient. The steps after it do not depend on it.
    if (!paid.isEmpty()) {
        const QString idNum = paid.at(0, 0).toText();
        // The hospital number stands for the patient and the IDNum for one admission. The name is
        // changed by the first, so the master record and all his claims agree, while the company
        // and the payment go by the second.
        const QString hospNum = paid.at(0, 1).toText();
        conn.execute(
            QStringLiteral("UPDATE Patient_Data.tbMaster SET LastName = 'O''BRIEN' WHERE HospNum = ?"),
            {hospNum}, where);
        // Renamed as the entry's save writes a name: whole, the first and middle names as on file.
        conn.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET LastName = 'O''BRIEN', FirstName = "
                                    "coalesce(FirstName, (SELECT M.FirstName FROM Patient_Data.tbMaster M "
                                    "WHERE M.HospNum = ?1)), MiddleName = coalesce(MiddleName, (SELECT "
                                    "M.MiddleName FROM Patient_Data.tbMaster M WHERE M.HospNum = ?1)) "
                                    "WHERE HospNum = ?1"),
                     {hospNum}, where);
        conn.execute(
            QStringLiteral("UPDATE Patient_Data.tbPatient SET AccountNum = 'C-ONEIL' WHERE IDNum = ?"),
            {idNum}, where);
        // The payment is the sum of the four stored shares plus 1500: shares of 1000, 2500.50, 800
        // and none give 5800.50. Each share goes through ifnull, since a single null would make
        // the whole sum null. Payments already on the claim stay beside this one.
        conn.execute(
            QStringLiteral(
                "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, DatePaid, Tax) "
                "SELECT IDNum, 'OR-REFUND1', 1, round(ifnull(MedRoomBoard, 0) + ifnull(MedDrug, 0) + "
                "ifnull(MedOthers, 0) + ifnull(MedOR, 0) + 1500, 2), ?, 0 FROM Medicare.tbMedActual "
                "WHERE IDNum = ?"),
            {isoDay(options.today), idNum}, where);
    }

    // Every payment status in every member type: of each type's in-patient claims discharged in
    // the last year, one unpaid, one underpaid, one fully paid and one overpaid.
    const QString since = options.today.addYears(-1).toString(Qt::ISODate);
    // The position here is the position of the claim in the query's result, so the query's limit
    // of 4 must not grow past this list.
    const char* const statuses[] = {"N", "U", "F", "O"};
    for (int type = 1; type <= 5; ++type) {
        // A claim without a member type counts as type 1. One without a discharge date fails the
        // date comparison and is left out. The refund claim is excluded because the loop below
        // deletes the payments of each claim it takes.
        const db::Recordset claims = conn.query(
            QStringLiteral(
                "SELECT m.IDNum, round(ifnull(a.MedRoomBoard, 0) + ifnull(a.MedDrug, 0) + "
                "ifnull(a.MedOthers, 0) "
                "+ ifnull(a.MedOR, 0), 2) FROM Medicare.tbMedPatient m JOIN Medicare.tbMedActual a "
                "ON a.IDNum = m.IDNum JOIN Patient_Data.tbPatient p ON p.IDNum = m.IDNum "
                "WHERE ifnull(m.MemberType, '1') = ? AND p.DcrDate >= ? AND m.IDNum NOT IN "
                "(SELECT IDNum FROM Medicare.tbMedPayment WHERE ORNumber = 'OR-REFUND1') ORDER BY m.IDNum "
                "LIMIT 4"),
            {QString::number(type), since}, where);
        // A type with fewer than four claims gets only the first statuses: two claims give one
        // unpaid and one underpaid.
        for (int i = 0; i < claims.recordCount(); ++i) {
            const QString idNum = claims.at(i, 0).toText();
            const double claimed = claims.at(i, 1).toDouble();
            // Done before the status is looked at, so that the unpaid claim loses its payments too
            // and the others rest on the single payment inserted below.
            conn.execute(QStringLiteral("DELETE FROM Medicare.tbMedPayment WHERE IDNum = ?"), {idNum}, where);
            const QString status = QLatin1String(statuses[i]);
            // A claim with nothing claimed also stays without a payment and uses up its status;
            // the next claim does not take it over.
            if (status == QLatin1String("N") || claimed <= 0) continue;
            // Underpaid is 60 percent rounded to the centavo. For 1234.56 claimed, times 60 is
            // 74073.6, rounded 74074, which gives 740.74; fully paid is 1234.56 and overpaid
            // 1484.56.
            const double amount = status == QLatin1String("U")   ? std::round(claimed * 60.0) / 100.0
                                  : status == QLatin1String("F") ? claimed
                                                                 : claimed + 250.0;
            // The receipt number joins the status and the claim, so an underpaid claim 1001 gets
            // OR-U1001 and no two claims share a receipt.
            conn.execute(
                QStringLiteral("INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, "
                               "DatePaid, Tax) VALUES (?, ?, 1, ?, ?, 0)"),
                {idNum, QStringLiteral("OR-%1%2").arg(status).arg(idNum), amount,
                 isoDay(options.today.addDays(-rng.between(1, 20)))},
                where);
        }
    }

    // Newborns: a few of last month's admissions are babies born on their admission day.
    const QDate lastMonth = options.today.addMonths(-1);
    // Going back a month from the 31st lands on the last day of a shorter month, never in the
    // current one. The text matches the first seven characters of the stored admission date.
    const QString month = lastMonth.toString(QStringLiteral("yyyy-MM"));
    const db::Recordset babies = conn.query(
        QStringLiteral(
            "SELECT IDNum, HospNum, AdmDate FROM Patient_Data.tbPatient WHERE substr(AdmDate, 1, 7) = ? "
            "ORDER BY IDNum LIMIT 4"),
        {month}, where);
    for (int i = 0; i < babies.recordCount(); ++i) makeDemoNewborn(conn, babies.at(i, 0).toText());

    // Last month's mandatory report as the clerk saved it.
    const QString start = QDate(lastMonth.year(), lastMonth.month(), 1).toString(Qt::ISODate);
    // The month's own length is used, so February ends on the 28th or 29th.
    const QString end =
        QDate(lastMonth.year(), lastMonth.month(), lastMonth.daysInMonth()).toString(Qt::ISODate);
    const QString insert = QStringLiteral(
        "INSERT INTO Medicare.tbMedStatisticsReport (StartDate, EndDate, TransType, "
        "Description, NHIP, NONNHIP, RowNumber) VALUES (?, ?, ?, ?, ?, ?, ?)");
    // Runs parallel to the row counts below; the loop's bound of 7 is the length of both.
    const char* const letters[] = {"A", "B", "H", "I", "E", "F", "G"};
    // The counts for E and G may not exceed the five texts listed for each, which are picked by
    // row number less one.
    const int rows[] = {10, 10, 2, 2, 5, 5, 5};
    const char* const indications[] = {"PATIENT`S REQUEST", "CEPHALOPELVIC DISPROPORTION",
                                       "PREVIOUS CESAREAN SECTION", "FETAL DISTRESS", "BREECH PRESENTATION"};
    const char* const referrals[] = {"NO AVAILABLE SPECIALIST", "NO ICU BED", "PATIENT`S REQUEST",
                                     "FOR DIALYSIS", "FOR CT SCAN"};
    // Row numbers start again at 1 in each section, so a row is told apart by its section letter
    // together with its number.
    for (int s = 0; s < 7; ++s)
        for (int r = 1; r <= rows[s]; ++r) {
            QString description;
            // Wrapped for comparison by text; two bare char pointers would be compared by address.
            if (QLatin1String(letters[s]) == QLatin1String("E"))
                description = QLatin1String(indications[r - 1]);
            if (QLatin1String(letters[s]) == QLatin1String("G"))
                description = QLatin1String(referrals[r - 1]);
            if (QLatin1String(letters[s]) == QLatin1String("H"))
                description =
                    r == 1 ? QStringLiteral("BILATERAL TUBAL LIGATION") : QStringLiteral("VASECTOMY");
            if (QLatin1String(letters[s]) == QLatin1String("I"))
                description = r == 1 ? QStringLiteral("TOTAL NUMBER OF DELIVERIES")
                                     : QStringLiteral("TOTAL NUMBER OF CEASARIAN CASES");
            // Sections A, B and F have no description, so their 25 rows are saved with zeros and
            // draw nothing. The 14 rows of the other sections draw two numbers each.
            const bool counted = !description.isEmpty();
            // Values in a braced list are evaluated from left to right, so the NHIP count is drawn
            // before the NONNHIP one and a seed keeps giving the same pair.
            conn.execute(insert,
                         {start, end, QString::fromLatin1(letters[s]), description,
                          counted ? rng.between(0, 30) : 0, counted ? rng.between(0, 12) : 0, r},
                         where);
        }
}

}  // namespace demo
