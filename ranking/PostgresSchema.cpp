#include "ranking/PostgresSchema.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <span>

namespace orbolith::ranking::postgres {

namespace {

// The tables as version 1 made them. Kept as they were: a new database is made at version 1
// and upgraded at once, so that every database, old or new, comes to its tables the same way.
constexpr std::string_view Version1Sql = R"sql(
CREATE TABLE schema_version (version integer NOT NULL);
CREATE TABLE entries (
    id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    code text NOT NULL UNIQUE,
    name text NOT NULL,
    score integer NOT NULL,
    level integer NOT NULL,
    pieces_left integer NOT NULL,
    version text NOT NULL,
    submitted_at text NOT NULL,
    batch bigint NOT NULL
);
CREATE INDEX entries_by_rank ON entries ((-score), (-level), pieces_left, id);
CREATE INDEX entries_by_batch ON entries (batch);
CREATE TABLE ranking_changes (changes bigint NOT NULL);
INSERT INTO ranking_changes VALUES (0);
INSERT INTO schema_version (version) VALUES (1);
)sql";

// Version 2: entries can be hidden (the change that hides or shows one again writes its count
// into the row's batch, so that every process reads it as it reads new entries); one entry per
// result and name (unique_result is true for the entry that holds its result, NULL for the
// repeats stored before the rule, which are kept); the recent submissions of each address, for
// the limit all processes count together, and the function that counts one in one round trip:
// the rule of SubmissionLimiter.h, on the database's clock, the address's row held until the
// commit (which waits for no disk: losing the last counts at a crash costs nothing).
constexpr std::string_view UpgradeTo2Sql = R"sql(
ALTER TABLE entries ADD COLUMN hidden boolean NOT NULL DEFAULT false;
ALTER TABLE entries ADD COLUMN unique_result boolean;
UPDATE entries SET unique_result = true WHERE id IN
    (SELECT min(id) FROM entries GROUP BY score, level, pieces_left, version, name);
CREATE UNIQUE INDEX entries_one_per_result
    ON entries (score, level, pieces_left, version, name, unique_result);
CREATE TABLE submission_limits (
    address text PRIMARY KEY,
    times text NOT NULL,
    last_at bigint NOT NULL
);
CREATE FUNCTION admit_submission(who text, per_minute integer) RETURNS integer
LANGUAGE plpgsql AS $body$
DECLARE
    now_ms bigint := (extract(epoch FROM clock_timestamp()) * 1000)::bigint;
    recent bigint[];
BEGIN
    PERFORM set_config('synchronous_commit', 'off', true);
    INSERT INTO submission_limits (address, times, last_at) VALUES (who, '', 0)
        ON CONFLICT (address) DO NOTHING;
    SELECT string_to_array(s.times, ',')::bigint[] INTO recent
        FROM submission_limits AS s WHERE s.address = who FOR UPDATE;
    recent := ARRAY(SELECT t FROM unnest(recent) AS t
                    WHERE t <= now_ms AND now_ms - t < 60000 ORDER BY t);
    IF cardinality(recent) < per_minute THEN
        UPDATE submission_limits SET times = array_to_string(recent || now_ms, ','),
            last_at = now_ms WHERE address = who;
        RETURN 0;
    END IF;
    RETURN least(60, greatest(1, ceil((recent[1] + 60000 - now_ms) / 1000.0)::integer));
END
$body$;
UPDATE schema_version SET version = 2;
)sql";

// Version 3: whole games, as the replays the server played again itself, with the result it
// reached; a game's batch is the change counter's count, as an entry's.
constexpr std::string_view UpgradeTo3Sql = R"sql(
CREATE TABLE games (
    id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    replay text NOT NULL UNIQUE,
    name text NOT NULL,
    score integer NOT NULL,
    level integer NOT NULL,
    pieces_left integer NOT NULL,
    day integer,
    submitted_at text NOT NULL,
    hidden boolean NOT NULL DEFAULT false,
    batch bigint NOT NULL
);
CREATE INDEX games_by_rank ON games ((-score), (-level), pieces_left, id);
CREATE INDEX games_by_batch ON games (batch);
CREATE INDEX games_by_day ON games (day, name) WHERE day IS NOT NULL;
UPDATE schema_version SET version = 3;
)sql";

// Held while the tables are looked at and made, so that processes starting together on an empty
// database make them once.
constexpr std::string_view SchemaLock = "SELECT pg_advisory_xact_lock(7190352)";

constexpr TableShape Version1Shape[] = {
    {"schema_version", "version"},
    {"entries", "id code name score level pieces_left version submitted_at batch"},
    {"ranking_changes", "changes"},
};

constexpr TableShape Version2Additions[] = {
    {"entries", "hidden unique_result"},
    {"submission_limits", "address times last_at"},
};

constexpr TableShape Version3Additions[] = {
    {"games", "id replay name score level pieces_left day submitted_at hidden batch"},
};

constexpr std::string_view OwnTables[] = {"schema_version", "entries", "ranking_changes",
                                          "submission_limits", "games"};

[[noreturn]] void refuse(const std::string& message) {
    throw StoreError(StoreError::Kind::Refused, message);
}

// The first column of each row of `sql` run with one text parameter.
std::vector<std::string> readColumn(PGconn* c, const char* sql, const std::string& parameter) {
    const char* values[] = {parameter.c_str()};
    const Result r(PQexecParams(c, sql, 1, nullptr, values, nullptr, nullptr, 0));
    if (PQresultStatus(r.get()) != PGRES_TUPLES_OK) {
        fail(c, "looking at the ranking's tables");
    }
    std::vector<std::string> rows;
    for (int row = 0; row < PQntuples(r.get()); ++row) {
        rows.emplace_back(PQgetvalue(r.get(), row, 0));
    }
    return rows;
}

bool tableExists(PGconn* c, std::string_view table) {
    return readColumn(c, "SELECT to_regclass($1) IS NOT NULL", std::string(table)).at(0) == "t";
}

// The names of a table's columns; none when there is no such table.
std::vector<std::string> columnsOf(PGconn* c, std::string_view table) {
    return readColumn(c,
                      "SELECT attname FROM pg_attribute WHERE attrelid = to_regclass($1) AND"
                      " attnum > 0 AND NOT attisdropped",
                      std::string(table));
}

// The schema version of a ranking this program can open (its own, or 1), or nullopt for a
// database without the ranking's tables; refuses anything else. Writes nothing.
std::optional<std::int64_t> inspectSchema(PGconn* c, const std::string& where) {
    if (!tableExists(c, "schema_version")) {
        for (const std::string_view table : OwnTables) {
            if (tableExists(c, table)) {
                refuse(where + " holds a table " + std::string(table) +
                       " but no ranking schema version; it is not a ranking database, and is "
                       "left as it is");
            }
        }
        return std::nullopt;
    }
    const Result read = run(c, "SELECT max(version)::text FROM schema_version",
                            "reading the schema version", PGRES_TUPLES_OK);
    const std::string_view text =
        PQgetisnull(read.get(), 0, 0) != 0 ? std::string_view{} : PQgetvalue(read.get(), 0, 0);
    std::int64_t version = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        refuse(where + " has no readable schema version; it is left as it is");
    }
    checkTables(version, where, Version1Shape, Version2Additions, Version3Additions,
                [c](std::string_view table) { return columnsOf(c, table); });
    return version;
}

} // namespace

std::string firstLine(const char* message) {
    std::string text = message != nullptr ? message : "";
    const auto end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end);
}

void fail(PGconn* c, std::string_view what) {
    throw StoreError(StoreError::Kind::Unavailable,
                     std::string(what) + ": " + firstLine(PQerrorMessage(c)));
}

namespace {

// Whether a failed transaction may simply be run again (a deadlock or a serialization failure;
// neither is expected while writers take turns, but the database may still report one).
bool worthRetrying(const PGresult* r) {
    const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    return state != nullptr &&
           (std::string_view(state) == "40P01" || std::string_view(state) == "40001");
}

} // namespace

Result run(PGconn* c, std::string_view sql, std::string_view what, ExecStatusType expected) {
    Result r(PQexec(c, std::string(sql).c_str()));
    if (PQresultStatus(r.get()) != expected) {
        if (worthRetrying(r.get())) {
            throw RetryTransaction();
        }
        fail(c, what);
    }
    return r;
}

Result runPrepared(PGconn* c, const char* name, const std::vector<std::string>& params,
                   std::string_view what) {
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const auto& p : params) {
        values.push_back(p.c_str());
    }
    Result r(PQexecPrepared(c, name, static_cast<int>(values.size()), values.data(), nullptr,
                            nullptr, 0));
    const ExecStatusType status = PQresultStatus(r.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        if (worthRetrying(r.get())) {
            throw RetryTransaction();
        }
        fail(c, what);
    }
    return r;
}

std::int64_t readInt(const PGresult* r, int row, int column) {
    const char* text = PQgetvalue(r, row, column);
    std::int64_t value = 0;
    std::from_chars(text, text + std::char_traits<char>::length(text), value);
    return value;
}

void prepareSchema(PGconn* c, const std::string& where, StoreOpening opening) {
    run(c, "BEGIN", "starting a transaction");
    try {
        run(c, SchemaLock, "waiting for other processes", PGRES_TUPLES_OK);
        std::optional<std::int64_t> version = inspectSchema(c, where);
        if (!version && opening == StoreOpening::ExistingOnly) {
            refuse(where + " holds no ranking");
        }
        if (!version) {
            run(c, Version1Sql, "making the ranking's tables");
            version = 1;
        }
        if (*version == 1) {
            run(c, UpgradeTo2Sql, "upgrading the ranking's tables to version 2");
            version = 2;
        }
        if (*version == 2) {
            run(c, UpgradeTo3Sql, "upgrading the ranking's tables to version 3");
        }
        run(c, "COMMIT", "making the ranking's tables");
    } catch (...) {
        PQclear(PQexec(c, "ROLLBACK"));
        throw;
    }
}

} // namespace orbolith::ranking::postgres
