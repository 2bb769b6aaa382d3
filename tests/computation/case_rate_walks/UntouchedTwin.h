#pragma once

// The claim's untouched twin: what a claim stores that a change taken back must leave as an
// untouched save leaves it, the claim opened with its twin beside it, and the twin or the claim
// saved untouched to hold the claim to.

#include "WindowSteps.h"

namespace case_rate_orders {

// The claim opened by the clerk who saved it (where he signs in here), its untouched twin made first.
inline void openWithTwinBySaver(Sut& s, const Claim& claim) {
    signInAsSaver(s, claim.idNum);
    s.openWithTwin(claim);
    ASSERT_NE(s.window, nullptr);
}

// The fees a claim keeps beside its case rate, for its doctors without one, "doctor:fee" each.
inline QString keptFees(db::Connection& c, const QString& idNum) {
    return c
        .query("SELECT ifnull(group_concat(fee, ' '), '') FROM (SELECT trim(DoctorID) || ':' || "
               "printf('%.2f', ifnull(MedicarePF, 0)) AS fee FROM Medicare.tbMedCaseRateDoctor WHERE IdNum = ? "
               "ORDER BY 1)",
               {idNum})
        .at(0, 0)
        .toText();
}

// What a claim stores that a change taken back must leave as an untouched save leaves it: its
// computation (case rates, repetitions, shares), each doctor's fees (actual and the insurer's) and
// those kept beside its case rate, its options and case-rate codes, the share posted to its bill,
// and what its share was distributed over, item by item.
inline QString storedClaim(db::Connection& c, const QString& idNum) {
    QStringList fees = storedFees(c, idNum).split(u' ', Qt::SkipEmptyParts);
    fees.sort();
    const QString doctors =
        c.query(
             "SELECT ifnull(group_concat(f, ' '), '') FROM (SELECT trim(DocCode) || ':' || printf('%.2f', "
             "ifnull(ActualPF, 0)) AS f FROM Medicare.tbMedDoctors WHERE IDNum = ? AND "
             "trim(ifnull(DocCode, '')) <> '' ORDER BY 1)",
             {idNum})
            .at(0, 0)
            .toText();
    fees << QStringLiteral("actual ") + doctors
         << QStringLiteral("posted ") + QString::number(shared::GetPostedInsurerShare(c, idNum), 'f', 2);
    const QString options =
        c.query(
             "SELECT ' options ' || ifnull(isCataract, 0) || '/' || ifnull(isMaximize, 0) || '/' || "
             "ifnull(isPTB, '') || '/' || ifnull(CaseType, '') || '/' || ifnull(OperationType, '') || ' "
             "codes ' || "
             "trim(ifnull(FirstICDRVS, '')) || '/' || trim(ifnull(SecondICDRVS, '')) || printf(' %.2f/%.2f', "
             "ifnull(FirstICDRVSAmount, 0), ifnull(SecondICDRVSAmount, 0)) FROM Medicare.tbMedActual WHERE "
             "IDNum = ?",
             {idNum})
            .at(0, 0)
            .toText();
    return storedComputation(c, idNum) + QStringLiteral(" fees ") + fees.join(u' ') + QStringLiteral(" kept ") +
           keptFees(c, idNum) + options + QStringLiteral(" items ") + distributedItems(c, idNum);
}

// The claim saved untouched from the demo as made (what `untouched` takes), then the demo put back
// and the claim opened again for the change.
inline void untouchedSaveThenReopen(Sut& s, DemoAsMade& asMade, const Claim& claim, QString& untouched) {
    asMade.restore();
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
    ASSERT_TRUE(saveAsClerk(s)) << s.clerk.told.join(u'|').toStdString();
    s.close();
    untouched = storedClaim(s.db(), claim.idNum);
    asMade.restore();
    s.open(claim);
    ASSERT_NE(s.window, nullptr);
}

// A claim opened afresh and saved untouched: what `stored` then reads of it.
inline QString savedUntouched(Sut& s, const Claim& claim, QString (*stored)(db::Connection&, const QString&)) {
    s.open(claim);
    if (!s.window) return QStringLiteral("not opened");
    if (!saveAsClerk(s)) return QStringLiteral("not saved: ") + s.clerk.told.join(u'|');
    s.close();
    return stored(s.db(), claim.idNum);
}

// Saved untouched at a fresh opening: what the claim then stores.
inline QString untouchedSave(Sut& s, const Claim& claim) { return savedUntouched(s, claim, storedComputation); }

// The claim's twin, never touched, opened and saved as it stands: what the claim stores saved untouched.
inline QString twinSavedUntouched(Sut& s, const Claim& claim) {
    return savedUntouched(s, {s.copies[claim.idNum], claim.outPatient}, storedClaim);
}

// Another untouched copy of a claim (its rows in every table) under an unused number of the same
// form, beside the twin `Sut::copyClaim` makes: one per walk to hold to the twin.
inline QString copyOfClaim(Sut& s, const QString& idNum) {
    for (const QChar first : QStringLiteral("6432798"))
        for (const QChar second : QStringLiteral("0123456789")) {
            const QString candidate = QString(first) + second + idNum.mid(2);
            if (!s.db().query("SELECT 1 FROM Medicare.tbMedPatient WHERE IDNum = ?1 UNION ALL SELECT 1 FROM "
                              "Patient_Data.tbPatient WHERE IDNum = ?1 UNION ALL SELECT 1 FROM Patient_Data.tbOutPatient "
                              "WHERE IDNum = ?1",
                              {candidate})
                     .isEmpty())
                continue;
            db::Transaction t(s.db());
            for (const QString& statement : s.copyStatements) s.db().execute(statement, {candidate, idNum});
            t.commit();
            return candidate;
        }
    return {};
}

}  // namespace case_rate_orders
