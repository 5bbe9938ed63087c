#include "ranking/ServerOptions.h"

#include "ranking/RequestText.h"
#include "rules/DailySeed.h"

#include <chrono>
#include <functional>
#include <map>
#include <string_view>

namespace orbolith::ranking {

std::string usageText() {
    return "usage: orbolith-ranking [OPTION...]\n"
           "Receives Orbolith validation codes and shows the all-time leaders on the web.\n"
           "\n"
           "  --listen ADDRESS:PORT        where to listen (default 127.0.0.1:8080; port 0 picks\n"
           "                               a free one; [::1]:PORT for IPv6)\n"
           "  --database URL               where the ranking is kept (default sqlite:ranking.db)\n"
           "  --title TEXT                 the heading of the pages\n"
           "  --max-connections N          connections at once (default 256)\n"
           "  --max-connections-per-address N\n"
           "                               connections at once from one address, 0 for no limit\n"
           "                               (default 16; trusted proxies are not held to it)\n"
           "  --max-header-bytes N         request line and headers, counted as sent without\n"
           "                               extra spaces (default 8192; and at most 100 headers)\n"
           "  --max-body-bytes N           request body (default 4096)\n"
           "  --max-replay-bytes N         body of a replay's submission (default 65536)\n"
           "  --max-url-bytes N            request path and query (default 2048)\n"
           "  --request-timeout SECONDS    to receive a whole request (default 10)\n"
           "  --keep-alive-timeout SECONDS how long a connection may wait idle for a request\n"
           "                               (default 5)\n"
           "  --submissions-per-minute N   per client address, 0 for no limit (default 30)\n"
           "  --statement-timeout SECONDS  PostgreSQL: the longest a statement runs (default 5)\n"
           "  --lock-timeout SECONDS       PostgreSQL: the longest wait for a lock (default 2)\n"
           "  --pool-timeout SECONDS       PostgreSQL: the longest wait for a free connection\n"
           "                               of the pool (default 2)\n"
           "  --trusted-proxy ADDRESS      a web front (e.g. nginx on 127.0.0.1) whose X-Real-IP\n"
           "                               header names the client; may be given again\n"
           "  --wait                       wait for an unreachable database instead of exiting\n"
           "  --hide ID                    take entry ID off the ranking (it stays stored), and\n"
           "                               exit; every process on the database shows it within\n"
           "                               a second\n"
           "  --unhide ID                  show a hidden entry again, and exit\n"
           "  --hide-game ID               take game ID (sent as a replay) off every board, and\n"
           "                               exit\n"
           "  --unhide-game ID             show a hidden game again, and exit\n"
           "  --clock-start YYYY-MM-DDTHH:MM:SSZ\n"
           "                               for tests: the clock starts at this moment (UTC)\n"
           "  --help                       show this text\n"
           "  --version                    show the version\n"
           "\n"
           "The database is sqlite:FILE or a PostgreSQL URI: postgresql://USER@HOST/DATABASE,\n"
           "or postgresql:///DATABASE?host=/run/postgresql through a Unix socket.\n"
           "The first line on standard output is the address it listens on. SIGTERM or SIGINT\n"
           "stops it once the requests in flight are answered.\n";
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    ServerOptions& o = parsed.options;
    const auto count = [](unsigned* target, unsigned least) {
        return [target, least](const std::string& v) {
            const auto n = readCount(v);
            if (!n || *n < static_cast<long>(least)) {
                return false;
            }
            *target = static_cast<unsigned>(*n);
            return true;
        };
    };
    const auto seconds = [](std::chrono::milliseconds* target) {
        return [target](const std::string& v) {
            const auto n = readCount(v);
            if (!n || *n < 1 || *n > 3600) {
                return false;
            }
            *target = std::chrono::seconds(*n);
            return true;
        };
    };
    const auto text = [](std::string* target) {
        return [target](const std::string& v) {
            *target = v;
            return !v.empty();
        };
    };
    // One entry, hidden or shown again; a second --hide or --unhide is refused.
    const auto moderate = [&parsed](ParsedCommandLine::Action action) {
        return [&parsed, action](const std::string& v) {
            const auto id = readCount(v);
            if (!id || *id < 1) {
                return false;
            }
            parsed.action = action;
            parsed.entryId = *id;
            return true;
        };
    };
    const std::map<std::string, std::function<bool(const std::string&)>, std::less<>> valued{
        {"--listen", text(&o.listen)},
        {"--database", text(&o.database)},
        {"--title", text(&o.title)},
        {"--max-connections", count(&o.limits.maxConnections, 1)},
        {"--max-header-bytes", count(&o.limits.maxHeaderBytes, 1024)},
        {"--max-body-bytes", count(&o.limits.maxBodyBytes, 256)},
        {"--max-url-bytes", count(&o.limits.maxUrlBytes, 64)},
        {"--request-timeout", count(&o.limits.requestTimeoutSeconds, 1)},
        {"--max-connections-per-address", count(&o.limits.maxConnectionsPerAddress, 0)},
        {"--keep-alive-timeout", count(&o.limits.keepAliveSeconds, 1)},
        {"--statement-timeout", seconds(&o.timeouts.statement)},
        {"--lock-timeout", seconds(&o.timeouts.lock)},
        {"--pool-timeout", seconds(&o.timeouts.connectionWait)},
        {"--trusted-proxy",
         [&o](const std::string& v) {
             o.limits.trustedProxies.push_back(v);
             return !v.empty();
         }},
        {"--max-replay-bytes", count(&o.limits.maxReplayBodyBytes, 4096)},
        {"--clock-start",
         [&o](const std::string& v) {
             o.clockStart = readUtcTime(v);
             return o.clockStart.has_value();
         }},
        {"--hide-game", moderate(ParsedCommandLine::Action::HideGame)},
        {"--unhide-game", moderate(ParsedCommandLine::Action::UnhideGame)},
        {"--hide", moderate(ParsedCommandLine::Action::Hide)},
        {"--unhide", moderate(ParsedCommandLine::Action::Unhide)},
        {"--submissions-per-minute",
         [&o](const std::string& v) {
             const auto n = readCount(v);
             o.submissionsPerMinute = n ? static_cast<int>(*n) : 0;
             return n.has_value();
         }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            parsed.action = ParsedCommandLine::Action::Help;
            return parsed;
        }
        if (arg == "--version") {
            parsed.action = ParsedCommandLine::Action::Version;
            return parsed;
        }
        if (arg == "--wait") {
            o.waitForDatabase = true;
            continue;
        }
        const std::size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        const auto option = valued.find(name);
        if (option == valued.end()) {
            parsed.action = ParsedCommandLine::Action::Error;
            parsed.error = "unknown option " + arg;
            return parsed;
        }
        if (name.find("hide") != std::string::npos &&
            parsed.action != ParsedCommandLine::Action::Run) {
            parsed.action = ParsedCommandLine::Action::Error;
            parsed.error = "one --hide or --unhide at a time";
            return parsed;
        }
        std::string value;
        if (eq != std::string::npos) {
            value = arg.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            parsed.action = ParsedCommandLine::Action::Error;
            parsed.error = name + " needs a value";
            return parsed;
        }
        if (!option->second(value)) {
            parsed.action = ParsedCommandLine::Action::Error;
            parsed.error = "bad value for " + name + ": \"" + value + "\"";
            return parsed;
        }
    }
    return parsed;
}

std::optional<std::int64_t> readUtcTime(std::string_view text) {
    if (text.size() != 20 || text[10] != 'T' || text[13] != ':' || text[16] != ':' ||
        text[19] != 'Z') {
        return std::nullopt;
    }
    const auto day = parseDay(text.substr(0, 10));
    const auto hours = readCount(text.substr(11, 2));
    const auto minutes = readCount(text.substr(14, 2));
    const auto seconds = readCount(text.substr(17, 2));
    if (!day || !hours || !minutes || !seconds || *hours > 23 || *minutes > 59 || *seconds > 59) {
        return std::nullopt;
    }
    return std::int64_t{*day} * 86400 + *hours * 3600 + *minutes * 60 + *seconds;
}

} // namespace orbolith::ranking
