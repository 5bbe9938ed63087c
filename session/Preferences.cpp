#include "session/Preferences.h"

#include "scores/SettingsStore.h"
#include "scores/SettingsValues.h"

#include <algorithm>

namespace orbolith {

bool Preferences::set(Preference which, int value) {
    if (which == Preference::Zoom) {
        if (std::ranges::find(ZoomSteps, value) == ZoomSteps.end()) {
            return false;
        }
    } else {
        value = value != 0 ? 1 : 0;
    }
    if (value == values[slot(which)]) {
        return false;
    }
    values[slot(which)] = value;
    return true;
}

void Preferences::read(const SettingsStore& store) {
    values[slot(Preference::ShowLanding)] = readShowLanding(store) ? 1 : 0;
    values[slot(Preference::HighContrast)] = readHighContrast(store) ? 1 : 0;
    values[slot(Preference::Zoom)] = readZoom(store);
}

void Preferences::write(SettingsStore& store, Preference which) const {
    store.writeInteger(storedName(which), value(which));
}

std::string_view Preferences::storedName(Preference which) {
    switch (which) {
    case Preference::ShowLanding:
        return ShowLandingValue;
    case Preference::HighContrast:
        return HighContrastValue;
    case Preference::Zoom:
        break;
    }
    return ZoomValue;
}

} // namespace orbolith
