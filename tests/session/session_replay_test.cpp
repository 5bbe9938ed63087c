// Every game the session plays is kept as a replay: in its saved game (resumed with the pieces
// its seed deals next), in its history row (which the rules re-play to the row's result), and the
// daily challenge, dealt alike on every file on one day, ranked the first time a profile finishes
// it on its day and practice after.

#include "StoreTestSupport.h"
#include "verifier_run.h"

#include "rules/DailySeed.h"
#include "rules/Replay.h"
#include "rules/ReplayText.h"
#include "scores/GameHistory.h"
#include "scores/SavedGame.h"
#include "scores/SettingsAccess.h"
#include "session/GameSession.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace orbolith::testing {
namespace {

// A session on a settings file of its own, started as the program starts it.
class PlayedFile {
public:
    explicit PlayedFile(fs::path path) : file(std::move(path)) { start(); }

    void start() {
        session.reset();
        settings.reset();
        settings = std::make_unique<SettingsAccess>(StoreFile{file, true}, nullptr);
        session = std::make_unique<GameSession>(*settings, TrackLibrary(QStringList{}),
                                                MusicPlayer::Options{});
        session->start();
    }

    // One move as a player makes it: the first fitting move of the rules, turned into place,
    // placed, and the turn's ticks stepped to its end. The move made.
    Move playMove() {
        const std::optional<Move> move = firstFittingMove(session->state());
        EXPECT_TRUE(move.has_value()) << "a game waiting for a move has one";
        const int turns = (move->rotation - session->state().piece.rotation + 4) % 4;
        session->turnPiece(turns);
        session->placePiece(move->col, move->row);
        while (session->isBusy()) {
            switch (session->phase()) {
            case TurnPhase::Clearing:
                session->Timer1Timer();
                break;
            case TurnPhase::LevelPause:
                session->tmrEndLevelTimer();
                break;
            default:
                session->tmrClearTimer();
                break;
            }
        }
        return *move;
    }

    // Plays until the game is over, at most `limit` moves; the moves made.
    std::vector<Move> playToTheEnd(std::size_t limit = 2000) {
        std::vector<Move> moves;
        while (session->phase() != TurnPhase::Over && moves.size() < limit) {
            moves.push_back(playMove());
        }
        EXPECT_EQ(session->phase(), TurnPhase::Over);
        return moves;
    }

    [[nodiscard]] GameHistory history() const {
        const SettingsStore store = openStore(file);
        return readHistory(store);
    }

    fs::path file;
    std::unique_ptr<SettingsAccess> settings;
    std::unique_ptr<GameSession> session;
};

// The pieces (shape numbers) a rules-only game from `seed` deals as it takes `moves`.
std::vector<int> piecesDealt(std::uint64_t seed, const std::vector<Move>& moves) {
    Random random(seed);
    GameState game;
    game.startGame(random);
    std::vector<int> shapes{game.piece.shapeBase / 4};
    for (const Move& move : moves) {
        EXPECT_TRUE(playTurn(game, random, move).placed);
        shapes.push_back(game.piece.shapeBase / 4);
    }
    return shapes;
}

TEST(KeptReplay, aFinishedGamesRowHoldsAReplayThatRePlaysToTheRowsResult) {
    TempFolder folder;
    PlayedFile played(folder / "registry.db");
    played.session->randomForSetup() = Random(20240611);
    played.session->newGame();
    const std::vector<Move> moves = played.playToTheEnd();

    const GameHistory history = played.history();
    ASSERT_EQ(history.games.size(), 1U);
    const PlayedGame& row = history.games.front();
    ASSERT_TRUE(row.hasReplay);
    EXPECT_EQ(row.replay, played.session->replayText()) << "the text shown at game over";
    const ReplayReading reading = readReplay(row.replay);
    ASSERT_TRUE(reading.replay) << reading.reason;
    EXPECT_EQ(reading.replay->seed, 20240611U);
    EXPECT_EQ(reading.replay->moves, moves);
    EXPECT_FALSE(reading.replay->day);
    const ReplayCheck check = checkReplay(*reading.replay);
    ASSERT_TRUE(check.accepted) << check.reason;
    EXPECT_EQ(check.reached, (ReplayResult{static_cast<std::int32_t>(row.score),
                                           static_cast<std::int32_t>(row.level),
                                           static_cast<std::int32_t>(row.piecesLeft), true}));
    EXPECT_FALSE(row.day);
    EXPECT_FALSE(row.ranked);
    EXPECT_EQ(sqliteShell(played.file, "SELECT typeof(replay), typeof(day), typeof(ranked) "
                                       "FROM games"),
              "text|null|null\n");
}

// The replay the history keeps goes to orbolith-verify as a player sends it (a line, and a
// .orbolith-replay file), and the verifier, re-playing it on its own, reaches the row's result.
TEST(KeptReplay, orbolithVerifyRePlaysTheKeptReplayToTheRecordedResult) {
    TempFolder folder;
    PlayedFile played(folder / "registry.db");
    played.session->randomForSetup() = Random(0xfeedface);
    played.session->newGame();
    const std::vector<Move> moves = played.playToTheEnd();
    const GameHistory history = played.history();
    ASSERT_EQ(history.games.size(), 1U);
    const PlayedGame& row = history.games.front();
    ASSERT_TRUE(row.hasReplay);

    const std::string reached = "plays by the rules to score " + std::to_string(row.score) +
                                ", level " + std::to_string(row.level) + ", pieces left " +
                                std::to_string(row.piecesLeft) + ", game over; " +
                                std::to_string(moves.size()) + " moves, seed 0x00000000feedface";
    const VerifierRun fromLine = runVerifier({}, row.replay + "\n");
    EXPECT_EQ(fromLine.exitStatus, 0) << fromLine.errors;
    ASSERT_EQ(fromLine.lines.size(), 1U);
    EXPECT_EQ(fromLine.lines.front(), "replay 1: " + reached);

    const std::string file = (folder / "game.orbolith-replay").string();
    std::ofstream(file) << row.replay << "\n";
    const VerifierRun fromFile = runVerifier({"--replay", file}, "");
    EXPECT_EQ(fromFile.exitStatus, 0) << fromFile.errors;
    ASSERT_EQ(fromFile.lines.size(), 1U);
    EXPECT_NE(fromFile.lines.front().find(reached), std::string::npos) << fromFile.lines.front();

    // The same replay claiming ten points more is refused by the verifier's own re-play.
    ReplayReading reading = readReplay(row.replay);
    ASSERT_TRUE(reading.replay);
    reading.replay->result.score += 10;
    const VerifierRun inflated = runVerifier({writeReplay(*reading.replay)}, "");
    EXPECT_NE(inflated.exitStatus, 0);
    ASSERT_EQ(inflated.lines.size(), 1U);
    EXPECT_NE(
        inflated.lines.front().find("REJECTED: it claims score " + std::to_string(row.score + 10)),
        std::string::npos)
        << inflated.lines.front();
}

// Stopped after every few moves and started again on the file, the game deals the very pieces
// an uninterrupted game from its seed deals with the same moves, and its replay comes out whole.
TEST(KeptReplay, aResumedGameGoesOnWithThePiecesItsSeedDeals) {
    TempFolder folder;
    PlayedFile played(folder / "registry.db");
    played.session->randomForSetup() = Random(0xfeedface);
    played.session->newGame();
    std::vector<Move> moves;
    std::vector<int> shapes{played.session->state().piece.shapeBase / 4};
    for (int stop = 0; stop < 5 && played.session->phase() != TurnPhase::Over; ++stop) {
        for (int i = 0; i < 4 && played.session->phase() != TurnPhase::Over; ++i) {
            moves.push_back(played.playMove());
            shapes.push_back(played.session->state().piece.shapeBase / 4);
        }
        if (played.session->phase() == TurnPhase::Over) {
            break;
        }
        played.session->endRun();
        played.start();
        ASSERT_TRUE(played.session->replay()) << "stop " << stop;
        EXPECT_EQ(played.session->replay()->moves, moves);
        EXPECT_EQ(played.session->state().piece.shapeBase / 4, shapes.back());
    }
    ASSERT_GE(moves.size(), 12U);
    EXPECT_EQ(shapes, piecesDealt(0xfeedface, moves));
}

// Saves the game cannot re-play go on as they are, without a replay, and say why.
TEST(KeptReplay, aSaveWithoutAReplayOrWithOneThatDiffersResumesWithoutOne) {
    GameState position;
    Random random(5);
    position.startGame(random);
    Replay otherGame;
    otherGame.seed = 6; // deals another first piece, or the same on another board
    otherGame.moves = {{0, 0, 0}};
    GameState otherPosition;
    Random otherRandom(6);
    otherPosition.startGame(otherRandom);
    (void)playTurn(otherPosition, otherRandom, otherGame.moves.front());
    otherGame.result = resultOf(otherPosition);
    const std::string differs = writeSavedGame(position, otherGame);
    // One letter of the replay's body changed: its check no longer matches.
    std::string damaged =
        writeSavedGame(position, Replay{RulesVersion, 5, std::nullopt, {}, resultOf(position)});
    const std::size_t letter = damaged.find("ORB1-") + 12;
    damaged[letter] = damaged[letter] == 'A' ? 'B' : 'A';

    const struct {
        const char* what;
        std::string saved;
        SavedReplay loss;
    } cases[] = {
        {"version 1", writeSavedGame(position), SavedReplay::None},
        {"a replay of another game", differs, SavedReplay::Differs},
        {"a damaged replay", damaged, SavedReplay::Unreadable},
    };
    for (const auto& [what, saved, loss] : cases) {
        SCOPED_TRACE(what);
        TempFolder folder;
        const fs::path file = folder / "registry.db";
        {
            SettingsStore store = openStore(file);
            store.writeString("SavedGame0", saved);
        }
        PlayedFile played(file);
        EXPECT_EQ(played.session->state().board.cells, position.board.cells);
        EXPECT_EQ(played.session->state().piece.shapeBase, position.piece.shapeBase);
        EXPECT_FALSE(played.session->replay());
        EXPECT_EQ(played.session->replayText(), "");
        EXPECT_EQ(played.session->replayLoss(), loss);
        played.playMove();
        EXPECT_TRUE(readContents(file).at("SavedGame0").starts_with("orbolith-game 1\n"))
            << "saved on without a replay";
        played.playToTheEnd();
        const GameHistory history = played.history();
        ASSERT_EQ(history.games.size(), 1U);
        EXPECT_FALSE(history.games.front().hasReplay);
        EXPECT_EQ(sqliteShell(file, "SELECT typeof(replay) FROM games"), "null\n");
    }
}

// ---------------------------------------------------------------------------------------------
// The daily challenge

constexpr std::int32_t SomeDay = 20'000; // 2024-10-04

TEST(DailyChallenge, dealsTheSamePiecesOnTwoFilesOnOneDay) {
    TempFolder folder;
    PlayedFile first(folder / "first.db");
    PlayedFile second(folder / "second.db");
    first.session->startDailyGame(SomeDay);
    second.playMove(); // the other player was in the middle of a game of their own
    second.session->startDailyGame(SomeDay);
    for (PlayedFile* played : {&first, &second}) {
        EXPECT_EQ(played->session->dailyDay(), SomeDay);
        ASSERT_TRUE(played->session->replay());
        EXPECT_EQ(played->session->replay()->seed, dailySeed(SomeDay));
    }
    for (int move = 0; move < 15 && first.session->phase() != TurnPhase::Over; ++move) {
        EXPECT_EQ(first.playMove(), second.playMove()) << "move " << move;
        EXPECT_EQ(first.session->state().piece.shapeBase, second.session->state().piece.shapeBase)
            << "move " << move;
        EXPECT_EQ(first.session->state().board.cells, second.session->state().board.cells)
            << "move " << move << ": the same stones too";
    }

    // Resumed, it is still the day's game; a new game afterwards is an ordinary one.
    first.session->endRun();
    first.start();
    EXPECT_EQ(first.session->dailyDay(), SomeDay);
    EXPECT_EQ(first.session->state().board.cells, second.session->state().board.cells);
    first.session->newGame();
    EXPECT_FALSE(first.session->dailyDay());
    EXPECT_NE(first.session->replay()->seed, dailySeed(SomeDay));
}

TEST(DailyChallenge, theFirstFinishedOnItsDayIsRankedAndTheRestPractice) {
    TempFolder folder;
    PlayedFile played(folder / "registry.db");
    const std::int32_t today = GameSession::today();
    played.session->startDailyGame(today - 1); // yesterday's, finished today
    played.playToTheEnd();
    for (int game = 0; game < 2; ++game) {
        played.session->startDailyGame(today);
        played.playToTheEnd();
    }
    played.session->logIn(3); // another profile has a ranked try of its own
    played.session->startDailyGame(today);
    played.playToTheEnd();
    played.session->newGame();
    played.playToTheEnd();

    const GameHistory history = played.history();
    ASSERT_EQ(history.games.size(), 5U);
    const struct {
        std::optional<std::int32_t> day;
        bool ranked;
        int profile;
    } expected[] = {
        {today - 1, false, 0}, {today, true, 0},         {today, false, 0},
        {today, true, 3},      {std::nullopt, false, 3},
    };
    for (std::size_t i = 0; i < history.games.size(); ++i) {
        SCOPED_TRACE(i);
        const PlayedGame& row = history.games[i];
        EXPECT_EQ(row.day, expected[i].day);
        EXPECT_EQ(row.ranked, expected[i].ranked);
        EXPECT_EQ(row.profile, expected[i].profile);
        const ReplayReading reading = readReplay(row.replay);
        ASSERT_TRUE(reading.replay) << reading.reason;
        EXPECT_EQ(reading.replay->day, expected[i].day);
        EXPECT_TRUE(checkReplay(*reading.replay).accepted);
        EXPECT_EQ(row.code.size(), ValidationCodeLength) << "with its validation code";
    }
    EXPECT_EQ(sqliteShell(played.file,
                          "SELECT day = '" + formatDay(today) + "', ranked FROM games LIMIT 2"),
              "0|0\n1|1\n");
    EXPECT_NE(readContents(played.file).at("Code0"), "") << "recorded as its best, as any game";
}

} // namespace
} // namespace orbolith::testing

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
