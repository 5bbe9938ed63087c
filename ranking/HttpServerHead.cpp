#include "ranking/HttpServerHead.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>

namespace orbolith::ranking {

namespace {

using Clock = std::chrono::steady_clock;

MHD_Result addHeaderLine(void* cls, MHD_ValueKind, const char*, std::size_t nameSize, const char*,
                         std::size_t valueSize) {
    auto* size = static_cast<HeadSize*>(cls);
    size->bytes += nameSize + 2 + valueSize + 2; // "name: value\r\n"
    ++size->records;
    return MHD_YES;
}

const char* reasonPhrase(int status) {
    switch (status) {
    case 413:
        return "Content Too Large";
    case 414:
        return "URI Too Long";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Bad Request";
    }
}

// Writes all of `bytes` to a socket the library keeps non-blocking, waiting up to a second.
bool writeWithin(int fd, std::string_view bytes) {
    const auto deadline = Clock::now() + std::chrono::seconds(1);
    while (!bytes.empty()) {
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            return false;
        }
        pollfd p{fd, POLLOUT, 0};
        if (Clock::now() > deadline || ::poll(&p, 1, 100) < 0) {
            return false;
        }
    }
    return true;
}

// Reads and drops what the client still sends (up to a quarter second or 64 KiB), so that closing
// the socket does not reset the connection before the client has read its answer.
void drainBriefly(int fd) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(250);
    char buffer[4096];
    std::size_t dropped = 0;
    while (Clock::now() < deadline && dropped < 65536) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) {
            continue;
        }
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return;
        }
        dropped += static_cast<std::size_t>(n);
    }
}

} // namespace

HeadSize measureHead(MHD_Connection* connection, std::string_view method, std::string_view target,
                     std::string_view version) {
    HeadSize size;
    size.bytes = method.size() + 1 + target.size() + 1 + version.size() + 2 + 2;
    MHD_get_connection_values_n(connection, MHD_HEADER_KIND, &addHeaderLine, &size);
    const int cookies = MHD_get_connection_values(connection, MHD_COOKIE_KIND, nullptr, nullptr);
    size.records += static_cast<std::size_t>(std::max(cookies, 0));
    return size;
}

void answerOnSocket(int fd, int status, const HttpResponse& answer, bool head,
                    std::string_view contentSecurityPolicy) {
    std::string text = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) +
                       "\r\nContent-Type: " + answer.contentType +
                       "\r\nContent-Length: " + std::to_string(answer.body.size()) +
                       "\r\nConnection: close\r\nX-Content-Type-Options: nosniff"
                       "\r\nReferrer-Policy: no-referrer\r\n";
    if (answer.contentType.starts_with("text/html")) {
        text += "Content-Security-Policy: " + std::string(contentSecurityPolicy) + "\r\n";
    }
    text += "\r\n";
    if (!head) {
        text += answer.body;
    }
    if (writeWithin(fd, text)) {
        ::shutdown(fd, SHUT_WR);
        drainBriefly(fd);
    }
}

} // namespace orbolith::ranking
