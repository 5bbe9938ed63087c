// The history of finished games against a real file on Qt's headless platform: the statistics
// window opened on a profile with 100,000 games (made, read, figured and painted), and what the
// history's row adds to the write at game over, in time and in durable commits (syncs of the
// file). Run: build/bench/scores/orbolith-bench-history

#include "BenchFile.h"
#include "SyncCounter.h"

#include "forms/StatisticsWindow.h"
#include "scores/GameHistory.h"
#include "scores/Recording.h"
#include "scores/SettingsAccess.h"
#include "session/RecordBook.h"
#include "validation/ValidationCode.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace orbolith;
namespace fs = std::filesystem;
using bench::BenchFile;
using bench::reportCommits;

// `games` games of profile 0, written straight into the file's history in one transaction.
void seedHistory(const fs::path& file, int games) {
    {
        SettingsStore store = openStore(file);
        appendToHistory(store, {0, "Ann", "2023-11-14T22:13:20.000Z", 10, 1, 9, "first"});
    }
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    const std::string seed =
        "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(games) +
        ") INSERT INTO games(profile, name, ended, score, level, pieces_left, code) "
        "SELECT 0, 'Ann', strftime('%Y-%m-%dT%H:%M:%fZ', 1700000000 + i * 60, 'unixepoch'), "
        "abs(random() % 60000), 1 + abs(random() % 30), 1 + abs(random() % 9), "
        "'0000100x0001x0009x2.06x' || i FROM n";
    sqlite3_exec(db, seed.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The player's Game > Statistics...: the window made at its first showing, the history read and
// figured, and the chart painted.
void OpenStatistics(benchmark::State& state) {
    const BenchFile bench;
    seedHistory(bench.file, static_cast<int>(state.range(0)));
    SettingsAccess settings({bench.file, false}, nullptr);
    RecordBook records(settings, nullptr);
    std::array<std::string, ProfileSlots> names;
    names.fill("Ann");
    for (auto _ : state) {
        StatisticsWindow window(records);
        window.setProfiles(names, 0);
        window.show();
        window.repaint(); // paints the window and its chart now
        benchmark::DoNotOptimize(window.figures().played);
        window.close();
    }
}
BENCHMARK(OpenStatistics)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

// The game-over write as the session makes it (the recording, the history's row, the saved game
// removed; one transaction), on a file whose history already holds state.range(0) games, with
// (state.range(1) = 1) and without the history's row.
void GameOverWrite(benchmark::State& state) {
    testing::installSyncCounter();
    const BenchFile bench;
    if (state.range(0) > 0) {
        seedHistory(bench.file, static_cast<int>(state.range(0)));
    }
    const bool withHistory = state.range(1) == 1;
    SettingsAccess settings({bench.file, false}, nullptr);
    std::int32_t score = 100;
    auto ended = std::chrono::system_clock::now();
    const std::uint64_t before = testing::databaseSyncs();
    Random fillers(1);
    for (auto _ : state) {
        ++score;
        ended += std::chrono::milliseconds(1);
        const FinishedGame game{score, 3,     4,
                                0,     "Ann", makeValidationCode(score, 3, 4, 2.06F, fillers)};
        settings.runWrite([&](SettingsStore& store) {
            recordFinishedGame(store, game);
            if (withHistory) {
                appendToHistory(store, playedGame(game, ended));
            }
            store.writeString("SavedGame0", "");
        });
    }
    reportCommits(state, before);
}
BENCHMARK(GameOverWrite)
    ->ArgsProduct({{0, 100000}, {0, 1}})
    ->ArgNames({"games", "history"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
