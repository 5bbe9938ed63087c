// Fills a ranking with N entries of real codes (made by the game's code maker, random results),
// a thousand to a commit, the way the server stores them; with --games, also with the games of a
// file of replays (one a line, as make_replays writes them), each played again and stored with
// the result reached, as the server stores a replay it accepts. For the ranking benchmark:
//   orbolith-bench-ranking-fill FILE|DATABASE N [SEED] [--games REPLAYS]
// DATABASE is what --database takes (sqlite:FILE or postgresql://...); a plain path is a file.

#include "ranking/RankingStore.h"
#include "rules/ReplayText.h"
#include "validation/ValidationCode.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace orbolith::ranking;

constexpr std::size_t Batch = 1000;
constexpr std::string_view Arrival = "2026-01-01T12:00:00Z";

void fillEntries(RankingStore& store, long count, unsigned seed) {
    orbolith::Random fillers(seed);
    std::mt19937 random(seed);
    std::vector<NewEntry> batch;
    for (long i = 0; i < count; ++i) {
        const int score = static_cast<int>(random() % 200'000);
        const int level = 1 + static_cast<int>(random() % 40);
        const int pieces = static_cast<int>(random() % 50);
        std::string code = orbolith::makeValidationCode(score, level, pieces, 2.06F, fillers);
        batch.push_back(
            {std::move(code), "player" + std::to_string(i % 5000), score, level, pieces, "2.06"});
        if (batch.size() == Batch || i + 1 == count) {
            store.addEntries(batch, Arrival);
            batch.clear();
        }
    }
}

// The game a replay makes, as the server reaches it.
NewGame playedGame(const std::string& line, long number) {
    const auto reading = orbolith::readReplay(line);
    if (!reading.replay) {
        throw std::runtime_error("line " + std::to_string(number) + ": " + reading.reason);
    }
    const auto check = orbolith::checkReplay(*reading.replay);
    if (!check.accepted) {
        throw std::runtime_error("line " + std::to_string(number) + ": " + check.reason);
    }
    return {orbolith::writeReplay(*reading.replay),
            "player" + std::to_string(number % 5000),
            check.reached.score,
            check.reached.level,
            check.reached.piecesLeft,
            reading.replay->day};
}

void fillGames(RankingStore& store, const std::string& replays) {
    std::ifstream in(replays);
    if (!in) {
        throw std::runtime_error("cannot read " + replays);
    }
    std::vector<NewGame> batch;
    std::string line;
    long number = 0;
    while (std::getline(in, line)) {
        batch.push_back(playedGame(line, ++number));
        if (batch.size() == Batch) {
            store.addGames(batch, Arrival);
            batch.clear();
        }
    }
    if (!batch.empty()) {
        store.addGames(batch, Arrival);
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string replays;
    if (args.size() >= 2 && args[args.size() - 2] == "--games") {
        replays = args.back();
        args.resize(args.size() - 2);
    }
    if (args.size() < 2 || args.size() > 3) {
        std::fputs("usage: orbolith-bench-ranking-fill FILE|DATABASE N [SEED] [--games REPLAYS]\n",
                   stderr);
        return 2;
    }
    const long count = std::atol(args[1].c_str());
    const unsigned seed = args.size() > 2 ? static_cast<unsigned>(std::atol(args[2].c_str())) : 11U;
    try {
        const std::string& where = args[0];
        const bool address = where.starts_with("sqlite:") || where.starts_with("postgres");
        auto store = openRankingStore(address ? where : "sqlite:" + where);
        fillEntries(*store, count, seed);
        if (!replays.empty()) {
            fillGames(*store, replays);
        }
        std::printf("%ld entries and %ld games in %s\n", static_cast<long>(store->entryCount()),
                    static_cast<long>(store->gameCount()), where.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orbolith-bench-ranking-fill: %s\n", e.what());
        return 1;
    }
    return 0;
}
