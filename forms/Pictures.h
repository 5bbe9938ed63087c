#pragma once

// The game's pictures, all drawn in code. Every pixmap is drawn at its physical size
// (logical size x device pixel ratio) and carries that ratio, so it stays sharp on high-DPI
// screens while keeping its logical size in layouts.

#include <QIcon>
#include <QPixmap>
#include <QRegion>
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

// The zoomed window's pictures are drawn at the zoomed size, never scaled up: a picture is drawn
// at the ratio `zoomedRatio` gives (the zoom folded into the screen's ratio), so it has as many
// pixels as the zoomed size needs, and `atScreenRatio` then gives it back the screen's ratio, so
// its logical size is the zoomed one.
[[nodiscard]] inline qreal zoomedRatio(qreal devicePixelRatio, int zoomPercent) {
    return devicePixelRatio * zoomPercent / 100.0;
}
[[nodiscard]] QPixmap atScreenRatio(QPixmap picture, qreal devicePixelRatio);

// A shaded sphere lit from the upper left, on the ball ground filling the square.
[[nodiscard]] QPixmap drawBall(BallColour colour, qreal devicePixelRatio);

// The blue cloud texture behind the panels of the game and high-score windows. It is the same
// on every run and at every ratio; pictures are kept in the pixmap cache once drawn.
[[nodiscard]] QPixmap drawBackground(qreal devicePixelRatio);
// Only the top `logicalHeight` rows of the same picture, for a window that shows no more yet.
[[nodiscard]] QPixmap drawBackgroundTop(qreal devicePixelRatio, int logicalHeight);
// Of those rows only the given parts (logical pixels), the rest left black: for a window whose
// panels cover most of its background. Drawn afresh each time, never cached.
[[nodiscard]] QPixmap drawBackgroundParts(qreal devicePixelRatio, int logicalHeight,
                                          const QRegion& parts);

// The window and task-bar icon: a 4 x 4 grid of cells, twelve holding red balls and four empty.
// It offers 16, 32, 48 and 64 pixels and draws each size when it is first asked for.
[[nodiscard]] QIcon drawWindowIcon();

// The About window's picture: a torch before a town under a cyan sky, in 16 colours.
[[nodiscard]] QPixmap drawAboutPicture(qreal devicePixelRatio);

} // namespace orbolith
