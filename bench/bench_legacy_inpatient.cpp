// The older in-patient computations on a 100,000-admission demo hospital: opening (load and
// compute) and saving a claim of each generation with 500 bill lines and 10 doctors, and the
// look-ups of the window's layout for a patient with 300 admissions beside their bare statements.

#include "computation/ComputationSave.h"
#include "computation/computation_store.h"
#include "computation/inpatient_first/frmMedComputation.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "shared/ClaimLookups.h"
#include "shared/HospitalComponents.h"
#include "support/BenchHospital.h"
#include "support/LegacyComputationBench.h"
#include <benchmark/benchmark.h>

namespace {

// Equals 9300000 + i at i = 300 in addRegularPatient; change the two together.
const QString kRegular = QStringLiteral("9300300");  // the last of a patient's 300 admissions

// Adds one claim in dependent steps: the admission, its dates, the bill lines, then the rows
// derived from them. Admitted 2009-03-02 08:00:00 means discharged 2009-03-08 08:00:00.
void addClaim(db::Connection& c, const QString& idNum, const char* admitted) {
    bench::addAdmission(c, idNum, true);
    c.execute(
        "UPDATE Patient_Data.tbPatient SET AdmDate = ?, DcrDate = datetime(?, '+6 days') WHERE IDNum = ?",
        {QString::fromLatin1(admitted), QString::fromLatin1(admitted), idNum});
    bench::legacy::addBillLines(
        c, idNum, QString::fromLatin1(admitted),
        "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, "
        "Quantity, Amount) "
        "VALUES (?, ?, ?, ?, ?, 1, ?)",
        {"RA", "PH", "LB", "OR"});
    // Copies each bill line of the claim, so it must run after addBillLines or it inserts nothing.
    // Position follows the revenue code: RA 1, PH 2, LB 3, and OR falls to the ELSE as 4.
    c.execute(
        "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, "
        "UserID) "
        "SELECT IDNum, RevenueID, ItemID, CASE RevenueID WHEN 'RA' THEN '1' WHEN 'PH' THEN '2' WHEN 'LB' "
        "THEN '3' ELSE '4' END, 0, Amount, 'CLERK1' FROM Billing.tbBillDailyBill WHERE IDNum = ?",
        {idNum});
    // The type is a letter picked by row number, with a digit from the fourth row on. Rows 1 to 3
    // give A, P, S; rows 4 to 6 give A3, P4, S2, and the pattern then repeats up to row 10.
    c.execute(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) "
        "SELECT ?, DoctorID, substr('SAP', 1 + rowid % 3, 1) || CASE WHEN rowid > 3 THEN rowid % 3 + 2 "
        "ELSE '' END, 5000, 1000 FROM (SELECT DoctorID, row_number() OVER () AS rowid FROM "
        "Build_File.tbcoDoctor LIMIT 10)",
        {idNum});
}

// A patient of 300 admissions, a week apart, each computed.
void addRegularPatient(db::Connection& c) {
    c.execute(
        "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('B300', 'REGULAR', "
        "'PATIENT')");
    // The amounts add up to 1300, so each stay passes the test for a sum above zero in
    // layoutBareStatements.
    bench::legacy::addWeeklyStays(
        c,
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
        "(?, 'B300', ?, datetime(?, '+2 days'))",
        "INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, UserID) "
        "VALUES (?, 600, 400, 300, 0, 'CLERK1')",
        [](int i) { return QString::number(9300000 + i); });
}

// The in-patient windows and what their layout asks.
struct InPatient {
    // InPatient reaches the registration only as a template argument, so its members are found by
    // name at compile time. OutPatient uses the same names.
    static constexpr const char* kStay = "Claim";
    static constexpr const char* kStays = "Admissions";
    using First = computation::frmMedComputation;
    using Second = computation::frmMedComputationNew;
    static inline const QString kFirst = QStringLiteral("9100001");
    static inline const QString kSecond = QStringLiteral("9200001");

    // Both claims get the same inserts and differ only in number and admission date, which keeps
    // the two windows' loads comparable.
    static void addStays(db::Connection& c) {
        addClaim(c, kFirst, "2009-03-02 08:00:00");
        addClaim(c, kSecond, "2009-06-02 08:00:00");
        addRegularPatient(c);
    }

    // The auto parameter makes this a template, so each window's input type can be passed on to
    // saveComputation.
    static auto save(const auto& in) { return computation::saveComputation(in); }

    static void layoutLookUps() {
        // The year of this date is written out as '2014' in layoutBareStatements; keep them in
        // step so both sides ask about the same year.
        benchmark::DoNotOptimize(
            computation::store::checkOtherConfinement(kRegular, "B300", "2014-10-04", false));
        benchmark::DoNotOptimize(
            computation::store::checkOtherConfinement(kRegular, "B300", "2014-10-04", true));
        benchmark::DoNotOptimize(computation::store::daysDiffer("B300", kRegular));
        benchmark::DoNotOptimize(shared::HasConfinementInOtherHospital(kRegular));
        benchmark::DoNotOptimize(computation::store::benefitsList("B300", kRegular));
    }

    static void layoutBareStatements(db::Connection& c) {
        // Counts the patient's stays with a computed amount that fall in 2014 or began at most 90
        // days before the regular stay. With weekly stays, one 12 weeks earlier (84 days) passes
        // on days, while one 13 weeks earlier (91) needs the year. A stay without a tbMedActual
        // row sums to 0 and is left out.
        benchmark::DoNotOptimize(
            c.query("SELECT count(A.HospNum) FROM Patient_Data.tbPatient A LEFT JOIN (SELECT AdmDate AS "
                    "AdmDate2, HospNum FROM "
                    "Patient_Data.tbPatient WHERE IDNum = ?) B ON A.HospNum = B.HospNum LEFT JOIN "
                    "Medicare.tbMedActual C ON "
                    "C.IDNum = A.IDNum WHERE ifnull(C.MedRoomBoard, 0) + ifnull(C.MedDrug, 0) + "
                    "ifnull(C.MedOthers, 0) + "
                    "ifnull(C.MedOR, 0) > 0 AND A.HospNum = ? AND (strftime('%Y', A.AdmDate) = '2014' OR "
                    "julianday(date(B.AdmDate2)) - julianday(date(A.AdmDate)) <= 90)",
                    {kRegular, "B300"}));
        benchmark::DoNotOptimize(
            c.query("SELECT count(HospNum) FROM Patient_Data.tbPatient WHERE HospNum = ? AND strftime('%Y', "
                    "AdmDate) = '2014'",
                    {"B300"}));
        benchmark::DoNotOptimize(c.call("Medicare..Medic_GetConfinedDaysDiffer", {"B300", kRegular}));
        benchmark::DoNotOptimize(c.call("Medic_ConfinementinOtherHospital", {kRegular}));
        benchmark::DoNotOptimize(c.call("Medicare..Medic_GetBenefitsList", {"B300", kRegular}));
    }
};

}  // namespace

// Registration happens at run time here, so it has to precede runBenchmarks.
int main(int argc, char** argv) {
    bench::legacy::registerBenchmarks<InPatient>();
    return bench::runBenchmarks(argc, argv);
}
