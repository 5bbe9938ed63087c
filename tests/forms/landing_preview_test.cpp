// Where the piece would land: faint balls on the cells it would take, outlines of the squares it
// would clear, a red frame where it does not fit; when the preview shows and hides, that it
// changes nothing of the game, and that the board looks exactly as designed without it.

#include "WindowTestSupport.h"

#include "StoreTestSupport.h"

#include <QAction>
#include <QPaintEvent>

#include <cmath>

namespace orbolith::testing {
namespace {

class LandingPreview : public GameWindowTest {
protected:
    // The pointer starts away from the board, wherever an earlier test left it.
    void SetUp() override {
        GameWindowTest::SetUp();
        movePointerOffTheBoard();
    }

    const std::optional<LandingMarks>& shown() const {
        return gameWindow->boardOverlay().landing();
    }

    void pointAt(int col, int row) {
        QTest::mouseMove(gameWindow->windowHandle(),
                         pointOf(gameWindow->boardView().cellView(col, row)));
    }

    // The colour drawn at a point of the cell (x, y within its 28-pixel panel).
    QColor colourIn(const QImage& image, int col, int row, QPoint at) const {
        const QPoint corner =
            pointOf(gameWindow->boardView().cellView(col, row)->parentWidget(), {0, 0});
        return image.pixelColor((corner + at) * image.devicePixelRatio());
    }
};

TEST_F(LandingPreview, showsTheCellsAndTheSquaresOfTheRulesAnswerUnderThePointer) {
    setBoard(OneSquareShortOfABlock);
    givePiece(1);
    const QImage before = gameWindow->grab().toImage();
    pointAt(1, 1);
    ASSERT_TRUE(shown().has_value());
    EXPECT_EQ(shown()->anchor, (BoxCell{1, 1}));
    EXPECT_TRUE(shown()->landing.fits);
    EXPECT_EQ(shown()->landing.cells, game().landingAt(1, 1).cells);
    ASSERT_EQ(shown()->landing.clears.count, 1);
    EXPECT_EQ(shown()->landing.clears.corners[0], (BoxCell{0, 0}));

    const QImage with = gameWindow->grab().toImage();
    const QPoint centre(14, 14);
    // A faint ball: unlike the empty cell it lies on and unlike a real ball.
    const QColor faint = colourIn(with, 2, 2, centre);
    const QColor empty = colourIn(before, 2, 2, centre);
    const QColor real = colourIn(before, 0, 0, centre);
    EXPECT_NE(faint, empty);
    EXPECT_NE(faint, real);
    const auto distance = [](const QColor& a, const QColor& b) {
        return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
    };
    EXPECT_GT(distance(faint, empty), 60) << "plainly unlike an empty cell";
    EXPECT_GT(distance(faint, real), 60) << "plainly unlike a real ball";
    EXPECT_GT(faint.red(), faint.green() + 60) << "in the piece's red";
    // The square's outline runs along the top-left corner of its first cell.
    EXPECT_NE(colourIn(with, 0, 0, {0, 0}), colourIn(before, 0, 0, {0, 0}));
    // A cell outside the landing is untouched.
    EXPECT_EQ(colourIn(with, 5, 5, centre), colourIn(before, 5, 5, centre));
}

TEST_F(LandingPreview, aCellWhereThePieceDoesNotFitGetsOnlyARedFrame) {
    givePiece(0); // the lying bar, anchored at its left end: column 6 leaves the board
    const QImage before = gameWindow->grab().toImage();
    pointAt(6, 3);
    ASSERT_TRUE(shown().has_value());
    EXPECT_FALSE(shown()->landing.fits);
    const QImage with = gameWindow->grab().toImage();
    const QColor frame = colourIn(with, 6, 3, {1, 14});
    EXPECT_GT(frame.red(), 100);
    EXPECT_LT(frame.green(), 30);
    EXPECT_EQ(colourIn(with, 6, 3, {14, 14}), colourIn(before, 6, 3, {14, 14}));
    EXPECT_EQ(colourIn(with, 7, 3, {14, 14}), colourIn(before, 7, 3, {14, 14}));
}

// The keyboard cursor on a refused cell keeps its frame along the cell's edge and the refusal
// shows just inside it; from the pointer, the refusal lies along the edge as designed.
TEST_F(LandingPreview, theKeyboardCursorOnARefusedCellShowsTheRefusalInsideItsFrame) {
    givePiece(0); // the lying bar: it does not fit with its anchor in column 6
    const QImage before = gameWindow->grab().toImage();
    pointAt(6, 3);
    ASSERT_FALSE(shown()->landing.fits);
    const QImage pointed = gameWindow->grab().toImage();
    const QColor refused(120, 0, 30);
    for (const QPoint at : {QPoint(0, 14), QPoint(1, 14), QPoint(14, 0), QPoint(27, 14)}) {
        EXPECT_EQ(colourIn(pointed, 6, 3, at), refused) << at.x() << "," << at.y();
    }
    EXPECT_EQ(colourIn(pointed, 6, 3, {2, 14}), colourIn(before, 6, 3, {2, 14}));

    movePointerOffTheBoard();
    pressKey(Qt::Key_Down); // the cursor appears on D4; three steps right take it to G4
    for (int step = 0; step < 3; ++step) {
        pressKey(Qt::Key_Right);
    }
    ASSERT_EQ(gameWindow->boardOverlay().keyboardCursor(), (BoxCell{6, 3}));
    ASSERT_TRUE(shown().has_value());
    ASSERT_FALSE(shown()->landing.fits);
    const QImage cursor = gameWindow->grab().toImage();
    cursor.save(QStringLiteral(ORBOLITH_SCREENSHOT_DIR "/cursor-on-refused-cell.png"));
    for (const QPoint at : {QPoint(0, 14), QPoint(14, 27)}) {
        EXPECT_EQ(colourIn(cursor, 6, 3, at), QColor(Qt::black)) << "the cursor's outer line";
    }
    for (const QPoint at : {QPoint(1, 14), QPoint(14, 26)}) {
        EXPECT_EQ(colourIn(cursor, 6, 3, at), QColor(Qt::yellow)) << "the cursor's inner line";
    }
    for (const QPoint at : {QPoint(2, 14), QPoint(3, 14), QPoint(14, 2), QPoint(25, 14),
                            QPoint(24, 14), QPoint(14, 25)}) {
        EXPECT_EQ(colourIn(cursor, 6, 3, at), refused) << at.x() << "," << at.y();
    }
    EXPECT_EQ(colourIn(cursor, 6, 3, {14, 14}), colourIn(before, 6, 3, {14, 14}));
    // Enter there places nothing.
    const auto cells = game().board.cells;
    pressKey(Qt::Key_Return);
    EXPECT_EQ(game().board.cells, cells);
}

TEST_F(LandingPreview, followsTheTurnsThePointerAndThePlacingAtOnce) {
    givePiece(0);
    pointAt(6, 3);
    ASSERT_FALSE(shown()->landing.fits);
    pressKey(Qt::Key_Space); // standing: fits downwards from (6, 3)
    ASSERT_TRUE(shown().has_value());
    EXPECT_TRUE(shown()->landing.fits);
    EXPECT_EQ(shown()->landing.cells, game().landingAt(6, 3).cells);

    pointAt(2, 5);
    EXPECT_EQ(shown()->anchor, (BoxCell{2, 5}));

    // Placing: at once the next piece's landing on the same cell, which is now taken.
    givePiece(1);
    pressKey(Qt::Key_Down); // the cursor, at (3, 3), takes over from the pointer
    pressKey(Qt::Key_Return);
    ASSERT_EQ(game().board.cells[3][3], CellBall);
    ASSERT_TRUE(shown().has_value());
    EXPECT_EQ(shown()->anchor, (BoxCell{3, 3}));
    EXPECT_FALSE(shown()->landing.fits);

    pointAt(2, 6);
    EXPECT_EQ(shown()->anchor, (BoxCell{2, 6})) << "the pointer takes over again";
    QTest::mouseMove(gameWindow->windowHandle(),
                     pointOf(control<QWidget>(QStringLiteral("Panel67"))));
    EXPECT_FALSE(shown().has_value()) << "the pointer left the board";
}

TEST_F(LandingPreview, noneDuringAnimationsTheLevelChangeOrAfterTheGame) {
    setBoard(OneSquareShortOfABlock);
    givePiece(1);
    clickCell(1, 1);
    ASSERT_TRUE(session().isBusy());
    EXPECT_FALSE(gameWindow->boardOverlay().showsAnything()) << "the animation hides it at once";
    pointAt(4, 4);
    EXPECT_FALSE(gameWindow->boardOverlay().showsAnything());
    finishTurn();
    EXPECT_TRUE(shown().has_value()) << "back with the next piece";

    game().piecesLeft = 1;
    givePiece(1);
    clickCell(4, 4);
    ASSERT_TRUE(session().isBusy());
    EXPECT_FALSE(gameWindow->boardOverlay().showsAnything()) << "the level pause";
    session().tmrEndLevelTimer();
    EXPECT_FALSE(gameWindow->boardOverlay().showsAnything()) << "the vanishing";
    finishTurn();

    setBoard(AllStonesButTopLeftSquare);
    givePiece(1);
    {
        ModalAnswerer answerer;
        clickCell(0, 0);
    }
    ASSERT_TRUE(game().gameOver);
    pointAt(0, 0);
    EXPECT_FALSE(gameWindow->boardOverlay().showsAnything()) << "after the game";
}

TEST_F(LandingPreview, theMenuItemTurnsItOffAndOnAndIsKept) {
    givePiece(1);
    pointAt(3, 3);
    ASSERT_TRUE(shown().has_value());
    auto* item = control<QAction>(QStringLiteral("mnuShowLanding"));
    item->trigger();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(shown().has_value());
    EXPECT_EQ(readContents(storePath()).at("ShowLanding"), "int:0");
    pointAt(4, 4);
    EXPECT_FALSE(shown().has_value());
    item->trigger();
    EXPECT_TRUE(shown().has_value());
    EXPECT_EQ(readContents(storePath()).at("ShowLanding"), "int:1");
}

// Moving over the whole board, turning and toggling the preview leave the game and the store as
// they were, and once the preview hides, the window is the same to the pixel.
TEST_F(LandingPreview, changesNothingAndLeavesNoTrace) {
    setBoard({"XXX.S...", "X.......", "X...XX..", "....XX..", "S.......", "........", "......XX",
              "......XX"});
    givePiece(3);
    movePointerOffTheBoard();
    const QImage before = gameWindow->grab().toImage();
    const GameState state = game();
    const StoreContents stored = readContents(storePath());
    for (int row = 0; row < BoardSize; ++row) {
        for (int col = 0; col < BoardSize; ++col) {
            pointAt(col, row);
        }
    }
    pressKey(Qt::Key_Left);
    pressKey(Qt::Key_Left);
    EXPECT_EQ(game().board.cells, state.board.cells);
    EXPECT_EQ(game().piece.orientation(), state.piece.orientation());
    EXPECT_EQ(game().score, state.score);
    EXPECT_EQ(game().piecesLeft, state.piecesLeft);
    EXPECT_EQ(readContents(storePath()), stored);

    // The cursor goes with the pointer, the preview when the pointer leaves.
    pointAt(0, 0);
    movePointerOffTheBoard();
    ASSERT_FALSE(gameWindow->boardOverlay().showsAnything());
    EXPECT_EQ(gameWindow->grab().toImage(), before);
}

// A move of the pointer to the next cell repaints only the cells whose marks change.
TEST_F(LandingPreview, aPointerMoveRepaintsOnlyTheCellsThatChange) {
    struct PaintLog : QObject {
        bool eventFilter(QObject* /*watched*/, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                painted += static_cast<QPaintEvent*>(event)->region();
            }
            return false;
        }
        QRegion painted;
    } log;
    QWidget* overlay = control<QWidget>(QStringLiteral("boardOverlay"));
    givePiece(1);
    pointAt(2, 2);
    QApplication::processEvents();
    overlay->installEventFilter(&log);
    pointAt(3, 2);
    QApplication::processEvents();
    overlay->removeEventFilter(&log);

    ASSERT_FALSE(log.painted.isEmpty());
    // The square on (2, 2) and on (3, 2) together span three columns and two rows of cells.
    const QRect cells(2 * 28, 2 * 28, 3 * 28, 2 * 28);
    EXPECT_TRUE(cells.contains(log.painted.boundingRect())) << "painted beyond the two squares";
    EXPECT_LT(log.painted.boundingRect().width() * log.painted.boundingRect().height(),
              224 * 224 / 8);
}

} // namespace
} // namespace orbolith::testing
