#pragma once

// Where a top-level window stands on the desktop. The stored "Top" and "Left" of a window are
// the top-left corner of its frame, the outer edge with the title bar; saving and restoring speak
// of that same corner, with or without a window manager, so a window reopens where it was left.
// A restored corner is used only when the title bar would then lie on some screen's available
// area, where the player can grab it; otherwise the window system places the window.
// A Wayland compositor places every window itself and tells no program where it stands: there
// nothing is restored and nothing is stored, and the stored places stay as they are.

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>

#include <optional>

class QWidget;

namespace orbolith {

// Whether the program may put its windows where it wants them and learn where they stand: not on
// Wayland, where the compositor places them.
[[nodiscard]] bool programPlacesWindows();

// While it lives, the windows are taken as placed by the window system, whatever the platform
// (the tests' offscreen platform lets the program place them).
class WindowSystemPlacesWindows {
public:
    WindowSystemPlacesWindows();
    ~WindowSystemPlacesWindows();

    WindowSystemPlacesWindows(const WindowSystemPlacesWindows&) = delete;
    WindowSystemPlacesWindows& operator=(const WindowSystemPlacesWindows&) = delete;
};

class FramePlacement {
public:
    // What the window's close stores: the frame's top-left corner, or nothing where the program
    // does not place its windows.
    [[nodiscard]] std::optional<QPoint> placeToStore(const QWidget& window);

    // The frame's top-left corner now: what the window's close stores. It also notes the frame's
    // margins, which a hidden window no longer reports, for the next restore.
    [[nodiscard]] QPoint frameTopLeft(const QWidget& window);

    // Puts the frame's top-left corner at the stored place when the program places its windows
    // and the title bar is reachable there; returns whether it did. Call it before the window is
    // shown.
    bool restore(QWidget& window, QPoint frameCorner);

    // After the window has grown downwards: keeps its top-left when all of the frame fits on its
    // screen's available area, else moves it up just enough, never above that area's top. Where
    // the program does not place its windows, the window system keeps it on the screen.
    void keepOnScreen(QWidget& window);

private:
    [[nodiscard]] QMargins frameMargins(const QWidget& window) const;
    void moveFrame(QWidget& window, QPoint frameCorner) const;

    QMargins knownMargins;
};

// The rectangle of a frame's title bar, for a frame of the given outer width at the corner.
[[nodiscard]] QRect titleBarAt(QPoint frameCorner, int frameWidth, int titleHeight);

// The frame the window manager puts around `window`: as it is once the window is shown, and
// before that a title bar and thin borders reckoned from the style.
[[nodiscard]] QMargins expectedFrameMargins(const QWidget& window);

// Whether the title bar lies wholly within one of the available areas.
[[nodiscard]] bool titleBarReachable(const QRect& titleBar, const QList<QRect>& availableAreas);

// The top-left corner a frame grown to its new size keeps or moves to: unchanged when it fits
// in the available area, else moved up just enough, never above the area's top.
[[nodiscard]] QPoint cornerKeepingOnScreen(const QRect& frame, const QRect& availableArea);

} // namespace orbolith
