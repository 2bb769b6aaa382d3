// The older out-patient computations on a 100,000-admission demo hospital: opening (load and
// compute) and saving a registration of each generation with 500 bill lines and 10 doctors; the
// look-ups of the window's layout for a patient with 300 visits beside their bare statements.

#include <QDate>

#include "computation/OutPatientSave.h"
#include "computation/outpatient_first/frmMedComputationOP.h"
#include "computation/outpatient_second/frmMedComputationOPNew.h"
#include "computation/outpatient_store.h"
#include "computation/procedures.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "support/BenchHospital.h"
#include "support/ComputationBench.h"
#include <benchmark/benchmark.h>

namespace {

const QString kFirst = QStringLiteral("9100001B");
const QString kSecond = QStringLiteral("9200001B");
const QString kRegularVisit = QStringLiteral("9400300B");  // the last of a patient's 300 visits

void addRegistration(db::Connection& c, const QString& idNum, const char* registered) {
    c.execute(
        "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, BillingDate) SELECT ?1, "
        "HospNum, ?2, datetime(?2, '+2 hours'), datetime(?2, '+2 hours') FROM Patient_Data.tbMaster LIMIT 1",
        {idNum, QString::fromLatin1(registered)});
    c.execute(
        "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) SELECT IDNum, HospNum, '1' FROM "
        "Patient_Data.tbOutPatient WHERE IDNum = ?",
        {idNum});
    const char* revenues[] = {"PH", "LB", "OR"};
    for (int i = 0; i < 500; ++i)
        c.execute(
            "INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, "
            "Amount) VALUES (?, ?, ?, ?, ?, 1, ?)",
            {idNum, QString::fromLatin1(registered), QString("B-%1").arg(i), revenues[i % 3],
             QString("IT%1").arg(i), 100.0 + i});
    c.execute(
        "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, "
        "isDistribute, Amount, UserID) SELECT IDNum, RevenueID, ItemID, CASE RevenueID WHEN 'PH' THEN '2' "
        "WHEN 'LB' THEN '3' ELSE '4' END, 0, 0, Amount, 'CLERK1' FROM Billing.tbBillOPDailyOut WHERE IDNum = "
        "?",
        {idNum});
    c.execute(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) "
        "SELECT ?, DoctorID, substr('SAP', 1 + rowid % 3, 1) || CASE WHEN rowid > 3 THEN '2' ELSE '' END, "
        "5000, 1000 FROM (SELECT DoctorID, row_number() OVER () AS rowid FROM Build_File.tbcoDoctor LIMIT "
        "10)",
        {idNum});
}

void addRegistrations(db::Connection& c) {
    addRegistration(c, kFirst, "2009-03-02 08:00:00");
    addRegistration(c, kSecond, "2010-06-02 08:00:00");
    // A patient who came every week for 300 weeks, each visit computed.
    c.execute(
        "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('V300', 'REGULAR', "
        "'VISITOR')");
    for (int i = 1; i <= 300; ++i) {
        const QString idNum = QString::number(9400000 + i) + QLatin1Char('B');
        const QString registered = QDate(2009, 1, 1).addDays(i * 7).toString("yyyy-MM-dd 08:00:00");
        c.execute(
            "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
            "(?, 'V300', ?, datetime(?, '+3 hours'))",
            {idNum, registered, registered});
        c.execute(
            "INSERT INTO Medicare.tbMedActual (IDNum, MedDrug, MedOthers, MedOR, UserID) "
            "VALUES (?, 400, 300, 0, 'CLERK1')",
            {idNum});
    }
}

bench::DemoHospital& hospital() {
    static bench::DemoHospital h(addRegistrations, [](db::ProcedureRegistry& r) {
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
        state, hospital, idNum, [](const auto& in) { return computation::saveOutPatientComputation(in); },
        computation::SaveOutcome::Saved);
}

void BM_FirstGenerationOpenRegistrationOf500Lines(benchmark::State& state) {
    openAndCompute<computation::frmMedComputationOP>(state, kFirst);
}
BENCHMARK(BM_FirstGenerationOpenRegistrationOf500Lines)->Unit(benchmark::kMillisecond);

void BM_FirstGenerationSaveWith10Doctors(benchmark::State& state) {
    save<computation::frmMedComputationOP>(state, kFirst);
}
BENCHMARK(BM_FirstGenerationSaveWith10Doctors)->Unit(benchmark::kMillisecond);

void BM_SecondGenerationOpenRegistrationOf500Lines(benchmark::State& state) {
    openAndCompute<computation::frmMedComputationOPNew>(state, kSecond);
}
BENCHMARK(BM_SecondGenerationOpenRegistrationOf500Lines)->Unit(benchmark::kMillisecond);

void BM_SecondGenerationSaveWith10Doctors(benchmark::State& state) {
    save<computation::frmMedComputationOPNew>(state, kSecond);
}
BENCHMARK(BM_SecondGenerationSaveWith10Doctors)->Unit(benchmark::kMillisecond);

// What the layout asks for a patient of 300 visits, through the window's look-ups ...
void BM_LayoutLookUpsOf300Visits(benchmark::State& state) {
    hospital();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            computation::opstore::checkOtherConfinement(kRegularVisit, "V300", "2014-10-04 08:00:00"));
        benchmark::DoNotOptimize(computation::opstore::daysDiffer("V300", kRegularVisit));
        benchmark::DoNotOptimize(shared::HasConfinementInOtherHospital(kRegularVisit));
        benchmark::DoNotOptimize(computation::opstore::benefitsList("V300", kRegularVisit));
    }
    state.counters["goal_x_bare"] = 1.5;
}
BENCHMARK(BM_LayoutLookUpsOf300Visits)->Unit(benchmark::kMillisecond);

// ... and as bare statements and procedure calls on the connection.
void BM_LayoutBareStatementsOf300Visits(benchmark::State& state) {
    hospital();
    db::Connection& c = shared::app().db();
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.query(
            "SELECT count(A.HospNum) FROM Patient_Data.tbOutPatient A LEFT JOIN (SELECT AdmDate AS AdmDate2, "
            "HospNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?) B ON A.HospNum = B.HospNum LEFT JOIN "
            "Medicare.tbMedActual C ON C.IDNum = A.IDNum WHERE ifnull(C.MedDrug, 0) + ifnull(C.MedOthers, 0) "
            "+ "
            "ifnull(C.MedOR, 0) > 0 AND A.HospNum = ? AND (strftime('%Y', A.AdmDate) = '2014' OR "
            "julianday(date(B.AdmDate2)) - julianday(date(A.AdmDate)) <= 90)",
            {kRegularVisit, "V300"}));
        benchmark::DoNotOptimize(c.call("Medicare..Medic_GetOPConfinedDaysDiffer", {"V300", kRegularVisit}));
        benchmark::DoNotOptimize(c.call("Medic_ConfinementinOtherHospital", {kRegularVisit}));
        benchmark::DoNotOptimize(c.call("Medicare..Medic_GetBenefitsListOP", {"V300", kRegularVisit}));
    }
}
BENCHMARK(BM_LayoutBareStatementsOf300Visits)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
