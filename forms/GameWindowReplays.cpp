// The game window's ways to a replay: its text (the statistics window's games, the command line),
// a file (Game > Open Replay..., the command line) and the clipboard (Game > Watch Replay from
// Clipboard). The rules check the replay before the replay window opens on it; one refused is
// told with its reason, and no window opens.

#include "forms/GameWindow.h"

#include "forms/ReplayFaults.h"
#include "forms/ReplayWindow.h"
#include "platform/Application.h"
#include "rules/ReplayText.h"
#include "session/GameSession.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>

namespace orbolith {

void GameWindow::buildReplayItems() {
    if (design.openReplayItem != nullptr) {
        return;
    }
    design.buildReplayItems();
    connect(design.openReplayItem, &QAction::triggered, this, &GameWindow::openReplayFile);
    connect(design.clipboardReplayItem, &QAction::triggered, this,
            &GameWindow::watchClipboardReplay);
}

void GameWindow::watchReplay(const QString& text) {
    watchReplayText(text, [](const QString& reason) {
        return tr("This replay cannot be watched: %1.").arg(reason);
    });
}

void GameWindow::watchReplayFile(const QString& path) {
    const QString name = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showMessageBox(this,
                       tr("The replay file %1 cannot be read: %2.").arg(name, file.errorString()),
                       QStringLiteral("Orbolith"));
        return;
    }
    // A text longer than any replay's is not read whole.
    const QByteArray content = file.read(static_cast<qint64>(MaxReplayTextLength) + 1);
    if (content.size() > static_cast<qsizetype>(MaxReplayTextLength)) {
        showMessageBox(this, tr("The file %1 is too large to hold a replay.").arg(name),
                       QStringLiteral("Orbolith"));
        return;
    }
    watchReplayText(QString::fromUtf8(content), [&name](const QString& reason) {
        return tr("The replay in %1 cannot be watched: %2.").arg(name, reason);
    });
}

void GameWindow::openReplayFile() {
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Open Replay"), QString(),
                                     tr("Orbolith replays (*.orbolith-replay);;All files (*)"));
    if (!path.isEmpty()) {
        watchReplayFile(path);
    }
}

void GameWindow::watchClipboardReplay() {
    watchReplayText(QGuiApplication::clipboard()->text(), [](const QString& reason) {
        return tr("The clipboard holds no replay that can be watched: %1.").arg(reason);
    });
}

void GameWindow::watchReplayText(const QString& text, const Refusal& refusal) {
    const ReplayReading reading = readReplay(text.trimmed().toStdString());
    std::optional<ReplayFault> fault;
    if (!reading.replay) {
        fault = reading.fault;
    } else if (ReplayCheck check = checkReplay(*reading.replay); !check.accepted) {
        fault = std::move(check.fault);
    }
    if (fault) {
        showMessageBox(this, refusal(translatedFault(*fault)), QStringLiteral("Orbolith"));
        return;
    }
    if (replayWindow == nullptr) {
        replayWindow = new ReplayWindow(this);
    }
    replayWindow->setZoom(zoom.shown());
    replayWindow->setHighContrast(session.highContrast());
    replayWindow->watch(*reading.replay);
    replayWindow->show();
    replayWindow->raise();
    replayWindow->activateWindow();
}

} // namespace orbolith
