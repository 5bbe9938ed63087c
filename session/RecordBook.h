#pragma once

// What the windows read of the settings file and keep in it, lent by the session: the high-score
// window's table, best games and codes, whose close keeps the profile names (and the session
// hears of them at once, to tell the other windows), and the statistics window's history. The
// windows see only these calls; the file itself stays the session's.

#include "scores/GameHistory.h"
#include "scores/HighScores.h"
#include "scores/SettingsStore.h"
#include "scores/SettingsValues.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace orbolith {

class SettingsAccess;

using ProfileNames = std::array<std::string, ProfileSlots>;

class RecordBook {
public:
    // `settings` must outlive the book; `profilesRenamed` hears the names as stored after the
    // high-score window's close (nothing when empty).
    RecordBook(SettingsAccess& settings, std::function<void(const ProfileNames&)> profilesRenamed);

    // --- The high-score window: open from its showing to its accepted close, on a handle of
    // its own ---------------------------------------------------------------------------------
    struct HighScoresShown {
        std::optional<WindowPosition> position;
        ProfileNames names;
        TopTenTable topTen;
        BestGame best; // of the profile asked for
    };
    // Opens the window's handle and reads what it shows first, in one transaction.
    [[nodiscard]] HighScoresShown openHighScores(int profile);
    [[nodiscard]] bool highScoresOpen() const { return highsHandle.has_value(); }
    [[nodiscard]] BestGame bestGame(int profile);
    // The stored code of the profile's best game, as stored now; empty while the window is
    // closed.
    [[nodiscard]] std::string bestCode(int profile);
    // The accepted close: the window's position (when there is one to store) and the eight
    // names in one transaction, the handle closed, and the names as stored handed to the session.
    void closeHighScores(std::optional<WindowPosition> position, const ProfileNames& names);

    // --- Any other window ------------------------------------------------------------------
    // The profile's games, each with whether it has a replay (the texts are read one at a time,
    // historyReplay).
    [[nodiscard]] GameHistory history(int profile);
    // The replay's text of the game in the history's row `rowId`; empty when it has none.
    [[nodiscard]] std::string historyReplay(std::int64_t rowId);
    [[nodiscard]] std::optional<WindowPosition> windowPosition(PositionNames names);
    void keepWindowPosition(PositionNames names, WindowPosition position);

private:
    SettingsAccess& settings;
    std::function<void(const ProfileNames&)> profilesRenamed;
    std::optional<SettingsStore> highsHandle; // open from each showing to its accepted close
};

} // namespace orbolith
