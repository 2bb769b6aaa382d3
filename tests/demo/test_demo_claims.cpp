/*
 * Builds a demo hospital in a temporary directory, signs a clerk in and checks that the shared
 * claim lookups answer for claims found in its data. The fixture hands the built connection to a
 * user session in the application context, and both the lookups and the direct queries depend on
 * that session being open. Each test first picks a claim with SQL that guarantees some property,
 * then expects the lookups to report it, so no claim number is written into the tests.
 */
#include <QTemporaryDir>

#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "platform/hospital/PasswordScrambler.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/LateSubmission.h"
#include "shared/MemberLookups.h"
#include "shared/procedures.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

using namespace shared;

namespace {

// A demo hospital of 400 admissions with the clerk signed in, as the program would open it.
class DemoClaims : public ::testing::Test {
  protected:
    void SetUp() override {
        auto conn = db::Connection::create(dir_.path());
        conn->setClock(testing_support::fixedNow);
        demo::DemoOptions options;
        // The confinement cutoff 03/05/2011 used below is exactly three years before this day, so
        // the two must change together.
        options.today = QDate(2014, 3, 5);
        demo::buildDemoHospital(*conn, options);
        registerProcedures(conn->procedures());
        // A unique_ptr can't be copied, so a lambda owning it directly couldn't be either; the
        // shared holder makes it copyable. The connection can be handed over only once: a second
        // call would return null.
        auto held = std::make_shared<std::unique_ptr<db::Connection>>(std::move(conn));
        scope_.context().session = std::make_unique<hospital::UserSession>(
            [held] { return std::move(*held); },
            [](const QString& plain) {
                return hospital::EncryptDecrypt("E", hospital::ScramblerKey, plain);
            });
        scope_.context().session->setPasswordDeptCode("8");
        // A fatal failure here or at the login keeps the test body from running without a session.
        ASSERT_TRUE(scope_.context().session->openDatabase());
        ASSERT_TRUE(scope_.context().session->logIn("CLERK1", "clerk1"));
    }

    // No matching row gives an empty string, which the tests' isEmpty assertions turn into a clear
    // stop.
    QString first(const QString& sql, const db::Params& params = {}) {
        const db::Recordset rs = app().db().query(sql, params);
        return rs.isEmpty() ? QString() : rs.at(0, 0).toText();
    }

    // Declared before scope_, so it is destroyed after it and the directory outlasts the context.
    QTemporaryDir dir_;
    ContextScope scope_;
};

}  // namespace

TEST_F(DemoClaims, ComputedInPatientClaimsAnswerEveryLookup) {
    // PackageID > 1 and isFiled = 1 back the package and filing checks below; the ordering makes
    // the pick repeatable.
    const QString idNum = first(
        "SELECT A.IDNum FROM Medicare.tbMedActual A JOIN Medicare.tbMedPatient P ON P.IDNum = A.IDNum "
        "WHERE A.PackageID > 1 AND P.isFiled = 1 AND A.IDNum NOT LIKE '%B' AND A.IDNum NOT LIKE '%D' "
        "ORDER BY A.IDNum LIMIT 1");
    ASSERT_FALSE(idNum.isEmpty());
    EXPECT_TRUE(IsClaimFiled(idNum));
    EXPECT_TRUE(SavedComputationExists(idNum));
    EXPECT_TRUE(HasPackage(idNum));
    EXPECT_GT(GetPackageID(idNum), 1);
    EXPECT_NE(GetPackageName(idNum), "NONE");
    EXPECT_FALSE(GetComputationUserID(idNum).isEmpty());
    EXPECT_FALSE(LoadHospitalClaimFlag(idNum));
    EXPECT_NE(GetAdmissionDate(idNum), "");
    EXPECT_NE(GetDischargeDate(idNum), "");
    EXPECT_NE(GetPatientFullName(idNum), "");
    EXPECT_NE(GetDiagnosisCount(idNum), "0");
    EXPECT_NE(GetActualOutside(idNum), "0");
    EXPECT_TRUE(LoadPatientRelationship(idNum, ""));
    EXPECT_GE(GetClaimMemberType(idNum), 1);
    const QString hospNum = first("SELECT HospNum FROM Medicare.tbMedPatient WHERE IDNum = ?", {idNum});
    EXPECT_NE(GetBirthDate(hospNum), "");
    // Every claim of the demo lies within three years of its today.
    EXPECT_GE(GetConfinementDaysUsed(hospNum, "03/05/2011", false), 1);
}

TEST_F(DemoClaims, StatesSpreadOverTheClaims) {
    EXPECT_NE(first("SELECT count(*) FROM Medicare.tbMedPatient WHERE PHICReceived IS NOT NULL"), "0");
    const QString late =
        first("SELECT IDNum FROM Medicare.tbMedLateSubmission WHERE LateSubmission = 1 LIMIT 1");
    ASSERT_FALSE(late.isEmpty());
    EXPECT_TRUE(LateSubmission().IsLateSubmission(late));
    EXPECT_NE(GetTransmittalTagDate(late), "");

    const QString hemo = first("SELECT IDNum FROM Medicare.tbMedicOutDischarges WHERE GroupNum = 1 LIMIT 1");
    ASSERT_FALSE(hemo.isEmpty());
    EXPECT_TRUE(IsHemodialysisPatient(hemo));
    EXPECT_NE(GetFirstOutDischargeDate(hemo), "");

    const QString direct = first("SELECT IDNum FROM Medicare.tbMedPatient WHERE IDNum LIKE '%D' LIMIT 1");
    ASSERT_FALSE(direct.isEmpty());
    EXPECT_NE(GetAdmissionDate(direct), "");
    EXPECT_NE(GetPatientFullName(direct), "");
    EXPECT_NE(GetPhysicianCount(first("SELECT IDNum FROM Medicare.tbMedDoctors WHERE DocType = 'P' LIMIT 1")),
              "0");
}
