/*
 * Checks the look-ups that answer questions about a patient number: dates, times, names, ages,
 * account numbers and out-patient flags. Several of them choose the table to read from the way the
 * number ends, and the choice is not the same everywhere: a number ending in D is read from the
 * claim header for the admission date but from the registrations for the discharge date. The tests
 * therefore put rows with different dates in the competing tables, so that the answer shows which
 * one was read. Some look-ups also leave their result in the shared state, where an empty result
 * has to replace an older one.
 */
#include <QDate>
#include <functional>

#include "UnknownKeys.h"
#include "shared/AdmissionLookups.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using namespace shared;
using testing_support::SignedIn;

namespace {

// A default db::Value is stored as NULL, which is how a test says "no date". The hospital number
// links the admission to the patient file, and the account number is built from the patient
// number, so 101 gets ACC-101.
void addAdmission(db::Connection& c, const QString& idNum, const db::Value& admitted,
                  const db::Value& discharged = {}, const QString& hospNum = "H1") {
    c.execute(
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum) "
        "VALUES (?, ?, ?, ?, ?)",
        {idNum, hospNum, admitted, discharged, "ACC-" + idNum});
}

// The out-patient counterpart, always of hospital number H1 and without an account number.
void addRegistration(db::Connection& c, const QString& idNum, const db::Value& admitted,
                     const db::Value& discharged = {}) {
    c.execute(
        "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES (?, 'H1', ?, ?)",
        {idNum, admitted, discharged});
}

}  // namespace

TEST(AdmissionLookups, AdmissionDateReadsTheTableTheNumberEndingNames) {
    SignedIn s;
    auto& c = s.db();
    addAdmission(c, "12345", "2014-01-10 08:00:00");
    addAdmission(c, "12345X", "2014-01-11 08:00:00");
    // A small b is not the out-patient ending: the comparison minds the case, and the number is
    // read from the admissions like 12345X.
    addAdmission(c, "12345b", "2014-01-12 08:00:00");
    addAdmission(c, "O'BRIEN1", "2014-01-13 23:59:00");
    addAdmission(c, "777", {});
    addAdmission(c, "555 ", "2014-01-14 08:00:00");
    addRegistration(c, "555 ", "2019-01-01 00:00:00");  // a trailing blank ends in no digit, nor B
    addRegistration(c, "12345B", "2014-02-10 09:00:00");
    c.execute("INSERT INTO Medicare.tbMedPatient (IDNum, AdmDate) VALUES ('12345D', '2014-03-10 10:00:00')");
    addRegistration(c, "12345D", "2019-01-01 00:00:00");  // a direct filer is never a registration

    // Apart from the empty ones, each expected date occurs once, so a wrong answer shows which row
    // it came from. The 2019 dates belong to the decoy rows and must not appear.
    const struct {
        const char* idNum;
        const char* expected;
    } cases[] = {
        {"12345", "01/10/2014"},
        {"12345X", "01/11/2014"},
        {"12345b", "01/12/2014"},
        {"12345B", "02/10/2014"},
        {"12345D", "03/10/2014"},
        {"O'BRIEN1", "01/13/2014"},
        {"777", ""},
        {"555 ", "01/14/2014"},
        {"NOSUCH1", ""},
        {"", ""},
    };
    for (const auto& k : cases) EXPECT_EQ(GetAdmissionDate(k.idNum), k.expected) << k.idNum;
}

TEST(AdmissionLookups, DischargeDateFollowsTheKindOfTheNumberAskedAbout) {
    SignedIn s;
    auto& c = s.db();
    // For an in-patient a discharge counts only when it is later than the admission, down to the
    // time. Equal instants, as here, mean that the patient is not yet discharged.
    addAdmission(c, "100", "2014-01-10 14:00:00", "2014-01-10 14:00:00");  // same instant
    addAdmission(c, "101", "2014-01-10 14:00:00", "2014-01-12 10:30:00");
    addAdmission(c, "102", "2014-01-10 14:00:00");  // still confined
    // An out-patient is judged by the day alone: 08:00 lies before the 14:00 admission but on the
    // same day, so it counts. The next row, at 23:00 the day before, does not.
    addRegistration(c, "200B", "2014-01-10 14:00:00", "2014-01-10 08:00:00");
    addRegistration(c, "201B", "2014-01-10 14:00:00", "2014-01-09 23:00:00");
    addRegistration(c, "300D", "2014-01-10 14:00:00", "2014-01-11 00:00:00");
    addRegistration(c, "400B", {}, {});  // neither date: not discharged, not 1/1/1900

    // The claim in hand is an out-patient one; an in-patient admission is still judged as one.
    s.context().state.CurrentIdNum = "200B";
    EXPECT_EQ(GetDischargeDate("100"), "");
    // The discharge date is given without leading zeros and with its time, unlike the padded
    // 01/10/2014 form of the admission date. At midnight the time is left out, as 300D shows
    // below.
    EXPECT_EQ(GetDischargeDate("101"), "1/12/2014 10:30:00 AM");
    EXPECT_EQ(GetDischargeDate("102"), "");
    // Now the claim in hand is the in-patient one while out-patients are asked about. The rule
    // must come from the number passed in, not from CurrentIdNum.
    s.context().state.CurrentIdNum = "101";
    EXPECT_EQ(GetDischargeDate("200B"), "1/10/2014 8:00:00 AM");  // any time on the admission day
    EXPECT_EQ(GetDischargeDate("201B"), "");
    EXPECT_EQ(GetDischargeDate("300D"), "1/11/2014");  // read from the registrations, midnight
    EXPECT_EQ(GetDischargeDate("400B"), "");
    EXPECT_EQ(GetDischargeDate("NOSUCH"), "");

    const QDateTime admitted(QDate(2014, 1, 10), QTime(14, 0));
    EXPECT_FALSE(IsDischargeAfterAdmission("100", admitted, admitted));
    // One second later is enough for an in-patient number, where the equal instant above was not.
    EXPECT_TRUE(IsDischargeAfterAdmission("100", admitted.addSecs(1), admitted));
    // The number now ends in B, so midnight of the admission day passes although it is 14 hours
    // before the admission. One minute earlier, at 23:59 of the previous day, fails.
    EXPECT_TRUE(IsDischargeAfterAdmission("100B", QDateTime(QDate(2014, 1, 10), QTime(0, 0)), admitted));
    EXPECT_FALSE(IsDischargeAfterAdmission("100B", QDateTime(QDate(2014, 1, 9), QTime(23, 59)), admitted));
}

TEST(AdmissionLookups, LoadDischargeDateLeavesItsResultInDcrDate) {
    SignedIn s;
    auto& c = s.db();
    addAdmission(c, "101", "2014-01-10 14:00:00", "2014-01-12 10:30:00");
    addAdmission(c, "102", "2014-01-10 14:00:00");
    // This number differs from 101 by its trailing blank alone, and its discharge is on another
    // day, so the last check can tell the two rows apart.
    addRegistration(c, "101 ", "2014-01-10 14:00:00", "2014-01-10 16:00:00");
    auto& state = s.context().state;

    EXPECT_EQ(LoadDischargeDate("101"), "1/12/2014 10:30:00 AM");
    EXPECT_EQ(state.DcrDate, "1/12/2014 10:30:00 AM");
    EXPECT_EQ(LoadDischargeDate("102"), "");
    // The look-up before this one left a date in DcrDate. An admission without a discharge must
    // overwrite it with empty text.
    EXPECT_EQ(state.DcrDate, "");
    // DcrDate is already empty at this point, so a value is planted to show that an unknown number
    // clears it as well and does not just leave it alone.
    state.DcrDate = "stale";
    EXPECT_EQ(LoadDischargeDate("NOSUCH"), "");
    EXPECT_EQ(state.DcrDate, "");
    // A trailing blank does not end in a digit: the registrations are read.
    EXPECT_EQ(LoadDischargeDate("101 "), "1/10/2014 4:00:00 PM");
}

TEST(AdmissionLookups, PatientFacts) {
    SignedIn s;
    auto& c = s.db();
    c.execute(
        "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, BirthDate) VALUES "
        "('H1', 'O''BRIEN', 'PATRICK', 'LIM', '1970-06-15'), ('H2', 'CRUZ', 'ANA', NULL, NULL)");
    addAdmission(c, "101", "2014-01-10 07:05:09");
    addRegistration(c, "101", "2014-02-10 09:00:00");  // the same number on both sides
    addRegistration(c, "200B", "2014-02-10 09:00:00");
    c.execute(
        "INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName) VALUES ('300D', 'REYES', 'JOSE')");
    c.execute(
        "INSERT INTO Patient_Data.tbPatientHistory (IDNum, AdmDiagnosis) VALUES ('101', 'T/C PNEUMONIA')");
    c.execute(
        "INSERT INTO Station.tbNurseDischargeNotice (IDNum, OperationDate) VALUES "
        "('101', '2014-01-11 09:30:00')");
    // This removes the ACC- numbers that addAdmission filled in, so that 101 has a row but no
    // account.
    c.execute("UPDATE Patient_Data.tbPatient SET AccountNum = NULL");
    auto& state = s.context().state;

    // The number 101 is also a registration at 09:00:00, so 07:05:09 shows that the admission was
    // read.
    EXPECT_EQ(GetAdmissionTime("101"), "07:05:09");
    EXPECT_EQ(GetAdmissionTime("200B"), "09:00:00");
    EXPECT_EQ(GetOperationDate("101", "DOC1"), "01/11/2014");
    // Another doctor code gives the same date: the notice is stored by patient number and has no
    // doctor in this data.
    EXPECT_EQ(GetOperationDate("101", "DOC2"), "01/11/2014");
    EXPECT_EQ(GetAdmittingDiagnosis("  101 "), "T/C PNEUMONIA");
    // The name comes from the patient file, reached through the hospital number H1 of the
    // admission, and reads last name, first name, middle name. 300D has no such link, so its name
    // is taken from the claim header and ends after the first name.
    EXPECT_EQ(GetPatientFullName("101"), "O'BRIEN, PATRICK LIM");
    EXPECT_EQ(GetPatientFullName("200B"), "O'BRIEN, PATRICK LIM");
    EXPECT_EQ(GetPatientFullName("300D"), "REYES, JOSE");
    // A claim header that keeps no name: the admission's patient file, else a visible "nobody".
    c.execute("INSERT INTO Medicare.tbMedPatient (IDNum, LastName) VALUES ('101', ''), ('301D', NULL)");
    EXPECT_EQ(GetPatientFullName("101"), "O'BRIEN, PATRICK LIM");
    EXPECT_EQ(GetPatientFullName("301D"), "(no name on file)");
    EXPECT_EQ(GetAccountNumber("101"), "");  // a row without an account
    EXPECT_EQ(GetBirthDate("H1"), "06/15/1970");
    // GetBirthDate leaves its result in the shared state too. H2 has no birth date, so its look-up
    // must empty the value that H1 left there.
    EXPECT_EQ(state.PatientBirthDate, "06/15/1970");
    EXPECT_EQ(GetBirthDate("H2"), "");  // no birth date
    EXPECT_EQ(state.PatientBirthDate, "");

    // The birth dates are built back from the computer's current date and not from the fixed
    // server time, because the age is counted up to today.
    const QDate today = QDate::currentDate();
    const QString born = today.addYears(-45).toString("MM/dd/yyyy");
    EXPECT_EQ(GetAgeText(born), "45 years");
    // One year is written in the singular. Below a year the text changes to months, and someone
    // born today is "0 days" old, not empty: empty is kept for a text that is no date.
    EXPECT_EQ(GetAgeText(today.addYears(-1).toString("MM/dd/yyyy")), "1 year");
    EXPECT_EQ(GetAgeText(today.addMonths(-3).toString("MM/dd/yyyy")), "3 months");
    EXPECT_EQ(GetAgeText(today.toString("MM/dd/yyyy")), "0 days");
    EXPECT_EQ(GetAgeText(""), "");
    EXPECT_EQ(GetAgeText("not a date"), "");
}

TEST(AdmissionLookups, OutPatientFlagsReadTheRegistrationOnly) {
    SignedIn s;
    auto& c = s.db();
    // An empty number and a NULL one must both count as missing: 2B has an empty ERNum and gets no
    // tag, and 3 has an empty HemoNum and is reported as having none.
    c.execute(
        "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, ERNum, HemoNum, IsHemodialysis) VALUES "
        "('1B', 'H1', 'ER0001', NULL, 0), ('2B', 'H1', '', 'HD-1', 1), ('3', 'H1', NULL, '', 0)");
    addAdmission(c, "4", "2014-01-10 07:00:00");
    EXPECT_EQ(GetERTag("1B"), "W/ ER");
    EXPECT_EQ(GetERTag("2B"), "");
    EXPECT_TRUE(HasHemoNumber("2B"));
    EXPECT_FALSE(HasHemoNumber("3"));
    EXPECT_TRUE(IsHemodialysisPatient("2B"));
    EXPECT_FALSE(IsHemodialysisPatient("1B"));
    // 4 exists as an admission but not as a registration, and a missing registration must give
    // false.
    EXPECT_FALSE(IsHemodialysisPatient("4"));
}

TEST(AdmissionLookups, OutPatientTreatmentDates) {
    SignedIn s;
    auto& c = s.db();
    c.execute(
        "INSERT INTO Medicare.tbMedicOutDischarges (IDNum, DocID, OrderNum, DateDischarges) VALUES "
        "('1B', 'D1', 1, '2014-01-07 00:00:00'), ('1B', 'D1', 2, '2014-01-14 10:00:00'), "
        "('1B', 'D2', 1, '2014-01-03 09:00:00'), ('2B', 'D1', 1, NULL), ('O''1B', 'D1', 1, '2014-02-01')");
    EXPECT_TRUE(OutDischargesExist("1B"));
    EXPECT_TRUE(HasOutDischarges("O'1B"));
    EXPECT_FALSE(HasOutDischarges("3B"));
    // The earliest date belongs to D2 and the latest to D1, so both look-ups go over all doctors
    // of the patient and do not stop at the first one.
    EXPECT_EQ(GetFirstOutDischargeDate("1B"), "1/3/2014 9:00:00 AM");
    EXPECT_EQ(GetLastOutDischargeDate("1B"), "1/14/2014 10:00:00 AM");
    EXPECT_EQ(GetFirstOutDischargeDate("3B"), "");
    EXPECT_EQ(GetLastOutDischargeDate("3B"), "");
    // A row without a date counts as the server's now for the first date; the last has none.
    EXPECT_EQ(GetFirstOutDischargeDate("2B"), "3/5/2014 1:20:00 PM");
    EXPECT_EQ(GetLastOutDischargeDate("2B"), "");
}

TEST(AdmissionLookups, UnknownNumbersGiveEachLookupsNoRowValue) {
    SignedIn s;
    const QString& unknown = shared_test::kUnknownKey;
    // One real admission has to exist: if a look-up spliced the key into its statement, the
    // condition would match this row and its date or account would come back instead of nothing.
    s.db().execute(
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, AccountNum) "
        "VALUES ('1', 'H1', '2014-01-01', 'A1')");
    shared_test::eachGivesNothing({
        {"GetAdmissionDate", [&] { return GetAdmissionDate(unknown); }},
        {"GetDischargeDate", [&] { return GetDischargeDate(unknown); }},
        {"LoadDischargeDate", [&] { return LoadDischargeDate(unknown); }},
        {"GetAdmissionTime", [&] { return GetAdmissionTime(unknown); }},
        {"GetOperationDate", [&] { return GetOperationDate(unknown); }},
        {"GetAdmittingDiagnosis", [&] { return GetAdmittingDiagnosis(unknown); }},
        {"GetPatientFullName", [&] { return GetPatientFullName(unknown); }},
        {"GetBirthDate", [&] { return GetBirthDate(unknown); }},
        {"GetERTag", [&] { return GetERTag(unknown); }},
        {"GetFirstOutDischargeDate", [&] { return GetFirstOutDischargeDate(unknown); }},
    });
    // An unknown number gives "0" here, so this look-up cannot join the group above. A row without
    // an account gives empty text instead, and callers can tell the two apart.
    EXPECT_EQ(GetAccountNumber(unknown), "0");
    EXPECT_FALSE(HasHemoNumber(unknown));
    EXPECT_FALSE(IsHemodialysisPatient(unknown));
    EXPECT_FALSE(OutDischargesExist(unknown));
}

TEST(AdmissionLookups, DatabaseErrorsReachTheCaller) {
    SignedIn s;
    s.db().execute("DROP TABLE Medicare.tbMedicOutDischarges");
    s.db().execute(
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate) VALUES ('1', 'H1', 'garbage')");
    // Written as try and catch because the message is checked as well: it has to name the table
    // that could not be read.
    try {
        GetLastOutDischargeDate("1B");
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.message().contains("tbMedicOutDischarges")) << e.message().toStdString();
    }
    EXPECT_THROW(GetAdmissionDate("1"), db::DbError);  // a stored date that is no date
}
