#pragma once

// The player's three preferences, kept in the settings file as they always were: "ShowLanding"
// (1 shows where the piece would land, 0 hides it), "HighContrast" (1 on, 0 off) and "Zoom" (the
// game window's zoom in percent, one of ZoomSteps). One setter for all three: the session's
// setPreference, which stores the value and signals preferenceChanged.

#include <array>
#include <cstddef>
#include <string_view>

namespace orbolith {

class SettingsStore;

enum class Preference {
    ShowLanding,  // Game > Show Where It Lands: 1 or 0
    HighContrast, // Game > High Contrast: 1 or 0
    Zoom,         // Game > Zoom: the percent, one of ZoomSteps
};

class Preferences {
public:
    [[nodiscard]] int value(Preference which) const { return values[slot(which)]; }
    [[nodiscard]] bool showsLanding() const { return value(Preference::ShowLanding) != 0; }
    [[nodiscard]] bool highContrast() const { return value(Preference::HighContrast) != 0; }
    [[nodiscard]] int zoom() const { return value(Preference::Zoom); }

    // Takes `value` when the preference can have it (any number for the two switches, read as
    // on or off; only one of ZoomSteps for the zoom) and it differs from the one held: true
    // when the preference changed.
    bool set(Preference which, int value);

    // All three as stored; whatever cannot be read gives the preference's default, and nothing
    // is written back.
    void read(const SettingsStore& store);
    // The one preference under its stored name.
    void write(SettingsStore& store, Preference which) const;
    [[nodiscard]] static std::string_view storedName(Preference which);

private:
    [[nodiscard]] static std::size_t slot(Preference which) {
        return static_cast<std::size_t>(which);
    }

    std::array<int, 3> values{1, 0, 100}; // shown, off, as designed
};

} // namespace orbolith
