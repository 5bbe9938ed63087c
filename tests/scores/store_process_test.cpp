// The store shared by processes: a writer killed with SIGKILL at many instants never leaves a
// half-written table or a damaged file, and two copies of the game writing at once wait for
// each other instead of failing, the last write winning.

#include "StoreTestSupport.h"

#include "scores/SettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

namespace orbolith::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

const std::string Writer = ORBOLITH_STORE_WRITER;

std::string integrityOf(const fs::path& file) {
    return sqliteShell(file, "PRAGMA integrity_check");
}

// A store with a full table, so that a recording moves rows.
void seedFullTable(const fs::path& file) {
    SettingsStore store = openStore(file);
    StoreContents contents{{"Code0", "0000400x0002x0003x2.06x"}, {"LastUser", "int:0"}};
    for (int row = 0; row < 10; ++row) {
        contents["TopScore" + std::to_string(row)] = std::to_string(1000 - 100 * row) + "/4/5";
        contents["TopName" + std::to_string(row)] = "Player" + std::to_string(row);
    }
    writeContents(store, contents);
}

// Runs the writer (`arguments` after its mode's file) on copies of `seed` and kills it at
// instants spread from its start to twice as long as a whole run takes. After every kill the
// file must be sound and hold either what it held before or what a whole run leaves. Returns
// what a whole run leaves.
StoreContents checkKilledWriter(const fs::path& seed, const std::string& mode,
                                const std::string& argument, int kills) {
    const fs::path folder = seed.parent_path();
    const StoreContents before = readContents(seed);
    const fs::path complete = folder / (mode + "-complete.db");
    fs::copy_file(seed, complete);
    const auto started = Clock::now();
    EXPECT_EQ(runProgram({Writer, mode, complete.string(), argument}).exitCode, 0);
    const auto wholeRun = std::chrono::duration_cast<microseconds>(Clock::now() - started);
    const StoreContents after = readContents(complete);
    EXPECT_NE(after, before);

    int keptBefore = 0;
    int keptAfter = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE(mode + ", kill " + std::to_string(kill));
        const fs::path file = folder / (mode + std::to_string(kill) + ".db");
        fs::copy_file(seed, file);
        ChildProcess writer({Writer, mode, file.string(), argument});
        std::this_thread::sleep_for(wholeRun * 2 * kill / kills);
        writer.killNow();
        writer.wait();
        EXPECT_EQ(integrityOf(file), "ok\n");
        const StoreContents found = readContents(file);
        EXPECT_TRUE(found == before || found == after);
        keptBefore += found == before ? 1 : 0;
        keptAfter += found == after ? 1 : 0;
    }
    // Killed both before and after the commit, so the instants cover the writing in between.
    EXPECT_GT(keptBefore, 0);
    EXPECT_GT(keptAfter, 0);
    return after;
}

TEST(StoreCrash, aRecordingKilledAtAnyInstantLeavesTheTableAsBeforeOrFullyUpdated) {
    TempFolder folder;
    seedFullTable(folder / "seed.db");
    const StoreContents after = checkKilledWriter(folder / "seed.db", "record", "550", 60);
    EXPECT_EQ(after.at("TopScore5"), "550/3/4");
    EXPECT_EQ(after.at("TopName5"), "Ann");
    EXPECT_EQ(after.at("TopName6"), "Player5");
}

TEST(StoreCrash, aKilledHighScoreCloseSavesAllOrNothing) {
    TempFolder folder;
    seedFullTable(folder / "seed.db");
    const StoreContents after = checkKilledWriter(folder / "seed.db", "close", "Renamed", 40);
    EXPECT_EQ(after.at("HighsTop"), "int:11");
    EXPECT_EQ(after.at("Name7"), "Renamed");
}

// A writer that commits transaction after transaction, each setting many values to the same
// generation number, killed at random instants: every value always has one generation, and no
// generation the writer saw committed is ever lost.
TEST(StoreCrash, killsDuringEndlessCommitsNeverLoseOrTearATransaction) {
    TempFolder folder;
    const fs::path file = folder / "registry.db";
    { const SettingsStore store = openStore(file); }
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMs(3, 40);
    std::int32_t lastGeneration = 0;
    int killsAmidCommits = 0; // the writer had committed again since its first commit
    for (int kill = 0; kill < 40; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const std::int32_t generationBefore = lastGeneration;
        ChildProcess writer({Writer, "generations", file.string()});
        writer.waitForOutput(); // its first commit: from here on it commits without a pause
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        writer.killNow();
        const std::string printed = writer.readAll();
        writer.wait();
        ASSERT_EQ(integrityOf(file), "ok\n");

        const StoreContents found = readContents(file);
        if (found.empty()) {
            continue; // killed before its first commit
        }
        const std::string generation = found.at("Generation").substr(4);
        EXPECT_EQ(found.at("HighsTop"), "int:" + generation);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(found.at("TopScore" + std::to_string(i)), generation + "/1/1");
            EXPECT_EQ(found.at("TopName" + std::to_string(i)), generation);
        }
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(found.at("Name" + std::to_string(i)), generation);
        }
        const std::int32_t stored = std::stoi(generation);
        const std::size_t lastLine = printed.find_last_of('\n', printed.size() - 2);
        const std::string lastPrinted =
            printed.empty() ? "" : printed.substr(lastLine == std::string::npos ? 0 : lastLine + 1);
        if (!lastPrinted.empty()) {
            // Printed only after the commit returned: that generation must have survived. One
            // more may have committed just before the kill, unprinted.
            const std::int32_t committed = std::stoi(lastPrinted);
            EXPECT_TRUE(stored == committed || stored == committed + 1)
                << "stored " << stored << ", last committed " << committed;
        }
        EXPECT_GT(stored, generationBefore) << "the first commit, which was awaited, is kept";
        killsAmidCommits += stored > generationBefore + 1 ? 1 : 0;
        lastGeneration = stored;
    }
    EXPECT_GE(killsAmidCommits, 10) << "the kills came amid streams of commits often enough";
}

TEST(TwoCopies, writeAtOnceWithoutLockErrorsAndTheLastWriteWins) {
    TempFolder folder;
    const fs::path file = folder / "registry.db";
    { const SettingsStore store = openStore(file); }
    constexpr int Rounds = 150;
    ChildProcess first({Writer, "increment", file.string(), "first", std::to_string(Rounds)}, true);
    ChildProcess second({Writer, "increment", file.string(), "second", std::to_string(Rounds)},
                        true);
    const std::string firstSaid = first.readAll();
    const std::string secondSaid = second.readAll();
    EXPECT_EQ(first.wait(), 0) << firstSaid;
    EXPECT_EQ(second.wait(), 0) << secondSaid;
    EXPECT_THAT(firstSaid + secondSaid, ::testing::Not(::testing::HasSubstr("locked")));

    // Every increment counted: each transaction saw the other's commits, none was lost.
    const StoreContents found = readContents(file);
    EXPECT_EQ(found.at("Counter"), "int:" + std::to_string(2 * Rounds));
    // The copy whose last transaction committed last saw the final count, and its value stands.
    const std::string last = std::to_string(2 * Rounds) + "\n";
    ASSERT_TRUE(firstSaid == last || secondSaid == last) << firstSaid << secondSaid;
    EXPECT_EQ(found.at("Winner"), firstSaid == last ? "first" : "second");
    EXPECT_EQ(integrityOf(file), "ok\n");
}

} // namespace
} // namespace orbolith::testing
