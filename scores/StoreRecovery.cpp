#include "scores/StoreRecovery.h"

#include "scores/Recording.h"
#include "scores/SettingsValues.h"
#include "storage/Sqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <string>

namespace orbolith {

namespace {

namespace fs = std::filesystem;

using sqlite::Database;
using sqlite::Statement;

// The table in rowid order, without its index (which a damaged file may no longer match).
constexpr const char* ScanRows = "SELECT rowid, name, value FROM settings NOT INDEXED "
                                 "WHERE rowid > ?1 AND key = ?2 ORDER BY rowid";
// Rows read at most; the game's file holds about forty.
constexpr std::size_t MostRows = 100000;
// The history's rows, in the table's order, without its index; of a table from before the
// replays, ScanFirstGames.
constexpr const char* ScanGames =
    "SELECT rowid, profile, name, ended, score, level, pieces_left, code, replay, day, ranked "
    "FROM games NOT INDEXED WHERE rowid > ?1 ORDER BY rowid";
constexpr const char* ScanFirstGames =
    "SELECT rowid, profile, name, ended, score, level, pieces_left, code FROM games NOT INDEXED "
    "WHERE rowid > ?1 ORDER BY rowid";
// Games read at most: a game a minute, day and night, for two years.
constexpr std::size_t MostGames = 1'000'000;
// Pages that cannot be read are stepped over by jumping ahead in rowids, further each time: in
// big leaps over the settings' few rows; a row at a time at first over the history's, whose pages
// hold some forty rows each, so that a damaged page costs little more than its own games.
constexpr int MostJumps = 12;

// How far a scan jumps ahead over a page that cannot be read: `growth` times further at each
// failure in a row, `most` failures in all.
struct JumpSteps {
    sqlite3_int64 growth;
    int most;
};
constexpr JumpSteps SettingsJumps{16, MostJumps};
constexpr JumpSteps GameJumps{2, 200};

// The case-folding of the table's NOCASE names: ASCII letters only.
std::string foldedName(const std::string& name) {
    std::string folded = name;
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

std::string uriPath(const std::string& path);

// Steps through a table in rowid order with `scan` (its first column the rowid, ?1 the rowid to go
// on after), stepping over pages that cannot be read by jumping ahead in rowids, further at each
// failure in a row; `take` gets each row read and says whether it holds what the table's rows
// hold: only such a row moves the place a scan goes on after, so that a row of noise with a rowid
// far ahead does not make the scan step over the rows after the damage. At most `most` rows.
template <typename Take>
void scanPastDamage(sqlite3_stmt* scan, std::size_t most, JumpSteps steps, Take&& take) {
    constexpr sqlite3_int64 Start = std::numeric_limits<sqlite3_int64>::min();
    sqlite3_int64 after = Start;
    sqlite3_int64 jump = 1;
    std::size_t rows = 0;
    for (int jumps = 0; jumps <= steps.most && rows < most;) {
        sqlite3_reset(scan);
        sqlite3_bind_int64(scan, 1, after);
        const std::size_t before = rows;
        int rc = SQLITE_ROW;
        while (rows < most && (rc = sqlite3_step(scan)) == SQLITE_ROW) {
            ++rows;
            const sqlite3_int64 rowid = sqlite3_column_int64(scan, 0);
            if (take(scan)) {
                after = rowid;
            }
        }
        if (rc == SQLITE_DONE || rows >= most) {
            break;
        }
        ++jumps;
        if (rows > before) {
            jump = 1; // a new damaged place: small steps first
        }
        if (after == Start) {
            after = 0; // the game's rows are numbered from 1
            continue;
        }
        if (after > std::numeric_limits<sqlite3_int64>::max() - jump) {
            break;
        }
        after += jump;
        jump = jump > std::numeric_limits<sqlite3_int64>::max() / steps.growth
                   ? jump
                   : jump * steps.growth;
    }
    sqlite3_reset(scan);
}

// The scan's statement, or none when the file cannot be asked it.
Statement prepareScan(sqlite3* db, const char* sql) {
    Statement scan;
    (void)sqlite::prepare(db, sql, scan);
    return scan;
}

std::vector<StoredValue> scanRows(sqlite3* db) {
    const Statement scan = prepareScan(db, ScanRows);
    if (!scan) {
        return {};
    }
    (void)sqlite::bindText(scan.get(), 2, SettingsKey);
    std::map<std::string, StoredValue> found;
    scanPastDamage(scan.get(), MostRows, SettingsJumps, [&](sqlite3_stmt* row) {
        const int kind = sqlite3_column_type(row, 2);
        if (kind != SQLITE_INTEGER && kind != SQLITE_TEXT) {
            return true;
        }
        StoredValue value{sqlite::columnText(row, 1), std::int64_t{0}};
        if (kind == SQLITE_INTEGER) {
            value.value = static_cast<std::int64_t>(sqlite3_column_int64(row, 2));
        } else {
            value.value = sqlite::columnText(row, 2);
        }
        found.try_emplace(foldedName(value.name), std::move(value));
        return true;
    });
    std::vector<StoredValue> values;
    values.reserve(found.size());
    for (auto& [name, value] : found) {
        values.push_back(std::move(value));
    }
    return values;
}

std::vector<PlayedGame> scanGames(sqlite3* db) {
    Statement scan = prepareScan(db, ScanGames);
    if (!scan) {
        scan = prepareScan(db, ScanFirstGames);
    }
    if (!scan) {
        return {}; // no history in the file, or none that can be found
    }
    std::vector<PlayedGame> games;
    scanPastDamage(scan.get(), MostGames, GameJumps, [&](sqlite3_stmt* row) {
        std::optional<PlayedGame> game = readHistoryRow(row, 1);
        if (game) {
            games.push_back(std::move(*game));
        }
        return game.has_value();
    });
    return games;
}

// The damaged file, opened immutable: no locks, no journal rolled back, nothing written.
Database openDamaged(const fs::path& damaged) {
    const std::string uri = "file:" + uriPath(fs::absolute(damaged).string()) + "?immutable=1";
    Database db;
    if (sqlite::open(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, db) !=
        SQLITE_OK) {
        db.reset();
    }
    return db;
}

// A path as an SQLite URI's path: the characters that URIs give a meaning escaped.
std::string uriPath(const std::string& path) {
    std::string escaped;
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            std::array<char, 4> hex{};
            std::snprintf(hex.data(), hex.size(), "%%%02X", static_cast<unsigned char>(c));
            escaped += hex.data();
        } else {
            escaped.push_back(c);
        }
    }
    return escaped;
}

} // namespace

bool looksLikeSqliteFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string start(SqliteFileMagic.size(), '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    return in.gcount() == static_cast<std::streamsize>(start.size()) && start == SqliteFileMagic;
}

std::vector<StoredValue> salvageValues(const fs::path& damaged) {
    const Database db = openDamaged(damaged);
    return db ? scanRows(db.get()) : std::vector<StoredValue>{};
}

std::vector<PlayedGame> salvageHistory(const fs::path& damaged) {
    const Database db = openDamaged(damaged);
    return db ? scanGames(db.get()) : std::vector<PlayedGame>{};
}

namespace {

// A read-only database in memory holding a copy of `bytes`; empty when SQLite refuses them.
Database openBytes(std::string_view bytes) {
    Database db;
    if (sqlite::open(":memory:", SQLITE_OPEN_READWRITE, db) != SQLITE_OK) {
        return Database(nullptr);
    }
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size() + 1));
    if (copy == nullptr) {
        return Database(nullptr);
    }
    if (!bytes.empty()) {
        std::memcpy(copy, bytes.data(), bytes.size());
    }
    if (sqlite3_deserialize(db.get(), "main", copy, static_cast<sqlite3_int64>(bytes.size()),
                            static_cast<sqlite3_int64>(bytes.size() + 1),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) !=
        SQLITE_OK) {
        return Database(nullptr);
    }
    return db;
}

} // namespace

std::vector<StoredValue> salvageValuesFromBytes(std::string_view bytes) {
    const Database db = openBytes(bytes);
    return db ? scanRows(db.get()) : std::vector<StoredValue>{};
}

std::vector<PlayedGame> salvageHistoryFromBytes(std::string_view bytes) {
    const Database db = openBytes(bytes);
    return db ? scanGames(db.get()) : std::vector<PlayedGame>{};
}

RebuiltRecords rebuildLostRecords(SettingsStore& store, const std::vector<StoredValue>& salvaged,
                                  const std::vector<PlayedGame>& games) {
    const auto salvagedAny = [&](std::string_view base, int from, int to) {
        for (int index = from; index < to; ++index) {
            const std::string name = foldedName(indexedName(base, index));
            if (std::ranges::any_of(salvaged, [&](const StoredValue& value) {
                    return foldedName(value.name) == name;
                })) {
                return true;
            }
        }
        return false;
    };
    RebuiltRecords rebuilt;
    rebuilt.topTen = !games.empty() && !salvagedAny(TopScoreBase, 0, TopTenRows);
    std::array<bool, ProfileSlots> bestLost{};
    for (int profile = 0; profile < ProfileSlots; ++profile) {
        bestLost[static_cast<std::size_t>(profile)] = !salvagedAny(CodeBase, profile, profile + 1);
    }
    std::array<bool, ProfileSlots> bestRebuilt{};
    for (const PlayedGame& played : games) {
        const FinishedGame game{static_cast<std::int32_t>(played.score),
                                static_cast<std::int32_t>(played.level),
                                static_cast<std::int32_t>(played.piecesLeft),
                                played.profile,
                                played.profileName,
                                played.code};
        const auto profile = static_cast<std::size_t>(played.profile);
        if (bestLost[profile]) {
            recordBestGame(store, game);
            bestRebuilt[profile] = true;
        }
        if (rebuilt.topTen) {
            recordTopTenRow(store, game);
        }
    }
    rebuilt.bests = static_cast<int>(std::ranges::count(bestRebuilt, true));
    return rebuilt;
}

fs::path damagedFileName(const fs::path& file, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
    const std::string base = file.string() + ".damaged-" + stamp.data();
    fs::path chosen = base;
    std::error_code ignored;
    for (int n = 2; fs::exists(fs::symlink_status(chosen, ignored)); ++n) {
        chosen = base + "-" + std::to_string(n);
    }
    return chosen;
}

} // namespace orbolith
