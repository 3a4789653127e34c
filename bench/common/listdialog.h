// What the list dialogs' benchmarks share: a dialog opened and painted once, and the
// three ways a step is timed (the opening itself; a step repeated on one open dialog;
// a step that uses the rows up, on a dialog opened afresh, untimed, each time).
#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace listbench {

// Opening to the first paint: the dialog made, shown and its events (the paint among
// them) handled; closing it is not timed.
template <typename Open>
void timeOpen(benchmark::State& state, Open open) {
    for (auto _ : state) {
        auto dlg = open();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dlg.get());
        state.PauseTiming();
        dlg.reset();
        state.ResumeTiming();
    }
}

// A step that leaves the rows as they can be stepped again (a sort, a selection).
template <typename Open, typename Step>
void timeOnOpen(benchmark::State& state, Open open, Step step) {
    auto dlg = open();
    QApplication::processEvents();
    for (auto _ : state) {
        step(*dlg);
        QApplication::processEvents();
    }
}

// A step that uses the rows up (deleting them): every run on a dialog opened afresh.
template <typename Open, typename Step>
void timeOnFresh(benchmark::State& state, Open open, Step step) {
    for (auto _ : state) {
        state.PauseTiming();
        auto dlg = open();
        QApplication::processEvents();
        state.ResumeTiming();
        step(*dlg);
        QApplication::processEvents();
        state.PauseTiming();
        dlg.reset();
        state.ResumeTiming();
    }
}

// A benchmark program: Qt offscreen, the libraries' own set-up (init), then the
// benchmarks the command line names.
template <typename Init>
int run(int argc, char** argv, Init init) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace listbench
