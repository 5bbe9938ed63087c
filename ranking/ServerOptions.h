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
    // The body of a replay's submission (the API's and the form's): the longest games' replays.
    unsigned maxReplayBodyBytes = 65536;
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
    // For tests: the server's clock reads this moment (seconds since 1970, UTC) at start and
    // runs on from there.
    std::optional<std::int64_t> clockStart;
};

struct ParsedCommandLine {
    // Hide and Unhide change one entry in the database and exit, serving nothing.
    // HideGame and UnhideGame do the same for a game sent as a replay.
    enum class Action {
        Run,
        Hide,
        Unhide,
        HideGame,
        UnhideGame,
        Help,
        Version,
        Error
    } action = Action::Run;
    ServerOptions options;
    std::int64_t entryId = 0; // for Hide and Unhide, and the game's for HideGame and UnhideGame
    std::string error;        // for Action::Error
};

[[nodiscard]] ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

[[nodiscard]] std::string usageText();

// Seconds since 1970 of "YYYY-MM-DDTHH:MM:SSZ" (UTC), or none.
[[nodiscard]] std::optional<std::int64_t> readUtcTime(std::string_view text);

} // namespace orbolith::ranking
