#pragma once

#include <sqlite3.h>

#include <memory>

namespace orbolith {

// Owners of SQLite's handles: a connection closes, and a prepared statement is finalised, when
// its owner goes.
struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using SqliteDatabase = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

} // namespace orbolith
