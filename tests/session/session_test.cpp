// Whole turns played on the game session alone, with no window made: intents in, the timers'
// ticks stepped by hand, and what the session signals and stores checked. Also what it keeps:
// the player logged in, the music choice and the landing preview's setting.

#include "StoreTestSupport.h"

#include "scores/GameHistory.h"
#include "scores/SavedGame.h"
#include "scores/SettingsAccess.h"
#include "scores/SettingsValues.h"
#include "session/GameSession.h"
#include "validation/ValidationCode.h"

#include "SyncCounter.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace orbolith::testing {
namespace {

constexpr int SquareShape = 1; // shape 1 is the 2 x 2 square, anchored at its top-left ball

class Session : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    // A new session on the test's store file, started as the program starts it.
    void start() {
        installSyncCounter();
        session.reset();
        settings.reset();
        settings = std::make_unique<SettingsAccess>(StoreFile{file, true}, nullptr);
        session = std::make_unique<GameSession>(*settings, TrackLibrary(QStringList{}),
                                                MusicPlayer::Options{});
        events.clear();
        recordSignals();
        session->start();
        startEvents = std::exchange(events, {});
    }

    // Every signal the views draw from, by name, in the order sent.
    void recordSignals() {
        GameSession* s = session.get();
        const auto note = [this](std::string name) { events.push_back(std::move(name)); };
        QObject::connect(s, &GameSession::boardChanged, [note] { note("board"); });
        QObject::connect(s, &GameSession::pieceChanged, [note] { note("piece"); });
        QObject::connect(s, &GameSession::piecePlaced, [note](int col, int row) {
            note("placed " + std::to_string(col) + "," + std::to_string(row));
        });
        QObject::connect(s, &GameSession::scoreShown,
                         [note](int score) { note("score " + std::to_string(score)); });
        QObject::connect(s, &GameSession::piecesLeftShown,
                         [note](int pieces) { note("pieces " + std::to_string(pieces)); });
        QObject::connect(s, &GameSession::levelShown,
                         [note](int level) { note("level " + std::to_string(level)); });
        QObject::connect(s, &GameSession::levelBannerShown,
                         [note](int level) { note("banner " + std::to_string(level)); });
        QObject::connect(s, &GameSession::levelBannerHidden, [note] { note("banner hidden"); });
        QObject::connect(s, &GameSession::cellsShrunk, [note] { note("shrink"); });
        QObject::connect(s, &GameSession::cellsReset, [note] { note("reset"); });
        QObject::connect(s, &GameSession::savedGameIgnored, [note](const QString& message) {
            note("ignored " + message.toStdString());
        });
        QObject::connect(s, &GameSession::gameEnded, [this, note] {
            note("ended");
            phaseAtGameEnd = session->phase();
        });
    }

    GameState& game() { return session->rulesForSetup(); }
    QTimer* timer(const char* name) const {
        return session->findChild<QTimer*>(QString::fromLatin1(name));
    }
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }
    static long countOf(const std::vector<std::string>& list, std::string_view name) {
        return std::count(list.begin(), list.end(), std::string(name));
    }

    // Rows from the top: 'X' ball, 'S' stone, '.' empty.
    void setBoard(const std::vector<std::string_view>& rows) {
        for (int row = 0; row < BoardSize; ++row) {
            for (int col = 0; col < BoardSize; ++col) {
                const char c = rows[row][col];
                game().board.cells[col][row] = c == 'X'   ? CellBall
                                               : c == 'S' ? CellStone
                                                          : CellEmpty;
            }
        }
    }

    void giveSquare() {
        game().piece.shapeBase = SquareShape * 4;
        game().piece.rotation = 3;
        rotatePiece(game().piece);
    }

    TempFolder folder;
    fs::path file = folder / "registry.db";
    std::unique_ptr<SettingsAccess> settings;
    std::unique_ptr<GameSession> session;
    std::vector<std::string> events;
    std::vector<std::string> startEvents; // what the last start() signalled
    TurnPhase phaseAtGameEnd = TurnPhase::Ready;
};

const std::vector<std::string_view> OneSquareShortOfABlock = {
    "XXX.....", "X.......", "X.......", "........", "........", "........", "........", "........",
};
const std::vector<std::string_view> AllStonesButTopLeftSquare = {
    "..SSSSSS", "..SSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS", "SSSSSSSS",
};

TEST_F(Session, aTurnWithoutBlocksEndsAtOnceWithTheNextPiece) {
    EXPECT_EQ(session->phase(), TurnPhase::Ready);
    giveSquare();
    session->placePiece(3, 4);

    EXPECT_EQ(session->phase(), TurnPhase::Ready);
    EXPECT_TRUE(session->acceptsMove());
    EXPECT_EQ(game().board.countCells(CellBall), 4);
    EXPECT_EQ(game().score, 1);
    EXPECT_EQ(game().piecesLeft, 9);
    EXPECT_EQ(game().piece.rotation, 0) << "a freshly dealt piece";
    EXPECT_EQ(takeEvents(),
              (std::vector<std::string>{"placed 3,4", "score 1", "pieces 9", "board", "piece"}));
}

TEST_F(Session, aPlacingWhereThePieceDoesNotFitChangesAndSignalsNothing) {
    giveSquare();
    setBoard(AllStonesButTopLeftSquare);
    const GameState before = game();
    for (const auto& [col, row] : {std::pair{1, 1}, {5, 5}, {-1, 0}, {7, 7}, {8, 0}}) {
        session->placePiece(col, row);
    }
    EXPECT_EQ(game().board.cells, before.board.cells);
    EXPECT_EQ(game().score, before.score);
    EXPECT_EQ(game().piecesLeft, before.piecesLeft);
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(Session, aFullBlockShrinksInSixTicksBeforeTheLabelsAndTheNextPiece) {
    setBoard(OneSquareShortOfABlock);
    giveSquare();
    session->placePiece(1, 1);
    ASSERT_EQ(session->phase(), TurnPhase::Clearing);
    EXPECT_TRUE(timer("Timer1")->isActive());
    EXPECT_EQ(game().score, 11) << "1 for the piece, 10 for the block, before the labels show it";
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"placed 1,1"});

    for (int tick = 1; tick <= 5; ++tick) {
        session->Timer1Timer();
        EXPECT_EQ(session->phase(), TurnPhase::Clearing) << tick;
    }
    session->Timer1Timer();
    EXPECT_EQ(session->phase(), TurnPhase::Ready);
    EXPECT_FALSE(timer("Timer1")->isActive());
    const auto seen = takeEvents();
    EXPECT_EQ(countOf(seen, "shrink"), 6);
    EXPECT_EQ(countOf(seen, "reset"), 1);
    EXPECT_EQ(std::vector<std::string>(seen.begin() + 6, seen.end()),
              (std::vector<std::string>{"reset", "score 11", "pieces 9", "board", "piece"}));
    EXPECT_EQ(game().board.countCells(CellBall), 0) << "the block and the piece are gone";
}

// While a turn runs, no intent that changes the game gets through.
TEST_F(Session, nothingChangesTheGameWhileATurnRuns) {
    setBoard(OneSquareShortOfABlock);
    giveSquare();
    game().piecesLeft = 1; // the block, then the level pause, then the vanishing
    session->placePiece(1, 1);
    for (const TurnPhase phase :
         {TurnPhase::Clearing, TurnPhase::LevelPause, TurnPhase::Vanishing}) {
        while (session->phase() != phase) {
            if (timer("Timer1")->isActive()) {
                session->Timer1Timer();
            } else if (timer("tmrEndLevel")->isActive()) {
                session->tmrEndLevelTimer();
            }
        }
        const GameState before = game();
        const int profile = session->profile();
        session->placePiece(5, 5);
        session->turnPiece(1);
        session->newGame();
        session->logIn((profile + 1) % ProfileSlots);
        EXPECT_FALSE(session->acceptsMove());
        EXPECT_TRUE(session->isBusy());
        EXPECT_EQ(game().board.cells, before.board.cells) << static_cast<int>(phase);
        EXPECT_EQ(game().piece.orientation(), before.piece.orientation());
        EXPECT_EQ(game().score, before.score);
        EXPECT_EQ(game().level, before.level);
        EXPECT_EQ(session->profile(), profile);
    }
}

TEST_F(Session, theLastPieceOfALevelPausesThenVanishesThenResumesInTheNextLevel) {
    game().piecesLeft = 1;
    setBoard({"XXXX....", "XXXX....", "........", "........", "........", "........", "........",
              "........"});
    giveSquare();
    session->placePiece(5, 5);

    ASSERT_EQ(session->phase(), TurnPhase::LevelPause);
    EXPECT_EQ(game().level, 2);
    EXPECT_EQ(game().score, 1 + 10 * 52) << "the bonus pays for the 52 empty cells";
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"placed 5,5", "score 1", "pieces 0",
                                                      "score 521", "banner 2"}))
        << "the level label keeps the finished level through the pause";

    session->tmrEndLevelTimer();
    ASSERT_EQ(session->phase(), TurnPhase::Vanishing);
    EXPECT_EQ(game().piecesLeft, 20);
    EXPECT_EQ(game().board.countCells(CellStone), 2) << "12 balls at 19 % keep 2 stones";
    EXPECT_TRUE(takeEvents().empty()) << "nothing is drawn in the pause's tick";

    for (int tick = 1; tick <= 6; ++tick) {
        session->tmrClearTimer();
        EXPECT_EQ(session->phase(), TurnPhase::Vanishing);
    }
    session->tmrClearTimer();
    EXPECT_EQ(session->phase(), TurnPhase::Ready);
    EXPECT_FALSE(timer("tmrClear")->isActive());
    const auto seen = takeEvents();
    EXPECT_EQ(countOf(seen, "shrink"), 6);
    EXPECT_EQ(
        std::vector<std::string>(seen.begin() + 7, seen.end()),
        (std::vector<std::string>{"banner hidden", "board", "piece", "level 2", "pieces 20"}));
}

// The session plays each turn through the rules' playTurn with its own generator and only shows
// it: a game played through the session, every animation stepped, ends each turn exactly where
// the rules alone leave the same game dealt from the same seed, up to the game's validation code,
// whose filler letters come next from that generator.
TEST_F(Session, eachTurnEndsWhereTheRulesOwnTurnLeavesTheSameGame) {
    constexpr std::uint64_t Seed = 7;
    session->randomForSetup() = Random(Seed);
    session->newGame();
    Random dealer(Seed);
    GameState rules;
    rules.startGame(dealer);
    ASSERT_EQ(game().seed, Seed);
    int levelEnds = 0;
    for (int turn = 0; turn < 1000 && !rules.gameOver; ++turn) {
        SCOPED_TRACE(::testing::Message() << "turn " << turn);
        const std::optional<Move> move = firstFittingMove(rules);
        ASSERT_TRUE(move);
        session->turnPiece((move->rotation - game().piece.rotation + 4) % 4);
        session->placePiece(move->col, move->row);
        for (int tick = 0; session->isBusy() && tick < 100; ++tick) {
            if (timer("Timer1")->isActive()) {
                session->Timer1Timer();
            } else if (timer("tmrEndLevel")->isActive()) {
                session->tmrEndLevelTimer();
            } else {
                session->tmrClearTimer();
            }
        }
        const TurnOutcome outcome = playTurn(rules, dealer, *move);
        ASSERT_TRUE(outcome.placed);
        levelEnds += outcome.levelEnd ? 1 : 0;
        ASSERT_EQ(game().board.cells, rules.board.cells);
        ASSERT_EQ(game().score, rules.score);
        ASSERT_EQ(game().level, rules.level);
        ASSERT_EQ(game().piecesLeft, rules.piecesLeft);
        ASSERT_EQ(game().piece.orientation(), rules.piece.orientation());
        ASSERT_EQ(game().gameOver, rules.gameOver);
    }
    ASSERT_TRUE(rules.gameOver);
    EXPECT_EQ(session->phase(), TurnPhase::Over);
    EXPECT_GE(levelEnds, 1);
    EXPECT_EQ(session->finishedGameCode(),
              makeValidationCode(rules.score, rules.level, rules.piecesLeft,
                                 session->versionNumber(), dealer));
    EXPECT_EQ(session->randomForSetup().state(), dealer.state());
}

TEST_F(Session, aDealThatFitsNowhereEndsTheGameAndRecordsItForThePlayerLoggedIn) {
    session->logIn(4);
    setBoard(AllStonesButTopLeftSquare);
    giveSquare();
    session->placePiece(0, 0);

    EXPECT_EQ(countOf(takeEvents(), "ended"), 1);
    EXPECT_EQ(phaseAtGameEnd, TurnPhase::Ready) << "the window tells the player first";
    EXPECT_EQ(session->phase(), TurnPhase::Over);
    EXPECT_TRUE(game().gameOver);
    const ValidationCode& code = session->finishedGameCode();
    EXPECT_EQ(code.substr(0, 18), "0000001x0001x0009x");
    EXPECT_TRUE(checkValidationCode(code).accepted);
    EXPECT_EQ(readContents(file).at("Code4"), code) << "the best game of profile 4";

    // Over: nothing but a new game.
    const int orientation = game().piece.orientation();
    session->turnPiece(1);
    session->placePiece(0, 0);
    EXPECT_EQ(game().piece.orientation(), orientation);
    EXPECT_TRUE(takeEvents().empty());
    session->newGame();
    EXPECT_EQ(session->phase(), TurnPhase::Ready);
    EXPECT_FALSE(game().gameOver);
    EXPECT_EQ(game().board.countCells(CellEmpty), 64);
}

TEST_F(Session, turningByQuarterTurnsAndLoggingIn) {
    giveSquare();
    game().piece.shapeBase = 8; // an L, whose four turns differ
    game().piece.rotation = 0;
    session->turnPiece(3);
    EXPECT_EQ(game().piece.orientation(), 11)
        << "three clockwise steps: a quarter counter-clockwise";
    session->turnPiece(2);
    EXPECT_EQ(game().piece.orientation(), 9);
    EXPECT_EQ(countOf(takeEvents(), "piece"), 2);

    QSignalSpy profiles(session.get(), &GameSession::profileChanged);
    session->logIn(6);
    session->logIn(6); // already logged in: nothing more
    session->logIn(8); // no such profile
    EXPECT_EQ(profiles.count(), 1);
    EXPECT_EQ(session->profile(), 6);
    EXPECT_EQ(readContents(file).at("LastUser"), "int:6");

    start(); // the next run logs in the player who played last
    EXPECT_EQ(session->profile(), 6);
}

TEST_F(Session, theChosenTrackIsStoredAsItsTwoDigitCode) {
    EXPECT_EQ(session->track(), NoMusicTrack);
    settings->runHandler([this](SettingsStore& store) { session->writeTrack(store); });
    EXPECT_EQ(readContents(file).at("Sound"), "00");
    EXPECT_THROW(session->chooseTrack(7), MusicError) << "no music folder holds track 7";
    EXPECT_EQ(session->track(), NoMusicTrack);
    session->endRun();
    session->logIn(2);
    EXPECT_EQ(readContents(file).at("LastUser"), "int:0") << "nothing is written after the run";
}

// "ShowLanding": 0 hides the preview; whatever else is stored shows it, and nothing is written
// back.
TEST_F(Session, theLandingPreviewSettingReadsAnyStoredValueSafely) {
    struct Case {
        const char* stored; // an SQL literal for the stored value; nullptr: no value at all
        bool shown;
    };
    const Case cases[] = {
        {nullptr, true}, {"1", true},           {"0", false},  {"2", true},
        {"-1", true},    {"99999999999", true}, {"'0'", true}, {"''", true},
        {"'yes'", true}, {"X'00'", true},       {"0.0", true},
    };
    for (const Case& c : cases) {
        session.reset();
        settings.reset();
        { SettingsStore store = openStore(file); } // the table exists
        sqliteShell(file, "DELETE FROM settings WHERE name = 'ShowLanding'");
        if (c.stored != nullptr) {
            sqliteShell(file, "INSERT INTO settings (key, name, value) VALUES ('" +
                                  std::string(SettingsKey) + "', 'ShowLanding', " + c.stored + ")");
        }
        const StoreContents before = readContents(file);
        start();
        const std::string label = c.stored != nullptr ? c.stored : "missing";
        EXPECT_EQ(session->showsLanding(), c.shown) << label;
        EXPECT_EQ(readContents(file).count("ShowLanding"), before.count("ShowLanding")) << label;
        if (c.stored != nullptr) {
            EXPECT_EQ(readContents(file).at("ShowLanding"), before.at("ShowLanding")) << label;
        }
    }

    QSignalSpy changed(session.get(), &GameSession::preferenceChanged);
    session->setPreference(Preference::ShowLanding, 0);
    EXPECT_EQ(readContents(file).at("ShowLanding"), "int:0");
    session->setPreference(Preference::ShowLanding, 1);
    EXPECT_EQ(readContents(file).at("ShowLanding"), "int:1");
    EXPECT_EQ(changed.count(), 2);
}

// --- The game in progress, kept at every turn ------------------------------------------------

std::string savedText(const fs::path& file, int profile) {
    const StoreContents contents = readContents(file);
    const auto found = contents.find(SavedGameKeeper::savedGameName(profile));
    return found == contents.end() ? std::string("(none)") : found->second;
}

// When the stored save was made ("SavedGameTime0"); 0 when no time is stored.
std::int64_t savedTime(const StoreContents& contents, int profile) {
    const auto found = contents.find(indexedName(SavedGameTimeBase, profile));
    if (found == contents.end() || !found->second.starts_with("int:")) {
        return 0;
    }
    return std::stoll(found->second.substr(4));
}

// What the session player printed: each save's time and text ("" for a removal), in order.
struct PrintedSave {
    std::int64_t madeAt = 0;
    std::string text;
};
std::vector<PrintedSave> readPrintedSaves(const std::string& output) {
    std::vector<PrintedSave> saves;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos || line.starts_with("told:")) {
            continue;
        }
        std::string text = line.substr(tab + 1);
        std::ranges::replace(text, '|', '\n');
        saves.push_back({std::stoll(line.substr(0, tab)), std::move(text)});
    }
    return saves;
}

TEST_F(Session, theTurnThatEndsReadyIsSavedAndTheNextRunGoesOnExactlyFromIt) {
    EXPECT_EQ(savedText(file, 0), "(none)") << "a new game is saved at its first turn, not before";
    setBoard({"........", "........", "........", "........", "........", "........", "......SS",
              "......SS"});
    game().level = 2;
    game().score = 345;
    game().piecesLeft = 4; // the pieces label blinks
    giveSquare();
    resetDatabaseSyncs();
    session->placePiece(0, 0);
    ASSERT_EQ(session->phase(), TurnPhase::Ready);
    EXPECT_EQ(databaseSyncs(), 1U) << "a turn costs one durable commit";
    const GameState played = game();
    EXPECT_EQ(savedText(file, 0), writeSavedGame(played, session->replay()));
    session->turnPiece(1); // not the end of a turn: the saved game keeps the piece as dealt

    start();
    EXPECT_EQ(session->phase(), TurnPhase::Ready);
    EXPECT_EQ(game().board.cells, played.board.cells);
    EXPECT_EQ(game().level, 2);
    EXPECT_EQ(game().score, 345 + 2);
    EXPECT_EQ(game().piecesLeft, 3);
    EXPECT_EQ(game().piece.orientation(), played.piece.orientation());
    for (const char* label : {"score 347", "pieces 3", "level 2", "board", "piece"}) {
        EXPECT_EQ(countOf(startEvents, label), 1) << label;
    }
    EXPECT_TRUE(timer("tmrBlink")->isActive()) << "three pieces left blink as before";

    // Play goes on under the same rules: the next piece comes from the generator.
    for (int col = 0; col < BoardSize && session->state().piecesLeft == 3; ++col) {
        for (int row = 0; row < BoardSize && session->state().piecesLeft == 3; ++row) {
            session->placePiece(col, row);
        }
    }
    EXPECT_EQ(game().piecesLeft, 2);
    EXPECT_EQ(savedText(file, 0), writeSavedGame(game(), session->replay()));
}

TEST_F(Session, nothingIsSavedWhileATurnRunsOnlyWhenItEndsReady) {
    setBoard(OneSquareShortOfABlock);
    game().board.cells[0][4] = CellBall; // a ball to prove the clearing saved nothing before
    giveSquare();
    session->placePiece(1, 1);
    ASSERT_EQ(session->phase(), TurnPhase::Clearing);
    EXPECT_EQ(savedText(file, 0), "(none)");
    for (int tick = 0; tick < 6; ++tick) {
        session->Timer1Timer();
    }
    ASSERT_EQ(session->phase(), TurnPhase::Ready);
    const SavedGameReading saved = readSavedGame(savedText(file, 0));
    ASSERT_TRUE(saved.game);
    EXPECT_EQ(saved.game->board.countCells(CellBall), 1) << "saved after the block cleared";

    // The level's last piece: saved only once the next level is ready.
    const std::string beforeLevelEnd = savedText(file, 0);
    game().piecesLeft = 1;
    giveSquare();
    session->placePiece(5, 5);
    ASSERT_EQ(session->phase(), TurnPhase::LevelPause);
    session->tmrEndLevelTimer();
    while (session->phase() == TurnPhase::Vanishing) {
        EXPECT_EQ(savedText(file, 0), beforeLevelEnd);
        session->tmrClearTimer();
    }
    ASSERT_EQ(session->phase(), TurnPhase::Ready);
    const SavedGameReading nextLevel = readSavedGame(savedText(file, 0));
    ASSERT_TRUE(nextLevel.game);
    EXPECT_EQ(nextLevel.game->level, 2);
    EXPECT_EQ(nextLevel.game->piecesLeft, 20);
}

// The game is recorded, added to the history and its saved game removed before the player is
// told: the run may end while the message is up (a logout closes the game then, a crash kills
// it), and neither loses the game nor brings it back to be played on.
TEST_F(Session, theEndOfAGameAndANewGameLeaveNothingToResume) {
    session->logIn(4);
    giveSquare();
    session->placePiece(0, 0);
    ASSERT_NE(savedText(file, 4), "");
    StoreContents atMessage;
    std::string historyAtMessage;
    QObject::connect(session.get(), &GameSession::gameEnded, [&] {
        atMessage = readContents(file);
        historyAtMessage = sqliteShell(file, "SELECT score, level, code FROM games");
    });
    setBoard(AllStonesButTopLeftSquare);
    session->turnPiece(1); // a turn that goes down with the piece leaves nothing to keep
    giveSquare();
    session->placePiece(0, 0);
    ASSERT_EQ(session->phase(), TurnPhase::Over);
    const StoreContents ended = readContents(file);
    EXPECT_EQ(ended.at("SavedGame4"), "");
    EXPECT_EQ(ended.at("Code4"), session->finishedGameCode()) << "recorded in the same write";
    EXPECT_EQ(atMessage, ended) << "all of it written before the player is told";
    EXPECT_EQ(historyAtMessage, "2|1|" + session->finishedGameCode() + "\n");

    session->newGame();
    giveSquare();
    session->placePiece(3, 3);
    ASSERT_NE(savedText(file, 4), "");
    const StoreContents beforeNew = readContents(file);
    session->newGame(); // F2: the game given up is neither kept nor recorded
    const StoreContents afterNew = readContents(file);
    EXPECT_EQ(afterNew.at("SavedGame4"), "");
    EXPECT_EQ(afterNew.at("Code4"), beforeNew.at("Code4"));
    EXPECT_EQ(afterNew.at("TopScore1"), beforeNew.at("TopScore1"));

    start();
    EXPECT_EQ(session->profile(), 4);
    EXPECT_EQ(game().board.countCells(CellEmpty), 64);
    EXPECT_EQ(game().score, 0);
}

// A logout while the game-over message is up closes the game from within the message: the close
// keeps the game recorded and leaves nothing to resume, and the next start begins a new game.
TEST_F(Session, aRunEndedWhileTheGameOverMessageIsUpKeepsTheGameAndResumesNothing) {
    giveSquare();
    session->placePiece(0, 0);
    setBoard(AllStonesButTopLeftSquare);
    giveSquare();
    QObject::connect(session.get(), &GameSession::gameEnded, [this] {
        session->turnPiece(1); // the phase is Over only after the message, but the game is over
        session->keepTurnedPiece();
        session->endRun();
    });
    session->placePiece(0, 0);
    EXPECT_EQ(savedText(file, 0), "");
    EXPECT_EQ(readContents(file).at("Code0"), session->finishedGameCode());

    start();
    EXPECT_EQ(session->phase(), TurnPhase::Ready);
    EXPECT_EQ(game().score, 0);
    EXPECT_EQ(game().board.countCells(CellEmpty), 64);
    EXPECT_EQ(sqliteShell(file, "SELECT count(*) FROM games"), "1\n");
}

// A turn of the piece writes nothing; the close keeps it with one durable commit, as does a
// log-in to another profile, stamped with the moment of the turn: a turn another copy of the
// game ended after it is not written over.
TEST_F(Session, aPieceTurnedSinceTheLastSaveIsKeptByTheCloseAndByALogIn) {
    giveSquare();
    session->placePiece(0, 0);
    game().piece.shapeBase = 8; // an L, whose four turns differ
    resetDatabaseSyncs();
    session->turnPiece(1);
    session->turnPiece(2);
    EXPECT_EQ(databaseSyncs(), 0U) << "turning writes nothing";
    const std::string turned = writeSavedGame(game(), session->replay());
    ASSERT_NE(savedText(file, 0), turned);
    session->endRun();
    EXPECT_EQ(databaseSyncs(), 1U) << "the close keeps the turn in one commit";
    EXPECT_EQ(savedText(file, 0), turned);
    start();
    EXPECT_EQ(writeSavedGame(game()), writeSavedGame(*readSavedGame(turned).game))
        << "the piece comes back turned (the game set up here, its replay is not kept)";

    resetDatabaseSyncs();
    session->endRun();
    EXPECT_EQ(databaseSyncs(), 0U) << "nothing turned, nothing written at the close";

    start();
    session->turnPiece(3);
    const std::string leftTurned = writeSavedGame(game(), session->replay());
    session->logIn(5);
    EXPECT_EQ(savedText(file, 0), leftTurned);
    session->logIn(0);
    EXPECT_EQ(writeSavedGame(game(), session->replay()), leftTurned);

    // Another copy saved after the turn: the close saves the turn later still, since the copy
    // that saves last wins, and its stamp follows the other copy's.
    session->turnPiece(1);
    const std::string turnedAgain = writeSavedGame(game(), session->replay());
    const std::int64_t otherStamp = session->lastSaveTime() + 1'000'000'000'000;
    {
        SettingsStore other = openStore(file);
        ASSERT_TRUE(writeSavedGameIfLatest(other, 0, "the other copy's turn", otherStamp));
    }
    session->endRun();
    EXPECT_EQ(savedText(file, 0), turnedAgain);
    EXPECT_GT(session->lastSaveTime(), otherStamp);
}

// Each save carries the moment it was made, and one older than the stored one is not written:
// a save that waited for the file cannot undo a later one.
TEST_F(Session, aSaveOlderThanTheStoredOneIsNotWritten) {
    struct Case {
        const char* stored; // an SQL literal for "SavedGameTime2"; nullptr: none
        std::int64_t madeAt;
        bool written;
    };
    const Case cases[] = {
        {nullptr, 5, true}, // a file from before the times were kept
        {"100", 99, false},
        {"100", 100, true}, // at the same moment the later wins
        {"100", 101, true},
        {"'900'", 5, true},                                  // an unreadable time counts as none
        {"9000000000000000000", 8999999999999999999, false}, // the full 64 bits compared
    };
    for (const Case& c : cases) {
        const std::string label = c.stored != nullptr ? c.stored : "none";
        SettingsStore store = openStore(file);
        sqliteShell(file, "DELETE FROM settings WHERE name LIKE 'SavedGame%2'");
        sqliteShell(file, "INSERT INTO settings (key, name, value) VALUES ('" +
                              std::string(SettingsKey) + "', 'SavedGame2', 'before')");
        if (c.stored != nullptr) {
            sqliteShell(file, "INSERT INTO settings (key, name, value) VALUES ('" +
                                  std::string(SettingsKey) + "', 'SavedGameTime2', " + c.stored +
                                  ")");
        }
        EXPECT_EQ(writeSavedGameIfLatest(store, 2, "after", c.madeAt), c.written) << label;
        const StoreContents contents = readContents(file);
        EXPECT_EQ(contents.at("SavedGame2"), c.written ? "after" : "before") << label;
        if (c.written) {
            EXPECT_EQ(savedTime(contents, 2), c.madeAt) << label;
        }
    }
}

// Another copy of the game held the file while this one's game ended, and saved the profile's
// game before letting go: the game over, made first and kept waiting, is still recorded but
// removes nothing. This copy's F2, made after, removes it: the copy that saves last wins.
TEST_F(Session, aSaveByAnotherCopyMadeWhileTheGameOverWaitedOutlastsIt) {
    giveSquare();
    session->placePiece(0, 0);
    const std::int64_t ownSave = session->lastSaveTime();
    ASSERT_EQ(savedTime(readContents(file), 0), ownSave);
    {
        SettingsStore other = openStore(file);
        StoreTransaction held(other);
        setBoard(AllStonesButTopLeftSquare);
        giveSquare();
        session->placePiece(0, 0);
        ASSERT_EQ(session->phase(), TurnPhase::Over);
        ASSERT_NE(settings->checkWaitingWrites(), SettingsAccess::WaitingWrites::None);
        SaveStamps otherStamps;
        SavedGameWrite(otherStamps, 0, "the other copy's turn")(other);
        EXPECT_GT(otherStamps.last(), session->lastSaveTime());
        held.commit();
    }
    EXPECT_TRUE(settings->finishWrites(std::chrono::seconds(10)));
    StoreContents contents = readContents(file);
    EXPECT_EQ(contents.at("Code0"), session->finishedGameCode()) << "the game is recorded";
    EXPECT_EQ(contents.at("SavedGame0"), "the other copy's turn");

    session->newGame();
    EXPECT_EQ(readContents(file).at("SavedGame0"), "");
}

// Whatever stamp the file holds for the saved game (an earlier one, one in the future because the
// clock was ahead once or another copy's clock is, the largest integer, a text), every turn is
// saved, a crash resumes the last one, and the game over removes the save: the next start begins a
// new game, and the finished game is in the history once.
TEST_F(Session, noStoredStampStopsTheSavesOrTheGameOversRemoval) {
    const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    const std::int64_t inADay = now + std::int64_t{86'400} * 1'000'000'000;
    const struct {
        const char* what;
        std::string literal; // SQL literal for "SavedGameTime0"
        std::int64_t least;  // the first save's stamp is at least this
    } cases[] = {
        {"the past", "1", now},
        {"the future", std::to_string(inADay), inADay + 1},
        {"INT64_MAX", "9223372036854775807", now},
        {"text", "'" + std::to_string(inADay) + "'", now},
    };
    const std::string resumed = [] {
        GameState state;
        Random random(1);
        state.startGame(random);
        state.score = 99;
        return writeSavedGame(state);
    }();
    for (const auto& [what, literal, least] : cases) {
        SCOPED_TRACE(what);
        session.reset();
        settings.reset();
        fs::remove(file);
        { SettingsStore store = openStore(file); }
        sqliteShell(file, "INSERT INTO settings (key, name, value) VALUES ('" +
                              std::string(SettingsKey) + "', 'SavedGame0', '" + resumed + "'), ('" +
                              std::string(SettingsKey) + "', 'SavedGameTime0', " + literal + ")");
        start();
        ASSERT_EQ(game().score, 99);
        giveSquare();
        session->placePiece(0, 0);
        EXPECT_GE(session->lastSaveTime(), least);
        giveSquare();
        session->placePiece(4, 4);
        const std::string lastTurn = writeSavedGame(game(), session->replay());
        EXPECT_EQ(savedText(file, 0), lastTurn);
        EXPECT_EQ(savedTime(readContents(file), 0), session->lastSaveTime());

        start(); // as after a crash: the file is all there is
        EXPECT_EQ(writeSavedGame(game(), session->replay()), lastTurn);
        setBoard(AllStonesButTopLeftSquare);
        giveSquare();
        session->placePiece(0, 0);
        ASSERT_EQ(session->phase(), TurnPhase::Over);
        EXPECT_EQ(savedText(file, 0), "");

        start();
        EXPECT_EQ(game().score, 0) << "a new game";
        EXPECT_EQ(sqliteShell(file, "SELECT count(*) FROM games"), "1\n");
    }
}

// The history's row comes with the recording, from the session's own game; F2 adds none.
TEST_F(Session, aFinishedGameIsAddedToTheHistoryAndAGameGivenUpIsNot) {
    {
        SettingsStore renamed = openStore(file);
        renamed.writeString("Name4", "Dora");
    }
    start(); // the names as stored

    session->logIn(4);
    const auto before = std::chrono::system_clock::now();
    setBoard(AllStonesButTopLeftSquare);
    giveSquare();
    session->placePiece(0, 0);
    const auto after = std::chrono::system_clock::now();
    ASSERT_EQ(session->phase(), TurnPhase::Over);

    session->newGame();
    giveSquare();
    session->placePiece(3, 3);
    session->newGame(); // F2

    const SettingsStore store = openStore(file);
    const GameHistory history = readHistory(store);
    ASSERT_EQ(history.games.size(), 1U);
    const PlayedGame& row = history.games.front();
    EXPECT_EQ(row.profile, 4);
    EXPECT_EQ(row.profileName, "Dora");
    EXPECT_EQ(row.score, 1);
    EXPECT_EQ(row.level, 1);
    EXPECT_EQ(row.piecesLeft, 9);
    EXPECT_EQ(row.code, session->finishedGameCode());
    EXPECT_GE(row.ended, formatEndTime(before - std::chrono::milliseconds(1)));
    EXPECT_LE(row.ended, formatEndTime(after + std::chrono::milliseconds(1)));
}

// A write that fails after the history's row (here the end of the saved game, refused by a
// trigger an administrator left in the file) takes the row and the recording back with it.
TEST_F(Session, theHistorysRowAndTheRecordingAreOneWrite) {
    session->logIn(4);
    giveSquare();
    session->placePiece(0, 0);
    ASSERT_NE(savedText(file, 4), "");
    sqliteShell(file, "CREATE TRIGGER keep AFTER UPDATE ON settings WHEN new.value = '' "
                      "BEGIN SELECT RAISE(ABORT, 'kept'); END");
    setBoard(AllStonesButTopLeftSquare);
    giveSquare();
    session->placePiece(0, 0);
    ASSERT_EQ(session->phase(), TurnPhase::Over);
    EXPECT_FALSE(settings->keepsResults()) << "the file failed the write";
    EXPECT_EQ(readContents(file).count("Code4"), 0U);
    EXPECT_NE(savedText(file, 4), "");
    EXPECT_EQ(sqliteShell(file, "SELECT count(*) FROM sqlite_schema WHERE name = 'games'"), "0\n");
}

TEST_F(Session, eachProfileKeepsItsOwnGameAcrossLogins) {
    giveSquare();
    session->placePiece(0, 0);
    const Board firstBoard = game().board;
    session->logIn(3);
    EXPECT_EQ(game().board.countCells(CellEmpty), 64) << "profile 3 has no game yet";
    EXPECT_EQ(game().score, 0);
    giveSquare();
    session->placePiece(6, 6);
    const Board thirdBoard = game().board;

    session->logIn(0);
    EXPECT_EQ(game().board.cells, firstBoard.cells);
    EXPECT_EQ(game().score, 1);
    session->logIn(3);
    EXPECT_EQ(game().board.cells, thirdBoard.cells);

    start(); // the last player's game goes on
    EXPECT_EQ(session->profile(), 3);
    EXPECT_EQ(game().board.cells, thirdBoard.cells);
}

TEST_F(Session, aSavedGameThatCannotBeReadIsToldOnceAndANewGameStarts) {
    const std::string later = "orbolith-game 2\nlevel 3\n";
    const std::string good = [] {
        GameState state;
        Random random(1);
        state.startGame(random);
        state.score = 99;
        return writeSavedGame(state);
    }();
    const struct {
        const char* what;
        std::string literal; // SQL literal
    } cases[] = {
        {"a later version", "'" + later + "'"},
        {"stones on level 1", "'" +
                                  [&] {
                                      std::string text = good;
                                      text.replace(text.find("........"), 1, "#");
                                      return text;
                                  }() +
                                  "'"},
        {"an integer", "42"},
        {"a blob", "X'0001FF'"},
        {"a long text", "'" + std::string(100000, 'x') + "'"},
    };
    for (const auto& [what, literal] : cases) {
        session.reset();
        settings.reset();
        { SettingsStore store = openStore(file); }
        sqliteShell(file, "DELETE FROM settings WHERE name = 'SavedGame0'");
        sqliteShell(file, "INSERT INTO settings (key, name, value) VALUES ('" +
                              std::string(SettingsKey) + "', 'SavedGame0', " + literal + ")");
        start();
        EXPECT_EQ(session->phase(), TurnPhase::Ready) << what;
        EXPECT_EQ(game().score, 0) << what;
        EXPECT_EQ(game().board.countCells(CellEmpty), 64) << what;
        EXPECT_EQ(std::count_if(startEvents.begin(), startEvents.end(),
                                [](const std::string& e) { return e.starts_with("ignored "); }),
                  1)
            << what;
        start();
        EXPECT_TRUE(std::none_of(startEvents.begin(), startEvents.end(),
                                 [](const std::string& e) { return e.starts_with("ignored "); }))
            << what << ": told once";
    }
}

// Killed with SIGKILL amid play, the file is sound and holds the last turn the player finished
// (or one it finished just before the kill, not yet printed), which the next run resumes.
TEST(SessionCrash, aGameKilledAmidPlayResumesFromItsLastSavedTurn) {
    TempFolder folder;
    std::mt19937 random(16);
    int resumed = 0;
    for (int kill = 0; kill < 6; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const fs::path file = folder / ("killed" + std::to_string(kill) + ".db");
        ChildProcess player({ORBOLITH_SESSION_PLAYER, file.string(), "100000"});
        player.waitForOutput();
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(20, 400)(random)));
        player.killNow();
        player.wait();
        const std::vector<PrintedSave> printed = readPrintedSaves(player.readAll());
        ASSERT_FALSE(printed.empty());

        EXPECT_EQ(sqliteShell(file, "PRAGMA integrity_check"), "ok\n");
        const StoreContents contents = readContents(file);
        const std::string stored = contents.at("SavedGame0");
        // The last save printed, or one made after it that the kill cut off before its line.
        EXPECT_GE(savedTime(contents, 0), printed.back().madeAt) << "an older save:\n" << stored;
        if (savedTime(contents, 0) == printed.back().madeAt) {
            EXPECT_EQ(stored, printed.back().text);
        }
        if (stored.empty()) {
            continue; // killed between a game's end and the next game's first turn
        }
        const SavedGameReading reading = readSavedGame(stored);
        ASSERT_TRUE(reading.game) << stored;

        SettingsAccess settings(StoreFile{file, true}, nullptr);
        GameSession session(settings, TrackLibrary(QStringList{}), MusicPlayer::Options{});
        session.start();
        EXPECT_EQ(writeSavedGame(session.state(), session.replay()), stored);
        EXPECT_EQ(session.phase(), TurnPhase::Ready);
        session.endRun();
        ++resumed;
    }
    EXPECT_GT(resumed, 0);
}

// Another program holds the file (a read transaction, as the sqlite3 shell keeps one) while the
// game plays three turns, and then the game is killed with SIGKILL: the turns that waited were
// kept beside the file as they queued, and the start after the file is free goes on from the last.
TEST(SessionCrash, aGameKilledWhileAnotherProgramHoldsTheFileKeepsTheTurnsThatWaited) {
    TempFolder folder;
    const fs::path file = folder / "held.db";
    ASSERT_EQ(runProgram({ORBOLITH_SESSION_PLAYER, file.string(), "2"}).exitCode, 0);
    std::vector<PrintedSave> printed;
    {
        const FileHolder holder(file, ReadLock);
        ChildProcess player({ORBOLITH_SESSION_PLAYER, file.string(), "3", "stay"});
        for (int read = 0; read < 100 && std::ranges::count(player.outputSoFar(), '\n') < 3;
             ++read) {
            player.waitForOutput();
        }
        player.killNow();
        player.wait();
        printed = readPrintedSaves(player.readAll());
    }
    ASSERT_EQ(printed.size(), 3U);
    ASSERT_FALSE(printed.back().text.empty());
    const StoreContents waiting = readContents(waitingWritesFile(file));
    EXPECT_EQ(waiting.at("SavedGame0"), printed.back().text) << "kept beside the file";

    SettingsAccess settings(StoreFile{file, true}, nullptr);
    GameSession session(settings, TrackLibrary(QStringList{}), MusicPlayer::Options{});
    session.start();
    EXPECT_EQ(writeSavedGame(session.state(), session.replay()), printed.back().text);
    EXPECT_TRUE(settings.finishWrites(std::chrono::seconds(10)));
    const StoreContents contents = readContents(file);
    EXPECT_EQ(contents.at("SavedGame0"), printed.back().text);
    EXPECT_EQ(savedTime(contents, 0), printed.back().madeAt);
    EXPECT_FALSE(fs::exists(waitingWritesFile(file))) << "removed once written";
    session.endRun();
}

// Two copies of the game on one file, playing the same profile: neither is ever told of a lock,
// the file stays sound, and it ends with the save made last of all the saves both made. A third
// program takes the file now and then, as a backup tool might, so that saves of both copies
// wait in their queues and reach the file in an order of their own.
TEST(SessionCrash, twoCopiesPlayingOneProfileOnOneFileNeverFailAndTheSaveMadeLastWins) {
    TempFolder folder;
    const fs::path file = folder / "shared.db";
    { SettingsStore store = openStore(file); }
    std::atomic<bool> playing = true;
    std::thread holder([&] {
        SettingsStore store = openStore(file);
        while (playing) {
            {
                const StoreTransaction held(store); // rolled back: it only holds the file
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    std::vector<PrintedSave> saves;
    {
        ChildProcess first({ORBOLITH_SESSION_PLAYER, file.string(), "150"}, true);
        ChildProcess second({ORBOLITH_SESSION_PLAYER, file.string(), "150"}, true);
        for (ChildProcess* copy : {&first, &second}) {
            EXPECT_EQ(copy->wait(), 0);
            const std::string output = copy->readAll();
            EXPECT_EQ(output.find("told:"), std::string::npos) << output.substr(
                output.find("told:") == std::string::npos ? 0 : output.find("told:"), 700);
            std::ranges::move(readPrintedSaves(output), std::back_inserter(saves));
        }
    }
    playing = false;
    holder.join();
    ASSERT_GE(saves.size(), 300U);
    EXPECT_EQ(sqliteShell(file, "PRAGMA integrity_check"), "ok\n");
    const PrintedSave& last = *std::ranges::max_element(saves, {}, &PrintedSave::madeAt);
    const StoreContents contents = readContents(file);
    EXPECT_EQ(savedTime(contents, 0), last.madeAt);
    EXPECT_EQ(contents.at("SavedGame0"), last.text);
}

// "HighContrast" is on only for a stored 1; whatever else is stored reads as off, and nothing
// is written back.
TEST_F(Session, theHighContrastSettingReadsAnyStoredValueSafely) {
    struct Case {
        const char* stored; // an SQL literal for the stored value; nullptr: no value at all
        bool highContrast;
    };
    const Case cases[] = {
        {nullptr, false},      {"1", true},    {"0", false},     {"2", false},   {"-1", false},
        {"4294967297", false}, {"'1'", false}, {"X'01'", false}, {"1.0", false}, {"''", false},
    };
    for (const Case& c : cases) {
        session.reset();
        settings.reset();
        { SettingsStore store = openStore(file); } // the table exists
        sqliteShell(file, "DELETE FROM settings WHERE name = 'HighContrast'");
        if (c.stored != nullptr) {
            sqliteShell(file, "INSERT INTO settings (key, name, value) VALUES ('" +
                                  std::string(SettingsKey) + "', 'HighContrast', " + c.stored +
                                  ")");
        }
        const StoreContents before = readContents(file);
        start();
        const std::string label = c.stored != nullptr ? c.stored : "missing";
        EXPECT_EQ(session->highContrast(), c.highContrast) << label;
        EXPECT_EQ(readContents(file), before) << label << ": nothing written back";
    }

    QSignalSpy contrast(session.get(), &GameSession::preferenceChanged);
    session->setPreference(Preference::HighContrast, 1);
    EXPECT_EQ(readContents(file).at("HighContrast"), "int:1");
    session->setPreference(Preference::HighContrast, 0);
    EXPECT_EQ(readContents(file).at("HighContrast"), "int:0");
    EXPECT_EQ(contrast.count(), 2);
}

// "Zoom" is one of the zoom steps; whatever else is stored (missing, text, a blob, 0, a percent
// between the steps, negative, huge) reads as 100, and nothing is written back.
TEST_F(Session, theZoomSettingReadsAnyStoredValueSafely) {
    struct Case {
        const char* stored; // an SQL literal for the stored value; nullptr: no value at all
        int zoom;
    };
    const Case cases[] = {
        {nullptr, 100}, {"100", 100},        {"150", 150},   {"200", 200},
        {"300", 300},   {"0", 100},          {"125", 100},   {"-200", 100},
        {"400", 100},   {"4294967496", 100}, {"'200'", 100}, {"X'C8'", 100},
        {"200.0", 100}, {"''", 100},         {"NULL", 100},  {"-2147483648", 100},
    };
    for (const Case& c : cases) {
        session.reset();
        settings.reset();
        { SettingsStore store = openStore(file); } // the table exists
        sqliteShell(file, "DELETE FROM settings WHERE name = 'Zoom'");
        if (c.stored != nullptr) {
            sqliteShell(file, "INSERT INTO settings (key, name, value) VALUES ('" +
                                  std::string(SettingsKey) + "', 'Zoom', " + c.stored + ")");
        }
        const StoreContents before = readContents(file);
        start();
        const std::string label = c.stored != nullptr ? c.stored : "missing";
        EXPECT_EQ(session->zoom(), c.zoom) << label;
        EXPECT_EQ(readContents(file), before) << label << ": nothing written back";
    }

    QSignalSpy zoom(session.get(), &GameSession::preferenceChanged);
    session->setPreference(Preference::Zoom, 200);
    EXPECT_EQ(readContents(file).at("Zoom"), "int:200");
    for (const int notAStep : {125, 0, -100, 100000}) {
        session->setPreference(Preference::Zoom, notAStep);
    }
    session->setPreference(Preference::Zoom, 200);
    EXPECT_EQ(readContents(file).at("Zoom"), "int:200") << "only the steps are taken";
    EXPECT_EQ(session->zoom(), 200);
    ASSERT_EQ(zoom.count(), 1);
    EXPECT_EQ(zoom.at(0).at(1).toInt(), 200);
}

// The three preferences share one setter and one signal: each is stored under its own name as
// the number it has always been kept as, signalled with that number, and read back by the next
// run; a value it already has, or cannot have, neither writes nor signals.
TEST_F(Session, eachPreferenceIsSetStoredAndSignalledThroughOneSetter) {
    struct Case {
        Preference which;
        const char* storedName;
        int value;             // the value set
        int held;              // what the session then holds and signals
        std::string stored;    // what the file then holds
        std::vector<int> idle; // values that change nothing afterwards
    };
    const Case cases[] = {
        {Preference::ShowLanding, "ShowLanding", 0, 0, "int:0", {0}},
        {Preference::HighContrast, "HighContrast", 7, 1, "int:1", {1, -3}},
        {Preference::Zoom, "Zoom", 300, 300, "int:300", {300, 125, 0, -100}},
    };
    for (const Case& c : cases) {
        QSignalSpy changed(session.get(), &GameSession::preferenceChanged);
        session->setPreference(c.which, c.value);
        EXPECT_EQ(session->preferences().value(c.which), c.held) << c.storedName;
        EXPECT_EQ(readContents(file).at(c.storedName), c.stored) << c.storedName;
        ASSERT_EQ(changed.count(), 1) << c.storedName;
        EXPECT_EQ(changed.at(0).at(0).value<Preference>(), c.which) << c.storedName;
        EXPECT_EQ(changed.at(0).at(1).toInt(), c.held) << c.storedName;

        const StoreContents before = readContents(file);
        for (const int value : c.idle) {
            session->setPreference(c.which, value);
        }
        EXPECT_EQ(changed.count(), 1) << c.storedName << ": nothing more signalled";
        EXPECT_EQ(readContents(file), before) << c.storedName << ": nothing more written";
    }

    start(); // the next run reads all three, and tells each at its start
    EXPECT_FALSE(session->showsLanding());
    EXPECT_TRUE(session->highContrast());
    EXPECT_EQ(session->zoom(), 300);
}

// A rename through the session keeps the names in the file, cleaned as they are read, and tells
// whoever shows them, with the names themselves.
TEST_F(Session, renamedProfilesAreStoredAndSignalledWithTheirNames) {
    QSignalSpy renamed(session.get(), &GameSession::profileNamesChanged);
    ProfileNames names = session->profileNames();
    names[2] = "Ann";
    names[5] = "Bo";
    session->renameProfiles(names);

    ASSERT_EQ(renamed.count(), 1);
    EXPECT_EQ(renamed.at(0).at(0).value<ProfileNames>(), names);
    EXPECT_EQ(session->profileNames(), names);
    EXPECT_EQ(readContents(file).at("Name2"), "Ann");
    EXPECT_EQ(readContents(file).at("Name5"), "Bo");
    session->logIn(2);
    EXPECT_EQ(session->profileName(session->profile()), "Ann");

    start();
    EXPECT_EQ(session->profileNames(), names) << "the next run reads them back";
}

} // namespace
} // namespace orbolith::testing

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
