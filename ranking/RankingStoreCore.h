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

// The columns a game is read with, in readGame's order; GameColumns adds its replay.
inline constexpr std::string_view GameListColumns =
    "id, name, score, level, pieces_left, day, submitted_at, hidden";
inline constexpr std::string_view GameColumns =
    "id, name, score, level, pieces_left, day, submitted_at, hidden, replay";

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

// A game's row; `withReplay` when it was read with GameColumns. row.isNull(column) tells a game
// of no day.
template <typename Row>
[[nodiscard]] StoredGame readGame(const Row& row, bool withReplay) {
    StoredGame g;
    g.id = row.integer(0);
    g.name = row.text(1);
    g.score = static_cast<std::int32_t>(row.integer(2));
    g.level = static_cast<std::int32_t>(row.integer(3));
    g.piecesLeft = static_cast<std::int32_t>(row.integer(4));
    if (!row.isNull(5)) {
        g.day = static_cast<std::int32_t>(row.integer(5));
    }
    g.submittedAt = row.text(6);
    g.hidden = row.flag(7);
    if (withReplay) {
        g.replay = row.text(8);
    }
    return g;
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
// column of `version1` missing, for version 2 any of `version2Additions`,
// and for version 3 any of `version3Additions`.
void checkTables(std::int64_t version, const std::string& where,
                 std::span<const TableShape> version1,
                 std::span<const TableShape> version2Additions,
                 std::span<const TableShape> version3Additions, const ColumnLister& columnsOf);

// A store with the rank indexes, one of entries and one of games: rankOf and entryCount bring
// the first up to date from the driver's readChanged and answer from it, gameRankOf and gameCount
// the second from readChangedGames; gameLeaders finds the first game of a page in the index and
// has the driver read on from it (a deep page costs what the first does, no scan of the games
// ahead of it).
class RankingStoreCore : public RankingStore {
public:
    std::int64_t rankOf(const StoredEntry& entry) final;
    std::int64_t entryCount() final;
    std::int64_t gameRankOf(const StoredGame& game) final;
    std::int64_t gameCount() final;
    std::vector<RankedGame> gameLeaders(std::int64_t offset, int limit) final;

protected:
    // Calls `place` for every entry changed after `mark` (added, hidden or shown again), and
    // returns the last change read (or `mark` when none).
    virtual std::int64_t readChanged(std::int64_t mark,
                                     const std::function<void(const ChangedEntry&)>& place) = 0;
    // The same for the games.
    virtual std::int64_t
    readChangedGames(std::int64_t mark, const std::function<void(const ChangedEntry&)>& place) = 0;
    // At most `limit` shown games in rank order, from the one of rank key `first` on.
    virtual std::vector<StoredGame> readGamesFrom(const RankIndex::Key& first, int limit) = 0;

private:
    void catchUp();
    void catchUpGames();

    RankIndex ranks_;
    RankIndex gameRanks_;
};

} // namespace orbolith::ranking
