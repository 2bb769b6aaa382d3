#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

#include "adjustments/AllocationProcedures.h"
#include "adjustments/frmPHICAmountNew.h"
#include "adjustments/frmSlashing.h"
#include "adjustments/procedures.h"
#include "computation/ComputationRules.h"
#include "computation/frmMedComputationACR.h"
#include "computation/procedures.h"
#include "platform/db/Connection.h"
#include "platform/schema/demo/DemoHospital.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/procedures.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

using testing_support::ScriptedResponder;

namespace {

// Answers every notice of an opening Yes (go on), and records what it was told.
class GoingOn : public ui::Responder {
  public:
    ui::Answer message(const ui::MessageRequest& r) override {
        told << r.text;
        return r.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog&) override { return QDialog::Rejected; }
    QStringList told;
};

// The demo hospital with its billing clerk signed in and the hospital's options loaded, as the
// program opens it.
class DemoRoad : public ::testing::Test {
  protected:
    void SetUp() override {
        auto conn = db::Connection::create(dir_.path());
        conn->setClock(testing_support::fixedNow);
        demo::DemoOptions options;
        options.today = testing_support::fixedNow().date();
        demo::buildDemoHospital(*conn, options);
        shared::registerProcedures(conn->procedures());
        computation::registerProcedures(conn->procedures());
        reportviewer::registerProcedures(conn->procedures());
        adjustments::registerAdjustmentProcedures(conn->procedures());
        adjustments::registerAllocationAdjustmentProcedures(conn->procedures());
        scope_.context().session = testing_support::makeSession(std::move(conn));
        scope_.context().session->setPasswordDeptCode("8");
        ASSERT_TRUE(scope_.context().session->openDatabase());
        ASSERT_TRUE(scope_.context().session->logIn("CLERK1", "clerk1"));
        shared::connectHospitalComponents(db().connectionString());
        shared::ClaimRecord().Connect(db().connectionString());
        shared::LoadHospitalCode();
        shared::LoadHospitalOptions();
        shared::LoadBuildFileSetting();
        // The clerk's own checks are not what these tests are about.
        scope_.context().settings.isAllowUserVerification = false;
    }
    db::Connection& db() { return scope_.context().db(); }
    QStringList ids(const QString& sql) {
        const db::Recordset rs = db().query(sql);
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) out << rs.at(r, 0).toText();
        return out;
    }

    QTemporaryDir dir_;
    shared::ContextScope scope_;
};

// What the demo stored for a claim with a case rate is what the computation window works out when
// the clerk takes the same case rate again: the hospital share spread over the four categories.
TEST_F(DemoRoad, ACaseRateClaimStoresWhatTheWindowComputes) {
    const QStringList claims =
        ids("SELECT A.IDNum FROM Medicare.tbMedActual A JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum "
            "WHERE A.PackageID > 1 AND P.DcrDate IS NOT NULL ORDER BY A.rowid LIMIT 6");
    ASSERT_EQ(claims.size(), 6);
    for (const QString& idNum : claims) {
        const db::Recordset stored = db().query(
            "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR, HBRoomBoard + HBDrug + HBOthers + HBOR, "
            "(SELECT Amount - PF FROM Medicare.tbMedPackage K WHERE K.PackageID = A.PackageID) "
            "FROM Medicare.tbMedActual A WHERE IDNum = ?",
            {idNum});
        GoingOn notices;  // the opening's own notices are not looked at here
        const ui::ResponderScope answering(notices);
        auto& w = computation::frmMedComputationACR::instance();
        w.setIdNum(idNum);
        if (!w.Open()) continue;
        w.show();
        QApplication::processEvents();
        double total = 0;
        for (int r = 1; r <= 4; ++r) {
            EXPECT_EQ(w.geCompute->TextMatrix(r, 2), computation::gridAmount(stored.at(0, r - 1).toDouble()))
                << idNum.toStdString() << " stored, row " << r;
            total += stored.at(0, r - 1).toDouble();
        }
        // Never more than the case rate's hospital share, nor than the bill.
        EXPECT_LE(total, std::min(stored.at(0, 4).toDouble(), stored.at(0, 5).toDouble()) + 0.005)
            << idNum.toStdString();
        // The clerk picks the same case rate in the list again: it is split afresh.
        const int at = w.cmbpackage[0]->findText(w.cmbpackage[0]->currentText());
        ASSERT_GE(at, 0) << idNum.toStdString();
        w.cmbpackage[0]->setCurrentIndex(at);
        emit w.cmbpackage[0]->activated(at);
        for (int r = 1; r <= 4; ++r)
            EXPECT_EQ(w.geCompute->TextMatrix(r, 2), computation::gridAmount(stored.at(0, r - 1).toDouble()))
                << idNum.toStdString() << " computed, row " << r;
        w.blnCloseWithoutPrompt = true;
        w.close();
    }
}

// Every computed claim of the demo obeys the rules its computation does: no category gives the
// insurer more than it billed, the patient pays the rest, and a claim with a single case rate
// asks no more than that case rate's hospital share.
TEST_F(DemoRoad, EveryComputedClaimKeepsWithinItsBillAndItsCaseRate) {
    const db::Recordset wrong = db().query(
        "SELECT A.IDNum FROM Medicare.tbMedActual A LEFT JOIN Medicare.tbMedPackage K ON K.PackageID = "
        "A.PackageID "
        "WHERE A.MedRoomBoard > A.HBRoomBoard + 0.005 OR A.MedDrug > A.HBDrug + 0.005 OR "
        "A.MedOthers > A.HBOthers + 0.005 OR A.MedOR > A.HBOR + 0.005 OR "
        "abs(A.HBDrug - A.MedDrug - A.PatDrug) > 0.005 OR abs(A.HBOthers - A.MedOthers - A.PatOthers) > "
        "0.005 OR "
        "(A.PackageID > 1 AND ifnull(A.PackageIDSecondary, 1) = 1 AND "
        " A.MedRoomBoard + A.MedDrug + A.MedOthers + A.MedOR > (K.Amount - K.PF) * ifnull(A.FirstMultiplier, "
        "1) + 0.005)");
    EXPECT_EQ(wrong.recordCount(), 0)
        << (wrong.isEmpty() ? std::string() : wrong.at(0, 0).toText().toStdString());
    EXPECT_GT(db().query("SELECT count(*) FROM Medicare.tbMedActual WHERE PackageID > 1").at(0, 0).toInt(),
              50);
}

// A claim the demo distributed opens ready to save, and its save is not refused: every category
// holds its share, every item at most its bill.
TEST_F(DemoRoad, ADistributedClaimSavesAsItStands) {
    const QStringList claims =
        ids("SELECT DISTINCT IDNum FROM Medicare.Medic_Compensable WHERE isDistribute = 1 ORDER BY IDNum "
            "LIMIT 3");
    ASSERT_FALSE(claims.isEmpty());
    for (const QString& idNum : claims) {
        ScriptedResponder script;
        auto& w = adjustments::frmPHICAmountNew::instance();
        w.setIdNum(idNum);
        w.Form_Load();
        w.show();
        EXPECT_FALSE(w.cmdDistribute->isEnabled());
        script.expectMessage("Successfully saved!", ui::Answer::Yes);
        w.cmdSave->click();
        EXPECT_TRUE(script.allAnswered()) << idNum.toStdString();
        EXPECT_FALSE(w.isVisible());
    }
}

// The demo hospital lets the slashing window update charges, so the over-medication window is
// reached from its "Update Charges".
TEST_F(DemoRoad, TheSlashingWindowOffersUpdateCharges) {
    EXPECT_TRUE(scope_.context().settings.isAllowUpdateSlashingCharges);
    EXPECT_EQ(scope_.context().settings.SlashingForm, "1");
    const QString idNum =
        ids("SELECT A.IDNum FROM Medicare.tbMedActual A JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum "
            "ORDER BY A.rowid LIMIT 1")
            .value(0);
    ASSERT_FALSE(idNum.isEmpty());
    ScriptedResponder script;
    script.expectModal("frmSlashing", [](QDialog&) {
        auto& w = adjustments::frmSlashing::instance();
        w.cmdActivate->click();
        EXPECT_TRUE(w.cmdUpdate->isVisible());
        w.cmdExit->click();
    });
    auto& w = adjustments::frmSlashing::instance();
    w.setIdNum(idNum);
    w.setCaseType("O");
    w.setMedType("1");
    w.setPatientType("INPATIENT");
    w.setNewCircularPatient(true);
    w.Show();
    EXPECT_TRUE(script.allAnswered());
}

}  // namespace
