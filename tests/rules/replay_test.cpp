// A game as a replay: the rules deal it again from its seed and play its moves, its text carries it
// whole and refuses what was changed, and the daily challenge's seed comes from the date alone.

#include "rules/DailySeed.h"
#include "rules/Random.h"
#include "rules/Replay.h"
#include "rules/ReplayText.h"

#include "SealedReplay.h"
#include "ascii_board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orbolith {
namespace {

// A game played to its end (or `limit` moves) by the first fitting move, as a replay with the
// result it reached.
Replay playedReplay(std::uint64_t seed, std::size_t limit = MaxReplayMoves) {
    return firstFittingGame(seed, limit);
}

// The outcomes pinned here were reached by this engine and must never move: a replay written
// today must reach the same result with every later build, compiler and C library.
struct PinnedGame {
    std::uint64_t seed;
    std::size_t moves;
    ReplayResult result;
    const char* text;
};

const PinnedGame PinnedGames[] = {
    {1,
     20,
     {270, 2, 10, true},
     "ORB1-040G000000000001HR1042GM18C308RM68J3T18P00C0M6HV1GE1E7HZ6D2AWW0"},
    {20240611,
     23,
     {476, 2, 7, true},
     "ORB1-040G0000000K9P73VG1G41RQ00M024GB3CA0MAGK10N0M4RC4G338SHK60JKE4DVT3C0"},
    {0xfeedface,
     23,
     {436, 2, 7, true},
     "ORB1-040G000003ZEVYPEPG1G41RQ00G0JC0J20NGPD0W10GK00HC0C9H22SN0RF2E06ESJC0"},
};

TEST(Replay, aSeedAndItsPlacementsGiveTheSameGameWithEveryBuild) {
    for (const PinnedGame& pinned : PinnedGames) {
        SCOPED_TRACE(pinned.seed);
        const Replay replay = playedReplay(pinned.seed);
        EXPECT_EQ(replay.moves.size(), pinned.moves);
        EXPECT_EQ(replay.result, pinned.result);
        EXPECT_EQ(writeReplay(replay), pinned.text);

        const ReplayReading reading = readReplay(pinned.text);
        ASSERT_TRUE(reading.replay) << reading.reason;
        EXPECT_EQ(*reading.replay, replay);
        const ReplayCheck check = checkReplay(*reading.replay);
        EXPECT_TRUE(check.accepted) << check.reason;
        EXPECT_EQ(check.reached, pinned.result);
    }
}

TEST(Replay, thePlayerStepsThroughTheSameGameAsTheTurnsThatMadeIt) {
    const std::uint64_t seed = 77;
    Random random(seed);
    GameState game;
    game.startGame(random);
    Replay replay;
    replay.seed = seed;
    std::vector<GameState> after;
    while (!game.gameOver) {
        const Move move = *firstFittingMove(game);
        replay.moves.push_back(move);
        (void)playTurn(game, random, move);
        after.push_back(game);
    }
    ReplayPlayer player(replay);
    EXPECT_EQ(player.played(), 0U);
    EXPECT_EQ(player.game().score, 0);
    for (const GameState& expected : after) {
        ASSERT_EQ(player.step(), std::nullopt);
        EXPECT_EQ(ascii::drawBoard(player.game().board), ascii::drawBoard(expected.board));
        EXPECT_EQ(resultOf(player.game()), resultOf(expected));
        EXPECT_EQ(player.game().piece.orientation(), expected.piece.orientation());
        EXPECT_TRUE(player.lastOutcome().placed);
    }
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(player.generator().state(), random.state()) << "the generator goes on from there";
}

TEST(ReplayText, holdsAGameOf400PiecesInAtMost1000SafeCharactersAndReadsItBack) {
    Replay replay;
    replay.seed = 0xffffffffffffffffULL;
    replay.day = 20822;
    replay.result = {2'147'483'647, 9'999, 50, false};
    for (int i = 0; i < 400; ++i) {
        replay.moves.push_back({i % 8, (i / 8) % 8, i % 4});
    }
    const std::string text = writeReplay(replay);
    EXPECT_LE(text.size(), 1000U);
    EXPECT_EQ(text.find_first_not_of("ORB1-0123456789ABCDEFGHJKMNPQRSTVWXYZ"), std::string::npos);
    const ReplayReading reading = readReplay(text);
    ASSERT_TRUE(reading.replay) << reading.reason;
    EXPECT_EQ(*reading.replay, replay);
}

TEST(ReplayText, readsWhatPastingAndTypingDoToIt) {
    const PinnedGame& pinned = PinnedGames[1];
    std::string lower = pinned.text;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    std::string wrapped = pinned.text;
    wrapped.insert(40, "\r\n");
    wrapped.insert(20, " ");
    std::string lookalikes = pinned.text; // O for 0, and l for 1
    for (std::size_t i = 5; i < lookalikes.size(); ++i) {
        lookalikes[i] = lookalikes[i] == '0' ? 'O' : lookalikes[i] == '1' ? 'l' : lookalikes[i];
    }
    for (const std::string& text :
         {lower, wrapped, lookalikes, "  " + std::string(pinned.text) + "\n"}) {
        SCOPED_TRACE(text);
        const ReplayReading reading = readReplay(text);
        ASSERT_TRUE(reading.replay) << reading.reason;
        EXPECT_EQ(writeReplay(*reading.replay), pinned.text);
    }
}

// The text of `replay` with its body's character at `at` (from the end when negative) changed.
std::string withCharacterChanged(const std::string& text, int at) {
    std::string changed = text;
    const auto index =
        at >= 0 ? static_cast<std::size_t>(at) : text.size() - static_cast<std::size_t>(-at);
    changed[index] = changed[index] == 'A' ? 'B' : 'A';
    return changed;
}

TEST(ReplayText, refusesTextsThatAreNotWhole) {
    const std::string text = PinnedGames[0].text;
    const struct {
        const char* name;
        std::string text;
        std::string reason;
    } cases[] = {
        {"empty", "", "it is not a replay: a replay begins with \"ORB1-\""},
        {"a validation code", "0000102x0002x0004x2.06xABC",
         "it is not a replay: a replay begins with \"ORB1-\""},
        {"an unknown version", "ORB2-" + text.substr(5),
         "it is a replay of format version 2, and this program reads version 1"},
        {"a character changed", withCharacterChanged(text, 20),
         "its check does not match: a character was typed wrong, lost or added"},
        {"two characters swapped", text.substr(0, 30) + text[31] + text[30] + text.substr(32),
         "its check does not match: a character was typed wrong, lost or added"},
        {"cut short by five bytes", text.substr(0, text.size() - 8),
         "it is cut short or has characters too many"},
        {"a character added", text + "0",
         "its check does not match: a character was typed wrong, lost or added"},
        {"one character lost at the end", text.substr(0, text.size() - 1),
         "it is cut short or has characters too many"},
        {"nothing after the prefix", "ORB1-", "it is cut short or has characters too many"},
        {"a foreign character", text.substr(0, 30) + "_" + text.substr(31),
         "it holds \"_\", which no replay holds (digits and letters only)"},
        {"the letter U", text.substr(0, 30) + "U" + text.substr(31),
         "it holds \"U\", which no replay holds (digits and letters only)"},
        {"a control byte", text.substr(0, 30) + '\x01' + text.substr(31),
         "it holds byte 0x01, which no replay holds (digits and letters only)"},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.name);
        const ReplayReading reading = readReplay(refused.text);
        EXPECT_FALSE(reading.replay);
        EXPECT_EQ(reading.reason, refused.reason);
    }
}

TEST(ReplayText, namesWhatIsDamagedInABodyWhoseCheckMatches) {
    using testing::bodyBefore;
    using testing::sealedReplay;
    const std::vector<std::uint8_t> seed{0, 0, 0, 0, 0, 0, 0, 1};
    const auto body = [&seed](std::vector<std::uint8_t> head, std::vector<std::uint8_t> tail) {
        head.insert(head.end(), seed.begin(), seed.end());
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const struct {
        const char* name;
        std::vector<std::uint8_t> body;
        ReplayFaultKind kind;
        ReplayField field;
        std::int64_t number;
        std::int64_t limit;
        std::string reason;
    } cases[] = {
        {"cut before the score", body({1, 0}, {}), ReplayFaultKind::EndsBefore, ReplayField::Score,
         0, 0, "it ends before its score"},
        {"a daily game cut before its day", body({1, 2}, {}), ReplayFaultKind::EndsBefore,
         ReplayField::Day, 0, 0, "it ends before its day"},
        {"a rules version with a byte too many", body({0x81, 0x00, 0}, {0, 1, 0, 0}),
         ReplayFaultKind::NotShortest, ReplayField::RulesVersion, 0, 0,
         "its rules version is not written in its shortest form"},
        {"a score past the largest number", body({1, 0}, {0xff, 0xff, 0xff, 0xff, 0x0f, 1, 0, 0}),
         ReplayFaultKind::TooLarge, ReplayField::Score, 0, 0, "its score is too large"},
        {"an unknown flag", body({1, 4}, {0, 1, 0, 0}), ReplayFaultKind::UnknownFlags,
         ReplayField::FormatVersion, 0, 0, "its flags hold bits this program does not know"},
        {"three moves said, one held", bodyBefore({3, 0}), ReplayFaultKind::SaysMoves,
         ReplayField::FormatVersion, 3, 1, "it says 3 moves and holds 1"},
        {"more moves said than a game holds", bodyBefore({0x8b, 0xc1, 0x1e}),
         ReplayFaultKind::TooManyMoves, ReplayField::FormatVersion, 499'851, 499'850,
         "499851 moves are more than any game holds (499850)"},
    };
    static_assert(MaxReplayMoves == 499'850);
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        const ReplayReading reading = readReplay(sealedReplay(damaged.body));
        EXPECT_FALSE(reading.replay);
        EXPECT_EQ(reading.reason, "it is damaged: " + damaged.reason);
        EXPECT_TRUE(reading.fault.damaged);
        EXPECT_EQ(reading.fault.kind, damaged.kind);
        EXPECT_EQ(reading.fault.field, damaged.field);
        EXPECT_EQ(reading.fault.number, damaged.number);
        EXPECT_EQ(reading.fault.limit, damaged.limit);
    }
    // The same body whole reads, and so the cases above fail only where they say.
    EXPECT_TRUE(readReplay(sealedReplay(bodyBefore({0}))).replay);
}

TEST(ReplayText, givesEachRefusalItsFaultBesideTheReason) {
    const std::string text = PinnedGames[0].text;
    const struct {
        const char* name;
        std::string text;
        ReplayFault fault;
    } cases[] = {
        {"not a replay", "hello", faultOf(ReplayFaultKind::NotAReplay)},
        {"longer than any", std::string(MaxReplayTextLength + 1, '0'),
         faultOf(ReplayFaultKind::TooLong)},
        {"an unknown version", "ORB2-" + text.substr(5),
         numberFault(ReplayFaultKind::FormatVersion, 2, 1)},
        {"a character changed", withCharacterChanged(text, 20),
         faultOf(ReplayFaultKind::CheckMismatch)},
        {"cut short", "ORB1-", faultOf(ReplayFaultKind::CutShort)},
        {"a foreign character", text.substr(0, 30) + "_" + text.substr(31), characterFault('_')},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.name);
        EXPECT_EQ(readReplay(refused.text).fault, refused.fault);
    }
    EXPECT_EQ(readReplay(text).fault, ReplayFault{}) << "a replay read has no fault";
}

TEST(Replay, refusesAlteredGamesNamingTheMoveOrTheClaim) {
    const Replay played = playedReplay(20240611);
    ASSERT_TRUE(played.result.gameOver);
    // The fourth move put onto the third's anchor cell.
    Replay ontoABall = played;
    ontoABall.moves[3] = played.moves[2];
    // A stone only comes with a new level: a game whose second level starts with stones.
    const Replay level2 = playedReplay(20240611, 11);
    ASSERT_EQ(level2.result.level, 2);
    ReplayPlayer player(level2);
    while (!player.finished()) {
        ASSERT_EQ(player.step(), std::nullopt);
    }
    // The first move, from the top left, that would cover a stone with the piece on the board.
    Replay ontoAStone = level2;
    for (int at = 0; at < 4 * CellCount && ontoAStone.moves.size() == level2.moves.size(); ++at) {
        const Move move{at % BoardSize, (at / BoardSize) % BoardSize, at / CellCount};
        const auto fault = moveFault(player.game(), move);
        if (fault && fault->find("stone") != std::string::npos) {
            ontoAStone.moves.push_back(move);
        }
    }
    ASSERT_GT(ontoAStone.moves.size(), level2.moves.size()) << "level 2 starts with a stone";
    Replay afterTheEnd = played;
    afterTheEnd.moves.push_back({0, 0, 0});
    Replay higherScore = played;
    higherScore.result.score += 1000;
    Replay stillInPlay = played;
    stillInPlay.result.gameOver = false;
    Replay cutShort = played;
    cutShort.moves.pop_back();
    Replay offTheBoard = played;
    offTheBoard.moves[0] = {7, 7, 0};
    Replay newerRules = played;
    newerRules.rulesVersion = RulesVersion + 1;
    Replay notTheDaysSeed = played;
    notTheDaysSeed.day = 20822;
    Replay tooLong = played;
    tooLong.moves.resize(MaxReplayMoves + 1);

    const std::string fourth = "move 4: column " + std::to_string(played.moves[2].col + 1) +
                               ", row " + std::to_string(played.moves[2].row + 1) +
                               " is taken by a ball";
    const std::string claimed = "it claims score 1476, level 2, 7 pieces left, game over, but its "
                                "moves reach score 476, level 2, 7 pieces left, game over";
    const struct {
        const char* name;
        const Replay& replay;
        std::size_t faultyMove;
        std::string reason;
    } cases[] = {
        {"a move onto a ball", ontoABall, 4, fourth},
        {"a move onto a stone", ontoAStone, level2.moves.size() + 1, ""},
        {"a move after the game ended", afterTheEnd, played.moves.size() + 1,
         "move 24: the game was already over"},
        {"a higher score claimed", higherScore, 0, claimed},
        {"a game over claimed still in play", stillInPlay, 0,
         "it claims score 476, level 2, 7 pieces left, still in play, but its moves reach score "
         "476, level 2, 7 pieces left, game over"},
        {"cut short", cutShort, 0, ""},
        {"off the board", offTheBoard, 1, ""},
        {"newer rules", newerRules, 0,
         "it was played by rules version 2, and this program knows version 1"},
        {"a daily game on another seed", notTheDaysSeed, 0,
         "its seed is not the daily seed of 2027-01-04"},
        {"longer than any game", tooLong, 0,
         std::to_string(MaxReplayMoves + 1) + " moves are more than any game holds (" +
             std::to_string(MaxReplayMoves) + ")"},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.name);
        const ReplayCheck check = checkReplay(refused.replay);
        EXPECT_FALSE(check.accepted);
        EXPECT_EQ(check.faultyMove, refused.faultyMove);
        if (!refused.reason.empty()) {
            EXPECT_EQ(check.reason, refused.reason);
        }
        if (refused.faultyMove > 0) {
            EXPECT_EQ(check.reason.rfind("move " + std::to_string(refused.faultyMove) + ": ", 0),
                      0U)
                << check.reason;
        }
    }
    EXPECT_NE(checkReplay(ontoAStone).reason.find("is taken by a stone"), std::string::npos);
    // The same refusals as what went wrong and where, for a window to say in its language.
    const Move third = played.moves[2];
    MoveFault ball{MoveFaultKind::CellTaken, 0, third.col, third.row, false};
    EXPECT_EQ(checkReplay(ontoABall).fault, moveFaultAt(4, ball));
    const ReplayFault stone = checkReplay(ontoAStone).fault;
    EXPECT_EQ(stone.kind, ReplayFaultKind::Move);
    EXPECT_EQ(stone.moveFault.kind, MoveFaultKind::CellTaken);
    EXPECT_TRUE(stone.moveFault.stone);
    EXPECT_EQ(checkReplay(afterTheEnd).fault,
              moveFaultAt(played.moves.size() + 1, MoveFault{MoveFaultKind::GameOver}));
    EXPECT_EQ(checkReplay(offTheBoard).fault,
              moveFaultAt(1, MoveFault{MoveFaultKind::OffBoard, 0, 7, 7, false}));
    EXPECT_EQ(checkReplay(higherScore).fault, claimFault(higherScore.result, played.result));
    EXPECT_EQ(checkReplay(newerRules).fault,
              numberFault(ReplayFaultKind::RulesVersion, RulesVersion + 1, RulesVersion));
    EXPECT_EQ(checkReplay(notTheDaysSeed).fault, dayFault(20822));
    EXPECT_EQ(checkReplay(tooLong).fault,
              numberFault(ReplayFaultKind::TooManyMoves, MaxReplayMoves + 1, MaxReplayMoves));
    EXPECT_EQ(checkReplay(played).fault, ReplayFault{}) << "an accepted replay has no fault";

    EXPECT_NE(checkReplay(offTheBoard).reason.find("would lie off the board"), std::string::npos);
    EXPECT_NE(checkReplay(cutShort).reason.find("still in play"), std::string::npos);
}

TEST(Replay, aGameInPlayIsAReplayThatEndsWhereItStands) {
    const Replay inPlay = playedReplay(1, 7);
    EXPECT_FALSE(inPlay.result.gameOver);
    const ReplayCheck check = checkReplay(inPlay);
    EXPECT_TRUE(check.accepted) << check.reason;
    EXPECT_EQ(check.reached.piecesLeft, 3);
    const ReplayReading reading = readReplay(writeReplay(inPlay));
    ASSERT_TRUE(reading.replay);
    EXPECT_EQ(*reading.replay, inPlay);
}

TEST(DailySeed, daysCountFromTheEpochInUtcAndReadBack) {
    const struct {
        const char* date;
        std::int32_t day;
    } days[] = {{"1970-01-01", 0},
                {"2000-03-01", 11017},
                {"2024-02-29", 19782},
                {"2027-01-04", 20822},
                {"9999-12-31", 2932896}};
    for (const auto& known : days) {
        SCOPED_TRACE(known.date);
        EXPECT_EQ(parseDay(known.date), known.day);
        EXPECT_EQ(formatDay(known.day), known.date);
    }
    for (const char* notADay : {"2023-02-29", "2027-04-31", "2027-13-01", "2027-00-10",
                                "1969-12-31", "2027-1-04", "2027-01-04Z", "2027/01/04", ""}) {
        EXPECT_EQ(parseDay(notADay), std::nullopt) << notADay;
    }
    EXPECT_EQ(dayOfUnixTime(0), 0);
    EXPECT_EQ(dayOfUnixTime(86'399), 0);
    EXPECT_EQ(dayOfUnixTime(86'400), 1);
    EXPECT_EQ(dayOfUnixTime(-1), -1);
    EXPECT_EQ(dayOfUnixTime(1'799'020'800), 20822); // 2027-01-04 00:00 UTC
}

TEST(DailySeed, everyDayHasItsOwnSeedThatDealsTheSameGameForEveryone) {
    EXPECT_EQ(dailySeed(20822), Random::mixBits(20822 + DailySalt));
    EXPECT_NE(dailySeed(20822), dailySeed(20823));
    const Replay first = playedReplay(dailySeed(20822));
    const Replay second = playedReplay(dailySeed(20822));
    EXPECT_EQ(first, second);
    Replay daily = first;
    daily.day = 20822;
    EXPECT_TRUE(checkReplay(daily).accepted) << checkReplay(daily).reason;
    const ReplayReading reading = readReplay(writeReplay(daily));
    ASSERT_TRUE(reading.replay);
    EXPECT_EQ(reading.replay->day, 20822);
}

} // namespace
} // namespace orbolith
