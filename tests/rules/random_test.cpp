// The game's generator, bit for bit: SplitMix64's outputs and the draws below n that deal the
// pieces, the stones and the validation code's filler letters. The pinned values were computed
// by a separate transcription of Vigna's reference splitmix64.c and of Lemire's bounded draw in
// Python (unbounded integers masked to 64 bits); seed 0's first output, 0xe220a8397b1dcdaf, is
// also the one the reference code prints for seed 0. A change here changes every game a seed
// deals, so these values are never to be updated to follow the code.

#include "rules/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <vector>

namespace orbolith {
namespace {

TEST(RandomOutputs, areSplitMix64sFromTheSeed) {
    struct Case {
        std::uint64_t seed;
        std::array<std::uint64_t, 5> outputs;
    };
    const Case cases[] = {
        {0,
         {0xe220a8397b1dcdafULL, 0x6e789e6aa1b965f4ULL, 0x06c45d188009454fULL,
          0xf88bb8a8724c81ecULL, 0x1b39896a51a8749bULL}},
        {1234567,
         {6457827717110365317ULL, 3203168211198807973ULL, 9817491932198370423ULL,
          4593380528125082431ULL, 16408922859458223821ULL}},
        {20061225,
         {0xf69f89f684186a0bULL, 0xddebdd78bf1bd09cULL, 0xcaaede14af3415c5ULL,
          0x52dda3b83266fabdULL, 0x2e17904cbbf6b356ULL}},
    };
    for (const Case& c : cases) {
        Random random(c.seed);
        EXPECT_EQ(random.state(), c.seed) << "the seed is the state";
        for (std::size_t i = 0; i < c.outputs.size(); ++i) {
            EXPECT_EQ(random.next(), c.outputs[i]) << "seed " << c.seed << ", output " << i;
        }
    }
}

TEST(RandomDraws, belowNAreLemiresReductionOfTheUpperWords) {
    struct Case {
        std::uint64_t seed;
        std::uint32_t n;
        std::array<std::uint32_t, 12> draws;
    };
    // The game's three bounds: a shape, a filler letter, a stone's lot.
    const Case cases[] = {
        {7, 7, {2, 0, 6, 4, 3, 1, 3, 2, 0, 2, 0, 6}},
        {2006, 26, {3, 4, 8, 7, 3, 23, 19, 15, 16, 11, 9, 25}},
        {42, 100, {74, 15, 27, 34, 3, 86, 21, 80, 33, 61, 20, 49}},
    };
    for (const Case& c : cases) {
        Random random(c.seed);
        for (std::size_t i = 0; i < c.draws.size(); ++i) {
            EXPECT_EQ(random.below(c.n), c.draws[i]) << "seed " << c.seed << ", draw " << i;
        }
        // None of these needed a second output: twelve draws, twelve outputs.
        Random advanced(c.seed);
        for (std::size_t i = 0; i < c.draws.size(); ++i) {
            static_cast<void>(advanced.next());
        }
        EXPECT_EQ(random.state(), advanced.state());
    }
}

// A bound just past 2^31 rejects about half the words: the draws, and how many outputs they
// took, are pinned as the reduction says.
TEST(RandomDraws, aRejectedWordIsDrawnAgain) {
    Random random(99);
    const std::vector<std::uint32_t> draws = {1792632858, 365198801,  503938426,
                                              1440732306, 1562277470, 1122283235};
    for (const std::uint32_t expected : draws) {
        EXPECT_EQ(random.below(0x80000001U), expected);
    }
    Random advanced(99);
    for (int i = 0; i < 9; ++i) {
        static_cast<void>(advanced.next());
    }
    EXPECT_EQ(random.state(), advanced.state()) << "six draws took nine outputs";
}

TEST(RandomDraws, stayBelowTheBoundAndReachEveryValue) {
    for (const std::uint32_t n : {1U, 2U, 7U, 26U, 100U}) {
        Random random(n);
        std::set<std::uint32_t> seen;
        for (int i = 0; i < 2000; ++i) {
            const std::uint32_t draw = random.below(n);
            ASSERT_LT(draw, n);
            seen.insert(draw);
        }
        EXPECT_EQ(seen.size(), n);
    }
}

TEST(RandomDraws, areTheSameInACompileTimeEvaluation) {
    constexpr auto firstShapes = [] {
        Random random(7);
        std::array<std::uint32_t, 3> shapes{};
        for (auto& shape : shapes) {
            shape = random.below(7);
        }
        return shapes;
    }();
    static_assert(firstShapes == std::array<std::uint32_t, 3>{2, 0, 6});
    EXPECT_EQ(firstShapes[2], 6U);
}

} // namespace
} // namespace orbolith
