#pragma once

// A player strong enough to make long real games for the replay benchmark: for each piece it
// tries every turn and cell that fits and takes the one that clears the most squares, then the one
// that leaves the fewest balls and the most room for every shape to fit. It sees the board and
// the piece in hand only, never the pieces to come. The first fitting move loses within some
// twenty pieces; this player lasts for thousands on most seeds.

#include "rules/GameState.h"
#include "rules/Turn.h"

#include <cstdint>

namespace orbolith {

class GreedyPlayer {
public:
    // The move it chooses for the piece in hand; the game must not be over.
    [[nodiscard]] Move chooseMove(const GameState& game) const;
};

} // namespace orbolith
