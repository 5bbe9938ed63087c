// The per-address submission limit.

#include "ranking/SubmissionLimiter.h"

#include <gtest/gtest.h>

namespace orbolith::ranking {
namespace {

using std::chrono::seconds;

// Times are passed in, so a minute's behaviour is tested without waiting. Zero means admitted,
// otherwise the seconds to wait.
TEST(SubmissionLimiter, AdmitsThePerMinuteCountThenSaysHowLongToWait) {
    SubmissionLimiter limiter(3);
    const auto t0 = SubmissionLimiter::Clock::time_point{} + std::chrono::hours(1);
    EXPECT_EQ(limiter.admit("a", t0), 0);
    EXPECT_EQ(limiter.admit("a", t0 + seconds(10)), 0);
    EXPECT_EQ(limiter.admit("a", t0 + seconds(20)), 0);
    // The first submission leaves the minute at 60 s: 60 - 21 = 39.
    EXPECT_EQ(limiter.admit("a", t0 + seconds(21)), 39);
    EXPECT_EQ(limiter.admit("b", t0 + seconds(21)), 0) << "addresses are counted apart";
    // Half a second is rounded up to 1, since 0 would mean admitted.
    EXPECT_EQ(limiter.admit("a", t0 + std::chrono::milliseconds(59'500)), 1);
    EXPECT_EQ(limiter.admit("a", t0 + seconds(60)), 0) << "the first has left the minute";
    // Those at 10, 20 and 60 s now count, the refused ones do not: 10 + 60 - 61 = 9.
    EXPECT_EQ(limiter.admit("a", t0 + seconds(61)), 9);
}

TEST(SubmissionLimiter, ZeroMeansNoLimit) {
    SubmissionLimiter limiter(0);
    const auto t0 = SubmissionLimiter::Clock::now();
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(limiter.admit("a", t0), 0);
    }
}

} // namespace
} // namespace orbolith::ranking
