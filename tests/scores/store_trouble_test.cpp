// A settings file in trouble: damaged, held by another program, failing in the middle of a run,
// kept in odd places or made by something else. Every result must survive, and the window's
// thread must never wait long.

#include "StoreTestSupport.h"
#include "SyncCounter.h"

#include "scores/HighScores.h"
#include "scores/Recording.h"
#include "scores/SettingsAccess.h"
#include "scores/SettingsStore.h"
#include "scores/SettingsValues.h"
#include "scores/StoreRecovery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pwd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace orbolith::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Clock = std::chrono::steady_clock;

// A store as a player's looks after some games: eight names and best codes, a full top ten, the
// last player, the music and a window position: 40 values in three pages of 4096 bytes.
StoreContents playedStore() {
    StoreContents values;
    for (int n = 0; n < 8; ++n) {
        values["Name" + std::to_string(n)] = "Player" + std::to_string(n);
        values["Code" + std::to_string(n)] =
            "000" + std::to_string(1000 + n) + "x0003x0007x2.06x" + std::string(101, 'Q');
    }
    for (int row = 0; row < 10; ++row) {
        values["TopScore" + std::to_string(row)] = std::to_string(900 - row) + "/3/7";
        values["TopName" + std::to_string(row)] = "Player" + std::to_string(row % 8);
    }
    values["LastUser"] = "int:3";
    values["Sound"] = "09";
    values["MainTop"] = "int:120";
    values["MainLeft"] = "int:-40";
    return values;
}

void makeStore(const fs::path& file, const StoreContents& values) {
    SettingsStore store = openStore(file);
    writeContents(store, values);
}

std::vector<fs::path> filesBeside(const fs::path& file, const std::string& infix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        if (entry.path().filename().string().find(infix) != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// ---------------------------------------------------------------------------------------------
// Damaged files

struct Damage {
    const char* name;
    std::function<std::string(std::string)> apply; // the damaged bytes from the sound ones
    bool allValuesReadable;                        // whether every value can still be read
};

class DamagedFile : public ::testing::TestWithParam<Damage> {
protected:
    TempFolder folder;
    fs::path file = folder / "registry.db";
    std::vector<std::string> told;
};

TEST_P(DamagedFile, isKeptAsItIsAndANewFileHoldsEveryReadableValueOncePerName) {
    const StoreContents sound = playedStore();
    makeStore(file, sound);
    ASSERT_EQ(fs::file_size(file), 12288U) << "the fixture's size has changed";
    const std::string damagedBytes = GetParam().apply(fileBytes(file));
    writeFile(file, damagedBytes);

    {
        SettingsAccess settings({file, true},
                                [&](const std::string& message) { told.push_back(message); });
        EXPECT_TRUE(settings.keepsResults());
        // The game plays on with the new file: a finished game is recorded in it.
        settings.runWrite([](SettingsStore& store) {
            recordFinishedGame(store, {5000, 4, 3, 3, "Player3", "0005000x0004x0003x2.06x"});
        });
    }

    const std::vector<fs::path> kept = filesBeside(file, ".damaged-");
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_EQ(fileBytes(kept[0]), damagedBytes) << "the damaged file is kept byte for byte";
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told[0], HasSubstr("damaged"));
    EXPECT_THAT(told[0], HasSubstr(kept[0].string()));

    EXPECT_EQ(sqliteShell(file, "PRAGMA integrity_check"), "ok\n");
    EXPECT_EQ(sqliteShell(file, "SELECT count(*) FROM settings GROUP BY lower(name) "
                                "HAVING count(*) > 1"),
              "")
        << "one row per name";
    const StoreContents now = readContents(file);
    EXPECT_EQ(now.at("TopScore0"), "5000/4/3");
    EXPECT_EQ(now.at("TopName0"), "Player3");
    int salvaged = 0;
    for (const auto& [name, value] : sound) {
        if (name.rfind("Top", 0) == 0 || name == "Code3" || !now.contains(name)) {
            continue; // changed by the game just recorded, or not readable any more
        }
        EXPECT_EQ(now.at(name), value) << name << ": a salvaged value is the stored one";
        ++salvaged;
    }
    if (GetParam().allValuesReadable) {
        EXPECT_EQ(salvaged, 19) << "every value outside the top ten and Code3 was salvaged";
        EXPECT_THAT(told[0], HasSubstr("40 values"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(
        // Cut in the middle of the last page: its index is broken, every row still readable.
        Damage{"cutInAPage", [](std::string bytes) { return bytes.substr(0, 10000); }, true},
        // Cut at a page's end: the pages after it are missing altogether.
        Damage{"cutAtAPage", [](std::string bytes) { return bytes.substr(0, 8192); }, false},
        // A page overwritten with noise.
        Damage{"noiseInAPage",
               [](std::string bytes) {
                   for (std::size_t i = 4096 + 8; i < 8192; i += 7) {
                       bytes[i] = static_cast<char>(i * 31);
                   }
                   return bytes;
               },
               false},
        // The right first 16 bytes and nothing of the rest.
        Damage{"onlyTheMagic",
               [](std::string bytes) {
                   std::fill(bytes.begin() + 16, bytes.end(), '\x5a');
                   return bytes;
               },
               false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(SalvagedValues, keepTheOldestRowOfANameAndLeaveOtherKindsOut) {
    // What a damaged index let an older game do: defaults written beside the real values.
    TempFolder folder;
    const fs::path file = folder / "old.db";
    sqliteShell(file,
                "CREATE TABLE settings(key TEXT, name TEXT, value);"
                "INSERT INTO settings VALUES ('SOFTWARE\\Varnholt\\Orbolith', 'Name0', 'Ann'),"
                "('SOFTWARE\\Varnholt\\Orbolith', 'LastUser', 2),"
                "('SOFTWARE\\Varnholt\\Orbolith', 'Picture', x'00ff'),"
                "('another key', 'Name1', 'Bob'),"
                "('SOFTWARE\\Varnholt\\Orbolith', 'NAME0', 'User 1'),"
                "('SOFTWARE\\Varnholt\\Orbolith', 'LastUser', 0)");
    const std::string before = fileBytes(file);
    EXPECT_EQ(salvageValues(file),
              (std::vector<StoredValue>{{"LastUser", std::int64_t{2}}, {"Name0", "Ann"}}));
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_TRUE(salvageValuesFromBytes("").empty());
    EXPECT_TRUE(salvageValuesFromBytes(std::string(SqliteFileMagic) + "garbage").empty());
}

TEST(DamagedFileName, carriesTheTimeAndNeverReplacesAnEarlierOne) {
    TempFolder folder;
    const fs::path file = folder / "registry.db";
    std::tm moment{};
    moment.tm_year = 2026 - 1900;
    moment.tm_mon = 11;
    moment.tm_mday = 17;
    moment.tm_hour = 1;
    moment.tm_min = 2;
    moment.tm_sec = 3;
    moment.tm_isdst = -1;
    const std::time_t when = std::mktime(&moment);
    EXPECT_EQ(damagedFileName(file, when), folder / "registry.db.damaged-20261217-010203");
    writeFile(folder / "registry.db.damaged-20261217-010203", "earlier");
    EXPECT_EQ(damagedFileName(file, when), folder / "registry.db.damaged-20261217-010203-2");
}

TEST(DamagedFile, aFileThatIsNoSqliteFileIsLeftAloneAndNotReplaced) {
    TempFolder folder;
    const fs::path file = folder / "registry.db";
    writeFile(file, "[Settings]\nName0=Ann\n");
    std::vector<std::string> told;
    const SettingsAccess settings({file, true},
                                  [&](const std::string& message) { told.push_back(message); });
    EXPECT_FALSE(settings.keepsResults());
    EXPECT_EQ(fileBytes(file), "[Settings]\nName0=Ann\n");
    EXPECT_TRUE(filesBeside(file, ".damaged-").empty());
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told[0], HasSubstr("not a database"));
}

// ---------------------------------------------------------------------------------------------
// Another program holding the file

// The longest any call on the window's thread took. It must stay far below the 5 s that froze
// the window before; the exact figure is the benchmark's.
class WindowThreadWaits {
public:
    template <typename Call>
    void time(Call&& call) {
        const auto start = Clock::now();
        call();
        longest = std::max(longest, Clock::now() - start);
    }
    [[nodiscard]] double longestSeconds() const {
        return std::chrono::duration<double>(longest).count();
    }

private:
    Clock::duration longest{};
};

constexpr double NeverFrozen = 1.0; // seconds; the old wait was 5

const FinishedGame SecondGame{950, 4, 1, 2, "Cleo", "0000950x0004x0001x2.06x"};

class HeldFile : public ::testing::Test {
protected:
    TempFolder folder;
    fs::path file = folder / "registry.db";
    std::vector<std::string> told;
    SettingsAccess::TellPlayer tell = [this](const std::string& message) {
        told.push_back(message);
    };

    void SetUp() override {
        makeStore(file, {{"Name0", "Ann"}, {"Name2", "Cleo"}, {"LastUser", "int:2"}});
    }

    // What the game window does at its start: the last player and the eight names.
    static void startGame(SettingsAccess& settings, std::string& caption) {
        settings.runHandler([&](SettingsStore& store) {
            const int user = readLastUser(store);
            caption = readProfileNames(store)[static_cast<std::size_t>(user)];
        });
    }

    // Polls as the window's timer does, until nothing waits or `limit` has passed.
    static SettingsAccess::WaitingWrites pollUntilWritten(SettingsAccess& settings,
                                                          std::chrono::seconds limit) {
        const auto end = Clock::now() + limit;
        auto state = settings.checkWaitingWrites();
        while (state != SettingsAccess::WaitingWrites::None && Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            state = settings.checkWaitingWrites();
        }
        return state;
    }
};

// The whole story under an exclusive lock held 8 s: a game finished, the high-score window shown
// and closed with a new name, a second game; every call returns at once, the player is told
// once, and everything arrives in the file, in order, once the lock ends.
TEST_F(HeldFile, aLockOfEightSecondsLosesNoResultAndNeverFreezesTheWindow) {
    WindowThreadWaits waits;
    SettingsAccess settings({file, true}, tell);
    std::string caption;
    waits.time([&] { startGame(settings, caption); });
    EXPECT_EQ(caption, "Cleo");

    const auto lockStart = Clock::now();
    FileHolder holder(file, ExclusiveLock);
    waits.time([&] {
        settings.runWrite([game = FirstGame](SettingsStore& s) { recordFinishedGame(s, game); });
    });
    EXPECT_NE(settings.checkWaitingWrites(), SettingsAccess::WaitingWrites::None);

    // The high-score window, its showing and its close, on its own handle.
    TopTenTable shown;
    std::array<std::string, ProfileSlots> names;
    waits.time([&] {
        SettingsStore highs = settings.openHandle();
        settings.runHandler(highs, [&](SettingsStore& s) {
            names = readProfileNames(s);
            shown = readTopTen(s);
        });
        names[0] = "Anna";
        settings.runHandler(highs, [&](SettingsStore& s) {
            saveHighsWindow(s, WindowPosition{30, 40}, names);
        });
    });
    EXPECT_EQ(shown[0].name, "Cleo") << "the waiting game is in view";
    EXPECT_EQ(shown[0].score, "700");
    EXPECT_EQ(names[2], "Cleo") << "names as read last, not the defaults";

    waits.time([&] {
        settings.runWrite([game = SecondGame](SettingsStore& s) { recordFinishedGame(s, game); });
    });
    waits.time([&] { startGame(settings, caption); });
    EXPECT_EQ(caption, "Cleo");

    // The window's timer: the player is told once, after a few seconds.
    while (Clock::now() - lockStart < std::chrono::seconds(8)) {
        waits.time([&] { (void)settings.checkWaitingWrites(); });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(settings.checkWaitingWrites(), SettingsAccess::WaitingWrites::WaitingLong);
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told[0], HasSubstr("not saved yet"));
    EXPECT_THAT(told[0], HasSubstr(file.string()));
    EXPECT_TRUE(readContents(file).empty()) << "nothing could be read while held";

    holder.release();
    EXPECT_EQ(pollUntilWritten(settings, std::chrono::seconds(10)),
              SettingsAccess::WaitingWrites::None);
    EXPECT_LT(waits.longestSeconds(), NeverFrozen);
    const StoreContents stored = readContents(file);
    EXPECT_EQ(stored.at("TopScore0"), "950/4/1");
    EXPECT_EQ(stored.at("TopScore1"), "700/3/4");
    EXPECT_EQ(stored.at("TopScore2"), "0/1/10");
    EXPECT_EQ(stored.at("Code2"), SecondGame.code);
    EXPECT_EQ(stored.at("Name0"), "Anna");
    EXPECT_EQ(stored.at("Name2"), "Cleo");
    EXPECT_EQ(stored.at("HighsTop"), "int:30");
    EXPECT_EQ(stored.at("LastUser"), "int:2");
    EXPECT_EQ(told.size(), 1U);
    EXPECT_TRUE(settings.keepsResults());

    // With the file free again, handlers reach it directly.
    settings.runHandler([](SettingsStore& s) { s.writeString("Name5", "Fay"); });
    EXPECT_EQ(readContents(file).at("Name5"), "Fay");
}

// The kinds of lock, held briefly: the game's recording is made on the file's own values once
// the lock ends, whatever another program wrote before letting go.
class LockKinds : public HeldFile, public ::testing::WithParamInterface<const char*> {};

TEST_P(LockKinds, aGameFinishedUnderTheLockIsRecordedAgainstTheFilesValues) {
    WindowThreadWaits waits;
    SettingsAccess settings({file, true}, tell);
    std::string caption;
    startGame(settings, caption);
    {
        FileHolder holder(file, GetParam());
        waits.time([&] {
            settings.runWrite(
                [game = FirstGame](SettingsStore& s) { recordFinishedGame(s, game); });
        });
        EXPECT_NE(settings.checkWaitingWrites(), SettingsAccess::WaitingWrites::None);
        // Under a read lock the handler's own transaction begins and only its commit fails.
        waits.time([&] {
            settings.runHandler([](SettingsStore& s) {
                writeWindowPosition(s, MainWindowPosition, {5, 6});
            });
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
    }
    // Another copy of the game records a better game meanwhile.
    {
        SettingsStore other = openStore(file);
        recordFinishedGame(other, {800, 3, 2, 0, "Ann", "0000800x0003x0002x2.06x"});
    }
    EXPECT_EQ(pollUntilWritten(settings, std::chrono::seconds(10)),
              SettingsAccess::WaitingWrites::None);
    EXPECT_LT(waits.longestSeconds(), NeverFrozen);
    const StoreContents stored = readContents(file);
    EXPECT_EQ(stored.at("TopScore0"), "800/3/2");
    EXPECT_EQ(stored.at("TopScore1"), "700/3/4");
    EXPECT_EQ(stored.at("Code2"), FirstGame.code);
    EXPECT_EQ(stored.at("MainTop"), "int:5");
    EXPECT_EQ(stored.at("MainLeft"), "int:6");
    EXPECT_TRUE(told.empty()) << "a short wait is not worth a message";
}

INSTANTIATE_TEST_SUITE_P(Held, LockKinds, ::testing::Values(ReadLock, WriteLock, ExclusiveLock),
                         [](const auto& param) {
                             return std::string(param.param == ReadLock    ? "read"
                                                : param.param == WriteLock ? "write"
                                                                           : "exclusive");
                         });

// A lock that outlasts the close: the waiting writes are kept beside the store and made at the
// next start, before anything else.
TEST_F(HeldFile, writesStillWaitingAtTheCloseAreMadeAtTheNextStart) {
    const fs::path leftovers = waitingWritesFile(file);
    {
        SettingsAccess settings({file, true}, tell);
        std::string caption;
        startGame(settings, caption);
        FileHolder holder(file, ExclusiveLock);
        settings.runWrite([game = FirstGame](SettingsStore& s) { recordFinishedGame(s, game); });
        settings.runHandler([](SettingsStore& s) {
            writeWindowPosition(s, MainWindowPosition, {11, 22});
            s.writeString(SoundValue, "09");
        });
        EXPECT_FALSE(settings.finishWrites(std::chrono::milliseconds(300)));
        EXPECT_TRUE(fs::exists(leftovers));
    }
    EXPECT_EQ(readContents(file).count("TopScore0"), 0U) << "not written yet";

    std::vector<std::string> nextTold;
    SettingsAccess next({file, true},
                        [&](const std::string& message) { nextTold.push_back(message); });
    std::string caption;
    startGame(next, caption);
    EXPECT_EQ(caption, "Cleo");
    EXPECT_TRUE(next.finishWrites(std::chrono::seconds(10)));
    const StoreContents stored = readContents(file);
    EXPECT_EQ(stored.at("TopScore0"), "700/3/4");
    EXPECT_EQ(stored.at("TopName0"), "Cleo");
    EXPECT_EQ(stored.at("Code2"), FirstGame.code);
    EXPECT_EQ(stored.at("MainTop"), "int:11");
    EXPECT_EQ(stored.at("Sound"), "09");
    EXPECT_EQ(stored.at("Name2"), "Cleo");
    EXPECT_FALSE(fs::exists(leftovers)) << "removed once written";
    EXPECT_TRUE(nextTold.empty());
}

// Writes that queue while the file is held are kept beside it at once, each one adding to what
// is kept, so that a crash before the close loses none; once they are all written, nothing is
// kept any more.
TEST_F(HeldFile, writesAreKeptBesideTheFileAsTheyQueueAndDroppedOnceWritten) {
    const fs::path leftovers = waitingWritesFile(file);
    installSyncCounter();
    SettingsAccess settings({file, true}, tell);
    std::string caption;
    startGame(settings, caption);
    const std::uint64_t freeBefore = databaseSyncs();
    settings.runHandler([](SettingsStore& s) { s.writeString(SoundValue, "05"); });
    EXPECT_EQ(databaseSyncs() - freeBefore, 1U) << "the file's own commit, nothing beside it";
    EXPECT_FALSE(fs::exists(leftovers)) << "nothing is kept while the file is free";
    {
        FileHolder holder(file, ExclusiveLock);
        settings.runWrite([game = FirstGame](SettingsStore& s) { recordFinishedGame(s, game); });
        // Values kept under either of its keys: those to replace, those to write where missing.
        const auto kept = [&](const std::string& name) {
            return sqliteShell(leftovers, "SELECT value FROM settings WHERE name = '" + name + "'");
        };
        ASSERT_TRUE(fs::exists(leftovers));
        EXPECT_EQ(kept("TopScore0"), "700/3/4\n");
        EXPECT_EQ(kept("Code2"), std::string(FirstGame.code) + "\n");
        const std::uint64_t syncsBefore = databaseSyncs();
        settings.runHandler([](SettingsStore& s) {
            writeWindowPosition(s, MainWindowPosition, {11, 22});
        });
        // The small file made anew: its table, then its values.
        EXPECT_LE(databaseSyncs() - syncsBefore, 2U) << "what a write that queues costs";
        EXPECT_EQ(kept("TopScore0"), "700/3/4\n");
        EXPECT_EQ(kept("MainTop"), "11\n");
        EXPECT_EQ(kept("Sound"), "") << "only what waits";
    }
    EXPECT_EQ(pollUntilWritten(settings, std::chrono::seconds(10)),
              SettingsAccess::WaitingWrites::None);
    EXPECT_FALSE(fs::exists(leftovers));
    EXPECT_EQ(readContents(file).at("MainTop"), "int:11");
}

// A save kept waiting at the close is made at the next start only when no copy of the game saved
// that profile's game after it.
TEST_F(HeldFile, aWaitingSaveIsDroppedAtTheNextStartWhenALaterOneIsStored) {
    {
        SettingsAccess settings({file, true}, tell);
        std::string caption;
        startGame(settings, caption);
        FileHolder holder(file, ExclusiveLock);
        for (const int profile : {0, 1}) {
            settings.runWrite([profile](SettingsStore& s) {
                writeSavedGameIfLatest(s, profile, "kept waiting", 100);
            });
        }
        EXPECT_FALSE(settings.finishWrites(std::chrono::milliseconds(300)));
    }
    {
        SettingsStore other = openStore(file); // the other copy, meanwhile
        writeSavedGameIfLatest(other, 0, "saved later", 200);
        writeSavedGameIfLatest(other, 1, "saved before", 50);
    }
    SettingsAccess next({file, true}, tell);
    std::string caption;
    startGame(next, caption);
    EXPECT_TRUE(next.finishWrites(std::chrono::seconds(10)));
    const StoreContents stored = readContents(file);
    EXPECT_EQ(stored.at("SavedGame0"), "saved later");
    EXPECT_EQ(stored.at("SavedGameTime0"), "int:200");
    EXPECT_EQ(stored.at("SavedGame1"), "kept waiting");
    EXPECT_EQ(stored.at("SavedGameTime1"), "int:100");
}

// The file held from before the start: the game starts on defaults, and the defaults it writes
// back never replace the values the file holds.
TEST_F(HeldFile, defaultsWrittenWhileNothingCouldBeReadNeverReplaceStoredValues) {
    FileHolder holder(file, ExclusiveLock);
    SettingsAccess settings({file, true}, tell);
    EXPECT_TRUE(settings.keepsResults());
    std::string caption;
    startGame(settings, caption);
    EXPECT_EQ(caption, "User 1");
    holder.release();
    EXPECT_EQ(pollUntilWritten(settings, std::chrono::seconds(10)),
              SettingsAccess::WaitingWrites::None);
    const StoreContents stored = readContents(file);
    EXPECT_EQ(stored.at("Name0"), "Ann");
    EXPECT_EQ(stored.at("Name2"), "Cleo");
    EXPECT_EQ(stored.at("LastUser"), "int:2");
    EXPECT_EQ(stored.at("Name1"), "User 2") << "missing ones are filled";
    startGame(settings, caption);
    EXPECT_EQ(caption, "Cleo") << "read from the file again once it is free";
}

// ---------------------------------------------------------------------------------------------
// The stand-in after a failure in the middle of a run

TEST(StandIn, startsWithEveryValueReadSoFar) {
    TempFolder folder;
    const fs::path file = folder / "registry.db";
    makeStore(file, playedStore());
    giveToUnprivileged(file);
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec |
                                       fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    const std::string answer = runUnprivileged([&]() -> std::string {
        std::vector<std::string> messages;
        SettingsAccess settings({file, false},
                                [&](const std::string& message) { messages.push_back(message); });
        std::string result;
        // Reading works (no journal needed); the first write fails: the folder is read-only.
        settings.runHandler([&](SettingsStore& store) {
            result += readProfileNames(store)[3] + ",";
            store.writeInteger("MainTop", 7);
        });
        if (settings.keepsResults() || messages.size() != 1) {
            return "precondition: the write should have failed once";
        }
        SettingsStore highs = settings.openHandle();
        settings.runHandler(highs, [&](SettingsStore& store) {
            const TopTenTable table = readTopTen(store);
            result += table[0].name + " " + table[0].score + "," +
                      std::to_string(readBestGame(store, 3).fields.score) + "," +
                      std::to_string(readLastUser(store));
        });
        return result + " | " + messages[0];
    });
    EXPECT_THAT(answer, HasSubstr("Player3,Player0 900,1003,3 | "));
    EXPECT_THAT(answer, HasSubstr("names and scores read so far"));
    EXPECT_THAT(answer, HasSubstr("will not be kept until the file can be used again"));
}

// ---------------------------------------------------------------------------------------------
// Where the file is kept

std::string passwordHome() {
    const passwd* entry = getpwuid(geteuid());
    return entry == nullptr ? std::string() : std::string(entry->pw_dir);
}

struct Environment {
    const char* name;
    const char* xdgDataHome;
    const char* home;
    std::string dataFolder; // "<pw>" stands for the password database's home
    std::string homeFolder;
};

class UserDataPlaces : public ::testing::TestWithParam<Environment> {};

TEST_P(UserDataPlaces, followTheXdgRulesAndThePasswordDatabase) {
    const auto expand = [](std::string text) {
        const auto at = text.find("<pw>");
        return at == std::string::npos ? text : text.replace(at, 4, passwordHome());
    };
    const UserDataPlace place = findUserDataPlace(GetParam().xdgDataHome, GetParam().home);
    EXPECT_EQ(place.dataFolder, fs::path(expand(GetParam().dataFolder)));
    EXPECT_EQ(place.home, fs::path(expand(GetParam().homeFolder)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserDataPlaces,
    ::testing::Values(
        Environment{"both", "/data/ann", "/home/ann", "/data/ann", "/home/ann"},
        Environment{"noXdg", nullptr, "/home/ann", "/home/ann/.local/share", "/home/ann"},
        Environment{"emptyXdg", "", "/home/ann", "/home/ann/.local/share", "/home/ann"},
        Environment{"relativeXdg", "data", "/home/ann", "/home/ann/.local/share", "/home/ann"},
        Environment{"dotXdg", "./.local/share", "/home/ann/", "/home/ann/.local/share",
                    "/home/ann/"},
        Environment{"noHome", nullptr, nullptr, "<pw>/.local/share", "<pw>"},
        Environment{"emptyHome", nullptr, "", "<pw>/.local/share", "<pw>"},
        Environment{"relativeHome", nullptr, "ann", "<pw>/.local/share", "<pw>"},
        Environment{"xdgWithoutHome", "/data/ann", nullptr, "/data/ann", "<pw>"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(UserDataPlaces, theGameNeverCreatesAHomeFolderOnlyItsOwnFoldersInsideOne) {
    TempFolder folder;
    const fs::path missingHome = folder / "home" / "ann";
    const StoreFile missing = chooseStoreFile(folder / "no-shared" / "registry.db",
                                              findUserDataPlace(nullptr, missingHome.c_str()));
    ASSERT_TRUE(missing.perUser);
    std::vector<std::string> told;
    {
        const SettingsAccess settings(missing, [&](const std::string& m) { told.push_back(m); });
        EXPECT_FALSE(settings.keepsResults());
    }
    EXPECT_FALSE(fs::exists(folder / "home"));
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told[0], HasSubstr(missingHome.string() + " does not exist"));

    fs::create_directories(missingHome);
    const StoreFile inside = chooseStoreFile(folder / "no-shared" / "registry.db",
                                             findUserDataPlace(nullptr, missingHome.c_str()));
    {
        const SettingsAccess settings(inside, nullptr);
        EXPECT_TRUE(settings.keepsResults());
    }
    EXPECT_TRUE(fs::is_regular_file(missingHome / ".local/share/orbolith/registry.db"));

    // A data folder outside the home must exist itself; only "orbolith" is made inside it.
    const StoreFile outside =
        chooseStoreFile(folder / "no-shared" / "registry.db",
                        findUserDataPlace((folder / "data").c_str(), missingHome.c_str()));
    {
        const SettingsAccess settings(outside, nullptr);
        EXPECT_FALSE(settings.keepsResults());
    }
    EXPECT_FALSE(fs::exists(folder / "data"));
}

// ---------------------------------------------------------------------------------------------
// Files made by something else, and the messages

struct ForeignSchema {
    const char* name;
    const char* sql;
    const char* told;
};

class ForeignSchemas : public ::testing::TestWithParam<ForeignSchema> {};

TEST_P(ForeignSchemas, areRefusedByNameAndLeftUntouched) {
    TempFolder folder;
    const fs::path file = folder / "registry.db";
    sqliteShell(file, GetParam().sql);
    const std::string before = fileBytes(file);
    try {
        const SettingsStore store = openStore(file);
        ADD_FAILURE() << "opened";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.cause(), StoreError::Cause::Unusable);
        EXPECT_FALSE(error.damaged());
        EXPECT_THAT(error.what(), HasSubstr(file.string()));
        EXPECT_THAT(error.what(), HasSubstr(GetParam().told));
    }
    EXPECT_EQ(fileBytes(file), before);

    const SettingsAccess settings({file, true}, nullptr);
    EXPECT_FALSE(settings.keepsResults());
    EXPECT_EQ(fileBytes(file), before);
    EXPECT_TRUE(filesBeside(file, ".damaged-").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ForeignSchemas,
    ::testing::Values(
        ForeignSchema{"textValues",
                      "CREATE TABLE settings(key TEXT NOT NULL COLLATE NOCASE, name TEXT NOT NULL "
                      "COLLATE NOCASE, value TEXT NOT NULL, PRIMARY KEY (key, name));"
                      "INSERT INTO settings VALUES ('SOFTWARE\\Varnholt\\Orbolith', 'LastUser', 3)",
                      "declares the type TEXT"},
        ForeignSchema{"integerValues", "CREATE TABLE settings(key TEXT, name TEXT, value INTEGER)",
                      "declares the type INTEGER"},
        ForeignSchema{"strict",
                      "CREATE TABLE settings(key TEXT NOT NULL, name TEXT NOT NULL, value ANY "
                      "NOT NULL, PRIMARY KEY (key, name)) STRICT",
                      "declares the type ANY"},
        ForeignSchema{"noValueColumn", "CREATE TABLE settings(key TEXT, name TEXT, data)",
                      "has no value column"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(StoreMessages, aSymbolicLinkIsNamedAsSuchWithoutAnOlderErrorsText) {
    TempFolder folder;
    { const SettingsStore store = openStore(folder / "real.db"); }
    fs::create_symlink(folder / "real.db", folder / "registry.db");
    // An older failure leaves its error number behind.
    errno = EEXIST;
    try {
        const SettingsStore store = openStore(folder / "registry.db");
        ADD_FAILURE() << "opened";
    } catch (const StoreError& error) {
        EXPECT_THAT(error.what(), HasSubstr("symbolic link"));
        EXPECT_THAT(error.what(), Not(HasSubstr("File exists")));
    }
}

} // namespace
} // namespace orbolith::testing
