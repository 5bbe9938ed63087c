#pragma once

// The ranking's tables in a PostgreSQL database: the libpq helpers the store and the schema
// share, the look at what a database holds before anything in it changes, and the making or
// upgrading of the tables.

#include "ranking/PostgresPool.h"
#include "ranking/RankingStore.h"
#include "ranking/RankingStoreCore.h"

#include <libpq-fe.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orbolith::ranking::postgres {

using Connection = PostgresConnection;

struct ClearResult {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ClearResult>;

// Thrown for a deadlock or a serialization failure: the transaction may simply be run again.
class RetryTransaction : public std::exception {};

// Throws StoreError (Unavailable) naming `what` and the first line of libpq's message.
[[noreturn]] void fail(PGconn* c, std::string_view what);

[[nodiscard]] std::string firstLine(const char* message);

// Runs `sql` (no parameters; several statements allowed) and expects `expected`.
Result run(PGconn* c, std::string_view sql, std::string_view what,
           ExecStatusType expected = PGRES_COMMAND_OK);

// Runs the prepared statement `name` with text parameters.
Result runPrepared(PGconn* c, const char* name, const std::vector<std::string>& params,
                   std::string_view what);

// A whole number in a result (0 when it does not read as one).
[[nodiscard]] std::int64_t readInt(const PGresult* r, int row, int column);

// A result's row, as the store's core reads entries (readEntry, readChange).
struct PostgresRow {
    const PGresult* result;
    int row;
    [[nodiscard]] std::int64_t integer(int column) const { return readInt(result, row, column); }
    [[nodiscard]] std::string text(int column) const { return PQgetvalue(result, row, column); }
    [[nodiscard]] bool flag(int column) const {
        return std::string_view(PQgetvalue(result, row, column)) == "t";
    }
    [[nodiscard]] bool isNull(int column) const { return PQgetisnull(result, row, column) != 0; }
};

// Makes the tables, or upgrades a version 1 ranking, or only checks a current one, in one
// transaction under a lock that processes starting together share. Throws StoreError
// (Refused), leaving the database as it was, when it holds tables that are not a ranking's or
// a schema version this program does not know, or (ExistingOnly) no ranking at all.
void prepareSchema(PGconn* c, const std::string& where, StoreOpening opening);

} // namespace orbolith::ranking::postgres
