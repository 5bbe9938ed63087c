#pragma once

// How many submissions one address may send: at most `perMinute` in any 60 seconds. Memory stays
// bounded however many addresses write: addresses quiet for a minute are forgotten.

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace orbolith::ranking {

class SubmissionLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // perMinute 0 lets every submission through.
    explicit SubmissionLimiter(int perMinute) : perMinute_(perMinute) {}

    // Counts a submission from `address` at `now`. Returns 0 when it may go on, otherwise the
    // whole seconds to wait until the address may submit again (at least 1); a refused
    // submission is not counted.
    [[nodiscard]] int admit(const std::string& address, Clock::time_point now = Clock::now());

private:
    void forgetQuietAddresses(Clock::time_point now);

    const int perMinute_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::deque<Clock::time_point>> recent_;
    Clock::time_point lastSweep_{};
};

} // namespace orbolith::ranking
