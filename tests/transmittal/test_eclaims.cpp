#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "TransmittalFixture.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "transmittal/EClaimsXml.h"
#include "transmittal/eclaims_store.h"
#include "transmittal/frmXML.h"
#include <gtest/gtest.h>

using namespace transmittal;

TEST(EClaimsRules, NumberSuffixesConsumptionCaseRatesAndTotals) {
    EXPECT_EQ(xmlFileNumber(QDate(2014, 3, 5), 7), "417382201403050007");
    EXPECT_EQ(xmlFileNumber(QDate(2014, 3, 5), 7).size(), 18);
    EXPECT_EQ(xmlPersonSuffix("JUAN JR", "CRUZ"), "JR");
    EXPECT_EQ(xmlPersonSuffix("JUAN", "CRUZ III"), "III");
    EXPECT_EQ(xmlPersonSuffix("JUAN jr", "CRUZ"), "");
    EXPECT_EQ(xmlPersonSuffix("ANA SRIVAS", "CRUZ"), "SR");  // found inside the name, as the insurer expects
    const db::Value null;
    const db::Value abc(QStringLiteral("ABC"));
    EXPECT_FALSE(enoughBenefits(abc, abc));
    EXPECT_FALSE(enoughBenefits(abc, null));
    EXPECT_FALSE(enoughBenefits(null, null));
    EXPECT_TRUE(enoughBenefits(null, db::Value(QStringLiteral("Y"))));
    EXPECT_TRUE(enoughBenefits(db::Value(QStringLiteral("abc")), abc));
    EXPECT_FALSE(hasSecondCaseRate(db::Value(QStringLiteral("1"))));
    EXPECT_FALSE(hasSecondCaseRate(null));
    EXPECT_TRUE(hasSecondCaseRate(db::Value(QStringLiteral(""))));
    EXPECT_EQ(xmlTotalAmount(db::Value(1000.0), db::Value(100.0), db::Value(500.0)), "400");
    EXPECT_EQ(xmlTotalAmount(db::Value(QStringLiteral("100.10")), db::Value(0.0), db::Value(87.6)), "12.5");
    EXPECT_EQ(xmlTotalAmount(db::Value(0.3), db::Value(0.1), db::Value(0.2)), "0");
    EXPECT_EQ(xmlTotalAmount(db::Value(1000.0), null, db::Value(500.0)), "");
}

namespace {

// A claim row with the given columns; every other column of the document reads empty.
db::Recordset claimRows(const QList<QPair<QString, db::Value>>& values, int rows = 1) {
    QStringList columns;
    std::vector<db::Value> row;
    for (const auto& [name, value] : values) {
        columns << name;
        row.push_back(value);
    }
    db::Recordset rs;
    rs.setColumns(columns);
    for (int r = 0; r < rows; ++r) rs.addRow(row);
    return rs;
}

QStringList elementsOf(const QByteArray& document, QMap<QString, QString>* attributes = nullptr) {
    QXmlStreamReader reader(document);
    QStringList names;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            names << reader.name().toString();
            if (attributes)
                for (const auto& a : reader.attributes())
                    attributes->insert(reader.name().toString() + "." + a.name().toString(),
                                       a.value().toString());
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return names;
}

}  // namespace

TEST(EClaimsDocument, ElementsComeInTheInsurersOrderAndAwkwardTextRoundTrips) {
    const db::Recordset claims = claimRows({{"PxID", QStringLiteral("1001")},
                                            {"ClaimNumber", QStringLiteral("1001")},
                                            {"MemberLastName", QStringLiteral("PEÑA & SONS <\"O'BRIEN\">")},
                                            {"MemberFirstName", QStringLiteral("JOSE JR")},
                                            {"PatientFirstName", QStringLiteral("ANA")},
                                            {"EnoughBenefitsHCI", QStringLiteral("ABC")},
                                            {"HCITotalActualCharges", 1000.0},
                                            {"HCIDiscount", 100.0},
                                            {"HCIDodaruzudeBenefit", 500.0},
                                            {"CataractPreAuth", QStringLiteral(" ")}});
    const auto subList = [](const QString&, int code) {
        if (code == 1) return claimRows({{"ICDCode", QStringLiteral("J18.9")}}, 2);
        if (code == 4)
            return claimRows(
                {{"ACRCaseRateCode1", QStringLiteral("2")}, {"ACRCaseRateCode2", QStringLiteral("")}});
        return db::Recordset();
    };
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeEClaimsDocument(buffer, "417382201403050007", claims, subList);
    QMap<QString, QString> attributes;
    const QStringList elements = elementsOf(buffer.data(), &attributes);
    EXPECT_EQ(elements, (QStringList{"data",      "eClaims",     "eTransmittal", "CLAIM",    "CF1",
                                     "CF2",       "Diagnosis",   "DISCHARGE",    "ICDCODE",  "ICDCODE",
                                     "DISCHARGE", "SPECIAL",     "CONSUMPTION",  "HCIFEES",  "PROFFEES",
                                     "PURCHASES", "ALLCASERATE", "CASERATE",     "CASERATE", "CATARACT",
                                     "CF3",       "PARTICULARS", "DOCUMENTS",    "DOCUMENT"}));
    EXPECT_EQ(attributes["CF1.pMemberLastName"], "PEÑA & SONS <\"O'BRIEN\">");
    EXPECT_EQ(attributes["CF1.pMemberFirstName"], "JOSE JR");
    EXPECT_EQ(attributes["CF1.pMemberSuffix"], "JR");
    EXPECT_EQ(attributes["CF2.pExpiredDate"], "");  // a Null column is still sent, empty
    EXPECT_TRUE(attributes.contains("CF2.pExpiredDate"));
    EXPECT_EQ(attributes["eTransmittal.pHospitalTransmittalNo"], "417382201403050007");
    EXPECT_EQ(attributes["CONSUMPTION.pEnoughBenefits"], "N");
    EXPECT_EQ(attributes["HCIFEES.pTotalAmount"], "400");
    EXPECT_EQ(attributes["CASERATE.pCaseRateCode"], "");  // the second line
    EXPECT_EQ(attributes["CATARACT.pCataractPreAuth"], " ");
    EXPECT_TRUE(buffer.data().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(buffer.data().contains("PEÑA"));  // UTF-8, not a code page

    // A character XML cannot carry names the claim and the attribute.
    const db::Recordset bad = claimRows({{"PxID", QStringLiteral("1002")},
                                         {"ClaimNumber", QStringLiteral("1002")},
                                         {"PatientLastName", QStringLiteral("LIM\x01")}});
    QBuffer other;
    other.open(QIODevice::WriteOnly);
    try {
        writeEClaimsDocument(other, "1", bad, subList);
        FAIL() << "a control character was written";
    } catch (const EClaimsError& e) {
        EXPECT_TRUE(e.message().contains("Claim 1002")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("pPatientLastName"));
    }
}

class EClaimsFileTest : public ::testing::Test, public transmittal_test::TransmittalFixture {
  protected:
    EClaimsFileTest() {
        db().executeScript(R"(
            UPDATE Medicare.tbMedPatient SET TransmittalNum = '125', TagTransmittal = 1,
              TransDate = '2014-03-05 10:00:00' WHERE IDNum IN ('1001', '1003');
            UPDATE Medicare.tbMedIndexNumber SET XMLNum = '7';
            INSERT INTO Medicare.tbMedHospital (HospitalCode, eClaimsUserName, eClaimsPassword, HospitalEmail)
              VALUES ('H-01', 'hospital', 's3cret&<', 'billing@hospital.example');
            INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode) VALUES ('1001', '1', 'PNEUMONIA', 'J18.9');
        )");
    }
    QTemporaryDir program_;
};

TEST_F(EClaimsFileTest, TheFileIsWrittenWholeAndTheCounterAdvancesWithIt) {
    const EClaimsFile first = writeEClaimsFile(program_.path(), "125");
    EXPECT_EQ(first.number, "417382201403050007");
    EXPECT_EQ(QFileInfo(first.path).fileName(), "XML417382201403050007.xml");
    EXPECT_EQ(counter("XMLNum"), "8");
    QFile file(first.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QMap<QString, QString> attributes;
    const QStringList elements = elementsOf(file.readAll(), &attributes);
    EXPECT_EQ(elements.count("CLAIM"), 2);
    EXPECT_EQ(attributes["eClaims.pUserPassword"], "s3cret&<");
    EXPECT_EQ(attributes["eTransmittal.pTotalClaims"], "2");
    EXPECT_EQ(attributes["ICDCODE.pICDCode"], "J18.9");
    // A second file the same day gets the next number: nothing is overwritten.
    EXPECT_EQ(writeEClaimsFile(program_.path(), "125").number, "417382201403050008");
    EXPECT_TRUE(QFile::exists(first.path));
}

TEST_F(EClaimsFileTest, RefusalsWriteNoFileAndLeaveTheCounter) {
    const auto refused = [&](const QString& transmittal, const char* part) {
        try {
            writeEClaimsFile(program_.path(), transmittal);
            ADD_FAILURE() << "written: " << part;
        } catch (const EClaimsError& e) {
            EXPECT_TRUE(e.message().contains(part)) << e.message().toStdString();
        }
    };
    refused("999", "has no claims");
    db().execute("UPDATE Medicare.tbMedIndexNumber SET XMLNum = '10000'");
    refused("125", "tbMedIndexNumber.XMLNum");
    db().execute("UPDATE Medicare.tbMedIndexNumber SET XMLNum = NULL");
    refused("125", "tbMedIndexNumber.XMLNum");
    db().execute("UPDATE Medicare.tbMedIndexNumber SET XMLNum = '7'");
    db().execute("UPDATE Medicare.tbMedPatient SET LastName = 'PE' || char(1) WHERE IDNum = '1003'");
    refused("125", "Claim 1003");
    EXPECT_EQ(counter("XMLNum"), "7");
    EXPECT_TRUE(QDir(program_.filePath("XML")).entryList(QDir::Files).isEmpty());
    // A folder that cannot be written is named.
    QFile blocker(program_.filePath("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    db().execute("UPDATE Medicare.tbMedPatient SET LastName = 'PEÑA' WHERE IDNum = '1003'");
    try {
        writeEClaimsFile(program_.filePath("blocked"), "125");
        ADD_FAILURE() << "written into a file";
    } catch (const EClaimsError& e) {
        EXPECT_TRUE(e.message().contains("blocked")) << e.message().toStdString();
    }
    EXPECT_EQ(counter("XMLNum"), "7");
}

TEST_F(EClaimsFileTest, TheWindowListsTheDatesCaseRateTransmittalsAndWritesThePickedOne) {
    context().programFolder = program_.path();
    auto& w = frmXML::instance();
    w.setMedicType(0);
    w.setTransDate(QDate(2014, 3, 5));
    testing_support::ScriptedResponder responder;
    responder.expectModal("frmXML", [&](QDialog&) {
        ASSERT_EQ(w.grdBatch->rowCount(), 1);  // 1003 is GSIS and has no package
        EXPECT_EQ(w.TransmittalNum(), "125");
        ASSERT_EQ(w.grdPatient->rowCount(), 2);
        EXPECT_EQ(w.grdPatient->item(0, 1)->text(), "SANTOS, MARIA R");
        testing_support::saveScreenshot(w, "frmXML");
        w.cmdGenerateXML->click();
    });
    responder.expectMessage("Record Saved !!!", ui::Answer::Ok, "Transmittal Report");
    w.Show();
    EXPECT_EQ(w.XMLNum(), "417382201403050007");
    // Another date has no transmittal: nothing to write.
    w.setTransDate(QDate(2014, 3, 4));
    w.Form_Load();
    EXPECT_FALSE(w.cmdGenerateXML->isEnabled());
}

TEST_F(EClaimsFileTest, ThePatientXmlFileHoldsTheAskedTransmittalsClaimsWhole) {
    context().programFolder = program_.path();
    testing_support::ScriptedResponder responder;
    responder.expectInput("Transmittal number", QStringLiteral("125"));
    responder.expectMessage("Record Saved !!!", ui::Answer::Ok, "Transmittal Report");
    transmittal::InitializeXML();
    QFile file(program_.filePath("TransmitalXML.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QMap<QString, QString> attributes;
    const QStringList elements = elementsOf(file.readAll(), &attributes);
    EXPECT_EQ(elements.count("eClaims"), 2);
    EXPECT_EQ(attributes["eTransmittal.pHospitalTransmittalNo"], "125");
    EXPECT_EQ(attributes["PHEX.SkinExtremities"], "");
    EXPECT_TRUE(attributes.contains("ZBENEFIT.pZBenefitCode"));
    // Every claim block carries the whole second half, in the insurer's order; a case rate gives
    // two CASERATE lines.
    const int zBenefit = elements.indexOf("ZBENEFIT");
    EXPECT_EQ(elements.mid(elements.indexOf("ALLCASERATE"), 16),
              (QStringList{"ALLCASERATE", "CASERATE", "CASERATE", "ZBENEFIT", "CF3", "CF3_OLD", "PHEX",
                           "MATERNITY", "PRENATAL", "CLINICALHIST", "OBSTETRIC", "MEDISURG", "PARTICULARS",
                           "RECEIPTS", "RECEIPT", "ITEM"}));
    EXPECT_GT(zBenefit, elements.indexOf("CONSUMPTION"));
    EXPECT_EQ(elements.mid(elements.indexOf("PROCEDURES"), 3),
              (QStringList{"PROCEDURES", "HEMODIALYSIS", "SESSIONS"}));
    // A transmittal without claims writes no file over the last one.
    responder.expectInput("Transmittal number", QStringLiteral("999"));
    responder.expectMessage("has no claims");
    transmittal::InitializeXML();
    EXPECT_TRUE(QFile::exists(program_.filePath("TransmitalXML.xml")));
}
