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
// Version 2 is the same text with "orbolith-game 2" and one more line after the board:
//
//   replay ORB1-...        the game's replay so far (rules/ReplayText.h), its claimed result the
//                          position above
//
// A game that has no replay (resumed from a version 1 text) is written as version 1.
//
// Lines end with "\n". The reader trusts nothing: a text that is not exactly this form, or that
// describes a position the game can never be in when it waits for a move, is refused with the
// reason, and the caller starts a new game instead. A version 2 text whose replay cannot be read,
// or does not re-play to the very position the text describes, is not refused: its game goes on
// without a replay. No Qt, no I/O.

#include "rules/GameState.h"
#include "rules/Replay.h"
#include "rules/ReplayText.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbolith {

inline constexpr int SavedGameVersion = 1;
inline constexpr int SavedGameReplayVersion = 2;      // the text with the game's replay
inline constexpr std::size_t SavedGameMaxBytes = 512; // a version 1 text is about 130 bytes
// A version 2 text: the version 1 fields and the line of the longest replay.
inline constexpr std::size_t SavedGameWithReplayMaxBytes =
    SavedGameMaxBytes + MaxReplayTextLength + 8;
inline constexpr std::int32_t SavedGameMaxLevel = 9999;
inline constexpr std::int32_t SavedGameMaxScore = 999'999'999;

enum class SavedGameFault {
    None,
    WrongSize,       // empty, or longer than its version allows
    UnknownVersion,  // a first line of another format or version
    Malformed,       // a line missing, out of order, or not of its form
    OutOfRange,      // a level, score, piece count, shape or turn outside its range
    ImpossibleBoard, // stones on level 1, or a full 3 x 3 square of balls that would have cleared
    NoMove,          // the piece in hand fits nowhere: that game was over, not waiting
};

// Where a version 2 text's replay left its game.
enum class SavedReplay {
    None,       // a version 1 text: the game was saved without one
    Kept,       // re-played to the very position saved
    Unreadable, // a replay line that is not a replay's text
    Differs,    // refused by the rules, or reaching another position than the one saved
};

struct SavedGameReading {
    std::optional<GameState> game; // set when the text was read whole
    SavedGameFault fault = SavedGameFault::None;
    // The game's replay, when it re-plays to the saved position (SavedReplay::Kept), and the
    // generator's state it left: the game goes on drawing from there, as the seed deals it.
    std::optional<Replay> replay{};
    SavedReplay replayState = SavedReplay::None;
    std::uint64_t generatorState = 0;
};

// The stored text of a game waiting for the next move: version 2 with its replay so far, or
// version 1 for a game that has none.
[[nodiscard]] std::string writeSavedGame(const GameState& game,
                                         const std::optional<Replay>& replay = std::nullopt);

// The game a stored text describes, or the reason it is refused. Any bytes are safe.
[[nodiscard]] SavedGameReading readSavedGame(std::string_view text);

} // namespace orbolith
