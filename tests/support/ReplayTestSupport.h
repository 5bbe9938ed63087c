#pragma once

// Replays for the window tests: a game played by the rules' first fitting move, as a replay and
// as its text.

#include "rules/Random.h"
#include "rules/Replay.h"
#include "rules/ReplayText.h"

#include <QString>

#include <gtest/gtest.h>

namespace orbolith::testing {

// A game from `seed` played to its end, or for `limit` moves, with the result it reached.
inline Replay playedReplay(std::uint64_t seed, std::size_t limit = MaxReplayMoves) {
    return firstFittingGame(seed, limit);
}

inline QString textOf(const Replay& replay) {
    return QString::fromStdString(writeReplay(replay));
}

// The game after the first `played` moves of `replay`.
inline GameState positionAfter(const Replay& replay, std::size_t played) {
    ReplayPlayer player(replay);
    while (player.played() < played) {
        EXPECT_FALSE(player.step().has_value());
    }
    return player.game();
}

} // namespace orbolith::testing
