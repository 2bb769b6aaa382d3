/*
 * Checks a computed claim and stores it with its flags, doctors' fees, credit memo and statement
 * of account. saveComputation drives the work: the refusals run first and hand back a reason as
 * text, where an empty string means no objection, and the store steps then share one transaction.
 * The store helpers take the connection from their caller so that their writes stand or fall with
 * that transaction. The claim's amount is read before the writes and checked again after them,
 * just ahead of the commit. A database error on the way becomes a failed result that carries its
 * message.
 */
#include "ComputationSave.h"

#include <QStringList>
#include <algorithm>
#include <array>

#include "CaseRateLists.h"
#include "ComputationRules.h"
#include "computation_store.h"
#include "platform/db/ClaimDoctors.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "shared/ActionLog.h"
#include "shared/AmountHeldToBill.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/ClaimLookups.h"
#include "shared/CompensableRows.h"
#include "shared/DoctorLookups.h"
#include "shared/Format.h"
#include "shared/LateSubmission.h"
#include "shared/Money.h"

namespace computation {

namespace {

// Blanks around the number and the case of the letter do not matter: " 1024b " counts, "B1024"
// does not.
bool endsInB(const QString& number) {
    return number.trimmed().endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
}

// "1024B" gives the out-patient table, while "1024" and an empty number give tbPatient. The result
// is placed in SQL text as a table name, so it must stay one of these fixed names.
QString patientTable(const QString& admissionNumber) {
    return endsInB(admissionNumber) ? QStringLiteral("Patient_Data.tbOutPatient")
                                    : QStringLiteral("Patient_Data.tbPatient");
}

// The twelve grid amounts in the plain form the save sends: bills, insurer shares, patient shares.
db::Params gridAmounts(const SaveInput& in) {
    db::Params out;
    // Columns are the outer loop, so the four rows of one column stand together: cells[row][col]
    // lands at col * 4 + row, and cells[2][1] at position 6. The procedures take these values by
    // position, so swapping the loops would store amounts under the wrong headings.
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 4; ++row) out.push_back(plainAmount(in.cells[row][col]));
    return out;
}

// The label is read as a number and written out again, so what is sent is the amount cellAmount
// finds in it and not the label's own text.
QString ruvText(const SaveInput& in) {
    return plainAmount(QString::number(cellAmount(in.ruvLabel.trimmed())));
}

// The case-rate choice written on the computed claim and on its split record.
void storeChoice(db::Connection& c, const QString& table, const SaveInput& in, const QString& number) {
    // Without case rates the row's first package is the one thing written; its second package,
    // multipliers and codes keep what they held.
    if (!in.caseRates) {
        c.execute(QStringLiteral("UPDATE Medicare.%1 SET PackageID = ? WHERE IDNum = ?").arg(table),
                  {in.packageId[0].trimmed(), number}, QStringLiteral("IP Computation - Save"));
        return;
    }
    // The table name goes in through arg because a placeholder can stand for a value but not for a
    // table. Callers must therefore pass a fixed name, never typed text.
    c.execute(
        QStringLiteral("UPDATE Medicare.%1 SET PackageID = ?, PackageIDSecondary = ?, FirstMultiplier = ?, "
                       "SecondMultiplier = ?, FirstICDRVS = ?, SecondICDRVS = ? WHERE IDNum = ?")
            .arg(table),
        {in.packageId[0].trimmed(), in.packageId[1].trimmed(), QString::number(in.multiplier[0]),
         QString::number(in.multiplier[1]), in.icdRvs[0], in.icdRvs[1], number},
        QStringLiteral("IP Computation - Save"));
}

// These are updates by IDNum: they change nothing where the claim has no row yet, so the procedure
// that stores the computation must run before them.
void storeFlags(db::Connection& c, const SaveInput& in, const QString& number, bool hospitalClaim) {
    const auto& s = shared::app().settings;
    // A first-generation claim stops here, with no cataract mark and no case-rate choice written.
    // The CASE takes two values: whether the setting allows maximizing, then the clerk's tick.
    // With the setting off the first is 0 and the stored isMaximize stays as it was.
    if (in.firstGeneration) {
        c.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET isPTB = ?, isMaximize = CASE WHEN ? THEN ? "
                                 "ELSE isMaximize END WHERE IDNum = ?"),
                  {hospitalClaim ? QStringLiteral("Y") : QStringLiteral("N"), s.isAllowMaximize ? 1 : 0,
                   in.maximize ? 1 : 0, number},
                  QStringLiteral("IP Computation - Save"));
        return;
    }
    // The same rule as above, kept by leaving isMaximize out of the statement where the setting
    // does not allow it.
    if (s.isAllowMaximize)
        c.execute(
            QStringLiteral(
                "UPDATE Medicare.tbMedActual SET isPTB = ?, isMaximize = ?, isCataract = ? WHERE IDNum = ?"),
            {hospitalClaim ? QStringLiteral("Y") : QStringLiteral("N"), in.maximize ? 1 : 0,
             in.cataract ? 1 : 0, number},
            QStringLiteral("IP Computation - Save"));
    else
        c.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET isPTB = ?, isCataract = ? WHERE IDNum = ?"),
                  {hospitalClaim ? QStringLiteral("Y") : QStringLiteral("N"), in.cataract ? 1 : 0, number},
                  QStringLiteral("IP Computation - Save"));
    storeChoice(c, QStringLiteral("tbMedActual"), in, number);
}

}  // namespace

QString unpaidMessage() { return QStringLiteral("This patient has an unpaid bill! "); }
QString noCreditMemoNumberMessage() { return QStringLiteral("Please enter the Credit Memo number."); }

// Asks whether a computation already stands for the claim and who made it, so it has to be called
// before the save writes its own. With exactUser the two user codes must match in letter case too;
// saveComputation asks for that on claims without case rates, so there "ana" and "ANA" count as
// different users.
QString computedLogFor(const QString& idNum, const QString& user, bool refreshed, bool exactUser) {
    if (!shared::SavedComputationExists(idNum)) return computedLogText(false, false, false, {});
    const QString lastUser = shared::GetComputationUserID(idNum);
    return computedLogText(true,
                           lastUser.compare(user, exactUser ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0,
                           refreshed, shared::GetUserName(lastUser));
}

void storeDoctorFees(db::Connection& c, const QString& idNum, const std::vector<DoctorFeeRow>& doctors,
                     const QString& user, const std::array<QString, 2>& caseRatePF, bool caseRates) {
    // The package rows need both a case-rate claim and the hospital's split setting; either one
    // alone writes just the two ordinary fee records.
    const bool split = caseRates && shared::app().settings.isallowSplitCaserate;
    std::vector<QString> insurerFees;
    for (const DoctorFeeRow& d : doctors) insurerFees.push_back(d.medicare);
    // Summed before the loop, since each doctor's package row carries the total of the whole
    // claim: Medicare fees of 3000 and 2000 put 5000.00 on both rows.
    const QString totalActualPF =
        shared::formatNumber(sumMedicareFees(insurerFees), QStringLiteral("#######0.00"));
    for (const DoctorFeeRow& d : doctors) {
        // A grid row without a code names no doctor, so there is nothing to store it under.
        if (d.code.isEmpty()) continue;
        c.call(QStringLiteral("Medic_SaveDoctorPF"), {idNum, d.code, d.medicare, user, d.tag, d.actual});
        c.call(QStringLiteral("Medic_SaveActualDoctorPF"), {idNum, d.code, d.actual, user});
        // Repeats the doctor's fee with the claim's total and the two case-rate professional fees,
        // which are the same on each row.
        if (split)
            c.call(QStringLiteral("Medic_SaveDoctorPF_Package"),
                   {idNum, d.code, d.medicare, user, d.tag, d.actual, totalActualPF, caseRatePF[0],
                    caseRatePF[1]});
    }
}

// The values are bound by position, so both arrays must follow the order of the columns in the
// statement: room and board, drug, others, OR. The four bases come first, then the four shares
// before a hold, then the claim's number.
void storeShareBasis(db::Connection& c, const QString& number, const std::array<std::optional<double>, 4>& basis,
                     const std::array<std::optional<double>, 4>& beforeHold, const QString& where) {
    db::Params p;
    // A share with no basis is bound as an empty value instead of being skipped: that keeps the
    // nine placeholders filled and overwrites what an earlier save left in the column.
    for (const std::optional<double>& b : basis) p.push_back(b ? db::Value(shared::roundMoney(*b)) : db::Value());
    // A share the clerk chose (a package's spread, a typed figure) keeps what it stood at before a
    // hold without a mark: a later opening gives it back as he chose it.
    for (const std::optional<double>& b : beforeHold)
        p.push_back(b ? db::Value(shared::roundMoney(*b)) : db::Value());
    p.push_back(number);
    c.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET ShareBasisRoomBoard = ?, ShareBasisDrug = ?, "
                             "ShareBasisOthers = ?, ShareBasisOR = ?, ShareBeforeHoldRoomBoard = ?, "
                             "ShareBeforeHoldDrug = ?, ShareBeforeHoldOthers = ?, ShareBeforeHoldOR = ? "
                             "WHERE IDNum = ?"),
              p, where);
}

void storeCreditMemoFees(db::Connection& c, const ComputationChoices& in, const QString& where) {
    // Cleared before the tick is looked at, so a claim whose credit memo was unticked keeps no
    // fees from it, and saving twice does not double the rows.
    c.execute(QStringLiteral("DELETE FROM Medicare.tbMedCMDoctor WHERE IdNum = ?"), {in.idNum.trimmed()}, where);
    if (!in.creditMemo) return;
    for (const DoctorFeeRow& d : in.creditMemoFees) {
        if (d.code.trimmed().isEmpty()) continue;
        // The packages and multipliers belong to the memo as a whole and are repeated on each
        // doctor's row; the fee is rounded to money before it is stored.
        c.execute(QStringLiteral("INSERT INTO Medicare.tbMedCMDoctor (IdNum, DoctorID, DocType, MedicarePF, "
                                 "PackageID1, Multiplier1, PackageID2, Multiplier2) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {in.idNum.trimmed(), d.code.trimmed(), d.tag.trimmed(), shared::roundMoney(cellAmount(d.medicare)),
                   in.creditMemoFeesPackages[0], in.creditMemoFeesMultipliers[0], in.creditMemoFeesPackages[1],
                   in.creditMemoFeesMultipliers[1]},
                  where);
    }
}

// The memo's record follows the tick: stored through the procedure when ticked, deleted when not.
// The fees are handled after it in both cases, because storeCreditMemoFees also has old rows to
// clear. The memo's number is expected to be filled in by now; saveComputation refuses an empty
// one beforehand.
void storeCreditMemo(db::Connection& c, const ComputationChoices& in, const QString& user, const QString& where) {
    if (in.firstGeneration) return;
    if (in.creditMemo)
        c.call(QStringLiteral("Medicare..Medic_SaveCM"),
               {in.idNum, in.creditMemoAmounts[0], in.creditMemoAmounts[1], in.creditMemoAmounts[2],
                in.creditMemoAmounts[3], in.creditMemoNumber.trimmed(), user});
    else
        c.execute(QStringLiteral("DELETE FROM Medicare.tbMedCM WHERE IdNum = ?"), {in.idNum}, where);
    storeCreditMemoFees(c, in, where);
}

// Three cases for a case-rate claim past the first generation. With a first case rate and fees
// given, the stored rows are replaced; with a case rate but no fees given, they are left alone;
// with no first case rate, they are removed.
void storeFeesWithoutCaseRate(db::Connection& c, const ComputationChoices& in, const QString& where) {
    if (!in.caseRates || in.firstGeneration) return;
    const bool caseRate = caserates::holdsCaseRate(in.packageId[0]);
    // Must come before the delete, or a save that brings no such fees would wipe those already
    // stored. It also guarantees that the optional holds a value where it is read below, as that
    // point is reached only with a case rate.
    if (caseRate && !in.feesWithoutCaseRate) return;
    c.execute(QStringLiteral("DELETE FROM Medicare.tbMedCaseRateDoctor WHERE IdNum = ?"), {in.idNum.trimmed()},
              where);
    if (!caseRate) return;
    for (const DoctorFeeRow& d : *in.feesWithoutCaseRate) {
        if (d.code.trimmed().isEmpty()) continue;
        c.execute(QStringLiteral("INSERT INTO Medicare.tbMedCaseRateDoctor (IdNum, DoctorID, DocType, MedicarePF) "
                                 "VALUES (?, ?, ?, ?)"),
                  {in.idNum.trimmed(), d.code.trimmed(), d.tag.trimmed(), shared::roundMoney(cellAmount(d.medicare))},
                  where);
    }
}

namespace {

// Turns the rows Medic_DeleteDoctor returns into the text for the clerk about doctors who could
// not be taken off because they were paid.
QString keptDoctorsNotice(const db::Recordset& paid) {
    return shared::paidDoctorsKeptNotice(QStringLiteral("The computation was saved."),
                                         db::paidDoctorsKeptFrom(paid));
}

}  // namespace

// The steps a save ends with, whatever its generation. The caller names the registration and bill
// tables, which go into the SQL text and so must be fixed names, and it must hold the transaction
// open. The text returned is a notice for the clerk and not a failure; it is empty unless the
// doctor removal below has run.
QString storeClaimTail(db::Connection& c, const ComputationChoices& in, const QString& user,
                       const QString& registrationTable, const QString& billTable, const QString& where) {
    const auto& s = shared::app().settings;
    const QString number = in.admissionNumber.trimmed();
    c.execute(QStringLiteral("UPDATE %1 SET isAdjust = 0 WHERE IDNum = ?").arg(registrationTable), {number},
              where);
    // At this site the claim's bill line under one revenue code is removed: "MF" for a
    // first-generation claim, "MD" for the others.
    if (s.SiteCode == QLatin1String("KELV"))
        c.execute(QStringLiteral("DELETE FROM %1 WHERE RevenueID = ? AND IDNum = ?").arg(billTable),
                  {in.firstGeneration ? QStringLiteral("MF") : QStringLiteral("MD"), in.idNum.trimmed()},
                  where);
    QString notice;
    if (s.SiteCode == QLatin1String("GWA") && !in.firstGeneration) {
        // The doctors the clerk took off go; those on the grid keep their rows and what is recorded on
        // them, and only their fees are written again below.
        db::Params p{in.idNum.trimmed()};
        // The procedure gets the claim followed by the codes to keep, so its argument list grows
        // with the grid: doctors A and B make {claim, A, B}. The trimmed copies in onGrid serve
        // the check on tags afterwards.
        QStringList onGrid;
        for (const DoctorFeeRow& d : in.doctors)
            if (!d.code.isEmpty()) {
                p.push_back(d.code);
                onGrid << d.code.trimmed();
            }
        // Runs before the fees are stored, so that doctors taken off the grid are gone by the time
        // the remaining ones are written.
        notice = keptDoctorsNotice(c.call(QStringLiteral("Medicare..Medic_DeleteDoctor"), p));
        // A doctor kept for his payment keeps his place: nobody else is tagged into it.
        for (const DoctorFeeRow& d : in.doctors)
            db::refuseTakingAPaidDoctorsPlace(c, in.idNum, d.tag, d.code, onGrid, where);
    }
    // Has to precede the posting to the bill, which closes the save's work on the claim's amounts.
    storeDoctorFees(c, in.idNum, in.doctors, user, in.caseRatePF, in.caseRates);
    // Billing's stand-in posts the computed insurer share to the patient's bill, replacing what an
    // earlier save posted, in the save's transaction (every generation's save ends here).
    // The computation is kept under the number of the record the window opened.
    shared::PostInsurerShareToBill(c, in.recordIdNumber.trimmed().isEmpty() ? in.idNum : in.recordIdNumber);
    return notice;
}

// askedBefore is the claim's amount in centavos, 1250000 for 12,500.00, read before the save wrote
// anything. Call this after the writes and before the commit: the exception is what keeps a
// refused raise from being committed.
void refuseRaiseAboveRefund(db::Connection& c, const QString& idNum, qint64 askedBefore) {
    const QString refusal = shared::RaisedClaimRefundRefusal(c, idNum, askedBefore);
    if (!refusal.isEmpty()) throw db::DbError(refusal, {}, QStringLiteral("refuseRaiseAboveRefund"));
}

// The text promises that nothing was stored, so use it only before the transaction begins or once
// it has been left without a commit.
SaveResult failedSave(const QString& number, const QString& reason) {
    return {SaveOutcome::Failed,
            QStringLiteral("The computation of %1 was not saved; nothing of it was stored.\n\n%2")
                .arg(number, reason)};
}

// Holds the doctors' Medicare fees together to the professional fee of the claim's case rates.
// With a fee part of 10,000.00, fees of 6,000 and 5,000 are refused, and the message shows
// 11,000.00 against it.
QString caseRateFeesRefusal(const ComputationChoices& in) {
    if (!in.caseRates) return {};
    std::vector<double> fees;
    // Rows without a doctor's code are left out of the sum, as storeDoctorFees does not store
    // them.
    for (const DoctorFeeRow& d : in.doctors)
        if (!d.code.trimmed().isEmpty()) fees.push_back(cellAmount(d.medicare));
    const std::optional<double> feePart = store::caseRateFeePart(in.packageId, in.multiplier);
    // Where no fee part can be given for these packages there is no limit to hold the fees to, so
    // the claim passes.
    if (!feePart) return {};
    const double part = *feePart;
    if (!doctorFeesAboveFeePart(fees, part)) return {};
    // Added up again as Money for the message, so that the total shown is a sum of centavos and
    // not of floating-point pesos.
    shared::Money total;
    for (double f : fees) total += shared::Money::fromPesos(f);
    return QStringLiteral(
               "The doctors' Medicare fees add up to %1, more than the professional fee of the "
               "claim's case rates, %2. Hold the doctors' Medicare fees to it.")
        .arg(total.format(QStringLiteral("#,##0.00")),
             shared::Money::fromPesos(part).format(QStringLiteral("#,##0.00")));
}

QString doctorFeesAboveBillRefusal(const ComputationChoices& in) {
    // The doctors' Actual column takes the clerk's typing where the hospital lets him update a
    // doctor's fee; elsewhere it is the hospital's bill.
    const bool billTyped = shared::app().settings.isAllowUpdateDoctorPF;
    // Each doctor is held to his own Actual amount, and the first one above it ends the search: a
    // clerk with two such doctors is told of the second after mending the first.
    for (const DoctorFeeRow& d : in.doctors) {
        if (d.code.trimmed().isEmpty()) continue;
        const QString refusal =
            shared::aboveBillRefusal(cellAmount(d.medicare), cellAmount(d.actual), QStringLiteral("Medicare fee"),
                                     QStringLiteral("doctor %1").arg(d.code.trimmed()), billTyped);
        if (!refusal.isEmpty()) return refusal;
    }
    return {};
}

namespace {

bool noCaseRate(const QString& packageId) { return !caserates::holdsCaseRate(packageId); }

}  // namespace

QString caseRateCodesRefusal(const ComputationChoices& in) {
    // A claim is a case-rate claim by its first case rate, as every list judges it.
    if (!in.caseRates || noCaseRate(in.packageId[0])) return {};
    // A case rate saved again as the claim's computation (or, before one, its entry) holds it,
    // without a code, stores nothing new: only a case rate chosen anew must bring its own code.
    const db::Recordset stored = shared::app().db().query(
        QStringLiteral(
            "SELECT ifnull(CAST(PackageID AS TEXT), ''), ifnull(CAST(PackageIDSecondary AS TEXT), ''), "
            "trim(ifnull(FirstICDRVS, '')), trim(ifnull(SecondICDRVS, '')) FROM Medicare.tbMedActual "
            "WHERE IDNum = ?"),
        {in.admissionNumber.trimmed()}, QStringLiteral("Case-rate codes"));
    // The claim entry is asked only where no computation is stored, so at most one of the two
    // sources can excuse a missing code below.
    const auto entered = stored.isEmpty() ? store::enteredPackages(in.idNum) : std::nullopt;
    QStringList wrong;
    const QString names[2] = {QStringLiteral("1st Case Rate"), QStringLiteral("2nd Case Rate")};
    // Each slot is judged alone. It passes when it holds no case rate, when its package has no
    // codes in the catalogue, or when its code names the package; the two exceptions that follow
    // apply only to an empty code.
    for (int k = 0; k < 2; ++k) {
        // A package the catalogue lists under no code cannot be found by one: its code stays as chosen.
        if (noCaseRate(in.packageId[k]) || !store::packageHasCodes(in.packageId[k]) ||
            store::codeNamesPackage(in.icdRvs[k], in.packageId[k]))
            continue;
        const QString code = in.icdRvs[k].trimmed();
        // The query puts the packages in columns 0 and 1 and their codes in 2 and 3, so the second
        // slot (k = 1) compares column 1 and looks for an empty code in column 3. A stored code
        // that the clerk has since blanked is therefore not excused.
        if (code.isEmpty() && !stored.isEmpty() && stored.at(0, 2 + k).toText().isEmpty() &&
            stored.at(0, k).toText().trimmed() == in.packageId[k].trimmed())
            continue;
        // Nor one the claim entry chose without a code, for a claim not yet computed.
        if (code.isEmpty() && stored.isEmpty() && entered &&
            (*entered)[k].trimmed() == in.packageId[k].trimmed())
            continue;
        // Collected and not returned at once, so that one message names both case rates when both
        // are wrong.
        wrong << QStringLiteral("the %1, %2, %3")
                     .arg(names[k], store::packageName(in.packageId[k]),
                          code.isEmpty() ? QStringLiteral("has no ICD or RVS code")
                                         : QStringLiteral("is not found by the code %1").arg(code));
    }
    if (wrong.isEmpty()) return {};
    return QStringLiteral(
               "The insurer is sent each case rate with the code it was found by, and %1. Find the case "
               "rate by the code of the illness or procedure with its \"...\" button.")
        .arg(wrong.join(QStringLiteral("; ")));
}

QString caseRatePairRefusal(const ComputationChoices& in) {
    if (!in.caseRates) return {};
    return shared::caseRatePairRefusal(shared::app().db(), in.packageId[0], in.packageId[1]);
}

// Applies to claims admitted after the benefits that admittedAfterBenefits tests for; others pass
// unchecked. The rows are the insurer's column of the grid, one amount for each of its four
// categories.
QString caseRateHospitalPartRefusal(const ComputationChoices& in, const std::vector<QString>& insurerRows) {
    if (!in.caseRates || !caserates::admittedAfterBenefits(in.idNum)) return {};
    const std::optional<double> part = store::caseRateHospitalPart(in.packageId, in.multiplier);
    if (!part) return {};
    shared::Money total;
    for (const QString& row : insurerRows) total += shared::Money::fromPesos(cellAmount(row));
    // Compared in whole centavos, so a sum that exactly meets the limit is not refused over a
    // floating-point remainder: rows of 4000.10 and 2000.20 make 600030 against a limit of
    // 6000.30, which passes.
    const shared::Money limit = shared::Money::fromPesos(*part);
    if (total.centavos() <= limit.centavos()) return {};
    return QStringLiteral(
               "The hospital's Medicare amounts add up to %1, more than the hospital part of the claim's "
               "case rates, %2. Hold them to it: choosing the case rate again spreads it over the charges.")
        .arg(total.format(QStringLiteral("#,##0.00")), limit.format(QStringLiteral("#,##0.00")));
}

// Without a first case rate both amounts are zero, even if a second one is named, because the
// first decides whether the claim is a case-rate claim at all.
std::array<double, 2> caseRateSlotAmounts(const ComputationChoices& in) {
    if (noCaseRate(in.packageId[0])) return {0, 0};
    return {store::caseRateSlotAmount(0, in.packageId[0], in.multiplier[0]),
            store::caseRateSlotAmount(1, in.packageId[1], in.multiplier[1])};
}

// Compares the copy of the items read until now with the copy this save will use, and warns when a
// distribution exists only in the former. It has to be asked before the save makes its statement.
// It changes nothing and never stops the save.
QString distributionLeftBehindNotice(db::Connection& c, const QString& idNum, const QString& user) {
    // Where the claim keeps one copy of its items, every save makes the statement from that copy,
    // its distribution with it, whoever saves.
    if (shared::keepsOneCopy()) return {};
    const QString where = QStringLiteral("Distribution left behind");
    const QString claim = idNum.trimmed();
    // The copy the readers of the claim read until now: its posted slashing's, else the last rebuilt.
    const db::Recordset stood = c.query(
        QStringLiteral("SELECT ") +
            shared::standingSlashingUser(QStringLiteral("?1"), shared::postedSlashingUser(QStringLiteral("?1"))) +
            QStringLiteral(" WHERE EXISTS (SELECT 1 FROM Medicare.Medic_Compensable WHERE IDNum = ?1)"),
        {claim}, where);
    // The copy this save makes the statement from.
    const db::Recordset saving = c.query(
        QStringLiteral("SELECT ") + shared::standingSlashingUser(QStringLiteral("?1"), QStringLiteral("?2")) +
            QStringLiteral(" WHERE EXISTS (SELECT 1 FROM Medicare.Medic_Compensable WHERE IDNum = ?1)"),
        {claim, user}, where);
    // Both queries return no row for a claim without items, so there is nothing to compare.
    if (stood.isEmpty() || saving.isEmpty()) return {};
    const QString distributor = stood.at(0, 0).toText();
    // The same user's copy on both sides means the distribution, if there is one, goes into the
    // new statement.
    if (distributor == saving.at(0, 0).toText()) return {};
    // One distributed row among those marked not compensable in positions 2 to 4 is enough, hence
    // the LIMIT 1.
    const auto distributed = [&](const QString& copy) {
        return !c.query(QStringLiteral("SELECT 1 FROM Medicare.Medic_Compensable WHERE IDNum = ? AND "
                                       "ifnull(UserID, '') = ? AND IsCompensable = 0 AND Position IN ('2', "
                                       "'3', '4') AND ifnull(isDistribute, 0) <> 0 LIMIT 1"),
                        {claim, copy}, where)
                    .isEmpty();
    };
    // If Ana's copy is distributed and Ben saves from his undistributed one, Ben is warned. If his
    // is distributed too, or hers never was, there is nothing to say.
    if (!distributed(distributor) || distributed(saving.at(0, 0).toText())) return {};
    // Where no name is found for the distributor, the message shows the user code instead.
    const QString name = shared::GetUserName(distributor).trimmed();
    return QStringLiteral(
               "The insurer's share of claim %1 was distributed over its items by %2. This save makes the "
               "statement of account from your own copy of the items, which carries no distribution: "
               "Distribute must be run again for it.")
        .arg(claim, name.isEmpty() ? distributor : name);
}

// The blank line appears only between two texts, so a lone notice is shown without stray space and
// two empty ones stay empty.
QString joinedNotice(const QString& first, const QString& second) {
    if (first.isEmpty()) return second;
    if (second.isEmpty()) return first;
    return first + QStringLiteral("\n\n") + second;
}

// The order of the checks decides which refusal the clerk sees when several apply: a changed claim
// first, then his own choices, then an endorsed claim, then an unpaid bill. Nothing is written
// until the transaction opens, so the early returns have nothing to undo.
SaveResult saveComputation(const SaveInput& in) {
    shared::AppContext& ctx = shared::app();
    const auto& s = ctx.settings;
    db::Connection& c = ctx.db();
    const QString user = ctx.userSession().EmployeeCode();
    const QString number = in.admissionNumber.trimmed();
    const bool split = in.caseRates && s.isallowSplitCaserate;
    // A claim whose admission was not found shows no number: nothing is stored under an empty one.
    if (number.isEmpty())
        return {SaveOutcome::Failed,
                QStringLiteral("The computation of claim %1 was not saved: its admission cannot be found.")
                    .arg(in.idNum.trimmed())};
    // The checks sit inside the try as well, because several of them query the database and an
    // error there must also come back as a failed save.
    try {
        // A claim another clerk changed or removed since the window opened is refused before the
        // clerk's choices are checked: he is not asked to mend them for a save that cannot be made.
        if (in.loaded)
            if (const std::optional<QString> refusal = db::claimChangeRefusal(c, *in.loaded))
                return failedSave(number, *refusal);
        if (in.creditMemo && in.creditMemoNumber.trimmed().isEmpty())
            return {SaveOutcome::RefusedNoCreditMemo, noCreditMemoNumberMessage()};
        if (const QString pair = caseRatePairRefusal(in); !pair.isEmpty()) return failedSave(number, pair);
        if (const QString fees = caseRateFeesRefusal(in); !fees.isEmpty()) return failedSave(number, fees);
        if (const QString codes = caseRateCodesRefusal(in); !codes.isEmpty())
            return failedSave(number, codes);
        // Column 1 is the insurer's share, passed for all four rows.
        if (const QString part = caseRateHospitalPartRefusal(
                in, {in.cells[0][1], in.cells[1][1], in.cells[2][1], in.cells[3][1]});
            !part.isEmpty())
            return failedSave(number, part);
        // Worked out once before any write, so the package record and the claim's own amounts
        // below are given the same two figures.
        const std::array<double, 2> kept = caseRateSlotAmounts(in);

        const QString late = lateSubmissionCode(in.lateTicked, s.isAllowLateSubmission);
        if (const QString fees = doctorFeesAboveBillRefusal(in); !fees.isEmpty())
            return failedSave(number, fees);
        // Read here, ahead of the transaction, because once the save has stored its computation
        // the claim would look already computed by this user.
        const QString logText = computedLogFor(in.idNum, user, in.refreshedSlashedItems, !in.caseRates);

        if (isEndorsed(number)) return {SaveOutcome::RefusedEndorsed, endorsedMessage()};

        // Only a claim that is not the hospital's is stopped for an unpaid bill.
        if (!in.hospitalClaim) {
            const db::Recordset acc = c.call(QStringLiteral("Medicare..Medic_ComputeAccounts"), {in.idNum});
            // No row from the procedure counts as nothing owed, so the claim goes on.
            const double amount = acc.isEmpty() ? 0.0 : acc[QStringLiteral("Amount")].toDouble();
            const QString accountNum = acc.isEmpty() ? QString() : acc[QStringLiteral("AccountNum")].toText();
            // Company accounts are exempt. One site looks the account up; elsewhere an account
            // number that is not numeric marks a company.
            const bool company = s.SiteCode == QLatin1String("JALP") ? shared::IsCompanyAccount(accountNum)
                                                                     : !accountIsNumber(accountNum);
            // An amount of 250.00 on a numeric account is refused at most sites, unless the
            // package is ticked; an amount of zero passes.
            if (amount > 0 && !in.packageTicked && !company)
                return {SaveOutcome::RefusedUnpaid, unpaidMessage()};
        }

        db::Transaction t(c);
        // The same check as at the start, repeated inside the transaction because another clerk
        // may have changed the claim while the checks ran.
        if (in.loaded) db::refuseIfClaimChanged(c, *in.loaded);
        // Must be read before the first write, as refuseRaiseAboveRefund measures the new amount
        // against it at the end.
        const qint64 askedBefore = shared::ClaimAmountCentavos(c, in.idNum);
        // Asked only where this save will make a statement from slashed items, under the same
        // conditions as the statement step further down.
        const QString leftBehind = s.isAllowSlashing && in.hospitalClaim && cellAmount(in.totalMedicare) != 0
                                       ? distributionLeftBehindNotice(c, in.idNum, user)
                                       : QString();
        c.call(QStringLiteral("Medicare..Medic_SaveComputedLog"), {in.idNum, user, logText});

        db::Params amounts = gridAmounts(in);
        // The first generation sends four zeros after the twelve grid amounts, sixteen in all,
        // which moves the values that follow by four places.
        if (in.firstGeneration) amounts.insert(amounts.end(), 4, QStringLiteral("0"));
        if (in.hospitalClaim) {
            // The list is positional: the record's two numbers, the amounts, then five closing
            // values, nineteen in all or twenty-three in the first generation.
            db::Params p{in.recordIdNumber, in.recordHospitalNumber};
            p.insert(p.end(), amounts.begin(), amounts.end());
            p.insert(p.end(), {user, late, in.outPatientRecord ? QStringLiteral("2") : QStringLiteral("1"),
                               ruvText(in), in.rvsLabel.trimmed()});
            c.call(QStringLiteral("Medicare..Medic_SaveActualComputation_New"), p);
            if (!in.outPatientRecord && split) {
                // A copy of the same list with the two slot amounts added at its end, so any
                // change to the order of p also reaches the package procedure.
                db::Params pp = p;
                pp.push_back(kept[0]);
                pp.push_back(kept[1]);
                c.call(QStringLiteral("Medicare..Medic_SaveActualComputation_New_Package"), pp);
            }
            storeFlags(c, in, number, true);
            // The split record gets the same choice as the claim, after the package procedure has
            // run.
            if (split) storeChoice(c, QStringLiteral("tbMedActual_Package"), in, number);
            // The amounts of the case rates this save names, never those of an earlier save.
            if (in.caseRates)
                c.execute(QStringLiteral(
                              "UPDATE Medicare.tbMedActual SET FirstICDRVSAmount = ?, SecondICDRVSAmount = ? "
                              "WHERE IDNum = ?"),
                          {kept[0], kept[1], number}, QStringLiteral("IP Computation - Save"));
        } else {
            // This procedure takes neither the late code nor the kind of record, so the list
            // closes with three values where the hospital's closes with five.
            db::Params p{in.recordIdNumber, in.recordHospitalNumber};
            p.insert(p.end(), amounts.begin(), amounts.end());
            // The code is stored without its blanks on both paths, so that it is found again.
            p.insert(p.end(), {user, ruvText(in), in.rvsLabel.trimmed()});
            c.call(QStringLiteral("Medicare..Medic_SaveActualComputationNew"), p);
            storeFlags(c, in, number, false);
            if (split) storeChoice(c, QStringLiteral("tbMedActual_Package"), in, number);
            // A member's own claim keeps no amounts: its statement and eClaims file price its case
            // rates from the catalogue, so none of an earlier hospital's save outlives its case rate.
            if (in.caseRates)
                c.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET FirstICDRVSAmount = NULL, "
                                         "SecondICDRVSAmount = NULL WHERE IDNum = ?"),
                          {number}, QStringLiteral("IP Computation - Save"));
        }

        storeShareBasis(c, number, in.shareBasis, in.shareBeforeHold, QStringLiteral("IP Computation - Save"));

        if (s.SiteCode == QLatin1String("QOR"))
            c.call(QStringLiteral("sp_Medic_UpdateQualityObjective"),
                   {in.idNum, shared::GetUserName(user), QStringLiteral("2"), QString(), user});
        c.call(QStringLiteral("Medic_UpdateCaseType"), {in.idNum, in.caseLetter});
        // No credit memo, nor operation class, in the first generation.
        storeCreditMemo(c, in, user, QStringLiteral("IP Computation - Save"));
        storeFeesWithoutCaseRate(c, in, QStringLiteral("IP Computation - Save"));
        if (!in.firstGeneration)
            c.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET OperationType = ? WHERE IDNum = ?"),
                      {operationClass(in.major, in.medium, in.minor), in.idNum},
                      QStringLiteral("IP Computation - Save"));
        // The list's position is stored counting from one, which leaves zero for no choice: -1
        // sends "0", the first entry "1" and the fourth "4".
        c.call(QStringLiteral("Medicare..Medic_UpdateMemberType"),
               {in.idNum, QString::number(in.memberTypeIndex < 0 ? 0 : in.memberTypeIndex + 1)});
        shared::LateSubmission().UpdateLateSubmission(number, in.lateTicked);
        c.execute(QStringLiteral("DELETE FROM Medicare.tbMedActualDoctor WHERE IdNum = ?"), {in.idNum},
                  QStringLiteral("IP Computation - Save"));

        // The statement reads the claim's one copy where it keeps one, else the saver's slashing.
        const db::Params soaKey{in.idNum, user, s.SlashingForm == QLatin1String("2") ? 1 : 0};
        if (s.isAllowSlashing) {
            // Only a hospital claim with an insurer's total other than zero gets a statement here.
            // In the other cases the one left by an earlier save is deleted, so it cannot outlive
            // the amounts it was made from.
            if (in.hospitalClaim && cellAmount(in.totalMedicare) != 0) {
                // Read after the shares are stored: a category given back under a distribution is
                // spread within its share by then, and the statement is built from the items.
                if (s.SlashingForm != QLatin1String("3") && shared::IsNonCompensableDistributed(in.idNum)) {
                    // Taken when the claim's cut items are distributed, and not under form "3";
                    // the package statement is not made on this path.
                    c.call(QStringLiteral("Medic_SavePHICSOANew"), soaKey);
                } else {
                    c.call(QStringLiteral("Medic_SavePHICSOA"), soaKey);
                    if (split) c.call(QStringLiteral("Medic_SavePHICSOA_Package"), soaKey);
                }
            } else {
                c.execute(QStringLiteral("DELETE FROM Medicare.tbMedSOA WHERE IDNum = ?"), {number},
                          QStringLiteral("IP Computation - Save"));
            }
            // Form "3" leaves the cut rows untouched.
            if (s.SlashingForm != QLatin1String("3")) {
                // The cut rows are brought up to the bill: those of lines gone are taken off, lines
                // no row stands for are marked cut, and the others stay as stored. Where the claim
                // keeps one copy, its rows are every user's (a line the pharmacy added among them).
                if (s.SiteCode == QLatin1String("KELV") || s.SlashingForm == QLatin1String("2"))
                    c.call(QStringLiteral("Medicare..Medic_AutoComputeNonCompensableNew"), {in.idNum});
                else
                    c.call(QStringLiteral("Medicare..Medic_AutoComputeNonCompensable"), {in.idNum, user});
            }
        } else if (split) {
            // Without slashing the ordinary statement is not made here, only the package one of a
            // split claim.
            c.call(QStringLiteral("Medic_SavePHICSOA_Package"), soaKey);
        }

        // Left to the end because it posts the insurer's share to the bill, which needs the
        // amounts stored above.
        const QString notice =
            storeClaimTail(c, in, user, patientTable(number), QStringLiteral("Billing.tbBillDailyBill"),
                           QStringLiteral("IP Computation - Save"));
        // Checked on the finished claim while it can still be abandoned: the exception skips the
        // commit and reaches the handler below.
        refuseRaiseAboveRefund(c, in.idNum, askedBefore);
        // The caller's stamp is renewed with this save's own changes, so that a second save from
        // the same window is not refused as if another clerk had made them.
        if (in.loaded) *in.loaded = db::takeClaimStamp(c, in.idNum);
        t.commit();
        return {SaveOutcome::Saved, joinedNotice(leftBehind, notice)};
    } catch (const db::DbError& e) {
        // The transaction object is already destroyed, uncommitted, when this runs. Only database
        // errors are turned into a result; other exceptions pass on to the caller.
        return failedSave(number, e.message());
    }
}

}  // namespace computation
