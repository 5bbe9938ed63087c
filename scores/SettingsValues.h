#pragma once

// The values of the settings key and the four ways the game reads them. Every value the game
// keeps is named here; the window code reads and writes them only through these helpers or
// through the functions of Recording.h and HighScores.h.

#include "scores/SettingsStore.h"

#include <array>
#include <cstdint>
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
inline constexpr std::string_view NameBase = "Name";
inline constexpr std::string_view CodeBase = "Code";
inline constexpr std::string_view TopScoreBase = "TopScore";
inline constexpr std::string_view TopNameBase = "TopName";
// "SavedGame0" ... "SavedGame7": each profile's game in progress (SavedGame.h); empty: none.
inline constexpr std::string_view SavedGameBase = "SavedGame";
// "SavedGameTime0" ... "SavedGameTime7": when the turn kept in "SavedGameN" ended (or the game was
// removed), in nanoseconds of the system clock since 1970-01-01 UTC.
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

// A profile's game in progress as one save leaves it: `text` (SavedGame.h), or "" to remove it,
// made at `madeAt` (nanoseconds of the system clock, which every process on the machine shares).
// A save older than the one the store holds is not written: when two copies of the game play one
// profile on one file, the file ends with the save made last, in whatever order their writes
// reach it. At the same moment the later write wins. A store without a readable time (written
// before the times were kept) takes any save. True when written.
bool writeSavedGameIfLatest(SettingsStore& store, int profile, std::string_view text,
                            std::int64_t madeAt);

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
