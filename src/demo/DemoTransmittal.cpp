// The demo's transmittals: the hospital's eClaims account, the insurer's offices, the operating
// room's record of operations, one index number per transmittal, a counter past every number
// given, a date holding two numbers of a kind with claims still unnumbered, a waiting batch,
// refiled and TB-DOTS transmittals, and the quality objectives of the last three months.

#include <algorithm>

#include "DemoHospital.h"
#include "DemoRandom.h"
#include "platform/db/ClaimReceipt.h"
#include "platform/db/Connection.h"
#include "transmittal/procedures.h"

namespace demo {

void writeDemoTransmittals(db::Connection& conn, const DemoOptions& options) {
    Rng rng(options.seed + 1121u);
    const QString where = QStringLiteral("demo transmittals");
    auto run = [&](const QString& sql, const db::Params& params = {}) { conn.execute(sql, params, where); };
    const auto stamp = [](const QDate& day, const char* time) {
        return day.toString(Qt::ISODate) + QLatin1Char(' ') + QLatin1String(time);
    };

    run(QStringLiteral(
        "UPDATE Medicare.tbMedHospital SET eClaimsUserName = 'demo-hospital', eClaimsPassword = "
        "'demo-eclaims-2014', HospitalEmail = 'claims@demo-hospital.example'"));
    run(QStringLiteral(
        "UPDATE Medicare.tbmedtype SET OfficeAddress1 = CASE code WHEN 2 THEN 'GSIS Building, Financial "
        "Center' ELSE 'Citystate Centre, 709 Shaw Boulevard' END, OfficeAddress2 = CASE code WHEN 2 THEN "
        "'Pasay City' ELSE 'Pasig City' END"));
    // Admissions whose claim carries a procedure had an operation.
    run(QStringLiteral(
        "INSERT INTO Station.tbORMasterFile (IdNum, OperationDate, Operation) SELECT IDNum, AdmDate, RVS "
        "FROM Medicare.tbMedPatient WHERE ifnull(RVS, '') <> '' AND substr(IDNum, -1) BETWEEN '0' AND '9'"));

    // Transmittals of the last days, numbered as the program numbers them: a date holding two
    // numbers of SSS in-patients and one claim tagged on it without a number yet.
    const db::Recordset open = conn.query(
        QStringLiteral(
            "SELECT A.IDNum FROM Medicare.tbMedPatient A JOIN Medicare.tbMedActual X ON X.IDNum = A.IDNum "
            "WHERE ifnull(A.TagTransmittal, 0) = 0 AND ifnull(A.MemberType, '1') = '1' AND A.IDNum NOT "
            "GLOB '*[^0-9]*' AND ifnull(A.isTBDotsPatient, 0) = 0 AND ifnull(A.MemberNumber, '') <> '' "
            "ORDER BY A.IDNum"),
        {}, where);
    const QDate twoBatches = options.today.addDays(-3);
    const int numbered = std::min(5, open.recordCount());
    for (int i = 0; i < numbered; ++i)
        run(QStringLiteral(
                "UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = ?, TransBatch = 1, "
                "BatchType = 'O', TransmittalNum = ? WHERE IDNum = ?"),
            {stamp(twoBatches, i < 2 ? "09:00:00" : "14:00:00"),
             i == numbered - 1 ? db::Value()
                               : db::Value(i < 2 ? QStringLiteral("9001") : QStringLiteral("9002")),
             open.at(i, 0)});
    // One index per transmittal of a date, in the order of its numbers.
    run(QStringLiteral(
        "CREATE TEMP TABLE demo_index AS SELECT date(TransDate) AS Day, TransmittalNum, "
        "dense_rank() OVER (PARTITION BY date(TransDate) ORDER BY TransmittalNum) AS IndexNumber "
        "FROM Medicare.tbMedPatient WHERE TagTransmittal = 1 AND ifnull(TransmittalNum, '') <> '' "
        "GROUP BY date(TransDate), TransmittalNum"));
    run(QStringLiteral("CREATE INDEX temp.demo_index_day ON demo_index (Day, TransmittalNum)"));
    run(QStringLiteral(
        "UPDATE Medicare.tbMedPatient SET IndexNumber = (SELECT CAST(I.IndexNumber AS TEXT) FROM "
        "temp.demo_index I WHERE I.Day = date(tbMedPatient.TransDate) AND I.TransmittalNum = "
        "tbMedPatient.TransmittalNum) WHERE TagTransmittal = 1 AND ifnull(TransmittalNum, '') <> ''"));
    run(QStringLiteral("DROP TABLE temp.demo_index"));

    // The claims returned to the hospital are filed again, one of them received already. The
    // insurer's receipt of the first filing of some of them was recorded before they came back.
    const db::Recordset returned = conn.query(
        QStringLiteral("SELECT IDNum, TransDate, rowid % 2 = 0 AND PHICReceived IS NULL FROM Medicare.tbMedPatient "
                       "WHERE isTagRTH = 1 ORDER BY IDNum"),
        {}, where);
    for (int i = 0; i < returned.recordCount() && i < 2; ++i) {
        const QString idNum = returned.at(i, 0).toText();
        if (returned.at(i, 2).toInt() == 1) {
            const QDate sent = returned.at(i, 1).toDateTime().date();
            db::storeReceivedDate(conn, idNum, false,
                                  std::min(sent.addDays(5), std::max(sent, options.today)).startOfDay(), nullptr,
                                  true, where, std::nullopt, false);
        }
        run(QStringLiteral(
                "UPDATE Medicare.tbMedPatient SET TagRefiled = 1, RefiledDate = ?, RefiledBatch = 1, "
                "RefiledNum = 'R9001' WHERE IDNum = ?"),
            {stamp(options.today.addDays(-2), "10:00:00"), idNum});
        if (i == 0)
            db::storeReceivedDate(conn, idNum, true, options.today.addDays(-1).startOfDay(), nullptr, true, where, std::nullopt, false);
    }

    // TB-DOTS patients transmitted yesterday.
    run(QStringLiteral(
            "UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = ?, TransBatch = 1, BatchType = "
            "'O' WHERE ifnull(isTBDotsPatient, 0) = 1 AND ifnull(TagTransmittal, 0) = 0 AND IDNum IN (SELECT "
            "IDNum FROM Medicare.tbMedActual)"),
        {stamp(options.today.addDays(-1), "11:00:00")});

    // The counters stand past every number given; the fee-for-service and case-rate counters far
    // apart, so that they do not meet on one number.
    run(QStringLiteral(
            "UPDATE Medicare.tbMedIndexNumber SET TransNum = '9003', RefiledNum = '9002', TransNumFFS = "
            "'9003', RefiledNumFFS = '9002', TransNumCaseRate = '19003', RefiledNumCaseRate = '19002', "
            "Sequence = '12', YearNow = ?, XMLNum = '1'"),
        {QString::number(options.today.year())});

    // A batch waiting for its transmittal, of patients named O'BRIEN and PEÑA where the demo has them.
    const db::Recordset waiting = conn.query(
        QStringLiteral(
            "SELECT A.IDNum, M.LastName || ', ' || trim(ifnull(M.FirstName, '') || ' ' || "
            "ifnull(M.MiddleName, '')), ifnull(A.MemberType, '1'), ifnull(CAST(X.PackageID AS TEXT), '1'), "
            "ifnull(P.CaseType, '0') FROM Medicare.tbMedPatient A JOIN Patient_Data.tbMaster M ON M.HospNum "
            "= A.HospNum LEFT JOIN Medicare.tbMedActual X ON X.IDNum = A.IDNum LEFT JOIN "
            "Medicare.tbMedPackage P "
            "ON P.PackageID = X.PackageID WHERE ifnull(A.TagTransmittal, 0) = 0 AND M.LastName IN "
            "('O''BRIEN', 'PEÑA') ORDER BY M.LastName, A.IDNum"),
        {}, where);
    QStringList names;
    for (int r = 0; r < waiting.recordCount(); ++r) {
        const QString last = waiting.at(r, 1).toText().section(QLatin1Char(','), 0, 0);
        if (names.contains(last)) continue;
        names << last;
        run(QStringLiteral(
                "INSERT INTO Medicare.Medic_DumpTransmittal (IdNum, PatientName, MemberName, PackageID, "
                "TrackingNumber, isRefiled, MemberType, Casetype) VALUES (?, ?, '', ?, '', '0', ?, ?)"),
            {waiting.at(r, 0), waiting.at(r, 1), waiting.at(r, 3), waiting.at(r, 2), waiting.at(r, 4)});
    }
    // The quality objectives of the last three months, as "Generate" in their window makes them.
    for (int months = 3; months >= 1; --months)
        transmittal::addQualityObjectives(conn, options.today.addMonths(-months));
    (void)rng;
}

}  // namespace demo
