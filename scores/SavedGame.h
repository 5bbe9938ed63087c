#pragma once

// The stored form of a game in progress, kept per profile so a game survives the window's close,
// a crash or a change of player. It is a short text, one field a line, that a person can read in
// the sqlite3 shell and a later version of the game can still read:
//
//   orbolith-game 1        the format and its version
//   level 3                1-9999
//   score 1234             0-999999999
//   pieces 7               pieces of this level still to place, the one in hand included
//   piece 2 1              the piece in hand: its shape 0-6 (I O L J T S Z) and quarter turns 0-3
//   board                  then eight rows, top row first, each eight cells from the left:
//   ........                 "." empty, "o" a ball of this level, "#" a stone
//
// Lines end with "\n". The reader trusts nothing: a text that is not exactly this form, or that
// describes a position the game can never be in when it waits for a move, is refused with the
// reason, and the caller starts a new game instead. No Qt, no I/O.

#include "rules/GameState.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbolith {

inline constexpr int SavedGameVersion = 1;
inline constexpr std::size_t SavedGameMaxBytes = 512; // a version 1 text is about 130 bytes
inline constexpr std::int32_t SavedGameMaxLevel = 9999;
inline constexpr std::int32_t SavedGameMaxScore = 999'999'999;

enum class SavedGameFault {
    None,
    WrongSize,       // empty, or longer than SavedGameMaxBytes
    UnknownVersion,  // a first line of another format or version
    Malformed,       // a line missing, out of order, or not of its form
    OutOfRange,      // a level, score, piece count, shape or turn outside its range
    ImpossibleBoard, // stones on level 1, or a full 3 x 3 square of balls that would have cleared
    NoMove,          // the piece in hand fits nowhere: that game was over, not waiting
};

struct SavedGameReading {
    std::optional<GameState> game; // set when the text was read whole
    SavedGameFault fault = SavedGameFault::None;
};

// The stored text of a game waiting for the next move.
[[nodiscard]] std::string writeSavedGame(const GameState& game);

// The game a stored text describes, or the reason it is refused. Any bytes are safe.
[[nodiscard]] SavedGameReading readSavedGame(std::string_view text);

} // namespace orbolith
