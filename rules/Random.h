#pragma once

namespace orbolith {

// The game draws every random number from the C library's generator: the pieces dealt, the
// stones carried into a new level and the filler letters of the validation code. It is seeded
// once per run, from the clock, when the game window is created.
void seedRandom();

} // namespace orbolith
