// Fills a ranking with N entries of real codes (made by the game's code maker, random results),
// a thousand to a commit, the way the server stores them. For the ranking benchmark:
//   orbolith-bench-ranking-fill FILE|DATABASE N [SEED]
// DATABASE is what --database takes (sqlite:FILE or postgresql://...); a plain path is a file.

#include "ranking/RankingStore.h"
#include "validation/ValidationCode.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: orbolith-bench-ranking-fill FILE|DATABASE N [SEED]\n", stderr);
        return 2;
    }
    const long count = std::atol(argv[2]);
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atol(argv[3])) : 11U;
    orbolith::Random fillers(seed);
    std::mt19937 random(seed);
    try {
        const std::string where = argv[1];
        const bool address = where.starts_with("sqlite:") || where.starts_with("postgres");
        auto store = orbolith::ranking::openRankingStore(address ? where : "sqlite:" + where);
        std::vector<orbolith::ranking::NewEntry> batch;
        for (long i = 0; i < count; ++i) {
            const int score = static_cast<int>(random() % 200'000);
            const int level = 1 + static_cast<int>(random() % 40);
            const int pieces = static_cast<int>(random() % 50);
            std::string code = orbolith::makeValidationCode(score, level, pieces, 2.06F, fillers);
            batch.push_back({std::move(code), "player" + std::to_string(i % 5000), score, level,
                             pieces, "2.06"});
            if (batch.size() == 1000 || i + 1 == count) {
                store->addEntries(batch, "2026-01-01T12:00:00Z");
                batch.clear();
            }
        }
        std::printf("%ld entries in %s\n", store->entryCount(), argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orbolith-bench-ranking-fill: %s\n", e.what());
        return 1;
    }
    return 0;
}
