// A turn's save, as the game makes it: a placing on the game session that ends the turn ready for
// the next move, whose save goes through SettingsAccess::runWrite to a real settings file (the
// player's own, synchronous = FULL). Each repetition is one turn; the median over the repetitions
// is the figure, with the durable commits (syncs of the database file) a turn makes. The same turn
// with the store in memory shows what the turn costs without the file. And the close of a run
// whose piece was turned after the turn's end, which keeps that turn, against one with nothing
// turned.
// Run: build/bench/session/orbolith-bench-turn-save

#include "BenchFile.h"
#include "SyncCounter.h"

#include "rules/Piece.h"
#include "scores/SettingsAccess.h"
#include "session/GameSession.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace orbolith;
namespace fs = std::filesystem;
using bench::BenchFile;

constexpr int SquareShape = 1; // the 2 x 2 square, anchored at its top-left ball

// One session for all the repetitions, as one run of the game plays many turns.
struct Game {
    explicit Game(bool onFile)
        : settings(onFile ? StoreFile{bench.file, true} : StoreFile{}, nullptr) {
        session = std::make_unique<GameSession>(settings, TrackLibrary(QStringList{}),
                                                MusicPlayer::Options{});
        session->start();
    }

    // The same turn every time: the square on an empty board of a level that goes on, which
    // fills no block and leaves the next piece a place.
    void setUpTurn() {
        GameState& game = session->rulesForSetup();
        game.board = Board{};
        game.piecesLeft = 10;
        game.piece.shapeBase = SquareShape * 4;
        game.piece.rotation = 3;
        rotatePiece(game.piece); // as dealt: the turn's cells worked out
    }

    BenchFile bench;
    SettingsAccess settings;
    std::unique_ptr<GameSession> session;
};

void playTurns(benchmark::State& state, Game& played) {
    std::uint64_t syncs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        played.setUpTurn();
        const std::uint64_t before = testing::databaseSyncs();
        state.ResumeTiming();
        played.session->placePiece(3, 3);
        state.PauseTiming();
        syncs += testing::databaseSyncs() - before;
        if (played.session->phase() != TurnPhase::Ready) {
            state.SkipWithError("the turn did not end ready for the next move");
        }
        state.ResumeTiming();
    }
    state.counters["commits"] =
        benchmark::Counter(static_cast<double>(syncs), benchmark::Counter::kAvgIterations);
}

// A repetition is one turn of a session that lives through them all.
void TurnSavedToFile(benchmark::State& state) {
    testing::installSyncCounter();
    static Game onFile(true);
    playTurns(state, onFile);
}
void TurnKeptInMemory(benchmark::State& state) {
    testing::installSyncCounter();
    static Game inMemory(false);
    playTurns(state, inMemory);
}
BENCHMARK(TurnSavedToFile)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(300)
    ->ReportAggregatesOnly(true);
BENCHMARK(TurnKeptInMemory)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(300)
    ->ReportAggregatesOnly(true);

// A piece turned after the turn's end writes nothing until the close, which keeps it: a
// repetition is a run's last moments, a quarter turn and the close (endRun), against the close
// with nothing turned. Each repetition has a session of its own on the one file, as each run has.
void closeRun(benchmark::State& state, bool turned) {
    testing::installSyncCounter();
    static BenchFile bench;
    std::uint64_t syncs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SettingsAccess settings(StoreFile{bench.file, true}, nullptr);
        GameSession session(settings, TrackLibrary(QStringList{}), MusicPlayer::Options{});
        session.start();
        const std::uint64_t before = testing::databaseSyncs();
        state.ResumeTiming();
        if (turned) {
            session.turnPiece(1);
        }
        session.endRun();
        state.PauseTiming();
        syncs += testing::databaseSyncs() - before;
        state.ResumeTiming();
    }
    state.counters["commits"] =
        benchmark::Counter(static_cast<double>(syncs), benchmark::Counter::kAvgIterations);
}
void CloseAfterATurnOfThePiece(benchmark::State& state) {
    closeRun(state, true);
}
void CloseWithNothingTurned(benchmark::State& state) {
    closeRun(state, false);
}
BENCHMARK(CloseAfterATurnOfThePiece)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(100)
    ->ReportAggregatesOnly(true);
BENCHMARK(CloseWithNothingTurned)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1)
    ->Repetitions(100)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
