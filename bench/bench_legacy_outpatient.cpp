// The older out-patient computations on a 100,000-admission demo hospital: opening (load and
// compute) and saving a registration of each generation with 500 bill lines and 10 doctors; the
// look-ups of the window's layout for a patient with 300 visits beside their bare statements.

#include "computation/OutPatientSave.h"
#include "computation/outpatient_first/frmMedComputationOP.h"
#include "computation/outpatient_second/frmMedComputationOPNew.h"
#include "computation/outpatient_store.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "support/BenchHospital.h"
#include "support/LegacyComputationBench.h"
#include <benchmark/benchmark.h>

namespace {

// Equals 9400000 + i at i = 300 with the B suffix that addRegularVisitor appends; change them
// together.
const QString kRegularVisit = QStringLiteral("9400300B");  // the last of a patient's 300 visits

// Builds a registration for an existing patient taken from tbMaster. The numbered parameters let
// one bound date serve three columns: registered 2009-03-02 08:00:00 gives discharge and billing
// at 10:00:00.
void addRegistration(db::Connection& c, const QString& idNum, const char* registered) {
    c.execute(
        "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate) SELECT ?1, "
        "HospNum, ?2, datetime(?2, '+2 hours'), datetime(?2, '+2 hours') FROM Patient_Data.tbMaster LIMIT 1",
        {idNum, QString::fromLatin1(registered)});
    // Reads the patient number back from the row just inserted, so it cannot come before that
    // insert.
    c.execute(
        "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) SELECT IDNum, HospNum, '1' FROM "
        "Patient_Data.tbOutPatient WHERE IDNum = ?",
        {idNum});
    // Three revenue codes are billed here; RA, which the in-patient claims also use, is absent.
    bench::legacy::addBillLines(
        c, idNum, QString::fromLatin1(registered),
        "INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, ItemID, "
        "Quantity, Amount) VALUES (?, ?, ?, ?, ?, 1, ?)",
        {"PH", "LB", "OR"});
    // Derived from the bill lines, so it has to follow them. PH gets position 2, LB 3, and OR
    // takes the ELSE value 4; position 1 does not occur.
    c.execute(
        "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, "
        "isDistribute, Amount, UserID) SELECT IDNum, RevenueID, ItemID, CASE RevenueID WHEN 'PH' THEN '2' "
        "WHEN 'LB' THEN '3' ELSE '4' END, 0, 0, Amount, 'CLERK1' FROM Billing.tbBillOPDailyOut WHERE IDNum = "
        "?",
        {idNum});
    // Ten doctors with types cycling through A, P, S by row number. The first three rows have the
    // bare letter and the rest add a 2, so row 4 is A2, row 6 is S2 and row 10 is A2 again.
    c.execute(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) "
        "SELECT ?, DoctorID, substr('SAP', 1 + rowid % 3, 1) || CASE WHEN rowid > 3 THEN '2' ELSE '' END, "
        "5000, 1000 FROM (SELECT DoctorID, row_number() OVER () AS rowid FROM Build_File.tbcoDoctor LIMIT "
        "10)",
        {idNum});
}

// A patient who came every week for 300 weeks, each visit computed.
void addRegularVisitor(db::Connection& c) {
    c.execute(
        "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('V300', 'REGULAR', "
        "'VISITOR')");
    // No room and board amount is set, matching the bare statement, which adds up only drugs,
    // others and OR. Here that is 400 + 300 + 0 = 700, so every visit counts as computed.
    bench::legacy::addWeeklyStays(
        c,
        "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
        "(?, 'V300', ?, datetime(?, '+3 hours'))",
        "INSERT INTO Medicare.tbMedActual (IDNum, MedDrug, MedOthers, MedOR, UserID) "
        "VALUES (?, 400, 300, 0, 'CLERK1')",
        [](int i) { return QString::number(9400000 + i) + QLatin1Char('B'); });
}

// The out-patient windows and what their layout asks.
struct OutPatient {
    static constexpr const char* kStay = "Registration";
    static constexpr const char* kStays = "Visits";
    using First = computation::frmMedComputationOP;
    using Second = computation::frmMedComputationOPNew;
    // The B suffix is part of the key: the same string is stored as IDNum and looked up again, so
    // it must not be dropped in one place.
    static inline const QString kFirst = QStringLiteral("9100001B");
    static inline const QString kSecond = QStringLiteral("9200001B");

    // The two registrations get identical inserts under different numbers and dates; the regular
    // visitor serves the look-ups.
    static void addStays(db::Connection& c) {
        addRegistration(c, kFirst, "2009-03-02 08:00:00");
        addRegistration(c, kSecond, "2010-06-02 08:00:00");
        addRegularVisitor(c);
    }

    // Being a template, this accepts the input type of either window and returns whatever
    // saveOutPatientComputation returns.
    static auto save(const auto& in) { return computation::saveOutPatientComputation(in); }

    // DoNotOptimize keeps the unused results from being discarded. The calls stand in the same
    // order as their counterparts in layoutBareStatements, so a look-up added here needs its
    // statement there.
    static void layoutLookUps() {
        benchmark::DoNotOptimize(
            computation::opstore::checkOtherConfinement(kRegularVisit, "V300", "2014-10-04 08:00:00"));
        benchmark::DoNotOptimize(computation::opstore::daysDiffer("V300", kRegularVisit));
        benchmark::DoNotOptimize(shared::HasConfinementInOtherHospital(kRegularVisit));
        benchmark::DoNotOptimize(computation::opstore::benefitsList("V300", kRegularVisit));
    }

    static void layoutBareStatements(db::Connection& c) {
        // The subquery supplies the admission date of the regular visit, against which the 90 days
        // are measured. date() drops the time of day, so the difference is in whole days: a visit
        // exactly 90 days earlier still counts, and one 91 days earlier counts only if it was in
        // 2014.
        benchmark::DoNotOptimize(c.query(
            "SELECT count(A.HospNum) FROM Patient_Data.tbOutPatient A LEFT JOIN (SELECT AdmDate AS AdmDate2, "
            "HospNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?) B ON A.HospNum = B.HospNum LEFT JOIN "
            "Medicare.tbMedActual C ON C.IDNum = A.IDNum WHERE ifnull(C.MedDrug, 0) + ifnull(C.MedOthers, 0) "
            "+ "
            "ifnull(C.MedOR, 0) > 0 AND A.HospNum = ? AND (strftime('%Y', A.AdmDate) = '2014' OR "
            "julianday(date(B.AdmDate2)) - julianday(date(A.AdmDate)) <= 90)",
            {kRegularVisit, "V300"}));
        // These three run stored procedures by name, so the procedures must be registered on the
        // connection.
        benchmark::DoNotOptimize(c.call("Medicare..Medic_GetOPConfinedDaysDiffer", {"V300", kRegularVisit}));
        benchmark::DoNotOptimize(c.call("Medic_ConfinementinOtherHospital", {kRegularVisit}));
        benchmark::DoNotOptimize(c.call("Medicare..Medic_GetBenefitsListOP", {"V300", kRegularVisit}));
    }
};

}  // namespace

// The benchmarks are registered from the OutPatient type first, since runBenchmarks can only run
// what is already registered.
int main(int argc, char** argv) {
    bench::legacy::registerBenchmarks<OutPatient>();
    return bench::runBenchmarks(argc, argv);
}
