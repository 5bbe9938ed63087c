#pragma once

#include "rules/Board.h"
#include "rules/Piece.h"

#include <array>
#include <cstdint>

namespace orbolith {

inline constexpr int BlockSize = 3; // a full 3 x 3 square of balls clears
inline constexpr int CellCount = BoardSize * BoardSize;

// 64 bytes indexed column * 8 + row.
using CellMask = std::array<std::uint8_t, CellCount>;

[[nodiscard]] constexpr std::size_t maskIndex(int col, int row) {
    return static_cast<std::size_t>(col * BoardSize + row);
}

// The rules' state of one game. The operations neither draw nor wait; the game window calls
// them in the order of a turn and puts its animations between them.
struct GameState {
    Board board;
    Piece piece;
    std::int32_t level = 1;
    std::int32_t score = 0;
    std::int32_t piecesLeft = 0; // pieces of this level still to place, the current one included
    bool gameOver = false;
    CellMask clearMask{}; // the full blocks found by the last markBlocks

    // Level 1, score 0, an empty board, ten pieces and a freshly dealt piece.
    void startGame();

    // The board cells the piece's four balls land on with its anchor ball on (col, row); they may
    // lie off the board.
    [[nodiscard]] std::array<BoxCell, PieceBalls> targetCells(int col, int row) const;

    // Whether the piece fits with its anchor ball on (col, row): wholly on the board, on empty
    // cells.
    [[nodiscard]] bool pieceFits(int col, int row) const;

    // Writes the piece's balls with the anchor on (col, row), uses up a piece and scores `level`.
    // Call only where pieceFits said yes.
    void placePiece(int col, int row);

    // Marks every full 3 x 3 window of balls in clearMask, scores 10 x level per window and
    // returns the number of windows. The board itself is not changed.
    int markBlocks();

    // Empties the cells marked in clearMask; the mask keeps its values.
    void removeMarked();

    // Pays 10 x level for every empty cell and advances to the next level.
    void finishLevel();

    // Prepares the board for the current level (stones carried over) and sets piecesLeft.
    void startLevel();

    // True if the piece fits nowhere in any of its four rotations. The piece ends as it began.
    [[nodiscard]] bool noLegalMove();
};

} // namespace orbolith
