// The older in-patient computations on a 100,000-admission demo hospital: opening (load and
// compute) and saving a claim of each generation with 500 bill lines and 10 doctors, and the
// look-ups of the window's layout for a patient with 300 admissions beside their bare statements.

#include "computation/ComputationSave.h"
#include "computation/computation_store.h"
#include "computation/inpatient_first/frmMedComputation.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "computation/procedures.h"
#include "reportviewer/procedures.h"
#include "shared/ClaimLookups.h"
#include "shared/HospitalComponents.h"
#include "support/BenchHospital.h"
#include "support/ComputationBench.h"
#include <benchmark/benchmark.h>

namespace {

const QString kFirst = QStringLiteral("9100001");
const QString kSecond = QStringLiteral("9200001");
const QString kRegular = QStringLiteral("9300300");  // the last of a patient's 300 admissions

void addClaim(db::Connection& c, const QString& idNum, const char* admitted) {
    bench::addAdmission(c, idNum, true);
    c.execute(
        "UPDATE Patient_Data.tbPatient SET AdmDate = ?, DcrDate = datetime(?, '+6 days') WHERE IDNum = ?",
        {QString::fromLatin1(admitted), QString::fromLatin1(admitted), idNum});
    const char* revenues[] = {"RA", "PH", "LB", "OR"};
    for (int i = 0; i < 500; ++i)
        c.execute(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, "
            "Amount) "
            "VALUES (?, ?, ?, ?, ?, 1, ?)",
            {idNum, QString::fromLatin1(admitted), QString("B-%1").arg(i), revenues[i % 4],
             QString("IT%1").arg(i), 100.0 + i});
    c.execute(
        "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, "
        "UserID) "
        "SELECT IDNum, RevenueID, ItemID, CASE RevenueID WHEN 'RA' THEN '1' WHEN 'PH' THEN '2' WHEN 'LB' "
        "THEN '3' ELSE '4' END, 0, Amount, 'CLERK1' FROM Billing.tbBillDailyBill WHERE IDNum = ?",
        {idNum});
    c.execute(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) "
        "SELECT ?, DoctorID, substr('SAP', 1 + rowid % 3, 1) || CASE WHEN rowid > 3 THEN rowid % 3 + 2 "
        "ELSE '' END, 5000, 1000 FROM (SELECT DoctorID, row_number() OVER () AS rowid FROM "
        "Build_File.tbcoDoctor LIMIT 10)",
        {idNum});
}

void addClaims(db::Connection& c) {
    addClaim(c, kFirst, "2009-03-02 08:00:00");
    addClaim(c, kSecond, "2009-06-02 08:00:00");
    c.execute(
        "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('B300', 'REGULAR', "
        "'PATIENT')");
    for (int i = 1; i <= 300; ++i) {
        const QString idNum = QString::number(9300000 + i);
        const QString admitted = QDate(2009, 1, 1).addDays(i * 7).toString("yyyy-MM-dd 08:00:00");
        c.execute(
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
            "(?, 'B300', ?, datetime(?, '+2 days'))",
            {idNum, admitted, admitted});
        c.execute(
            "INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, UserID) "
            "VALUES (?, 600, 400, 300, 0, 'CLERK1')",
            {idNum});
    }
}

bench::DemoHospital& hospital() {
    static bench::DemoHospital h(addClaims, [](db::ProcedureRegistry& r) {
        reportviewer::registerProcedures(r);
        computation::registerProcedures(r);
    });
    return h;
}

template <class W>
void openAndCompute(benchmark::State& state, const QString& idNum) {
    bench::openAndCompute<W>(state, hospital, idNum);
}

template <class W>
void save(benchmark::State& state, const QString& idNum) {
    bench::saveEach<W>(
        state, hospital, idNum, [](const auto& in) { return computation::saveComputation(in); },
        computation::SaveOutcome::Saved);
}

void BM_FirstGenerationOpenClaimOf500Lines(benchmark::State& state) {
    openAndCompute<computation::frmMedComputation>(state, kFirst);
}
BENCHMARK(BM_FirstGenerationOpenClaimOf500Lines)->Unit(benchmark::kMillisecond);

void BM_FirstGenerationSaveWith10Doctors(benchmark::State& state) {
    save<computation::frmMedComputation>(state, kFirst);
}
BENCHMARK(BM_FirstGenerationSaveWith10Doctors)->Unit(benchmark::kMillisecond);

void BM_SecondGenerationOpenClaimOf500Lines(benchmark::State& state) {
    openAndCompute<computation::frmMedComputationNew>(state, kSecond);
}
BENCHMARK(BM_SecondGenerationOpenClaimOf500Lines)->Unit(benchmark::kMillisecond);

void BM_SecondGenerationSaveWith10Doctors(benchmark::State& state) {
    save<computation::frmMedComputationNew>(state, kSecond);
}
BENCHMARK(BM_SecondGenerationSaveWith10Doctors)->Unit(benchmark::kMillisecond);

// What the layout asks for a patient of 300 admissions, through the window's look-ups ...
void BM_LayoutLookUpsOf300Admissions(benchmark::State& state) {
    hospital();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            computation::store::checkOtherConfinement(kRegular, "B300", "2014-10-04", false));
        benchmark::DoNotOptimize(
            computation::store::checkOtherConfinement(kRegular, "B300", "2014-10-04", true));
        benchmark::DoNotOptimize(computation::store::daysDiffer("B300", kRegular));
        benchmark::DoNotOptimize(shared::HasConfinementInOtherHospital(kRegular));
        benchmark::DoNotOptimize(computation::store::benefitsList("B300", kRegular));
    }
    state.counters["goal_x_bare"] = 1.5;
}
BENCHMARK(BM_LayoutLookUpsOf300Admissions)->Unit(benchmark::kMillisecond);

// ... and as bare statements and procedure calls on the connection.
void BM_LayoutBareStatementsOf300Admissions(benchmark::State& state) {
    hospital();
    db::Connection& c = shared::app().db();
    for (auto _ : state) {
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
}
BENCHMARK(BM_LayoutBareStatementsOf300Admissions)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
