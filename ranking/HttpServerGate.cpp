#include "ranking/HttpServerGate.h"

#include <algorithm>

namespace orbolith::ranking {

namespace {

// The beginnings of the libmicrohttpd messages (0.9.7x) about requests it ended over what the
// client sent, and about a connection past its own limit.
constexpr std::string_view ClientCausedMessages[] = {
    "Error processing request",
    "Not enough memory in pool",
    "Connection was closed by remote side",
    "The connection was forcibly closed",
    "Connection socket is closed when reading request",
    "Received HTTP/1.1 request without `Host' header",
    "Too large value of 'Content-Length' header",
    "Failed to parse `Content-Length' header",
    "Application reported internal error", // after the server answered a request directly
};
constexpr std::string_view LibraryRefusal = "Server reached connection limit";

std::string plural(std::uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

LibraryMessage classifyLibraryMessage(std::string_view message) {
    if (message.starts_with(LibraryRefusal)) {
        return LibraryMessage::ConnectionRefused;
    }
    for (const std::string_view known : ClientCausedMessages) {
        if (message.starts_with(known)) {
            return LibraryMessage::RequestEnded;
        }
    }
    return LibraryMessage::Other;
}

ConnectionGate::ConnectionGate(unsigned total, unsigned perAddress,
                               std::vector<std::string> unlimited)
    : total_(total), perAddress_(perAddress), unlimited_(std::move(unlimited)) {}

bool ConnectionGate::admit(const std::string& address) {
    const bool limited = perAddress_ > 0 && std::find(unlimited_.begin(), unlimited_.end(),
                                                      address) == unlimited_.end();
    const std::lock_guard lock(mutex_);
    if (open_ >= total_) {
        ++refusedInAll_;
        return false;
    }
    unsigned& fromThere = openByAddress_[address];
    if (limited && fromThere >= perAddress_) {
        ++refusedPerAddress_;
        return false;
    }
    ++fromThere;
    ++open_;
    return true;
}

void ConnectionGate::release(const std::string& address) {
    const std::lock_guard lock(mutex_);
    const auto it = openByAddress_.find(address);
    if (it == openByAddress_.end() || it->second == 0) {
        return;
    }
    if (--it->second == 0) {
        openByAddress_.erase(it);
    }
    --open_;
}

void ConnectionGate::countLibraryRefusal() {
    const std::lock_guard lock(mutex_);
    ++refusedInAll_;
}

void ConnectionGate::countClosedRequest() {
    const std::lock_guard lock(mutex_);
    ++closedRequests_;
}

unsigned ConnectionGate::openCount() const {
    const std::lock_guard lock(mutex_);
    return open_;
}

std::string ConnectionGate::takeReport(Clock::time_point now) {
    const std::lock_guard lock(mutex_);
    const std::uint64_t refused = refusedPerAddress_ + refusedInAll_;
    if (refused + closedRequests_ == 0 ||
        (reported_ && now - lastReport_ < std::chrono::seconds(1))) {
        return {};
    }
    std::string line = "since the last such line:";
    if (refused > 0) {
        line += " refused " + plural(refused, "connection", "connections") + " (";
        if (refusedPerAddress_ > 0) {
            line += std::to_string(refusedPerAddress_) + " from addresses that had " +
                    std::to_string(perAddress_) + " open, the most one address may";
        }
        if (refusedInAll_ > 0) {
            line += std::string(refusedPerAddress_ > 0 ? "; " : "") +
                    std::to_string(refusedInAll_) + " with " + std::to_string(total_) +
                    " open in all, the most the server takes";
        }
        line += ")";
    }
    if (closedRequests_ > 0) {
        line += std::string(refused > 0 ? ";" : "") + " ended " +
                plural(closedRequests_, "request", "requests") +
                " (malformed, too large or cut short)";
    }
    refusedPerAddress_ = 0;
    refusedInAll_ = 0;
    closedRequests_ = 0;
    lastReport_ = now;
    reported_ = true;
    return line;
}

} // namespace orbolith::ranking
