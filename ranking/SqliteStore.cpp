#include "ranking/SqliteStore.h"

#include "ranking/RankingStoreCore.h"
#include "ranking/SqliteGames.h"
#include "ranking/SqliteSchema.h"
#include "ranking/SubmissionLimiter.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace orbolith::ranking {

namespace {

using namespace sqlite;

// The entries changed (added, hidden or shown again) after a count of the change counter.
const std::string ChangedQuery =
    "SELECT " + std::string(ChangedColumns) + " FROM entries WHERE batch > ?1";

constexpr std::string_view NextChangeSql =
    "UPDATE ranking_changes SET changes = changes + 1 RETURNING changes";

constexpr std::string_view InsertSql =
    "INSERT INTO entries (code, name, score, level, pieces_left, version, submitted_at, batch,"
    " unique_result) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, 1) ON CONFLICT DO NOTHING";

std::int64_t millisecondsNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Binds the parameters of InsertSql.
void bindEntry(sqlite3_stmt* s, const NewEntry& e, std::string_view submittedAt,
               std::int64_t change) {
    bindText(s, 1, e.code);
    bindText(s, 2, e.name);
    sqlite3_bind_int(s, 3, e.score);
    sqlite3_bind_int(s, 4, e.level);
    sqlite3_bind_int(s, 5, e.piecesLeft);
    bindText(s, 6, e.version);
    bindText(s, 7, submittedAt);
    sqlite3_bind_int64(s, 8, change);
}

class SqliteStore final : public RankingStoreCore {
public:
    SqliteStore(const std::filesystem::path& path, StoreOpening opening) : path_(path) {
        const int create = opening == StoreOpening::CreateIfMissing ? SQLITE_OPEN_CREATE : 0;
        writer_ = openDatabase(path, SQLITE_OPEN_READWRITE | create);
        const std::optional<std::int64_t> version = inspectSchema(writer_.get(), path);
        if (!version && opening == StoreOpening::ExistingOnly) {
            throw StoreError(StoreError::Kind::Refused,
                             "the ranking database " + path.string() + " holds no ranking");
        }
        if (sqlite3_db_readonly(writer_.get(), "main") == 1) {
            throw StoreError(StoreError::Kind::Refused,
                             "the ranking database " + path.string() +
                                 " cannot be written (a read-only file or file system)");
        }
        // Nothing has been written before this point.
        execute(writer_.get(), "PRAGMA journal_mode=WAL");
        execute(writer_.get(), "PRAGMA synchronous=FULL");
        if (version != RankingSchemaVersion) {
            prepareSchema(writer_.get(), path);
        }
        insert_ = prepare(writer_.get(), InsertSql);
        byCode_ = prepare(writer_.get(), entryQuery("WHERE code = ?1"));
        byResult_ = prepare(writer_.get(), entryQuery("WHERE score = ?1 AND level = ?2"
                                                      " AND pieces_left = ?3 AND version = ?4"
                                                      " AND name = ?5 AND unique_result = 1"));
        byId_ = prepare(writer_.get(), entryQuery("WHERE id = ?1"));
        nextChange_ = prepare(writer_.get(), NextChangeSql);
        setHidden_ = prepare(writer_.get(), "UPDATE entries SET hidden = ?2, batch = ?3"
                                            " WHERE id = ?1");
        games_ = std::make_unique<GameWriter>(writer_.get());
        // The limit's rows need no sync of their own: losing the last few at a power cut costs
        // nothing, and the next synced commit carries them.
        limits_ = openDatabase(path, SQLITE_OPEN_READWRITE);
        execute(limits_.get(), "PRAGMA synchronous=NORMAL");
        limitTimes_ =
            prepare(limits_.get(), "SELECT times FROM submission_limits WHERE address = ?1");
        limitWrite_ = prepare(limits_.get(), "INSERT OR REPLACE INTO submission_limits"
                                             " (address, times, last_at) VALUES (?1, ?2, ?3)");
        limitSweep_ = prepare(limits_.get(), "DELETE FROM submission_limits WHERE last_at < ?1");
    }

    std::vector<AddResult> addEntries(std::span<const NewEntry> entries,
                                      std::string_view submittedAt) override {
        const std::lock_guard lock(writeMutex_);
        return inTransaction(writer_.get(), [&] {
            const std::int64_t change = nextChange();
            std::vector<AddResult> results;
            results.reserve(entries.size());
            for (const NewEntry& e : entries) {
                results.push_back(addEntry(e, submittedAt, change));
            }
            return results;
        });
    }

    std::vector<RankedEntry> leaders(std::int64_t offset, int limit) override {
        Lease lease(*this);
        sqlite3_stmt* s = lease->leaders.get();
        const StepScope scope(s);
        sqlite3_bind_int(s, 1, limit);
        sqlite3_bind_int64(s, 2, offset);
        std::vector<RankedEntry> page;
        page.reserve(static_cast<std::size_t>(limit));
        int rc = 0;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            page.push_back(
                {offset + static_cast<std::int64_t>(page.size()) + 1, readEntry(SqliteRow{s})});
        }
        if (rc != SQLITE_DONE) {
            fail(lease->db.get(), "reading the leaders");
        }
        return page;
    }

    std::vector<GameAddResult> addGames(std::span<const NewGame> games,
                                        std::string_view submittedAt) override {
        const std::lock_guard lock(writeMutex_);
        return inTransaction(writer_.get(), [&] {
            const std::int64_t change = nextChange();
            std::vector<GameAddResult> results;
            results.reserve(games.size());
            for (const NewGame& g : games) {
                results.push_back(games_->add(g, submittedAt, change));
            }
            return results;
        });
    }

    std::vector<StoredGame> readGamesFrom(const RankIndex::Key& first, int limit) override {
        Lease lease(*this);
        return lease->games->leadersFrom(first, limit);
    }

    std::optional<StoredGame> gameById(std::int64_t id) override {
        Lease lease(*this);
        return lease->games->byId(id);
    }

    std::vector<StoredGame> dailyGames(std::int32_t day, std::string_view deadline) override {
        Lease lease(*this);
        return lease->games->daily(day, deadline);
    }

    GameHideResult setGameHidden(std::int64_t id, bool hidden) override {
        const std::lock_guard lock(writeMutex_);
        return inTransaction(writer_.get(), [&] {
            return games_->setHidden(id, hidden, [this] { return nextChange(); });
        });
    }

    std::int64_t changeMark() override {
        Lease lease(*this);
        return readSingle(*lease, lease->changes.get(), "reading the change counter");
    }

    HideResult setHidden(std::int64_t id, bool hidden) override {
        const std::lock_guard lock(writeMutex_);
        return inTransaction(writer_.get(), [&] {
            HideResult result;
            {
                sqlite3_stmt* s = byId_.get();
                const StepScope scope(s);
                sqlite3_bind_int64(s, 1, id);
                if (sqlite3_step(s) != SQLITE_ROW) {
                    return result;
                }
                result = {true, false, readEntry(SqliteRow{s})};
            }
            if (result.entry.hidden == hidden) {
                return result;
            }
            const std::int64_t change = nextChange();
            sqlite3_stmt* s = setHidden_.get();
            const StepScope scope(s);
            sqlite3_bind_int64(s, 1, id);
            sqlite3_bind_int(s, 2, hidden ? 1 : 0);
            sqlite3_bind_int64(s, 3, change);
            if (sqlite3_step(s) != SQLITE_DONE) {
                fail(writer_.get(), "hiding an entry");
            }
            result.changed = true;
            result.entry.hidden = hidden;
            return result;
        });
    }

    int admitSubmission(const std::string& address, int perMinute) override {
        if (perMinute <= 0) {
            return 0;
        }
        const std::int64_t now = millisecondsNow();
        // Taken so that this process's own writers queue here instead of in SQLite's busy wait.
        const std::lock_guard lock(writeMutex_);
        return inTransaction(limits_.get(), [&] {
            sweepLimits(now);
            std::vector<std::int64_t> times;
            {
                sqlite3_stmt* s = limitTimes_.get();
                const StepScope scope(s);
                bindText(s, 1, address);
                if (sqlite3_step(s) == SQLITE_ROW) {
                    times = parseSubmissionTimes(columnText(s, 0));
                }
            }
            const int wait = admitSubmissionAt(times, now, perMinute);
            if (wait == 0) {
                sqlite3_stmt* s = limitWrite_.get();
                const StepScope scope(s);
                bindText(s, 1, address);
                bindText(s, 2, formatSubmissionTimes(times));
                sqlite3_bind_int64(s, 3, now);
                if (sqlite3_step(s) != SQLITE_DONE) {
                    fail(limits_.get(), "counting a submission");
                }
            }
            return wait;
        });
    }

    // Inserts an entry as a submission does, on a connection of its own, and rolls it back; a
    // rolled-back write never reaches the disk, so the room left on it is asked of the system.
    std::string writeProblem(std::chrono::milliseconds patience) noexcept override {
        try {
            if (std::string full = diskProblem(path_); !full.empty()) {
                return full;
            }
            const std::lock_guard lock(probeMutex_);
            if (!probe_) {
                probe_ = openDatabase(path_, SQLITE_OPEN_READWRITE);
                probeInsert_ = prepare(probe_.get(), InsertSql);
            }
            sqlite3* db = probe_.get();
            sqlite3_busy_timeout(db, static_cast<int>(patience.count()));
            execute(db, "BEGIN IMMEDIATE");
            {
                sqlite3_stmt* s = probeInsert_.get();
                const StepScope scope(s);
                bindEntry(s, NewEntry{"health probe", "-", 0, 0, 0, "-"}, "-", 0);
                if (sqlite3_step(s) != SQLITE_DONE) {
                    const std::string error = std::string("a trial write: ") + sqlite3_errmsg(db);
                    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                    return error;
                }
            }
            execute(db, "ROLLBACK");
            return {};
        } catch (const std::exception& e) {
            return e.what();
        }
    }

private:
    struct Reader {
        Database db;
        Statement leaders;
        Statement changed;
        Statement count;
        Statement changes;
        std::unique_ptr<GameReader> games;
    };

    std::int64_t readChangedGames(std::int64_t mark,
                                  const std::function<void(const ChangedEntry&)>& place) override {
        Lease lease(*this);
        return lease->games->changed(mark, place);
    }

    std::int64_t readChanged(std::int64_t mark,
                             const std::function<void(const ChangedEntry&)>& place) override {
        Lease lease(*this);
        sqlite3_stmt* changed = lease->changed.get();
        const StepScope scope(changed);
        sqlite3_bind_int64(changed, 1, mark);
        const int rc = orbolith::sqlite::eachRow(changed, [&](sqlite3_stmt* row) {
            const ChangedEntry entry = readChange(SqliteRow{row});
            place(entry);
            mark = std::max(mark, entry.change);
        });
        if (rc != SQLITE_DONE) {
            fail(lease->db.get(), "reading the changed entries");
        }
        return mark;
    }

    // A reading connection taken from the pool for one query, and given back after.
    class Lease {
    public:
        explicit Lease(SqliteStore& store) : store_(store), reader_(store.takeReader()) {}
        ~Lease() { store_.giveBack(std::move(reader_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Reader* operator->() { return reader_.get(); }
        Reader& operator*() { return *reader_; }

    private:
        SqliteStore& store_;
        std::unique_ptr<Reader> reader_;
    };

    // Limits idle readers only; more may be open at once while in use.
    static constexpr std::size_t MaxIdleReaders = 16;

    std::unique_ptr<Reader> takeReader() {
        {
            const std::lock_guard lock(readersMutex_);
            if (!idleReaders_.empty()) {
                auto reader = std::move(idleReaders_.back());
                idleReaders_.pop_back();
                return reader;
            }
        }
        auto reader = std::make_unique<Reader>();
        reader->db = openDatabase(path_, SQLITE_OPEN_READONLY);
        reader->leaders = prepare(reader->db.get(), LeadersQuery);
        reader->changed = prepare(reader->db.get(), ChangedQuery);
        reader->count = prepare(reader->db.get(), "SELECT count(*) FROM entries");
        reader->changes = prepare(reader->db.get(), "SELECT changes FROM ranking_changes");
        reader->games = std::make_unique<GameReader>(reader->db.get());
        return reader;
    }

    void giveBack(std::unique_ptr<Reader> reader) {
        const std::lock_guard lock(readersMutex_);
        // When the pool is full, the reader is destroyed with the parameter, which closes its
        // connection.
        if (idleReaders_.size() < MaxIdleReaders) {
            idleReaders_.push_back(std::move(reader));
        }
    }

    static std::int64_t readSingle(Reader& reader, sqlite3_stmt* s, std::string_view what) {
        const StepScope scope(s);
        if (sqlite3_step(s) != SQLITE_ROW) {
            fail(reader.db.get(), what);
        }
        return sqlite3_column_int64(s, 0);
    }

    // Counts a change up; inside a writer's transaction.
    std::int64_t nextChange() {
        sqlite3_stmt* s = nextChange_.get();
        const StepScope scope(s);
        if (sqlite3_step(s) != SQLITE_ROW) {
            fail(writer_.get(), "counting the change");
        }
        return sqlite3_column_int64(s, 0);
    }

    // Forgets, at most once a minute, the addresses that have sent nothing for a minute.
    void sweepLimits(std::int64_t now) {
        if (now - lastSweep_ < SubmissionWindowMs) {
            return;
        }
        lastSweep_ = now;
        sqlite3_stmt* s = limitSweep_.get();
        const StepScope scope(s);
        sqlite3_bind_int64(s, 1, now - SubmissionWindowMs);
        if (sqlite3_step(s) != SQLITE_DONE) {
            fail(limits_.get(), "forgetting quiet addresses");
        }
    }

    // The stored entry `s` finds after binding `bind`, if any.
    template <typename Bind>
    std::optional<StoredEntry> find(sqlite3_stmt* s, Bind&& bind) {
        const StepScope scope(s);
        bind(s);
        if (sqlite3_step(s) != SQLITE_ROW) {
            return std::nullopt;
        }
        return readEntry(SqliteRow{s});
    }

    AddResult addEntry(const NewEntry& e, std::string_view submittedAt, std::int64_t change) {
        sqlite3* db = writer_.get();
        {
            sqlite3_stmt* s = insert_.get();
            const StepScope scope(s);
            bindEntry(s, e, submittedAt, change);
            if (sqlite3_step(s) != SQLITE_DONE) {
                fail(db, "adding an entry");
            }
            if (sqlite3_changes(db) == 1) {
                return {StoredEntry{sqlite3_last_insert_rowid(db), e.name, e.score, e.level,
                                    e.piecesLeft, e.version, std::string(submittedAt), false},
                        true};
            }
        }
        // The same code, or else the same result under the same name, is stored already.
        auto stored = find(byCode_.get(), [&](sqlite3_stmt* s) { bindText(s, 1, e.code); });
        if (!stored) {
            stored = find(byResult_.get(), [&](sqlite3_stmt* s) {
                sqlite3_bind_int(s, 1, e.score);
                sqlite3_bind_int(s, 2, e.level);
                sqlite3_bind_int(s, 3, e.piecesLeft);
                bindText(s, 4, e.version);
                bindText(s, 5, e.name);
            });
        }
        if (!stored) {
            fail(db, "reading an entry");
        }
        return {std::move(*stored), false};
    }

    std::filesystem::path path_;
    std::mutex writeMutex_; // the writer's and the limit's transactions
    Database writer_;
    Statement insert_;
    Statement byCode_;
    Statement byResult_;
    Statement byId_;
    Statement nextChange_;
    Statement setHidden_;
    std::unique_ptr<GameWriter> games_;
    Database limits_;
    Statement limitTimes_;
    Statement limitWrite_;
    Statement limitSweep_;
    std::int64_t lastSweep_ = 0;
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<Reader>> idleReaders_;
    std::mutex probeMutex_;
    Database probe_; // for the trial writes of the health check
    Statement probeInsert_;
};

} // namespace

std::unique_ptr<RankingStore> openSqliteStore(const std::filesystem::path& path,
                                              StoreOpening opening) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        throw StoreError(StoreError::Kind::Refused, "the folder " + folder.string() +
                                                        " of the ranking database does not exist");
    }
    return std::make_unique<SqliteStore>(path, opening);
}

} // namespace orbolith::ranking
