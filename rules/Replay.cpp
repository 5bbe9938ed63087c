#include "rules/Replay.h"

#include "rules/DailySeed.h"

namespace orbolith {

namespace {

// A cell as players count it: columns from the left and rows from the top, from 1.
std::string cellName(int col, int row) {
    return "column " + std::to_string(col + 1) + ", row " + std::to_string(row + 1);
}

bool onBoard(BoxCell cell) {
    return cell.col >= 0 && cell.col < BoardSize && cell.row >= 0 && cell.row < BoardSize;
}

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
    if (game.gameOver) {
        return std::string("the game was already over");
    }
    if (move.rotation < 0 || move.rotation > 3) {
        return "the piece cannot be turned " + std::to_string(move.rotation) + " quarter turns";
    }
    GameState turned = game;
    while (turned.piece.rotation != move.rotation) {
        rotatePiece(turned.piece);
    }
    const auto cells = turned.targetCells(move.col, move.row);
    for (const BoxCell cell : cells) {
        if (!onBoard(cell)) {
            return "with its anchor on " + cellName(move.col, move.row) +
                   " the piece would lie off the board";
        }
    }
    for (const BoxCell cell : cells) {
        const std::int16_t taken =
            game.board
                .cells[static_cast<std::size_t>(cell.col)][static_cast<std::size_t>(cell.row)];
        if (taken != CellEmpty) {
            return cellName(cell.col, cell.row) + " is taken by a " +
                   (taken == CellStone ? "stone" : "ball");
        }
    }
    return std::nullopt;
}

ReplayPlayer::ReplayPlayer(const Replay& played) : replay(played), random(played.seed) {
    state.startGame(random);
}

std::optional<std::string> ReplayPlayer::step() {
    if (finished()) {
        return std::nullopt;
    }
    const Move move = replay.moves[count];
    TurnOutcome played = playTurn(state, random, move);
    if (!played.placed) {
        // Nothing changed: the reason is asked for only now, as a refusal is rare.
        return moveFault(state, move).value_or("the piece cannot be placed there");
    }
    outcome = played;
    ++count;
    return std::nullopt;
}

ReplayCheck checkReplay(const Replay& replay) {
    ReplayCheck check;
    const auto refuse = [&check](std::string reason) {
        check.reason = std::move(reason);
        return check;
    };
    if (replay.rulesVersion != RulesVersion) {
        return refuse("it was played by rules version " + std::to_string(replay.rulesVersion) +
                      ", and this program knows version " + std::to_string(RulesVersion));
    }
    if (replay.day && dailySeed(*replay.day) != replay.seed) {
        return refuse("its seed is not the daily seed of " + formatDay(*replay.day));
    }
    if (replay.moves.size() > MaxReplayMoves) {
        return refuse(std::to_string(replay.moves.size()) +
                      " moves are more than any game holds (" + std::to_string(MaxReplayMoves) +
                      ")");
    }
    ReplayPlayer player(replay);
    while (!player.finished()) {
        if (auto fault = player.step()) {
            check.faultyMove = player.played() + 1;
            check.reached = resultOf(player.game());
            check.game = player.game();
            check.generatorState = player.generator().state();
            return refuse("move " + std::to_string(check.faultyMove) + ": " + *fault);
        }
    }
    check.reached = resultOf(player.game());
    check.game = player.game();
    check.generatorState = player.generator().state();
    if (check.reached != replay.result) {
        return refuse("it claims " + describe(replay.result) + ", but its moves reach " +
                      describe(check.reached));
    }
    check.accepted = true;
    return check;
}

Replay firstFittingGame(std::uint64_t seed, std::size_t limit) {
    Random random(seed);
    GameState game;
    game.startGame(random);
    Replay replay;
    replay.seed = seed;
    while (!game.gameOver && replay.moves.size() < limit) {
        const std::optional<Move> move = firstFittingMove(game);
        if (!move || !playTurn(game, random, *move).placed) {
            break; // a game not over always has a move that fits
        }
        replay.moves.push_back(*move);
    }
    replay.result = resultOf(game);
    return replay;
}

} // namespace orbolith
