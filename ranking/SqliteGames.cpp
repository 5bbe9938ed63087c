#include "ranking/SqliteGames.h"

#include <algorithm>
#include <string>

namespace orbolith::ranking::sqlite {

namespace {

std::string gameQuery(std::string_view columns, std::string_view rest) {
    return "SELECT " + std::string(columns) + " FROM games " + std::string(rest);
}

constexpr std::string_view RankOrder = "ORDER BY score DESC, level DESC, pieces_left ASC, id ASC";

// Each name's best shown game of the day that arrived in time, in rank order.
const std::string DailyQuery = gameQuery(
    GameListColumns,
    "AS g WHERE day = ?1 AND hidden = 0 AND submitted_at < ?2 AND id = (SELECT id FROM games"
    " WHERE day = ?1 AND name = g.name AND hidden = 0 AND submitted_at < ?2 " +
        std::string(RankOrder) + " LIMIT 1) " + std::string(RankOrder));

// The shown games from the key (score ?1, level ?2, pieces left ?3, id ?4) on in rank order. The
// bound on the score lets the rank index start at that score; only the games of the same score
// ahead of the key are read and passed over.
const std::string LeadersFromCondition =
    "WHERE hidden = 0 AND score <= ?1 AND (score < ?1 OR level < ?2 OR (level = ?2 AND"
    " (pieces_left > ?3 OR (pieces_left = ?3 AND id >= ?4)))) ";

template <typename Bind>
std::optional<StoredGame> findGame(sqlite3_stmt* s, Bind&& bind) {
    const StepScope scope(s);
    bind(s);
    if (sqlite3_step(s) != SQLITE_ROW) {
        return std::nullopt;
    }
    return readGame(SqliteRow{s}, true);
}

template <typename Bind>
std::vector<StoredGame> listGames(sqlite3* db, sqlite3_stmt* s, Bind&& bind) {
    const StepScope scope(s);
    bind(s);
    std::vector<StoredGame> games;
    const int rc = orbolith::sqlite::eachRow(
        s, [&games](sqlite3_stmt* row) { games.push_back(readGame(SqliteRow{row}, false)); });
    if (rc != SQLITE_DONE) {
        fail(db, "reading games");
    }
    return games;
}

} // namespace

GameWriter::GameWriter(sqlite3* writer)
    : db_(writer),
      insert_(prepare(writer, "INSERT INTO games (replay, name, score, level, pieces_left, day,"
                              " submitted_at, batch) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"
                              " ON CONFLICT DO NOTHING")),
      byReplay_(prepare(writer, gameQuery(GameColumns, "WHERE replay = ?1"))),
      byId_(prepare(writer, gameQuery(GameColumns, "WHERE id = ?1"))),
      setHidden_(prepare(writer, "UPDATE games SET hidden = ?2, batch = ?3 WHERE id = ?1")) {}

GameAddResult GameWriter::add(const NewGame& g, std::string_view submittedAt, std::int64_t change) {
    {
        sqlite3_stmt* s = insert_.get();
        const StepScope scope(s);
        bindText(s, 1, g.replay);
        bindText(s, 2, g.name);
        sqlite3_bind_int(s, 3, g.score);
        sqlite3_bind_int(s, 4, g.level);
        sqlite3_bind_int(s, 5, g.piecesLeft);
        if (g.day) {
            sqlite3_bind_int(s, 6, *g.day);
        } else {
            sqlite3_bind_null(s, 6);
        }
        bindText(s, 7, submittedAt);
        sqlite3_bind_int64(s, 8, change);
        if (sqlite3_step(s) != SQLITE_DONE) {
            fail(db_, "adding a game");
        }
        if (sqlite3_changes(db_) == 1) {
            return {StoredGame{sqlite3_last_insert_rowid(db_), g.name, g.score, g.level,
                               g.piecesLeft, g.day, std::string(submittedAt), false, g.replay},
                    true};
        }
    }
    auto stored = findGame(byReplay_.get(), [&](sqlite3_stmt* s) { bindText(s, 1, g.replay); });
    if (!stored) {
        fail(db_, "reading a game");
    }
    return {std::move(*stored), false};
}

std::optional<StoredGame> GameWriter::byId(std::int64_t id) {
    return findGame(byId_.get(), [id](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, id); });
}

GameHideResult GameWriter::setHidden(std::int64_t id, bool hidden,
                                     const std::function<std::int64_t()>& nextChange) {
    GameHideResult result;
    auto found = byId(id);
    if (!found) {
        return result;
    }
    result = {true, false, std::move(*found)};
    if (result.game.hidden == hidden) {
        return result;
    }
    const std::int64_t change = nextChange();
    sqlite3_stmt* s = setHidden_.get();
    const StepScope scope(s);
    sqlite3_bind_int64(s, 1, id);
    sqlite3_bind_int(s, 2, hidden ? 1 : 0);
    sqlite3_bind_int64(s, 3, change);
    if (sqlite3_step(s) != SQLITE_DONE) {
        fail(db_, "hiding a game");
    }
    result.changed = true;
    result.game.hidden = hidden;
    return result;
}

GameReader::GameReader(sqlite3* reader)
    : db_(reader),
      leaders_(
          prepare(reader, gameQuery(GameListColumns,
                                    LeadersFromCondition + std::string(RankOrder) + " LIMIT ?5"))),
      byId_(prepare(reader, gameQuery(GameColumns, "WHERE id = ?1"))),
      daily_(prepare(reader, DailyQuery)),
      changed_(prepare(reader,
                       "SELECT " + std::string(ChangedColumns) + " FROM games WHERE batch > ?1")) {}

std::vector<StoredGame> GameReader::leadersFrom(const RankIndex::Key& first, int limit) {
    const auto& [negatedScore, negatedLevel, piecesLeft, id] = first;
    return listGames(db_, leaders_.get(), [&](sqlite3_stmt* s) {
        sqlite3_bind_int(s, 1, -negatedScore);
        sqlite3_bind_int(s, 2, -negatedLevel);
        sqlite3_bind_int(s, 3, piecesLeft);
        sqlite3_bind_int64(s, 4, id);
        sqlite3_bind_int(s, 5, limit);
    });
}

std::optional<StoredGame> GameReader::byId(std::int64_t id) {
    return findGame(byId_.get(), [id](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, id); });
}

std::vector<StoredGame> GameReader::daily(std::int32_t day, std::string_view deadline) {
    return listGames(db_, daily_.get(), [&](sqlite3_stmt* s) {
        sqlite3_bind_int(s, 1, day);
        bindText(s, 2, deadline);
    });
}

std::int64_t GameReader::changed(std::int64_t mark,
                                 const std::function<void(const ChangedEntry&)>& place) {
    sqlite3_stmt* s = changed_.get();
    const StepScope scope(s);
    sqlite3_bind_int64(s, 1, mark);
    const int rc = orbolith::sqlite::eachRow(s, [&](sqlite3_stmt* row) {
        const ChangedEntry entry = readChange(SqliteRow{row});
        place(entry);
        mark = std::max(mark, entry.change);
    });
    if (rc != SQLITE_DONE) {
        fail(db_, "reading the changed games");
    }
    return mark;
}

} // namespace orbolith::ranking::sqlite
