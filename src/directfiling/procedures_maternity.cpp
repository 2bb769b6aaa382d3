// The stored procedures of the maternity care package record: one row of 31 texts per claim.

#include "directfiling/maternity_record.h"
#include "directfiling/procedures.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "shared/ClaimLookups.h"

namespace directfiling {

namespace {

// Selects the columns by the names in maternityColumns(), the same list the save uses, so values
// come back in the order they were stored in. A claim without a record gives no rows, which
// MedicRep_Maternity relies on.
db::Recordset Medic_GetMaternityInfo(db::Connection& c, const db::Params& args) {
    return c.query(QStringLiteral("SELECT %1 FROM Medicare.tbMedMaternity WHERE IDNum = ?")
                       .arg(maternityColumns().join(QStringLiteral(", "))),
                   {db::textArg(args, 0).trimmed()}, QStringLiteral("Medic_GetMaternityInfo"));
}

// Keeps the claim's record: the claim number, then the 31 values in column order.
db::Recordset Medic_SaveMaternity(db::Connection& c, const db::Params& args) {
    const QStringList& columns = maternityColumns();
    // The claim number goes in first because IDNum is the first column of the insert below.
    db::Params values{db::textArg(args, 0).trimmed()};
    QStringList updates;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // Argument 0 is the claim number, so column i takes argument i + 1. The values are stored
        // untrimmed, unlike the claim number.
        values.push_back(db::textArg(args, static_cast<std::size_t>(i) + 1));
        // Both %1 markers are replaced by the one column name, so a column X gives "X =
        // excluded.X", which takes the value the insert tried to store.
        updates << QStringLiteral("%1 = excluded.%1").arg(columns.at(i));
    }
    // The first ? is the claim number and ", ?" is repeated once per column, so two columns would
    // give VALUES (?, ?, ?). Columns, placeholders, values and updates all grow from
    // maternityColumns(), which keeps their counts equal when a column is added there. A second
    // save of the same claim overwrites all its columns, empty values included.
    c.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedMaternity (IDNum, %1) VALUES (?%2) ON CONFLICT (IDNum) DO "
                       "UPDATE SET %3")
            .arg(columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(columns.size()),
                 updates.join(QStringLiteral(", "))),
        values, QStringLiteral("Medic_SaveMaternity"));
    return {};
}

// The claim's checklist for its printout, unpacked as the window shows it: one row per item with
// its section, caption and value, and the patient heading each row. No row without a record.
db::Recordset MedicRep_Maternity(db::Connection& c, const db::Params& args) {
    const QString idNum = db::textArg(args, 0).trimmed();
    // Calls the registered procedure's own function, so the printout reads exactly what
    // Medic_GetMaternityInfo returns.
    const db::Recordset stored = Medic_GetMaternityInfo(c, {idNum});
    db::Recordset out;
    out.setColumns({QStringLiteral("IDNum"), QStringLiteral("PatientName"), QStringLiteral("SectionNo"),
                    QStringLiteral("Section"), QStringLiteral("Item"), QStringLiteral("Value")});
    // The columns are set before this return, so a claim without a record still yields a recordset
    // with its headings and no rows.
    if (stored.isEmpty()) return out;
    QStringList values;
    // The values are passed on without their names, so their position, set by maternityColumns(),
    // is all that tells them apart.
    for (int i = 0; i < stored.columnCount(); ++i) values << stored.at(0, i).toText();
    MaternityChecklist m;
    unpackMaternity(values, &m);
    // The one-row subquery X holds the claim number itself, so the left join gives a row even when
    // tbMedPatient has no header for the claim.
    const db::Recordset name = c.query(
        // The record may come before the claim header: the stay's patient then names it.
        QStringLiteral("SELECT %1 FROM (SELECT ?1 AS IDNum) X LEFT JOIN Medicare.tbMedPatient H ON H.IDNum = "
                       "X.IDNum")
            .arg(shared::claimPatientNameSql(
                QStringLiteral("H"),
                QStringLiteral("coalesce((SELECT HospNum FROM Patient_Data.tbPatient WHERE IDNum = X.IDNum), "
                               "(SELECT HospNum FROM Patient_Data.tbOutPatient WHERE IDNum = X.IDNum), "
                               "H.HospNum)"))),
        {idNum}, QStringLiteral("MedicRep_Maternity"));
    const QString patient = name.isEmpty() ? QString() : name.at(0, 0).toText();
    int section = 0;
    QString sectionName;
    // Rows take the section number and title current at the time of the call, since both are
    // captured by reference; begin() must therefore run before the first item of a section.
    auto add = [&](const QString& item, const QString& value) {
        out.addRow({idNum, patient, section, sectionName, item, value});
    };
    // Numbers the sections 1 to 4 in the order they are begun, so a section put in between
    // renumbers those after it.
    auto begin = [&](const QString& title) {
        ++section;
        sectionName = title;
    };
    // A date that was not filled in is invalid and prints as empty text.
    auto date = [](const QDate& d) {
        return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    };
    // The AP in the format switches to the 12-hour clock: 14:05 prints as 02:05 PM.
    auto stamp = [](const QDateTime& d) {
        return d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy hh:mm AP")) : QString();
    };
    auto yes = [](bool b) { return b ? QStringLiteral("YES") : QStringLiteral("NO"); };
    begin(QStringLiteral("PRENATAL CONSULTATION"));
    add(QStringLiteral("1. Initial Prenatal Consultation"), date(m.prenatalDate));
    add(QStringLiteral("2.a. Vital signs are normal"), yes(m.vitalSigns));
    add(QStringLiteral("2.b. Present pregnancy is low-risk"), yes(m.ascertain));
    add(QStringLiteral("2.c. LMP"), date(m.lmpDate));
    add(QStringLiteral("2.c. Age of menarche"), m.menarcheAge);
    const auto& h = m.obstetricHist;
    // The first two parts are G and P and the other four go in the brackets: 2, 1, 1, 0, 0, 1
    // prints as "G2 P1 (1,0,0,1)".
    add(QStringLiteral("2.d. Obstetric history"),
        QStringLiteral("G%1 P%2 (%3,%4,%5,%6)").arg(h[0], h[1], h[2], h[3], h[4], h[5]));
    // The captions pair with m.obstetricRisk by position, so their order must follow the flags.
    const char* obstetric[9] = {"Multiple pregnancy",
                                "Ovarian cyst",
                                "Myoma uteri",
                                "Placenta previa",
                                "History of 3 miscarriages",
                                "History of stillbirth",
                                "History of pre-eclampsia",
                                "History of eclampsia",
                                "Premature contraction"};
    QStringList risks;
    for (int i = 0; i < 9; ++i)
        if (m.obstetricRisk[static_cast<std::size_t>(i)]) risks << QLatin1String(obstetric[i]);
    // With flags 1 and 3 set the value reads "Ovarian cyst, Placenta previa"; with none set it
    // reads NONE, so the row is printed either way.
    add(QStringLiteral("3. Obstetric risk factors"),
        risks.isEmpty() ? QStringLiteral("NONE") : risks.join(QStringLiteral(", ")));
    const char* medSurg[11] = {"Hypertension",
                               "Heart disease",
                               "Diabetes",
                               "Thyroid disorder",
                               "Obesity",
                               "Moderate to severe asthma",
                               "Epilepsy",
                               "Renal disease",
                               "Bleeding disorders",
                               "Previous cesarian section",
                               "Uterine myomectomy"};
    // The list is used again for item 4; without clearing it the obstetric risks would be printed
    // there too.
    risks.clear();
    for (int i = 0; i < 11; ++i)
        if (m.medSurgRisk[static_cast<std::size_t>(i)]) risks << QLatin1String(medSurg[i]);
    add(QStringLiteral("4. Medical/surgical risk factors"),
        risks.isEmpty() ? QStringLiteral("NONE") : risks.join(QStringLiteral(", ")));
    add(QStringLiteral("5. Admitting diagnosis"), m.admDiagnosis);
    add(QStringLiteral("6.a. Orientation to MCP/availment of benefits"), yes(m.benefitsAvailment));
    add(QStringLiteral("6.b. Expected date of delivery"), date(m.expectedDeliveryDate));
    begin(QStringLiteral("FOLLOW-UP PRENATAL CONSULTATIONS"));
    // The follow-ups start at "2nd" because the initial consultation is item 1 of the first
    // section; index 0 is the 2nd and index 10 the 12th.
    const char* ordinals[11] = {"2nd", "3rd", "4th",  "5th",  "6th", "7th",
                                "8th", "9th", "10th", "11th", "12th"};
    for (std::size_t i = 0; i < 11; ++i) {
        const QStringList parts{m.visitDate[i].trimmed(), m.aog[i], m.weight[i], m.cr[i], m.rr[i], m.bp[i],
                                m.temperature[i]};
        // Slashes are removed before the test, so a visit holding nothing but slashes and spaces
        // counts as blank and is skipped. One filled value is enough to print the row, and each
        // visit keeps its own ordinal: with the 3rd blank, the 2nd is followed by the 4th.
        if (parts.join(QString()).remove(QLatin1Char('/')).trimmed().isEmpty()) continue;
        // All seven parts go into a single arg() call, which fills the markers in one pass, so a
        // percent sign and digit typed in one value are not taken for a marker.
        add(QLatin1String(ordinals[i]) + QStringLiteral(" consultation"),
            QStringLiteral("Date %1  AOG %2 wks  Wt %3  CR %4  RR %5  BP %6  Temp %7")
                .arg(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6]));
    }
    begin(QStringLiteral("DELIVERY OUTCOME"));
    add(QStringLiteral("8. Date and time of delivery"), stamp(m.delivery));
    add(QStringLiteral("9. Maternal outcome"),
        QStringLiteral("%1 Pregnancy Uterine, %2, %3, %4")
            .arg(m.obstetricIndex, m.aogByLmp, m.deliveryManner, m.presentation));
    add(QStringLiteral("10. Birth outcome"), QStringLiteral("%1, sex %2, %3 gms, APGAR %4")
                                                 .arg(m.fetalOutcome, m.sex, m.birthWeight, m.apgarScore));
    add(QStringLiteral("11. Postpartum follow-up"), date(m.postpartumDate));
    add(QStringLiteral("12. Date and time of discharge"), stamp(m.discharge));
    begin(QStringLiteral("POSTPARTUM CARE"));
    // Each caption pairs by index with both m.postpartumCare and m.postpartumRemarks.
    const char* care[7] = {"13. Perineal wound care",
                           "14. Signs of maternal postpartum complications",
                           "15.a. Breastfeeding and nutrition",
                           "15.b. Family planning",
                           "16. Family planning service provided",
                           "17. Referred for voluntary surgical sterilization",
                           "18. Next postpartum follow-up scheduled"};
    for (std::size_t i = 0; i < 7; ++i) {
        const QString remark = m.postpartumRemarks[i].trimmed();
        // The remark follows the answer when there is one, as in "YES - text"; a remark of spaces
        // alone leaves a plain YES or NO.
        add(QLatin1String(care[i]),
            yes(m.postpartumCare[i]) + (remark.isEmpty() ? QString() : QStringLiteral(" - ") + remark));
    }
    return out;
}

}  // namespace

// The check before each add keeps an entry that is already there, so calling this twice is
// harmless to the registry.
void registerMaternityProcedures(db::ProcedureRegistry& registry) {
    if (!registry.contains(QStringLiteral("Medicare.Medic_GetMaternityInfo")))
        registry.add(QStringLiteral("Medicare.Medic_GetMaternityInfo"), Medic_GetMaternityInfo);
    if (!registry.contains(QStringLiteral("Medicare.MedicRep_Maternity")))
        registry.add(QStringLiteral("Medicare.MedicRep_Maternity"), MedicRep_Maternity);
    if (!registry.contains(QStringLiteral("Medicare.Medic_SaveMaternity")))
        registry.add(QStringLiteral("Medicare.Medic_SaveMaternity"), Medic_SaveMaternity);
}

}  // namespace directfiling
