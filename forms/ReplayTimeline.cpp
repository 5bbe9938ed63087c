#include "forms/ReplayTimeline.h"

#include <cassert>

namespace orbolith {

namespace {

constexpr std::size_t KeptEvery = 32;

} // namespace

ReplayTimeline::ReplayTimeline(const Replay& replay) : moves(replay.moves) {
    Kept position{GameState{}, Random(replay.seed)};
    position.game.startGame(position.random);
    kept.reserve(moves.size() / KeptEvery + 1);
    for (std::size_t played = 0; played < moves.size(); ++played) {
        if (played % KeptEvery == 0) {
            kept.push_back(position);
        }
        [[maybe_unused]] const TurnOutcome outcome =
            playTurn(position.game, position.random, moves[played]);
        assert(outcome.placed && "a replay the rules accepted");
    }
    if (moves.size() % KeptEvery == 0) {
        kept.push_back(position);
    }
}

GameState ReplayTimeline::positionAfter(std::size_t played) const {
    assert(played <= moves.size());
    Kept position = kept[played / KeptEvery];
    for (std::size_t move = played - played % KeptEvery; move < played; ++move) {
        [[maybe_unused]] const TurnOutcome outcome =
            playTurn(position.game, position.random, moves[move]);
    }
    return position.game;
}

const Move* ReplayTimeline::moveAfter(std::size_t played) const {
    return played < moves.size() ? &moves[played] : nullptr;
}

} // namespace orbolith
