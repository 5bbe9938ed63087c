#include "scores/SettingsConnection.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

// The opening of the settings file: the checks that leave a file that is not the game's as it
// is, the table made in a new one, the wait for locks, the handle's life and its transactions.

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
constexpr const char* FindValue = "SELECT 1 FROM settings WHERE key = ?1 AND name = ?2";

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

} // namespace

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
                    StoreError::Trouble trouble) {
    return {StoreError::Cause::Unusable, "The settings file " + location + ": " + reason, reason,
            trouble};
}

StoreError unusable(const std::string& location, sqlite3* db) {
    return unusable(location, reasonOf(db), troubleOf(db));
}

StoreError::StoreError(Cause cause, const std::string& message, std::string reason, Trouble trouble)
    : std::runtime_error(message), why(cause),
      plainReason(reason.empty() ? message : std::move(reason)), kind(trouble) {}

std::uint64_t SettingsStore::Connection::nextSerial() {
    static std::atomic<std::uint64_t> handles{0};
    return ++handles;
}

void SettingsStore::Connection::execute(const char* sql) const {
    if (sqlite::execute(handle(), sql) != SQLITE_OK) {
        throw unusable(location, handle());
    }
}

int SettingsStore::Connection::waitForLock(void* self, int attempts) {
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

sqlite::Statement SettingsStore::Connection::prepare(const char* sql) const {
    sqlite::Statement prepared;
    if (sqlite::prepare(handle(), sql, prepared, SQLITE_PREPARE_PERSISTENT) != SQLITE_OK) {
        throw unusable(location, handle());
    }
    return prepared;
}

void SettingsStore::Connection::prepareTable() {
    bool fresh = false;
    {
        const sqlite::Statement inspect = prepare(InspectSchema);
        const sqlite::StatementUse use(inspect.get());
        if (sqlite3_step(inspect.get()) != SQLITE_ROW) {
            throw unusable(location, handle());
        }
        const auto objects = sqlite3_column_int64(inspect.get(), 0);
        const bool hasTable = sqlite3_column_int64(inspect.get(), 1) > 0;
        if (!hasTable && objects > 0) {
            throw unusable(location, "it holds another program's data, not the game's settings");
        }
        fresh = !hasTable;
    }
    if (fresh) {
        sqlite::Transaction creation(handle());
        if (creation.begin() != SQLITE_OK) {
            throw unusable(location, handle());
        }
        execute(CreateTable);
        if (creation.commit() != SQLITE_OK) {
            throw unusable(location, handle());
        }
    } else {
        checkValueColumn();
    }
    read = prepare(ReadValue);
    write = prepare(WriteValue);
    find = prepare(FindValue);
}

// The settings table's value column as declared: it must exist and carry no type. With a
// type (TEXT, INTEGER, or any type of a STRICT table, which needs one) SQLite converts one
// kind of value into the other, and integers would come back as texts. Asked of the schema
// SQLite has already read, with no statement to compile: every start with a file pays it.
void SettingsStore::Connection::checkValueColumn() const {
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
void SettingsStore::Connection::checkIntact() const {
    const sqlite::Statement check = prepare("PRAGMA quick_check(1)");
    const sqlite::StatementUse use(check.get());
    const int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
        throw unusable(location, handle());
    }
    const std::string found = sqlite::columnText(check.get(), 0);
    if (found != "ok") {
        throw unusable(location, "it is damaged (" + found + ")", StoreError::Trouble::Damaged);
    }
}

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

namespace {

std::unique_ptr<SettingsStore::Connection> connect(const std::string& location,
                                                   const std::string& uri, int flags) {
    auto connection = std::make_unique<SettingsStore::Connection>();
    connection->location = location;
    const int rc = sqlite::open(uri, flags, connection->db);
    sqlite3* raw = connection->handle();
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
    auto connection = connect(location, location,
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
    auto connection =
        connect(location, uri, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI);
    connection->memory = true;
    connection->prepareTable();
    return SettingsStore(std::move(connection));
}

StoreTransaction::StoreTransaction(SettingsStore& store)
    : connection(store.open()), transaction(connection.handle()) {
    if (transaction.begin() != SQLITE_OK) {
        throw unusable(connection.location, connection.handle());
    }
}

void StoreTransaction::commit() {
    if (transaction.commit() != SQLITE_OK) {
        throw unusable(connection.location, connection.handle());
    }
}

} // namespace orbolith
