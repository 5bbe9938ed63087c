#pragma once

// Which connections the ranking's HTTP side takes, and the count of those it turns away: at most
// so many at once in all, and at most so many from one address, so that one address holding or
// flooding connections leaves room for everyone else. What was refused is logged as one line at
// most once a second, never a line a connection.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orbolith::ranking {

class ConnectionGate {
public:
    using Clock = std::chrono::steady_clock;

    // `perAddress` 0: no limit per address. Connections from the addresses in `unlimited` (the
    // trusted web fronts, which carry every client's requests) count only in the total.
    ConnectionGate(unsigned total, unsigned perAddress, std::vector<std::string> unlimited);

    // Whether a new connection from `address` may be served; if so it counts as open until
    // release(address), if not as refused.
    [[nodiscard]] bool admit(const std::string& address);
    void release(const std::string& address);

    // Counts what the HTTP library turned away itself: a connection past its own limit, or a
    // request it closed as malformed, too large or cut short.
    void countLibraryRefusal();
    void countClosedRequest();

    // The line to log about the refusals since the last such line: empty when there were none,
    // or when the last line is less than a second old (the count then waits for the next call).
    [[nodiscard]] std::string takeReport(Clock::time_point now);

    [[nodiscard]] unsigned openCount() const;

private:
    const unsigned total_;
    const unsigned perAddress_;
    const std::vector<std::string> unlimited_;

    mutable std::mutex mutex_;
    std::unordered_map<std::string, unsigned> openByAddress_;
    unsigned open_ = 0;
    std::uint64_t refusedPerAddress_ = 0;
    std::uint64_t refusedInAll_ = 0;
    std::uint64_t closedRequests_ = 0;
    Clock::time_point lastReport_{};
    bool reported_ = false;
};

// What a message of the HTTP library is about: a connection it turned away, a request it ended
// over something the client sent (both counted, not logged a line each, since a client can
// cause as many as it likes), or anything else (logged).
enum class LibraryMessage { ConnectionRefused, RequestEnded, Other };
[[nodiscard]] LibraryMessage classifyLibraryMessage(std::string_view message);

} // namespace orbolith::ranking
