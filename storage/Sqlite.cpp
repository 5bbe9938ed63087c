#include "storage/Sqlite.h"

namespace orbolith::sqlite {

int open(const std::string& name, int flags, Database& into) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    into.reset(raw);
    return rc;
}

int prepare(sqlite3* db, std::string_view sql, Statement& into, unsigned flags) {
    sqlite3_stmt* raw = nullptr;
    const int rc =
        sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), flags, &raw, nullptr);
    into.reset(raw);
    if (rc != SQLITE_OK) {
        into.reset();
    }
    return rc;
}

int execute(sqlite3* db, std::string_view sql) {
    const std::string text(sql);
    return sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr);
}

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLite binds a null pointer as NULL, whatever the length, and an empty view may well have
    // one (std::string_view{}); its empty text is bound from a literal instead.
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text == nullptr
               ? std::string()
               : std::string(text,
                             static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

std::optional<std::int64_t> columnInteger(sqlite3_stmt* statement, int column) {
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    return sqlite3_column_int64(statement, column);
}

Transaction::~Transaction() {
    if (open) {
        rollback();
    }
}

// The savepoint's name is the settings store's of old; any name would do.
int Transaction::begin() {
    nested = sqlite3_get_autocommit(db) == 0;
    const int rc = sqlite3_exec(db, nested ? "SAVEPOINT handler" : "BEGIN IMMEDIATE", nullptr,
                                nullptr, nullptr);
    open = rc == SQLITE_OK;
    return rc;
}

int Transaction::commit() {
    const int rc =
        sqlite3_exec(db, nested ? "RELEASE handler" : "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        open = false;
    }
    return rc;
}

int Transaction::rollback() {
    open = false;
    if (nested) {
        return sqlite3_exec(db, "ROLLBACK TO handler; RELEASE handler", nullptr, nullptr, nullptr);
    }
    if (sqlite3_get_autocommit(db) != 0) {
        return SQLITE_OK; // SQLite rolled it back itself (a full disk, an I/O error)
    }
    return sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace orbolith::sqlite
