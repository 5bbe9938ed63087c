#pragma once

// The ranking's change counter as the kept pages are checked against it. Asking the database at
// every request costs a query each (a round trip to a database server); this asks it at most once
// per interval, and again at once after this process's own commit. So a page kept here shows
// this process's submissions at its next request, and another process's submissions or a
// moderation command's hide within the interval.

#include "ranking/RankingStore.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>

namespace orbolith::ranking {

class ChangeWatch {
public:
    ChangeWatch(RankingStore& store, std::chrono::milliseconds interval);

    // The change counter, as read at most `interval` ago and after this process's last commit;
    // throws StoreError when it has to be read and cannot be.
    [[nodiscard]] std::int64_t mark();

    // This process has committed a change: the next mark() reads the counter again.
    void noteCommit() { commits_.fetch_add(1, std::memory_order_acq_rel); }

private:
    using Clock = std::chrono::steady_clock;

    [[nodiscard]] bool fresh(std::int64_t now, std::uint64_t commits) const;

    RankingStore& store_;
    const std::int64_t interval_; // in the steady clock's ticks
    std::atomic<std::uint64_t> commits_{0};
    // What the last read found, and when; commitsAtRead_ is written last and read first, so a
    // reader that finds it current also finds the mark that goes with it.
    std::atomic<std::int64_t> mark_{0};
    std::atomic<std::int64_t> readAt_{0};
    std::atomic<std::uint64_t> commitsAtRead_{~std::uint64_t{0}};
    std::mutex readMutex_; // one read of the counter at a time; the others take its result
};

} // namespace orbolith::ranking
