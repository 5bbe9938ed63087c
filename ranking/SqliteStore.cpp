#include "ranking/SqliteStore.h"

#include "ranking/RankIndex.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <mutex>
#include <shared_mutex>
#include <string>
#include <tuple>
#include <vector>

namespace orbolith::ranking {

namespace {

constexpr std::string_view SchemaSql = R"sql(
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
)sql";

constexpr std::string_view NewerQuery =
    "SELECT id, score, level, pieces_left FROM entries WHERE id > ?1 ORDER BY id";

constexpr std::string_view InsertSql =
    "INSERT INTO entries (code, name, score, level, pieces_left, version, submitted_at)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (code) DO NOTHING";

constexpr std::string_view ByCodeQuery = "SELECT id, name, score, level, pieces_left, version,"
                                         " submitted_at FROM entries WHERE code = ?1";

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

struct FinalizeStatement {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

[[noreturn]] void fail(sqlite3* db, std::string_view what) {
    throw StoreError(StoreError::Kind::Unavailable,
                     std::string(what) + ": " + (db != nullptr ? sqlite3_errmsg(db) : "no memory"));
}

Database openDatabase(const std::filesystem::path& path, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK) {
        throw StoreError(StoreError::Kind::Refused, "cannot open the ranking database " +
                                                        path.string() + ": " +
                                                        (raw ? sqlite3_errmsg(raw) : "no memory"));
    }
    sqlite3_busy_timeout(db.get(), 5000);
    sqlite3_extended_result_codes(db.get(), 1);
    return db;
}

Statement prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &raw, nullptr) != SQLITE_OK) {
        fail(db, "preparing a query");
    }
    return Statement(raw);
}

void execute(sqlite3* db, std::string_view sql) {
    const std::string text(sql);
    if (sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        fail(db, "running \"" + text.substr(0, 40) + "\"");
    }
}

// Resets the statement when the step is over, so that a reader never holds an old snapshot.
class StepScope {
public:
    explicit StepScope(sqlite3_stmt* s) : s_(s) {}
    ~StepScope() {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    StepScope(const StepScope&) = delete;
    StepScope& operator=(const StepScope&) = delete;

private:
    sqlite3_stmt* s_;
};

std::string columnText(sqlite3_stmt* s, int column) {
    const auto* text = sqlite3_column_text(s, column);
    return text == nullptr ? std::string{}
                           : std::string(reinterpret_cast<const char*>(text),
                                         static_cast<std::size_t>(sqlite3_column_bytes(s, column)));
}

StoredEntry readEntry(sqlite3_stmt* s) {
    StoredEntry e;
    e.id = sqlite3_column_int64(s, 0);
    e.name = columnText(s, 1);
    e.score = sqlite3_column_int(s, 2);
    e.level = sqlite3_column_int(s, 3);
    e.piecesLeft = sqlite3_column_int(s, 4);
    e.version = columnText(s, 5);
    e.submittedAt = columnText(s, 6);
    return e;
}

void bindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text64(s, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
}

// Reads the schema version of an opened file, or 0 for an empty file. Writes nothing.
int readSchemaVersion(sqlite3* db, const std::filesystem::path& path) {
    const std::string where = "the ranking database " + path.string();
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*), sum(name = 'schema_version') FROM sqlite_schema",
                           -1, &raw, nullptr) != SQLITE_OK) {
        throw StoreError(StoreError::Kind::Refused,
                         where + " cannot be read: " + sqlite3_errmsg(db));
    }
    Statement tables(raw);
    if (sqlite3_step(tables.get()) != SQLITE_ROW) {
        throw StoreError(StoreError::Kind::Refused,
                         where + " cannot be read: " + sqlite3_errmsg(db));
    }
    const int tableCount = sqlite3_column_int(tables.get(), 0);
    const bool hasVersion = sqlite3_column_int(tables.get(), 1) > 0;
    tables.reset();
    if (tableCount == 0) {
        return 0;
    }
    if (!hasVersion) {
        throw StoreError(StoreError::Kind::Refused,
                         where + " holds tables but no ranking schema version; it is not a "
                                 "ranking database, and is left as it is");
    }
    Statement version = prepare(db, "SELECT max(version) FROM schema_version");
    if (sqlite3_step(version.get()) != SQLITE_ROW ||
        sqlite3_column_type(version.get(), 0) != SQLITE_INTEGER) {
        throw StoreError(StoreError::Kind::Refused,
                         where + " has no readable schema version; it is left as it is");
    }
    return sqlite3_column_int(version.get(), 0);
}

class SqliteStore final : public RankingStore {
public:
    explicit SqliteStore(const std::filesystem::path& path) : path_(path) {
        writer_ = openDatabase(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        const int version = readSchemaVersion(writer_.get(), path);
        if (version > RankingSchemaVersion) {
            throw StoreError(StoreError::Kind::Refused,
                             "the ranking database " + path.string() + " has schema version " +
                                 std::to_string(version) + ", newer than the version " +
                                 std::to_string(RankingSchemaVersion) +
                                 " this orbolith-ranking knows; it is left unchanged. Run a newer "
                                 "orbolith-ranking on it.");
        }
        if (sqlite3_db_readonly(writer_.get(), "main") == 1) {
            throw StoreError(StoreError::Kind::Refused,
                             "the ranking database " + path.string() +
                                 " cannot be written (a read-only file or file system)");
        }
        execute(writer_.get(), "PRAGMA journal_mode=WAL");
        execute(writer_.get(), "PRAGMA synchronous=FULL");
        if (version == 0) {
            createSchema();
        }
        insert_ = prepare(writer_.get(), InsertSql);
        byCode_ = prepare(writer_.get(), ByCodeQuery);
    }

    std::vector<AddResult> addEntries(std::span<const NewEntry> entries,
                                      std::string_view submittedAt) override {
        const std::lock_guard lock(writeMutex_);
        sqlite3* db = writer_.get();
        execute(db, "BEGIN IMMEDIATE");
        try {
            std::vector<AddResult> results;
            results.reserve(entries.size());
            for (const NewEntry& e : entries) {
                results.push_back(addEntry(e, submittedAt));
            }
            execute(db, "COMMIT");
            return results;
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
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
            page.push_back({offset + static_cast<std::int64_t>(page.size()) + 1, readEntry(s)});
        }
        if (rc != SQLITE_DONE) {
            fail(lease->db.get(), "reading the leaders");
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
        Lease lease(*this);
        return readSingle(*lease, lease->lastId.get(), "reading the last entry");
    }

    // Inserts an entry as a submission does, on a connection of its own, and rolls it back; a
    // rolled-back write never reaches the disk, so the room left on it is asked of the system.
    std::string writeProblem(std::chrono::milliseconds patience) noexcept override {
        try {
            if (std::string full = diskProblem(); !full.empty()) {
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
                for (int column = 1; column <= 7; ++column) {
                    bindText(s, column, column == 1 ? "health probe" : "-");
                }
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
    // At least this much room must be left on the disk of the file: a commit of a few entries
    // appends some pages to the write-ahead log.
    static constexpr std::uint64_t MinFreeBytes = 64 * 1024;

    [[nodiscard]] std::string diskProblem() const {
        struct statvfs disk {};
        const std::filesystem::path folder = path_.has_parent_path() ? path_.parent_path() : ".";
        if (::statvfs(folder.c_str(), &disk) != 0) {
            return {};
        }
        if ((disk.f_flag & ST_RDONLY) != 0) {
            return "the file system of " + path_.string() + " is read-only";
        }
        // Blocks kept for root are free to a server that runs as root.
        const std::uint64_t blocks = ::geteuid() == 0 ? disk.f_bfree : disk.f_bavail;
        if (blocks * disk.f_frsize < MinFreeBytes) {
            return "the disk of " + path_.string() + " is full";
        }
        return {};
    }

    struct Reader {
        Database db;
        Statement leaders;
        Statement newer;
        Statement count;
        Statement lastId;
    };

    // Adds the entries past the highest id the index has seen.
    void catchUp() {
        Lease lease(*this);
        ranks_.catchUp([&lease](std::int64_t lastId, const auto& add) {
            sqlite3_stmt* newer = lease->newer.get();
            const StepScope scope(newer);
            sqlite3_bind_int64(newer, 1, lastId);
            int rc = 0;
            while ((rc = sqlite3_step(newer)) == SQLITE_ROW) {
                const std::int64_t id = sqlite3_column_int64(newer, 0);
                add(RankIndex::keyOf(sqlite3_column_int(newer, 1), sqlite3_column_int(newer, 2),
                                     sqlite3_column_int(newer, 3), id));
                lastId = std::max(lastId, id);
            }
            if (rc != SQLITE_DONE) {
                fail(lease->db.get(), "reading the new entries");
            }
            return lastId;
        });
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
        reader->newer = prepare(reader->db.get(), NewerQuery);
        reader->count = prepare(reader->db.get(), "SELECT count(*) FROM entries");
        reader->lastId = prepare(reader->db.get(), "SELECT coalesce(max(id), 0) FROM entries");
        return reader;
    }

    void giveBack(std::unique_ptr<Reader> reader) {
        const std::lock_guard lock(readersMutex_);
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

    void createSchema() {
        sqlite3* db = writer_.get();
        execute(db, "BEGIN IMMEDIATE");
        try {
            // Another process may have made the tables since the first look.
            if (readSchemaVersion(db, path_) == 0) {
                execute(db, SchemaSql);
                execute(db, "INSERT INTO schema_version (version) VALUES (" +
                                std::to_string(RankingSchemaVersion) + ")");
            }
            execute(db, "COMMIT");
        } catch (...) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    AddResult addEntry(const NewEntry& e, std::string_view submittedAt) {
        sqlite3* db = writer_.get();
        {
            sqlite3_stmt* s = insert_.get();
            const StepScope scope(s);
            bindText(s, 1, e.code);
            bindText(s, 2, e.name);
            sqlite3_bind_int(s, 3, e.score);
            sqlite3_bind_int(s, 4, e.level);
            sqlite3_bind_int(s, 5, e.piecesLeft);
            bindText(s, 6, e.version);
            bindText(s, 7, submittedAt);
            if (sqlite3_step(s) != SQLITE_DONE) {
                fail(db, "adding an entry");
            }
            if (sqlite3_changes(db) == 1) {
                return {StoredEntry{sqlite3_last_insert_rowid(db), e.name, e.score, e.level,
                                    e.piecesLeft, e.version, std::string(submittedAt)},
                        true};
            }
        }
        sqlite3_stmt* s = byCode_.get();
        const StepScope scope(s);
        bindText(s, 1, e.code);
        if (sqlite3_step(s) != SQLITE_ROW) {
            fail(db, "reading an entry");
        }
        return {readEntry(s), false};
    }

    std::filesystem::path path_;
    std::mutex writeMutex_;
    Database writer_;
    Statement insert_;
    Statement byCode_;
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<Reader>> idleReaders_;
    RankIndex ranks_;
    std::mutex probeMutex_;
    Database probe_; // for the trial writes of the health check
    Statement probeInsert_;
};

} // namespace

std::unique_ptr<RankingStore> openSqliteStore(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        throw StoreError(StoreError::Kind::Refused, "the folder " + folder.string() +
                                                        " of the ranking database does not exist");
    }
    return std::make_unique<SqliteStore>(path);
}

} // namespace orbolith::ranking
