// Files the store cannot use, where the file lives, and the run that goes on without it: the
// player is told once, the file is left as it was, and the run keeps its values in memory.

#include "StoreTestSupport.h"
#include "SyncCounter.h"

#include "scores/HighScores.h"
#include "scores/Recording.h"
#include "scores/SettingsAccess.h"
#include "scores/SettingsStore.h"
#include "scores/StoreConfig.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace orbolith::testing {
namespace {

using ::testing::HasSubstr;

// Turns the outcome of opening into a text: "opened", the error's message, or "wrong cause" if the
// store failed for a reason other than Unusable. A text can also be returned from runUnprivileged,
// which the permission tests rely on.
std::string openFailure(const fs::path& file) {
    try {
        const SettingsStore store = openStore(file);
        return "opened";
    } catch (const StoreError& error) {
        return error.cause() == StoreError::Cause::Unusable ? error.what() : "wrong cause";
    }
}

// Nobody may write, the owner included: holds whether the tests run as root or not.
constexpr fs::perms ReadOnlyFolder = fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec;
// Mode 0444. The owner's write bit is missing too, so owning the file does not help an ordinary
// user.
constexpr fs::perms ReadOnlyFile =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

// Keeps the twelve permission bits and drops the file type, so that the result compares directly
// with values such as 0600.
mode_t modeOf(const fs::path& path) {
    // The word "struct" is needed because stat is also the name of the function called below.
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Only the path is set up. Each test first puts there what the store is to meet, or leaves it
// missing.
class UnusableFile : public ::testing::Test {
protected:
    TempFolder folder;
    fs::path file = folder / "registry.db";
};

TEST_F(UnusableFile, aFileThatIsNotSqliteIsNamedInTheErrorAndLeftByteForByte) {
    const std::vector<std::string> contents = {
        "[Settings]\nName0=Ann\n", std::string(4096, '\xff'),
        "SQLite format 3" + std::string(200, 'x'), // the right magic, a broken header
    };
    for (const std::string& bytes : contents) {
        // The next content goes over the same path, which works as a test only because the failed
        // opening has left nothing beside it.
        writeFile(file, bytes);
        const std::string failure = openFailure(file);
        EXPECT_THAT(failure, HasSubstr(file.string()));
        EXPECT_THAT(failure, HasSubstr("not a database"));
        EXPECT_EQ(fileBytes(file), bytes);
        // A leftover journal would mean that the attempt had begun to write.
        EXPECT_FALSE(fs::exists(folder / "registry.db-journal"));
    }
}

TEST_F(UnusableFile, anotherProgramsDatabaseIsLeftAlone) {
    // A valid SQLite database, so the file format gives no reason to refuse it; only the foreign
    // table does.
    sqliteShell(file, "CREATE TABLE scores(player TEXT, points INTEGER); "
                      "INSERT INTO scores VALUES ('Ann', 5)");
    const std::string before = fileBytes(file);
    EXPECT_THAT(openFailure(file), HasSubstr("another program's data"));
    EXPECT_EQ(fileBytes(file), before);
    // Still the one foreign table: no settings table was added before the refusal.
    EXPECT_EQ(sqliteShell(file, "SELECT count(*) FROM sqlite_schema"), "1\n");
}

TEST_F(UnusableFile, anEmptyFileBecomesANewStore) {
    // SQLite takes a file of zero bytes for an empty database, so this is neither a foreign format
    // nor another program's data.
    writeFile(file, "");
    EXPECT_EQ(openFailure(file), "opened");
    EXPECT_EQ(sqliteShell(file, "SELECT name FROM sqlite_schema WHERE type = 'table'"),
              "settings\n");
}

TEST_F(UnusableFile, aMissingFolderIsNamedAndNotCreated) {
    const fs::path inMissing = folder / "missing" / "registry.db";
    EXPECT_THAT(openFailure(inMissing), HasSubstr("No such file or directory"));
    // Opening may create the file but not the folders above it.
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

TEST_F(UnusableFile, aSymbolicLinkIsNotFollowed) {
    { const SettingsStore store = openStore(folder / "real.db"); }
    // The target is a working store, so the link itself is the only reason left for the failure.
    fs::create_symlink(folder / "real.db", file);
    // The message names the path that was asked for, not the target of the link.
    EXPECT_THAT(openFailure(file), HasSubstr(file.string()));
}

// As an ordinary user, a file the user may only read: opening fails, the file is unchanged.
TEST_F(UnusableFile, aReadOnlyFileFailsAtOpening) {
    {
        SettingsStore store = openStore(file);
        store.writeString("Name0", "Ann");
    }
    fs::permissions(folder.path(), fs::perms::all); // the user may create files beside it
    // Done only after the store above has been filled and closed, because both steps need write
    // access.
    fs::permissions(file, ReadOnlyFile);
    const std::string before = fileBytes(file);
    // Root is not bound by permission bits, so the opening has to run as an ordinary user to fail
    // at all.
    const std::string answer = runUnprivileged([&]() -> std::string {
        // Checked as that user, where the bits count. access returns 0 when the right is granted.
        // If the setup is wrong, the returned text matches none of the expectations below, and
        // their failure output shows it.
        if (access(file.c_str(), W_OK) == 0 || access(file.c_str(), R_OK) != 0) {
            return "precondition: the file should be readable and not writable";
        }
        return openFailure(file);
    });
    EXPECT_THAT(answer, HasSubstr(file.string()));
    EXPECT_THAT(answer, HasSubstr("read-only"));
    EXPECT_EQ(fileBytes(file), before);
}

// As an ordinary user, the user's own file in a folder the user may not write: the journal
// cannot be made, so the first write fails with the design's message and the system's reason.
TEST_F(UnusableFile, aFolderWithoutRightsFailsAtTheFirstWrite) {
    { const SettingsStore store = openStore(file); }
    // Ownership makes the file writable for the user, and the folder is locked last. Creating the
    // store after that would fail for the wrong reason.
    giveToUnprivileged(file);
    fs::permissions(folder.path(), ReadOnlyFolder);
    const std::string before = fileBytes(file);
    const std::string answer = runUnprivileged([&]() -> std::string {
        if (access(file.c_str(), W_OK) != 0 || access(folder.path().c_str(), W_OK) == 0) {
            return "precondition: the file should be writable and its folder not";
        }
        try {
            // Opening succeeds, since the file itself is writable and no journal is needed yet.
            // The lack of rights comes to light only when the write starts.
            SettingsStore store = openStore(file);
            store.writeString("Name0", "Ann");
            return "written";
        } catch (const StoreError& error) {
            return error.what();
        }
    });
    EXPECT_THAT(answer, HasSubstr("Failed to set data for 'Name0'"));
    EXPECT_THAT(answer, HasSubstr("folder cannot be written"));
    // The write failed before the database itself was touched.
    EXPECT_EQ(fileBytes(file), before);
}

TEST(StoreLocationSetting, theSharedFileIsABuildSetting) {
    // Pins the value compiled into the tests; a build configured with another path fails here.
    EXPECT_STREQ(SharedStoreFile, "/var/games/orbolith/registry.db");
}

// Neither "games" nor "home" exists at first, so each test builds just the situation it needs.
// Both places are passed to chooseStoreFile as arguments, which keeps the choice inside the
// temporary folder.
class StoreLocation : public ::testing::Test {
protected:
    TempFolder folder;
    fs::path shared = folder / "games" / "registry.db";
    fs::path userData = folder / "home" / ".local" / "share";
    // The path the choice is expected to form from the user's data folder.
    fs::path userFile = userData / "orbolith" / "registry.db";

    // Where an ordinary user's game would keep its settings.
    std::string chosenAsUser() {
        // The choice depends on the caller's rights and so is made as an ordinary user. The
        // perUser flag is put into the text because a string is what comes back.
        return runUnprivileged([&] {
            const StoreFile chosen = chooseStoreFile(shared, userData);
            return chosen.path.string() + (chosen.perUser ? " (own)" : " (shared)");
        });
    }
};

TEST_F(StoreLocation, theSharedFileWhenItOrItsFolderCanBeWritten) {
    // The ordinary user must be able to pass through the outer folder to reach anything below it.
    fs::permissions(folder.path(), fs::perms::all);
    fs::create_directories(shared.parent_path());
    fs::permissions(shared.parent_path(), fs::perms::all); // a folder every player may write
    // Without a file, a writable folder is enough, as the file can be created there.
    EXPECT_EQ(chosenAsUser(), shared.string() + " (shared)") << "no file yet";

    { const SettingsStore store = openStore(shared); }
    // The file was created by the test's own user, so the players need to be given the right to
    // write it.
    fs::permissions(shared, fs::perms::all);
    EXPECT_EQ(chosenAsUser(), shared.string() + " (shared)") << "a file every player may write";
}

TEST_F(StoreLocation, theOwnFileWhenTheSharedOneCannotBeWritten) {
    // The steps below build on each other, each changing one right or adding one item. Their order
    // matters.
    fs::permissions(folder.path(), fs::perms::all);
    EXPECT_EQ(chosenAsUser(), userFile.string() + " (own)") << "no shared folder";

    fs::create_directories(shared.parent_path());
    fs::permissions(shared.parent_path(), ReadOnlyFolder);
    EXPECT_EQ(chosenAsUser(), userFile.string() + " (own)") << "a shared folder not writable";

    fs::permissions(shared.parent_path(), fs::perms::all);
    { const SettingsStore store = openStore(shared); }
    // The folder stays open to everybody, so only the file's own mode can turn the choice around.
    fs::permissions(shared, ReadOnlyFile);
    EXPECT_EQ(chosenAsUser(), userFile.string() + " (own)")
        << "the folder writable, the existing file not";

    // Writing an SQLite file needs its folder too, for the journal beside it.
    fs::permissions(shared, fs::perms::all);
    // The reverse of the step before: now the file is writable and the folder is not.
    fs::permissions(shared.parent_path(), ReadOnlyFolder);
    EXPECT_EQ(chosenAsUser(), userFile.string() + " (own)") << "the file writable, its folder not";
    EXPECT_FALSE(fs::exists(userData)) << "choosing creates nothing";
}

TEST_F(StoreLocation, theOwnFileAndItsNewFoldersAreThePlayersAlone) {
    // Only "home" is made here; the three folders below it and the file are left for the function
    // to create.
    fs::create_directories(folder / "home");
    const mode_t homeMode = modeOf(folder / "home");
    preparePrivateStoreFile(userFile);
    // Each new level gets the private mode, not just the innermost folder.
    EXPECT_EQ(modeOf(folder / "home" / ".local"), 0700U);
    EXPECT_EQ(modeOf(userData), 0700U);
    EXPECT_EQ(modeOf(userData / "orbolith"), 0700U);
    // Read and write for the owner alone; a data file needs no execute bit.
    EXPECT_EQ(modeOf(userFile), 0600U);
    EXPECT_EQ(modeOf(folder / "home"), homeMode) << "existing folders untouched";

    // An existing file is neither emptied nor changed.
    {
        SettingsStore store = openStore(userFile);
        store.writeString("Name0", "Ann");
    }
    const std::string before = fileBytes(userFile);
    // Called again on a file with content, it has to leave every byte in place.
    preparePrivateStoreFile(userFile);
    EXPECT_EQ(fileBytes(userFile), before);
}

// The first player's game creates the machine-wide file; every member of the folder's group must
// be able to write it afterwards, whatever that player's umask.
TEST_F(StoreLocation, theSharedFileIsCreatedWritableByTheFoldersGroup) {
    fs::create_directories(shared.parent_path());
    // This mask takes the write bit from group and others, so a file created with 0666 would end
    // up as 0644. The expected 0664 shows that the group's right does not depend on the mask. The
    // mask belongs to the whole process and is put back afterwards.
    const mode_t oldMask = umask(022);
    {
        // No callback is given, as there should be nothing to tell; the assertion below confirms
        // that the file is in use.
        SettingsAccess settings({shared, false}, nullptr);
        ASSERT_TRUE(settings.keepsResults());
    }
    umask(oldMask);
    EXPECT_EQ(modeOf(shared), 0664U);

    // An existing shared file keeps its mode and its content.
    fs::permissions(shared, fs::perms::owner_read | fs::perms::owner_write);
    const std::string before = fileBytes(shared);
    prepareSharedStoreFile(shared);
    // 0600 differs from the 0664 of a new file, so a call that set the mode again would be
    // noticed.
    EXPECT_EQ(modeOf(shared), 0600U);
    EXPECT_EQ(fileBytes(shared), before);
}

// The run's access to the store: told once, going on in memory.
class RunWithoutFile : public ::testing::Test {
protected:
    TempFolder folder;
    fs::path file = folder / "registry.db";
    std::vector<std::string> told;
    // Collects the messages in place of a window, so the size of the list is the number of times
    // the player was told. It captures the fixture, which outlives the settings objects of the
    // tests.
    SettingsAccess::TellPlayer tell = [this](const std::string& message) {
        told.push_back(message);
    };
};

TEST_F(RunWithoutFile, aFileThatCannotBeOpenedIsReportedOnceAndTheRunGoesOnInMemory) {
    const std::string bytes = "not a settings file";
    writeFile(file, bytes);
    // The constructor does not throw for a bad file. It tells the player and switches to memory
    // before any handler has run.
    SettingsAccess settings({file, false}, tell);
    // An assertion and not an expectation, because the lines below read the first element.
    ASSERT_EQ(told.size(), 1U);
    EXPECT_THAT(told[0], HasSubstr(file.string()));
    EXPECT_THAT(told[0], HasSubstr("not a database"));
    EXPECT_THAT(told[0], HasSubstr("will not be kept"));
    EXPECT_FALSE(settings.keepsResults());

    // Without a handle the work runs on the access object's own store; with one, as further down,
    // on the handle passed in.
    settings.runHandler([](SettingsStore& store) { store.writeString("Name0", "Ann"); });
    SettingsStore highs = settings.openHandle();
    EXPECT_EQ(highs.readString("Name0"), "Ann") << "both handles share the stand-in";
    settings.runHandler(highs, [](SettingsStore& store) { store.writeInteger("HighsTop", 9); });
    EXPECT_EQ(settings.store().readInteger("HighsTop"), 9);
    // Neither the second handle nor the later handlers repeat the message.
    EXPECT_EQ(told.size(), 1U);
    EXPECT_EQ(fileBytes(file), bytes);
}

TEST_F(RunWithoutFile, aPerUserFileIsCreatedPrivatelyAndKeepsTheValues) {
    // Neither "share" nor "orbolith" exists yet, so the folders have to be created along with the
    // file.
    const fs::path own = folder / "share" / "orbolith" / "registry.db";
    {
        // The second member marks the file as the player's own, which leads to the private mode
        // checked below and not to the group-writable one.
        SettingsAccess settings({own, true}, tell);
        settings.runHandler([](SettingsStore& store) { store.writeString("Name0", "Ann"); });
    }
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(modeOf(own), 0600U);
    EXPECT_EQ(readContents(own), (StoreContents{{"Name0", "Ann"}}));
}

TEST_F(RunWithoutFile, aFailureInsideAHandlerRollsBackRerunsTheWorkInMemoryAndTellsOnce) {
    { const SettingsStore store = openStore(file); }
    giveToUnprivileged(file);
    // The file can still be opened, but its journal cannot be made, so the trouble starts in the
    // middle of a handler.
    fs::permissions(folder.path(), ReadOnlyFolder);
    const std::string answer = runUnprivileged([&]() -> std::string {
        std::vector<std::string> messages;
        SettingsAccess settings({file, false},
                                [&](const std::string& message) { messages.push_back(message); });
        if (!messages.empty() || !settings.keepsResults()) {
            return "precondition: the file should open";
        }
        // Counts the attempts: one on the file, which fails, and one in memory, which makes 2.
        // Work handed to runHandler may thus run twice, and whatever it does outside the store
        // happens twice as well.
        int runs = 0;
        settings.runHandler([&](SettingsStore& store) {
            ++runs;
            // On the file this first write already throws, which is why the message names
            // "LastUser". "Name0" is written only in the second run.
            store.writeInteger("LastUser", 0);
            store.writeString("Name0", "User 1");
        });
        // Opened after the switch, so it shares the values in memory and its handler succeeds
        // without another message.
        SettingsStore highs = settings.openHandle();
        settings.runHandler(highs, [](SettingsStore& store) { store.writeString("Name1", "B"); });
        // Everything to be checked goes into one text: the number of runs and messages, the first
        // message, and the values that the rest of the run sees.
        return std::to_string(runs) + " runs, " + std::to_string(messages.size()) +
               " message(s), " + (messages.empty() ? "" : messages[0]) + " | " +
               settings.store().readString("Name0") + "," + settings.store().readString("Name1") +
               "," + std::to_string(settings.store().readInteger("LastUser"));
    });
    EXPECT_THAT(answer, HasSubstr("2 runs, 1 message(s)"));
    EXPECT_THAT(answer, HasSubstr(file.string()));
    EXPECT_THAT(answer, HasSubstr("Failed to set data for 'LastUser'"));
    EXPECT_THAT(answer, HasSubstr("User 1,B,0"));
    EXPECT_TRUE(readContents(file).empty()) << "nothing reached the file";
}

TEST_F(RunWithoutFile, aHandlerThatFailsForOtherReasonsRollsBackAndPassesTheErrorOn) {
    SettingsAccess settings({file, false}, tell);
    // Not a StoreError, so there is no reason to give up the file: the write is rolled back and
    // the exception reaches the caller unchanged.
    EXPECT_THROW(settings.runHandler([](SettingsStore& store) {
        store.writeString("Name0", "Ann");
        throw std::runtime_error("the handler's own fault");
    }),
                 std::runtime_error);
    // This one is a StoreError, but from reading a text as an integer. The type alone must not
    // trigger the switch to memory, since the file itself still works.
    EXPECT_THROW(settings.runHandler([](SettingsStore& store) {
        store.writeString("Name0", "Bob");
        (void)store.readInteger("Name0");
    }),
                 StoreError);
    // Both handlers wrote "Name0" before they failed, and neither write remains.
    EXPECT_TRUE(readContents(file).empty());
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(settings.keepsResults());
}

// Each handler's store work is one transaction: at most one durable commit, none when it only
// reads. Counted as syncs of the database file, which do not drift with the machine's load.
TEST_F(RunWithoutFile, aHandlerCostsAtMostOneDurableCommit) {
    installSyncCounter();
    SettingsAccess settings({file, false}, tell);
    const auto commitsOf = [&](const SettingsAccess::HandlerWork& work) {
        const std::uint64_t before = databaseSyncs();
        settings.runHandler(work);
        return databaseSyncs() - before;
    };
    // The game window's creation on a new file: "LastUser", the eight names, "LastUser" again.
    EXPECT_EQ(commitsOf([](SettingsStore& store) {
                  store.writeInteger("LastUser", readLastUser(store));
                  (void)readProfileNames(store);
              }),
              1U);
    EXPECT_EQ(commitsOf([](SettingsStore& store) { (void)readProfileNames(store); }), 0U)
        << "opening the Game menu once the names exist only reads";
    EXPECT_EQ(commitsOf([](SettingsStore& store) {
                  recordFinishedGame(store, {57, 2, 14, 0, "User 1", "0000057x0002x0014x2.06x"});
              }),
              1U);
    EXPECT_EQ(commitsOf([](SettingsStore& store) {
                  (void)readTopTen(store);
                  (void)readBestGame(store, 3);
              }),
              1U)
        << "the first showing writes the missing names and codes";
    EXPECT_EQ(commitsOf([](SettingsStore& store) {
                  saveHighsWindow(store, WindowPosition{1, 2}, {});
              }),
              1U);
    EXPECT_TRUE(told.empty());
}

} // namespace
} // namespace orbolith::testing
