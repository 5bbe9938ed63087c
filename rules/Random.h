#pragma once

#include <cstdint>

namespace orbolith {

// The game draws every random number from the C library's generator: the pieces dealt, the
// stones carried into a new level and the filler letters of the validation code. It is seeded
// once per run, when the game window is created, from the clock in nanoseconds mixed with the
// process id, so that two copies started at the same moment deal different games.
void seedRandom();

// The seed made of a clock reading in nanoseconds and a process id: every bit of both reaches
// every bit of the seed, so readings a nanosecond apart, or ids one apart, give unrelated seeds.
[[nodiscard]] unsigned randomSeed(std::uint64_t nanoseconds, std::uint64_t processId);

} // namespace orbolith
