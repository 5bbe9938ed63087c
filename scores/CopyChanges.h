#pragma once

// Inside the settings access (scores/ only): what the handlers run on the copy in memory changed
// against the file's values as read last, and how those changes reach the file once it is free.

#include "scores/SettingsStore.h"

#include <string_view>
#include <vector>

namespace orbolith {

// The key of the values in the file of waiting writes that are written only where missing.
inline constexpr std::string_view FillKey = "only where missing";

// A value a handler changed while the file was held: `fill` when it had no value before (a
// default the game writes back), to be written only where the file still has none.
struct ChangedValue {
    StoredValue value;
    bool fill = false;
};

// The values of `after` that `before` lacks (fills) or holds otherwise (names compared as the
// table does, without regard to case).
[[nodiscard]] std::vector<ChangedValue> changedValues(const std::vector<StoredValue>& before,
                                                      const std::vector<StoredValue>& after);

// Writes `changes` on `store`: a fill only where the file still has no value; a profile's saved
// game with its stamp, unless the file holds a later save (writeSavedGameIfLatest).
void writeChanges(SettingsStore& store, const std::vector<ChangedValue>& changes);

} // namespace orbolith
