// The replay window on Qt's headless platform, opened over the game window: its keys and buttons
// step, jump and play through a replay, the board and the labels showing what the rules say after
// each move; the speed sets the pace of play; it opens from a text, the clipboard and a file (the
// Game menu's items), and a replay that cannot be read or breaks the rules is refused in a message
// box that says why, with no window.

#include "ReplayTestSupport.h"
#include "WindowTestSupport.h"

#include "forms/ReplayWindow.h"
#include "rules/DailySeed.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>

namespace orbolith::testing {
namespace {

class ReplayWindowTest : public GameWindowTest {
protected:
    // A whole game of 20 moves (it ends at level 2 with 270 points).
    const Replay whole = playedReplay(1);

    ReplayWindow* replayWindow() const { return gameWindow->findChild<ReplayWindow*>(); }

    // As the player opens it, which makes its replay items.
    void openGameMenu() { Q_EMIT control<QMenu>(QStringLiteral("mnuFile"))->aboutToShow(); }

    // The replay window opened on `replay`, shown and ready for keys.
    ReplayWindow& watch(const Replay& replay) {
        gameWindow->watchReplay(textOf(replay));
        ReplayWindow* window = replayWindow();
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return *window;
    }

    void press(ReplayWindow& window, Qt::Key key) { QTest::keyClick(window.windowHandle(), key); }

    template <typename T>
    T* part(const ReplayWindow& window, const char* name) const {
        return findControl<T>(window, QString::fromLatin1(name));
    }
    QString text(const ReplayWindow& window, const char* label) const {
        return part<QLabel>(window, label)->text();
    }

    // The window shows the position after `played` moves as the rules reach it: every cell, the
    // three numbers, the piece in hand, and the move counted.
    void expectShows(const ReplayWindow& window, std::size_t played) const {
        SCOPED_TRACE(played);
        ASSERT_EQ(window.shownMove(), played);
        const GameState expected = positionAfter(whole, played);
        const auto picture = [&](const char* name) {
            return part<ImageView>(window, name)->picture().cacheKey();
        };
        for (int col = 0; col < BoardSize; ++col) {
            for (int row = 0; row < BoardSize; ++row) {
                const auto* view = part<ImageView>(
                    window, QStringLiteral("imgBall%1%2").arg(col).arg(row).toLatin1().data());
                const std::int16_t cell = expected.board.cells[col][row];
                if (cell == CellEmpty) {
                    EXPECT_FALSE(view->hasPicture()) << col << "," << row;
                } else {
                    EXPECT_EQ(view->picture().cacheKey(),
                              picture(cell == CellBall ? "imgBallRed" : "imgBallGrey"))
                        << col << "," << row;
                }
            }
        }
        EXPECT_EQ(text(window, "lblScore"), QString::number(expected.score));
        EXPECT_EQ(text(window, "lblLevel"), QString::number(expected.level));
        EXPECT_EQ(text(window, "lblPieces"), QString::number(expected.piecesLeft));
        EXPECT_EQ(text(window, "lblMove"),
                  QStringLiteral("Move %1 of %2").arg(played).arg(whole.moves.size()));
        EXPECT_EQ(picture("imgNext0"), picture("imgBallBlue")) << "the anchor ball is blue";
    }
};

TEST_F(ReplayWindowTest, theArrowsHomeAndEndStepThroughTheGameAsTheRulesPlayIt) {
    ASSERT_EQ(whole.moves.size(), 20U);
    const int gameScore = session().state().score;
    ReplayWindow& window = watch(whole);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Replay"));
    EXPECT_EQ(text(window, "lblResult"),
              QStringLiteral("Game over at level 2 with a score of 270."));
    expectShows(window, 0);

    press(window, Qt::Key_Right);
    expectShows(window, 1);
    press(window, Qt::Key_Right);
    press(window, Qt::Key_Right);
    expectShows(window, 3);
    press(window, Qt::Key_Left);
    expectShows(window, 2);
    press(window, Qt::Key_End);
    expectShows(window, 20);
    EXPECT_EQ(text(window, "lblScore"), QStringLiteral("270"));
    press(window, Qt::Key_Right);
    expectShows(window, 20); // nothing after the last move
    // Stepping back over the level's end: the first level's board again, from kept positions.
    for (int back = 0; back < 12; ++back) {
        press(window, Qt::Key_Left);
    }
    expectShows(window, 8);
    press(window, Qt::Key_Home);
    expectShows(window, 0);
    press(window, Qt::Key_Left);
    expectShows(window, 0);

    EXPECT_EQ(session().state().score, gameScore) << "the game in play is left alone";
}

// The play area as the game window draws the same position, pixel for pixel: the same design
// and the same drawing.
TEST_F(ReplayWindowTest, thePlayAreaIsTheGameWindowsOwnDrawingOfThePosition) {
    ReplayWindow& window = watch(whole);
    for (int i = 0; i < 14; ++i) {
        press(window, Qt::Key_Right);
    }
    GameState position = positionAfter(whole, 14);
    while (position.piece.rotation != whole.moves[14].rotation) {
        rotatePiece(position.piece);
    }
    game().board = position.board;
    game().piece = position.piece;
    BoardView& drawn = gameWindow->boardView();
    drawn.repaintBoard();
    drawn.showNextPiece();
    drawn.showLevel(position.level);
    drawn.showScore(position.score);
    drawn.showPiecesLeft(position.piecesLeft);
    movePointerOffTheBoard();
    QApplication::processEvents();

    const QImage replayed = part<QWidget>(window, "pnlPlay")->grab().toImage();
    const QImage played =
        gameWindow->centralWidget()->grab(QRect(0, 0, ClientWidth, PlayClientHeight)).toImage();
    ASSERT_EQ(replayed.size(), played.size());
    EXPECT_EQ(replayed.convertToFormat(QImage::Format_RGB32),
              played.convertToFormat(QImage::Format_RGB32));
}

TEST_F(ReplayWindowTest, thePreviewShowsThePieceTurnedAsItsMoveIsPlayed) {
    // The first piece placed turned once, in the middle of the empty board, where any turn fits.
    Replay turned;
    turned.seed = 1;
    turned.moves = {{3, 3, 1}};
    GameState played = positionAfter(turned, 0);
    const int unturned = played.piece.orientation();
    rotatePiece(played.piece);
    const int shown = played.piece.orientation();
    ASSERT_NE(previewLayout(shown).balls, previewLayout(unturned).balls)
        << "a piece whose turn shows";
    ASSERT_FALSE(moveFault(positionAfter(turned, 0), turned.moves[0]).has_value());
    turned.result = resultOf(positionAfter(turned, 1));

    ReplayWindow& window = watch(turned);
    const auto ballsShown = [&] {
        std::array<QPoint, PieceBalls> balls{};
        for (int ball = 0; ball < PieceBalls; ++ball) {
            balls[ball] =
                part<ImageView>(window, QStringLiteral("imgNext%1").arg(ball).toLatin1().data())
                    ->pos();
        }
        return balls;
    };
    EXPECT_EQ(ballsShown(), previewLayout(shown).balls) << "before the move: turned";
    press(window, Qt::Key_Right);
    EXPECT_EQ(ballsShown(), previewLayout(positionAfter(turned, 1).piece.orientation()).balls)
        << "after the last move: the piece dealt, as dealt";
}

TEST_F(ReplayWindowTest, spacePlaysWithTheTimerAndPausesAndPlayStopsAtTheEnd) {
    ReplayWindow& window = watch(whole);
    window.chooseSpeed(3); // the quickest, so that the test waits little
    press(window, Qt::Key_Space);
    EXPECT_TRUE(window.playing());
    EXPECT_EQ(part<QPushButton>(window, "cmdPlay")->text(), QStringLiteral("Pause"));
    ASSERT_TRUE(waitUntil([&] { return window.shownMove() >= 2; }));
    press(window, Qt::Key_Space);
    EXPECT_FALSE(window.playing());
    EXPECT_EQ(part<QPushButton>(window, "cmdPlay")->text(), QStringLiteral("Play"));
    const std::size_t paused = window.shownMove();
    QTest::qWait(3 * window.stepInterval());
    expectShows(window, paused);

    // Played on, it stops at the last move; played again from there, it starts over.
    press(window, Qt::Key_End);
    press(window, Qt::Key_Left);
    press(window, Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return !window.playing(); }));
    expectShows(window, 20);
    press(window, Qt::Key_Space);
    EXPECT_TRUE(window.playing());
    EXPECT_LT(window.shownMove(), 2U);
    window.close();
    EXPECT_FALSE(window.playing()) << "a closed window plays nothing";
}

TEST_F(ReplayWindowTest, theSpeedSetsTheTimeBetweenTwoMovesAlsoWhilePlaying) {
    ReplayWindow& window = watch(whole);
    auto* speeds = part<QComboBox>(window, "cboSpeed");
    ASSERT_EQ(speeds->count(), 4);
    EXPECT_EQ(speeds->currentIndex(), 1) << "1x at first";
    EXPECT_EQ(window.stepInterval(), 600);
    press(window, Qt::Key_Space);
    const struct {
        int index;
        const char* caption;
        int interval;
    } speedsTable[] = {
        {0, "0.5\u00d7", 1200}, {2, "2\u00d7", 300}, {3, "4\u00d7", 150}, {1, "1\u00d7", 600}};
    for (const auto& speed : speedsTable) {
        SCOPED_TRACE(speed.caption);
        EXPECT_EQ(speeds->itemText(speed.index), QString::fromUtf8(speed.caption));
        speeds->setCurrentIndex(speed.index);
        Q_EMIT speeds->activated(speed.index);
        EXPECT_EQ(window.stepInterval(), speed.interval);
        EXPECT_TRUE(window.playing());
    }
}

TEST_F(ReplayWindowTest, theButtonsDoWhatTheKeysDoAndTheEndsAreGreyed) {
    ReplayWindow& window = watch(whole);
    const auto click = [&](const char* name) {
        QTest::mouseClick(part<QPushButton>(window, name), Qt::LeftButton);
    };
    const auto enabled = [&](const char* name) {
        return part<QPushButton>(window, name)->isEnabled();
    };
    EXPECT_FALSE(enabled("cmdStart"));
    EXPECT_FALSE(enabled("cmdBack"));
    EXPECT_TRUE(enabled("cmdForward"));
    click("cmdForward");
    click("cmdForward");
    expectShows(window, 2);
    click("cmdBack");
    expectShows(window, 1);
    click("cmdEnd");
    expectShows(window, 20);
    EXPECT_FALSE(enabled("cmdForward"));
    EXPECT_FALSE(enabled("cmdEnd"));
    EXPECT_TRUE(enabled("cmdStart"));
    click("cmdStart");
    expectShows(window, 0);
    click("cmdPlay");
    EXPECT_TRUE(window.playing());
    press(window, Qt::Key_Space);
    EXPECT_FALSE(window.playing()) << "the keys still reach the window after a click";
}

TEST_F(ReplayWindowTest, aDailyGameNamesItsDay) {
    Replay daily = playedReplay(dailySeed(20'000));
    daily.day = 20'000;
    ReplayWindow& window = watch(daily);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Replay of the daily game of 2024-10-04"));
}

// A replay refused: the message names the reason, and no replay window opens.
Replay withMove(Replay replay, std::size_t index, Move move) {
    replay.moves[index] = move;
    return replay;
}

// A move of the piece in hand that would lie off the board: its anchor on the edge, the rest
// beyond.
Move offTheBoard(const GameState& position) {
    for (int col = 0; col < BoardSize; ++col) {
        for (int row = 0; row < BoardSize; ++row) {
            const Move move{col, row, position.piece.rotation};
            const auto fault = moveFault(position, move);
            if (fault && fault->find("off the board") != std::string::npos) {
                return move;
            }
        }
    }
    ADD_FAILURE() << "every piece lies off the board somewhere";
    return {};
}

TEST_F(ReplayWindowTest, aReplayThatCannotBeReadOrBreaksTheRulesIsRefusedWithItsReason) {
    Replay wrongScore = whole;
    wrongScore.result.score += 10;
    QString damaged = textOf(whole);
    damaged[10] = damaged[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    const struct {
        const char* what;
        QString text;
        QString message;
    } cases[] = {
        {"not a replay", QStringLiteral("hello"),
         QStringLiteral("This replay cannot be watched: it is not a replay: a replay begins with "
                        "\"ORB1-\".")},
        {"a character changed", damaged,
         QStringLiteral("This replay cannot be watched: its check does not match: a character "
                        "was typed wrong, lost or added.")},
        {"the second move onto the first", textOf(withMove(whole, 1, whole.moves[0])),
         QStringLiteral("This replay cannot be watched: move 2: ")},
        {"a move off the board", textOf(withMove(whole, 4, offTheBoard(positionAfter(whole, 4)))),
         QStringLiteral("This replay cannot be watched: move 5: with its anchor on ")},
        {"a wrong score claimed", textOf(wrongScore),
         QStringLiteral("This replay cannot be watched: it claims score 280, level 2, ")},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.what);
        const ModalAnswerer answerer;
        gameWindow->watchReplay(refused.text);
        ASSERT_EQ(answerer.seen().size(), 1U);
        EXPECT_TRUE(answerer.seen()[0].text.startsWith(refused.message))
            << answerer.seen()[0].text.toStdString();
        EXPECT_EQ(replayWindow(), nullptr) << "no window opens for it";
    }
}

TEST_F(ReplayWindowTest, theClipboardItemWatchesTheCopiedReplayOrSaysWhyNot) {
    openGameMenu();
    auto* item = control<QAction>(QStringLiteral("mnuClipboardReplay"));
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("a shopping list"));
        const ModalAnswerer answerer;
        item->trigger();
        ASSERT_EQ(answerer.seen().size(), 1U);
        EXPECT_EQ(answerer.seen()[0].text,
                  QStringLiteral("The clipboard holds no replay that can be watched: it is not a "
                                 "replay: a replay begins with \"ORB1-\"."));
        EXPECT_EQ(replayWindow(), nullptr);
    }
    // As a mail program may break it, with spaces and a line break.
    QString copied = textOf(whole);
    copied.insert(30, QStringLiteral("\n  "));
    QGuiApplication::clipboard()->setText(QStringLiteral("  ") + copied + QStringLiteral("\n"));
    item->trigger();
    ASSERT_NE(replayWindow(), nullptr);
    EXPECT_TRUE(replayWindow()->isVisible());
    EXPECT_EQ(replayWindow()->moveCount(), 20U);
}

// Chooses `path` in the file dialog that opens next, as a player types it there.
class FileChooser {
public:
    explicit FileChooser(QString chosen) : path(std::move(chosen)) {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                nameFilters = dialog->nameFilters();
                dialog->selectFile(path);
                static_cast<QDialog*>(dialog)->accept(); // public there
            }
        });
        timer.start();
    }
    QStringList nameFilters;

private:
    QString path;
    QTimer timer;
};

TEST_F(ReplayWindowTest, aReplayFileOpensFromTheGameMenuAndOneThatCannotBeReadIsNamed) {
    const QString path = storeFolder.filePath(QStringLiteral("game.orbolith-replay"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(textOf(whole).toLatin1() + "\n");
    }
    {
        const FileChooser chooser(path);
        openGameMenu();
        control<QAction>(QStringLiteral("mnuOpenReplay"))->trigger();
        EXPECT_EQ(chooser.nameFilters.value(0),
                  QStringLiteral("Orbolith replays (*.orbolith-replay)"));
    }
    ASSERT_NE(replayWindow(), nullptr);
    EXPECT_TRUE(replayWindow()->isVisible());
    EXPECT_EQ(replayWindow()->moveCount(), 20U);
    replayWindow()->close();

    const QString missing = storeFolder.filePath(QStringLiteral("no-such.orbolith-replay"));
    const QString broken = storeFolder.filePath(QStringLiteral("broken.orbolith-replay"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(textOf(withMove(whole, 1, whole.moves[0])).toLatin1());
    }
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {missing, QStringLiteral("The replay file %1 cannot be read: ").arg(missing)},
        {broken, QStringLiteral("The replay in %1 cannot be watched: move 2: ").arg(broken)},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.path.toStdString());
        const ModalAnswerer answerer;
        gameWindow->watchReplayFile(refused.path);
        ASSERT_EQ(answerer.seen().size(), 1U);
        EXPECT_TRUE(answerer.seen()[0].text.startsWith(refused.message))
            << answerer.seen()[0].text.toStdString();
        EXPECT_FALSE(replayWindow()->isVisible());
    }
}

} // namespace
} // namespace orbolith::testing
