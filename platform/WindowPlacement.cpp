#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace orbolith {

namespace {

bool windowSystemPlacesAll = false; // set while a WindowSystemPlacesWindows lives

} // namespace

bool programPlacesWindows() {
    return !windowSystemPlacesAll &&
           !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

WindowSystemPlacesWindows::WindowSystemPlacesWindows() {
    windowSystemPlacesAll = true;
}

WindowSystemPlacesWindows::~WindowSystemPlacesWindows() {
    windowSystemPlacesAll = false;
}

QRect titleBarAt(QPoint frameCorner, int frameWidth, int titleHeight) {
    // At least one pixel each way, since QRect::contains is false for an empty rectangle.
    return {frameCorner, QSize(std::max(frameWidth, 1), std::max(titleHeight, 1))};
}

bool titleBarReachable(const QRect& titleBar, const QList<QRect>& availableAreas) {
    // One area must hold the whole bar: with two screens 1920 wide side by side, a bar from x 1800
    // to 2199 lies in neither and fails.
    return std::ranges::any_of(availableAreas,
                               [&titleBar](const QRect& area) { return area.contains(titleBar); });
}

// Only the vertical position changes. With an area from 0 to 1039, a frame at top 500 and 600 high
// ends at 1099, overhangs by 60 and moves to 440. One 1200 high at top 100 would move to -160 and
// is held at 0.
QPoint cornerKeepingOnScreen(const QRect& frame, const QRect& availableArea) {
    QPoint corner = frame.topLeft();
    const int overhang = frame.bottom() - availableArea.bottom();
    if (overhang > 0) {
        corner.setY(std::max(availableArea.top(), frame.top() - overhang));
    }
    return corner;
}

QMargins FramePlacement::frameMargins(const QWidget& window) const {
    // A window manager's frame is known only while the window is shown; a window shown before
    // and hidden now has the frame it had then.
    if (const QWindow* handle = window.windowHandle(); handle != nullptr && window.isVisible()) {
        return handle->frameMargins();
    }
    return knownMargins;
}

QPoint FramePlacement::frameTopLeft(const QWidget& window) {
    if (const QWindow* handle = window.windowHandle(); handle != nullptr && window.isVisible()) {
        knownMargins = handle->frameMargins();
        return handle->framePosition();
    }
    return window.pos();
}

std::optional<QPoint> FramePlacement::placeToStore(const QWidget& window) {
    if (!programPlacesWindows()) {
        return std::nullopt;
    }
    return frameTopLeft(window);
}

void FramePlacement::moveFrame(QWidget& window, QPoint frameCorner) const {
    if (!window.testAttribute(Qt::WA_WState_Created)) {
        // Before its first showing a window's position is its frame's: the window manager puts
        // the frame's corner there.
        window.move(frameCorner);
        return;
    }
    // A window that exists already is placed by its client area, inside the frame it has.
    const QMargins margins = frameMargins(window);
    // setGeometry places the client area, so the margins are added: a frame corner at (100, 100)
    // with margins 4 left and 30 top puts the client at (104, 130).
    window.setGeometry(QRect(frameCorner + QPoint(margins.left(), margins.top()), window.size()));
}

bool FramePlacement::restore(QWidget& window, QPoint frameCorner) {
    if (!programPlacesWindows()) {
        return false;
    }
    const QMargins margins = frameMargins(window);
    const int titleHeight = margins.top() > 0
                                ? margins.top()
                                : QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QRect titleBar =
        titleBarAt(frameCorner, window.width() + margins.left() + margins.right(), titleHeight);
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.append(screen->availableGeometry());
    }
    if (!titleBarReachable(titleBar, areas)) {
        return false;
    }
    moveFrame(window, frameCorner);
    return true;
}

void FramePlacement::keepOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr || !window.isVisible() || !programPlacesWindows()) {
        return;
    }
    const QMargins margins = frameMargins(window);
    const QRect frame(frameTopLeft(window), window.size().grownBy(margins));
    const QPoint corner = cornerKeepingOnScreen(frame, screen->availableGeometry());
    if (corner != frame.topLeft()) {
        moveFrame(window, corner);
    }
}

QMargins expectedFrameMargins(const QWidget& window) {
    QMargins frame;
    if (const QWindow* handle = window.windowHandle(); handle != nullptr && window.isVisible()) {
        frame = handle->frameMargins();
    }
    // A visible window that reports no margins keeps zero; the style's estimate is only for a
    // window not yet visible.
    if (frame.isNull() && !window.isVisible()) {
        const int border = window.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        frame = QMargins(border, window.style()->pixelMetric(QStyle::PM_TitleBarHeight), border,
                         border);
    }
    return frame;
}

} // namespace orbolith
