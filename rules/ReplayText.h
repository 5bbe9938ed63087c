#pragma once

// A replay's text: one line that a player can paste into a chat, an e-mail or an address, and
// that the game, orbolith-verify and the ranking server read alike. It is
//
//   ORB1-<body>
//
// where 1 is the format's version and the body is Crockford's base 32 (digits and upper-case
// letters without I, L, O and U) of these bytes:
//
//   rules version     unsigned LEB128
//   flags             one byte: 1 the game is over, 2 a daily game; no other bit
//   seed              eight bytes, most significant first
//   day               unsigned LEB128, for a daily game only: days since 1970-01-01 (UTC)
//   score, level, pieces left      three unsigned LEB128 numbers, the result claimed
//   moves             unsigned LEB128 count, then a byte for each placement in order:
//                     quarter turns << 6 | anchor column << 3 | anchor row
//   check             CRC-32 (the one of zlib and PNG) of the format version's byte and every
//                     byte above, four bytes, most significant first
//
// Every number is written in its shortest form and no bits follow the last byte, so a replay has
// exactly one text. The check catches any one character typed wrong and any lost, added or
// swapped characters but for one chance in four thousand million. Reading ignores white space
// (a line broken by a mail program) and letter case, and takes O for 0 and I and L for 1, as
// Crockford's alphabet does. A game of 400 pieces is about 680 characters.

#include "rules/Replay.h"

#include <string>
#include <string_view>
#include <variant>

namespace orbolith {

inline constexpr int ReplayFormatVersion = 1;
inline constexpr std::string_view ReplayPrefix = "ORB1-";

// The longest text a replay of MaxReplayMoves can have, with room for white space no reader needs
// more than.
inline constexpr std::size_t MaxReplayTextLength = 2 * (MaxReplayMoves + 64) * 8 / 5;

[[nodiscard]] std::string writeReplay(const Replay& replay);

// A replay read from text, or why the text is not one (one line: not a replay, an unknown format
// version, a check that does not match, or a damaged body). Moves are not played here:
// checkReplay does that.
struct ReplayReading {
    std::optional<Replay> replay;
    std::string reason;
    ReplayFault fault; // the same, as what went wrong and the numbers it names
};

[[nodiscard]] ReplayReading readReplay(std::string_view text);

} // namespace orbolith
