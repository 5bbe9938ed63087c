#include "ranking/GroupCommitter.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace orbolith::ranking {

GroupCommitter::GroupCommitter(RankingStore& store, std::size_t maxBatch)
    : store_(store), maxBatch_(maxBatch), thread_([this] { run(); }) {}

GroupCommitter::~GroupCommitter() {
    stop();
}

std::future<AddResult> GroupCommitter::submit(NewEntry entry) {
    Pending pending{std::move(entry), {}};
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

void GroupCommitter::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) {
        thread_.join();
    }
}

GroupCommitter::Counts GroupCommitter::counts() const {
    const std::lock_guard lock(mutex_);
    return counts_;
}

void GroupCommitter::run() {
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

void GroupCommitter::commitBatch(std::deque<Pending>& batch) {
    std::vector<NewEntry> entries;
    entries.reserve(batch.size());
    for (Pending& p : batch) {
        entries.push_back(std::move(p.entry));
    }
    try {
        std::vector<AddResult> results = store_.addEntries(entries, utcTimestampNow());
        {
            const std::lock_guard lock(mutex_);
            counts_.entries += static_cast<std::uint64_t>(std::count_if(
                results.begin(), results.end(), [](const AddResult& r) { return r.created; }));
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

std::string utcTimestampNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace orbolith::ranking
