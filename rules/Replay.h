#pragma once

// A replay is a whole game as the rules can play it again: the seed its pieces and stones are
// dealt from, every placement in order, and the result the game says it reached. The rules
// re-create the game from it move by move with playTurn, so the game, orbolith-verify and the
// ranking server all reach the same result from the same replay, or refuse it for the same
// reason. Its text is rules/ReplayText.h.

#include "rules/GameState.h"
#include "rules/Random.h"
#include "rules/ReplayFault.h"
#include "rules/Turn.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orbolith {

// The rules a replay was played by. A change that would deal or score any game differently takes
// a new number, and replays of another number are refused rather than played by the wrong rules.
inline constexpr std::int32_t RulesVersion = 1;

// The most levels a result can name (the validation code's four level digits), and so the most
// placements a game can hold: every piece of levels 1 to MaxReplayLevel. A replay with more moves
// is refused before any is played.
inline constexpr std::int32_t MaxReplayLevel = 9'999;
inline constexpr std::size_t MaxReplayMoves = 10 + 20 + 30 + 40 + 50 * (MaxReplayLevel - 4);

[[nodiscard]] ReplayResult resultOf(const GameState& game);

struct Replay {
    std::int32_t rulesVersion = RulesVersion;
    std::uint64_t seed = 0;
    // For a daily game, its day (days since 1970-01-01, UTC; rules/DailySeed.h), whose seed it
    // must have.
    std::optional<std::int32_t> day;
    std::vector<Move> moves;
    ReplayResult result; // as claimed
    friend bool operator==(const Replay&, const Replay&) = default;
};

// Plays a replay's moves one at a time from its seed, as a watcher steps through it: the game
// after each move, and what that move did.
class ReplayPlayer {
public:
    // The game as its first piece is dealt from the replay's seed, before any move.
    explicit ReplayPlayer(const Replay& played);

    [[nodiscard]] const GameState& game() const { return state; }
    [[nodiscard]] const Random& generator() const { return random; }
    [[nodiscard]] std::size_t played() const { return count; }
    [[nodiscard]] std::size_t moveCount() const { return replay.moves.size(); }
    [[nodiscard]] bool finished() const { return count == replay.moves.size(); }

    // Plays the next move. Returns why it cannot be played (the piece does not fit there, or the
    // game ended before it), and then changes nothing; nothing once every move is played.
    std::optional<std::string> step();
    // The same, with the fault as what went wrong and where.
    std::optional<MoveFault> playNext();

    // What the last move played did; nothing placed before the first.
    [[nodiscard]] const TurnOutcome& lastOutcome() const { return outcome; }

private:
    Replay replay;
    Random random;
    GameState state;
    TurnOutcome outcome;
    std::size_t count = 0;
};

// Why a move cannot be played on this game, in plain words (the cell taken, the cells off the
// board, the game already over); nothing when it can.
[[nodiscard]] std::optional<std::string> moveFault(const GameState& game, Move move);

// What re-playing a whole replay reached.
struct ReplayCheck {
    bool accepted = false;
    // Why not, one line naming the move ("move 17: ...") or the claim that differs.
    std::string reason;
    ReplayFault fault;          // the same, as what went wrong and the numbers it names
    std::size_t faultyMove = 0; // 1 for the first move; 0 when no move is at fault
    ReplayResult reached;       // where the moves that could be played left the game
    GameState game;             // the game after them
    std::uint64_t generatorState = 0;
};

// Re-plays every move from the seed and compares the end with the claimed result. Refused: an
// unknown rules version, a daily game whose seed is not its day's, more moves than any game can
// hold, a move that breaks the rules or comes after the game ended, and a claimed result other
// than the one the moves reach.
[[nodiscard]] ReplayCheck checkReplay(const Replay& replay);

// A game dealt from `seed` and played by `choose` to its end, or for `limit` moves, or until
// `choose` has no move or one that does not fit, as the replay that claims the result it reached:
// the way a test, a tool or a benchmark makes a real replay with a player of its own.
using MoveChooser = std::function<std::optional<Move>(const GameState&)>;
[[nodiscard]] Replay playedGame(std::uint64_t seed, std::size_t limit, const MoveChooser& choose);

// playedGame with firstFittingMove: a player that needs nothing but the rules.
[[nodiscard]] Replay firstFittingGame(std::uint64_t seed, std::size_t limit = MaxReplayMoves);

} // namespace orbolith
