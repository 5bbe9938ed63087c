#pragma once

// A whole turn of the rules in one call: the piece goes down, the full squares clear, the level
// ends when that was its last piece, the next piece is dealt, and the game is over when that piece
// fits nowhere. What happened comes back in that order, with the figures each step left, so the
// game session can show the turn step by step through its timers, and a benchmark, a test or a
// replay plays the very same turn without them.

#include "rules/GameState.h"

#include <array>
#include <cstdint>
#include <optional>

namespace orbolith {

class Random;

// One move: the cell that takes the anchor ball, and the piece's quarter turns (0-3) clockwise
// from its shape's first orientation.
struct Move {
    int col = 0;
    int row = 0;
    int rotation = 0;
    friend bool operator==(const Move&, const Move&) = default;
};

// The piece going down.
struct Placing {
    BoxCell anchor{};
    std::array<BoxCell, PieceBalls> cells{}; // its four new balls
    std::int32_t points = 0;                 // the level number
    std::int32_t piecesLeft = 0;             // the level's pieces still to place after it
};

// The full 3 x 3 squares the placing made, which clear at once.
struct Clearing {
    FullSquares squares;     // by top-left cell; none when nothing cleared
    CellMask cells{};        // every cell of them
    std::int32_t points = 0; // 10 x level for each square
    std::int32_t score = 0;  // the score after the placing and the clearing
    Board board;             // the board once the squares are gone
};

// The end of a level, after its last piece.
struct LevelEnd {
    std::int32_t emptyCells = 0; // on the finished level's board
    std::int32_t bonus = 0;      // 10 x the finished level for each of them
    std::int32_t score = 0;      // the score with the bonus
    std::int32_t level = 0;      // the new level
    Board board;                 // the new level's board: the stones carried over
    std::int32_t piecesLeft = 0; // the new level's pieces
};

struct TurnOutcome {
    // False when the piece does not fit there (or the game is over): nothing happened then, and
    // nothing in the game or the generator changed.
    bool placed = false;
    Placing placing;
    Clearing clearing;
    std::optional<LevelEnd> levelEnd;
    Piece dealt;           // the next piece, in its first orientation
    bool gameOver = false; // the dealt piece fits nowhere in any turn
};

// Plays one turn on `game`, drawing the stones and the next piece from `random`, and leaves the
// game as the turn ends (gameOver set when it is over). The draws are made in the game's order:
// a new level's stones (one for each occupied cell of each pass, until enough are kept; see
// Board::setupLevel), then the next piece (one).
[[nodiscard]] TurnOutcome playTurn(GameState& game, Random& random, Move move);

// The first cell, row by row from the top left, where the piece in hand fits, in its first
// orientation or, failing that, the next ones; none when the game has no move. A player that needs
// no generator of its own, so two games dealt alike are played alike.
[[nodiscard]] std::optional<Move> firstFittingMove(GameState game);

} // namespace orbolith
