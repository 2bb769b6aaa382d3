// The stored procedures that write a computed claim: its shares, the split case rates, the
// credit memo, the statement of account, the doctors' fees, the logs and the tentative dump,
// and the re-slashing of a claim.

#include "procedures.h"

#include "adjustments/phic_amount_store.h"
#include "platform/db/ClaimDoctors.h"
#include "platform/db/ClaimReceipt.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/hospital/AdmissionNumber.h"
#include "platform/hospital/BillCategory.h"
#include "platform/hospital/ClaimRecordComputedInputs.h"
#include "shared/AmountHeldToBill.h"
#include "shared/CompensableRows.h"
#include "shared/LeadingNumber.h"

namespace computation {

namespace {

// An amount handed over as text or number; empty and null count 0.
double amountArg(const db::Params& args, std::size_t i) {
    const db::Value& v = db::argument(args, i);
    if (v.isInteger() || v.isReal()) return v.toDouble();
    QString text = v.toText();
    text.remove(QLatin1Char(','));
    return shared::leadingNumber(text);
}
db::Value nowText(db::Connection& c) { return db::isoDateTime(c.now()); }
// The bill of a claim: an admission's (its number ends in a digit) or an out-patient registration's.
QString billTable(const QString& idNum) {
    return hospital::isAdmissionNumber(idNum) ? QStringLiteral("Billing.tbBillDailyBill")
                                              : QStringLiteral("Billing.tbBillOPDailyOut");
}

// The twelve amounts of a save, from argument `first` on: bill, insurer and patient shares.
db::Params twelveAmounts(const db::Params& args, std::size_t first) {
    db::Params out;
    for (std::size_t i = 0; i < 12; ++i) out.push_back(amountArg(args, first + i));
    return out;
}

// The claim's posted slashing, as a save of the computation keeps it (the saver bound twice): the
// slashing its shares stood on until now where it is another user's and its items stand (the
// saver's own copy, made before that post, is a draft his save does not read); the saver's own
// kept as it was; else none (the saver's, read from who saved). Worked out from the row as it was
// before the save, so that an untouched save stores nothing new.
QString postedSlashingKept() {
    return QStringLiteral(
        "CASE WHEN coalesce(nullif(SlashingUserID, ''), UserID, '') NOT IN ('', ?) AND EXISTS (SELECT 1 FROM "
        "Medicare.Medic_Compensable K WHERE K.IDNum = tbMedActual.IDNum AND K.UserID = "
        "coalesce(nullif(tbMedActual.SlashingUserID, ''), tbMedActual.UserID)) THEN "
        "coalesce(nullif(SlashingUserID, ''), UserID) WHEN SlashingUserID = ? THEN SlashingUserID END");
}

// Stores a claim's shares: (IDNumber, HospitalNumber, twelve amounts, user, late code, patient
// kind, RUV, RVS). The row is created or replaced in its computed columns; the choices saved by
// the other statements of a save (package ids, flags) stay. What the shares were worked out
// against is the window's to say: shares stored without it keep none, and are shown as stored.
// The first save takes over what the claim entry kept while the claim had no computed row
// (packages, case type, paid-by choices and outside purchases), so that nothing the clerk entered
// is lost and it lives in one place.
void storeActual(db::Connection& c, const QString& idNum, const QString& hospNum, const db::Params& amounts,
                 const QString& user, const db::Value& late, const db::Value& kind, double ruv,
                 const QString& rvs, const QString& where) {
    c.execute(QStringLiteral(
                  "INSERT INTO Medicare.tbMedActual (IDNum, PackageID, PackageIDSecondary, CaseType, PaidBy, "
                  "DocPaidBy, DrugsOutside, LabOutside) SELECT ?1, E.PackageID, E.PackageIDSecondary, "
                  "E.CaseType, E.PaidBy, E.DocPaidBy, E.DrugsOutside, E.LabOutside FROM (SELECT 1) "
                  "LEFT JOIN Medicare.tbMedClaimEntry E ON E.IDNum = ?1 WHERE NOT EXISTS "
                  "(SELECT 1 FROM Medicare.tbMedActual WHERE IDNum = ?1)"),
              {idNum}, where);
    c.execute(QStringLiteral("DELETE FROM Medicare.tbMedClaimEntry WHERE IDNum = ?"), {idNum}, where);
    const std::optional<std::array<double, 3>> sharesBefore = adjustments::phic::computedShares(c, idNum);
    db::Params p{hospNum};
    p.insert(p.end(), amounts.begin(), amounts.end());
    p.insert(p.end(), {user, user, user, nowText(c), late, kind, ruv, rvs, idNum});
    c.execute(QStringLiteral(
                  "UPDATE Medicare.tbMedActual SET HospNum = ?, HBRoomBoard = ?, HBDrug = ?, HBOthers = ?, "
                  "HBOR = ?, "
                  "MedRoomBoard = ?, MedDrug = ?, MedOthers = ?, MedOR = ?, PatRoomBoard = ?, PatDrug = ?, "
                  "PatOthers = ?, PatOR = ?, UserID = ?, SlashingUserID = %1, ComputedDate = ?, "
                  "LateSubmission = ifnull(?, "
                  "LateSubmission), "
                  "PatientType = ifnull(?, PatientType), RUV = ?, RVS = ?, ShareBasisRoomBoard = NULL, "
                  "ShareBasisDrug = NULL, ShareBasisOthers = NULL, ShareBasisOR = NULL, ShareBeforeHoldRoomBoard = "
                  "NULL, ShareBeforeHoldDrug = NULL, ShareBeforeHoldOthers = NULL, ShareBeforeHoldOR = NULL "
                  "WHERE IDNum = ?")
                  .arg(postedSlashingKept()),
              p, where);
    // Items distributed over a share this save moved follow it (the save rebuilds the statement of
    // account from them afterwards).
    adjustments::phic::keepDistributionWithinShares(c, idNum, sharesBefore, user, where);
    // The claim's amounts as the entry and the claim forms read them: the bill the shares were
    // computed on and the shares themselves, so that a claim entered before its computation
    // shows what was computed. What was bought outside the hospital stays as the entry kept it.
    db::Params claim{idNum};
    claim.insert(claim.end(), amounts.begin(), amounts.end());
    c.execute(
        QStringLiteral(
            "INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, "
            "HospitalClaimRoomBoard, HospitalClaimDrug, HospitalClaimOthers, HospitalClaimOR, "
            "PatientClaimRoomBoard, PatientClaimDrug, PatientClaimOthers, PatientClaimOR) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (IDNum) DO UPDATE SET "
            "ActualRoomBoard = excluded.ActualRoomBoard, ActualDrug = excluded.ActualDrug, "
            "ActualOthers = excluded.ActualOthers, ActualOR = excluded.ActualOR, "
            "HospitalClaimRoomBoard = excluded.HospitalClaimRoomBoard, "
            "HospitalClaimDrug = excluded.HospitalClaimDrug, "
            "HospitalClaimOthers = excluded.HospitalClaimOthers, "
            "HospitalClaimOR = excluded.HospitalClaimOR, "
            "PatientClaimRoomBoard = excluded.PatientClaimRoomBoard, "
            "PatientClaimDrug = excluded.PatientClaimDrug, "
            "PatientClaimOthers = excluded.PatientClaimOthers, PatientClaimOR = excluded.PatientClaimOR"),
        claim, where);
}

// The first generation's window sends four refunds after the twelve amounts (23 arguments in all,
// where the later windows send 19); nothing stores them, so the rest is read past them.
db::Recordset Medic_SaveActualComputation_New(db::Connection& c, const db::Params& a) {
    const std::size_t k = a.size() >= 23 ? 18 : 14;
    storeActual(c, trimmedTextArg(a, 0), trimmedTextArg(a, 1), twelveAmounts(a, 2), trimmedTextArg(a, k),
                trimmedTextArg(a, k + 1), trimmedTextArg(a, k + 2), amountArg(a, k + 3),
                trimmedTextArg(a, k + 4), QStringLiteral("Medic_SaveActualComputation_New"));
    return {};
}

// The save of a claim that is not a hospital claim: the same without the late code and kind (with
// the first generation's four refunds, 21 arguments where the later windows send 17).
db::Recordset Medic_SaveActualComputationNew(db::Connection& c, const db::Params& a) {
    const std::size_t k = a.size() >= 21 ? 18 : 14;
    storeActual(c, trimmedTextArg(a, 0), trimmedTextArg(a, 1), twelveAmounts(a, 2), trimmedTextArg(a, k),
                db::Null{}, db::Null{}, amountArg(a, k + 1), db::argument(a, k + 2).toText(),
                QStringLiteral("Medic_SaveActualComputationNew"));
    return {};
}

db::Recordset Medic_SaveActualComputation_New_Package(db::Connection& c, const db::Params& a) {
    const QString where = QStringLiteral("Medic_SaveActualComputation_New_Package");
    db::Params p{trimmedTextArg(a, 0), trimmedTextArg(a, 1)};
    const db::Params amounts = twelveAmounts(a, 2);
    p.insert(p.end(), amounts.begin(), amounts.end());
    p.insert(p.end(), {trimmedTextArg(a, 14), trimmedTextArg(a, 15), trimmedTextArg(a, 16), amountArg(a, 17),
                       trimmedTextArg(a, 18), amountArg(a, 19), amountArg(a, 20), nowText(c)});
    c.execute(
        QStringLiteral(
            "INSERT INTO Medicare.tbMedActual_Package (IDNum, HospNum, HBRoomBoard, HBDrug, HBOthers, HBOR, "
            "MedRoomBoard, MedDrug, MedOthers, MedOR, PatRoomBoard, PatDrug, PatOthers, PatOR, UserID, "
            "LateSubmission, PatientType, RUV, RVS, FirstCaseRateAmount, SecondCaseRateAmount, ComputedDate) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (IDNum) "
            "DO UPDATE SET "
            "HospNum = excluded.HospNum, HBRoomBoard = excluded.HBRoomBoard, HBDrug = excluded.HBDrug, "
            "HBOthers = excluded.HBOthers, HBOR = excluded.HBOR, MedRoomBoard = excluded.MedRoomBoard, "
            "MedDrug = excluded.MedDrug, MedOthers = excluded.MedOthers, MedOR = excluded.MedOR, "
            "PatRoomBoard = excluded.PatRoomBoard, PatDrug = excluded.PatDrug, PatOthers = "
            "excluded.PatOthers, "
            "PatOR = excluded.PatOR, UserID = excluded.UserID, LateSubmission = excluded.LateSubmission, "
            "PatientType = excluded.PatientType, RUV = excluded.RUV, RVS = excluded.RVS, "
            "FirstCaseRateAmount = excluded.FirstCaseRateAmount, SecondCaseRateAmount = "
            "excluded.SecondCaseRateAmount, ComputedDate = excluded.ComputedDate"),
        p, where);
    return {};
}

db::Recordset Medic_SaveComputedLog(db::Connection& c, const db::Params& a) {
    c.execute(
        QStringLiteral(
            "INSERT INTO Medicare.tbMedComputedLog (IDNum, UserID, Remarks, LogDate) VALUES (?, ?, ?, ?)"),
        {trimmedTextArg(a, 0), trimmedTextArg(a, 1), db::argument(a, 2).toText(), nowText(c)},
        QStringLiteral("Medic_SaveComputedLog"));
    return {};
}

// (IdNum, room and board, drugs, others, operating room, credit-memo number, user).
db::Recordset Medic_SaveCM(db::Connection& c, const db::Params& a) {
    c.execute(
        QStringLiteral(
            "INSERT INTO Medicare.tbMedCM (IdNum, RoomBoard, Drug, Others, OR_, CMNumber, UserID, CMDate) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (IdNum) DO UPDATE SET RoomBoard = "
            "excluded.RoomBoard, "
            "Drug = excluded.Drug, Others = excluded.Others, OR_ = excluded.OR_, "
            "CMNumber = excluded.CMNumber, UserID = excluded.UserID, CMDate = excluded.CMDate"),
        {trimmedTextArg(a, 0), amountArg(a, 1), amountArg(a, 2), amountArg(a, 3), amountArg(a, 4),
         db::argument(a, 5).toText(), trimmedTextArg(a, 6), nowText(c)},
        QStringLiteral("Medic_SaveCM"));
    return {};
}

// Rebuilds the claim's statement of account from its compensable items: each item the insurer
// pays, named and counted as billed, with its amount or, once the insurer's amounts were
// distributed over it, its distributed share (room and board, never distributed, keeps its amount).
// Every variant reads the marks of a distribution: a hospital whose save always runs the plain
// variant, and a save that finds no distribution of its own categories, would otherwise print the
// distributed items at their bills, above the shares spread over them.
// The items are those of the slashing the save stands on, the saving clerk's own where he has one:
// another clerk's copy of the claim is not counted beside it. Where the claim keeps one copy
// (`oneCopy`), that copy is every user's slashing: a line the pharmacy added counts as the
// clerk's eligible figure counts it.
void rebuildSoa(db::Connection& c, const QString& idNum, const QString& user, bool oneCopy,
                const QString& where) {
    c.execute(QStringLiteral("DELETE FROM Medicare.tbMedSOA WHERE IDNum = ?"), {idNum}, where);
    c.execute(
        QStringLiteral(
            "INSERT INTO Medicare.tbMedSOA (IDNum, LineNum, RevenueID, ItemID, Description, Quantity, "
            "Amount, "
            "PhicAmount, UserID) "
            "SELECT C.IDNum, row_number() OVER (ORDER BY C.Position, C.RevenueID, C.Code, C.RefNum), "
            "C.RevenueID, "
            "C.Code, ifnull((SELECT I.Description FROM Build_File.tbcoChargeItem I WHERE I.RevenueID = "
            "C.RevenueID AND I.ItemCode = C.Code LIMIT 1), C.Code), (SELECT B.Quantity FROM Billing.%1 B "
            "WHERE B.IDNum = C.IDNum AND B.RevenueID = C.RevenueID AND B.RefNum = C.RefNum LIMIT 1), "
            "C.Amount, CASE WHEN ifnull(C.isDistribute, 0) <> 0 THEN ifnull(C.PHICAmount, 0) ELSE C.Amount "
            "END, ? FROM Medicare.Medic_Compensable C WHERE C.IDNum = ? AND C.IsCompensable = 0 AND %2")
            .arg(hospital::isAdmissionNumber(idNum) ? QStringLiteral("tbBillDailyBill")
                                                    : QStringLiteral("tbBillOPDailyOut"),
                 oneCopy ? shared::oneCopySlashingRows(QStringLiteral("C"), QStringLiteral("C.IDNum"))
                         : shared::standingSlashingRows(QStringLiteral("C"), QStringLiteral("C.IDNum"),
                                                        QStringLiteral("?3"))),
        oneCopy ? db::Params{user, idNum} : db::Params{user, idNum, user}, where);
}

// The statement's procedures take the claim, the saving user and, where the claim keeps one copy
// of its items and the statement is to read it, 1; without it the saver's slashing is read (the
// distribution's save, which spread its shares over that slashing alone).
void rebuildSoa(db::Connection& c, const db::Params& a, const QString& where) {
    rebuildSoa(c, trimmedTextArg(a, 0), trimmedTextArg(a, 1), a.size() > 2 && a[2].toBool(), where);
}

db::Recordset Medic_SavePHICSOA(db::Connection& c, const db::Params& a) {
    rebuildSoa(c, a, QStringLiteral("Medic_SavePHICSOA"));
    return {};
}
db::Recordset Medic_SavePHICSOANew(db::Connection& c, const db::Params& a) {
    rebuildSoa(c, a, QStringLiteral("Medic_SavePHICSOANew"));
    return {};
}
db::Recordset Medic_SavePHICSOA_Package(db::Connection& c, const db::Params& a) {
    rebuildSoa(c, a, QStringLiteral("Medic_SavePHICSOA_Package"));
    return {};
}

// Marks as cut every billed item of a slashed claim that is not among its compensable items, and takes
// off the cut rows whose bill line is gone. Each stored row (compensable or cut) stands for one
// bill line: the line of its reference where it keeps one, else a line of its code (one of its
// amount first), each line taken once; so a second line of the same code is told from the first,
// and a cut row keeps what it stored. A line no row stands for is marked cut with its reference,
// so that an amount distributed later lands on that line alone.
// With a user, the rows are those of the slashing the user's save stands on, as every reader of the
// claim's slashing picks it (the posted slashing where its items stand; a copy of his own made
// before another user's post is a draft), and the lines they lack join that slashing; without one,
// the claim has one copy.
void markNonCompensable(db::Connection& c, const QString& idNum, const QString& user, const QString& where) {
    QString slashing = user;
    if (!user.isEmpty()) {
        // A claim nobody slashed has nothing cut.
        if (c.query(QStringLiteral("SELECT 1 FROM Medicare.Medic_Compensable WHERE IDNum = ? LIMIT 1"), {idNum},
                    where)
                .isEmpty())
            return;
        slashing = shared::standingSlashingUserOf(c, idNum, user);
    }
    const db::Recordset bill = c.query(
        QStringLiteral("SELECT B.rowid, B.RevenueID, ifnull(B.ItemID, ''), ifnull(B.RefNum, ''), B.Amount, "
                       "B.LocationID, %1 FROM %2 B JOIN Build_File.tbcoRevenueCode R ON R.RevenueID = "
                       "B.RevenueID WHERE B.IDNum = ? AND (%1) IS NOT NULL ORDER BY B.rowid")
            .arg(hospital::billCategoryOfCentreSql(), billTable(idNum)),
        {idNum}, where);
    const db::Recordset rows = c.query(
        QStringLiteral(
            "SELECT rowid, RevenueID, ifnull(Code, ''), ifnull(RefNum, ''), Amount, "
            "ifnull(IsCompensable, 0) FROM Medicare.Medic_Compensable WHERE IDNum = ?%1 ORDER BY rowid")
            .arg(user.isEmpty() ? QString() : QStringLiteral(" AND ifnull(UserID, '') = ?")),
        user.isEmpty() ? db::Params{idNum} : db::Params{idNum, slashing}, where);
    // A claim nobody slashed has nothing cut: marking its whole bill cut would leave nothing eligible.
    if (rows.recordCount() == 0) return;
    const int lines = bill.recordCount();
    std::vector<bool> lineTaken(static_cast<std::size_t>(lines), false);
    std::vector<int> lineOfRow(static_cast<std::size_t>(rows.recordCount()), -1);
    // Three passes, the surest first: by reference, by code and amount, by code.
    for (int pass = 0; pass < 3; ++pass) {
        for (int r = 0; r < rows.recordCount(); ++r) {
            if (lineOfRow[static_cast<std::size_t>(r)] >= 0) continue;
            const QString ref = rows.at(r, 3).toText();
            if ((pass == 0) != !ref.isEmpty()) continue;
            for (int l = 0; l < lines; ++l) {
                if (lineTaken[static_cast<std::size_t>(l)]) continue;
                if (bill.at(l, 1).toText() != rows.at(r, 1).toText()) continue;
                const bool same = pass == 0
                                      ? bill.at(l, 3).toText() == ref
                                      : bill.at(l, 2).toText() == rows.at(r, 2).toText() &&
                                            (pass == 2 || qFuzzyCompare(1.0 + bill.at(l, 4).toDouble(),
                                                                        1.0 + rows.at(r, 4).toDouble()));
                if (!same) continue;
                lineTaken[static_cast<std::size_t>(l)] = true;
                lineOfRow[static_cast<std::size_t>(r)] = l;
                break;
            }
        }
    }
    for (int r = 0; r < rows.recordCount(); ++r) {
        if (rows.at(r, 5).toInt() == 0) continue;
        const int l = lineOfRow[static_cast<std::size_t>(r)];
        if (l < 0)
            c.execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable WHERE rowid = ?"),
                      {rows.at(r, 0)}, where);
        else if (!qFuzzyCompare(1.0 + bill.at(l, 4).toDouble(), 1.0 + rows.at(r, 4).toDouble()))
            // A cut item counts what its line bills.
            c.execute(QStringLiteral("UPDATE Medicare.Medic_Compensable SET Amount = ? WHERE rowid = ?"),
                      {bill.at(l, 4), rows.at(r, 0)}, where);
    }
    for (int l = 0; l < lines; ++l) {
        if (lineTaken[static_cast<std::size_t>(l)]) continue;
        c.execute(QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, "
                                 "IsCompensable, isDistribute, Amount, UserID, RefNum, LocationID) "
                                 "SELECT IDNum, RevenueID, ItemID, ?, 1, 0, Amount, ?, RefNum, LocationID "
                                 "FROM %1 WHERE rowid = ?")
                      .arg(billTable(idNum)),
                  {bill.at(l, 6), slashing, bill.at(l, 0)}, where);
    }
}

db::Recordset Medic_AutoComputeNonCompensable(db::Connection& c, const db::Params& a) {
    markNonCompensable(c, trimmedTextArg(a, 0), trimmedTextArg(a, 1),
                       QStringLiteral("Medic_AutoComputeNonCompensable"));
    return {};
}
db::Recordset Medic_AutoComputeNonCompensableNew(db::Connection& c, const db::Params& a) {
    markNonCompensable(c, trimmedTextArg(a, 0), QString(),
                       QStringLiteral("Medic_AutoComputeNonCompensableNew"));
    return {};
}

// (IdNum, case letter): the case the claim is computed under. It is the claim's case, as its member
// type is: an entered claim that names another case takes this one on its header too, so that its
// entry shows and keeps the case its shares were worked out under, and Form II prints it. A header
// that names no case (the computation's reads through) or the same case in another spelling
// stays as it is.
db::Recordset Medic_UpdateCaseType(db::Connection& c, const db::Params& a) {
    const QString where = QStringLiteral("Medic_UpdateCaseType");
    const QString idNum = trimmedTextArg(a, 0);
    const QString letter = trimmedTextArg(a, 1);
    c.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET CaseType = ? WHERE IDNum = ?"), {letter, idNum},
              where);
    if (hospital::caseLetter(letter).isEmpty()) return {};
    const db::Recordset claim =
        c.query(QStringLiteral("SELECT ifnull(CaseType, '') FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                {idNum}, where);
    if (claim.isEmpty()) return {};
    const QString stored = claim.at(0, 0).toText();
    if (stored.trimmed().isEmpty() || hospital::caseLetter(stored) == hospital::caseLetter(letter)) return {};
    c.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET CaseType = ? WHERE IDNum = ?"),
              {letter, idNum}, where);
    return {};
}

// (IdNum, member type): the type the claim is computed under. It is kept with the computation,
// for a claim computed before it is entered has no header yet, and on the header when there is
// one; Medic_GetMemberType reads it back.
db::Recordset Medic_UpdateMemberType(db::Connection& c, const db::Params& a) {
    const QString where = QStringLiteral("Medic_UpdateMemberType");
    for (const char* table : {"tbMedActual", "tbMedPatient"})
        c.execute(
            QStringLiteral("UPDATE Medicare.%1 SET MemberType = ? WHERE IDNum = ?").arg(QLatin1String(table)),
            {trimmedTextArg(a, 1), trimmedTextArg(a, 0)}, where);
    return {};
}

// (IdNum, doctor code, insurer fee, user, doctor tag, actual fee): the doctor's row of the claim.
// The patient's fee is what the doctor bills beyond the insurer's: worked out again whenever either
// fee changes, so that a claim recomputed after its entry was saved never prints the patient's fee
// of an earlier insurer fee. A save that leaves both fees as they were keeps the one stored.
db::Recordset Medic_SaveDoctorPF(db::Connection& c, const db::Params& a) {
    const double insurer = amountArg(a, 2), actual = amountArg(a, 5);
    c.execute(
        QStringLiteral(
            "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF, DocType, ActualPF, PatientPF) "
            "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (IDNum, DocCode) DO UPDATE SET "
            "MedicarePF = excluded.MedicarePF, DocType = excluded.DocType, ActualPF = excluded.ActualPF, "
            "PatientPF = CASE WHEN round(ifnull(MedicarePF, 0) * 100) = round(excluded.MedicarePF * 100) AND "
            "round(ifnull(ActualPF, 0) * 100) = round(excluded.ActualPF * 100) THEN PatientPF "
            "ELSE excluded.PatientPF END"),
        {trimmedTextArg(a, 0), db::argument(a, 1).toText(), insurer, db::argument(a, 4).toText(), actual,
         shared::patientFeeOf(actual, insurer)},
        QStringLiteral("Medic_SaveDoctorPF"));
    return {};
}

// (IdNum, doctor code, actual fee, user).
db::Recordset Medic_SaveActualDoctorPF(db::Connection& c, const db::Params& a) {
    c.execute(QStringLiteral(
                  "INSERT INTO Medicare.tbMedActualDoctor (IdNum, DoctorID, ActualPF, UserID, SavedDate) "
                  "VALUES (?, ?, ?, ?, ?)"),
              {trimmedTextArg(a, 0), db::argument(a, 1).toText(), amountArg(a, 2), trimmedTextArg(a, 3),
               nowText(c)},
              QStringLiteral("Medic_SaveActualDoctorPF"));
    return {};
}

// The six values of Medic_SaveDoctorPF, then the fee total and the two case rates' fees.
db::Recordset Medic_SaveDoctorPF_Package(db::Connection& c, const db::Params& a) {
    const QString where = QStringLiteral("Medic_SaveDoctorPF_Package");
    c.execute(
        QStringLiteral("DELETE FROM Medicare.tbMedActualDoctor_Package WHERE IdNum = ? AND DoctorID = ?"),
        {trimmedTextArg(a, 0), db::argument(a, 1).toText()}, where);
    c.execute(
        QStringLiteral(
            "INSERT INTO Medicare.tbMedActualDoctor_Package (IdNum, DoctorID, MedicarePF, UserID, DocType, "
            "ActualPF, TotalPF, FirstCaseRatePF, SecondCaseRatePF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {trimmedTextArg(a, 0), db::argument(a, 1).toText(), amountArg(a, 2), trimmedTextArg(a, 3),
         db::argument(a, 4).toText(), amountArg(a, 5), amountArg(a, 6), amountArg(a, 7), amountArg(a, 8)},
        where);
    return {};
}

// (IdNum, the doctor codes the computation keeps...): the claim's other doctors go. Their rows
// also hold what was paid them and what claim entry recorded, so the kept doctors' rows stay as
// they are, and a doctor with a recorded payment stays too (db::takeDoctorOffClaim): he comes
// back, one row each (DocCode, DoctorName, OrNumber, Payment), for the clerk to be told.
db::Recordset Medic_DeleteDoctor(db::Connection& c, const db::Params& a) {
    const QString where = QStringLiteral("Medic_DeleteDoctor");
    const QString idNum = trimmedTextArg(a, 0);
    QStringList kept;
    for (std::size_t i = 1; i < a.size(); ++i) kept << db::argument(a, i).toText().trimmed();
    const db::Recordset rows =
        c.query(QStringLiteral("SELECT DocCode FROM Medicare.tbMedDoctors WHERE IDNum = ? ORDER BY DocCode"),
                {idNum}, where);
    std::vector<db::PaidDoctorKept> paid;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString code = rows.at(r, 0).toText();
        if (!kept.contains(code.trimmed())) db::takeDoctorOffClaim(c, idNum, code, paid, where);
    }
    return db::paidDoctorsKeptRows(paid);
}

// The amounts on screen for a tentative print: (IDNumber, HospitalNumber, twelve amounts, user,
// case-type letter, RVS, RUV); one row per claim and user.
db::Recordset Medic_InsertDumpActual(db::Connection& c, const db::Params& a) {
    const QString where = QStringLiteral("Medic_InsertDumpActual");
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM Medicare.Medic_DumpActual WHERE IDNum = ? AND UserID = ?"),
              {trimmedTextArg(a, 0), trimmedTextArg(a, 14)}, where);
    db::Params p{trimmedTextArg(a, 0), trimmedTextArg(a, 1)};
    const db::Params amounts = twelveAmounts(a, 2);
    p.insert(p.end(), amounts.begin(), amounts.end());
    p.insert(p.end(), {trimmedTextArg(a, 14), trimmedTextArg(a, 15), db::argument(a, 16).toText(),
                       amountArg(a, 17), nowText(c)});
    c.execute(
        QStringLiteral(
            "INSERT INTO Medicare.Medic_DumpActual (IDNum, HospNum, HBRoomBoard, HBDrug, HBOthers, HBOR, "
            "MedRoomBoard, MedDrug, MedOthers, MedOR, PatRoomBoard, PatDrug, PatOthers, PatOR, UserID, "
            "CaseType, RVS, RUV, DumpDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        p, where);
    t.commit();
    return {};
}

// Slashes the user's claim again from its bill: his compensable items and his slashing copy go,
// every billed line of the four categories becomes a compensable item of his once more, keeping
// its bill line, and a transmitted claim leaves its batch. Another user's slashing of the claim is
// his work and stays. All of it or nothing.
db::Recordset Medic_ReSlashing(db::Connection& c, const db::Params& a) {
    const QString where = QStringLiteral("Medic_ReSlashing");
    const QString idNum = trimmedTextArg(a, 0);
    const QString user = trimmedTextArg(a, 1);
    db::Transaction t(c);
    // A claim another clerk removed since the window opened gets no slashing rows from its bill,
    // which billing keeps after the removal.
    if (db::claimRemoved(c, idNum)) throw db::ClaimChangedError(true);
    // Slashing again takes a transmitted claim out of its batch: not once the insurer has it.
    if (!c.query(QStringLiteral("SELECT 1 FROM Medicare.tbMedPatient WHERE IDNum = ? AND "
                                "ifnull(TransmittalNum, '') <> ''"),
                 {idNum}, where)
             .isEmpty())
        db::refuseTakingOutReceived(c, idNum, false, QStringLiteral("it was not slashed again."));
    c.execute(QStringLiteral("DELETE FROM Medicare.Medic_Compensable WHERE IDNum = ? AND UserID = ?"),
              {idNum, user}, where);
    // The user's slashing copy goes; a manual allocation is no slashing and stays.
    c.execute(
        QStringLiteral("DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND UserID = ? AND ") +
            shared::slashingCopyRows(),
        {idNum, user}, where);
    c.execute(QStringLiteral(
                  "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, "
                  "IsCompensable, isDistribute, "
                  "Amount, UserID, RefNum, LocationID) SELECT B.IDNum, B.RevenueID, B.ItemID, "
                  "%1, "
                  "0, 0, B.Amount, ?, B.RefNum, B.LocationID FROM %2 B JOIN Build_File.tbcoRevenueCode R "
                  "ON R.RevenueID = B.RevenueID WHERE B.IDNum = ? AND (%1) IS NOT NULL")
                  .arg(hospital::billCategoryOfCentreSql(), billTable(idNum)),
              {user, idNum}, where);
    // The items slashed again carry nothing distributed: the statement follows them.
    adjustments::phic::statementFollowsItems(c, idNum);
    c.execute(QStringLiteral(
                  "UPDATE Medicare.tbMedPatient SET TransmittalNum = NULL, TagTransmittal = NULL, "
                  "TransDate = NULL, TransBatch = NULL WHERE IDNum = ? AND ifnull(TransmittalNum, '') <> ''"),
              {idNum}, where);
    t.commit();
    return {};
}

}  // namespace

void registerSaveProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.Medic_SaveActualComputation_New"), Medic_SaveActualComputation_New);
    registry.add(QStringLiteral("Medicare.Medic_SaveActualComputationNew"), Medic_SaveActualComputationNew);
    registry.add(QStringLiteral("Medicare.Medic_SaveActualComputation_New_Package"),
                 Medic_SaveActualComputation_New_Package);
    registry.add(QStringLiteral("Medicare.Medic_SaveComputedLog"), Medic_SaveComputedLog);
    registry.add(QStringLiteral("Medicare.Medic_SaveCM"), Medic_SaveCM);
    registry.add(QStringLiteral("Medicare.Medic_SavePHICSOA"), Medic_SavePHICSOA);
    registry.add(QStringLiteral("Medicare.Medic_SavePHICSOANew"), Medic_SavePHICSOANew);
    registry.add(QStringLiteral("Medicare.Medic_SavePHICSOA_Package"), Medic_SavePHICSOA_Package);
    registry.add(QStringLiteral("Medicare.Medic_AutoComputeNonCompensable"), Medic_AutoComputeNonCompensable);
    registry.add(QStringLiteral("Medicare.Medic_AutoComputeNonCompensableNew"),
                 Medic_AutoComputeNonCompensableNew);
    registry.add(QStringLiteral("Medicare.Medic_UpdateCaseType"), Medic_UpdateCaseType);
    registry.add(QStringLiteral("Medicare.Medic_UpdateMemberType"), Medic_UpdateMemberType);
    registry.add(QStringLiteral("Medicare.Medic_SaveDoctorPF"), Medic_SaveDoctorPF);
    registry.add(QStringLiteral("Medicare.Medic_SaveActualDoctorPF"), Medic_SaveActualDoctorPF);
    registry.add(QStringLiteral("Medicare.Medic_SaveDoctorPF_Package"), Medic_SaveDoctorPF_Package);
    registry.add(QStringLiteral("Medicare.Medic_DeleteDoctor"), Medic_DeleteDoctor);
    registry.add(QStringLiteral("Medicare.Medic_InsertDumpActual"), Medic_InsertDumpActual);
    registry.add(QStringLiteral("Medicare.Medic_ReSlashing"), Medic_ReSlashing);
}

}  // namespace computation
