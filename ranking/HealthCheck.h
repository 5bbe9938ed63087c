#pragma once

// What /healthz reports: whether the store could take a submission now. One thread of its own
// asks the store (RankingStore::writeProblem) at most once per `keepFor`, however many ask it,
// and an answer is given within `answerWithin` in every state: a probe that is still waiting
// past it (a lock held, a server gone silent) counts as a failure.

#include "ranking/RankingStore.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace orbolith::ranking {

class HealthCheck {
public:
    explicit HealthCheck(RankingStore& store,
                         std::chrono::milliseconds keepFor = std::chrono::seconds(1),
                         std::chrono::milliseconds answerWithin = std::chrono::milliseconds(800));
    ~HealthCheck();
    HealthCheck(const HealthCheck&) = delete;
    HealthCheck& operator=(const HealthCheck&) = delete;

    // Why the store cannot take a submission now, or "" when it can.
    [[nodiscard]] std::string problem();

private:
    using Clock = std::chrono::steady_clock;

    void run();
    [[nodiscard]] bool fresh(Clock::time_point now) const;

    RankingStore& store_;
    const std::chrono::milliseconds keepFor_;
    const std::chrono::milliseconds answerWithin_;
    std::mutex mutex_;
    std::condition_variable wanted_;
    std::condition_variable done_;
    bool asked_ = false;
    bool stopping_ = false;
    bool probed_ = false;
    Clock::time_point probedAt_; // when the last finished probe started
    std::string lastProblem_;
    std::thread thread_;
};

} // namespace orbolith::ranking
