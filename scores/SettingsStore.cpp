#include "scores/SettingsStore.h"

#include "scores/SqliteHandles.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <limits>
#include <thread>
#include <utility>

namespace orbolith {

namespace {

constexpr const char* CreateTable = "CREATE TABLE IF NOT EXISTS settings("
                                    "key TEXT NOT NULL COLLATE NOCASE, "
                                    "name TEXT NOT NULL COLLATE NOCASE, "
                                    "value NOT NULL, "
                                    "PRIMARY KEY (key, name))";
constexpr const char* ReadValue = "SELECT value FROM settings WHERE key = ?1 AND name = ?2";
// A value written again as it stands changes no page, so a handler that only confirms values
// (the game writes "LastUser" at every start) costs no disk write. Another kind is a change.
constexpr const char* WriteValue =
    "INSERT INTO settings(key, name, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT(key, name) DO UPDATE SET value = excluded.value "
    "WHERE value IS NOT excluded.value OR typeof(value) IS NOT typeof(excluded.value)";
// What the file holds: how many schema objects, and whether the settings table is one of them.
constexpr const char* InspectSchema =
    "SELECT count(*), coalesce(sum(type = 'table' AND name = 'settings'), 0) FROM sqlite_schema";
constexpr const char* ReadEveryValue = "SELECT name, value FROM settings WHERE key = ?1 AND "
                                       "typeof(value) IN ('integer', 'text') ORDER BY name";
constexpr const char* FindValue = "SELECT 1 FROM settings WHERE key = ?1 AND name = ?2";

using Database = SqliteDatabase;
using Statement = SqliteStatement;

// Resets a statement and drops its bindings when a use of it ends, so that no read keeps an old
// snapshot (or a lock) and no bound text outlives the call that bound it.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* used) : statement(used) {}
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement;
};

bool tellsSystemError(int code) {
    if (code == SQLITE_CANTOPEN_SYMLINK) {
        return false; // refused by SQLite itself; the system's last error is an older one's
    }
    switch (code & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_FULL:
        return true;
    default:
        return false;
    }
}

// SQLite's own words for the last failure, with the system's reason where there is one.
std::string reasonOf(sqlite3* db) {
    if (db == nullptr) {
        return "out of memory";
    }
    std::string reason = sqlite3_errmsg(db);
    const int code = sqlite3_extended_errcode(db);
    const int systemError = sqlite3_system_errno(db);
    if (code == SQLITE_READONLY_DIRECTORY) {
        reason += " (its folder cannot be written)";
    } else if (code == SQLITE_CANTOPEN_SYMLINK) {
        reason = "it is a symbolic link, and the game does not follow links to its settings file";
    } else if (tellsSystemError(code) && systemError != 0) {
        reason += " (";
        reason += std::strerror(systemError);
        reason += ")";
    }
    return reason;
}

StoreError::Trouble troubleOf(sqlite3* db) {
    if (db == nullptr) {
        return StoreError::Trouble::None;
    }
    switch (sqlite3_errcode(db)) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return StoreError::Trouble::Locked;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return StoreError::Trouble::Damaged;
    default:
        return StoreError::Trouble::None;
    }
}

StoreError unusable(const std::string& location, const std::string& reason,
                    StoreError::Trouble trouble = StoreError::Trouble::None) {
    return {StoreError::Cause::Unusable, "The settings file " + location + ": " + reason, reason,
            trouble};
}

StoreError unusable(const std::string& location, sqlite3* db) {
    return unusable(location, reasonOf(db), troubleOf(db));
}

std::string quoted(std::string_view name) {
    return "'" + std::string(name) + "'";
}

} // namespace

StoreError::StoreError(Cause cause, const std::string& message, std::string reason, Trouble trouble)
    : std::runtime_error(message), why(cause),
      plainReason(reason.empty() ? message : std::move(reason)), kind(trouble) {}

struct SettingsStore::Connection {
    Database db;
    Statement read;
    Statement write;
    Statement find;
    Statement every; // readAllValues, prepared at its first use
    std::uint64_t serial = nextSerial();
    std::string location;
    std::string refusedHistory; // see takeRefusedHistory
    bool memory = false;
    // Waiting for locks: `lockWait` at each lock, or all calls together until `waitDeadline`.
    std::chrono::milliseconds lockWait{StoreBusyTimeoutMs};
    std::chrono::steady_clock::time_point lockDeadline{};
    std::chrono::steady_clock::time_point waitDeadline =
        std::chrono::steady_clock::time_point::max();

    sqlite3* handle() const { return db.get(); }

    static std::uint64_t nextSerial() {
        static std::atomic<std::uint64_t> handles{0};
        return ++handles;
    }

    void execute(const char* sql) const {
        if (sqlite3_exec(handle(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw unusable(location, handle());
        }
    }

    // SQLite's busy handler: true to try the lock again after a short sleep.
    static int waitForLock(void* self, int attempts) {
        auto& connection = *static_cast<Connection*>(self);
        const auto now = std::chrono::steady_clock::now();
        if (attempts == 0) {
            connection.lockDeadline = now + connection.lockWait;
        }
        const auto deadline = std::min(connection.lockDeadline, connection.waitDeadline);
        if (now >= deadline) {
            return 0;
        }
        const auto pause = std::min<std::chrono::steady_clock::duration>(
            std::chrono::milliseconds(attempts < 10 ? 1 : 5), deadline - now);
        std::this_thread::sleep_for(pause);
        return 1;
    }

    Statement prepare(const char* sql) const {
        sqlite3_stmt* statement = nullptr;
        const int rc =
            sqlite3_prepare_v3(handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        Statement prepared(statement);
        if (rc != SQLITE_OK) {
            throw unusable(location, handle());
        }
        return prepared;
    }

    // Creates the table in a file that holds nothing yet; accepts a file that has the table;
    // refuses, untouched, a file that holds anything else.
    void prepareTable() {
        bool fresh = false;
        {
            const Statement inspect = prepare(InspectSchema);
            const StatementUse use(inspect.get());
            if (sqlite3_step(inspect.get()) != SQLITE_ROW) {
                throw unusable(location, handle());
            }
            const auto objects = sqlite3_column_int64(inspect.get(), 0);
            const bool hasTable = sqlite3_column_int64(inspect.get(), 1) > 0;
            if (!hasTable && objects > 0) {
                throw unusable(location,
                               "it holds another program's data, not the game's settings");
            }
            fresh = !hasTable;
        }
        if (!fresh) {
            checkValueColumn();
        }
        if (fresh) {
            execute("BEGIN IMMEDIATE");
            try {
                execute(CreateTable);
                execute("COMMIT");
            } catch (...) {
                sqlite3_exec(handle(), "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
        }
        read = prepare(ReadValue);
        write = prepare(WriteValue);
        find = prepare(FindValue);
    }

    // The settings table's value column as declared: it must exist and carry no type. With a
    // type (TEXT, INTEGER, or any type of a STRICT table, which needs one) SQLite converts one
    // kind of value into the other, and integers would come back as texts. Asked of the schema
    // SQLite has already read, with no statement to compile: every start with a file pays it.
    void checkValueColumn() const {
        const char* type = nullptr;
        const int rc = sqlite3_table_column_metadata(handle(), "main", "settings", "value", &type,
                                                     nullptr, nullptr, nullptr, nullptr);
        if (rc == SQLITE_ERROR) {
            throw unusable(location, "its settings table has no value column; it was not made "
                                     "by the game");
        }
        if (rc != SQLITE_OK) {
            throw unusable(location, handle());
        }
        if (type != nullptr && *type != '\0') {
            throw unusable(location, std::string("its settings table declares the type ") + type +
                                         " for its values, which would turn numbers into texts; "
                                         "it was not made by the game");
        }
    }

    // PRAGMA quick_check: every page and every record in order, without comparing the indexes
    // with their tables (a few tens of microseconds on the game's file).
    void checkIntact() const {
        const Statement check = prepare("PRAGMA quick_check(1)");
        const StatementUse use(check.get());
        const int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) {
            throw unusable(location, handle());
        }
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        const std::string found = verdict == nullptr ? "" : verdict;
        if (found != "ok") {
            throw unusable(location, "it is damaged (" + found + ")", StoreError::Trouble::Damaged);
        }
    }
};

SettingsStore::SettingsStore(std::unique_ptr<Connection> opened) : connection(std::move(opened)) {}
SettingsStore::~SettingsStore() = default;
SettingsStore::SettingsStore(SettingsStore&& other) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&& other) noexcept = default;

SettingsStore::Connection& SettingsStore::open() const {
    if (!connection) {
        throw StoreError(StoreError::Cause::Unusable, "The settings store is closed");
    }
    return *connection;
}

void SettingsStore::closeStore() {
    connection.reset();
}

const std::string& SettingsStore::location() const {
    return open().location;
}

bool SettingsStore::inMemory() const {
    return open().memory;
}

sqlite3* SettingsStore::sqliteHandle() const {
    return open().handle();
}

StoreError SettingsStore::lastFailure() const {
    const Connection& db = open();
    return unusable(db.location, db.handle());
}

namespace {

// Binds `text` as a text. SQLite binds a null pointer as NULL, whatever the length, and an empty
// view may well have one (std::string_view{}); its empty text is bound from a literal instead.
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(),
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

void bindName(sqlite3_stmt* statement, std::string_view name) {
    bindText(statement, 1, SettingsKey);
    bindText(statement, 2, name);
}

// Looks a value up with the read statement: true with its row ready, false when it is missing.
bool lookUp(const SettingsStore::Connection& db, std::string_view name);

} // namespace

std::int32_t SettingsStore::readInteger(std::string_view name) const {
    const Connection& db = open();
    sqlite3_stmt* statement = db.read.get();
    const StatementUse use(statement);
    if (!lookUp(db, name)) {
        throw StoreError(StoreError::Cause::Missing, "No value named " + quoted(name));
    }
    if (sqlite3_column_type(statement, 0) != SQLITE_INTEGER) {
        throw StoreError(StoreError::Cause::WrongKind, "Invalid data type for " + quoted(name));
    }
    const sqlite3_int64 value = sqlite3_column_int64(statement, 0);
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        throw StoreError(StoreError::Cause::WrongKind, "Invalid data type for " + quoted(name));
    }
    return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> SettingsStore::findInteger(std::string_view name) const {
    const std::optional<std::int64_t> value = findWideInteger(name);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

std::optional<std::int64_t> SettingsStore::findWideInteger(std::string_view name) const {
    const Connection& db = open();
    sqlite3_stmt* statement = db.read.get();
    const StatementUse use(statement);
    if (!lookUp(db, name) || sqlite3_column_type(statement, 0) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    return sqlite3_column_int64(statement, 0);
}

std::string SettingsStore::readString(std::string_view name) const {
    const Connection& db = open();
    sqlite3_stmt* statement = db.read.get();
    const StatementUse use(statement);
    if (!lookUp(db, name)) {
        return {};
    }
    if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) {
        throw StoreError(StoreError::Cause::WrongKind, "Invalid data type for " + quoted(name));
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    const int bytes = sqlite3_column_bytes(statement, 0);
    return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(bytes));
}

namespace {

bool lookUp(const SettingsStore::Connection& db, std::string_view name) {
    sqlite3_stmt* statement = db.read.get();
    bindName(statement, name);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        throw unusable(db.location, db.handle());
    }
    return rc == SQLITE_ROW;
}

void stepWrite(const SettingsStore::Connection& db, sqlite3_stmt* statement,
               std::string_view name) {
    if (sqlite3_step(statement) != SQLITE_DONE) {
        const std::string failed = "Failed to set data for " + quoted(name);
        const std::string reason = reasonOf(db.handle());
        throw StoreError(StoreError::Cause::Unusable, failed + ": " + db.location + ": " + reason,
                         failed + ": " + reason, troubleOf(db.handle()));
    }
}

} // namespace

void SettingsStore::writeInteger(std::string_view name, std::int32_t value) {
    const Connection& db = open();
    sqlite3_stmt* statement = db.write.get();
    const StatementUse use(statement);
    bindName(statement, name);
    sqlite3_bind_int(statement, 3, value);
    stepWrite(db, statement, name);
}

void SettingsStore::writeString(std::string_view name, std::string_view text) {
    const Connection& db = open();
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        throw StoreError(StoreError::Cause::Unusable,
                         "Failed to set data for " + quoted(name) + ": the text is too long");
    }
    sqlite3_stmt* statement = db.write.get();
    const StatementUse use(statement);
    bindName(statement, name);
    bindText(statement, 3, text);
    stepWrite(db, statement, name);
}

void SettingsStore::writeValue(const StoredValue& stored) {
    if (const auto* number = std::get_if<std::int64_t>(&stored.value)) {
        const Connection& db = open();
        sqlite3_stmt* statement = db.write.get();
        const StatementUse use(statement);
        bindName(statement, stored.name);
        sqlite3_bind_int64(statement, 3, *number);
        stepWrite(db, statement, stored.name);
    } else {
        writeString(stored.name, std::get<std::string>(stored.value));
    }
}

bool SettingsStore::contains(std::string_view name) const {
    const Connection& db = open();
    sqlite3_stmt* statement = db.find.get();
    const StatementUse use(statement);
    bindName(statement, name);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        throw unusable(db.location, db.handle());
    }
    return rc == SQLITE_ROW;
}

std::uint64_t SettingsStore::serial() const {
    return open().serial;
}

std::string SettingsStore::takeRefusedHistory() {
    return connection ? std::exchange(connection->refusedHistory, {}) : std::string();
}

void SettingsStore::noteRefusedHistory(std::string reason) const {
    open().refusedHistory = std::move(reason);
}

unsigned SettingsStore::contentVersion() const {
    unsigned version = 0;
    sqlite3_file_control(open().handle(), "main", SQLITE_FCNTL_DATA_VERSION, &version);
    return version;
}

void SettingsStore::limitWaiting(std::chrono::milliseconds total) {
    Connection& db = open();
    db.waitDeadline = total.count() > 0 ? std::chrono::steady_clock::now() + total
                                        : std::chrono::steady_clock::time_point::max();
}

std::vector<StoredValue> readAllValues(const SettingsStore& store, std::string_view key) {
    SettingsStore::Connection& db = store.open();
    if (!db.every) {
        db.every = db.prepare(ReadEveryValue);
    }
    const Statement& every = db.every;
    const StatementUse use(every.get());
    bindText(every.get(), 1, key);
    std::vector<StoredValue> values;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(every.get())) == SQLITE_ROW) {
        const auto column = [&](int i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(every.get(), i));
            return text == nullptr ? std::string()
                                   : std::string(text, static_cast<std::size_t>(
                                                           sqlite3_column_bytes(every.get(), i)));
        };
        StoredValue stored{column(0), std::int64_t{0}};
        if (sqlite3_column_type(every.get(), 1) == SQLITE_INTEGER) {
            stored.value = static_cast<std::int64_t>(sqlite3_column_int64(every.get(), 1));
        } else {
            stored.value = column(1);
        }
        values.push_back(std::move(stored));
    }
    if (rc != SQLITE_DONE) {
        throw unusable(db.location, db.handle());
    }
    return values;
}

void replaceAllValues(SettingsStore& store, const std::vector<StoredValue>& values,
                      std::string_view key) {
    StoreTransaction transaction(store);
    const SettingsStore::Connection& db = store.open();
    const Statement clear = db.prepare("DELETE FROM settings WHERE key = ?1");
    {
        const StatementUse use(clear.get());
        bindText(clear.get(), 1, key);
        if (sqlite3_step(clear.get()) != SQLITE_DONE) {
            throw unusable(db.location, db.handle());
        }
    }
    if (key == SettingsKey) {
        for (const StoredValue& stored : values) {
            store.writeValue(stored);
        }
    } else {
        const Statement insert =
            db.prepare("INSERT OR REPLACE INTO settings(key, name, value) VALUES (?1, ?2, ?3)");
        for (const StoredValue& stored : values) {
            const StatementUse use(insert.get());
            bindText(insert.get(), 1, key);
            bindText(insert.get(), 2, stored.name);
            if (const auto* number = std::get_if<std::int64_t>(&stored.value)) {
                sqlite3_bind_int64(insert.get(), 3, *number);
            } else {
                bindText(insert.get(), 3, std::get<std::string>(stored.value));
            }
            if (sqlite3_step(insert.get()) != SQLITE_DONE) {
                throw unusable(db.location, db.handle());
            }
        }
    }
    transaction.commit();
}

namespace {

std::unique_ptr<SettingsStore::Connection> connect(const std::string& location, const char* uri,
                                                   int flags) {
    auto connection = std::make_unique<SettingsStore::Connection>();
    connection->location = location;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(uri, &raw, flags, nullptr);
    connection->db.reset(raw);
    if (rc != SQLITE_OK) {
        throw unusable(location, raw);
    }
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_handler(raw, &SettingsStore::Connection::waitForLock, connection.get());
    return connection;
}

} // namespace

SettingsStore openStore(const std::filesystem::path& file, std::chrono::milliseconds waitLimit) {
    const std::string location = file.string();
    auto connection = connect(location, location.c_str(),
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW);
    if (waitLimit.count() > 0) {
        connection->waitDeadline = std::chrono::steady_clock::now() + waitLimit;
    }
    if (sqlite3_db_readonly(connection->handle(), "main") == 1) {
        throw unusable(location, "the file is read-only");
    }
    connection->execute("PRAGMA synchronous = FULL");
    connection->checkIntact();
    connection->prepareTable();
    connection->waitDeadline = std::chrono::steady_clock::time_point::max();
    return SettingsStore(std::move(connection));
}

SettingsStore openMemoryStore(std::string_view name) {
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!plain) {
            throw std::invalid_argument("a memory store's name is letters, digits, - and _");
        }
    }
    const std::string location = "memory:" + std::string(name);
    const std::string uri = "file:/" + std::string(name) + "?vfs=memdb";
    auto connection = connect(location, uri.c_str(),
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI);
    connection->memory = true;
    connection->prepareTable();
    return SettingsStore(std::move(connection));
}

StoreTransaction::StoreTransaction(SettingsStore& store)
    : connection(store.open()), nested(sqlite3_get_autocommit(connection.handle()) == 0) {
    connection.execute(nested ? "SAVEPOINT handler" : "BEGIN IMMEDIATE");
}

void StoreTransaction::commit() {
    connection.execute(nested ? "RELEASE handler" : "COMMIT");
    finished = true;
}

StoreTransaction::~StoreTransaction() {
    if (finished) {
        return;
    }
    sqlite3* db = connection.handle();
    if (nested) {
        sqlite3_exec(db, "ROLLBACK TO handler; RELEASE handler", nullptr, nullptr, nullptr);
    } else if (sqlite3_get_autocommit(db) == 0) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

} // namespace orbolith
