// Replays of whole games, played by the first fitting move, for the tests and the benchmark that
// work from outside: one line each.
//   make_replays SEED [COUNT]          COUNT games (default 1) from seeds SEED, SEED + 1, ...
//   make_replays --day YYYY-MM-DD      the daily game of that day

#include "rules/DailySeed.h"
#include "rules/Random.h"
#include "rules/Replay.h"
#include "rules/ReplayText.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

namespace {

using namespace orbolith;

Replay playedReplay(std::uint64_t seed, std::optional<std::int32_t> day) {
    Replay replay = firstFittingGame(seed);
    replay.day = day;
    return replay;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--day") {
        const auto day = parseDay(argv[2]);
        if (!day) {
            std::cerr << "make_replays: not a day: " << argv[2] << '\n';
            return 2;
        }
        std::cout << writeReplay(playedReplay(dailySeed(*day), *day)) << '\n';
        return 0;
    }
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: make_replays SEED [COUNT] | make_replays --day YYYY-MM-DD\n";
        return 2;
    }
    const std::uint64_t first = std::strtoull(argv[1], nullptr, 10);
    const long count = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 1;
    for (long i = 0; i < count; ++i) {
        std::cout << writeReplay(playedReplay(first + static_cast<std::uint64_t>(i), std::nullopt))
                  << '\n';
    }
    return 0;
}
