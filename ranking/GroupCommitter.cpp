#include "ranking/GroupCommitter.h"

namespace orbolith::ranking {

GroupCommitter::GroupCommitter(RankingStore& store, std::size_t maxBatch, WallClock clock)
    : BatchCommitter([&store](std::span<const NewEntry> entries,
                              std::string_view at) { return store.addEntries(entries, at); },
                     std::move(clock), maxBatch) {}

GameCommitter::GameCommitter(RankingStore& store, WallClock clock, std::size_t maxBatch)
    : BatchCommitter([&store](std::span<const NewGame> games,
                              std::string_view at) { return store.addGames(games, at); },
                     std::move(clock), maxBatch) {}

std::string utcTimestampNow() {
    return utcTimestamp(std::chrono::system_clock::now());
}

} // namespace orbolith::ranking
