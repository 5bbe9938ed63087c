#pragma once

// The values of the settings key and the four ways the game reads them. Every value the game
// keeps is named here; the window code reads and writes them only through these helpers or
// through the functions of Recording.h and HighScores.h.

#include "scores/SettingsStore.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orbolith {

inline constexpr int ProfileSlots = 8; // "Name0" ... "Name7", "Code0" ... "Code7"
inline constexpr int TopTenRows = 10;  // "TopScore0" ... "TopScore9", "TopName0" ... "TopName9"

inline constexpr std::string_view LastUserValue = "LastUser";
inline constexpr std::string_view SoundValue = "Sound";
inline constexpr std::string_view ShowLandingValue = "ShowLanding";   // 1 shows where a piece lands
inline constexpr std::string_view HighContrastValue = "HighContrast"; // 1 draws in high contrast
inline constexpr std::string_view ZoomValue = "Zoom"; // the game window's zoom, in percent
// The language chosen under Game > Language, a text: "de", "pt_BR", "en"...; empty or missing
// follows the desktop's locale.
inline constexpr std::string_view LanguageValue = "Language";
inline constexpr std::string_view NameBase = "Name";
inline constexpr std::string_view CodeBase = "Code";
inline constexpr std::string_view TopScoreBase = "TopScore";
inline constexpr std::string_view TopNameBase = "TopName";
// "SavedGame0" ... "SavedGame7": each profile's game in progress (SavedGame.h); empty: none.
inline constexpr std::string_view SavedGameBase = "SavedGame";
// "SavedGameTime0" ... "SavedGameTime7": the stamp of the save kept in "SavedGameN" (or of the
// game's removal), which orders the saves: nanoseconds of the system clock since 1970-01-01 UTC
// when the save was made, or one more than the latest stamp its copy of the game had seen when
// that is later (a clock set back, or another copy's clock ahead). See SaveStamps.
inline constexpr std::string_view SavedGameTimeBase = "SavedGameTime";
inline constexpr std::string_view NobodyName = "Nobody";

// A base name with its one index digit: indexedName("Name", 3) is "Name3". Index 0-9.
[[nodiscard]] std::string indexedName(std::string_view base, int index);

// The default name of profile n: "User 1" ... "User 8".
[[nodiscard]] std::string defaultProfileName(int profile);

// The integer with fallback: "LastUser". A value that is missing, unreadable or not a profile
// index 0-7 selects profile 0, and 0 is written back at once.
[[nodiscard]] int readLastUser(SettingsStore& store);

// "ShowLanding": 0 hides where the piece would land, and every other state of the value (1,
// missing, text, another number, out of range) shows it. Nothing is written back.
[[nodiscard]] bool readShowLanding(const SettingsStore& store);

// "HighContrast": 1 turns it on; every other state of the value leaves it off. Nothing is
// written back.
[[nodiscard]] bool readHighContrast(const SettingsStore& store);

// The zoom steps of the game window, in percent, smallest first; 100 is the window as designed.
inline constexpr std::array<int, 4> ZoomSteps{100, 150, 200, 300};
inline constexpr int UnzoomedPercent = 100;

// "Zoom": one of the zoom steps; every other state of the value (missing, text, a blob, 0, a
// percent between the steps, negative, huge) reads as 100. Nothing is written back.
[[nodiscard]] int readZoom(const SettingsStore& store);

// "Language": the stored text, at most a few letters; every other state of the value (missing,
// an integer, an overlong or damaged text) reads as empty, the desktop's language. Nothing is
// written back.
[[nodiscard]] std::string readLanguage(const SettingsStore& store);

// The largest stamp a save can carry: a stored stamp above it (as far as INT64_MAX) leaves no
// room for the stamps after it, and counts as none.
inline constexpr std::int64_t LatestSaveStamp =
    std::numeric_limits<std::int64_t>::max() - (1LL << 40);

// The stamp stored for a profile's saved game; nothing when there is none, it is no integer or it
// is out of range (negative or above LatestSaveStamp).
[[nodiscard]] std::optional<std::int64_t> readSaveStamp(const SettingsStore& store, int profile);

// A profile's game in progress as one save leaves it: `text` (SavedGame.h), or "" to remove it,
// carrying `stamp` (SaveStamps). A save whose stamp is lower than the one the store holds is not
// written: when two copies of the game play one profile on one file, a save that waited for the
// file is not written over one made after it. At the same stamp the later write wins. A store
// without a readable stamp (written before stamps were kept, or out of range) takes any save. True
// when written.
bool writeSavedGameIfLatest(SettingsStore& store, int profile, std::string_view text,
                            std::int64_t stamp);

// Hands out the stamps of one run's saves, in an order that only grows: each stamp is the system
// clock's nanoseconds, or one more than the latest stamp this run has made or found stored for the
// profile, whichever is later. A clock set back, or a stamp stored in the future (by this
// computer's clock when it was ahead, or another copy's), therefore never holds a save back: the
// next save is stamped after it. Only two saves that never saw each other (both kept waiting while
// the file was held) are ordered by their clocks alone.
class SaveStamps {
public:
    using Clock = std::function<std::int64_t()>;
    SaveStamps();
    explicit SaveStamps(Clock clock);

    // The stamp of a save made now on `store`: the file itself, or the copy of what was read last
    // while another program holds the file.
    [[nodiscard]] std::int64_t next(const SettingsStore& store, int profile);
    // The last stamp handed out; 0 before the first.
    [[nodiscard]] std::int64_t last() const { return lastStamp; }

private:
    Clock now;
    std::int64_t lastStamp = 0;
};

// One save of a profile's game (or its removal, with an empty text) as work for
// SettingsAccess::runWrite, which runs it on the file, or on the copy of what was read last and
// again on the file once it is free. Its stamp is taken from `stamps` at the first run, on the
// store that run reaches, and kept by every copy of the work; each run writes the save with
// writeSavedGameIfLatest. The first run must be on the thread that owns `stamps`.
class SavedGameWrite {
public:
    SavedGameWrite(SaveStamps& stamps, int profile, std::string text);
    void operator()(SettingsStore& store) const;

private:
    struct Save {
        SaveStamps* stamps;
        int profile;
        std::string text;
        std::optional<std::int64_t> stamp;
    };
    std::shared_ptr<Save> save;
};

// Window positions: applied only when both values of the pair can be read; nothing is written
// when they cannot. A value beyond what a screen coordinate can be (+-32767) counts as unreadable.
struct WindowPosition {
    std::int32_t top = 0;
    std::int32_t left = 0;
};
struct PositionNames {
    std::string_view top;
    std::string_view left;
};
inline constexpr PositionNames MainWindowPosition{"MainTop", "MainLeft"};
inline constexpr PositionNames HighsWindowPosition{"HighsTop", "HighsLeft"};
inline constexpr PositionNames StatisticsWindowPosition{"StatisticsTop", "StatisticsLeft"};

[[nodiscard]] std::optional<WindowPosition> readWindowPosition(const SettingsStore& store,
                                                               PositionNames names);
void writeWindowPosition(SettingsStore& store, PositionNames names, WindowPosition position);

// The string with default: a missing or empty value, or one of the integer kind, is replaced by
// `fallback`, which is written back under the same name at once.
[[nodiscard]] std::string readStringWithDefault(SettingsStore& store, std::string_view name,
                                                std::string_view fallback);

// The string without default: a missing value, or one of the integer kind, reads as empty.
[[nodiscard]] std::string readStringOrEmpty(const SettingsStore& store, std::string_view name);

// The music choice as stored: its text ("" when missing), or nullopt when "Sound" holds an
// integer. What the text means is the music's to judge.
[[nodiscard]] std::optional<std::string> readStoredSound(const SettingsStore& store);

// The eight profile names as the Login menu and the high-score window show them (missing ones
// replaced by their defaults and written back; each cleaned and cut by displayName).
[[nodiscard]] std::array<std::string, ProfileSlots> readProfileNames(SettingsStore& store);

} // namespace orbolith
