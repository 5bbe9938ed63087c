#pragma once

// The connections of PostgresStore: libpq's connection handle as an owned value, and a pool of
// connections lent for one query each, bounding both how many there are and how long a request
// waits for a free one.

#include <libpq-fe.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace orbolith::ranking {

struct FinishConnection {
    void operator()(PGconn* c) const { PQfinish(c); }
};
using PostgresConnection = std::unique_ptr<PGconn, FinishConnection>;

class ConnectionPool {
public:
    // `connect` opens a new connection (throwing StoreError when it cannot); at most
    // `maxConnections` are open at once.
    ConnectionPool(std::function<PostgresConnection()> connect, std::size_t maxConnections,
                   std::chrono::milliseconds maxWait);

    // A connection taken from the pool for one query and given back after, unless the server
    // dropped it or it was left inside a transaction. Throws StoreError (Unavailable) when no
    // connection comes free within the pool's wait.
    class Lease {
    public:
        explicit Lease(ConnectionPool& pool) : pool_(pool), c_(pool.take()) {}
        ~Lease() { pool_.giveBack(std::move(c_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        [[nodiscard]] PGconn* get() const { return c_.get(); }

    private:
        ConnectionPool& pool_;
        PostgresConnection c_;
    };

private:
    PostgresConnection take();
    void giveBack(PostgresConnection c);
    void drop();

    const std::function<PostgresConnection()> connect_;
    const std::size_t maxConnections_;
    const std::chrono::milliseconds maxWait_;
    std::mutex mutex_;
    std::condition_variable free_;
    std::size_t open_ = 0; // open or being opened, idle or in use
    std::vector<PostgresConnection> idle_;
};

} // namespace orbolith::ranking
