// Speed of checking replays as orbolith-verify and the ranking do: a replay's text read and its
// game played again by the rules to the result it claims, on one core, for games of 100, 300 and
// 1,000 pieces. The games are real: a greedy player (GreedyPlayer.h) plays them from fixed seeds,
// and a game cut at the wanted length claims the result it had there. Before the timings, a table
// of the replay text's length against the number of pieces.
//
//   build/bench/replay/orbolith-bench-replay
//   taskset -c 0 build/bench/replay/orbolith-bench-replay --benchmark_filter=Text

#include "GreedyPlayer.h"

#include "rules/Replay.h"
#include "rules/ReplayText.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace orbolith {
namespace {

// Seeds on which the greedy player lasts past 1,000 pieces, found by playing seeds 1 to 3,000
// (most of its games end between 300 and 700 pieces).
constexpr std::uint64_t LongLivedSeeds[] = {1611, 2164};

Replay greedyGame(std::uint64_t seed, std::size_t limit) {
    const GreedyPlayer player;
    return playedGame(seed, limit, [&player](const GameState& game) -> std::optional<Move> {
        return player.chooseMove(game);
    });
}

// The longest game the greedy player makes, up to `limit` pieces: from the long-lived seeds
// first, then from seeds 1 on (the longest of the first `tries`).
Replay longGame(std::size_t limit, std::uint64_t tries = 64) {
    Replay longest;
    for (const std::uint64_t seed : LongLivedSeeds) {
        longest = greedyGame(seed, limit);
        if (longest.moves.size() == limit) {
            return longest;
        }
    }
    for (std::uint64_t seed = 1; seed <= tries && longest.moves.size() < limit; ++seed) {
        Replay replay = greedyGame(seed, limit);
        if (replay.moves.size() > longest.moves.size()) {
            longest = std::move(replay);
        }
    }
    return longest;
}

// The replay of the long game's first `pieces` moves, claiming the result the game had there.
Replay firstMoves(const Replay& game, std::size_t pieces) {
    Replay cut = game;
    cut.moves.resize(std::min(pieces, game.moves.size()));
    ReplayPlayer player(cut);
    while (!player.finished()) {
        static_cast<void>(player.step());
    }
    cut.result = resultOf(player.game());
    return cut;
}

const Replay& longestGame() {
    static const Replay game = longGame(1000);
    return game;
}

const Replay& replayOf(std::size_t pieces) {
    static std::map<std::size_t, Replay> made;
    auto [at, isNew] = made.try_emplace(pieces);
    if (isNew) {
        at->second = firstMoves(longestGame(), pieces);
    }
    return at->second;
}

void setCounters(benchmark::State& state, const Replay& replay) {
    state.SetItemsProcessed(state.iterations());
    state.counters["moves/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * replay.moves.size()), benchmark::Counter::kIsRate);
    state.counters["pieces"] = static_cast<double>(replay.moves.size());
}

// What orbolith-verify does with a replay's line: reads the text and plays the game again.
void benchVerifyReplayText(benchmark::State& state) {
    const Replay& replay = replayOf(static_cast<std::size_t>(state.range(0)));
    if (replay.moves.size() != static_cast<std::size_t>(state.range(0))) {
        state.SkipWithError("no game of the greedy player lasted that long");
        return;
    }
    const std::string text = writeReplay(replay);
    for (auto _ : state) {
        const ReplayReading reading = readReplay(text);
        const ReplayCheck check = checkReplay(*reading.replay);
        if (!check.accepted) {
            state.SkipWithError(check.reason.c_str());
            return;
        }
        benchmark::DoNotOptimize(check.reached);
    }
    setCounters(state, replay);
}
BENCHMARK(benchVerifyReplayText)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The rules' part alone: the game played again from the replay already read.
void benchCheckReplay(benchmark::State& state) {
    const Replay& replay = replayOf(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const ReplayCheck check = checkReplay(replay);
        benchmark::DoNotOptimize(check.accepted);
    }
    setCounters(state, replay);
}
BENCHMARK(benchCheckReplay)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Reading the text alone.
void benchReadReplayText(benchmark::State& state) {
    const std::string text = writeReplay(replayOf(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(readReplay(text).replay);
    }
    setCounters(state, replayOf(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(benchReadReplayText)->Arg(300)->Unit(benchmark::kMicrosecond);

void printSizes() {
    const Replay& game = longestGame();
    std::printf("Replay text against pieces (greedy player, seed %llu, %zu pieces, ended at "
                "level %d, %s)\n",
                static_cast<unsigned long long>(game.seed), game.moves.size(), game.result.level,
                game.result.gameOver ? "game over" : "still in play");
    std::printf("%8s %12s %16s\n", "pieces", "characters", "chars/piece");
    for (const std::size_t pieces : {0, 10, 50, 100, 200, 300, 400, 500, 700, 1000}) {
        if (pieces > game.moves.size()) {
            break;
        }
        const std::string text = writeReplay(firstMoves(game, pieces));
        std::printf("%8zu %12zu %16.2f\n", pieces, text.size(),
                    pieces == 0 ? 0.0
                                : static_cast<double>(text.size()) / static_cast<double>(pieces));
    }
    std::printf("\n");
}

} // namespace
} // namespace orbolith

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    orbolith::printSizes();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
