#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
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
#include "transmittal/EClaimsXml.h"
#include "transmittal/batch_store.h"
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

// The demo made at a site, signed in as its billing clerk.
class TransmittalsOnTheSitesDemo : public ::testing::TestWithParam<const char*> {
  protected:
    TransmittalsOnTheSitesDemo() {
        demo::DemoOptions options;
        options.today = QDate(2014, 3, 5);
        options.site = QString::fromLatin1(GetParam());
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
        scope.context().settings.SiteCode =
            c().query("SELECT ClientName FROM Patient_Data.tbHospitalInfo").at(0, 0).toText();
        shared::connectHospitalComponents(c().connectionString());
    }
    db::Connection& c() { return scope.context().db(); }

    testing_support::TestDatabase database;
    shared::ContextScope scope;
};

// Every transmittal the eClaims window offers, on every day of the demo and for every type it
// lists by: the file written for it carries the claims its letter lists (the batch window's letter
// of that number, day and kind), no more and no fewer, and each case rate goes out with the amount
// its claim was computed with (the claim's statement prices a case rate saved without it).
TEST_P(TransmittalsOnTheSitesDemo, EveryTransmittalsFileCarriesItsLettersClaimsAndComputedAmounts) {
    const QString site = scope.context().settings.SiteCode;
    const bool byCaseType = transmittal::isCaseTypeSite(site);
    const int types = byCaseType ? 3 : c().query("SELECT count(*) FROM Medicare.tbmedtype").at(0, 0).toInt();
    const db::Recordset days = c().query(
        "SELECT DISTINCT date(TransDate) FROM Medicare.tbMedPatient WHERE TagTransmittal = 1 AND "
        "ifnull(TransmittalNum, '') <> '' ORDER BY 1");
    QTemporaryDir program;
    int transmittals = 0, caseRates = 0;
    for (int d = 0; d < days.recordCount(); ++d) {
        const QDate day = days.at(d, 0).toDate();
        for (int type = 1; type <= types; ++type) {
            const db::Recordset numbers = transmittal::eClaimsTransmittals(day, type, site);
            for (int n = 0; n < numbers.recordCount(); ++n) {
                const transmittal::TransmittalPick pick{numbers.at(n, 1).toText(), day, type};
                const std::string trace = QStringLiteral("%1 %2 type %3")
                                              .arg(pick.number, day.toString(Qt::ISODate))
                                              .arg(type)
                                              .toStdString();
                SCOPED_TRACE(trace);
                ++transmittals;
                // The letter: the batch window's list of the number for each kind it was sent as.
                QSet<QString> letter;
                const db::Recordset kinds = c().query(
                    "SELECT DISTINCT ifnull(TransBatch, 1), ifnull(BatchType, 'O') FROM "
                    "Medicare.tbMedPatient "
                    "WHERE TransmittalNum = ? AND TagTransmittal = 1 AND date(TransDate) = ?",
                    {pick.number, day.toString(Qt::ISODate)});
                for (int k = 0; k < kinds.recordCount(); ++k) {
                    transmittal::BatchQuery q;
                    q.site = site;
                    q.date = day;
                    q.typeNumber = type;
                    q.patientType = kinds.at(k, 0).toInt();
                    q.batchType = kinds.at(k, 1).toText();
                    const db::Recordset claims = transmittal::batchClaims(q, pick.number, false);
                    for (int r = 0; r < claims.recordCount(); ++r) letter << claims.at(r, 1).toText();
                }
                // The window's patient list names the same claims.
                QSet<QString> listed;
                const db::Recordset patients = transmittal::eClaimsPatients(pick, site);
                for (int r = 0; r < patients.recordCount(); ++r) listed << patients.at(r, 0).toText();
                EXPECT_EQ(listed, letter);
                // The file, read back.
                transmittal::EClaimsFile file;
                try {
                    file = transmittal::writeEClaimsFile(program.path(), pick);
                } catch (const transmittal::EClaimsError& e) {
                    ADD_FAILURE() << e.message().toStdString();
                    continue;
                }
                QFile in(file.path);
                ASSERT_TRUE(in.open(QIODevice::ReadOnly));
                QXmlStreamReader reader(&in);
                QSet<QString> sent;
                QString claim;
                QStringList amounts;
                const auto checkAmounts = [&] {
                    if (claim.isEmpty()) return;
                    // What the claim was computed with: the saved amounts, else the statement's.
                    const db::Recordset saved = c().query(
                        "SELECT FirstICDRVSAmount, SecondICDRVSAmount, ifnull(PackageIDSecondary, 1), "
                        "ifnull(PackageID, 1) FROM Medicare.tbMedActual WHERE IDNum = ?",
                        {claim});
                    const db::Recordset statement =
                        c().call("Medicare..MedicRep_Part34ACR", {claim, "1", "2", "3"});
                    QStringList expected;
                    // A claim without a case rate (fee for service) sends none.
                    for (int slot = 0; slot < 2 && !saved.isEmpty() && saved.at(0, 3).toText() != "1";
                         ++slot) {
                        if (slot == 1 && saved.at(0, 2).toText() == "1") break;
                        double amount = saved.at(0, slot).toDouble();
                        if (saved.at(0, slot).isNull())
                            for (int r = 0; r < statement.recordCount(); ++r)
                                if (statement.at(r, "Section").toInt() == 1 &&
                                    statement.at(r, "Line").toInt() == slot + 1)
                                    amount = statement.at(r, "Benefit").toDouble();
                        expected << QString::number(amount, 'f', 2);
                    }
                    EXPECT_EQ(amounts, expected) << claim.toStdString();
                    caseRates += static_cast<int>(amounts.size());
                };
                while (!reader.atEnd()) {
                    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
                    const auto a = reader.attributes();
                    if (reader.name() == QLatin1String("eTransmittal")) {
                        EXPECT_EQ(a.value("pTotalClaims").toInt(), letter.size());
                    } else if (reader.name() == QLatin1String("CLAIM")) {
                        checkAmounts();
                        claim = a.value("pClaimNumber").toString();
                        sent << claim;
                        amounts.clear();
                    } else if (reader.name() == QLatin1String("CASERATE")) {
                        amounts << QString::number(a.value("pCaseRateAmount").toDouble(), 'f', 2);
                        EXPECT_FALSE(a.value("pCaseRateAmount").isEmpty()) << claim.toStdString();
                    }
                }
                checkAmounts();
                EXPECT_FALSE(reader.hasError());
                EXPECT_EQ(sent, letter);
            }
        }
    }
    EXPECT_GT(transmittals, 0);
    EXPECT_GT(caseRates, 0);
}

INSTANTIATE_TEST_SUITE_P(DemoSites, TransmittalsOnTheSitesDemo,
                         ::testing::Values("", "ZURB", "YEV", "VOQT-Revised"),
                         [](const ::testing::TestParamInfo<const char*>& site) {
                             std::string name = *site.param ? site.param : "DEMO";
                             std::erase(name, '-');
                             return name;
                         });
