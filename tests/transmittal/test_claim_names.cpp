#include <QMap>

#include "TransmittalFixture.h"
#include "transmittal/transmittal_store.h"
#include <gtest/gtest.h>

namespace {

// The transmittal lists name a claim's patient and date its stay by the claim's own header, else
// its admission or visit, else the patient file; a claim nobody names says so.
class TransmittalClaimNames : public ::testing::Test, public transmittal_test::TransmittalFixture {
  protected:
    TransmittalClaimNames() {
        // 1004: a claim whose header, admission and patient file all lack the name.
        db().executeScript(R"(
            INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES
              ('1004', 'H9', '2024-03-04 08:00:00', '2024-03-07 10:00:00');
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('1004', 'H9', '1');
            INSERT INTO Medicare.tbMedActual (IDNum, PackageID) VALUES ('1002', 1), ('1004', 1);
        )");
    }

    // Patient and confinement per claim of a list.
    static QMap<QString, QPair<QString, QString>> byClaim(const db::Recordset& rs, const QString& id,
                                                          const QString& name, const QString& stay) {
        QMap<QString, QPair<QString, QString>> out;
        for (int r = 0; r < rs.recordCount(); ++r)
            out.insert(rs.at(r, id).toText().trimmed(),
                       {rs.at(r, name).toText(), stay.isEmpty() ? QString() : rs.at(r, stay).toText()});
        return out;
    }
};

TEST_F(TransmittalClaimNames, ReadyAndTransmittedListsNameThePatientAndStayByTheSharedRule) {
    const QMap<QString, QPair<QString, QString>> expected{
        {"1001", {"SANTOS, MARIA REYES", "03/01/2024 - 03/05/2024"}},  // header keeps neither
        {"1002", {"O'BRIEN, ANA", "03/02/2024 - 03/06/2024"}},         // header's name, admission's discharge
        {"1004", {"(no name on file)", "03/04/2024 - 03/07/2024"}}};

    const db::Recordset ready = db().call("Medic_GetForTransmittal", {QStringLiteral("1")});
    EXPECT_EQ(byClaim(ready, "IdNum", "PatientName", "ConfinementDate"), expected);

    db().execute(
        "UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransDate = '2014-03-05 10:00:00', "
        "TransBatch = 1, BatchType = 'O', TransmittalNum = '125' WHERE IDNum IN ('1001', '1002', '1004')");
    // The transmittal letter's rows and the day's transmitted list.
    const db::Recordset letter =
        db().call("Medic_TransmittalListByBatch",
                  {QDate(2014, 3, 5), QStringLiteral("1"), 1, QStringLiteral("O"), QStringLiteral("125"), 0});
    EXPECT_EQ(byClaim(letter, "IDNum", "PatientName", "Confinement"), expected);
    const db::Recordset transmitted =
        db().call("MedicTransmittal_List",
                  {QDate(2014, 3, 5), QStringLiteral("1"), QStringLiteral("0"), 1, QStringLiteral("O")});
    QMap<QString, QPair<QString, QString>> names;
    for (const auto& [id, row] : expected.asKeyValueRange()) names.insert(id, {row.first, QString()});
    EXPECT_EQ(byClaim(transmitted, "Adm. #", "Patient Name", {}), names);
    const db::Recordset viewed =
        db().call("Medic_GetClaimsTransmitted",
                  {QDate(2014, 3, 5), QDate(2014, 3, 5), QStringLiteral("1"), QStringLiteral("1")});
    EXPECT_EQ(byClaim(viewed, "Adm. #", "Patient Name", {}), names);
    // The batch's waiting list takes the name the same way, whatever blanks the clerk typed.
    for (const auto& [id, row] : expected.asKeyValueRange())
        EXPECT_EQ(transmittal::claimPatientName(" " + id + " "), row.first) << id.toStdString();
}

}  // namespace
