// The settings store against a real file in a temporary folder: how long the end-of-game
// recording and the high-score window's showing and close take, and how many durable commits
// (syncs of the database file) each makes. Run: build/bench/scores/orbolith-bench-store

#include "BenchFile.h"
#include "SyncCounter.h"

#include "scores/HighScores.h"
#include "scores/Recording.h"
#include "scores/SettingsAccess.h"
#include "scores/SettingsValues.h"
#include "validation/ValidationCode.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace orbolith;
namespace fs = std::filesystem;
using bench::BenchFile;
using bench::reportCommits;

// The game-over handler: one recording that enters the table at row 0 and moves all nine rows.
void RecordFinishedGame(benchmark::State& state) {
    testing::installSyncCounter();
    const BenchFile bench;
    SettingsAccess settings({bench.file, false}, nullptr);
    std::int32_t score = 100;
    Random fillers(1);
    const ValidationCode code = makeValidationCode(score, 3, 4, 2.06F, fillers);
    settings.runHandler([&](SettingsStore& store) {
        recordFinishedGame(store, {score, 3, 4, 0, "Ann", code});
    });
    const std::uint64_t before = testing::databaseSyncs();
    for (auto _ : state) {
        ++score;
        settings.runHandler([&](SettingsStore& store) {
            recordFinishedGame(store, {score, 3, 4, 0, "Ann", code});
        });
    }
    reportCommits(state, before);
}
BENCHMARK(RecordFinishedGame)->Unit(benchmark::kMicrosecond);

// The showing's store work on a store that has everything: its own handle opened, the position,
// the names, the table and the best game read in one transaction, the handle closed.
void ShowHighScores(benchmark::State& state) {
    testing::installSyncCounter();
    const BenchFile bench;
    SettingsAccess settings({bench.file, false}, nullptr);
    const auto showing = [&] {
        SettingsStore handle = settings.openHandle();
        settings.runHandler(handle, [](SettingsStore& store) {
            benchmark::DoNotOptimize(readWindowPosition(store, HighsWindowPosition));
            benchmark::DoNotOptimize(readProfileNames(store));
            benchmark::DoNotOptimize(readTopTen(store));
            benchmark::DoNotOptimize(readBestGame(store, 0));
        });
    };
    showing();
    const std::uint64_t before = testing::databaseSyncs();
    for (auto _ : state) {
        showing();
    }
    reportCommits(state, before);
}
BENCHMARK(ShowHighScores)->Unit(benchmark::kMicrosecond);

// The first showing on a new file: every default written back.
void ShowHighScoresFirstTime(benchmark::State& state) {
    testing::installSyncCounter();
    std::uint64_t syncs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const BenchFile bench;
        SettingsAccess settings({bench.file, false}, nullptr);
        SettingsStore handle = settings.openHandle();
        const std::uint64_t before = testing::databaseSyncs();
        state.ResumeTiming();
        settings.runHandler(handle, [](SettingsStore& store) {
            benchmark::DoNotOptimize(readWindowPosition(store, HighsWindowPosition));
            benchmark::DoNotOptimize(readProfileNames(store));
            benchmark::DoNotOptimize(readTopTen(store));
            benchmark::DoNotOptimize(readBestGame(store, 0));
        });
        state.PauseTiming();
        syncs += testing::databaseSyncs() - before;
        state.ResumeTiming();
    }
    state.counters["commits"] =
        benchmark::Counter(static_cast<double>(syncs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ShowHighScoresFirstTime)->Unit(benchmark::kMicrosecond);

// The accepted close: the position and the eight names in one transaction.
void CloseHighScores(benchmark::State& state) {
    testing::installSyncCounter();
    const BenchFile bench;
    SettingsAccess settings({bench.file, false}, nullptr);
    SettingsStore handle = settings.openHandle();
    std::array<std::string, ProfileSlots> names;
    std::int32_t top = 0;
    const std::uint64_t before = testing::databaseSyncs();
    for (auto _ : state) {
        names[0] = "Ann" + std::to_string(++top % 10);
        settings.runHandler(handle, [&](SettingsStore& store) {
            saveHighsWindow(store, WindowPosition{top, 40}, names);
        });
    }
    reportCommits(state, before);
}
BENCHMARK(CloseHighScores)->Unit(benchmark::kMicrosecond);

} // namespace

// The check at open, on a played store of 40 values (three pages): the whole opening with the
// check the game makes, and each way of checking alone on an open connection, side by side.
void fillPlayedStore(const fs::path& file) {
    SettingsStore store = openStore(file);
    StoreTransaction transaction(store);
    Random fillers(2);
    for (int n = 0; n < ProfileSlots; ++n) {
        store.writeString(indexedName(NameBase, n), "Player" + std::to_string(n));
        store.writeString(indexedName(CodeBase, n),
                          makeValidationCode(1000 + n, 3, 7, 2.06F, fillers));
    }
    for (int row = 0; row < TopTenRows; ++row) {
        store.writeString(indexedName(TopScoreBase, row), std::to_string(900 - row) + "/3/7");
        store.writeString(indexedName(TopNameBase, row), "Player1");
    }
    store.writeInteger(LastUserValue, 3);
    transaction.commit();
}

void OpenPlayedStore(benchmark::State& state) {
    const BenchFile bench;
    fillPlayedStore(bench.file);
    for (auto _ : state) {
        SettingsStore store = openStore(bench.file);
        benchmark::DoNotOptimize(store);
    }
}
BENCHMARK(OpenPlayedStore)->Unit(benchmark::kMicrosecond);

void CheckPlayedStore(benchmark::State& state, const char* sql) {
    const BenchFile bench;
    fillPlayedStore(bench.file);
    sqlite3* db = nullptr;
    sqlite3_open_v2(bench.file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
}
BENCHMARK_CAPTURE(CheckPlayedStore, quickCheck, "PRAGMA quick_check(1)")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CheckPlayedStore, integrityCheck, "PRAGMA integrity_check(1)")
    ->Unit(benchmark::kMicrosecond);
// Counting the rows through the table and through its index: catches an index that lost rows.
BENCHMARK_CAPTURE(CheckPlayedStore, countBothWays,
                  "SELECT (SELECT count(*) FROM settings NOT INDEXED) = "
                  "(SELECT count(*) FROM settings INDEXED BY sqlite_autoindex_settings_1)")
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
