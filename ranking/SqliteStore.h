#pragma once

// The ranking in one SQLite file: WAL journal, every commit synced (synchronous=FULL), one
// writing connection and a pool of reading ones.

#include "ranking/RankingStore.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace orbolith::ranking {

// The query of a leaders page. The index entries_by_rank holds the rows in this order, so a
// page is read from the index without sorting the table.
inline constexpr std::string_view LeadersQuery =
    "SELECT id, name, score, level, pieces_left, version, submitted_at FROM entries"
    " ORDER BY score DESC, level DESC, pieces_left ASC, id ASC LIMIT ?1 OFFSET ?2";

// Opens (creating if missing) the ranking file at `path`; throws StoreError when the file is no
// ranking database, or one of a newer schema version, or cannot be opened.
[[nodiscard]] std::unique_ptr<RankingStore> openSqliteStore(const std::filesystem::path& path);

} // namespace orbolith::ranking
