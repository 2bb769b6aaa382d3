// The claim follow-up on a 100,000-admission demo hospital: a batch denial of 1,000 ticked claims
// in one transaction with its audit rows; a save of nine doctors' forty service dates; and the
// follow-up lists, the accounts and the benefit lists against their bare reads.

#include <QDate>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "computation/procedures.h"
#include "payments/followup_store.h"
#include "payments/frmBatchUpdateDeniedClaims.h"
#include "payments/payment_store.h"
#include "payments/procedures.h"
#include "shared/AppContext.h"
#include "shell/procedures.h"
#include "support/BenchHospital.h"
#include <benchmark/benchmark.h>

namespace {

constexpr int kFollowupClaims = 1000;
const QString kServicesClaim = QStringLiteral("9700001B");

QString followupClaim(int k) { return QStringLiteral("96%1").arg(k, 5, 10, QLatin1Char('0')); }

// A thousand old claims without a payment, and an out-patient claim for the service dates.
void addFollowupClaims(db::Connection& c) {
    for (int k = 0; k < kFollowupClaims; ++k) bench::addAdmission(c, followupClaim(k), true);
    c.execute(
        "UPDATE Medicare.tbMedPatient SET DcrDate = '2010-03-08 10:00:00', AdmDate = '2010-03-01 08:00:00' "
        "WHERE IDNum LIKE '96%'");
    c.execute(
        "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RevenueID, Amount) SELECT IDNum, "
        "'2010-03-08 09:00:00', 'SS', 900 FROM Medicare.tbMedPatient WHERE IDNum LIKE '96%'");
    c.execute(
        "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, IsHemodialysis) SELECT ?, "
        "HospNum, '2024-03-01 08:00:00', '2024-03-01 12:00:00', 1 FROM Patient_Data.tbMaster LIMIT 1",
        {kServicesClaim});
    c.execute(
        "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) SELECT IDNum, HospNum FROM "
        "Patient_Data.tbOutPatient WHERE IDNum = ?",
        {kServicesClaim});
}

bench::DemoHospital& followupHospital() {
    static bench::DemoHospital h(addFollowupClaims, [](db::ProcedureRegistry& r) {
        shell::registerProcedures(r);
        computation::registerProcedures(r);
        payments::registerPaymentProcedures(r);
    });
    return h;
}

void BM_BatchDenyThousandTickedClaims(benchmark::State& state) {
    followupHospital();
    db::Connection& c = shared::conn();
    QStringList ticked;
    for (int k = 0; k < kFollowupClaims; ++k) ticked << followupClaim(k);
    const payments::store::Signoff clerk{QStringLiteral("CLERK1"), {}};
    for (auto _ : state) {
        state.PauseTiming();
        c.execute("UPDATE Medicare.tbMedPatient SET isDenied = 0 WHERE IDNum LIKE '96%'");
        state.ResumeTiming();
        payments::store::denyClaims(ticked, QStringLiteral("1"), QStringLiteral("2022 Downwards"), clerk);
    }
    state.counters["ms_goal"] = 1000;
}
BENCHMARK(BM_BatchDenyThousandTickedClaims)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveNineDoctorsFortyDates(benchmark::State& state) {
    followupHospital();
    QList<payments::followup::store::DoctorDates> doctors;
    for (int d = 0; d < 9; ++d) {
        payments::followup::store::DoctorDates one{QStringLiteral("BD%1").arg(d), {}};
        for (int i = 0; i < 40; ++i) one.dates << QDate(2024, 3, 1).addDays(i).toString("MM/dd/yyyy");
        doctors << one;
    }
    for (auto _ : state) payments::followup::store::saveServiceDates(kServicesClaim, 1, doctors);
    state.counters["ms_goal"] = 50;
}
BENCHMARK(BM_SaveNineDoctorsFortyDates)->Unit(benchmark::kMillisecond);

// The first of January of this year, or of years back.
QString benchYearStart(int yearsBack) {
    return QDate(QDate::currentDate().year() - yearsBack, 1, 1).toString(QStringLiteral("yyyy-MM-dd"));
}

// A list as the window reads it, and the very statements it runs replayed bare straight through
// SQLite: the same rows, so the two compare like with like.
template <typename F>
void followupRead(benchmark::State& state, F read) {
    followupHospital();
    read();  // the claim or member it reads is looked up once, outside the timing
    int rows = 0;
    for (auto _ : state) rows = read().recordCount();
    state.counters["rows"] = rows;
}
template <typename F>
void followupBare(benchmark::State& state, F read) {
    followupHospital();
    read();
    bench::timeStatementsBare(state, [&] { read(); });
}

db::Recordset nearlyElapsed() { return payments::followup::store::nearlyElapsedClaims("1"); }
db::Recordset returned() { return payments::followup::store::returnedClaims(); }
db::Recordset denied() { return payments::followup::store::deniedCandidates("1"); }

// The member whose patients were confined most often this year.
QString benchMember() {
    return shared::conn()
        .query(
            "SELECT M.MemberNumber FROM Medicare.tbMedPatient M JOIN Patient_Data.tbPatient P ON P.IDNum = "
            "M.IDNum WHERE P.AdmDate >= ? AND ifnull(M.MemberNumber, '') <> '' GROUP BY M.MemberNumber "
            "ORDER BY count(DISTINCT P.HospNum) DESC, count(*) DESC LIMIT 1",
            {benchYearStart(0)})
        .at(0, 0)
        .toText();
}
QString benchPatient() {
    return shared::conn()
        .query("SELECT HospNum FROM Patient_Data.tbPatient GROUP BY HospNum ORDER BY count(*) DESC LIMIT 1")
        .at(0, 0)
        .toText();
}
db::Recordset memberAccount() {
    static const QString member = benchMember();
    return shared::conn().call("Medicare..Medic_GetMemberAccount", {member, "01/01/2000"});
}
db::Recordset patientAccount() {
    static const QString patient = benchPatient();
    return shared::conn().call("Medicare..Medic_GetPatientAccount", {patient, "01/01/2000"});
}
db::Recordset benefitList() {
    static const QString patient = benchPatient();
    return payments::followup::store::patientBenefits(patient, "0", false);
}
db::Recordset otherBenefitList() {
    static const QString member = benchMember();
    return payments::followup::store::otherDependentBenefits(member, "none");
}

void BM_NearlyElapsedOfAType(benchmark::State& state) { followupRead(state, nearlyElapsed); }
void BM_NearlyElapsedOfATypeBare(benchmark::State& state) { followupBare(state, nearlyElapsed); }
void BM_ReturnedClaims(benchmark::State& state) { followupRead(state, returned); }
void BM_ReturnedClaimsBare(benchmark::State& state) { followupBare(state, returned); }
// The whole listing read at once into a recordset, beside the same statement stepped bare through
// the same rows: the two select the same rows, and what lies between them is the program's copy
// of every value of every row (some 8,400 rows of 19 columns on the large hospital). The clerk
// waits for the window's read instead (BM_DeniedCandidatesInWindow), which copies a screen.
void BM_DeniedCandidates(benchmark::State& state) { followupRead(state, denied); }
void BM_DeniedCandidatesBare(benchmark::State& state) { followupBare(state, denied); }
void BM_DeniedCandidateTotals(benchmark::State& state) {
    followupRead(state, [] { return payments::followup::store::deniedCandidateTotals("1"); });
}
// What the clerk waits for: the unpaid old claims and their totals as the window's Search shows
// them (its first rows and the totals of every claim, the rest read while the clerk looks); the
// same with every row in the grid; and beside them the very statements the window runs, replayed
// bare and stepped as far as the window stepped them.
void searchUnpaid(payments::followup::frmBatchUpdateDeniedClaims& w) {
    w.optUnpaid->click();
    w.cmdSearch->click();
}
void BM_DeniedCandidatesInWindow(benchmark::State& state) {
    followupHospital();
    payments::followup::frmBatchUpdateDeniedClaims w;
    w.show();
    searchUnpaid(w);
    for (auto _ : state) searchUnpaid(w);
    state.counters["rows"] = w.grdClaims->rowCount();
    state.counters["ms_goal"] = 170;
}
void BM_DeniedCandidatesInWindowWhole(benchmark::State& state) {
    followupHospital();
    payments::followup::frmBatchUpdateDeniedClaims w;
    w.show();
    searchUnpaid(w);
    for (auto _ : state) {
        searchUnpaid(w);
        w.fillRest();
    }
    state.counters["rows"] = w.grdClaims->rowCount();
}
void BM_DeniedCandidatesInWindowBare(benchmark::State& state) {
    followupHospital();
    payments::followup::frmBatchUpdateDeniedClaims w;
    w.show();
    searchUnpaid(w);
    bench::timeStatementsBare(state, [&] { searchUnpaid(w); });
}
BENCHMARK(BM_DeniedCandidatesInWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeniedCandidatesInWindowWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeniedCandidatesInWindowBare)->Unit(benchmark::kMillisecond);

void BM_MemberAccount(benchmark::State& state) { followupRead(state, memberAccount); }
void BM_MemberAccountBare(benchmark::State& state) { followupBare(state, memberAccount); }
void BM_PatientAccount(benchmark::State& state) { followupRead(state, patientAccount); }
void BM_PatientAccountBare(benchmark::State& state) { followupBare(state, patientAccount); }
void BM_BenefitList(benchmark::State& state) { followupRead(state, benefitList); }
void BM_BenefitListBare(benchmark::State& state) { followupBare(state, benefitList); }
void BM_OtherBenefitList(benchmark::State& state) { followupRead(state, otherBenefitList); }
void BM_OtherBenefitListBare(benchmark::State& state) { followupBare(state, otherBenefitList); }
BENCHMARK(BM_NearlyElapsedOfAType)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NearlyElapsedOfATypeBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReturnedClaims)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReturnedClaimsBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeniedCandidates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeniedCandidateTotals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeniedCandidatesBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemberAccount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemberAccountBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatientAccount)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PatientAccountBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BenefitList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BenefitListBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OtherBenefitList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OtherBenefitListBare)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
