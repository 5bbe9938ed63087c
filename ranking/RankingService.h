#pragma once

// What the ranking answers to each request, apart from the HTTP transport: routing, the
// submission of codes, the leaders in HTML and JSON, and the per-address submission limit (kept
// in the database, so that every process on it counts together).
// HttpServer feeds it requests it has fully received within the size limits.

#include "ranking/ChangeWatch.h"
#include "ranking/Clock.h"
#include "ranking/GroupCommitter.h"
#include "ranking/HealthCheck.h"
#include "ranking/RankingStore.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orbolith::ranking {

struct HttpRequest {
    std::string method;
    std::string target; // the path and query as sent, e.g. "/?page=2"
    std::string contentType;
    std::string body;
    std::string clientAddress;
};

struct HttpResponse {
    int status = 200;
    std::string contentType;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // A kept answer (a rendered page), handed on as it is in place of the members above, so that
    // a page served many times is never copied.
    std::shared_ptr<const HttpResponse> kept;
};

struct ServiceSettings {
    std::string title = "Orbolith all-time ranking";
    int submissionsPerMinute = 30;   // per address, across every process on the database; 0: none
    WallClock clock = systemClock(); // today's daily board, a daily game's deadline, arrivals
    // How often the kept pages are checked against the database's change counter (ChangeWatch):
    // how long another process's change may take to show here.
    std::chrono::milliseconds changeCheckInterval{100};
};

class RankingService {
public:
    RankingService(RankingStore& store, GroupCommitter& committer, ServiceSettings settings);

    // The answer to `request`; never throws.
    [[nodiscard]] HttpResponse handle(const HttpRequest& request);

    // The same, shared: a kept page as it is kept, without a copy (for the HTTP side, which
    // sends its body from where it lies).
    [[nodiscard]] std::shared_ptr<const HttpResponse> respond(const HttpRequest& request);

    // The short answer for a request refused before it was read whole (too large, too long an
    // address): JSON for the API's paths, a page for the others.
    [[nodiscard]] HttpResponse refusal(int status, std::string_view target) const;

    // The games stored from replays so far, and in how many commits.
    [[nodiscard]] GameCommitter::Counts gameCounts() const { return games_.counts(); }

private:
    struct SubmitOutcome;
    struct GameOutcome;

    HttpResponse answerOrFailure(const HttpRequest& request);
    HttpResponse route(const HttpRequest& request);
    HttpResponse leadersHtml(const std::string& query);
    HttpResponse leadersJson(const std::string& query);
    HttpResponse submitForm(const std::string& query);
    HttpResponse postForm(const HttpRequest& request);
    HttpResponse postJson(const HttpRequest& request);
    HttpResponse health();
    // The games sent as replays (RankingServiceGames.cpp).
    HttpResponse verifiedHtml(const std::string& query);
    HttpResponse gameRoutes(std::string_view path, const std::string& query);
    HttpResponse gameHtml(std::int64_t id, const std::string& query);
    HttpResponse replayFile(std::int64_t id);
    HttpResponse dailyHtml(std::string_view date);
    HttpResponse dailyJson(const std::string& query);
    HttpResponse postReplayJson(const HttpRequest& request);
    HttpResponse postReplayFormRequest(const HttpRequest& request);
    HttpResponse postReplayForm(std::string_view replay, std::string_view name);
    GameOutcome submitReplay(std::string_view text, std::string_view name);
    [[nodiscard]] std::int32_t today() const;
    HttpResponse page(int status, std::string_view heading, std::string_view message) const;
    SubmitOutcome submit(std::string_view code, std::string_view name);
    std::optional<HttpResponse> limitSubmissions(const HttpRequest& request, bool json);

    // A rendered answer kept until the ranking changes: the answer that refers to it (kept), or
    // none. keep() keeps `response` and returns the answer that refers to it.
    std::optional<HttpResponse> cached(const std::string& key, std::int64_t mark) const;
    HttpResponse keep(const std::string& key, std::int64_t mark, HttpResponse response);

    RankingStore& store_;
    GroupCommitter& committer_;
    const ServiceSettings settings_;
    HealthCheck health_;
    GameCommitter games_;
    ChangeWatch changes_;
    mutable std::shared_mutex cacheMutex_;
    std::unordered_map<std::string, std::pair<std::int64_t, std::shared_ptr<const HttpResponse>>>
        cache_;
};

} // namespace orbolith::ranking
