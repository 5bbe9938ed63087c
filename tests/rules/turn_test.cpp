// A whole turn on the rules alone: what playTurn reports, in order, and the game it leaves. The
// session, the benchmarks and a replay all play turns through this one function.

#include "rules/Random.h"
#include "rules/Turn.h"

#include "ascii_board.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace orbolith {
namespace {

using ascii::BoardRows;
using ascii::drawBoard;
using ascii::joinRows;
using ascii::makeBoard;
using ascii::stateWith;

using ascii::EmptyRows;
using ascii::ILying;
using ascii::OSquare;
constexpr std::uint64_t Seed = 20240611;

constexpr BoardRows OneSquareShortOfABlock = {
    "XXX.....", "X.......", "X.......", "........", "........", "........", "........", "........",
};
constexpr BoardRows AllStonesButTopLeftSquare = {
    "..SSSSSS", "..SSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS",
};
constexpr BoardRows EightBalls = {
    "XXXX....", "XXXX....", "........", "........", "........", "........", "........", "........",
};

struct ExpectedLevelEnd {
    int emptyCells;
    int bonus;
    int level;
    int stones;
    int piecesLeft;
};

struct TurnCase {
    const char* name;
    BoardRows board;
    int orientation; // the piece in hand
    int level;
    int piecesLeft;
    Move move;
    // What the turn does.
    bool placed;
    int placingPoints;
    std::vector<BoxCell> squares; // the cleared squares' top-left cells, in order
    int clearingPoints;
    BoardRows boardAfterClearing;
    std::optional<ExpectedLevelEnd> levelEnd;
    bool gameOver;
};

const TurnCase TurnCases[] = {
    {"a piece that leaves the board",
     EmptyRows,
     ILying,
     1,
     10,
     {5, 3, 0},
     false,
     0,
     {},
     0,
     EmptyRows,
     std::nullopt,
     false},
    {"a piece on a stone",
     {"........", "........", "........", "........", "...S....", "........", "........",
      "........"},
     OSquare,
     2,
     10,
     {3, 3, 0},
     false,
     0,
     {},
     0,
     EmptyRows,
     std::nullopt,
     false},
    {"a placing without squares",
     EmptyRows,
     OSquare,
     1,
     10,
     {3, 4, 0},
     true,
     1,
     {},
     0,
     {"........", "........", "........", "........", "...XX...", "...XX...", "........",
      "........"},
     std::nullopt,
     false},
    // The lying bar turned once stands with its anchor at the top end.
    {"the move turns the piece first",
     EmptyRows,
     ILying,
     2,
     5,
     {0, 0, 1},
     true,
     2,
     {},
     0,
     {"X.......", "X.......", "X.......", "X.......", "........", "........", "........",
      "........"},
     std::nullopt,
     false},
    {"one square at level 3",
     OneSquareShortOfABlock,
     OSquare,
     3,
     7,
     {1, 1, 0},
     true,
     3,
     {{0, 0}},
     30,
     EmptyRows,
     std::nullopt,
     false},
    {"a full 3 x 4 rectangle is two squares",
     {"XXX.....", "X.......", "X.......", "XXX.....", "......X.", "........", "........",
      "........"},
     OSquare,
     2,
     7,
     {1, 1, 0},
     true,
     2,
     {{0, 0}, {0, 1}},
     40,
     {"........", "........", "........", "........", "......X.", "........", "........",
      "........"},
     std::nullopt,
     false},
    // With the piece 12 balls, which at 19 % keep 2 stones; 52 empty cells pay 10 each.
    {"the level's last piece",
     EightBalls,
     OSquare,
     1,
     1,
     {5, 5, 0},
     true,
     1,
     {},
     0,
     {"XXXX....", "XXXX....", "........", "........", "........", ".....XX.", ".....XX.",
      "........"},
     ExpectedLevelEnd{52, 520, 2, 2, 20},
     false},
    {"a last piece that clears counts the cleared cells as empty",
     OneSquareShortOfABlock,
     OSquare,
     1,
     1,
     {1, 1, 0},
     true,
     1,
     {{0, 0}},
     10,
     EmptyRows,
     ExpectedLevelEnd{64, 640, 2, 0, 20},
     false},
    {"a deal that fits nowhere ends the game",
     AllStonesButTopLeftSquare,
     OSquare,
     1,
     5,
     {0, 0, 0},
     true,
     1,
     {},
     0,
     {"XXSSSSSS", "XXSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS",
      "SSSSSSSS"},
     std::nullopt,
     true},
    // Level 43 keeps every occupied cell as a stone, so its first piece has no room.
    {"a new level's first piece that fits nowhere ends the game",
     AllStonesButTopLeftSquare,
     OSquare,
     42,
     1,
     {0, 0, 0},
     true,
     42,
     {},
     0,
     {"XXSSSSSS", "XXSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS",
      "SSSSSSSS"},
     ExpectedLevelEnd{0, 0, 43, 64, 50},
     true},
};

TEST(PlayTurn, reportsEachStepInOrderAndLeavesTheGameAsTheTurnEnds) {
    constexpr std::int32_t ScoreBefore = 100;
    for (const TurnCase& c : TurnCases) {
        SCOPED_TRACE(c.name);
        GameState game = stateWith(c.board, c.orientation);
        game.level = c.level;
        game.score = ScoreBefore;
        game.piecesLeft = c.piecesLeft;
        const GameState before = game;
        Random random(Seed);

        const TurnOutcome turn = playTurn(game, random, c.move);

        ASSERT_EQ(turn.placed, c.placed);
        if (!c.placed) {
            EXPECT_EQ(drawBoard(game.board), drawBoard(before.board));
            EXPECT_EQ(game.piece.orientation(), before.piece.orientation()) << "not turned";
            EXPECT_EQ(game.score, ScoreBefore);
            EXPECT_EQ(game.piecesLeft, c.piecesLeft);
            EXPECT_EQ(random.state(), Seed) << "nothing drawn";
            continue;
        }
        // The placing and the clearing.
        EXPECT_EQ(turn.placing.anchor, (BoxCell{c.move.col, c.move.row}));
        EXPECT_EQ(turn.placing.points, c.placingPoints);
        EXPECT_EQ(turn.placing.piecesLeft, c.piecesLeft - 1);
        const std::vector<BoxCell> squares(turn.clearing.squares.corners.begin(),
                                           turn.clearing.squares.corners.begin() +
                                               turn.clearing.squares.count);
        EXPECT_EQ(squares, c.squares);
        EXPECT_EQ(turn.clearing.points, c.clearingPoints);
        EXPECT_EQ(turn.clearing.score, ScoreBefore + c.placingPoints + c.clearingPoints);
        EXPECT_EQ(drawBoard(turn.clearing.board), joinRows(c.boardAfterClearing));
        for (const BoxCell cell : turn.placing.cells) {
            const bool cleared = turn.clearing.cells[maskIndex(cell.col, cell.row)] == 1;
            EXPECT_EQ(turn.clearing.board.cells[cell.col][cell.row],
                      cleared ? CellEmpty : CellBall);
        }

        // The level's end.
        ASSERT_EQ(turn.levelEnd.has_value(), c.levelEnd.has_value());
        std::int32_t score = turn.clearing.score;
        Board board = turn.clearing.board;
        int level = c.level;
        int piecesLeft = c.piecesLeft - 1;
        if (c.levelEnd) {
            EXPECT_EQ(turn.levelEnd->emptyCells, c.levelEnd->emptyCells);
            EXPECT_EQ(turn.levelEnd->bonus, c.levelEnd->bonus);
            EXPECT_EQ(turn.levelEnd->score, turn.clearing.score + c.levelEnd->bonus);
            EXPECT_EQ(turn.levelEnd->level, c.levelEnd->level);
            EXPECT_EQ(turn.levelEnd->board.countCells(CellStone), c.levelEnd->stones);
            EXPECT_EQ(turn.levelEnd->board.countCells(CellBall), 0);
            EXPECT_EQ(turn.levelEnd->piecesLeft, c.levelEnd->piecesLeft);
            score = turn.levelEnd->score;
            board = turn.levelEnd->board;
            level = turn.levelEnd->level;
            piecesLeft = turn.levelEnd->piecesLeft;
        }

        // The deal, the end, and the game as the last step left it.
        EXPECT_EQ(turn.dealt.rotation, 0);
        EXPECT_EQ(turn.gameOver, c.gameOver);
        EXPECT_EQ(game.gameOver, c.gameOver);
        EXPECT_EQ(game.score, score);
        EXPECT_EQ(game.level, level);
        EXPECT_EQ(game.piecesLeft, piecesLeft);
        EXPECT_EQ(drawBoard(game.board), drawBoard(board));
        EXPECT_EQ(game.piece.orientation(), turn.dealt.orientation());
    }
}

// The draws come in the game's order: the new level's stones, then the piece. The same draws
// through the rules' own steps, made in that order, give the same stones and the same piece.
TEST(PlayTurn, drawsTheStonesBeforeThePiece) {
    for (const std::uint64_t seed : std::initializer_list<std::uint64_t>{1, 7, Seed}) {
        GameState game = stateWith(EightBalls, OSquare);
        game.piecesLeft = 1;
        Random random(seed);
        const TurnOutcome turn = playTurn(game, random, {5, 5, 0});
        ASSERT_TRUE(turn.levelEnd);

        Random reference(seed);
        Board stones = makeBoard(EightBalls);
        stones.cells[5][5] = stones.cells[6][5] = stones.cells[5][6] = stones.cells[6][6] =
            CellBall;
        stones.setupLevel(2, reference);
        Piece piece;
        dealPiece(piece, reference);
        EXPECT_EQ(drawBoard(turn.levelEnd->board), drawBoard(stones)) << "seed " << seed;
        EXPECT_EQ(turn.dealt.shapeBase, piece.shapeBase) << "seed " << seed;
        EXPECT_EQ(random.state(), reference.state()) << "seed " << seed;
    }
}

TEST(PlayTurn, aFinishedGameTakesNoMore) {
    GameState game = stateWith(EmptyRows, OSquare);
    game.gameOver = true;
    Random random(Seed);
    EXPECT_FALSE(playTurn(game, random, {3, 3, 0}).placed);
    EXPECT_EQ(game.board.countCells(CellEmpty), CellCount);
    EXPECT_EQ(random.state(), Seed);
}

struct PlayedGame {
    std::vector<int> shapes;   // every piece dealt, the first included
    std::vector<Board> levels; // every new level's board of stones
    GameState end;
};

PlayedGame playWholeGame(std::uint64_t seed) {
    PlayedGame played;
    Random random(seed);
    GameState& game = played.end;
    game.startGame(random);
    played.shapes.push_back(game.piece.shapeBase / 4);
    for (int turns = 0; turns < 2000 && !game.gameOver; ++turns) {
        const std::optional<Move> move = firstFittingMove(game);
        EXPECT_TRUE(move) << "a game not over has a move";
        if (!move) {
            break;
        }
        const TurnOutcome turn = playTurn(game, random, *move);
        EXPECT_TRUE(turn.placed);
        played.shapes.push_back(turn.dealt.shapeBase / 4);
        if (turn.levelEnd) {
            played.levels.push_back(turn.levelEnd->board);
        }
    }
    return played;
}

TEST(GameSeed, twoGamesStartedFromOneSeedDealTheSamePiecesAndStones) {
    for (const std::uint64_t seed : std::initializer_list<std::uint64_t>{3, 7, Seed}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const PlayedGame first = playWholeGame(seed);
        const PlayedGame second = playWholeGame(seed);
        ASSERT_TRUE(first.end.gameOver);
        EXPECT_EQ(first.end.seed, seed) << "the game keeps the seed it started from";
        EXPECT_GE(first.end.level, 2) << "the game reached a level with stones";
        EXPECT_EQ(first.shapes, second.shapes);
        ASSERT_EQ(first.levels.size(), second.levels.size());
        for (std::size_t n = 0; n < first.levels.size(); ++n) {
            EXPECT_EQ(drawBoard(first.levels[n]), drawBoard(second.levels[n])) << "level " << n;
        }
        EXPECT_EQ(first.end.score, second.end.score);
        EXPECT_EQ(drawBoard(first.end.board), drawBoard(second.end.board));
    }
    EXPECT_NE(playWholeGame(3).shapes, playWholeGame(4).shapes) << "another seed, another game";
}

// The seed is the generator's state when the game starts: a game started later in a run, after
// other draws, is dealt again from its own seed.
TEST(GameSeed, aGameStartedMidRunIsDealtAgainFromItsSeed) {
    Random run(Seed);
    for (int draw = 0; draw < 37; ++draw) {
        static_cast<void>(run.below(100));
    }
    GameState game;
    game.startGame(run);
    ASSERT_TRUE(game.seed);
    Random again(*game.seed);
    GameState replayed;
    replayed.startGame(again);
    EXPECT_EQ(replayed.piece.orientation(), game.piece.orientation());
    EXPECT_EQ(again.state(), run.state());
}

} // namespace
} // namespace orbolith
