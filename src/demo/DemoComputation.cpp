// The demo's computation records over the claims already written: what the computations saved
// (bills, patient shares, relative unit values), the compensable items, the doctors' saved fees,
// credit memos and computation logs of the computed claims; case-rate charges on some uncomputed
// bills, bill-closing dates, endorsed accounts, and a hemodialysis patient who used up his days.

#include <QDate>

#include "DemoHospital.h"
#include "DemoRandom.h"
#include "DemoText.h"
#include "platform/db/Connection.h"
#include "platform/hospital/BillCategory.h"

namespace demo {

void writeDemoComputation(db::Connection& conn, const DemoOptions& options, DemoSummary& summary) {
    Rng rng(options.seed + 13013u);
    const QString where = QStringLiteral("demo computation");
    auto run = [&](const QString& sql, const db::Params& params = {}) { conn.execute(sql, params, where); };
    // A spread of the rows picked by their row number, drawn once so that the same seed gives the
    // same picks.
    const int salt = rng.between(1, 97);

    // The insurer's fee of a relative unit value, by band.
    run(
        QStringLiteral("INSERT INTO Medicare.tbMedRVURates (FromRUV, ToRUV, AmountPerUnit) VALUES "
                       "(0, 30, 350), (30.01, 80, 400), (80.01, 200, 450), (200.01, 99999, 500)"));

    // What the saves of the computed claims sent: the bill, the patient's share, the RUV of the
    // claim's procedure, the late code and the kind of record.
    run(QStringLiteral(
        "UPDATE Medicare.tbMedActual SET "
        "HBRoomBoard = (SELECT ifnull(ActualRoomBoard, 0) FROM Medicare.tbMedClaim C WHERE C.IDNum = "
        "tbMedActual.IDNum), "
        "HBDrug = (SELECT ifnull(ActualDrug, 0) FROM Medicare.tbMedClaim C WHERE C.IDNum = "
        "tbMedActual.IDNum), "
        "HBOthers = (SELECT ifnull(ActualOthers, 0) FROM Medicare.tbMedClaim C WHERE C.IDNum = "
        "tbMedActual.IDNum), "
        "HBOR = (SELECT ifnull(ActualOR, 0) FROM Medicare.tbMedClaim C WHERE C.IDNum = tbMedActual.IDNum), "
        "RUV = (SELECT coalesce(R.NewUnit, R.Unit) FROM Medicare.tbMedRVS R WHERE R.NodeLevel = 2 AND "
        "R.Node_Key = "
        "tbMedActual.RVS LIMIT 1), "
        "LateSubmission = CASE WHEN EXISTS (SELECT 1 FROM Medicare.tbMedLateSubmission L WHERE L.IDNum = "
        "tbMedActual.IDNum "
        "AND L.LateSubmission = 1) THEN '2' ELSE '1' END, "
        "PatientType = CASE WHEN substr(IDNum, -1) BETWEEN '0' AND '9' THEN '1' ELSE '2' END, "
        "HospNum = (SELECT HospNum FROM Medicare.tbMedPatient M WHERE M.IDNum = tbMedActual.IDNum)"));
    run(QStringLiteral(
        "UPDATE Medicare.tbMedActual SET PatRoomBoard = round(HBRoomBoard - ifnull(MedRoomBoard, 0), 2), "
        "PatDrug = round(HBDrug - ifnull(MedDrug, 0), 2), PatOthers = round(HBOthers - ifnull(MedOthers, 0), "
        "2), "
        "PatOR = round(HBOR - ifnull(MedOR, 0), 2)"));

    // The compensable items of the computed admissions: each bill line of the four categories, a
    // few cut, for the clerk who computed the claim, each naming its bill line as the slashing's
    // rebuild does.
    run(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, "
                       "IsCompensable, isDistribute, Amount, "
                       "UserID, RefNum) SELECT B.IDNum, B.RevenueID, B.ItemID, %1, CASE WHEN (B.rowid + ?) % 11 "
                       "= 0 THEN 1 ELSE 0 END, 0, "
                       "B.Amount, A.UserID, B.RefNum FROM Medicare.tbMedActual A JOIN Billing.tbBillDailyBill B ON "
                       "B.IDNum = A.IDNum "
                       "JOIN Build_File.tbcoRevenueCode R ON R.RevenueID = B.RevenueID WHERE (%1) IS NOT "
                       "NULL AND B.Amount > 0")
            .arg(hospital::billCategoryOfCentreSql()),
        {salt});
    // The doctors' saved fees and a log line per computation.
    run(QStringLiteral(
        "INSERT INTO Medicare.tbMedActualDoctor (IdNum, DoctorID, ActualPF, UserID, SavedDate) "
        "SELECT D.IDNum, D.DocCode, D.ActualPF, A.UserID, A.ComputedDate FROM Medicare.tbMedDoctors D "
        "JOIN Medicare.tbMedActual A ON A.IDNum = D.IDNum"));
    run(
        QStringLiteral("INSERT INTO Medicare.tbMedComputedLog (IDNum, UserID, Remarks, LogDate) "
                       "SELECT IDNum, UserID, 'Computed!', ComputedDate FROM Medicare.tbMedActual"));
    // Credit memos on a few computed claims: the insurer's shares taken over, each saved by the
    // computing clerk when he computed the claim; only where a clerk can make one.
    if (demoSiteMakesCreditMemos(options)) {
        const db::Recordset memos = conn.query(
            QStringLiteral(
                "SELECT IDNum, 'CM-' || printf('%06d', rowid), ifnull(UserID, ''), ComputedDate, "
                "ifnull(MedRoomBoard, 0), ifnull(MedDrug, 0), ifnull(MedOthers, 0), ifnull(MedOR, 0) "
                "FROM Medicare.tbMedActual WHERE (rowid + ?) % 31 = 0 ORDER BY rowid"),
            {salt}, where);
        for (int r = 0; r < memos.recordCount(); ++r)
            saveDemoCreditMemo(conn, memos.at(r, 0).toText(), memos.at(r, 1).toText(),
                               memos.at(r, 2).toText(), memos.at(r, 3).toDateTime(),
                               {memos.at(r, 4).toDouble(), memos.at(r, 5).toDouble(),
                                memos.at(r, 6).toDouble(), memos.at(r, 7).toDouble()});
    }

    // Uncomputed admissions: some bills carry the case-rate charge, most bills of discharged
    // patients are closed (days after the discharge, so late by today), a few accounts endorsed.
    run(QStringLiteral(
        "INSERT OR IGNORE INTO Build_File.tbcoRevenueCode (RevenueID, ItemName, LGRP, LocationID) "
        "VALUES ('CF', 'CASE RATE FEE', NULL, NULL)"));
    const long long before =
        conn.query(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill"), {}, where)
            .at(0, 0)
            .toInt64();
    run(QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, "
                       "Quantity, Amount) "
                       "SELECT P.IDNum, ifnull(P.DcrDate, P.AdmDate), 'CF-' || P.rowid, 'CF', 'CF', 1, "
                       "2500 + (P.rowid % 8) * 500 FROM Patient_Data.tbPatient P WHERE P.IDNum IN "
                       "(SELECT IDNum FROM Medicare.tbMedPatient) AND P.IDNum NOT IN (SELECT IDNum FROM "
                       "Medicare.tbMedActual) "
                       "AND (P.rowid + ?) % 9 = 0"),
        {salt});
    summary.charges += conn.query(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill"), {}, where)
                           .at(0, 0)
                           .toInt64() -
                       before;
    run(QStringLiteral("UPDATE Patient_Data.tbPatient SET BillingDate = datetime(DcrDate, '+' || ((rowid + "
                       "?) % 10) || ' days') "
                       "WHERE DcrDate IS NOT NULL AND (rowid + ?) % 10 < 7"),
        {salt, salt});
    run(QStringLiteral("UPDATE Patient_Data.tbPatient SET InvoiceNumber = 'INV-' || printf('%07d', rowid), "
                       "isAdjust = CASE WHEN (rowid + ?) % 4 = 0 THEN 1 ELSE 0 END "
                       "WHERE DcrDate IS NOT NULL AND IDNum NOT IN (SELECT IDNum FROM Medicare.tbMedActual) "
                       "AND (rowid + ?) % 23 = 0"),
        {salt, salt});

    // A hemodialysis patient who used up this year's days: the patient of an uncomputed claim of
    // this year takes over this year's claimed hemodialysis sessions.
    const QDate newYear(options.today.year(), 1, 1);
    const db::Recordset patient = conn.query(
        QStringLiteral("SELECT P.HospNum, P.IDNum FROM Patient_Data.tbPatient P JOIN Medicare.tbMedPatient M "
                       "ON M.IDNum = P.IDNum WHERE P.AdmDate >= ? AND P.IDNum NOT IN (SELECT IDNum FROM "
                       "Medicare.tbMedActual) "
                       "ORDER BY P.AdmDate LIMIT 1"),
        {isoDay(newYear)}, where);
    if (!patient.isEmpty()) {
        const db::Value hospNum = patient[QStringLiteral("HospNum")];
        run(QStringLiteral(
                "CREATE TEMP TABLE demo_sessions AS SELECT O.IDNum FROM Patient_Data.tbOutPatient O "
                "JOIN Medicare.tbMedPatient M ON M.IDNum = O.IDNum WHERE O.IsHemodialysis = 1 AND O.AdmDate "
                ">= ? "
                "ORDER BY O.AdmDate LIMIT 120"),
            {isoDay(newYear)});
        run(QStringLiteral("UPDATE Patient_Data.tbOutPatient SET HospNum = ? WHERE IDNum IN (SELECT IDNum "
                           "FROM temp.demo_sessions)"),
            {hospNum});
        run(QStringLiteral("UPDATE Medicare.tbMedPatient SET HospNum = ? WHERE IDNum IN (SELECT IDNum FROM "
                           "temp.demo_sessions)"),
            {hospNum});
        // The computed sessions carry his number too, as their computation's save writes it.
        run(QStringLiteral("UPDATE Medicare.tbMedActual SET HospNum = ? WHERE IDNum IN (SELECT IDNum FROM "
                           "temp.demo_sessions)"),
            {hospNum});
        run(QStringLiteral("UPDATE Patient_Data.tbPatient SET IsHemodialysis = 1 WHERE IDNum = ?"),
            {patient[QStringLiteral("IDNum")]});
        run(QStringLiteral("DROP TABLE temp.demo_sessions"));
    }
}

}  // namespace demo
