#include <functional>

#include "platform/hospital/ClaimRecordComputedInputs.h"
#include "shared/HospitalComponents.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using testing_support::SignedIn;

namespace {

QDateTime at(int y, int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

struct ClaimRecordTest : ::testing::Test {
    SignedIn s;
    hospital::ClaimRecord& claim = shared::ClaimRecord();

    void SetUp() override {
        ASSERT_TRUE(claim.Connect(s.db().connectionString()));
        s.db().executeScript(QStringLiteral(
            "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, HouseStreet, "
            "Barangay, ZipCode, Province, BirthDate) VALUES ('H1', 'SANTOS', 'MARIA', 'LIM', 'F', '12 RIZAL "
            "ST', "
            "'SAN ROQUE', '4000', 'LAGUNA', '1980-06-15 00:00:00');"
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, Condition) VALUES "
            "('1001', 'H1', '2024-03-01 08:30:00', '2024-03-05 14:00:00', '1');"
            "INSERT INTO Medicare.tbMedZipCode (ZipCode, Town, Province) VALUES ('4000', 'CALAMBA', "
            "'LAGUNA');"
            "INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, DodaRuzudeNum, TinNumber) "
            "VALUES "
            "('D1', 'REYES', 'JOSE', '1100-0001', '111-222'), ('D2', 'CRUZ', 'ANA', '1100-0002', "
            "'333-444');"));
    }

    // A claim as the entry window hands it over, with texts that need binding.
    void fillClaim() {
        claim.ClearClaim();
        claim.IdNum = "1001";
        claim.HospNum = "H1";
        claim.LastName = "O'BRIEN";
        claim.FirstName = "MARIA";
        claim.MiddleName = "LIM";
        claim.Street = "12 \"RIZAL\" ST";
        claim.Barangay = "SAN ROQUE";
        claim.ZipCode = "4000";
        claim.Relationship = "S";
        claim.Condition = "D";
        claim.CaseType = "I";
        claim.Sex = "F";
        claim.Age = "43";
        claim.AdmissionDate = at(2024, 3, 1, 8, 30);
        claim.DischargeDate = "3/5/2024 2:00:00 PM";
        claim.IsPTB = true;
        claim.Member.MemberNumber = "MN-01";
        claim.Member.MemberType = "2";
        claim.Member.LastName = "O'BRIEN";
        claim.Member.FirstName = "PEDRO";
        claim.Member.ZipCode = "4000";
        claim.Member.BirthDate = at(1978, 1, 2);
        claim.Member.Employer.EmployerNumber = "E-9";
        claim.Member.Employer.EmployerName = "DOCTOR'S SUPPLY";
        claim.Member.Employer.EmployerAddress = "CALAMBA";
        claim.User.EmployeeCode = "CLERK1";
        claim.Diagnoses.AdmittingDiagnosis = "FEVER";
        claim.Diagnoses.Items.Add(1, "PNEUMONIA", "J18.9");
        claim.Diagnoses.Items.Add(2, "", "");
        claim.Diagnoses.Items.Add(3, "PATIENT'S ASTHMA", "J45");
        auto& a = claim.Charges.ClaimAmounts;
        a.ActualRoomAndBoard = 1000;
        a.HospitalClaimRoomAndBoard = 400;
        a.PatientClaimRoomAndBoard = 600;
        a.ActualOutside = 1250.5;
        a.PatientClaimOutside = 1250.5;
        claim.Doctors.Physicians.Add(1, "REYES, JOSE", "D1", "DAILY VISIT", at(1900, 1, 1), 5000, 1200.12345,
                                     3799.88, "1100-0001", "111-222");
        claim.Doctors.Surgeons.Add(1, "D2", "CRUZ, ANA", "APPENDECTOMY", at(2024, 3, 2), 20000, 8000, 12000,
                                   "1100-0002", "333-444");
    }
};

TEST_F(ClaimRecordTest, LoadReturnsWhatSaveStored) {
    fillClaim();
    claim.Save();
    claim.ClearClaim();
    ASSERT_TRUE(claim.Load("1001"));
    EXPECT_EQ(claim.LastName, "O'BRIEN");
    EXPECT_EQ(claim.Street, "12 \"RIZAL\" ST");
    EXPECT_EQ(claim.Relationship, "S");
    EXPECT_EQ(claim.Condition, "D");
    EXPECT_EQ(claim.CaseType, "I");
    EXPECT_EQ(claim.Sex, "F");
    EXPECT_EQ(claim.Age, "43");
    EXPECT_TRUE(claim.IsPTB);
    EXPECT_EQ(claim.AdmissionDate, at(2024, 3, 1, 8, 30));
    EXPECT_EQ(claim.DischargeDate, "03/05/2024 14:00:00");
    EXPECT_EQ(claim.DischargeTime, "14:00:00");
    EXPECT_EQ(claim.Province, "LAGUNA");
    EXPECT_EQ(claim.Member.MemberNumber, "MN-01");
    EXPECT_EQ(claim.Member.MemberType, "2");
    EXPECT_EQ(claim.Member.LastName, "O'BRIEN");
    EXPECT_EQ(claim.Member.Town, "CALAMBA");
    EXPECT_EQ(claim.Member.BirthDate.date(), QDate(1978, 1, 2));
    EXPECT_EQ(claim.Member.Employer.EmployerName, "DOCTOR'S SUPPLY");
    EXPECT_EQ(claim.User.EmployeeCode, "CLERK1");
    EXPECT_EQ(claim.Diagnoses.AdmittingDiagnosis, "FEVER");
    ASSERT_EQ(claim.Diagnoses.Items.Count(), 3);  // the emptied second keeps its place
    EXPECT_EQ(claim.Diagnoses.Items.Item(2).DiagnosisText, "");
    EXPECT_EQ(claim.Diagnoses.Items.Item(3).DiagnosisText, "PATIENT'S ASTHMA");
    EXPECT_EQ(claim.Diagnoses.Items.Item(3).DiagId, 3);
    EXPECT_DOUBLE_EQ(claim.Charges.ClaimAmounts.PatientClaimRoomAndBoard, 600);
    EXPECT_DOUBLE_EQ(claim.Charges.ClaimAmounts.ActualOutside, 1250.5);
    ASSERT_EQ(claim.Doctors.Physicians.Count(), 1);
    EXPECT_EQ(claim.Doctors.Physicians.Item(1).DoctorName, "REYES, JOSE");
    EXPECT_DOUBLE_EQ(claim.Doctors.Physicians.Item(1).InsurerPF, 1200.1235);  // currency: four decimals
    EXPECT_EQ(claim.Doctors.Physicians.Item(1).DatePerformed.date(), QDate(1900, 1, 1));
    ASSERT_EQ(claim.Doctors.Surgeons.Count(), 1);
    EXPECT_EQ(claim.Doctors.Surgeons.Item(1).SurgeonDate.date(), QDate(2024, 3, 2));
    EXPECT_EQ(claim.Doctors.Surgeons.Item(1).AssignedDatePerformed.date(), QDate(2024, 3, 2));
    EXPECT_EQ(claim.Doctors.Surgeons.Item(1).IdentityText2, "333-444");
    EXPECT_EQ(claim.Doctors.Anesthesiologists.Count(), 0);
    EXPECT_FALSE(claim.Charges.SavedComputation.Load("1001"));  // saving the entry computes nothing
}

TEST_F(ClaimRecordTest, AFailedSaveStoresNothing) {
    fillClaim();
    claim.Doctors.Anesthesiologists.Add(1, "D1", "REYES, JOSE", "", {}, 0, 0, 0, "", "");
    EXPECT_THROW(claim.Save(), db::DbError);  // the same doctor twice
    EXPECT_TRUE(s.db().query("SELECT 1 FROM Medicare.tbMedPatient WHERE IDNum = '1001'").isEmpty());
    EXPECT_TRUE(s.db().query("SELECT 1 FROM Medicare.tbMedDiagnosis").isEmpty());

    fillClaim();
    claim.IdNum = "  ";
    EXPECT_THROW(claim.Save(), db::DbError);
    fillClaim();
    claim.DischargeDate = "not a date";
    EXPECT_THROW(claim.Save(), db::DbError);
    EXPECT_TRUE(s.db().query("SELECT 1 FROM Medicare.tbMedPatient").isEmpty());
}

TEST_F(ClaimRecordTest, ResavingDropsEmptiedAndSurplusRowsAndKeepsDoctorPayments) {
    fillClaim();
    claim.Diagnoses.Items.Add(4, "EXTRA", "R50");
    claim.Doctors.Anesthesiologists.Add(1, "D9", "", "", {}, 100, 0, 0, "", "");
    claim.Save();
    s.db().execute("UPDATE Medicare.tbMedDoctors SET OrNumber = 'OR-1', Payment = 900 WHERE DocCode = 'D2'");

    ASSERT_TRUE(claim.Load("1001"));
    claim.Diagnoses.Items.Item(1).DiagnosisText.clear();
    claim.Diagnoses.Items.Item(1).IcdCode.clear();
    claim.Diagnoses.Items.RemoveAfter(3);
    claim.Doctors.Anesthesiologists.Clear();
    claim.Doctors.Surgeons.Item(1).InsurerPF = 7000;
    claim.DischargeDate = "01/01/1900";
    claim.Save();

    const auto dx = s.db().query("SELECT DiagID FROM Medicare.tbMedDiagnosis ORDER BY DiagID");
    ASSERT_EQ(dx.recordCount(), 1);
    EXPECT_EQ(dx.at(0, 0).toText(), "3");
    const auto docs = s.db().query(
        "SELECT DocCode, MedicarePF, OrNumber, Payment FROM Medicare.tbMedDoctors ORDER BY DocCode");
    ASSERT_EQ(docs.recordCount(), 2);
    EXPECT_EQ(docs.at(1, "DocCode").toText(), "D2");
    EXPECT_DOUBLE_EQ(docs.at(1, "MedicarePF").toDouble(), 7000);
    EXPECT_EQ(docs.at(1, "OrNumber").toText(), "OR-1");
    ASSERT_TRUE(claim.Load("1001"));
    EXPECT_EQ(claim.DischargeDate, "03/05/2024 14:00:00");  // not discharged on the claim: the admission's
}

// A doctor taken off the claim goes, unless a payment is recorded on his row: then he stays with
// it (the receipt's use is read from it) and the save names him for the clerk. Put back, he keeps
// his payment.
TEST_F(ClaimRecordTest, APaidDoctorTakenOffStaysWithHisPayment) {
    fillClaim();
    claim.Doctors.Anesthesiologists.Add(1, "D9", "", "", {}, 100, 0, 0, "", "");
    claim.Save();
    s.db().execute(
        "UPDATE Medicare.tbMedDoctors SET OrNumber = 'OR200', Payment = 3430 WHERE DocCode = 'D2'");
    const char* rows = "SELECT DocCode, OrNumber, Payment FROM Medicare.tbMedDoctors ORDER BY DocCode";

    ASSERT_TRUE(claim.Load("1001"));
    claim.Doctors.Surgeons.Clear();
    claim.Doctors.Anesthesiologists.Clear();
    claim.Save();
    const auto docs = s.db().query(rows);
    ASSERT_EQ(docs.recordCount(), 2);  // D9, unpaid, went
    EXPECT_EQ(docs.at(1, 0).toText(), "D2");
    EXPECT_EQ(docs.at(1, 1).toText(), "OR200");
    EXPECT_DOUBLE_EQ(docs.at(1, 2).toDouble(), 3430);
    ASSERT_EQ(claim.PaidDoctorsKept.size(), 1u);
    EXPECT_EQ(claim.PaidDoctorsKept[0].code, "D2");
    EXPECT_EQ(claim.PaidDoctorsKept[0].name, "CRUZ, ANA");
    EXPECT_EQ(claim.PaidDoctorsKept[0].orNumber, "OR200");
    EXPECT_DOUBLE_EQ(claim.PaidDoctorsKept[0].payment, 3430);

    // Still on the claim when it is opened again; saved with him, nothing is said.
    ASSERT_TRUE(claim.Load("1001"));
    ASSERT_EQ(claim.Doctors.Surgeons.Count(), 1);
    claim.Doctors.Surgeons.Item(1).InsurerPF = 3430;
    claim.Save();
    EXPECT_TRUE(claim.PaidDoctorsKept.empty());
    EXPECT_EQ(s.db().query(rows).at(1, 1).toText(), "OR200");
}

// A paid doctor keeps his place as well as his payment. Moved to another place, also one the
// caller saves apart (a physician 3), he takes his payment with him and nobody is told of a
// doctor taken off; another doctor put in his place is refused, naming him, and nothing is stored.
TEST_F(ClaimRecordTest, APaidDoctorKeepsHisPlace) {
    s.db().execute(
        "INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES ('D7', 'GO', 'LEA')");
    fillClaim();
    claim.Save();
    s.db().execute(
        "UPDATE Medicare.tbMedDoctors SET OrNumber = 'OR200', Payment = 3430 WHERE DocCode = 'D2'");
    const char* d2 =
        "SELECT DocType || ':' || OrNumber || ':' || Payment FROM Medicare.tbMedDoctors WHERE "
        "DocCode = 'D2'";

    // Surgeon made physician 3, whom the caller stores after the record; D7 takes the surgeon's place.
    ASSERT_TRUE(claim.Load("1001"));
    claim.Doctors.Surgeons.Item(1).DoctorCode = "D7";
    claim.DoctorPlacesSavedApart = {{"P3", "D2"}, {"P4", ""}};
    claim.Save();
    EXPECT_TRUE(claim.PaidDoctorsKept.empty());
    EXPECT_EQ(s.db().query(d2).at(0, 0).toText(), "P3:OR200:3430.0");
    EXPECT_TRUE(claim.DoctorPlacesSavedApart.empty());  // one save's places only

    // Back in the surgeon's place, D2 moves with his payment and D7, unpaid, goes.
    ASSERT_TRUE(claim.Load("1001"));
    claim.Doctors.Physicians.RemoveAfter(2);  // physician 3 is the caller's
    claim.Doctors.Surgeons.Item(1).DoctorCode = "D2";
    claim.DoctorPlacesSavedApart = {{"P3", ""}, {"P4", ""}};
    claim.Save();
    EXPECT_TRUE(claim.PaidDoctorsKept.empty());
    EXPECT_EQ(s.db().query(d2).at(0, 0).toText(), "S:OR200:3430.0");
    EXPECT_EQ(
        s.db().query("SELECT count(*) FROM Medicare.tbMedDoctors WHERE DocCode = 'D7'").at(0, 0).toInt(), 0);

    // Put in his place, another doctor is refused and nothing of the save is stored.
    ASSERT_TRUE(claim.Load("1001"));
    claim.Doctors.Surgeons.Item(1).DoctorCode = "D7";
    claim.Diagnoses.AdmittingDiagnosis = "CHANGED";
    try {
        claim.Save();
        ADD_FAILURE() << "saved";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(
            e.message().contains("D7 cannot take the place of CRUZ, ANA (D2): 3,430.00 is recorded as "
                                 "paid him under OR OR200"))
            << e.message().toStdString();
    }
    EXPECT_EQ(s.db().query(d2).at(0, 0).toText(), "S:OR200:3430.0");
    EXPECT_EQ(
        s.db().query("SELECT count(*) FROM Medicare.tbMedDoctors WHERE DocCode = 'D7'").at(0, 0).toInt(), 0);
    EXPECT_EQ(s.db().query("SELECT AdmittingDiagnosis FROM Medicare.tbMedPatient").at(0, 0).toText(),
              "FEVER");
}

TEST_F(ClaimRecordTest, AClaimNeverEnteredReadsTheAdmissionAndTheComputation) {
    EXPECT_FALSE(claim.Load("9999"));
    EXPECT_EQ(claim.IdNum, "9999");
    EXPECT_EQ(claim.Diagnoses.Items.Count(), 0);
    s.db().executeScript(
        "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberNumber) VALUES ('1001', 'H1', NULL);"
        "INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, CaseType, isPTB, RUV, RVS) VALUES "
        "('1001', 300, 50, 'C', 'Y', 25, '47600');"
        "INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug) VALUES ('1001', 1000, 80);"
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES "
        "('1001', 'D1', 'P2', 500, 200), ('1001', 'D2', 'PR', 100, 0);");
    ASSERT_TRUE(claim.Load("1001"));
    EXPECT_EQ(claim.LastName, "SANTOS");
    EXPECT_EQ(claim.Street, "12 RIZAL ST");
    EXPECT_EQ(claim.Condition, "D");
    EXPECT_EQ(claim.CaseType, "C");
    // The header keeps no answer: the computation's "Hosp Claim" Yes is PTB "No", its No PTB "Yes".
    EXPECT_FALSE(claim.IsPTB);
    s.db().execute("UPDATE Medicare.tbMedActual SET isPTB = ' n' WHERE IDNum = '1001'");
    ASSERT_TRUE(claim.Load("1001"));
    EXPECT_TRUE(claim.IsPTB);
    // A header's own answer, in any form it was stored in, is read as what it names.
    const std::pair<const char*, bool> stored[] = {{"Y", true},    {"N", false}, {"1", true}, {"0", false},
                                                   {"true", true}, {"", false},  {"y", true}};
    for (const auto& [text, yes] : stored) {
        s.db().execute("UPDATE Medicare.tbMedPatient SET IsPTB = ? WHERE IDNum = '1001'", {QString(text)});
        ASSERT_TRUE(claim.Load("1001")) << text;
        EXPECT_EQ(claim.IsPTB, yes) << text;
    }
    s.db().execute("UPDATE Medicare.tbMedPatient SET IsPTB = NULL WHERE IDNum = '1001'");
    ASSERT_TRUE(claim.Load("1001"));
    EXPECT_EQ(claim.Age, "43");
    EXPECT_EQ(claim.Member.MemberType, "1");
    EXPECT_EQ(claim.AdmissionDate, at(2024, 3, 1, 8, 30));
    EXPECT_FALSE(claim.Charges.ClaimAmounts.Load("1001"));
    ASSERT_TRUE(claim.Charges.SavedComputation.Load("1001"));
    EXPECT_DOUBLE_EQ(claim.Charges.SavedComputation.HospitalClaimRoomAndBoard, 300);
    EXPECT_DOUBLE_EQ(claim.Charges.SavedComputation.PatientClaimDrugs, 30);
    EXPECT_DOUBLE_EQ(claim.Charges.SavedComputation.RUV, 25);
    EXPECT_EQ(claim.Charges.SavedComputation.RVS, "47600");
    // The second physician keeps his place; the reader tagged "PR" is no physician of the record.
    ASSERT_EQ(claim.Doctors.Physicians.Count(), 2);
    EXPECT_EQ(claim.Doctors.Physicians.Item(1).DoctorCode, "");
    EXPECT_EQ(claim.Doctors.Physicians.Item(2).DoctorName, "REYES, JOSE");
    EXPECT_DOUBLE_EQ(claim.Doctors.Physicians.Item(2).PatientPF, 300);
}

// What a claim's saved computation is worked out from is held against what another window would
// store: a package none ("", "0", "1") is one value and a number is read as a number; the case by
// its letter ("O" is A); a computation that recorded no answer to who files is the hospital's claim;
// amounts are compared to the centavo. Each change is named as the windows caption it, packages and
// member types by their names.
TEST_F(ClaimRecordTest, AComputedClaimsInputsAreHeldToItsComputation) {
    using hospital::ClaimComputationInputs;
    ClaimComputationInputs same;
    same.caseRates[0] = QStringLiteral("4");
    same.caseRates[1] = QStringLiteral("1");
    same.caseType = QStringLiteral("O");
    same.memberFiles = false;
    same.memberType = 2;
    same.hospitalClaim = std::array<double, 4>{1000, 400.004, 200, 0};
    EXPECT_EQ(hospital::computedInputsRefusal(s.db(), "1001", same), "");  // not computed
    s.db().executeScript(
        "INSERT INTO Medicare.tbMedPackage (PackageID, Package, Status) VALUES (4, 'INGUINAL HERNIA', 1), "
        "(12, 'PNEUMONIA I', 1);"
        "INSERT INTO Medicare.tbMedActual (IDNum, PackageID, PackageIDSecondary, isPTB, CaseType, "
        "MemberType, "
        "MedRoomBoard, MedDrug, MedOthers, MedOR) VALUES ('1001', 4.0, NULL, 'Y', 'A', '2', 1000, 400, 200, "
        "0)");
    EXPECT_EQ(hospital::computedInputsRefusal(s.db(), "1001", same), "");
    const struct {
        const char* name;
        std::function<void(ClaimComputationInputs&)> change;
        const char* named;  // empty: no refusal
    } cases[] = {
        {"second none as empty", [](ClaimComputationInputs& in) { in.caseRates[1] = QString(); }, ""},
        {"second none as 0", [](ClaimComputationInputs& in) { in.caseRates[1] = QStringLiteral("0"); }, ""},
        {"first changed", [](ClaimComputationInputs& in) { in.caseRates[0] = QStringLiteral("12"); },
         "the 1st Case Rate (PNEUMONIA I in place of the computed INGUINAL HERNIA)"},
        {"first taken off", [](ClaimComputationInputs& in) { in.caseRates[0] = QStringLiteral("1"); },
         "1st Case Rate (none in place of the computed INGUINAL HERNIA)"},
        {"the one list of a window",
         [](ClaimComputationInputs& in) {
             in.caseRates[0] = QStringLiteral("12");
             in.caseRates[1].reset();
         },
         "the Case Rate (PNEUMONIA I in place"},
        {"a package not on file", [](ClaimComputationInputs& in) { in.caseRates[0] = QStringLiteral("77"); },
         "(77 in place of the computed INGUINAL HERNIA)"},
        {"no list", [](ClaimComputationInputs& in) { in.caseRates[0].reset(); }, ""},
        {"case B", [](ClaimComputationInputs& in) { in.caseType = QStringLiteral("I"); },
         "the Case (B in place of the computed A)"},
        {"case none", [](ClaimComputationInputs& in) { in.caseType = QString(); },
         "the Case (none in place of the computed A)"},
        {"member files", [](ClaimComputationInputs& in) { in.memberFiles = true; }, "who files the claim"},
        {"member type", [](ClaimComputationInputs& in) { in.memberType = 1; },
         "the member Type (SSS in place of the computed GSIS)"},
        {"half a centavo", [](ClaimComputationInputs& in) { (*in.hospitalClaim)[1] = 399.996; }, ""},
        {"a centavo", [](ClaimComputationInputs& in) { (*in.hospitalClaim)[3] = 0.01; },
         "the Hospital Claim of d. O.R. Fee (0.01 in place of the computed 0.00)"},
    };
    for (const auto& c : cases) {
        ClaimComputationInputs in = same;
        c.change(in);
        const QString refusal = hospital::computedInputsRefusal(s.db(), "1001", in);
        if (QString(c.named).isEmpty()) {
            EXPECT_EQ(refusal, "") << c.name;
        } else {
            EXPECT_TRUE(refusal.contains(c.named)) << c.name << ": " << refusal.toStdString();
            EXPECT_TRUE(refusal.contains("Automatic Computation")) << c.name;
        }
    }
    // A computation that recorded no answer to who files is the hospital's claim, as everyone reads
    // it; one with no case type and no member type holds neither.
    ClaimComputationInputs other = same;
    other.caseType = QStringLiteral("D");
    other.memberType = 3;
    for (const char* none : {"NULL", "''"}) {
        s.db().execute(QStringLiteral("UPDATE Medicare.tbMedActual SET isPTB = %1, CaseType = %1, "
                                      "MemberType = '0' WHERE IDNum = '1001'")
                           .arg(QLatin1String(none)));
        EXPECT_EQ(hospital::computedInputsRefusal(s.db(), "1001", other), "") << none;
        other.memberFiles = true;
        EXPECT_TRUE(hospital::computedInputsRefusal(s.db(), "1001", other)
                        .contains("PTB \"Yes\" in place of the computed \"No\""))
            << none;
        other.memberFiles = false;
    }
    // ... but with no member type of its own it computed under the claim's.
    s.db().execute("INSERT INTO Medicare.tbMedPatient (IDNum, MemberType) VALUES ('1001', '3')");
    EXPECT_EQ(hospital::computedInputsRefusal(s.db(), "1001", other), "");
    other.memberType = 1;
    EXPECT_TRUE(hospital::computedInputsRefusal(s.db(), "1001", other)
                    .contains("the member Type (SSS in place of the computed OWWA)"));
}

TEST_F(ClaimRecordTest, MemberAndEmployerFind) {
    fillClaim();
    claim.Save();
    claim.ClearClaim();
    EXPECT_FALSE(claim.Member.Find(""));
    EXPECT_FALSE(claim.Member.Find("NOBODY"));
    ASSERT_TRUE(claim.Member.Find("MN-01 "));
    EXPECT_EQ(claim.Member.FirstName, "PEDRO");
    EXPECT_EQ(claim.Member.Employer.EmployerNumber, "E-9");
    EXPECT_EQ(claim.Member.Employer.EmployerAddress, "CALAMBA");
    EXPECT_FALSE(claim.Member.Employer.Find("E-0"));
    EXPECT_TRUE(claim.Member.Employer.Find("E-9 "));
}

TEST(ClaimList, AddAtAPositionMakesItThatItem) {
    hospital::ClaimDiagnosisList list;
    list.Add(1, "A", "");
    list.Add(2, "C", "");
    list.Add(2, "B", "");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item(2).DiagnosisText, "B");
    EXPECT_EQ(list.Item(3).DiagnosisText, "C");
    EXPECT_THROW(list.Item(4), std::out_of_range);
    list.RemoveAfter(1);
    EXPECT_EQ(list.Count(), 1);
}

}  // namespace
