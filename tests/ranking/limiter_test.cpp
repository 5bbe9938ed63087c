// The rule of the per-address submission limit, on the times a store keeps for one address.

#include "ranking/SubmissionLimiter.h"

#include <gtest/gtest.h>

namespace orbolith::ranking {
namespace {

constexpr std::int64_t Second = 1000;

TEST(SubmissionLimit, AdmitsThePerMinuteCountThenSaysHowLongToWait) {
    std::vector<std::int64_t> a;
    std::vector<std::int64_t> b;
    const std::int64_t t0 = 3'600 * Second;
    EXPECT_EQ(admitSubmissionAt(a, t0, 3), 0);
    EXPECT_EQ(admitSubmissionAt(a, t0 + 10 * Second, 3), 0);
    EXPECT_EQ(admitSubmissionAt(a, t0 + 20 * Second, 3), 0);
    EXPECT_EQ(admitSubmissionAt(a, t0 + 21 * Second, 3), 39);
    EXPECT_EQ(admitSubmissionAt(b, t0 + 21 * Second, 3), 0) << "addresses are counted apart";
    EXPECT_EQ(admitSubmissionAt(a, t0 + 59'500, 3), 1);
    EXPECT_EQ(admitSubmissionAt(a, t0 + 60 * Second, 3), 0) << "the first has left the minute";
    EXPECT_EQ(admitSubmissionAt(a, t0 + 61 * Second, 3), 9);
}

TEST(SubmissionLimit, ZeroMeansNoLimit) {
    std::vector<std::int64_t> times;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(admitSubmissionAt(times, 5 * Second, 0), 0);
    }
    EXPECT_TRUE(times.empty()) << "nothing is kept when nothing is limited";
}

TEST(SubmissionLimit, ForgetsTimesAheadOfAClockSetBack) {
    std::vector<std::int64_t> times{100 * Second, 101 * Second};
    EXPECT_EQ(admitSubmissionAt(times, 40 * Second, 2), 0) << "times ahead of now are dropped";
    EXPECT_EQ(times, std::vector<std::int64_t>{40 * Second});
}

TEST(SubmissionLimit, StoredTimesReadBackAndSkipWhatIsUnreadable) {
    const std::vector<std::int64_t> times{1, 1'800'000'000'000, 42};
    EXPECT_EQ(parseSubmissionTimes(formatSubmissionTimes(times)), times);
    EXPECT_EQ(parseSubmissionTimes("7,x,,9z,12"), (std::vector<std::int64_t>{7, 12}));
    EXPECT_TRUE(parseSubmissionTimes("").empty());
}

} // namespace
} // namespace orbolith::ranking
