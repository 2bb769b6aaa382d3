/*
 * Turns the window's input into the stored out-patient claim. Checks that only read come first,
 * and the earliest one to refuse decides the answer; after them a single transaction holds the
 * writes. Within it the computation row is saved before the updates that mark it, then come the
 * memo, the doctors' rows and the statement of account, and a last check runs before the commit. A
 * database error at any step ends as a failed result carrying its message, with nothing stored.
 * The site's settings and the window's generation decide which of the optional writes are made.
 */
#include "OutPatientSave.h"

#include "ComputationRules.h"
#include "outpatient_store.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "shared/ActionLog.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/ClaimLookups.h"
#include "shared/HospitalComponents.h"
#include "shared/LateSubmission.h"
#include "shared/LeadingNumber.h"

namespace computation {

namespace {

const QString kWhere = QStringLiteral("OP Computation - Save");

bool isNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// The registration's table: a number that is all digits is an admission.
QString registrationTable(const QString& admissionNumber) {
    return isNumber(admissionNumber) ? QStringLiteral("Patient_Data.tbPatient")
                                     : QStringLiteral("Patient_Data.tbOutPatient");
}

// The marks of the computed row. The generation before the case rates keeps one package (none in
// the first generation) and nothing of the case rates.
void storeFlagsAndCaseRates(db::Connection& c, const OutPatientSaveInput& in, const QString& number) {
    // The values in p are bound by position, so each optional column must be added to the SQL text
    // and to p under the same condition and in the same place. A first-generation save without the
    // maximize setting binds three: isPTB, isCataract and the number. An UPDATE adds no row, so
    // the marks land only where tbMedActual already holds this number; hence the computation is
    // saved before this runs.
    const std::array<double, 2> kept = caseRateSlotAmounts(in);
    const bool maximizeKept = shared::app().settings.isAllowMaximize;
    db::Params p{in.hospitalClaim ? QStringLiteral("Y") : QStringLiteral("N")};
    if (maximizeKept) p.push_back(in.maximize ? 1 : 0);
    // Without case rates the amounts in kept are not written, and the second package, multipliers
    // and codes keep whatever the row held.
    if (!in.caseRates) {
        p.push_back(in.cataract ? 1 : 0);
        if (!in.firstGeneration) p.push_back(in.packageId[0].trimmed());
        p.push_back(number);
        c.execute(
            QStringLiteral("UPDATE Medicare.tbMedActual SET isPTB = ?, %1isCataract = ?%2 WHERE IDNum = ?")
                .arg(maximizeKept ? QStringLiteral("isMaximize = ?, ") : QString(),
                     in.firstGeneration ? QString() : QStringLiteral(", PackageID = ?")),
            p, kWhere);
        return;
    }
    p.insert(p.end(), {in.cataract ? 1 : 0, in.packageId[0].trimmed(), in.packageId[1].trimmed(),
                       QString::number(in.multiplier[0]), QString::number(in.multiplier[1]), in.icdRvs[0],
                       in.icdRvs[1], number});
    c.execute(
        QStringLiteral("UPDATE Medicare.tbMedActual SET isPTB = ?, %1isCataract = ?, PackageID = ?, "
                       "PackageIDSecondary = ?, FirstMultiplier = ?, SecondMultiplier = ?, FirstICDRVS = ?, "
                       "SecondICDRVS = ? WHERE IDNum = ?")
            .arg(maximizeKept ? QStringLiteral("isMaximize = ?, ") : QString()),
        p, kWhere);
    c.execute(QStringLiteral("UPDATE Medicare.tbMedActual SET FirstICDRVSAmount = ?, SecondICDRVSAmount = ? "
                             "WHERE IDNum = ?"),
              {kept[0], kept[1], number},
              kWhere);
}

// Runs only where slashing is allowed. The procedures share one key, whose last value is 1 for
// slashing form 2 and 0 for any other form.
void storeStatementOfAccount(db::Connection& c, const OutPatientSaveInput& in, const QString& user) {
    const auto& s = shared::app().settings;
    // The statement reads the claim's one copy where it keeps one, else the saver's slashing.
    const db::Params key{in.idNum, user, s.SlashingForm == QLatin1String("2") ? 1 : 0};
    // Form 3 ends here: it neither asks whether the claim is distributed nor brings the
    // non-compensable rows up to the bill.
    if (s.SlashingForm == QLatin1String("3")) {
        c.call(QStringLiteral("Medic_SavePHICSOA"), key);
        if (in.caseRates && s.isallowSplitCaserate) c.call(QStringLiteral("Medic_SavePHICSOA_Package"), key);
        return;
    }
    // A distributed claim has its own procedure and gets no package statement, even where case
    // rates are split.
    if (opstore::checkIsDistribute(in.idNum)) {
        c.call(QStringLiteral("Medic_SavePHICSOANew"), key);
    } else {
        c.call(QStringLiteral("Medic_SavePHICSOA"), key);
        if (in.caseRates && s.isallowSplitCaserate) c.call(QStringLiteral("Medic_SavePHICSOA_Package"), key);
    }
    // The cut rows are brought up to the bill; the others stay as stored. Where the claim keeps
    // one copy of its items, its rows are every user's: a line the pharmacy added is no line the
    // saving clerk's rows lack.
    if (s.SiteCode == QLatin1String("KELV") || s.SlashingForm == QLatin1String("2"))
        c.call(QStringLiteral("Medicare..Medic_AutoComputeNonCompensableNew"), {in.idNum});
    else
        c.call(QStringLiteral("Medicare..Medic_AutoComputeNonCompensable"), key);
}

}  // namespace

// An allowed late submission outranks the hospital claim: ticked and allowed gives 2 even for a
// hospital claim. Where the setting is off the tick is ignored, and the same claim gives 1.
int outPatientClaimCode(bool lateTicked, bool allowLateSubmission, bool hospitalClaim) {
    if (allowLateSubmission && lateTicked) return 2;
    return hospitalClaim ? 1 : 2;
}

QString registrationNotFoundMessage(const QString& idNum) {
    return QStringLiteral("The out-patient registration %1 was not found; the computation was not saved.")
        .arg(idNum.trimmed());
}

SaveResult saveOutPatientComputation(const OutPatientSaveInput& in) {
    shared::AppContext& ctx = shared::app();
    const auto& s = ctx.settings;
    db::Connection& c = ctx.db();
    const QString user = ctx.userSession().EmployeeCode();
    const QString number = in.admissionNumber.trimmed();
    try {
        // A computation is kept under the registration it was opened for, never under an empty number.
        if (in.recordIdNumber.trimmed().isEmpty() || number.isEmpty())
            return {SaveOutcome::Failed, registrationNotFoundMessage(in.idNum)};
        // A visit another clerk changed or removed since the window opened is refused before the
        // clerk's choices are checked: he is not asked to mend them for a save that cannot be made.
        if (in.loaded)
            if (const std::optional<QString> refusal = db::claimChangeRefusal(c, *in.loaded))
                return failedSave(number, *refusal);
        // A first-generation window never needs a memo number, even with the memo ticked.
        const bool creditMemo = in.creditMemo && !in.firstGeneration;
        if (creditMemo && in.creditMemoNumber.trimmed().isEmpty())
            return {SaveOutcome::RefusedNoCreditMemo, noCreditMemoNumberMessage()};
        if (isEndorsed(number)) return {SaveOutcome::RefusedEndorsed, endorsedMessage()};
        if (const QString pair = caseRatePairRefusal(in); !pair.isEmpty()) return failedSave(number, pair);
        if (const QString fees = caseRateFeesRefusal(in); !fees.isEmpty()) return failedSave(number, fees);
        if (const QString fees = doctorFeesAboveBillRefusal(in); !fees.isEmpty())
            return failedSave(number, fees);
        if (const QString codes = caseRateCodesRefusal(in); !codes.isEmpty()) return failedSave(number, codes);
        // The hospital part is judged on the insurer column, row by row, as the texts stand in the
        // cells.
        if (const QString part = caseRateHospitalPartRefusal(in, {in.cells[0][1], in.cells[1][1], in.cells[2][1]});
            !part.isEmpty())
            return failedSave(number, part);

        const int code = outPatientClaimCode(in.lateTicked, s.isAllowLateSubmission, in.hospitalClaim);
        const QString logText = computedLogFor(in.idNum, user, in.refreshedSlashedItems, !in.caseRates);

        // Each column fills four places, the first left at 0.0 because the window has no such row.
        // The bill of the third row, cells[2][0], goes to amounts[3]; the insurer share of the
        // first, cells[0][1], goes to amounts[5]. Places 0, 4 and 8 stay zero.
        std::array<double, 12> amounts{};
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row) amounts[col * 4 + row + 1] = cellAmount(in.cells[row][col]);
        const double ruv = cellAmount(in.ruvLabel.trimmed());

        db::Transaction t(c);
        // The stamp is checked again inside the transaction, since another clerk may have changed
        // the claim while the checks above ran. With no stamp given, neither check is made.
        if (in.loaded) db::refuseIfClaimChanged(c, *in.loaded);
        // Both this amount and the notice below must be read before the first write, while the
        // claim still stands as it was.
        const qint64 askedBefore = shared::ClaimAmountCentavos(c, in.idNum);
        const QString leftBehind = s.isAllowSlashing ? distributionLeftBehindNotice(c, in.idNum, user) : QString();
        c.call(QStringLiteral("Medicare..Medic_SaveComputedLog"), {in.idNum, user, logText});
        int reserved = 0;
        shared::ClaimRecord().Charges.SavedComputation.Save(in.recordIdNumber, in.recordHospitalNumber,
                                                            amounts, user, code, 2, ruv, in.rvsLabel, true,
                                                            reserved);
        // Split case rates send the same twelve amounts a second time, to the package's own
        // procedure, with the two case rate amounts added at the end.
        const bool split = in.caseRates && s.isallowSplitCaserate;
        if (split) {
            db::Params p{in.recordIdNumber, in.recordHospitalNumber};
            for (double a : amounts) p.push_back(a);
            p.insert(p.end(), {user, QString::number(code), QStringLiteral("2"), ruv, in.rvsLabel.trimmed(),
                               caseRateSlotAmounts(in)[0], caseRateSlotAmounts(in)[1]});
            c.call(QStringLiteral("Medicare..Medic_SaveActualComputation_New_Package"), p);
        }
        storeFlagsAndCaseRates(c, in, number);
        storeShareBasis(c, number, in.shareBasis, in.shareBeforeHold, kWhere);
        if (split)
            c.execute(
                QStringLiteral(
                    "UPDATE Medicare.tbMedActual_Package SET PackageID = ?, PackageIDSecondary = ?, "
                    "FirstMultiplier = ?, SecondMultiplier = ?, FirstICDRVS = ?, SecondICDRVS = ? "
                    "WHERE IDNum = ?"),
                {in.packageId[0].trimmed(), in.packageId[1].trimmed(), QString::number(in.multiplier[0]),
                 QString::number(in.multiplier[1]), in.icdRvs[0], in.icdRvs[1], number},
                kWhere);
        c.call(QStringLiteral("Medic_UpdateCaseType"), {in.idNum, in.caseLetter});
        // The list's index counts from 0 and the stored type from 1, so the first entry is sent as
        // "1".
        c.call(QStringLiteral("Medicare..Medic_UpdateMemberType"),
               {in.idNum, QString::number(in.memberTypeIndex + 1)});
        storeCreditMemo(c, in, user, kWhere);
        storeFeesWithoutCaseRate(c, in, kWhere);
        if (s.SiteCode == QLatin1String("QOR"))
            c.call(QStringLiteral("sp_Medic_UpdateQualityObjective"),
                   {in.idNum, shared::GetUserName(user), QStringLiteral("2"), QString(), user});
        shared::LateSubmission().UpdateLateSubmission(in.admissionNumber, in.lateTicked);
        // Doctor rows of an earlier save are cleared inside the transaction, so a failure further
        // down brings them back.
        c.execute(QStringLiteral("DELETE FROM Medicare.tbMedActualDoctor WHERE IdNum = ?"), {in.idNum},
                  kWhere);
        if (s.isAllowSlashing) storeStatementOfAccount(c, in, user);
        const QString notice = storeClaimTail(c, in, user, registrationTable(number),
                                              QStringLiteral("Billing.tbBillOPDailyOut"), kWhere);
        // Comes after the writes, with the amount read before them. Its result is not looked at,
        // so only an exception stops the save here, and that still undoes everything.
        refuseRaiseAboveRefund(c, in.idNum, askedBefore);
        // Taken after the last write, so the caller's stamp describes the claim as this save
        // leaves it. A window kept open for printing can then save again without its own changes
        // being taken for another clerk's.
        if (in.loaded) *in.loaded = db::takeClaimStamp(c, in.idNum);
        t.commit();
        return {SaveOutcome::Saved, joinedNotice(leftBehind, notice)};
    } catch (const db::DbError& e) {
        return failedSave(number.isEmpty() ? in.idNum.trimmed() : number, e.message());
    }
}

}  // namespace computation
