// What the list dialogs' benchmarks share: the folder their store is written into, a
// dialog opened and painted once, the three ways a step is timed (the opening itself; a
// step repeated on one open dialog; a step that uses the rows up, on a dialog opened
// afresh, untimed, each time), and the benchmarks every list dialog has, registered
// under the names the reports use.
#pragma once

#include <benchfolder.h>

#include <platform/messages.h>
#include <platform/oledate.h>

#include <QAbstractItemView>
#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace listbench {

// Rows as a user's are, the same on every run: texts of 1 to 250 characters (Windows-1252)
// of words in several languages, accented letters, capitals and small letters, digits and
// punctuation, a few texts repeated; moments to the minute from 1930 to 2037; each of a
// set of kinds; all in no order.
class UserRows {
public:
    explicit UserRows(unsigned seed = 12345) : state_(seed) {}

    // 0 to bound - 1.
    int below(int bound) {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<int>((state_ >> 8) % static_cast<unsigned>(bound));
    }
    // One of the kinds given.
    int oneOf(std::initializer_list<int> kinds) { return kinds.begin()[below(static_cast<int>(kinds.size()))]; }

    // A text of 1 to longest characters; one in eight repeats one made before.
    std::string text(int longest = 250) {
        if (!made_.empty() && below(8) == 0)
            return made_[static_cast<std::size_t>(below(static_cast<int>(made_.size())))];
        // A letter after a hex escape would belong to it: those two are written in octal.
        static const char* const words[] = {
            "Meeting", "call", "Zahnarzt", "r\xE9union", "caf\xE9", "M\xFCller", "Stra\337e", "ni\xF1os",
            "Geburtstag", "dentist", "BOARD", "lunch", "f\xEAte", "\311cole", "piano", "Garage", "\xE0",
            "d\xE9j\xE0", "A", "x", "bus 42", "9:30", "\"Q3\"", "(draft)", "co-op", "\xBFqu\xE9?", "\xD8resund",
            "na\xEFve"};
        const int length = 1 + (below(4) == 0 ? below(longest) : below(std::min(longest, 40)));
        std::string t;
        while (static_cast<int>(t.size()) < length) {
            if (!t.empty()) t += below(10) ? ' ' : ',';
            t += words[below(static_cast<int>(std::size(words)))];
        }
        t.resize(static_cast<std::size_t>(length));
        if (t.back() == ' ') t.back() = '.';
        made_.push_back(t);
        return t;
    }
    // A moment from 1930 to 2037, to the minute.
    px::OleDateTime moment() {
        return px::OleDateTime::fromParts(1930 + below(108), 1 + below(12), 1 + below(28), below(24), below(60));
    }

private:
    unsigned state_;
    std::vector<std::string> made_;
};

struct NoHost {};

// What a dialog reads: a folder of its own for the store (the benchmark writes it in its
// constructor), the host the dialog is handed where it takes one, and every question the
// dialog asks answered Yes (Delete asks before it deletes).
template <typename Host = NoHost>
struct Store {
    BenchFolder folder;
    [[no_unique_address]] Host host;
    px::ScriptedMessages answers{px::MsgResult::Yes};
};

// The benchmark's fixture, made on first use: after the application is up, and before
// anything is timed (every benchmark asks for it first).
template <typename Fixture>
Fixture& fixture() {
    static Fixture f;
    return f;
}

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

// Registering: name is the whole benchmark name; Fixture is made before the timing starts
// (time(state) is the timing); open makes the dialog (or what holds it) over the fixture
// and shows it.
template <typename Fixture, typename Time>
benchmark::internal::Benchmark* add(const std::string& name, Time time) {
    return benchmark::RegisterBenchmark(name.c_str(), [time](benchmark::State& state) {
               fixture<Fixture>();
               time(state);
           })
        ->Unit(benchmark::kMillisecond);
}

template <typename Fixture, typename Open>
benchmark::internal::Benchmark* addOpen(const std::string& name, Open open) {
    return add<Fixture>(name, [open](benchmark::State& state) { timeOpen(state, open); });
}

template <typename Fixture, typename Open, typename Step>
benchmark::internal::Benchmark* addOnOpen(const std::string& name, Open open, Step step) {
    return add<Fixture>(name, [open, step](benchmark::State& state) { timeOnOpen(state, open, step); });
}

// open here also readies the dialog for the step (untimed), e.g. with every row chosen.
template <typename Fixture, typename Open, typename Step>
benchmark::internal::Benchmark* addOnFresh(const std::string& name, Open open, Step step) {
    return add<Fixture>(name, [open, step](benchmark::State& state) { timeOnFresh(state, open, step); });
}

// Select All on an open dialog (the choice cleared first, so each run chooses every row
// again) and, on a dialog opened afresh with every row chosen, the step that takes them
// all out (finish: deleting, or adding them to the mode). list(dlg) is the view,
// selectAll(dlg) chooses every row as the dialog's own Select All does.
template <typename Fixture, typename Open, typename List, typename SelectAll, typename Finish>
void addSelectAndFinish(const std::string& selectName, const std::string& finishName, Open open, List list,
                        SelectAll selectAll, Finish finish) {
    addOnOpen<Fixture>(selectName, open, [list, selectAll](auto& dlg) {
        list(dlg)->clearSelection();
        selectAll(dlg);
    });
    addOnFresh<Fixture>(finishName, [open, selectAll] {
        auto dlg = open();
        selectAll(*dlg);
        return dlg;
    }, finish);
}

// The header the sort benchmark clicks: each column in a list, a run of its own named
// <name>/<column>; or only(column), one column under the plain name.
struct Columns {
    Columns(std::initializer_list<int> columns) : args(columns) {}
    static Columns only(int column) {
        Columns c{};
        c.fixed = column;
        return c;
    }
    std::vector<int> args;
    int fixed = 0;
};

// The benchmarks a list dialog over a store has, named after what (e.g. "32768Notes"):
// BM_Open<what>, BM_Sort<what> (sort(dlg, column) is the header click; each click sorts
// again, the direction flips), BM_SelectAll<what> and BM_DeleteAll<what>.
template <typename Fixture, typename Open, typename Sort, typename List, typename SelectAll>
void addListDialog(const std::string& what, Open open, Sort sort, const Columns& columns, List list,
                   SelectAll selectAll) {
    addOpen<Fixture>("BM_Open" + what, open);
    const bool byArg = !columns.args.empty();
    const int fixed = columns.fixed;
    auto* sorting = add<Fixture>("BM_Sort" + what, [open, sort, byArg, fixed](benchmark::State& state) {
        const int column = byArg ? static_cast<int>(state.range(0)) : fixed;
        timeOnOpen(state, open, [&sort, column](auto& dlg) { sort(dlg, column); });
    });
    for (int column : columns.args) sorting->Arg(column);
    addSelectAndFinish<Fixture>("BM_SelectAll" + what, "BM_DeleteAll" + what, open, list, selectAll,
                                [](auto& dlg) { dlg.OnDelete(); });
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
