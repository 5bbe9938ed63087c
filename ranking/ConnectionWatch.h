#pragma once

// What the HTTP server's watchdog knows of each connection, to cut off the ones that wait too long
// for a request or take too long to send one.

#include <atomic>
#include <chrono>
#include <string>

namespace orbolith::ranking {

// Where a connection stands: waiting for a request's first line (after it opened, or between
// the requests of a kept-alive connection), receiving the rest of a request, or being answered.
enum class Phase { Idle, Receiving, Answering };

// A connection's phase, and since when. The connection's own thread sets the phase without a lock
// (three times a request); the watchdog reads it under the lock that guards the set of
// connections.
struct ConnectionWatch {
    using Clock = std::chrono::steady_clock;

    ConnectionWatch(int socket, std::string from) : fd(socket), address(std::move(from)) {}

    void enter(Phase next) {
        since.store(Clock::now().time_since_epoch().count(), std::memory_order_relaxed);
        phase.store(next, std::memory_order_release);
    }

    // Whether it has been idle longer than `idleLimit`, or receiving longer than `requestLimit`.
    [[nodiscard]] bool overdue(Clock::time_point now, Clock::duration idleLimit,
                               Clock::duration requestLimit) const {
        const Phase current = phase.load(std::memory_order_acquire);
        const auto waited =
            now - Clock::time_point(Clock::duration(since.load(std::memory_order_relaxed)));
        return (current == Phase::Idle && waited > idleLimit) ||
               (current == Phase::Receiving && waited > requestLimit);
    }

    const int fd;
    const std::string address;
    std::atomic<Phase> phase{Phase::Idle};
    std::atomic<Clock::rep> since{Clock::now().time_since_epoch().count()};
    bool cut = false; // the watchdog's own, under its lock
};

} // namespace orbolith::ranking
