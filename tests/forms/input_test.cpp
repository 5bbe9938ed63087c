// Mouse, keys and menu commands of the game window, and what each refuses while an animation
// runs or after the game has ended.

#include "WindowTestSupport.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTextBrowser>

namespace orbolith::testing {
namespace {

using Input = GameWindowTest;

// One click and its expected result. The steps are clockwise quarter turns, so the 3 for a left
// click on the preview is one quarter turn counter-clockwise.
struct TurnCase {
    const char* where;
    Qt::MouseButton button;
    int steps;
};

TEST_F(Input, mouseReleasesTurnThePieceByThePlaceAndTheButton) {
    const TurnCase cases[] = {
        {"preview", Qt::LeftButton, 3},      {"preview", Qt::RightButton, 1},
        {"preview", Qt::MiddleButton, 2},    {"board", Qt::LeftButton, 0},
        {"board", Qt::RightButton, 1},       {"board", Qt::MiddleButton, 2},
        {"nextBall", Qt::RightButton, 1},    {"cellPanel", Qt::RightButton, 1},
        {"boardFrame", Qt::MiddleButton, 2},
    };
    for (const TurnCase& c : cases) {
        givePiece(4); // the T piece: four different orientations
        const std::string_view where = c.where;
        QPoint point;
        if (where == "preview") {
            point = pointOf(control<Panel>(QStringLiteral("Panel1")), {4, 4});
        } else if (where == "nextBall") {
            point = pointOf(control<ImageView>(QStringLiteral("imgNext2")));
        } else if (where == "board") {
            // A cell where the T does not fit, so a left click places nothing.
            point = pointOf(gameWindow->boardView().cellView(7, 7));
        } else if (where == "cellPanel") {
            point = pointOf(gameWindow->boardView().cellView(3, 3)->parentWidget(), {0, 0});
        } else {
            point = pointOf(control<Panel>(QStringLiteral("Panel66")), {1, 1});
        }
        clickAt(point, c.button);
        EXPECT_EQ(game().piece.orientation(), 16 + c.steps)
            << c.where << " button " << static_cast<int>(c.button);
        EXPECT_EQ(game().board.countCells(CellEmpty), 64) << c.where;
        EXPECT_EQ(control<ImageView>(QStringLiteral("imgNext0"))->pos(),
                  previewLayout(16 + c.steps).balls[0]);
    }
}

TEST_F(Input, fourLeftReleasesOverThePreviewComeBackToTheStart) {
    givePiece(2);
    const QPoint preview = pointOf(control<Panel>(QStringLiteral("Panel1")), {4, 4});
    clickAt(preview);
    EXPECT_EQ(game().piece.orientation(), 11) << "a quarter turn counter-clockwise";
    // Three more turns go from 11 through 10 and 9 back to 8, the first orientation of piece 2.
    for (int i = 0; i < 3; ++i) {
        clickAt(preview);
    }
    EXPECT_EQ(game().piece.orientation(), 8);
}

TEST_F(Input, releasesOverTheStatusPanelDoNothing) {
    givePiece(4);
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        clickAt(pointOf(control<Panel>(QStringLiteral("Panel67"))), button);
    }
    EXPECT_EQ(game().piece.orientation(), 16);
}

// Shift+Space turns the other way, a quarter counter-clockwise; any other modifier keeps Space's
// clockwise turn.
TEST_F(Input, spaceTurnsClockwiseWithAnyModifierButShiftAndRepeats) {
    givePiece(4);
    pressKey(Qt::Key_Space);
    EXPECT_EQ(game().piece.orientation(), 17);
    pressKey(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(game().piece.orientation(), 18);
    pressKey(Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(game().piece.orientation(), 17);
    pressKey(Qt::Key_Space, Qt::ShiftModifier);
    pressKey(Qt::Key_Space, Qt::ShiftModifier);
    EXPECT_EQ(game().piece.orientation(), 19) << "counter-clockwise from 17: 16, then 19";
    pressKey(Qt::Key_Space);
    EXPECT_EQ(game().piece.orientation(), 16);
    pressKey(Qt::Key_Space);
    pressKey(Qt::Key_Space);
    EXPECT_EQ(game().piece.orientation(), 18);

    // Holding the key down: every auto-repeated key-down turns once more.
    QObject* target = QGuiApplication::focusObject();
    ASSERT_NE(target, nullptr);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "),
                         true);
        QApplication::sendEvent(target, &repeat);
    }
    EXPECT_EQ(game().piece.orientation(), 16 + (2 + 3) % 4);
}

TEST_F(Input, f2WithOrWithoutModifiersStartsANewGame) {
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
          Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        givePiece(1);
        clickCell(0, 0);
        // Confirms that there is a score and a placed piece to clear. Otherwise the checks after
        // F2 would pass on an untouched game.
        ASSERT_EQ(game().score, 1);
        pressKey(Qt::Key_F2, modifiers);
        EXPECT_EQ(game().score, 0);
        EXPECT_EQ(game().board.countCells(CellEmpty), 64);
    }
}

TEST_F(Input, escMinimisesAndLeavesTheGameAsItWas) {
    givePiece(1);
    clickCell(2, 2);
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return gameWindow->isMinimized(); }));
    EXPECT_EQ(game().board.cells[2][2], CellBall);
    EXPECT_EQ(game().score, 1);
}

TEST_F(Input, whileBusyEverythingThatChangesTheGameIsRefused) {
    // A square that completes a block keeps the window busy for the 300 ms of the animation.
    setBoard(OneSquareShortOfABlock);
    givePiece(1);
    clickCell(1, 1);
    ASSERT_TRUE(session().isBusy());
    const Piece piece = game().piece;
    const Board board = game().board;
    const int score = game().score;

    ModalAnswerer answerer;
    pressKey(Qt::Key_Space);
    pressKey(Qt::Key_F2);
    pressKey(Qt::Key_Escape);
    clickCell(5, 5);
    clickCell(5, 5, Qt::RightButton);
    clickAt(pointOf(control<Panel>(QStringLiteral("Panel1")), {4, 4}), Qt::RightButton);
    control<QAction>(QStringLiteral("mnuNew"))->trigger();
    control<QAction>(QStringLiteral("mnuAbout"))->trigger();
    control<QAction>(QStringLiteral("mnuHow"))->trigger();

    ASSERT_TRUE(session().isBusy()) << "the refusals were checked while still busy";
    EXPECT_EQ(game().piece.orientation(), piece.orientation());
    EXPECT_EQ(game().board.cells, board.cells);
    EXPECT_EQ(game().score, score);
    EXPECT_FALSE(gameWindow->isMinimized());
    EXPECT_TRUE(answerer.seen().empty()) << "About did not open";
    const auto* help = gameWindow->findChild<QTextBrowser*>(QStringLiteral("helpViewer"));
    EXPECT_TRUE(help == nullptr || !help->isVisible());

    // Viewing the high scores is still allowed; the animation goes on behind it.
    control<QAction>(QStringLiteral("mnuHigh"))->trigger();
    ASSERT_EQ(answerer.seen().size(), 1U);
    EXPECT_EQ(answerer.seen()[0].title, QStringLiteral("Orbolith - High Scores"));
    ASSERT_TRUE(waitUntil([&] { return !session().isBusy(); }));
    EXPECT_EQ(game().score, 11);
}

TEST_F(Input, afterTheGameHasEndedOnlyNewGameAndTheCommandsWork) {
    setBoard(AllStonesButTopLeftSquare);
    givePiece(1);
    ModalAnswerer answerer;
    clickCell(0, 0);
    ASSERT_TRUE(game().gameOver);
    const int orientation = game().piece.orientation();
    const auto* memo = control<QPlainTextEdit>(QStringLiteral("mmoCode"));
    const QString code = memo->toPlainText();

    pressKey(Qt::Key_Space);
    clickAt(pointOf(control<Panel>(QStringLiteral("Panel1")), {4, 4}), Qt::RightButton);
    clickCell(0, 0, Qt::RightButton);
    EXPECT_EQ(game().piece.orientation(), orientation);
    EXPECT_EQ(memo->toPlainText(), code) << "keys leave the read-only code alone";

    control<QAction>(QStringLiteral("mnuAbout"))->trigger();
    ASSERT_EQ(answerer.seen().size(), 2U);
    EXPECT_EQ(answerer.seen()[1].title, QStringLiteral("About Orbolith"));

    control<QAction>(QStringLiteral("mnuNew"))->trigger();
    EXPECT_FALSE(game().gameOver);
    EXPECT_EQ(gameWindow->clientHeight(), 240);
}

TEST_F(Input, howToPlayShowsTheContentsOfTheGamesOwnHelp) {
    control<QAction>(QStringLiteral("mnuHow"))->trigger();
    auto* help = gameWindow->findChild<QTextBrowser*>(QStringLiteral("helpViewer"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), QStringLiteral("How To Play Orbolith"));
    EXPECT_TRUE(help->toPlainText().contains(QStringLiteral("anchor ball")));

    // The game goes on while the help is open, and asking again shows the contents again.
    givePiece(1);
    clickCell(0, 0);
    EXPECT_EQ(game().score, 1);
    help->setHtml(QStringLiteral("another page"));
    control<QAction>(QStringLiteral("mnuHow"))->trigger();
    EXPECT_TRUE(help->toPlainText().contains(QStringLiteral("anchor ball")));
}

TEST_F(Input, exitClosesTheGameWindow) {
    control<QAction>(QStringLiteral("mnuExit"))->trigger();
    EXPECT_FALSE(gameWindow->isVisible());
}

} // namespace
} // namespace orbolith::testing
