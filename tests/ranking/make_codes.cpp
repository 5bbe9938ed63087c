// Prints validation codes made by the game's own code maker, one a line, for the tests and the
// benchmark that drive the ranking server from outside:
//   make_codes SCORE LEVEL PIECES      one code for that result
//   make_codes --random N [SEED]       N codes for different results

#include "validation/ValidationCode.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

int main(int argc, char** argv) {
    constexpr float Version = 2.06F;
    if ((argc == 3 || argc == 4) && std::string(argv[1]) == "--random") {
        const long count = std::atol(argv[2]);
        const unsigned seed = argc == 4 ? static_cast<unsigned>(std::atol(argv[3])) : 7U;
        orbolith::Random fillers(seed);
        std::mt19937 random(seed);
        for (long i = 0; i < count; ++i) {
            // Codes of equal results still differ in their filler letters.
            // The spread of orbolith-bench-ranking-fill, so new codes land all over the ranking.
            const int score = static_cast<int>(random() % 200'000);
            const int level = 1 + static_cast<int>(random() % 40);
            const int pieces = static_cast<int>(random() % 50);
            std::puts(orbolith::makeValidationCode(score, level, pieces, Version, fillers).c_str());
        }
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) != "--random") {
        orbolith::Random fillers(1);
        std::puts(orbolith::makeValidationCode(std::atoi(argv[1]), std::atoi(argv[2]),
                                               std::atoi(argv[3]), Version, fillers)
                      .c_str());
        return 0;
    }
    std::fputs("usage: make_codes SCORE LEVEL PIECES | make_codes --random N [SEED]\n", stderr);
    return 2;
}
