#include "ranking/PostgresPool.h"

#include "ranking/RankingStore.h"

#include <string>

namespace orbolith::ranking {

ConnectionPool::ConnectionPool(std::function<PostgresConnection()> connect,
                               std::size_t maxConnections, std::chrono::milliseconds maxWait)
    : connect_(std::move(connect)), maxConnections_(maxConnections), maxWait_(maxWait) {}

PostgresConnection ConnectionPool::take() {
    {
        std::unique_lock lock(mutex_);
        // Requests beyond the limit wait for a free connection, which is far quicker than
        // connecting anew; but while the ones in use hang on the server, not for long.
        if (!free_.wait_for(lock, maxWait_,
                            [this] { return !idle_.empty() || open_ < maxConnections_; })) {
            throw StoreError(StoreError::Kind::Unavailable,
                             "no database connection came free within " +
                                 std::to_string(maxWait_.count()) + " ms");
        }
        if (!idle_.empty()) {
            PostgresConnection c = std::move(idle_.back());
            idle_.pop_back();
            return c;
        }
        ++open_;
    }
    try {
        return connect_();
    } catch (...) {
        drop();
        throw;
    }
}

void ConnectionPool::giveBack(PostgresConnection c) {
    if (!c || PQstatus(c.get()) != CONNECTION_OK || PQtransactionStatus(c.get()) != PQTRANS_IDLE) {
        c.reset();
        drop();
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        idle_.push_back(std::move(c));
    }
    free_.notify_one();
}

void ConnectionPool::drop() {
    {
        const std::lock_guard lock(mutex_);
        --open_;
    }
    free_.notify_one();
}

} // namespace orbolith::ranking
