// Writes pictures of the game window into the build folder: during play and after the game has
// ended. They are what the README shows and what a reviewer looks at after a change.

#include "WindowTestSupport.h"

#include <QDir>
#include <QImage>

namespace orbolith::testing {
namespace {

using Screenshot = GameWindowTest;

QString shotPath(const char* name) {
    return QDir(QStringLiteral(ORBOLITH_SCREENSHOT_DIR)).filePath(QString::fromLatin1(name));
}

TEST_F(Screenshot, ofTheWindowDuringPlayAndAfterTheGameHasEnded) {
    session().randomForSetup() = Random(7);
    session().newGame();
    setBoard({"SS......", "S..XX...", "...X....", "........", "..XXX...", "..X.....", "........",
              "......S."});
    givePiece(2);
    const QImage play = gameWindow->grab().toImage();
    ASSERT_TRUE(play.save(shotPath("game-window-play.png")));
    EXPECT_EQ(play.size() / play.devicePixelRatio(), gameWindow->size());

    setBoard(AllStonesButTopLeftSquare);
    givePiece(1);
    {
        ModalAnswerer answerer;
        clickCell(0, 0);
    }
    ASSERT_TRUE(game().gameOver);
    const QImage over = gameWindow->grab().toImage();
    ASSERT_TRUE(over.save(shotPath("game-window-game-over.png")));
    EXPECT_GT(over.height(), play.height()) << "the grown window shows the code";
    EXPECT_TRUE(QImage(shotPath("game-window-game-over.png")).size() == over.size());
}

// A real game from a fixed seed, played through the window's own input: each dealt piece goes
// to the first cell, row by row, where it fits in one of its turns, and every animation is
// stepped through its ticks. Its pictures are the README's: the game in the level after the
// first, with stones carried over, and the window when the game has ended.
class RealGame : public GameWindowTest {
protected:
    void playOnePiece() {
        for (int turn = 0; turn < 4; ++turn) {
            for (int row = 0; row < BoardSize; ++row) {
                for (int col = 0; col < BoardSize; ++col) {
                    if (game().pieceFits(col, row)) {
                        clickCell(col, row);
                        finishTurn();
                        return;
                    }
                }
            }
            pressKey(Qt::Key_Space);
        }
        FAIL() << "a dealt piece fits somewhere, or the game would have ended";
    }
};

TEST_F(RealGame, picturesOfTheSecondLevelAndOfTheEnd) {
    ModalAnswerer answerer;
    session().randomForSetup() = Random(7);
    pressKey(Qt::Key_F2);
    while (game().level < 2 || game().piecesLeft > 14) {
        ASSERT_FALSE(game().gameOver) << "the seeded game lasts into its second level";
        playOnePiece();
    }
    ASSERT_GT(game().board.countCells(CellStone), 0) << "stones carried over from level 1";
    movePointerOffTheBoard();
    ASSERT_FALSE(gameWindow->boardOverlay().showsAnything()) << "the pictures show no preview";
    const QImage play = gameWindow->grab().toImage();
    ASSERT_TRUE(play.save(shotPath("game-window-level-2.png")));

    for (int pieces = 0; pieces < 1000 && !game().gameOver; ++pieces) {
        playOnePiece();
    }
    ASSERT_TRUE(game().gameOver);
    EXPECT_EQ(answerer.seen().size(), 1U) << "told once that no move is left";
    const QImage over = gameWindow->grab().toImage();
    ASSERT_TRUE(over.save(shotPath("game-window-game-end.png")));
    EXPECT_EQ(gameWindow->clientHeight(), GameOverClientHeight);
}

} // namespace
} // namespace orbolith::testing
