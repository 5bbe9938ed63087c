#include "scores/SettingsConnection.h"

#include <sqlite3.h>

#include <climits>
#include <limits>
#include <utility>

// The values' reads and writes on an open settings store, each one statement kept prepared.

namespace orbolith {

namespace {

constexpr const char* ReadEveryValue = "SELECT name, value FROM settings WHERE key = ?1 AND "
                                       "typeof(value) IN ('integer', 'text') ORDER BY name";

std::string quoted(std::string_view name) {
    return "'" + std::string(name) + "'";
}

// Binds the settings' key and `name`, the first two parameters of every statement on values.
void bindName(sqlite3_stmt* statement, std::string_view name) {
    (void)sqlite::bindText(statement, 1, SettingsKey);
    (void)sqlite::bindText(statement, 2, name);
}

// Looks a value up with the read statement: true with its row ready, false when it is missing.
bool lookUp(const SettingsStore::Connection& db, std::string_view name);

} // namespace

std::int32_t SettingsStore::readInteger(std::string_view name) const {
    const Connection& db = open();
    sqlite3_stmt* statement = db.read.get();
    const sqlite::StatementUse use(statement);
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
    const sqlite::StatementUse use(statement);
    if (!lookUp(db, name) || sqlite3_column_type(statement, 0) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    return sqlite3_column_int64(statement, 0);
}

std::string SettingsStore::readString(std::string_view name) const {
    const Connection& db = open();
    sqlite3_stmt* statement = db.read.get();
    const sqlite::StatementUse use(statement);
    if (!lookUp(db, name)) {
        return {};
    }
    if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) {
        throw StoreError(StoreError::Cause::WrongKind, "Invalid data type for " + quoted(name));
    }
    return sqlite::columnText(statement, 0);
}

namespace {

// The caller must already hold a StatementUse on db.read and keep it while reading the row, since
// the row lasts only until the reset. SQLITE_DONE means no row matched; any other result than
// these two throws.
bool lookUp(const SettingsStore::Connection& db, std::string_view name) {
    sqlite3_stmt* statement = db.read.get();
    bindName(statement, name);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        throw unusable(db.location, db.handle());
    }
    return rc == SQLITE_ROW;
}

[[noreturn]] void failWrite(const SettingsStore::Connection& db, std::string_view name) {
    const std::string failed = "Failed to set data for " + quoted(name);
    const std::string reason = reasonOf(db.handle());
    throw StoreError(StoreError::Cause::Unusable, failed + ": " + db.location + ": " + reason,
                     failed + ": " + reason, troubleOf(db.handle()));
}

void stepWrite(const SettingsStore::Connection& db, sqlite3_stmt* statement,
               std::string_view name) {
    if (sqlite3_step(statement) != SQLITE_DONE) {
        failWrite(db, name);
    }
}

} // namespace

void SettingsStore::writeInteger(std::string_view name, std::int32_t value) {
    const Connection& db = open();
    sqlite3_stmt* statement = db.write.get();
    const sqlite::StatementUse use(statement);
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
    const sqlite::StatementUse use(statement);
    bindName(statement, name);
    if (sqlite::bindText(statement, 3, text) != SQLITE_OK) {
        failWrite(db, name);
    }
    stepWrite(db, statement, name);
}

void SettingsStore::writeValue(const StoredValue& stored) {
    if (const auto* number = std::get_if<std::int64_t>(&stored.value)) {
        const Connection& db = open();
        sqlite3_stmt* statement = db.write.get();
        const sqlite::StatementUse use(statement);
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
    const sqlite::StatementUse use(statement);
    bindName(statement, name);
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        throw unusable(db.location, db.handle());
    }
    return rc == SQLITE_ROW;
}

std::vector<StoredValue> readAllValues(const SettingsStore& store, std::string_view key) {
    SettingsStore::Connection& db = store.open();
    if (!db.every) {
        db.every = db.prepare(ReadEveryValue);
    }
    sqlite3_stmt* every = db.every.get();
    const sqlite::StatementUse use(every);
    (void)sqlite::bindText(every, 1, key);
    std::vector<StoredValue> values;
    const int rc = sqlite::eachRow(every, [&values](sqlite3_stmt* row) {
        StoredValue stored{sqlite::columnText(row, 0), std::int64_t{0}};
        if (const std::optional<std::int64_t> number = sqlite::columnInteger(row, 1)) {
            stored.value = *number;
        } else {
            stored.value = sqlite::columnText(row, 1);
        }
        values.push_back(std::move(stored));
    });
    if (rc != SQLITE_DONE) {
        throw unusable(db.location, db.handle());
    }
    return values;
}

void replaceAllValues(SettingsStore& store, const std::vector<StoredValue>& values,
                      std::string_view key) {
    StoreTransaction transaction(store);
    const SettingsStore::Connection& db = store.open();
    const sqlite::Statement clear = db.prepare("DELETE FROM settings WHERE key = ?1");
    {
        const sqlite::StatementUse use(clear.get());
        (void)sqlite::bindText(clear.get(), 1, key);
        if (sqlite3_step(clear.get()) != SQLITE_DONE) {
            throw unusable(db.location, db.handle());
        }
    }
    if (key == SettingsKey) {
        for (const StoredValue& stored : values) {
            store.writeValue(stored);
        }
    } else {
        const sqlite::Statement insert =
            db.prepare("INSERT OR REPLACE INTO settings(key, name, value) VALUES (?1, ?2, ?3)");
        for (const StoredValue& stored : values) {
            const sqlite::StatementUse use(insert.get());
            (void)sqlite::bindText(insert.get(), 1, key);
            (void)sqlite::bindText(insert.get(), 2, stored.name);
            if (const auto* number = std::get_if<std::int64_t>(&stored.value)) {
                sqlite3_bind_int64(insert.get(), 3, *number);
            } else {
                if (sqlite::bindText(insert.get(), 3, std::get<std::string>(stored.value)) !=
                    SQLITE_OK) {
                    throw unusable(db.location, db.handle());
                }
            }
            if (sqlite3_step(insert.get()) != SQLITE_DONE) {
                throw unusable(db.location, db.handle());
            }
        }
    }
    transaction.commit();
}

} // namespace orbolith
