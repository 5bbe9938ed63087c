#include "forms/TurnSequence.h"

#include "forms/BoardView.h"

#include <QTimer>

#include <algorithm>

namespace orbolith {

namespace {

constexpr int BlinkStepMs = 200; // per piece left: 1000 ms at five pieces, 200 ms at one
constexpr int BlinkFromPieces = 5;

} // namespace

TurnSequence::TurnSequence(GameState& state, BoardView& drawing, const Timers& designTimers,
                           QObject* parent)
    : QObject(parent), game(state), view(drawing), timers(designTimers) {
    connect(timers.blockShrink, &QTimer::timeout, this, &TurnSequence::shrinkBlocksStep);
    connect(timers.piecesBlink, &QTimer::timeout, this, &TurnSequence::blinkPiecesLabel);
    connect(timers.levelPause, &QTimer::timeout, this, &TurnSequence::endLevelPause);
    connect(timers.levelVanish, &QTimer::timeout, this, &TurnSequence::vanishCellsStep);
}

void TurnSequence::newGame() {
    blinkOn = false;
    clearPhase = 0;
    game.startGame();
    view.repaintBoard();
    view.showNextPiece();
    view.showScore();
    view.showPiecesLeft();
    view.showLevel();
    busy = false;
    timers.piecesBlink->stop();
    timers.blockShrink->stop();
    timers.levelPause->stop();
    view.setBlinkLook(false);
}

void TurnSequence::placePiece(int col, int row) {
    if (busy || game.gameOver || !game.pieceFits(col, row)) {
        return;
    }
    game.placePiece(col, row);
    view.showPlacedPiece(col, row);
    // The labels wait for the end of the turn, although the score already holds the points.
    if (game.markBlocks() > 0) {
        game.removeMarked();
        timers.blockShrink->start();
        busy = true;
    } else {
        endTurn();
    }
}

void TurnSequence::shrinkBlocksStep() {
    if (view.shrinkMarked(game.clearMask)) {
        view.resetMarked(game.clearMask);
        timers.blockShrink->stop();
        endTurn();
    }
}

void TurnSequence::endTurn() {
    view.showScore();
    view.showPiecesLeft();
    if (game.piecesLeft == 0) {
        game.finishLevel();
        view.showScore(); // the level label keeps the old number until play resumes
        stopBlink();
        view.showLevelBanner(game.level);
        timers.levelPause->start();
        busy = true;
        return;
    }

    view.repaintBoard();
    dealPiece(game.piece);
    view.showNextPiece();
    if (game.noLegalMove()) {
        endGame();
        return;
    }
    if (game.piecesLeft <= BlinkFromPieces) {
        timers.piecesBlink->start(game.piecesLeft * BlinkStepMs);
    }
    busy = false;
}

void TurnSequence::endGame() {
    Q_EMIT gameOver();
    game.gameOver = true;
    busy = false;
    stopBlink();
}

void TurnSequence::endLevelPause() {
    timers.levelPause->stop();
    timers.levelVanish->start();
    game.startLevel();
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            vanishMask[maskIndex(col, row)] = game.board.cells[col][row] == CellEmpty ? 1 : 0;
        }
    }
}

void TurnSequence::vanishCellsStep() {
    if (clearPhase != 0) {
        resumePlay();
        return;
    }
    // Every cell that is empty in the new level shrinks, whatever it showed; the stones keep
    // their old picture until play resumes.
    const bool anyMarked = std::ranges::any_of(vanishMask, [](auto byte) { return byte != 0; });
    if (!anyMarked || view.shrinkMarked(vanishMask)) {
        if (anyMarked) {
            view.resetMarked(vanishMask);
        }
        clearPhase = 1;
    }
}

// The last tick of a level transition: the new level's first piece and the stones appear.
void TurnSequence::resumePlay() {
    clearPhase = 0;
    view.hideLevelBanner();
    timers.levelVanish->stop();
    dealPiece(game.piece);
    view.repaintBoard();
    view.showNextPiece();
    view.showLevel();
    view.showPiecesLeft();
    // The stones carried over may leave no room for the first piece: the game ends here just as
    // it would after any other deal, rather than leaving a game that can neither go on nor end.
    if (game.noLegalMove()) {
        endGame();
        return;
    }
    busy = false;
}

void TurnSequence::blinkPiecesLabel() {
    blinkOn = !blinkOn;
    view.setBlinkLook(blinkOn);
}

void TurnSequence::stopBlink() {
    timers.piecesBlink->stop();
    blinkOn = false;
    view.setBlinkLook(false);
}

} // namespace orbolith
