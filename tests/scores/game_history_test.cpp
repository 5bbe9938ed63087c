// The history of finished games beside the settings: rows added once however often the work runs,
// rows of any kind read safely, the files that hold a history, the writes that wait for a held
// file, and the statistics window's figures.

#include "StoreTestSupport.h"

#include "rules/DailySeed.h"
#include "rules/ReplayText.h"
#include "scores/GameHistory.h"
#include "scores/Recording.h"
#include "scores/SettingsAccess.h"
#include "scores/SettingsValues.h"
#include "validation/ValidationCode.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace orbolith::testing {
namespace {

using ::testing::ElementsAre;

// The values follow the order profile, name, end time, score, level, pieces left, code. The code
// repeats score, level and pieces left with leading zeros, so a changed figure needs a changed
// code to stay consistent.
const PlayedGame Cleo700{2, "Cleo", "2026-12-17T03:25:34.123Z", 700,
                         3, 4,      "0000700x0003x0004x2.06x"};
const PlayedGame Cleo950{2, "Cleo", "2026-12-17T03:40:00.000Z", 950,
                         4, 1,      "0000950x0004x0001x2.06x"};
// Ends later than both of Cleo's games, so adding it between them tells the order of adding apart
// from the order of time.
const PlayedGame Ann120{0, "Ann", "2026-12-17T04:00:00.500Z", 120, 1, 6, "0000120x0001x0006x2.06x"};

// Opens the file anew for each call and closes it on return, so the result is what the file holds
// and not what an earlier handle remembers. Without a profile the games of all profiles are read.
GameHistory historyOf(const fs::path& file, std::optional<int> profile = std::nullopt) {
    const SettingsStore store = openStore(file);
    return readHistory(store, profile);
}

// Looks at names only, in the file's own folder and not below it. The file itself would count too
// if its name held the infix.
std::size_t filesBesideCount(const fs::path& file, const std::string& infix) {
    std::size_t found = 0;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        found += entry.path().filename().string().find(infix) != std::string::npos ? 1 : 0;
    }
    return found;
}

// Asks the sqlite3 shell rather than readHistory, so rows that the reader would skip or merge
// still count. The answer ends in a newline, which the expected texts must include.
std::string countRows(const fs::path& file) {
    return sqliteShell(file, "SELECT count(*) FROM games");
}

// ---------------------------------------------------------------------------------------------
// Adding and reading

TEST(GameHistory, aFileWithoutTheTableHasNoHistoryAndTheFirstGameMakesIt) {
    TempFolder folder;
    const fs::path file = folder / "registry.db";
    {
        // The store lives only in this block, so the reads further down work on a file that has
        // been closed.
        SettingsStore store = openStore(file);
        // Reading must cope with the missing table and must not create it, which the query after
        // it confirms while the store is still open.
        EXPECT_TRUE(readHistory(store).games.empty());
        EXPECT_EQ(sqliteShell(file, "SELECT count(*) FROM sqlite_schema WHERE name = 'games'"),
                  "0\n")
            << "opening the file makes nothing beside the settings";
        appendToHistory(store, Cleo700);
        appendToHistory(store, Ann120);
        appendToHistory(store, Cleo950);
    }
    // Cleo950 ended before Ann120 but was added after it, so sorting by end time would fail here.
    EXPECT_THAT(historyOf(file).games, ElementsAre(Cleo700, Ann120, Cleo950)) << "in order added";
    EXPECT_THAT(historyOf(file, 2).games, ElementsAre(Cleo700, Cleo950));
    EXPECT_TRUE(historyOf(file, 5).games.empty());
    // typeof shows that the score is stored as a number and not as text that merely looks the
    // same.
    EXPECT_EQ(sqliteShell(file, "SELECT profile, name, ended, score, level, pieces_left, code, "
                                "typeof(score) FROM games WHERE profile = 0"),
              "0|Ann|2026-12-17T04:00:00.500Z|120|1|6|0000120x0001x0006x2.06x|integer\n");
}

TEST(GameHistory, theSameGameAddedAgainIsKeptOnce) {
    TempFolder folder;
    const fs::path file = folder / "registry.db";
    SettingsStore store = openStore(file);
    appendToHistory(store, Cleo700);
    appendToHistory(store, Cleo700);
    // Only the end time differs from Cleo700, which must be enough to make it a separate game.
    PlayedGame sameResultLater = Cleo700;
    sameResultLater.ended = "2026-12-17T03:30:00.000Z";
    appendToHistory(store, sameResultLater);
    EXPECT_THAT(readHistory(store).games, ElementsAre(Cleo700, sameResultLater))
        << "the same result at another time is another game";
}

TEST(GameHistory, theRowAndTheRecordingStandOrFallTogether) {
    TempFolder folder;
    const fs::path file = folder / "registry.db";
    SettingsStore store = openStore(file);
    const FinishedGame game{700, 3, 4, 2, "Cleo", "0000700x0003x0004x2.06x"};
    {
        // Leaving the block without a commit drops both writes. An addition that committed by
        // itself would leave its row behind and fail the checks below.
        StoreTransaction transaction(store);
        recordFinishedGame(store, game);
        appendToHistory(store, playedGame(game, std::chrono::system_clock::now()));
        // no commit: the work failed after both
    }
    // Code2 is where the recording of profile 2 puts its code, as the next test reads after a
    // commit.
    EXPECT_EQ(readContents(file).count("Code2"), 0U);
    EXPECT_TRUE(readHistory(store).games.empty());
    EXPECT_EQ(sqliteShell(file, "SELECT count(*) FROM sqlite_schema WHERE name = 'games'"), "0\n")
        << "the table made for it went too";
}

// A games table the game did not make: the recording goes on without the history, and the file
// stays usable. A file holding a games table and no settings is another program's.
TEST(GameHistory, aTableOfAnotherShapeNeverStopsTheRecording) {
    for (const char* foreign :
         {"CREATE TABLE games(x)", "CREATE VIEW games AS SELECT 1 AS x",
          "CREATE TABLE games(id INTEGER PRIMARY KEY, profile, name, ended, score, level, "
          "pieces_left, code, CHECK (score < 0))"}) {
        SCOPED_TRACE(foreign);
        TempFolder folder;
        const fs::path file = folder / "registry.db";
        { const SettingsStore made = openStore(file); }
        sqliteShell(file, foreign);
        SettingsStore store = openStore(file);
        const FinishedGame game{700, 3, 4, 2, "Cleo", "0000700x0003x0004x2.06x"};
        {
            StoreTransaction transaction(store);
            recordFinishedGame(store, game);
            EXPECT_NO_THROW(appendToHistory(store, playedGame(game, {})));
            transaction.commit();
        }
        EXPECT_NE(store.takeRefusedHistory(), "") << "noted, for the player to be told";
        EXPECT_EQ(store.takeRefusedHistory(), "") << "and only once";
        EXPECT_EQ(readContents(file).at("Code2"), game.code);
        EXPECT_NO_THROW((void)readHistory(store));
    }

    TempFolder folder;
    const fs::path onlyGames = folder / "games.db";
    sqliteShell(onlyGames, "CREATE TABLE games(x)");
    EXPECT_THROW((void)openStore(onlyGames), StoreError);
}

// ---------------------------------------------------------------------------------------------
// Rows of any kind, size or content, as another program or the sqlite3 shell may leave them

struct StoredRow {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    // SQL text pasted into the INSERT as it stands, so texts need their own quotes and NULL, blobs
    // and function calls work too.
    const char* values; // profile, name, ended, score, level, pieces_left, code
    // Empty when the row must be left out and counted as unreadable; otherwise the game as it must
    // come back, with any repairs to its texts.
    std::optional<PlayedGame> read;
};

class StoredRows : public ::testing::TestWithParam<StoredRow> {};

// Each case puts a normal row first and the row under test second, so that a bad row can be seen
// to cost only itself.
TEST_P(StoredRows, areReadSafely) {
    TempFolder folder;
    const fs::path file = folder / "registry.db";
    { const SettingsStore made = openStore(file); }
    // A table without types or constraints takes anything, as a hand-made one may.
    sqliteShell(file, std::string("CREATE TABLE games(id INTEGER PRIMARY KEY, profile, name, "
                                  "ended, score, level, pieces_left, code);"
                                  "INSERT INTO games VALUES (NULL, 2, 'Cleo', "
                                  "'2026-12-17T03:25:34.123Z', 700, 3, 4, "
                                  "'0000700x0003x0004x2.06x');"
                                  "INSERT INTO games VALUES (NULL, ") +
                          GetParam().values + ");");
    const GameHistory history = historyOf(file);
    // Stops the test here if nothing was read, since front() on an empty list is undefined.
    ASSERT_FALSE(history.games.empty());
    EXPECT_EQ(history.games.front(), Cleo700) << "the row before is read as ever";
    if (GetParam().read) {
        ASSERT_EQ(history.games.size(), 2U);
        EXPECT_EQ(history.games.back(), *GetParam().read);
        // A row whose texts were blanked or cut still counts as readable.
        EXPECT_EQ(history.unreadable, 0);
    } else {
        EXPECT_EQ(history.games.size(), 1U);
        EXPECT_EQ(history.unreadable, 1);
    }
}

// The numbers decide whether a row is kept: a profile, score, level or count of pieces that is no
// integer or lies out of range drops the whole row, as profile 8 and level 0 do. Faults in the
// texts only blank or shorten them: the name is cut at 32 bytes, the code at 256, and a time that
// is not a valid end time becomes empty. In the case of the cut name, 31 letters and a two-byte
// 'é' make 33 bytes; cutting at 32 would split the 'é', so only the 31 letters remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredRows,
    ::testing::Values(
        StoredRow{"aGameOfTheGame",
                  "2, 'Cleo', '2026-12-17T03:40:00.000Z', 950, 4, 1, "
                  "'0000950x0004x0001x2.06x'",
                  Cleo950},
        StoredRow{"scoreAsText", "2, 'Cleo', '2026-12-17T03:25:35.000Z', 'lots', 3, 4, 'c'",
                  std::nullopt},
        StoredRow{"scoreNull", "2, 'Cleo', '2026-12-17T03:25:35.000Z', NULL, 3, 4, 'c'",
                  std::nullopt},
        StoredRow{"scoreBlob", "2, 'Cleo', '2026-12-17T03:25:35.000Z', x'00ff', 3, 4, 'c'",
                  std::nullopt},
        StoredRow{"scoreReal", "2, 'Cleo', '2026-12-17T03:25:35.000Z', 700.5, 3, 4, 'c'",
                  std::nullopt},
        StoredRow{"scoreNegative", "2, 'Cleo', '2026-12-17T03:25:35.000Z', -1, 3, 4, 'c'",
                  std::nullopt},
        StoredRow{"scoreHuge",
                  "2, 'Cleo', '2026-12-17T03:25:35.000Z', 9223372036854775807, 3, 4, 'c'",
                  std::nullopt},
        StoredRow{"scoreAtTheTop", "2, 'Cleo', '2026-12-17T03:25:35.000Z', 999999999, 3, 4, 'c'",
                  PlayedGame{2, "Cleo", "2026-12-17T03:25:35.000Z", 999999999, 3, 4, "c"}},
        StoredRow{"levelZero", "2, 'Cleo', '2026-12-17T03:25:35.000Z', 5, 0, 4, 'c'", std::nullopt},
        StoredRow{"piecesNegative", "2, 'Cleo', '2026-12-17T03:25:35.000Z', 5, 1, -4, 'c'",
                  std::nullopt},
        StoredRow{"profileEight", "8, 'Cleo', '2026-12-17T03:25:35.000Z', 5, 1, 4, 'c'",
                  std::nullopt},
        StoredRow{"profileAsText", "'two', 'Cleo', '2026-12-17T03:25:35.000Z', 5, 1, 4, 'c'",
                  std::nullopt},
        StoredRow{"nameNullTimeBlobCodeNumber", "2, NULL, x'41', 5, 1, 4, 17",
                  PlayedGame{2, "", "", 5, 1, 4, ""}},
        StoredRow{"hugeTextsAreCut",
                  "2, printf('%.*c', 2000000, 'n'), printf('%.*c', 2000000, 't'), 5, 1, 4, "
                  "printf('%.*c', 2000000, 'c')",
                  PlayedGame{2, std::string(32, 'n'), "", 5, 1, 4, std::string(256, 'c')}},
        StoredRow{"aNameCutBetweenCharacters",
                  "2, printf('%.*c', 31, 'n') || 'é', '2026-12-17T03:25:35.000Z', 5, 1, 4, 'c'",
                  PlayedGame{2, std::string(31, 'n'), "2026-12-17T03:25:35.000Z", 5, 1, 4, "c"}},
        StoredRow{"timeOfNoDay", "2, 'Cleo', '2026-02-30T03:25:35.000Z', 5, 1, 4, 'c'",
                  PlayedGame{2, "Cleo", "", 5, 1, 4, "c"}},
        StoredRow{"timeOfAnotherForm", "2, 'Cleo', '2026-12-17 03:25:35', 5, 1, 4, 'c'",
                  PlayedGame{2, "Cleo", "", 5, 1, 4, "c"}}),
    [](const auto& param) { return std::string(param.param.name); });

// The replay and the daily game's columns, as another program or the sqlite3 shell may leave them.
TEST(StoredReplayColumns, areReadSafely) {
    const struct {
        const char* values; // replay, day, ranked
        std::string replay;
        bool hasReplay;
        std::optional<std::int32_t> day;
        bool ranked;
    } cases[] = {
        {"NULL, NULL, NULL", "", false, std::nullopt, false},
        {"'ORB1-XYZ', '2024-10-04', 1", "ORB1-XYZ", true, 20'000, true},
        {"'ORB1-XYZ', '2024-10-04', 0", "ORB1-XYZ", true, 20'000, false},
        {"'ORB1-XYZ', '2024-10-04', '1'", "ORB1-XYZ", true, 20'000, false},
        {"'ORB1-XYZ', NULL, 1", "ORB1-XYZ", true, std::nullopt, false},
        {"x'00ff', '2024-02-30', 1", "", false, std::nullopt, false},
        {"17, 20000, 2", "", false, std::nullopt, false},
        {"'', '2024-10-04 ', 1", "", false, std::nullopt, false},
        {"printf('%.*c', 3000000, 'r'), printf('%.*c', 3000000, 'd'), 1",
         std::string(MaxReplayTextLength, 'r'), true, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values);
        TempFolder folder;
        const fs::path file = folder / "registry.db";
        { const SettingsStore made = openStore(file); }
        sqliteShell(file, std::string("CREATE TABLE games(id INTEGER PRIMARY KEY, profile, name, "
                                      "ended, score, level, pieces_left, code, replay, day, "
                                      "ranked);"
                                      "INSERT INTO games VALUES (NULL, 2, 'Cleo', "
                                      "'2026-12-17T03:25:34.123Z', 700, 3, 4, "
                                      "'0000700x0003x0004x2.06x', ") +
                              c.values + ");");
        const GameHistory history = historyOf(file);
        ASSERT_EQ(history.games.size(), 1U);
        const PlayedGame& game = history.games.front();
        EXPECT_EQ(game.replay, c.replay);
        EXPECT_EQ(game.hasReplay, c.hasReplay);
        EXPECT_EQ(game.day, c.day);
        EXPECT_EQ(game.ranked, c.ranked);

        const SettingsStore store = openStore(file);
        const GameHistory listed = readHistory(store, 2, HistoryReplays::Skipped);
        ASSERT_EQ(listed.games.size(), 1U);
        EXPECT_EQ(listed.games.front().replay, "") << "left for readHistoryReplay";
        EXPECT_EQ(listed.games.front().hasReplay, c.hasReplay)
            << "any text is a replay to offer; the replay window judges it";
        EXPECT_EQ(readHistoryReplay(store, listed.rowIds.front()), c.replay);
    }
}

// A history made before the replays were kept: read as ever, and the next game recorded adds
// the new columns in its own transaction, every row kept.
TEST(OlderHistory, getsTheNewColumnsWithTheNextGameAndKeepsEveryRow) {
    TempFolder folder;
    const fs::path file = folder / "registry.db";
    { const SettingsStore made = openStore(file); }
    const std::string oldShape =
        "CREATE TABLE games(id INTEGER PRIMARY KEY, profile INTEGER NOT NULL, name TEXT NOT NULL, "
        "ended TEXT NOT NULL, score INTEGER NOT NULL, level INTEGER NOT NULL, pieces_left INTEGER "
        "NOT NULL, code TEXT NOT NULL, UNIQUE (profile, ended, code));";
    sqliteShell(file, oldShape +
                          "INSERT INTO games VALUES (NULL, 2, 'Cleo', '2026-12-17T03:25:34.123Z', "
                          "700, 3, 4, '0000700x0003x0004x2.06x');"
                          "INSERT INTO games VALUES (NULL, 0, 'Ann', '2026-12-17T04:00:00.500Z', "
                          "120, 1, 6, '0000120x0001x0006x2.06x');");
    const std::string schemaBefore = sqliteShell(file, "SELECT sql FROM sqlite_schema");
    EXPECT_THAT(historyOf(file).games, ElementsAre(Cleo700, Ann120));
    EXPECT_EQ(sqliteShell(file, "SELECT sql FROM sqlite_schema"), schemaBefore)
        << "reading changes nothing";

    PlayedGame daily = Cleo950;
    daily.replay = "ORB1-SOMEREPLAY";
    daily.hasReplay = true;
    daily.day = parseDay("2026-12-17");
    {
        SettingsStore store = openStore(file);
        markDailyTry(store, daily);
        EXPECT_TRUE(daily.ranked) << "the first of its day, finished on its day";
        StoreTransaction transaction(store);
        appendToHistory(store, daily);
        // no commit: the columns go with the row
    }
    EXPECT_EQ(sqliteShell(file, "SELECT sql FROM sqlite_schema"), schemaBefore);
    {
        SettingsStore store = openStore(file);
        appendToHistory(store, daily);
        PlayedGame again = daily;
        again.ended = "2026-12-17T05:00:00.000Z";
        again.code = "another";
        markDailyTry(store, again);
        EXPECT_FALSE(again.ranked) << "the day's ranked try is taken";
    }
    EXPECT_THAT(historyOf(file).games, ElementsAre(Cleo700, Ann120, daily));
    EXPECT_EQ(sqliteShell(file, "SELECT replay, day, ranked FROM games ORDER BY id"),
              "||\n||\nORB1-SOMEREPLAY|2026-12-17|1\n");
    EXPECT_EQ(sqliteShell(file, "PRAGMA integrity_check"), "ok\n");
}

TEST(EndTimes, areWrittenInUtcToTheMillisecondAndCheckedWhenRead) {
    using namespace std::chrono;
    const sys_days day = year(2026) / December / 17;
    EXPECT_EQ(formatEndTime(day + hours(3) + minutes(25) + seconds(34) + milliseconds(123)),
              "2026-12-17T03:25:34.123Z");
    // One millisecond before the clock's epoch. The day has to be rounded down here; rounding
    // towards zero would give 1970-01-01 and a negative time of day.
    EXPECT_EQ(formatEndTime(sys_days(year(1969) / December / 31) + hours(23) + minutes(59) +
                            seconds(59) + milliseconds(999)),
              "1969-12-31T23:59:59.999Z");
    // 2024 is a leap year, so its 29 February must pass, while the same day in 2025 is among the
    // bad ones.
    for (const char* good : {"2026-12-17T03:25:34.123Z", "2024-02-29T23:59:59.999Z"}) {
        EXPECT_TRUE(isEndTime(good)) << good;
    }
    // Each text breaks one rule: nothing at all, no milliseconds, no Z, a day that does not exist,
    // hour 24, minute 60, a letter among the digits, and a space in place of the T.
    for (const char* bad :
         {"", "2026-12-17T03:25:34Z", "2026-12-17T03:25:34.123", "2025-02-29T00:00:00.000Z",
          "2026-12-17T24:00:00.000Z", "2026-12-17T03:60:00.000Z", "2026-12-17T03:25:34.12xZ",
          "2026-12-17 03:25:34.123Z"}) {
        EXPECT_FALSE(isEndTime(bad)) << bad;
    }
}

// ---------------------------------------------------------------------------------------------
// A file another program holds: the game recorded on the copy is written to the file once

SettingsAccess::HandlerWork recordWork(const FinishedGame& game) {
    return
        [game, played = playedGame(game, std::chrono::system_clock::now())](SettingsStore& store) {
            recordFinishedGame(store, game);
            appendToHistory(store, played);
        };
}

TEST(HeldHistory, aGameFinishedWhileTheFileIsHeldIsAddedOnceWhenItIsFree) {
    TempFolder folder;
    const fs::path file = folder / "registry.db";
    SettingsAccess settings({file, true}, nullptr);
    {
        // The lock lasts until the end of this block, so the write runs while the file is held and
        // has to wait.
        FileHolder holder(file, WriteLock);
        settings.runWrite(recordWork(FirstGame));
        EXPECT_NE(settings.checkWaitingWrites(), SettingsAccess::WaitingWrites::None);
    }
    // With the holder gone the waiting write can go through; the ten seconds are an upper limit,
    // not a fixed delay.
    EXPECT_TRUE(settings.finishWrites(std::chrono::seconds(10)));
    // One row, although the work had already run while the file was held.
    EXPECT_EQ(countRows(file), "1\n");
    EXPECT_EQ(historyOf(file).games.front().code, FirstGame.code);
}

// A lock that outlasts the close: the game waits in the file beside the store, and is added at
// the next start; a start that finds that file again (a crash before it was removed) adds nothing.
TEST(HeldHistory, aGameStillWaitingAtTheCloseIsAddedAtTheNextStartOnce) {
    TempFolder folder;
    const fs::path file = folder / "registry.db";
    const fs::path leftovers = waitingWritesFile(file);
    {
        SettingsAccess settings({file, true}, nullptr);
        // Declared after the settings and so destroyed before them: the lock covers the whole call
        // to finishWrites, but not the closing of the settings.
        FileHolder holder(file, ExclusiveLock);
        settings.runWrite(recordWork(FirstGame));
        // The exclusive lock outlasts the 300 milliseconds, so the write cannot be finished and
        // the call has to say so.
        EXPECT_FALSE(settings.finishWrites(std::chrono::milliseconds(300)));
    }
    ASSERT_TRUE(fs::exists(leftovers));
    // The next start removes the waiting file, so a copy is kept to play the crash with.
    fs::copy_file(leftovers, folder / "kept-waiting");
    // The first start adds the waiting game. The second finds the same file again, put back at the
    // end of the first round, and must leave the count at one.
    for (int start = 0; start < 2; ++start) {
        {
            SettingsAccess next({file, true}, nullptr);
            EXPECT_TRUE(next.finishWrites(std::chrono::seconds(10)));
        }
        EXPECT_FALSE(fs::exists(leftovers));
        EXPECT_EQ(countRows(file), "1\n") << "start " << start;
        // copy_file does not overwrite by default, so this also relies on the waiting file having
        // been removed.
        fs::copy_file(folder / "kept-waiting", leftovers);
    }
    const GameHistory history = historyOf(file);
    ASSERT_EQ(history.games.size(), 1U);
    EXPECT_EQ(history.games.front().score, 700);
    EXPECT_EQ(history.games.front().profileName, "Cleo");
}

// ---------------------------------------------------------------------------------------------
// A history that refuses the game's rows: told once, while the results are recorded as ever

constexpr const char* GamesTable =
    "CREATE TABLE games(id INTEGER PRIMARY KEY, profile INTEGER NOT NULL, name TEXT NOT NULL, "
    "ended TEXT NOT NULL, score INTEGER NOT NULL, level INTEGER NOT NULL, pieces_left INTEGER NOT "
    "NULL, code TEXT NOT NULL, UNIQUE (profile, ended, code));";

TEST(RefusedHistory, isToldOnceInPlainWordsAndTheRecordingGoesOn) {
    const FinishedGame secondGame{950, 4, 1, 2, "Cleo", "0000950x0004x0001x2.06x"};
    const struct {
        const char* what;
        std::string schema; // run by the sqlite3 shell before the games end
        const char* named;  // what the message names of the refusal; nullptr: nothing is told
        bool held;          // the first game ends while another program holds the file
    } cases[] = {
        {"the game's own table", GamesTable, nullptr, false},
        {"a view", "CREATE VIEW games AS SELECT 1 AS x", "view", false},
        {"a view, the file held", "CREATE VIEW games AS SELECT 1 AS x", "view", true},
        {"another shape", "CREATE TABLE games(x)", "no column named profile", false},
        {"a check that drops rows",
         "CREATE TABLE games(id INTEGER PRIMARY KEY, profile, name, ended, score, level, "
         "pieces_left, code, CHECK (score < 0))",
         "drops the rows", false},
        {"a trigger that refuses",
         std::string(GamesTable) + "CREATE TRIGGER no BEFORE INSERT ON games "
                                   "BEGIN SELECT RAISE(ABORT, 'no new games'); END",
         "no new games", false},
        {"a trigger that drops rows",
         std::string(GamesTable) + "CREATE TRIGGER no BEFORE INSERT ON games "
                                   "BEGIN SELECT RAISE(IGNORE); END",
         "drops the rows", true},
    };
    for (const auto& [what, schema, named, held] : cases) {
        SCOPED_TRACE(what);
        TempFolder folder;
        const fs::path file = folder / "registry.db";
        { const SettingsStore made = openStore(file); }
        sqliteShell(file, schema);
        std::vector<std::string> told;
        SettingsAccess settings({file, true},
                                [&](const std::string& message) { told.push_back(message); });
        if (held) {
            FileHolder holder(file, WriteLock);
            settings.runWrite(recordWork(FirstGame));
        } else {
            settings.runWrite(recordWork(FirstGame));
        }
        EXPECT_TRUE(settings.finishWrites(std::chrono::seconds(10)));
        (void)settings.checkWaitingWrites(); // the window's timer, once more
        settings.runWrite(recordWork(secondGame));

        const StoreContents stored = readContents(file);
        EXPECT_EQ(stored.at("TopScore0"), "950/4/1");
        EXPECT_EQ(stored.at("TopScore1"), "700/3/4");
        EXPECT_EQ(stored.at("Code2"), secondGame.code);
        EXPECT_TRUE(settings.keepsResults());
        if (named == nullptr) {
            EXPECT_TRUE(told.empty());
            EXPECT_EQ(countRows(file), "2\n");
            continue;
        }
        ASSERT_EQ(told.size(), 1U) << "told once, for both games";
        EXPECT_THAT(told[0], ::testing::HasSubstr("history"));
        EXPECT_THAT(told[0], ::testing::HasSubstr("\"games\""));
        EXPECT_THAT(told[0], ::testing::HasSubstr(file.string()));
        EXPECT_THAT(told[0], ::testing::HasSubstr(named));
    }
}

// ---------------------------------------------------------------------------------------------
// A damaged file: the new file that takes its place keeps every game that can still be read

struct HistoryDamage {
    // Used as the end of the test's name, so letters and digits only.
    const char* name;
    // The page overwritten with noise, chosen among the pages of the history's rows (numbered
    // from 1, as SQLite does); `leaves` is never empty.
    std::size_t (*damagedPage)(const std::vector<std::size_t>& leaves);
};

// Asks SQLite's dbstat table which pages hold the rows of games. The sqlite3 shell must be built
// with dbstat; without it the list comes back empty and the test stops at its check of the page
// count.
std::vector<std::size_t> historyLeafPages(const fs::path& file) {
    std::vector<std::size_t> pages;
    std::istringstream listed(sqliteShell(
        file,
        "SELECT pageno FROM dbstat WHERE name = 'games' AND pagetype = 'leaf' ORDER BY pageno"));
    // The shell prints one number to a line; reading past the last one fails and ends the loop.
    for (std::size_t page = 0; listed >> page;) {
        pages.push_back(page);
    }
    return pages;
}

class DamagedHistory : public ::testing::TestWithParam<HistoryDamage> {};

TEST_P(DamagedHistory, keepsEveryGameThatCanStillBeReadOnceAndInOrder) {
    TempFolder folder;
    const fs::path file = folder / "registry.db";
    std::vector<PlayedGame> games;
    {
        // The store is closed at the end of this block, before the file's bytes are read and
        // changed behind its back.
        SettingsStore store = openStore(file);
        // A setting beside the history, to show that the repair carries over both.
        store.writeString("Name2", "Cleo");
        for (int i = 0; i < 300; ++i) {
            PlayedGame game = Cleo700;
            game.score = i;
            // Each game ends a minute after the one before, starting 20440 days after the epoch.
            // Distinct times and scores keep the games from being taken for repeats and let each
            // one be recognised afterwards.
            game.ended = formatEndTime(std::chrono::system_clock::time_point() +
                                       std::chrono::hours(24 * 365 * 56) + std::chrono::minutes(i));
            games.push_back(game);
        }
        appendToHistory(store, games);
    }
    const std::vector<std::size_t> leaves = historyLeafPages(file);
    // With four or more pages the first, middle and last are different pages, and the damage
    // leaves others whole.
    ASSERT_GE(leaves.size(), 4U) << "the history spans several pages";
    std::string bytes = fileBytes(file);
    // Must equal the page size of the file, or the noise lands somewhere other than the chosen
    // page.
    const std::size_t pageSize = 4096;
    // SQLite counts pages from 1 and the byte offsets count from 0: page 5 becomes 4 and starts at
    // byte 16384.
    const std::size_t page = GetParam().damagedPage(leaves) - 1;
    // Skips the 8 bytes of a leaf page's header, so the page still passes for a leaf while every
    // fifth byte of its cell pointers and rows is overwritten. For page 5 the first byte changed
    // is 16392.
    for (std::size_t i = page * pageSize + 8; i < (page + 1) * pageSize; i += 5) {
        bytes[i] = static_cast<char>(i * 37);
    }
    writeFile(file, bytes);

    { const SettingsAccess settings({file, true}, nullptr); }
    // Opening the settings just above does the repair and keeps the old file under a name with
    // this infix; exactly one such file means that it was repaired once.
    EXPECT_EQ(filesBesideCount(file, ".damaged-"), 1U) << "repaired";
    EXPECT_EQ(sqliteShell(file, "PRAGMA integrity_check"), "ok\n");
    EXPECT_EQ(readContents(file).at("Name2"), "Cleo");
    const GameHistory kept = historyOf(file);
    // An average, rounded down. With 300 games on 6 pages it is 50, so at least 200 games must
    // survive: the damaged page may cost its own rows and about as many again.
    const std::size_t perPage = games.size() / leaves.size();
    EXPECT_GE(kept.games.size(), games.size() - 2 * perPage) << "little beyond the page's own";
    // If no game were lost, the noise would have missed the rows and the test would prove nothing.
    EXPECT_LT(kept.games.size(), games.size()) << "the noise cost some games";
    // Every game kept is one of the file's, in the order played, and none twice.
    auto next = games.begin();
    for (const PlayedGame& game : kept.games) {
        // The search goes on from behind the last match and never back, so a game that comes twice
        // or out of order is not found and fails the check below.
        next = std::find(next, games.end(), game);
        ASSERT_NE(next, games.end()) << "score " << game.score;
        ++next;
    }
}

// A page in the middle has readable rows on both sides, while the first and last pages have them
// on one side only, so reading must be able both to begin after the damage and to stop before it.
// With 6 pages the middle one is the fourth.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedHistory,
    ::testing::Values(
        HistoryDamage{
            "aPageInTheMiddle",
            [](const std::vector<std::size_t>& leaves) { return leaves[leaves.size() / 2]; }},
        HistoryDamage{"theFirstPage",
                      [](const std::vector<std::size_t>& leaves) { return leaves.front(); }},
        HistoryDamage{"theLastPage",
                      [](const std::vector<std::size_t>& leaves) { return leaves.back(); }}),
    [](const auto& param) { return std::string(param.param.name); });

// Every page of the settings lost, the history whole: the new file's top ten and bests are what
// recording the recovered games again leaves (rows "score/level/pieces" with the names the
// profiles had, bests the games' own codes), and the player is told what was kept.
TEST(DamagedRecords, areRebuiltFromTheRecoveredHistory) {
    TempFolder folder;
    const fs::path file = folder / "registry.db";
    const std::array<std::string, 3> names{"Ann", "Bea", "Cleo"};
    Random fillers(1);
    {
        SettingsStore store = openStore(file);
        StoreTransaction transaction(store);
        for (int i = 0; i < 24; ++i) {
            const int profile = i % 3;
            const std::int32_t score = (i * 7919) % 1000 + (i == 20 ? 0 : 1);
            const std::int32_t level = 1 + i % 4;
            const std::int32_t pieces = i % 9;
            const FinishedGame game{
                score,   level,          pieces,
                profile, names[profile], makeValidationCode(score, level, pieces, 2.06F, fillers)};
            recordFinishedGame(store, game);
            appendToHistory(store, playedGame(game, std::chrono::system_clock::time_point() +
                                                        std::chrono::hours(490'000) +
                                                        std::chrono::minutes(i)));
        }
        transaction.commit();
    }
    const StoreContents recorded = readContents(file);
    std::string bytes = fileBytes(file);
    std::istringstream pages(sqliteShell(file, "SELECT pageno FROM dbstat WHERE name IN "
                                               "('settings', 'sqlite_autoindex_settings_1')"));
    for (std::size_t page = 0; pages >> page;) {
        ASSERT_GT(page, 1U);
        for (std::size_t i = (page - 1) * 4096 + 8; i < page * 4096; i += 3) {
            bytes[i] = static_cast<char>(i * 37);
        }
    }
    writeFile(file, bytes);

    std::vector<std::string> told;
    {
        const SettingsAccess settings({file, true},
                                      [&](const std::string& message) { told.push_back(message); });
    }
    ASSERT_EQ(filesBesideCount(file, ".damaged-"), 1U) << "repaired";
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told[0], ::testing::HasSubstr("24 games of the history"));
    EXPECT_THAT(told[0], ::testing::HasSubstr("0 values"));
    EXPECT_THAT(told[0], ::testing::HasSubstr("The top ten and the best games of 3 players"));
    EXPECT_THAT(told[0], ::testing::Not(::testing::HasSubstr("Nothing could be read")));

    const StoreContents rebuilt = readContents(file);
    for (int row = 0; row < 10; ++row) {
        for (const char* base : {"TopScore", "TopName"}) {
            const std::string name = base + std::to_string(row);
            EXPECT_EQ(rebuilt.at(name), recorded.at(name)) << name;
        }
    }
    for (int profile = 0; profile < 3; ++profile) {
        const std::string name = "Code" + std::to_string(profile);
        EXPECT_EQ(rebuilt.at(name), recorded.at(name)) << name;
        EXPECT_EQ(rebuilt.at(name).size(), ValidationCodeLength) << name;
    }
    EXPECT_EQ(rebuilt.count("Code3"), 0U) << "a profile without games has no best";
    EXPECT_EQ(historyOf(file).games.size(), 24U);
}

// ---------------------------------------------------------------------------------------------
// The statistics window's figures

struct FiguresCase {
    const char* name;
    std::vector<std::int64_t> scores;
    // Runs parallel to scores and must be as long, because the test reads both with the same
    // index.
    std::vector<std::int64_t> levels;
    // Its own scores stay empty in the table; the test compares the computed ones with the input
    // instead.
    HistoryFigures expected;
};

class Figures : public ::testing::TestWithParam<FiguresCase> {};

// Has to match the date in Cleo700's end time, since the games are copies of it.
const std::string Day = "2026-12-17"; // every game below ended on it

TEST_P(Figures, ofAProfilesGames) {
    std::vector<PlayedGame> games;
    for (std::size_t i = 0; i < GetParam().scores.size(); ++i) {
        PlayedGame game = Cleo700;
        game.score = GetParam().scores[i];
        game.level = GetParam().levels[i];
        games.push_back(game);
    }
    const HistoryFigures figures = computeFigures(games);
    const HistoryFigures& expected = GetParam().expected;
    EXPECT_EQ(figures.played, expected.played);
    EXPECT_EQ(figures.best, expected.best);
    EXPECT_DOUBLE_EQ(figures.average, expected.average);
    EXPECT_DOUBLE_EQ(figures.median, expected.median);
    EXPECT_EQ(figures.highestLevel, expected.highestLevel);
    // The scores must keep the order played, so any sorting for the median has to happen on a
    // copy.
    EXPECT_EQ(figures.scores, GetParam().scores);
    EXPECT_EQ(figures.bestSoFar, expected.bestSoFar);
    EXPECT_EQ(figures.firstDay, expected.firstDay);
    EXPECT_EQ(figures.lastDay, expected.lastDay);
}

// The expected values are games played, best, average, median, highest level, scores, best so far,
// first day and last day. In the odd case the sum of 200 over 5 games averages 40 and the middle
// score is 30. In the even case 460 over 4 gives 115, and the median is the mean of the two middle
// scores, (20 + 30) / 2 = 25. The best so far never falls: 30, 10, 50, 20, 90 gives 30, 30, 50,
// 50, 90.
INSTANTIATE_TEST_SUITE_P(
    Cases, Figures,
    ::testing::Values(FiguresCase{"none", {}, {}, {}},
                      FiguresCase{"one", {40}, {2}, {1, 40, 40, 40, 2, {}, {40}, Day, Day}},
                      FiguresCase{"odd",
                                  {30, 10, 50, 20, 90},
                                  {1, 3, 2, 1, 1},
                                  {5, 90, 40, 30, 3, {}, {30, 30, 50, 50, 90}, Day, Day}},
                      FiguresCase{"even",
                                  {10, 400, 30, 20},
                                  {1, 9, 1, 1},
                                  {4, 400, 115, 25, 9, {}, {10, 400, 400, 400}, Day, Day}},
                      FiguresCase{"huge",
                                  {999999999, 999999999, 0},
                                  {1, 1, 1},
                                  {3,
                                   999999999,
                                   666666666,
                                   999999999,
                                   1,
                                   {},
                                   {999999999, 999999999, 999999999},
                                   Day,
                                   Day}}),
    [](const auto& param) { return std::string(param.param.name); });

// The chart's caption names the days from the first to the last game whose time is known.
TEST(FiguresDays, spanTheGamesWhoseTimeIsKnown) {
    // The end times are listed in the order played, and an empty one stands for a game whose time
    // is unknown.
    const struct {
        const char* name;
        std::vector<std::string> ended;
        std::string firstDay;
        std::string lastDay;
    } cases[] = {
        {"none", {}, "", ""},
        {"unknown times", {"", ""}, "", ""},
        {"one day", {"2026-12-17T03:25:34.123Z"}, "2026-12-17", "2026-12-17"},
        {"unknown at both ends",
         {"", "2026-11-30T23:59:59.999Z", "2026-12-01T00:00:00.000Z", "2026-12-17T10:00:00.000Z",
          ""},
         "2026-11-30",
         "2026-12-17"},
    };
    for (const auto& c : cases) {
        std::vector<PlayedGame> games;
        for (const std::string& ended : c.ended) {
            PlayedGame game = Cleo700;
            game.ended = ended;
            games.push_back(game);
        }
        const HistoryFigures figures = computeFigures(games);
        // The day is the date part of the stored UTC time, with no shift to local time:
        // 23:59:59.999 on 30 November stays on the 30th. Empty times at either end are passed
        // over, and if no time is known both days are empty.
        EXPECT_EQ(figures.firstDay, c.firstDay) << c.name;
        EXPECT_EQ(figures.lastDay, c.lastDay) << c.name;
    }
}

} // namespace
} // namespace orbolith::testing
