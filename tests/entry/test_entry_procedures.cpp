/*
 * Checks the database procedures that a claim's entry relies on, called by name through
 * db::Connection::call with arguments matched by position. Each test follows one pattern: it saves
 * through a procedure, then reads back through the matching one or straight from the Medicare
 * tables. That way it covers what is stored as well as what is returned. The order of steps
 * matters within a test, since later expectations count on the rows that earlier calls stored or
 * replaced.
 */
#include "EntryFixture.h"
#include "entry/common/ConfinementRecord.h"
#include "platform/db/Connection.h"

namespace {

using ProceduresTest = EntryFixture;

TEST_F(ProceduresTest, ConfinementInformationComesBackWhole) {
    db::Connection& c = db();
    // Nothing is stored for this admission yet, so the single row read further down can only come
    // from the two saves in between.
    EXPECT_TRUE(c.call("Medicare..Medic_GetConfinementInfo", {"1001"}).isEmpty());
    entry::ConfinementRecord r;
    r.IdNum = "1001";
    r.isPatientReferred = true;
    r.NameOfReferralHCI = "O'NEIL'S CLINIC";
    r.PatientDisposition = QLatin1Char('T');
    r.procedures[0] = true;
    r.procedureDates[0] = "01-05-2024, 01-08-2024";
    r.animalBite[1] = QDate(2024, 3, 4);
    r.essentialNewborn[3] = true;
    r.TBDotsPackge = "M";
    r.newbornCare = {true, false, true};
    c.call("Medicare..Medic_SaveConfinementInfo", r.toParams());
    // Only this field changes before the second save. The one row found afterwards shows that a
    // save replaces the claim's record instead of adding another.
    r.ReferralReason = "Second save replaces the first";
    c.call("Medicare..Medic_SaveConfinementInfo", r.toParams());

    // The number is padded on both sides here but was saved without spaces, so the lookup has to
    // ignore them.
    const db::Recordset rs = c.call("Medicare..Medic_GetConfinementInfo", {" 1001 "});
    ASSERT_EQ(rs.recordCount(), 1);
    ASSERT_EQ(rs.columnCount(), 44);
    EXPECT_EQ(rs.columns(), entry::confinementColumns());
    // Fields left at their defaults must be stored as values too. A null in any of the 44 columns
    // fails here, before the record is read back.
    for (int col = 0; col < rs.columnCount(); ++col)
        EXPECT_FALSE(rs.at(0, col).isNull()) << rs.columns()[col].toStdString();
    entry::ConfinementRecord back;
    ASSERT_TRUE(back.fromRecordset(rs));
    EXPECT_TRUE(back.isPatientReferred);
    EXPECT_EQ(back.NameOfReferralHCI, "O'NEIL'S CLINIC");
    EXPECT_EQ(back.ReferralReason, "Second save replaces the first");
    EXPECT_EQ(back.PatientDisposition, QLatin1Char('T'));
    EXPECT_TRUE(back.procedures[0]);
    EXPECT_EQ(back.procedureDates[0], "01-05-2024, 01-08-2024");
    EXPECT_EQ(back.animalBite[1], QDate(2024, 3, 4));
    // The unset date is stored as something other than null, as the loop above requires, yet it
    // must read back as an invalid date and not as a real day.
    EXPECT_FALSE(back.animalBite[0].isValid());
    EXPECT_TRUE(back.essentialNewborn[3]);
    EXPECT_EQ(back.TBDotsPackge, "M");
    // Each of the three flags picks one of two letters for its place. True, false, true gives E,
    // B, H, where all set would give ENH and none set ABC.
    EXPECT_EQ(rs.at(0, "NewbornCarePackge").toText(), "EBH");
    EXPECT_EQ(rs.at(0, "ENewbornCareEP").toText(), "1");
}

TEST_F(ProceduresTest, FooterRemarksQualityObjectiveAndFiledMark) {
    db::Connection& c = db();
    EXPECT_TRUE(c.call("Medicare..Medic_SearchFooterRemarks", {"1001"}).isEmpty());
    // The number with a trailing space and the plain one must reach the same row. The second save
    // then leaves one row with an empty remark, so an empty text clears the old remark and is not
    // skipped.
    c.call("Medicare..Medic_SaveFooterRemarks", {"1001 ", "PATIENT'S \"COPY\""});
    c.call("Medicare..Medic_SaveFooterRemarks", {"1001", ""});
    const db::Recordset footer = c.call("Medicare..Medic_SearchFooterRemarks", {"1001"});
    ASSERT_EQ(footer.recordCount(), 1);
    EXPECT_EQ(footer.at(0, 0).toText(), "");

    // Stage takes the third argument and UserName the second, not the clerk's code that comes
    // last.
    c.call("Medicare..sp_Medic_UpdateQualityObjective", {"1001", "JUAN DELA CRUZ", "3", "01-05", "CLERK1"});
    EXPECT_EQ(
        c.query("SELECT Stage || '/' || UserName FROM Medicare.tbMedQualityObjective").at(0, 0).toText(),
        "3/JUAN DELA CRUZ");

    // The claim's row has to be there before its filed mark can be read back; 1 sets the mark and
    // 0 takes it off again.
    c.execute("INSERT INTO Medicare.tbMedPatient (IDNum) VALUES ('1001')");
    c.call("Medicare..Medic_UpdatePatientFiledStatus", {"1001", 1});
    EXPECT_EQ(c.query("SELECT isFiled FROM Medicare.tbMedPatient").at(0, 0).toInt(), 1);
    c.call("Medicare..Medic_UpdatePatientFiledStatus", {"1001", 0});
    EXPECT_EQ(c.query("SELECT isFiled FROM Medicare.tbMedPatient").at(0, 0).toInt(), 0);
}

TEST_F(ProceduresTest, RowDoctorsAreStoredUnderTheirRowsTypeAndNeverOverwriteAnother) {
    db::Connection& c = db();
    // The claim's doctors come from the bill until the claim has its own.
    db::Recordset listed = c.call("Medicare..Medic_ListActualDoctor", {"1001"});
    ASSERT_EQ(listed.recordCount(), 2);
    EXPECT_EQ(listed.at(0, "DoctorID").toText(), "D1");
    EXPECT_EQ(listed.at(0, "DocType").toText(), "P");

    // The last argument is the doctor's grid row, and the stored type follows from it. Physicians
    // hold rows 1, 5, 9 and 13, so row 9 is the third physician, "P3".
    c.call("Medicare..Medic_SavePhysicianInfo",
           {"1001", "D3", "VISITS", "03/02/2024", 500.0, 200.0, 300.0, 9});
    c.call("Medicare..Medic_SaveCardiologistInfo", {"1001", "D4", "", "01/01/1900", 0.0, 0.0, 0.0, 7});
    listed = c.call("Medicare..Medic_ListActualDoctor", {"1001"});
    // Still two, but now they are D3 and D4. Were the bill's doctors listed along with the claim's
    // own, there would be four.
    ASSERT_EQ(listed.recordCount(), 2);
    EXPECT_EQ(c.query("SELECT DocType || ':' || substr(DatePerformed, 1, 10) FROM Medicare.tbMedDoctors "
                      "WHERE DocCode = 'D3'")
                  .at(0, 0)
                  .toText(),
              "P3:2024-03-02");
    // The date 01/01/1900 stands for no date and is stored as null.
    EXPECT_TRUE(
        c.query("SELECT DatePerformed FROM Medicare.tbMedDoctors WHERE DocCode = 'D4'").at(0, 0).isNull());

    // The same doctor in another role is refused; an emptied row takes its doctor off.
    EXPECT_THROW(c.call("Medicare..Medic_SaveCardiologistInfo", {"1001", "D3", "", "", 0.0, 0.0, 0.0, 3}),
                 db::DbError);
    // Row 9 held D3 as "P3", so saving that row with an empty doctor code must delete D3's record.
    c.call("Medicare..Medic_SavePhysicianInfo", {"1001", "", "", "", 0.0, 0.0, 0.0, 9});
    EXPECT_EQ(c.query("SELECT count(*) FROM Medicare.tbMedDoctors WHERE DocCode = 'D3'").at(0, 0).toInt(), 0);
}

TEST_F(ProceduresTest, DiagnosesSixToTwentyAndTheMedicalRecords) {
    db::Connection& c = db();
    db::Params args{"1001"};
    // After the admission number come thirty positional texts, all of which must be passed even
    // when empty. Only the two diagnoses filled in below become rows.
    for (int i = 0; i < 30; ++i) args.emplace_back(QString());
    args[1] = QString("SIXTH'S DIAGNOSIS");  // Diag6
    args[11] = QString("R50");               // ICD6
    args[21] = QString("SIXTEENTH");         // Diag16
    c.call("Medicare..Medic_SaveDiagnosis", args);
    // DiagID is cast for the ordering because, compared as text, "16" would come before "6" and
    // the row checks below would be swapped.
    const db::Recordset rs = c.query(
        "SELECT DiagID, Diagnosis, ifnull(ICDCode, '') FROM Medicare.tbMedDiagnosis ORDER BY CAST(DiagID AS "
        "INTEGER)");
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.at(0, 1).toText(), "SIXTH'S DIAGNOSIS");
    EXPECT_EQ(rs.at(0, 2).toText(), "R50");
    EXPECT_EQ(rs.at(1, 0).toText(), "16");

    EXPECT_FALSE(c.call("Medicare..Medic_GetDiagnosis", {"1001"}).isEmpty());
    EXPECT_TRUE(c.call("Medicare..Medic_GetDiagnosis", {"2001B"}).isEmpty());
    c.execute(
        "INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description) VALUES ('J18.9', 'PNEUMONIA, "
        "UNSPECIFIED')");
    // The code is stored as J18.9 and asked for in lower case, so the lookup must not depend on
    // case.
    EXPECT_EQ(c.call("Medicare..Medic_GetICDDescription", {"j18.9"}).at(0, "Description").toText(),
              "PNEUMONIA, UNSPECIFIED");
    // An unknown code gives an empty recordset and not an error, so a caller has to test for that
    // before reading row 0.
    EXPECT_TRUE(c.call("Medicare..Medic_GetICDDescription", {"X99"}).isEmpty());
}

}  // namespace
