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

// Changes the first match only. A search text that does not occur fails the test here, so a case
// cannot go on with an unchanged text after someone edits Level3; replace() then throws as well,
// because npos lies past the end of the text.
std::string replaced(std::string_view text, std::string_view from, std::string_view to) {
    std::string changed(text);
    const std::size_t at = changed.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    changed.replace(at, from.size(), to);
    return changed;
}

TEST(SavedGame, ReadsEveryFieldOfTheStoredText) {
    const SavedGameReading reading = readSavedGame(Level3);
    // Stops the test when the text was refused, since the next line takes the game out of the
    // result. The fault is cast because a scoped enum has no output operator of its own.
    ASSERT_TRUE(reading.game) << static_cast<int>(reading.fault);
    const GameState& game = *reading.game;
    EXPECT_EQ(game.level, 3);
    EXPECT_EQ(game.score, 1234);
    EXPECT_EQ(game.piecesLeft, 7);
    // The text holds "piece 4 1", shape and turn; with four turns to a shape that is 4 * 4 + 1 =
    // 17.
    EXPECT_EQ(game.piece.orientation(), 17); // T, one quarter turn
    // The anchor is not in the text, so the reader has to restore it from the orientation.
    EXPECT_EQ(game.piece.anchorCol, OrientationTable[17].anchor.col);
    EXPECT_EQ(game.piece.grid[1][0], 1); // the T's stem, turned to the left, has a ball on top
    EXPECT_EQ(game.board.cells[0][0], CellStone);
    EXPECT_EQ(game.board.cells[1][1], CellBall);
    EXPECT_EQ(game.board.cells[2][1], CellBall);
    EXPECT_EQ(game.board.cells[1][2], CellBall);
    EXPECT_EQ(game.board.cells[4][4], CellStone);
    EXPECT_EQ(game.board.cells[7][7], CellStone);
    // The count also covers cells not checked one by one: a stray stone or ball anywhere else
    // would make it less than 56.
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
        {"a later version", replaced(Level3, "game 1", "game 3"), SavedGameFault::UnknownVersion},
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

// A game played from a seed, saved with its replay after every turn: the text reads back to the
// same position, the same replay, and the generator where the moves left it.
TEST(SavedGameWithReplay, comesBackWithItsReplayAndTheGeneratorItReached) {
    Random random(20240611);
    GameState game;
    game.startGame(random);
    Replay replay;
    replay.seed = 20240611;
    replay.result = resultOf(game);
    while (!game.gameOver) {
        const std::string text = writeSavedGame(game, replay);
        ASSERT_TRUE(text.starts_with("orbolith-game 2\n")) << text;
        const SavedGameReading reading = readSavedGame(text);
        ASSERT_TRUE(reading.game) << text;
        ASSERT_EQ(reading.replayState, SavedReplay::Kept) << text;
        EXPECT_EQ(reading.replay, replay);
        EXPECT_EQ(reading.generatorState, random.state());
        EXPECT_EQ(reading.game->seed, replay.seed);
        EXPECT_EQ(writeSavedGame(*reading.game, reading.replay), text);

        const Move move = *firstFittingMove(game);
        replay.moves.push_back(move);
        ASSERT_TRUE(playTurn(game, random, move).placed);
        replay.result = resultOf(game);
    }
    EXPECT_GT(replay.moves.size(), 20U);
}

TEST(SavedGameWithReplay, aReplayThatDoesNotMatchLeavesTheGameAndOnlyDropsTheReplay) {
    Random random(3);
    GameState game;
    game.startGame(random);
    const Move move = *firstFittingMove(game);
    Replay replay;
    replay.seed = 3;
    replay.moves = {move};
    (void)playTurn(game, random, move);
    replay.result = resultOf(game);
    const std::string good = writeSavedGame(game, replay);
    ASSERT_EQ(readSavedGame(good).replayState, SavedReplay::Kept);
    Replay claimsMore = replay;
    claimsMore.result.score += 10;
    Replay anotherSeed = replay;
    anotherSeed.seed = 4;
    Replay anotherMove = replay;
    anotherMove.moves.front().col = (move.col + 4) % BoardSize;
    GameState turned = game;
    rotatePiece(turned.piece);

    const struct {
        const char* what;
        std::string text;
        SavedReplay state;
    } cases[] = {
        {"the piece turned since", writeSavedGame(turned, replay), SavedReplay::Kept},
        {"a result it does not reach", writeSavedGame(game, claimsMore), SavedReplay::Differs},
        {"another seed", writeSavedGame(game, anotherSeed), SavedReplay::Differs},
        {"another move", writeSavedGame(game, anotherMove), SavedReplay::Differs},
        {"another word", replaced(good, "replay ORB1-", "replai ORB1-"), SavedReplay::Unreadable},
        {"not a replay", replaced(good, "replay ORB1-", "replay XYZ9-"), SavedReplay::Unreadable},
        {"a letter changed", replaced(good, "replay ORB1-04", "replay ORB1-05"),
         SavedReplay::Unreadable},
        {"nothing after the word", good.substr(0, good.find("replay ")) + "replay \n",
         SavedReplay::Unreadable},
    };
    for (const auto& [what, text, state] : cases) {
        const SavedGameReading reading = readSavedGame(text);
        ASSERT_TRUE(reading.game) << what << ": the game is never refused for its replay";
        EXPECT_EQ(reading.game->board.cells, game.board.cells) << what;
        EXPECT_EQ(reading.replayState, state) << what;
        EXPECT_EQ(reading.replay.has_value(), state == SavedReplay::Kept) << what;
    }
}

TEST(SavedGameWithReplay, refusesTextsOfTheWrongShape) {
    Replay empty;
    empty.seed = 1;
    GameState game;
    Random random(1);
    game.startGame(random);
    empty.result = resultOf(game);
    const std::string good = writeSavedGame(game, empty);
    const std::string v1 = writeSavedGame(game);
    const struct {
        const char* what;
        std::string text;
        SavedGameFault fault;
    } cases[] = {
        {"no replay line", replaced(v1, "game 1", "game 2"), SavedGameFault::Malformed},
        {"a replay line in version 1", replaced(good, "game 2", "game 1"),
         SavedGameFault::Malformed},
        {"two replay lines", good + good.substr(good.find("replay ")), SavedGameFault::Malformed},
        {"the replay line not ended", good.substr(0, good.size() - 1), SavedGameFault::Malformed},
        {"longer than any replay",
         replaced(good, "replay ", "replay " + std::string(SavedGameWithReplayMaxBytes, 'A')),
         SavedGameFault::WrongSize},
    };
    for (const auto& [what, text, fault] : cases) {
        const SavedGameReading reading = readSavedGame(text);
        EXPECT_FALSE(reading.game) << what;
        EXPECT_EQ(reading.fault, fault) << what;
    }
    // Longer than a version 1 text may be, as a long game's replay is.
    const std::string longLine =
        replaced(good, "replay ", "replay " + std::string(2 * SavedGameMaxBytes, ' '));
    EXPECT_TRUE(readSavedGame(longLine).game);
}

} // namespace
} // namespace orbolith
