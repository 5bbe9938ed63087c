#pragma once

// The ranking in a PostgreSQL database, reached through libpq: one writing connection and a pool
// of reading ones, each replaced when the server drops it. Several orbolith-ranking processes
// may share one database; every answer is read from what is committed there, so they agree.

#include "ranking/RankingStore.h"

#include <memory>
#include <string_view>

namespace orbolith::ranking {

// The query of a leaders page. The index entries_by_rank holds the rows in this order (hidden
// rows are few, and skipped).
inline constexpr std::string_view PostgresLeadersQuery =
    "SELECT id, name, score, level, pieces_left, version, submitted_at, hidden FROM entries"
    " WHERE NOT hidden ORDER BY (-score), (-level), pieces_left, id LIMIT $1 OFFSET $2";

// Whether `address` is a libpq connection URI (postgresql://... or postgres://...).
[[nodiscard]] bool isPostgresAddress(std::string_view address);

// Connects to the database at `uri`, creating the tables if it has none (when `opening` allows)
// and upgrading a version 1 ranking; every connection keeps to `timeouts`, and a statement that
// runs past them throws StoreError (Unavailable). Throws StoreError: Unavailable when the server
// cannot be reached (worth waiting for), Refused when the database is no ranking database or
// one of a schema version this program does not know.
[[nodiscard]] std::unique_ptr<RankingStore>
openPostgresStore(std::string_view uri, StoreOpening opening, const DatabaseTimeouts& timeouts);

// `uri` with any password replaced by "***", fit for messages.
[[nodiscard]] std::string withoutPassword(std::string_view uri);

} // namespace orbolith::ranking
