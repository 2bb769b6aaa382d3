// The out-patient computation on a 100,000-admission demo hospital: opening a registration of 500
// bill lines (every opening step, the computation included) and saving its computation with a case
// rate and 10 doctors.

#include "computation/OutPatientSave.h"
#include "computation/frmMedComputationOPACR.h"
#include "computation/procedures.h"
#include "reportviewer/procedures.h"
#include "support/BenchHospital.h"
#include "support/ComputationBench.h"
#include <benchmark/benchmark.h>

namespace {

const QString kRegistration = QStringLiteral("9000001B");

void addRegistration(db::Connection& c) {
    c.execute(
        "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum) SELECT ?, "
        "HospNum, '2024-03-01 08:00:00', '2024-03-01 15:00:00', 'OPD-1' FROM Patient_Data.tbMaster LIMIT 1",
        {kRegistration});
    c.execute(
        "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) SELECT IDNum, HospNum, '1' FROM "
        "Patient_Data.tbOutPatient WHERE IDNum = ?",
        {kRegistration});
    const char* revenues[] = {"PH", "LB", "XR", "OR"};
    for (int i = 0; i < 500; ++i)
        c.execute(
            "INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, "
            "Amount) VALUES (?, '2024-03-01 10:00:00', ?, ?, ?, 1, ?)",
            {kRegistration, QString("OP-%1").arg(i), revenues[i % 4], QString("IT%1").arg(i), 50.0 + i});
    c.execute(
        "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, "
        "UserID) SELECT IDNum, RevenueID, ItemID, CASE RevenueID WHEN 'PH' THEN '2' WHEN 'OR' THEN '4' ELSE "
        "'3' END, 0, Amount, 'CLERK1' FROM Billing.tbBillOPDailyOut WHERE IDNum = ?",
        {kRegistration});
    const db::Recordset doctors = c.query("SELECT DoctorID FROM Build_File.tbcoDoctor LIMIT 10");
    for (int i = 0; i < doctors.recordCount(); ++i)
        c.execute(
            "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES (?, ?, "
            "?, 3000, 500)",
            {kRegistration, doctors.at(i, 0),
             i == 0   ? QStringLiteral("S")
             : i == 1 ? QStringLiteral("A")
                      : QString()});
}

// The demo hospital, built once, with the large registration.
bench::DemoHospital& hospital() {
    static bench::DemoHospital h(addRegistration, [](db::ProcedureRegistry& r) {
        reportviewer::registerProcedures(r);
        computation::registerProcedures(r);
    });
    return h;
}

void BM_OpenAndComputeRegistrationOf500Lines(benchmark::State& state) {
    hospital();
    auto& w = computation::frmMedComputationOPACR::instance();
    for (auto _ : state) {
        w.setIdNum(kRegistration);
        if (!w.Open()) {
            state.SkipWithError("the registration did not open");
            break;
        }
    }
    state.counters["ms_goal"] = 100;
    state.counters["messages"] = bench::quiet().messages;
}
BENCHMARK(BM_OpenAndComputeRegistrationOf500Lines)->Unit(benchmark::kMillisecond);

void BM_SaveRegistrationWithCaseRateAnd10Doctors(benchmark::State& state) {
    hospital();
    auto& w = computation::frmMedComputationOPACR::instance();
    w.setIdNum(kRegistration);
    if (!w.Open()) {
        state.SkipWithError("the registration did not open");
        return;
    }
    // The case rate picked as the clerk picks it: found in the look-up by its ICD code, which the
    // save stores with it (package 2, pneumonia, spread over the three rows).
    if (!bench::pickCaseRateByCode(w, QStringLiteral("J18.9"))) {
        state.SkipWithError("the look-up did not give the case rate its code");
        return;
    }
    for (auto _ : state) {
        const auto result = computation::saveOutPatientComputation(w.saveInput());
        if (result.outcome != computation::SaveOutcome::Saved) {
            state.SkipWithError(result.message.toStdString().c_str());
            return;
        }
    }
    // A save said to succeed must have stored the case rate with its code and every doctor's fee:
    // a time for a save that stored nothing measures nothing.
    const db::Recordset stored = shared::conn().query(
        "SELECT trim(ifnull(A.FirstICDRVS, '')), (SELECT count(*) FROM Medicare.tbMedDoctors D WHERE "
        "D.IDNum = A.IDNum AND ifnull(D.MedicarePF, 0) > 0) FROM Medicare.tbMedActual A WHERE A.IDNum = ? "
        "AND ifnull(A.PackageID, 1) > 1",
        {kRegistration});
    if (stored.isEmpty() || stored.at(0, 0).toText() != QLatin1String("J18.9")) {
        state.SkipWithError("the save stored no case rate with its code");
        return;
    }
    state.counters["doctors_stored"] = stored.at(0, 1).toDouble();
    if (stored.at(0, 1).toInt() != 10) state.SkipWithError("the save did not store the 10 doctors' fees");
    state.counters["ms_goal"] = 100;
    state.counters["messages"] = bench::quiet().messages;
}
BENCHMARK(BM_SaveRegistrationWithCaseRateAnd10Doctors)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
