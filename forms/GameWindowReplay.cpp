#include "forms/GameWindow.h"

#include "forms/RankingFormLink.h"
#include "platform/Widgets.h"
#include "rules/DailySeed.h"
#include "session/GameSession.h"

#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QSaveFile>

// The game window's ways to the daily challenge and to the finished game's replay: the Game
// menu's items, the code box's context menu, the file a replay is saved to.

namespace orbolith {

namespace {

constexpr const char* ReplayFileSuffix = ".orbolith-replay";

} // namespace

void GameWindow::wireReplayItems() {
    connect(design.dailyItem, &QAction::triggered, this, &GameWindow::mnuDailyClick);
    connect(design.copyReplayItem, &QAction::triggered, this, &GameWindow::copyReplay);
    connect(design.saveReplayItem, &QAction::triggered, this, &GameWindow::saveReplayAs);
    connect(design.sendGameItem, &QAction::triggered, this, &GameWindow::sendGameToRanking);
}

void GameWindow::showReplayItems() {
    const bool offered = !finishedReplay().isEmpty();
    for (QAction* item : {design.copyReplayItem, design.saveReplayItem, design.sendGameItem}) {
        item->setEnabled(offered);
    }
    // A finished game without a replay says why, where its replay would be offered.
    const QString why =
        session.state().gameOver && !session.replay()
            ? tr("This game was resumed from a save that kept no replay of it, so it has none.")
            : QString();
    for (QAction* item : {design.copyReplayItem, design.saveReplayItem, design.sendGameItem}) {
        item->setStatusTip(why);
        item->setToolTip(why); // shown by the menu only when it says something of its own
    }
}

void GameWindow::addReplayItems(QMenu* menu) const {
    for (QAction* item : {design.copyReplayItem, design.saveReplayItem, design.sendGameItem}) {
        menu->addAction(item);
    }
}

QString GameWindow::finishedReplay() const {
    if (!session.state().gameOver || !session.replay()) {
        return {};
    }
    return QString::fromStdString(session.replayText());
}

void GameWindow::playDailyChallenge() {
    const std::int32_t today = GameSession::today();
    if (session.dailyDay() != today || session.state().gameOver) {
        session.startDailyGame(today);
    }
}

void GameWindow::mnuDailyClick() {
    session.startDailyGame(GameSession::today());
}

void GameWindow::copyReplay() {
    const QString replay = finishedReplay();
    if (!replay.isEmpty()) {
        QGuiApplication::clipboard()->setText(replay);
    }
}

void GameWindow::saveReplayAs() {
    const QString replay = finishedReplay();
    if (replay.isEmpty()) {
        return;
    }
    const std::optional<std::int32_t> day = session.dailyDay();
    const QString suggested =
        (day ? tr("daily-%1").arg(QString::fromStdString(formatDay(*day))) : tr("game")) +
        QString::fromLatin1(ReplayFileSuffix);
    QString path = QFileDialog::getSaveFileName(this, tr("Save Replay As"), suggested,
                                                tr("Orbolith replays (*.orbolith-replay)"));
    if (path.isEmpty()) {
        return;
    }
    if (!path.endsWith(QString::fromLatin1(ReplayFileSuffix))) {
        path += QString::fromLatin1(ReplayFileSuffix);
    }
    QSaveFile file(path);
    const QByteArray text = replay.toLatin1() + '\n';
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        showMessageBox(this,
                       tr("The replay could not be saved to %1: %2").arg(path, file.errorString()),
                       QStringLiteral("Orbolith"));
    }
}

void GameWindow::sendGameToRanking() {
    sendReplayToRankingForm(this, finishedReplay());
}

} // namespace orbolith
