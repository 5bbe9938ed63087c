#include "ranking/HealthCheck.h"

#include "ranking/LogLine.h"

namespace orbolith::ranking {

HealthCheck::HealthCheck(RankingStore& store, std::chrono::milliseconds keepFor,
                         std::chrono::milliseconds answerWithin)
    : store_(store), keepFor_(keepFor), answerWithin_(answerWithin), thread_([this] { run(); }) {}

HealthCheck::~HealthCheck() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wanted_.notify_one();
    thread_.join();
}

bool HealthCheck::fresh(Clock::time_point now) const {
    return probed_ && now - probedAt_ < keepFor_;
}

std::string HealthCheck::problem() {
    const auto deadline = Clock::now() + answerWithin_;
    std::unique_lock lock(mutex_);
    if (!fresh(Clock::now())) {
        asked_ = true;
        wanted_.notify_one();
        // A probe that started before this request counts only if it is still fresh when done.
        if (!done_.wait_until(lock, deadline, [&] { return fresh(Clock::now()); })) {
            return "the database did not answer a trial write within " +
                   std::to_string(answerWithin_.count()) + " ms";
        }
    }
    return lastProblem_;
}

void HealthCheck::run() {
    // The store may wait this long for a lock, so that the probe ends before the answer is due.
    const auto patience = answerWithin_ * 5 / 8;
    std::unique_lock lock(mutex_);
    for (;;) {
        wanted_.wait(lock, [this] { return asked_ || stopping_; });
        if (stopping_) {
            return;
        }
        asked_ = false;
        if (fresh(Clock::now())) {
            continue; // asked while the last trial ran, which answers it
        }
        const auto startedAt = Clock::now();
        lock.unlock();
        std::string problem = store_.writeProblem(patience);
        lock.lock();
        if (probed_ ? problem != lastProblem_ : !problem.empty()) {
            // Said once when it changes, not once a probe.
            logLine("health: " +
                    (problem.empty() ? std::string("the database takes writes") : problem));
        }
        probed_ = true;
        probedAt_ = startedAt;
        lastProblem_ = std::move(problem);
        done_.notify_all();
    }
}

} // namespace orbolith::ranking
