// The turn sequence stepped tick by tick, without waiting on its timers: how many ticks each
// animation takes and what the window shows between them.

#include "WindowTestSupport.h"

namespace orbolith::testing {
namespace {

class TurnSteps : public GameWindowTest {
protected:
    GameSession& turns() { return session(); }
    ImageView* view(int col, int row) { return gameWindow->boardView().cellView(col, row); }
    bool timerRuns(const char* name) { return timer(name)->isActive(); }
    bool bannerShown() { return control<QLabel>(QStringLiteral("lblEndLevel"))->isVisible(); }
};

TEST_F(TurnSteps, aBlockShrinksInSixStepsAndOnlyThenEndsTheTurn) {
    setBoard(OneSquareShortOfABlock);
    givePiece(1);
    turns().placePiece(1, 1);
    ASSERT_TRUE(turns().isBusy());
    ASSERT_TRUE(timerRuns("Timer1"));

    for (int step = 1; step <= 5; ++step) {
        turns().Timer1Timer();
        // Each step moves the view in by 2 pixels on every side: step 1 gives 20 x 20 at (4, 4),
        // step 5 gives 4 x 4 at (12, 12). The centre stays at 14.
        EXPECT_EQ(view(0, 0)->geometry(),
                  QRect(2 + 2 * step, 2 + 2 * step, 24 - 4 * step, 24 - 4 * step))
            << "step " << step;
        EXPECT_TRUE(turns().isBusy());
        EXPECT_EQ(labelText(QStringLiteral("lblScore")), QStringLiteral("0"));
    }
    EXPECT_EQ(view(3, 0)->geometry(), QRect(2, 2, 24, 24)) << "a cell outside the block";

    // A sixth step would leave a size of 24 - 24 = 0, so this tick puts the views back to full
    // size without a picture and ends the turn.
    turns().Timer1Timer();
    EXPECT_FALSE(turns().isBusy());
    EXPECT_FALSE(timerRuns("Timer1"));
    EXPECT_EQ(labelText(QStringLiteral("lblScore")), QStringLiteral("11"));
    EXPECT_EQ(labelText(QStringLiteral("lblPieces")), QStringLiteral("9"));
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(view(col, row)->geometry(), QRect(2, 2, 24, 24));
            EXPECT_FALSE(view(col, row)->hasPicture());
        }
    }
}

// The level end runs in two phases: tmrEndLevel holds the pause and its tick starts tmrClear,
// which takes six shrinking ticks and a seventh to bring back the preview and update the labels.
TEST_F(TurnSteps, aLevelEndsWithAPauseSixVanishingStepsAndTheTickThatResumesPlay) {
    game().piecesLeft = 1;
    setBoard({"XXXX....", "XXXX....", "........", "........", "........", "........", "........",
              "........"});
    givePiece(1);
    turns().placePiece(5, 5);

    // The pause: only its timer runs; the board still shows the finished level.
    ASSERT_TRUE(turns().isBusy());
    EXPECT_TRUE(timerRuns("tmrEndLevel"));
    EXPECT_FALSE(timerRuns("tmrClear"));
    EXPECT_TRUE(bannerShown());
    EXPECT_EQ(labelText(QStringLiteral("lblLevel")), QStringLiteral("1"));

    turns().tmrEndLevelTimer();
    EXPECT_FALSE(timerRuns("tmrEndLevel"));
    EXPECT_TRUE(timerRuns("tmrClear"));
    // The model already holds the new level here, although the window still shows the old one.
    EXPECT_EQ(game().piecesLeft, 20);
    EXPECT_TRUE(view(5, 5)->hasPicture()) << "nothing is drawn in the pause's tick";

    // A ball that does not carry over shrinks away; one chosen as a stone keeps its picture.
    int vanishingCol = -1;
    // The test does not know which balls were kept, so it looks for a cell of row 0 that is empty
    // in the new level. At most 2 of the row's 4 balls stay as stones, so at least 2 cells
    // qualify; the loop stops at the first, and -1 means none.
    for (int col = 0; col < 4 && vanishingCol < 0; ++col) {
        vanishingCol = game().board.cells[col][0] == CellEmpty ? col : -1;
    }
    ASSERT_GE(vanishingCol, 0) << "12 balls at 19 % keep 2 stones, so a ball of row 0 vanishes";
    for (int step = 1; step <= 6; ++step) {
        turns().tmrClearTimer();
        EXPECT_TRUE(turns().isBusy());
        EXPECT_TRUE(bannerShown());
    }
    EXPECT_EQ(view(vanishingCol, 0)->geometry(), QRect(2, 2, 24, 24)) << "reset after vanishing";
    EXPECT_FALSE(view(vanishingCol, 0)->hasPicture());

    turns().tmrClearTimer();
    EXPECT_FALSE(turns().isBusy());
    EXPECT_FALSE(timerRuns("tmrClear"));
    EXPECT_FALSE(bannerShown());
    EXPECT_TRUE(control<ImageView>(QStringLiteral("imgNext0"))->isVisible());
    EXPECT_EQ(labelText(QStringLiteral("lblLevel")), QStringLiteral("2"));
    EXPECT_EQ(labelText(QStringLiteral("lblPieces")), QStringLiteral("20"));
    EXPECT_EQ(game().board.countCells(CellStone), 2);
}

// The 4 cells of the board and the 4 of the piece all become stones, which leaves 56 vanishing
// cells that had no ball in the old level.
TEST_F(TurnSteps, cellsThatWereEmptyAlreadyStillTakeTheSixVanishingSteps) {
    game().level = 42; // level 43 keeps every occupied cell as a stone
    game().piecesLeft = 1;
    setBoard({"XXXX....", "........", "........", "........", "........", "........", "........",
              "........"});
    givePiece(1);
    turns().placePiece(5, 5);
    turns().tmrEndLevelTimer();
    ASSERT_EQ(game().board.countCells(CellStone), 8);

    // Every cell empty in the new level is marked, whatever it showed; shrinking an empty view
    // shows nothing, but it takes its six steps.
    for (int step = 1; step <= 6; ++step) {
        turns().tmrClearTimer();
        ASSERT_TRUE(turns().isBusy()) << "step " << step;
    }
    turns().tmrClearTimer();
    EXPECT_FALSE(turns().isBusy());
    EXPECT_EQ(labelText(QStringLiteral("lblLevel")), QStringLiteral("43"));
}

// The 60 stones and the 4 balls fill the board and all carry over, so no cell is marked for
// vanishing. The first tmrClear tick finds nothing to shrink, the second resumes play.
TEST_F(TurnSteps, aLevelThatKeepsEveryCellResumesOnTheSecondTick) {
    game().level = 42;
    game().piecesLeft = 1;
    setBoard(AllStonesButTopLeftSquare);
    givePiece(1);
    turns().placePiece(0, 0);
    turns().tmrEndLevelTimer();
    ASSERT_EQ(game().board.countCells(CellEmpty), 0);

    turns().tmrClearTimer();
    EXPECT_TRUE(turns().isBusy()) << "nothing to vanish: the first tick only ends the phase";
    // Needed from here on: the next tick ends the game and opens the message box.
    ModalAnswerer answerer;
    turns().tmrClearTimer();
    EXPECT_FALSE(turns().isBusy());
    EXPECT_TRUE(game().gameOver) << "and the new level's first piece fits nowhere";
    EXPECT_EQ(answerer.seen().size(), 1U);
}

TEST_F(TurnSteps, eachBlinkTickSwapsTheLookAndTheLevelEndStopsIt) {
    const auto* pieces = control<QLabel>(QStringLiteral("lblPieces"));
    const auto yellow = [&] {
        return pieces->palette().color(QPalette::WindowText) == QColor(255, 255, 0);
    };
    game().piecesLeft = 3;
    givePiece(1);
    turns().placePiece(0, 0);
    ASSERT_TRUE(timerRuns("tmrBlink"));
    // 3 - 1 = 2 pieces left, at 200 ms each.
    EXPECT_EQ(timer("tmrBlink")->interval(), 400);
    EXPECT_FALSE(yellow());
    turns().tmrBlinkTimer();
    EXPECT_TRUE(yellow());
    turns().tmrBlinkTimer();
    EXPECT_FALSE(yellow());
    turns().tmrBlinkTimer();
    // The look has to be highlighted at this point, so that the next turn can show whether
    // restarting the blink keeps the phase.
    ASSERT_TRUE(yellow());

    // The next turn restarts the blink from the current phase, faster.
    givePiece(1);
    turns().placePiece(4, 4);
    EXPECT_TRUE(yellow());
    EXPECT_EQ(timer("tmrBlink")->interval(), 200);

    // The last of the three pieces. The squares at (0, 0), (4, 4) and (0, 4) do not touch, so no
    // block delays the level end.
    givePiece(1);
    turns().placePiece(0, 4);
    EXPECT_TRUE(turns().isBusy()) << "the level ended";
    EXPECT_FALSE(timerRuns("tmrBlink"));
    EXPECT_FALSE(yellow());
}

} // namespace
} // namespace orbolith::testing
