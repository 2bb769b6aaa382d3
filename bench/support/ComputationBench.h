#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTableWidget>
#include <string>

#include "BenchHospital.h"
#include "computation/frmLookUp.h"
#include <benchmark/benchmark.h>

// The two measures of a computation window: its opening (load and compute) and its save.
namespace bench {

// Opens window W for the claim at each iteration.
template <class W, class Hospital>
void openAndCompute(benchmark::State& state, Hospital& hospital, const QString& idNum) {
    hospital();
    auto& w = W::instance();
    for (auto _ : state) {
        w.setIdNum(idNum);
        if (!w.Open()) {
            state.SkipWithError("the claim did not open");
            break;
        }
    }
    state.counters["ms_goal"] = 100;
    state.counters["messages"] = quiet().messages;
}

// Picks the first case rate of case-rate window W as the clerk does: its look-up, the case rate
// found by the illness's ICD code; answers whether the window took the code.
template <class W>
bool pickCaseRateByCode(W& w, const QString& icdCode) {
    quiet().modal = [&icdCode](QDialog& d) {
        auto& look = static_cast<computation::frmLookUp&>(d);
        look.show();
        look.optSearchType[1]->setChecked(true);
        look.txtSearch->setText(icdCode);
        look.flxPackage->setCurrentCell(0, 1);
        look.flxPackage_Click();
        look.cmdOptions[1]->click();
        look.hide();
        return look.result();
    };
    w.cmdLookPackage[0]->click();
    quiet().modal = nullptr;
    return w.FirstICDRVS() == icdCode;
}

// Saves what window W shows of the claim at each iteration, through `save`, which answers the
// save's result; anything but a completed save stops the benchmark with its message.
template <class W, class Hospital, class Save>
void saveEach(benchmark::State& state, Hospital& hospital, const QString& idNum, Save save,
              const auto& saved) {
    hospital();
    auto& w = W::instance();
    w.setIdNum(idNum);
    if (!w.Open()) {
        state.SkipWithError("the claim did not open");
        return;
    }
    for (auto _ : state) {
        const auto result = save(w.saveInput());
        if (result.outcome != saved) {
            state.SkipWithError(result.message.toStdString().c_str());
            break;
        }
    }
    state.counters["ms_goal"] = 100;
}

}  // namespace bench
