#pragma once

// The game window's high-contrast look: every text at least 4.5 : 1 against what lies behind it
// (the blinking pieces-left count and the selected code included) and the board's cell edges at
// least 3 : 1 against the cells' faces. The notes under the board stand on black instead of the
// cloud picture, the level banner turns a deeper blue, the cells' edges dark and selected text
// white on deep blue. Off, every control is back in its own colours.

namespace orbolith {

struct HighScoreWindowDesign;
struct GameWindowDesign;
struct LowerArea;

// The play area's part: the cells' edges, the background and the level banner.
void applyHighContrast(const GameWindowDesign& design, bool on);
// The lower area's part: selected text in the code and the address boxes.
void applyHighContrast(const LowerArea& area, bool on);

// The high-score window's: the shown profile's button, which the design shows switched off,
// reads white on deep blue, the Copy button switched off (no game to copy) dark grey, and selected
// text in the boxes white on deep blue, each at least 4.5 : 1. Off, they are back in the style's
// colours.
void applyHighContrast(const HighScoreWindowDesign& design, bool on);

} // namespace orbolith
