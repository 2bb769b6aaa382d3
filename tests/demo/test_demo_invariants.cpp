// The road's invariants, walked over every claim of the default demo hospital: what a
// claim's computation says is what its stored claim amounts, its bill and every list say; every
// claim names its patient and its stay; the dates of a life come in their order; the hospital has
// one name and one address.

#include <QMap>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "demo/DemoHospital.h"
#include "payments/PaymentRules.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/hospital/ClaimChargeSummary.h"
#include "platform/hospital/MemberTypeTable.h"
#include "shared/CaseRateAmounts.h"
#include "support/DistributedItems.h"
#include <gtest/gtest.h>

namespace {

class DemoInvariants : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        demo::DemoOptions options;  // the default demo, as scripts/demo.sh makes it
        demo::makeDemoHospital(dir_->path(), options);
        today_ = options.today;
        // Opened as the program opens it: with the claims' view of their patient and stay.
        connection_ = db::Connection::open(dir_->path()).release();
    }
    static void TearDownTestSuite() {
        delete connection_;
        connection_ = nullptr;
        delete dir_;
        dir_ = nullptr;
    }
    db::Connection& c() { return *connection_; }

    // The first column of every row `sql` answers: the claims that break an invariant.
    QStringList offenders(const char* sql) {
        const db::Recordset rs = c().query(QString::fromLatin1(sql));
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList row;
            for (int k = 0; k < rs.columnCount(); ++k) row << rs.at(r, k).toText();
            out << row.join(QStringLiteral(" | "));
        }
        return out;
    }
    qlonglong scalar(const char* sql) { return c().query(QString::fromLatin1(sql)).at(0, 0).toInt64(); }
    static inline QDate today_;  // the demo's today

  private:
    static inline QTemporaryDir* dir_ = nullptr;
    static inline db::Connection* connection_ = nullptr;
};

}  // namespace

TEST_F(DemoInvariants, TheDemoHasClaimsToWalk) {
    EXPECT_GT(scalar("SELECT count(*) FROM Medicare.tbMedPatient"), 300);
    EXPECT_GT(scalar("SELECT count(*) FROM Medicare.tbMedActual"), 200);
    EXPECT_GT(scalar("SELECT count(*) FROM Medicare.tbMedPayment"), 100);
}

// What the entry window and Form II show as the claim (tbMedClaim) is what was computed.
TEST_F(DemoInvariants, StoredClaimAmountsAreTheComputation) {
    const QStringList bad = offenders(R"(
        SELECT A.IDNum, C.IDNum IS NULL AS NoStoredClaim, C.HospitalClaimRoomBoard, A.MedRoomBoard,
               C.HospitalClaimDrug, A.MedDrug, C.HospitalClaimOthers, A.MedOthers, C.HospitalClaimOR, A.MedOR
          FROM Medicare.tbMedActual A LEFT JOIN Medicare.tbMedClaim C ON C.IDNum = A.IDNum
         WHERE C.IDNum IS NULL
            OR abs(ifnull(C.HospitalClaimRoomBoard, 0) - ifnull(A.MedRoomBoard, 0)) >= 0.005
            OR abs(ifnull(C.HospitalClaimDrug, 0) - ifnull(A.MedDrug, 0)) >= 0.005
            OR abs(ifnull(C.HospitalClaimOthers, 0) - ifnull(A.MedOthers, 0)) >= 0.005
            OR abs(ifnull(C.HospitalClaimOR, 0) - ifnull(A.MedOR, 0)) >= 0.005
         ORDER BY A.IDNum)");
    EXPECT_TRUE(bad.isEmpty()) << bad.join('\n').toStdString();
}

// The bill's insurer share ('SS') is the computed insurer share of a claim the hospital files, as
// billing's stand-in posts it; a claim the member files ("Hosp Claim" No) carries none, nor does a
// claim without a computation, nor a direct filer (its claim is its charges).
//
// Every claim whose bill's insurer share is not its computed share, as the statement below lists
// them (claim, computed, posted).
const char* const kShareOffBill = R"(
        WITH Posted AS (
          SELECT IDNum, round(sum(Amount), 2) AS Posted FROM (
            SELECT IDNum, Amount FROM Billing.tbBillDailyBill WHERE RevenueID = 'SS'
            UNION ALL SELECT IDNum, Amount FROM Billing.tbBillOPDailyOut WHERE RevenueID = 'SS')
          GROUP BY IDNum),
        Computed AS (
          SELECT IDNum, round(ifnull(MedRoomBoard, 0) + ifnull(MedDrug, 0) + ifnull(MedOthers, 0) + ifnull(MedOR, 0), 2)
                 AS Computed FROM Medicare.tbMedActual
           WHERE substr(IDNum, -1) <> 'D' AND upper(trim(ifnull(isPTB, 'Y'))) <> 'N')
        SELECT C.IDNum, C.Computed, P.Posted FROM Computed C LEFT JOIN Posted P ON P.IDNum = C.IDNum
         WHERE abs(C.Computed - ifnull(P.Posted, 0)) >= 0.005
        UNION ALL
        SELECT P.IDNum, NULL, P.Posted FROM Posted P WHERE P.IDNum NOT IN (SELECT IDNum FROM Computed)
         ORDER BY 1)";

// A doctor's fee to the patient, where one is stored, is what he billed beyond the insurer's fee, as
// every save that changes either fee works it out: never one left from an earlier insurer fee,
// never below nothing (claim, doctor, billed / insurer / patient).
const char* const kStalePatientFee = R"(
        SELECT IDNum, DocCode, printf('%.2f / %.2f / %.2f', ifnull(ActualPF, 0), ifnull(MedicarePF, 0), PatientPF)
          FROM Medicare.tbMedDoctors
         WHERE PatientPF IS NOT NULL
           AND (PatientPF < 0 OR round(PatientPF * 100) <> round(max(ifnull(ActualPF, 0) - ifnull(MedicarePF, 0), 0) * 100))
         ORDER BY IDNum, DocCode)";

// A service date belongs to a doctor on its claim: a doctor taken off takes his dates with him
// (claim, doctor the date names, how many dates).
const char* const kServiceDateWithoutItsDoctor = R"(
        SELECT S.IDNum, ifnull(S.DocID, '(none)'), count(*) FROM Medicare.tbMedicOutDischarges S
         WHERE NOT EXISTS (SELECT 1 FROM Medicare.tbMedDoctors D WHERE D.IDNum = S.IDNum AND
                           trim(D.DocCode) = trim(S.DocID))
         GROUP BY S.IDNum, S.DocID ORDER BY 1, 2)";

// A transmittal number belongs to a claim in its transmittal: tagged transmitted, on the day it
// was (taking a claim out takes its number with it) (claim, number, tag, day).
const char* const kNumberOutOfItsTransmittal = R"(
        SELECT IDNum, TransmittalNum, ifnull(TagTransmittal, 0), ifnull(TransDate, '(none)')
          FROM Medicare.tbMedPatient
         WHERE trim(ifnull(TransmittalNum, '')) <> '' AND (ifnull(TagTransmittal, 0) <> 1 OR TransDate IS NULL)
         ORDER BY IDNum)";

// What the program's saves leave on every claim, each rule with the statement that lists the claims
// that break it.
struct DemoRule {
    const char* rule;
    const char* offenders;
};
const DemoRule kDemoRules[] = {{"the bill's insurer share is the computation's", kShareOffBill},
                               {"a doctor's patient fee follows his fees", kStalePatientFee},
                               {"a service date's doctor is on its claim", kServiceDateWithoutItsDoctor},
                               {"a transmittal number is a transmitted claim's", kNumberOutOfItsTransmittal}};

// Every claim that breaks one of the rules, one line each, named by its rule.
QStringList breakingTheRules(db::Connection& c) {
    QStringList bad;
    for (const DemoRule& rule : kDemoRules) {
        const db::Recordset rs = c.query(QString::fromLatin1(rule.offenders));
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList row;
            for (int k = 0; k < rs.columnCount(); ++k) row << rs.at(r, k).toText();
            bad << QStringLiteral("%1: %2").arg(QLatin1String(rule.rule), row.join(QStringLiteral(" | ")));
        }
    }
    return bad;
}

TEST_F(DemoInvariants, EveryClaimKeepsWhatTheSavesStore) {
    const QStringList bad = breakingTheRules(c());
    EXPECT_TRUE(bad.isEmpty()) << bad.join('\n').toStdString();
    // The demo holds what the rules walk: patient fees stored and service dates.
    EXPECT_GT(scalar("SELECT count(*) FROM Medicare.tbMedDoctors WHERE PatientPF IS NOT NULL"), 0);
    EXPECT_GT(scalar("SELECT count(*) FROM Medicare.tbMedicOutDischarges"), 0);
}

TEST_F(DemoInvariants, TheBillsInsurerShareIsTheComputation) {
    const QStringList bad = offenders(kShareOffBill);
    EXPECT_TRUE(bad.isEmpty()) << bad.join('\n').toStdString();
    // The demo has claims of both kinds, so that the rule is walked both ways.
    EXPECT_GT(scalar("SELECT count(*) FROM Medicare.tbMedActual WHERE isPTB = 'N'"), 0);
    EXPECT_GT(scalar("SELECT count(*) FROM Medicare.tbMedActual WHERE isPTB = 'Y'"), 0);
}

// The same at every site's demo: each computed claim's share is on its bill as the computation's
// save posts it, or none where the member files it; every doctor's patient fee follows his fees;
// every service date's doctor is on its claim; every transmittal number is a transmitted claim's.
class DemoSiteShares : public testing::TestWithParam<const char*> {};

TEST_P(DemoSiteShares, EveryClaimKeepsWhatTheSavesStore) {
    QTemporaryDir dir;
    demo::DemoOptions options;
    options.site = QString::fromLatin1(GetParam());
    demo::makeDemoHospital(dir.path(), options);
    const std::unique_ptr<db::Connection> c = db::Connection::open(dir.path());
    const QStringList bad = breakingTheRules(*c);
    EXPECT_TRUE(bad.isEmpty()) << bad.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sites, DemoSiteShares, testing::Values("QEL", "ZEK", "ZURB", "DORQA", "GWA", "ZQ"),
                         [](const auto& p) { return std::string(p.param); });

// A claim the member files is owed nothing to the hospital: not its share, not its doctors'
// case-rate fees (the member pays them with the bill), in every list that judges a claim by its
// amount; and no doctor of it is paid through the hospital.
TEST_F(DemoInvariants, NoMembersClaimIsOwed) {
    const QString sql =
        QStringLiteral(
            "SELECT H.IDNum, %1 AS Owed FROM Medicare.tbMedPatient H JOIN Medicare.tbMedActual A "
            "ON A.IDNum = H.IDNum WHERE substr(H.IDNum, -1) <> 'D' AND upper(trim(ifnull(A.isPTB, "
            "'Y'))) = 'N' AND (%1 <> 0 OR EXISTS (SELECT 1 FROM Medicare.tbMedDoctors D WHERE "
            "D.IDNum = H.IDNum AND ifnull(D.Payment, 0) > 0)) ORDER BY H.IDNum")
            .arg(db::claimAmountCentavosSql(QStringLiteral("H")));
    const QStringList bad = offenders(sql.toLatin1().constData());
    EXPECT_TRUE(bad.isEmpty()) << bad.join('\n').toStdString();
    // The demo has member's case-rate claims with doctors' fees, so that the rule is walked.
    EXPECT_GT(
        scalar(QStringLiteral("SELECT count(*) FROM Medicare.tbMedActual A WHERE upper(trim(ifnull(A.isPTB, "
                              "'Y'))) = 'N' AND %1 AND EXISTS (SELECT 1 FROM Medicare.tbMedDoctors D WHERE "
                              "D.IDNum = A.IDNum AND ifnull(D.MedicarePF, 0) > 0)")
                   .arg(db::packageChosenSql(QStringLiteral("A.PackageID")))
                   .toLatin1()
                   .constData()),
        0);
}

// The claim's header says who files it as its computation says, as the entry stores it: PTB
// ("IsPTB") yes exactly where the computation's "Hosp Claim" is No.
TEST_F(DemoInvariants, TheHeaderSaysWhoFilesAsTheComputationDoes) {
    const QString sql =
        QStringLiteral(
            "SELECT H.IDNum, H.IsPTB, A.isPTB FROM Medicare.tbMedPatient H JOIN Medicare.tbMedActual A "
            "ON A.IDNum = H.IDNum WHERE H.IsPTB IS NOT NULL AND (CASE WHEN upper(trim(H.IsPTB)) IN ('Y', "
            "'YES', 'T', 'TRUE') OR (trim(H.IsPTB) GLOB '[0-9]*' AND CAST(trim(H.IsPTB) AS REAL) <> 0) "
            "THEN 1 ELSE 0 END) = (CASE WHEN %1 THEN 1 ELSE 0 END) ORDER BY H.IDNum")
            .arg(db::hospitalFilesClaimSql(QStringLiteral("A")));
    const QStringList bad = offenders(sql.toLatin1().constData());
    EXPECT_TRUE(bad.isEmpty()) << bad.size() << " claims:\n" << bad.join('\n').toStdString();
}

// A case-rate claim never asks more than its case rates: the hospital part of each case rate it
// asks for, as often as it may be claimed; nor more than the bill where the bill is lower (a
// computation kept without its bill is judged by its case rates alone).
TEST_F(DemoInvariants, NoCaseRateClaimAsksMoreThanItsCaseRates) {
    const QString sql = QStringLiteral(R"(
        SELECT X.IDNum, X.Share, X.CaseRates, X.Bill FROM (
          SELECT A.IDNum,
                 round(ifnull(A.MedRoomBoard, 0) + ifnull(A.MedDrug, 0) + ifnull(A.MedOthers, 0) + ifnull(A.MedOR, 0), 2)
                   AS Share, %1 AS CaseRates,
                 round(ifnull(A.HBRoomBoard, 0) + ifnull(A.HBDrug, 0) + ifnull(A.HBOthers, 0) + ifnull(A.HBOR, 0), 2)
                   AS Bill
            FROM Medicare.tbMedActual A WHERE %2 AND substr(A.IDNum, -1) <> 'D') X
         WHERE X.Share > X.CaseRates + 0.005 OR (X.Bill > 0 AND X.Bill < X.CaseRates AND X.Share > X.Bill + 0.005)
         ORDER BY X.IDNum)")
                            .arg(shared::caseRateHospitalPartSql(QStringLiteral("A")),
                                 shared::caseRateClaimedSql(QStringLiteral("A"), 0));
    const QStringList bad = offenders(sql.toLatin1().constData());
    EXPECT_TRUE(bad.isEmpty()) << bad.join('\n').toStdString();
}

// A computed claim stores the bill its bill lines give, category by category, as the computation's
// save stores it, in each table the save writes it to (the computation, the case rates' split and
// the claim's amounts), and the patient's share of no category is below nothing in any of them.
TEST_F(DemoInvariants, StoredBillsAreTheBillLinesAndNoPatientShareIsBelowNothing) {
    const db::Recordset rs = c().query(QStringLiteral(R"(
        SELECT X.Kept, X.IDNum, P.IDNum IS NULL, X.UserID, X.RoomBoard, X.Drug, X.Others, X.OperatingRoom FROM (
          SELECT 'tbMedActual' AS Kept, IDNum, ifnull(UserID, '') AS UserID, ifnull(HBRoomBoard, 0) AS RoomBoard,
                 ifnull(HBDrug, 0) AS Drug, ifnull(HBOthers, 0) AS Others, ifnull(HBOR, 0) AS OperatingRoom
            FROM Medicare.tbMedActual
          UNION ALL
          SELECT 'tbMedActual_Package', K.IDNum, ifnull(A.UserID, ''), ifnull(K.HBRoomBoard, 0),
                 ifnull(K.HBDrug, 0), ifnull(K.HBOthers, 0), ifnull(K.HBOR, 0)
            FROM Medicare.tbMedActual_Package K JOIN Medicare.tbMedActual A ON A.IDNum = K.IDNum
          UNION ALL
          SELECT 'tbMedClaim', M.IDNum, ifnull(A.UserID, ''), ifnull(M.ActualRoomBoard, 0), ifnull(M.ActualDrug, 0),
                 ifnull(M.ActualOthers, 0), ifnull(M.ActualOR, 0)
            FROM Medicare.tbMedClaim M JOIN Medicare.tbMedActual A ON A.IDNum = M.IDNum) X
        LEFT JOIN Patient_Data.tbPatient P ON P.IDNum = X.IDNum
        WHERE substr(X.IDNum, -1) <> 'D' ORDER BY X.IDNum, X.Kept)"));
    hospital::ClaimChargeSummary bill([this]() -> db::Connection& { return c(); });
    QStringList bad;
    QMap<QString, int> walked;
    for (int r = 0; r < rs.recordCount(); ++r) {
        // A computation kept without its bill is judged by its case rates alone.
        if (!bill.Load(rs.at(r, 1).toText(), rs.at(r, 3).toText(), rs.at(r, 2).toBool() ? 2 : 1)) continue;
        ++walked[rs.at(r, 0).toText()];
        const double lines[] = {bill.RoomAndBoard, bill.Drugs, bill.Others, bill.OperatingRoom};
        for (int k = 0; k < 4; ++k)
            if (std::abs(lines[k] - rs.at(r, 4 + k).toDouble()) >= 0.005)
                bad << QStringLiteral("%1 %2 category %3: stored %4, lines %5")
                           .arg(rs.at(r, 1).toText(), rs.at(r, 0).toText())
                           .arg(k + 1)
                           .arg(rs.at(r, 4 + k).toDouble(), 0, 'f', 2)
                           .arg(lines[k], 0, 'f', 2);
    }
    EXPECT_TRUE(bad.isEmpty()) << bad.join('\n').toStdString();
    EXPECT_GT(walked.value("tbMedActual"), 200);
    EXPECT_GT(walked.value("tbMedClaim"), 200);
    EXPECT_GT(walked.value("tbMedActual_Package"), 0);
    const QStringList below = offenders(R"(
        SELECT 'tbMedActual', IDNum, PatRoomBoard, PatDrug, PatOthers, PatOR FROM Medicare.tbMedActual
         WHERE min(ifnull(PatRoomBoard, 0), ifnull(PatDrug, 0), ifnull(PatOthers, 0), ifnull(PatOR, 0)) < -0.005
        UNION ALL
        SELECT 'tbMedActual_Package', IDNum, PatRoomBoard, PatDrug, PatOthers, PatOR FROM Medicare.tbMedActual_Package
         WHERE min(ifnull(PatRoomBoard, 0), ifnull(PatDrug, 0), ifnull(PatOthers, 0), ifnull(PatOR, 0)) < -0.005
        UNION ALL
        SELECT 'tbMedClaim', IDNum, PatientClaimRoomBoard, PatientClaimDrug, PatientClaimOthers, PatientClaimOR
          FROM Medicare.tbMedClaim
         WHERE min(ifnull(PatientClaimRoomBoard, 0), ifnull(PatientClaimDrug, 0), ifnull(PatientClaimOthers, 0),
                   ifnull(PatientClaimOR, 0)) < -0.005
         ORDER BY 2, 1)");
    EXPECT_TRUE(below.isEmpty()) << below.join('\n').toStdString();
}

// A claim holds a second case rate only beside a first, in its computation and its entry.
TEST_F(DemoInvariants, NoClaimHoldsASecondCaseRateWithoutAFirst) {
    const QString sql = QStringLiteral(R"(
        SELECT 'tbMedActual', IDNum, PackageID, PackageIDSecondary FROM Medicare.tbMedActual WHERE %1 AND %2
        UNION ALL
        SELECT 'tbMedActual_Package', IDNum, PackageID, PackageIDSecondary FROM Medicare.tbMedActual_Package
         WHERE %1 AND %2
        UNION ALL
        SELECT 'tbMedClaimEntry', IDNum, PackageID, PackageIDSecondary FROM Medicare.tbMedClaimEntry WHERE %1 AND %2
         ORDER BY 1, 2)")
                            .arg(db::noPackageSql(QStringLiteral("PackageID")),
                                 db::packageChosenSql(QStringLiteral("PackageIDSecondary")));
    const QStringList bad = offenders(sql.toLatin1().constData());
    EXPECT_TRUE(bad.isEmpty()) << bad.join('\n').toStdString();
}

// A case-rate claim never asks more than its case rates in all: its doctors' insurer fees stay
// within the case rates' fee part (each package's fee times its multiplier, both case rates), and
// a claim the hospital files asks, by the one amount every list reads, no more than its packages.
TEST_F(DemoInvariants, NoCaseRateClaimsDoctorsAskMoreThanTheFeePart) {
    const QString fees = QStringLiteral(R"(
        SELECT X.IDNum, X.Fees, X.FeePart FROM (
          SELECT A.IDNum, %1 AS FeePart,
                 (SELECT round(ifnull(sum(D.MedicarePF), 0), 2) FROM Medicare.tbMedDoctors D WHERE D.IDNum = A.IDNum)
                   AS Fees
            FROM Medicare.tbMedActual A WHERE %2) X
         WHERE X.Fees > X.FeePart + 0.005 ORDER BY X.IDNum)")
                             .arg(shared::caseRateFeePartSql(QStringLiteral("A")),
                                  db::packageChosenSql(QStringLiteral("A.PackageID")));
    QStringList bad = offenders(fees.toLatin1().constData());
    EXPECT_TRUE(bad.isEmpty()) << bad.join('\n').toStdString();
    const QString asked = QStringLiteral(R"(
        SELECT X.IDNum, X.Amount, X.Packages FROM (
          SELECT H.IDNum, %1 / 100.0 AS Amount, %2 AS Packages
            FROM Medicare.tbMedPatient H JOIN Medicare.tbMedActual A ON A.IDNum = H.IDNum
           WHERE %4 AND substr(H.IDNum, -1) <> 'D' AND %3) X
         WHERE X.Amount > X.Packages + 0.005 ORDER BY X.IDNum)")
                              .arg(db::claimAmountCentavosSql(QStringLiteral("H")),
                                   shared::caseRatePackagesSql(QStringLiteral("A")),
                                   db::hospitalFilesClaimSql(QStringLiteral("A")),
                                   db::packageChosenSql(QStringLiteral("A.PackageID")));
    bad = offenders(asked.toLatin1().constData());
    EXPECT_TRUE(bad.isEmpty()) << bad.join('\n').toStdString();
}

// A case-rate claim keeps the amounts its case rates were computed with, as the computation's save
// keeps them: each case rate's hospital share, as often as it may be claimed; for a claim the
// hospital files and for every out-patient claim. A member's own in-patient claim keeps none.
TEST_F(DemoInvariants, CaseRateClaimsKeepTheAmountsTheyWereComputedWith) {
    const QString kept = QStringLiteral(R"(
        FROM Medicare.tbMedActual A JOIN Medicare.tbMedPatient H ON H.IDNum = A.IDNum
        LEFT JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum
        LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = A.IDNum
       WHERE %1
         AND coalesce(P.AdmDate, O.AdmDate, H.AdmDate) >= (SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital)
         AND (A.IDNum GLOB '*[Bb]' OR upper(trim(ifnull(A.isPTB, 'Y'))) <> 'N'))")
                             .arg(db::packageChosenSql(QStringLiteral("A.PackageID")));
    const QString sql = QStringLiteral(R"(
        SELECT X.IDNum, X.FirstICDRVSAmount, X.First, X.SecondICDRVSAmount, X.Second FROM (
          SELECT A.IDNum, A.FirstICDRVSAmount, A.SecondICDRVSAmount, %2 AS First, %3 AS Second
          %1) X
         WHERE X.FirstICDRVSAmount IS NULL OR X.SecondICDRVSAmount IS NULL
            OR abs(X.FirstICDRVSAmount - X.First) >= 0.005 OR abs(X.SecondICDRVSAmount - X.Second) >= 0.005
         ORDER BY X.IDNum)")
                            .arg(kept, shared::caseRateSlotHospitalSql(QStringLiteral("A"), 0),
                                 shared::caseRateSlotHospitalSql(QStringLiteral("A"), 1));
    const QStringList bad = offenders(sql.toLatin1().constData());
    EXPECT_TRUE(bad.isEmpty()) << bad.join('\n').toStdString();
    EXPECT_GT(scalar(QStringLiteral("SELECT count(*) %1").arg(kept).toLatin1().constData()), 100);
    // The demo has a second case rate kept with its amount, so that the rule is walked.
    EXPECT_GT(
        scalar(QStringLiteral("SELECT count(*) FROM Medicare.tbMedActual WHERE %1 AND SecondICDRVSAmount > 0")
                   .arg(db::packageChosenSql(QStringLiteral("PackageIDSecondary")))
                   .toLatin1()
                   .constData()),
        0);
}

// Every claim's member is on file: the entry writes the member with the claim.
TEST_F(DemoInvariants, EveryClaimsMemberIsOnFile) {
    const QStringList bad = offenders(R"(
        SELECT A.IDNum, A.MemberNumber FROM Medicare.tbMedPatient A
         WHERE trim(ifnull(A.MemberNumber, '')) <> ''
           AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedMember M WHERE M.MemberNumber = trim(A.MemberNumber))
         ORDER BY A.IDNum)");
    EXPECT_TRUE(bad.isEmpty()) << bad.join('\n').toStdString();
}

// Every claim names its patient and its stay through the shared rule (temp.ClaimPeople): never
// "(no name on file)", never a bare comma; an admission date always, a discharge date once the
// patient went home (a direct filer's claim keeps its own stay: one still confined has none).
TEST_F(DemoInvariants, EveryClaimNamesItsPatientAndItsStay) {
    const QStringList bad = offenders(R"(
        SELECT CP.IDNum, CP.PatientName, CP.AdmDate, CP.DcrDate FROM temp.ClaimPeople CP
         WHERE CP.PatientName = '(no name on file)' OR trim(CP.PatientName) IN ('', ',')
            OR CP.PatientName LIKE ',%' OR CP.PatientName LIKE '%,'
            OR CP.AdmDate IS NULL
            OR (CP.DcrDate IS NULL AND (EXISTS (SELECT 1 FROM Patient_Data.tbOutPatient O WHERE O.IDNum = CP.IDNum AND O.DcrDate IS NOT NULL)
                OR EXISTS (SELECT 1 FROM Patient_Data.tbPatient A WHERE A.IDNum = CP.IDNum AND A.DcrDate IS NOT NULL)))
         ORDER BY CP.IDNum)");
    EXPECT_TRUE(bad.isEmpty()) << bad.join('\n').toStdString();
    // A header that names the patient names him whole, as the entry's save writes it: never a last
    // name alone, which every list and report would print without the first name.
    const QStringList halfNamed = offenders(R"(
        SELECT IDNum, LastName FROM Medicare.tbMedPatient
         WHERE trim(ifnull(LastName, '')) <> '' AND FirstName IS NULL ORDER BY IDNum)");
    EXPECT_TRUE(halfNamed.isEmpty()) << halfNamed.join('\n').toStdString();
}

// Birth, admission and discharge come in their order; a member's birth comes before his claims'
// confinements, and a patient who is his own member was born once.
TEST_F(DemoInvariants, TheDatesOfALifeComeInTheirOrder) {
    const QStringList stays = offenders(R"(
        SELECT CP.IDNum, M.BirthDate, CP.AdmDate, CP.DcrDate FROM temp.ClaimPeople CP
          LEFT JOIN Patient_Data.tbMaster M ON M.HospNum = coalesce(
               (SELECT A.HospNum FROM Patient_Data.tbPatient A WHERE A.IDNum = CP.IDNum),
               (SELECT O.HospNum FROM Patient_Data.tbOutPatient O WHERE O.IDNum = CP.IDNum),
               (SELECT H.HospNum FROM Medicare.tbMedPatient H WHERE H.IDNum = CP.IDNum))
         WHERE date(M.BirthDate) > date(CP.AdmDate) OR date(CP.AdmDate) > date(CP.DcrDate)
         ORDER BY CP.IDNum)");
    EXPECT_TRUE(stays.isEmpty()) << stays.join('\n').toStdString();
    const QStringList visits = offenders(R"(
        SELECT S.IDNum, M.BirthDate, S.AdmDate, S.DcrDate FROM (
          SELECT IDNum, HospNum, AdmDate, DcrDate FROM Patient_Data.tbPatient
          UNION ALL SELECT IDNum, HospNum, AdmDate, DcrDate FROM Patient_Data.tbOutPatient) S
          JOIN Patient_Data.tbMaster M ON M.HospNum = S.HospNum
         WHERE date(M.BirthDate) > date(S.AdmDate) OR S.DcrDate < S.AdmDate
         ORDER BY S.IDNum)");
    EXPECT_TRUE(visits.isEmpty()) << visits.join('\n').toStdString();
    const QStringList members = offenders(R"(
        SELECT H.IDNum, W.MemberNumber, W.BirthDate, CP.AdmDate FROM Medicare.tbMedPatient H
          JOIN Medicare.tbMedMember W ON W.MemberNumber = H.MemberNumber
          JOIN temp.ClaimPeople CP ON CP.IDNum = H.IDNum
         WHERE date(W.BirthDate) > date(CP.AdmDate)
        UNION ALL
        SELECT W.HospNum, W.MemberNumber, W.BirthDate, M.BirthDate FROM Medicare.tbMedMember W
          JOIN Patient_Data.tbMaster M ON M.HospNum = W.HospNum
         WHERE date(W.BirthDate) <> date(M.BirthDate)
         ORDER BY 1)");
    EXPECT_TRUE(members.isEmpty()) << members.join('\n').toStdString();
}

// The letterhead and the claim forms name one hospital at one address.
TEST_F(DemoInvariants, OneHospitalNameAndAddress) {
    const QStringList bad = offenders(R"(
        SELECT P.HospitalName, I.Company, P.Address, I.Address1, P.Street, P.Barangay, P.Municipality, P.Province,
               P.ZipCode, I.Address2
          FROM Medicare.tbMedHospitalProfile P CROSS JOIN Patient_Data.tbHospitalInfo I
         WHERE P.HospitalName <> I.Company OR P.Address <> I.Address1
            OR instr(upper(I.Address1 || ' ' || I.Address2), upper(P.Street)) = 0
            OR instr(upper(I.Address1 || ' ' || I.Address2), upper(P.Barangay)) = 0
            OR instr(upper(I.Address1 || ' ' || I.Address2), upper(P.Municipality)) = 0
            OR instr(upper(I.Address1 || ' ' || I.Address2), upper(P.Province)) = 0
            OR instr(I.Address2, P.ZipCode) = 0)");
    EXPECT_TRUE(bad.isEmpty()) << bad.join('\n').toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM Medicare.tbMedHospitalProfile"), 1);
}

// Every paid doctor's fee is what the doctors' fee window writes: W/Tax the doctor's rate in per
// cent from the catalogue, NET the payment less that rate by the window's rule.
TEST_F(DemoInvariants, PaidDoctorsFeesAreWhatTheFeeWindowWrites) {
    const db::Recordset rs = c().query(QStringLiteral(
        "SELECT D.IDNum, D.DocCode, ifnull(D.Payment, 0), D.WTax, D.Net, ifnull((SELECT "
        "ifnull(C.TaxWithheld, 0) "
        "FROM Build_File.tbcoDoctor C WHERE C.DoctorID = D.DocCode), 0) FROM Medicare.tbMedDoctors D "
        "WHERE ifnull(D.Payment, 0) > 0"));
    ASSERT_GT(rs.recordCount(), 20);
    QStringList bad;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const double rate = rs.at(r, 5).toDouble();
        const shared::Money net = payments::doctorNet(shared::Money::fromPesos(rs.at(r, 2).toDouble()), rate);
        if (rs.at(r, 3).isNull() || rs.at(r, 3).toDouble() != rate || rs.at(r, 4).isNull() ||
            shared::Money::fromPesos(rs.at(r, 4).toDouble()) != net)
            bad << QStringLiteral("%1 %2: payment %3, W/Tax %4 (rate %5), NET %6 (rule %7)")
                       .arg(rs.at(r, 0).toText(), rs.at(r, 1).toText(), rs.at(r, 2).toText(),
                            rs.at(r, 3).toText())
                       .arg(rate)
                       .arg(rs.at(r, 4).toText(), net.plain());
    }
    EXPECT_TRUE(bad.isEmpty()) << bad.join('\n').toStdString();
}

// A payment's date is written as the payment windows write it, a day with its time, so that every
// period reader finds it on its day.
TEST_F(DemoInvariants, PaymentDatesAreWrittenAsThePaymentWindowsWriteThem) {
    const QStringList bad = offenders(R"(
        SELECT 'insurer', IDNum, DatePaid FROM Medicare.tbMedPayment
         WHERE DatePaid IS NOT NULL AND DatePaid NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'
        UNION ALL
        SELECT 'doctor', IDNum, DatePaid FROM Medicare.tbMedDoctors
         WHERE DatePaid IS NOT NULL AND DatePaid NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]'
        UNION ALL
        SELECT 'voucher', IDNum, DatePaid FROM Medicare.tbMedPettyCash
         WHERE DatePaid IS NOT NULL AND DatePaid NOT GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]')");
    EXPECT_TRUE(bad.isEmpty()) << bad.join('\n').toStdString();
}

// A member type has one name wherever a clerk meets it: the hospital's table of types (which the
// report rows, Form II and the transmittal lists read) names each type of the host's list (which
// every window's list and every report heading shows) exactly so, and knows no other type; every
// claim's type is one of them.
TEST_F(DemoInvariants, EveryMemberTypeHasOneName) {
    const hospital::MemberTypeTable host;
    QStringList expected;
    for (int k = 1; k <= host.Types().Count(); ++k)
        expected << QStringLiteral("%1 | %2")
                        .arg(host.Types().Item(k).TypeCode)
                        .arg(host.Types().Item(k).TypeName);
    EXPECT_EQ(offenders("SELECT code, Name FROM Medicare.tbmedtype ORDER BY code"), expected);
    const QStringList bad = offenders(R"(
        SELECT IDNum, MemberType FROM Medicare.tbMedPatient
         WHERE CAST(CASE WHEN trim(ifnull(MemberType, '')) = '' THEN '1' ELSE MemberType END AS INTEGER)
               NOT IN (SELECT code FROM Medicare.tbmedtype)
         ORDER BY IDNum)");
    EXPECT_TRUE(bad.isEmpty()) << bad.join('\n').toStdString();
}

// The demo holds the shapes a claim's save must leave as it finds them, each of which no sweep
// would otherwise meet: a member whose employer changed after his claim was filed, an out-patient
// claim with seven diagnoses (more than the direct window's rows), a stay still open at a hospital
// whose clerks may edit the days, a return stored without its day; and no return or insurer's
// receipt is dated after the demo's today (a list would count the days since as below nothing).
TEST_F(DemoInvariants, TheDemoHoldsTheShapesASaveMustLeaveAsItFindsThem) {
    EXPECT_GT(scalar(R"(
        SELECT count(*) FROM Medicare.tbMedPatient P JOIN Medicare.tbMedMember M ON M.MemberNumber = trim(P.MemberNumber)
         WHERE trim(ifnull(P.EmployerNum, '')) <> '' AND trim(P.EmployerNum) <> trim(ifnull(M.EmployerNum, '')))"),
              0);
    EXPECT_GT(scalar(R"(
        SELECT count(*) FROM (SELECT IDNum FROM Medicare.tbMedDiagnosis
         WHERE IDNum LIKE '%B' AND trim(ifnull(Diagnosis, '') || ifnull(ICDCode, '')) <> ''
         GROUP BY IDNum HAVING count(*) >= 7))"),
              0);
    EXPECT_EQ(scalar("SELECT ifnull(max(IsAllowEditPatientDays), 0) FROM Medicare.tbMedHospital"), 1);
    EXPECT_GT(scalar(R"(
        SELECT count(*) FROM Medicare.tbMedPatient P JOIN Patient_Data.tbPatient A ON A.IDNum = P.IDNum
         WHERE A.DcrDate IS NULL AND P.DcrDate IS NULL)"),
              0);
    EXPECT_GT(scalar("SELECT count(*) FROM Medicare.tbMedPatient WHERE isTagRTH = 1 AND RTHDate IS NULL"), 0);
    const QString endOfToday = today_.toString(QStringLiteral("yyyy-MM-dd 23:59:59"));
    const db::Recordset later = c().query(
        QStringLiteral("SELECT IDNum, 'returned ' || RTHDate FROM Medicare.tbMedPatient WHERE RTHDate > ?1 "
                       "UNION ALL SELECT IDNum, 'received ' || PHICReceived FROM Medicare.tbMedPatient "
                       "WHERE PHICReceived > ?1 "
                       "UNION ALL SELECT IDNum, 'refiling received ' || PHICRefiledReceived FROM "
                       "Medicare.tbMedPatient WHERE PHICRefiledReceived > ?1"),
        {endOfToday});
    QStringList bad;
    for (int r = 0; r < later.recordCount(); ++r)
        bad << later.at(r, 0).toText() + ' ' + later.at(r, 1).toText();
    EXPECT_TRUE(bad.isEmpty()) << bad.join('\n').toStdString();
}

// The insurer's receipts and returns are what the receipt and return windows store: a day (its time
// 00:00:00), on a claim that was sent, no earlier than the day it was sent; a refiling's receipt on a
// refiled claim, no earlier than its refiling, which every list counts; a return tagged as such.
TEST_F(DemoInvariants, ReceiptsAndReturnsAreWhatTheirWindowsStore) {
    const QStringList bad = offenders(R"(
        SELECT 'received', IDNum, PHICReceived, TransDate FROM Medicare.tbMedPatient
         WHERE PHICReceived IS NOT NULL AND (time(PHICReceived) <> '00:00:00' OR TransDate IS NULL
               OR date(PHICReceived) < date(TransDate))
        UNION ALL
        SELECT 'refiling received', IDNum, PHICRefiledReceived, RefiledDate FROM Medicare.tbMedPatient
         WHERE PHICRefiledReceived IS NOT NULL AND (time(PHICRefiledReceived) <> '00:00:00'
               OR ifnull(TagRefiled, 0) <> 1 OR date(PHICRefiledReceived) < date(RefiledDate))
        UNION ALL
        SELECT 'returned', IDNum, RTHDate, TransDate FROM Medicare.tbMedPatient
         WHERE (RTHDate IS NOT NULL OR ifnull(isTagRTH, 0) = 1) AND (ifnull(isTagRTH, 0) <> 1 OR TransDate IS NULL
               OR time(ifnull(RTHDate, '2000-01-01')) <> '00:00:00' OR date(RTHDate) < date(TransDate)))");
    EXPECT_TRUE(bad.isEmpty()) << bad.join('\n').toStdString();
    EXPECT_GT(scalar("SELECT count(*) FROM Medicare.tbMedPatient WHERE PHICRefiledReceived IS NOT NULL"), 0);
    EXPECT_GT(scalar("SELECT count(*) FROM Medicare.tbMedPatient WHERE TagRefiled = 1 AND PHICReceived IS NOT NULL"),
              0);
}

// Items the insurer's shares were spread over carry no more than their category's share, nor an item
// more than its bill: a credited claim, whose shares are 0.00, carries nothing on its items.
TEST_F(DemoInvariants, NoDistributedItemCarriesMoreThanItsCategorysShare) {
    EXPECT_GT(scalar("SELECT count(DISTINCT IDNum) FROM Medicare.Medic_Compensable WHERE isDistribute = 1"),
              5);
    const QStringList over = testing_support::itemsAboveTheirShares(c());
    EXPECT_TRUE(over.isEmpty()) << over.join('\n').toStdString();
    EXPECT_TRUE(testing_support::itemsAboveTheirShares(c(), QStringLiteral("1000263")).isEmpty());
}

// Every case rate a claim asks for is stored with the code it was found by: a code the catalogue
// ties to that case rate, as the computation's save asks (8000021 and 8100020B had none).
TEST_F(DemoInvariants, EveryCaseRateIsStoredWithTheCodeItWasFoundBy) {
    const QStringList bad = offenders(R"(
        SELECT A.IDNum, 1, A.PackageID, ifnull(A.FirstICDRVS, '') FROM Medicare.tbMedActual A
          JOIN Medicare.tbMedPackage K ON K.PackageID = A.PackageID AND K.isACR = 1
         WHERE NOT EXISTS (SELECT 1 FROM Medicare.tbMed_MedicalCaseRates I
                            WHERE I.PackageID = A.PackageID AND I.ICDCode = trim(A.FirstICDRVS))
           AND NOT EXISTS (SELECT 1 FROM Medicare.tbMed_Procedures R
                            WHERE R.PackageID = A.PackageID AND R.RVSCode = trim(A.FirstICDRVS))
        UNION ALL
        SELECT A.IDNum, 2, A.PackageIDSecondary, ifnull(A.SecondICDRVS, '') FROM Medicare.tbMedActual A
          JOIN Medicare.tbMedPackage K ON K.PackageID = A.PackageIDSecondary AND K.isACR = 1
         WHERE ifnull(A.PackageID, 1) > 1
           AND NOT EXISTS (SELECT 1 FROM Medicare.tbMed_MedicalCaseRates I
                            WHERE I.PackageID = A.PackageIDSecondary AND I.ICDCode = trim(A.SecondICDRVS))
           AND NOT EXISTS (SELECT 1 FROM Medicare.tbMed_Procedures R
                            WHERE R.PackageID = A.PackageIDSecondary AND R.RVSCode = trim(A.SecondICDRVS)))");
    EXPECT_TRUE(bad.isEmpty()) << bad.join('\n').toStdString();
}

// Every direct filer is what the direct-filing window's save stores: no computation window lists a
// direct filer, so none carries a computation or its rows, and none was sent or received without
// one; and each asks one figure, the hospital-claim lines its clerk typed, in every register and
// template (temp.ClaimFigures and temp.ClaimAmounts read one way). Form II, the payment list and the
// lists are held to the same figure by the print test of the demo's direct filers.
TEST_F(DemoInvariants, EveryDirectFilerIsWhatItsWindowStoresAndAsksOneFigure) {
    const QStringList stored = offenders(R"(
        SELECT 'computed', IDNum FROM Medicare.tbMedActual WHERE substr(IDNum, -1) = 'D'
        UNION ALL SELECT 'case rates kept', IDNum FROM Medicare.tbMedActual_Package WHERE substr(IDNum, -1) = 'D'
        UNION ALL SELECT 'computed doctors', IDNum FROM Medicare.tbMedActualDoctor WHERE substr(IDNum, -1) = 'D'
        UNION ALL SELECT 'computation logged', IDNum FROM Medicare.tbMedComputedLog WHERE substr(IDNum, -1) = 'D'
        UNION ALL SELECT 'sent or received', IDNum FROM Medicare.tbMedPatient
         WHERE substr(IDNum, -1) = 'D' AND (ifnull(TagTransmittal, 0) <> 0 OR PHICReceived IS NOT NULL
               OR ifnull(isTagRTH, 0) <> 0)
        ORDER BY 2, 1)");
    EXPECT_TRUE(stored.isEmpty()) << stored.join('\n').toStdString();
    const QStringList figures = offenders(R"(
        SELECT H.IDNum, F.ClaimCentavos, A.ClaimCentavos, ifnull(T.Typed, 0)
          FROM Medicare.tbMedPatient H JOIN temp.ClaimFigures F ON F.IDNum = H.IDNum
          JOIN temp.ClaimAmounts A ON A.IDNum = H.IDNum
          LEFT JOIN (SELECT IDNum, CAST(round((ifnull(HospitalClaimRoomBoard, 0) + ifnull(HospitalClaimDrug, 0)
                     + ifnull(HospitalClaimOthers, 0) + ifnull(HospitalClaimOR, 0) + ifnull(HospitalClaimOutside, 0))
                     * 100) AS INTEGER) AS Typed
                       FROM Medicare.tbMedClaim) T ON T.IDNum = H.IDNum
         WHERE substr(H.IDNum, -1) = 'D' AND (F.ClaimCentavos <> A.ClaimCentavos OR F.ClaimCentavos <> ifnull(T.Typed, 0))
         ORDER BY H.IDNum)");
    EXPECT_TRUE(figures.isEmpty()) << figures.join('\n').toStdString();
    // The demo's direct filers, each with what its clerk typed: a stay not yet ended among them.
    EXPECT_GE(scalar("SELECT count(*) FROM Medicare.tbMedClaim WHERE substr(IDNum, -1) = 'D'"), 5);
    EXPECT_GT(scalar("SELECT count(*) FROM Medicare.tbMedPatient WHERE substr(IDNum, -1) = 'D' AND DcrDate IS NULL"), 0);
}
