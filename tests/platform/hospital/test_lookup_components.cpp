/*
 * Drives the look-up components the way a user would: directly by code, or through a pick list
 * that a scripted responder searches and then accepts or cancels. The fixture seeds doctors,
 * towns, employers, members and one patient, and connects the components that most tests share;
 * the tests for procedure codes and member type rates connect their own. A failed look-up is not
 * handled alike everywhere: the doctor and postal code searches empty their fields, while the
 * procedure finder and the rates table keep the last good choice. The age rule is tested on its
 * own, without a database.
 */
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "platform/hospital/Age.h"
#include "platform/hospital/PickListDialog.h"
#include "shared/HospitalComponents.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using testing_support::ScriptedResponder;
using testing_support::SignedIn;

namespace {

// The responder is declared after the session and so is destroyed before it. Scripts must be
// queued on it before the call that opens the window.
struct LookupComponents : ::testing::Test {
    SignedIn s;
    ScriptedResponder responder;
    void SetUp() override {
        s.db().executeScript(
            "INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, MiddleName, DodaRuzudeNum, "
            "TinNumber) VALUES "
            "('D1', 'REYES', 'JOSE', 'M', '1100-1', '111'), ('D2', 'REYNA', 'ANA', '', '1100-2', '222');"
            "INSERT INTO Medicare.tbMedZipCode VALUES ('4027', 'CALAMBA', 'LAGUNA'), ('4000', 'STA. ROSA', "
            "'LAGUNA');"
            "INSERT INTO Medicare.tbMedEmployer VALUES ('E-1', 'ACME', 'MAKATI'), ('E-2', 'O''HARA TRADING', "
            "'MANILA');"
            "INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName) VALUES "
            "('M-1', 1, 'SANTOS', 'MARIA'), ('M-2', 2, 'SANTIAGO', 'JUAN');"
            "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, Sex, BirthDate, SSSGSIS, "
            "HouseStreet, ZipCode) "
            "VALUES ('H1', 'CRUZ', 'BABY', 'F', '2024-01-10 00:00:00', 'M-1', '1 MAIN', '4027');"
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, Condition, AttendingDoctor1) "
            "VALUES "
            "('1001', 'H1', '2024-03-01 08:00:00', '4', 'D1');"
            "INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis) VALUES ('1001', 'FEVER');"
            "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
            "('2001B', 'H1', '2024-03-09 09:00:00', '2024-03-09 11:00:00');");
        const QString cs = s.db().connectionString();
        // The list type is spelled out because the pointers are to different classes, from which a
        // bare braced list could not deduce one element type.
        for (hospital::Component* c : std::initializer_list<hospital::Component*>{
                 &shared::DoctorSearch(), &shared::PhysicianRoster(), &shared::PostalCodeSearch(),
                 &shared::PostalCodeList(), &shared::MemberPicker(), &shared::EmployerPicker(),
                 &shared::PatientRecords()})
            c->Connect(cs);
    }
};

// Picks the row whose first cell is `code` after typing `search`, or cancels when code is empty.
ScriptedResponder::ModalScript pickRow(const QString& search, const QString& code, int* rowsSeen = nullptr) {
    // Captures by value because the script runs after pickRow has returned. Only the pointer is
    // copied for rowsSeen, so the caller's int must still exist when the window is answered.
    return [=](QDialog& d) {
        // The cast is unchecked, so use pickRow only for windows that really are a PickListDialog.
        auto& pick = static_cast<hospital::PickListDialog&>(d);
        pick.txtSearch->setText(search);
        // Read straight after the text is set, so the list must have been narrowed by the time
        // setText returns.
        if (rowsSeen) *rowsSeen = pick.grdList->rowCount();
        if (code.isEmpty()) {
            pick.cmdCancel->click();
            return;
        }
        // When no row carries the code, OK is still clicked on whatever row is current; the
        // caller's check of the returned code is what then fails.
        for (int r = 0; r < pick.grdList->rowCount(); ++r)
            if (pick.grdList->item(r, 0)->text() == code) pick.grdList->setCurrentCell(r, 0);
        pick.cmdOK->click();
    };
}

TEST_F(LookupComponents, DoctorSearchLeavesNothingBehindAFailedFind) {
    hospital::DoctorSearch& search = shared::DoctorSearch();
    // Blanks and small letters in the code are forgiven: " d1 " finds D1.
    ASSERT_TRUE(search.Find(" d1 "));
    EXPECT_EQ(search.DoctorCode, "D1");
    EXPECT_EQ(search.DoctorName, "REYES, JOSE M");
    EXPECT_EQ(search.IdentityText1, "1100-1");
    EXPECT_EQ(search.IdentityText2, "111");
    EXPECT_FALSE(search.Find("D9"));
    // The joined text is empty only if all four fields are, so one comparison shows that nothing
    // of D1 is left after D9 is not found.
    EXPECT_EQ(search.DoctorCode + search.DoctorName + search.IdentityText1 + search.IdentityText2, "");
    EXPECT_FALSE(search.Find(""));
}

TEST_F(LookupComponents, PickersAnswerThePickedCodeOrNothingWhenCancelled) {
    int rows = 0;
    // REY begins both REYES and REYNA, hence two rows, and D2 is chosen from them. The X passed to
    // Pick does not narrow the list once the search text is replaced.
    responder.expectModal("PhysicianRoster", pickRow("REY", "D2", &rows));
    EXPECT_EQ(shared::PhysicianRoster().Pick("X"), "D2");
    EXPECT_EQ(rows, 2);
    responder.expectModal("PhysicianRoster", pickRow("", ""));
    EXPECT_EQ(shared::PhysicianRoster().Pick(""), "");
    responder.expectModal("PostalCodeList", pickRow("STA", "4000", &rows));
    EXPECT_EQ(shared::PostalCodeList().Pick(""), "4000");
    EXPECT_EQ(rows, 1);
    // Members of the chosen membership type only.
    responder.expectModal("MemberPicker", pickRow("SANT", "M-2", &rows));
    // SANT fits SANTOS of type 1 and SANTIAGO of type 2, so the single row shows that the type was
    // applied together with the name.
    EXPECT_EQ(shared::MemberPicker().Pick("", "2"), "M-2");
    EXPECT_EQ(rows, 1);
    // The apostrophe typed must match the one stored in O'HARA and not upset the query.
    responder.expectModal("EmployerPicker", pickRow("O'H", "E-2", &rows));
    EXPECT_EQ(shared::EmployerPicker().Pick(), "E-2");
    EXPECT_EQ(rows, 1);
    responder.expectModal("EmployerPicker", pickRow("", ""));
    EXPECT_EQ(shared::EmployerPicker().Pick(), "");
    EXPECT_TRUE(responder.allAnswered());

    hospital::PostalCodeSearch& zip = shared::PostalCodeSearch();
    ASSERT_TRUE(zip.Find("4027"));
    EXPECT_EQ(zip.Town, "CALAMBA");
    EXPECT_FALSE(zip.Find("9999"));
    EXPECT_EQ(zip.Town, "");
}

// The pickers find a name however it is stored or typed, letters beyond A to Z included.
TEST_F(LookupComponents, PickersFindANameAsStoredWhateverTheCaseTyped) {
    s.db().executeScript(
        "INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES ('D3', 'Muñoz', 'José');"
        "INSERT INTO Medicare.tbMedEmployer VALUES ('E-3', 'COMPAÑIA MINERA', 'CEBU');"
        "INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName) VALUES "
        "('M-3', 1, 'PEÑA', 'LUZ');");
    // The doctor is stored in mixed case, the employer and the member in capitals. Matching
    // therefore has to ignore case on both sides, for ñ as well as for plain letters.
    for (const QString& typed : {QStringLiteral("MUÑOZ"), QStringLiteral("muñoz"), QStringLiteral("Muñ")}) {
        responder.expectModal("PhysicianRoster", pickRow(typed, "D3"));
        EXPECT_EQ(shared::PhysicianRoster().Pick(""), "D3") << qPrintable(typed);
    }
    for (const QString& typed : {QStringLiteral("compañ"), QStringLiteral("COMPAÑIA")}) {
        responder.expectModal("EmployerPicker", pickRow(typed, "E-3"));
        EXPECT_EQ(shared::EmployerPicker().Pick(), "E-3") << qPrintable(typed);
    }
    for (const QString& typed : {QStringLiteral("peña"), QStringLiteral("PEÑA")}) {
        responder.expectModal("MemberPicker", pickRow(typed, "M-3"));
        // An empty membership type sets no limit: M-3 is of type 1 and is still found.
        EXPECT_EQ(shared::MemberPicker().Pick("", ""), "M-3") << qPrintable(typed);
    }
    // A wildcard typed is a letter like any other: "%" finds no employer.
    int rows = -1;
    // Three employers are on file at this point, and a working wildcard would list them all.
    // Starting rows at -1 makes the 0 proof that the script ran and saw an empty list.
    responder.expectModal("EmployerPicker", pickRow("%", "", &rows));
    EXPECT_EQ(shared::EmployerPicker().Pick(), "");
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(responder.allAnswered());
}

// The zip-code look-up finds a town as the name boxes find a name: typed in small letters past
// its "ñ", in capitals, or by its code; a wildcard typed is a letter like any other.
TEST_F(LookupComponents, TheZipCodeLookUpFindsATownWhateverTheCaseTyped) {
    s.db().executeScript(
        "INSERT INTO Medicare.tbMedZipCode VALUES ('3119', 'SCIENCE CITY OF MUÑOZ', 'NUEVA ECIJA'), "
        "('1700', 'Parañaque', 'METRO MANILA');");
    // The code column serves twice: it tells pickRow which row to take and is the answer expected
    // from Pick. An empty code means cancel, which must answer an empty string, so the wildcard
    // case fits the same loop.
    const struct {
        const char* typed;
        const char* code;
        int rows;
    } cases[] = {{"science city of muñ", "3119", 1}, {"SCIENCE CITY OF MUÑ", "3119", 1},
                 {"Science City", "3119", 1},        {"PARAÑAQUE", "1700", 1},
                 {"parañ", "1700", 1},               {"311", "3119", 1},
                 {"%", "", 0}};
    for (const auto& c : cases) {
        int rows = -1;
        responder.expectModal("PostalCodeList", pickRow(QString::fromUtf8(c.typed), c.code, &rows));
        EXPECT_EQ(shared::PostalCodeList().Pick(""), c.code) << c.typed;
        EXPECT_EQ(rows, c.rows) << c.typed;
    }
    EXPECT_TRUE(responder.allAnswered());
}

TEST_F(LookupComponents, TheOnlineMemberCheckAnswersTheSameNumberForTheSameMember) {
    hospital::OnlineMemberCheck& check = shared::OnlineMemberCheck();
    check.HospitalCode = "H0042";
    check.MemberDigits = "010512345678";
    // The number is the hospital code followed by the twelve member digits in groups of four:
    // 0105, 1234 and 5678. Asking twice must not draw a new number.
    EXPECT_EQ(check.TrackingNumber(), "H0042-0105-1234-5678");
    EXPECT_EQ(check.TrackingNumber(), "H0042-0105-1234-5678");
    check.MemberDigits = "";
    EXPECT_EQ(check.TrackingNumber(), "");
    EXPECT_FALSE(check.FailureReason.isEmpty());
    // Digits are filled in again so that the reason given is the failed connection and not the
    // missing member number.
    check.MemberDigits = "123";
    check.setUnreachable(true);
    EXPECT_EQ(check.TrackingNumber(), "");
    EXPECT_TRUE(check.FailureReason.contains("could not be reached"));
}

// One rule of age for every window: whole years, months or days completed on the day; a birthday
// on 29 February is reached on 1 March of a common year.
TEST(AgeRule, WholeYearsMonthsAndDaysCompleted) {
    struct Case {
        QDate birth, day;
        int years, months;
        qint64 days;
    };
    // On 9 March 2026 the first person has completed 81 years and 11 months, 81 * 12 + 11 = 983;
    // one day later it is 82 * 12 = 984. From 29 February 2024 to 28 February 2025 is 365 days but
    // only 11 months, since day 29 has not been reached. From 31 January to 29 February is 29 days
    // and no full month, although both are month ends.
    const Case cases[] = {{{1944, 3, 10}, {2026, 3, 9}, 81, 983, 29949},
                          {{1944, 3, 10}, {2026, 3, 10}, 82, 984, 29950},
                          {{2024, 2, 29}, {2025, 2, 28}, 0, 11, 365},
                          {{2024, 2, 29}, {2025, 3, 1}, 1, 12, 366},
                          {{2024, 1, 31}, {2024, 2, 29}, 0, 0, 29}};
    for (const Case& c : cases) {
        const std::optional<hospital::Age> age = hospital::ageOn(c.birth, c.day);
        // Stops the test when there is no age, because the lines below read through the optional.
        ASSERT_TRUE(age) << c.birth.toString().toStdString();
        EXPECT_EQ(age->years, c.years) << c.day.toString().toStdString();
        EXPECT_EQ(age->months, c.months) << c.day.toString().toStdString();
        EXPECT_EQ(age->days, c.days) << c.day.toString().toStdString();
    }
    // A birth after the day asked about, even by one day, has no age, and neither has a missing
    // birth date.
    EXPECT_FALSE(hospital::ageOn({2024, 3, 2}, {2024, 3, 1}));
    EXPECT_FALSE(hospital::ageOn({}, {2024, 3, 1}));
}

TEST_F(LookupComponents, PatientRecordsOpenAdmissionsAndVisits) {
    hospital::PatientRecords& records = shared::PatientRecords();
    records.clsAdmission.OpenAdmission("1001");
    ASSERT_TRUE(records.clsAdmission.Found);
    EXPECT_EQ(records.clsAdmission.Patient.LastName, "CRUZ");
    // Born on 10 January and admitted on 1 March 2024, the child has completed one month; the
    // second would be reached on 10 March. The age is thus that at admission, not today's.
    EXPECT_EQ(records.clsAdmission.Patient.Age, "1 M");  // a baby's age in months
    EXPECT_EQ(records.clsAdmission.Patient.SSSGSIS, "M-1");
    EXPECT_EQ(records.clsAdmission.Condition, "4");
    EXPECT_EQ(records.clsAdmission.History.AdmittingDiagnosis, "FEVER");
    // The admission stores only the code D1, and the name is looked up from the doctor table. It
    // reads first name first here, unlike DoctorName in DoctorSearch, which gives REYES, JOSE M.
    EXPECT_EQ(records.clsAdmission.AttendingDoctor1.CompleteName, "JOSE M REYES");
    // A null discharge date is how a patient still admitted appears, and it must come through as
    // an invalid date.
    EXPECT_FALSE(records.clsAdmission.DischargeDate.isValid());
    ASSERT_TRUE(records.clsOutPatient.OpenOutPatient("2001B"));
    EXPECT_EQ(records.clsOutPatient.DischargeDate.time(), QTime(11, 0));
    EXPECT_FALSE(records.clsOutPatient.OpenOutPatient("9999B"));
    // Reuses the object that had found 1001, so Found must be cleared by a failed opening and not
    // merely left unset.
    records.clsAdmission.OpenAdmission("9999");
    EXPECT_FALSE(records.clsAdmission.Found);
}

}  // namespace

TEST_F(LookupComponents, TheRvsSearchAnswersThePickAndACancelChangesNothing) {
    s.db().executeScript(
        "INSERT INTO Medicare.tbMedRVS (Node_Key, Parent_Key, Description, NodeLevel, Unit, NewUnit) VALUES "
        "('44950', 'ROOT', 'APPENDECTOMY', 1, 45, 60), ('47600', 'ROOT', 'CHOLECYSTECTOMY', 1, 90, 100), "
        "('O''1', 'ROOT', 'APOSTROPHE CODE', 1, 5, 5);");
    auto& finder = shared::RvsCodeFinder();
    // The fixture does not connect this component, so the test does it before the first search.
    finder.Connect(s.db().connectionString());
    responder.expectModal("RvsCodeFinder", pickRow("CHOLE", "47600"));
    EXPECT_TRUE(finder.Search());
    EXPECT_EQ(finder.RvsCode(), "47600");
    // CHOLECYSTECTOMY is stored with Unit 90 and NewUnit 100, so 90 shows that Unit is the one
    // read.
    EXPECT_DOUBLE_EQ(finder.RUV(), 90);  // the older scale's unit
    // A different code is searched for before the cancel, so the finder must change its answer on
    // OK only, not while the list is being narrowed.
    responder.expectModal("RvsCodeFinder", pickRow("44", ""));
    EXPECT_FALSE(finder.Search());
    EXPECT_EQ(finder.RvsCode(), "47600");
    responder.expectModal("RvsCodeFinder", pickRow("O'", "O'1"));
    EXPECT_TRUE(finder.Search());
    EXPECT_EQ(finder.RvsCode(), "O'1");
}

TEST_F(LookupComponents, MemberTypeRatesAreSelectedByType) {
    s.db().executeScript(
        "INSERT INTO Medicare.tbMedMemberTypeRates (MemberType, CaseType, RoomRate, DrugsCeiling, "
        "LabCeiling) VALUES "
        "(1, 'O', 300, 2700, 1600), (1, 'I', 400, NULL, 2200), (1, 'C', 500, 9000, 4000), (2, 'O', 250, "
        "2000, 1000);"
        "INSERT INTO Medicare.tbMedMemberTypeORFees (MemberType, Item, Amount) VALUES "
        "(1, 1, 1000), (1, 2, 2000), (1, 3, 3000), (1, 4, 4000);");
    auto& table = shared::MemberTypeTable();
    table.Connect(s.db().connectionString());
    ASSERT_TRUE(table.Select(" 1 "));
    EXPECT_DOUBLE_EQ(table.OrdinaryRates().RoomRate, 300);
    EXPECT_DOUBLE_EQ(table.IntensiveRates().DrugsCeiling, 0);  // a null rate counts 0
    EXPECT_DOUBLE_EQ(table.CatastrophicRates().LabCeiling, 4000);
    ASSERT_EQ(table.ORFeeBands().Count(), 4);
    // Bands are numbered from 1, so Item(4) is the last of the four and holds 4000.
    EXPECT_DOUBLE_EQ(table.ORFeeBands().Item(4).Amount, 4000);
    // A type without rates selects nothing: the rates before stay.
    EXPECT_FALSE(table.Select("7"));
    EXPECT_FALSE(table.Select(""));
    EXPECT_DOUBLE_EQ(table.OrdinaryRates().RoomRate, 300);
    // Type 2 has rates but no operating-room items. The selection succeeds, and the four bands of
    // type 1 must go instead of being mixed with the new rates.
    ASSERT_TRUE(table.Select("2"));
    EXPECT_DOUBLE_EQ(table.OrdinaryRates().RoomRate, 250);
    EXPECT_EQ(table.ORFeeBands().Count(), 0);  // a type without operating-room items
}
