#include <QTemporaryDir>

#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

namespace {

// The reference set of a small demo hospital: every code points at a package that exists, the
// tree's codes hang under sections that exist, and exactly one signatory is active.
class DemoReference : public ::testing::Test {
  protected:
    void SetUp() override {
        conn_ = db::Connection::create(dir_.path());
        conn_->setClock(testing_support::fixedNow);
        demo::DemoOptions options;
        options.admissions = 60;
        options.today = QDate(2014, 3, 5);
        demo::buildDemoHospital(*conn_, options);
    }
    long long count(const char* sql) { return conn_->query(QString::fromUtf8(sql)).at(0, 0).toInt64(); }

    QTemporaryDir dir_;
    std::unique_ptr<db::Connection> conn_;
};

}  // namespace

TEST_F(DemoReference, CodesTreeSignatoriesAndItemsHangTogether) {
    EXPECT_GE(count("SELECT count(*) FROM Medicare.tbMed_MedicalCaseRates"), 30);
    EXPECT_GE(count("SELECT count(*) FROM Medicare.tbMed_Procedures"), 15);
    EXPECT_EQ(
        count("SELECT count(*) FROM Medicare.tbMed_MedicalCaseRates C LEFT JOIN Medicare.tbMedPackage P "
              "ON P.PackageID = C.PackageID WHERE P.PackageID IS NULL OR P.Package <> C.CaseType"),
        0);
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMed_Procedures C LEFT JOIN Medicare.tbMedPackage P "
                    "ON P.PackageID = C.PackageID WHERE P.PackageID IS NULL"),
              0);
    // Packages with first and second case rates, and some above 30 for the package editor.
    EXPECT_GT(count("SELECT count(*) FROM Medicare.tbMedPackage WHERE isAllowSecondCR = 1 AND isACR = 1"), 5);
    EXPECT_GT(count("SELECT count(*) FROM Medicare.tbMedPackage WHERE PackageID > 30"), 10);
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedRVS R WHERE R.Parent_Key <> '_0' AND NOT EXISTS "
                    "(SELECT 1 FROM Medicare.tbMedRVS S WHERE S.Node_Key = R.Parent_Key AND S.NodeLevel = 1 "
                    "AND S.SortOrder < R.SortOrder)"),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedSignatory WHERE isActive = 1"), 1);
    EXPECT_EQ(count("SELECT count(DISTINCT Department) FROM Build_File.tbcoChargeItem"), 11);
    EXPECT_GT(count("SELECT count(*) FROM Patient_Data.tbPatientICD"), 0);
}
