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
    srand(7);
    frmMain->turnSequence().newGame();
    setBoard({"SS......", "S..XX...", "...X....", "........", "..XXX...", "..X.....", "........",
              "......S."});
    givePiece(2);
    const QImage play = frmMain->grab().toImage();
    ASSERT_TRUE(play.save(shotPath("game-window-play.png")));
    EXPECT_EQ(play.size() / play.devicePixelRatio(), frmMain->size());

    setBoard(AllStonesButTopLeftSquare);
    givePiece(1);
    {
        ModalAnswerer answerer;
        clickCell(0, 0);
    }
    ASSERT_TRUE(game().gameOver);
    const QImage over = frmMain->grab().toImage();
    ASSERT_TRUE(over.save(shotPath("game-window-game-over.png")));
    EXPECT_GT(over.height(), play.height()) << "the grown window shows the code";
    EXPECT_TRUE(QImage(shotPath("game-window-game-over.png")).size() == over.size());
}

} // namespace
} // namespace orbolith::testing
