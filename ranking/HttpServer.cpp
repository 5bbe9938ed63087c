#include "ranking/HttpServer.h"

#include "ranking/ConnectionWatch.h"
#include "ranking/HttpServerGate.h"
#include "ranking/HttpServerHead.h"
#include "ranking/LogLine.h"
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
#include <optional>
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

std::string addressText(const sockaddr* address) {
    char text[INET6_ADDRSTRLEN] = {};
    if (address == nullptr) {
        return "unknown";
    }
    if (address->sa_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, text,
                  sizeof text);
    } else if (address->sa_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr, text,
                  sizeof text);
    }
    return text;
}

std::string clientAddress(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    return addressText(info == nullptr ? nullptr : info->client_addr);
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

} // namespace

struct HttpServer::Impl {
    RankingService& service;
    HttpLimits limits;
    ConnectionGate gate;
    MHD_Daemon* daemon = nullptr;
    std::string url;
    // Requests between requestBegins and requestEnds. stop() waits on this during its grace
    // period, so idle keep-alive connections do not hold it up.
    std::atomic<int> inFlight{0};
    std::atomic<bool> stopping{false};

    std::mutex watchMutex;
    std::unordered_map<MHD_Connection*, std::unique_ptr<ConnectionWatch>> watched;
    std::condition_variable watchWake;
    bool watchStop = false;
    std::thread watchdog;

    Impl(RankingService& s, const HttpLimits& l)
        : service(s), limits(l),
          gate(l.maxConnections, l.maxConnectionsPerAddress, l.trustedProxies) {}

    // The connection's watch is its socket context, set when it opened (connectionEvent).
    static void setPhase(MHD_Connection* connection, Phase phase) {
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        if (info != nullptr && info->socket_context != nullptr) {
            static_cast<ConnectionWatch*>(info->socket_context)->enter(phase);
        }
    }

    // Cuts off connections that wait too long for a request, or take too long to send one: the
    // connection's thread then sees the socket closed and ends it. Logs what was refused.
    void watch() {
        const auto idleLimit = std::chrono::seconds(limits.keepAliveSeconds);
        const auto requestLimit = std::chrono::seconds(limits.requestTimeoutSeconds);
        std::unique_lock lock(watchMutex);
        while (!watchWake.wait_for(lock, std::chrono::milliseconds(100),
                                   [this] { return watchStop; })) {
            const auto now = Clock::now();
            for (auto& [connection, w] : watched) {
                const bool late = w->overdue(now, idleLimit, requestLimit);
                if (late && !w->cut) {
                    ::shutdown(w->fd, SHUT_RDWR);
                    w->cut = true;
                }
            }
            if (const std::string report = gate.takeReport(now); !report.empty()) {
                lock.unlock(); // a slow reader of the log holds up no connection
                logLine(report);
                lock.lock();
            }
        }
    }

    void logLibraryMessage(std::string_view message) {
        switch (classifyLibraryMessage(message)) {
        case LibraryMessage::ConnectionRefused:
            gate.countLibraryRefusal();
            break;
        case LibraryMessage::RequestEnded:
            gate.countClosedRequest();
            break;
        case LibraryMessage::Other:
            logLine("http: " + std::string(message));
            break;
        }
    }

    MHD_Result send(MHD_Connection* connection, HttpResponse r) const {
        return send(connection, std::make_shared<const HttpResponse>(std::move(r)));
    }

    // Sends the body from where it lies: the response holds a share of it until the library is
    // done with it (releaseBody).
    MHD_Result send(MHD_Connection* connection, std::shared_ptr<const HttpResponse> shared) const {
        const HttpResponse& r = *shared;
        auto holder = std::make_unique<std::shared_ptr<const HttpResponse>>(std::move(shared));
        MHD_Response* response = MHD_create_response_from_buffer_with_free_callback_cls(
            r.body.size(), const_cast<char*>(r.body.data()), &releaseBody, holder.get());
        if (response == nullptr) {
            return MHD_NO;
        }
        (void)holder.release(); // the library's now, until releaseBody
        MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, r.contentType.c_str());
        MHD_add_response_header(response, "X-Content-Type-Options", "nosniff");
        MHD_add_response_header(response, "Referrer-Policy", "no-referrer");
        if (r.contentType.starts_with("text/html")) {
            MHD_add_response_header(response, "Content-Security-Policy", ContentSecurityPolicy);
        }
        for (const auto& [name, value] : r.headers) {
            MHD_add_response_header(response, name.c_str(), value.c_str());
        }
        if (stopping) {
            MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
        }
        const MHD_Result queued =
            MHD_queue_response(connection, static_cast<unsigned>(r.status), response);
        MHD_destroy_response(response);
        return queued;
    }

    // Answers a request whose line or headers are over a limit straight on its socket and closes
    // the connection. The library keeps the request's head in the same buffer it builds its
    // answers in, and a head near that buffer's size leaves no room for one: it would close the
    // connection without a word.
    MHD_Result refuseDirectly(MHD_Connection* connection, int status, std::string_view target,
                              bool head) const {
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        if (info != nullptr) {
            answerOnSocket(info->connect_fd, status, service.refusal(status, target), head,
                           ContentSecurityPolicy);
        }
        return MHD_NO; // the library closes the connection
    }

    // The most a request's body may hold: a replay's submission (the API's, or the form, which
    // for replays) more than any other.
    [[nodiscard]] std::size_t bodyLimitOf(std::string_view target) const {
        const std::string_view path = target.substr(0, target.find('?'));
        return path == "/api/v1/replays" || path == "/submit/replay"
                   ? std::max(limits.maxReplayBodyBytes, limits.maxBodyBytes)
                   : limits.maxBodyBytes;
    }

    // The checks made once the request line and headers are in: 414, 431 or 413, or nothing.
    std::optional<MHD_Result> checkHead(MHD_Connection* connection, const RequestState& state,
                                        const char* method, const char* version) {
        const bool head = std::string_view(method) == "HEAD";
        if (state.target.size() > limits.maxUrlBytes) {
            return refuseDirectly(connection, 414, state.target, head);
        }
        const HeadSize size = measureHead(connection, method, state.target, version);
        if (size.bytes > limits.maxHeaderBytes || size.records > MaxHeaderLines) {
            return refuseDirectly(connection, 431, state.target, head);
        }
        const std::string length = headerValue(connection, MHD_HTTP_HEADER_CONTENT_LENGTH);
        if (!length.empty()) {
            const auto declared = readCount(length);
            if (!declared || *declared > static_cast<long>(bodyLimitOf(state.target))) {
                return send(connection, service.refusal(413, state.target));
            }
        }
        return std::nullopt;
    }

    MHD_Result onRequest(MHD_Connection* connection, const char* path, const char* method,
                         const char* version, const char* uploadData, std::size_t* uploadSize,
                         void** context) {
        auto* state = static_cast<RequestState*>(*context);
        if (state == nullptr) {
            return MHD_NO; // every request gets its state when its first line arrives
        }
        if (!state->headersSeen) {
            state->headersSeen = true;
            if (state->target.empty()) {
                state->target = path;
            }
            if (const auto refused = checkHead(connection, *state, method, version)) {
                setPhase(connection, Phase::Answering);
                return *refused;
            }
            return MHD_YES;
        }
        if (*uploadSize > 0) {
            if (state->body.size() + *uploadSize > bodyLimitOf(state->target)) {
                state->tooLarge = true;
                state->body.clear();
            } else if (!state->tooLarge) {
                state->body.append(uploadData, *uploadSize);
            }
            *uploadSize = 0;
            return MHD_YES;
        }
        setPhase(connection, Phase::Answering);
        if (state->tooLarge) {
            return send(connection, service.refusal(413, state->target));
        }
        HttpRequest request{
            method, state->target, headerValue(connection, MHD_HTTP_HEADER_CONTENT_TYPE),
            std::move(state->body), requestAddress(connection, limits.trustedProxies)};
        return send(connection, service.respond(request));
    }

    static void releaseBody(void* holder) {
        const std::unique_ptr<std::shared_ptr<const HttpResponse>> owned(
            static_cast<std::shared_ptr<const HttpResponse>*>(holder));
    }

    static constexpr const char* ContentSecurityPolicy =
        "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'; "
        "frame-ancestors 'none'";
};

namespace {

void logLibraryMessage(void* cls, const char* format, va_list args) {
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    std::string_view message(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) {
        message.remove_suffix(1);
    }
    static_cast<HttpServer::Impl*>(cls)->logLibraryMessage(message);
}

MHD_Result admitConnection(void* cls, const sockaddr* address, socklen_t) {
    return static_cast<HttpServer::Impl*>(cls)->gate.admit(addressText(address)) ? MHD_YES : MHD_NO;
}

MHD_Result accessHandler(void* cls, MHD_Connection* connection, const char* path,
                         const char* method, const char* version, const char* uploadData,
                         std::size_t* uploadSize, void** context) {
    return static_cast<HttpServer::Impl*>(cls)->onRequest(connection, path, method, version,
                                                          uploadData, uploadSize, context);
}

void* requestBegins(void* cls, const char* uri, MHD_Connection* connection) {
    auto* impl = static_cast<HttpServer::Impl*>(cls);
    impl->inFlight.fetch_add(1);
    impl->setPhase(connection, Phase::Receiving);
    // Owned by the connection from here; requestEnds takes it back.
    auto state = std::make_unique<RequestState>();
    state->target = uri;
    return state.release();
}

void requestEnds(void* cls, MHD_Connection* connection, void** context,
                 MHD_RequestTerminationCode) {
    auto* impl = static_cast<HttpServer::Impl*>(cls);
    const std::unique_ptr<RequestState> state(static_cast<RequestState*>(*context));
    *context = nullptr;
    impl->setPhase(connection, Phase::Idle); // until the next request on this connection, if any
    impl->inFlight.fetch_sub(1);
}

void connectionEvent(void* cls, MHD_Connection* connection, void** socketContext,
                     MHD_ConnectionNotificationCode code) {
    auto* impl = static_cast<HttpServer::Impl*>(cls);
    std::string released;
    {
        const std::lock_guard lock(impl->watchMutex);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            const MHD_ConnectionInfo* info =
                MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            auto watch = std::make_unique<ConnectionWatch>(info != nullptr ? info->connect_fd : -1,
                                                           clientAddress(connection));
            *socketContext = watch.get(); // lives until the connection closes, just below
            impl->watched[connection] = std::move(watch);
            return;
        }
        *socketContext = nullptr;
        const auto it = impl->watched.find(connection);
        if (it == impl->watched.end()) {
            return;
        }
        released = it->second->address;
        impl->watched.erase(it);
    }
    impl->gate.release(released);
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
    // The library's buffer for a connection holds the request line and headers, a record for
    // each header and cookie, and the answer's own headers. Twice the head, room for the
    // records of MaxHeaderLines and 8 KiB to spare: every head within the limits fits with room
    // for its answer, and whatever is larger is answered 431 by the checks above, or by the
    // library when it overflows the buffer.
    const std::size_t pool = 2 * std::size_t{limits.maxHeaderBytes} + MaxHeaderLines * 128 + 8192;
    // The gate (admitConnection) keeps to maxConnections; the library's own limit, a little
    // higher, only catches connections whose threads are still winding down.
    const unsigned libraryLimit = limits.maxConnections + 16;
    impl_->daemon = MHD_start_daemon(
        flags, 0, &admitConnection, impl_.get(), &accessHandler, impl_.get(),
        MHD_OPTION_EXTERNAL_LOGGER, &logLibraryMessage, impl_.get(), MHD_OPTION_SOCK_ADDR,
        reinterpret_cast<const sockaddr*>(&where.address), MHD_OPTION_CONNECTION_LIMIT,
        libraryLimit, MHD_OPTION_CONNECTION_TIMEOUT, limits.requestTimeoutSeconds,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, pool, MHD_OPTION_URI_LOG_CALLBACK, &requestBegins,
        impl_.get(), MHD_OPTION_NOTIFY_COMPLETED, &requestEnds, impl_.get(),
        MHD_OPTION_NOTIFY_CONNECTION, &connectionEvent, impl_.get(), MHD_OPTION_END);
    if (impl_->daemon == nullptr) {
        throw std::runtime_error("cannot listen on " + listen +
                                 " (the address is in use or not this machine's)");
    }
    const MHD_DaemonInfo* info = MHD_get_daemon_info(impl_->daemon, MHD_DAEMON_INFO_BIND_PORT);
    const unsigned port = info != nullptr ? info->port : 0;
    impl_->url = "http://" + where.urlHost + ":" + std::to_string(port) + "/";
    impl_->watchdog = std::thread([impl = impl_.get()] { impl->watch(); });
}

HttpServer::~HttpServer() {
    stop(std::chrono::milliseconds(0));
}

std::string HttpServer::url() const {
    return impl_->url;
}

void HttpServer::stop(std::chrono::milliseconds grace) {
    if (impl_->daemon == nullptr) {
        return;
    }
    impl_->stopping = true;
    const MHD_socket listener = MHD_quiesce_daemon(impl_->daemon);
    if (listener != MHD_INVALID_SOCKET) {
        ::close(listener);
    }
    const auto deadline = Clock::now() + grace;
    while (impl_->inFlight.load() > 0 && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    MHD_stop_daemon(impl_->daemon);
    impl_->daemon = nullptr;
    {
        const std::lock_guard lock(impl_->watchMutex);
        impl_->watchStop = true;
    }
    impl_->watchWake.notify_all();
    impl_->watchdog.join();
    if (const std::string report = impl_->gate.takeReport(Clock::now()); !report.empty()) {
        logLine(report);
    }
}

} // namespace orbolith::ranking
