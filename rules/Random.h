#pragma once

#include <cassert>
#include <cstdint>

namespace orbolith {

// The game's one random generator: the pieces dealt, the stones carried into a new level and the
// filler letters of the validation code all come from it, in the order the game asks. It is
// SplitMix64 (Steele, Lea and Flood, "Fast splittable pseudorandom number generators", 2014, as
// in Vigna's public-domain splitmix64.c), integer arithmetic only, so one seed deals the same game
// with every compiler and C library:
//
//   state += 0x9e3779b97f4a7c15                      (all arithmetic modulo 2^64)
//   z = state
//   z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9
//   z = (z ^ (z >> 27)) * 0x94d049bb133111eb
//   output z ^ (z >> 31)
//
// A draw in [0, n) takes the upper 32 bits x of an output and reduces them by Lemire's
// multiply-and-reject ("Fast random integer generation in an interval", 2019): m = x * n in 64
// bits; while the low 32 bits of m are below (2^32 - n) mod n, it draws a new x; the result is
// m >> 32. Every result is then equally likely; a rejection needs a low word below n, so for the
// game's n (7, 26, 100) a draw takes a second output less than once in forty million.
//
// The state is the whole generator: a game's seed is the state when it starts, and a generator
// made from that seed draws the same numbers again. No hidden or global state: the one who owns
// the game owns its generator and lends it by reference.
class Random {
public:
    constexpr explicit Random(std::uint64_t seed = 0) : word(seed) {}

    [[nodiscard]] constexpr std::uint64_t state() const { return word; }

    // The next 64-bit output.
    constexpr std::uint64_t next() {
        word += Golden;
        return mixBits(word);
    }

    // SplitMix64's output function: a bijection that spreads its input's bits.
    [[nodiscard]] static constexpr std::uint64_t mixBits(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    static constexpr std::uint64_t Golden = 0x9e3779b97f4a7c15ULL; // the step of the state

    // A number in [0, n), each equally likely; n at least 1.
    constexpr std::uint32_t below(std::uint32_t n) {
        assert(n > 0 && "a draw below 0");
        std::uint64_t product = upperWord() * n;
        auto low = static_cast<std::uint32_t>(product);
        if (low < n) {
            const std::uint32_t threshold = static_cast<std::uint32_t>(0U - n) % n;
            while (low < threshold) {
                product = upperWord() * n;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<std::uint32_t>(product >> 32);
    }

private:
    constexpr std::uint64_t upperWord() { return next() >> 32; }

    std::uint64_t word;
};

// The seed of a run, made of a clock reading in nanoseconds and the process id: every bit of both
// reaches every bit of the seed, so readings a nanosecond apart, or ids one apart, give unrelated
// seeds, and two copies of the game started at one moment deal different games.
[[nodiscard]] constexpr std::uint64_t randomSeed(std::uint64_t nanoseconds,
                                                 std::uint64_t processId) {
    return Random::mixBits(nanoseconds ^ Random::mixBits(processId + Random::Golden));
}

} // namespace orbolith
