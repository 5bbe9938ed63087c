#pragma once

// What the board shows over its cells besides the balls: the keyboard cursor (a frame around one
// cell) and the landing preview (faint balls where the piece would land, outlines of the 3 x 3
// squares that placing there would clear, or a thin red frame on a cell where it does not fit).
// A transparent layer over the 64 cells that takes no mouse input; with nothing to show it draws
// nothing, so the board looks exactly as without it. A change repaints only the cells whose
// marks change.

#include "rules/GameState.h"

#include <QPixmap>
#include <QRegion>
#include <QWidget>

#include <optional>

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

    [[nodiscard]] std::optional<BoxCell> keyboardCursor() const { return cursor; }
    [[nodiscard]] const std::optional<LandingMarks>& landing() const { return shownLanding; }
    // Whether anything at all is drawn.
    [[nodiscard]] bool showsAnything() const { return cursor || shownLanding; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The part of the layer that the current marks draw on.
    [[nodiscard]] QRegion markedRegion() const;
    void showChange(const QRegion& before);

    std::optional<BoxCell> cursor;
    std::optional<LandingMarks> shownLanding;
    bool highContrast = false;
    QPixmap faintRedBall; // drawn at the first showing
    QPixmap faintBlueBall;
};

// The cell of the board area a point of the layer lies in (28 pixels a cell).
[[nodiscard]] QRect overlayCellRect(BoxCell cell);

} // namespace orbolith
