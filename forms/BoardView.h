#pragma once

// The drawing of the game window from the session: the 64 cell views and the next-piece preview
// from the rules' state, the status labels with the numbers the session signals, the shrinking
// of cell views and the level banner. It owns no controls (the design made them) and changes no
// rules' state.

#include "forms/GameWindowDesign.h"
#include "rules/GameState.h"

#include <QPoint>

#include <array>

class QObject;

namespace orbolith {

class GameSession;

// Where the preview draws its four balls (left, top within the preview panel) for one
// orientation; balls[0] is the blue anchor ball.
struct PreviewLayout {
    std::array<QPoint, PieceBalls> balls;
};

// The preview positions of one of the 28 orientations; any other value stops the program.
[[nodiscard]] const PreviewLayout& previewLayout(int orientation);

// The design's three ball templates (red, blue, grey) drawn at a zoom (percent), for the cell
// views and the preview to take their pictures from.
void drawBallTemplates(const GameWindowDesign& design, int percent);

class BoardView {
public:
    BoardView(const GameWindowDesign& controls, const GameState& state);

    // Draws what `session` signals from now on; the connections go with `context`.
    void follow(const GameSession& session, QObject& context);

    // Every cell view from the board: empty, a red ball, or a grey stone for any other value.
    void repaintBoard();
    // The current piece in the preview, its anchor ball blue, centred in the panel.
    void showNextPiece();
    // The red ball in the cells the piece just placed with its anchor on (col, row) filled.
    void showPlacedPiece(int col, int row);

    // The status labels show the numbers they are given: through the level pause the level label
    // keeps the finished level while the rules' state is already at the next.
    void showScore(int score);
    void showPiecesLeft(int piecesLeft);
    void showLevel(int level);
    // The look of the pieces-left label and its caption: yellow and larger, or the normal black.
    // In high contrast the highlight is a deep blue that reads well on the silver panel.
    void setBlinkLook(bool highlighted);
    void setHighContrast(bool on);
    // The cell views, the preview's balls and the blinking label at a zoom (percent), drawn
    // again from the ball templates, which must be drawn at that zoom already.
    void setZoom(int percent);
    // The banner with the new level number in place of the preview's balls, or the balls back.
    void showLevelBanner(int level);
    void hideLevelBanner();

    // One step of the shrink animation for the views of the cells marked in `mask`.
    void shrinkMarked(const CellMask& mask);
    // The marked views empty and back at their full size.
    void resetMarked(const CellMask& mask);

    [[nodiscard]] ImageView* cellView(int col, int row) const { return design.cellViews[col][row]; }

private:
    void showPreviewBalls(bool visible);

    const GameWindowDesign& design;
    const GameState& game;
    bool highContrast = false;
    int zoom = 100;
    bool blinkHighlighted = false;
};

} // namespace orbolith
