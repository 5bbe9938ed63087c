#pragma once

// The game window at a zoom: every length of the design (geometry, bevels, fonts) multiplied by
// the zoom and rounded to whole pixels, so the window stays crisp and fixed-size at each step.
// The pictures are not scaled here: their owners draw them afresh at the zoomed size.

#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <vector>

class QMenu;
class QWidget;

namespace orbolith {

// A designed length at a zoom (percent), rounded to the nearest pixel; a line of the design stays
// at least a pixel wide.
[[nodiscard]] int zoomedLength(int designed, int percent);
// A designed point at a zoom.
[[nodiscard]] QPoint zoomedPoint(QPoint designed, int percent);
// A designed rectangle at a zoom: its edges are scaled, not its size, so rectangles that touch
// in the design still touch.
[[nodiscard]] QRect zoomedRect(const QRect& designed, int percent);
// A designed font at a zoom: a pixel size is scaled and rounded down, so the text still fits its
// zoomed box (the 11-pixel text becomes 16, 22 and 33 pixels); a point size is scaled.
[[nodiscard]] QFont zoomedFont(const QFont& designed, int percent);

// The largest zoom step up to `chosen` at which a window whose client area is `designed` at 100 %
// fits on its screen's available area under a title bar; 100 when none does.
[[nodiscard]] int fittingStep(int chosen, QSize designed, const QWidget& window);

// Puts a window's controls at a zoom. The controls' designed geometry, fonts and bevels are
// noted the first time the window leaves 100 % (until then nothing is kept), and every zoom is
// worked out from them, so going back to 100 % gives the designed window again.
class WindowZoom {
public:
    // Zooms `window` (its font, and so its menu bar's), its menus, and every control placed in
    // `client` or in one of the panels under it. Controls that move while the game runs (cell
    // views, preview balls) are zoomed too, and their owners place them again after this.
    void apply(QWidget& window, QWidget& client, int percent);

private:
    struct Designed {
        QPointer<QWidget> widget;
        QRect geometry;
        QFont font;
        bool ownFont = false;
        int bevelWidth = 0; // panels only
    };
    struct DesignedMenu {
        QPointer<QMenu> menu;
        QFont font;
    };

    void noteDesign(QWidget& window, QWidget& client);

    std::vector<Designed> controls; // empty until the window first leaves 100 %
    std::vector<DesignedMenu> menus;
    QFont windowFont;
};

} // namespace orbolith
