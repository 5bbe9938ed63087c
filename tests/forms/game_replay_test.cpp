// The game window's daily challenge and the finished game's replay: the Game menu's items, the
// title naming the day, the replay copied and sent to the ranking's form, and the statistics
// window's list of games with its buttons.

#include "WindowTestSupport.h"

#include "StoreTestSupport.h"
#include "UrlCatcher.h"

#include "forms/ReplayWindow.h"
#include "forms/StatisticsWindow.h"
#include "rules/DailySeed.h"
#include "rules/Replay.h"
#include "rules/ReplayText.h"
#include "scores/GameHistory.h"
#include "session/RecordBook.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QUrlQuery>

namespace orbolith::testing {
namespace {

class GameReplay : public GameWindowTest {
protected:
    QAction* item(const char* name) const { return control<QAction>(QString::fromLatin1(name)); }
    bool replayItemsEnabled() const {
        return item("mnuCopyReplay")->isEnabled() && item("mnuSaveReplay")->isEnabled() &&
               item("mnuSendGame")->isEnabled();
    }
    bool anyReplayItemEnabled() const {
        return item("mnuCopyReplay")->isEnabled() || item("mnuSaveReplay")->isEnabled() ||
               item("mnuSendGame")->isEnabled();
    }

    // Plays the game to its end as a player would, the game-over message answered.
    void playToTheEnd() {
        const ModalAnswerer answerer;
        for (int move = 0; move < 2000 && !session().state().gameOver; ++move) {
            const std::optional<Move> next = firstFittingMove(session().state());
            ASSERT_TRUE(next);
            session().turnPiece((next->rotation - session().state().piece.rotation + 4) % 4);
            clickCell(next->col, next->row);
            finishTurn();
        }
        ASSERT_TRUE(session().state().gameOver);
    }
};

TEST_F(GameReplay, theDailyChallengeNamesItsDayAndItsFinishedGamesReplayIsOffered) {
    const QString ordinaryTitle = gameWindow->windowTitle();
    EXPECT_FALSE(ordinaryTitle.contains(QStringLiteral("Daily")));
    EXPECT_FALSE(anyReplayItemEnabled()) << "nothing to copy while a game is on";

    item("mnuDaily")->trigger();
    const std::int32_t today = GameSession::today();
    EXPECT_EQ(gameWindow->windowTitle(), ordinaryTitle + QStringLiteral(" – Daily Challenge ") +
                                             QString::fromStdString(formatDay(today)));
    EXPECT_EQ(session().replay()->seed, dailySeed(today));
    EXPECT_FALSE(anyReplayItemEnabled());

    playToTheEnd();
    EXPECT_TRUE(replayItemsEnabled());
    item("mnuCopyReplay")->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    const ReplayReading reading = readReplay(copied.toStdString());
    ASSERT_TRUE(reading.replay) << reading.reason;
    EXPECT_EQ(reading.replay->day, today);
    const ReplayCheck check = checkReplay(*reading.replay);
    EXPECT_TRUE(check.accepted) << check.reason;
    EXPECT_EQ(check.reached.score, session().state().score);

    // Sent to the ranking: the form's address carries the replay.
    {
        UrlCatcher browser;
        item("mnuSendGame")->trigger();
        ASSERT_EQ(browser.urls.size(), 1U);
        EXPECT_TRUE(browser.urls.front().path().endsWith(QStringLiteral("/submit")));
        EXPECT_EQ(QUrlQuery(browser.urls.front()).queryItemValue(QStringLiteral("replay")), copied);
    }
    // No browser: the window offers the address and the replay to copy.
    {
        const NoBrowser none;
        item("mnuSendGame")->trigger();
        auto* offered = QApplication::activeModalWidget();
        ASSERT_NE(offered, nullptr);
        EXPECT_EQ(findControl<QLineEdit>(*offered, QStringLiteral("txtReplay"))->text(), copied);
        QGuiApplication::clipboard()->clear();
        findControl<QPushButton>(*offered, QStringLiteral("cmdCopyReplay"))->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), copied);
        offered->close();
    }

    // F2: an ordinary game again, its title the designed one.
    pressKey(Qt::Key_F2);
    EXPECT_EQ(gameWindow->windowTitle(), ordinaryTitle);
    EXPECT_FALSE(anyReplayItemEnabled());
}

TEST_F(GameReplay, theStatisticsWindowListsTheGamesNewestFirstAndHandsOnTheirReplays) {
    // A history from before replays were kept, with a game in it.
    sqliteShell(storePath(),
                "CREATE TABLE games(id INTEGER PRIMARY KEY, profile INTEGER NOT NULL, name TEXT "
                "NOT NULL, ended TEXT NOT NULL, score INTEGER NOT NULL, level INTEGER NOT NULL, "
                "pieces_left INTEGER NOT NULL, code TEXT NOT NULL, UNIQUE (profile, ended, code));"
                "INSERT INTO games VALUES (NULL, 0, 'User 1', '2020-01-01T00:00:00.000Z', 5, 1, "
                "3, 'old')");
    playToTheEnd();
    const std::string firstReplay = session().replayText();
    session().startDailyGame(GameSession::today());
    playToTheEnd();
    const std::string dailyReplay = session().replayText();

    StatisticsWindow statistics(session().records(), gameWindow.get());
    statistics.setProfiles(session().profileNames(), 0);
    statistics.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&statistics));
    auto* list = findControl<QTableView>(statistics, QStringLiteral("lstGames"));
    EXPECT_FALSE(list->isVisible()) << "the list shows only when asked for";
    findControl<QPushButton>(statistics, QStringLiteral("cmdGames"))->click();
    ASSERT_TRUE(list->isVisible());
    const QAbstractItemModel* rows = list->model();
    ASSERT_EQ(rows->rowCount(), 3);
    const QString today = QString::fromStdString(formatDay(GameSession::today()));
    EXPECT_EQ(rows->index(0, 3).data().toString(), today + QStringLiteral(", ranked"));
    EXPECT_EQ(rows->index(1, 3).data().toString(), QString());
    EXPECT_EQ(rows->index(2, 0).data().toString(), QStringLiteral("2020-01-01 00:00"));
    EXPECT_EQ(rows->index(2, 4).data().toString(), QStringLiteral("no replay"));
    EXPECT_EQ(rows->index(0, 1).data().toString(), QString::number(session().state().score));

    auto* watch = findControl<QPushButton>(statistics, QStringLiteral("cmdWatch"));
    auto* copy = findControl<QPushButton>(statistics, QStringLiteral("cmdCopyReplay"));
    auto* send = findControl<QPushButton>(statistics, QStringLiteral("cmdSendGame"));
    QSignalSpy watched(&statistics, &StatisticsWindow::watchReplayRequested);
    // The keyboard walks the list: the newest game is chosen first.
    list->setFocus();
    EXPECT_TRUE(watch->isEnabled());
    watch->click();
    ASSERT_EQ(watched.count(), 1);
    EXPECT_EQ(watched.front().front().toString().toStdString(), dailyReplay);
    QTest::keyClick(list, Qt::Key_Down);
    copy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), firstReplay);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_FALSE(watch->isEnabled()) << "a game without a replay";
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(send->isEnabled());
    statistics.reject();
}

TEST_F(GameReplay, watchInTheStatisticsWindowClosesItAndShowsTheGameInTheReplayWindow) {
    playToTheEnd();
    const auto played = readReplay(session().replayText()).replay;
    ASSERT_TRUE(played);
    bool listed = false;
    QTimer::singleShot(0, gameWindow.get(), [&] {
        auto* statistics = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(statistics, nullptr);
        findControl<QPushButton>(*statistics, QStringLiteral("cmdGames"))->click();
        auto* watch = findControl<QPushButton>(*statistics, QStringLiteral("cmdWatch"));
        listed = watch->isEnabled();
        if (listed) {
            watch->click();
        } else {
            statistics->reject();
        }
    });
    item("mnuStatistics")->trigger();
    ASSERT_TRUE(listed) << "the finished game is listed with its replay";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the statistics window closed";
    QTRY_VERIFY(gameWindow->findChild<ReplayWindow*>() != nullptr);
    const ReplayWindow* replay = gameWindow->findChild<ReplayWindow*>();
    EXPECT_TRUE(replay->isVisible());
    EXPECT_EQ(replay->moveCount(), played->moves.size());
}

} // namespace
} // namespace orbolith::testing
