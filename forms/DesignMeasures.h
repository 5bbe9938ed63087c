#pragma once

// Measures and colours that several of the windows' parts draw with.

#include <QColor>

namespace orbolith {

inline constexpr int CellPitch = 28;           // logical pixels from one board cell to the next
inline constexpr QColor Silver(192, 192, 192); // the panels' and the empty cells' face

} // namespace orbolith
