#pragma once

// A window's frame corner as the settings file keeps it, for the window's close: none where the
// program does not place its windows (FramePlacement::placeToStore), and the stored one stays.

#include "scores/SettingsValues.h"

#include <QPoint>

#include <optional>

namespace orbolith {

[[nodiscard]] inline std::optional<WindowPosition> storedPlace(std::optional<QPoint> corner) {
    if (!corner) {
        return std::nullopt;
    }
    return WindowPosition{corner->y(), corner->x()};
}

} // namespace orbolith
