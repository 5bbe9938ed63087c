#include "ranking/ChangeWatch.h"

namespace orbolith::ranking {

ChangeWatch::ChangeWatch(RankingStore& store, std::chrono::milliseconds interval)
    : store_(store), interval_(std::chrono::duration_cast<Clock::duration>(interval).count()) {}

bool ChangeWatch::fresh(std::int64_t now, std::uint64_t commits) const {
    return commitsAtRead_.load(std::memory_order_acquire) == commits &&
           now - readAt_.load(std::memory_order_acquire) < interval_;
}

std::int64_t ChangeWatch::mark() {
    const std::uint64_t commits = commits_.load(std::memory_order_acquire);
    if (fresh(Clock::now().time_since_epoch().count(), commits)) {
        return mark_.load(std::memory_order_acquire);
    }
    const std::lock_guard lock(readMutex_);
    // Taken before the read: a commit noted while it runs makes the next caller read again.
    const std::uint64_t covered = commits_.load(std::memory_order_acquire);
    const std::int64_t started = Clock::now().time_since_epoch().count();
    if (fresh(started, covered)) {
        return mark_.load(std::memory_order_acquire); // another caller has just read it
    }
    const std::int64_t mark = store_.changeMark();
    mark_.store(mark, std::memory_order_release);
    readAt_.store(started, std::memory_order_release);
    commitsAtRead_.store(covered, std::memory_order_release);
    return mark;
}

} // namespace orbolith::ranking
