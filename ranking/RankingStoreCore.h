#pragma once

// What the two ranking stores (SQLite, PostgreSQL) do alike, over their own drivers: the rank
// lookups through the in-memory index, the reading of an entry's columns, and the look at an
// existing database's tables (the schema-version policy, then every table and column the
// version must have). Each driver only runs its own SQL.

#include "ranking/RankIndex.h"
#include "ranking/RankingStore.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orbolith::ranking {

// The columns an entry is read with, in readEntry's order.
inline constexpr std::string_view EntryColumns =
    "id, name, score, level, pieces_left, version, submitted_at, hidden";

// The columns of the entries changed after a mark, in readChange's order.
inline constexpr std::string_view ChangedColumns = "id, score, level, pieces_left, hidden, batch";

// "SELECT <EntryColumns> FROM entries <rest>".
[[nodiscard]] std::string entryQuery(std::string_view rest);

// A driver's row, as readEntry and readChange ask it: row.integer(column), row.text(column),
// row.flag(column).
template <typename Row>
[[nodiscard]] StoredEntry readEntry(const Row& row) {
    StoredEntry e;
    e.id = row.integer(0);
    e.name = row.text(1);
    e.score = static_cast<std::int32_t>(row.integer(2));
    e.level = static_cast<std::int32_t>(row.integer(3));
    e.piecesLeft = static_cast<std::int32_t>(row.integer(4));
    e.version = row.text(5);
    e.submittedAt = row.text(6);
    e.hidden = row.flag(7);
    return e;
}

// One changed entry: where it ranks, whether it is shown, and the change that touched it.
struct ChangedEntry {
    RankIndex::Key key;
    bool shown = false;
    std::int64_t change = 0;
};

template <typename Row>
[[nodiscard]] ChangedEntry readChange(const Row& row) {
    return {RankIndex::keyOf(static_cast<std::int32_t>(row.integer(1)),
                             static_cast<std::int32_t>(row.integer(2)),
                             static_cast<std::int32_t>(row.integer(3)), row.integer(0)),
            !row.flag(4), row.integer(5)};
}

// The schema-version policy of both stores: a version this build does not know, newer or below
// 1, throws StoreError (Refused) naming `where`, before anything in the database changes.
void checkSchemaVersion(std::int64_t version, const std::string& where);

// A table and the columns it must have (separated by spaces).
struct TableShape {
    std::string_view table;
    std::string_view columns;
};

// The names of a table's columns as the database lists them; none when there is no such table.
using ColumnLister = std::function<std::vector<std::string>(std::string_view table)>;

// The look at a database that holds schema version `version`: refuses (StoreError, Refused,
// naming `where`) a version this build does not know (checkSchemaVersion), then any table or
// column of `version1` missing, and for version 2 any of `version2Additions`.
void checkTables(std::int64_t version, const std::string& where,
                 std::span<const TableShape> version1,
                 std::span<const TableShape> version2Additions, const ColumnLister& columnsOf);

// A store with the rank index: rankOf and entryCount bring the index up to date from the
// driver's readChanged and answer from it.
class RankingStoreCore : public RankingStore {
public:
    std::int64_t rankOf(const StoredEntry& entry) final;
    std::int64_t entryCount() final;

protected:
    // Calls `place` for every entry changed after `mark` (added, hidden or shown again), and
    // returns the last change read (or `mark` when none).
    virtual std::int64_t readChanged(std::int64_t mark,
                                     const std::function<void(const ChangedEntry&)>& place) = 0;

private:
    void catchUp();

    RankIndex ranks_;
};

} // namespace orbolith::ranking
