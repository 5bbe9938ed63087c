#include "rules/GameState.h"
#include "rules/Random.h"

#include "ascii_board.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace orbolith {
namespace {

using ascii::BoardRows;
using ascii::drawBoard;
using ascii::drawFits;
using ascii::drawMask;
using ascii::drawPiece;
using ascii::joinRows;
using ascii::makeBoard;
using ascii::stateWith;

using ascii::EmptyRows;
using ascii::ILying;
using ascii::OSquare;

constexpr int IStanding = 1;
constexpr int LUpright = 8;
constexpr int LFootLeft = 11;
constexpr int TStemDown = 16;

// ---- pieceFits -------------------------------------------------------------------------------

TEST(GameStateFits, anchorCellsWhereAPieceFitsOnAnEmptyBoard) {
    struct Case {
        int orientation;
        BoardRows fits;
    };
    const Case cases[] = {
        {ILying,
         {"ooooo...", "ooooo...", "ooooo...", "ooooo...", "ooooo...", "ooooo...", "ooooo...",
          "ooooo..."}},
        {IStanding,
         {"oooooooo", "oooooooo", "oooooooo", "oooooooo", "oooooooo", "........", "........",
          "........"}},
        // anchor at the foot of the upright arm, two balls above it and one to its right
        {LUpright,
         {"........", "........", "ooooooo.", "ooooooo.", "ooooooo.", "ooooooo.", "ooooooo.",
          "ooooooo."}},
        // anchor at the right end of the lying arm, one ball above it
        {LFootLeft,
         {"........", "..oooooo", "..oooooo", "..oooooo", "..oooooo", "..oooooo", "..oooooo",
          "..oooooo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation);
        const GameState state = stateWith(EmptyRows, c.orientation);
        EXPECT_EQ(drawFits(state), joinRows(c.fits));
    }
}

TEST(GameStateFits, oneBallOverAStoneOrABallRefusesTheWholePiece) {
    // The square's anchor is its top-left ball, so the obstacle on (3, 3) rules out exactly the
    // four anchor cells whose square would cover it.
    const BoardRows expectedFits = {
        "ooooooo.", "ooooooo.", "oo..ooo.", "oo..ooo.",
        "ooooooo.", "ooooooo.", "ooooooo.", "........",
    };
    for (const std::string_view obstacle : {"...S....", "...X...."}) {
        SCOPED_TRACE(testing::Message() << "row 3 " << obstacle);
        BoardRows rows = EmptyRows;
        rows[3] = obstacle;
        const GameState state = stateWith(rows, OSquare);
        EXPECT_EQ(drawFits(state), joinRows(expectedFits));
    }
}

// ---- placePiece ------------------------------------------------------------------------------

TEST(GameStatePlace, writesTheFourBallsAroundTheAnchorAndScoresTheLevel) {
    GameState state = stateWith(
        {
            "S.......",
            "........",
            "........",
            "......S.",
            "........",
            "........",
            "........",
            "......XX",
        },
        LUpright);
    state.level = 4;
    state.score = 100;
    state.piecesLeft = 7;
    ASSERT_TRUE(state.pieceFits(4, 3));

    state.placePiece(4, 3);

    EXPECT_EQ(drawBoard(state.board), joinRows(BoardRows{
                                          "S.......",
                                          "....X...",
                                          "....X...",
                                          "....XXS.",
                                          "........",
                                          "........",
                                          "........",
                                          "......XX",
                                      }));
    EXPECT_EQ(state.piecesLeft, 6);
    EXPECT_EQ(state.score, 104);
}

TEST(GameStatePlaceDeathTest, placingWhereThePieceDoesNotFitStopsTheProgram) {
    GameState state = stateWith(EmptyRows, ILying);
    EXPECT_DEATH(state.placePiece(5, 0), "pieceFits");
}

// ---- markBlocks and removeMarked -------------------------------------------------------------

TEST(GameStateBlocks, everyFullWindowOfBallsCountsAndIsMarked) {
    struct Case {
        const char* name;
        BoardRows board;
        int blocks;
        BoardRows marked;
    };
    const Case cases[] = {
        {"one 3 x 3",
         {"........", ".XXX....", ".XXX....", ".XXX....", "........", "........", "........",
          "........"},
         1,
         {"........", ".###....", ".###....", ".###....", "........", "........", "........",
          "........"}},
        {"3 wide, 4 tall",
         {"XXX.....", "XXX.....", "XXX.....", "XXX.....", "........", "........", "........",
          "........"},
         2,
         {"###.....", "###.....", "###.....", "###.....", "........", "........", "........",
          "........"}},
        {"4 wide, 3 tall in the bottom-right corner",
         {"........", "........", "........", "........", "........", "....XXXX", "....XXXX",
          "....XXXX"},
         2,
         {"........", "........", "........", "........", "........", "....####", "....####",
          "....####"}},
        {"4 x 4",
         {"........", "........", "..XXXX..", "..XXXX..", "..XXXX..", "..XXXX..", "........",
          "........"},
         4,
         {"........", "........", "..####..", "..####..", "..####..", "..####..", "........",
          "........"}},
        {"full board",
         {"XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX",
          "XXXXXXXX"},
         36,
         {"########", "########", "########", "########", "########", "########", "########",
          "########"}},
        {"3 x 3 with a stone",
         {"........", ".XXX....", ".XSX....", ".XXX....", "........", "........", "........",
          "........"},
         0,
         {"........", "........", "........", "........", "........", "........", "........",
          "........"}},
        {"eight of nine, and loose balls",
         {"XXX....X", "XXX.....", "XX......", "........", "....X.X.", "........", "........",
          "X......."},
         0,
         {"........", "........", "........", "........", "........", "........", "........",
          "........"}},
        {"two blocks apart, stones beside them",
         {"XXXS....", "XXXS....", "XXXS....", "........", "........", ".....XXX", ".....XXX",
          "....SXXX"},
         2,
         {"###.....", "###.....", "###.....", "........", "........", ".....###", ".....###",
          ".....###"}},
        {"a stone in the top row of a 5 x 4 spoils the windows over it",
         {"XXSXX...", "XXXXX...", "XXXXX...", "XXXXX...", "........", "........", "........",
          "........"},
         3,
         {"........", "#####...", "#####...", "#####...", "........", "........", "........",
          "........"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState state = stateWith(c.board, OSquare);
        state.level = 3;
        state.score = 1000;
        const std::string boardBefore = drawBoard(state.board);

        EXPECT_EQ(state.markBlocks(), c.blocks);
        EXPECT_EQ(drawMask(state.clearMask), joinRows(c.marked));
        EXPECT_EQ(state.score, 1000 + 30 * c.blocks);
        EXPECT_EQ(drawBoard(state.board), boardBefore);
    }
}

TEST(GameStateBlocks, markingForgetsTheBlocksOfTheTurnBefore) {
    GameState state = stateWith({"XXX.....", "XXX.....", "XXX.....", "........", "........",
                                 "........", "........", "........"},
                                OSquare);
    ASSERT_EQ(state.markBlocks(), 1);
    state.board.clear();

    EXPECT_EQ(state.markBlocks(), 0);
    EXPECT_EQ(drawMask(state.clearMask), drawMask(CellMask{}));
}

TEST(GameStateBlocks, removeMarkedEmptiesOnlyMarkedCellsAndKeepsTheMask) {
    GameState state = stateWith({"........", "SXXX....", ".XXX....", ".XXX..X.", ".XXXS...",
                                 "X.......", "........", "........"},
                                OSquare);
    ASSERT_EQ(state.markBlocks(), 2);
    const CellMask marked = state.clearMask;

    state.removeMarked();

    EXPECT_EQ(drawBoard(state.board), joinRows(BoardRows{
                                          "........",
                                          "S.......",
                                          "........",
                                          "......X.",
                                          "....S...",
                                          "X.......",
                                          "........",
                                          "........",
                                      }));
    EXPECT_EQ(drawMask(state.clearMask), drawMask(marked));
}

// ---- scoring of a turn and of a level --------------------------------------------------------

TEST(GameStateScoring, placingThatCompletesOneBlockPaysLevelPlusTenTimesLevel) {
    // The T drops into the gap of the top-left square; the balls beside it form no second block.
    const BoardRows board = {
        "XXXX....", "...X....", "X.X.....", "XX......",
        "........", "........", "........", "........",
    };
    struct Case {
        int level;
        int gain;
    };
    constexpr Case Cases[] = {{1, 11}, {2, 22}, {3, 33}, {7, 77}};
    for (const Case& c : Cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        GameState state = stateWith(board, TStemDown);
        state.level = c.level;
        state.score = 500;
        ASSERT_TRUE(state.pieceFits(1, 1));

        state.placePiece(1, 1);

        EXPECT_EQ(state.markBlocks(), 1);
        EXPECT_EQ(state.score, 500 + c.gain);
        EXPECT_EQ(drawMask(state.clearMask), joinRows(BoardRows{
                                                 "###.....",
                                                 "###.....",
                                                 "###.....",
                                                 "........",
                                                 "........",
                                                 "........",
                                                 "........",
                                                 "........",
                                             }));
    }
}

TEST(GameStateScoring, placingThatCompletesNoBlockPaysTheLevelAndMarksNothing) {
    GameState state = stateWith({"XX......", "XX......", "XX......", "........", "........",
                                 "........", "........", "........"},
                                IStanding);
    state.level = 5;
    state.score = 40;
    state.placePiece(2, 1);

    EXPECT_EQ(state.markBlocks(), 0);
    EXPECT_EQ(state.score, 45);
    EXPECT_EQ(drawMask(state.clearMask), drawMask(CellMask{}));
}

TEST(GameStateScoring, finishingALevelPaysForEveryEmptyCellAndAdvances) {
    struct Case {
        const char* name;
        int level;
        BoardRows board;
        int gain;
    };
    const Case cases[] = {
        {"level 1, empty board", 1, EmptyRows, 640},
        {"level 3, 40 empty cells among balls and stones",
         3,
         {"XXXSSS..", "XXXSSS..", "XXXSSS..", "XXXSSS..", "........", "........", "........",
          "........"},
         1200},
        {"level 9, no empty cell",
         9,
         {"XXXXXXXX", "SSSSSSSS", "XXXXXXXX", "SSSSSSSS", "XXXXXXXX", "SSSSSSSS", "XXXXXXXX",
          "SSSSSSSS"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState state = stateWith(c.board, OSquare);
        state.level = c.level;
        state.score = 77;

        state.finishLevel();

        EXPECT_EQ(state.score, 77 + c.gain);
        EXPECT_EQ(state.level, c.level + 1);
    }
}

TEST(GameStateLevels, startLevelCarriesStonesOverAndDealsTheLevelsPieces) {
    GameState state = stateWith(
        {
            "XXXXXXXX",
            "XXXXXXXX",
            "SSSSSSSS",
            "SSSSSSSS",
            "XXXXXXXX",
            "XXXXXXXX",
            "XXXXXXXX",
            "XXXXXXXX",
        },
        OSquare);
    state.level = 43;
    Random random(3U);

    state.startLevel(random);

    EXPECT_EQ(state.piecesLeft, 50);
    EXPECT_EQ(state.board.countCells(CellStone), CellCount);
}

// ---- noLegalMove -----------------------------------------------------------------------------

constexpr BoardRows RowOfFourFree = {
    "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SS....SS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS",
};

TEST(GameStateNoLegalMove, findsAPlacementInAnyOfTheFourRotations) {
    struct Case {
        const char* name;
        BoardRows board;
        int orientation;
        bool noMove;
    };
    const BoardRows fullOfStones = {
        "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS",
        "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS",
    };
    const BoardRows bottomRightRow = {
        "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX",
        "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXX....",
    };
    const BoardRows rightColumnBottom = {
        "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS",
        "SSSSSSS.", "SSSSSSS.", "SSSSSSS.", "SSSSSSS.",
    };
    // shaped like the L in orientation 10, which the L in 11 reaches only on its fourth try
    const BoardRows hookFree = {
        "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSS..SSS",
        "SSSS.SSS", "SSSS.SSS", "SSSSSSSS", "SSSSSSSS",
    };
    const BoardRows cornerSquareFree = {
        "..XXXXXX", "..XXXXXX", "XXXXXXXX", "XXXXXXXX",
        "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX",
    };
    const Case cases[] = {
        {"empty board, L", EmptyRows, LUpright, false},
        {"full board, I", fullOfStones, ILying, true},
        {"free row of four, I lying", RowOfFourFree, ILying, false},
        {"free row of four, I standing", RowOfFourFree, IStanding, false},
        {"free row of four, O", RowOfFourFree, OSquare, true},
        {"free row of four, T", RowOfFourFree, TStemDown, true},
        {"free row in the bottom-right corner, I standing", bottomRightRow, IStanding, false},
        {"free column at the right edge, I lying", rightColumnBottom, ILying, false},
        {"free hook, L from orientation 11", hookFree, LFootLeft, false},
        {"free hook, L from orientation 8", hookFree, LUpright, false},
        {"free hook, J", hookFree, 12, true},
        {"free top-left square, O", cornerSquareFree, OSquare, false},
        {"free top-left square, I", cornerSquareFree, ILying, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState state = stateWith(c.board, c.orientation);
        EXPECT_EQ(state.noLegalMove(), c.noMove);
    }
}

TEST(GameStateNoLegalMove, leavesThePieceAsItWasWhateverTheAnswer) {
    const BoardRows boards[] = {EmptyRows, RowOfFourFree};
    for (const BoardRows& board : boards) {
        for (int orientation = 0; orientation < OrientationCount; ++orientation) {
            SCOPED_TRACE(testing::Message() << "orientation " << orientation << " on\n"
                                            << joinRows(board));
            GameState state = stateWith(board, orientation);
            const Piece before = state.piece;

            static_cast<void>(state.noLegalMove());

            EXPECT_EQ(state.piece.shapeBase, before.shapeBase);
            EXPECT_EQ(state.piece.rotation, before.rotation);
            EXPECT_EQ(drawPiece(state.piece), drawPiece(before));
        }
    }
}

// ---- startGame -------------------------------------------------------------------------------

TEST(GameStateStart, newGameAfterAFinishedOneStartsFromScratch) {
    GameState state = stateWith(RowOfFourFree, TStemDown);
    state.level = 12;
    state.score = 98765;
    state.piecesLeft = 3;
    state.gameOver = true;
    Random random(17U);

    state.startGame(random);

    EXPECT_EQ(state.seed, 17U) << "the generator's state at the start";
    EXPECT_FALSE(state.gameOver);
    EXPECT_EQ(state.level, 1);
    EXPECT_EQ(state.score, 0);
    EXPECT_EQ(state.piecesLeft, 10);
    EXPECT_EQ(drawBoard(state.board), joinRows(EmptyRows));
    EXPECT_EQ(state.piece.rotation, 0);
    EXPECT_EQ(drawPiece(state.piece), drawPiece(ascii::pieceIn(state.piece.shapeBase)));
}

// ---- landingAt: the preview's question -------------------------------------------------------

// Boards of balls, stones and gaps, every orientation and every anchor cell: what landingAt
// foretells is what placing then does: the same refusals, the same four new balls, and the
// squares it names are exactly the blocks markBlocks finds.
TEST(GameStateLanding, foretellsWhatPlacingThenDoesOverManyPositions) {
    const BoardRows boards[] = {
        EmptyRows,
        {"XX.X....", "XX.X....", "XXX.....", "........", "....XXX.", "....X.X.", "....XXX.",
         "........"},
        {"XXXXXXXX", "XXXXXXXX", "XX..XX..", "XX..XX..", "XXXXXX.X", "XXXXXX.X", "SS.SSXXX",
         "SS.SSXXX"},
        {"X.X.X.X.", ".X.X.X.X", "X.X.X.X.", ".X.X.X.X", "X.X.X.X.", ".X.X.X.X", "X.X.X.X.",
         ".X.X.X.X"},
        {"XXX.XXX.", "X.X.XXX.", "XXX.XXX.", "........", "SSS.XXXX", "S.S.XX.X", "SSS.XXXX",
         "...X...."},
    };
    int placed = 0;
    int foretoldSquares = 0;
    for (const BoardRows& rows : boards) {
        for (int orientation = 0; orientation < OrientationCount; ++orientation) {
            for (int col = -1; col <= BoardSize; ++col) {
                for (int row = -1; row <= BoardSize; ++row) {
                    const GameState before = stateWith(rows, orientation);
                    const Landing landing = before.landingAt(col, row);
                    const std::string where = drawBoard(before.board) + " orientation " +
                                              std::to_string(orientation) + " at " +
                                              std::to_string(col) + "," + std::to_string(row);
                    ASSERT_EQ(landing.fits, before.pieceFits(col, row)) << where;
                    if (!landing.fits) {
                        EXPECT_EQ(landing.clears.count, 0) << where;
                        continue;
                    }
                    GameState after = before;
                    after.placePiece(col, row);
                    const int blocks = after.markBlocks();
                    ++placed;

                    Board expected = before.board;
                    for (const BoxCell cell : landing.cells) {
                        ASSERT_EQ(expected.cells[cell.col][cell.row], CellEmpty) << where;
                        expected.cells[cell.col][cell.row] = CellBall;
                    }
                    EXPECT_EQ(after.board.cells, expected.cells) << where;

                    ASSERT_EQ(landing.clears.count, blocks) << where;
                    foretoldSquares += blocks;
                    CellMask foretold{};
                    for (int n = 0; n < landing.clears.count; ++n) {
                        const BoxCell corner = landing.clears.corners[static_cast<std::size_t>(n)];
                        for (int i = 0; i < BlockSize; ++i) {
                            for (int j = 0; j < BlockSize; ++j) {
                                foretold[maskIndex(corner.col + i, corner.row + j)] = 1;
                            }
                        }
                    }
                    EXPECT_EQ(foretold, after.clearMask) << where;
                }
            }
        }
    }
    EXPECT_GT(placed, 1000) << "the positions place pieces often";
    EXPECT_GT(foretoldSquares, 50) << "and fill squares often";
}

TEST(GameStateLanding, asksWithoutChangingTheGame) {
    GameState state = stateWith({"XXX.....", "X.......", "X.......", "........", "........",
                                 "........", "........", "........"},
                                OSquare);
    state.score = 7;
    state.piecesLeft = 3;
    const GameState before = state;
    const Landing landing = state.landingAt(1, 1);
    ASSERT_TRUE(landing.fits);
    ASSERT_EQ(landing.clears.count, 1);
    EXPECT_EQ(landing.clears.corners[0], (BoxCell{0, 0}));
    EXPECT_EQ(state.board.cells, before.board.cells);
    EXPECT_EQ(state.score, 7);
    EXPECT_EQ(state.piecesLeft, 3);
    EXPECT_EQ(state.clearMask, before.clearMask);
}

// Every full 3 x 3 square of balls is found, each once, by its top-left cell: rows of corners
// from the top, and within a row from the left. A stone or an empty cell spoils a square.
TEST(FindFullSquares, namesEveryFullSquareInRowsFromTheTop) {
    std::mt19937 cells(5);
    for (int trial = 0; trial < 400; ++trial) {
        Board board;
        for (auto& column : board.cells) {
            for (auto& cell : column) {
                const unsigned draw = cells() % 16;
                cell = draw == 0 ? CellEmpty : draw == 1 ? CellStone : CellBall;
            }
        }
        std::vector<BoxCell> expected;
        for (int row = 0; row + BlockSize <= BoardSize; ++row) {
            for (int col = 0; col + BlockSize <= BoardSize; ++col) {
                bool full = true;
                for (int i = 0; i < BlockSize; ++i) {
                    for (int j = 0; j < BlockSize; ++j) {
                        full = full && board.cells[col + i][row + j] == CellBall;
                    }
                }
                if (full) {
                    expected.push_back({col, row});
                }
            }
        }
        const FullSquares found = findFullSquares(board);
        const std::vector<BoxCell> named(found.corners.begin(),
                                         found.corners.begin() + found.count);
        EXPECT_EQ(named, expected) << drawBoard(board);
    }
}

} // namespace
} // namespace orbolith
