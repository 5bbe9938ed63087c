#include "ranking/RankingStore.h"

#include "ranking/PostgresStore.h"
#include "ranking/SqliteStore.h"

#include <string>

namespace orbolith::ranking {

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
