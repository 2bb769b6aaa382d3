/*
 * Builds the SQL text by which a claim's people, dates, amounts, payments, refunds and balance are
 * read. Most functions take a row alias or an SQL expression and return a fragment for the caller
 * to splice into a statement; no statement is run here, and money is put in whole centavos. The
 * fragments stack: PaymentFigures and DoctorFeesPaid feed the paid figure that ClaimFigures
 * gathers, while ReceiptPostings and DoctorPayments feed ReceiptDraws and the paid figure of
 * RemovedClaims. A connection therefore needs those temporary views, and the SQL functions the
 * text calls (claimMemberType, storedDischargeKept, claimBalanceCentavos), before it reads through
 * them.
 */
#include "ClaimPeople.h"

#include "ClaimFigureParts.h"
#include "ClaimMember.h"

namespace db {

namespace {

// "LAST, FIRST MIDDLE" of the name columns of `alias`, without a comma when either side is empty.
QString claimNameOfColumns(const QString& alias) {
    const QString last = QStringLiteral("trim(ifnull(%1.LastName, ''))").arg(alias);
    // The outer trim drops the joining blank when the first or middle name is missing: LastName
    // 'CRUZ', FirstName 'ANA' and no MiddleName give 'CRUZ, ANA' with nothing trailing.
    const QString rest =
        QStringLiteral("trim(trim(ifnull(%1.FirstName, '')) || ' ' || trim(ifnull(%1.MiddleName, '')))")
            .arg(alias);
    return QStringLiteral("%1 || CASE WHEN %1 = '' OR %2 = '' THEN '' ELSE ', ' END || %2").arg(last, rest);
}

// Tries the claim's own column, then the admission's, then the visit's. Only NULL passes on to the
// next source; an empty text stored on the claim would be taken as the answer. `column` goes in as
// an identifier, so it must be a column name that all three tables have.
QString claimDateSql(const QString& alias, const char* column) {
    return QStringLiteral(
               "coalesce(%1.%2, (SELECT ClaimStayA.%2 FROM Patient_Data.tbPatient ClaimStayA WHERE "
               "ClaimStayA.IDNum "
               "= %1.IDNum), (SELECT ClaimStayO.%2 FROM Patient_Data.tbOutPatient ClaimStayO WHERE "
               "ClaimStayO.IDNum = %1.IDNum))")
        .arg(alias, QLatin1String(column));
}

// The tables behind the views of the receipts' postings and the doctors' fee payments.
QString receiptPostingsOfTablesSql();
QString doctorPaymentsOfTablesSql();

// A column summed in whole centavos.
QString centavoSum(const QString& column) {
    // Each row is rounded before it is summed, so a total agrees with its rows taken one by one.
    // The round is needed before the cast, which cuts off: 0.29 * 100 comes to 28.999... in
    // floating point and would be cast to 28. Over no rows the sum is NULL, so the statements
    // using it wrap it in ifnull.
    return QStringLiteral("sum(CAST(round(%1 * 100) AS INTEGER))").arg(column);
}

}  // namespace

QString claimNameOfColumnsSql(const QString& alias) { return claimNameOfColumns(alias); }

// claimPatientNameSql puts this text between single quotes in its SQL, so it must not contain an
// apostrophe.
QString noNameOnFile() { return QStringLiteral("(no name on file)"); }

// The claim header's own name wins when its last or first name is filled; a middle name alone does
// not count. Otherwise the master file is asked, by the caller's `hospNum` (an SQL expression)
// when one is given, and by the stay's number and then the header's when it is empty. The result
// is not NULL: the last resort is noNameOnFile.
QString claimPatientNameSql(const QString& header, const QString& hospNum) {
    // The first arg call fills only %1 and leaves %2 open, so `master` serves as a template for
    // whichever hospital number is tried. The nullif turns a blank master name into NULL, without
    // which the coalesce below would stop at a patient who has no name.
    const QString master =
        QStringLiteral("(SELECT nullif(%1, '') FROM Patient_Data.tbMaster NM WHERE NM.HospNum = %2)")
            .arg(claimNameOfColumns(QStringLiteral("NM")));
    // The admission's or visit's patient first; the header's own hospital number when the stay's
    // is not in the master file.
    const QString fromMaster =
        !hospNum.isEmpty()
            ? master.arg(hospNum)
            : QStringLiteral("coalesce(%1, %2)")
                  .arg(master.arg(
                           QStringLiteral(
                               "coalesce((SELECT NA.HospNum FROM Patient_Data.tbPatient NA WHERE NA.IDNum = "
                               "%1.IDNum), (SELECT NV.HospNum FROM Patient_Data.tbOutPatient NV WHERE "
                               "NV.IDNum = %1.IDNum))")
                               .arg(header)),
                       master.arg(header + QStringLiteral(".HospNum")));
    return QStringLiteral(
               "(CASE WHEN trim(ifnull(%1.LastName, '') || ifnull(%1.FirstName, '')) <> '' THEN %2 "
               "ELSE ifnull(%3, '%4') END)")
        .arg(header, claimNameOfColumns(header), fromMaster, noNameOnFile());
}

// The same test as the first branch of claimPatientNameSql, so the two must change together, or a
// reader would be told that the header names the patient while the name printed comes from the
// master file.
QString claimHeaderNamesPatientSql(const QString& header) {
    return QStringLiteral("(trim(ifnull(%1.LastName, '') || ifnull(%1.FirstName, '')) <> '')").arg(header);
}

// Follows the search order of claimPatientNameSql: the admission's or visit's hospital number
// counts only if the master file has it with a name that is not blank. Otherwise the header's
// HospNum is returned as it stands, without a look in the master file.
QString claimPatientFileSql(const QString& header) {
    return QStringLiteral(
               "coalesce((SELECT NF.HospNum FROM Patient_Data.tbMaster NF WHERE NF.HospNum = "
               "coalesce((SELECT NA.HospNum FROM Patient_Data.tbPatient NA WHERE NA.IDNum = %1.IDNum), "
               "(SELECT NV.HospNum FROM Patient_Data.tbOutPatient NV WHERE NV.IDNum = %1.IDNum)) AND %2 "
               "<> ''), %1.HospNum)")
        .arg(header, claimNameOfColumns(QStringLiteral("NF")));
}

QString claimAdmissionSql(const QString& alias) { return claimDateSql(alias, "AdmDate"); }

// A visit always ends: where neither the claim, its admission nor its visit records a discharge, a
// visit ends when it began (its claim's admission, else the visit's), as the entry shows and saves
// it and the eClaims file sends it. An admission without a discharge is a patient still confined.
QString claimDischargeSql(const QString& alias) {
    // An admission's: the claim's stored discharge counts only where it is a real one, on or after
    // the admission (the claim record writes 01/01/1900 for "no discharge": that mark is no date);
    // the hospital's only where it comes after the hospital's admission. Where neither is, the date
    // the claim stores stands, for the checks that refuse a stay ending before it begins.
    const QString storedReal = QStringLiteral(
                                   "(date(%1.DcrDate) > '1900-01-01' AND julianday(%1.DcrDate) >= "
                                   "julianday(coalesce(%1.AdmDate, ClaimStayA.AdmDate, '1900-01-01')))")
                                   .arg(alias);
    // The hospital's discharge must come strictly after its admission, while a stored one may
    // equal it. A hospital row with both times at 2024-03-05 08:00 has no real discharge here, but
    // a claim storing the same pair does.
    const QString hospitalReal = QStringLiteral(
        "(ClaimStayA.DcrDate IS NOT NULL AND julianday(ClaimStayA.DcrDate) > "
        "julianday(coalesce(ClaimStayA.AdmDate, '1900-01-01')))");
    // The hospital's day with the claim's time of day: hospital 2024-03-08 14:00 and stored
    // 2024-03-07 10:30 give 2024-03-08 10:30:00.
    const QString atStoredTime =
        QStringLiteral("(date(ClaimStayA.DcrDate) || ' ' || time(%1.DcrDate))").arg(alias);
    // A real stored discharge stands when the rule answers 1 or the hospital has no real one. When
    // the rule answers 2, the hospital's day is joined to the stored time, unless that falls
    // before the admission; then the hospital's own date and time are used. With any other answer
    // the hospital's stands. The CASE has no ELSE, so an admission with neither gives NULL and the
    // coalesce below goes on. The named marks are filled after the alias, since their text has its
    // own alias already in place.
    const QString admission =
        QStringLiteral(
            "(SELECT CASE WHEN {stored} AND (storedDischargeKept(ClaimStayA.AdmDate) = 1 OR NOT {hospital}) "
            "THEN %1.DcrDate WHEN {stored} AND storedDischargeKept(ClaimStayA.AdmDate) = 2 THEN CASE WHEN "
            "julianday({atTime}) < julianday(coalesce(%1.AdmDate, ClaimStayA.AdmDate)) THEN "
            "ClaimStayA.DcrDate ELSE {atTime} END WHEN {hospital} THEN ClaimStayA.DcrDate END "
            "FROM Patient_Data.tbPatient ClaimStayA WHERE ClaimStayA.IDNum = %1.IDNum)")
            .arg(alias)
            .replace(QLatin1String("{stored}"), storedReal)
            .replace(QLatin1String("{hospital}"), hospitalReal)
            .replace(QLatin1String("{atTime}"), atStoredTime);
    // The second choice repeats the 1900-01-01 test but not the comparison with the admission. For
    // a visit claim without a stored discharge, the visit's own is tried, then the claim's
    // AdmDate, then the visit's. An admission normally has no row in tbOutPatient, so it ends as
    // NULL.
    return QStringLiteral(
               "coalesce(%2, CASE WHEN date(%1.DcrDate) > '1900-01-01' THEN %1.DcrDate END, (SELECT "
               "coalesce(ClaimStayO.DcrDate, %1.AdmDate, ClaimStayO.AdmDate) FROM Patient_Data.tbOutPatient "
               "ClaimStayO WHERE ClaimStayO.IDNum = %1.IDNum))")
        .arg(alias, admission);
}

namespace {
// Holds the one rule shared by the whole process. As a static inside the function it is built at
// first use, so it exists however early the setter is called. Set it before running statements
// that read discharges, because the same claim can give another date under another rule.
StoredDischargeRule& storedDischargeRule() {
    static StoredDischargeRule rule;
    return rule;
}
}  // namespace

void setStoredDischargeRule(StoredDischargeRule rule) { storedDischargeRule() = std::move(rule); }

// With no rule set the answer is 0, by which claimDischargeSql lets a real hospital discharge win
// over the stored one. The meanings of 1 and 2 are fixed by the CASE there, so a new answer needs
// a branch in that SQL too.
int storedDischargeKept(const QDate& hospitalAdmission) {
    const StoredDischargeRule& rule = storedDischargeRule();
    return rule ? rule(hospitalAdmission) : 0;
}

namespace {
DischargeTimeRule& dischargeTimeRule() {
    static DischargeTimeRule rule;
    return rule;
}
}  // namespace

void setDischargeTimeRule(DischargeTimeRule rule) { dischargeTimeRule() = std::move(rule); }

// Without a rule this is a null QDate, which sorts before real dates; a caller should test
// isValid() before it compares.
QDate dischargeTimeKeptBefore() {
    const DischargeTimeRule& rule = dischargeTimeRule();
    return rule ? rule() : QDate();
}

// The five lines are rounded one by one and then added, so the total equals the sum of the lines
// in centavos. A NULL line counts as zero: 1500.50 and 200.25 with the rest empty give 150050 +
// 20025 = 170075.
QString directFilerClaimCentavosSql(const QString& idNum) {
    return QStringLiteral(
               "(SELECT CAST(round(ifnull(ClaimDF.HospitalClaimRoomBoard, 0) * 100) AS INTEGER) + "
               "CAST(round(ifnull(ClaimDF.HospitalClaimDrug, 0) * 100) AS INTEGER) + "
               "CAST(round(ifnull(ClaimDF.HospitalClaimOthers, 0) * 100) AS INTEGER) + "
               "CAST(round(ifnull(ClaimDF.HospitalClaimOR, 0) * 100) AS INTEGER) + "
               "CAST(round(ifnull(ClaimDF.HospitalClaimOutside, 0) * 100) AS INTEGER) "
               "FROM Medicare.tbMedClaim ClaimDF WHERE ClaimDF.IDNum = %1)")
        .arg(idNum);
}

// The last character of the admission number picks the source: 'D' the direct filer's own lines, a
// digit the in-patient daily bill, anything else the out-patient bill. So '10045' reads
// tbBillDailyBill and '10045B' reads tbBillOPDailyOut. The outer ifnull makes 0 of a claim without
// such charges, and the status and balance built on this figure rely on it not being NULL.
QString hospitalClaimCentavosSql(const QString& h) {
    const QString sum = centavoSum(QStringLiteral("ifnull(Amount, 0)"));
    return QStringLiteral(
               "ifnull(CASE WHEN substr(%2.IDNum, -1) = 'D' THEN %3 "
               "WHEN substr(%2.IDNum, -1) GLOB '[0-9]' THEN (SELECT %1 FROM Billing.tbBillDailyBill ClaimSS "
               "WHERE ClaimSS.IDNum = %2.IDNum AND ClaimSS.RevenueID = 'SS') "
               "ELSE (SELECT %1 FROM Billing.tbBillOPDailyOut ClaimSS WHERE ClaimSS.IDNum = %2.IDNum AND "
               "ClaimSS.RevenueID = "
               "'SS') "
               "END, 0)")
        .arg(sum, h, directFilerClaimCentavosSql(h + QStringLiteral(".IDNum")));
}

// The same rule as amountHoldsTaxSql, for code that has the site code at hand. The two must name
// the same site, or figures worked out in C++ and in SQL would differ by the tax.
bool paymentAmountHoldsTax(const QString& siteCode) { return siteCode.trimmed() == QLatin1String("ZEK"); }

// When tbHospitalInfo has no row or no ClientName, the comparison is NULL. The CASE expressions
// that use it then take their ELSE, which treats the tax as lying outside the amount.
QString amountHoldsTaxSql() {
    return QStringLiteral("((SELECT trim(ClientName) FROM Patient_Data.tbHospitalInfo LIMIT 1) = 'ZEK')");
}

QString paymentCreditCentavosSql(const QString& row) {
    return QStringLiteral(
               "(CAST(round(ifnull(%1.Amount, 0) * 100) AS INTEGER) + CASE WHEN %2 THEN 0 ELSE "
               "CAST(round(ifnull(%1.Tax, 0) * 100) AS INTEGER) END)")
        .arg(row, amountHoldsTaxSql());
}

// What was received in money, without the tax. Both examples of paymentCreditCentavosSql come to
// 95000 here: 950.00 is taken whole, and 1000.00 loses its 50.00. Credit less cash is therefore
// the tax under either rule, and a change to one function needs the matching change to the other.
QString paymentCashCentavosSql(const QString& row) {
    return QStringLiteral(
               "(CAST(round(ifnull(%1.Amount, 0) * 100) AS INTEGER) - CASE WHEN %2 THEN "
               "CAST(round(ifnull(%1.Tax, 0) * 100) AS INTEGER) ELSE 0 END)")
        .arg(row, amountHoldsTaxSql());
}

// A temporary view belongs to its connection and goes when that closes. With IF NOT EXISTS a
// second call does nothing, so a changed definition does not reach a connection that already has
// the view.
QString receiptPostingsViewSql() {
    return QStringLiteral("CREATE TEMP VIEW IF NOT EXISTS ReceiptPostings AS %1")
        .arg(receiptPostingsOfTablesSql());
}

// One row for each row of tbMedPayment, without the join to the claim header and without the
// payments of removed claims, both of which ReceiptPostings has. paidCentavosSql sums a claim's
// credit from here.
QString paymentFiguresViewSql() {
    return QStringLiteral(
               "CREATE TEMP VIEW IF NOT EXISTS PaymentFigures AS SELECT PF.IDNum AS IDNum, PF.ORNumber AS "
               "ORNumber, PF.PaymentOrder AS PaymentOrder, PF.DatePaid AS DatePaid, %1 AS CreditCentavos, "
               "%2 AS CashCentavos, CAST(round(ifnull(PF.Tax, 0) * 100) AS INTEGER) AS TaxCentavos "
               "FROM Medicare.tbMedPayment PF")
        .arg(paymentCreditCentavosSql(QStringLiteral("PF")), paymentCashCentavosSql(QStringLiteral("PF")));
}

// A receipt dated before the refiling is dropped as not belonging to it: refiled on 2024-06-10 and
// received on 2024-06-08 gives NULL. Days are compared, so a receipt on the same day counts at any
// hour. When RefiledDate is missing, the comparison is NULL and ifnull lets the receipt stand.
QString refilingReceiptSql(const QString& h) {
    return QStringLiteral(
               "(CASE WHEN ifnull(%1.TagRefiled, 0) = 1 AND ifnull(date(%1.PHICRefiledReceived) >= "
               "date(%1.RefiledDate), 1) THEN %1.PHICRefiledReceived END)")
        .arg(h);
}

// Once a claim is marked refiled, its first receipt is no longer a fallback: until the refiling
// itself is received, the answer is NULL.
QString claimFilingReceiptSql(const QString& h) {
    return QStringLiteral("(CASE WHEN ifnull(%1.TagRefiled, 0) = 1 THEN %2 ELSE %1.PHICReceived END)")
        .arg(h, refilingReceiptSql(h));
}

// A refiled claim may still carry isTagRTH from its earlier return, so it is tested by
// claimAwaitsRefilingSql rather than by that mark. On a claim not refiled the mark alone makes it
// not received. The answer is 0 or 1, not NULL, so it can be negated.
QString claimReceivedSql(const QString& h) {
    return QStringLiteral(
               "(%2 IS NOT NULL AND CASE WHEN ifnull(%1.TagRefiled, 0) = 1 THEN NOT %3 "
               "ELSE ifnull(%1.isTagRTH, 0) = 0 END)")
        .arg(h, claimFilingReceiptSql(h), claimAwaitsRefilingSql(h));
}

// A refiling answers a return only if it is not dated before it. Returned on 2024-06-10 and
// refiled on 2024-06-01, the claim has been returned again and waits; refiled on the same day, it
// does not. Without an RTHDate, a dated refiling is taken as the answer.
QString claimAwaitsRefilingSql(const QString& h) {
    return QStringLiteral(
               "(ifnull(%1.isTagRTH, 0) = 1 AND (ifnull(%1.TagRefiled, 0) = 0 OR %1.RefiledDate IS NULL OR "
               "ifnull(date(%1.RefiledDate) < date(%1.RTHDate), 0)))")
        .arg(h);
}

namespace {

// The postings of the receipts read from their tables; every other statement reads them through
// the view made of this (receiptPostingsSql), so that a test over the statements can tell a reader
// of its own.
QString receiptPostingsOfTablesSql() {
    // UNION ALL matches columns by position and takes their names from the first half, so a new
    // column must go into both halves at the same place. Posted is the row's id, negated for a
    // removed claim's payment, which keeps the two tables' ids apart. The DocCode test leaves the
    // doctors' payments to DoctorPayments; without it ReceiptDraws would count them twice.
    return QStringLiteral(
               "SELECT RPP.IDNum AS IDNum, RPP.ORNumber AS ORNumber, RPP.PaymentOrder AS PaymentOrder, "
               "RPP.DatePaid AS DatePaid, RPP.RoomBoardAmt AS "
               "RoomBoardAmt, "
               "RPP.DrugAmt AS DrugAmt, RPP.OthersAmt AS OthersAmt, RPP.ORAmt AS ORAmt, RPP.APVNum AS "
               "APVNum, "
               "%1 AS Cash, 0 AS Purged, NULL AS PurgedName, RPP.rowid AS Posted, "
               "claimMemberType(RPH.MemberType) AS MemberType, %3 AS CreditCentavos, "
               "CAST(round(ifnull(RPP.Tax, 0) * 100) AS INTEGER) AS TaxCentavos, 1 AS ClaimKept "
               "FROM Medicare.tbMedPayment RPP JOIN Medicare.tbMedPatient RPH ON RPH.IDNum = RPP.IDNum "
               "UNION ALL SELECT RPX.IDNum, RPX.ORNumber, RPX.PaymentOrder, RPX.DatePaid, "
               "RPX.RoomBoardAmt, RPX.DrugAmt, RPX.OthersAmt, RPX.ORAmt, RPX.APVNum, %2, 1, "
               "ifnull(RPX.PatientName, ''), -RPX.rowid, claimMemberType(RPX.MemberType), %4, "
               "CAST(round(ifnull(RPX.Tax, 0) * 100) AS INTEGER), %5 "
               "FROM Medicare.tbMedPurgedPayment RPX WHERE RPX.DocCode IS NULL")
        .arg(paymentCashCentavosSql(QStringLiteral("RPP")), paymentCashCentavosSql(QStringLiteral("RPX")),
             paymentCreditCentavosSql(QStringLiteral("RPP")), paymentCreditCentavosSql(QStringLiteral("RPX")),
             removedClaimKeptSql(QStringLiteral("RPX")));
}

}  // namespace

// `memberType` is spliced in as SQL, so a literal must arrive quoted; a parameter mark works as
// well. It is compared with what claimMemberType returned, not with the raw column. An empty
// string means no filter.
QString receiptPostingsSql(const QString& memberType) {
    if (memberType.isEmpty()) return QStringLiteral("SELECT * FROM temp.ReceiptPostings");
    return QStringLiteral("SELECT * FROM temp.ReceiptPostings WHERE MemberType = %1").arg(memberType);
}

QString doctorPaymentDaySql(const QString& row) {
    // Every doctor's fee payment is stored with its day: one an older release stored without it
    // was given its day once, at the upgrade, so that the day never moves with the receipt's
    // other postings. A blank day is none.
    return QStringLiteral("nullif(trim(%1.DatePaid), '')").arg(row);
}

// A payment of 1000.00 with a net of 900.00 gives 100000 - 90000 = 10000 withheld. With a NULL net
// the payment stands in for it and the result is 0.
QString doctorTaxWithheldCentavosSql(const QString& payment, const QString& net) {
    // The doctors' window keeps the withholding rate beside the payment and the net it worked out
    // from them; what was withheld is the difference. A payment stored without its net had nothing
    // withheld.
    return QStringLiteral(
               "(CAST(round(ifnull(%1, 0) * 100) AS INTEGER) - CAST(round(ifnull(%2, ifnull(%1, 0)) * 100) "
               "AS "
               "INTEGER))")
        .arg(payment, net);
}

QString removedClaimKeptSql(const QString& row) {
    return QStringLiteral("EXISTS (SELECT 1 FROM Medicare.tbMedPurgedClaim RCK WHERE RCK.IDNum = %1.IDNum)")
        .arg(row);
}

QString removedCaseRateClaimSql(const QString& row) {
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM Medicare.tbMedPurgedClaim RCR WHERE RCR.IDNum = %1.IDNum AND %2)")
        .arg(row, packageChosenSql(QStringLiteral("RCR.PackageID")));
}

// Purged = 1 keeps out the payments of a live claim that bears the same number. Doctors' fees
// count only where the claim held them, as in claimPaidCentavosSql for a live claim. Both sums
// turn no rows into 0, since a NULL on either side would wipe out the whole figure.
QString removedClaimPaidCentavosSql(const QString& row) {
    return QStringLiteral(
               "((SELECT ifnull(sum(RCP.CreditCentavos), 0) FROM temp.ReceiptPostings RCP "
               "WHERE RCP.Purged = 1 AND RCP.IDNum = %1.IDNum) + (SELECT ifnull(sum(RCD.Centavos), 0) "
               "FROM temp.DoctorPayments RCD WHERE RCD.Purged = 1 AND RCD.HoldsFees AND "
               "RCD.IDNum = %1.IDNum))")
        .arg(row);
}

// tbMedActual serves as both claim and computation here, since it has the IDNum and the isPTB that
// claimShareOnBillSql asks for. That test leaves out direct filers and claims whose computation
// has the hospital not filing.
QString claimDeductionsSql() {
    return QStringLiteral(
               "SELECT CDA.IDNum AS IDNum, CAST(round(ifnull(CDA.MedRoomBoard, 0) * 100) AS INTEGER) AS "
               "RoomBoardCentavos, CAST(round(ifnull(CDA.MedDrug, 0) * 100) AS INTEGER) AS DrugCentavos, "
               "CAST(round(ifnull(CDA.MedOthers, 0) * 100) AS INTEGER) AS OthersCentavos, "
               "CAST(round(ifnull(CDA.MedOR, 0) * 100) AS INTEGER) AS ORCentavos, %1 AS DeductionCentavos "
               "FROM Medicare.tbMedActual CDA WHERE %2")
        .arg(hospitalClaimCentavosSql(QStringLiteral("CDA")),
             claimShareOnBillSql(QStringLiteral("CDA"), QStringLiteral("CDA")));
}

namespace {

// The name a removed claim prints (a row aliased `row` of Medicare.tbMedPurgedClaim): the name kept
// at its removal, marked as purged.
QString removedClaimNameSql(const QString& row) {
    return QStringLiteral("(ifnull(%1.PatientName, '') || ' (PURGED)')").arg(row);
}

}  // namespace

// A row without a PatientType reads as 'O', and Registered = 0 tells that default from a stored
// value. The four part amounts and DeductionCentavos are passed on as they are, so NULL there
// still means not kept, whereas ClaimCentavos turns NULL into 0.
QString removedClaimsSql() {
    return QStringLiteral(
               "SELECT RCK.IDNum AS IDNum, RCK.Discharged AS Discharged, claimMemberType(RCK.MemberType) AS MemberType, "
               "%2 AS Patient, RCK.PackageID AS PackageID, "
               "ifnull(RCK.ClaimCentavos, 0) AS ClaimCentavos, %1 AS PaidCentavos, "
               "ifnull(RCK.PatientType, 'O') AS PatientType, RCK.TransDate AS TransDate, "
               "ifnull(RCK.Received, 1) AS Received, ifnull(RCK.DoctorsPFCentavos, 0) AS DoctorsPFCentavos, "
               "RCK.RoomBoardCentavos AS RoomBoardCentavos, RCK.DrugCentavos AS DrugCentavos, "
               "RCK.OthersCentavos AS OthersCentavos, RCK.ORCentavos AS ORCentavos, "
               "RCK.DeductionCentavos AS DeductionCentavos, "
               "CASE WHEN RCK.PatientType IS NULL THEN 0 ELSE 1 END AS Registered "
               "FROM Medicare.tbMedPurgedClaim RCK")
        .arg(removedClaimPaidCentavosSql(QStringLiteral("RCK")), removedClaimNameSql(QStringLiteral("RCK")));
}

QString removedClaimsViewSql() {
    return QStringLiteral("CREATE TEMP VIEW IF NOT EXISTS RemovedClaims AS %1").arg(removedClaimsSql());
}

// Rows whose isRefunded is 0 are listed too, with zero amounts and no date; only NULL is left out.
// The doctors' part joins RefundedCentavos only where HeldDoctorsFees is 1: 200.00 and 50.00 give
// 25000 with it and 20000 without.
QString removedClaimRefundsSql() {
    return QStringLiteral(
               "SELECT RRF.IDNum AS IDNum, %5 AS Patient, RRF.HospNum AS "
               "HospNum, RRF.Discharged AS Discharged, claimMemberType(RRF.MemberType) AS MemberType, ifnull(RRF.ClaimCentavos, 0) "
               "AS ClaimCentavos, %1 AS Refunded, %2 AS RefundDate, %3 AS HospitalRefundedCentavos, %4 AS "
               "DoctorsRefundedCentavos, (%3 + CASE WHEN ifnull(RRF.HeldDoctorsFees, 0) = 1 THEN %4 ELSE 0 END) "
               "AS RefundedCentavos, ifnull(RRF.VoucherNum, '') AS VoucherNum, "
               "ifnull(RRF.DebitMemo, '') AS DebitMemo FROM Medicare.tbMedPurgedClaim RRF "
               "WHERE RRF.isRefunded IS NOT NULL")
        .arg(claimRefundStandsSql(QStringLiteral("RRF")), claimRefundDateSql(QStringLiteral("RRF")),
             claimHospitalRefundedCentavosSql(QStringLiteral("RRF")),
             claimDoctorsRefundedCentavosSql(QStringLiteral("RRF")), removedClaimNameSql(QStringLiteral("RRF")));
}

QString removedClaimRefundsViewSql() {
    return QStringLiteral("CREATE TEMP VIEW IF NOT EXISTS RemovedClaimRefunds AS %1").arg(removedClaimRefundsSql());
}

namespace {

// The doctors' fee payments read from their tables; every other statement reads them through the
// view made of this (doctorPaymentsSql).
QString doctorPaymentsOfTablesSql() {
    // A live doctor's row stands for his place on the claim whether or not he was paid, so rows
    // that round to zero are dropped. For a live claim HoldsFees and CaseRate are worked out from
    // its present computation; for a removed one they come from what was kept. As in
    // ReceiptPostings, the halves must keep the same column order.
    return QStringLiteral(
               "SELECT DPA.IDNum AS IDNum, DPA.DocCode AS DocCode, DPA.OrNumber AS ORNumber, %1 AS DatePaid, "
               "CAST(round(ifnull(DPA.Payment, 0) * 100) AS INTEGER) AS Centavos, DPA.MedicarePF AS Claimed, "
               "0 AS Purged, NULL AS PurgedName, "
               "claimMemberType(DPH.MemberType) AS MemberType, %2 AS HoldsFees, %4 AS TaxCentavos, "
               "1 AS ClaimKept, %7 AS CaseRate "
               "FROM Medicare.tbMedDoctors DPA JOIN Medicare.tbMedPatient DPH ON DPH.IDNum = DPA.IDNum "
               "WHERE CAST(round(ifnull(DPA.Payment, 0) * 100) AS INTEGER) <> 0 "
               "UNION ALL SELECT DPP.IDNum, DPP.DocCode, DPP.ORNumber, %3, "
               "CAST(round(ifnull(DPP.Amount, 0) * 100) AS INTEGER), DPP.ClaimedPF, 1, "
               "ifnull(DPP.PatientName, ''), claimMemberType(DPP.MemberType), ifnull(DPP.HeldDoctorsFees, 0), "
               "%5, %6, %8 "
               "FROM Medicare.tbMedPurgedPayment DPP WHERE DPP.DocCode IS NOT NULL")
        .arg(doctorPaymentDaySql(QStringLiteral("DPA")), claimHoldsDoctorsFeesSql(QStringLiteral("DPH")),
             doctorPaymentDaySql(QStringLiteral("DPP")),
             doctorTaxWithheldCentavosSql(QStringLiteral("DPA.Payment"), QStringLiteral("DPA.Net")),
             doctorTaxWithheldCentavosSql(QStringLiteral("DPP.Amount"), QStringLiteral("DPP.Net")),
             removedClaimKeptSql(QStringLiteral("DPP")), caseRateClaimSql(QStringLiteral("DPH")),
             removedCaseRateClaimSql(QStringLiteral("DPP")));
}

}  // namespace

QString doctorPaymentsSql() { return QStringLiteral("SELECT * FROM temp.DoctorPayments"); }

// What uses up a receipt: the hospital's postings at their cash figure, not their credit, and the
// doctors' payments before withholding. Live and removed claims both count, so removing a claim
// does not by itself free the receipt.
QString receiptDrawsSql() {
    return QStringLiteral(
        "SELECT RDP.ORNumber AS ORNumber, RDP.IDNum AS IDNum, RDP.Purged AS Purged, RDP.Cash AS Centavos "
        "FROM temp.ReceiptPostings RDP UNION ALL SELECT RDD.ORNumber, RDD.IDNum, RDD.Purged, RDD.Centavos "
        "FROM temp.DoctorPayments RDD");
}

QString receiptDrawsViewSql() {
    return QStringLiteral("CREATE TEMP VIEW IF NOT EXISTS ReceiptDraws AS %1").arg(receiptDrawsSql());
}

QString doctorPaymentsViewSql() {
    return QStringLiteral("CREATE TEMP VIEW IF NOT EXISTS DoctorPayments AS %1")
        .arg(doctorPaymentsOfTablesSql());
}

QString paidCentavosSql(const QString& h) {
    return QStringLiteral(
               "(SELECT ifnull(sum(ClaimPay.CreditCentavos), 0) FROM temp.PaymentFigures ClaimPay WHERE "
               "ClaimPay.IDNum = %1.IDNum)")
        .arg(h);
}

// Unlike DoctorPayments, this keeps doctors with no payment and looks up neither the case rate nor
// the member type. claimPaidCentavosSql sums it and can narrow it by DocCode, Claimed or DatePaid.
QString doctorFeesPaidViewSql() {
    return QStringLiteral(
        "CREATE TEMP VIEW IF NOT EXISTS DoctorFeesPaid AS SELECT DFP.IDNum AS IDNum, DFP.DocCode AS DocCode, "
        "DFP.MedicarePF AS Claimed, DFP.DatePaid AS DatePaid, "
        "CAST(round(ifnull(DFP.Payment, 0) * 100) AS INTEGER) AS Centavos FROM Medicare.tbMedDoctors DFP");
}

// The C++ form of packageChosenSql; both must list the same marks for no package. ' none ' and '1'
// answer false, '25' answers true.
bool holdsCaseRate(const QString& packageId) {
    const QString id = packageId.trimmed();
    return !id.isEmpty() && id != QLatin1String("1") && id != QLatin1String("0") &&
           id.compare(QLatin1String("NONE"), Qt::CaseInsensitive) != 0;
}

QString noPackageSql(const QString& packageId) {
    return QStringLiteral("upper(trim(CAST(ifnull(%1, 1) AS TEXT))) IN ('0', '1', '', 'NONE')")
        .arg(packageId);
}

// The exact opposite of noPackageSql. NULL is read as 1, so it means no package, and neither test
// comes out NULL. The cast to text lets a number and a text of the same value compare alike.
QString packageChosenSql(const QString& packageId) {
    return QStringLiteral("upper(trim(CAST(ifnull(%1, 1) AS TEXT))) NOT IN ('0', '1', '', 'NONE')")
        .arg(packageId);
}

QString caseRateClaimSql(const QString& h) {
    return QStringLiteral(
               "EXISTS (SELECT 1 FROM Medicare.tbMedActual ClaimCR WHERE ClaimCR.IDNum = %1.IDNum AND %2)")
        .arg(h, packageChosenSql(QStringLiteral("ClaimCR.PackageID")));
}

QString claimAmountCentavosSql(const QString& h) { return claimAmountCentavosSql(h, caseRateClaimSql(h)); }

QString claimPaidCentavosSql(const QString& h) {
    return claimPaidCentavosSql(h, caseRateClaimSql(h), paidCentavosSql(h));
}

// The order of the tests matters: zero paid must be caught before the smaller-than test, or an
// unpaid claim would read 'U'. Claim 100000 gives 'N' with 0 paid, 'U' with 40000, 'F' with 100000
// and 'O' with 120000. Neither figure may be NULL, because every test would then fail and the ELSE
// would answer 'F'.
QString claimStatusSql(const QString& claim, const QString& paid) {
    return QStringLiteral(
               "(CASE WHEN %1 = 0 AND %2 = 0 THEN NULL WHEN %2 = 0 THEN 'N' WHEN %2 < %1 THEN 'U' "
               "WHEN %2 > %1 THEN 'O' ELSE 'F' END)")
        .arg(claim, paid);
}

// Claim 100000, paid 120000 and refunded 15000 leave -5000, still held over the claim. With 80000
// paid the balance is 20000 whatever the refund says.
qint64 claimBalanceCentavos(qint64 claim, qint64 paid, qint64 refunded) {
    // A refund gives back only what was paid over the claim: on a claim paid short it stands for
    // nothing of its balance.
    return claim - paid + (paid > claim ? refunded : 0);
}

// Calls an SQL function by the name of the C++ one instead of spelling out the arithmetic, so the
// statement fails on a connection where that function is not registered.
QString claimBalanceCentavosSql(const QString& claim, const QString& paid, const QString& refunded) {
    return QStringLiteral("claimBalanceCentavos(%1, %2, %3)").arg(claim, paid, refunded);
}

namespace {

// What was refunded on a claim, as the rule counts it: read only for a claim paid over its amount,
// the one kind on which a refund counts, so that a list of claims owed reads no refund at all.
QString refundCountedSql(const QString& claim, const QString& paid, const QString& refunded) {
    return QStringLiteral("(CASE WHEN (%2) > (%1) THEN ifnull(%3, 0) ELSE 0 END)").arg(claim, paid, refunded);
}

}  // namespace

QString claimRefundCountedCentavosSql(const QString& claim, const QString& paid, const QString& refunded) {
    return refundCountedSql(claim, paid, refunded);
}

QString claimRefundCountedOfClaimSql(const QString& header, const QString& claim, const QString& paid) {
    return refundCountedSql(claim, paid, claimFigureSql(header, QStringLiteral("RefundedCentavos")));
}

// A removed claim without a refund row makes the lookup NULL, which refundCountedSql turns into 0.
QString removedClaimRefundCountedSql(const QString& idNum, const QString& claim, const QString& paid) {
    return refundCountedSql(
        claim, paid,
        QStringLiteral("(SELECT RBK.RefundedCentavos FROM temp.RemovedClaimRefunds RBK WHERE "
                       "RBK.IDNum = %1 LIMIT 1)")
            .arg(idNum));
}

// The refund passes the paid-over-claim test here and again inside claimBalanceCentavos. The
// condition is the same, so the second changes nothing; the first spares the lookup in
// ClaimFigures for claims not overpaid.
QString claimBalanceOfClaimSql(const QString& header, const QString& claim, const QString& paid) {
    return claimBalanceCentavosSql(claim, paid, claimRefundCountedOfClaimSql(header, claim, paid));
}

QString removedClaimBalanceSql(const QString& idNum, const QString& claim, const QString& paid) {
    return claimBalanceCentavosSql(claim, paid, removedClaimRefundCountedSql(idNum, claim, paid));
}

// A live claim wins, since its PatientName is not NULL even when no name is on file. Among several
// removals of one number, the row with the highest rowid is used. A number found in neither place
// gives NULL.
QString claimNameLiveOrKeptSql(const QString& idNum) {
    // The kept row is read itself rather than through temp.RemovedClaims, whose paid figure reads
    // the receipts: a name is no money.
    return QStringLiteral(
               "coalesce((SELECT NLP.PatientName FROM temp.ClaimPeople NLP WHERE NLP.IDNum = %1), "
               "(SELECT %2 FROM Medicare.tbMedPurgedClaim NLK WHERE NLK.IDNum = %1 ORDER BY NLK.rowid DESC "
               "LIMIT 1))")
        .arg(idNum, removedClaimNameSql(QStringLiteral("NLK")));
}

// NULL means no employer number, or one not on file; an empty text means an employer on file
// without a name. The nullif keeps a blank number from matching an employer row stored with a
// blank number.
QString claimEmployerNameSql(const QString& h) {
    return QStringLiteral(
               "(SELECT ifnull(CE.EmployerName, '') FROM Medicare.tbMedEmployer CE WHERE CE.EmployerNum = "
               "nullif(trim(%1.EmployerNum), ''))")
        .arg(h);
}

QString claimOutsidePurchasesCentavosSql(const QString& h) {
    return QStringLiteral(
               "ifnull((SELECT CAST(round(ifnull(CO.ActualOutside, 0) * 100) AS INTEGER) FROM Medicare.tbMedClaim CO "
               "WHERE CO.IDNum = %1.IDNum), 0)")
        .arg(h);
}

QString hospitalFilesClaimSql(const QString& computation) {
    // "Hosp Claim" Yes is 'Y'; a computation saved before the choice was kept reads as Yes.
    return QStringLiteral("upper(trim(ifnull(%1.isPTB, 'Y'))) <> 'N'").arg(computation);
}

QString claimShareOnBillSql(const QString& h, const QString& computation) {
    return QStringLiteral("(substr(%1.IDNum, -1) <> 'D' AND %2)").arg(h, hospitalFilesClaimSql(computation));
}

// The double negative covers a claim that has no computation yet: no row says the member files it,
// so it is the hospital's. A plain EXISTS for a Yes would drop such claims.
QString hospitalCollectsClaimSql(const QString& h) {
    // A direct filer keeps its own rule; any other claim is the hospital's unless its computation
    // says the member files it.
    return QStringLiteral(
               "(substr(%1.IDNum, -1) = 'D' OR NOT EXISTS (SELECT 1 FROM Medicare.tbMedActual ClaimHF "
               "WHERE ClaimHF.IDNum = %1.IDNum AND NOT (%2)))")
        .arg(h, hospitalFilesClaimSql(QStringLiteral("ClaimHF")));
}

QString hospitalOwedDoctorsFeesSql(const QString& h) { return hospitalCollectsClaimSql(h); }

QString claimHoldsDoctorsFeesSql(const QString& h) {
    return QStringLiteral("(%1 AND %2)").arg(caseRateClaimSql(h), hospitalOwedDoctorsFeesSql(h));
}

// All three arguments are SQL expressions. A stay that already has a claim passes at once;
// otherwise both the membership code and a filled SSSGSIS in the master file are needed. Blanks
// and hyphens are stripped from the description, so 'Non-PHIC' and 'NON PHIC' are both turned
// away.
QString insurerPatientSql(const QString& idNum, const QString& membership, const QString& hospNum) {
    return QStringLiteral(
               "(EXISTS (SELECT 1 FROM Medicare.tbMedPatient InsC WHERE InsC.IDNum = %1) OR "
               "(EXISTS (SELECT 1 FROM Medicare.tbAdmPHICTable InsT WHERE InsT.PHICCode = %2 AND "
               "upper(trim(InsT.PHICCode)) <> 'NPH' AND replace(replace(upper(ifnull(InsT.PHICDescription, "
               "'')), ' ', ''), '-', '') <> 'NONPHIC') AND EXISTS (SELECT 1 FROM Patient_Data.tbMaster InsM "
               "WHERE InsM.HospNum = %3 AND trim(ifnull(InsM.SSSGSIS, '')) <> '')))")
        .arg(idNum, membership, hospNum);
}

// The doctors' fees are added only under a case rate that the hospital collects: hospital 500000
// and fees 300000 make 800000, otherwise 500000. claimPaidCentavosSql and claimRefundedCentavosSql
// add their doctors' part on the same two conditions; if one differed, claim, payments and refund
// could no longer be set against each other.
QString claimAmountCentavosSql(const QString& h, const QString& caseRate) {
    return QStringLiteral(
               "(%1 + CASE WHEN %2 AND %5 THEN ifnull((SELECT %3 FROM Medicare.tbMedDoctors ClaimDP WHERE "
               "ClaimDP.IDNum = %4.IDNum), 0) ELSE 0 END)")
        .arg(hospitalClaimCentavosSql(h), caseRate,
             centavoSum(QStringLiteral("ifnull(ClaimDP.MedicarePF, 0)")), h, hospitalOwedDoctorsFeesSql(h));
}

// `payments` may be NULL and then counts as 0. `doctorsTest` narrows the doctors' payments counted
// and must name its columns through the alias ClaimDQ; its parentheses keep an OR inside it from
// reaching other claims' rows.
QString claimPaidCentavosSql(const QString& h, const QString& caseRate, const QString& payments,
                             const QString& doctorsTest) {
    return QStringLiteral(
               "(ifnull(%1, 0) + CASE WHEN %2 AND %5 THEN ifnull((SELECT %3 FROM temp.DoctorFeesPaid "
               "ClaimDQ WHERE ClaimDQ.IDNum = %4.IDNum%6), 0) ELSE 0 END)")
        .arg(payments, caseRate, QStringLiteral("sum(ClaimDQ.Centavos)"), h, hospitalOwedDoctorsFeesSql(h),
             doctorsTest.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(doctorsTest));
}

QString claimRefundStandsSql(const QString& h) { return QStringLiteral("(ifnull(%1.isRefunded, 0) = 1)").arg(h); }

// A date stored on a claim whose refund mark is not 1 is withheld, just as the two amount
// functions below answer 0 for it, so date and amounts appear or vanish together.
QString claimRefundDateSql(const QString& h) {
    return QStringLiteral("(CASE WHEN %2 THEN %1.RefundDate END)").arg(h, claimRefundStandsSql(h));
}

QString claimHospitalRefundedCentavosSql(const QString& h) {
    return QStringLiteral("(CASE WHEN %2 THEN CAST(round(ifnull(%1.TotalRefunded, 0) * 100) AS INTEGER) ELSE 0 END)")
        .arg(h, claimRefundStandsSql(h));
}

QString claimDoctorsRefundedCentavosSql(const QString& h) {
    return QStringLiteral("(CASE WHEN %2 THEN CAST(round(ifnull(%1.DoctorRefunded, 0) * 100) AS INTEGER) ELSE 0 END)")
        .arg(h, claimRefundStandsSql(h));
}

QString claimRefundedCentavosSql(const QString& h) {
    return QStringLiteral("(%4 + CASE WHEN %2 AND %3 THEN %1 ELSE 0 END)")
        .arg(claimDoctorsRefundedCentavosSql(h), caseRateClaimSql(h), hospitalOwedDoctorsFeesSql(h),
             claimHospitalRefundedCentavosSql(h));
}

// The inner ifnulls keep one missing name part from making the whole name NULL; the outer one
// covers a member number that is not on file.
QString claimMemberNameSql(const QString& header) {
    return QStringLiteral(
               "ifnull((SELECT ifnull(CM.LastName, '') || ', ' || trim(ifnull(CM.FirstName, '') || ' ' || "
               "ifnull(CM.MiddleName, '')) FROM Medicare.tbMedMember CM WHERE CM.MemberNumber = "
               "%1.MemberNumber), '')")
        .arg(header);
}

QString claimPeopleViewSql() {
    return QStringLiteral(
               "CREATE TEMP VIEW IF NOT EXISTS ClaimPeople AS SELECT CP.IDNum AS IDNum, %1 AS PatientName, "
               "%2 AS AdmDate, %3 AS DcrDate, %4 AS MemberName FROM Medicare.tbMedPatient CP")
        .arg(claimPatientNameSql(QStringLiteral("CP")), claimAdmissionSql(QStringLiteral("CP")),
             claimDischargeSql(QStringLiteral("CP")), claimMemberNameSql(QStringLiteral("CP")));
}

// Its paid figure reads temp.PaymentFigures and temp.DoctorFeesPaid, so both must be there when
// this view is queried. It holds live claims only; removed ones are read from RemovedClaims and
// RemovedClaimRefunds.
QString claimFiguresViewSql() {
    return QStringLiteral(
               "CREATE TEMP VIEW IF NOT EXISTS ClaimFigures AS SELECT CF.IDNum AS IDNum, %1 AS "
               "ClaimCentavos, "
               "%2 AS PaidCentavos, %3 AS RefundedCentavos, %4 AS HospitalRefundedCentavos, "
               "%5 AS DoctorsRefundedCentavos, %6 AS Refunded, %7 AS RefundDate "
               "FROM Medicare.tbMedPatient CF")
        .arg(claimAmountCentavosSql(QStringLiteral("CF")), claimPaidCentavosSql(QStringLiteral("CF")),
             claimRefundedCentavosSql(QStringLiteral("CF")), claimHospitalRefundedCentavosSql(QStringLiteral("CF")),
             claimDoctorsRefundedCentavosSql(QStringLiteral("CF")), claimRefundStandsSql(QStringLiteral("CF")),
             claimRefundDateSql(QStringLiteral("CF")));
}

// The same amount as in ClaimFigures, but drawn from stored tables alone, so it can be queried
// without the payment views.
QString claimAmountsViewSql() {
    return QStringLiteral(
               "CREATE TEMP VIEW IF NOT EXISTS ClaimAmounts AS SELECT CA.IDNum AS IDNum, %1 AS ClaimCentavos "
               "FROM Medicare.tbMedPatient CA")
        .arg(claimAmountCentavosSql(QStringLiteral("CA")));
}

// `column` is spliced in as an identifier and must be one of the columns of ClaimFigures. A claim
// number without a live header gives NULL.
QString claimFigureSql(const QString& header, const QString& column) {
    return QStringLiteral("(SELECT CFG.%2 FROM temp.ClaimFigures CFG WHERE CFG.IDNum = %1.IDNum)").arg(header, column);
}

}  // namespace db
