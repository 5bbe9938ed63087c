#pragma once

// The positions of a replay that the replay window moves between: the game before its first move
// and after each of its moves, reached in any order. Every 32nd position is kept with its
// generator, and the others are played again from the one kept before them, so that a jump to
// any move costs at most 31 turns and a game of any length keeps little. Only the rules' state:
// nothing is drawn here.

#include "rules/Replay.h"

#include <cstddef>
#include <vector>

namespace orbolith {

class ReplayTimeline {
public:
    // `replay` must be one that checkReplay accepted: every move fits where it is played.
    explicit ReplayTimeline(const Replay& replay);

    // The moves of the game; the positions are 0 (before the first) to moveCount().
    [[nodiscard]] std::size_t moveCount() const { return moves.size(); }

    // The game after the first `played` moves (at most moveCount()).
    [[nodiscard]] GameState positionAfter(std::size_t played) const;

    // The move played from that position: the one to come, which the preview shows turned as it
    // is placed; none after the last.
    [[nodiscard]] const Move* moveAfter(std::size_t played) const;

private:
    struct Kept {
        GameState game;
        Random random;
    };

    std::vector<Move> moves;
    std::vector<Kept> kept; // positions 0, 32, 64, ...
};

} // namespace orbolith
