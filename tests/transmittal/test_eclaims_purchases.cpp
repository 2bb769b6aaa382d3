// The eClaims file says what the claim records: the employer its entry shows, and what the patient
// bought outside during the stay as Form II prints it on its row e.
#include <QFile>
#include <QMap>
#include <QXmlStreamReader>

#include "TransmittalFixture.h"
#include "platform/hospital/ClaimRecord.h"
#include "shared/HospitalComponents.h"
#include "transmittal/eclaims_store.h"
#include <gtest/gtest.h>

namespace {

// Builds on patients 1001 to 1003, which the base fixture must already hold: the constructor only
// updates them and inserts no patient. The rows it adds are set so that each claim has a different
// mix of employer and outside purchases.
class EClaimsPurchases : public ::testing::Test, public transmittal_test::TransmittalFixture {
  protected:
    EClaimsPurchases() {
        // Member numbers are made from IDNum ('M-' || '1001'), so they must match the members
        // inserted below. The ampersand, the doubled quote and the Ñ are values that must survive
        // SQL and XML. The patient's employer is set apart from the member's on purpose: 1002 has
        // none while its member has E-2, and 1003 has E-2 while its member has none.
        db().executeScript(R"(
            UPDATE Medicare.tbMedPatient SET TransmittalNum = '140', TagTransmittal = 1,
              TransDate = '2014-03-05 10:00:00', MemberNumber = 'M-' || IDNum WHERE IDNum IN ('1001', '1002', '1003');
            UPDATE Medicare.tbMedIndexNumber SET XMLNum = '7';
            INSERT INTO Medicare.tbMedHospital (HospitalCode) VALUES ('H-01');
            INSERT INTO Medicare.tbMedEmployer (EmployerNum, EmployerName) VALUES ('E-1', 'ACME & SONS'), ('E-2', 'OTHER CORP');
            INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, EmployerNum) VALUES
              ('M-1001', 1, 'SANTOS', 'PEDRO', 'E-1'), ('M-1002', 1, 'O''BRIEN', 'ANA', 'E-2'),
              ('M-1003', 2, 'PEÑA', 'JOSE', NULL);
            -- 1001 names its member's employer, 1003 another its member no longer has; 1002 none.
            UPDATE Medicare.tbMedPatient SET EmployerNum = 'E-1' WHERE IDNum = '1001';
            UPDATE Medicare.tbMedPatient SET EmployerNum = 'E-2' WHERE IDNum = '1003';
            -- Bought outside: 1001 916.95 (kept a hair under, as a double keeps it), 1002 nothing
            -- (0.00), 1003 keeps no charges row.
            INSERT INTO Medicare.tbMedClaim (IDNum, ActualOutside) VALUES ('1001', 916.9499999), ('1002', 0);
        )");
    }

    // Each claim's sent attributes, by claim number and "ELEMENT.pAttribute", read back by a real
    // XML parser.
    QMap<QString, QMap<QString, QString>> sent() {
        // Runs the real writer for transmittal 140, the number the constructor gave the three
        // claims, into the fixture's temporary folder.
        const transmittal::EClaimsFile file = transmittal::writeEClaimsFile(program_.path(), "140");
        QFile in(file.path);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QXmlStreamReader reader(&in);
        QMap<QString, QMap<QString, QString>> out;
        QString claim;
        // Malformed XML also makes atEnd() true, so the loop stops there and the hasError() check
        // after it reports the failure.
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement) continue;
            const QString element = reader.name().toString();
            // The number stays current until the next CLAIM starts, so the elements nested in a
            // claim are filed under it without tracking depth.
            if (element == QLatin1String("CLAIM"))
                claim = reader.attributes().value("pClaimNumber").toString();
            if (claim.isEmpty()) continue;  // the file's and the transmittal's own elements
            // The key has no position in it, so an element repeated inside one claim overwrites
            // the attributes it gave before.
            for (const QXmlStreamAttribute& a : reader.attributes())
                out[claim][element + '.' + a.name().toString()] = a.value().toString();
            // An attribute sent is there even when empty.
            if (element == QLatin1String("PURCHASES") || element == QLatin1String("CF1"))
                for (const char* name : {"pDMSTotalAmount", "pEmployerName"})
                    if (reader.attributes().hasAttribute(QLatin1String(name)))
                        out[claim][element + QStringLiteral(".present.") + name] = QStringLiteral("1");
        }
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        return out;
    }
    // QTemporaryDir deletes its folder when the fixture is destroyed, so the path in the returned
    // file is good only during the test.
    QTemporaryDir program_;
};

TEST_F(EClaimsPurchases, PurchasesGoOutAsTheClaimRecordsThemAndTheEmployerAsTheEntryShowsIt) {
    const QMap<QString, QMap<QString, QString>> file = sent();
    // Looking up a claim that is missing from the map gives an empty map, and the checks for ""
    // would then pass for nothing; the count is asserted first.
    ASSERT_EQ(file.size(), 3) << file.keys().join(',').toStdString();
    const struct {
        const char* claim;
        const char* bought;  // pDrugsMedicinesSupplies
        const char* amount;  // pDMSTotalAmount
    } cases[] = {{"1001", "Y", "916.95"}, {"1002", "N", ""}, {"1003", "N", ""}};
    for (const auto& c : cases) {
        const QMap<QString, QString>& a = file.value(QLatin1String(c.claim));
        // 916.9499999 must go out rounded to two places as 916.95. A stored 0 and no charges row
        // at all must both come out as N with an empty amount.
        EXPECT_EQ(a.value("PURCHASES.pDrugsMedicinesSupplies"), c.bought) << c.claim;
        EXPECT_EQ(a.value("PURCHASES.pDMSTotalAmount"), c.amount) << c.claim;
        // The comparison above can't tell an empty amount from one left out, so the marker set in
        // sent() proves the attribute was written.
        EXPECT_EQ(a.value("PURCHASES.present.pDMSTotalAmount"), "1") << c.claim;
        // The claim keeps no split: the examinations bought go out inside the drugs' amount.
        EXPECT_EQ(a.value("PURCHASES.pExaminations"), "N") << c.claim;
        EXPECT_EQ(a.value("PURCHASES.pExamTotalAmount"), "") << c.claim;
    }
    // The employer each claim's entry shows, whatever its member's is now.
    hospital::ClaimRecord& record = shared::ClaimRecord();
    // The claim record is one shared object, so a connection it already has is kept.
    if (!record.isConnected()) record.Connect(db().connectionString());
    const std::pair<const char*, const char*> employers[] = {
        {"1001", "ACME & SONS"}, {"1002", ""}, {"1003", "OTHER CORP"}};
    for (const auto& [claim, employer] : employers) {
        // Asserted, because the member fields read next mean nothing for this claim if the load
        // failed.
        ASSERT_TRUE(record.Load(QLatin1String(claim))) << claim;
        EXPECT_EQ(record.Member.Employer.EmployerName, QLatin1String(employer)) << claim;
        // The reader turns the escaped ampersand back, so the text is compared as stored. 1002
        // must be empty although its member row names E-2, and 1003 must show OTHER CORP although
        // its member row names none.
        EXPECT_EQ(file.value(QLatin1String(claim)).value("CF1.pEmployerName"), QLatin1String(employer))
            << claim;
        EXPECT_EQ(file.value(QLatin1String(claim)).value("CF1.present.pEmployerName"), "1") << claim;
    }
}

}  // namespace
