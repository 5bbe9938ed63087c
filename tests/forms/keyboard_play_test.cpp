// Playing with the keyboard alone: the cursor over the board, placing with Enter, turning with
// Space and Shift+Space, and the keys that must change nothing.

#include "WindowTestSupport.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace orbolith::testing {
namespace {

class KeyboardPlay : public GameWindowTest {
protected:
    std::optional<BoxCell> cursor() const { return gameWindow->boardOverlay().keyboardCursor(); }

    // The cursor moved onto the cell with arrow keys, from wherever it is.
    void moveCursorTo(int col, int row) {
        if (!cursor()) {
            pressKey(Qt::Key_Down);
        }
        ASSERT_TRUE(cursor().has_value());
        while (cursor()->col != col) {
            pressKey(cursor()->col < col ? Qt::Key_Right : Qt::Key_Left);
        }
        while (cursor()->row != row) {
            pressKey(cursor()->row < row ? Qt::Key_Down : Qt::Key_Up);
        }
    }

    // A key press that the keyboard repeats while the key is held.
    void sendRepeat(Qt::Key key) {
        QObject* target = QGuiApplication::focusObject();
        ASSERT_NE(target, nullptr);
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(target, &repeat);
    }
};

TEST_F(KeyboardPlay, theFirstArrowShowsTheCursorAtThreeThreeAndLaterOnesMoveItToTheEdges) {
    struct Case {
        Qt::Key key;
        BoxCell next;
        BoxCell edge;
    };
    const Case cases[] = {
        {Qt::Key_Left, {2, 3}, {0, 3}},
        {Qt::Key_Right, {4, 3}, {7, 3}},
        {Qt::Key_Up, {3, 2}, {3, 0}},
        {Qt::Key_Down, {3, 4}, {3, 7}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        EXPECT_FALSE(cursor().has_value()) << "no cursor before an arrow key";
        pressKey(c.key);
        ASSERT_EQ(cursor(), (BoxCell{3, 3})) << "shown, not moved";
        pressKey(c.key);
        EXPECT_EQ(cursor(), c.next);
        for (int i = 0; i < 10; ++i) {
            pressKey(c.key);
        }
        EXPECT_EQ(cursor(), c.edge) << "stops at the edge";
    }
}

TEST_F(KeyboardPlay, theCursorShowsOnEmptyCellsBallsAndStones) {
    setBoard({"XS......", "........", "........", "........", "........", "........", "........",
              "........"});
    pressKey(Qt::Key_Up);
    const QImage before = gameWindow->grab().toImage();
    for (const BoxCell cell : {BoxCell{0, 0}, BoxCell{1, 0}, BoxCell{2, 0}}) {
        moveCursorTo(cell.col, cell.row);
        const QImage framed = gameWindow->grab().toImage();
        const QPoint corner =
            pointOf(gameWindow->boardView().cellView(cell.col, cell.row)->parentWidget(), {0, 0});
        const qreal dpr = framed.devicePixelRatio();
        EXPECT_NE(framed.pixel(corner * dpr), before.pixel(corner * dpr))
            << "the frame shows on cell " << cell.col;
        EXPECT_NE(framed.pixel((corner + QPoint(1, 1)) * dpr),
                  before.pixel((corner + QPoint(1, 1)) * dpr));
    }
}

// Enter and Return place as a left click on the cursor's cell would, refused where it would be.
TEST_F(KeyboardPlay, enterPlacesOnTheCursorsCellAsAClickWould) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        pressKey(Qt::Key_F2);
        givePiece(0); // the lying bar: anchored at its left end
        moveCursorTo(5, 2);
        pressKey(key);
        EXPECT_EQ(game().score, 0) << "the bar does not fit with its anchor on column 5";
        EXPECT_EQ(game().board.countCells(CellBall), 0);

        moveCursorTo(4, 2);
        pressKey(key);
        EXPECT_EQ(game().score, 1);
        for (int col = 4; col < 8; ++col) {
            EXPECT_EQ(game().board.cells[col][2], CellBall) << col;
            EXPECT_TRUE(gameWindow->boardView().cellView(col, 2)->hasPicture()) << col;
        }
    }
    // The keypad's Enter carries the keypad modifier and still places.
    givePiece(1);
    moveCursorTo(0, 0);
    pressKey(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(game().board.cells[1][1], CellBall);
}

TEST_F(KeyboardPlay, thePointerOverTheBoardHidesTheCursorAndTheNextArrowBringsItBack) {
    moveCursorTo(5, 6);
    QTest::mouseMove(gameWindow->windowHandle(), pointOf(gameWindow->boardView().cellView(1, 1)));
    EXPECT_FALSE(cursor().has_value());
    givePiece(1);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(game().board.countCells(CellBall), 0) << "no cursor, nothing placed";

    pressKey(Qt::Key_Left);
    EXPECT_EQ(cursor(), (BoxCell{5, 6})) << "back where it was, not moved";
    pressKey(Qt::Key_Left);
    EXPECT_EQ(cursor(), (BoxCell{4, 6}));
}

TEST_F(KeyboardPlay, keysWithModifiersTheGameDoesNotUseChangeNothing) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {
        {Qt::Key_Left, Qt::ControlModifier}, {Qt::Key_Right, Qt::AltModifier},
        {Qt::Key_Up, Qt::ShiftModifier},     {Qt::Key_Down, Qt::MetaModifier},
        {Qt::Key_Return, Qt::ShiftModifier}, {Qt::Key_Enter, Qt::ControlModifier},
        {Qt::Key_Return, Qt::AltModifier},
    };
    givePiece(1);
    moveCursorTo(2, 2);
    for (const Case& c : cases) {
        pressKey(c.key, c.modifiers);
        EXPECT_EQ(cursor(), (BoxCell{2, 2})) << c.key << " " << c.modifiers.toInt();
        EXPECT_EQ(game().board.countCells(CellBall), 0) << c.key << " " << c.modifiers.toInt();
    }
}

// Keys pressed while blocks shrink or after the game are dropped, not kept for later.
TEST_F(KeyboardPlay, keysDuringAnimationsAndAfterTheGameChangeNothingNowOrLater) {
    setBoard(OneSquareShortOfABlock);
    givePiece(1);
    moveCursorTo(1, 1);
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(session().isBusy());
    EXPECT_FALSE(cursor().has_value()) << "no cursor during the animation";
    for (int i = 0; i < 20; ++i) {
        pressKey(Qt::Key_Right);
        sendRepeat(Qt::Key_Return);
        pressKey(Qt::Key_Return);
        pressKey(Qt::Key_Space);
    }
    finishTurn();
    QApplication::processEvents();
    EXPECT_EQ(game().board.countCells(CellBall), 0) << "nothing placed after the animation";
    EXPECT_EQ(game().piecesLeft, 9);
    EXPECT_EQ(cursor(), (BoxCell{1, 1})) << "the cursor shows again where it was";
    EXPECT_EQ(game().piece.rotation, 0) << "the new piece, unturned";

    setBoard(AllStonesButTopLeftSquare);
    givePiece(1);
    moveCursorTo(0, 0);
    {
        ModalAnswerer answerer;
        pressKey(Qt::Key_Return);
    }
    ASSERT_TRUE(game().gameOver);
    const Board over = game().board;
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Down, Qt::Key_Return, Qt::Key_Space}) {
        pressKey(key);
    }
    EXPECT_FALSE(cursor().has_value());
    EXPECT_EQ(game().board.cells, over.cells);
    EXPECT_EQ(game().piece.rotation, 0);
    EXPECT_TRUE(control<QPlainTextEdit>(QStringLiteral("mmoCode"))->hasFocus());
}

// A held Enter places once: its repeats would otherwise drop the next pieces on the same cell.
TEST_F(KeyboardPlay, aHeldEnterPlacesOnce) {
    givePiece(1);
    moveCursorTo(3, 3);
    pressKey(Qt::Key_Return);
    ASSERT_EQ(game().board.countCells(CellBall), 4);
    givePiece(1);
    moveCursorTo(5, 5);
    for (int i = 0; i < 10; ++i) {
        sendRepeat(Qt::Key_Return);
    }
    EXPECT_EQ(game().board.countCells(CellBall), 4);
    EXPECT_EQ(game().piecesLeft, 9);
}

// A whole seeded game through the keyboard alone: F2, arrows, Space and Enter; each piece goes to
// the first cell, row by row, where it fits in one of its turns. The timers' ticks are stepped.
TEST_F(KeyboardPlay, aWholeGameIsPlayedWithTheKeyboardAlone) {
    ModalAnswerer answerer;
    session().randomForSetup() = Random(7);
    pressKey(Qt::Key_F2);
    int placed = 0;
    while (!game().gameOver && placed < 1000) {
        bool done = false;
        for (int turn = 0; turn < 4 && !done; ++turn) {
            for (int row = 0; row < BoardSize && !done; ++row) {
                for (int col = 0; col < BoardSize && !done; ++col) {
                    if (game().pieceFits(col, row)) {
                        moveCursorTo(col, row);
                        const int before = game().piecesLeft;
                        pressKey(Qt::Key_Return);
                        ASSERT_TRUE(game().piecesLeft == before - 1 || session().isBusy() ||
                                    game().gameOver);
                        finishTurn();
                        done = true;
                    }
                }
            }
            if (!done) {
                pressKey(Qt::Key_Space);
            }
        }
        ASSERT_TRUE(done || game().gameOver) << "a dealt piece fits somewhere";
        ++placed;
    }
    ASSERT_TRUE(game().gameOver);
    EXPECT_GT(game().level, 1) << "the game went through a level change";
    EXPECT_EQ(answerer.seen().size(), 1U);
    pressKey(Qt::Key_F2);
    EXPECT_FALSE(game().gameOver);
    EXPECT_EQ(gameWindow->clientHeight(), PlayClientHeight);
}

} // namespace
} // namespace orbolith::testing
