// The stored procedures of the charge-item adjustments.
//
// The item lists share one layout, which the slashing windows read by position:
//   0 Tag (empty; the window draws the tag picture there), 1 Code, 2 Description, 3 Amount,
//   4 RevenueID, 5 Quantity, 6 Position (the benefit category '1' to '4'), 7 isCompensable as
//   text ("1" cut), 8 BillDate (the bill line's date, handed back unchanged to the insert, so the
//   copy knows which lines were billed later), 9 SlashedBy (whose copy the tag comes from),
//   10 LocationID ('20' the pharmacy), 11 RefNum, 12 Line (the line's place in the list),
//   13 DrugUser (left empty: every row of an activation belongs to the user who activated).
// A list built from the bill names every bill line of the claim that falls in a category
// (professional fees do not); its tag is the one of the line's row in the slashing copy.

#include "procedures.h"

#include <QDateTime>
#include <QStringList>
#include <array>
#include <cmath>

#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/hospital/AdmissionNumber.h"
#include "platform/hospital/BillCategory.h"
#include "shared/CompensableRows.h"
#include "shared/LeadingNumber.h"
#include "shared/Money.h"

namespace adjustments {

namespace {

// An amount or quantity handed over as a number or as text; empty and null count 0, and text
// with thousands separators means what it shows.
double numberArg(const db::Params& args, std::size_t i) {
    const db::Value& v = db::argument(args, i);
    if (v.isInteger() || v.isReal()) return v.toDouble();
    QString text = v.toText();
    text.remove(QLatin1Char(','));
    return shared::leadingNumber(text);
}

QString billTable(const QString& idNum) {
    return hospital::isAdmissionNumber(idNum) ? QStringLiteral("Billing.tbBillDailyBill")
                                              : QStringLiteral("Billing.tbBillOPDailyOut");
}

// Whether a bill line the user's slashing copy does not hold stands cut in the claim's compensable
// items under that user (1) or not (0). The computation's save marks every billed line no
// compensable row stands for as cut; a line billed into a category the user already slashed is
// read so here, as the list's tag and as the tag a new copy row takes, so that the slashing opened
// and confirmed untouched gives the figures the save left. The arguments are SQL expressions of
// the claim, the line's code, revenue, reference and category, and the user.
QString cutBySave(const QString& idNum, const QString& code, const QString& revenue, const QString& refNum,
                  const QString& category, const QString& user) {
    return QStringLiteral(
               "ifnull((SELECT 1 FROM Medicare.Medic_Compensable S WHERE S.IDNum = %1 AND ifnull(S.Code, '') = "
               "%2 AND S.RevenueID = %3 AND ifnull(S.RefNum, '') = %4 AND S.UserID = %6 AND "
               "ifnull(S.IsCompensable, 0) = 1 AND EXISTS (SELECT 1 FROM Medicare.Medic_DumpCompensable K2 "
               "WHERE K2.IDNum = %1 AND K2.UserID = %6 AND ifnull(K2.Position, '') = %5 AND %7) LIMIT 1), 0)")
        .arg(idNum, code, revenue, refNum, category, user, shared::slashingCopyRows(QStringLiteral("K2")));
}

// Who of the pharmacy cut a bill line where the line stands cut by it in a user's copy; empty
// where it stands cut by no pharmacy. The arguments are SQL expressions of the claim and the
// line's code, revenue and reference.
QString pharmacyCutOf(const QString& idNum, const QString& code, const QString& revenue, const QString& refNum) {
    return QStringLiteral(
               "ifnull((SELECT P.PharmacyCutBy FROM Medicare.Medic_DumpCompensable P WHERE P.IDNum = %1 AND "
               "P.Code = %2 AND P.RevenueID = %3 AND P.RefNum = %4 AND ifnull(P.PharmacyCutBy, '') <> '' AND "
               "ifnull(P.isCompensable, 0) <> 0 ORDER BY P.rowid DESC LIMIT 1), '')")
        .arg(idNum, code, revenue, refNum);
}

// The item list from the claim's bill. `tagFrom` is the condition that picks the copy row whose
// tag a line shows (K aliases the copy, B the bill line); `filter` narrows the lines. Parameter
// ?1 is the claim number; the others are the caller's.
db::Recordset billList(db::Connection& c, const QString& idNum, const QString& tagFrom, const QString& filter,
                       const db::Params& params, const QString& where) {
    const QString category = hospital::billCategoryOfCentreSql();
    const QString sql =
        QStringLiteral(
            "SELECT '' AS Tag, ifnull(B.ItemID, '') AS Code, "
            "ifnull((SELECT I.Description FROM Build_File.tbcoChargeItem I WHERE I.RevenueID = B.RevenueID "
            "AND I.ItemCode = B.ItemID LIMIT 1), ifnull(R.ItemName, '')) AS Description, "
            "ifnull(B.Amount, 0) AS Amount, B.RevenueID AS RevenueID, ifnull(B.Quantity, 0) AS Quantity, "
            "%1 AS Position, %5 AS isCompensable, ifnull(B.TransDate, '') AS "
            "BillDate, "
            "ifnull(T.UserID, '') AS SlashedBy, ifnull(B.LocationID, '') AS LocationID, "
            "ifnull(B.RefNum, '') AS RefNum, B.rowid AS Line, '' AS DrugUser "
            "FROM %2 B JOIN Build_File.tbcoRevenueCode R ON R.RevenueID = B.RevenueID "
            "LEFT JOIN Medicare.Medic_DumpCompensable T ON T.rowid = (SELECT max(K.rowid) FROM "
            "Medicare.Medic_DumpCompensable K WHERE K.IDNum = B.IDNum AND K.Code = ifnull(B.ItemID, '') AND "
            "K.RevenueID = B.RevenueID AND K.RefNum = ifnull(B.RefNum, '')%3) "
            "WHERE B.IDNum = ?1 AND (%1) IS NOT NULL%4 ORDER BY 7, 5, 2, 12, 13")
            .arg(category, billTable(idNum), tagFrom, filter,
                 // Only a list with the user's tags reads his stored cuts.
                 tagFrom.isEmpty() ? QStringLiteral("ifnull(T.isCompensable, 0)")
                                   : QStringLiteral("CASE WHEN T.rowid IS NOT NULL THEN ifnull(T.isCompensable, 0) "
                                                    "WHEN %2 <> '' THEN 1 ELSE %1 END")
                                         .arg(cutBySave(QStringLiteral("B.IDNum"),
                                                        QStringLiteral("ifnull(B.ItemID, '')"),
                                                        QStringLiteral("B.RevenueID"),
                                                        QStringLiteral("ifnull(B.RefNum, '')"), category,
                                                        QStringLiteral("?2")),
                                              pharmacyCutOf(QStringLiteral("B.IDNum"),
                                                            QStringLiteral("ifnull(B.ItemID, '')"),
                                                            QStringLiteral("B.RevenueID"),
                                                            QStringLiteral("ifnull(B.RefNum, '')"))));
    db::Recordset rs = c.query(sql, params, where);
    return rs;
}

// The list from the slashing copy itself: `filter` picks the rows (K aliases the copy).
db::Recordset copyList(db::Connection& c, const QString& filter, const db::Params& params,
                       const QString& where) {
    return c.query(
        QStringLiteral(
            "SELECT '' AS Tag, ifnull(K.Code, '') AS Code, ifnull(K.Description, '') AS Description, "
            "ifnull(K.Amount, 0) AS Amount, ifnull(K.RevenueID, '') AS RevenueID, "
            "ifnull(K.Quantity, 0) AS Quantity, ifnull(K.Position, '') AS Position, "
            "ifnull(K.isCompensable, 0) AS isCompensable, ifnull(K.BillDate, '') AS BillDate, "
            "ifnull(K.UserID, '') AS SlashedBy, ifnull(K.LocationID, '') AS LocationID, "
            "ifnull(K.RefNum, '') AS RefNum, K.rowid AS Line, '' AS DrugUser "
            "FROM Medicare.Medic_DumpCompensable K WHERE %1 AND %2 ORDER BY 7, 5, 2, 12, 13")
            .arg(filter, shared::slashingCopyRows(QStringLiteral("K"))),
        params, where);
}

// The tag of a line comes from the given user's copy.
const QString kUserTag = QStringLiteral(" AND K.UserID = ?2");

// The claim's items with the tags of the user's copy (IdNum, user).
db::Recordset Medic_GetCompensable(db::Connection& c, const db::Params& a) {
    const QString idNum = trimmedTextArg(a, 0);
    return billList(c, idNum, kUserTag, {}, {idNum, trimmedTextArg(a, 1)},
                    QStringLiteral("Medic_GetCompensable"));
}

// The claim's items without a user: the tag of whichever copy holds the line (IdNum).
db::Recordset Medic_GetCompensableNew(db::Connection& c, const db::Params& a) {
    const QString idNum = trimmedTextArg(a, 0);
    return billList(c, idNum, {}, {}, {idNum}, QStringLiteral("Medic_GetCompensableNew"));
}

// After the opener's refresh removed one department's rows (IdNum, '1' billing or '2' the
// pharmacy): every line of the bill, the other department's with the tags they kept. The window
// hides the other department's lines itself.
db::Recordset Medic_GetNewCompensable(db::Connection& c, const db::Params& a) {
    const QString idNum = trimmedTextArg(a, 0);
    return billList(c, idNum, {}, {}, {idNum}, QStringLiteral("Medic_GetNewCompensable"));
}

// The copy as it stands (IdNum[, user]): with a user that user's rows, without one the claim's
// rows, one per bill line.
db::Recordset Medic_GetLoadCompensable(db::Connection& c, const db::Params& a) {
    const QString idNum = trimmedTextArg(a, 0);
    if (a.size() > 1)
        return copyList(c, QStringLiteral("K.IDNum = ?1 AND K.UserID = ?2"), {idNum, trimmedTextArg(a, 1)},
                        QStringLiteral("Medic_GetLoadCompensable"));
    return copyList(c,
                    QStringLiteral("K.rowid IN (SELECT max(rowid) FROM Medicare.Medic_DumpCompensable "
                                   "WHERE IDNum = ?1 AND %1 GROUP BY Code, RevenueID, RefNum)")
                        .arg(shared::slashingCopyRows()),
                    {idNum}, QStringLiteral("Medic_GetLoadCompensable"));
}

// One group of the claim's items with the user's tags (IdNum, user, group): '2' the pharmacy's
// lines, '3' the other departments' lines outside the operating room, '4' the operating room,
// '5' (or anything else) all.
db::Recordset Medic_GetSearchCompensable(db::Connection& c, const db::Params& a) {
    const QString idNum = trimmedTextArg(a, 0);
    const QString group = trimmedTextArg(a, 2);
    const QString category = hospital::billCategoryOfCentreSql();
    QString filter;
    if (group == QLatin1String("2"))
        filter = QStringLiteral(" AND ifnull(B.LocationID, '') = '20'");
    else if (group == QLatin1String("3"))
        filter = QStringLiteral(" AND ifnull(B.LocationID, '') <> '20' AND (%1) <> '4'").arg(category);
    else if (group == QLatin1String("4"))
        filter = QStringLiteral(" AND (%1) = '4'").arg(category);
    return billList(c, idNum, kUserTag, filter, {idNum, trimmedTextArg(a, 1)},
                    QStringLiteral("Medic_GetSearchCompensable"));
}

// One category of the claim's items with the user's tags (IdNum, user, '0' all or '1' to '4').
db::Recordset Medic_SearchCompensable(db::Connection& c, const db::Params& a) {
    const QString idNum = trimmedTextArg(a, 0);
    const QString category = trimmedTextArg(a, 2);
    QString filter;
    db::Params p{idNum, trimmedTextArg(a, 1)};
    if (category != QLatin1String("0") && !category.isEmpty()) {
        filter = QStringLiteral(" AND (%1) = ?3").arg(hospital::billCategoryOfCentreSql());
        p.push_back(category);
    }
    return billList(c, idNum, kUserTag, filter, p, QStringLiteral("Medic_SearchCompensable"));
}

// The lines billed after the user's copy was made (IdNum, user, slashed date): lines the copy
// does not hold whose bill date is later than the slashing (or unknown).
db::Recordset Medic_GetLateCompensable(db::Connection& c, const db::Params& a) {
    const QString idNum = trimmedTextArg(a, 0);
    const QDateTime slashed = db::parseDateTime(trimmedTextArg(a, 2));
    const QString since = slashed.isValid() ? db::isoDateTime(slashed) : QStringLiteral("0000");
    return billList(c, idNum, kUserTag,
                    QStringLiteral(" AND T.rowid IS NULL AND ifnull(B.TransDate, '9999') > ?3"),
                    {idNum, trimmedTextArg(a, 1), since}, QStringLiteral("Medic_GetLateCompensable"));
}

// One row of a slashing copy from the 13 item arguments: Code, Description, Quantity, Amount,
// RevenueID, Position, IdNum, user, BillDate, LocationID, CaseType, MedType, RefNum. A line the
// copy already holds keeps its tag, allowances and slashing date and takes the rest anew; a new
// one starts compensable, allowed its billed quantity and amount. `perUser` keys the copy by
// user; without it the claim has one copy, which the inserting user takes over.
void insertCompensable(db::Connection& c, const db::Params& a, bool perUser, const QString& where) {
    const QString code = trimmedTextArg(a, 0);
    const QString revenue = trimmedTextArg(a, 4);
    const QString idNum = trimmedTextArg(a, 6);
    const QString user = trimmedTextArg(a, 7);
    const QString refNum = trimmedTextArg(a, 12);
    const double quantity = numberArg(a, 2);
    const double amount = numberArg(a, 3);
    const db::Params rest{db::argument(a, 1).toText(),
                          quantity,
                          amount,
                          trimmedTextArg(a, 5),
                          trimmedTextArg(a, 9),
                          trimmedTextArg(a, 10),
                          trimmedTextArg(a, 11),
                          trimmedTextArg(a, 8),
                          user};
    db::Params update = rest;
    update.insert(update.end(), {idNum, code, revenue, refNum});
    if (perUser) update.push_back(user);
    const long long changed = c.execute(
        QStringLiteral(
            "UPDATE Medicare.Medic_DumpCompensable SET Description = ?, Quantity = ?, Amount = ?, "
            "Position = ?, LocationID = ?, CaseType = ?, MedType = ?, BillDate = ?, UserID = ? "
            "WHERE rowid = (SELECT max(rowid) FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND "
            "Code = ? AND RevenueID = ? AND RefNum = ?%1)")
            .arg(perUser ? QStringLiteral(" AND UserID = ?") : QString()),
        update, where);
    if (changed > 0) return;
    // A line the user's copy did not hold takes the cut the computation's save stored for it, as
    // the list showed it, or the pharmacy's cut of it standing in another copy (which stays the
    // pharmacy's to give back).
    QString pharmacyCut;
    bool cut = false;
    if (perUser) {
        const db::Recordset rs = c.query(
            QStringLiteral("SELECT %1, %2").arg(cutBySave(QStringLiteral("?1"), QStringLiteral("?2"), QStringLiteral("?3"),
                                                          QStringLiteral("?4"), QStringLiteral("?5"), QStringLiteral("?6")),
                                                pharmacyCutOf(QStringLiteral("?1"), QStringLiteral("?2"),
                                                              QStringLiteral("?3"), QStringLiteral("?4"))),
            {idNum, code, revenue, refNum, trimmedTextArg(a, 5), user}, where);
        pharmacyCut = rs.at(0, 1).toText();
        cut = rs.at(0, 0).toInt() == 1 || !pharmacyCut.isEmpty();
    }
    db::Params insert = rest;
    insert.insert(insert.end(), {idNum, code, revenue, refNum, cut ? 0.0 : quantity, cut ? 0.0 : amount,
                                 db::isoDateTime(c.now()), cut ? 1 : 0,
                                 pharmacyCut.isEmpty() ? db::Value() : db::Value(pharmacyCut)});
    c.execute(
        QStringLiteral("INSERT INTO Medicare.Medic_DumpCompensable (Description, Quantity, Amount, Position, "
                       "LocationID, CaseType, MedType, BillDate, UserID, IDNum, Code, RevenueID, RefNum, "
                       "QtyAllowed, AmountAllowed, SlashedDate, isCompensable, PharmacyCutBy, isHMO) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
        insert, where);
}

db::Recordset Medic_InsertCompensable(db::Connection& c, const db::Params& a) {
    insertCompensable(c, a, true, QStringLiteral("Medic_InsertCompensable"));
    return {};
}
db::Recordset Medic_InsertCompensableNew(db::Connection& c, const db::Params& a) {
    insertCompensable(c, a, false, QStringLiteral("Medic_InsertCompensableNew"));
    return {};
}

// The compensable items from copy rows that `filter` picks (K aliases the copy): a kept item
// counts what the insurer is asked for (its allowed amount), a cut one its billed amount. The
// caller has deleted the claim's rows first.
void rebuildCompensable(db::Connection& c, const QString& filter, const db::Params& params,
                        const QString& where) {
    c.execute(
        QStringLiteral("INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, "
                       "IsCompensable, isDistribute, Amount, UserID, RefNum, LocationID) "
                       "SELECT K.IDNum, K.RevenueID, K.Code, K.Position, ifnull(K.isCompensable, 0), 0, "
                       "CASE WHEN ifnull(K.isCompensable, 0) = 0 THEN ifnull(K.AmountAllowed, K.Amount) "
                       "ELSE ifnull(K.Amount, 0) END, K.UserID, K.RefNum, K.LocationID "
                       "FROM Medicare.Medic_DumpCompensable K WHERE %1 AND %2")
            .arg(filter, shared::slashingCopyRows(QStringLiteral("K"))),
        params, where);
}

// Rebuilds the claim's compensable items from the user's copy (IdNum, user).
db::Recordset Medic_AutoComputeCompensable(db::Connection& c, const db::Params& a) {
    rebuildCompensable(c, QStringLiteral("K.IDNum = ? AND K.UserID = ?"),
                       {trimmedTextArg(a, 0), trimmedTextArg(a, 1)},
                       QStringLiteral("Medic_AutoComputeCompensable"));
    return {};
}

// Rebuilds the claim's compensable items from the claim's one copy (IdNum), each item under the
// user whose copy row it is.
db::Recordset Medic_AutoComputeCompensableNew(db::Connection& c, const db::Params& a) {
    rebuildCompensable(c,
                       QStringLiteral("K.rowid IN (SELECT max(rowid) FROM Medicare.Medic_DumpCompensable "
                                      "WHERE IDNum = ? AND %1 GROUP BY Code, RevenueID, RefNum)")
                           .arg(shared::slashingCopyRows()),
                       {trimmedTextArg(a, 0)}, QStringLiteral("Medic_AutoComputeCompensableNew"));
    return {};
}

const std::array<QString, 4> kCategoryNames{QStringLiteral("Room and Board"), QStringLiteral("Drugs"),
                                            QStringLiteral("Xray/Lab/Others"), QStringLiteral("O.R.")};

// The charge summary of a slashed claim (IdNum), one row per compensable-item row. Each
// category's insurer share after slashing is its eligible (compensable) amount, capped at the
// insurer's share of the claim's computation (the saved one, else the tentative one on screen;
// none yet, no cap). The share is spread over the category's kept items in proportion to their
// amounts (PHIC Amount2), the last kept item taking the cents that rounding leaves, so that a
// category's PHIC Amount2 adds up to its share exactly.
db::Recordset Medic_GetDumpChargesNew(db::Connection& c, const db::Params& a) {
    const QString where = QStringLiteral("Medic_GetDumpChargesNew");
    const QString idNum = trimmedTextArg(a, 0);
    std::array<double, 4> ceiling{};
    bool capped = false;
    db::Recordset computed =
        c.query(QStringLiteral("SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual "
                               "WHERE IDNum = ?"),
                {idNum}, where);
    if (computed.isEmpty())
        computed = c.query(
            QStringLiteral("SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Medicare.Medic_DumpActual "
                           "WHERE IDNum = ? ORDER BY DumpDate DESC LIMIT 1"),
            {idNum}, where);
    if (!computed.isEmpty()) {
        capped = true;
        for (int i = 0; i < 4; ++i) ceiling[i] = computed.at(0, i).toDouble();
    }
    const db::Recordset items = c.query(
        QStringLiteral("SELECT ifnull(C.Code, ''), ifnull(K.Description, ''), ifnull(K.Quantity, 0), "
                       "ifnull(C.Amount, 0), ifnull(C.RevenueID, ''), ifnull(C.Position, ''), C.IDNum, "
                       "ifnull(C.UserID, ''), ifnull(C.IsCompensable, 0) "
                       "FROM Medicare.Medic_Compensable C LEFT JOIN Medicare.Medic_DumpCompensable K ON "
                       "K.rowid = (SELECT max(D.rowid) FROM Medicare.Medic_DumpCompensable D WHERE "
                       "D.IDNum = C.IDNum AND D.Code = C.Code AND D.RevenueID = C.RevenueID AND "
                       "D.RefNum = C.RefNum AND D.UserID = C.UserID) "
                       "WHERE C.IDNum = ? ORDER BY C.Position, C.RevenueID, C.Code, C.RefNum"),
        {idNum}, where);
    std::array<double, 4> billed{}, eligible{};
    std::array<int, 4> lastKept{-1, -1, -1, -1};
    double cut = 0;
    const int n = items.recordCount();
    auto categoryOf = [&](int r) { return items.at(r, 5).toText().toInt() - 1; };
    for (int r = 0; r < n; ++r) {
        const int k = categoryOf(r);
        if (k < 0 || k > 3) continue;
        const double amount = items.at(r, 3).toDouble();
        billed[k] += amount;
        if (items.at(r, 8).toInt() == 0) {
            eligible[k] += amount;
            lastKept[k] = r;
        } else {
            cut += amount;
        }
    }
    std::array<double, 4> share{};
    for (int k = 0; k < 4; ++k)
        share[k] = shared::roundMoney(capped ? std::min(eligible[k], ceiling[k]) : eligible[k]);
    db::Recordset out;
    out.setColumns(
        {QStringLiteral("code"),         QStringLiteral("Description"),    QStringLiteral("Quantity"),
         QStringLiteral("Amount"),       QStringLiteral("RevenueID"),      QStringLiteral("Position"),
         QStringLiteral("IdNum"),        QStringLiteral("UserID"),         QStringLiteral("ActualDrug"),
         QStringLiteral("ActualOthers"), QStringLiteral("PatDrug"),        QStringLiteral("PatOthers"),
         QStringLiteral("MedDrug"),      QStringLiteral("MedOthers"),      QStringLiteral("TotalActualDed"),
         QStringLiteral("ClaimMedDrug"), QStringLiteral("ClaimMedOthers"), QStringLiteral("Category"),
         QStringLiteral("counter"),      QStringLiteral("TotalAmount"),    QStringLiteral("PHIC AMount"),
         QStringLiteral("PHIC Amount2")});
    std::array<double, 4> spread{};
    int counter = 0;
    for (int r = 0; r < n; ++r) {
        const int k = categoryOf(r);
        if (k < 0 || k > 3) continue;
        const bool kept = items.at(r, 8).toInt() == 0;
        const double amount = items.at(r, 3).toDouble();
        double phic = 0;
        if (kept && eligible[k] > 0) {
            phic = r == lastKept[k] ? shared::roundMoney(share[k] - spread[k])
                                    : shared::roundMoney(share[k] * amount / eligible[k]);
            spread[k] += phic;
        }
        out.addRow({items.at(r, 0),
                    items.at(r, 1),
                    items.at(r, 2).toDouble(),
                    amount,
                    items.at(r, 4),
                    items.at(r, 5),
                    items.at(r, 6),
                    items.at(r, 7),
                    billed[1],
                    billed[2],
                    shared::roundMoney(billed[1] - share[1]),
                    shared::roundMoney(billed[2] - share[2]),
                    share[1],
                    share[2],
                    cut,
                    capped ? db::Value(ceiling[1]) : db::Value(),
                    capped ? db::Value(ceiling[2]) : db::Value(),
                    kCategoryNames[k],
                    ++counter,
                    kept ? amount : 0.0,
                    kept ? amount : 0.0,
                    phic});
    }
    return out;
}

// Rows of the charge summary, from the 22 fields of each Medic_GetDumpChargesNew row, one row's
// fields after the other: a rebuild writes its whole summary in one call, a few statements of
// many rows each rather than one statement per row.
db::Recordset Medic_InsertDumpCharges(db::Connection& c, const db::Params& a) {
    constexpr std::size_t kFields = 22;
    constexpr std::size_t kRowsPerStatement = 40;
    const std::size_t rows = std::max<std::size_t>(1, (a.size() + kFields - 1) / kFields);
    const QString one = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (std::size_t first = 0; first < rows; first += kRowsPerStatement) {
        const std::size_t count = std::min(kRowsPerStatement, rows - first);
        db::Params p;
        p.reserve(count * kFields);
        QStringList values;
        for (std::size_t r = first; r < first + count; ++r) {
            for (std::size_t f = 0; f < kFields; ++f) {
                const std::size_t i = r * kFields + f;
                const bool text = f <= 1 || f == 4 || f == 5 || f == 6 || f == 7 || f == 17;
                const db::Value& v = db::argument(a, i);
                p.push_back(text         ? db::Value(v.toText())
                            : v.isNull() ? db::Value()
                                         : db::Value(numberArg(a, i)));
            }
            values << one;
        }
        c.execute(QStringLiteral(
                      "INSERT INTO Medicare.Medic_DumpCharges (Code, Description, Quantity, Amount, "
                      "RevenueID, Position, IDNum, UserID, ActualDrug, ActualOthers, PatDrug, PatOthers, "
                      "MedDrug, MedOthers, TotalActualDed, ClaimMedDrug, ClaimMedOthers, Category, "
                      "Counter, TotalAmount, PHICAmount, PHICAmount2) VALUES ") +
                      values.join(QStringLiteral(", ")),
                  p, QStringLiteral("Medic_InsertDumpCharges"));
    }
    return {};
}

// Stores the case type the pharmacy confirmed for a claim (IdNum, letter).
db::Recordset Medic_InsertUpdatePatientCase(db::Connection& c, const db::Params& a) {
    c.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedPatientCase (IDNum, CaseType, UpdateDate) VALUES (?, ?, ?) "
                       "ON CONFLICT (IDNum) DO UPDATE SET CaseType = excluded.CaseType, "
                       "UpdateDate = excluded.UpdateDate"),
        {trimmedTextArg(a, 0), trimmedTextArg(a, 1), db::isoDateTime(c.now())},
        QStringLiteral("Medic_InsertUpdatePatientCase"));
    return {};
}

// The claim's case type (IdNum): the one the pharmacy confirmed, else the one of the claim's
// computation or entry; no row when none is known.
db::Recordset Medic_GetPatientCaseType(db::Connection& c, const db::Params& a) {
    return c.query(
        QStringLiteral(
            "SELECT CaseType FROM (SELECT CaseType, 1 AS o FROM Medicare.tbMedPatientCase WHERE IDNum = ?1 "
            "UNION ALL SELECT CaseType, 2 FROM Medicare.tbMedActual WHERE IDNum = ?1 "
            "UNION ALL SELECT CaseType, 3 FROM Medicare.tbMedPatient WHERE IDNum = ?1) "
            "WHERE ifnull(CaseType, '') <> '' ORDER BY o LIMIT 1"),
        {trimmedTextArg(a, 0)}, QStringLiteral("Medic_GetPatientCaseType"));
}

}  // namespace

void registerAdjustmentProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.Medic_GetCompensable"), Medic_GetCompensable);
    registry.add(QStringLiteral("Medicare.Medic_GetCompensableNew"), Medic_GetCompensableNew);
    registry.add(QStringLiteral("Medicare.Medic_GetNewCompensable"), Medic_GetNewCompensable);
    registry.add(QStringLiteral("Medicare.Medic_GetLoadCompensable"), Medic_GetLoadCompensable);
    registry.add(QStringLiteral("Medicare.Medic_GetSearchCompensable"), Medic_GetSearchCompensable);
    registry.add(QStringLiteral("Medicare.Medic_SearchCompensable"), Medic_SearchCompensable);
    registry.add(QStringLiteral("Medicare.Medic_GetLateCompensable"), Medic_GetLateCompensable);
    registry.add(QStringLiteral("Medicare.Medic_InsertCompensable"), Medic_InsertCompensable);
    registry.add(QStringLiteral("Medicare.Medic_InsertCompensableNew"), Medic_InsertCompensableNew);
    registry.add(QStringLiteral("Medicare.Medic_AutoComputeCompensable"), Medic_AutoComputeCompensable);
    registry.add(QStringLiteral("Medicare.Medic_AutoComputeCompensableNew"), Medic_AutoComputeCompensableNew);
    registry.add(QStringLiteral("Medicare.Medic_GetDumpChargesNew"), Medic_GetDumpChargesNew);
    registry.add(QStringLiteral("Medicare.Medic_InsertDumpCharges"), Medic_InsertDumpCharges);
    registry.add(QStringLiteral("Medicare.Medic_InsertUpdatePatientCase"), Medic_InsertUpdatePatientCase);
    registry.add(QStringLiteral("Medicare.Medic_GetPatientCaseType"), Medic_GetPatientCaseType);
}

}  // namespace adjustments
