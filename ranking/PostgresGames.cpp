#include "ranking/PostgresGames.h"

#include "ranking/PostgresBatch.h"

#include <algorithm>
#include <unordered_map>

namespace orbolith::ranking::postgres {

namespace {

constexpr std::string_view RankOrder = "ORDER BY (-score), (-level), pieces_left, id";

std::string gameQuery(std::string_view columns, std::string_view rest) {
    return "SELECT " + std::string(columns) + " FROM games " + std::string(rest);
}

std::vector<StoredGame> readGames(const PGresult* r, bool withReplay) {
    std::vector<StoredGame> games;
    games.reserve(static_cast<std::size_t>(PQntuples(r)));
    for (int row = 0; row < PQntuples(r); ++row) {
        games.push_back(readGame(PostgresRow{r, row}, withReplay));
    }
    return games;
}

// A batch's array parameters: replay, name, score, level, pieces left, day (NULL for none).
std::vector<std::string> gameArrays(std::span<const NewGame> games,
                                    const std::vector<std::size_t>& which) {
    std::vector<std::string> columns(6);
    for (const std::size_t i : which) {
        const NewGame& g = games[i];
        appendToArray(columns[0], g.replay);
        appendToArray(columns[1], g.name);
        appendToArray(columns[2], std::to_string(g.score));
        appendToArray(columns[3], std::to_string(g.level));
        appendToArray(columns[4], std::to_string(g.piecesLeft));
        columns[5] += (columns[5].empty() ? "" : ",") + (g.day ? std::to_string(*g.day) : "NULL");
    }
    for (auto& column : columns) {
        column = "{" + column + "}";
    }
    return columns;
}

} // namespace

std::vector<std::pair<const char*, std::string>> gameStatements() {
    return {
        {"insert_games",
         "INSERT INTO games (replay, name, score, level, pieces_left, day, submitted_at, batch)"
         " SELECT replay, name, score, level, pieces_left, day, $7, $8 FROM unnest($1::text[],"
         " $2::text[], $3::integer[], $4::integer[], $5::integer[], $6::integer[]) WITH"
         " ORDINALITY AS g (replay, name, score, level, pieces_left, day, arrival) ORDER BY"
         " arrival ON CONFLICT DO NOTHING RETURNING id, replay"},
        {"games_by_replays", gameQuery(GameColumns, "WHERE replay = ANY($1::text[])")},
        {"game_by_id", gameQuery(GameColumns, "WHERE id = $1")},
        {"game_by_id_locked", gameQuery(GameColumns, "WHERE id = $1 FOR UPDATE")},
        {"set_game_hidden", "UPDATE games SET hidden = $2, batch = $3 WHERE id = $1"},
        // From a rank key on, along the rank index (its expressions, compared as one row).
        {"game_leaders",
         gameQuery(GameListColumns, "WHERE NOT hidden AND ((-score), (-level), pieces_left, id) >="
                                    " ($1::integer, $2::integer, $3::integer, $4::bigint) " +
                                        std::string(RankOrder) + " LIMIT $5")},
        {"daily_games",
         gameQuery(GameListColumns,
                   "AS g WHERE day = $1 AND NOT hidden AND submitted_at < $2 AND id = (SELECT id"
                   " FROM games WHERE day = $1 AND name = g.name AND NOT hidden AND submitted_at"
                   " < $2 " +
                       std::string(RankOrder) + " LIMIT 1) " + std::string(RankOrder))},
        {"changed_games", "SELECT " + std::string(ChangedColumns) + " FROM games WHERE batch > $1"},
    };
}

std::vector<GameAddResult> addGames(PGconn* c, std::span<const NewGame> games,
                                    const std::string& submittedAt, const std::string& batch) {
    // The first of each replay text goes to the database; the others take its outcome.
    std::unordered_map<std::string_view, std::size_t> firstByReplay;
    std::vector<std::size_t> firsts;
    std::vector<std::size_t> firstOf;
    for (std::size_t i = 0; i < games.size(); ++i) {
        const auto [it, added] = firstByReplay.emplace(games[i].replay, i);
        if (added) {
            firsts.push_back(i);
        }
        firstOf.push_back(it->second);
    }
    std::vector<std::string> parameters = gameArrays(games, firsts);
    parameters.push_back(submittedAt);
    parameters.push_back(batch);
    std::unordered_map<std::size_t, GameAddResult> outcomes;
    const Result inserted = runPrepared(c, "insert_games", parameters, "adding games");
    for (int row = 0; row < PQntuples(inserted.get()); ++row) {
        const std::size_t i = firstByReplay.at(PQgetvalue(inserted.get(), row, 1));
        const NewGame& g = games[i];
        outcomes[i] = {StoredGame{readInt(inserted.get(), row, 0), g.name, g.score, g.level,
                                  g.piecesLeft, g.day, submittedAt, false, g.replay},
                       true};
    }
    std::string missing;
    for (const std::size_t i : firsts) {
        if (!outcomes.contains(i)) {
            appendToArray(missing, games[i].replay);
        }
    }
    if (!missing.empty()) {
        const Result stored =
            runPrepared(c, "games_by_replays", {"{" + missing + "}"}, "reading games");
        for (StoredGame& g : readGames(stored.get(), true)) {
            const std::size_t i = firstByReplay.at(g.replay);
            outcomes[i] = {std::move(g), false};
        }
    }
    std::vector<GameAddResult> results;
    results.reserve(games.size());
    for (std::size_t i = 0; i < games.size(); ++i) {
        const auto found = outcomes.find(firstOf[i]);
        if (found == outcomes.end()) {
            throw StoreError(StoreError::Kind::Unavailable, "adding games: one went missing");
        }
        results.push_back(found->second);
        results.back().created = found->second.created && firstOf[i] == i;
    }
    return results;
}

std::optional<StoredGame> gameById(PGconn* c, std::int64_t id, bool forUpdate) {
    const Result r = runPrepared(c, forUpdate ? "game_by_id_locked" : "game_by_id",
                                 {std::to_string(id)}, "reading a game");
    if (PQntuples(r.get()) != 1) {
        return std::nullopt;
    }
    return readGame(PostgresRow{r.get(), 0}, true);
}

void setGameHidden(PGconn* c, std::int64_t id, bool hidden, const std::string& batch) {
    (void)runPrepared(c, "set_game_hidden", {std::to_string(id), hidden ? "true" : "false", batch},
                      "hiding a game");
}

std::vector<StoredGame> gameLeadersFrom(PGconn* c, const RankIndex::Key& first, int limit) {
    const auto& [negatedScore, negatedLevel, piecesLeft, id] = first;
    const Result r =
        runPrepared(c, "game_leaders",
                    {std::to_string(negatedScore), std::to_string(negatedLevel),
                     std::to_string(piecesLeft), std::to_string(id), std::to_string(limit)},
                    "reading the games");
    return readGames(r.get(), false);
}

std::vector<StoredGame> dailyGames(PGconn* c, std::int32_t day, std::string_view deadline) {
    const Result r = runPrepared(c, "daily_games", {std::to_string(day), std::string(deadline)},
                                 "reading a day's games");
    return readGames(r.get(), false);
}

std::int64_t readChangedGames(PGconn* c, std::int64_t mark,
                              const std::function<void(const ChangedEntry&)>& place) {
    const Result r =
        runPrepared(c, "changed_games", {std::to_string(mark)}, "reading the changed games");
    for (int row = 0; row < PQntuples(r.get()); ++row) {
        const ChangedEntry entry = readChange(PostgresRow{r.get(), row});
        place(entry);
        mark = std::max(mark, entry.change);
    }
    return mark;
}

} // namespace orbolith::ranking::postgres
