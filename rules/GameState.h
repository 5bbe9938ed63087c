#pragma once

#include "rules/Board.h"
#include "rules/Piece.h"

#include <array>
#include <cstdint>
#include <optional>

namespace orbolith {

class Random;

inline constexpr int BlockSize = 3; // a full 3 x 3 square of balls clears
inline constexpr int CellCount = BoardSize * BoardSize;

// 64 bytes indexed column * 8 + row.
using CellMask = std::array<std::uint8_t, CellCount>;

[[nodiscard]] constexpr std::size_t maskIndex(int col, int row) {
    return static_cast<std::size_t>(col * BoardSize + row);
}

// The most 3 x 3 squares one board can hold full at once: every top-left corner in 0-5, 0-5.
inline constexpr int SquareCorners = (BoardSize - BlockSize + 1) * (BoardSize - BlockSize + 1);

// The full 3 x 3 squares of balls on a board, each named by its top-left cell, in the order rows
// of corners from the top, and within a row from the left.
struct FullSquares {
    std::array<BoxCell, SquareCorners> corners{};
    int count = 0;
};

[[nodiscard]] FullSquares findFullSquares(const Board& board);

// What placing the piece with its anchor on one cell would do, without doing it: whether it
// fits, the four cells its balls would take, and the full squares the board would then hold,
// which the turn would clear. Placing itself goes through the same answer.
struct Landing {
    bool fits = false;
    std::array<BoxCell, PieceBalls> cells{}; // meaningful only when it fits
    FullSquares clears;                      // empty when it does not fit
};

// The rules' state of one game. The operations neither draw nor wait; a whole turn is playTurn
// (rules/Turn.h), which calls them in the turn's order.
struct GameState {
    Board board;
    Piece piece;
    std::int32_t level = 1;
    std::int32_t score = 0;
    std::int32_t piecesLeft = 0; // pieces of this level still to place, the current one included
    bool gameOver = false;
    CellMask clearMask{}; // the full blocks found by the last markBlocks
    // The generator's state when this game started: a generator made from it deals the game
    // again. None for a game resumed from its saved text, which does not keep it.
    std::optional<std::uint64_t> seed;

    // Level 1, score 0, an empty board, ten pieces and a piece dealt from `random`, whose state
    // now is the game's seed.
    void startGame(Random& random);

    // The board cells the piece's four balls land on with its anchor ball on (col, row); they may
    // lie off the board.
    [[nodiscard]] std::array<BoxCell, PieceBalls> targetCells(int col, int row) const;

    // Whether the piece fits with its anchor ball on (col, row): wholly on the board, on empty
    // cells.
    [[nodiscard]] bool pieceFits(int col, int row) const;

    // Where the piece would land with its anchor ball on (col, row), and which squares that
    // would fill. Changes nothing.
    [[nodiscard]] Landing landingAt(int col, int row) const;

    // Writes the piece's balls with the anchor on (col, row), uses up a piece and scores `level`.
    // Call only where pieceFits said yes.
    void placePiece(int col, int row);

    // placePiece for a landing landingAt found on this board, the piece unchanged since.
    void placeLanding(const Landing& landing);

    // Marks every full 3 x 3 window of balls in clearMask, scores 10 x level per window and
    // returns the number of windows. The board itself is not changed.
    int markBlocks();

    // markBlocks for the full squares already found on this board (as landingAt finds them for
    // the placing that made them).
    int markSquares(const FullSquares& squares);

    // Empties the cells marked in clearMask; the mask keeps its values.
    void removeMarked();

    // Pays 10 x level for every empty cell and advances to the next level.
    void finishLevel();

    // Prepares the board for the current level (stones carried over, drawn from `random`) and
    // sets piecesLeft.
    void startLevel(Random& random);

    // True if the piece fits nowhere in any of its four rotations. The piece ends as it began.
    [[nodiscard]] bool noLegalMove();
};

} // namespace orbolith
