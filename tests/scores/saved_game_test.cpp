// The stored form of a game in progress: a game written and read back is the same game, and
// every kind of text a damaged or foreign file may hold is refused with its reason.

#include "scores/SavedGame.h"

#include "rules/Random.h"
#include "rules/Turn.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace orbolith {
namespace {

// Level 3 with stones, balls and a T in hand turned once.
constexpr std::string_view Level3 = "orbolith-game 1\n"
                                    "level 3\n"
                                    "score 1234\n"
                                    "pieces 7\n"
                                    "piece 4 1\n"
                                    "board\n"
                                    "#.......\n"
                                    ".oo.....\n"
                                    ".o......\n"
                                    "........\n"
                                    "....##..\n"
                                    "........\n"
                                    "......o.\n"
                                    ".......#\n";

std::string replaced(std::string_view text, std::string_view from, std::string_view to) {
    std::string changed(text);
    const std::size_t at = changed.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    changed.replace(at, from.size(), to);
    return changed;
}

TEST(SavedGame, ReadsEveryFieldOfTheStoredText) {
    const SavedGameReading reading = readSavedGame(Level3);
    ASSERT_TRUE(reading.game) << static_cast<int>(reading.fault);
    const GameState& game = *reading.game;
    EXPECT_EQ(game.level, 3);
    EXPECT_EQ(game.score, 1234);
    EXPECT_EQ(game.piecesLeft, 7);
    EXPECT_EQ(game.piece.orientation(), 17); // T, one quarter turn
    EXPECT_EQ(game.piece.anchorCol, OrientationTable[17].anchor.col);
    EXPECT_EQ(game.piece.grid[1][0], 1); // the T's stem, turned to the left, has a ball on top
    EXPECT_EQ(game.board.cells[0][0], CellStone);
    EXPECT_EQ(game.board.cells[1][1], CellBall);
    EXPECT_EQ(game.board.cells[2][1], CellBall);
    EXPECT_EQ(game.board.cells[1][2], CellBall);
    EXPECT_EQ(game.board.cells[4][4], CellStone);
    EXPECT_EQ(game.board.cells[7][7], CellStone);
    EXPECT_EQ(game.board.countCells(CellEmpty), 64 - 8); // four stones, four balls
    EXPECT_FALSE(game.gameOver);
}

TEST(SavedGame, PlayedPositionsComeBackAsTheyWereAtEveryTurn) {
    Random random(7);
    GameState game;
    game.startGame(random);
    for (int turn = 0; turn < 60 && !game.gameOver; ++turn) {
        for (int quarter = 0; quarter < turn % 4; ++quarter) {
            rotatePiece(game.piece);
        }
        const std::string text = writeSavedGame(game);
        const SavedGameReading reading = readSavedGame(text);
        ASSERT_TRUE(reading.game) << text << static_cast<int>(reading.fault);
        EXPECT_EQ(reading.game->board.cells, game.board.cells) << text;
        EXPECT_EQ(reading.game->piece.orientation(), game.piece.orientation());
        EXPECT_EQ(std::memcmp(reading.game->piece.grid, game.piece.grid, sizeof game.piece.grid),
                  0);
        EXPECT_EQ(reading.game->piece.anchorRow, game.piece.anchorRow);
        EXPECT_EQ(writeSavedGame(*reading.game), text);

        // The turn: the first cell the piece fits, in this turn of it or the next ones.
        bool placed = false;
        for (int quarter = 0; quarter < 4 && !placed; ++quarter) {
            for (int col = 0; col < BoardSize && !placed; ++col) {
                for (int row = 0; row < BoardSize && !placed; ++row) {
                    placed = game.pieceFits(col, row) &&
                             playTurn(game, random, {col, row, game.piece.rotation}).placed;
                }
            }
            if (!placed) {
                rotatePiece(game.piece);
            }
        }
        ASSERT_TRUE(placed) << "a game waiting for a move has one";
    }
    EXPECT_GE(game.level, 2) << "the played game should have reached a level with stones";
}

TEST(SavedGame, RefusesEveryDamagedOrForeignText) {
    const std::string full =
        replaced(Level3, ".oo.....\n.o......\n........\n", "ooo.....\nooo.....\nooo.....\n");
    std::string noRoom(Level3);
    for (char& cell : noRoom) {
        if (cell == '.') {
            cell = '#';
        }
    }
    const struct {
        const char* what;
        std::string text;
        SavedGameFault fault;
    } cases[] = {
        {"empty", "", SavedGameFault::WrongSize},
        {"too long", std::string(Level3) + std::string(SavedGameMaxBytes, '.'),
         SavedGameFault::WrongSize},
        {"a later version", replaced(Level3, "game 1", "game 2"), SavedGameFault::UnknownVersion},
        {"version zero", replaced(Level3, "game 1", "game 0"), SavedGameFault::UnknownVersion},
        {"another format", replaced(Level3, "orbolith-game", "tetris-game"),
         SavedGameFault::UnknownVersion},
        {"last line not ended", std::string(Level3.substr(0, Level3.size() - 1)),
         SavedGameFault::Malformed},
        {"carriage returns", replaced(Level3, "level 3\n", "level 3\r\n"),
         SavedGameFault::Malformed},
        {"a row missing", replaced(Level3, "........\n....##", "....##"),
         SavedGameFault::Malformed},
        {"a row too short", replaced(Level3, "......o.\n", "......o\n"), SavedGameFault::Malformed},
        {"an unknown cell", replaced(Level3, ".oo.....", ".o@....."), SavedGameFault::Malformed},
        {"fields out of order",
         replaced(replaced(Level3, "level 3", "score 3"), "score 1234", "level 1234"),
         SavedGameFault::Malformed},
        {"a sign", replaced(Level3, "score 1234", "score +1234"), SavedGameFault::Malformed},
        {"a negative score", replaced(Level3, "score 1234", "score -1"), SavedGameFault::Malformed},
        {"a leading zero", replaced(Level3, "level 3", "level 03"), SavedGameFault::Malformed},
        {"eleven digits", replaced(Level3, "score 1234", "score 12345678901"),
         SavedGameFault::Malformed},
        {"a third piece number", replaced(Level3, "piece 4 1", "piece 4 1 1"),
         SavedGameFault::Malformed},
        {"level 0", replaced(Level3, "level 3", "level 0"), SavedGameFault::OutOfRange},
        {"level 10000", replaced(Level3, "level 3", "level 10000"), SavedGameFault::OutOfRange},
        {"score past its limit", replaced(Level3, "score 1234", "score 1000000000"),
         SavedGameFault::OutOfRange},
        {"no pieces left", replaced(Level3, "pieces 7", "pieces 0"), SavedGameFault::OutOfRange},
        {"more pieces than the level deals", replaced(Level3, "pieces 7", "pieces 31"),
         SavedGameFault::OutOfRange},
        {"shape 7", replaced(Level3, "piece 4 1", "piece 7 1"), SavedGameFault::OutOfRange},
        {"turn 4", replaced(Level3, "piece 4 1", "piece 4 4"), SavedGameFault::OutOfRange},
        {"stones on level 1",
         replaced(Level3, "level 3\nscore 1234\npieces 7", "level 1\nscore 1234\npieces 7"),
         SavedGameFault::ImpossibleBoard},
        {"a full square not cleared", full, SavedGameFault::ImpossibleBoard},
        {"no room for the piece", noRoom, SavedGameFault::NoMove},
    };
    for (const auto& [what, text, fault] : cases) {
        const SavedGameReading reading = readSavedGame(text);
        EXPECT_FALSE(reading.game) << what;
        EXPECT_EQ(reading.fault, fault) << what;
    }
}

} // namespace
} // namespace orbolith
