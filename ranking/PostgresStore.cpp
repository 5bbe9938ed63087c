#include "ranking/PostgresStore.h"

#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <mutex>
#include <numeric>
#include <regex>
#include <string>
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
    submitted_at text NOT NULL
);
CREATE INDEX entries_by_rank ON entries ((-score), (-level), pieces_left, id);
CREATE TABLE ranking_changes (changes bigint NOT NULL);
INSERT INTO ranking_changes VALUES (0);
)sql";

// Held while the tables are looked at and made, so that processes starting together on an empty
// database make them once.
constexpr std::string_view SchemaLock = "SELECT pg_advisory_xact_lock(7190352)";

constexpr std::string_view InsertSql =
    "INSERT INTO entries (code, name, score, level, pieces_left, version, submitted_at)"
    " VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (code) DO NOTHING RETURNING id";

constexpr std::string_view ByCodeQuery = "SELECT id, name, score, level, pieces_left, version,"
                                         " submitted_at FROM entries WHERE code = $1";

// The entries ahead of one, counted on the index that holds the rank order.
constexpr std::string_view RankQuery =
    "SELECT count(*) + 1 FROM entries"
    " WHERE ((-score), (-level), pieces_left, id) < ($1::integer, $2::integer, $3::integer,"
    " $4::bigint)";

// Every commit that adds entries counts one up, from whichever process: the mark that tells a
// cached page is out of date, which a largest id could not (ids are taken before commit).
constexpr std::string_view CountChangeSql = "UPDATE ranking_changes SET changes = changes + 1";

struct FinishConnection {
    void operator()(PGconn* c) const { PQfinish(c); }
};
using Connection = std::unique_ptr<PGconn, FinishConnection>;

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

// Whether a failed transaction may simply be run again: a deadlock between two processes
// adding the same codes in different orders, or a serialization failure.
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

Connection connect(const std::string& uri) {
    Connection c(PQconnectdb(uri.c_str()));
    if (!c || PQstatus(c.get()) != CONNECTION_OK) {
        throw StoreError(StoreError::Kind::Unavailable,
                         "cannot reach the ranking database at " + withoutPassword(uri) + ": " +
                             firstLine(c ? PQerrorMessage(c.get()) : "no memory"));
    }
    PQsetClientEncoding(c.get(), "UTF8");
    const std::pair<const char*, std::string_view> statements[] = {
        {"insert", InsertSql},
        {"by_code", ByCodeQuery},
        {"leaders", PostgresLeadersQuery},
        {"rank", RankQuery},
    };
    for (const auto& [name, sql] : statements) {
        Result r(PQprepare(c.get(), name, std::string(sql).c_str(), 0, nullptr));
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
            // The tables are made right after the first connection; until then this fails.
            return c;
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
    explicit PostgresStore(std::string uri) : uri_(std::move(uri)) {
        Connection first = connect(uri_);
        prepareSchema(first.get());
        writer_ = connect(uri_); // prepared now that the tables exist
    }

    std::vector<AddResult> addEntries(std::span<const NewEntry> entries,
                                      std::string_view submittedAt) override {
        const std::lock_guard lock(writeMutex_);
        if (!writer_ || PQstatus(writer_.get()) != CONNECTION_OK) {
            writer_.reset();
            writer_ = connect(uri_);
        }
        constexpr int Attempts = 5;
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
        Lease lease(*this);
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
        Lease lease(*this);
        const Result r = runPrepared(lease.get(), "rank",
                                     {std::to_string(-entry.score), std::to_string(-entry.level),
                                      std::to_string(entry.piecesLeft), std::to_string(entry.id)},
                                     "finding a rank");
        return readInt(r.get(), 0, 0);
    }

    std::int64_t entryCount() override {
        return readSingle("SELECT count(*) FROM entries", "counting the entries");
    }

    std::int64_t changeMark() override {
        return readSingle("SELECT changes FROM ranking_changes", "reading the change mark");
    }

    bool answers() noexcept override {
        try {
            readSingle("SELECT 1", "asking the database");
            return true;
        } catch (...) {
            return false;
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

    std::vector<AddResult> addInTransaction(std::span<const NewEntry> entries,
                                            std::string_view submittedAt) {
        PGconn* c = writer_.get();
        // Every writer takes the codes' locks in code order (and the change counter last), so two
        // processes adding the same codes never wait for each other in a circle.
        std::vector<std::size_t> order(entries.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return entries[a].code < entries[b].code;
        });
        run(c, "BEGIN", "starting a transaction");
        try {
            std::vector<AddResult> results(entries.size());
            for (const std::size_t i : order) {
                results[i] = addEntry(c, entries[i], submittedAt);
            }
            run(c, CountChangeSql, "counting the change");
            run(c, "COMMIT", "committing entries");
            return results;
        } catch (...) {
            PQclear(PQexec(c, "ROLLBACK"));
            throw;
        }
    }

    static AddResult addEntry(PGconn* c, const NewEntry& e, std::string_view submittedAt) {
        const std::string at(submittedAt);
        const Result inserted =
            runPrepared(c, "insert",
                        {e.code, e.name, std::to_string(e.score), std::to_string(e.level),
                         std::to_string(e.piecesLeft), e.version, at},
                        "adding an entry");
        if (PQntuples(inserted.get()) == 1) {
            return {StoredEntry{readInt(inserted.get(), 0, 0), e.name, e.score, e.level,
                                e.piecesLeft, e.version, at},
                    true};
        }
        // Another transaction holds the code; ON CONFLICT waited for it to commit, and this
        // statement's snapshot sees it.
        const Result existing = runPrepared(c, "by_code", {e.code}, "reading an entry");
        if (PQntuples(existing.get()) != 1) {
            throw RetryTransaction();
        }
        return {readEntry(existing.get(), 0), false};
    }

    std::int64_t readSingle(std::string_view sql, std::string_view what) {
        Lease lease(*this);
        const Result r = run(lease.get(), sql, what, PGRES_TUPLES_OK);
        return readInt(r.get(), 0, 0);
    }

    // A reading connection taken from the pool for one query and given back after, unless the
    // server dropped it.
    class Lease {
    public:
        explicit Lease(PostgresStore& store) : store_(store), c_(store.takeReader()) {}
        ~Lease() { store_.giveBack(std::move(c_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        [[nodiscard]] PGconn* get() const { return c_.get(); }

    private:
        PostgresStore& store_;
        Connection c_;
    };

    static constexpr std::size_t MaxIdleReaders = 16;

    Connection takeReader() {
        {
            const std::lock_guard lock(readersMutex_);
            if (!idleReaders_.empty()) {
                Connection c = std::move(idleReaders_.back());
                idleReaders_.pop_back();
                return c;
            }
        }
        return connect(uri_);
    }

    void giveBack(Connection c) {
        if (!c || PQstatus(c.get()) != CONNECTION_OK ||
            PQtransactionStatus(c.get()) != PQTRANS_IDLE) {
            return;
        }
        const std::lock_guard lock(readersMutex_);
        if (idleReaders_.size() < MaxIdleReaders) {
            idleReaders_.push_back(std::move(c));
        }
    }

    std::string uri_;
    std::mutex writeMutex_;
    Connection writer_;
    std::mutex readersMutex_;
    std::vector<Connection> idleReaders_;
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

std::unique_ptr<RankingStore> openPostgresStore(std::string_view uri) {
    return std::make_unique<PostgresStore>(std::string(uri));
}

} // namespace orbolith::ranking
