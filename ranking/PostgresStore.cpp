#include "ranking/PostgresStore.h"

#include "ranking/PostgresPool.h"
#include "ranking/RankIndex.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <regex>
#include <string>
#include <unordered_map>
#include <vector>

namespace orbolith::ranking {

namespace {

constexpr std::string_view SchemaSql = R"sql(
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
)sql";

// Held while the tables are looked at and made, so that processes starting together on an empty
// database make them once.
constexpr std::string_view SchemaLock = "SELECT pg_advisory_xact_lock(7190352)";

// Every transaction that adds entries first counts one up here, from whichever process, and
// holds the row until it commits: writers take turns, so the counts are handed out in commit
// order. Each entry carries the count of its transaction ("batch"), which lets every process
// read exactly the entries committed since it last looked (ids could not tell: they are taken
// before commit), and the count tells that a cached page is out of date.
constexpr std::string_view NextBatchSql =
    "UPDATE ranking_changes SET changes = changes + 1 RETURNING changes";

// A batch's codes in one statement, in order of arrival; a code stored before is skipped and
// read back with ByCodesQuery.
constexpr std::string_view InsertSql =
    "INSERT INTO entries (code, name, score, level, pieces_left, version, submitted_at, batch)"
    " SELECT code, name, score, level, pieces_left, version, $7, $8 FROM unnest($1::text[],"
    " $2::text[], $3::integer[], $4::integer[], $5::integer[], $6::text[]) WITH ORDINALITY"
    " AS e (code, name, score, level, pieces_left, version, arrival) ORDER BY arrival"
    " ON CONFLICT (code) DO NOTHING RETURNING id, code";

constexpr std::string_view ByCodesQuery = "SELECT id, name, score, level, pieces_left, version,"
                                          " submitted_at, code FROM entries"
                                          " WHERE code = ANY($1::text[])";

constexpr std::string_view NewerQuery =
    "SELECT id, score, level, pieces_left, batch FROM entries WHERE batch > $1";

using Connection = PostgresConnection;

struct ClearResult {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ClearResult>;

std::string firstLine(const char* message) {
    std::string text = message != nullptr ? message : "";
    const auto end = text.find('\n');
    return end == std::string::npos ? text : text.substr(0, end);
}

[[noreturn]] void fail(PGconn* c, std::string_view what) {
    throw StoreError(StoreError::Kind::Unavailable,
                     std::string(what) + ": " + firstLine(PQerrorMessage(c)));
}

// Whether a failed transaction may simply be run again (a deadlock or a serialization failure;
// neither is expected while writers take turns, but the database may still report one).
bool worthRetrying(const PGresult* r) {
    const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    return state != nullptr &&
           (std::string_view(state) == "40P01" || std::string_view(state) == "40001");
}

class RetryTransaction : public std::exception {};

Result run(PGconn* c, std::string_view sql, std::string_view what,
           ExecStatusType expected = PGRES_COMMAND_OK) {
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

StoredEntry readEntry(const PGresult* r, int row) {
    StoredEntry e;
    e.id = readInt(r, row, 0);
    e.name = PQgetvalue(r, row, 1);
    e.score = static_cast<std::int32_t>(readInt(r, row, 2));
    e.level = static_cast<std::int32_t>(readInt(r, row, 3));
    e.piecesLeft = static_cast<std::int32_t>(readInt(r, row, 4));
    e.version = PQgetvalue(r, row, 5);
    e.submittedAt = PQgetvalue(r, row, 6);
    return e;
}

// A connection with the timeouts set and, unless `prepared` is false (the first one, which may
// have to make the tables), the statements prepared; throws StoreError when any of it fails, so
// that no connection without its statements is ever used.
Connection connect(const std::string& uri, const DatabaseTimeouts& timeouts, bool prepared = true) {
    // Defaults that the URI may override: a server that does not answer within 5 s, or whose
    // machine went silent, counts as gone instead of holding requests for minutes.
    const char* const keywords[] = {"connect_timeout",  "keepalives_idle", "keepalives_interval",
                                    "keepalives_count", "dbname",          nullptr};
    const char* const values[] = {"5", "15", "5", "3", uri.c_str(), nullptr};
    Connection c(PQconnectdbParams(keywords, values, 1));
    if (!c || PQstatus(c.get()) != CONNECTION_OK) {
        throw StoreError(StoreError::Kind::Unavailable,
                         "cannot reach the ranking database at " + withoutPassword(uri) + ": " +
                             firstLine(c ? PQerrorMessage(c.get()) : "no memory"));
    }
    PQsetClientEncoding(c.get(), "UTF8");
    // Every statement of this connection, and every wait for a lock another session holds, ends
    // in an error after these; the lock's wait first, so that the message names it.
    run(c.get(),
        "SET statement_timeout = " + std::to_string(timeouts.statement.count()) +
            "; SET lock_timeout = " + std::to_string(timeouts.lock.count()),
        "setting the timeouts");
    const std::pair<const char*, std::string_view> statements[] = {
        {"insert", InsertSql},
        {"by_codes", ByCodesQuery},
        {"leaders", PostgresLeadersQuery},
        {"newer", NewerQuery},
    };
    for (const auto& [name, sql] : prepared ? std::span(statements) : std::span(statements, 0)) {
        Result r(PQprepare(c.get(), name, std::string(sql).c_str(), 0, nullptr));
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
            fail(c.get(), "preparing the queries");
        }
    }
    return c;
}

// Reads the schema version, or 0 for a database without the ranking's tables.
int readSchemaVersion(PGconn* c, const std::string& where) {
    const Result tables = run(c,
                              "SELECT to_regclass('schema_version') IS NOT NULL,"
                              " to_regclass('entries') IS NOT NULL",
                              "looking for the ranking's tables", PGRES_TUPLES_OK);
    const bool hasVersion = std::string_view(PQgetvalue(tables.get(), 0, 0)) == "t";
    const bool hasEntries = std::string_view(PQgetvalue(tables.get(), 0, 1)) == "t";
    if (!hasVersion && !hasEntries) {
        return 0;
    }
    if (!hasVersion) {
        throw StoreError(StoreError::Kind::Refused,
                         where + " holds an entries table but no ranking schema version; it is "
                                 "not a ranking database, and is left as it is");
    }
    const Result version = run(c, "SELECT max(version) FROM schema_version",
                               "reading the schema version", PGRES_TUPLES_OK);
    if (PQgetisnull(version.get(), 0, 0) != 0) {
        throw StoreError(StoreError::Kind::Refused,
                         where + " has no readable schema version; it is left as it is");
    }
    return static_cast<int>(readInt(version.get(), 0, 0));
}

class PostgresStore final : public RankingStore {
public:
    PostgresStore(std::string uri, const DatabaseTimeouts& timeouts)
        : uri_(std::move(uri)), timeouts_(timeouts),
          readers_([this] { return connect(uri_, timeouts_); }, MaxReaders,
                   timeouts.connectionWait) {
        Connection first = connect(uri_, timeouts_, false);
        prepareSchema(first.get());
        writer_ = connect(uri_, timeouts_); // prepared now that the tables exist
    }

    std::vector<AddResult> addEntries(std::span<const NewEntry> entries,
                                      std::string_view submittedAt) override {
        const std::lock_guard lock(writeMutex_);
        if (!writer_ || PQstatus(writer_.get()) != CONNECTION_OK) {
            writer_.reset();
            writer_ = connect(uri_, timeouts_);
        }
        constexpr int Attempts = 3;
        for (int attempt = 1;; ++attempt) {
            try {
                return addInTransaction(entries, submittedAt);
            } catch (const RetryTransaction&) {
                if (attempt == Attempts) {
                    throw StoreError(StoreError::Kind::Unavailable,
                                     "adding entries: conflicts with other writers");
                }
            }
        }
    }

    std::vector<RankedEntry> leaders(std::int64_t offset, int limit) override {
        Lease lease(readers_);
        const Result r =
            runPrepared(lease.get(), "leaders", {std::to_string(limit), std::to_string(offset)},
                        "reading the leaders");
        std::vector<RankedEntry> page;
        const int rows = PQntuples(r.get());
        page.reserve(static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row) {
            page.push_back({offset + row + 1, readEntry(r.get(), row)});
        }
        return page;
    }

    std::int64_t rankOf(const StoredEntry& entry) override {
        catchUp();
        return ranks_.rankOf(
            RankIndex::keyOf(entry.score, entry.level, entry.piecesLeft, entry.id));
    }

    std::int64_t entryCount() override {
        catchUp();
        return ranks_.size();
    }

    std::int64_t changeMark() override {
        return readSingle("SELECT changes FROM ranking_changes", "reading the change mark");
    }

    // Inserts an entry as a submission does, on a connection of its own, and rolls it back.
    std::string writeProblem(std::chrono::milliseconds patience) noexcept override {
        try {
            const std::lock_guard lock(probeMutex_);
            if (!probe_ || PQstatus(probe_.get()) != CONNECTION_OK) {
                probe_.reset();
                probe_ = connect(uri_, timeouts_);
            }
            PGconn* c = probe_.get();
            run(c, "BEGIN", "starting a trial write");
            try {
                const std::string ms = std::to_string(patience.count());
                run(c, "SET LOCAL statement_timeout = " + ms + "; SET LOCAL lock_timeout = " + ms,
                    "limiting the trial write");
                const NewEntry probe{"health probe", "-", 0, 0, 0, "-"};
                std::vector<std::string> parameters = insertParameters({&probe, 1}, {0});
                parameters.emplace_back("-");
                parameters.emplace_back("0");
                runPrepared(c, "insert", parameters, "a trial write");
            } catch (...) {
                PQclear(PQexec(c, "ROLLBACK"));
                throw;
            }
            run(c, "ROLLBACK", "ending a trial write");
            return {};
        } catch (const std::exception& e) {
            return e.what();
        }
    }

private:
    void prepareSchema(PGconn* c) {
        const std::string where = "the ranking database at " + withoutPassword(uri_);
        run(c, "BEGIN", "starting a transaction");
        try {
            run(c, SchemaLock, "waiting for other processes", PGRES_TUPLES_OK);
            const int version = readSchemaVersion(c, where);
            if (version > RankingSchemaVersion) {
                throw StoreError(StoreError::Kind::Refused,
                                 where + " has schema version " + std::to_string(version) +
                                     ", newer than the version " +
                                     std::to_string(RankingSchemaVersion) +
                                     " this orbolith-ranking knows; it is left unchanged. Run a "
                                     "newer orbolith-ranking on it.");
            }
            if (version == 0) {
                run(c, SchemaSql, "making the ranking's tables");
                run(c,
                    "INSERT INTO schema_version (version) VALUES (" +
                        std::to_string(RankingSchemaVersion) + ")",
                    "writing the schema version");
            }
            run(c, "COMMIT", "making the ranking's tables");
        } catch (...) {
            PQclear(PQexec(c, "ROLLBACK"));
            throw;
        }
    }

    // Adds `value` to the inside of a PostgreSQL array literal, quoted.
    static void appendToArray(std::string& array, std::string_view value) {
        if (!array.empty()) {
            array += ',';
        }
        array += '"';
        for (const char ch : value) {
            if (ch == '"' || ch == '\\') {
                array += '\\';
            }
            array += ch;
        }
        array += '"';
    }

    // The insert's parameters: one array per column, of the first entry of each code.
    static std::vector<std::string> insertParameters(std::span<const NewEntry> entries,
                                                     const std::vector<std::size_t>& firsts) {
        std::vector<std::string> columns(6);
        for (const std::size_t i : firsts) {
            const NewEntry& e = entries[i];
            appendToArray(columns[0], e.code);
            appendToArray(columns[1], e.name);
            appendToArray(columns[2], std::to_string(e.score));
            appendToArray(columns[3], std::to_string(e.level));
            appendToArray(columns[4], std::to_string(e.piecesLeft));
            appendToArray(columns[5], e.version);
        }
        for (auto& column : columns) {
            column = "{" + column + "}";
        }
        return columns;
    }

    std::vector<AddResult> addInTransaction(std::span<const NewEntry> entries,
                                            std::string_view submittedAt) {
        // A code sent twice in one batch is one entry: the first one's.
        std::unordered_map<std::string_view, std::size_t> firstOf;
        std::vector<std::size_t> firsts;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (firstOf.try_emplace(entries[i].code, i).second) {
                firsts.push_back(i);
            }
        }
        std::vector<std::string> parameters = insertParameters(entries, firsts);
        const std::string at(submittedAt);
        std::unordered_map<std::string, AddResult> byCode;
        PGconn* c = writer_.get();
        run(c, "BEGIN", "starting a transaction");
        try {
            const Result batch = run(c, NextBatchSql, "counting the change", PGRES_TUPLES_OK);
            parameters.push_back(at);
            parameters.emplace_back(PQgetvalue(batch.get(), 0, 0));
            const Result inserted = runPrepared(c, "insert", parameters, "adding entries");
            for (int row = 0; row < PQntuples(inserted.get()); ++row) {
                const NewEntry& e = entries[firstOf.at(PQgetvalue(inserted.get(), row, 1))];
                byCode[e.code] = {StoredEntry{readInt(inserted.get(), row, 0), e.name, e.score,
                                              e.level, e.piecesLeft, e.version, at},
                                  true};
            }
            std::string stored;
            for (const std::size_t i : firsts) {
                if (!byCode.contains(entries[i].code)) {
                    appendToArray(stored, entries[i].code);
                }
            }
            if (!stored.empty()) {
                const Result old =
                    runPrepared(c, "by_codes", {"{" + stored + "}"}, "reading entries");
                for (int row = 0; row < PQntuples(old.get()); ++row) {
                    byCode[PQgetvalue(old.get(), row, 7)] = {readEntry(old.get(), row), false};
                }
            }
            run(c, "COMMIT", "committing entries");
        } catch (...) {
            PQclear(PQexec(c, "ROLLBACK"));
            throw;
        }
        std::vector<AddResult> results;
        results.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto found = byCode.find(entries[i].code);
            if (found == byCode.end()) {
                throw StoreError(StoreError::Kind::Unavailable, "adding entries: one went missing");
            }
            results.push_back(found->second);
            results.back().created = found->second.created && firstOf.at(entries[i].code) == i;
        }
        return results;
    }

    // Adds the entries of the batches committed since the index last looked.
    void catchUp() {
        Lease lease(readers_);
        ranks_.catchUp([&lease](std::int64_t lastBatch, const auto& add) {
            const Result r = runPrepared(lease.get(), "newer", {std::to_string(lastBatch)},
                                         "reading the new entries");
            for (int row = 0; row < PQntuples(r.get()); ++row) {
                add(RankIndex::keyOf(static_cast<std::int32_t>(readInt(r.get(), row, 1)),
                                     static_cast<std::int32_t>(readInt(r.get(), row, 2)),
                                     static_cast<std::int32_t>(readInt(r.get(), row, 3)),
                                     readInt(r.get(), row, 0)));
                lastBatch = std::max(lastBatch, readInt(r.get(), row, 4));
            }
            return lastBatch;
        });
    }

    std::int64_t readSingle(std::string_view sql, std::string_view what) {
        Lease lease(readers_);
        const Result r = run(lease.get(), sql, what, PGRES_TUPLES_OK);
        return readInt(r.get(), 0, 0);
    }

    using Lease = ConnectionPool::Lease;

    // At most this many reading connections per process: each is a server process on the
    // database's side, and several orbolith-ranking processes share its connection limit.
    static constexpr std::size_t MaxReaders = 16;

    std::string uri_;
    const DatabaseTimeouts timeouts_;
    std::mutex writeMutex_;
    Connection writer_;
    RankIndex ranks_;
    ConnectionPool readers_;
    std::mutex probeMutex_;
    Connection probe_; // for the trial writes of the health check
};

} // namespace

bool isPostgresAddress(std::string_view address) {
    return address.starts_with("postgresql://") || address.starts_with("postgres://");
}

std::string withoutPassword(std::string_view uri) {
    static const std::regex password(R"(^(postgres(?:ql)?://[^:@/?]*:)[^@/?]*@)");
    std::string text = std::regex_replace(std::string(uri), password, "$1***@");
    static const std::regex passwordParameter(R"(([?&]password=)[^&]*)");
    return std::regex_replace(text, passwordParameter, "$1***");
}

std::unique_ptr<RankingStore> openPostgresStore(std::string_view uri,
                                                const DatabaseTimeouts& timeouts) {
    return std::make_unique<PostgresStore>(std::string(uri), timeouts);
}

} // namespace orbolith::ranking
