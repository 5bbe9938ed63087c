#include "ranking/RankingStore.h"

#include "ranking/PostgresStore.h"
#include "ranking/SqliteStore.h"

#include <string>

namespace orbolith::ranking {

std::unique_ptr<RankingStore> openRankingStore(std::string_view address, StoreOpening opening,
                                               const DatabaseTimeouts& timeouts) {
    constexpr std::string_view Sqlite = "sqlite:";
    if (address.starts_with(Sqlite) && address.size() > Sqlite.size()) {
        return openSqliteStore(std::filesystem::path(address.substr(Sqlite.size())), opening);
    }
    if (isPostgresAddress(address)) {
        return openPostgresStore(address, opening, timeouts);
    }
    throw StoreError(StoreError::Kind::Refused,
                     "unknown database address \"" + withoutPassword(address) +
                         "\"; use sqlite:FILE (e.g. sqlite:/var/lib/orbolith-ranking/ranking.db)"
                         " or a PostgreSQL URI (postgresql://USER@HOST/DATABASE, or"
                         " postgresql:///DATABASE?host=/run/postgresql for a Unix socket)");
}

} // namespace orbolith::ranking
