#pragma once

// The ranking's tables in an SQLite file: the small helpers the store and the schema share, the
// look at what a file holds before anything in it changes, and the making or upgrading of the
// tables.

#include "ranking/RankingStore.h"
#include "ranking/RankingStoreCore.h"
#include "storage/Sqlite.h"

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orbolith::ranking::sqlite {

using orbolith::sqlite::columnText;
using orbolith::sqlite::Database;
using orbolith::sqlite::Statement;
// Resets the statement when the step is over, so that a reader never holds an old snapshot.
using StepScope = orbolith::sqlite::StatementUse;

// Throws StoreError (Unavailable) naming `what` and SQLite's message.
[[noreturn]] void fail(sqlite3* db, std::string_view what);

// Opens a connection with a busy timeout; throws StoreError (Refused) when it cannot.
[[nodiscard]] Database openDatabase(const std::filesystem::path& path, int flags);

// The shared glue's calls, throwing StoreError (Unavailable) when SQLite fails.
[[nodiscard]] Statement prepare(sqlite3* db, std::string_view sql);
void execute(sqlite3* db, std::string_view sql);
void bindText(sqlite3_stmt* s, int index, std::string_view text);

// A statement's current row, as the store's core reads entries (readEntry, readChange).
struct SqliteRow {
    sqlite3_stmt* statement;
    [[nodiscard]] std::int64_t integer(int column) const {
        return sqlite3_column_int64(statement, column);
    }
    [[nodiscard]] std::string text(int column) const { return columnText(statement, column); }
    [[nodiscard]] bool flag(int column) const { return sqlite3_column_int(statement, column) != 0; }
    [[nodiscard]] bool isNull(int column) const {
        return sqlite3_column_type(statement, column) == SQLITE_NULL;
    }
};

// Runs `work` in an immediate transaction on `db`, rolled back should it throw.
template <typename Work>
auto inTransaction(sqlite3* db, Work&& work) {
    orbolith::sqlite::Transaction transaction(db);
    if (transaction.begin() != SQLITE_OK) {
        fail(db, "running \"BEGIN IMMEDIATE\"");
    }
    auto result = work();
    if (transaction.commit() != SQLITE_OK) {
        fail(db, "running \"COMMIT\"");
    }
    return result;
}

// Looks at what the opened file holds, writing nothing: nullopt for a file without tables, or
// the schema version of a ranking this program can open (this one's, or an older one, which it
// upgrades). Throws StoreError (Refused) for anything else: tables that are not a ranking's,
// a version that is not a whole number, or one it does not know.
[[nodiscard]] std::optional<std::int64_t> inspectSchema(sqlite3* db,
                                                        const std::filesystem::path& path);

// Makes the tables in a file without any, or upgrades a ranking of version 1 or 2, in one
// transaction that looks again first: another process may have done it meanwhile.
void prepareSchema(sqlite3* db, const std::filesystem::path& path);

// Why the disk of the file at `path` could take no commit now (read-only, or full), or "".
// Asked of the system: a trial write that is rolled back never reaches the disk.
[[nodiscard]] std::string diskProblem(const std::filesystem::path& path);

} // namespace orbolith::ranking::sqlite
