#pragma once

// The game kept in the settings file beside the session: each profile's game in progress
// ("SavedGame0" ... "SavedGame7", stamped in "SavedGameTime0" ... "SavedGameTime7"), saved at the
// end of every turn that leaves the game waiting for a move and resumed at a log-in, and the
// finished game recorded (top ten, the profile's best, the history) with its saved game removed
// in the same transaction. The session owns one and calls it; it knows nothing of the turn.

#include "rules/GameState.h"
#include "rules/Replay.h"
#include "scores/SavedGame.h"
#include "scores/SettingsValues.h"
#include "validation/ValidationCode.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orbolith {

class SessionStore;
class SettingsStore;

class SavedGameKeeper {
public:
    explicit SavedGameKeeper(SessionStore& sessionStore) : store(sessionStore) {}

    // The name a profile's game in progress is stored under.
    [[nodiscard]] static std::string savedGameName(int profile);

    // Reads the profile's saved game within the start's one read of the file, for the first
    // resume() to take.
    void readAtStart(const SettingsStore& file, int profile);

    // The profile's saved game: the one read at the start, or read now. A game that cannot be
    // read is removed (so that the player is told once) and reported as ignored.
    struct Resumed {
        std::optional<GameState> game; // none: a new game begins
        bool ignored = false;          // a saved game was there but could not be read
        // The game's replay so far when it re-plays to the saved position, and the generator's
        // state it reached; none for a game saved without one, or whose replay differs.
        std::optional<Replay> replay{};
        SavedReplay replayState = SavedReplay::None;
        std::uint64_t generatorState = 0;
    };
    [[nodiscard]] Resumed resume(int profile);

    // The game waiting for the next move, saved for the profile with its replay so far (none for
    // a game that has none).
    void save(const GameState& game, int profile, const std::optional<Replay>& replay);
    void forget(int profile);
    // The finished game recorded with its replay (none for a game that has none), and its saved
    // game removed, in one transaction. The end time is taken now, so a write made again later
    // (on a file another program held) adds the very same row to the history. A daily game
    // (its replay has a day) is the profile's ranked try or practice (markDailyTry).
    void record(const GameState& game, int profile, const std::string& name,
                const ValidationCode& code, const std::optional<Replay>& replay);

    // The stamp of the last save (or removal), as stored beside it (SaveStamps); 0 before the
    // first.
    [[nodiscard]] std::int64_t lastSaveTime() const { return stamps.last(); }

private:
    struct StoredText {
        std::string text;
        bool unreadable = false; // a value of another kind than text
    };
    [[nodiscard]] static StoredText readText(const SettingsStore& file, int profile);
    // Stamped when it is made, not when it reaches the file: a save that waited for the file is
    // not written over one made later, by this copy of the game or another (SaveStamps).
    void keep(int profile, std::string text);

    SessionStore& store;
    SaveStamps stamps;
    std::optional<StoredText> readAtStartText; // the last player's, read by the start
};

} // namespace orbolith
