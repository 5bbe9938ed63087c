#include "scores/SettingsAccess.h"

#include "scores/CopyChanges.h"
#include "scores/GameHistory.h"
#include "scores/SettingsValues.h"
#include "scores/StoreRecovery.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

#include <unistd.h>

// How a run reaches the settings file: opening it at start (the repair of a damaged one
// included), the handles, and each handler's work on the file, on the copy of what was read last
// while the file is held, or on the stand-in once it failed.

// The player's messages are marked for the translation tools here, without Qt; the window that
// shows them translates them.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif
#ifndef QT_TRANSLATE_N_NOOP
#define QT_TRANSLATE_N_NOOP(context, text) text
#endif

namespace orbolith {

namespace fs = std::filesystem;

namespace {

std::string uniqueStandInName() {
    static std::atomic<unsigned> runs{0};
    return "orbolith-" + std::to_string(getpid()) + "-" + std::to_string(++runs);
}

// Keeps count of the handlers running, so that one started inside another joins it.
class DepthGuard {
public:
    explicit DepthGuard(int& counter) : depth(counter) { ++depth; }
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& depth;
};

void runInTransaction(SettingsStore& handle, const SettingsAccess::HandlerWork& work) {
    StoreTransaction transaction(handle);
    work(handle);
    transaction.commit();
}

// Points `current` at a handle while a handler runs on it, for the handlers called inside.
class CurrentHandle {
public:
    CurrentHandle(SettingsStore*& slot, SettingsStore& handle) : current(slot), before(slot) {
        current = &handle;
    }
    ~CurrentHandle() { current = before; }
    CurrentHandle(const CurrentHandle&) = delete;
    CurrentHandle& operator=(const CurrentHandle&) = delete;

private:
    SettingsStore*& current;
    SettingsStore* before;
};

// What the new file that replaced a damaged one kept of it, in words for the player.
PlayerMessage describeRepair(std::size_t values, std::size_t games, const RebuiltRecords& rebuilt) {
    if (values == 0 && games == 0) {
        return templated(QT_TRANSLATE_NOOP(
            "StoreMessages",
            "Nothing could be read from it any more, so the game starts afresh with a new file."));
    }
    std::vector<PlayerMessage> told{templated(
        QT_TRANSLATE_NOOP("StoreMessages",
                          "A new file has taken its place with what could still be read from the "
                          "old one: %1 (names, scores and settings) and %2 of the history."),
        {counted("%n value", QT_TRANSLATE_N_NOOP("StoreMessages", "%n values"),
                 static_cast<std::int64_t>(values)),
         counted("%n game", QT_TRANSLATE_N_NOOP("StoreMessages", "%n games"),
                 static_cast<std::int64_t>(games))})};
    if (rebuilt.topTen && rebuilt.bests == 0) {
        told.push_back(templated(QT_TRANSLATE_NOOP(
            "StoreMessages",
            "The top ten, lost with the damage, were rebuilt from that history.")));
    } else if (rebuilt.topTen) {
        told.push_back(counted("The top ten and the best game of %n player, lost with the damage, "
                               "were rebuilt from that history.",
                               QT_TRANSLATE_N_NOOP("StoreMessages",
                                                   "The top ten and the best games of %n players, "
                                                   "lost with the damage, were rebuilt from that "
                                                   "history."),
                               rebuilt.bests));
    } else if (rebuilt.bests > 0) {
        told.push_back(counted("The best game of %n player, lost with the damage, was rebuilt "
                               "from that history.",
                               QT_TRANSLATE_N_NOOP("StoreMessages",
                                                   "The best games of %n players, lost with the "
                                                   "damage, were rebuilt from that history."),
                               rebuilt.bests));
    }
    return joined(std::move(told), " ");
}

} // namespace

SettingsAccess::SettingsAccess(StoreFile file, TellPlayer tell)
    : chosen(std::move(file)), tellPlayer(std::move(tell)), copyName(uniqueStandInName()) {
    if (chosen.path.empty()) {
        moveToStandIn(nullptr);
        return;
    }
    openAtStart();
}

SettingsAccess::~SettingsAccess() {
    // Writes the close did not wait for (or a run ended another way) are kept for the next start.
    try {
        finishWrites(std::chrono::milliseconds(0));
    } catch (...) {
        // Nothing more can be done for them here.
    }
}

SettingsStore SettingsAccess::openOnFile(std::chrono::milliseconds waitLimit) const {
    prepare(chosen);
    return openStore(chosen.path, waitLimit);
}

void SettingsAccess::openAtStart() {
    try {
        gameHandle.emplace(openOnFile(WindowWaitLimit));
        gameHandle->limitWaiting(WindowWaitLimit);
        rememberFile(*gameHandle);
    } catch (const StoreError& failure) {
        if (failure.cause() != StoreError::Cause::Unusable) {
            throw;
        }
        if (failure.locked()) {
            // Held by another program: play on with the copy until the file can be opened.
            gameHandle.emplace(openMemoryStore(copyName));
            (void)readCopy();
        } else if (failure.damaged() && looksLikeSqliteFile(chosen.path)) {
            replaceDamagedFile(failure);
        } else {
            moveToStandIn(nullptr);
            tellOnce(failure);
        }
    }
    if (!onStandIn) {
        queueLeftoverWrites();
    }
}

// The damaged file is set aside exactly as it is (with its journal, if it has one), and a new
// file takes its place with every value that can still be read from the old one.
void SettingsAccess::replaceDamagedFile(const StoreError& damage) {
    const fs::path kept = damagedFileName(chosen.path, std::time(nullptr));
    const fs::path journal = chosen.path.string() + "-journal";
    if (std::rename(chosen.path.c_str(), kept.c_str()) != 0) {
        const std::string reason = damage.reason() + "; it could not be set aside as " +
                                   kept.string() + " (" + std::strerror(errno) + ")";
        moveToStandIn(nullptr);
        tellOnce(StoreError(StoreError::Cause::Unusable, reason));
        return;
    }
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(journal, ignored))) {
        fs::rename(journal, kept.string() + "-journal", ignored);
    }
    const std::vector<StoredValue> values = salvageValues(kept);
    const std::vector<PlayedGame> games = salvageHistory(kept);
    RebuiltRecords rebuilt;
    try {
        gameHandle.emplace(openOnFile(WindowWaitLimit));
        gameHandle->limitWaiting(WindowWaitLimit);
        StoreTransaction transaction(*gameHandle);
        replaceAllValues(*gameHandle, values);
        if (!games.empty()) {
            appendToHistory(*gameHandle, games);
            rebuilt = rebuildLostRecords(*gameHandle, values, games);
        }
        transaction.commit();
        rememberFile(*gameHandle);
    } catch (const StoreError& failure) {
        if (failure.cause() != StoreError::Cause::Unusable) {
            throw;
        }
        lastRead = values;
        moveToStandIn(nullptr);
        tellOnce(failure);
        return;
    }
    tell(templated(QT_TRANSLATE_NOOP("StoreMessages",
                                     "Orbolith's settings file %1 was damaged. It is kept "
                                     "unchanged as %2.\n\n%3"),
                   {plainValue(chosen.path.string()), plainValue(kept.string()),
                    describeRepair(values.size(), games.size(), rebuilt)}));
}

void SettingsAccess::rememberFile(const SettingsStore& handle) {
    lastRead = readAllValues(handle);
    lastReadVersion = handle.contentVersion();
    lastReader = handle.serial();
    copyOutdated = true;
}

// The copy in memory, made when first needed: what was read last, with what the handlers run on
// it since then changed.
SettingsStore& SettingsAccess::readCopy() {
    if (!copy) {
        copy.emplace(openMemoryStore(copyName));
        copyOutdated = true;
    }
    if (copyOutdated) {
        replaceAllValues(*copy, lastRead);
        copyOutdated = false;
    }
    return *copy;
}

SettingsStore SettingsAccess::openHandle() {
    if (!onStandIn) {
        try {
            SettingsStore handle = openOnFile(WindowWaitLimit);
            return handle;
        } catch (const StoreError& failure) {
            if (failure.cause() != StoreError::Cause::Unusable) {
                throw;
            }
            if (failure.locked()) {
                return openMemoryStore(copyName); // opened on the file at its first handler
            }
            moveToStandIn(nullptr);
            tellOnce(failure);
        }
    }
    return openMemoryStore(copyName);
}

void SettingsAccess::moveToStandIn(SettingsStore* handle) {
    (void)readCopy();
    onStandIn = true;
    queue.reset(); // what it held is in the copy already
    if (!gameHandle || !gameHandle->inMemory()) {
        gameHandle.emplace(openMemoryStore(copyName));
    }
    if (handle != nullptr && handle != &*gameHandle && !handle->inMemory()) {
        *handle = openMemoryStore(copyName);
    }
}

void SettingsAccess::tell(const PlayerMessage& message) {
    if (tellPlayer) {
        tellPlayer(message);
    }
}

void SettingsAccess::tellOnce(const StoreError& failure) {
    if (told) {
        return;
    }
    told = true;
    tell(templated(
        QT_TRANSLATE_NOOP("StoreMessages",
                          "Orbolith cannot use its settings file %1:\n%2\n\nYou can play on with "
                          "the names and scores read so far, but new results, names and settings "
                          "will not be kept until the file can be used again."),
        {plainValue(chosen.path.string()), plainValue(failure.reason())}));
}

void SettingsAccess::runHandler(const HandlerWork& work) {
    runHandler(*gameHandle, work);
}

void SettingsAccess::runWrite(const HandlerWork& work) {
    if (handlerDepth > 0) {
        runInTransaction(*current, work);
        return;
    }
    runWork(*gameHandle, work, true);
}

void SettingsAccess::runHandler(SettingsStore& handle, const HandlerWork& work) {
    if (handlerDepth > 0) {
        runInTransaction(*current, work);
        return;
    }
    runWork(handle, work, false);
}

void SettingsAccess::runWork(SettingsStore& handle, const HandlerWork& work, bool keepWork) {
    std::optional<StoreError> failed;
    {
        const DepthGuard guard(handlerDepth);
        if (onStandIn) {
            runOnStandIn(handle, work);
        } else if (!writesWaiting() && runOnFile(handle, work, failed)) {
            // made on the file
        } else if (!failed) {
            runOnCopy(work, keepWork);
        } else {
            moveToStandIn(&handle);
            runOnStandIn(handle, work);
        }
    }
    noteRefusedHistory(handle.takeRefusedHistory());
    if (copy) {
        noteRefusedHistory(copy->takeRefusedHistory());
    }
    // Told only now, with no transaction open: the message box runs other handlers meanwhile.
    if (failed) {
        tellOnce(*failed);
    }
    tellRefusedHistory();
}

// True when the work was made on the file; false with `failed` empty when the file is held.
bool SettingsAccess::runOnFile(SettingsStore& handle, const HandlerWork& work,
                               std::optional<StoreError>& failed) {
    try {
        if (handle.inMemory()) {
            handle = openOnFile(WindowWaitLimit);
        }
        handle.limitWaiting(WindowWaitLimit);
        const CurrentHandle running(current, handle);
        StoreTransaction transaction(handle);
        work(handle);
        // The whole key is read again only when the file changed since it was read last.
        const unsigned version = handle.contentVersion();
        const bool changed =
            version == 0 || version != lastReadVersion || handle.serial() != lastReader;
        std::vector<StoredValue> values = changed ? readAllValues(handle) : lastRead;
        transaction.commit();
        if (changed) {
            lastRead = std::move(values); // only once committed: what the file now holds
            lastReadVersion = handle.contentVersion();
            lastReader = handle.serial();
            copyOutdated = true;
        }
        return true;
    } catch (const StoreError& failure) {
        if (failure.cause() != StoreError::Cause::Unusable) {
            throw;
        }
        if (!failure.locked()) {
            failed = failure;
        }
        return false;
    }
}

// The work on the copy of what was read last. What it changed goes to the file later: the work
// itself when it must be made on the file's own values, otherwise the values it changed.
void SettingsAccess::runOnCopy(const HandlerWork& work, bool keepWork) {
    SettingsStore& shown = readCopy();
    const std::vector<StoredValue> before = readAllValues(shown);
    {
        const CurrentHandle running(current, shown);
        runInTransaction(shown, work);
    }
    std::vector<ChangedValue> changes = changedValues(before, readAllValues(shown));
    if (keepWork) {
        writeQueue().push(work);
    } else if (!changes.empty()) {
        writeQueue().push(
            [changes = std::move(changes)](SettingsStore& store) { writeChanges(store, changes); });
    } else {
        return;
    }
    // Kept on disk as they queue: a crash while the file is held loses none of them.
    (void)keepWaitingWrites(&writeQueue());
}

void SettingsAccess::runOnStandIn(SettingsStore& handle, const HandlerWork& work) {
    if (!handle.inMemory()) {
        handle = openMemoryStore(copyName);
    }
    const CurrentHandle running(current, handle);
    runInTransaction(handle, work);
}

void SettingsAccess::noteRefusedHistory(std::string reason) {
    if (!reason.empty() && refusedHistory.empty()) {
        refusedHistory = std::move(reason);
    }
}

void SettingsAccess::tellRefusedHistory() {
    if (refusedHistory.empty() || toldHistory) {
        return;
    }
    toldHistory = true;
    tell(templated(
        QT_TRANSLATE_NOOP("StoreMessages",
                          "A finished game could not be added to the history of games in "
                          "Orbolith's settings file %1: its table \"games\" was not made by the "
                          "game, or refuses new games (%2).\n\nYour results are still kept in the "
                          "high scores, but the statistics leave out the games that end until "
                          "that table is removed or renamed."),
        {plainValue(chosen.path.string()), plainValue(refusedHistory)}));
}

void SettingsAccess::prepare(const StoreFile& file) {
    if (file.perUser) {
        preparePrivateStoreFile(file.path, file.createBelow);
    } else {
        prepareSharedStoreFile(file.path);
    }
}

} // namespace orbolith
