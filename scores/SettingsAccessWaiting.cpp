#include "scores/SettingsAccess.h"

#include "scores/CopyChanges.h"
#include "scores/GameHistory.h"

#include <unistd.h>

// The writes that wait while another program holds the settings file: their queue, the file
// beside the store that keeps them over a close, and those left by the last run.

// The message is marked for the translation tools here, without Qt (SettingsAccess.cpp).
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace orbolith {

namespace fs = std::filesystem;

// Writes that could not be made when the game last closed are queued first of all.
void SettingsAccess::queueLeftoverWrites() {
    const fs::path leftovers = waitingWritesFile(chosen.path);
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(leftovers, error))) {
        return;
    }
    std::vector<ChangedValue> changes;
    std::vector<PlayedGame> played;
    try {
        const SettingsStore kept = openStore(leftovers, WindowWaitLimit);
        for (StoredValue& value : readAllValues(kept)) {
            changes.push_back({std::move(value), false});
        }
        for (StoredValue& value : readAllValues(kept, FillKey)) {
            changes.push_back({std::move(value), true});
        }
        played = readHistory(kept).games;
    } catch (const StoreError&) {
        waitingFileOurs = false;
        return; // left as it is, for a later start or for a look with the sqlite3 shell
    }
    const auto writeLeftovers = [changes, played](SettingsStore& store) {
        writeChanges(store, changes);
        if (!played.empty()) {
            appendToHistory(store, played); // a game the file holds already is not added again
        }
    };
    {
        SettingsStore& shown = readCopy();
        StoreTransaction transaction(shown);
        writeLeftovers(shown);
        transaction.commit();
    }
    writeQueue().push(writeLeftovers); // the file goes once the queue has written everything
}

StoreWriteQueue& SettingsAccess::writeQueue() {
    if (!queue) {
        queue = std::make_unique<StoreWriteQueue>(
            [file = chosen] {
                SettingsAccess::prepare(file);
                return openStore(file.path, StoreWriteTiming{}.lockWait);
            },
            StoreWriteTiming{},
            [this, leftovers = waitingWritesFile(chosen.path)] {
                if (waitingFileOurs) {
                    std::error_code ignored;
                    fs::remove(leftovers, ignored);
                }
            });
    }
    return *queue;
}

bool SettingsAccess::writesWaiting() const {
    return queue && !queue->empty();
}

SettingsAccess::WaitingWrites SettingsAccess::checkWaitingWrites() {
    if (!queue || onStandIn) {
        return WaitingWrites::None;
    }
    noteRefusedHistory(queue->takeRefusedHistory());
    tellRefusedHistory();
    if (const std::optional<StoreError> failure = queue->failure()) {
        moveToStandIn(nullptr);
        tellOnce(*failure);
        return WaitingWrites::None;
    }
    const auto since = queue->waitingSince();
    if (!since) {
        return WaitingWrites::None;
    }
    if (std::chrono::steady_clock::now() - *since < WaitBeforeTelling) {
        return WaitingWrites::Waiting;
    }
    if (!toldWaiting) {
        toldWaiting = true;
        tell(templated(QT_TRANSLATE_NOOP("StoreMessages",
                                         "Your latest result is not saved yet: another program "
                                         "is using the settings file %1.\n\nThe game keeps "
                                         "trying while you play on, and saves it as soon as that "
                                         "program lets go of the file. Until then the window's "
                                         "title says that a result is waiting."),
                       {plainValue(chosen.path.string())}));
    }
    return WaitingWrites::WaitingLong;
}

bool SettingsAccess::finishWrites(std::chrono::milliseconds limit) {
    if (!queue || onStandIn || queue->waitUntilWritten(limit)) {
        return true;
    }
    const std::vector<StoreWriteQueue::Work> left = queue->takeWaiting();
    queue.reset();
    if (!left.empty()) {
        (void)keepWaitingWrites(nullptr);
    }
    return left.empty();
}

// Writes waitingWritesFile(file()) anew, while `waiting` (if any) still holds writes, with what
// the waiting writes would change: the copy's
// values against the file's as read last (values it had, to be replaced; values it had not, to be
// written where still missing), and the games that ended meanwhile. False when it could not.
bool SettingsAccess::keepWaitingWrites(StoreWriteQueue* waiting) {
    std::vector<StoredValue> sets;
    std::vector<StoredValue> fills;
    for (ChangedValue& change : changedValues(lastRead, readAllValues(readCopy()))) {
        (change.fill ? fills : sets).push_back(std::move(change.value));
    }
    const fs::path leftovers = waitingWritesFile(chosen.path);
    // Made under a name of this process's own, so that two copies of the game writing theirs at
    // once never wait for each other, and put in place whole.
    const fs::path fresh = leftovers.string() + ".new-" + std::to_string(getpid());
    try {
        std::error_code ignored;
        fs::remove(fresh, ignored);
        prepare({fresh, chosen.perUser, {}});
        {
            SettingsStore kept = openStore(fresh, WindowWaitLimit);
            StoreTransaction transaction(kept);
            replaceAllValues(kept, sets);
            replaceAllValues(kept, fills, FillKey);
            // The copy holds every game played on it, including any the file took already
            // (written again, they are not added twice).
            if (const GameHistory copied = readHistory(readCopy()); !copied.games.empty()) {
                appendToHistory(kept, copied.games);
            }
            transaction.commit();
        }
        // Put in place only while writes still wait: never after the worker wrote them all and
        // removed what was kept. The worker waits for the rename alone, not for the writing.
        bool placed = false;
        const auto place = [&] {
            fs::rename(fresh, leftovers);
            placed = true;
        };
        if (waiting != nullptr) {
            waiting->whileWaiting(place);
        } else {
            place();
        }
        if (!placed) {
            fs::remove(fresh, ignored);
            return false;
        }
    } catch (const std::exception&) {
        std::error_code ignored;
        fs::remove(fresh, ignored);
        return false;
    }
    waitingFileOurs = true;
    return true;
}

} // namespace orbolith
