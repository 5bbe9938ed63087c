#pragma once

// The ranking's HTTP side, on GNU libmicrohttpd: one thread per connection, the limits of
// HttpLimits enforced before a request reaches RankingService (connections in all and per
// address, idle and slow connections, the sizes of a request's parts), and a stop that lets the
// requests in flight finish.

#include "ranking/RankingService.h"
#include "ranking/ServerOptions.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace orbolith::ranking {

// Headers and cookies a request may carry (a browser sends a dozen or two); past it, 431.
inline constexpr std::size_t MaxHeaderLines = 100;

class HttpServer {
public:
    // Starts listening on `listen` ("ADDRESS:PORT", "[IPv6]:PORT"); throws std::runtime_error
    // with a message for the operator when it cannot.
    HttpServer(RankingService& service, const std::string& listen, const HttpLimits& limits);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // "http://127.0.0.1:PORT/", with the port actually bound.
    [[nodiscard]] std::string url() const;

    // Stops accepting, waits up to `grace` for the requests in flight to be answered, then
    // closes every connection.
    void stop(std::chrono::milliseconds grace);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace orbolith::ranking
