#pragma once

// The small glue over SQLite's C interface that the settings store, the history of games, the
// repair of damaged files and the ranking's SQLite store share: owners of connections and
// statements, preparing, binding, reading columns, stepping through rows and transactions.
// No Qt, no exceptions: every call answers with SQLite's result code, and each caller words its
// own errors.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orbolith::sqlite {

// Owners of SQLite's handles: a connection closes, and a prepared statement is finalised, when
// its owner goes.
struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, Closer>;
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Opens `name` (a path, or a URI when `flags` say so) into `into`, which owns the connection
// even when opening fails, so that its message can be read; SQLITE_OK or the failure.
[[nodiscard]] int open(const std::string& name, int flags, Database& into);

// Prepares the first statement of `sql` into `into` (empty on failure); SQLITE_OK or the
// failure. `flags` are sqlite3_prepare_v3's (SQLITE_PREPARE_PERSISTENT for statements kept).
[[nodiscard]] int prepare(sqlite3* db, std::string_view sql, Statement& into, unsigned flags = 0);

// Runs `sql`, any number of statements without parameters; SQLITE_OK or the failure.
[[nodiscard]] int execute(sqlite3* db, std::string_view sql);

// Binds a copy of `text` as a text (an empty one too, never NULL); SQLITE_OK, or the refusal
// (SQLITE_TOOBIG for a text over the connection's length limit, SQLITE_RANGE for no such
// parameter).
[[nodiscard]] int bindText(sqlite3_stmt* statement, int index, std::string_view text);

// The column's bytes as a text (NUL bytes kept); empty for NULL.
[[nodiscard]] std::string columnText(sqlite3_stmt* statement, int column);

// The column's value when it is stored as an integer; nothing for any other kind.
[[nodiscard]] std::optional<std::int64_t> columnInteger(sqlite3_stmt* statement, int column);

// Steps `statement` to its end, calling `row(statement)` for each row; SQLITE_DONE, or the
// failure that stopped it.
template <typename Row>
[[nodiscard]] int eachRow(sqlite3_stmt* statement, Row&& row) {
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        row(statement);
    }
    return rc;
}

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

// One transaction on a connection, rolled back when its owner goes before commit() succeeded.
// Begun inside another transaction of the connection, it is a savepoint of that one.
class Transaction {
public:
    explicit Transaction(sqlite3* connection) : db(connection) {}
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // BEGIN IMMEDIATE (waiting for other writers), or a savepoint when nested; SQLITE_OK or the
    // failure, after which nothing is open.
    [[nodiscard]] int begin();
    // Makes the writes durable (or, nested, part of the enclosing transaction); SQLITE_OK or the
    // failure, after which the transaction is still open, for the owner to roll back.
    [[nodiscard]] int commit();
    // Undoes the writes now; SQLITE_OK or the failure.
    int rollback();

private:
    sqlite3* db;
    bool open = false;
    bool nested = false;
};

} // namespace orbolith::sqlite
