// The game window on an X server with a window manager that decorates it (openbox): the grown
// window at game over stays on the screen, and the selected code reaches the X selection that a
// middle click pastes; on a full-HD screen, the window grown at 300 % and back at 100 %.
// with-window-manager.sh starts the window manager around this program.

#include "WindowTestSupport.h"

#include <QCursor>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>

namespace orbolith::testing {
namespace {

// Where the window starts, as a distance of its stored top from the bottom of the screen's
// available area, and where it must stand after growing.
struct GrowthCase {
    const char* name;
    int topAboveBottom;   // the stored "MainTop", this far above the area's bottom edge
    bool expectsToMoveUp; // whether the grown window no longer fits where it is
};

class GrowthUnderWindowManager : public GameWindowTest,
                                 public ::testing::WithParamInterface<GrowthCase> {
protected:
    static constexpr int StoredLeft = 120;

    static QRect availableArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    void seedStore(SettingsStore& store) override {
        store.writeInteger("MainLeft", StoredLeft);
        store.writeInteger("MainTop", availableArea().bottom() + 1 - GetParam().topAboveBottom);
    }

    [[nodiscard]] QRect frame() const {
        return QRect(gameWindow->windowHandle()->framePosition(),
                     gameWindow->size().grownBy(gameWindow->windowHandle()->frameMargins()));
    }

    // Ends the game with the square piece on the one free square.
    void endTheGame() {
        setBoard(AllStonesButTopLeftSquare);
        givePiece(1);
        ModalAnswerer answerer;
        clickCell(0, 0);
        ASSERT_TRUE(game().gameOver);
    }
};

TEST_P(GrowthUnderWindowManager, theGrownWindowKeepsItsCornerOrMovesUpJustEnough) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ASSERT_TRUE(waitUntil([&] { return gameWindow->windowHandle()->frameMargins().top() > 0; }))
        << "the window manager did not decorate the window";
    const QRect area = availableArea();
    const QRect before = frame();
    ASSERT_EQ(before.topLeft(), QPoint(StoredLeft, area.bottom() + 1 - GetParam().topAboveBottom))
        << "the window opens with its frame's corner at the stored place";

    endTheGame();
    const int grownHeight = 431 + gameWindow->menuBar()->height() +
                            gameWindow->windowHandle()->frameMargins().top() +
                            gameWindow->windowHandle()->frameMargins().bottom();
    const QPoint expectedCorner = GetParam().expectsToMoveUp
                                      ? QPoint(StoredLeft, area.bottom() + 1 - grownHeight)
                                      : before.topLeft();
    EXPECT_TRUE(waitUntil([&] {
        return frame().height() == grownHeight && frame().topLeft() == expectedCorner;
    })) << "frame at ("
        << frame().x() << ", " << frame().y() << ") " << frame().width() << " x "
        << frame().height() << ", expected its corner at (" << expectedCorner.x() << ", "
        << expectedCorner.y() << ") and " << grownHeight << " high";
    EXPECT_TRUE(area.contains(frame()));
    const auto* codeBox = control<QPlainTextEdit>(QStringLiteral("mmoCode"));
    EXPECT_FALSE(codeBox->visibleRegion().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Places, GrowthUnderWindowManager,
                         ::testing::Values(GrowthCase{"farFromTheBottom", 700, false},
                                           GrowthCase{"nearTheBottom", 300, true},
                                           GrowthCase{"partlyBelowTheBottom", 200, true}),
                         [](const ::testing::TestParamInfo<GrowthCase>& growth) {
                             return std::string(growth.param.name);
                         });

// At 200 % the grown window (862 pixels of client area) is taller than the 768-pixel screen: it
// grows as far as the screen allows, moved up to the top of the available area, frame and all,
// its client area scrolled (a scroll bar beside it) with the whole code box in sight.
class ZoomedGrowthUnderWindowManager : public GameWindowTest {
protected:
    static constexpr int StoredLeft = 120;

    void seedStore(SettingsStore& store) override {
        store.writeInteger("Zoom", 200);
        store.writeInteger("MainLeft", StoredLeft);
        store.writeInteger("MainTop", 150);
    }

    [[nodiscard]] QRect frame() const {
        return QRect(gameWindow->windowHandle()->framePosition(),
                     gameWindow->size().grownBy(gameWindow->windowHandle()->frameMargins()));
    }
};

TEST_F(ZoomedGrowthUnderWindowManager, theGrownWindowFillsTheScreensHeightAndNoMore) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ASSERT_TRUE(waitUntil([&] { return gameWindow->windowHandle()->frameMargins().top() > 0; }))
        << "the window manager did not decorate the window";
    ASSERT_EQ(gameWindow->shownZoom(), 200);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(frame().topLeft(), QPoint(StoredLeft, 150));

    setBoard(AllStonesButTopLeftSquare);
    givePiece(1);
    {
        ModalAnswerer answerer;
        clickCell(0, 0);
    }
    ASSERT_TRUE(game().gameOver);
    const int scrollBar = gameWindow->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QRect expected(StoredLeft, area.top(),
                         720 + scrollBar + frame().width() - gameWindow->width(), area.height());
    EXPECT_TRUE(waitUntil([&] { return frame() == expected; }))
        << "frame at (" << frame().x() << ", " << frame().y() << ") " << frame().width() << " x "
        << frame().height() << ", expected (" << expected.x() << ", " << expected.y() << ") "
        << expected.width() << " x " << expected.height();
    EXPECT_GT(gameWindow->clientHeight(), 480) << "the window grew";
    const auto* codeBox = control<QPlainTextEdit>(QStringLiteral("mmoCode"));
    const QRect codeOnScreen(codeBox->mapToGlobal(QPoint(0, 0)), codeBox->size());
    EXPECT_TRUE(area.contains(codeOnScreen));
    EXPECT_EQ(codeBox->visibleRegion().boundingRect(), codeBox->rect())
        << "all of the code box shows";
}

// On a 1920 x 1080 screen (a test of its own, with an X server of that size) at 300 %: the grown
// window (1293 pixels of client area) fits the available area, moved up and scrolled, every
// address box within reach; after Ctrl+0 it is the designed grown window again, back where it
// stood.
class ZoomedGrowthOnAFullHdScreen : public GameWindowTest {
protected:
    static constexpr QPoint StoredPlace{120, 150};

    void seedStore(SettingsStore& store) override {
        store.writeInteger("Zoom", 300);
        store.writeInteger("MainLeft", StoredPlace.x());
        store.writeInteger("MainTop", StoredPlace.y());
    }

    [[nodiscard]] QRect frame() const {
        return QRect(gameWindow->windowHandle()->framePosition(),
                     gameWindow->size().grownBy(gameWindow->windowHandle()->frameMargins()));
    }
};

TEST_F(ZoomedGrowthOnAFullHdScreen, theGrownWindowFitsAndComesBackAfterCtrl0) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(area.height(), 1080);
    ASSERT_TRUE(waitUntil([&] { return gameWindow->windowHandle()->frameMargins().top() > 0; }))
        << "the window manager did not decorate the window";
    ASSERT_EQ(gameWindow->shownZoom(), 300);
    ASSERT_TRUE(waitUntil([&] { return frame().topLeft() == StoredPlace; }));

    setBoard(AllStonesButTopLeftSquare);
    givePiece(1);
    {
        ModalAnswerer answerer;
        clickCell(0, 0);
    }
    ASSERT_TRUE(game().gameOver);
    EXPECT_TRUE(waitUntil([&] { return area.contains(frame()) && frame().top() < 150; }))
        << "frame at (" << frame().x() << ", " << frame().y() << ") " << frame().width() << " x "
        << frame().height();
    auto* view = qobject_cast<QScrollArea*>(gameWindow->centralWidget());
    ASSERT_NE(view, nullptr) << "the grown client area is scrolled";
    const auto* codeBox = control<QPlainTextEdit>(QStringLiteral("mmoCode"));
    EXPECT_EQ(codeBox->visibleRegion().boundingRect(), codeBox->rect())
        << "all of the code box shows";
    for (const char* name : {"Edit1", "Edit2", "Edit3"}) {
        auto* box = findControl<QLineEdit>(*view->widget(), QString::fromLatin1(name));
        view->ensureWidgetVisible(box);
        const QRect onScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
        EXPECT_TRUE(area.contains(onScreen)) << name << " within reach";
        EXPECT_EQ(box->visibleRegion().boundingRect(), box->rect()) << name;
    }

    pressKey(Qt::Key_0, Qt::ControlModifier);
    ASSERT_EQ(gameWindow->shownZoom(), 100);
    EXPECT_EQ(qobject_cast<QScrollArea*>(gameWindow->centralWidget()), nullptr)
        << "no scrolled view at 100 %";
    EXPECT_EQ(gameWindow->clientHeight(), 431);
    EXPECT_TRUE(waitUntil([&] { return frame().topLeft() == StoredPlace; }))
        << "frame at (" << frame().x() << ", " << frame().y() << "), expected it back at ("
        << StoredPlace.x() << ", " << StoredPlace.y() << ")";
    EXPECT_TRUE(area.contains(frame()));
}

using SelectionUnderX11 = GameWindowTest;

// Another program, as a middle click would, reads the X PRIMARY selection from the game.
TEST_F(SelectionUnderX11, theCodeAtGameOverIsThePrimarySelection) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    setBoard(AllStonesButTopLeftSquare);
    givePiece(1);
    {
        ModalAnswerer answerer;
        clickCell(0, 0);
    }
    ASSERT_TRUE(game().gameOver);
    const QString code = control<QPlainTextEdit>(QStringLiteral("mmoCode"))->toPlainText();
    ASSERT_EQ(code.size(), 124);

    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("primary")});
    // The game answers the request from its event loop, so the loop runs while xclip waits.
    ASSERT_TRUE(waitUntil([&] { return xclip.state() == QProcess::NotRunning; }));
    EXPECT_EQ(xclip.exitCode(), 0) << xclip.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromLatin1(xclip.readAllStandardOutput()), code);
}

// The real pointer of the X server, moved and clicked as a player's mouse is: the landing
// preview follows it onto a cell, stays on that cell through a click that places the piece (the
// next piece's answer, refused, shows there at once), and goes when the pointer leaves the board.
using PointerUnderX11 = GameWindowTest;

TEST_F(PointerUnderX11, theLandingPreviewFollowsTheRealPointerThroughAClick) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const auto landing = [&] { return gameWindow->boardOverlay().landing(); };
    const auto cellCentre = [&](int col, int row) {
        const QWidget* view = gameWindow->boardView().cellView(col, row);
        return view->mapToGlobal(view->rect().center());
    };
    givePiece(1); // the square, anchored at its top-left ball
    QCursor::setPos(cellCentre(2, 2));
    ASSERT_TRUE(waitUntil([&] {
        return landing() && landing()->anchor == BoxCell{2, 2};
    })) << "the preview follows the pointer onto the cell";
    EXPECT_TRUE(landing()->landing.fits);

    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(waitUntil([&] { return xdotool.state() == QProcess::NotRunning; }));
    ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
    ASSERT_TRUE(waitUntil([&] { return game().board.cells[2][2] == CellBall; }));
    QTest::qWait(100); // any leave or enter the click brings has arrived
    ASSERT_TRUE(landing().has_value()) << "the pointer is still on the cell";
    EXPECT_EQ(landing()->anchor, (BoxCell{2, 2}));
    EXPECT_FALSE(landing()->landing.fits) << "the next piece, on a cell now taken";

    QCursor::setPos(gameWindow->mapToGlobal(QPoint(gameWindow->width() - 20, 60)));
    EXPECT_TRUE(waitUntil([&] { return !landing().has_value(); }))
        << "gone when the pointer leaves the board";
}

} // namespace
} // namespace orbolith::testing
