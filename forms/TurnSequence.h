#pragma once

// The timed side of a turn: what happens between a click on a cell and the moment the window is
// ready for the next click. It runs the rules in a fixed order and puts the window's feedback
// between them: the placed balls, full blocks shrinking away, the labels, the next piece, the
// level pause and transition, the blink of the pieces label, and the end of the game.
//
// The four timers are the design's; the sequence starts and stops them and handles their ticks.
// Each tick handler is public so tests can step the sequence without waiting on the clock.

#include "rules/GameState.h"

#include <QObject>

class QTimer;

namespace orbolith {

class BoardView;

class TurnSequence : public QObject {
    Q_OBJECT

public:
    struct Timers {
        QTimer* blockShrink; // Timer1
        QTimer* piecesBlink; // tmrBlink
        QTimer* levelPause;  // tmrEndLevel
        QTimer* levelVanish; // tmrClear
    };

    TurnSequence(GameState& state, BoardView& drawing, const Timers& designTimers,
                 QObject* parent = nullptr);

    // An animation or level transition is running: the window refuses input that would change
    // the game.
    [[nodiscard]] bool isBusy() const { return busy; }

    // Level 1, score 0, an empty board and the first piece, with every timer stopped.
    void newGame();

    // BoardClick's turn: places the piece with its anchor on (col, row) if it fits there, then
    // clears full blocks or ends the turn at once. Refused while busy or after the game.
    void placePiece(int col, int row);

    // The end of every turn: the labels, then the level end, or the next piece and the test
    // whether it fits anywhere.
    void endTurn();

    // Timer1's tick: one 50 ms step of the block shrink; the sixth ends the turn.
    void shrinkBlocksStep();
    // tmrEndLevel's tick: the level pause is over; the new level's board is set up and the cells
    // that do not carry over start to vanish.
    void endLevelPause();
    // tmrClear's tick: one 30 ms step of the vanishing, then play resumes.
    void vanishCellsStep();
    // tmrBlink's tick: the pieces label between its normal and highlighted look.
    void blinkPiecesLabel();

Q_SIGNALS:
    // The piece just dealt fits nowhere. The window tells the player and shows the game's code;
    // when its handler returns, the game is marked over and the blink stops.
    void gameOver();

private:
    void resumePlay();
    void endGame();
    void stopBlink();

    GameState& game;
    BoardView& view;
    Timers timers;

    bool busy = false;
    bool blinkOn = false;
    CellMask vanishMask{}; // the cells whose views shrink away at a level transition
    int clearPhase = 0;    // 0 while the cells vanish, 1 for the tick that resumes play
};

} // namespace orbolith
