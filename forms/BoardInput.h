#pragma once

// The board's input in the game window: the pointer over the cells (a left click places the
// piece with its anchor on the cell, a button released over the board or the preview turns it)
// and the keyboard cursor (the arrow keys move it, Enter places on its cell), with the marks over
// the board that show where they point (BoardOverlay): the cursor's frame, the landing preview
// and the refused cell's frame. Every move goes to the session as an intent.

#include "forms/GameWindowDesign.h"
#include "rules/GameState.h"

#include <Qt>

#include <optional>

class QKeyEvent;
class QObject;

namespace orbolith {

class BoardOverlay;
class GameSession;

class BoardInput {
public:
    // Listens to the design's cell views, board frame and preview, and redraws the marks at
    // every change of the session's piece, board and phase; the connections go with `context`.
    // All must outlive this.
    BoardInput(const GameWindowDesign& design, GameSession& session, BoardOverlay& overlay,
               QObject& context);

    // The arrow keys and Enter, with no modifier but the keypad's: whether the key was one of
    // them. The caller refuses every key while the session is busy.
    bool handleKey(const QKeyEvent& key);
    // The keyboard cursor and the landing preview drawn for the cell they now point at (nothing
    // unless the session takes a move).
    void showBoardMarks();

private:
    // BoardClick: a left click on the cell.
    void BoardClick(int col, int row);
    // BoardUp: a button released over the board turns the piece (right: a quarter clockwise,
    // middle: a half turn).
    void turnOnBoardRelease(Qt::MouseButton button);
    // SpinUp: a button released over the preview turns the piece (left: a quarter
    // counter-clockwise, right: a quarter clockwise, middle: a half turn).
    void turnOnPreviewRelease(Qt::MouseButton button);
    // Arrow keys: the first shows the keyboard cursor at (3, 3), or where it was before the
    // pointer hid it; the next ones move it a cell, stopping at the edges.
    void moveKeyboardCursor(int dCol, int dRow);
    // Enter or Return: placing on the keyboard cursor's cell, as a left click there.
    void placeAtKeyboardCursor();
    void pointerEnteredCell(int col, int row);
    void pointerLeftCell(int col, int row);

    const GameWindowDesign& design;
    GameSession& session;
    BoardOverlay& overlay;
    std::optional<BoxCell> cursorCell;  // where the keyboard cursor is, once an arrow was pressed
    bool cursorShown = false;           // hidden again when the pointer comes over the board
    std::optional<BoxCell> pointerCell; // the cell under the pointer
};

} // namespace orbolith
