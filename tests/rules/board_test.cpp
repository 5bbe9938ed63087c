#include "rules/Board.h"
#include "rules/Random.h"

#include "ascii_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace orbolith {
namespace {

using ascii::drawBoard;
using ascii::filledBoard;

constexpr unsigned Seeds[] = {1U, 7U, 4242U, 20240611U};

// A board with `occupied` cells scattered over it, balls and stones alternating. The scatter uses
// a generator of its own, apart from the game's.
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

// The state of the game's generator after `action` has drawn from it, started from `seed`.
template <typename Action>
std::uint64_t stateAfter(std::uint64_t seed, Action action) {
    Random random(seed);
    action(random);
    return random.state();
}

// The state after n draws below 100 from a generator started from `seed`.
std::uint64_t stateAfterDraws(std::uint64_t seed, int n) {
    Random random(seed);
    for (int i = 0; i < n; ++i) {
        static_cast<void>(random.below(100));
    }
    return random.state();
}

// How many draws below 100 a generator started from `seed` needs until one hits 42.
int drawsUntilChosen(std::uint64_t seed) {
    Random random(seed);
    int draws = 1;
    while (random.below(100) != 42) {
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
        const std::uint64_t after =
            stateAfter(99U, [&](Random& random) { pieces = board.setupLevel(1, random); });

        EXPECT_EQ(pieces, 10);
        EXPECT_EQ(board.countCells(CellEmpty), CellCount);
        EXPECT_EQ(after, stateAfterDraws(99U, 0));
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
        Random random(1);
        EXPECT_EQ(board.setupLevel(c.level, random), c.pieces) << "level " << c.level;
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
            Random random(seed);
            board.setupLevel(c.level, random);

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
        const std::uint64_t after =
            stateAfter(31U, [&](Random& random) { pieces = board.setupLevel(2, random); });

        EXPECT_EQ(pieces, 20);
        EXPECT_EQ(board.countCells(CellEmpty), CellCount);
        EXPECT_EQ(after, stateAfterDraws(31U, 0));
    }
}

TEST(BoardSetupLevel, onlyOccupiedCellsDrawAndTheSearchStopsAtOnce) {
    // One stone in the far corner must be kept at level 43: every draw is its own, and the draw
    // that keeps it is the last.
    for (const unsigned seed : Seeds) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Board board = filledBoard(CellEmpty);
        board.cells[6][7] = CellStone;
        const std::uint64_t after =
            stateAfter(seed, [&](Random& random) { board.setupLevel(43, random); });

        EXPECT_EQ(board.cells[6][7], CellStone);
        EXPECT_EQ(after, stateAfterDraws(seed, drawsUntilChosen(seed)));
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
        const std::uint64_t after =
            stateAfter(seed, [&](Random& random) { board.setupLevel(2, random); });

        const Cell chosen = RowMajor[(draws - 1) % 6];
        Board expected = filledBoard(CellEmpty);
        expected.cells[chosen.col][chosen.row] = CellStone;
        EXPECT_EQ(drawBoard(board), drawBoard(expected));
        EXPECT_EQ(after, stateAfterDraws(seed, draws));
    }
}

TEST(BoardSetupLevel, fullBoardAtLevelFortyThreeTurnsEntirelyToStone) {
    for (const std::int16_t fill : {CellBall, CellStone}) {
        Board board = filledBoard(fill);
        Random random(8U);
        EXPECT_EQ(board.setupLevel(43, random), 50);
        EXPECT_EQ(board.countCells(CellStone), CellCount) << "filled with " << fill;
    }
}

// The bits name the cells that hold the value, one bit a cell (col * 8 + row), for the values a
// board holds and for any other a damaged board might.
TEST(BoardCellBits, setsTheBitOfEveryCellHoldingTheValueAndNoOther) {
    std::mt19937 values(99);
    for (const int occupied : {0, 1, 23, 40, 63, 64}) {
        for (const unsigned seed : Seeds) {
            Board board = scatteredBoard(occupied, seed);
            board.cells[seed % BoardSize][3] = static_cast<std::int16_t>(values());
            for (const std::int16_t value :
                 {CellEmpty, CellBall, CellStone, board.cells[seed % BoardSize][3],
                  static_cast<std::int16_t>(-1), static_cast<std::int16_t>(0x0100)}) {
                std::uint64_t expected = 0;
                for (int col = 0; col < BoardSize; ++col) {
                    for (int row = 0; row < BoardSize; ++row) {
                        if (board.cells[col][row] == value) {
                            expected |= std::uint64_t{1} << (col * BoardSize + row);
                        }
                    }
                }
                EXPECT_EQ(board.cellBits(value), expected) << "value " << value << "\n"
                                                           << drawBoard(board);
            }
        }
    }
}

} // namespace
} // namespace orbolith
