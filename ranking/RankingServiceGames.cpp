// The ranking service's answers about games sent as replays: the replay's submission (played
// again here, ranked by the result reached), the verified leaders, each game move by move, its
// replay file, and the daily boards.

#include "ranking/GamePages.h"
#include "ranking/LogLine.h"
#include "ranking/Pages.h"
#include "ranking/RankingService.h"
#include "ranking/ServiceAnswers.h"
#include "rules/DailySeed.h"
#include "rules/ReplayText.h"

namespace orbolith::ranking {

using namespace answers;

namespace {

// A daily game counts on its day's board when it arrives before this hour of the next day (UTC).
constexpr int DailyGraceHour = 1;

std::string deadlineOf(std::int32_t day) {
    return formatDay(day + 1) + "T0" + std::to_string(DailyGraceHour) + ":00:00Z";
}

nlohmann::ordered_json gameJson(std::int64_t rank, const StoredGame& g, bool withDate) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = g.id;
    json["rank"] = rank;
    json["name"] = g.name;
    json["score"] = g.score;
    json["level"] = g.level;
    json["piecesLeft"] = g.piecesLeft;
    if (g.day) {
        json["day"] = formatDay(*g.day);
    }
    json["verified"] = true;
    if (withDate) {
        json["submittedAt"] = g.submittedAt;
    }
    return json;
}

// The whole number after a prefix of the path ("/games/12" → 12), or none.
std::optional<std::int64_t> idIn(std::string_view text) {
    const auto n = readCount(text);
    return n && *n >= 1 ? std::optional<std::int64_t>(*n) : std::nullopt;
}

} // namespace

struct RankingService::GameOutcome {
    enum class Kind { Accepted, Refused, Unavailable } kind = Kind::Refused;
    std::string reason;
    RankedGame ranked;
    bool created = false;
};

std::int32_t RankingService::today() const {
    return dayOfUnixTime(unixSeconds(settings_.clock()));
}

RankingService::GameOutcome RankingService::submitReplay(std::string_view text,
                                                         std::string_view rawName) {
    using Kind = GameOutcome::Kind;
    if (trimAsciiSpace(text).empty()) {
        return {Kind::Refused, "Please paste a replay, or choose a replay file.", {}, false};
    }
    const ReplayReading reading = readReplay(text);
    if (!reading.replay) {
        return {
            Kind::Refused, "This is not a replay of the game (" + reading.reason + ").", {}, false};
    }
    const Replay& replay = *reading.replay;
    if (replay.day && *replay.day > today()) {
        return {Kind::Refused, "This daily game's day has not begun yet.", {}, false};
    }
    const ReplayCheck check = checkReplay(replay);
    if (!check.accepted) {
        return {Kind::Refused,
                "The replay breaks the rules or claims another result: " + check.reason + ".",
                {},
                false};
    }
    if (!check.reached.gameOver) {
        return {Kind::Refused, "This game is not over; send it once it has ended.", {}, false};
    }
    const NameCheck name = checkName(rawName);
    if (!name.accepted) {
        return {Kind::Refused, name.reason, {}, false};
    }
    NewGame game{writeReplay(replay),      name.name, check.reached.score, check.reached.level,
                 check.reached.piecesLeft, replay.day};
    GameAddResult added;
    try {
        added = games_.submit(std::move(game)).get();
        changes_.noteCommit();
    } catch (const StoreError& e) {
        logLine(std::string("a replay was not stored: ") + e.what());
        return {Kind::Unavailable,
                "The ranking cannot store games just now; nothing was stored. Please try again "
                "in a minute.",
                {},
                false};
    }
    if (added.game.hidden) {
        return {Kind::Refused, "This game has been taken off the ranking.", {}, false};
    }
    try {
        const std::int64_t rank = store_.gameRankOf(added.game);
        return {Kind::Accepted, {}, RankedGame{rank, std::move(added.game)}, added.created};
    } catch (const StoreError& e) {
        logLine(std::string("a stored game's rank was not read: ") + e.what());
        return {Kind::Unavailable,
                "The game was stored, but its rank cannot be read just now. Please send it again "
                "in a minute to see it.",
                {},
                false};
    }
}

HttpResponse RankingService::postReplayJson(const HttpRequest& request) {
    if (auto refused = limitSubmissions(request, true)) {
        return *refused;
    }
    auto read = readSubmissionJson(request, "replay", "name");
    if (auto* refusal = std::get_if<HttpResponse>(&read)) {
        return std::move(*refusal);
    }
    const auto& [replay, name] = std::get<std::pair<std::string, std::string>>(read);
    const GameOutcome outcome = submitReplay(replay, name);
    if (outcome.kind == GameOutcome::Kind::Refused) {
        return jsonError(422, outcome.reason);
    }
    if (outcome.kind == GameOutcome::Kind::Unavailable) {
        return retryLater(jsonError(503, outcome.reason));
    }
    return answer(outcome.created ? 201 : 200, JsonType,
                  writeJson(gameJson(outcome.ranked.rank, outcome.ranked.game, false)) + "\n");
}

HttpResponse RankingService::postReplayFormRequest(const HttpRequest& request) {
    if (auto refused = limitSubmissions(request, false)) {
        return *refused;
    }
    const std::string type = mediaType(request.contentType);
    const bool multipart = type == "multipart/form-data";
    if (type != "application/x-www-form-urlencoded" && !multipart) {
        return page(415, "Unsupported form", "Please send the replay with the form on this site.");
    }
    const auto fields =
        multipart ? decodeMultipart(request.body, request.contentType) : decodeForm(request.body);
    if (!fields) {
        return page(400, "Bad request", "The form data was not well formed.");
    }
    const auto field = [&](std::string_view name) {
        const auto it = fields->find(name);
        return it == fields->end() ? std::string{} : it->second;
    };
    // A replay pasted, or else one uploaded as a file.
    std::string replay = field("replay");
    if (trimAsciiSpace(replay).empty()) {
        replay = field("replayfile");
    }
    return postReplayForm(replay, field("name"));
}

HttpResponse RankingService::postReplayForm(std::string_view replay, std::string_view name) {
    const GameOutcome outcome = submitReplay(replay, name);
    switch (outcome.kind) {
    case GameOutcome::Kind::Accepted:
        return answer(200, HtmlType,
                      gameAcceptedPage(settings_.title, outcome.ranked, outcome.created));
    case GameOutcome::Kind::Refused:
        return answer(422, HtmlType, submitPage(settings_.title, {}, name, outcome.reason, replay));
    case GameOutcome::Kind::Unavailable:
        break;
    }
    return retryLater(
        answer(503, HtmlType, submitPage(settings_.title, {}, name, outcome.reason, replay)));
}

HttpResponse RankingService::verifiedHtml(const std::string& query) {
    const auto fields = decodeForm(query);
    if (!fields) {
        return page(400, "Bad request", "The address of this page is not well formed.");
    }
    std::int64_t pageNumber = 1;
    if (const auto it = fields->find("page"); it != fields->end()) {
        const auto n = readCount(it->second);
        if (!n || *n < 1) {
            return page(400, "Bad request", "Pages are numbered from 1.");
        }
        pageNumber = *n;
    }
    const std::int64_t mark = changes_.mark();
    const std::string key = "games:" + std::to_string(pageNumber);
    if (auto kept = cached(key, mark)) {
        return std::move(*kept);
    }
    const std::int64_t count = store_.gameCount();
    const std::int64_t pageCount =
        std::max<std::int64_t>(1, (count + LeadersPerPage - 1) / LeadersPerPage);
    if (pageNumber > pageCount) {
        return page(404, "Not found",
                    "The ranking has " + std::to_string(pageCount) +
                        (pageCount == 1 ? " page." : " pages."));
    }
    const auto games = store_.gameLeaders((pageNumber - 1) * LeadersPerPage, LeadersPerPage);
    HttpResponse response =
        answer(200, HtmlType, verifiedLeadersPage(settings_.title, games, pageNumber, pageCount));
    return keep(key, mark, std::move(response));
}

HttpResponse RankingService::gameRoutes(std::string_view path, const std::string& query) {
    if (path == "/daily") {
        return dailyHtml(formatDay(today()));
    }
    if (path.starts_with("/daily/")) {
        return dailyHtml(path.substr(7));
    }
    std::string_view rest = path.substr(7); // after "/games/"
    const bool file = rest.ends_with("/replay");
    if (file) {
        rest.remove_suffix(7);
    }
    const auto id = idIn(rest);
    if (!id) {
        return page(404, "Not found", "There is no such game here.");
    }
    return file ? replayFile(*id) : gameHtml(*id, query);
}

HttpResponse RankingService::gameHtml(std::int64_t id, const std::string& query) {
    const auto fields = decodeForm(query);
    if (!fields) {
        return page(400, "Bad request", "The address of this page is not well formed.");
    }
    const auto game = store_.gameById(id);
    if (!game || game->hidden) {
        return page(404, "Not found", "There is no such game here.");
    }
    const auto reading = readReplay(game->replay);
    if (!reading.replay) {
        throw std::runtime_error("the stored replay of game " + std::to_string(id) +
                                 " does not read: " + reading.reason);
    }
    ReplayPlayer player(*reading.replay);
    std::size_t shown = player.moveCount();
    if (const auto it = fields->find("move"); it != fields->end()) {
        const auto n = readCount(it->second);
        if (!n || static_cast<std::size_t>(*n) > player.moveCount()) {
            return page(404, "Not found",
                        "This game has moves 0 to " + std::to_string(player.moveCount()) + ".");
        }
        shown = static_cast<std::size_t>(*n);
    }
    GameView view;
    view.shown = shown;
    view.moveCount = player.moveCount();
    view.board = player.game().board;
    while (player.played() < shown) {
        const Move move = reading.replay->moves[player.played()];
        if (const auto fault = player.step()) {
            throw std::runtime_error("the stored replay of game " + std::to_string(id) +
                                     " does not play: " + *fault);
        }
        view.move = move;
    }
    if (view.move) {
        view.outcome = player.lastOutcome();
        view.board = view.outcome.clearing.board;
        view.scoreAfter = player.game().score;
    }
    return answer(200, HtmlType, gamePage(settings_.title, *game, view));
}

HttpResponse RankingService::replayFile(std::int64_t id) {
    const auto game = store_.gameById(id);
    if (!game || game->hidden) {
        return page(404, "Not found", "There is no such game here.");
    }
    HttpResponse response = answer(200, TextType, game->replay + "\n");
    response.headers.emplace_back("Content-Disposition", "attachment; filename=\"orbolith-game-" +
                                                             std::to_string(id) +
                                                             ".orbolith-replay\"");
    return response;
}

HttpResponse RankingService::dailyHtml(std::string_view date) {
    const auto day = parseDay(date);
    if (!day) {
        return page(404, "Not found", "Days are written YYYY-MM-DD, from 1970-01-01.");
    }
    const std::int64_t mark = changes_.mark();
    const std::int32_t now = today();
    const std::string key = "daily:" + std::to_string(*day) + ":" + std::to_string(now);
    if (auto kept = cached(key, mark)) {
        return std::move(*kept);
    }
    HttpResponse response =
        answer(200, HtmlType,
               dailyPage(settings_.title, *day, now, store_.dailyGames(*day, deadlineOf(*day))));
    return keep(key, mark, std::move(response));
}

HttpResponse RankingService::dailyJson(const std::string& query) {
    const auto fields = decodeForm(query);
    if (!fields) {
        return jsonError(400, "the query is not well formed");
    }
    std::int32_t day = today();
    if (const auto it = fields->find("day"); it != fields->end()) {
        const auto read = parseDay(it->second);
        if (!read) {
            return jsonError(400, "day must be a date, YYYY-MM-DD");
        }
        day = *read;
    }
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["day"] = formatDay(day);
    json["deadline"] = deadlineOf(day);
    json["games"] = nlohmann::ordered_json::array();
    std::int64_t rank = 0;
    for (const StoredGame& g : store_.dailyGames(day, deadlineOf(day))) {
        json["games"].push_back(gameJson(++rank, g, true));
    }
    return answer(200, JsonType, writeJson(json) + "\n");
}

} // namespace orbolith::ranking
