#include <QCheckBox>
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
#include <algorithm>
#include <array>
#include <cstdio>

#include "computation/CaseRateLists.h"
#include "computation/procedures.h"
#include "demo/DemoHospital.h"
#include "platform/db/ClaimDoctors.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/ProcedureRegistry.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/CaseRateAmounts.h"
#include "shared/HospitalComponents.h"
#include "shared/procedures.h"
#include "support/DemoCache.h"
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
        testing_support::buildDemoHospital(database.db(), options);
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
        // Its fee-for-service batches are listed with "Include No Case Rates".
        if (!b.chkNoCR->isChecked()) b.chkNoCR->click();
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

// The work list and the add read the waiting batch by one rule. With "Refiled" ticked, a claim
// with an eClaims tracking number (which no work list shows) and a claim already sent in a refiled
// transmittal are each refused at the add with words, before a new batch is offered: neither
// waits in the batch, and the refiled claim keeps the number its transmittal's lists, letter and
// receipts read it by.
TEST_F(TransmittalsOnTheDemo, AClaimNoListWouldShowOrSentUnderItsRefiledNumberIsRefusedAtTheAdd) {
    const auto first = [&](const char* where) {
        const db::Recordset rs = c().query(
            QStringLiteral("SELECT H.IDNum, trim(ifnull(H.RefiledNum, '')) FROM Medicare.tbMedPatient H WHERE %1 AND "
                           "NOT EXISTS (SELECT 1 FROM Medicare.Medic_DumpTransmittal W WHERE trim(W.IdNum) = H.IDNum) "
                           "AND trim(ifnull(H.MemberNumber, '')) <> '' ORDER BY H.IDNum LIMIT 1")
                .arg(QLatin1String(where)));
        return rs.isEmpty() ? std::pair<QString, QString>() : std::pair{rs.at(0, 0).toText(), rs.at(0, 1).toText()};
    };
    const auto tracked = first("trim(ifnull(H.TrackingNumber, '')) <> ''");
    const auto sent = first(
        QStringLiteral("H.TagRefiled = 1 AND trim(ifnull(H.RefiledNum, '')) <> '' AND NOT %1")
            .arg(db::claimAwaitsRefilingSql(QStringLiteral("H")))
            .toLatin1()
            .constData());
    ASSERT_FALSE(tracked.first.isEmpty());
    ASSERT_FALSE(sent.first.isEmpty());
    const struct {
        QString id;
        QString words;
    } cases[] = {
        {tracked.first, QStringLiteral("has the eClaims tracking number")},
        {sent.first, QStringLiteral("was already sent in refiled transmittal %1").arg(sent.second)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.id.toStdString());
        testing_support::ScriptedResponder responder;
        auto& w = transmittal::frmTransmittalReport::instance();
        w.Form_Load();
        if (!w.chkRefiled->isChecked()) w.chkRefiled->click();
        const int type =
            c().query("SELECT claimMemberType(MemberType) FROM Medicare.tbMedPatient WHERE IDNum = ?", {k.id})
                .at(0, 0)
                .toInt();
        w.cmbType->setCurrentIndex(type - 1);
        // Refused before a new batch is offered: the list stays as it was.
        const int rows = w.flexMSHEntry->rowCount();
        responder.expectMessage(k.words);
        w.txtAdmNum->setText(k.id);
        w.cmdAdd->click();
        EXPECT_TRUE(responder.allAnswered());
        EXPECT_EQ(w.flexMSHEntry->rowCount(), rows);
        EXPECT_FALSE(transmittal::isWaiting(k.id));
    }
    EXPECT_EQ(c().query("SELECT trim(ifnull(RefiledNum, '')) FROM Medicare.tbMedPatient WHERE IDNum = ?",
                        {sent.first})
                  .at(0, 0)
                  .toText(),
              sent.second);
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
        testing_support::buildDemoHospital(database.db(), options);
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
// lists by, read beside its letter (the batch window's list of its number, which the letter
// prints): the file carries the letter's claims, no more and no fewer, with the letter's count;
// read back with an XML parser, its CASERATE lines are the claim's case rates of the catalogue (none
// for a claim without one or under an older package), each with the code it was found by in the
// attribute of its kind (an ICD code of the illness table, an RVS code of the procedure table, one
// the catalogue ties to that case rate) and its case-rate box's amount, the one its claim was
// computed with or, where none was kept, the one the computation's own case-rate rule works out;
// the claim's statement (Parts III and IV) prints the same amounts.
TEST_P(TransmittalsOnTheSitesDemo, EveryTransmittalsFileCarriesItsLettersClaimsAndCaseRateAmounts) {
    const QString site = scope.context().settings.SiteCode;
    const bool byCaseType = transmittal::isCaseTypeSite(site);
    const int types = byCaseType ? 3 : c().query("SELECT count(*) FROM Medicare.tbmedtype").at(0, 0).toInt();
    const db::Recordset days = c().query(
        "SELECT DISTINCT date(TransDate) FROM Medicare.tbMedPatient WHERE TagTransmittal = 1 AND "
        "ifnull(TransmittalNum, '') <> '' ORDER BY 1");
    // The case-rate box's amount of a slot, as the computation window works it out when the case
    // rate is chosen.
    db::ProcedureRegistry computationProcedures;
    computation::registerProcedures(computationProcedures);
    const auto* caseRateComputation = computationProcedures.find("Medicare.Medic_CaseRateComputation");
    ASSERT_NE(caseRateComputation, nullptr);
    const auto boxAmount = [&](const QString& claim, int slot) {
        const db::Recordset x = c().query(
            QStringLiteral("SELECT FirstICDRVSAmount, SecondICDRVSAmount, ifnull(CAST(PackageID AS TEXT), '1'), "
                           "ifnull(CAST(PackageIDSecondary AS TEXT), '1'), FirstMultiplier, SecondMultiplier, %1 "
                           "FROM Medicare.tbMedActual A WHERE IDNum = ?")
                .arg(shared::claimCreditedSql(QStringLiteral("A"))),
            {claim});
        // A credited claim asks nothing of its case rates, as its Form II does.
        if (x.at(0, 6).toBool()) return 0.0;
        if (!x.at(0, slot).isNull()) return x.at(0, slot).toDouble();
        const int times = std::max(1, static_cast<int>(x.at(0, 4 + slot).toDouble()));
        const db::Params args = slot == 0 ? db::Params{x.at(0, 2), "1", QString::number(times), "1"}
                                          : db::Params{"1", x.at(0, 3), "1", QString::number(times)};
        return computation::caserates::hospitalShareOf((*caseRateComputation)(c(), args));
    };
    // The accreditation numbers of a claim's doctors as its Form II prints them.
    const auto printedAccreditations = [](const QString& id) {
        hospital::ClaimRecord& record = shared::ClaimRecord();
        QStringList numbers;
        if (!record.Load(id)) return numbers;
        for (const hospital::ClaimDoctorList* list :
             {static_cast<const hospital::ClaimDoctorList*>(&record.Doctors.Physicians),
              static_cast<const hospital::ClaimDoctorList*>(&record.Doctors.Surgeons),
              static_cast<const hospital::ClaimDoctorList*>(&record.Doctors.Anesthesiologists)})
            for (int k = 1; k <= list->Count(); ++k) numbers << list->Item(k).IdentityText1;
        return numbers;
    };
    QTemporaryDir program;
    int transmittals = 0, caseRateAmounts = 0, worked = 0, caseRateLines = 0, byIllness = 0, byProcedure = 0;
    int refused = 0, doctorLines = 0;
    std::array<int, 3> claimsBy{};  // claims sent with no, one and two CASERATE lines
    QSet<QString> sentClaims, offered;
    for (int d = 0; d < days.recordCount(); ++d) {
        const QDate day = days.at(d, 0).toDate();
        for (int type = 1; type <= types; ++type) {
            const db::Recordset numbers = transmittal::eClaimsTransmittals(day, type, site);
            for (int n = 0; n < numbers.recordCount(); ++n) {
                const transmittal::TransmittalPick pick{numbers.at(n, 1).toText(), day};
                const std::string trace = QStringLiteral("%1 %2 type %3")
                                              .arg(pick.number, day.toString(Qt::ISODate))
                                              .arg(type)
                                              .toStdString();
                SCOPED_TRACE(trace);
                ++transmittals;
                offered << pick.number;
                // The letter: the batch window's list of the number on its day.
                QSet<QString> letter;
                transmittal::BatchQuery q;
                q.site = site;
                q.date = day;
                q.typeNumber = type;
                const db::Recordset claims = transmittal::batchClaims(q, pick.number, true);
                for (int r = 0; r < claims.recordCount(); ++r) letter << claims.at(r, 1).toText();
                // Every claim the number stands on that day.
                const db::Recordset tagged = c().query(
                    "SELECT IDNum FROM Medicare.tbMedPatient WHERE TransmittalNum = ? AND TagTransmittal = 1 "
                    "AND date(TransDate) = ?",
                    {pick.number, day.toString(Qt::ISODate)});
                QSet<QString> numbered;
                for (int r = 0; r < tagged.recordCount(); ++r) numbered << tagged.at(r, 0).toText();
                EXPECT_EQ(letter, numbered);
                // The window's patient list names the same claims.
                QSet<QString> listed;
                const db::Recordset patients = transmittal::eClaimsPatients(pick);
                for (int r = 0; r < patients.recordCount(); ++r) listed << patients.at(r, 0).toText();
                EXPECT_EQ(listed, letter);
                // The file, read back.
                // A claim with a doctor without an accreditation number (by the one rule Form II
                // prints it by; a cardiologist, whom Form II does not print, is sent too) is named,
                // and no file is written.
                QStringList unaccredited;
                for (const QString& id : letter)
                    if (c().query(
                               QStringLiteral(
                                   "SELECT 1 FROM Medicare.tbMedDoctors D LEFT JOIN Build_File.tbcoDoctor "
                                   "B ON B.DoctorID = D.DocCode WHERE D.IDNum = ? AND trim(%1) = ''")
                                   .arg(db::doctorAccreditationSql(QStringLiteral("D"), QStringLiteral("B"))),
                               {id})
                            .recordCount() > 0)
                        unaccredited << id;
                transmittal::EClaimsFile file;
                try {
                    file = transmittal::writeEClaimsFile(program.path(), pick);
                    EXPECT_TRUE(unaccredited.isEmpty()) << unaccredited.join(' ').toStdString();
                } catch (const transmittal::EClaimsError& e) {
                    EXPECT_FALSE(unaccredited.isEmpty()) << e.message().toStdString();
                    for (const QString& id : unaccredited)
                        EXPECT_TRUE(e.message().contains("of claim " + id)) << e.message().toStdString();
                    ++refused;
                    continue;
                }
                QFile in(file.path);
                ASSERT_TRUE(in.open(QIODevice::ReadOnly));
                QXmlStreamReader reader(&in);
                QSet<QString> sent;
                QString claim;
                QStringList amounts;
                QList<std::array<QString, 3>> lines;  // each CASERATE line's code, pICDCode and pRVSCode
                QStringList accreditations;           // each PROFESSIONALS line's pDoctorAccreCode
                const auto checkAmounts = [&] {
                    if (claim.isEmpty() || sentClaims.contains(claim)) return;
                    sentClaims << claim;
                    // Each doctor goes out by the accreditation number his claim's Form II prints.
                    for (const QString& number : printedAccreditations(claim)) {
                        EXPECT_TRUE(accreditations.contains(number))
                            << claim.toStdString() << " " << number.toStdString();
                        accreditations.removeOne(number);
                        ++doctorLines;
                    }
                    caseRateLines += static_cast<int>(lines.size());
                    ++claimsBy[static_cast<std::size_t>(std::min<qsizetype>(lines.size(), 2))];
                    // The claim's case rates of the catalogue: its first, and its second beside it.
                    const db::Recordset x = c().query(
                        "SELECT CASE WHEN K1.isACR = 1 AND X.PackageID NOT IN (0, 1, '') THEN "
                        "CAST(X.PackageID "
                        "AS TEXT) END, CASE WHEN K2.isACR = 1 AND X.PackageIDSecondary NOT IN (0, 1, '') "
                        "THEN "
                        "CAST(X.PackageIDSecondary AS TEXT) END, X.FirstICDRVSAmount FROM "
                        "Medicare.tbMedActual X "
                        "LEFT JOIN Medicare.tbMedPackage K1 ON K1.PackageID = X.PackageID LEFT JOIN "
                        "Medicare.tbMedPackage K2 ON K2.PackageID = X.PackageIDSecondary WHERE X.IDNum = ?",
                        {claim});
                    QStringList caseRates;
                    if (!x.isEmpty() && !x.at(0, 0).isNull()) {
                        caseRates << x.at(0, 0).toText();
                        if (!x.at(0, 1).isNull()) caseRates << x.at(0, 1).toText();
                    }
                    // Every line a catalogue case rate of the claim, in its order, with the code it was
                    // found by in the attribute of its kind, one the catalogue ties to that case rate.
                    QStringList sentRates;
                    for (const auto& [code, icd, rvs] : lines) {
                        sentRates << code;
                        EXPECT_NE(icd.isEmpty(), rvs.isEmpty())
                            << claim.toStdString() << " " << code.toStdString();
                        if (!icd.isEmpty()) {
                            EXPECT_EQ(c().query("SELECT count(*) FROM Medicare.tbMed_MedicalCaseRates WHERE "
                                                "ICDCode = ? AND PackageID = ?",
                                                {icd, code})
                                          .at(0, 0)
                                          .toInt(),
                                      1)
                                << claim.toStdString() << " pICDCode " << icd.toStdString();
                        }
                        if (!rvs.isEmpty()) {
                            EXPECT_EQ(
                                c().query("SELECT count(*) FROM Medicare.tbMed_Procedures WHERE RVSCode "
                                          "= ? AND PackageID = ?",
                                          {rvs, code})
                                    .at(0, 0)
                                    .toInt(),
                                1)
                                << claim.toStdString() << " pRVSCode " << rvs.toStdString();
                        }
                        (rvs.isEmpty() ? byIllness : byProcedure) += 1;
                    }
                    EXPECT_EQ(sentRates, caseRates) << claim.toStdString();
                    // The statement's Parts III and IV print each case rate with the amount the file sends.
                    const db::Recordset statement =
                        c().call("Medicare..MedicRep_Part34ACR", {claim, "1", "2", "3"});
                    QStringList printed;
                    for (int r = 0; r < statement.recordCount(); ++r)
                        if (statement.at(r, "Section").toInt() == 1)
                            printed << QString::number(statement.at(r, "Benefit").toDouble(), 'f', 2);
                    QStringList expected;
                    // A claim without a case rate (fee for service, an older package) sends none.
                    if (!caseRates.isEmpty()) {
                        expected << QString::number(boxAmount(claim, 0), 'f', 2);
                        if (caseRates.size() > 1) expected << QString::number(boxAmount(claim, 1), 'f', 2);
                        if (x.at(0, 2).isNull()) ++worked;
                    }
                    EXPECT_EQ(amounts, expected) << claim.toStdString();
                    caseRateAmounts += static_cast<int>(amounts.size());
                    if (!expected.isEmpty()) {
                        EXPECT_EQ(printed, expected) << claim.toStdString();
                    }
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
                        lines.clear();
                        accreditations.clear();
                    } else if (reader.name() == QLatin1String("PROFESSIONALS")) {
                        accreditations << a.value("pDoctorAccreCode").toString();
                    } else if (reader.name() == QLatin1String("CASERATE")) {
                        amounts << QString::number(a.value("pCaseRateAmount").toDouble(), 'f', 2);
                        EXPECT_FALSE(a.value("pCaseRateAmount").isEmpty()) << claim.toStdString();
                        lines.append({a.value("pCaseRateCode").toString(), a.value("pICDCode").toString(),
                                      a.value("pRVSCode").toString()});
                    }
                }
                checkAmounts();
                EXPECT_FALSE(reader.hasError());
                EXPECT_EQ(sent, letter);
            }
        }
    }
    EXPECT_GT(transmittals, 0);
    EXPECT_GT(caseRateAmounts, 0);
    EXPECT_GT(doctorLines, 0);
    // Case rates found by an illness and by a procedure both went out.
    EXPECT_GT(byIllness, 0);
    EXPECT_GT(byProcedure, 0);
    std::printf(
        "[ %s ] claims read %lld (%d without a case rate, %d with one, %d with two), CASERATE lines %d (%d "
        "by "
        "an ICD code, %d by an RVS code), doctors %d, files refused for a doctor without accreditation %d\n",
        site.isEmpty() ? "DEMO" : qPrintable(site), static_cast<long long>(sentClaims.size()), claimsBy[0],
        claimsBy[1], claimsBy[2], caseRateLines, byIllness, byProcedure, doctorLines, refused);
    // Some case rates were sent without a kept amount: the member's own claims.
    EXPECT_GT(worked, 0);
    // A transmittal number stands only on a claim in that transmittal: none was kept by a claim
    // taken out.
    EXPECT_EQ(c().query("SELECT count(*) FROM Medicare.tbMedPatient WHERE ifnull(TagTransmittal, 0) <> 1 AND "
                        "TransmittalNum IS NOT NULL")
                  .at(0, 0)
                  .toInt(),
              0);
    // No transmittal the eClaims window offers is of claims without a case rate.
    const db::Recordset feeForServiceOnly = c().query(
        "SELECT TransmittalNum FROM Medicare.tbMedPatient A LEFT JOIN Medicare.tbMedActual X ON X.IDNum = "
        "A.IDNum WHERE A.TagTransmittal = 1 AND ifnull(A.TransmittalNum, '') <> '' GROUP BY TransmittalNum "
        "HAVING max(trim(CAST(ifnull(X.PackageID, 1) AS TEXT)) NOT IN ('0', '1', '')) = 0");
    for (int r = 0; r < feeForServiceOnly.recordCount(); ++r)
        EXPECT_FALSE(offered.contains(feeForServiceOnly.at(r, 0).toText()))
            << feeForServiceOnly.at(r, 0).toText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(DemoSites, TransmittalsOnTheSitesDemo,
                         ::testing::Values("", "ZURB", "YEV", "VOQT-Revised", "DORQA", "ZQ"),
                         [](const ::testing::TestParamInfo<const char*>& site) {
                             std::string name = *site.param ? site.param : "DEMO";
                             std::erase(name, '-');
                             return name;
                         });

// A claim sent in a refiled transmittal and returned again since is added for its next refiling:
// the refiling it was sent in keeps it (number, tag, date, batch, letter row) while it waits, and
// taking it off the batch again leaves that refiling as it was.
TEST_F(TransmittalsOnTheDemo, AReturnedRefilingKeepsItsNumberWhileTheClaimWaitsAndWhenItIsTakenOff) {
    const db::Recordset rs = c().query(
        "SELECT H.IDNum, trim(H.RefiledNum) FROM Medicare.tbMedPatient H WHERE H.TagRefiled = 1 AND "
        "trim(ifnull(H.RefiledNum, '')) <> '' AND trim(ifnull(H.TrackingNumber, '')) = '' AND "
        "trim(ifnull(H.MemberNumber, '')) <> '' AND NOT EXISTS (SELECT 1 FROM Medicare.Medic_DumpTransmittal W "
        "WHERE trim(W.IdNum) = H.IDNum) ORDER BY H.IDNum LIMIT 1");
    ASSERT_FALSE(rs.isEmpty());
    const QString id = rs.at(0, 0).toText(), num = rs.at(0, 1).toText();
    // The insurer returns it after that refiling, as the return window records it.
    c().execute("UPDATE Medicare.tbMedPatient SET isTagRTH = 1, RTHDate = date(RefiledDate, '+20 days') "
                "WHERE IDNum = ?",
                {id});
    const auto refiling = [&] {
        return c()
            .query("SELECT ifnull(RefiledNum, '<none>') || '|' || ifnull(TagRefiled, '') || '|' || "
                   "ifnull(RefiledDate, '') || '|' || ifnull(RefiledBatch, '') || '|' || "
                   "(SELECT count(*) FROM Medicare.tbMedTransmittalLetter L WHERE L.IDNum = H.IDNum AND "
                   "L.Refiled = 1) || '|' || (SELECT count(*) FROM Medicare.tbMedPatient R WHERE "
                   "trim(R.RefiledNum) = ?) FROM Medicare.tbMedPatient H WHERE H.IDNum = ?",
                   {num, id})
            .at(0, 0)
            .toText();
    };
    const QString sent = refiling();
    ASSERT_TRUE(sent.startsWith(num + "|1|")) << sent.toStdString();

    testing_support::ScriptedResponder responder;
    auto& w = transmittal::frmTransmittalReport::instance();
    w.Form_Load();
    if (!w.chkRefiled->isChecked()) w.chkRefiled->click();
    const int type =
        c().query("SELECT claimMemberType(MemberType) FROM Medicare.tbMedPatient WHERE IDNum = ?", {id}).at(0, 0).toInt();
    w.cmbType->setCurrentIndex(type - 1);
    if (w.listHasRows()) responder.expectMessage("Do you want to create another batch?", ui::Answer::No);
    w.txtAdmNum->setText(id);
    w.cmdAdd->click();
    ASSERT_TRUE(transmittal::isWaiting(id));
    EXPECT_EQ(refiling().toStdString(), sent.toStdString());

    // The clerk lists the waiting batch, picks the claim and deletes it.
    w.OptCaseType[3]->click();
    const int row = w.SearchFromList(id);
    ASSERT_GT(row, 0);
    w.flexMSHEntry->setCurrentCell(row - 1, 1);
    scope.context().settings.IsAllowDeleteTransmittal = true;
    responder.expectMessage("Are you sure to delete?", ui::Answer::Yes);
    w.cmdDelete_Click();
    EXPECT_TRUE(responder.allAnswered());
    EXPECT_FALSE(transmittal::isWaiting(id));
    EXPECT_EQ(refiling().toStdString(), sent.toStdString());
}
