#include "rules/GameState.h"

#include "rules/CellBits.h"
#include "rules/Random.h"

#include <array>
#include <bit>
#include <cassert>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orbolith {

namespace {

// Whether the orientation fits on the empty cells with its anchor on any cell at all: each
// ball's cell, seen from the anchor, must be empty.
bool fitsAnywhere(std::uint64_t empty, int orientation) {
    return fittingAnchors(empty, static_cast<std::size_t>(orientation)) != 0;
}

// The full squares of a board whose balls are `balls`. A bit of `corners` is set where the three
// cells from it rightwards and then downwards are all balls.
FullSquares fullSquaresOf(std::uint64_t balls) {
    constexpr std::uint64_t TopRow = 0x0101010101010101ULL; // row 0 of every column
    const std::uint64_t across = balls & (balls >> BoardSize) & (balls >> (2 * BoardSize));
    std::uint64_t corners = across & (across >> 1) & (across >> 2);
    FullSquares found;
    if (corners == 0) {
        return found;
    }
    for (int row = 0; row <= BoardSize - BlockSize; ++row) {
        for (std::uint64_t inRow = corners & (TopRow << row); inRow != 0; inRow &= inRow - 1) {
            const int col = std::countr_zero(inRow) / BoardSize;
            if (col <= BoardSize - BlockSize) {
                found.corners[static_cast<std::size_t>(found.count++)] = {col, row};
            }
        }
    }
    return found;
}

} // namespace

FullSquares findFullSquares(const Board& board) {
    return fullSquaresOf(board.cellBits(CellBall));
}

void GameState::startGame(Random& random) {
    seed = random.state();
    level = 1;
    score = 0;
    piecesLeft = board.setupLevel(1, random);
    dealPiece(piece, random);
    gameOver = false;
}

std::array<BoxCell, PieceBalls> GameState::targetCells(int col, int row) const {
    std::array<BoxCell, PieceBalls> cells{};
    std::size_t next = 0;
    // The grid's balls as bits, bit c * 4 + r for box column c, row r: the order of the cells.
    unsigned grid = 0;
#if defined(__SSE2__)
    static_assert(sizeof(piece.grid) == 32, "the grid's columns lie one after another");
    const __m128i ball = _mm_set1_epi16(1);
    const __m128i left = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&piece.grid[0][0]));
    const __m128i right = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&piece.grid[2][0]));
    grid = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_packs_epi16(_mm_cmpeq_epi16(left, ball), _mm_cmpeq_epi16(right, ball))));
#else
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            grid |= piece.grid[c][r] == 1 ? 1U << (c * 4 + r) : 0U;
        }
    }
#endif
    for (; grid != 0 && next < cells.size(); grid &= grid - 1) {
        const int at = std::countr_zero(grid);
        cells[next++] = {col + at / 4 - piece.anchorCol, row + at % 4 - piece.anchorRow};
    }
    assert(next == cells.size() && grid == 0 && "a piece has four balls");
    return cells;
}

bool GameState::pieceFits(int col, int row) const {
    for (const BoxCell target : targetCells(col, row)) {
        // The bounds test must come first, as targetCells can return negative or too large
        // indexes.
        if (target.col < 0 || target.col >= BoardSize || target.row < 0 ||
            target.row >= BoardSize) {
            return false;
        }
        if (board.cells[target.col][target.row] != CellEmpty) {
            return false;
        }
    }
    return true;
}

Landing GameState::landingAt(int col, int row) const {
    Landing landing;
    const auto cells = targetCells(col, row);
    std::uint64_t placed = 0;
    for (const BoxCell target : cells) {
        if (target.col < 0 || target.col >= BoardSize || target.row < 0 ||
            target.row >= BoardSize || board.cells[target.col][target.row] != CellEmpty) {
            return landing;
        }
        placed |= cellBit(target.col, target.row);
    }
    landing.fits = true;
    landing.cells = cells;
    landing.clears = fullSquaresOf(board.cellBits(CellBall) | placed);
    return landing;
}

void GameState::placePiece(int col, int row) {
    assert(pieceFits(col, row) && "placePiece where pieceFits said no");
    placeLanding({true, targetCells(col, row), {}});
}

void GameState::placeLanding(const Landing& landing) {
    assert(landing.fits && "placeLanding where the piece does not fit");
    for (const BoxCell target : landing.cells) {
        board.cells[target.col][target.row] = CellBall;
    }
    --piecesLeft;
    score += level;
}

int GameState::markBlocks() {
    return markSquares(findFullSquares(board));
}

int GameState::markSquares(const FullSquares& squares) {
    clearMask.fill(0);
    for (int n = 0; n < squares.count; ++n) {
        const BoxCell corner = squares.corners[static_cast<std::size_t>(n)];
        for (int i = 0; i < BlockSize; ++i) {
            for (int j = 0; j < BlockSize; ++j) {
                clearMask[maskIndex(corner.col + i, corner.row + j)] = 1;
            }
        }
    }
    score += 10 * level * squares.count;
    return squares.count;
}

void GameState::removeMarked() {
    for (int col = 0; col < BoardSize; ++col) {
        Board::Column& column = board.cells[static_cast<std::size_t>(col)];
        for (int row = 0; row < BoardSize; ++row) {
            const bool marked = clearMask[maskIndex(col, row)] == 1;
            column[static_cast<std::size_t>(row)] =
                marked ? CellEmpty : column[static_cast<std::size_t>(row)];
        }
    }
}

void GameState::finishLevel() {
    // Uses the level just finished, so it has to come before the increment.
    score += 10 * level * board.countCells(CellEmpty);
    ++level;
}

void GameState::startLevel(Random& random) {
    piecesLeft = board.setupLevel(level, random);
}

bool GameState::noLegalMove() {
    // The piece's grid is always its orientation's in the table (rotatePiece makes every piece),
    // so its four turns are the table's four orientations of its shape.
    assert(piece.shapeBase >= 0 && piece.shapeBase < OrientationCount && "shape outside 0-6");
    const std::uint64_t empty = board.cellBits(CellEmpty);
    for (int turn = 0; turn < 4; ++turn) {
        if (fitsAnywhere(empty, piece.shapeBase + turn)) {
            return false;
        }
    }
    return true;
}

} // namespace orbolith
