#include "forms/BoardInput.h"

#include "forms/AccessibleNames.h"
#include "forms/BoardOverlay.h"
#include "platform/Widgets.h"
#include "session/GameSession.h"

#include <QKeyEvent>

#include <algorithm>

namespace orbolith {

namespace {

constexpr BoxCell KeyboardCursorStart{3, 3};

} // namespace

BoardInput::BoardInput(const GameWindowDesign& controls, GameSession& gameSession,
                       BoardOverlay& boardOverlay, QObject& context)
    : design(controls), session(gameSession), overlay(boardOverlay) {
    const auto boardRelease = [this](Qt::MouseButton button) { turnOnBoardRelease(button); };
    const auto previewRelease = [this](Qt::MouseButton button) { turnOnPreviewRelease(button); };
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            ImageView* view = design.cellViews[col][row];
            auto* cell = qobject_cast<Panel*>(view->parentWidget());
            QObject::connect(view, &ImageView::clicked, &context,
                             [this, col, row] { BoardClick(col, row); });
            QObject::connect(view, &ImageView::released, &context, boardRelease);
            QObject::connect(cell, &Panel::released, &context, boardRelease);
            QObject::connect(cell, &Panel::entered, &context,
                             [this, col, row] { pointerEnteredCell(col, row); });
            QObject::connect(cell, &Panel::left, &context,
                             [this, col, row] { pointerLeftCell(col, row); });
        }
    }
    QObject::connect(design.boardFrame, &Panel::released, &context, boardRelease);
    QObject::connect(design.previewPanel, &Panel::released, &context, previewRelease);
    for (ImageView* ball : design.previewBalls) {
        QObject::connect(ball, &ImageView::released, &context, previewRelease);
    }
    // The marks over the board follow every change of the piece, the board and the phase.
    const auto marks = [this] { showBoardMarks(); };
    QObject::connect(&session, &GameSession::pieceChanged, &context, marks);
    QObject::connect(&session, &GameSession::boardChanged, &context, marks);
    QObject::connect(&session, &GameSession::piecePlaced, &context, marks);
    QObject::connect(&session, &GameSession::phaseChanged, &context, marks);
}

void BoardInput::BoardClick(int col, int row) {
    session.placePiece(col, row);
}

void BoardInput::turnOnBoardRelease(Qt::MouseButton button) {
    session.turnPiece(button == Qt::RightButton ? 1 : button == Qt::MiddleButton ? 2 : 0);
}

void BoardInput::turnOnPreviewRelease(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        session.turnPiece(3);
        break;
    case Qt::RightButton:
        session.turnPiece(1);
        break;
    case Qt::MiddleButton:
        session.turnPiece(2);
        break;
    default:
        session.turnPiece(0);
        break;
    }
}

bool BoardInput::handleKey(const QKeyEvent& event) {
    const bool plain = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event.key();
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (plain && session.acceptsMove()) {
            moveKeyboardCursor(key == Qt::Key_Left    ? -1
                               : key == Qt::Key_Right ? 1
                                                      : 0,
                               key == Qt::Key_Up     ? -1
                               : key == Qt::Key_Down ? 1
                                                     : 0);
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held Enter places once: its repeats would drop piece after piece on one cell.
        if (plain && !event.isAutoRepeat()) {
            placeAtKeyboardCursor();
        }
        return true;
    default:
        return false;
    }
}

void BoardInput::moveKeyboardCursor(int dCol, int dRow) {
    if (!cursorCell) {
        cursorCell = KeyboardCursorStart;
    } else if (cursorShown) {
        cursorCell->col = std::clamp(cursorCell->col + dCol, 0, BoardSize - 1);
        cursorCell->row = std::clamp(cursorCell->row + dRow, 0, BoardSize - 1);
    }
    cursorShown = true;
    showBoardMarks();
    focusCursorCell(design, *cursorCell);
}

void BoardInput::placeAtKeyboardCursor() {
    if (cursorShown && cursorCell) {
        session.placePiece(cursorCell->col, cursorCell->row);
    }
}

void BoardInput::pointerEnteredCell(int col, int row) {
    pointerCell = BoxCell{col, row};
    cursorShown = false;
    showBoardMarks();
}

void BoardInput::pointerLeftCell(int col, int row) {
    if (pointerCell == BoxCell{col, row}) {
        pointerCell.reset();
        showBoardMarks();
    }
}

void BoardInput::showBoardMarks() {
    const bool ready = session.acceptsMove();
    overlay.setKeyboardCursor(cursorShown && ready ? cursorCell : std::nullopt);
    const std::optional<BoxCell> target = cursorShown ? cursorCell : pointerCell;
    if (!ready || !session.showsLanding() || !target) {
        overlay.setLanding(std::nullopt);
    } else {
        overlay.setLanding(
            LandingMarks{*target, session.state().landingAt(target->col, target->row)});
    }
    if (cursorShown && cursorCell) {
        describeCursorCell(design, *cursorCell, overlay.landing());
    }
}

} // namespace orbolith
