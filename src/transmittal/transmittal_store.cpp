/*
 * Stores and reads the state of hospital claims as they are sent to the insurer: waiting in the
 * batch, tagged under a first filing or a refiling, numbered, put on the user's letter, taken back
 * or received. The two filings run through the same code, and tagColumns picks which set of
 * columns is read or written. Changes run in a transaction, and what a window last saw of a claim
 * (ShownTransmittal) is compared with the stored state before the claim is tagged or undone, so
 * two clerks do not overwrite each other. A claim usually goes from refusalToWait and
 * registerWaiting to generate, which draws a number from the counter row or joins the list to a
 * number it already carries. A tentative letter takes a TransmittalSnapshot first, then tagClaims,
 * and hands the states tagClaims returned to restore to undo it.
 */
#include "transmittal_store.h"

#include <QSet>

#include "platform/db/ClaimMember.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/ClaimReceipt.h"
#include "platform/db/DbError.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "platform/db/TransmittalCategory.h"
#include "platform/hospital/ClaimRecord.h"
#include "TransmittalSite.h"
#include "shared/ActionLog.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"

namespace transmittal {

namespace {

// A bare ISO day sorts as text before the same day with a time, so a range from isoDay(d) up to
// but not including isoDay(d + 1) takes in the whole day d.
QString isoDay(const QDate& date) { return date.toString(Qt::ISODate); }

// The tag columns of a first filing or of a refiling.
struct TagColumns {
    // These names are put into SQL text as identifiers, which cannot be bound as values. They have
    // to stay literals from tagColumns and never come from input.
    const char* tag;
    const char* date;
    const char* batch;
    const char* number;
};
// Each filing keeps its own four columns, so a refiling leaves the tag, date, batch and number of
// the first filing as they were.
TagColumns tagColumns(bool refiled) {
    return refiled ? TagColumns{"TagRefiled", "RefiledDate", "RefiledBatch", "RefiledNum"}
                   : TagColumns{"TagTransmittal", "TransDate", "TransBatch", "TransmittalNum"};
}

// Reads the single counter row into memory. drawAndAdvance works on this copy and writes back only
// the counter it ends on.
CounterRow readCounters(db::Connection& c) {
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT Sequence, YearNow, TransNum, RefiledNum, TransNumFFS, RefiledNumFFS, "
                               "TransNumCaseRate, RefiledNumCaseRate FROM Medicare.tbMedIndexNumber"),
                {}, QStringLiteral("TransNumber"));
    // The updates in drawAndAdvance have no WHERE. With no row they would store nothing and the
    // same number would be drawn again; with several rows they would set them all alike. Hence
    // exactly one row is required before a number is drawn.
    if (rs.recordCount() != 1)
        throw TransmittalRefused(QStringLiteral("The transmittal counter table Medicare..tbMedIndexNumber "
                                                "must hold exactly one row; it holds %1. No transmittal "
                                                "number can be given.")
                                     .arg(rs.recordCount()));
    // The values go in by position, so their order here has to follow the order in which
    // CounterRow takes them.
    return {rs[QStringLiteral("Sequence")],         rs[QStringLiteral("YearNow")],
            rs[QStringLiteral("TransNum")],         rs[QStringLiteral("RefiledNum")],
            rs[QStringLiteral("TransNumFFS")],      rs[QStringLiteral("RefiledNumFFS")],
            rs[QStringLiteral("TransNumCaseRate")], rs[QStringLiteral("RefiledNumCaseRate")]};
}

// Whether a claim already carries the number in the number column of the filing.
bool numberInUse(db::Connection& c, const QString& number, bool refiled) {
    // Only the number column of the given filing is searched, so a refiling may carry a number
    // that some first filing also has. The comparison is exact, which is why the caller passes the
    // number trimmed, as it will be stored.
    return !c.query(QStringLiteral("SELECT 1 FROM Medicare.tbMedPatient WHERE %1 = ? LIMIT 1")
                        .arg(QLatin1String(tagColumns(refiled).number)),
                    {number}, QStringLiteral("TransNumber"))
                .isEmpty();
}

// The counter a draw advanced, set to its advanced value.
void advanceCounter(CounterRow& counters, const NumberDraw& draw) {
    // The two arrays run in parallel: entry i of columns must be the member that entry i of names
    // spells. YearNow is left out because drawAndAdvance carries it separately.
    db::Value* columns[] = {&counters.Sequence,          &counters.TransNum,      &counters.RefiledNum,
                            &counters.TransNumFFS,       &counters.RefiledNumFFS, &counters.TransNumCaseRate,
                            &counters.RefiledNumCaseRate};
    const char* names[] = {"Sequence",      "TransNum",         "RefiledNum",        "TransNumFFS",
                           "RefiledNumFFS", "TransNumCaseRate", "RefiledNumCaseRate"};
    // A column name that is not in the list changes nothing. The loop in drawAndAdvance would then
    // draw the same number until it gives up, so a new counter has to be added to both arrays.
    for (std::size_t i = 0; i < std::size(names); ++i)
        if (draw.column == QLatin1String(names[i])) *columns[i] = db::Value(draw.advancedTo);
}

// Draws the kind's number and advances its counter; empty when no counter applies. A number some
// claim already carries is passed over: VOQT-Revised's fee-for-service and case-rate counters
// would otherwise give one number to two transmittals, and the eClaims file of the one would
// carry the other's claims.
QString drawAndAdvance(db::Connection& c, const TransmittalKind& kind) {
    // Needs the caller's open transaction: the advanced counter and the claims that take the
    // number must be stored together, or a failure in between would use up a number or leave it
    // free to be given twice.
    QString error;
    CounterRow counters = readCounters(c);
    // The year is read once, so that every redraw in the loop below is made for the same year.
    const int year = c.now().date().year();
    auto draw = drawNumber(kind, counters, year, &error);
    if (!error.isEmpty()) throw TransmittalRefused(error);
    // An empty result means that no counter fits this kind of list, which is different from a
    // refusal. generate turns it into a refusal when there are claims to tag.
    if (!draw) return {};
    // Numbers passed over advance only the copy in memory. If the draw gives 105 and claims
    // already carry 105 and 106, the loop advances twice, ends on 107, and the counter is written
    // once, with the value that belongs to 107.
    for (int passed = 0; numberInUse(c, draw->number.trimmed(), kind.refiled); ++passed) {
        // Bounds the search, so that a counter standing far behind ends in a message instead of an
        // endless run of queries.
        if (passed == 100000)
            throw TransmittalRefused(
                QStringLiteral(
                    "The transmittal counter Medicare..tbMedIndexNumber.%1 stands before a long run "
                    "of numbers already given; no transmittal number can be given.")
                    .arg(draw->column));
        advanceCounter(counters, *draw);
        // A redraw may come back without a year although the first draw had one. Carrying the
        // earlier value over keeps the YearNow update below from being lost when a number is
        // passed over.
        const auto yearNow = draw->yearNow;
        draw = drawNumber(kind, counters, year, &error);
        if (!draw || !error.isEmpty()) throw TransmittalRefused(error);
        if (yearNow && !draw->yearNow) draw->yearNow = yearNow;
    }
    // Both updates go without a WHERE because readCounters has made sure that the table holds one
    // row.
    if (draw->yearNow)
        c.execute(QStringLiteral("UPDATE Medicare.tbMedIndexNumber SET YearNow = ?"), {*draw->yearNow},
                  QStringLiteral("CheckYear"));
    // The column comes from the fixed list of counter columns, never from input.
    c.execute(QStringLiteral("UPDATE Medicare.tbMedIndexNumber SET %1 = ?").arg(draw->column),
              {draw->advancedTo}, QStringLiteral("TransNumber"));
    return draw->number.trimmed();
}

// The claim H, returned by the insurer since its last refiling, is refiled anew by a refiling on
// the day bound after it (on or after its return): that refiling's number is not the returned one's.
QString refiledAnewSql() {
    // The text holds one unnamed placeholder for the refiling day, so callers must bind that day
    // at the position where they insert this condition. A claim returned on 10 March meets it for
    // a refiling dated 10 March or later, not for one dated 9 March, which keeps the old number.
    return QStringLiteral("(%1 AND date(H.RTHDate) <= date(?))").arg(db::claimAwaitsRefilingSql(QStringLiteral("H")));
}

// The claim's number of the filing in hand: a refiled list goes by the refiled numbers, as its
// count does.
QString storedNumber(db::Connection& c, const QString& idNum, bool refiled) {
    // A claim that is not on file and one with a Null number both give an empty text. Callers read
    // that as "has no number of its own".
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT ifnull(%1, '') AS Num FROM Medicare.tbMedPatient WHERE IDNum = ?")
                    .arg(QLatin1String(tagColumns(refiled).number)),
                {idNum}, QStringLiteral("GetTransmittalNum"));
    return rs.isEmpty() ? QString() : rs[QStringLiteral("Num")].toText();
}

// Tags one claim and records it on the user's letter list.
void tag(db::Connection& c, const GenerationRequest& r, const QString& idNum) {
    c.call(QStringLiteral("Medic_UpdateTransmittal"), {idNum, r.employeeCode, r.date, r.kind.refiled,
                                                       patientType(r.kind), generationBatchLetter(r.kind)});
}

// Only this function adds the letter row. generate calls tag alone for claims it hands to the
// batch window, so they do not appear on this user's letter. order is the claim's place on the
// letter; the callers count it from 1 after clearing the old letter.
void tagAndRecord(db::Connection& c, const GenerationRequest& r, const QString& idNum, int order) {
    const int p = patientType(r.kind);
    tag(c, r, idNum);
    c.call(QStringLiteral("Medic_InsertTransmittal"),
           {idNum, r.employeeCode, r.date, r.kind.refiled, p, order});
}

// Every listed claim is still on file and stored as the window's list showed it.
void refuseChangedSinceListed(db::Connection& c, const GenerationRequest& r, const QStringList& ids) {
    // Runs before anything is written, so one changed claim stops the whole list. For a claim the
    // window did not remember, of() reads the present state, which then matches itself; such a
    // claim is refused only if it is no longer on file.
    for (const QString& id : ids)
        refuseIfTransmittalChanged(c, r.shown.of(c, id),
                                   QStringLiteral("nothing of the list was transmitted."));
}

}  // namespace

// The condition names its tables by alias: A for tbMedPatient, C for tbMedClaim and D for
// tbMedActual. Every statement that uses it has to join the three under these letters.
QString operationGroupCondition(OperationGroup group) {
    // The outer parentheses are needed because the text is joined with AND; without them the OR
    // would let claims past the other conditions.
    static const QString hasOperation = QStringLiteral(
        "(EXISTS (SELECT 1 FROM Station.tbORMasterFile O WHERE O.IdNum = A.IDNum) OR C.ActualOR > 0)");
    const QString noPackage = db::noPackageSql(QStringLiteral("D.PackageID"));
    switch (group) {
        case OperationGroup::WithoutOperation:
            // ActualOR is compared without a default, so a claim with no operation record and no
            // tbMedClaim row gives Null here and in hasOperation, and falls in none of the groups.
            return QStringLiteral(
                "(NOT EXISTS (SELECT 1 FROM Station.tbORMasterFile O WHERE O.IdNum = A.IDNum) "
                "AND C.ActualOR = 0)");
        case OperationGroup::WithOperation:
            // Together with the next case this divides the operated claims: member type 5 without
            // a package goes to the group below, while member type 5 with a package stays here
            // with the other types.
            return hasOperation + QStringLiteral(" AND (claimMemberType(A.MemberType) <> '5' OR NOT %1)").arg(noPackage);
        case OperationGroup::MemberType5WithOperation:
            return hasOperation + QStringLiteral(" AND %1 AND claimMemberType(A.MemberType) = '5'").arg(noPackage);
    }
    return {};
}

// Expects tbMedActual under the alias D. A package id that is missing from tbMedPackage, or one
// whose CaseType is '0' or Null, does not count as a case rate.
QString caseRateKindSql() {
    return QStringLiteral(
               "(%1 AND EXISTS (SELECT 1 FROM Medicare.tbMedPackage P WHERE P.PackageID = D.PackageID AND "
               "P.CaseType <> '0'))")
        .arg(db::packageChosenSql(QStringLiteral("D.PackageID")));
}

// Gives a subquery with its parameters, not the claims themselves, so that a caller can set it
// inside a larger statement.
ClaimSelection transmittalClaims(db::Connection& c, const TransmittalPick& pick) {
    const QString number = pick.number.trimmed();
    // Numbers are never given twice, but a number can still stand on claims of two days: claims
    // numbered before that rule, or a number typed in another program. Only then does the day
    // say which of them was sent.
    const db::Recordset days =
        c.query(QStringLiteral("SELECT DISTINCT date(TransDate) FROM Medicare.tbMedPatient WHERE "
                               "TransmittalNum = ? AND TagTransmittal = 1 ORDER BY 1 DESC"),
                {number}, QStringLiteral("TransmittalClaims"));
    // The days come newest first, which the fallback for a pick without a date relies on.
    ClaimSelection out;
    // The placeholders are numbered because a caller may insert this text more than once, as
    // MedicRep_PatientXML does for its count and its filter. Each copy then reads the same bound
    // values, where plain question marks would each ask for another.
    out.sql = QStringLiteral(
        "SELECT A.IDNum FROM Medicare.tbMedPatient A WHERE A.TransmittalNum = ?1 AND A.TagTransmittal = 1");
    out.params = {number};
    // With a single day the picked date is ignored, even if it differs. If number 240 stands on
    // claims of 3 May and 9 May, a pick dated 3 May takes that day's claims, and a pick without a
    // valid date takes those of 9 May.
    if (days.recordCount() > 1) {
        const QDate day = pick.date.isValid() ? pick.date : days.at(0, 0).toDate();
        out.sql += QStringLiteral(" AND A.TransDate >= ?2 AND A.TransDate < ?3");
        out.params.push_back(isoDay(day));
        out.params.push_back(isoDay(day.addDays(1)));
    }
    return out;
}

// The index counts from 0, while the group codes of inOperationGroup count from 1: index 1 and
// code "2" are the same group. The fallbacks differ too, as an unlisted index here gives
// WithoutOperation.
OperationGroup countGroup(int caseTypeIndex) {
    if (caseTypeIndex == 1) return OperationGroup::WithOperation;
    if (caseTypeIndex == 2) return OperationGroup::MemberType5WithOperation;
    return OperationGroup::WithoutOperation;
}

// The procedure's name is built from the filing and the site: a refiled list at a case-type site
// calls MedicTransmittalRefiled_List_New.
db::Recordset transmittedList(const TransmittalKind& kind, const QDate& date, bool alphabetical) {
    QString name = kind.refiled ? QStringLiteral("MedicTransmittalRefiled_List")
                                : QStringLiteral("MedicTransmittal_List");
    if (isCaseTypeSite(kind.site)) name += QStringLiteral("_New");
    // The arguments are positional. Alphabetical order is asked for with "0", not "1", and only
    // QEL sends a sixth argument, the member subtype.
    db::Params args{date, memberTypeNumber(kind), alphabetical ? QStringLiteral("0") : QStringLiteral("1"),
                    patientType(kind), batchTypeLetter(kind)};
    if (kind.site == QLatin1String("QEL")) args.push_back(memberSubType(kind));
    return shared::conn().call(name, args);
}

// Lists the claims waiting in the batch. The member's name is looked up from the claim because
// registerWaiting stores an empty MemberName.
db::Recordset workList(const TransmittalKind& kind, int mode, bool alphabetical, bool transTypeView) {
    // At these two sites the list stops at ten rows. Without the alphabetical order no sorting is
    // asked for, so the database decides which ten are shown.
    const bool topTen = kind.site == QLatin1String("YEV") || kind.site == QLatin1String("VOQT");
    // The member is named by the claim's own member number, as every transmittal list names him.
    QString sql = QStringLiteral(
                      "SELECT IdNum AS [Adm. #], PatientName AS [Patient Name], ifnull((SELECT %1 FROM "
                      "Medicare.tbMedPatient H WHERE H.IDNum = trim(W.IdNum)), '') AS [Member Name], "
                      "PackageID, TrackingNumber, isRefiled, MemberType")
                      .arg(db::claimMemberNameSql(QStringLiteral("H")));
    // The transaction-type view has one column fewer, and readers that go by position must not
    // count on Casetype there.
    if (!transTypeView) sql += QStringLiteral(", Casetype");
    // The member type and refiled flag bound below are meant for this condition. The flag goes as
    // the text "1" or "0", the form in which registerWaiting stores isRefiled.
    sql += QStringLiteral(" FROM Medicare.Medic_DumpTransmittal W WHERE ") +
           workListCondition(kind.site, mode, kind.typeIndex + 1, transTypeView);
    if (alphabetical) sql += QStringLiteral(" ORDER BY PatientName");
    if (topTen) sql += QStringLiteral(" LIMIT 10");
    return shared::conn().query(
        sql, {memberTypeNumber(kind), kind.refiled ? QStringLiteral("1") : QStringLiteral("0")},
        QStringLiteral("frmTransmittalReport.workList"));
}

// Only the names are returned, so a name's position is all that ties it to its case type. Reading
// in rowid order keeps that position steady between calls.
QStringList caseTypeNames() {
    const db::Recordset rs =
        shared::conn().query(QStringLiteral("SELECT Code, Name FROM Medicare.tbCaseType ORDER BY rowid"), {},
                             QStringLiteral("LoadCaseTypes"));
    QStringList names;
    for (int r = 0; r < rs.recordCount(); ++r) names << rs.at(r, 1).toText();
    return names;
}

// Counts the different numbers of one kind of list on one day, not its claims. generate uses the
// result to see whether the day already has several transmittals.
int countTransmittals(db::Connection& c, const TransmittalKind& kind, const QDate& date) {
    const TagColumns col = tagColumns(kind.refiled);
    const QString site = kind.site;
    QString sql = QStringLiteral("SELECT 1 FROM Medicare.tbMedPatient A ");
    // The values must be pushed in the order of the question marks in where: the two ends of the
    // day, patient type, batch type, and then what the site adds.
    db::Params params{isoDay(date), isoDay(date.addDays(1))};
    // A claim stored without a batch counts as batch 1, and one without a batch type as 'O'.
    // Tagged claims that have no number yet are left out.
    QString where = QStringLiteral(
                        "A.%1 >= ? AND A.%1 < ? AND A.%2 = 1 AND ifnull(A.%3, 1) = ? AND "
                        "ifnull(A.BatchType, 'O') = ? AND ifnull(A.%4, '') <> ''")
                        .arg(QLatin1String(col.date), QLatin1String(col.tag), QLatin1String(col.batch),
                             QLatin1String(col.number));
    params.push_back(patientType(kind));
    params.push_back(batchTypeLetter(kind));
    // Case-type sites divide their lists by operation group, which needs the joins for the aliases
    // C and D; the other sites divide them by member type.
    if (isCaseTypeSite(site)) {
        sql += QStringLiteral(
            "LEFT JOIN Medicare.tbMedClaim C ON A.IDNum = C.IDNum "
            "LEFT JOIN Medicare.tbMedActual D ON A.IDNum = D.IDNum ");
        where += QStringLiteral(" AND ") + operationGroupCondition(countGroup(kind.typeIndex));
    } else {
        where += QStringLiteral(" AND claimMemberType(A.MemberType) = ?");
        params.push_back(memberTypeNumber(kind));
        if (site == QLatin1String("QEL")) {
            where += QStringLiteral(" AND %1 = ?").arg(db::transmittalCategorySql(QStringLiteral("A")));
            params.push_back(memberSubType(kind));
        }
    }
    // Grouping leaves one row for each number, and the row count is the answer: claims numbered
    // 12, 12 and 13 give 2.
    sql += QStringLiteral("WHERE ") + where + QStringLiteral(" GROUP BY A.%1").arg(QLatin1String(col.number));
    return c.query(sql, params, QStringLiteral("CheckTransmittalNum")).recordCount();
}

// Reads what registerWaiting stores beside a waiting claim. A claim without a package comes back
// as package '1' and case type '0', and a package unknown to tbMedPackage also gets case type 0.
// No value at all means that the claim is not on file.
std::optional<ClaimFacts> claimFacts(const QString& idNum) {
    const db::Recordset rs = shared::conn().query(
        QStringLiteral(
            "SELECT ifnull(A.TrackingNumber, '') AS TrackingNumber, claimMemberType(A.MemberType) AS MemberType, "
            "CASE WHEN %1 THEN '1' ELSE B.PackageID END AS PackageID, CASE WHEN %1 THEN '0' ELSE "
            "ifnull(C.CaseType, 0) END AS CaseType "
            "FROM Medicare.tbMedPatient A LEFT JOIN Medicare.tbMedActual B ON A.IDNum = B.IDNum "
            "LEFT JOIN Medicare.tbMedPackage C ON B.PackageID = C.PackageID WHERE A.IDNum = ?")
            .arg(db::noPackageSql(QStringLiteral("B.PackageID"))),
        {idNum.trimmed()}, QStringLiteral("AddPatientToGrid"));
    if (rs.isEmpty()) return std::nullopt;
    return ClaimFacts{rs[QStringLiteral("TrackingNumber")].toText(),
                      rs[QStringLiteral("MemberType")].toText(), rs[QStringLiteral("PackageID")].toText(),
                      rs[QStringLiteral("CaseType")].toText()};
}

// Does not tell a first filing from a refiling: a claim waiting for either one counts as waiting.
// The stored id is trimmed because registerWaiting inserts it as it was given.
bool isWaiting(const QString& idNum) {
    return !shared::conn()
                .query(QStringLiteral("SELECT 1 FROM Medicare.Medic_DumpTransmittal WHERE trim(IdNum) = ?"),
                       {idNum.trimmed()}, QStringLiteral("isAdded"))
                .isEmpty();
}

// Tells what the claim's number in one filing is worth: sent, left over from a filing never sent,
// or sent and since returned.
FilingNumber filingNumber(const QString& idNum, bool refiled) {
    const TagColumns col = tagColumns(refiled);
    const db::Recordset rs = shared::conn().query(
        QStringLiteral("SELECT trim(ifnull(H.%1, '')) AS Num, ifnull(H.%2, 0) = 1 AS Sent, H.%3 AS Tagged, "
                       "%4 AS Awaits FROM Medicare.tbMedPatient H WHERE H.IDNum = ?")
            .arg(QLatin1String(col.number), QLatin1String(col.tag), QLatin1String(col.date),
                 db::claimAwaitsRefilingSql(QStringLiteral("H"))),
        {idNum.trimmed()}, QStringLiteral("HasTransmittalNum"));
    // A claim that is not on file gives the default value, which callers cannot tell from a claim
    // without a number.
    FilingNumber n;
    if (rs.isEmpty()) return n;
    n.number = rs[QStringLiteral("Num")].toText();
    n.sent = rs[QStringLiteral("Sent")].toInt() == 1;
    n.tagged = db::dateTimeOrInvalid(rs[QStringLiteral("Tagged")]);
    // A number without its tag belongs to a filing that was not sent. registerWaiting clears it
    // before the claim waits again, so that it is not taken for the new filing's number.
    n.stale = !n.number.isEmpty() && !n.sent;
    // A refiling the insurer returned since is over, but its transmittal still lists the claim by
    // its number: only the claim's next refiling, once generated, gives it another.
    n.returnedSince = refiled && n.sent && rs[QStringLiteral("Awaits")].toInt() == 1;
    return n;
}

// Uses the same condition as countTransmittals, so a claim is judged by the rule by which its list
// is counted. A code other than "1" or "2", even an empty one, means MemberType5WithOperation.
bool inOperationGroup(const QString& groupCode, const QString& idNum) {
    const QString code = groupCode.trimmed();
    const OperationGroup group = code == QLatin1String("1")   ? OperationGroup::WithoutOperation
                                 : code == QLatin1String("2") ? OperationGroup::WithOperation
                                                              : OperationGroup::MemberType5WithOperation;
    return !shared::conn()
                .query(QStringLiteral(
                           "SELECT A.IDNum FROM Medicare.tbMedPatient A LEFT JOIN Medicare.tbMedClaim C "
                           "ON A.IDNum = C.IDNum LEFT JOIN Medicare.tbMedActual D ON D.IDNum = A.IDNum "
                           "WHERE A.IDNum = ? AND ") +
                           operationGroupCondition(group),
                       {idNum.trimmed()}, QStringLiteral("CheckOperationGroup"))
                .isEmpty();
}

// The alias H is the one the shared name expression is written for. A claim that is not on file
// gives an empty name.
QString claimPatientName(const QString& idNum) {
    const db::Recordset rs =
        shared::conn().query(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient H WHERE H.IDNum = ?")
                                 .arg(shared::claimPatientNameSql()),
                             {idNum.trimmed()}, QStringLiteral("ClaimPatientName"));
    return rs.isEmpty() ? QString() : rs.at(0, 0).toText();
}

// Takes the state that later checks compare against: whether the claim is on file, its nine filing
// columns as trimmed text, and whether it waits in the batch. Callers that change the claim read
// it inside their own transaction.
ShownTransmittal shownTransmittal(db::Connection& c, const QString& idNum) {
    ShownTransmittal shown;
    shown.idNum = idNum.trimmed();
    shown.onFile = db::claimOnFile(c, shown.idNum);
    // The order of these columns is relied on elsewhere: refuseIfTransmittalChanged finds
    // TransmittalNum at position 3 and RefiledNum at position 7, counted from 0.
    const db::Recordset rs =
        c.query(QStringLiteral(
                    "SELECT TagTransmittal, TransDate, TransBatch, TransmittalNum, TagRefiled, RefiledDate, "
                    "RefiledBatch, RefiledNum, BatchType FROM Medicare.tbMedPatient WHERE IDNum = ?"),
                {shown.idNum}, QStringLiteral("ShownTransmittal"));
    if (!rs.isEmpty())
        for (int col = 0; col < rs.columnCount(); ++col) shown.columns << rs.at(0, col).toText().trimmed();
    shown.waiting =
        !c.query(QStringLiteral("SELECT 1 FROM Medicare.Medic_DumpTransmittal WHERE trim(IdNum) = ?"),
                 {shown.idNum}, QStringLiteral("ShownTransmittal"))
             .isEmpty();
    return shown;
}

// Has to run in the same transaction as the change it guards, before the first write; otherwise
// another clerk could change the claim between the check and the change. notDone ends the message
// by telling the user what did not happen.
void refuseIfTransmittalChanged(db::Connection& c, const ShownTransmittal& shown, const QString& notDone) {
    const ShownTransmittal now = shownTransmittal(c, shown.idNum);
    if (!now.onFile)
        throw TransmittalRefused(
            QStringLiteral("Claim %1 was removed by another clerk: %2").arg(shown.idNum, notDone));
    if (now == shown) return;
    // Which filing's number the other clerk gave, when he gave one.
    QString number;
    // Looks at TransmittalNum and RefiledNum only. The later one wins, so if both changed the
    // message names the refiled number. The size checks cover a state whose columns are empty
    // because the claim had no row.
    for (const int col : {3, 7})
        if (col < now.columns.size() && !now.columns.at(col).isEmpty() &&
            (col >= shown.columns.size() || shown.columns.at(col) != now.columns.at(col)))
            number = now.columns.at(col);
    const QString what =
        number.isEmpty() ? QStringLiteral("Claim %1 was changed by another clerk since the list showed it")
                               .arg(shown.idNum)
                         : QStringLiteral(
                               "Claim %1 was transmitted under number %2 by another clerk since "
                               "the list showed it")
                               .arg(shown.idNum, number);
    throw TransmittalRefused(what + QStringLiteral(": ") + notDone +
                             QStringLiteral(" List the claims again to see what is stored."));
}

// Reads each claim as it stands now, so it belongs right beside the reading of the list. Called
// later, it would record changes the user has not seen, and the check would let them pass.
void ShownTransmittals::remember(db::Connection& c, const QStringList& idNums) {
    for (const QString& id : idNums)
        if (!id.trimmed().isEmpty()) put(shownTransmittal(c, id));
}

// Keeps one state for each claim: a newer one replaces the older in place, so of and find cannot
// come upon an outdated entry first.
void ShownTransmittals::put(ShownTransmittal s) {
    auto it = std::find_if(shown_.begin(), shown_.end(), [&](const auto& x) { return x.idNum == s.idNum; });
    if (it != shown_.end())
        *it = std::move(s);
    else
        shown_.push_back(std::move(s));
}

// A claim that was not remembered is read from the database now, so comparing it afterwards finds
// no change. Use find where it matters whether the claim was really shown.
ShownTransmittal ShownTransmittals::of(db::Connection& c, const QString& idNum) const {
    for (const auto& s : shown_)
        if (s.idNum == idNum.trimmed()) return s;
    return shownTransmittal(c, idNum);
}

// The pointer leads into this object's own store, so it must not be kept across put, add or
// forget. Null means the claim was not remembered.
const ShownTransmittal* ShownTransmittals::find(const QString& idNum) const {
    for (const auto& s : shown_)
        if (s.idNum == idNum.trimmed()) return &s;
    return nullptr;
}

// The stored ids are trimmed by shownTransmittal, so the given id is trimmed before it is
// compared. Forgetting an unknown claim does nothing.
void ShownTransmittals::forget(const QString& idNum) {
    std::erase_if(shown_, [&](const auto& s) { return s.idNum == idNum.trimmed(); });
}

// Where both hold the same claim, the state from other replaces the one kept here.
void ShownTransmittals::add(const ShownTransmittals& other) {
    for (const ShownTransmittal& s : other.shown_) put(s);
}

// Reads the rows and the claims' states in one transaction, so that the remembered state is the
// one the rows show. If a clerk could change a claim between the two reads, his change would count
// as seen. idColumn is the position of the admission number in the rows.
ListedClaims readListed(db::Connection& c, int idColumn, const std::function<db::Recordset()>& read) {
    db::Transaction t(c);
    ListedClaims listed{read(), {}};
    QStringList ids;
    for (int r = 0; r < listed.rows.recordCount(); ++r) ids << listed.rows.at(r, idColumn).toText();
    listed.shown.remember(c, ids);
    t.commit();
    return listed;
}

// The hemodialysis number is looked up only at ZURB; at the other sites the answer is false
// without a query.
bool waitsAsHemodialysis(const QString& idNum) {
    return currentSite() == QLatin1String("ZURB") && shared::HasHemoNumber(idNum.trimmed());
}

// Returns the reason for refusing, or an empty text when the claim may wait. It writes nothing,
// and registerWaiting asks it again inside its transaction.
QString refusalToWait(const QString& idNum, bool refiled) {
    // A claim with an eClaims tracking number is in no work list, nor, at ZURB, one the add would
    // mark hemodialysis: waiting in the batch, no clerk would see it.
    const QString tracking = shared::GetTrackingNumber(idNum.trimmed());
    // If the claim has both a tracking number and a hemodialysis number, the message names the
    // tracking number.
    if (!workListTakes(currentSite(), tracking, waitsAsHemodialysis(idNum)))
        return !tracking.trimmed().isEmpty()
                   ? QStringLiteral("Claim %1 has the eClaims tracking number %2: it goes to the insurer through "
                                    "eClaims, and no transmittal list shows it. It was not added.")
                         .arg(idNum.trimmed(), tracking.trimmed())
                   : QStringLiteral("Claim %1 carries a hemodialysis number: no transmittal list shows a "
                                    "hemodialysis claim waiting in the batch. It was not added.")
                         .arg(idNum.trimmed());
    // A number the claim was sent under stays: the transmittal's lists, letter and receipts read the
    // claim by it. Sent already, the claim is not added again, as a first filing is not.
    const FilingNumber number = filingNumber(idNum, refiled);
    // Applies to refilings only. A claim sent in refiled transmittal 88 is refused, but once the
    // insurer has returned it since, returnedSince is set and it may wait for its next refiling.
    if (refiled && number.sent && !number.number.isEmpty() && !number.returnedSince)
        return QStringLiteral("Claim %1 was already sent in refiled transmittal %2%3: it is not added again.")
            .arg(idNum.trimmed(), number.number,
                 number.tagged.isValid() ? QStringLiteral(" on ") + number.tagged.toString(QStringLiteral("MM/dd/yyyy"))
                                         : QString());
    return {};
}

// Checks, clears the leftover number and inserts the batch row in one transaction, so a refusal on
// the way leaves the claim as it was. picked is the state the user chose the claim by; Null skips
// that comparison.
ShownTransmittal registerWaiting(const WaitingClaim& claim, const QString& employeeCode,
                                 const ShownTransmittal* picked) {
    db::Connection& c = shared::conn();
    db::Transaction t(c);
    if (picked) refuseIfTransmittalChanged(c, *picked, QStringLiteral("it was not put in the batch."));
    if (const QString why = refusalToWait(claim.idNum, claim.refiled); !why.isEmpty())
        throw TransmittalRefused(why);
    const FilingNumber number = filingNumber(claim.idNum, claim.refiled);
    // The number of an earlier filing never sent goes only once the claim is accepted, and not while
    // the insurer's receipt or return of that filing is on file: the claim would count as received
    // under no transmittal.
    if (number.stale) {
        // The refusal arrives as a database error and is passed on as TransmittalRefused, the kind
        // used for the other refusals here.
        try {
            db::refuseTakingOutReceived(c, claim.idNum, claim.refiled, QStringLiteral("it was not added."));
        } catch (const db::DbError& e) {
            throw TransmittalRefused(e.message());
        }
        c.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET %1 = NULL WHERE IDNum = ?")
                      .arg(QLatin1String(tagColumns(claim.refiled).number)),
                  {claim.idNum.trimmed()}, QStringLiteral("AddPatientToGrid"));
    }
    // The key settles a race between two clerks adding the same claim.
    if (isWaiting(claim.idNum)) throw TransmittalRefused(QStringLiteral("Patient is already added."));
    // MemberName is stored empty since workList looks the name up, and isMemberType5 comes from
    // the claim's own member type, not from typeNumber, which is the type of the list.
    try {
        c.execute(QStringLiteral(
                      "INSERT INTO Medicare.Medic_DumpTransmittal (IdNum, PatientName, MemberName, "
                      "PackageID, TrackingNumber, isRefiled, MemberType, Casetype, ishemo, isMemberType5) "
                      "VALUES (?, ?, '', ?, ?, ?, ?, ?, ?, ?)"),
                  {claim.idNum, claim.patientName, claim.facts.PackageID, claim.facts.TrackingNumber,
                   claim.refiled ? QStringLiteral("1") : QStringLiteral("0"), claim.typeNumber,
                   claim.facts.CaseType, claim.hemo ? 1 : 0,
                   claim.facts.MemberType.trimmed() == QLatin1String("5") ? 1 : 0},
                  QStringLiteral("AddPatientToGrid"));
    } catch (const db::DbError&) {
        // Looks again to tell a duplicate from any other failure: if the claim now waits, another
        // clerk was first and the user is told so; otherwise the original error goes on.
        if (isWaiting(claim.idNum)) throw TransmittalRefused(QStringLiteral("Patient is already added."));
        throw;
    }
    shared::WriteLog(employeeCode, QStringLiteral("Adm#: ") + claim.idNum +
                                       QStringLiteral(" - Added for Transmittal Report"));
    // Read after the insert but before the commit, so the caller remembers exactly what this call
    // stored, with no other clerk's change mixed in.
    ShownTransmittal stored = shownTransmittal(c, claim.idNum);
    t.commit();
    return stored;
}

namespace {

// The common part of undoTransmittal and removeFromBatch. It opens no transaction itself, because
// each caller commits it together with its own further work.
void undoShownTransmittal(db::Connection& c, const ShownTransmittal& shown, bool refiled, ListedAs listed) {
    // A claim no longer on file has no transmittal to protect: taking it off the list only clears
    // what it left in the batch, where the list showed it waiting and it still waits.
    if (db::claimOnFile(c, shown.idNum))
        refuseIfTransmittalChanged(c, shown, QStringLiteral("it was not taken out of the transmittal."));
    else if (!shown.waiting || !shownTransmittal(c, shown.idNum).waiting)
        throw TransmittalRefused(
            QStringLiteral("Claim %1 was removed by another clerk and no longer waits in the batch: "
                           "nothing was taken out. List the claims again to see what is stored.")
                .arg(shown.idNum));
    // Tells the procedure which part to undo, according to how the claim was listed. An empty text
    // names neither part, which is the case the last of the three messages below covers.
    const QString what = listed == ListedAs::Waiting       ? QStringLiteral("batch")
                         : listed == ListedAs::Transmitted ? QStringLiteral("filing")
                                                           : QString();
    const db::Recordset done =
        c.call(QStringLiteral("Medicare..Medic_DeleteTransmittal"), {shown.idNum, refiled ? 1 : 0, what});
    // An empty answer means that nothing was taken out. The throw leaves before the caller commits
    // and tells the user, who would otherwise think the claim was removed.
    if (done.isEmpty() || done[QStringLiteral("Done")].toText().isEmpty()) {
        const QString filing = refiled ? QStringLiteral("refiling") : QStringLiteral("transmittal");
        throw TransmittalRefused(
            (listed == ListedAs::Waiting
                 ? QStringLiteral("Claim %1 no longer waits in the batch for this %2: nothing was taken out. ")
                 : listed == ListedAs::Transmitted
                       ? QStringLiteral("Claim %1 is no longer tagged for this %2: nothing was taken out. ")
                       : QStringLiteral("Claim %1 neither waits in the batch for this %2 nor is tagged for it: "
                                        "nothing was taken out. "))
                    .arg(shown.idNum, filing) +
            QStringLiteral("List the claims again to see what is stored."));
    }
}

}  // namespace

// Leaves the transmittal log alone; removeFromBatch is the one that clears the user's log entry as
// well.
void undoTransmittal(const ShownTransmittal& shown, bool refiled, ListedAs listed) {
    db::Connection& c = shared::conn();
    db::Transaction t(c);
    undoShownTransmittal(c, shown, refiled, listed);
    t.commit();
}

// The log is cleared in the same transaction and only after the undo has succeeded, so a refused
// removal keeps its log entry.
void removeFromBatch(const ShownTransmittal& shown, bool refiled, const QString& employeeCode, ListedAs listed) {
    db::Connection& c = shared::conn();
    db::Transaction t(c);
    undoShownTransmittal(c, shown, refiled, listed);
    c.call(QStringLiteral("Medicare..Medic_DeleteTransmittalLogs"),
           {shown.idNum, employeeCode.trimmed(), refiled ? 1 : 0});
    t.commit();
}

// A refiling has its own tag and number; a claim returned since its refiling keeps that number
// until its next refiling is generated.
void refuseRenumbering(db::Connection& c, const QStringList& ids, bool refiled, const QDate& refiledOn) {
    // Throws for the first claim that is both tagged and numbered in this filing, so the message
    // names one claim even if several stand in the way. A number without a tag does not count.
    const TagColumns col = tagColumns(refiled);
    // Without a valid day no exception is made for returned claims. For a first filing the day is
    // ignored.
    const bool returnedTakeANewNumber = refiled && refiledOn.isValid();
    const QString returned =
        returnedTakeANewNumber ? QStringLiteral(" AND NOT %1").arg(refiledAnewSql()) : QString();
    for (const QString& id : ids) {
        // The id comes first and the day second, because the condition for returned claims stands
        // at the end of the statement.
        db::Params params{id};
        if (returnedTakeANewNumber) params.push_back(refiledOn.toString(Qt::ISODate));
        const db::Recordset rs =
            c.query(QStringLiteral("SELECT ifnull(H.%1, '') AS Num, H.%2 AS Tagged FROM Medicare.tbMedPatient H "
                                   "WHERE H.IDNum = ? AND H.%3 = 1 AND ifnull(H.%1, '') <> ''%4")
                        .arg(QLatin1String(col.number), QLatin1String(col.date), QLatin1String(col.tag), returned),
                    params, QStringLiteral("cmdGenerate_Click"));
        if (rs.isEmpty()) continue;
        const QDateTime tagged = db::dateTimeOrInvalid(rs[QStringLiteral("Tagged")]);
        throw TransmittalRefused(
            QStringLiteral("Claim %1 was already transmitted under number %2%3; it is not given another "
                           "number. Take it out of the list%4.")
                .arg(id, rs[QStringLiteral("Num")].toText().trimmed(),
                     tagged.isValid() ? QStringLiteral(" on ") + tagged.toString(QStringLiteral("MM/dd/yyyy"))
                                      : QString(),
                     refiled ? QString() : QStringLiteral(", or file it again as a refiled claim")));
    }
}

// Builds the procedure's name and its arguments side by side, and the two must agree. A refiled
// list by period at a case-type site calls Medic_GetForRefiledTransmittalByPeriod_New.
db::Recordset claimsForTransmittal(const PickerRequest& r) {
    db::Connection& c = shared::conn();
    const bool caseTypes = isCaseTypeSite(r.site);
    const bool qel = r.site == QLatin1String("QEL");
    // At QEL the refiled flag and the period are both ignored: its list goes by member type and
    // subtype alone.
    const bool refiled = r.refiled && !qel;
    const bool byPeriod = r.period && !qel;
    QString name = refiled ? QStringLiteral("Medicare..Medic_GetForRefiledTransmittal")
                           : QStringLiteral("Medicare..Medic_GetForTransmittal");
    if (byPeriod) name += QStringLiteral("ByPeriod");
    if (caseTypes) name += QStringLiteral("_New");
    // The first argument is the case type or the member type. After it come the two ends of the
    // period, or QEL's subtype, or the patient type; a list by period does not pass the patient
    // type.
    db::Params args{caseTypes ? r.caseType : r.memberType};
    if (byPeriod) {
        args.push_back(r.period->first);
        args.push_back(r.period->second);
    } else if (qel) {
        args.push_back(r.memberSubType);
    } else {
        args.push_back(QString::number(r.patientType));
    }
    return c.call(name, args);
}

// Transmits the listed claims in one transaction: it checks them, settles the number, clears the
// old letter, then tags and numbers claim by claim. The checks stand before the first tag, and a
// throw leaves before the commit.
GenerationResult generate(db::Connection& c, const GenerationRequest& r) {
    GenerationResult result;
    result.indexNumber = r.indexNumber;
    result.lastTransmittalNum = r.lastTransmittalNum;
    const TransmittalKind& kind = r.kind;
    db::Transaction t(c);
    // Counted before this list is tagged, so the claims handled here do not add to the result.
    result.several = countTransmittals(c, kind, r.date) > 1;
    QStringList ids;
    for (const QString& id : r.idNums)
        if (!id.trimmed().isEmpty()) ids << id.trimmed();
    refuseChangedSinceListed(c, r, ids);
    // When the day already has several transmittals and no new batch is asked for, the claims are
    // only tagged and the batch window gives the number. HOBEX always numbers here.
    const bool batchOnly = !r.newBatch && result.several && kind.site != QLatin1String("HOBEX");
    // A number is drawn for a new batch, or for a list without a number once the user has agreed.
    // The loop below repeats this condition, and the two must stay the same.
    const bool numbering = r.newBatch || (!r.listNumbered && r.agreedToNumber);
    // Comes before the draw, so that a list refused for an already numbered claim does not advance
    // the counter.
    if (numbering && !batchOnly) refuseRenumbering(c, ids, kind.refiled, r.date);
    if (numbering) result.numberDrawn = drawAndAdvance(c, kind);
    // A listed claim without a number of its own joins the list's batch: the number of the first
    // listed claim that has one, not a number the window looked up for another list.
    const bool joinsList = !numbering && r.listNumbered;
    // A claim returned since its last refiling is refiled anew here: the number of the refiling
    // returned is not its number for this one.
    QSet<QString> refiledAnew;
    // Settled before any claim is tagged, because tagging stores a new refiling while the
    // condition looks at the return since the last one.
    if (kind.refiled)
        for (const QString& id : ids)
            if (!c.query(QStringLiteral("SELECT 1 FROM Medicare.tbMedPatient H WHERE H.IDNum = ? AND %1")
                             .arg(refiledAnewSql()),
                         {id, r.date.toString(Qt::ISODate)}, QStringLiteral("cmdGenerate_Click"))
                     .isEmpty())
                refiledAnew.insert(id);
    // A returned claim reads as having no number, although its old one is still stored, so it
    // takes the list's number like any unnumbered claim.
    const auto numberOf = [&](const QString& id) {
        return refiledAnew.contains(id) ? QString() : storedNumber(c, id, kind.refiled);
    };
    // Finds the list's number before the loop, so that unnumbered claims standing ahead of the
    // first numbered one get it too.
    if (joinsList && !batchOnly)
        for (const QString& id : ids)
            if (const QString stored = numberOf(id); !stored.isEmpty()) {
                result.lastTransmittalNum = stored;
                break;
            }
    // A claim is tagged here only under a number: the batch window numbers those it is handed.
    if (!batchOnly && !ids.isEmpty()) {
        // Three ways to end up without a number are refused here: no counter fits, the user did
        // not agree to a number, or no listed claim has one to share. An empty list skips them,
        // since it tags nothing.
        if (numbering && result.numberDrawn.isEmpty())
            throw TransmittalRefused(
                QStringLiteral("No transmittal counter applies to this list: its claims are neither a "
                               "fee-for-service nor a case-rate batch, so no number can be drawn for "
                               "them. Add the claims again to list them by their kind."));
        if (!numbering && !r.listNumbered)
            throw TransmittalRefused(
                QStringLiteral("No transmittal number was created, and claims are transmitted only "
                               "under a number."));
        if (joinsList && result.lastTransmittalNum.trimmed().isEmpty())
            throw TransmittalRefused(
                QStringLiteral("No listed claim carries a transmittal number to give the others."));
    }
    // Has to come before the loop, which adds the rows of the new letter; afterwards it would
    // remove them.
    hospital::clearTransmittalLetter(c, r.employeeCode);
    // One index number serves the whole list: the one handed in, else that of the first listed
    // claim, else the next one from the procedure.
    if (r.allowIndexNumber && result.indexNumber.isEmpty() && !ids.isEmpty()) {
        const db::Recordset rs = c.query(
            QStringLiteral(
                "SELECT ifnull(IndexNumber, '') AS IndexNumber FROM Medicare.tbMedPatient WHERE IDNum = ?"),
            {ids.first()}, QStringLiteral("LoadIndexNumber"));
        if (!rs.isEmpty()) result.indexNumber = rs[QStringLiteral("IndexNumber")].toText();
        if (result.indexNumber.isEmpty()) {
            const db::Recordset next = c.call(QStringLiteral("Medicare..Medic_GetIndexNumber"), {r.date});
            if (!next.isEmpty()) result.indexNumber = next[QStringLiteral("IndexNumber")].toText();
        }
    }
    const QString numberColumn = QLatin1String(tagColumns(kind.refiled).number);
    int order = 0;
    for (const QString& id : ids) {
        // A claim handed over to the batch window is only tagged: that window numbers it and puts
        // it on its own letter.
        if (batchOnly) {
            // The claim gets no letter row and no index number here, and letterNumber stays unset.
            tag(c, r, id);
            // Left unnumbered, the batch window numbers it with the date's claims.
            if (refiledAnew.contains(id))
                c.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET %1 = NULL WHERE IDNum = ?")
                              .arg(numberColumn),
                          {id}, QStringLiteral("cmdGenerate_Click"));
            continue;
        }
        tagAndRecord(c, r, id, ++order);
        QString used;
        // No value means that the claim keeps the number it has; a value is written over whatever
        // is stored.
        std::optional<QString> write;
        if (r.newBatch || (!r.listNumbered && r.agreedToNumber)) {
            write = result.numberDrawn;
            used = result.numberDrawn;
        } else if (r.listNumbered) {
            const QString stored = numberOf(id);
            // A claim's own number also becomes the number for the claims after it. With claims A
            // (none), B (57), C (60) and D (none), the search above starts with 57: A is given 57,
            // B keeps 57, C keeps 60, and D is given 60.
            if (!stored.isEmpty())
                result.lastTransmittalNum = stored;
            else
                write = result.lastTransmittalNum;
            used = result.lastTransmittalNum;
        }
        if (write)
            c.execute(
                QStringLiteral("UPDATE Medicare.tbMedPatient SET %1 = ? WHERE IDNum = ?").arg(numberColumn),
                {write->trimmed(), id}, QStringLiteral("cmdGenerate_Click"));
        // Written to every claim of the list, also over an index number the claim already had.
        if (r.allowIndexNumber)
            c.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET IndexNumber = ? WHERE IDNum = ?"),
                      {result.indexNumber.trimmed(), id}, QStringLiteral("cmdGenerate_Click"));
        // Set anew for each claim, so the letter carries the number of the last one: 60 in a list
        // whose last claims go under 60.
        result.letterNumber = used.trimmed();
    }
    t.commit();
    return result;
}

// Tags a list for a letter that may still be taken back; it draws and writes no number itself.
// Take the TransmittalSnapshot before calling it, since afterwards the earlier tags can no longer
// be read.
std::vector<ShownTransmittal> tagClaims(db::Connection& c, const GenerationRequest& r) {
    QStringList ids;
    for (const QString& id : r.idNums)
        if (!id.trimmed().isEmpty()) ids << id.trimmed();
    db::Transaction t(c);
    refuseChangedSinceListed(c, r, ids);
    hospital::clearTransmittalLetter(c, r.employeeCode);
    int order = 0;
    std::vector<ShownTransmittal> tagged;
    for (const QString& id : ids) {
        tagAndRecord(c, r, id, ++order);
        // The state just after the claim's own tag. restore compares against it to tell this
        // tagging from a later change by another clerk.
        tagged.push_back(shownTransmittal(c, id));
    }
    t.commit();
    return tagged;
}

// Keeps the claims' tags and batch rows as they are before tagClaims. It holds a reference to the
// connection, which must outlive it.
TransmittalSnapshot::TransmittalSnapshot(db::Connection& c, const QStringList& idNums) : c_(c) {
    QStringList marks;
    db::Params ids;
    for (const QString& id : idNums)
        if (!id.trimmed().isEmpty()) {
            marks << QStringLiteral("?");
            ids.push_back(id.trimmed());
        }
    const QString in = marks.join(QLatin1Char(','));
    // Without claims both record sets stay empty, and restore then has nothing to go through.
    if (ids.empty()) return;
    // restore reads these columns by position, 0 to 7, so the order here and there must change
    // together. The two number columns are not kept, and restore does not touch them.
    claims_ = c.query(
        QStringLiteral("SELECT IDNum, TagTransmittal, TransDate, TransBatch, TagRefiled, RefiledDate, "
                       "RefiledBatch, BatchType FROM Medicare.tbMedPatient WHERE IDNum IN (%1)")
            .arg(in),
        ids, QStringLiteral("TransmittalSnapshot"));
    // restore hands each of these rows whole to its INSERT, so the columns must stand in the same
    // order in both statements.
    waiting_ = c.query(
        QStringLiteral("SELECT IdNum, PatientName, MemberName, PackageID, TrackingNumber, isRefiled, "
                       "MemberType, Casetype, ishemo, isMemberType5 FROM Medicare.Medic_DumpTransmittal "
                       "WHERE trim(IdNum) IN (%1)")
            .arg(in),
        ids, QStringLiteral("TransmittalSnapshot"));
}

// Puts the kept state back for the claims in tagged that still stand as tagClaims left them. It
// returns the ids it had to leave alone, so the caller can tell the user.
QStringList TransmittalSnapshot::restore(const std::vector<ShownTransmittal>& tagged) {
    QStringList left;
    QStringList restored;
    db::Transaction t(c_);
    for (int r = 0; r < claims_.recordCount(); ++r) {
        const auto& row = claims_.row(r);
        const QString id = row[0].toText().trimmed();
        const auto own =
            std::find_if(tagged.begin(), tagged.end(), [&](const auto& s) { return s.idNum == id; });
        if (own == tagged.end()) continue;  // never tagged: nothing to take back
        // Only the tentative's own tag is taken back: a claim another clerk transmitted (or
        // changed) while the letter was shown keeps what he stored, and his letter row.
        if (!(shownTransmittal(c_, id) == *own)) {
            left << id;
            continue;
        }
        // A receipt or return another clerk recorded while the letter was shown keeps the filing
        // in the transmittal it was recorded under.
        try {
            // Positions 1 and 4 are the tags before the tentative. Only a filing that was not
            // tagged then would lose its tag now, so only that one is checked for a receipt or
            // return.
            if (row[1].toInt() != 1) db::refuseTakingOutReceived(c_, id, false, QString());
            if (row[4].toInt() != 1) db::refuseTakingOutReceived(c_, id, true, QString());
        } catch (const db::DbError&) {
            left << id;
            continue;
        }
        // Only claims noted here get their batch row back below; one left as it is must not appear
        // to be waiting again.
        restored << id;
        c_.execute(QStringLiteral(
                       "UPDATE Medicare.tbMedPatient SET TagTransmittal = ?, TransDate = ?, TransBatch = ?, "
                       "TagRefiled = ?, RefiledDate = ?, RefiledBatch = ?, BatchType = ? WHERE IDNum = ?"),
                   {row[1], row[2], row[3], row[4], row[5], row[6], row[7], row[0]},
                   QStringLiteral("TransmittalSnapshot.restore"));
        // The letter row is found by the claim alone, so this has to come after the check that no
        // other clerk has changed the claim.
        c_.execute(QStringLiteral("DELETE FROM Medicare.tbMedTransmittalLetter WHERE IDNum = ?"), {row[0]},
                   QStringLiteral("TransmittalSnapshot.restore"));
    }
    for (int r = 0; r < waiting_.recordCount(); ++r) {
        const auto& row = waiting_.row(r);
        if (!restored.contains(row[0].toText().trimmed())) continue;
        // Replaces instead of only inserting, because the batch row may still be there and the
        // claim's key would make a plain insert fail.
        c_.execute(
            QStringLiteral("INSERT OR REPLACE INTO Medicare.Medic_DumpTransmittal (IdNum, PatientName, "
                           "MemberName, PackageID, TrackingNumber, isRefiled, MemberType, Casetype, ishemo, "
                           "isMemberType5) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            db::Params(row.begin(), row.end()), QStringLiteral("TransmittalSnapshot.restore"));
    }
    t.commit();
    return left;
}

// Only the names are returned, ordered by code, so a name's position in the list stands for its
// member type.
QStringList memberTypeNames() {
    const db::Recordset rs =
        shared::conn().query(QStringLiteral("SELECT Name FROM Medicare.tbmedtype ORDER BY code"), {},
                             QStringLiteral("GetMemberType"));
    QStringList names;
    for (int r = 0; r < rs.recordCount(); ++r) names << rs.at(r, 0).toText();
    return names;
}

// The kind goes to the procedure as text, after the two dates.
db::Recordset claimsTransmitted(int kind, const QDate& start, const QDate& end,
                                const QString& memberTypeCode) {
    return shared::conn().call(QStringLiteral("Medicare..Medic_GetClaimsTransmitted"),
                               {start, end, QString::number(kind), memberTypeCode});
}

// Reads the receipt of the filing the claim is in: for a refiled claim the refiling's receipt,
// even if only the first filing was received. A claim without a receipt state counts as not
// refiled and not received.
ShownReceipt shownReceipt(const QString& idNum) {
    const std::optional<db::ReceiptState> state = db::receiptState(shared::conn(), idNum);
    if (!state) return {idNum, false, {}};
    return {idNum, state->refiled, state->refiled ? state->refiledReceived : state->firstReceived};
}

// Reads one day's list with the receipt of each claim in one transaction, so that the receipts
// match the rows. tagReceived later gets them back as what the user saw.
ReceivedList readReceivedList(const QDate& day, const QString& memberTypeCode) {
    db::Connection& c = shared::conn();
    db::Transaction t(c);
    ReceivedList listed{claimsTransmitted(5, day, day, memberTypeCode), {}};
    for (int r = 0; r < listed.rows.recordCount(); ++r) {
        // Column 1 holds the admission number in this list. A claim on several rows is kept once,
        // under its id.
        const QString id = listed.rows.at(r, 1).toText();
        if (!id.isEmpty()) listed.shown.insert(id, shownReceipt(id));
    }
    t.commit();
    return listed;
}

// Saves all claims or none: the commit comes after the last one, and a refused claim throws before
// it. claim.received is the date the user was shown and goes along with the new one.
void tagReceived(const QList<ShownReceipt>& claims, const QDateTime& received) {
    db::Connection& c = shared::conn();
    db::Transaction t(c);
    for (const ShownReceipt& claim : claims) {
        try {
            // The tab shows the day alone: a day already on file for that filing is no change, and
            // its stored time of day stays (a second save of the same day must not move the claim).
            db::storeReceivedDate(c, claim.idNum, claim.refiled, received, nullptr, true,
                                  QStringLiteral("frmViewTransmittal.cmdSave"), claim.received);
        } catch (const db::DbError& e) {
            // Puts the claim number in front of the message, since the user saved many claims at
            // once; the statement and place of the original error are kept.
            throw db::DbError(QStringLiteral("Claim %1: %2").arg(claim.idNum.trimmed(), e.message()),
                              e.statement(), e.where());
        }
    }
    t.commit();
}

// Replaces the whole table with the given months in one transaction, so the old figures stay if a
// month fails. progress may be empty; it is called after each month with the number done, while
// the transaction is still open.
void generateQualityObjectives(const QList<QDate>& months, const std::function<void(int)>& progress) {
    db::Connection& c = shared::conn();
    db::Transaction t(c);
    // The procedure adds its rows to the table, so without this delete a second run would count
    // the same months twice.
    c.execute(QStringLiteral("DELETE FROM Medicare.tbmedQO"), {}, QStringLiteral("frmGenerateQO"));
    int done = 0;
    for (const QDate& month : months) {
        c.call(QStringLiteral("Medicare..MedicRep_GenerateQualityObjective"), {month});
        if (progress) progress(++done);
    }
    t.commit();
}

// Records all the given claims in one transaction and skips blank ids.
void recordQualityObjective(const QStringList& idNums, const QString& userName, const QDate& date) {
    db::Connection& c = shared::conn();
    db::Transaction t(c);
    for (const QString& id : idNums)
        if (!id.trimmed().isEmpty())
            c.call(QStringLiteral("sp_Medic_UpdateQOTransmittal"), {id, userName, date});
    t.commit();
}

// A claim that is not on file counts as no.
bool isTBDotsPatient(const QString& idNum) {
    const db::Recordset rs = shared::conn().query(
        QStringLiteral("SELECT isTBDotsPatient FROM Medicare.tbMedPatient WHERE IDNum = ?"),
        {idNum.trimmed()}, QStringLiteral("isTBDotsPatient"));
    return !rs.isEmpty() && rs.at(0, 0).toBool();
}

}  // namespace transmittal
