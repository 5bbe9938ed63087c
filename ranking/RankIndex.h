#pragma once

// The rank keys of every shown entry in memory, in rank order, each node knowing the size of its
// subtree: a rank is then found in O(log n) instead of counting the entries ahead in the
// database. Every change (entries added, an entry hidden or shown again) carries the number of
// the change counter that made it, so the keys are brought up to date by reading the entries
// changed after the last mark seen, whoever changed them. The stores' core (RankingStoreCore)
// keeps one.

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <tuple>

namespace orbolith::ranking {

class RankIndex {
public:
    using Key = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int64_t>;

    // Rank order: score descending, level descending, pieces left ascending, then the id.
    static Key keyOf(std::int32_t score, std::int32_t level, std::int32_t piecesLeft,
                     std::int64_t id) {
        return {-score, -level, piecesLeft, id};
    }

    // Brings the keys up to date with everything committed before the call: `readNewer(mark,
    // place)` reads the entries changed after `mark`, calls place(key, shown) for each, and
    // returns the new mark. One catch-up reads at a time; callers that asked before it began
    // reading take its result instead of reading again, so many requests at once cost one
    // query. Should it throw, the keys it placed stay (placing a key twice does no harm).
    template <typename ReadNewer>
    void catchUp(ReadNewer&& readNewer) {
        const std::uint64_t ticket = ++asked_;
        const std::lock_guard reading(readingMutex_);
        if (answered_ >= ticket) {
            return;
        }
        const std::uint64_t covers = asked_;
        const std::unique_lock lock(mutex_);
        mark_ = readNewer(mark_, [this](const Key& key, bool shown) {
            if (shown) {
                keys_.insert(key);
            } else {
                keys_.erase(key);
            }
        });
        answered_ = covers;
    }

    [[nodiscard]] std::int64_t rankOf(const Key& key) const {
        const std::shared_lock lock(mutex_);
        return static_cast<std::int64_t>(keys_.order_of_key(key)) + 1;
    }

    // The key at rank `offset` + 1, found by walking the tree's subtree sizes; none past the last.
    [[nodiscard]] std::optional<Key> keyAt(std::int64_t offset) const {
        const std::shared_lock lock(mutex_);
        if (offset < 0 || offset >= static_cast<std::int64_t>(keys_.size())) {
            return std::nullopt;
        }
        return *keys_.find_by_order(static_cast<std::size_t>(offset));
    }

    [[nodiscard]] std::int64_t size() const {
        const std::shared_lock lock(mutex_);
        return static_cast<std::int64_t>(keys_.size());
    }

private:
    mutable std::shared_mutex mutex_;
    __gnu_pbds::tree<Key, __gnu_pbds::null_type, std::less<>, __gnu_pbds::rb_tree_tag,
                     __gnu_pbds::tree_order_statistics_node_update>
        keys_;
    std::int64_t mark_ = 0;
    std::mutex readingMutex_;
    std::atomic<std::uint64_t> asked_{0};
    std::uint64_t answered_ = 0; // every ticket up to this one is answered; under readingMutex_
};

} // namespace orbolith::ranking
