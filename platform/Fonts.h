#pragma once

#include <QFont>

namespace orbolith {

// The windows were laid out for a small classic sans-serif face. Liberation Sans (fonts-liberation)
// has the metrics of the face the big level banner and the code box name, and sits close enough
// to the small one; sizes are in pixels so the fixed label boxes fit at any screen DPI.
inline constexpr int SmallTextPixels = 11; // 8 point text of the labels and edits
inline constexpr int NoteTextPixels = 10;  // the long explanatory lines under the board
inline constexpr int HighlightPixels = 16; // 12 point text of the blinking pieces label
inline constexpr int BannerPixels = 27;    // the level banner

[[nodiscard]] QFont windowFont(int pixelSize = SmallTextPixels, bool bold = false);

} // namespace orbolith
