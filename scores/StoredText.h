#pragma once

// Readers of the texts the settings store holds. Any player on the machine, or an administrator
// with the sqlite3 shell, may have written any text under any name, so nothing here trusts a
// stored form: whatever part of a text cannot be read counts as 0, no number overflows, and a
// name is cleaned before it is shown. No Qt, no I/O.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbolith {

inline constexpr std::size_t NameLength = 8; // characters a profile name shows and takes
inline constexpr std::string_view NoBestCode = "0000000x0001x0010"; // a profile without a best
inline constexpr std::string_view EmptyTopScoreRow = "0/1/10";      // a row never filled

// A decimal number of 1 to 10 ASCII digits that fits 32 bits; anything else (empty, a sign,
// a letter, a blank, more digits, a larger value) reads as 0.
[[nodiscard]] std::int32_t readNumberField(std::string_view field);

// The digit fields of a stored validation code: the score in characters 1-7, the level in
// characters 9-12 and the pieces left in characters 14-17. A code cut short gives what its
// remaining characters of a field say; a field that is absent or not all digits reads as 0.
struct CodeFields {
    std::int32_t score = 0;
    std::int32_t level = 0;
    std::int32_t piecesLeft = 0;
};
[[nodiscard]] CodeFields readCodeFields(std::string_view code);

// A top-10 row as stored: "score/level/pieces". It is split at "/" with empty fields skipped
// (a leading "/" and runs of "/" separate nothing). A field that is not there is empty (nullopt);
// one that is there but cannot be read is 0; fields after the third are ignored.
struct TopScoreRow {
    std::optional<std::int32_t> score;
    std::optional<std::int32_t> level;
    std::optional<std::int32_t> piecesLeft;
};
[[nodiscard]] TopScoreRow readTopScoreRow(std::string_view text);

// The row text the game writes: the three numbers in decimal joined by "/".
[[nodiscard]] std::string formatTopScoreRow(std::int32_t score, std::int32_t level,
                                            std::int32_t piecesLeft);

// A stored name as it is shown: UTF-8 decoded (a byte that is not part of valid UTF-8 is taken
// as the Latin-1 character of that value), control characters and the invisible characters that
// break or reorder a line removed, then cut to its first NameLength characters. UTF-8 out.
[[nodiscard]] std::string displayName(std::string_view stored);

// Whether a stored "LastUser" names one of the eight profiles.
[[nodiscard]] constexpr bool isProfileIndex(std::int64_t value) {
    return value >= 0 && value <= 7;
}

} // namespace orbolith
