// Runs the built orbolith-verify on replays: given as arguments, piped lines or files, alone or
// among validation codes, each played again by the rules and answered in one line.

#include "rules/DailySeed.h"
#include "rules/Replay.h"
#include "rules/ReplayText.h"
#include "validation/ValidationCode.h"

#include "verifier_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace orbolith {
namespace {

// A game the rules dealt from `seed`, played by the first fitting move to its end or to `limit`
// moves, as a replay that claims the result it reached.
Replay playedReplay(std::uint64_t seed, std::size_t limit = MaxReplayMoves) {
    return firstFittingGame(seed, limit);
}

// The replay's first `played` moves and then one that the rules refuse with a reason holding
// `word` (say "stone"), or nothing when no move there is refused so.
std::optional<Replay> withRefusedMove(const Replay& replay, std::size_t played,
                                      const std::string& word) {
    Replay cut = replay;
    cut.moves.resize(played);
    ReplayPlayer player(cut);
    while (!player.finished()) {
        if (player.step()) {
            return std::nullopt;
        }
    }
    for (int rotation = 0; rotation < 4; ++rotation) {
        for (int row = 0; row < BoardSize; ++row) {
            for (int col = 0; col < BoardSize; ++col) {
                const Move move{col, row, rotation};
                const auto fault = moveFault(player.game(), move);
                if (fault && fault->find(word) != std::string::npos) {
                    cut.moves.push_back(move);
                    return cut;
                }
            }
        }
    }
    return std::nullopt;
}

// The first move after which the game is in level 2: its stones are on the board.
std::size_t movesToLevelTwo(const Replay& replay) {
    ReplayPlayer player(replay);
    while (player.game().level < 2 && !player.finished()) {
        EXPECT_FALSE(player.step().has_value());
    }
    return player.played();
}

std::string withCharacterChanged(std::string text, std::size_t at) {
    text[at] = text[at] == 'A' ? 'B' : 'A';
    return text;
}

// The game of seed 1, as the rules tests pin it.
constexpr const char* SeedOneText =
    "ORB1-040G000000000001HR1042GM18C308RM68J3T18P00C0M6HV1GE1E7HZ6D2AWW0";
constexpr const char* SeedOneVerdict =
    "plays by the rules to score 270, level 2, pieces left 10, game over; 20 moves, seed "
    "0x0000000000000001";

std::string writeFile(const std::string& name, const std::string& text) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(VerifyReplay, StatesTheResultItsMovesReach) {
    const std::int32_t day = *parseDay("2027-01-04");
    Replay daily = playedReplay(dailySeed(day), 5);
    daily.day = day;
    ASSERT_FALSE(daily.result.gameOver);
    std::string wrapped = writeReplay(daily); // as a mail program and a lower-case typist leave it
    for (char& c : wrapped) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    wrapped.insert(30, "  ");
    wrapped.insert(12, "\t");

    const VerifierRun run = runVerifier({SeedOneText, " " + wrapped + "\r"}, "");
    EXPECT_EQ(run.exitStatus, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 2U) << run.errors;
    EXPECT_EQ(run.lines[0], std::string("replay 1: ") + SeedOneVerdict);
    EXPECT_EQ(
        run.lines[1], "replay 2: plays by the rules to score " +
                          std::to_string(daily.result.score) + ", level 1, pieces left " +
                          std::to_string(daily.result.piecesLeft) +
                          ", still in play; 5 moves, seed 0x" +
                          [&] {
                              char hex[17];
                              std::snprintf(hex, sizeof hex, "%016llx",
                                            static_cast<unsigned long long>(daily.seed));
                              return std::string(hex);
                          }() +
                          ", daily game of 2027-01-04");
    EXPECT_EQ(run.errors, "");
}

struct RefusedReplay {
    const char* name;
    std::string text;
    std::string reason; // the verdict's text after "REJECTED: ", or its start
};

TEST(VerifyReplay, RefusesEachAlteredReplayNamingTheMoveOrTheClaim) {
    const Replay played = playedReplay(20240611);
    ASSERT_EQ(played.moves.size(), 23U);
    ASSERT_TRUE(played.result.gameOver);
    const std::size_t level2 = movesToLevelTwo(played);

    const auto ontoABall = withRefusedMove(played, 3, "ball");
    const auto ontoAStone = withRefusedMove(played, level2, "stone");
    const auto offTheBoard = withRefusedMove(played, 0, "off the board");
    ASSERT_TRUE(ontoABall && ontoAStone && offTheBoard);
    Replay afterTheEnd = played;
    afterTheEnd.moves.push_back(played.moves.front());
    Replay higherScore = played;
    higherScore.result.score += 1000;
    Replay cutShort = played;
    cutShort.moves.resize(20);
    Replay newerRules = played;
    newerRules.rulesVersion = RulesVersion + 1;
    Replay notTheDaysSeed = played;
    notTheDaysSeed.day = *parseDay("2027-01-04");
    const std::string text = writeReplay(played);

    const std::vector<RefusedReplay> cases = {
        {"a move onto a ball", writeReplay(*ontoABall), "move 4: "},
        {"a move onto a stone", writeReplay(*ontoAStone),
         "move " + std::to_string(level2 + 1) + ": "},
        {"a move off the board", writeReplay(*offTheBoard), "move 1: with its anchor on column "},
        {"a move after the game ended", writeReplay(afterTheEnd),
         "move 24: the game was already over"},
        {"a higher score claimed", writeReplay(higherScore),
         "it claims score 1476, level 2, 7 pieces left, game over, but its moves reach score "
         "476, level 2, 7 pieces left, game over"},
        {"cut short", writeReplay(cutShort),
         "it claims score 476, level 2, 7 pieces left, game "
         "over, but its moves reach score "},
        {"newer rules", writeReplay(newerRules),
         "it was played by rules version 2, and this program knows version 1"},
        {"a daily game on another seed", writeReplay(notTheDaysSeed),
         "its seed is not the daily seed of 2027-01-04"},
        {"an unknown format", "ORB2-" + text.substr(5),
         "it is a replay of format version 2, and this program reads version 1"},
        {"a character typed wrong", withCharacterChanged(text, 30),
         "its check does not match: a character was typed wrong, lost or added"},
        {"its text cut short", text.substr(0, text.size() - 8),
         "it is cut short or has characters too many"},
        {"not a replay after all", "orbit", "it is not a replay: a replay begins with \"ORB1-\""},
    };
    std::string input;
    for (const RefusedReplay& refused : cases) {
        input += refused.text + "\n";
    }
    const VerifierRun run = runVerifier({}, input);
    EXPECT_EQ(run.exitStatus, 1) << run.errors;
    ASSERT_EQ(run.lines.size(), cases.size()) << run.errors;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const std::string start = "replay " + std::to_string(i + 1) + ": REJECTED: ";
        EXPECT_EQ(run.lines[i].substr(0, start.size() + cases[i].reason.size()),
                  start + cases[i].reason);
    }
    EXPECT_NE(run.lines[0].find(" is taken by a ball"), std::string::npos) << run.lines[0];
    EXPECT_NE(run.lines[1].find(" is taken by a stone"), std::string::npos) << run.lines[1];
    EXPECT_NE(run.lines[2].find(" the piece would lie off the board"), std::string::npos)
        << run.lines[2];
}

TEST(VerifyReplay, AnswersCodesAndReplaysInTheOrderGivenNumberedByPlace) {
    Random fillers(21);
    const std::string code = makeValidationCode(270, 2, 10, 2.06f, fillers);
    const std::string codeVerdict =
        "made by the game: score 270, level 2, pieces left 10, version 2.06";
    const std::vector<std::string> allGood = {"code 1: " + codeVerdict,
                                              std::string("replay 2: ") + SeedOneVerdict,
                                              "code 3: " + codeVerdict};

    const VerifierRun piped = runVerifier({}, code + "\n" + SeedOneText + "\r\n" + code);
    EXPECT_EQ(piped.exitStatus, 0) << piped.errors;
    EXPECT_EQ(piped.lines, allGood);
    const VerifierRun given = runVerifier({code, SeedOneText, code}, "");
    EXPECT_EQ(given.exitStatus, 0) << given.errors;
    EXPECT_EQ(given.lines, allGood);

    // One refused replay among good codes fails the run, and one forged code among good replays.
    const VerifierRun badReplay =
        runVerifier({code, withCharacterChanged(SeedOneText, 20), code}, "");
    EXPECT_EQ(badReplay.exitStatus, 1);
    ASSERT_EQ(badReplay.lines.size(), 3U) << badReplay.errors;
    EXPECT_EQ(badReplay.lines[1].substr(0, 20), "replay 2: REJECTED: ");
    EXPECT_EQ(badReplay.lines[2], "code 3: " + codeVerdict);
    const VerifierRun badCode = runVerifier({}, std::string(SeedOneText) + "\n" + "0009999" +
                                                    code.substr(7) + "\n" + SeedOneText + "\n");
    EXPECT_EQ(badCode.exitStatus, 1);
    ASSERT_EQ(badCode.lines.size(), 3U) << badCode.errors;
    EXPECT_EQ(badCode.lines[1].substr(0, 17), "code 2: REJECTED:");
    EXPECT_EQ(badCode.lines[2], std::string("replay 3: ") + SeedOneVerdict);
}

// A replay's line is kept up to the longest text a replay can have, far beyond a code's 4096
// bytes, and a longer one is refused by its length without being held whole.
TEST(VerifyReplay, KeepsLongReplayLinesAndRefusesLongerOnesByTheirLength) {
    std::string spaced = SeedOneText; // white space inside a replay is no part of it
    spaced.insert(20, std::string(10'000, ' '));
    const std::string tooLong = "ORB1-" + std::string(MaxReplayTextLength, '0');
    const VerifierRun run =
        runVerifier({}, spaced + "\n" + tooLong + "\n" + tooLong + "0\n" + SeedOneText + "\n");
    EXPECT_EQ(run.exitStatus, 1) << run.errors;
    EXPECT_EQ(run.lines,
              (std::vector<std::string>{
                  std::string("replay 1: ") + SeedOneVerdict,
                  "replay 2: REJECTED: " + std::to_string(MaxReplayTextLength + 5) +
                      " characters; a replay has at most " + std::to_string(MaxReplayTextLength),
                  "replay 3: REJECTED: " + std::to_string(MaxReplayTextLength + 6) +
                      " characters; a replay has at most " + std::to_string(MaxReplayTextLength),
                  std::string("replay 4: ") + SeedOneVerdict}));
}

TEST(VerifyReplay, ChecksTheReplayInAFile) {
    std::string wrapped = std::string(SeedOneText) + "\n";
    wrapped.insert(40, "\n");
    const std::string good = writeFile("seed-one.orbolith-replay", wrapped);
    const std::string notAReplay = writeFile("not-a-replay.orbolith-replay", "hello\n");
    const std::string huge =
        writeFile("huge.orbolith-replay", "ORB1-" + std::string(MaxReplayTextLength, '0'));
    const std::string missing = testing::TempDir() + "no-such.orbolith-replay";

    const VerifierRun run =
        runVerifier({"--replay", good, "--replay=" + notAReplay, "-r", huge, SeedOneText}, "");
    EXPECT_EQ(run.exitStatus, 1) << run.errors;
    EXPECT_EQ(
        run.lines,
        (std::vector<std::string>{
            std::string("replay 1: ") + SeedOneVerdict,
            "replay 2: REJECTED: it is not a replay: a replay begins with \"ORB1-\"",
            "replay 3: REJECTED: the file '" + huge + "' is longer than the replay of any game (" +
                std::to_string(MaxReplayTextLength) + " characters)",
            std::string("replay 4: ") + SeedOneVerdict}));
    EXPECT_EQ(run.errors, "");

    // A file that cannot be read is answered in its place, said on standard error, and ends the
    // run with status 2 once the rest is checked; standard input is not read.
    const VerifierRun unreadable =
        runVerifier({"--replay", missing, "--replay", good}, std::string(SeedOneText) + "\n");
    EXPECT_EQ(unreadable.exitStatus, 2);
    EXPECT_EQ(unreadable.lines,
              (std::vector<std::string>{"replay 1: REJECTED: cannot read the file '" + missing +
                                            "': No such file or directory",
                                        std::string("replay 2: ") + SeedOneVerdict}));
    EXPECT_EQ(unreadable.errors, "orbolith-verify: cannot read the file '" + missing +
                                     "': No such file or directory\n");

    // A name that would break the verdict's line is shown on one line.
    const VerifierRun oddName = runVerifier({"--replay", missing + "\nx"}, "");
    EXPECT_EQ(oddName.exitStatus, 2);
    EXPECT_EQ(oddName.lines, std::vector<std::string>{"replay 1: REJECTED: cannot read the file '" +
                                                      missing + "?x': No such file or directory"});

    const VerifierRun noFile = runVerifier({good, "--replay"}, "");
    EXPECT_EQ(noFile.exitStatus, 2);
    EXPECT_TRUE(noFile.lines.empty());
    EXPECT_TRUE(contains(noFile.errors, "orbolith-verify: option '--replay' needs a file\nusage:"))
        << noFile.errors;
    const VerifierRun ended = runVerifier({"--", "--replay", good}, "");
    EXPECT_EQ(ended.exitStatus, 1);
    ASSERT_EQ(ended.lines.size(), 2U);
    EXPECT_EQ(ended.lines[0], "code 1: REJECTED: 8 characters; a code has 124");
}

} // namespace
} // namespace orbolith
