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

// The same from the bytes of a file, for the fuzzer and the tests.
[[nodiscard]] std::vector<StoredValue> salvageValuesFromBytes(std::string_view bytes);
[[nodiscard]] std::vector<PlayedGame> salvageHistoryFromBytes(std::string_view bytes);

// "<file>.damaged-YYYYMMDD-HHMMSS" in local time, with "-2", "-3" ... added when a file of that
// name exists already.
[[nodiscard]] std::filesystem::path damagedFileName(const std::filesystem::path& file,
                                                    std::time_t when);

} // namespace orbolith
