#include "rules/Replay.h"

#include "rules/DailySeed.h"

namespace orbolith {

namespace {

std::string describe(const ReplayResult& result) {
    std::string text = "score " + std::to_string(result.score) + ", level " +
                       std::to_string(result.level) + ", " + std::to_string(result.piecesLeft) +
                       (result.piecesLeft == 1 ? " piece left" : " pieces left");
    return text + (result.gameOver ? ", game over" : ", still in play");
}

} // namespace

ReplayResult resultOf(const GameState& game) {
    return {game.score, game.level, game.piecesLeft, game.gameOver};
}

std::optional<std::string> moveFault(const GameState& game, Move move) {
    if (const auto fault = findMoveFault(game, move)) {
        return describe(*fault);
    }
    return std::nullopt;
}

ReplayPlayer::ReplayPlayer(const Replay& played) : replay(played), random(played.seed) {
    state.startGame(random);
}

std::optional<std::string> ReplayPlayer::step() {
    if (const auto fault = playNext()) {
        return describe(*fault);
    }
    return std::nullopt;
}

std::optional<MoveFault> ReplayPlayer::playNext() {
    if (finished()) {
        return std::nullopt;
    }
    const Move move = replay.moves[count];
    TurnOutcome played = playTurn(state, random, move);
    if (!played.placed) {
        // Nothing changed: the fault is looked for only now, as a refusal is rare.
        return findMoveFault(state, move).value_or(MoveFault{});
    }
    outcome = played;
    ++count;
    return std::nullopt;
}

ReplayCheck checkReplay(const Replay& replay) {
    ReplayCheck check;
    const auto refuse = [&check](ReplayFault fault, std::string reason) {
        check.fault = std::move(fault);
        check.reason = std::move(reason);
        return check;
    };
    if (replay.rulesVersion != RulesVersion) {
        return refuse(numberFault(ReplayFaultKind::RulesVersion, replay.rulesVersion, RulesVersion),
                      "it was played by rules version " + std::to_string(replay.rulesVersion) +
                          ", and this program knows version " + std::to_string(RulesVersion));
    }
    if (replay.day && dailySeed(*replay.day) != replay.seed) {
        return refuse(dayFault(*replay.day),
                      "its seed is not the daily seed of " + formatDay(*replay.day));
    }
    if (replay.moves.size() > MaxReplayMoves) {
        return refuse(numberFault(ReplayFaultKind::TooManyMoves,
                                  static_cast<std::int64_t>(replay.moves.size()),
                                  static_cast<std::int64_t>(MaxReplayMoves)),
                      std::to_string(replay.moves.size()) +
                          " moves are more than any game holds (" + std::to_string(MaxReplayMoves) +
                          ")");
    }
    ReplayPlayer player(replay);
    while (!player.finished()) {
        if (const auto fault = player.playNext()) {
            check.faultyMove = player.played() + 1;
            check.reached = resultOf(player.game());
            check.game = player.game();
            check.generatorState = player.generator().state();
            return refuse(moveFaultAt(check.faultyMove, *fault),
                          "move " + std::to_string(check.faultyMove) + ": " + describe(*fault));
        }
    }
    check.reached = resultOf(player.game());
    check.game = player.game();
    check.generatorState = player.generator().state();
    if (check.reached != replay.result) {
        return refuse(claimFault(replay.result, check.reached),
                      "it claims " + describe(replay.result) + ", but its moves reach " +
                          describe(check.reached));
    }
    check.accepted = true;
    return check;
}

Replay playedGame(std::uint64_t seed, std::size_t limit, const MoveChooser& choose) {
    Random random(seed);
    GameState game;
    game.startGame(random);
    Replay replay;
    replay.seed = seed;
    while (!game.gameOver && replay.moves.size() < limit) {
        const std::optional<Move> move = choose(game);
        if (!move || !playTurn(game, random, *move).placed) {
            break; // a game not over always has a move that fits
        }
        replay.moves.push_back(*move);
    }
    replay.result = resultOf(game);
    return replay;
}

Replay firstFittingGame(std::uint64_t seed, std::size_t limit) {
    return playedGame(seed, limit, [](const GameState& game) { return firstFittingMove(game); });
}

} // namespace orbolith
