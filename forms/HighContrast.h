#pragma once

// The game window's high-contrast look: every text at least 4.5 : 1 against what lies behind it
// (the blinking pieces-left count included) and the board's cell edges at least 3 : 1 against
// the cells' faces. The notes under the board stand on black instead of the cloud picture, the
// level banner turns a deeper blue and the cells' edges dark. Off, every control is back in its
// own colours.

namespace orbolith {

struct MainWindowDesign;

void applyHighContrast(const MainWindowDesign& design, bool on);

} // namespace orbolith
