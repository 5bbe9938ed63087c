#include "ranking/SqliteSchema.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace orbolith::ranking::sqlite {

namespace {

// The tables as version 1 made them. Kept as they were: a new file is made at version 1 and
// upgraded at once, so that every file, old or new, comes to its tables the same way.
constexpr std::string_view Version1Sql = R"sql(
CREATE TABLE schema_version (version INTEGER NOT NULL);
CREATE TABLE entries (
    id INTEGER PRIMARY KEY,
    code TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    score INTEGER NOT NULL,
    level INTEGER NOT NULL,
    pieces_left INTEGER NOT NULL,
    version TEXT NOT NULL,
    submitted_at TEXT NOT NULL
);
CREATE INDEX entries_by_rank ON entries (score DESC, level DESC, pieces_left ASC, id ASC);
INSERT INTO schema_version (version) VALUES (1);
)sql";

// Version 2: entries can be hidden; one entry per result and name (unique_result is 1 for the
// entry that holds its result, NULL for the repeats stored before the rule, which are kept);
// the change counter, whose count each change writes into the rows it touches (batch), so that
// every process reads just what changed since it last looked; the recent submissions of each
// address, for the limit all processes count together.
constexpr std::string_view UpgradeTo2Sql = R"sql(
ALTER TABLE entries ADD COLUMN hidden INTEGER NOT NULL DEFAULT 0;
ALTER TABLE entries ADD COLUMN batch INTEGER NOT NULL DEFAULT 1;
ALTER TABLE entries ADD COLUMN unique_result INTEGER;
UPDATE entries SET unique_result = 1 WHERE id IN
    (SELECT min(id) FROM entries GROUP BY score, level, pieces_left, version, name);
CREATE UNIQUE INDEX entries_one_per_result
    ON entries (score, level, pieces_left, version, name, unique_result);
CREATE INDEX entries_by_batch ON entries (batch);
CREATE TABLE ranking_changes (changes INTEGER NOT NULL);
INSERT INTO ranking_changes (changes) VALUES (1);
CREATE TABLE submission_limits (
    address TEXT PRIMARY KEY,
    times TEXT NOT NULL,
    last_at INTEGER NOT NULL
);
UPDATE schema_version SET version = 2;
)sql";

// Version 3: whole games, as the replays the server played again itself; the result each holds is
// the one it reached. A game's batch is the change counter's count, as an entry's.
constexpr std::string_view UpgradeTo3Sql = R"sql(
CREATE TABLE games (
    id INTEGER PRIMARY KEY,
    replay TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    score INTEGER NOT NULL,
    level INTEGER NOT NULL,
    pieces_left INTEGER NOT NULL,
    day INTEGER,
    submitted_at TEXT NOT NULL,
    hidden INTEGER NOT NULL DEFAULT 0,
    batch INTEGER NOT NULL
);
CREATE INDEX games_by_rank ON games (score DESC, level DESC, pieces_left ASC, id ASC);
CREATE INDEX games_by_batch ON games (batch);
CREATE INDEX games_by_day ON games (day, name) WHERE day IS NOT NULL;
UPDATE schema_version SET version = 3;
)sql";

constexpr TableShape Version1Shape[] = {
    {"schema_version", "version"},
    {"entries", "id code name score level pieces_left version submitted_at"},
};

constexpr TableShape Version2Additions[] = {
    {"entries", "hidden batch unique_result"},
    {"ranking_changes", "changes"},
    {"submission_limits", "address times last_at"},
};

constexpr TableShape Version3Additions[] = {
    {"games", "id replay name score level pieces_left day submitted_at hidden batch"},
};

[[noreturn]] void refuse(const std::string& message) {
    throw StoreError(StoreError::Kind::Refused, message);
}

// A query that reads what the file holds; a file it cannot be run on is refused.
Statement readingQuery(sqlite3* db, const std::string& sql, const std::string& where) {
    Statement query;
    if (orbolith::sqlite::prepare(db, sql, query) != SQLITE_OK) {
        refuse(where + " cannot be read: " + sqlite3_errmsg(db) + "; it is left as it is");
    }
    return query;
}

// The names of a table's columns; none when there is no such table.
std::vector<std::string> columnsOf(sqlite3_stmt* columns, std::string_view table) {
    const StepScope scope(columns);
    bindText(columns, 1, table);
    std::vector<std::string> found;
    (void)orbolith::sqlite::eachRow(
        columns, [&found](sqlite3_stmt* row) { found.push_back(columnText(row, 0)); });
    return found;
}

} // namespace

void fail(sqlite3* db, std::string_view what) {
    throw StoreError(StoreError::Kind::Unavailable,
                     std::string(what) + ": " + (db != nullptr ? sqlite3_errmsg(db) : "no memory"));
}

Database openDatabase(const std::filesystem::path& path, int flags) {
    Database db;
    if (orbolith::sqlite::open(path.string(), flags | SQLITE_OPEN_NOMUTEX, db) != SQLITE_OK) {
        refuse("cannot open the ranking database " + path.string() + ": " +
               (db != nullptr ? sqlite3_errmsg(db.get()) : "no memory"));
    }
    sqlite3_busy_timeout(db.get(), 5000);
    sqlite3_extended_result_codes(db.get(), 1);
    return db;
}

Statement prepare(sqlite3* db, std::string_view sql) {
    Statement prepared;
    if (orbolith::sqlite::prepare(db, sql, prepared, SQLITE_PREPARE_PERSISTENT) != SQLITE_OK) {
        fail(db, "preparing a query");
    }
    return prepared;
}

void execute(sqlite3* db, std::string_view sql) {
    if (orbolith::sqlite::execute(db, sql) != SQLITE_OK) {
        fail(db, "running \"" + std::string(sql.substr(0, 40)) + "\"");
    }
}

void bindText(sqlite3_stmt* s, int index, std::string_view text) {
    if (orbolith::sqlite::bindText(s, index, text) != SQLITE_OK) {
        fail(sqlite3_db_handle(s), "binding a value");
    }
}

std::optional<std::int64_t> inspectSchema(sqlite3* db, const std::filesystem::path& path) {
    const std::string where = "the ranking database " + path.string();
    Statement tables =
        readingQuery(db, "SELECT count(*), sum(name = 'schema_version') FROM sqlite_schema", where);
    if (sqlite3_step(tables.get()) != SQLITE_ROW) {
        refuse(where + " cannot be read: " + sqlite3_errmsg(db) + "; it is left as it is");
    }
    const std::int64_t tableCount = sqlite3_column_int64(tables.get(), 0);
    const bool hasVersion = sqlite3_column_int64(tables.get(), 1) > 0;
    tables.reset();
    if (tableCount == 0) {
        return std::nullopt;
    }
    if (!hasVersion) {
        refuse(where + " holds tables but no ranking schema version; it is not a ranking "
                       "database, and is left as it is");
    }
    Statement read = readingQuery(db, "SELECT max(version) FROM schema_version", where);
    if (sqlite3_step(read.get()) != SQLITE_ROW ||
        sqlite3_column_type(read.get(), 0) != SQLITE_INTEGER) {
        refuse(where + " has no readable schema version; it is left as it is");
    }
    const std::int64_t version = sqlite3_column_int64(read.get(), 0);
    read.reset();
    Statement columns;
    checkTables(version, where, Version1Shape, Version2Additions, Version3Additions,
                [&](std::string_view table) {
                    if (!columns) {
                        columns = readingQuery(db, "SELECT name FROM pragma_table_info(?1)", where);
                    }
                    return columnsOf(columns.get(), table);
                });
    return version;
}

void prepareSchema(sqlite3* db, const std::filesystem::path& path) {
    inTransaction(db, [&] {
        std::optional<std::int64_t> version = inspectSchema(db, path);
        if (!version) {
            execute(db, Version1Sql);
            version = 1;
        }
        if (*version == 1) {
            execute(db, UpgradeTo2Sql);
            version = 2;
        }
        if (*version == 2) {
            execute(db, UpgradeTo3Sql);
        }
        return true;
    });
}

// At least this much room must be left on the disk of the file: a commit of a few entries
// appends some pages to the write-ahead log.
constexpr std::uint64_t MinFreeBytes = 64 * 1024;

std::string diskProblem(const std::filesystem::path& path) {
    struct statvfs disk {};
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (::statvfs(folder.c_str(), &disk) != 0) {
        return {};
    }
    if ((disk.f_flag & ST_RDONLY) != 0) {
        return "the file system of " + path.string() + " is read-only";
    }
    // Blocks kept for root are free to a server that runs as root.
    const std::uint64_t blocks = ::geteuid() == 0 ? disk.f_bfree : disk.f_bavail;
    if (blocks * disk.f_frsize < MinFreeBytes) {
        return "the disk of " + path.string() + " is full";
    }
    return {};
}

} // namespace orbolith::ranking::sqlite
