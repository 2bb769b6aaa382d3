#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <csignal>

#include "TransmittalFixture.h"
#include "platform/db/ClaimPeople.h"
#include "shared/HospitalComponents.h"
#include "support/KillAtCommit.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/SmallDisk.h"
#include "support/TestDatabase.h"
#include "transmittal/EClaimsXml.h"
#include "transmittal/eclaims_store.h"
#include "transmittal/frmXML.h"
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// Every change of a file's access in this program goes through here: it notes the access the
// open file had just before, which shows whether a file was ever open to other accounts.
namespace {
std::vector<mode_t>& accessBeforeChange() {
    static std::vector<mode_t> modes;
    return modes;
}
}  // namespace

extern "C" __attribute__((visibility("default"))) int fchmod(int fd, mode_t mode) noexcept {
    struct stat st {};
    if (::fstat(fd, &st) == 0) accessBeforeChange().push_back(st.st_mode & 07777);
    return static_cast<int>(::syscall(SYS_fchmod, fd, mode));
}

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

// Every value an attribute of an element takes in a document, in order.
QStringList valuesOf(const QString& path, const char* element, const char* attribute) {
    QFile in(path);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader reader(&in);
    QStringList values;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String(element))
            values << reader.attributes().value(QLatin1String(attribute)).toString();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return values;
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
            UPDATE Medicare.tbMedPatient SET MemberNumber = 'M-' || IDNum;
        )");
    }
    // The XML files in the program's folder.
    QStringList files() { return QDir(program_.path()).entryList({"XML*.xml"}, QDir::Files, QDir::Name); }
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
    EXPECT_TRUE(files().isEmpty());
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

TEST_F(EClaimsFileTest, EveryAttributeComesFromItsClaimField) {
    db().executeScript(R"(
        UPDATE Medicare.tbMedPatient SET TransmittalNum = '130', AdmittingDiagnosis = 'ACUTE GASTROENTERITIS',
          MemberNumber = 'PIN-77', DcrDate = '2024-03-05 10:00:00' WHERE IDNum = '1001';
        INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, MiddleName, HospNum)
          VALUES ('PIN-77', 1, 'SANTOS', 'PEDRO', 'CRUZ', 'H77');
        INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, Sex) VALUES ('H77', 'SANTOS', 'PEDRO', 'M');
        INSERT INTO Medicare.tbMedRelationship (IDNum, MemberNumber, Relationship) VALUES ('1001', 'PIN-77', 'S');
        INSERT INTO Medicare.tbMedConfinementInfo (IDNum, isPatientReferred, ReferralReason, PatientDisposition,
          AccomodationType) VALUES ('1001', 1, 'For dialysis', 'I', 'N');
        INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode) VALUES ('1001', '0', 'ESSENTIAL HYPERTENSION', 'I10');
    )");
    const EClaimsFile file = writeEClaimsFile(program_.path(), "130");
    QFile in(file.path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QMap<QString, QString> a;
    elementsOf(in.readAll(), &a);
    const struct {
        const char* attribute;
        const char* value;
    } cases[] = {{"CF1.pMemberPin", "PIN-77"},
                 {"CF1.pMemberLastName", "SANTOS"},
                 {"CF1.pMemberSex", "M"},  // from the member's own hospital record
                 {"CF1.pPatientIs", "S"},  // the claim's relationship of patient to member
                 // The header keeps no name or stay: the patient file's name, the admission's dates.
                 {"CF1.pPatientLastName", "SANTOS"},
                 {"CF1.pPatientFirstName", "MARIA"},
                 {"CF1.pPatientMiddleName", "REYES"},
                 {"CF2.pAdmissionDate", "03-01-2024"},
                 {"CF2.pDisposition", "I"},
                 {"CF2.pAccommodationType", "N"},
                 {"CF2.pPatientReferred", "Y"},
                 {"CF2.pReferralReasons", "For dialysis"},
                 {"CF2.pDischargeDate", "03-05-2024"},
                 {"CF2.pExpiredDate", ""},
                 {"Diagnosis.pAdmissionDiagnosis", "ACUTE GASTROENTERITIS"},
                 {"DISCHARGE.pDischargeDiagnosis", ""},  // the second, always empty, comes last
                 {"eTransmittal.pTotalClaims", "1"}};
    for (const auto& c : cases) EXPECT_EQ(a.value(c.attribute), c.value) << c.attribute;

    // A patient who died is discharged expired; a member who is the patient gives the patient's sex.
    db().executeScript(R"(
        UPDATE Medicare.tbMedConfinementInfo SET PatientDisposition = 'E' WHERE IDNum = '1001';
        UPDATE Medicare.tbMedRelationship SET Relationship = '' WHERE IDNum = '1001';
        UPDATE Medicare.tbMedMember SET HospNum = NULL;
        UPDATE Medicare.tbMedPatient SET Sex = 'F' WHERE IDNum = '1001';
    )");
    QFile again(writeEClaimsFile(program_.path(), "130").path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    a.clear();
    elementsOf(again.readAll(), &a);
    EXPECT_EQ(a.value("CF2.pExpiredDate"), "03-05-2024");
    EXPECT_EQ(a.value("CF2.pExpiredTime"), "10:00");
    EXPECT_EQ(a.value("CF1.pPatientIs"), "M");
    EXPECT_EQ(a.value("CF1.pMemberSex"), "F");
}

// A doctor picked without a fee of his own, whose case-rate fee the clerk typed as the insurer's
// (actual 0, insurer 4,500, no date performed): the file sends his fee as charged at the share, no
// co-pay and no placeholder date; a fee above the share keeps its co-pay. Each doctor goes out by
// his insurer accreditation number as his claim's Form II prints it (the number the claim keeps,
// else his file's), never by the hospital's own code for him.
TEST_F(EClaimsFileTest, NoFeeGoesOutNegativeAndNoPlaceholderDate) {
    db().executeScript(R"(
        INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, DodaRuzudeNum) VALUES
          ('D1', 'CRUZ', 'ANA', '1101-7221739-6'), ('D2', 'LIM', 'BEN', '1101-0000000-1');
        INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF, DatePerformed, IdentityText1) VALUES
          ('1001', 'D1', 'P', 0, 4500, '1900-01-01 00:00:00', NULL),
          ('1003', 'D2', 'P', 5000, 4500, '2024-03-03 00:00:00', '1101-2345678-9');
    )");
    shared::connectHospitalComponents(db().connectionString());
    QStringList printed;
    for (const char* id : {"1001", "1003"}) {
        shared::ClaimRecord().Load(id);
        printed << shared::ClaimRecord().Doctors.Physicians.Item(1).IdentityText1;
    }
    EXPECT_EQ(printed, (QStringList{"1101-7221739-6", "1101-2345678-9"}));
    QFile in(writeEClaimsFile(program_.path(), "125").path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&in);
    QStringList sent;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            const auto a = reader.attributes();
            if (reader.name() == QLatin1String("PROFESSIONALS"))
                sent << QStringList{a.value("pDoctorAccreCode").toString(), a.value("pWithCoPay").toString(),
                                    a.value("pDoctorCoPay").toString(), a.value("pDoctorSignDate").toString()}
                            .join('/');
            if (reader.name() == QLatin1String("PROFFEES"))
                sent << QStringList{a.value("pTotalActualCharges").toString(),
                                    a.value("pDodaruzudeBenefit").toString(),
                                    a.value("pTotalAmount").toString()}
                            .join('/');
        }
    EXPECT_FALSE(reader.hasError());
    EXPECT_EQ(sent, (QStringList{"1101-7221739-6/N/0/", "4500/4500/0", "1101-2345678-9/Y/500/03-03-2024",
                                 "5000/4500/500"}));
}

// A doctor the file would send without an accreditation number (none on his claim nor in the
// doctors' file) is named with his claim before anything is written: no file, the counter as it
// was. A blank kept on a claim is no number: the doctors' file's stands for it. Entered in his
// file, the file goes, and sends the number Form II prints.
TEST_F(EClaimsFileTest, ADoctorWithoutAnAccreditationNumberIsNamedAndNoFileIsWritten) {
    db().executeScript(R"(
        INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, DodaRuzudeNum) VALUES
          ('D1', 'CRUZ', 'ANA', NULL), ('D2', 'LIM', 'BEN', '1101-0000000-1');
        INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF, IdentityText1) VALUES
          ('1001', 'D1', 'P', 1000, 1000, ''), ('1003', 'D2', 'S', 1000, 1000, '   ');
    )");
    try {
        writeEClaimsFile(program_.path(), "125");
        ADD_FAILURE() << "written";
    } catch (const EClaimsError& e) {
        EXPECT_TRUE(e.message().contains("CRUZ, ANA (doctor D1) of claim 1001")) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains("LIM, BEN")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("no eClaims file was written")) << e.message().toStdString();
    }
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(counter("XMLNum"), "7");

    db().execute("UPDATE Build_File.tbcoDoctor SET DodaRuzudeNum = '1101-7221739-6' WHERE DoctorID = 'D1'");
    QFile in(writeEClaimsFile(program_.path(), "125").path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&in);
    QStringList sent;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("PROFESSIONALS"))
            sent << reader.attributes().value("pDoctorAccreCode").toString();
    EXPECT_FALSE(reader.hasError());
    EXPECT_EQ(sent, (QStringList{"1101-7221739-6", "1101-0000000-1"}));
}

// A direct filer keeps no computation: it asks the hospital-claim lines its clerk typed, which
// every list and its Form II read. Typed into a transmittal, it goes out with those lines as the
// insurer's share of the hospital's charges and the rest of its charges as what is left to pay,
// beside a computed claim that sends its computation's share.
TEST_F(EClaimsFileTest, ADirectFilerSendsTheHospitalClaimLinesItAsksAsTheBenefit) {
    db().executeScript(R"(
        INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES
          ('9000007D', 'H9', '2024-03-01 08:00:00', '2024-03-04 10:00:00');
        INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, MemberType, MemberNumber,
          TransmittalNum, TagTransmittal, TransDate) VALUES
          ('9000007D', 'H9', 'REYES', 'LUIS', '', '1', 'M-9', '125', 1, '2014-03-05 10:00:00');
        INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR,
          HospitalClaimRoomBoard, HospitalClaimDrug, HospitalClaimOthers, HospitalClaimOR) VALUES
          ('9000007D', 3000, 8557.75, 3000, 0, 2000, 6000, 2500, 0),
          ('1001', 4000, 1000, 0, 0, NULL, NULL, NULL, NULL);
        UPDATE Medicare.tbMedActual SET MedRoomBoard = 1500, MedDrug = 700 WHERE IDNum = '1001';
    )");
    const qint64 asked =
        db().query(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient H WHERE H.IDNum = '9000007D'")
                       .arg(db::claimAmountCentavosSql(QStringLiteral("H"))))
            .at(0, 0)
            .toInt64();
    EXPECT_EQ(asked, 1050000);
    QFile in(writeEClaimsFile(program_.path(), "125").path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&in);
    QString claim;
    QMap<QString, QString> sent;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            const auto a = reader.attributes();
            if (reader.name() == QLatin1String("CLAIM")) claim = a.value("pClaimNumber").toString();
            if (reader.name() == QLatin1String("HCIFEES"))
                sent[claim] =
                    QStringList{a.value("pTotalActualCharges").toString(),
                                a.value("pDodaruzudeBenefit").toString(), a.value("pTotalAmount").toString()}
                        .join('/');
        }
    EXPECT_FALSE(reader.hasError());
    EXPECT_EQ(sent.value("9000007D"), "14557.75/10500/4057.75");
    EXPECT_EQ(sent.value("1001"), "5000/2200/2800");
}

TEST_F(EClaimsFileTest, AClaimWithoutItsMembersNumberIsNotSent) {
    db().execute("UPDATE Medicare.tbMedPatient SET MemberNumber = NULL WHERE IDNum = '1003'");
    try {
        writeEClaimsFile(program_.path(), "125");
        FAIL() << "sent without a member PIN";
    } catch (const EClaimsError& e) {
        EXPECT_TRUE(e.message().contains("claim 1003")) << e.message().toStdString();
    }
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(counter("XMLNum"), "7");
}

TEST_F(EClaimsFileTest, ANumberIsNeverUsedForTwoFiles) {
    // The counter cannot be advanced once the file is written: the file goes, the number stays.
    db().executeScript(
        "CREATE TRIGGER Medicare.trFailXmlNum BEFORE UPDATE OF XMLNum ON tbMedIndexNumber "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    EXPECT_THROW(writeEClaimsFile(program_.path(), "125"), db::DbError);
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(counter("XMLNum"), "7");
    db().execute("DROP TRIGGER Medicare.trFailXmlNum");

    // A file already under number 7 (the counter set back by hand): the next run leaves it as it
    // is and takes number 8.
    QFile left(program_.filePath("XML417382201403050007.xml"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("<data/>");
    left.close();
    const EClaimsFile next = writeEClaimsFile(program_.path(), "125");
    EXPECT_EQ(next.number, "417382201403050008");
    EXPECT_EQ(counter("XMLNum"), "9");
    ASSERT_TRUE(left.open(QIODevice::ReadOnly));
    EXPECT_EQ(left.readAll(), "<data/>");
    EXPECT_EQ(files(), (QStringList{"XML417382201403050007.xml", "XML417382201403050008.xml"}));
}

// The counter keeps four digits: file 9999 is followed by file 0, and a name already in use is
// passed over, also across the turn.
TEST_F(EClaimsFileTest, TheCounterGoesBackToZeroAfter9999) {
    struct Case {
        const char* counter;
        QStringList present;  // files already in the program's folder
        const char* number;   // the last four digits of the file written
        const char* after;    // the counter afterwards
    };
    const Case cases[] = {{"9998", {}, "9998", "9999"},
                          {"9999", {}, "9999", "0"},
                          {"0", {}, "0000", "1"},
                          {"9999", {"9999"}, "0000", "1"},
                          {"9998", {"9998", "9999", "0000"}, "0001", "2"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.counter);
        for (const QString& f : files()) QFile::remove(program_.filePath(f));
        for (const QString& n : k.present) {
            QFile left(program_.filePath("XML41738220140305" + n + ".xml"));
            ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        }
        db().execute("UPDATE Medicare.tbMedIndexNumber SET XMLNum = ?", {QString(k.counter)});
        EXPECT_EQ(writeEClaimsFile(program_.path(), "125").number, QString("41738220140305") + k.number);
        EXPECT_EQ(counter("XMLNum"), k.after);
    }
}

// Both files hold the insurer account's password and the members' data: under the usual umask
// they still give other accounts nothing, and a file of an older program is taken back to that.
TEST_F(EClaimsFileTest, TheXmlFilesAreTheirOwnersAlone) {
    const mode_t mask = ::umask(022);
    const auto modeOf = [](const QString& path) {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st.st_mode & 07777;
    };
    QFile older(program_.filePath("TransmitalXML.xml"));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.close();
    ASSERT_TRUE(older.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ReadGroup | QFileDevice::ReadOther));
    accessBeforeChange().clear();
    EXPECT_EQ(modeOf(writeEClaimsFile(program_.path(), "125").path), mode_t(0600));
    EXPECT_EQ(modeOf(writePatientXmlFile(program_.path(), "125")), mode_t(0600));
    ::umask(mask);
    // Not even for the moment between the file being made and its access being set: an account
    // that opened it then would keep reading the password written into it afterwards.
    ASSERT_FALSE(accessBeforeChange().empty());
    for (const mode_t m : accessBeforeChange()) EXPECT_EQ(m & 077, mode_t(0)) << std::oct << m;
}

// Two workstations, each with its own program folder, on one data folder. One is killed as its
// counter commits: whatever it left, the number it was taking is never in two files.
TEST_F(EClaimsFileTest, NoNumberIsInTwoFilesOfTwoWorkstationsThroughACrash) {
    QTemporaryDir other;
    const QString data = folder();
    const QString mine = program_.path();
    EXPECT_EXIT(
        {
            testing_support::killAtCommitOf(QDir(data).filePath("Medicare.db"));
            shared::ContextScope crashing;
            if (!testing_support::signInOver(crashing.context(), db::Connection::open(data), kEmployee,
                                             kPassword))
                std::_Exit(1);
            transmittal::registerTransmittalProcedures(shared::conn().procedures());
            reportviewer::registerProcedures(shared::conn().procedures());
            shared::conn().setClock(testing_support::fixedNow);
            writeEClaimsFile(mine, "125");
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGKILL), "");
    // Killed as the counter committed: what it left is rolled back by the next statement.
    EXPECT_EQ(counter("XMLNum"), "7");
    // Both workstations go on.
    const QString second = writeEClaimsFile(other.path(), "125").number;
    const QString third = writeEClaimsFile(mine, "125").number;
    QStringList numbers;
    for (const QString& dir : {mine, other.path()})
        for (const QString& name : QDir(dir).entryList({"XML*.xml"}, QDir::Files)) {
            QFile f(QDir(dir).filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            QMap<QString, QString> attributes;
            elementsOf(f.readAll(), &attributes);  // a file left half-written fails here
            numbers << attributes["eTransmittal.pHospitalTransmittalNo"];
            EXPECT_EQ(name, "XML" + numbers.last() + ".xml");
        }
    numbers.sort();
    EXPECT_EQ(numbers.size(), QSet<QString>(numbers.begin(), numbers.end()).size())
        << numbers.join(' ').toStdString();
    EXPECT_TRUE(numbers.contains(second) && numbers.contains(third));
    EXPECT_NE(second, third);
}

// The program's folder on a disk that fills up, the data folder elsewhere with room: Generate XML
// says why no file was written, never "Record Saved !!!", nothing lies under the file's name and
// the number it took stays unused; the Patient XML file the same, one written before staying as it
// was. Once there is room the next file takes the number after the skipped ones.
TEST_F(EClaimsFileTest, OntoAFullDiskNoFileIsWrittenAndTheClerkIsToldWhy) {
    testing_support::SmallDisk disk(256 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.reason().toStdString();
    // A claim of many diagnoses: its file is larger than what is left in the second round.
    for (int d = 2; d <= 200; ++d)
        db().execute(
            "INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode) VALUES ('1001', ?, "
            "'PNEUMONIA', ?)",
            {QString::number(d), QStringLiteral("J18.%1").arg(d)});
    const QString program = disk.filePath("program");
    ASSERT_TRUE(QDir().mkdir(program));
    context().programFolder = program;
    const QString patientXml = writePatientXmlFile(program, "125");
    const QByteArray before = testing_support::folderDigest(program);
    auto& w = frmXML::instance();
    w.setMedicType(0);
    w.setTransDate(QDate(2014, 3, 5));
    for (const qint64 left : {qint64(0), qint64(4096)}) {
        SCOPED_TRACE(left);
        disk.leave(left);
        const QString number = xmlFileNumber(QDate(2014, 3, 5), counter("XMLNum").toInt());
        testing_support::ScriptedResponder responder;
        responder.expectModal("frmXML", [&](QDialog&) { w.cmdGenerateXML->click(); });
        responder.expectMessage(QDir(program).filePath("XML" + number + ".xml") +
                                    " cannot be written: the disk is full (No space left on device); no "
                                    "eClaims file was written. Its number " +
                                    number + " is not used again",
                                ui::Answer::Ok, "Transmittal Report");
        w.Show();
        responder.expectInput("Transmittal number", QStringLiteral("125"));
        responder.expectMessage(patientXml +
                                    " cannot be written: the disk is full (No space left on device); "
                                    "no Patient XML file was written",
                                ui::Answer::Ok, "Transmittal Report");
        transmittal::InitializeXML();
        EXPECT_TRUE(responder.allAnswered());
        EXPECT_EQ(testing_support::folderDigest(program), before);
        EXPECT_TRUE(QDir(program).entryList({"XML*"}, QDir::Files | QDir::Hidden).isEmpty());
        disk.makeRoom();
    }
    EXPECT_EQ(counter("XMLNum"), "9");
    testing_support::ScriptedResponder responder;
    responder.expectModal("frmXML", [&](QDialog&) { w.cmdGenerateXML->click(); });
    responder.expectMessage("Record Saved !!!", ui::Answer::Ok, "Transmittal Report");
    w.Show();
    const QString file = QDir(program).filePath("XML417382201403050009.xml");
    EXPECT_GT(QFileInfo(file).size(), 4096);  // so a file cut at 4,096 bytes above was a real cut
    EXPECT_EQ(valuesOf(file, "CLAIM", "pClaimNumber"), (QStringList{"1001", "1003"}));
    EXPECT_EQ(QDir(program).entryList({"XML*"}, QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(file).fileName()});
}

TEST_F(EClaimsFileTest, TheWindowListsTheDatesCaseRateTransmittalsAndWritesThePickedOne) {
    context().programFolder = program_.path();
    auto& w = frmXML::instance();
    w.setMedicType(0);
    w.setTransDate(QDate(2014, 3, 5));
    testing_support::ScriptedResponder responder;
    responder.expectModal("frmXML", [&](QDialog&) {
        ASSERT_EQ(w.grdBatch->rowCount(), 1);
        EXPECT_EQ(w.TransmittalNum(), "125");
        // The transmittal is every claim that carries its number: the GSIS claim without a package
        // numbered with the SSS case rate goes with it, under its own name on the header.
        ASSERT_EQ(w.grdPatient->rowCount(), 2);
        EXPECT_EQ(w.grdPatient->item(0, 1)->text(), "SANTOS, MARIA REYES");
        EXPECT_EQ(w.grdPatient->item(1, 1)->text(), "PEÑA, JOSE");
        testing_support::saveScreenshot(w, "frmXML");
        w.cmdGenerateXML->click();
    });
    responder.expectMessage("Record Saved !!!", ui::Answer::Ok, "Transmittal Report");
    w.Show();
    EXPECT_EQ(w.XMLNum(), "417382201403050007");
    EXPECT_EQ(valuesOf(program_.filePath("XML417382201403050007.xml"), "CLAIM", "pClaimNumber"),
              (QStringList{"1001", "1003"}));
    // Under GSIS, no case-rate claim of the type: its number is not offered there.
    w.setMedicType(1);
    w.Form_Load();
    EXPECT_EQ(w.grdBatch->rowCount(), 0);
    w.setMedicType(0);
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

// A number given again on another day (the two counters of VOQT-Revised both gave it): the window,
// its patient list, the file and its count, and the Patient XML file carry the picked day's
// claims alone.
TEST_F(EClaimsFileTest, ANumberGivenOnTwoDaysSendsThePickedDaysClaimsAlone) {
    context().programFolder = program_.path();
    db().executeScript(R"(
        UPDATE Medicare.tbMedPatient SET TransmittalNum = '125', TagTransmittal = 1,
          TransDate = '2014-02-05 10:00:00' WHERE IDNum = '1002';
        INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('1002', 2);
    )");
    auto& w = frmXML::instance();
    w.setMedicType(0);
    const struct {
        QDate day;
        QStringList claims;
        const char* file;
    } days[] = {{QDate(2014, 3, 5), {"1001", "1003"}, "XML417382201403050007.xml"},
                {QDate(2014, 2, 5), {"1002"}, "XML417382201403050008.xml"}};
    for (const auto& d : days) {
        SCOPED_TRACE(d.claims.join(' ').toStdString());
        w.setTransDate(d.day);
        testing_support::ScriptedResponder responder;
        responder.expectModal("frmXML", [&](QDialog&) {
            ASSERT_EQ(w.grdBatch->rowCount(), 1);
            EXPECT_EQ(w.TransmittalNum(), "125");
            QStringList listed;
            for (int r = 0; r < w.grdPatient->rowCount(); ++r) listed << w.grdPatient->item(r, 0)->text();
            EXPECT_EQ(listed, d.claims);
            w.cmdGenerateXML->click();
        });
        responder.expectMessage("Record Saved !!!", ui::Answer::Ok, "Transmittal Report");
        w.Show();
        EXPECT_EQ(valuesOf(program_.filePath(d.file), "CLAIM", "pClaimNumber"), d.claims);
        EXPECT_EQ(valuesOf(program_.filePath(d.file), "eTransmittal", "pTotalClaims"),
                  QStringList(d.claims.size(), QString::number(d.claims.size())));
        EXPECT_TRUE(responder.allAnswered());
    }

    // The Patient XML file asks which day's transmittal is meant.
    testing_support::ScriptedResponder responder;
    responder.expectInput("Transmittal number", QStringLiteral("125"));
    responder.expectInput("was sent on 03/05/2014, 02/05/2014", QStringLiteral("02/05/2014"));
    responder.expectMessage("Record Saved !!!", ui::Answer::Ok, "Transmittal Report");
    transmittal::InitializeXML();
    EXPECT_EQ(valuesOf(program_.filePath("TransmitalXML.xml"), "CLAIM", "pClaimNumber"), QStringList{"1002"});
    // A day it was not sent on writes nothing.
    responder.expectInput("Transmittal number", QStringLiteral("125"));
    responder.expectInput("was sent on", QStringLiteral("03/04/2014"));
    responder.expectMessage("was not sent on 03/04/2014");
    transmittal::InitializeXML();
    EXPECT_EQ(valuesOf(program_.filePath("TransmitalXML.xml"), "CLAIM", "pClaimNumber"), QStringList{"1002"});
    EXPECT_TRUE(responder.allAnswered());
}

// A transmittal goes whole, whichever type position offered its number: at VOQT-Revised a
// case-rate transmittal holding a claim computed without a package (1002), drawn from the case-rate
// counter with it; at DORQA one of two member types (1003 GSIS with a case rate too), offered under
// SSS and under GSIS. The window's patient list, the file, its count and the Patient XML file carry
// both claims.
TEST_F(EClaimsFileTest, ATransmittalGoesWholeWhateverItsClaimsKindsAndMemberTypes) {
    context().programFolder = program_.path();
    db().executeScript(R"(
        UPDATE Medicare.tbMedPatient SET TransmittalNum = NULL, TagTransmittal = NULL WHERE IDNum = '1003';
        UPDATE Medicare.tbMedPatient SET TransmittalNum = '125', TagTransmittal = 1,
          TransDate = '2014-03-05 11:00:00' WHERE IDNum = '1002';
        INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('1002', 1), ('1003', 2);
    )");
    auto& w = frmXML::instance();
    w.setTransDate(QDate(2014, 3, 5));
    const struct {
        const char* site;
        const char* sql;  // which claims the number holds besides 1001
        QList<short> positions;
        QStringList claims;
    } cases[] = {
        {"VOQT-Revised", "", {0}, {"1001", "1002"}},
        {"DEMO", "", {0}, {"1001", "1002"}},
        {"DORQA",
         "UPDATE Medicare.tbMedPatient SET TransmittalNum = CASE IDNum WHEN '1002' THEN NULL ELSE '125' END, "
         "TagTransmittal = 1, TransDate = '2014-03-05 11:00:00' WHERE IDNum IN ('1002', '1003')",
         {0, 1},
         {"1001", "1003"}},
    };
    for (const auto& k : cases) {
        context().settings.SiteCode = k.site;
        if (*k.sql) db().execute(k.sql);
        for (const short position : k.positions) {
            SCOPED_TRACE(std::string(k.site) + " " + std::to_string(position));
            w.setMedicType(position);
            QString written;
            testing_support::ScriptedResponder responder;
            responder.expectModal("frmXML", [&](QDialog&) {
                ASSERT_EQ(w.grdBatch->rowCount(), 1);
                QStringList listed;
                for (int r = 0; r < w.grdPatient->rowCount(); ++r) listed << w.grdPatient->item(r, 0)->text();
                EXPECT_EQ(listed, k.claims);
                const QStringList before = files();
                w.cmdGenerateXML->click();
                for (const QString& f : files())
                    if (!before.contains(f)) written = program_.filePath(f);
            });
            responder.expectMessage("Record Saved !!!", ui::Answer::Ok, "Transmittal Report");
            w.Show();
            EXPECT_TRUE(responder.allAnswered());
            ASSERT_FALSE(written.isEmpty());
            EXPECT_EQ(valuesOf(written, "CLAIM", "pClaimNumber"), k.claims);
            // Each claim's block carries the transmittal's count.
            EXPECT_EQ(valuesOf(written, "eTransmittal", "pTotalClaims"),
                      QStringList(k.claims.size(), QString::number(k.claims.size())));
        }
        testing_support::ScriptedResponder responder;
        responder.expectInput("Transmittal number", QStringLiteral("125"));
        responder.expectMessage("Record Saved !!!", ui::Answer::Ok, "Transmittal Report");
        transmittal::InitializeXML();
        EXPECT_EQ(valuesOf(program_.filePath("TransmitalXML.xml"), "CLAIM", "pClaimNumber"), k.claims);
    }
}

// At ZURB and YEV the window lists by case type: the claims without an operation under "Medical"
// (position 0) whatever their members' types, those with one under position 1, member type 5's
// operated claims without a package under position 2.
TEST_F(EClaimsFileTest, AtTheCaseTypeSitesTheWindowListsTheCaseTypesTransmittals) {
    db().executeScript(R"(
        UPDATE Medicare.tbMedPatient SET MemberType = '4', TransmittalNum = '126' WHERE IDNum = '1003';
        UPDATE Medicare.tbMedPatient SET MemberType = '2', TransmittalNum = '127', TagTransmittal = 1,
          TransDate = '2014-03-05 11:00:00' WHERE IDNum = '1002';
        INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('1003', 2), ('1002', 2);
        INSERT INTO Medicare.tbMedClaim (IDNum, ActualOR) VALUES ('1001', 0), ('1003', 0), ('1002', 0);
        INSERT INTO Station.tbORMasterFile (IdNum, OperationDate, Operation) VALUES ('1002', '2024-03-02', '44950');
    )");
    const struct {
        const char* site;
        int position;
        QStringList numbers;
    } cases[] = {
        {"ZURB", 0, {"125", "126"}}, {"ZURB", 1, {"127"}}, {"ZURB", 2, {}},  {"YEV", 0, {"125", "126"}},
        {"YEV", 1, {"127"}},         {"", 0, {"125"}},     {"", 1, {"127"}}, {"", 3, {"126"}}};
    auto& w = frmXML::instance();
    w.setTransDate(QDate(2014, 3, 5));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.site) + " " + std::to_string(c.position));
        context().settings.SiteCode = c.site;
        w.setMedicType(static_cast<short>(c.position));
        w.Form_Load();
        QStringList listed;
        for (int r = 0; r < w.grdBatch->rowCount(); ++r) listed << w.grdBatch->item(r, 1)->text();
        EXPECT_EQ(listed, c.numbers);
        if (c.numbers.isEmpty()) continue;
        // The patients of the first: its claims of the case type.
        EXPECT_EQ(w.grdPatient->rowCount(), 1);
    }
}

// Each case rate goes out with its case-rate box's amount: the one its claim was computed with; for
// a claim computed before the amounts were kept (or a member's own claim, whose save keeps none) the
// same amount worked out again, the case rate's hospital share times its multiplier (both case rates
// here may repeat), never the whole package; a second case rate likewise. The statement prints the same amounts.
TEST_F(EClaimsFileTest, EachCaseRateGoesOutWithTheAmountItWasComputedWith) {
    db().executeScript(R"(
        UPDATE Medicare.tbMedPackage SET Amount = 15000, PF = 4500, canMultiple = 1 WHERE PackageID = 2;
        INSERT INTO Medicare.tbMedPackage (PackageID, Package, CaseType, Amount, PF, HCIPercentage,
          PFPercentage, MedRoomBoard, isACR, canMultiple)
          VALUES (3, 'HYPERTENSION', '1', 9000, 2700, 50, 50, 6300, 1, 1);
        UPDATE Medicare.tbMedIndexNumber SET XMLNum = '7';
        UPDATE Medicare.tbMedPatient SET MemberType = '1' WHERE IDNum = '1003';
        INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('1003', 2);
        UPDATE Medicare.tbMedActual SET FirstICDRVS = 'J18.9';
    )");
    const struct {
        const char* saved;  // the computation's update of both claims' amounts
        QStringList amounts;
    } cases[] = {
        {"UPDATE Medicare.tbMedActual SET FirstICDRVSAmount = 10500, SecondICDRVSAmount = 0, "
         "PackageIDSecondary = 1",
         {"10500", "10500"}},
        // Not kept: the package less its fee part, twice for a case rate taken twice.
        {"UPDATE Medicare.tbMedActual SET FirstICDRVSAmount = NULL, SecondICDRVSAmount = NULL, "
         "FirstMultiplier = CASE IDNum WHEN '1001' THEN 2 ELSE NULL END",
         {"21000", "10500"}},
        // A second case rate: its hospital percentage of its package.
        {"UPDATE Medicare.tbMedActual SET PackageIDSecondary = 3, SecondICDRVS = 'I10', SecondMultiplier = "
         "0, "
         "FirstMultiplier = 1",
         {"10500", "4500", "10500", "4500"}},
        // The second case rate repeated three times.
        {"UPDATE Medicare.tbMedActual SET SecondMultiplier = 3", {"10500", "13500", "10500", "13500"}},
        {"UPDATE Medicare.tbMedActual SET FirstICDRVSAmount = 10500, SecondICDRVSAmount = 4500",
         {"10500", "4500", "10500", "4500"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        db().execute(c.saved);
        const EClaimsFile file = writeEClaimsFile(program_.path(), "125");
        EXPECT_EQ(valuesOf(file.path, "CASERATE", "pCaseRateAmount"), c.amounts);
        // The claim's statement prints the same amounts.
        const db::Recordset statement = db().call("Medicare..MedicRep_Part34ACR", {"1001", "1", "2", "3"});
        QStringList printed;
        for (int r = 0; r < statement.recordCount(); ++r)
            if (statement.at(r, "Section").toInt() == 1)
                printed << QString::number(statement.at(r, "Benefit").toDouble());
        EXPECT_EQ(printed, c.amounts.mid(0, c.amounts.size() / 2));
    }
}

// Only a case rate of the catalogue goes out as a CASERATE line, each with the code it was found by
// in the attribute of its kind: an illness's ICD code as pICDCode, a procedure's RVS code as
// pRVSCode, first or second. A package of the generation before the case rates (retired or not)
// sends no line and no code, even one its computation kept, and its hospital benefit as its
// computation stored it; a retired case rate still goes out; a code the catalogue ties to another
// case rate goes out with neither.
TEST_F(EClaimsFileTest, OnlyACatalogueCaseRateGoesOutEachCodeInTheAttributeOfItsKind) {
    db().executeScript(R"(
        INSERT INTO Medicare.tbMedPackage (PackageID, Package, CaseType, Status, isACR, isAllowSecondCR) VALUES
          (4, 'APPENDECTOMY', '2', 1, 1, 1), (5, 'HYPERTENSION (RETIRED)', '1', 0, 1, 1),
          (104, 'PKG APPENDECTOMY', 'I', 1, 0, 0), (109, 'PKG MALARIA (WITHDRAWN)', 'O', 0, 0, 0);
        UPDATE Medicare.tbMedPackage SET Status = 1, isAllowSecondCR = 1 WHERE PackageID = 2;
        INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, CaseType, PackageID) VALUES
          ('J18.9', 'PNEUMONIA', 'PNEUMONIA', 2), ('N39.0', 'URINARY TRACT INFECTION', 'PNEUMONIA', 2),
          ('K35.8', 'ACUTE APPENDICITIS', 'APPENDECTOMY', 4), ('I10', 'HYPERTENSION', 'HYPERTENSION', 5);
        INSERT INTO Medicare.tbMed_Procedures (RVSCode, Description, PackageID) VALUES ('44970', 'APPENDECTOMY', 4);
        UPDATE Medicare.tbMedActual SET MedRoomBoard = 3000, MedDrug = 2500, MedOthers = 1000, MedOR = 2018.84,
          FirstICDRVSAmount = 10500, SecondICDRVSAmount = 4500 WHERE IDNum = '1001';
    )");
    const struct {
        const char* name;
        const char* first;  // package and code of each slot
        const char* firstCode;
        const char* second;
        const char* secondCode;
        QStringList lines;  // code|pICDCode|pRVSCode|amount of each CASERATE line
    } cases[] = {
        {"found by an illness", "2", "J18.9", "1", "", {"2|J18.9||10500"}},
        {"found by a procedure, an illness second",
         "4",
         "44970",
         "2",
         "J18.9",
         {"4||44970|10500", "2|J18.9||4500"}},
        {"a procedural second", "2", "J18.9", "4", "44970", {"2|J18.9||10500", "4||44970|4500"}},
        {"a retired case rate", "5", "I10", "1", "", {"5|I10||10500"}},
        {"an older package", "104", "N39.0", "1", "", {}},
        {"a retired older package", "109", "", "1", "", {}},
        {"no case rate", "1", "", "1", "", {}},
        {"a code of another case rate", "2", "I10", "4", "J18.9", {"2|||10500", "4|||4500"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute(
            "UPDATE Medicare.tbMedActual SET PackageID = ?, FirstICDRVS = ?, PackageIDSecondary = ?, "
            "SecondICDRVS = ? WHERE IDNum = '1001'",
            {c.first, c.firstCode, c.second, c.secondCode});
        const EClaimsFile file = writeEClaimsFile(program_.path(), "125");
        QFile in(file.path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QXmlStreamReader reader(&in);
        QString claim;
        QMap<QString, QStringList> lines;
        QMap<QString, QString> benefit;
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement) continue;
            const auto a = reader.attributes();
            if (reader.name() == QLatin1String("CLAIM")) claim = a.value("pClaimNumber").toString();
            if (reader.name() == QLatin1String("HCIFEES"))
                benefit[claim] = a.value("pDodaruzudeBenefit").toString();
            if (reader.name() == QLatin1String("CASERATE"))
                lines[claim] << QStringList{a.value("pCaseRateCode").toString(),
                                            a.value("pICDCode").toString(), a.value("pRVSCode").toString(),
                                            a.value("pCaseRateAmount").toString()}
                                    .join('|');
        }
        ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        EXPECT_EQ(lines.value("1001"), c.lines);
        // A claim without a computation sends none; every claim its hospital benefit as stored.
        EXPECT_EQ(lines.value("1003"), QStringList());
        EXPECT_EQ(benefit.value("1001"), "8518.84");
    }
}
