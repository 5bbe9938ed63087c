#pragma once

// Group commit: submissions from any number of request threads wait in one queue, and a single
// thread writes all that are waiting in one transaction. Each submitter learns its outcome only
// once the transaction holding its entry is durably committed; while one commit is being synced,
// the next batch gathers.

#include "ranking/RankingStore.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace orbolith::ranking {

class GroupCommitter {
public:
    explicit GroupCommitter(RankingStore& store, std::size_t maxBatch = 512);
    ~GroupCommitter();
    GroupCommitter(const GroupCommitter&) = delete;
    GroupCommitter& operator=(const GroupCommitter&) = delete;

    // Queues `entry`; the future holds its outcome after the commit, or the StoreError that kept
    // the batch from being committed. After stop(), the future holds a StoreError at once.
    [[nodiscard]] std::future<AddResult> submit(NewEntry entry);

    // Commits everything already queued, then ends the writing thread. Idempotent.
    void stop();

    struct Counts {
        std::uint64_t entries = 0; // new entries committed (a repeated code or result is none)
        std::uint64_t commits = 0; // transactions that carried them
    };
    [[nodiscard]] Counts counts() const;

private:
    struct Pending {
        NewEntry entry;
        std::promise<AddResult> outcome;
    };

    void run();
    void commitBatch(std::deque<Pending>& batch);

    RankingStore& store_;
    const std::size_t maxBatch_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Pending> queue_;
    bool stopping_ = false;
    Counts counts_;
    std::thread thread_;
};

// The present time in UTC as ISO 8601 to the second, "2026-12-17T01:02:03Z".
[[nodiscard]] std::string utcTimestampNow();

} // namespace orbolith::ranking
