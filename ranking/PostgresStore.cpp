#include "ranking/PostgresStore.h"

#include "ranking/PostgresBatch.h"
#include "ranking/PostgresGames.h"
#include "ranking/PostgresPool.h"
#include "ranking/PostgresSchema.h"
#include "ranking/RankingStoreCore.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace orbolith::ranking {

namespace {

using namespace postgres;

// Every transaction that changes entries first counts one up here, from whichever process, and
// holds the row until it commits: writers take turns, so the counts are handed out in commit
// order. Each entry carries the count of the transaction that last changed it ("batch": added
// it, hid it or showed it again), which lets every process read exactly the entries changed
// since it last looked (ids could not tell: they are taken before commit), and the count tells
// that a cached page is out of date.
constexpr std::string_view NextBatchSql =
    "UPDATE ranking_changes SET changes = changes + 1 RETURNING changes";

// A batch's entries in one statement, in order of arrival; one already stored by code or by
// result and name is skipped and read back with by_codes or by_results.
constexpr std::string_view InsertBatchSql =
    "INSERT INTO entries (code, name, score, level, pieces_left, version, submitted_at, batch,"
    " unique_result) SELECT code, name, score, level, pieces_left, version, $7, $8, true FROM"
    " unnest($1::text[], $2::text[], $3::integer[], $4::integer[], $5::integer[], $6::text[])"
    " WITH ORDINALITY AS e (code, name, score, level, pieces_left, version, arrival)"
    " ORDER BY arrival ON CONFLICT DO NOTHING RETURNING id, code";

const std::string ChangedSinceQuery =
    "SELECT " + std::string(ChangedColumns) + " FROM entries WHERE batch > $1";

// Rows of addresses quiet for a minute; rows another transaction holds are left for later.
constexpr std::string_view LimitSweepSql =
    "DELETE FROM submission_limits WHERE address IN (SELECT address FROM submission_limits"
    " WHERE last_at < (extract(epoch FROM clock_timestamp()) * 1000)::bigint - 60000"
    " FOR UPDATE SKIP LOCKED)";

StoredEntry readEntry(const PGresult* r, int row) {
    return ranking::readEntry(PostgresRow{r, row});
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
    std::vector<std::pair<const char*, std::string>> statements = {
        {"insert", std::string(InsertBatchSql)},
        {"by_codes", "SELECT " + std::string(EntryColumns) +
                         ", code FROM entries WHERE code = ANY($1::text[])"},
        {"by_results",
         entryQuery("WHERE unique_result AND (score, level, pieces_left, version, name) IN"
                    " (SELECT * FROM unnest($1::integer[], $2::integer[], $3::integer[],"
                    " $4::text[], $5::text[]))")},
        {"by_id", entryQuery("WHERE id = $1 FOR UPDATE")},
        {"set_hidden", "UPDATE entries SET hidden = $2, batch = $3 WHERE id = $1"},
        {"leaders", std::string(PostgresLeadersQuery)},
        {"changed", std::string(ChangedSinceQuery)},
        {"admit", "SELECT admit_submission($1, $2)"},
    };
    for (auto& statement : gameStatements()) {
        statements.push_back(std::move(statement));
    }
    for (const auto& [name, sql] :
         prepared ? std::span(statements) : std::span(statements.data(), 0)) {
        Result r(PQprepare(c.get(), name, sql.c_str(), 0, nullptr));
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
            fail(c.get(), "preparing the queries");
        }
    }
    return c;
}

class PostgresStore final : public RankingStoreCore {
public:
    PostgresStore(std::string uri, StoreOpening opening, const DatabaseTimeouts& timeouts)
        : uri_(std::move(uri)), timeouts_(timeouts),
          readers_([this] { return connect(uri_, timeouts_); }, MaxReaders,
                   timeouts.connectionWait) {
        Connection first = connect(uri_, timeouts_, false);
        prepareSchema(first.get(), "the ranking database at " + withoutPassword(uri_), opening);
        writer_ = connect(uri_, timeouts_); // prepared now that the tables exist
    }

    std::vector<AddResult> addEntries(std::span<const NewEntry> entries,
                                      std::string_view submittedAt) override {
        return writing([&] { return addInTransaction(entries, submittedAt); });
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

    std::vector<GameAddResult> addGames(std::span<const NewGame> games,
                                        std::string_view submittedAt) override {
        return writing([&] {
            PGconn* c = writer_.get();
            run(c, "BEGIN", "starting a transaction");
            try {
                const Result batch = run(c, NextBatchSql, "counting the change", PGRES_TUPLES_OK);
                auto results = postgres::addGames(c, games, std::string(submittedAt),
                                                  PQgetvalue(batch.get(), 0, 0));
                run(c, "COMMIT", "committing games");
                return results;
            } catch (...) {
                PQclear(PQexec(c, "ROLLBACK"));
                throw;
            }
        });
    }

    std::vector<StoredGame> readGamesFrom(const RankIndex::Key& first, int limit) override {
        Lease lease(readers_);
        return postgres::gameLeadersFrom(lease.get(), first, limit);
    }

    std::optional<StoredGame> gameById(std::int64_t id) override {
        Lease lease(readers_);
        return postgres::gameById(lease.get(), id, false);
    }

    std::vector<StoredGame> dailyGames(std::int32_t day, std::string_view deadline) override {
        Lease lease(readers_);
        return postgres::dailyGames(lease.get(), day, deadline);
    }

    GameHideResult setGameHidden(std::int64_t id, bool hidden) override {
        return writing([&] { return hideGameInTransaction(id, hidden); });
    }

    // Grows by one with each committed call of addEntries, even when all its codes were stored
    // before, so a new mark does not prove a new entry. A rolled-back transaction leaves it
    // unchanged.
    std::int64_t changeMark() override {
        return readSingle("SELECT changes FROM ranking_changes", "reading the change mark");
    }

    HideResult setHidden(std::int64_t id, bool hidden) override {
        return writing([&] { return hideInTransaction(id, hidden); });
    }

    int admitSubmission(const std::string& address, int perMinute) override {
        if (perMinute <= 0) {
            return 0;
        }
        Lease lease(readers_);
        sweepLimits(lease.get());
        const Result r = runPrepared(lease.get(), "admit", {address, std::to_string(perMinute)},
                                     "counting a submission");
        return static_cast<int>(readInt(r.get(), 0, 0));
    }

    // Inserts an entry as a submission does, on a connection of its own, and rolls it back:
    // neither the change counter nor any address's count of submissions moves.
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
                std::vector<std::string> parameters = columnArrays({&probe, 1}, {0});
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
    // Runs `transaction` on the writing connection (connected again if the server dropped it),
    // again when the database asks for it.
    template <typename Transaction>
    std::invoke_result_t<Transaction> writing(Transaction&& transaction) {
        const std::lock_guard lock(writeMutex_);
        if (!writer_ || PQstatus(writer_.get()) != CONNECTION_OK) {
            writer_.reset();
            writer_ = connect(uri_, timeouts_);
        }
        constexpr int Attempts = 3;
        for (int attempt = 1;; ++attempt) {
            try {
                return transaction();
            } catch (const RetryTransaction&) {
                if (attempt == Attempts) {
                    throw StoreError(StoreError::Kind::Unavailable,
                                     "writing entries: conflicts with other writers");
                }
            }
        }
    }

    std::vector<AddResult> addInTransaction(std::span<const NewEntry> entries,
                                            std::string_view submittedAt) {
        const BatchPlan plan = planBatch(entries);
        std::vector<std::string> parameters = columnArrays(entries, plan.firsts);
        const std::string at(submittedAt);
        // The outcome of each entry in plan.firsts, by its index in `entries`.
        std::unordered_map<std::size_t, AddResult> outcomes;
        PGconn* c = writer_.get();
        run(c, "BEGIN", "starting a transaction");
        try {
            const Result batch = run(c, NextBatchSql, "counting the change", PGRES_TUPLES_OK);
            parameters.push_back(at);
            parameters.emplace_back(PQgetvalue(batch.get(), 0, 0));
            std::unordered_map<std::string_view, std::size_t> firstByCode;
            for (const std::size_t i : plan.firsts) {
                firstByCode.emplace(entries[i].code, i);
            }
            const Result inserted = runPrepared(c, "insert", parameters, "adding entries");
            for (int row = 0; row < PQntuples(inserted.get()); ++row) {
                const std::size_t i = firstByCode.at(PQgetvalue(inserted.get(), row, 1));
                const NewEntry& e = entries[i];
                outcomes[i] = {StoredEntry{readInt(inserted.get(), row, 0), e.name, e.score,
                                           e.level, e.piecesLeft, e.version, at, false},
                               true};
            }
            readStoredOnes(c, entries, plan.firsts, outcomes);
            run(c, "COMMIT", "committing entries");
        } catch (...) {
            PQclear(PQexec(c, "ROLLBACK"));
            throw;
        }
        std::vector<AddResult> results;
        results.reserve(entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto found = outcomes.find(plan.firstOf[i]);
            if (found == outcomes.end()) {
                throw StoreError(StoreError::Kind::Unavailable, "adding entries: one went missing");
            }
            results.push_back(found->second);
            results.back().created = found->second.created && plan.firstOf[i] == i;
        }
        return results;
    }

    // Reads the entries that hold the codes, or else the results and names, of the entries of
    // `firsts` that were not added.
    static void readStoredOnes(PGconn* c, std::span<const NewEntry> entries,
                               const std::vector<std::size_t>& firsts,
                               std::unordered_map<std::size_t, AddResult>& outcomes) {
        std::unordered_map<std::string, std::size_t> missingByCode;
        std::string codes;
        for (const std::size_t i : firsts) {
            if (!outcomes.contains(i)) {
                missingByCode.emplace(entries[i].code, i);
                appendToArray(codes, entries[i].code);
            }
        }
        if (missingByCode.empty()) {
            return;
        }
        const Result byCode = runPrepared(c, "by_codes", {"{" + codes + "}"}, "reading entries");
        for (int row = 0; row < PQntuples(byCode.get()); ++row) {
            outcomes[missingByCode.at(PQgetvalue(byCode.get(), row, 8))] = {
                readEntry(byCode.get(), row), false};
        }
        std::vector<std::size_t> rest;
        std::map<ResultKey, std::size_t> restByResult;
        for (const auto& [code, i] : missingByCode) {
            if (!outcomes.contains(i)) {
                rest.push_back(i);
                restByResult.emplace(resultKeyOf(entries[i]), i);
            }
        }
        if (rest.empty()) {
            return;
        }
        const std::vector<std::string> columns = columnArrays(entries, rest);
        const Result byResult = runPrepared(
            c, "by_results", {columns[2], columns[3], columns[4], columns[5], columns[1]},
            "reading entries");
        for (int row = 0; row < PQntuples(byResult.get()); ++row) {
            StoredEntry stored = readEntry(byResult.get(), row);
            if (const auto it = restByResult.find(resultKeyOf(stored)); it != restByResult.end()) {
                outcomes[it->second] = {std::move(stored), false};
            }
        }
    }

    HideResult hideInTransaction(std::int64_t id, bool hidden) {
        PGconn* c = writer_.get();
        run(c, "BEGIN", "starting a transaction");
        try {
            // The counter first, as every writer takes it: no two wait for each other.
            const Result batch = run(c, NextBatchSql, "counting the change", PGRES_TUPLES_OK);
            const Result row = runPrepared(c, "by_id", {std::to_string(id)}, "reading an entry");
            HideResult result;
            if (PQntuples(row.get()) == 1) {
                result = {true, false, readEntry(row.get(), 0)};
            }
            if (!result.found || result.entry.hidden == hidden) {
                run(c, "ROLLBACK", "leaving the entry as it is");
                return result;
            }
            runPrepared(
                c, "set_hidden",
                {std::to_string(id), hidden ? "true" : "false", PQgetvalue(batch.get(), 0, 0)},
                "hiding an entry");
            run(c, "COMMIT", "hiding an entry");
            result.changed = true;
            result.entry.hidden = hidden;
            return result;
        } catch (...) {
            PQclear(PQexec(c, "ROLLBACK"));
            throw;
        }
    }

    GameHideResult hideGameInTransaction(std::int64_t id, bool hidden) {
        PGconn* c = writer_.get();
        run(c, "BEGIN", "starting a transaction");
        try {
            const Result batch = run(c, NextBatchSql, "counting the change", PGRES_TUPLES_OK);
            GameHideResult result;
            if (auto found = postgres::gameById(c, id, true)) {
                result = {true, false, std::move(*found)};
            }
            if (!result.found || result.game.hidden == hidden) {
                run(c, "ROLLBACK", "leaving the game as it is");
                return result;
            }
            postgres::setGameHidden(c, id, hidden, PQgetvalue(batch.get(), 0, 0));
            run(c, "COMMIT", "hiding a game");
            result.changed = true;
            result.game.hidden = hidden;
            return result;
        } catch (...) {
            PQclear(PQexec(c, "ROLLBACK"));
            throw;
        }
    }

    std::int64_t readChangedGames(std::int64_t mark,
                                  const std::function<void(const ChangedEntry&)>& place) override {
        Lease lease(readers_);
        return postgres::readChangedGames(lease.get(), mark, place);
    }

    std::int64_t readChanged(std::int64_t mark,
                             const std::function<void(const ChangedEntry&)>& place) override {
        Lease lease(readers_);
        const Result r = runPrepared(lease.get(), "changed", {std::to_string(mark)},
                                     "reading the changed entries");
        for (int row = 0; row < PQntuples(r.get()); ++row) {
            const ChangedEntry entry = readChange(PostgresRow{r.get(), row});
            place(entry);
            mark = std::max(mark, entry.change);
        }
        return mark;
    }

    // Removes, at most once a minute, the rows of addresses quiet for a minute; a failure only
    // leaves them for the next time.
    void sweepLimits(PGconn* c) {
        const auto now = std::chrono::steady_clock::now();
        {
            const std::lock_guard lock(sweepMutex_);
            if (now - lastSweep_ < std::chrono::minutes(1)) {
                return;
            }
            lastSweep_ = now;
        }
        PQclear(PQexec(c, std::string(LimitSweepSql).c_str()));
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
    std::mutex sweepMutex_;
    std::chrono::steady_clock::time_point lastSweep_{};
    ConnectionPool readers_;
    std::mutex probeMutex_;
    Connection probe_; // for the trial writes of the health check
};

} // namespace

// The comparison is case-sensitive and looks at the scheme only; whether the rest is valid shows
// when connecting.
bool isPostgresAddress(std::string_view address) {
    return address.starts_with("postgresql://") || address.starts_with("postgres://");
}

std::string withoutPassword(std::string_view uri) {
    // Covers a password before the host, where u:p@h becomes u:***@h, and below it one given as a
    // parameter, where ?password=p&x=1 becomes ?password=***&x=1. The user name and host stay
    // readable for the operator. The static patterns are compiled once, on first use.
    static const std::regex password(R"(^(postgres(?:ql)?://[^:@/?]*:)[^@/?]*@)");
    std::string text = std::regex_replace(std::string(uri), password, "$1***@");
    static const std::regex passwordParameter(R"(([?&]password=)[^&]*)");
    return std::regex_replace(text, passwordParameter, "$1***");
}

std::unique_ptr<RankingStore> openPostgresStore(std::string_view uri, StoreOpening opening,
                                                const DatabaseTimeouts& timeouts) {
    return std::make_unique<PostgresStore>(std::string(uri), opening, timeouts);
}

} // namespace orbolith::ranking
