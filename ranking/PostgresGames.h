#pragma once

// The games table of a PostgreSQL ranking: the statements every connection prepares for it, the
// writing transactions' parts (a batch of games in one statement, hiding one), and the reads.

#include "ranking/PostgresSchema.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orbolith::ranking::postgres {

// The names and SQL of the games' prepared statements.
[[nodiscard]] std::vector<std::pair<const char*, std::string>> gameStatements();

// Inside the writer's transaction, whose change counter's count is `batch`.
[[nodiscard]] std::vector<GameAddResult> addGames(PGconn* c, std::span<const NewGame> games,
                                                  const std::string& submittedAt,
                                                  const std::string& batch);

// The game `id`, locked for the writer's transaction when `forUpdate`.
[[nodiscard]] std::optional<StoredGame> gameById(PGconn* c, std::int64_t id, bool forUpdate);

void setGameHidden(PGconn* c, std::int64_t id, bool hidden, const std::string& batch);

// At most `limit` shown games in rank order from the rank key `first` on.
[[nodiscard]] std::vector<StoredGame> gameLeadersFrom(PGconn* c, const RankIndex::Key& first,
                                                      int limit);
[[nodiscard]] std::vector<StoredGame> dailyGames(PGconn* c, std::int32_t day,
                                                 std::string_view deadline);
std::int64_t readChangedGames(PGconn* c, std::int64_t mark,
                              const std::function<void(const ChangedEntry&)>& place);

} // namespace orbolith::ranking::postgres
