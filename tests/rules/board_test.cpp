#include "rules/Board.h"

#include "ascii_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>
#include <vector>

namespace orbolith {
namespace {

using ascii::drawBoard;
using ascii::filledBoard;

constexpr unsigned Seeds[] = {1U, 7U, 4242U, 20240611U};

// A board with `occupied` cells scattered over it, balls and stones alternating. The scatter uses
// its own generator so that the C library's stream stays untouched for setupLevel.
Board scatteredBoard(int occupied, unsigned seed) {
    std::vector<int> cells(CellCount);
    std::iota(cells.begin(), cells.end(), 0);
    std::mt19937 shuffler(seed);
    std::shuffle(cells.begin(), cells.end(), shuffler);

    Board board = filledBoard(CellEmpty);
    for (int i = 0; i < occupied; ++i) {
        const int cell = cells[static_cast<std::size_t>(i)];
        board.cells[cell / BoardSize][cell % BoardSize] = i % 2 == 0 ? CellBall : CellStone;
    }
    return board;
}

// The next number the C library's generator gives after `action`, started from `seed`.
template <typename Action>
int nextDrawAfter(unsigned seed, Action action) {
    std::srand(seed);
    action();
    return std::rand();
}

// The n-th number (counting from 1) of a fresh stream started from `seed`.
int nthDraw(unsigned seed, int n) {
    std::srand(seed);
    int draw = 0;
    for (int i = 0; i < n; ++i) {
        draw = std::rand();
    }
    return draw;
}

// How many draws a fresh stream started from `seed` needs until one hits 42 mod 100.
int drawsUntilChosen(unsigned seed) {
    std::srand(seed);
    int draws = 1;
    while (std::rand() % 100 != 42) {
        ++draws;
    }
    return draws;
}

TEST(BoardClear, emptiesEveryCell) {
    Board board = scatteredBoard(50, 3U);
    board.clear();
    EXPECT_EQ(board.countCells(CellEmpty), CellCount);
}

TEST(BoardSetupLevel, levelOneEmptiesTheBoardAndDealsTenWithoutDrawing) {
    for (const int occupied : {0, 17, 64}) {
        SCOPED_TRACE(testing::Message() << occupied << " occupied");
        Board board = scatteredBoard(occupied, 5U);
        int pieces = 0;
        const int next = nextDrawAfter(99U, [&] { pieces = board.setupLevel(1); });

        EXPECT_EQ(pieces, 10);
        EXPECT_EQ(board.countCells(CellEmpty), CellCount);
        EXPECT_EQ(next, nthDraw(99U, 1));
    }
}

TEST(BoardSetupLevel, piecesGrowByTenPerLevelUpToFifty) {
    struct Case {
        int level;
        int pieces;
    };
    constexpr Case Cases[] = {{1, 10}, {2, 20}, {3, 30},  {4, 40},
                              {5, 50}, {6, 50}, {43, 50}, {100, 50}};
    for (const Case& c : Cases) {
        Board board = filledBoard(CellEmpty);
        EXPECT_EQ(board.setupLevel(c.level), c.pieces) << "level " << c.level;
    }
}

TEST(BoardSetupLevel, keepsTheLevelsShareOfOccupiedCellsAsStonesOnly) {
    struct Case {
        int level;
        int occupied;
        int stones;
    };
    // stones = occupied x min(2 x level + 15, 100) / 100, the fraction dropped
    constexpr Case Cases[] = {
        {2, 0, 0},    {2, 5, 0},    {2, 10, 1},   {2, 30, 5},   {2, 40, 7},   {2, 64, 12},
        {3, 10, 2},   {3, 30, 6},   {3, 40, 8},   {3, 64, 13},  {5, 10, 2},   {5, 30, 7},
        {5, 40, 10},  {5, 64, 16},  {10, 10, 3},  {10, 30, 10}, {10, 40, 14}, {10, 64, 22},
        {20, 10, 5},  {20, 30, 16}, {20, 40, 22}, {20, 64, 35}, {42, 64, 63}, {43, 10, 10},
        {43, 30, 30}, {43, 40, 40}, {43, 64, 64}, {60, 30, 30},
    };
    for (const Case& c : Cases) {
        for (const unsigned seed : Seeds) {
            SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.occupied
                                            << " occupied, seed " << seed);
            const Board before = scatteredBoard(c.occupied, seed);
            Board board = before;
            std::srand(seed);
            board.setupLevel(c.level);

            EXPECT_EQ(board.countCells(CellStone), c.stones);
            EXPECT_EQ(board.countCells(CellBall), 0);
            for (int col = 0; col < BoardSize; ++col) {
                for (int row = 0; row < BoardSize; ++row) {
                    if (board.cells[col][row] == CellStone) {
                        EXPECT_NE(before.cells[col][row], CellEmpty)
                            << "stone on the cell (" << col << ", " << row << ") that was empty";
                    }
                }
            }
        }
    }
}

TEST(BoardSetupLevel, drawsNothingWhenNoCellIsToBeKept) {
    for (const int occupied : {0, 5}) {
        SCOPED_TRACE(testing::Message() << occupied << " occupied");
        Board board = scatteredBoard(occupied, 11U);
        int pieces = 0;
        const int next = nextDrawAfter(31U, [&] { pieces = board.setupLevel(2); });

        EXPECT_EQ(pieces, 20);
        EXPECT_EQ(board.countCells(CellEmpty), CellCount);
        EXPECT_EQ(next, nthDraw(31U, 1));
    }
}

TEST(BoardSetupLevel, onlyOccupiedCellsDrawAndTheSearchStopsAtOnce) {
    // One stone in the far corner must be kept at level 43: every draw is its own, and the draw
    // that keeps it is the last.
    for (const unsigned seed : Seeds) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Board board = filledBoard(CellEmpty);
        board.cells[6][7] = CellStone;
        const int next = nextDrawAfter(seed, [&] { board.setupLevel(43); });

        EXPECT_EQ(board.cells[6][7], CellStone);
        EXPECT_EQ(next, nthDraw(seed, drawsUntilChosen(seed) + 1));
    }
}

TEST(BoardSetupLevel, passesVisitTheCellsRowByRowAndStopAtTheLastStoneNeeded) {
    // Six occupied cells at level 2 keep one stone: the cell that takes the first lucky draw in
    // row-major order. Read column by column the cells would come in a different order, and a
    // pass that went on after the stone would draw for the cells behind it.
    const ascii::BoardRows rows = {
        "........", //
        ".X.S..X.", //
        "........", //
        "........", //
        "........", //
        "X.S..X..", //
        "........", //
        "........", //
    };
    struct Cell {
        int col;
        int row;
    };
    constexpr Cell RowMajor[] = {{1, 1}, {3, 1}, {6, 1}, {0, 5}, {2, 5}, {5, 5}};
    for (const unsigned seed : Seeds) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Board board = ascii::makeBoard(rows);
        const int draws = drawsUntilChosen(seed);
        const int next = nextDrawAfter(seed, [&] { board.setupLevel(2); });

        const Cell chosen = RowMajor[(draws - 1) % 6];
        Board expected = filledBoard(CellEmpty);
        expected.cells[chosen.col][chosen.row] = CellStone;
        EXPECT_EQ(drawBoard(board), drawBoard(expected));
        EXPECT_EQ(next, nthDraw(seed, draws + 1));
    }
}

TEST(BoardSetupLevel, fullBoardAtLevelFortyThreeTurnsEntirelyToStone) {
    for (const std::int16_t fill : {CellBall, CellStone}) {
        Board board = filledBoard(fill);
        std::srand(8U);
        EXPECT_EQ(board.setupLevel(43), 50);
        EXPECT_EQ(board.countCells(CellStone), CellCount) << "filled with " << fill;
    }
}

} // namespace
} // namespace orbolith
