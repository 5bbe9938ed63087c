#include "ranking/RankingService.h"

#include "ranking/LogLine.h"
#include "ranking/Pages.h"
#include "ranking/RequestText.h"
#include "ranking/ServiceAnswers.h"
#include "validation/ValidationCode.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace orbolith::ranking {

using namespace answers;

namespace {

// An entry of the API's answers, its members in this order; `id` first when given.
nlohmann::ordered_json entryJson(const RankedEntry& r, std::optional<std::int64_t> id,
                                 bool withDate) {
    const StoredEntry& e = r.entry;
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    if (id) {
        json["id"] = *id;
    }
    json["rank"] = r.rank;
    json["name"] = e.name;
    json["score"] = e.score;
    json["level"] = e.level;
    json["piecesLeft"] = e.piecesLeft;
    json["version"] = e.version;
    if (withDate) {
        json["submittedAt"] = e.submittedAt;
    }
    return json;
}

} // namespace

// What submit reports to both postForm and postJson. `ranked` and `created` mean something only
// when the kind is Accepted, `reason` only for the other two.
struct RankingService::SubmitOutcome {
    enum class Kind { Accepted, Refused, Unavailable } kind = Kind::Refused;
    std::string reason;
    RankedEntry ranked;
    bool created = false;
};

RankingService::RankingService(RankingStore& store, GroupCommitter& committer,
                               ServiceSettings settings)
    : store_(store), committer_(committer), settings_(std::move(settings)), health_(store),
      games_(store, settings_.clock), changes_(store, settings_.changeCheckInterval) {}

HttpResponse RankingService::handle(const HttpRequest& request) {
    return *respond(request);
}

std::shared_ptr<const HttpResponse> RankingService::respond(const HttpRequest& request) {
    HttpResponse response = answerOrFailure(request);
    if (response.kept) {
        return std::move(response.kept);
    }
    return std::make_shared<const HttpResponse>(std::move(response));
}

HttpResponse RankingService::answerOrFailure(const HttpRequest& request) {
    try {
        return route(request);
    } catch (const StoreError& e) {
        logLine(e.what());
        return retryLater(page(503, "Not available",
                               "The ranking cannot be reached just now. Please try "
                               "again in a minute."));
    } catch (const std::exception& e) {
        logLine(request.method + " failed: " + e.what());
        return page(500, "Something went wrong", "The ranking could not answer this request.");
    }
}

HttpResponse RankingService::route(const HttpRequest& request) {
    const std::string_view target = request.target;
    const std::size_t question = target.find('?');
    const std::string_view path = target.substr(0, question);
    const std::string query(question == std::string_view::npos ? std::string_view{}
                                                               : target.substr(question + 1));
    const bool get = request.method == "GET" || request.method == "HEAD";
    const bool post = request.method == "POST";
    if (path.starts_with("/games/") || path == "/daily" || path.starts_with("/daily/")) {
        if (!get) {
            HttpResponse refused =
                page(405, "Not allowed", "This page does not take that request.");
            refused.headers.emplace_back("Allow", "GET, HEAD");
            return refused;
        }
        return gameRoutes(path, query);
    }

    struct Route {
        std::string_view path;
        bool getAllowed;
        bool postAllowed;
    };
    static constexpr Route Routes[] = {
        {"/", true, false},
        {"/unverified", true, false},
        {"/submit", true, true},
        {"/submit/replay", false, true},
        {"/api/v1/codes", false, true},
        {"/api/v1/replays", false, true},
        {"/api/v1/leaders", true, false},
        {"/api/v1/daily", true, false},
        {"/healthz", true, false},
    };
    const auto* found = std::find_if(std::begin(Routes), std::end(Routes),
                                     [&](const Route& r) { return r.path == path; });
    const bool api = path.starts_with("/api/");
    if (found == std::end(Routes)) {
        return api ? jsonError(404, "there is no such address in the API")
                   : page(404, "Not found", "There is no such page here.");
    }
    if (!(get && found->getAllowed) && !(post && found->postAllowed)) {
        HttpResponse refused =
            api ? jsonError(405, "this address does not take that method; see Allow")
                : page(405, "Not allowed", "This page does not take that request.");
        std::string allow = found->getAllowed ? "GET, HEAD" : "";
        if (found->postAllowed) {
            allow += allow.empty() ? "POST" : ", POST";
        }
        refused.headers.emplace_back("Allow", allow);
        return refused;
    }
    if (path == "/") {
        return verifiedHtml(query);
    }
    if (path == "/unverified") {
        return leadersHtml(query);
    }
    if (path == "/api/v1/replays") {
        return postReplayJson(request);
    }
    if (path == "/api/v1/daily") {
        return dailyJson(query);
    }
    if (path == "/api/v1/leaders") {
        return leadersJson(query);
    }
    if (path == "/healthz") {
        return health();
    }
    if (path == "/submit") {
        return post ? postForm(request) : submitForm(query);
    }
    if (path == "/submit/replay") {
        return postReplayFormRequest(request);
    }
    return postJson(request);
}

HttpResponse RankingService::page(int status, std::string_view heading,
                                  std::string_view message) const {
    return answer(status, HtmlType, messagePage(settings_.title, heading, message));
}

// Works from the status and target alone, as the request was not read whole. A status without a
// case of its own keeps the "Bad request" wording.
HttpResponse RankingService::refusal(int status, std::string_view target) const {
    std::string_view message = "This request cannot be answered.";
    std::string_view heading = "Bad request";
    if (status == 413) {
        heading = "Too large";
        message = "The request is larger than this ranking takes.";
    } else if (status == 414) {
        heading = "Address too long";
        message = "The address of the request is longer than this ranking takes.";
    } else if (status == 503) {
        heading = "Not available";
        message = "The ranking is stopping; please try again in a minute.";
    }
    if (target.starts_with("/api/")) {
        return jsonError(status, message);
    }
    return page(status, heading, message);
}

HttpResponse RankingService::leadersHtml(const std::string& query) {
    const auto fields = decodeForm(query);
    std::int64_t pageNumber = 1;
    if (!fields) {
        return page(400, "Bad request", "The address of this page is not well formed.");
    }
    if (const auto it = fields->find("page"); it != fields->end()) {
        const auto n = readCount(it->second);
        if (!n || *n < 1) {
            return page(400, "Bad request", "Pages are numbered from 1.");
        }
        pageNumber = *n;
    }
    const std::int64_t mark = changes_.mark();
    const std::string key = "html:" + std::to_string(pageNumber);
    if (auto kept = cached(key, mark)) {
        return std::move(*kept);
    }
    const std::int64_t count = store_.entryCount();
    const std::int64_t pageCount =
        std::max<std::int64_t>(1, (count + LeadersPerPage - 1) / LeadersPerPage);
    if (pageNumber > pageCount) {
        return page(404, "Not found",
                    "The ranking has " + std::to_string(pageCount) +
                        (pageCount == 1 ? " page." : " pages."));
    }
    const auto entries = store_.leaders((pageNumber - 1) * LeadersPerPage, LeadersPerPage);
    HttpResponse response =
        answer(200, HtmlType, leadersPage(settings_.title, entries, pageNumber, pageCount));
    return keep(key, mark, std::move(response));
}

HttpResponse RankingService::leadersJson(const std::string& query) {
    const auto fields = decodeForm(query);
    if (!fields) {
        return jsonError(400, "the query is not well formed");
    }
    std::int64_t offset = 0;
    int limit = DefaultApiLimit;
    if (const auto it = fields->find("offset"); it != fields->end()) {
        const auto n = readCount(it->second);
        if (!n) {
            return jsonError(400, "offset must be a whole number from 0");
        }
        offset = *n;
    }
    if (const auto it = fields->find("limit"); it != fields->end()) {
        const auto n = readCount(it->second);
        if (!n || *n < 1 || *n > MaxApiLimit) {
            return jsonError(400, "limit must be a whole number from 1 to 100");
        }
        limit = static_cast<int>(*n);
    }
    const std::int64_t mark = changes_.mark();
    const std::string key = "json:" + std::to_string(offset) + ":" + std::to_string(limit);
    if (auto kept = cached(key, mark)) {
        return std::move(*kept);
    }
    std::string json = "[";
    for (const RankedEntry& r : store_.leaders(offset, limit)) {
        if (json.size() > 1) {
            json += ",\n";
        }
        json += writeJson(entryJson(r, std::nullopt, true));
    }
    json += "]\n";
    HttpResponse response = answer(200, JsonType, std::move(json));
    return keep(key, mark, std::move(response));
}

HttpResponse RankingService::submitForm(const std::string& query) {
    const auto fields = decodeForm(query);
    if (!fields) {
        return page(400, "Bad request", "The address of this page is not well formed.");
    }
    const auto field = [&](std::string_view name) {
        const auto it = fields->find(name);
        return it == fields->end() ? std::string{} : it->second;
    };
    return answer(200, HtmlType,
                  submitPage(settings_.title, field("code"), {}, {}, field("replay")));
}

std::optional<HttpResponse> RankingService::limitSubmissions(const HttpRequest& request,
                                                             bool json) {
    int wait = 0;
    try {
        wait = store_.admitSubmission(request.clientAddress, settings_.submissionsPerMinute);
    } catch (const StoreError& e) {
        // A database that cannot count cannot store either: the submission goes on to hear so.
        logLine(std::string("a submission was not counted: ") + e.what());
    }
    if (wait == 0) {
        return std::nullopt;
    }
    const std::string message = "Too many codes from your address; please try again in " +
                                std::to_string(wait) + (wait == 1 ? " second." : " seconds.");
    HttpResponse refused = json ? jsonError(429, message) : page(429, "Too many codes", message);
    refused.headers.emplace_back("Retry-After", std::to_string(wait));
    return refused;
}

HttpResponse RankingService::postForm(const HttpRequest& request) {
    if (auto refused = limitSubmissions(request, false)) {
        return *refused;
    }
    if (mediaType(request.contentType) != "application/x-www-form-urlencoded") {
        return page(415, "Unsupported form", "Please send the code with the form on this site.");
    }
    const auto fields = decodeForm(request.body);
    if (!fields) {
        return page(400, "Bad request", "The form data was not well formed.");
    }
    const auto field = [&](std::string_view name) {
        const auto it = fields->find(name);
        return it == fields->end() ? std::string{} : it->second;
    };
    const std::string code = field("code");
    const std::string name = field("name");
    const SubmitOutcome outcome = submit(code, name);
    switch (outcome.kind) {
    case SubmitOutcome::Kind::Accepted:
        return answer(200, HtmlType,
                      acceptedPage(settings_.title, outcome.ranked, outcome.created));
    case SubmitOutcome::Kind::Refused:
        return answer(422, HtmlType, submitPage(settings_.title, code, name, outcome.reason));
    case SubmitOutcome::Kind::Unavailable:
        break;
    }
    return retryLater(
        answer(503, HtmlType, submitPage(settings_.title, code, name, outcome.reason)));
}

HttpResponse RankingService::postJson(const HttpRequest& request) {
    if (auto refused = limitSubmissions(request, true)) {
        return *refused;
    }
    auto read = readSubmissionJson(request, "code", "name");
    if (auto* refusal = std::get_if<HttpResponse>(&read)) {
        return std::move(*refusal);
    }
    const auto& [code, name] = std::get<std::pair<std::string, std::string>>(read);
    const SubmitOutcome outcome = submit(code, name);
    if (outcome.kind == SubmitOutcome::Kind::Refused) {
        return jsonError(422, outcome.reason);
    }
    if (outcome.kind == SubmitOutcome::Kind::Unavailable) {
        return retryLater(jsonError(503, outcome.reason));
    }
    const StoredEntry& e = outcome.ranked.entry;
    return answer(outcome.created ? 201 : 200, JsonType,
                  writeJson(entryJson(outcome.ranked, e.id, false)) + "\n");
}

RankingService::SubmitOutcome RankingService::submit(std::string_view rawCode,
                                                     std::string_view rawName) {
    using Kind = SubmitOutcome::Kind;
    const CodeReading reading = readPastedCode(rawCode);
    if (!reading.problem.empty()) {
        return {Kind::Refused, reading.problem, {}, false};
    }
    const std::string& code = reading.code;
    const ValidationCheck check = checkValidationCode(code);
    if (!check.accepted) {
        return {Kind::Refused,
                "This is not a validation code made by the game (" + check.reason + ").",
                {},
                false};
    }
    const NameCheck name = checkName(rawName);
    if (!name.accepted) {
        return {Kind::Refused, name.reason, {}, false};
    }
    NewEntry entry{code, name.name, check.score, check.level, check.piecesLeft, check.version};
    AddResult added;
    try {
        added = committer_.submit(std::move(entry)).get();
        changes_.noteCommit();
    } catch (const StoreError& e) {
        logLine(std::string("a submission was not stored: ") + e.what());
        return {Kind::Unavailable,
                "The ranking cannot store codes just now; nothing was stored. Please try again "
                "in a minute.",
                {},
                false};
    }
    if (added.entry.hidden) {
        return {Kind::Refused, "This result has been taken off the ranking.", {}, false};
    }
    try {
        const std::int64_t rank = store_.rankOf(added.entry);
        return {Kind::Accepted, {}, RankedEntry{rank, std::move(added.entry)}, added.created};
    } catch (const StoreError& e) {
        // Committed: sending the code again shows its entry.
        logLine(std::string("a stored submission's rank was not read: ") + e.what());
        return {Kind::Unavailable,
                "The code was stored, but its rank cannot be read just now. Please send it again "
                "in a minute to see it.",
                {},
                false};
    }
}

HttpResponse RankingService::health() {
    if (health_.problem().empty()) {
        return answer(200, TextType, "ok\n");
    }
    return answer(503, TextType, "the database cannot store submissions\n");
}

std::optional<HttpResponse> RankingService::cached(const std::string& key,
                                                   std::int64_t mark) const {
    const std::shared_lock lock(cacheMutex_);
    const auto it = cache_.find(key);
    if (it == cache_.end() || it->second.first != mark) {
        return std::nullopt;
    }
    HttpResponse reference;
    reference.kept = it->second.second;
    return reference;
}

HttpResponse RankingService::keep(const std::string& key, std::int64_t mark,
                                  HttpResponse response) {
    HttpResponse reference;
    reference.kept = std::make_shared<const HttpResponse>(std::move(response));
    const std::lock_guard lock(cacheMutex_);
    if (cache_.size() >= MaxCachedAnswers && !cache_.contains(key)) {
        cache_.clear();
    }
    cache_[key] = {mark, reference.kept};
    return reference;
}

} // namespace orbolith::ranking
