// A claim's discharge and what it asks, as the report templates a clerk prints read them beside the
// program's one readers (temp.ClaimPeople, temp.ClaimFigures): at GWA a first-window claim whose
// discharge the hospital corrected after its save, and the lists of patients with claims whose
// printed total adds the shares up through their own statement.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <iostream>
#include <map>
#include <set>

#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportEngine.h"
#include "support/DemoSignedIn.h"
#include "support/PaymentColumns.h"
#include <gtest/gtest.h>

namespace {

QString reportsDir() { return QStringLiteral(MEDICARE_REPORTS_DIR); }

// A template's rows, read whole, with its parameters given by name.
std::unique_ptr<report::ReportData> printed(db::Connection& c, const QString& file,
                                            const std::map<QString, QVariant>& parameters,
                                            std::unique_ptr<report::Report>& held) {
    report::ReportEngine engine(c);
    held = engine.OpenReport(QDir(reportsDir()).filePath(file));
    for (const auto& [name, value] : parameters) held->setParameterValue(name, value);
    auto data = std::make_unique<report::ReportData>(*held);
    data->readAll();
    return data;
}

// The claims at a demo site whose discharge day by the one rule (the claim's window, Form II, the
// eClaims file) is not the day the claim header stores: at GWA the first-window claims whose
// discharge the hospital corrected after the save.
std::map<QString, std::pair<QDate, QDate>> correctedDischarges(db::Connection& c) {
    const db::Recordset rs = c.query(QStringLiteral(
        "SELECT H.IDNum, date(CP.DcrDate), date(coalesce(H.DcrDate, VI.DcrDate, VO.DcrDate)) FROM "
        "Medicare.tbMedPatient H JOIN temp.ClaimPeople CP ON CP.IDNum = H.IDNum LEFT JOIN Patient_Data.tbPatient VI "
        "ON VI.IDNum = H.IDNum LEFT JOIN Patient_Data.tbOutPatient VO ON VO.IDNum = H.IDNum WHERE "
        "H.DcrDate IS NOT NULL AND date(CP.DcrDate) IS NOT date(H.DcrDate) ORDER BY H.IDNum"));
    std::map<QString, std::pair<QDate, QDate>> out;
    for (int r = 0; r < rs.recordCount(); ++r)
        out[rs.at(r, 0).toText().trimmed()] = {rs.at(r, 1).toDate(), rs.at(r, 2).toDate()};
    return out;
}

// GWA, a first-window claim (1000003) whose discharge the hospital corrected after the claim was
// saved: its window, Form II and the eClaims file read the hospital's day (12/27/2023); the report
// templates that list claims by discharge day must list and print it on that day too. Each of the
// lists below, asked by a clerk for the period from the corrected day on, either leaves the claim
// out (it selects by the stored day) or prints the stored day.
TEST(Review115, AtGwaTheListsByDischargeDayReadAFirstWindowClaimsCorrectedDischarge) {
    testing_support::DemoSignedIn demo(QStringLiteral("GWA"));
    ASSERT_TRUE(demo.signedIn());
    db::Connection& c = demo.db();
    // The hospital's admitting office corrects the discharge of its first in-patients whose claims
    // were saved, two days later at the same hour (as 1000003's 12/25/2023 became 12/27/2023).
    c.execute(QStringLiteral(
        "UPDATE Patient_Data.tbPatient SET DcrDate = datetime(DcrDate, '+2 days') WHERE IDNum IN (SELECT H.IDNum "
        "FROM Medicare.tbMedPatient H JOIN Patient_Data.tbPatient P ON P.IDNum = H.IDNum WHERE H.DcrDate IS NOT "
        "NULL AND P.DcrDate IS NOT NULL ORDER BY H.IDNum LIMIT 40)"));
    const auto corrected = correctedDischarges(c);
    ASSERT_FALSE(corrected.empty()) << "no GWA claim whose discharge the hospital corrected";
    for (const auto& [id, days] : corrected)
        std::cout << "[ corrected ] " << id.toStdString() << " stored " << days.second.toString(Qt::ISODate).toStdString()
                  << ", read " << days.first.toString(Qt::ISODate).toStdString() << std::endl;
    struct List {
        const char* file;
        const char* discharge;  // the column that prints the claim's discharge
        const char* idColumn;
        const char* state;      // which claims the list takes, by the claim header H
    };
    const List lists[] = {
        {"UntaggedClaims.rpt", "DcrDate", "IDNum", "ifnull(H.TagTransmittal, 0) = 0"},
        {"UnPrintedClaims.rpt", "DcrDate", "IDNum", "ifnull(H.isForm2Printed, 0) = 0"},
        {"NotYetTransmitted.rpt", "Discharged", "IDNum", "ifnull(H.TagTransmittal, 0) = 0"},
    };
    QStringList wrong;
    int looked = 0;
    for (const List& l : lists) {
        for (const auto& [id, days] : corrected) {
            const db::Recordset in = c.query(
                QStringLiteral("SELECT 1 FROM Medicare.tbMedPatient H WHERE H.IDNum = ? AND %1").arg(l.state), {id});
            if (in.isEmpty()) continue;
            const QDate rule = days.first, stored = days.second;
            if (!rule.isValid()) continue;
            ++looked;
            std::unique_ptr<report::Report> held;
            // The period the one rule puts the claim in, and nothing of the stored day's.
            std::map<QString, QVariant> period{{QStringLiteral("@STARTDATE"), rule},
                                               {QStringLiteral("@ENDDATE"), rule}};
            if (QLatin1String(l.file) == QLatin1String("UnPrintedClaims.rpt"))
                period[QStringLiteral("@TYPE")] = QStringLiteral("0");
            const auto data = printed(c, QString::fromLatin1(l.file), period, held);
            int row = -1;
            for (int r = 0; r < data->rowCount(); ++r)
                if (data->field(r, QLatin1String(l.idColumn)).toString().trimmed() == id) row = r;
            if (row < 0) {
                wrong << QStringLiteral("%1 %2: not listed for %3 (its window and Form II's discharge); the "
                                        "header stores %4")
                             .arg(QLatin1String(l.file), id, rule.toString(QStringLiteral("MM/dd/yyyy")),
                                  stored.toString(QStringLiteral("MM/dd/yyyy")));
                continue;
            }
            const QDate shown = data->field(row, QLatin1String(l.discharge)).toDate();
            if (shown != rule)
                wrong << QStringLiteral("%1 %2: prints %3 where its window and Form II read %4")
                             .arg(QLatin1String(l.file), id, shown.toString(QStringLiteral("MM/dd/yyyy")),
                                  rule.toString(QStringLiteral("MM/dd/yyyy")));
        }
    }
    // The templates that read a claim's discharge from its header ahead of the one rule, by file.
    QStringList ownWay;
    static const QRegularExpression stored(
        QStringLiteral(R"(coalesce\(\s*\w+\.DcrDate\s*,\s*VI\.DcrDate\s*,\s*VO\.DcrDate\s*\))"),
        QRegularExpression::CaseInsensitiveOption);
    QDirIterator it(reportsDir(), {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        if (stored.match(QString::fromUtf8(f.readAll())).hasMatch()) ownWay << QFileInfo(f).fileName();
    }
    ownWay.sort();
    EXPECT_GT(looked, 0) << "no corrected claim the lists take: " << corrected.size() << " corrected";
    EXPECT_EQ(wrong.join(QLatin1Char('\n')).toStdString(), std::string());
    EXPECT_EQ(ownWay.join(QStringLiteral(", ")).toStdString(), std::string())
        << "read the discharge by temp.ClaimPeople";
}

// Codes 16 and 19 ("Patient with Medicare Claims (Daily Discharges)") print for each claim the
// insurer's share of the hospital charges, the doctors' fees and their total, and code 20 (the DOH
// report) the same by month: their statements add the computation's shares up themselves
// (MedicRep_PatientsWithClaims, Medic_YearlyClassification), so a claim its member files counts
// as the hospital's and a claim's doctors' fees count whoever files them. Each template that prints
// a claim's amount other than by the one figure stands in the list of those that do, with its
// reason, as the possible charges do: these stand nowhere, as the templates' own check reads only
// a template's text.
TEST(Review115, TheListsOfPatientsWithClaimsPrintTheOneFigureOrStandListedWithTheirReason) {
    testing_support::DemoSignedIn demo(QString{});
    ASSERT_TRUE(demo.signedIn());
    db::Connection& c = demo.db();
    std::map<QString, qint64> asked;
    {
        const db::Recordset rs = c.query(QStringLiteral("SELECT IDNum, ClaimCentavos FROM temp.ClaimFigures"));
        for (int r = 0; r < rs.recordCount(); ++r) asked[rs.at(r, 0).toText().trimmed()] = rs.at(r, 1).toInt64();
    }
    const QDate from = demo.today.addYears(-4), until = demo.today;
    const auto& listed = testing_support::templatesAddingSharesThemselves();
    QStringList unlisted;
    for (const char* file : {"ReportPHICPatientsWithClaims.rpt", "ReportPHICPatientsWithClaims_Formated.rpt"}) {
        std::unique_ptr<report::Report> held;
        const auto data = printed(c, QString::fromLatin1(file),
                                  {{QStringLiteral("@STARTDATE"), from}, {QStringLiteral("@ENDDATE"), until}}, held);
        ASSERT_GT(data->rowCount(), 0) << file;
        int differ = 0;
        QString example;
        for (int r = 0; r < data->rowCount(); ++r) {
            const QString id = data->field(r, QStringLiteral("IDNum")).toString().trimmed();
            const qint64 hospital = std::llround(data->field(r, QStringLiteral("Hospital")).toDouble() * 100);
            const qint64 doctors = std::llround(data->field(r, QStringLiteral("Doctors")).toDouble() * 100);
            if (hospital + doctors == asked[id]) continue;
            if (++differ == 1)
                example = QStringLiteral("%1 prints %2 + %3 = %4 where it asks %5")
                              .arg(id)
                              .arg(hospital / 100.0, 0, 'f', 2)
                              .arg(doctors / 100.0, 0, 'f', 2)
                              .arg((hospital + doctors) / 100.0, 0, 'f', 2)
                              .arg(asked[id] / 100.0, 0, 'f', 2);
        }
        if (differ > 0 && !listed.count(QString::fromLatin1(file)))
            unlisted << QStringLiteral("%1: %2 of %3 claims print another total than they ask (%4)")
                            .arg(QLatin1String(file))
                            .arg(differ)
                            .arg(data->rowCount())
                            .arg(example);
    }
    // The DOH report by month: its totals against what its claims ask.
    {
        std::unique_ptr<report::Report> held;
        const auto data = printed(c, QStringLiteral("MedicareYearlyClassification.rpt"),
                                  {{QStringLiteral("@STARTDATE"), from},
                                   {QStringLiteral("@ENDDATE"), until},
                                   {QStringLiteral("PREPAREDBY"), QStringLiteral("X")}},
                                  held);
        qint64 total = 0;
        for (int r = 0; r < data->rowCount(); ++r)
            total += std::llround((data->field(r, QStringLiteral("HospitalShare")).toDouble() +
                                   data->field(r, QStringLiteral("ProfessionalFee")).toDouble()) *
                                  100);
        const db::Recordset rs = c.query(
            QStringLiteral("SELECT ifnull(sum(F.ClaimCentavos), 0) FROM temp.ClaimFigures F JOIN (SELECT IDNum, DcrDate "
                           "FROM Patient_Data.tbPatient UNION ALL SELECT IDNum, DcrDate FROM Patient_Data.tbOutPatient) "
                           "D ON D.IDNum = F.IDNum WHERE D.DcrDate >= ? AND D.DcrDate < ?"),
            {from.toString(Qt::ISODate), until.addDays(1).toString(Qt::ISODate)});
        const qint64 claims = rs.at(0, 0).toInt64();
        if (total != claims && !listed.count(QStringLiteral("MedicareYearlyClassification.rpt")))
            unlisted << QStringLiteral("MedicareYearlyClassification.rpt: totals %1 where its claims ask %2")
                            .arg(total / 100.0, 0, 'f', 2)
                            .arg(claims / 100.0, 0, 'f', 2);
    }
    EXPECT_EQ(unlisted.join(QLatin1Char('\n')).toStdString(), std::string());
}

}  // namespace
