// The health check on a store that counts its trial writes and can be made slow or failing:
// one trial at a time however many ask, an answer by the deadline in every state.

#include "RankingTestSupport.h"
#include "ranking/HealthCheck.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace orbolith::ranking {
namespace {

using std::chrono::milliseconds;

class ProbedStore final : public testing::StoreWithoutGames {
public:
    std::vector<AddResult> addEntries(std::span<const NewEntry>, std::string_view) override {
        return {};
    }
    std::vector<RankedEntry> leaders(std::int64_t, int) override { return {}; }
    std::int64_t rankOf(const StoredEntry&) override { return 1; }
    std::int64_t entryCount() override { return 0; }
    std::int64_t changeMark() override { return 0; }
    HideResult setHidden(std::int64_t, bool) override { return {}; }
    int admitSubmission(const std::string&, int) override { return 0; }
    std::string writeProblem(milliseconds) noexcept override {
        ++trials;
        std::this_thread::sleep_for(delay.load());
        return failing ? "read-only" : "";
    }

    std::atomic<int> trials{0};
    std::atomic<milliseconds> delay{milliseconds(20)};
    std::atomic<bool> failing{false};
};

TEST(HealthCheck, AFloodOfQuestionsMakesOneTrialWriteAndAllGetItsAnswer) {
    ProbedStore store;
    HealthCheck health(store, std::chrono::seconds(5), milliseconds(800));
    std::vector<std::future<std::string>> answers;
    for (int i = 0; i < 50; ++i) {
        answers.push_back(std::async(std::launch::async, [&health] { return health.problem(); }));
    }
    for (auto& a : answers) {
        EXPECT_EQ(a.get(), "");
    }
    EXPECT_EQ(store.trials, 1);
    store.failing = true;
    EXPECT_EQ(health.problem(), "") << "kept while fresh";
    EXPECT_EQ(store.trials, 1);
}

TEST(HealthCheck, AnswersByItsDeadlineWhenTheTrialHangsAndFollowsTheStoreAfter) {
    ProbedStore store;
    HealthCheck health(store, milliseconds(100), milliseconds(300));
    store.delay = milliseconds(1500);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NE(health.problem(), "") << "a trial still waiting counts as a failure";
    EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(1000));

    store.delay = milliseconds(0);
    std::this_thread::sleep_for(milliseconds(1600)); // the hanging trial ends
    EXPECT_EQ(health.problem(), "");
    store.failing = true;
    std::this_thread::sleep_for(milliseconds(150));
    EXPECT_EQ(health.problem(), "read-only");
}

} // namespace
} // namespace orbolith::ranking
