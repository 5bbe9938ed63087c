#pragma once

// The game's pictures, all drawn in code. Every pixmap is drawn at its physical size
// (logical size x device pixel ratio) and carries that ratio, so it stays sharp on high-DPI
// screens while keeping its logical size in layouts.

#include <QIcon>
#include <QPixmap>
#include <QRgb>

namespace orbolith {

enum class BallColour {
    Red,  // balls placed in the current level; the preview's other balls
    Blue, // the anchor ball of the preview
    Grey, // stones carried over from an earlier level
};

inline constexpr int BallSize = 24; // logical pixels, square
inline constexpr int BackgroundWidth = 358;
inline constexpr int BackgroundHeight = 429;
inline constexpr int AboutPictureSize = 32; // logical pixels, square

// The light grey the balls sit on; it matches the silver of the cells they are shown in.
inline constexpr QRgb BallGround = qRgb(191, 191, 191);

// A shaded sphere lit from the upper left, on the ball ground filling the square.
[[nodiscard]] QPixmap drawBall(BallColour colour, qreal devicePixelRatio);

// The blue cloud texture behind the panels of the game and high-score windows. It is the same
// on every run and at every ratio; pictures are kept in the pixmap cache once drawn.
[[nodiscard]] QPixmap drawBackground(qreal devicePixelRatio);

// The window and task-bar icon, at 16, 32, 48 and 64 pixels: a 4 x 4 grid of cells, twelve
// holding red balls and four empty.
[[nodiscard]] QIcon drawWindowIcon();

// The About window's picture: a torch before a town under a cyan sky, in 16 colours.
[[nodiscard]] QPixmap drawAboutPicture(qreal devicePixelRatio);

} // namespace orbolith
