#pragma once

// Group commit: submissions from any number of request threads wait in one queue, and a single
// thread writes all that are waiting in one transaction. Each submitter learns its outcome only
// once the transaction holding its entry is durably committed; while one commit is being synced,
// the next batch gathers. One committer carries codes' entries, another replays' games.

#include "ranking/Clock.h"
#include "ranking/RankingStore.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace orbolith::ranking {

template <typename Item, typename Outcome>
class BatchCommitter {
public:
    // Writes a batch in one transaction, stamped with the arrival time given.
    using Commit =
        std::function<std::vector<Outcome>(std::span<const Item>, std::string_view submittedAt)>;

    BatchCommitter(Commit commit, WallClock clock, std::size_t maxBatch)
        : commit_(std::move(commit)), clock_(std::move(clock)), maxBatch_(maxBatch),
          thread_([this] { run(); }) {}
    ~BatchCommitter() { stop(); }
    BatchCommitter(const BatchCommitter&) = delete;
    BatchCommitter& operator=(const BatchCommitter&) = delete;

    // Queues `item`; the future holds its outcome after the commit, or the StoreError that kept
    // the batch from being committed. After stop(), the future holds a StoreError at once.
    [[nodiscard]] std::future<Outcome> submit(Item item) {
        Pending pending{std::move(item), {}};
        auto future = pending.outcome.get_future();
        {
            const std::lock_guard lock(mutex_);
            if (stopping_) {
                pending.outcome.set_exception(std::make_exception_ptr(
                    StoreError(StoreError::Kind::Unavailable, "the ranking is shutting down")));
                return future;
            }
            queue_.push_back(std::move(pending));
        }
        wake_.notify_one();
        return future;
    }

    // Commits everything already queued, then ends the writing thread. Idempotent.
    void stop() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    struct Counts {
        std::uint64_t entries = 0; // new ones committed (a repeated one is none)
        std::uint64_t commits = 0; // transactions that carried them
    };
    [[nodiscard]] Counts counts() const {
        const std::lock_guard lock(mutex_);
        return counts_;
    }

private:
    struct Pending {
        Item item;
        std::promise<Outcome> outcome;
    };

    void run() {
        std::deque<Pending> batch;
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (queue_.empty()) {
                    return; // stopping, and nothing left to commit
                }
                while (!queue_.empty() && batch.size() < maxBatch_) {
                    batch.push_back(std::move(queue_.front()));
                    queue_.pop_front();
                }
            }
            commitBatch(batch);
            batch.clear();
        }
    }

    void commitBatch(std::deque<Pending>& batch) {
        std::vector<Item> items;
        items.reserve(batch.size());
        for (Pending& p : batch) {
            items.push_back(std::move(p.item));
        }
        try {
            std::vector<Outcome> results = commit_(items, utcTimestamp(clock_()));
            {
                const std::lock_guard lock(mutex_);
                counts_.entries += static_cast<std::uint64_t>(std::count_if(
                    results.begin(), results.end(), [](const Outcome& r) { return r.created; }));
                ++counts_.commits;
            }
            for (std::size_t i = 0; i < batch.size(); ++i) {
                batch[i].outcome.set_value(std::move(results[i]));
            }
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            for (Pending& p : batch) {
                p.outcome.set_exception(error);
            }
        }
    }

    const Commit commit_;
    const WallClock clock_;
    const std::size_t maxBatch_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Pending> queue_;
    bool stopping_ = false;
    Counts counts_;
    std::thread thread_; // last: it starts once everything above is ready
};

// The codes' entries.
class GroupCommitter : public BatchCommitter<NewEntry, AddResult> {
public:
    explicit GroupCommitter(RankingStore& store, std::size_t maxBatch = 512,
                            WallClock clock = systemClock());
};

// The replays' games.
class GameCommitter : public BatchCommitter<NewGame, GameAddResult> {
public:
    explicit GameCommitter(RankingStore& store, WallClock clock = systemClock(),
                           std::size_t maxBatch = 512);
};

// The present time in UTC as ISO 8601 to the second, "2026-12-17T01:02:03Z".
[[nodiscard]] std::string utcTimestampNow();

} // namespace orbolith::ranking
