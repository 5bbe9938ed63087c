#pragma once

// Why a replay is refused, as what went wrong and the numbers it names, beside the English reason
// the rules write for orbolith-verify and the ranking server; a window that shows a refusal can
// say it in the player's language from this.

#include "rules/GameState.h"
#include "rules/Turn.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace orbolith {

// Where a game stands: after its last move, or as a replay claims it ends.
struct ReplayResult {
    std::int32_t score = 0;
    std::int32_t level = 1;
    std::int32_t piecesLeft = 0;
    bool gameOver = false;
    friend bool operator==(const ReplayResult&, const ReplayResult&) = default;
};

// What a move could not do.
enum class MoveFaultKind {
    GameOver,    // the game was already over
    BadRotation, // `rotation` is no number of quarter turns
    OffBoard,    // with its anchor on `col`, `row` the piece lies off the board
    CellTaken,   // `col`, `row` is taken by a stone (`stone`) or a ball
    Unplaceable, // the piece cannot be placed there for another reason
};

struct MoveFault {
    MoveFaultKind kind = MoveFaultKind::Unplaceable;
    int rotation = 0;
    int col = 0; // from 0, as the board counts
    int row = 0;
    bool stone = false;
    friend bool operator==(const MoveFault&, const MoveFault&) = default;
};

// A part of a replay's text that reading names.
enum class ReplayField {
    FormatVersion,
    RulesVersion,
    Flags,
    Seed,
    Day,
    Score,
    Level,
    PiecesLeft,
    MoveCount,
    Moves,
};

enum class ReplayFaultKind {
    None,
    // Reading the text:
    TooLong,          // longer than any game's replay
    NotAReplay,       // no "ORB<n>-" prefix
    FormatVersion,    // `number` is the text's format version, `limit` the one read here
    ForeignCharacter, // `character` is no digit of a body
    CutShort,         // cut short or with characters too many
    CheckMismatch,    // the check does not match
    EndsBefore,       // the body ends before `field`
    NotShortest,      // `field` is not in its shortest form
    TooLarge,         // `field` is too large
    UnknownFlags,     // the flags hold unknown bits
    SaysMoves,        // it says `number` moves and holds `limit`
    // Reading or checking:
    TooManyMoves, // `number` moves, more than `limit` (any game holds)
    // Checking the moves:
    RulesVersion, // played by rules version `number`; this program knows `limit`
    NotDailySeed, // its seed is not the daily seed of `day`
    Move,         // move number `move` (from 1) broke the rules: `moveFault`
    ClaimDiffers, // it claims `claimed`, but its moves reach `reached`
};

struct ReplayFault {
    ReplayFaultKind kind = ReplayFaultKind::None;
    bool damaged = false; // found reading the body, which the English words "it is damaged: ..."
    ReplayField field = ReplayField::FormatVersion;
    std::int64_t number = 0;
    std::int64_t limit = 0;
    char character = 0;
    std::int32_t day = 0;
    std::size_t move = 0;
    MoveFault moveFault;
    ReplayResult claimed;
    ReplayResult reached;
    friend bool operator==(const ReplayFault&, const ReplayFault&) = default;
};

// A fault of `kind`, and the same with what it names.
[[nodiscard]] ReplayFault faultOf(ReplayFaultKind kind);
[[nodiscard]] ReplayFault numberFault(ReplayFaultKind kind, std::int64_t number,
                                      std::int64_t limit);
[[nodiscard]] ReplayFault fieldFault(ReplayFaultKind kind, ReplayField field);
[[nodiscard]] ReplayFault characterFault(char character);
[[nodiscard]] ReplayFault dayFault(std::int32_t day);
[[nodiscard]] ReplayFault moveFaultAt(std::size_t move, const MoveFault& fault);
[[nodiscard]] ReplayFault claimFault(const ReplayResult& claimed, const ReplayResult& reached);

// The English name of a field, as the reasons say it ("pieces left").
[[nodiscard]] const char* fieldName(ReplayField field);

// Why a move cannot be played on this game; nothing when it can.
[[nodiscard]] std::optional<MoveFault> findMoveFault(const GameState& game, Move move);

// The fault in plain English words, as moveFault says it.
[[nodiscard]] std::string describe(const MoveFault& fault);

} // namespace orbolith
