// Group commit: many waiting submissions go into few transactions, each submitter hears only of
// its own entry and only after the commit, and a failed commit is never reported as stored.

#include "RankingTestSupport.h"
#include "ranking/GroupCommitter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace orbolith::ranking {
namespace {

// A store whose commits take a while (as a synced commit does), and that can be made to fail.
// An entry named "again..." stands for a code it holds already.
class SlowStore final : public testing::StoreWithoutGames {
public:
    std::vector<AddResult> addEntries(std::span<const NewEntry> entries,
                                      std::string_view submittedAt) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (failing) {
            throw StoreError(StoreError::Kind::Unavailable, "disk full");
        }
        std::vector<AddResult> results;
        for (const auto& e : entries) {
            const bool repeated = e.name.starts_with("again");
            results.push_back({StoredEntry{repeated ? 1 : ++lastId, e.name, e.score, e.level,
                                           e.piecesLeft, e.version, std::string(submittedAt)},
                               !repeated});
        }
        ++commits;
        return results;
    }
    std::vector<RankedEntry> leaders(std::int64_t, int) override { return {}; }
    std::int64_t rankOf(const StoredEntry&) override { return 0; }
    std::int64_t entryCount() override { return lastId; }
    std::int64_t changeMark() override { return lastId; }
    HideResult setHidden(std::int64_t, bool) override { return {}; }
    int admitSubmission(const std::string&, int) override { return 0; }
    std::string writeProblem(std::chrono::milliseconds) noexcept override { return {}; }

    // Atomic because a test changes it while a committer is using the store. The plain counters
    // below are read by the tests after stop().
    std::atomic<bool> failing{false};
    std::int64_t lastId = 0;
    int commits = 0;
};

NewEntry entryNamed(const std::string& name) {
    return {"code-" + name, name, 1, 1, 1, "2.06"};
}

// Each of 32 threads submits one entry and blocks on its future, so the entries can share commits
// if the committer gathers what is waiting.
TEST(GroupCommitter, CarriesManyWaitingSubmissionsInFewCommits) {
    SlowStore store;
    GroupCommitter committer(store);
    constexpr int Submitters = 32;
    // Sized before the threads start: each writes its own element, so no lock is needed.
    std::vector<std::string> answeredNames(Submitters);
    std::vector<std::thread> threads;
    for (int i = 0; i < Submitters; ++i) {
        threads.emplace_back([&, i] {
            answeredNames[static_cast<std::size_t>(i)] =
                committer.submit(entryNamed("p" + std::to_string(i))).get().entry.name;
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    // A result handed to the wrong submitter would show here as another's name.
    for (int i = 0; i < Submitters; ++i) {
        EXPECT_EQ(answeredNames[static_cast<std::size_t>(i)], "p" + std::to_string(i));
    }
    // Ends the committing before the store's unguarded counters are read.
    committer.stop();
    EXPECT_EQ(store.lastId, Submitters);
    // One commit at a time, each lasting 20 ms: all but the first few find the others waiting.
    EXPECT_LT(store.commits, Submitters / 2);
    EXPECT_EQ(committer.counts().entries, static_cast<std::uint64_t>(Submitters));
    EXPECT_EQ(committer.counts().commits, static_cast<std::uint64_t>(store.commits));
}

// Holds whether the two entries share a commit or get one each: both futures must throw, and
// neither entry may be counted.
TEST(GroupCommitter, ReportsAFailedCommitToEverySubmitterInIt) {
    SlowStore store;
    store.failing = true;
    GroupCommitter committer(store);
    auto first = committer.submit(entryNamed("a"));
    auto second = committer.submit(entryNamed("b"));
    EXPECT_THROW(first.get(), StoreError);
    EXPECT_THROW(second.get(), StoreError);
    EXPECT_EQ(committer.counts().entries, 0U);

    // The same committer must go on working after a failure, not stay broken.
    store.failing = false;
    EXPECT_EQ(committer.submit(entryNamed("c")).get().entry.name, "c");
}

TEST(GroupCommitter, StopCommitsWhatIsQueuedAndTakesNoMore) {
    SlowStore store;
    GroupCommitter committer(store);
    std::vector<std::future<AddResult>> queued;
    for (int i = 0; i < 5; ++i) {
        queued.push_back(committer.submit(entryNamed(std::to_string(i))));
    }
    // Stopping before any future is read shows that the queue is worked off rather than dropped.
    committer.stop();
    for (auto& f : queued) {
        EXPECT_TRUE(f.get().created);
    }
    EXPECT_EQ(store.lastId, 5);
    // The test accepts the error from submit() itself or from its future; the unchanged lastId
    // shows that the entry did not reach the store.
    EXPECT_THROW(committer.submit(entryNamed("late")).get(), StoreError);
    EXPECT_EQ(store.lastId, 5);
}

TEST(GroupCommitter, CountsOnlyNewEntriesAsStored) {
    SlowStore store;
    GroupCommitter committer(store);
    EXPECT_TRUE(committer.submit(entryNamed("a")).get().created);
    EXPECT_FALSE(committer.submit(entryNamed("again-a")).get().created);
    EXPECT_FALSE(committer.submit(entryNamed("again-b")).get().created);
    committer.stop();
    EXPECT_EQ(committer.counts().entries, 1U);
    EXPECT_EQ(committer.counts().commits, 3U);
}

TEST(UtcTimestamp, IsIsoDateAndTimeInUtc) {
    const std::string now = utcTimestampNow();
    // Ten characters of date, T, eight of time and Z make 20, so fractions of a second would fail.
    // It is an ASSERT because the indexing below relies on the length.
    ASSERT_EQ(now.size(), 20U) << now;
    EXPECT_EQ(now[4], '-');
    EXPECT_EQ(now[10], 'T');
    EXPECT_EQ(now.back(), 'Z');
}

} // namespace
} // namespace orbolith::ranking
