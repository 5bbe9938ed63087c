#pragma once

// What the high-score window reads and writes: the top-10 table, a profile's best game and, at
// its close, its position and the eight names. Every text comes back ready to show.

#include "scores/SettingsStore.h"
#include "scores/SettingsValues.h"
#include "scores/StoredText.h"

#include <array>
#include <optional>
#include <string>

namespace orbolith {

// One row of the top-10 table as shown: the name cleaned and cut, and each number in decimal,
// or empty where the stored row has no such field.
struct TopTenRow {
    std::string name;
    std::string score;
    std::string level;
    std::string piecesLeft;
};
using TopTenTable = std::array<TopTenRow, TopTenRows>;

// Reads the ten rows; a missing name becomes "Nobody" and a missing row "0/1/10", both written
// back at once.
[[nodiscard]] TopTenTable readTopTen(SettingsStore& store);

// A profile's best game as shown. A profile without a stored code gets "0000000x0001x0010",
// written back at once; a code whose score reads as 0 counts as no best game.
struct BestGame {
    CodeFields fields;
    [[nodiscard]] bool exists() const { return fields.score != 0; }
};
[[nodiscard]] BestGame readBestGame(SettingsStore& store, int profile);

// The stored code of a profile's best game exactly as stored, for copying; empty when missing.
[[nodiscard]] std::string readBestCode(const SettingsStore& store, int profile);

// The accepted close: the window's position (none where the window system places the windows:
// the stored one stays), then the eight names in profile order.
void saveHighsWindow(SettingsStore& store, std::optional<WindowPosition> position,
                     const std::array<std::string, ProfileSlots>& names);

} // namespace orbolith
