#include "ranking/RankingStoreCore.h"

#include <algorithm>

namespace orbolith::ranking {

namespace {

// Refuses the database when a table of `shape` or one of its columns is missing.
void requireShape(std::span<const TableShape> shape, std::int64_t version, const std::string& where,
                  const ColumnLister& columnsOf) {
    for (const TableShape& table : shape) {
        const std::vector<std::string> found = columnsOf(table.table);
        const std::string prefix = where + " has schema version " + std::to_string(version);
        const std::string suffix = "; it is not a ranking database, and is left as it is";
        if (found.empty()) {
            throw StoreError(StoreError::Kind::Refused,
                             prefix + " but no table " + std::string(table.table) + suffix);
        }
        for (std::string_view rest = table.columns; !rest.empty();) {
            const std::size_t space = rest.find(' ');
            const std::string_view column = rest.substr(0, space);
            rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
            if (std::find(found.begin(), found.end(), column) == found.end()) {
                throw StoreError(StoreError::Kind::Refused,
                                 prefix + " but its table " + std::string(table.table) +
                                     " has no column " + std::string(column) + suffix);
            }
        }
    }
}

} // namespace

void checkSchemaVersion(std::int64_t version, const std::string& where) {
    if (version > RankingSchemaVersion) {
        throw StoreError(StoreError::Kind::Refused,
                         where + " has schema version " + std::to_string(version) +
                             ", newer than the version " + std::to_string(RankingSchemaVersion) +
                             " this orbolith-ranking knows; it is left unchanged. Run a newer "
                             "orbolith-ranking on it.");
    }
    if (version < 1) {
        throw StoreError(StoreError::Kind::Refused,
                         where + " has schema version " + std::to_string(version) +
                             ", which no orbolith-ranking writes; it is not a ranking database, "
                             "and is left as it is");
    }
}

std::string entryQuery(std::string_view rest) {
    return "SELECT " + std::string(EntryColumns) + " FROM entries " + std::string(rest);
}

void checkTables(std::int64_t version, const std::string& where,
                 std::span<const TableShape> version1,
                 std::span<const TableShape> version2Additions,
                 std::span<const TableShape> version3Additions, const ColumnLister& columnsOf) {
    checkSchemaVersion(version, where);
    requireShape(version1, version, where, columnsOf);
    if (version >= 2) {
        requireShape(version2Additions, version, where, columnsOf);
    }
    if (version >= 3) {
        requireShape(version3Additions, version, where, columnsOf);
    }
}

std::int64_t RankingStoreCore::rankOf(const StoredEntry& entry) {
    catchUp();
    return ranks_.rankOf(RankIndex::keyOf(entry.score, entry.level, entry.piecesLeft, entry.id));
}

std::int64_t RankingStoreCore::entryCount() {
    catchUp();
    return ranks_.size();
}

std::int64_t RankingStoreCore::gameRankOf(const StoredGame& game) {
    catchUpGames();
    return gameRanks_.rankOf(RankIndex::keyOf(game.score, game.level, game.piecesLeft, game.id));
}

std::int64_t RankingStoreCore::gameCount() {
    catchUpGames();
    return gameRanks_.size();
}

std::vector<RankedGame> RankingStoreCore::gameLeaders(std::int64_t offset, int limit) {
    catchUpGames();
    const auto first = gameRanks_.keyAt(offset);
    if (!first) {
        return {};
    }
    std::vector<RankedGame> page;
    for (StoredGame& g : readGamesFrom(*first, limit)) {
        page.push_back({offset + static_cast<std::int64_t>(page.size()) + 1, std::move(g)});
    }
    return page;
}

void RankingStoreCore::catchUpGames() {
    gameRanks_.catchUp([this](std::int64_t mark, const auto& place) {
        return readChangedGames(
            mark, [&place](const ChangedEntry& changed) { place(changed.key, changed.shown); });
    });
}

// Places the entries changed since the index last looked.
void RankingStoreCore::catchUp() {
    ranks_.catchUp([this](std::int64_t mark, const auto& place) {
        return readChanged(
            mark, [&place](const ChangedEntry& changed) { place(changed.key, changed.shown); });
    });
}

} // namespace orbolith::ranking
