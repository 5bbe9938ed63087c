#pragma once

// The games table of an SQLite ranking: the writer's statements (adding games, hiding one) and
// the readers' (the board, one game, a day's board, the games changed after a mark), each run
// on the connection the store hands in.

#include "ranking/RankingStoreCore.h"
#include "ranking/SqliteSchema.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace orbolith::ranking::sqlite {

class GameWriter {
public:
    explicit GameWriter(sqlite3* writer);

    // Inside the writer's transaction, with the change's count.
    GameAddResult add(const NewGame& game, std::string_view submittedAt, std::int64_t change);

    // Inside the writer's transaction; `nextChange` counts the change when there is one.
    GameHideResult setHidden(std::int64_t id, bool hidden,
                             const std::function<std::int64_t()>& nextChange);

private:
    std::optional<StoredGame> byId(std::int64_t id);

    sqlite3* db_;
    Statement insert_;
    Statement byReplay_;
    Statement byId_;
    Statement setHidden_;
};

// A reading connection's statements for the games.
class GameReader {
public:
    explicit GameReader(sqlite3* reader);

    // At most `limit` shown games in rank order from the rank key `first` on.
    std::vector<StoredGame> leadersFrom(const RankIndex::Key& first, int limit);
    std::optional<StoredGame> byId(std::int64_t id);
    std::vector<StoredGame> daily(std::int32_t day, std::string_view deadline);
    std::int64_t changed(std::int64_t mark, const std::function<void(const ChangedEntry&)>& place);

private:
    sqlite3* db_;
    Statement leaders_;
    Statement byId_;
    Statement daily_;
    Statement changed_;
};

} // namespace orbolith::ranking::sqlite
