#pragma once

// What the board shows over its cells besides the balls: the keyboard cursor (a frame around one
// cell) and the landing preview (faint balls where the piece would land, outlines of the 3 x 3
// squares that placing there would clear, or a thin red frame on a cell where it does not fit, just
// inside the cursor when the cursor is on that cell).
// A transparent layer over the 64 cells that takes no mouse input; with nothing to show it draws
// nothing, so the board looks exactly as without it. A change repaints only the cells whose
// marks change.

#include "rules/GameState.h"

#include <QColor>
#include <QPixmap>
#include <QRegion>
#include <QWidget>

#include <optional>

class QPainter;

namespace orbolith {

// Where the piece would land, as the preview shows it.
struct LandingMarks {
    BoxCell anchor;  // the cell the anchor ball would take (or the refused cell)
    Landing landing; // the rules' answer for that cell
};

class BoardOverlay : public QWidget {
    Q_OBJECT

public:
    // `cellsArea` is where the 8 x 8 cell panels lie in `parent`, 28 pixels a cell.
    BoardOverlay(QWidget* parent, const QRect& cellsArea);

    void setKeyboardCursor(std::optional<BoxCell> cell);
    void setLanding(const std::optional<LandingMarks>& marks);
    // In high contrast the cursor is drawn in yellow alone, which stands out on the dark cell
    // edges of that look.
    void setHighContrast(bool on);
    // The marks at a zoom (percent): the cells' pitch, the lines and the faint balls scaled, the
    // lines still whole pixels. The layer's own geometry is the window's to zoom.
    void setZoom(int percent);

    [[nodiscard]] std::optional<BoxCell> keyboardCursor() const { return cursor; }
    [[nodiscard]] const std::optional<LandingMarks>& landing() const { return shownLanding; }
    // Whether anything at all is drawn.
    [[nodiscard]] bool showsAnything() const { return cursor || shownLanding; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The part of the layer that the current marks draw on.
    [[nodiscard]] QRegion markedRegion() const;
    // The cell's square and the 3 x 3 square from its corner cell, at the zoom.
    [[nodiscard]] QRect cellRect(BoxCell cell) const;
    [[nodiscard]] QRect squareRect(BoxCell corner) const;
    // Where the refused cell's frame goes: along the cell's edge, or inside the keyboard
    // cursor's frame when the cursor is on that cell.
    [[nodiscard]] QRect refusedRect() const;
    // A line of the design (1 or 2 pixels at 100 %) at the zoom.
    [[nodiscard]] int lineWidth(int designed) const;
    [[nodiscard]] int faintBallInset() const;
    void drawFrame(QPainter& painter, const QRect& rect, const QColor& outer,
                   const QColor& inner) const;
    void showChange(const QRegion& before);

    std::optional<BoxCell> cursor;
    std::optional<LandingMarks> shownLanding;
    bool highContrast = false;
    int zoom = 100;
    QPixmap faintRedBall; // drawn at the first showing
    QPixmap faintBlueBall;
};

} // namespace orbolith
