/*
 * Serves the ranking over HTTP with libmicrohttpd, one thread per connection, and passes requests
 * within the size limits to RankingService::handle. A request runs through requestBegins, which
 * allocates its RequestState, then repeated onRequest calls that gather the body, then
 * requestEnds, which frees the state. The callbacks share one Impl, where atomics track requests
 * in flight and shutdown, and a mutex guards the map of connections. A watchdog thread walks that
 * map and cuts connections that are slow to deliver a request. Impl must outlive both the daemon
 * and the watchdog, which stop() ends in that order.
 */
#include "ranking/HttpServer.h"

#include "ranking/RequestText.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>

namespace orbolith::ranking {

namespace {

using Clock = std::chrono::steady_clock;

// One request, from its first line to its answer.
struct RequestState {
    // The target as requestBegins received it, query string included; the path given to onRequest
    // has lost the query.
    std::string target;
    std::string body;
    bool headersSeen = false;
    bool tooLarge = false;
};

// What the watchdog knows of a connection: whether it is receiving a request, and since when.
struct ConnectionWatch {
    int fd = -1;
    // True from the moment the connection opens, so a client that connects and sends nothing is
    // timed too.
    bool receiving = true;
    // Keeps the watchdog from shutting the same socket down again at each tick until the entry is
    // erased.
    bool cut = false;
    Clock::time_point since = Clock::now();
};

struct ListenAddress {
    sockaddr_storage address{};
    std::string urlHost;
};

// Splits at the last colon, since an IPv6 address has colons of its own: "[::1]:8080" gives host
// "::1" and port "8080", and urlHost gets the brackets back. A missing colon, an empty or bad
// port, or a host that does not resolve throws std::runtime_error.
ListenAddress resolveListen(const std::string& listen) {
    const std::size_t colon = listen.rfind(':');
    if (colon == std::string::npos || colon + 1 == listen.size()) {
        throw std::runtime_error("--listen needs ADDRESS:PORT, e.g. 127.0.0.1:8080, not \"" +
                                 listen + "\"");
    }
    std::string host = listen.substr(0, colon);
    const std::string port = listen.substr(colon + 1);
    const bool bracketed = host.size() >= 2 && host.front() == '[' && host.back() == ']';
    if (bracketed) {
        host = host.substr(1, host.size() - 2);
    }
    const auto portNumber = readCount(port);
    if (!portNumber || *portNumber > 65535) {
        throw std::runtime_error("bad port in --listen " + listen);
    }
    addrinfo hints{};
    // AF_UNSPEC lets the host decide between IPv4 and IPv6, AI_PASSIVE gives the wildcard address
    // for a null host, and AI_NUMERICSERV keeps the port from being looked up as a service name.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (const int rc =
            getaddrinfo(host.empty() ? nullptr : host.c_str(), port.c_str(), &hints, &found);
        rc != 0) {
        throw std::runtime_error("cannot listen on " + listen + ": " + gai_strerror(rc));
    }
    ListenAddress result;
    // The first result is used. It is copied, and its family noted, before freeaddrinfo releases
    // the list.
    std::memcpy(&result.address, found->ai_addr, found->ai_addrlen);
    const bool v6 = found->ai_family == AF_INET6;
    freeaddrinfo(found);
    result.urlHost = v6 ? "[" + host + "]" : (host.empty() ? "0.0.0.0" : host);
    return result;
}

// The peer's address as numeric text without the port: "unknown" when the daemon has none to give,
// and empty for a family other than IPv4 or IPv6, because text starts zeroed.
std::string clientAddress(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (info == nullptr || info->client_addr == nullptr) {
        return "unknown";
    }
    char text[INET6_ADDRSTRLEN] = {};
    const sockaddr* address = info->client_addr;
    if (address->sa_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text,
                  sizeof text);
    } else if (address->sa_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text,
                  sizeof text);
    }
    return text;
}

std::string headerValue(MHD_Connection* connection, const char* name) {
    const char* value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
    return value == nullptr ? std::string{} : std::string(value);
}

// The client a request is counted against: the peer, or the address a trusted web front put in
// X-Real-IP (which it sets itself, so a client cannot choose it).
std::string requestAddress(MHD_Connection* connection,
                           const std::vector<std::string>& trustedProxies) {
    std::string peer = clientAddress(connection);
    // The comparison is by text, so a proxy has to be listed exactly as inet_ntop spells its
    // address.
    if (std::find(trustedProxies.begin(), trustedProxies.end(), peer) == trustedProxies.end()) {
        return peer;
    }
    std::string forwarded = headerValue(connection, "X-Real-IP");
    return forwarded.empty() ? peer : forwarded;
}

void logMhdError(void*, const char* format, va_list args) {
    std::fputs("orbolith-ranking: http: ", stderr);
    std::vfprintf(stderr, format, args);
}

} // namespace

struct HttpServer::Impl {
    RankingService& service;
    HttpLimits limits;
    MHD_Daemon* daemon = nullptr;
    std::string url;
    // Requests between requestBegins and requestEnds. stop() waits on this during its grace
    // period, so idle keep-alive connections do not hold it up.
    std::atomic<int> inFlight{0};
    std::atomic<bool> stopping{false};

    // Guards watched and watchStop, which the connection threads, the watchdog and stop() share.
    std::mutex watchMutex;
    std::unordered_map<MHD_Connection*, ConnectionWatch> watched;
    std::condition_variable watchWake;
    bool watchStop = false;
    std::thread watchdog;

    Impl(RankingService& s, const HttpLimits& l) : service(s), limits(l) {}

    // Each change restarts the clock. While a request is being answered, receiving is false and
    // the watchdog leaves the connection alone, however long the service takes.
    void setReceiving(MHD_Connection* connection, bool receiving) {
        const std::lock_guard lock(watchMutex);
        const auto it = watched.find(connection);
        if (it != watched.end()) {
            it->second.receiving = receiving;
            it->second.since = Clock::now();
        }
    }

    // Cuts off connections that have taken longer than the limit to send a request: the
    // connection's thread then sees the socket closed and ends it.
    void watch() {
        const auto limit = std::chrono::seconds(limits.requestTimeoutSeconds);
        std::unique_lock lock(watchMutex);
        // The wait releases the mutex between ticks, so callbacks can update the map. With a limit
        // of 10 seconds, a connection is cut at the first tick after that, about 200 ms later at
        // most. The daemon's own timeout measures inactivity, which a client sending a few bytes
        // at a time keeps resetting; this one measures the whole time since the clock was
        // restarted.
        while (!watchWake.wait_for(lock, std::chrono::milliseconds(200),
                                   [this] { return watchStop; })) {
            const auto now = Clock::now();
            for (auto& [connection, w] : watched) {
                // shutdown() leaves the descriptor open, as it still belongs to the daemon.
                // Closing it here could let the number be reused while the connection's thread
                // still holds it.
                if (w.receiving && !w.cut && now - w.since > limit) {
                    ::shutdown(w.fd, SHUT_RDWR);
                    w.cut = true;
                }
            }
        }
    }

    // The body is copied because r belongs to the caller, while the daemon may send the response
    // after this returns.
    MHD_Result send(MHD_Connection* connection, const HttpResponse& r) const {
        MHD_Response* response = MHD_create_response_from_buffer(
            r.body.size(), const_cast<char*>(r.body.data()), MHD_RESPMEM_MUST_COPY);
        if (response == nullptr) {
            return MHD_NO;
        }
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, r.contentType.c_str());
        MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
        MHD_add_response_header(response, "Referrer-Policy", "no-referrer");
        // Pages may load nothing but inline styles, submit forms only to their own origin, and not
        // be framed.
        if (r.contentType.starts_with("text/html")) {
            MHD_add_response_header(response, "Content-Security-Policy",
                                    "default-src 'none'; style-src 'unsafe-inline'; "
                                    "form-action 'self'; frame-ancestors 'none'");
        }
        for (const auto& [name, value] : r.headers) {
            MHD_add_response_header(response, name.c_str(), value.c_str());
        }
        // Asks clients not to reuse the connection, so new requests do not keep arriving during
        // the grace period.
        if (stopping) {
            MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
        }
        const MHD_Result queued =
            MHD_queue_response(connection, static_cast<unsigned>(r.status), response);
        // Gives up only this function's reference; a queued response keeps its own until it is
        // sent.
        MHD_destroy_response(response);
        return queued;
    }

    // The daemon calls this several times per request: first with the headers alone, then once per
    // piece of body, and last with *uploadSize at zero, when the answer is made. headersSeen tells
    // the first call from the last, as both can arrive without data.
    MHD_Result onRequest(MHD_Connection* connection, const char* path, const char* method,
                         const char* uploadData, std::size_t* uploadSize, void** context) {
        auto* state = static_cast<RequestState*>(*context);
        if (state == nullptr) {
            return MHD_NO; // every request gets its state when its first line arrives
        }
        if (!state->headersSeen) {
            state->headersSeen = true;
            if (state->target.empty()) {
                state->target = path;
            }
            if (state->target.size() > limits.maxUrlBytes) {
                return send(connection, service.refusal(414, {}));
            }
            // Refuses a body declared too large before reading it. A request without the header,
            // such as a chunked one, passes here and is measured as it arrives.
            const std::string length = headerValue(connection, MHD_HTTP_HEADER_CONTENT_LENGTH);
            if (!length.empty()) {
                const auto declared = readCount(length);
                if (!declared || *declared > static_cast<long>(limits.maxBodyBytes)) {
                    return send(connection, service.refusal(413, state->target));
                }
            }
            return MHD_YES;
        }
        if (*uploadSize > 0) {
            // With a limit of 4096, 4000 bytes held and 200 more make 4200, so the body is
            // dropped. A next piece of 100 would fit the emptied body, which is why tooLarge is
            // also tested before appending.
            if (state->body.size() + *uploadSize > limits.maxBodyBytes) {
                state->tooLarge = true;
                state->body.clear();
            } else if (!state->tooLarge) {
                state->body.append(uploadData, *uploadSize);
            }
            *uploadSize = 0;
            // The zeroed size tells the daemon the piece was consumed; otherwise it would offer
            // the same bytes again.
            return MHD_YES;
        }
        setReceiving(connection, false);
        if (state->tooLarge) {
            return send(connection, service.refusal(413, state->target));
        }
        HttpRequest request{
            method, state->target, headerValue(connection, MHD_HTTP_HEADER_CONTENT_TYPE),
            std::move(state->body), requestAddress(connection, limits.trustedProxies)};
        // Runs on the connection's own thread, so the service can be called by several threads at
        // once.
        return send(connection, service.handle(request));
    }
};

namespace {

MHD_Result accessHandler(void* cls, MHD_Connection* connection, const char* path,
                         const char* method, const char*, const char* uploadData,
                         std::size_t* uploadSize, void** context) {
    return static_cast<HttpServer::Impl*>(cls)->onRequest(connection, path, method, uploadData,
                                                          uploadSize, context);
}

// Called with the raw URI as soon as the request line is read. The returned pointer becomes
// *context in the later callbacks.
void* requestBegins(void* cls, const char* uri, MHD_Connection*) {
    auto* impl = static_cast<HttpServer::Impl*>(cls);
    impl->inFlight.fetch_add(1);
    // Owned by the connection from here; requestEnds takes it back.
    auto state = std::make_unique<RequestState>();
    state->target = uri;
    return state.release();
}

void requestEnds(void* cls, MHD_Connection* connection, void** context,
                 MHD_RequestTerminationCode) {
    auto* impl = static_cast<HttpServer::Impl*>(cls);
    // Frees the state on return, whether the request was answered or broken off.
    const std::unique_ptr<RequestState> state(static_cast<RequestState*>(*context));
    *context = nullptr;
    impl->setReceiving(connection, true); // the next request on this connection, if any
    impl->inFlight.fetch_sub(1);
}

void connectionEvent(void* cls, MHD_Connection* connection, void**,
                     MHD_ConnectionNotificationCode code) {
    auto* impl = static_cast<HttpServer::Impl*>(cls);
    // watch() walks the map under the same lock, so no entry is erased while it is being looked
    // at.
    const std::lock_guard lock(impl->watchMutex);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        impl->watched[connection] = ConnectionWatch{info != nullptr ? info->connect_fd : -1};
    } else {
        impl->watched.erase(connection);
    }
}

} // namespace

HttpServer::HttpServer(RankingService& service, const std::string& listen, const HttpLimits& limits)
    : impl_(std::make_unique<Impl>(service, limits)) {
    const ListenAddress where = resolveListen(listen);
    unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_THREAD_PER_CONNECTION |
                     MHD_USE_POLL | MHD_USE_ITC | MHD_USE_ERROR_LOG;
    if (where.address.ss_family == AF_INET6) {
        flags |= MHD_USE_IPv6;
    }
    // The pool holds the request line and headers; past it, the client gets 431 (or 414).
    const std::size_t pool = std::size_t{limits.maxHeaderBytes} + 2048;
    // The options travel as C varargs, which convert nothing to the expected type; the memory
    // limit is read as a size_t, so pool has to be one. Callbacks may run on other threads as soon
    // as this returns, or even before.
    impl_->daemon = MHD_start_daemon(
        flags, 0, nullptr, nullptr, &accessHandler, impl_.get(), MHD_OPTION_EXTERNAL_LOGGER,
        &logMhdError, nullptr, MHD_OPTION_SOCK_ADDR,
        reinterpret_cast<const sockaddr*>(&where.address), MHD_OPTION_CONNECTION_LIMIT,
        limits.maxConnections, MHD_OPTION_CONNECTION_TIMEOUT, limits.requestTimeoutSeconds,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, pool, MHD_OPTION_URI_LOG_CALLBACK, &requestBegins,
        impl_.get(), MHD_OPTION_NOTIFY_COMPLETED, &requestEnds, impl_.get(),
        MHD_OPTION_NOTIFY_CONNECTION, &connectionEvent, impl_.get(), MHD_OPTION_END);
    if (impl_->daemon == nullptr) {
        throw std::runtime_error("cannot listen on " + listen +
                                 " (the address is in use or not this machine's)");
    }
    // Reports the port the daemon is actually bound to, not the text given in listen.
    const MHD_DaemonInfo* info = MHD_get_daemon_info(impl_->daemon, MHD_DAEMON_INFO_BIND_PORT);
    const unsigned port = info != nullptr ? info->port : 0;
    impl_->url = "http://" + where.urlHost + ":" + std::to_string(port) + "/";
    // Started last, so the exceptions thrown above leave no running thread behind.
    impl_->watchdog = std::thread([impl = impl_.get()] { impl->watch(); });
}

HttpServer::~HttpServer() {
    stop(std::chrono::milliseconds(0));
}

std::string HttpServer::url() const {
    return impl_->url;
}

// Stops in steps: no new connections, up to grace for requests in flight, then the daemon, then
// the watchdog. A null daemon marks the work as done, so the destructor's call after an explicit
// stop() returns at once.
void HttpServer::stop(std::chrono::milliseconds grace) {
    if (impl_->daemon == nullptr) {
        return;
    }
    impl_->stopping = true;
    // Quiescing stops the accepting of connections but hands the listening socket to the caller,
    // who has to close it.
    const MHD_socket listener = MHD_quiesce_daemon(impl_->daemon);
    if (listener != MHD_INVALID_SOCKET) {
        ::close(listener);
    }
    const auto deadline = Clock::now() + grace;
    while (impl_->inFlight.load() > 0 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Ends the connection threads, so no callback touches Impl afterwards. Requests still running
    // past the deadline are not given more grace.
    MHD_stop_daemon(impl_->daemon);
    impl_->daemon = nullptr;
    {
        const std::lock_guard lock(impl_->watchMutex);
        impl_->watchStop = true;
    }
    // Wakes the watchdog at once instead of at its next tick, so the join is short.
    impl_->watchWake.notify_all();
    impl_->watchdog.join();
}

} // namespace orbolith::ranking
