#include "rules/Turn.h"

#include "rules/Random.h"

namespace orbolith {

namespace {

// The piece turned to `rotation` quarter turns from its shape's first orientation: one quarter
// turn from the orientation before it, which is what any number of turns ending there give.
Piece turnedTo(Piece piece, int rotation) {
    if (piece.rotation != rotation) {
        piece.rotation = static_cast<std::int16_t>((rotation + 3) % 4);
        rotatePiece(piece);
    }
    return piece;
}

LevelEnd endLevel(GameState& game, Random& random) {
    LevelEnd end;
    end.emptyCells = game.board.countCells(CellEmpty);
    const std::int32_t before = game.score;
    game.finishLevel();
    end.bonus = game.score - before;
    end.score = game.score;
    end.level = game.level;
    game.startLevel(random);
    end.board = game.board;
    end.piecesLeft = game.piecesLeft;
    return end;
}

} // namespace

TurnOutcome playTurn(GameState& game, Random& random, Move move) {
    TurnOutcome outcome;
    if (game.gameOver || move.rotation < 0 || move.rotation > 3) {
        return outcome;
    }
    const Piece held = game.piece;
    game.piece = turnedTo(held, move.rotation);
    const Landing landing = game.landingAt(move.col, move.row);
    if (!landing.fits) {
        game.piece = held;
        return outcome;
    }

    outcome.placed = true;
    const std::int32_t before = game.score;
    game.placeLanding(landing);
    outcome.placing = {{move.col, move.row}, landing.cells, game.score - before, game.piecesLeft};

    const std::int32_t placed = game.score;
    // The board now is the one landingAt looked at, so its full squares are the landing's.
    if (game.markSquares(landing.clears) > 0) {
        game.removeMarked();
    }
    outcome.clearing = {landing.clears, game.clearMask, game.score - placed, game.score,
                        game.board};

    if (game.piecesLeft == 0) {
        outcome.levelEnd = endLevel(game, random);
    }
    dealPiece(game.piece, random);
    outcome.dealt = game.piece;
    outcome.gameOver = game.noLegalMove();
    game.gameOver = outcome.gameOver;
    return outcome;
}

std::optional<Move> firstFittingMove(GameState game) {
    for (int rotation = 0; rotation < 4; ++rotation) {
        game.piece = turnedTo(game.piece, rotation);
        for (int row = 0; row < BoardSize; ++row) {
            for (int col = 0; col < BoardSize; ++col) {
                if (game.pieceFits(col, row)) {
                    return Move{col, row, rotation};
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace orbolith
