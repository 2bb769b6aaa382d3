#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "demo/DemoHospital.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shared/procedures.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include "support/TestDatabase.h"
#include "transmittal/eclaims_store.h"
#include "transmittal/frmTransmittalByBatch.h"
#include "transmittal/frmTransmittalReport.h"
#include "transmittal/procedures.h"
#include "transmittal/transmittal_store.h"
#include <gtest/gtest.h>

// The transmittal window on the demo hospital, signed in as its billing clerk.
class TransmittalsOnTheDemo : public ::testing::Test {
  protected:
    TransmittalsOnTheDemo() {
        demo::DemoOptions options;
        options.today = QDate(2014, 3, 5);
        demo::buildDemoHospital(database.db(), options);
        auto connection = database.take();
        shared::registerProcedures(connection->procedures());
        reportviewer::registerProcedures(connection->procedures());
        transmittal::registerTransmittalProcedures(connection->procedures());
        scope.context().session = testing_support::makeSession(std::move(connection));
        scope.context().session->setPasswordDeptCode("8");
        EXPECT_TRUE(scope.context().session->openDatabase());
        EXPECT_TRUE(scope.context().session->logIn("CLERK1", "clerk1"));
        c().setClock(testing_support::fixedNow);
        scope.context().settings.ServerDate = testing_support::fixedNow();
        shared::connectHospitalComponents(c().connectionString());
    }
    db::Connection& c() { return scope.context().db(); }

    testing_support::TestDatabase database;
    shared::ContextScope scope;
};

TEST_F(TransmittalsOnTheDemo, ADateWithTwoNumbersGoesToTheBatchWindowAndTheWaitingBatchIsListed) {
    db::Connection& c = this->c();
    // The waiting batch holds an O'BRIEN and a PEÑA.
    const db::Recordset waiting =
        c.query("SELECT PatientName FROM Medicare.Medic_DumpTransmittal ORDER BY PatientName");
    ASSERT_EQ(waiting.recordCount(), 2);
    EXPECT_TRUE(waiting.at(0, 0).toText().startsWith("O'BRIEN"));
    EXPECT_TRUE(waiting.at(1, 0).toText().startsWith("PEÑA"));

    testing_support::ScriptedResponder responder;
    auto& w = transmittal::frmTransmittalReport::instance();
    w.Form_Load();
    w.OptCaseType[3]->click();
    testing_support::saveScreenshot(w, "frmTransmittalReport-demo");
    // Three days ago SSS in-patients got two numbers and one claim still has none.
    w.OptCaseType[2]->click();
    w.dpTransDate->setDate(QDate(2014, 3, 2));
    ASSERT_GE(w.flexMSHEntry->rowCount(), 6);
    responder.expectModal("frmTransmittalByBatch", [&](QDialog& d) {
        auto& b = static_cast<transmittal::frmTransmittalByBatch&>(d);
        EXPECT_EQ(b.grdBatch->rowCount(), 2);
        EXPECT_GE(b.grdTransmittalList2->rowCount(), 1);
        testing_support::saveScreenshot(b, "frmTransmittalByBatch-demo");
    });
    w.cmdGenerate->click();
    EXPECT_EQ(c.query("SELECT TransNum FROM Medicare.tbMedIndexNumber").at(0, 0).toText(), "9003");
}

TEST_F(TransmittalsOnTheDemo, AtZurbTheWindowOpensOnTheMedicalGroupAndTakesAMedicalClaim) {
    scope.context().settings.SiteCode = "ZURB";
    // An SSS claim of the demo, not yet sent, without an operation and with its member's number.
    const db::Recordset medical = c().query(
        "SELECT A.IDNum FROM Medicare.tbMedPatient A JOIN Medicare.tbMedClaim C ON C.IDNum = A.IDNum "
        "WHERE ifnull(A.TagTransmittal, 0) = 0 AND ifnull(A.MemberNumber, '') <> '' AND C.ActualOR = 0 "
        "AND NOT EXISTS (SELECT 1 FROM Station.tbORMasterFile O WHERE O.IdNum = A.IDNum) "
        "AND NOT EXISTS (SELECT 1 FROM Medicare.Medic_DumpTransmittal W WHERE trim(W.IdNum) = A.IDNum) "
        "AND A.IDNum GLOB '[0-9]*' AND NOT A.IDNum GLOB '*[^0-9]*' ORDER BY A.IDNum LIMIT 1");
    ASSERT_EQ(medical.recordCount(), 1);
    testing_support::ScriptedResponder responder;
    auto& w = transmittal::frmTransmittalReport::instance();
    w.Form_Load();
    EXPECT_EQ(w.cmbType->currentIndex(), 0);
    EXPECT_EQ(w.cmbType->currentText(), "Medical");
    // The demo may already hold today's transmittal of the group: the clerk then starts a new batch.
    if (w.listHasRows()) responder.expectMessage("Do you want to create another batch?", ui::Answer::Yes);
    w.txtAdmNum->setText(medical.at(0, 0).toText());
    w.cmdAdd->click();
    EXPECT_TRUE(transmittal::isWaiting(medical.at(0, 0).toText()));
    EXPECT_TRUE(responder.allAnswered());
}

TEST_F(TransmittalsOnTheDemo, TheEClaimsFileCarriesEachClaimsOwnFields) {
    // A case-rate transmittal of the demo whose claims all carry their member's number.
    const db::Recordset transmittal = c().query(
        "SELECT A.TransmittalNum FROM Medicare.tbMedPatient A JOIN Medicare.tbMedActual X ON X.IDNum = "
        "A.IDNum WHERE ifnull(A.TransmittalNum, '') <> '' GROUP BY A.TransmittalNum "
        "HAVING min(ifnull(A.MemberNumber, '') <> '') = 1 ORDER BY A.TransmittalNum LIMIT 1");
    ASSERT_EQ(transmittal.recordCount(), 1);
    QTemporaryDir program;
    const transmittal::EClaimsFile file =
        transmittal::writeEClaimsFile(program.path(), transmittal.at(0, 0).toText());
    EXPECT_EQ(QFileInfo(file.path).dir().absolutePath(), QDir(program.path()).absolutePath());
    QFile in(file.path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // Each claim's block against the claim's own record.
    QXmlStreamReader reader(&in);
    QString claim;
    int claims = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        const auto a = reader.attributes();
        if (reader.name() == QLatin1String("CLAIM")) {
            claim = a.value("pClaimNumber").toString();
            ++claims;
        } else if (reader.name() == QLatin1String("CF1")) {
            const db::Recordset m = c().query(
                "SELECT ifnull(MemberNumber, '') FROM Medicare.tbMedPatient WHERE IDNum = ?", {claim});
            EXPECT_EQ(a.value("pMemberPin").toString(), m.at(0, 0).toText()) << claim.toStdString();
        } else if (reader.name() == QLatin1String("CF2")) {
            const db::Recordset f = c().query(
                "SELECT PatientDisposition, AccomodationType FROM Medicare.tbMedConfinementInfo WHERE IDNum "
                "= ?",
                {claim});
            if (!f.isEmpty()) {
                EXPECT_EQ(a.value("pDisposition").toString(), f.at(0, 0).toText()) << claim.toStdString();
                EXPECT_EQ(a.value("pAccommodationType").toString(), f.at(0, 1).toText())
                    << claim.toStdString();
            }
        } else if (reader.name() == QLatin1String("Diagnosis")) {
            const db::Recordset d = c().query(
                "SELECT ifnull(AdmittingDiagnosis, '') FROM Medicare.tbMedPatient WHERE IDNum = ?", {claim});
            EXPECT_EQ(a.value("pAdmissionDiagnosis").toString(), d.at(0, 0).toText()) << claim.toStdString();
        }
    }
    EXPECT_FALSE(reader.hasError());
    EXPECT_GT(claims, 0);
}
