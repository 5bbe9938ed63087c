// The zoomed game window: its size, controls, fonts and pictures at every step, drawn at the
// zoomed size rather than scaled up; the keys; the window back at 100 % exactly as before; the
// grown window at game over kept on the screen; menus, message boxes, About, How To Play and the
// statistics window and the replay window at the zoom; and a stored zoom too large for the
// screen.

#include "ReplayTestSupport.h"
#include "WindowTestSupport.h"

#include "forms/ReplayWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextBrowser>

#include <iostream>
#include <optional>
#include <tuple>
#include <utility>

namespace orbolith::testing {
namespace {

class ZoomedWindow : public GameWindowTest {
protected:
    // The Game menu opened (which makes its Zoom submenu) and a step chosen there.
    void zoomTo(int percent) {
        openGameMenu();
        control<QAction>(QStringLiteral("mnuZoom%1").arg(percent))->trigger();
    }

    void openGameMenu() { Q_EMIT control<QMenu>(QStringLiteral("mnuFile"))->aboutToShow(); }

    [[nodiscard]] std::int32_t storedZoom() const {
        const SettingsStore store = openStore(storePath());
        return store.contains("Zoom") ? store.readInteger("Zoom") : -1;
    }

    [[nodiscard]] QImage screenshot() const { return gameWindow->grab().toImage(); }

    // A game in progress with balls, stones, a piece in the preview, and the keyboard cursor
    // with the landing preview on the board.
    void setUpAGameWithEverythingShown() {
        session().newGame();
        setBoard({"SS......", "S..XX...", "...X....", "........", "..XXX...", "..X.....",
                  "........", "......S."});
        givePiece(2);
        movePointerOffTheBoard();
        pressKey(Qt::Key_Right); // the cursor at column 4, row 4
        pressKey(Qt::Key_Right); // and one to the right
        ASSERT_TRUE(gameWindow->boardOverlay().keyboardCursor().has_value());
    }
};

struct StepLook {
    int percent;
    QSize client;
    QRect scoreLabel; // lblScore in the status panel
    int textPixels;   // the window's 11-pixel text (8 point)
    int bannerPixels; // the 27-pixel level banner
    QRect firstCell;  // Panel2, the top-left cell's panel
    int cellBevel;    // its bevels' width
    int ball;         // a ball's side
};

// Every length of the design times the zoom: the status label's edges (48, 41) to (105, 71)
// rounded to whole pixels, fonts rounded down so their text still fits.
const StepLook StepLooks[] = {
    {150, {540, 360}, {72, 62, 86, 45}, 16, 40, {15, 15, 42, 42}, 3, 36},
    {300, {1080, 720}, {144, 123, 171, 90}, 33, 81, {30, 30, 84, 84}, 6, 72},
    {200, {720, 480}, {96, 82, 114, 60}, 22, 54, {20, 20, 56, 56}, 4, 48},
    {100, {360, 240}, {48, 41, 57, 30}, 11, 27, {10, 10, 28, 28}, 2, 24},
};

TEST_F(ZoomedWindow, everyStepScalesTheWindowItsControlsTheirFontsAndThePictures) {
    setUpAGameWithEverythingShown();
    const qreal dpr = gameWindow->devicePixelRatioF();
    for (const StepLook& step : StepLooks) {
        SCOPED_TRACE(step.percent);
        zoomTo(step.percent);
        EXPECT_EQ(gameWindow->shownZoom(), step.percent);
        EXPECT_TRUE(control<QAction>(QStringLiteral("mnuZoom%1").arg(step.percent))->isChecked());
        EXPECT_EQ(storedZoom(), step.percent);

        EXPECT_EQ(gameWindow->centralWidget()->size(), step.client);
        const QSize window(step.client.width(),
                           step.client.height() + gameWindow->menuBar()->sizeHint().height());
        EXPECT_EQ(gameWindow->size(), window);
        EXPECT_EQ(gameWindow->minimumSize(), window) << "a fixed-size window";
        EXPECT_EQ(gameWindow->maximumSize(), window);

        const auto* score = control<QLabel>(QStringLiteral("lblScore"));
        EXPECT_EQ(score->geometry(), step.scoreLabel);
        EXPECT_EQ(score->font().pixelSize(), step.textPixels);
        EXPECT_EQ(gameWindow->menuBar()->font().pixelSize(), step.textPixels);
        EXPECT_EQ(control<QLabel>(QStringLiteral("lblBigLevel"))->font().pixelSize(),
                  step.bannerPixels);
        const auto* cell = control<Panel>(QStringLiteral("Panel2"));
        EXPECT_EQ(cell->geometry(), step.firstCell);
        EXPECT_EQ(cell->bevel().width, step.cellBevel);

        // Balls on the board and in the preview: drawn with as many pixels as they show.
        for (const ImageView* ball : {gameWindow->boardView().cellView(3, 1),
                                      control<ImageView>(QStringLiteral("imgNext0"))}) {
            SCOPED_TRACE(ball->objectName().toStdString());
            EXPECT_EQ(ball->size(), QSize(step.ball, step.ball));
            EXPECT_EQ(ball->picture().deviceIndependentSize(), QSizeF(step.ball, step.ball));
            EXPECT_EQ(ball->picture().width(), qCeil(step.ball * dpr));
        }
        // For a reviewer's eye: the window at each step, in the build folder.
        EXPECT_TRUE(screenshot().save(
            QDir(QStringLiteral(ORBOLITH_SCREENSHOT_DIR))
                .filePath(QStringLiteral("game-window-zoom-%1.png").arg(step.percent))));
        const auto* background = control<ImageView>(QStringLiteral("imgBack"));
        EXPECT_GE(background->picture().deviceIndependentSize().width(), background->width())
            << "the clouds cover the zoomed background without stretching";
    }
}

// The cursor's two lines (black outside, yellow inside) at whole pixels of the zoomed width.
TEST_F(ZoomedWindow, theMarksOverTheBoardKeepWholePixelLines) {
    setUpAGameWithEverythingShown();
    struct Case {
        int percent;
        int line;
    };
    for (const Case c : {Case{100, 1}, Case{200, 2}, Case{300, 3}}) {
        SCOPED_TRACE(c.percent);
        zoomTo(c.percent);
        const QImage image = screenshot();
        const QWidget* cell = gameWindow->boardView().cellView(4, 3)->parentWidget();
        const QPoint corner = pointOf(cell, {0, 0});
        for (int i = 0; i < 2 * c.line; ++i) {
            const QColor expected = i < c.line ? QColor(Qt::black) : QColor(Qt::yellow);
            EXPECT_EQ(image.pixelColor(corner + QPoint(i, i)), expected) << "pixel " << i;
        }
        EXPECT_NE(image.pixelColor(corner + QPoint(2 * c.line, 2 * c.line)), QColor(Qt::yellow))
            << "the frame ends after its two lines";
    }
}

TEST_F(ZoomedWindow, backAtOneHundredPercentTheWindowIsExactlyAsBefore) {
    setUpAGameWithEverythingShown();
    const QImage before = screenshot();
    const QSize size = gameWindow->size();
    zoomTo(300);
    zoomTo(150);
    zoomTo(100);
    EXPECT_EQ(gameWindow->size(), size);
    const QImage after = screenshot();
    ASSERT_EQ(after.size(), before.size());
    int differing = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            differing += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0) << "pixels that differ";
}

// Ctrl++ (or Ctrl+=) and Ctrl+- step through the zoom, Ctrl+0 goes back to 100 %; none of them
// moves the cursor, turns the piece or places it, and the arrow keys still play after them.
TEST_F(ZoomedWindow, theZoomKeysStepAndLeaveKeyboardPlayAlone) {
    setUpAGameWithEverythingShown();
    const std::optional<BoxCell> cursor = gameWindow->boardOverlay().keyboardCursor();
    const int orientation = game().piece.orientation();
    const int score = game().score;
    struct Step {
        Qt::Key key;
        int zoom;
    };
    for (const Step step :
         {Step{Qt::Key_Plus, 150}, Step{Qt::Key_Equal, 200}, Step{Qt::Key_Plus, 300},
          Step{Qt::Key_Plus, 300}, Step{Qt::Key_Minus, 200}, Step{Qt::Key_0, 100},
          Step{Qt::Key_Minus, 100}}) {
        pressKey(step.key, Qt::ControlModifier);
        EXPECT_EQ(gameWindow->shownZoom(), step.zoom)
            << "after Ctrl+" << QKeySequence(step.key).toString().toStdString();
    }
    EXPECT_EQ(storedZoom(), 100);
    EXPECT_EQ(gameWindow->boardOverlay().keyboardCursor(), cursor);
    EXPECT_EQ(game().piece.orientation(), orientation);
    EXPECT_EQ(game().score, score);

    setBoard({"........", "........", "........", "........", "........", "........", "........",
              "........"});
    pressKey(Qt::Key_Plus, Qt::ControlModifier);
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Down);
    ASSERT_TRUE(gameWindow->boardOverlay().keyboardCursor().has_value());
    const BoxCell moved = *gameWindow->boardOverlay().keyboardCursor();
    EXPECT_EQ(moved.row, cursor->row + 2);
    ASSERT_TRUE(game().landingAt(moved.col, moved.row).fits);
    pressKey(Qt::Key_Return);
    EXPECT_GT(game().score, score) << "Enter still places the piece at 150 %";
}

// How many pixels a ball's edge takes, on average, to pass from the ground it sits on to its
// dark rim: along every row through the middle half of the ball, from the left and from the right.
// Drawn at any size, an antialiased edge takes about one pixel; a picture scaled up is blurred by
// the scaling, its edge taking about as many more pixels as it was scaled.
double edgeTransitionPixels(const QImage& ball) {
    const auto lightness = [&](QPoint at) {
        const QColor colour = ball.pixelColor(at);
        return 0.2126 * colour.redF() + 0.7152 * colour.greenF() + 0.0722 * colour.blueF();
    };
    const int side = ball.width();
    const double ground = lightness({0, side / 2});
    int pixels = 0;
    int crossings = 0;
    for (int y = side / 4; y < side - side / 4; ++y) {
        for (const int direction : {1, -1}) {
            const QPoint start(direction == 1 ? 0 : side - 1, y);
            const QPoint step(direction, 0);
            // The darkest point of the outer third is the rim.
            double rim = ground;
            for (QPoint p = start; (p - start).manhattanLength() < side / 3; p += step) {
                rim = std::min(rim, lightness(p));
            }
            const double span = ground - rim;
            for (QPoint p = start; (p - start).manhattanLength() < side / 3; p += step) {
                const double dark = ground - lightness(p);
                if (dark >= 0.9 * span) {
                    break;
                }
                pixels += dark > 0.1 * span ? 1 : 0;
            }
            ++crossings;
        }
    }
    return static_cast<double>(pixels) / crossings;
}

TEST_F(ZoomedWindow, aBallsEdgeIsAsSharpAtTwoHundredPercentAsAtOneHundred) {
    session().newGame();
    setBoard({"........", "........", "........", "...X....", "........", "........", "........",
              "........"});
    movePointerOffTheBoard();
    const auto ballOnScreen = [&] {
        const ImageView* view = gameWindow->boardView().cellView(3, 3);
        const QImage window = screenshot();
        const qreal dpr = window.devicePixelRatio();
        return window.copy(
            QRect(QPointF(pointOf(view, {0, 0}) * dpr).toPoint(), view->size() * dpr));
    };
    const QImage atHundred = ballOnScreen();
    zoomTo(200);
    const QImage atTwoHundred = ballOnScreen();
    ASSERT_EQ(atTwoHundred.size(), atHundred.size() * 2);

    const double hundred = edgeTransitionPixels(atHundred);
    const double twoHundred = edgeTransitionPixels(atTwoHundred);
    const double scaledUp = edgeTransitionPixels(
        atHundred.scaled(atTwoHundred.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    std::cout << "edge transition, pixels: " << hundred << " at 100 %, " << twoHundred
              << " at 200 %, " << scaledUp << " scaled up\n";
    ASSERT_GT(hundred, 0) << "the edge is antialiased";
    EXPECT_LE(twoHundred / 2, hundred) << "in the design's pixels the edge is no wider at 200 %";
    EXPECT_LT(twoHundred * 2, scaledUp) << "far sharper than the ball at 100 % scaled up";
}

// At 300 % the grown window would be taller than the wide screen: it grows as far as the screen
// allows, all of it on the screen, its client area scrolled with the code in sight and every
// address box within reach; back at 100 % it is the designed grown window where it stood before.
TEST_F(ZoomedWindow, theGrownWindowStaysOnTheScreenWithItsCodeInSight) {
    zoomTo(300);
    gameWindow->move(100, 250);
    const QPoint place = gameWindow->windowHandle()->framePosition();
    setBoard(AllStonesButTopLeftSquare);
    givePiece(1);
    {
        ModalAnswerer answerer;
        clickCell(0, 0);
    }
    ASSERT_TRUE(game().gameOver);
    const QRect area = gameWindow->screen()->availableGeometry();
    const auto frame = [&] {
        return QRect(gameWindow->windowHandle()->framePosition(),
                     gameWindow->size().grownBy(gameWindow->windowHandle()->frameMargins()));
    };
    EXPECT_TRUE(area.contains(frame())) << frame().y() << " + " << frame().height();
    EXPECT_EQ(gameWindow->clientHeight(), 1293) << "the whole grown client area, scrolled";
    auto* view = qobject_cast<QScrollArea*>(gameWindow->centralWidget());
    ASSERT_NE(view, nullptr);
    const auto* code = control<QPlainTextEdit>(QStringLiteral("mmoCode"));
    EXPECT_EQ(code->geometry(), QRect(33, 792, 1005, 147));
    EXPECT_EQ(code->visibleRegion().boundingRect(), code->rect()) << "all of the code in sight";
    EXPECT_EQ(code->font().pixelSize(), 33);
    EXPECT_EQ(code->toPlainText().size(), 124);
    EXPECT_TRUE(code->hasFocus());
    for (const char* name : {"Edit1", "Edit2", "Edit3"}) {
        auto* box = findControl<QLineEdit>(*view->widget(), QString::fromLatin1(name));
        view->ensureWidgetVisible(box);
        EXPECT_EQ(box->visibleRegion().boundingRect(), box->rect()) << name << " within reach";
    }

    pressKey(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(gameWindow->centralWidget(), control<QWidget>(QStringLiteral("client")))
        << "no scrolled view at 100 %";
    EXPECT_EQ(gameWindow->clientHeight(), 431);
    EXPECT_EQ(frame().topLeft(), place) << "back where it stood before it grew";
    EXPECT_TRUE(code->hasFocus());
}

// The high-score window opened from the zoomed game window is zoomed with it, and back at 100 %
// it is its designed size again.
TEST_F(ZoomedWindow, theHighScoreWindowFollowsTheZoom) {
    struct Look {
        QSize size;
        QRect copyButton;
        int textPixels;
        QSize background;
    };
    const auto openHighScores = [&] {
        Look look;
        QTimer::singleShot(0, highScoreWindow.get(), [&] {
            const auto* copy = highScoreWindow->findChild<QPushButton*>(QStringLiteral("cmdCopy"));
            look = {highScoreWindow->size(), copy->geometry(), copy->font().pixelSize(),
                    highScoreWindow->findChild<ImageView*>(QStringLiteral("imgBack"))
                        ->picture()
                        .deviceIndependentSize()
                        .toSize()};
            highScoreWindow->accept();
        });
        control<QAction>(QStringLiteral("mnuHigh"))->trigger();
        return look;
    };
    const Look designed = openHighScores();
    EXPECT_EQ(designed.size, QSize(344, 430));
    zoomTo(200);
    const Look zoomed = openHighScores();
    EXPECT_EQ(zoomed.size, QSize(688, 860));
    EXPECT_EQ(zoomed.copyButton,
              QRect(designed.copyButton.topLeft() * 2, designed.copyButton.size() * 2));
    EXPECT_EQ(zoomed.textPixels, 22);
    EXPECT_EQ(zoomed.background, designed.background * 2) << "clouds drawn at the zoomed size";
    zoomTo(100);
    const Look again = openHighScores();
    EXPECT_EQ(again.size, designed.size);
    EXPECT_EQ(again.copyButton, designed.copyButton);
    EXPECT_EQ(again.textPixels, designed.textPixels);
}

// The bounding box of the dark pixels (text, marks) within an area of a picture.
QRect darkPixels(const QImage& image, const QRect& area) {
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                found |= QRect(x, y, 1, 1);
            }
        }
    }
    return found;
}

// The Game menu at a zoom, open: each item's text with the room its item leaves beside it, and
// the marks drawn in the check column and the submenu arrow's place.
struct MenuLook {
    int widestText = 0;
    int itemWidth = 0;
    QSize checkMark;    // "Show Where It Lands", checked
    QSize submenuArrow; // "Login"
};

TEST_F(ZoomedWindow, theMenusShowTheirWholeTextAndTheirMarksAtTheZoom) {
    const auto lookAt = [&](int percent) {
        zoomTo(percent);
        auto* menu = control<QMenu>(QStringLiteral("mnuFile"));
        menu->popup(gameWindow->mapToGlobal(QPoint(0, 0)));
        EXPECT_TRUE(waitUntil([&] { return menu->isVisible(); }));
        MenuLook look;
        const QFontMetrics metrics(menu->font());
        for (QAction* item : menu->actions()) {
            const QString text =
                item->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
            if (!item->isSeparator() && !text.contains(QStringLiteral("New"))) {
                look.widestText = std::max(look.widestText, metrics.horizontalAdvance(text));
                look.itemWidth = menu->actionGeometry(item).width();
            }
        }
        const QImage image = menu->grab().toImage();
        const QRect landing =
            menu->actionGeometry(control<QAction>(QStringLiteral("mnuShowLanding")));
        look.checkMark =
            darkPixels(image, landing.adjusted(0, 0, -landing.width() * 3 / 4, 0)).size();
        const QRect login =
            menu->actionGeometry(control<QMenu>(QStringLiteral("mnuLogin"))->menuAction());
        look.submenuArrow =
            darkPixels(image, login.adjusted(login.width() * 5 / 6, 0, 0, 0)).size();
        menu->hide();
        return look;
    };
    const MenuLook designed = lookAt(100);
    const MenuLook zoomed = lookAt(300);
    // The icons the style gives (a dialog's Close button shows one on some desktops) at the
    // zoomed size.
    const int iconSide = QApplication::style()->pixelMetric(QStyle::PM_ButtonIconSize);
    EXPECT_EQ(iconSide, 48);
    EXPECT_EQ(QApplication::style()
                  ->standardIcon(QStyle::SP_DialogCloseButton)
                  .pixmap(iconSide, iconSide)
                  .deviceIndependentSize(),
              QSizeF(iconSide, iconSide));
    // The room beside the widest text (the check column, the margins, the arrow's place) is
    // zoomed with the text, give or take the fonts' rounding, so no text is cut short.
    EXPECT_GE(zoomed.itemWidth - zoomed.widestText,
              (designed.itemWidth - designed.widestText) * 3 * 9 / 10)
        << zoomed.itemWidth << " wide for a text of " << zoomed.widestText;
    for (const auto& [name, small, large] :
         {std::tuple{"check mark", designed.checkMark, zoomed.checkMark},
          std::tuple{"submenu arrow", designed.submenuArrow, zoomed.submenuArrow}}) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(small.isEmpty());
        EXPECT_GE(large.width(), small.width() * 5 / 2);
        EXPECT_GE(large.height(), small.height() * 5 / 2);
    }
}

// The game-over message, like every message box the game shows, in the zoomed text; the
// statistics window opened at 300 %, closed, and opened again after Ctrl+0 is its designed self.
TEST_F(ZoomedWindow, theMessageBoxesAndTheStatisticsWindowFollowTheZoom) {
    zoomTo(300);
    setBoard(AllStonesButTopLeftSquare);
    givePiece(1);
    int boxText = 0;
    int boxButton = 0;
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxText =
                box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->font().pixelSize();
            boxButton = box->buttons().at(0)->font().pixelSize();
            box->accept();
        }
    });
    answer.start();
    clickCell(0, 0);
    answer.stop();
    ASSERT_TRUE(game().gameOver);
    EXPECT_EQ(boxText, 33);
    EXPECT_EQ(boxButton, 33);

    int arrowWidth = 0; // the profile list's arrow, at the last showing
    const auto openStatistics = [&] {
        std::pair<QSize, int> look;
        QTimer::singleShot(0, gameWindow.get(), [&] {
            auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            const auto* list = window->findChild<QComboBox*>(QStringLiteral("cboProfile"));
            QStyleOptionComboBox option;
            option.initFrom(list);
            option.subControls = QStyle::SC_All;
            arrowWidth =
                list->style()
                    ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, list)
                    .width();
            look = {window->size(),
                    window->findChild<QLabel*>(QStringLiteral("lblPlayed"))->font().pixelSize()};
            window->reject();
        });
        control<QAction>(QStringLiteral("mnuStatistics"))->trigger();
        return look;
    };
    const auto [zoomedSize, zoomedText] = openStatistics();
    EXPECT_EQ(zoomedText, 33);
    EXPECT_EQ(zoomedSize.width(), 1560);
    EXPECT_GT(zoomedSize.height(), 880);
    EXPECT_LE(zoomedSize.height(), 1080 * 9 / 10) << "within nine tenths of the screen";
    const int zoomedArrow = arrowWidth;
    pressKey(Qt::Key_0, Qt::ControlModifier);
    const auto [size, text] = openStatistics();
    EXPECT_EQ(size, QSize(520, 440));
    EXPECT_EQ(text, 11);
    EXPECT_GE(zoomedArrow, arrowWidth * 5 / 2) << "the list's arrow grows with the zoom";
}

// The replay window opens at the zoom shown and follows a step taken while it is open: its play
// area, cells, balls and labels as the game window's at that step, its buttons' text too.
TEST_F(ZoomedWindow, theReplayWindowFollowsTheZoom) {
    zoomTo(200);
    gameWindow->watchReplay(textOf(playedReplay(1)));
    auto* replay = gameWindow->findChild<ReplayWindow*>();
    ASSERT_NE(replay, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(replay));
    replay->jumpToEnd();
    const auto lookAt = [&](const StepLook& step) {
        SCOPED_TRACE(step.percent);
        EXPECT_EQ(findControl<QWidget>(*replay, QStringLiteral("pnlPlay"))->size(), step.client);
        const auto* score = findControl<QLabel>(*replay, QStringLiteral("lblScore"));
        EXPECT_EQ(score->geometry(), step.scoreLabel);
        EXPECT_EQ(score->font().pixelSize(), step.textPixels);
        EXPECT_EQ(findControl<Panel>(*replay, QStringLiteral("Panel2"))->geometry(),
                  step.firstCell);
        const auto* ball = findControl<ImageView>(*replay, QStringLiteral("imgNext0"));
        EXPECT_EQ(ball->size(), QSize(step.ball, step.ball));
        EXPECT_EQ(ball->picture().deviceIndependentSize(), QSizeF(step.ball, step.ball));
        const auto* play = findControl<QPushButton>(*replay, QStringLiteral("cmdPlay"));
        EXPECT_EQ(QFontInfo(play->font()).pixelSize(), step.textPixels);
        EXPECT_EQ(replay->width(), step.client.width()) << "as wide as its play area";
        EXPECT_GT(replay->height(), step.client.height() + 2 * play->height());
    };
    lookAt(StepLooks[2]);          // 200 %
    QApplication::processEvents(); // the labels' new texts laid out
    EXPECT_TRUE(replay->grab().save(QDir(QStringLiteral(ORBOLITH_SCREENSHOT_DIR))
                                        .filePath(QStringLiteral("replay-window-zoom-200.png"))));
    zoomTo(100);
    lookAt(StepLooks[3]);
    zoomTo(150);
    lookAt(StepLooks[0]);
}

// About and How To Play at the zoom, and back; the application at 100 % has its own style and
// font again, the very ones it had.
TEST_F(ZoomedWindow, aboutAndHowToPlayFollowTheZoom) {
    const QStyle* designedStyle = QApplication::style();
    const QFont designedFont = QApplication::font();
    const auto openAbout = [&] {
        std::pair<QSize, int> look;
        QTimer::singleShot(0, aboutWindow.get(), [&] {
            look = {aboutWindow->size(),
                    aboutWindow->findChild<QPushButton*>(QStringLiteral("frmAbout"))
                        ->font()
                        .pixelSize()};
            aboutWindow->accept();
        });
        control<QAction>(QStringLiteral("mnuAbout"))->trigger();
        return look;
    };
    const auto help = [&] {
        control<QAction>(QStringLiteral("mnuHow"))->trigger();
        return gameWindow->findChild<QTextBrowser*>(QStringLiteral("helpViewer"));
    };
    EXPECT_EQ(openAbout(), std::make_pair(QSize(298, 213), 11));
    const auto* icon = aboutWindow->findChild<ImageView*>(QStringLiteral("ProgramIcon"));
    const int designedPicture = icon->picture().width();
    zoomTo(200);
    EXPECT_EQ(openAbout(), std::make_pair(QSize(596, 426), 22));
    EXPECT_EQ(icon->size(), QSize(130, 114));
    EXPECT_EQ(icon->picture().width(), 2 * designedPicture) << "drawn at the zoomed size";
    zoomTo(150);
    const QTextBrowser* viewer = help();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->size(), QSize(780, 840));
    EXPECT_EQ(QFontInfo(viewer->document()->defaultFont()).pixelSize(), 16);

    pressKey(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(viewer->size(), QSize(520, 560)) << "the open help follows the zoom";
    EXPECT_EQ(QFontInfo(viewer->document()->defaultFont()).pixelSize(), 11);
    EXPECT_EQ(openAbout(), std::make_pair(QSize(298, 213), 11));
    EXPECT_EQ(QApplication::style(), designedStyle);
    EXPECT_EQ(QApplication::font(), designedFont);
}

// Zoom In and Zoom Out offered only where they have a step to take.
TEST_F(ZoomedWindow, zoomInAndZoomOutAreDisabledAtTheirEnds) {
    struct Ends {
        int percent;
        bool zoomIn;
        bool zoomOut;
    };
    for (const Ends ends : {Ends{100, true, false}, Ends{150, true, true}, Ends{300, false, true},
                            Ends{100, true, false}}) {
        SCOPED_TRACE(ends.percent);
        zoomTo(ends.percent);
        Q_EMIT control<QMenu>(QStringLiteral("mnuZoom"))->aboutToShow();
        EXPECT_EQ(control<QAction>(QStringLiteral("mnuZoomIn"))->isEnabled(), ends.zoomIn);
        EXPECT_EQ(control<QAction>(QStringLiteral("mnuZoomOut"))->isEnabled(), ends.zoomOut);
    }
}

// A stored zoom whose window does not fit on the screen the window opens on: the largest step
// that fits is shown, the stored value is kept, and the steps that do not fit are not offered.
class ZoomedAtStart : public ZoomedWindow {
protected:
    void seedStore(SettingsStore& store) override {
        store.writeInteger("Zoom", 300);
        if (onSmallScreen) {
            store.writeInteger("MainLeft", storedLeft);
            store.writeInteger("MainTop", 10);
        }
    }
    static bool onSmallScreen;
    static int storedLeft;
};
bool ZoomedAtStart::onSmallScreen = false;
int ZoomedAtStart::storedLeft = 1930;

TEST_F(ZoomedAtStart, aStoredStepThatFitsIsShownBeforeTheWindowIs) {
    EXPECT_EQ(gameWindow->shownZoom(), 300);
    EXPECT_EQ(gameWindow->centralWidget()->size(), QSize(1080, 720));
}

class ZoomedAtStartOnTheSmallScreen : public ZoomedAtStart {
protected:
    void SetUp() override {
        onSmallScreen = true;
        ZoomedAtStart::SetUp();
    }
    void TearDown() override {
        ZoomedAtStart::TearDown();
        onSmallScreen = false;
        storedLeft = 1930;
    }
};

// Stored where the window at 100 % fits on the small screen but the zoomed one would stick out
// past its right edge: the zoomed window is moved in.
class ZoomedAtStartNearTheSmallScreensEdge : public ZoomedAtStartOnTheSmallScreen {
protected:
    void SetUp() override {
        storedLeft = 2200;
        ZoomedAtStartOnTheSmallScreen::SetUp();
    }
};

TEST_F(ZoomedAtStartNearTheSmallScreensEdge, theZoomedWindowIsMovedOntoTheScreen) {
    ASSERT_EQ(gameWindow->shownZoom(), 150);
    const QRect area = gameWindow->screen()->availableGeometry();
    const QRect frame(gameWindow->windowHandle()->framePosition(),
                      gameWindow->size().grownBy(gameWindow->windowHandle()->frameMargins()));
    // Before the first showing the frame's borders are reckoned, not known: the window itself
    // is on the screen, its borders perhaps a pixel or two past the edge.
    EXPECT_TRUE(area.contains(gameWindow->geometry()));
    EXPECT_LT(frame.x(), 2200) << "moved left";
    EXPECT_GE(frame.right(), area.right() - 8) << "no further than needed";
    EXPECT_EQ(frame.top(), 10);
}

TEST_F(ZoomedAtStartOnTheSmallScreen, theLargestStepThatFitsIsShownAndTheStoredOneKept) {
    ASSERT_EQ(gameWindow->screen()->availableGeometry().size(), QSize(700, 500));
    EXPECT_EQ(gameWindow->shownZoom(), 150);
    EXPECT_EQ(gameWindow->centralWidget()->size(), QSize(540, 360));
    openGameMenu();
    EXPECT_TRUE(control<QAction>(QStringLiteral("mnuZoom150"))->isChecked());
    EXPECT_EQ(session().zoom(), 300);
    EXPECT_EQ(storedZoom(), 300) << "left as it is";
    const QRect frame(gameWindow->windowHandle()->framePosition(),
                      gameWindow->size().grownBy(gameWindow->windowHandle()->frameMargins()));
    EXPECT_TRUE(gameWindow->screen()->availableGeometry().contains(frame));

    auto* zoomMenu = control<QMenu>(QStringLiteral("mnuZoom"));
    Q_EMIT zoomMenu->aboutToShow();
    for (const int percent : {100, 150, 200, 300}) {
        EXPECT_EQ(control<QAction>(QStringLiteral("mnuZoom%1").arg(percent))->isEnabled(),
                  percent <= 150)
            << percent;
    }
    EXPECT_FALSE(control<QAction>(QStringLiteral("mnuZoomIn"))->isEnabled())
        << "the largest step that fits is the end";
    pressKey(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(gameWindow->shownZoom(), 150) << "no step beyond the screen";
    pressKey(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(gameWindow->shownZoom(), 100);
    EXPECT_EQ(storedZoom(), 100) << "a step the player takes is kept";

    pressKey(Qt::Key_Plus, Qt::ControlModifier);
    ASSERT_EQ(gameWindow->shownZoom(), 150);
    QSize highScoreSize;
    QTimer::singleShot(0, highScoreWindow.get(), [&] {
        highScoreSize = highScoreWindow->size();
        highScoreWindow->accept();
    });
    control<QAction>(QStringLiteral("mnuHigh"))->trigger();
    EXPECT_EQ(highScoreSize, QSize(344, 430))
        << "at 150 % the high-score window would be taller than the small screen";
}

TEST_F(ZoomedWindow, theZoomMenuFollowsHighContrastWithItsStepsAndTheirKeys) {
    openGameMenu();
    QStringList game;
    for (const QAction* item : control<QMenu>(QStringLiteral("mnuFile"))->actions()) {
        game << (item->isSeparator() ? QStringLiteral("-") : item->text());
    }
    EXPECT_EQ(game.mid(game.indexOf(QStringLiteral("High &Contrast"))),
              (QStringList{"High &Contrast", "&Zoom", "L&anguage", "-", "E&xit"}));
    QStringList zoom;
    for (const QAction* item : control<QMenu>(QStringLiteral("mnuZoom"))->actions()) {
        zoom << (item->isSeparator() ? QStringLiteral("-") : item->text());
    }
    EXPECT_EQ(zoom, (QStringList{"Zoom &In\tCtrl++", "Zoom &Out\tCtrl+-", "-", "100 %\tCtrl+0",
                                 "150 %", "200 %", "300 %"}));
    openGameMenu();
    EXPECT_EQ(control<QMenu>(QStringLiteral("mnuFile"))->actions().size(), game.size())
        << "made once";
}

} // namespace
} // namespace orbolith::testing
