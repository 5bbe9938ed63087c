#pragma once

// A damaged settings file: reading whatever values and games of the history can still be read from
// it, and the name it is kept under beside the new file that takes its place.

#include "scores/GameHistory.h"
#include "scores/SettingsStore.h"

#include <ctime>
#include <filesystem>
#include <string_view>
#include <vector>

namespace orbolith {

// Whether the file begins as every SQLite 3 file does: damage to such a file is the game's to
// repair, while a file of any other kind is somebody else's and is left alone.
[[nodiscard]] bool looksLikeSqliteFile(const std::filesystem::path& file);

// Every integer and text value of the key that can still be read from the damaged file, one per
// name (names without regard to case; of several rows for one name, the oldest, which a damaged
// index may have hidden while the game wrote a default beside it). Reads the table row by row,
// stepping over pages that cannot be read; never writes, locks or changes the file. Returns what
// it found, possibly nothing, and never throws for the file's contents.
[[nodiscard]] std::vector<StoredValue> salvageValues(const std::filesystem::path& damaged);

// Every readable game of the damaged file's history, in the order they were added (up to a
// million), read the same careful way; rows that hold what the game never writes are left out.
[[nodiscard]] std::vector<PlayedGame> salvageHistory(const std::filesystem::path& damaged);

// What rebuildLostRecords rebuilt.
struct RebuiltRecords {
    bool topTen = false; // the top-10 table
    int bests = 0;       // the profiles whose best game was rebuilt
};

// Rebuilds from the games of a recovered history, in the order played, the records that could not
// be read from the damaged file (`salvaged` holds the values that could): the top-10 table when
// none of its scores could be read (its names with it), and the best game of each profile whose
// best could not be read, as recording those games again leaves them: rows "score/level/pieces"
// under the name the profile had when the game ended, bests the game's own validation code. Writes
// to `store` in the caller's transaction.
RebuiltRecords rebuildLostRecords(SettingsStore& store, const std::vector<StoredValue>& salvaged,
                                  const std::vector<PlayedGame>& games);

// The same from the bytes of a file, for the fuzzer and the tests.
[[nodiscard]] std::vector<StoredValue> salvageValuesFromBytes(std::string_view bytes);
[[nodiscard]] std::vector<PlayedGame> salvageHistoryFromBytes(std::string_view bytes);

// "<file>.damaged-YYYYMMDD-HHMMSS" in local time, with "-2", "-3" ... added when a file of that
// name exists already.
[[nodiscard]] std::filesystem::path damagedFileName(const std::filesystem::path& file,
                                                    std::time_t when);

} // namespace orbolith
