#include "session/SessionStore.h"

#include "scores/SettingsAccess.h"

#include <QTimer>

#include <utility>

namespace orbolith {

SessionStore::SessionStore(SettingsAccess& settingsAccess, QObject& timerOwner,
                           std::function<void(bool)> onWaitingChanged)
    : settings(settingsAccess), owner(timerOwner), waitingChanged(std::move(onWaitingChanged)) {}

void SessionStore::run(const Work& work) {
    if (!ended) {
        settings.runHandler(work);
        watchWaitingWrites();
    }
}

void SessionStore::write(const Work& work) {
    if (!ended) {
        settings.runWrite(work);
        watchWaitingWrites();
    }
}

void SessionStore::watchWaitingWrites() {
    if (watchTimer == nullptr) {
        watchTimer = new QTimer(&owner);
        watchTimer->setInterval(500);
        QObject::connect(watchTimer, &QTimer::timeout, &owner, [this] { watchWaitingWrites(); });
    }
    const auto waiting = settings.checkWaitingWrites();
    const bool showWaiting = waiting == SettingsAccess::WaitingWrites::WaitingLong;
    if (showWaiting != waitingLong) {
        waitingLong = showWaiting;
        waitingChanged(showWaiting);
    }
    if (waiting == SettingsAccess::WaitingWrites::None) {
        watchTimer->stop();
    } else if (!watchTimer->isActive()) {
        watchTimer->start();
    }
}

bool SessionStore::hasWaitingWrites() {
    return !ended && settings.checkWaitingWrites() != SettingsAccess::WaitingWrites::None;
}

void SessionStore::end() {
    if (ended) {
        return;
    }
    if (watchTimer != nullptr) {
        watchTimer->stop();
    }
    if (settings.checkWaitingWrites() != SettingsAccess::WaitingWrites::None) {
        settings.finishWrites();
    }
    ended = true;
}

} // namespace orbolith
