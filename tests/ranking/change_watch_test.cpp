// The change counter as the kept pages see it: read from the database at most once per interval,
// and again at once after the process's own commit, so that its own submissions show at its next
// request and no request waits for the database otherwise.

#include "RankingTestSupport.h"
#include "ranking/ChangeWatch.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace orbolith::ranking {
namespace {

using namespace std::chrono_literals;

// A database whose change counter the test moves, counting how often it is read.
class CountedStore final : public testing::StoreWithoutGames {
public:
    std::vector<AddResult> addEntries(std::span<const NewEntry>, std::string_view) override {
        return {};
    }
    std::vector<RankedEntry> leaders(std::int64_t, int) override { return {}; }
    std::int64_t rankOf(const StoredEntry&) override { return 0; }
    std::int64_t entryCount() override { return 0; }
    std::int64_t changeMark() override {
        ++reads;
        return counter;
    }
    HideResult setHidden(std::int64_t, bool) override { return {}; }
    int admitSubmission(const std::string&, int) override { return 0; }
    std::string writeProblem(std::chrono::milliseconds) noexcept override { return {}; }

    std::atomic<std::int64_t> counter{5};
    std::atomic<int> reads{0};
};

TEST(ChangeWatch, ReadsTheCounterOncePerIntervalAndAgainAfterItsOwnCommit) {
    CountedStore store;
    ChangeWatch watch(store, 1h);
    EXPECT_EQ(watch.mark(), 5);
    store.counter = 6; // another process commits
    EXPECT_EQ(watch.mark(), 5) << "within the interval the counter is not read again";
    EXPECT_EQ(store.reads, 1);
    watch.noteCommit();
    EXPECT_EQ(watch.mark(), 6) << "after its own commit the process reads it at once";
    EXPECT_EQ(watch.mark(), 6);
    EXPECT_EQ(store.reads, 2);
}

TEST(ChangeWatch, ReadsAgainOnceTheIntervalHasPassed) {
    CountedStore store;
    ChangeWatch watch(store, 20ms);
    EXPECT_EQ(watch.mark(), 5);
    store.counter = 9;
    std::this_thread::sleep_for(40ms);
    EXPECT_EQ(watch.mark(), 9);
    ChangeWatch always(store, 0ms);
    store.counter = 10;
    EXPECT_EQ(always.mark(), 10);
    store.counter = 11;
    EXPECT_EQ(always.mark(), 11) << "with no interval every call reads";
}

TEST(ChangeWatch, ManyRequestsAtOnceCostOneRead) {
    CountedStore store;
    ChangeWatch watch(store, 1h);
    std::vector<std::thread> requests;
    std::atomic<int> wrong{0};
    for (int i = 0; i < 16; ++i) {
        requests.emplace_back([&] {
            for (int n = 0; n < 1000; ++n) {
                wrong += watch.mark() == 5 ? 0 : 1;
            }
        });
    }
    for (auto& r : requests) {
        r.join();
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(store.reads, 1);
}

} // namespace
} // namespace orbolith::ranking
