// A turn from the click to the next piece: placing, clearing blocks, the level transition, the
// blink of the pieces label, the end of the game and a new game after it.

#include "WindowTestSupport.h"

#include "validation/ValidationCode.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace orbolith::testing {
namespace {

using TurnSequence = GameWindowTest;

// Time limit for the wait that sits through the whole level transition on its real timers: the
// pause, then the vanishing steps. Tests that step the timers or call finishTurn do not use it.
constexpr int LevelTransitionWaitMs = 8000;

TEST_F(TurnSequence, aClickWhereThePieceDoesNotFitChangesNothing) {
    givePiece(0); // the lying bar: its anchor is the left end, so column 5 leaves the board
    setBoard({"........", "........", "........", "........", "........", "........", "........",
              "........"});
    const Board before = game().board;
    const QPoint previewBefore = control<ImageView>(QStringLiteral("imgNext1"))->pos();

    clickCell(5, 3);

    EXPECT_EQ(game().board.cells, before.cells);
    EXPECT_EQ(game().score, 0);
    EXPECT_EQ(game().piecesLeft, 10);
    EXPECT_EQ(labelText(QStringLiteral("lblScore")), QStringLiteral("0"));
    EXPECT_EQ(labelText(QStringLiteral("lblPieces")), QStringLiteral("10"));
    EXPECT_EQ(game().piece.orientation(), 0);
    EXPECT_EQ(control<ImageView>(QStringLiteral("imgNext1"))->pos(), previewBefore);
    EXPECT_FALSE(gameWindow->boardView().cellView(5, 3)->hasPicture());
}

TEST_F(TurnSequence, aPlacementWithoutBlocksEndsTheTurnAtOnce) {
    givePiece(1); // the square, anchored at its top-left ball
    clickCell(3, 4);

    EXPECT_FALSE(session().isBusy());
    for (const auto& [col, row] : {std::pair{3, 4}, {4, 4}, {3, 5}, {4, 5}}) {
        EXPECT_EQ(game().board.cells[col][row], CellBall);
        EXPECT_TRUE(gameWindow->boardView().cellView(col, row)->hasPicture());
    }
    EXPECT_EQ(labelText(QStringLiteral("lblScore")), QStringLiteral("1"));
    EXPECT_EQ(labelText(QStringLiteral("lblPieces")), QStringLiteral("9"));
    EXPECT_EQ(game().piece.rotation, 0) << "a freshly dealt piece";
    EXPECT_FALSE(game().gameOver);
}

TEST_F(TurnSequence, aFullBlockShrinksAwayBeforeTheLabelsChange) {
    setBoard(OneSquareShortOfABlock);
    givePiece(1);
    clickCell(1, 1);

    // The four new balls show at once; the labels wait for the animation.
    ASSERT_TRUE(session().isBusy());
    EXPECT_TRUE(gameWindow->boardView().cellView(2, 2)->hasPicture());
    EXPECT_EQ(game().score, 11) << "1 for the piece, 10 for the block";
    EXPECT_EQ(labelText(QStringLiteral("lblScore")), QStringLiteral("0"));
    EXPECT_EQ(labelText(QStringLiteral("lblPieces")), QStringLiteral("10"));
    EXPECT_EQ(game().board.cells[0][0], CellEmpty) << "the model is cleared at once";

    ASSERT_TRUE(waitUntil([&] { return gameWindow->boardView().cellView(0, 0)->width() < 24; }));
    EXPECT_TRUE(session().isBusy());
    EXPECT_EQ(labelText(QStringLiteral("lblScore")), QStringLiteral("0"));

    ASSERT_TRUE(waitUntil([&] { return !session().isBusy(); }));
    EXPECT_EQ(labelText(QStringLiteral("lblScore")), QStringLiteral("11"));
    EXPECT_EQ(labelText(QStringLiteral("lblPieces")), QStringLiteral("9"));
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) {
            const ImageView* view = gameWindow->boardView().cellView(col, row);
            EXPECT_FALSE(view->hasPicture()) << col << "," << row;
            EXPECT_EQ(view->geometry(), QRect(2, 2, 24, 24)) << col << "," << row;
        }
    }
    EXPECT_FALSE(gameWindow->boardView().cellView(3, 0)->hasPicture());
}

TEST_F(TurnSequence, theLastPieceOfALevelPausesShowsTheNewLevelAndCarriesStonesOver) {
    game().piecesLeft = 1;
    setBoard({"XXXX....", "XXXX....", "........", "........", "........", "........", "........",
              "........"});
    givePiece(1);
    clickCell(5, 5);

    // The pause: the finished level's board, the banner with the new level, no preview.
    ASSERT_TRUE(session().isBusy());
    EXPECT_EQ(game().level, 2);
    EXPECT_EQ(game().score, 1 + 10 * 1 * 52) << "the bonus pays for the 52 empty cells";
    EXPECT_EQ(labelText(QStringLiteral("lblScore")), QString::number(1 + 520));
    EXPECT_EQ(labelText(QStringLiteral("lblLevel")), QStringLiteral("1"));
    EXPECT_TRUE(control<QLabel>(QStringLiteral("lblBigLevel"))->isVisible());
    EXPECT_TRUE(control<QLabel>(QStringLiteral("lblEndLevel"))->isVisible());
    EXPECT_EQ(labelText(QStringLiteral("lblEndLevel")), QStringLiteral("2"));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(control<ImageView>(QStringLiteral("imgNext%1").arg(i))->isVisible());
    }
    EXPECT_TRUE(gameWindow->boardView().cellView(5, 5)->hasPicture());

    ASSERT_TRUE(waitUntil([&] { return !session().isBusy(); }, LevelTransitionWaitMs));
    EXPECT_EQ(labelText(QStringLiteral("lblLevel")), QStringLiteral("2"));
    EXPECT_EQ(labelText(QStringLiteral("lblPieces")), QStringLiteral("20"));
    EXPECT_FALSE(control<QLabel>(QStringLiteral("lblBigLevel"))->isVisible());
    EXPECT_FALSE(control<QLabel>(QStringLiteral("lblEndLevel"))->isVisible());
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(control<ImageView>(QStringLiteral("imgNext%1").arg(i))->isVisible());
    }
    // 12 occupied cells at 19 % keep 2 stones, drawn grey; every other cell is empty.
    const QPixmap grey = control<ImageView>(QStringLiteral("imgBallGrey"))->picture();
    EXPECT_EQ(game().board.countCells(CellStone), 2);
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            const ImageView* view = gameWindow->boardView().cellView(col, row);
            EXPECT_EQ(view->geometry(), QRect(2, 2, 24, 24));
            if (game().board.cells[col][row] == CellStone) {
                EXPECT_EQ(view->picture().toImage(), grey.toImage());
            } else {
                EXPECT_FALSE(view->hasPicture());
            }
        }
    }
    EXPECT_FALSE(game().gameOver);
}

// The order decides the bonus: cleared first, the nine cells of the block count as empty, giving 1
// + 10 + 10 x 1 x 64 = 651. Paid before the clearing, the bonus would be 10 x 55 and the score
// 561.
TEST_F(TurnSequence, aLastPieceThatClearsABlockClearsFirstAndCountsTheCellsAsEmpty) {
    game().piecesLeft = 1;
    setBoard(OneSquareShortOfABlock);
    givePiece(1);
    clickCell(1, 1);
    // Six calls play the shrinking through without waiting; the sixth ends it and goes straight on
    // to the level end, whose banner is checked next.
    for (int tick = 0; tick < 6; ++tick) {
        session().Timer1Timer();
    }
    ASSERT_TRUE(control<QLabel>(QStringLiteral("lblEndLevel"))->isVisible());
    EXPECT_EQ(game().score, 1 + 10 + 10 * 64) << "the whole board is empty for the bonus";
    finishTurn();
    EXPECT_EQ(game().board.countCells(CellEmpty), 64);
}

TEST_F(TurnSequence, thePiecesLabelBlinksFromFivePiecesLeftAndStopsAtTheLevelEnd) {
    const auto* pieces = control<QLabel>(QStringLiteral("lblPieces"));
    const auto* piecesLeft = control<QLabel>(QStringLiteral("lblPiecesLeft"));
    const auto highlighted = [&] {
        return pieces->font().pixelSize() == 16 &&
               pieces->palette().color(QPalette::WindowText) == QColor(255, 255, 0) &&
               piecesLeft->palette().color(QPalette::WindowText) == QColor(255, 255, 0);
    };
    const auto normal = [&] {
        return pieces->font().pixelSize() == 11 &&
               pieces->palette().color(QPalette::WindowText) == QColor(Qt::black) &&
               piecesLeft->palette().color(QPalette::WindowText) == QColor(Qt::black);
    };
    game().piecesLeft = 6;
    givePiece(1);
    clickCell(0, 0);
    ASSERT_EQ(labelText(QStringLiteral("lblPieces")), QStringLiteral("5"));
    EXPECT_TRUE(normal());
    const auto* blink = timer("tmrBlink");
    EXPECT_TRUE(blink->isActive());
    // 200 ms for each piece left: 5 x 200 = 1000 here, and 1 x 200 after the later turn.
    EXPECT_EQ(blink->interval(), 1000);
    ASSERT_TRUE(waitUntil(highlighted, 3000));
    ASSERT_TRUE(waitUntil(normal, 3000));

    // One piece left: five times faster.
    game().piecesLeft = 2;
    // Each turn deals a new piece, so the square is put back in hand before the next click;
    // another shape might not fit at the cell.
    givePiece(1);
    clickCell(4, 4);
    EXPECT_EQ(blink->interval(), 200);

    // A new game started while highlighted returns the labels to their normal look.
    ASSERT_TRUE(waitUntil(highlighted, 3000));
    pressKey(Qt::Key_F2);
    EXPECT_FALSE(blink->isActive());
    EXPECT_TRUE(normal());

    // The level end stops the blink.
    game().piecesLeft = 2;
    givePiece(1);
    clickCell(0, 0);
    givePiece(1);
    // Waiting for the highlighted look gives the stop something to undo: caught in the normal
    // phase, the check after the click would pass even if the labels were not reset.
    ASSERT_TRUE(waitUntil(highlighted, 3000));
    clickCell(4, 4);
    EXPECT_TRUE(session().isBusy());
    EXPECT_FALSE(blink->isActive());
    EXPECT_TRUE(normal());
    finishTurn();
    EXPECT_FALSE(blink->isActive());
}

TEST_F(TurnSequence, gameOverTellsThePlayerAndShowsTheCodeSelectedInTheGrownWindow) {
    setBoard(AllStonesButTopLeftSquare);
    givePiece(1);
    {
        ModalAnswerer answerer;
        clickCell(0, 0);
        ASSERT_EQ(answerer.seen().size(), 1U);
        EXPECT_EQ(answerer.seen()[0].title, QStringLiteral("Game over"));
        EXPECT_EQ(answerer.seen()[0].text, QStringLiteral("There are no legal moves remaining."));
    }
    EXPECT_TRUE(game().gameOver);
    EXPECT_FALSE(session().isBusy());
    EXPECT_EQ(gameWindow->clientHeight(), 431);

    const auto* memo = control<QPlainTextEdit>(QStringLiteral("mmoCode"));
    const QString code = memo->toPlainText();
    ASSERT_EQ(code.size(), 124);
    EXPECT_TRUE(code.startsWith(QStringLiteral("0000001x0001x0009x2.06x")));
    EXPECT_TRUE(checkValidationCode(code.toStdString()).accepted);
    EXPECT_EQ(memo->textCursor().selectedText(), code);
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_FALSE(memo->visibleRegion().isEmpty());
    EXPECT_FALSE(timer("tmrBlink")->isActive());

    // Nothing more can be placed; F2, with the code still focused, starts afresh.
    clickCell(4, 4);
    EXPECT_EQ(game().board.cells[4][4], CellStone);
    pressKey(Qt::Key_F2);
    EXPECT_FALSE(game().gameOver);
    EXPECT_EQ(gameWindow->clientHeight(), 240);
    EXPECT_EQ(game().board.countCells(CellEmpty), 64);
    EXPECT_EQ(labelText(QStringLiteral("lblLevel")), QStringLiteral("1"));
    EXPECT_EQ(labelText(QStringLiteral("lblScore")), QStringLiteral("0"));
    EXPECT_EQ(labelText(QStringLiteral("lblPieces")), QStringLiteral("10"));
    EXPECT_TRUE(memo->visibleRegion().isEmpty());
}

// Two pieces left would start the blink in a turn that goes on. Here the same turn ends the game,
// and the end of the game has to win.
TEST_F(TurnSequence, aGameEndingWithFewPiecesLeftLeavesTheLabelsBlackAndStill) {
    game().piecesLeft = 3;
    setBoard(AllStonesButTopLeftSquare);
    givePiece(1);
    ModalAnswerer answerer;
    clickCell(0, 0);
    ASSERT_TRUE(game().gameOver);
    EXPECT_FALSE(timer("tmrBlink")->isActive());
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblPieces"))->palette().color(QPalette::WindowText),
              QColor(Qt::black));
    EXPECT_TRUE(control<QPlainTextEdit>(QStringLiteral("mmoCode"))
                    ->toPlainText()
                    .startsWith("0000001x0001x0002x"));
}

// The stones carried into a new level can leave no room at all for its first piece. That ends
// the game just as any other deal would, instead of leaving a game that can neither go on nor
// be finished.
TEST_F(TurnSequence, aFirstPieceOfALevelThatFitsNowhereEndsTheGame) {
    game().level = 42; // level 43 keeps every occupied cell as a stone
    game().piecesLeft = 1;
    setBoard(AllStonesButTopLeftSquare);
    givePiece(1);
    ModalAnswerer answerer;
    clickCell(0, 0);
    ASSERT_TRUE(session().isBusy());
    finishTurn();
    ASSERT_TRUE(game().gameOver);
    ASSERT_EQ(answerer.seen().size(), 1U);
    EXPECT_EQ(answerer.seen()[0].title, QStringLiteral("Game over"));
    EXPECT_FALSE(session().isBusy());
    EXPECT_EQ(gameWindow->clientHeight(), 431);
    EXPECT_EQ(labelText(QStringLiteral("lblLevel")), QStringLiteral("43"));
    EXPECT_EQ(game().board.countCells(CellStone), 64);
    EXPECT_EQ(control<QPlainTextEdit>(QStringLiteral("mmoCode"))->toPlainText().mid(7, 11),
              QStringLiteral("x0043x0050x"));
}

} // namespace
} // namespace orbolith::testing
