#include "rules/Random.h"

#include <chrono>
#include <cstdlib>

#include <unistd.h>

namespace orbolith {

namespace {

// The finaliser of SplitMix64: a bijection that spreads every input bit over the whole word.
std::uint64_t mixBits(std::uint64_t value) {
    value ^= value >> 30;
    value *= 0xbf58476d1ce4e5b9ULL;
    value ^= value >> 27;
    value *= 0x94d049bb133111ebULL;
    value ^= value >> 31;
    return value;
}

} // namespace

unsigned randomSeed(std::uint64_t nanoseconds, std::uint64_t processId) {
    const std::uint64_t mixed = mixBits(nanoseconds ^ mixBits(processId + 0x9e3779b97f4a7c15ULL));
    return static_cast<unsigned>(mixed ^ (mixed >> 32));
}

void seedRandom() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    std::srand(
        randomSeed(static_cast<std::uint64_t>(nanoseconds), static_cast<std::uint64_t>(getpid())));
}

} // namespace orbolith
