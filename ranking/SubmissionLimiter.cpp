/*
 * Limits submissions with a sliding window: each address has a queue of accepted times, and one
 * mutex guards the map of queues.
 */
#include "ranking/SubmissionLimiter.h"

namespace orbolith::ranking {

namespace {
constexpr auto Window = std::chrono::seconds(60);
} // namespace

int SubmissionLimiter::admit(const std::string& address, Clock::time_point now) {
    if (perMinute_ <= 0) {
        return 0;
    }
    const std::lock_guard lock(mutex_);
    forgetQuietAddresses(now);
    auto& times = recent_[address];
    while (!times.empty() && now - times.front() >= Window) {
        times.pop_front();
    }
    if (times.size() < static_cast<std::size_t>(perMinute_)) {
        times.push_back(now);
        return 0;
    }
    // The front time leaves the window first: accepted at 0 s and asked again at 12.3 s, it leaves
    // 47.7 s, rounded up to 48.
    const auto wait = times.front() + Window - now;
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(wait).count();
    return seconds < 1 ? 1 : static_cast<int>(seconds);
}

// Expects mutex_ to be held by the caller.
void SubmissionLimiter::forgetQuietAddresses(Clock::time_point now) {
    if (now - lastSweep_ < Window) {
        return;
    }
    lastSweep_ = now;
    std::erase_if(recent_, [now](const auto& item) {
        return item.second.empty() || now - item.second.back() >= Window;
    });
}

} // namespace orbolith::ranking
