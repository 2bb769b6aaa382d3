#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <initializer_list>
#include <string>

#include "computation/ComputationSave.h"
#include "computation/procedures.h"
#include "platform/db/Connection.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "support/BenchHospital.h"
#include "support/ComputationBench.h"
#include <benchmark/benchmark.h>

// The older computation windows of one kind of stay (an admission or an out-patient registration)
// on the large demo hospital: each generation's window opening (load and compute) and saving a stay
// of 500 bill lines and 10 doctors, and the look-ups of the window's layout for a patient of 300
// stays, through the window's store beside the bare statements and procedures they stand for.
//
// `Kind` says what the kind of stay differs in:
//   kStay, kStays            the words the benchmarks are named by ("Claim", "Admissions")
//   First, Second            the two generations' windows
//   kFirst, kSecond          the stays each opens
//   addStays(c)              writes the stays into the hospital, in its one transaction
//   save(input)              the windows' save
//   layoutLookUps()          the layout's look-ups through the window's store, once
//   layoutBareStatements(c)  the same as bare statements and procedure calls, once
namespace bench::legacy {

// A stay's 500 bill lines, dated `when`, one revenue of `revenues` after another, at 100.00 and a
// peso more each, written by `insertLine` (IDNum, TransDate, RefNum, RevenueID, ItemID, Amount).
inline void addBillLines(db::Connection& c, const QString& idNum, const QString& when, const char* insertLine,
                         std::initializer_list<const char*> revenues) {
    const auto* revenue = revenues.begin();
    for (int i = 0; i < 500; ++i)
        c.execute(insertLine,
                  {idNum, when, QString("B-%1").arg(i), revenue[i % static_cast<int>(revenues.size())],
                   QString("IT%1").arg(i), 100.0 + i});
}

// A regular patient's 300 stays, a week apart from January 2009, each computed: `insertStay`
// (IDNum, date, date) writes the stay and `insertComputation` (IDNum) its saved computation; the
// stay's number is `idNumOf` its count from 1.
inline void addWeeklyStays(db::Connection& c, const char* insertStay, const char* insertComputation,
                           const std::function<QString(int)>& idNumOf) {
    for (int i = 1; i <= 300; ++i) {
        const QString idNum = idNumOf(i);
        const QString when = QDate(2009, 1, 1).addDays(i * 7).toString("yyyy-MM-dd 08:00:00");
        c.execute(insertStay, {idNum, when, when});
        c.execute(insertComputation, {idNum});
    }
}

// The hospital with the kind's stays, made at its first use.
template <class Kind>
DemoHospital& hospital() {
    static DemoHospital h(Kind::addStays, [](db::ProcedureRegistry& r) {
        reportviewer::registerProcedures(r);
        computation::registerProcedures(r);
    });
    return h;
}

template <class Kind, class W>
void open(benchmark::State& state, const QString& idNum) {
    openAndCompute<W>(state, hospital<Kind>, idNum);
}

template <class Kind, class W>
void save(benchmark::State& state, const QString& idNum) {
    saveEach<W>(
        state, hospital<Kind>, idNum, [](const auto& in) { return Kind::save(in); },
        computation::SaveOutcome::Saved);
}

// The layout's look-ups through the window's store; their goal is within half again the time of
// the bare statements.
template <class Kind>
void layoutLookUps(benchmark::State& state) {
    hospital<Kind>();
    for (auto _ : state) Kind::layoutLookUps();
    state.counters["goal_x_bare"] = 1.5;
}

template <class Kind>
void layoutBareStatements(benchmark::State& state) {
    hospital<Kind>();
    db::Connection& c = shared::app().db();
    for (auto _ : state) Kind::layoutBareStatements(c);
}

// Registers the kind's six benchmarks, in milliseconds, under their names.
template <class Kind>
void registerBenchmarks() {
    const std::string stay = Kind::kStay, stays = Kind::kStays;
    const auto add = [](const std::string& name, void (*run)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name.c_str(), run)->Unit(benchmark::kMillisecond);
    };
    add("BM_FirstGenerationOpen" + stay + "Of500Lines",
        [](benchmark::State& s) { open<Kind, typename Kind::First>(s, Kind::kFirst); });
    add("BM_FirstGenerationSaveWith10Doctors",
        [](benchmark::State& s) { save<Kind, typename Kind::First>(s, Kind::kFirst); });
    add("BM_SecondGenerationOpen" + stay + "Of500Lines",
        [](benchmark::State& s) { open<Kind, typename Kind::Second>(s, Kind::kSecond); });
    add("BM_SecondGenerationSaveWith10Doctors",
        [](benchmark::State& s) { save<Kind, typename Kind::Second>(s, Kind::kSecond); });
    add("BM_LayoutLookUpsOf300" + stays, layoutLookUps<Kind>);
    add("BM_LayoutBareStatementsOf300" + stays, layoutBareStatements<Kind>);
}

}  // namespace bench::legacy
