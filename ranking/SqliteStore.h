#pragma once

// The ranking in one SQLite file: WAL journal, every commit of entries synced
// (synchronous=FULL), one writing connection and a pool of reading ones. Several processes may
// share the file: each change counts up a counter in it, which every process reads at each
// request.

#include "ranking/RankingStore.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace orbolith::ranking {

// The query of a leaders page. The index entries_by_rank holds the rows in this order, so a
// page is read from the index without sorting the table (hidden rows are few, and skipped).
inline constexpr std::string_view LeadersQuery =
    "SELECT id, name, score, level, pieces_left, version, submitted_at, hidden FROM entries"
    " WHERE hidden = 0 ORDER BY score DESC, level DESC, pieces_left ASC, id ASC"
    " LIMIT ?1 OFFSET ?2";

// Opens the ranking file at `path` (creating it if missing, when `opening` allows), upgrading a
// version 1 file; throws StoreError when the file is no ranking database, or one of a version
// this program does not know, or cannot be opened.
[[nodiscard]] std::unique_ptr<RankingStore>
openSqliteStore(const std::filesystem::path& path,
                StoreOpening opening = StoreOpening::CreateIfMissing);

} // namespace orbolith::ranking
