#pragma once

// The command line of orbolith-ranking.

#include "ranking/RankingStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orbolith::ranking {

struct HttpLimits {
    unsigned maxConnections = 256;
    // Connections at once from one address, 0 for no such limit; the trusted proxies below are
    // not held to it.
    unsigned maxConnectionsPerAddress = 16;
    unsigned maxHeaderBytes = 8192; // the request line and headers together
    unsigned maxBodyBytes = 4096;
    unsigned maxUrlBytes = 2048;
    unsigned requestTimeoutSeconds = 10; // to receive a whole request once its first line came
    // The most a connection waits for a request's first line: after it opened, and between the
    // requests of a kept-alive connection.
    unsigned keepAliveSeconds = 5;
    // The web fronts (e.g. nginx on 127.0.0.1) whose X-Real-IP header names the client, for the
    // per-address limit on submissions; from any other peer the header is ignored. Their
    // connections are not held to the limit of connections per address.
    std::vector<std::string> trustedProxies;
};

struct ServerOptions {
    std::string listen = "127.0.0.1:8080";
    std::string database = "sqlite:ranking.db";
    std::string title = "Orbolith all-time ranking";
    HttpLimits limits;
    DatabaseTimeouts timeouts;
    int submissionsPerMinute = 30;
    bool waitForDatabase = false; // retry an unreachable database at start instead of exiting
};

struct ParsedCommandLine {
    // Hide and Unhide change one entry in the database and exit, serving nothing.
    enum class Action { Run, Hide, Unhide, Help, Version, Error } action = Action::Run;
    ServerOptions options;
    std::int64_t entryId = 0; // for Hide and Unhide
    std::string error;        // for Action::Error
};

[[nodiscard]] ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

[[nodiscard]] std::string usageText();

} // namespace orbolith::ranking
